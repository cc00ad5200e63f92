#-- Command reference, ATTRIB to DIR (topics 100 to 108).
#-- Each page: what it does, syntax, switches, examples,
#-- messages worth knowing, related commands and lessons.

#topic 100 ATTRIB
Shows or changes the {=Attribute|attributes} of files: the
marks that make a file read-only, hidden, a system file, or
flag it for backup.

{b Syntax}
  {a ATTRIB [+R|-R] [+A|-A] [+H|-H] [+S|-S] [files] [/S]}

{b Switches}
  {a +R -R}   set or clear read-only
  {a +A -A}   set or clear archive (changed since backup)
  {a +H -H}   set or clear hidden (later versions)
  {a +S -S}   set or clear system (later versions)
  {a /S}      also treat files in every subdirectory

{b Examples}
  {a ATTRIB}                 show the attributes of all
                         files here
  {a ATTRIB +R BANK.TXT}     protect BANK.TXT from changes
                         and deletion
  {a ATTRIB -R BANK.TXT}     remove that protection

  {b C:\WORK>}{a ATTRIB BANK.TXT}
  {b A    R     C:\WORK\BANK.TXT}

Each letter shown is an attribute that is set. A file can
be read-only and still be copied; the copy is not
read-only.

{c Do not change the attributes of DOS's own hidden system}
{c files: the computer may no longer start.}

{b Related}
  {=DIR} (its /A switch), {=DEL}, {=XCOPY} (/A and /M)
  Lesson: {=19}

#topic 101 CALL
Runs a second batch file from inside a batch file, then
continues with the line after CALL.

{b Syntax}
  {a CALL [drive:][path]name [parameters]}

{b Example}
  In MORNING.BAT:
    {a CALL SAVEWORK}
    {a ECHO Your letters are saved.}

Without CALL, naming another batch file in a batch file
passes control to it for good: the lines after it never
run. With CALL, the second file runs to its end and the
first one carries on.

Parameters after the name reach the called file as {b %1},
{b %2} and so on.

{b Related}
  {=GOTO}, {=IF}, {=Batch file}
  Lesson: {=22}

#topic 102 CD
Shows the current directory, or changes it. The long form
of the name is {a CHDIR}.

{b Syntax}
  {a CD [drive:][path]}
  {a CD ..}

{b Examples}
  {a CD}              show the current directory
  {a CD LETTERS}      go into the subdirectory LETTERS
  {a CD ..}           go up one level, to the parent
  {a CD \}            go to the root directory
  {a CD \WORK\SUMS}   go to that directory from anywhere
  {a CD A:}           show the current directory of A:
  {a CD A:\GAMES}     set the current directory of A:,
                  but stay on the present drive

{b Messages}
  {b Invalid directory}
    the directory does not exist: check the spelling
    and where you are.

Each drive keeps its own current directory. CD never
changes the drive; type the drive letter and a colon for
that.

{b Related}
  {=MD}, {=RD}, {=TREE}, {=PROMPT}, {=Current directory}
  Lesson: {=16}

#topic 103 CHKDSK
Checks a disk and reports on it: total space, space used by
files and directories, space free, and the computer's
memory. It can also repair some kinds of damage.

{b Syntax}
  {a CHKDSK [drive:][[path]filename] [/F] [/V]}

{b Switches}
  {a /F}   fix the errors found (otherwise only reported)
  {a /V}   list every file while checking

{b Example}
  {b C:\>}{a CHKDSK}

  {b    42366976 bytes total disk space}
  {b       73728 bytes in 3 hidden files}
  {b       16384 bytes in 7 directories}
  {b    25681920 bytes in 412 user files}
  {b    16594944 bytes available on disk}

  {b        2048 bytes in each allocation unit}
  {b       20687 total allocation units on disk}
  {b        8103 available allocation units on disk}

  {b      655360 total bytes memory}
  {b      581632 bytes free}

With a file name, CHKDSK also says whether the file is
stored in one piece or in several scattered ones.

Lost {=Cluster|clusters} (allocation units) belong to no
file. With {a /F} CHKDSK asks:

  {b Convert lost chains to files (Y/N)?}

Answer {a Y} to keep their contents as FILE0000.CHK,
FILE0001.CHK and so on in the root directory.

{c Use /F only when no other program is using the disk.}

{b Related}
  {=FORMAT}, {=DIR}, {=VOL}
  Lesson: {=21}

#topic 104 CLS
Clears the screen and puts the prompt back at the top.

{b Syntax}
  {a CLS}

CLS takes no parameters and changes nothing on disk.
Batch files often start with it, so that their messages
appear on a clean screen:

  {a @ECHO OFF}
  {a CLS}
  {a ECHO Good morning.}

{b Related}
  {=ECHO}, {=VER}
  Lesson: {=10}

#topic 105 COPY
Copies one or more files, to another place or under another
name, and can join files together.

{b Syntax}
  {a COPY source [destination] [/V]}
  {a COPY source1+source2[+...] destination}

The source may contain {=Wildcard|wildcards}. The
destination may be a drive, a directory, a file name, or a
{=Device name|device}; left out, it is the current directory.

{b Switches}
  {a /V}   verify that each copy was written correctly
  {a /A}   treat the file as text ending at the first ^Z
  {a /B}   treat the file as binary, copy every byte

{b Examples}
  {a COPY BANK.TXT A:}         to drive A, same name
  {a COPY BANK.TXT BANK.BAK}   a second copy here
  {a COPY *.TXT \OLD}          all TXT files to \OLD
  {a COPY A:*.*}               everything from A: to here
  {a COPY A.TXT+B.TXT C.TXT}   join A and B into C
  {a COPY CON NOTE.TXT}        type a file; end with F6
  {a COPY LIST.TXT PRN}        print a text file

{b Messages}
  {b 1 file(s) copied}                 it worked
  {b File not found}                   no source matches
  {b File cannot be copied onto itself}
  {b Insufficient disk space}          destination full

{c COPY replaces a destination file of the same name.}
{c Older versions do not ask first.}

{b Related}
  {=XCOPY}, {=DISKCOPY}, {=REN}, {=DEL}
  Lesson: {=18}

#topic 106 DATE
Shows the date the computer keeps, and lets you change it.
DOS stamps every file it saves with this date.

{b Syntax}
  {a DATE [mm-dd-yy]}

{b Example}
  {b C:\>}{a DATE}
  {b Current date is Mon 05-02-1994}
  {b Enter new date (mm-dd-yy):}

Press {a Enter} to keep the date, or type a new one. The
order of day, month and year follows the country setting,
so it may be dd-mm-yy instead; DATE tells you which.

  {a DATE 12-24-94}   set the date at once

{b Messages}
  {b Invalid date}   the date does not exist or is in the
                 wrong order; DATE asks again

{b Related}
  {=TIME}, {=DIR} (shows each file's date)
  Lesson: {=10}

#topic 107 DEL
Deletes one or more files. {a ERASE} is the same command.

{b Syntax}
  {a DEL [drive:][path]filename [/P]}

The file name may contain {=Wildcard|wildcards}.

{b Switches}
  {a /P}   ask before each file (later versions)

{b Examples}
  {a DEL BANK.BAK}        delete one file
  {a DEL *.BAK}           every file ending in .BAK
  {a DEL A:*.*}           every file in drive A's
                      current directory (asks first)
  {a DEL LETTERS}         every file in the directory
                      LETTERS (asks first)

{b Messages}
  {b File not found}   nothing matches the name
  {b Access denied}    the file is read-only
  {b All files in directory will be deleted!}
  {b Are you sure (Y/N)?}
    you asked for every file of a directory

{c DEL asks nothing for other patterns. List the same}
{c pattern with DIR first. Deleted files are gone.}

DEL removes files only; it never removes a directory.

{b Related}
  {=RD}, {=ATTRIB}, {=DIR}, {=REN}
  Lesson: {=19}

#topic 108 DIR
Lists the files and subdirectories of a directory, with
their size and the date and time of their last change.

{b Syntax}
  {a DIR [drive:][path][filename] [switches]}

{b Switches}
  {a /P}      pause after each screenful
  {a /W}      wide list: names only, five across
  {a /A}      include hidden and system files
  {a /AD}     only directories; also {a /AH} hidden files,
          {a /AR} read-only, {a /AA} archive; a {a -} before
          the letter means: all but those
  {a /O}      sort: {a /ON} by name, {a /OE} extension,
          {a /OS} size, {a /OD} date, {a /OG} directories
          first; a {a -} before the letter reverses
  {a /S}      also list every subdirectory below
  {a /B}      bare list, names only
  {a /L}      names in small letters

The switches after /W are found in later versions.

{b Examples}
  {a DIR}               this directory
  {a DIR A:}            the current directory of drive A
  {a DIR \WORK}         the directory \WORK
  {a DIR *.TXT /P}      TXT files, a screen at a time
  {a DIR /O-D}          newest first
  {a DIR /S NOTE.TXT}   find NOTE.TXT here or below

{b Messages}
  {b File not found}   nothing matches

Entries marked {b <DIR>} are directories. DIR ends with
the number of files listed and the bytes free on the disk.

{b Related}
  {=TREE}, {=ATTRIB}, {=MORE}, {=Wildcard}, {=Switch}
  Lesson: {=13}
