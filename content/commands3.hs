#-- Command reference, RD to XCOPY (topics 121 to 131, and SHIFT
#-- and UNDELETE, 139 and 140).

#topic 121 RD
Removes an empty directory. The long form of the name is
RMDIR.

■ Syntax
  {a RD [drive:]path}

■ Examples
  {a RD RECIPES}         remove RECIPES from the current
                     directory
  {a RD \WORK\OLD}       remove OLD inside WORK

■ Messages
  {b Invalid path, not directory,}
  {b or directory not empty}
    the directory does not exist, is a file, or still
    holds files or subdirectories.

To remove a directory that holds files, delete them first,
then remove any subdirectories the same way, and then the
directory itself:

  {b C:\WORK>}{a DEL RECIPES\*.*}
  {b C:\WORK>}{a RD RECIPES}

When RD still refuses, the directory may hold hidden files,
which DEL leaves alone. {a DIR /AH} lists them (from version 5);
{a ATTRIB -H} makes them plain files again, and then DEL can
delete them:

  {b C:\WORK>}{a ATTRIB -H RECIPES\*.*}

You cannot remove the current directory of a drive, or the
{=Root directory|root directory}. From version 6, {=DELTREE} removes a directory
with everything in it.

■ Related
  {=MD}, {=DEL}, {=DELTREE}, {=ATTRIB}, {=CD}, {=TREE}
  Lesson: {=17}

#topic 122 REM
Marks a remark: a line in a {=Batch file|batch file} that DOS does not run.
Use it to explain what the file does.

■ Syntax
  {a REM [text]}

■ Example
  A batch file that starts with these lines:

  {a @ECHO OFF}
  {a REM SAVEWORK.BAT - copies the day's letters}
  {a REM to the diskette in drive A.}

With {a ECHO ON}, remarks are shown as the file runs; after
{a ECHO OFF} they are silent. From version 4, REM lines are
accepted in {=CONFIG.SYS} as well, which is handy to switch a
line off without deleting it.

■ Related
  {=ECHO}, {=PAUSE}
  Lesson: {=22}

#topic 123 REN
Renames files. The long form of the name is RENAME.

■ Syntax
  {a REN [drive:][path]oldname newname}

■ Examples
  {a REN AUNT.TXT MAUD.TXT}      one file
  {a REN *.TXT *.OLD}            every TXT file becomes OLD
  {a REN A:NOTES NOTES.TXT}      a file on drive A

Give the new name without a drive or path: REN changes a name
in place and cannot move a file. To move a file, use {=MOVE}
(from version 6), or copy it with {=COPY} and delete the original
with {=DEL}.

With {=Wildcard|wildcards}, each * or ? in the new name keeps the
characters of the old name at that place.

■ Messages
  {b Duplicate file name or file not found}
    the new name is taken, or the old one does not exist.

REN renames files only. From version 6, MOVE renames a
directory: {a MOVE \LETTERS \POST}.

■ Related
  {=COPY}, {=MOVE}, {=DEL}, {=File name}
  Lesson: {=19}

#topic 124 SET
Shows, sets or removes settings in the {=Environment|environment}, where
programs can read them.

■ Syntax
  {a SET}
  {a SET name=text}
  {a SET name=}

■ Examples
  {b C:\>}{a SET}
  {b COMSPEC=C:\COMMAND.COM}
  {b PATH=C:\DOS;C:\UTILS}
  {b PROMPT=$P$G}

  {a SET TEMP=C:\TEMP}   where programs put scratch files
  {a SET TEMP=}          remove TEMP again

Names are turned into capitals; do not put spaces around the =
sign, as they become part of the name or the text. In a batch
file, %TEMP% stands for the value of TEMP.

■ Messages
  {b Out of environment space}
    the environment is full; remove settings you do not
    need, or make it larger at start-up.

■ Related
  {=PATH}, {=PROMPT}, {=AUTOEXEC.BAT}
  Lesson: {=23}

#topic 125 SORT
Sorts lines of text into alphabetical order. SORT is a {=Filter|filter}.

■ Syntax
  {a SORT [/R] [/+n] < file}
  {a command | SORT [/R] [/+n]}

■ Switches
  {a /R}    reverse order, Z to A
  {a /+n}   sort by the text from column n onward

■ Examples
  {a SORT < NAMES.TXT}                show the lines sorted
  {a SORT < NAMES.TXT > SORTED.TXT}   keep the result
  {a DIR | SORT}                      the listing, sorted
  {a DIR | SORT /+14}                 sorted by file size

Capitals and small letters sort together. Digits sort as text,
so 10 comes before 9, unless the numbers are lined up to the
right in the same columns.

{c Warning: never let SORT write to the file it reads.} The file
is emptied before SORT reads it, so this loses NAMES.TXT:

  {b C:\>}{a SORT < NAMES.TXT > NAMES.TXT}

■ Related
  {=FIND}, {=MORE}, {=Redirection}, {=Pipe}
  Lesson: {=20}

#topic 126 TIME
Shows the time the computer keeps, and lets you change it.

■ Syntax
  {a TIME [hh:mm[:ss]]}

■ Example
  {b C:\>}{a TIME}
  {b Current time is  9:41:07.52a}
  {b Enter new time:}

Press {a Enter} to keep the time, or type a new one, using a
24-hour clock: {a TIME 14:30} sets half past two in the afternoon.
Versions that show the time with an a or p, as above, also
accept {a 2:30p}.

■ Messages
  {b Invalid time}   the time does not exist; TIME asks
                 again

■ Related
  {=DATE}, {=PROMPT} (its $T code)
  Lesson: {=10}

#topic 127 TREE
Shows the directories of a disk, and optionally their files,
as a tree.

■ Syntax
  {a TREE [drive:][path] [/F] [/A]}

■ Switches
  {a /F}   list the files in each directory too
  {a /A}   draw with plain characters, for printers

■ Example
  {b C:\>}{a TREE \WORK}
  {b Directory PATH listing for Volume WORKDISK}
  {b Volume Serial Number is 1A2B-3C4D}
  {b C:\WORK}
  {b ├───LETTERS}
  {b └───SUMS}

Versions before 4 give a plain list instead of a picture, one
directory after the other, with the same information.

{a TREE /F | MORE} lets you read a long tree a page at a time.

■ Related
  {=DIR}, {=CD}, {=MD}, {=Directory}
  Lesson: {=15}

#topic 128 TYPE
Shows the contents of a {=Text file|text file} on the screen.

■ Syntax
  {a TYPE [drive:][path]filename}

■ Examples
  {a TYPE SHOP.TXT}               show SHOP.TXT
  {a TYPE A:\README.TXT | MORE}   a long file, page by page
  {a TYPE SHOP.TXT > PRN}         print it

TYPE takes one file; wildcards are not allowed ({=FOR} can show
several files in turn). It is meant for text: a {=Program file|program} shows
as a jumble of signs, and may make the computer beep. Nothing
is harmed.

To pause a long text, press {a Ctrl-S} or the {a Pause} key; any key
goes on. {a Ctrl-C} stops it.

■ Messages
  {b File not found}   check the name and the directory

■ Related
  {=MORE}, {=COPY}, {=EDIT}, {=FIND}
  Lesson: {=20}

#topic 129 VER
Shows which version of DOS is running.

■ Syntax
  {a VER}

■ Example
  {b C:\>}{a VER}

  {b DOS Version 5.00}

The first number is the main version; the digits after the
point count smaller revisions. Many pages of this tutorial say
from which version a command or switch works. When a command
answers "{b Invalid switch}" to a switch shown here, or "{b Bad}
{b command or file name}" to a command, VER tells you which
version you have.

■ Related
  {=HELP}, {=VOL}, {=CLS}
  Lesson: {=10}

#topic 130 VOL
Shows the {=Volume label|volume label} of a disk and, from version 4, its
serial number.

■ Syntax
  {a VOL [drive:]}

■ Examples
  {b C:\>}{a VOL}

  {b  Volume in drive C is WORKDISK}
  {b  Volume Serial Number is 1A2B-3C4D}

  {b C:\>}{a VOL A:}

  {b  Volume in drive A has no label}
  {b  Volume Serial Number is 2E4F-1A07}

VOL only reads; it changes nothing. To set or change the
label, use {=LABEL}.

■ Related
  {=LABEL}, {=FORMAT}, {=DIR}
  Lesson: {=11}

#topic 131 XCOPY
Copies files, and whole trees of directories, faster than COPY
when there are many files. XCOPY came with version 3.2.

■ Syntax
  {a XCOPY source [destination] [switches]}

■ Switches
  {a /S}        copy subdirectories too (except empty ones)
  {a /E}        with /S: copy empty subdirectories as well
  {a /P}        ask before each file
  {a /V}        verify each copy
  {a /W}        wait for a key before starting
  {a /D:date}   only files changed on or after that date
  {a /A}        only files with the archive attribute
  {a /M}        as /A, and clear the attribute afterwards

■ Examples
  {a XCOPY C:\WORK A:\WORK /S /E}   a whole tree to A:
  {a XCOPY *.TXT A: /D:05-01-94}    recent TXT files only
  {a XCOPY C:\WORK A: /S /M}        everything changed since
                                the last such copy

If the destination does not exist, XCOPY asks:

  {b Does WORK specify a file name}
  {b or directory name on the target}
  {b (F = file, D = directory)?}

Answer {a D} to make a directory.

{c Warning: like COPY, XCOPY replaces files of the same name}
{c (from version 6.2 it asks first).}

■ Related
  {=COPY}, {=MOVE}, {=DISKCOPY}, {=ATTRIB}, {=Attribute}
  Lesson: {=18}

#topic 139 SHIFT
Moves the parameters of a {=Batch file|batch file} down by one: %2 becomes
%1, %3 becomes %2, and so on. The first one is lost.

■ Syntax
  {a SHIFT}

■ Example
  SHOWALL.BAT, which shows every file named after it, however
  many there are:

  {a @ECHO OFF}
  {a :NEXT}
  {a IF "%1"=="" GOTO END}
  {a TYPE %1}
  {a SHIFT}
  {a GOTO NEXT}
  {a :END}

  {b C:\WORK>}{a SHOWALL AUNT.TXT BANK.TXT SHOP.TXT}

Each round shows the file in %1, then SHIFT brings the next
name into %1, until none is left. SHIFT also lets a batch file
reach more than nine parameters. There is no way to shift
back.

■ Related
  {=IF}, {=GOTO}, {=FOR}, {=Parameter}
  Lesson: {=22}

#topic 140 UNDELETE
Brings back files deleted by mistake, if their space on the
disk has not been used again. UNDELETE came with version 5.

■ Syntax
  {a UNDELETE [[drive:][path]filename] [/LIST|/ALL]}

■ Switches
  {a /LIST}   only list the deleted files that can be found
  {a /ALL}    bring them all back without asking

■ Example
  {b C:\WORK>}{a UNDELETE BANK.TXT}

When DOS deletes a file it only marks its entry and the space
as free; the data stays until another file needs the space.
UNDELETE looks for such entries and asks about each one.
Because the first letter of the name was lost, it asks you to
type it again.

{c Warning: use UNDELETE at once, before you save or copy}
{c anything else to that disk.} Each new file may take the space
of the old one. Files in a directory that was removed cannot
be brought back this way. Version 6 can keep a record of
deleted files, which makes UNDELETE more reliable.

■ Related
  {=DEL}, {=DELTREE}, {=ATTRIB}
  Lesson: {=19}
