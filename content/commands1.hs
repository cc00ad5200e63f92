#-- Command reference, ATTRIB to DIR (topics 100 to 108 and
#-- DELTREE, 132). Each page: what it does, syntax, switches,
#-- examples, messages worth knowing, related commands and lessons.

#topic 100 ATTRIB
Shows or changes the {=Attribute|attributes} of files: the marks that make
a file read-only, hidden, a system file, or flag it for
backup.

■ Syntax
  {a ATTRIB [+R|-R] [+A|-A] [+H|-H] [+S|-S] [files] [/S]}

■ Switches
  {a +R -R}   set or clear read-only
  {a +A -A}   set or clear archive (changed since backup)
  {a +H -H}   set or clear hidden (from version 5)
  {a +S -S}   set or clear system (from version 5)
  {a /S}      also treat files in every subdirectory

■ Examples
  {a ATTRIB}                 show the attributes of all
                         files here
  {a ATTRIB +R BANK.TXT}     protect BANK.TXT from changes
                         and deletion
  {a ATTRIB -R BANK.TXT}     remove that protection
  {a ATTRIB -H OLD\*.*}      make the hidden files in OLD
                         plain files again

  {b C:\WORK>}{a ATTRIB BANK.TXT}
  {b A    R     C:\WORK\BANK.TXT}

Each letter shown is an attribute that is set. A file can be
read-only and still be copied; the copy is not read-only. A
directory that RD will not remove may hold hidden files:
{a DIR /AH} lists them, and {a ATTRIB -H} makes them plain files that
DEL can delete.

{c Warning: do not change the attributes of DOS's own hidden}
{c system files in the root directory; the computer may no longer}
{c start.}

■ Related
  {=DIR} (its /A switch), {=DEL}, {=RD}, {=XCOPY} (/A and /M)
  Lesson: {=19}

#topic 101 CALL
Runs a second batch file from inside a batch file, then
continues with the line after CALL. CALL came with version
3.3.

■ Syntax
  {a CALL [drive:][path]name [parameters]}

■ Example
  A batch file MORNING.BAT with these two lines:

    {a CALL SAVEWORK}
    {a ECHO Your letters are saved.}

Without CALL, naming another batch file in a batch file passes
control to it for good: the lines after it never run. With
CALL, the second file runs to its end and the first one
carries on.

Parameters after the name reach the called file as %1, %2 and
so on.

■ Related
  {=GOTO}, {=IF}, {=FOR}, {=Batch file}
  Lesson: {=22}

#topic 102 CD
Shows the current directory, or changes it. The long form of
the name is CHDIR.

■ Syntax
  {a CD [drive:][path]}
  {a CD ..}

■ Examples
  {a CD}              show the current directory
  {a CD LETTERS}      go into the subdirectory LETTERS
  {a CD ..}           go up one level, to the parent
  {a CD \}            go to the root directory
  {a CD \WORK\SUMS}   go to that directory from anywhere
  {a CD A:}           show the current directory of A:
  {a CD A:\GAMES}     set the current directory of A:,
                  but stay on the present drive

■ Messages
  {b Invalid directory}
    the directory does not exist: check the spelling
    and where you are.

Each drive keeps its own current directory. CD never changes
the drive; type the drive letter and a colon for that.

■ Related
  {=MD}, {=RD}, {=TREE}, {=PROMPT}, {=Current directory}
  Lesson: {=16}

#topic 103 CHKDSK
Checks a disk and reports on it: total space, space used by
files and directories, space free, and the computer's memory.
It can also repair some kinds of damage.

■ Syntax
  {a CHKDSK [drive:][[path]filename] [/F] [/V]}

■ Switches
  {a /F}   fix the errors found (otherwise only reported)
  {a /V}   list every file while checking

■ Example
  {b C:\>}{a CHKDSK}

  {b Volume WORKDISK    created 06-15-1993  9:30a}
  {b Volume Serial Number is 1A2B-3C4D}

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

The allocation unit lines came with version 4. With a file
name, CHKDSK also says whether the file is stored in one piece
or in several scattered ones.

Lost {=Cluster|clusters} (allocation units) belong to no file. With {a /F}
CHKDSK asks:

  {b Convert lost chains to files (Y/N)?}

Answer {a Y} to keep their contents as FILE0000.CHK, FILE0001.CHK
and so on in the root directory.

{c Warning: use /F only when no other program is using the disk.}

■ Related
  {=FORMAT}, {=DIR}, {=VOL}, {=MEM}
  Lesson: {=21}

#topic 104 CLS
Clears the screen and puts the prompt back at the top.

■ Syntax
  {a CLS}

CLS takes no parameters and changes nothing on disk. Batch
files often start with it, so that their messages appear on a
clean screen. For example, a batch file can start with these
lines:

  {a @ECHO OFF}
  {a CLS}
  {a ECHO Good morning.}

■ Related
  {=ECHO}, {=VER}
  Lesson: {=10}

#topic 105 COPY
Copies one or more files, to another place or under another
name, and can join files together.

■ Syntax
  {a COPY source [destination] [/V]}
  {a COPY source1+source2[+...] destination}

The source may contain {=Wildcard|wildcards}. The destination may be a
drive, a directory, a file name, or a {=Device name|device}; left out, it is
the current directory.

■ Switches
  {a /V}   verify that each copy was written correctly
  {a /A}   treat the file as text ending at the first ^Z
  {a /B}   treat the file as binary, copy every byte
  {a /Y}   replace files without asking (version 6.2)
  {a /-Y}  ask before replacing a file (version 6.2)

■ Examples
  {a COPY BANK.TXT A:}         to drive A, same name
  {a COPY BANK.TXT BANK.BAK}   a second copy here
  {a COPY *.TXT \OLD}          all TXT files to \OLD
  {a COPY A:*.*}               everything from A: to here
  {a COPY A.TXT+B.TXT C.TXT}   join A and B into C
  {a COPY CON NOTE.TXT}        type a file; end with F6
  {a COPY LIST.TXT PRN}        print a text file

■ Messages
  {b 1 file(s) copied}                 it worked
  {b File not found}                   no source matches
  {b File cannot be copied onto itself}
  {b Insufficient disk space}          destination full
  {b Overwrite BANK.TXT (Yes/No/All)?}
                                   version 6.2, before
                                   replacing a file

■ Traps

{c Warning: COPY replaces a destination file of the same name.}
Before version 6.2 it does not ask first.

When the destination is not an existing directory, COPY takes
it as a file name. {a COPY BANK.TXT \OLDE}, with a typing mistake
in OLD, makes a file called OLDE in the root. Check with DIR
that the directory is there, or make it with MD first.

With a wildcard in the source and one file name as the
destination, COPY joins the files: {a COPY *.TXT ALL.TXT} makes
one file ALL.TXT that holds every TXT file, one after the
other.

■ Related
  {=XCOPY}, {=MOVE}, {=DISKCOPY}, {=REN}, {=DEL}
  Lesson: {=18}

#topic 106 DATE
Shows the date the computer keeps, and lets you change it. DOS
stamps every file it saves with this date.

■ Syntax
  {a DATE [mm-dd-yy]}

■ Example
  {b C:\>}{a DATE}
  {b Current date is Mon 05-02-1994}
  {b Enter new date (mm-dd-yy):}

Press {a Enter} to keep the date, or type a new one. The order of
day, month and year follows the country setting, so it may be
dd-mm-yy instead; DATE tells you which.

  {b C:\>}{a DATE 12-24-94}

sets the date at once, without the question.

■ Messages
  {b Invalid date}   the date does not exist or is in the
                 wrong order; DATE asks again

■ Related
  {=TIME}, {=DIR} (shows each file's date)
  Lesson: {=10}

#topic 107 DEL
Deletes one or more files. ERASE is the same command.

■ Syntax
  {a DEL [drive:][path]filename [/P]}

The file name may contain {=Wildcard|wildcards}.

■ Switches
  {a /P}   ask before each file (from version 4)

■ Examples
  {a DEL BANK.BAK}        delete one file
  {a DEL *.BAK}           every file ending in .BAK
  {a DEL A:*.*}           every file in drive A's
                      current directory (asks first)
  {a DEL LETTERS}         every file in the directory
                      LETTERS (asks first)

■ Messages
  {b File not found}   nothing matches the name
  {b Access denied}    the file is read-only
  {b All files in directory will be deleted!}
  {b Are you sure (Y/N)?}
    you asked for every file of a directory

{c Warning: DEL asks nothing for other patterns. List the same}
{c pattern with DIR first.} A deleted file can sometimes be
brought back at once with {=UNDELETE} (from version 5), but do
not count on it.

DEL removes files only; it never removes a directory. Hidden
files are left alone: DEL does not see them.

■ Related
  {=RD}, {=DELTREE}, {=UNDELETE}, {=ATTRIB}, {=DIR}, {=REN}
  Lesson: {=19}

#topic 108 DIR
Lists the files and subdirectories of a directory, with their
size and the date and time of their last change.

■ Syntax
  {a DIR [drive:][path][filename] [switches]}

■ Switches
  {a /P}      pause after each screenful
  {a /W}      wide list: names only, five across
  {a /A}      include hidden and system files
  {a /AD}     only directories; also {a /AH} hidden files,
          {a /AR} read-only, {a /AA} archive; a - before
          the letter means: all but those
  {a /O}      sort: {a /ON} by name, {a /OE} extension,
          {a /OS} size, {a /OD} date, {a /OG} directories
          first; a - before the letter reverses
  {a /S}      also list every subdirectory below
  {a /B}      bare list, names only
  {a /L}      names in small letters

{a /P} and {a /W} work in every version. The switches after them, and
the brackets round directory names in the wide list, came with
version 5.

■ Examples
  {a DIR}               this directory
  {a DIR A:}            the current directory of drive A
  {a DIR \WORK}         the directory \WORK
  {a DIR *.TXT /P}      TXT files, a screen at a time
  {a DIR /O-D}          newest first
  {a DIR /S NOTE.TXT}   find NOTE.TXT here or below

■ Messages
  {b File not found}   nothing matches

Entries marked <DIR> are directories. DIR ends with the number
of files listed and the bytes free on the disk.

■ Related
  {=TREE}, {=ATTRIB}, {=MORE}, {=Wildcard}, {=Switch}
  Lesson: {=13}

#topic 132 DELTREE
Deletes a directory together with every file and subdirectory
in it, in one step. DELTREE came with version 6.

■ Syntax
  {a DELTREE [/Y] [drive:]path [[drive:]path...]}

■ Switches
  {a /Y}   do not ask before deleting

■ Example
  {b C:\>}{a DELTREE \TEMP}

DELTREE first asks whether you really want to delete the
directory and all its subdirectories; answer {a Y} to go on. It
deletes hidden, system and read-only files as well, which DEL
and RD leave alone.

{c Warning: DELTREE cannot be undone. UNDELETE does not bring}
{c back a directory tree.} Read the name twice before you answer,
never use wildcards with it, and never use {a /Y} while you are
learning.

■ Related
  {=RD}, {=DEL}, {=ATTRIB}, {=TREE}
  Lesson: {=17}
