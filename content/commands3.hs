#-- Command reference, RD to XCOPY (topics 121 to 131).

#topic 121 RD
Removes an empty directory. The long form of the name is
{a RMDIR}.

{b Syntax}
  {a RD [drive:]path}

{b Examples}
  {a RD RECIPES}         remove RECIPES from the current
                     directory
  {a RD \WORK\OLD}       remove OLD inside WORK

{b Messages}
  {b Invalid path, not directory,}
  {b or directory not empty}
    the directory does not exist, is a file, or still
    holds files or subdirectories.

To remove a directory that holds files, delete them first
({a DEL RECIPES\*.*}), then remove any subdirectories the same
way, and then the directory itself. {a DIR /A} shows hidden
files that also keep a directory from being removed.

You cannot remove the current directory of a drive, or the
{=Root directory|root directory}.

{b Related}
  {=MD}, {=DEL}, {=CD}, {=TREE}
  Lesson: {=17}

#topic 122 REM
Marks a remark: a line in a {=Batch file|batch file} that DOS
does not run. Use it to explain what the file does.

{b Syntax}
  {a REM [text]}

{b Example}
  {a @ECHO OFF}
  {a REM SAVEWORK.BAT - copies the day's letters}
  {a REM to the diskette in drive A.}

With {a ECHO ON}, remarks are shown as the file runs; after
{a ECHO OFF} they are silent. Later versions also accept REM
lines in {=CONFIG.SYS}, which is handy to switch a line off
without deleting it.

{b Related}
  {=ECHO}, {=PAUSE}
  Lesson: {=22}

#topic 123 REN
Renames files. The long form of the name is {a RENAME}.

{b Syntax}
  {a REN [drive:][path]oldname newname}

{b Examples}
  {a REN AUNT.TXT MAUD.TXT}      one file
  {a REN *.TXT *.OLD}            every TXT file becomes OLD
  {a REN A:NOTES NOTES.TXT}      a file on drive A

Give the new name without a drive or path: REN changes a
name in place and cannot move a file. To move a file, copy
it with {=COPY} and delete the original with {=DEL}.

With {=Wildcard|wildcards}, each {b *} or {b ?} in the new
name keeps the characters of the old name at that place.

{b Messages}
  {b Duplicate file name or file not found}
    the new name is taken, or the old one does not exist.

Later versions can also rename directories with a separate
command; REN itself renames files only.

{b Related}
  {=COPY}, {=DEL}, {=File name}
  Lesson: {=19}

#topic 124 SET
Shows, sets or removes settings in the
{=Environment|environment}, where programs can read them.

{b Syntax}
  {a SET}
  {a SET name=text}
  {a SET name=}

{b Examples}
  {b C:\>}{a SET}
  {b COMSPEC=C:\COMMAND.COM}
  {b PATH=C:\DOS;C:\UTILS}
  {b PROMPT=$P$G}

  {a SET TEMP=C:\TEMP}   where programs put scratch files
  {a SET TEMP=}          remove TEMP again

Names are turned into capitals; do not put spaces around the
{b =}, as they become part of the name or the text. In a
batch file, {b %TEMP%} stands for the value of TEMP.

{b Messages}
  {b Out of environment space}
    the environment is full; remove settings you do not
    need, or make it larger at start-up.

{b Related}
  {=PATH}, {=PROMPT}, {=AUTOEXEC.BAT}
  Lesson: {=23}

#topic 125 SORT
Sorts lines of text into alphabetical order. SORT is a
{=Filter|filter}.

{b Syntax}
  {a SORT [/R] [/+n] < file}
  {a command | SORT [/R] [/+n]}

{b Switches}
  {a /R}    reverse order, Z to A
  {a /+n}   sort by the text from column n onward

{b Examples}
  {a SORT < NAMES.TXT}                show the lines sorted
  {a SORT < NAMES.TXT > SORTED.TXT}   keep the result
  {a DIR | SORT}                      the listing, sorted
  {a DIR | SORT /+14}                 sorted by file size

Capitals and small letters sort together. Digits sort as
text, so {b 10} comes before {b 9}, unless the numbers are
lined up to the right in the same columns.

{c Never sort a file onto itself (SORT < A > A): the file}
{c is emptied before SORT reads it.}

{b Related}
  {=FIND}, {=MORE}, {=Redirection}, {=Pipe}
  Lesson: {=20}

#topic 126 TIME
Shows the time the computer keeps, and lets you change it.

{b Syntax}
  {a TIME [hh:mm[:ss]]}

{b Example}
  {b C:\>}{a TIME}
  {b Current time is  9:41:07.52a}
  {b Enter new time:}

Press {a Enter} to keep the time, or type a new one, using a
24-hour clock: {a TIME 14:30} sets half past two in the
afternoon. Later versions also accept {a 2:30p}.

{b Messages}
  {b Invalid time}   the time does not exist; TIME asks
                 again

{b Related}
  {=DATE}, {=PROMPT} (its $T code)
  Lesson: {=10}

#topic 127 TREE
Shows the directories of a disk, and optionally their files,
as a tree.

{b Syntax}
  {a TREE [drive:][path] [/F] [/A]}

{b Switches}
  {a /F}   list the files in each directory too
  {a /A}   draw with plain characters, for printers

{b Example}
  {b C:\>}{a TREE \WORK}

  {b C:\WORK}
  {b ├───LETTERS}
  {b └───SUMS}

Older versions give a plain list instead of a picture, one
directory after the other, with the same information.

{a TREE /F | MORE} lets you read a long tree a page at a time.

{b Related}
  {=DIR}, {=CD}, {=MD}, {=Directory}
  Lesson: {=15}

#topic 128 TYPE
Shows the contents of a {=Text file|text file} on the screen.

{b Syntax}
  {a TYPE [drive:][path]filename}

{b Examples}
  {a TYPE SHOP.TXT}               show SHOP.TXT
  {a TYPE A:\README.TXT | MORE}   a long file, page by page
  {a TYPE SHOP.TXT > PRN}         print it

TYPE takes one file; wildcards are not allowed. It is meant
for text: a {=Program file|program} shows as a jumble of
signs, and may make the computer beep. Nothing is harmed.

To pause a long text, press {a Ctrl-S} or the {a Pause} key;
any key goes on. {a Ctrl-C} stops it.

{b Messages}
  {b File not found}   check the name and the directory

{b Related}
  {=MORE}, {=COPY}, {=FIND}
  Lesson: {=20}

#topic 129 VER
Shows which version of DOS is running.

{b Syntax}
  {a VER}

{b Example}
  {b C:\>}{a VER}

  {b DOS Version 5.00}

The first number is the main version; the digits after the
point count smaller revisions. Some switches and commands in
this tutorial came with later versions. When a command says
{b Invalid switch} to a switch shown here, VER tells you
which version you have.

{b Related}
  {=VOL}, {=CLS}
  Lesson: {=10}

#topic 130 VOL
Shows the {=Volume label|volume label} of a disk and, in
later versions, its serial number.

{b Syntax}
  {a VOL [drive:]}

{b Examples}
  {b C:\>}{a VOL}

  {b  Volume in drive C is WORKDISK}
  {b  Volume Serial Number is 1A2B-3C4D}

  {b C:\>}{a VOL A:}

  {b  Volume in drive A has no label}

VOL only reads; it changes nothing. To set or change the
label, use {=LABEL}.

{b Related}
  {=LABEL}, {=FORMAT}, {=DIR}
  Lesson: {=11}

#topic 131 XCOPY
Copies files, and whole trees of directories, faster than
COPY when there are many files.

{b Syntax}
  {a XCOPY source [destination] [switches]}

{b Switches}
  {a /S}        copy subdirectories too (except empty ones)
  {a /E}        with /S: copy empty subdirectories as well
  {a /P}        ask before each file
  {a /V}        verify each copy
  {a /W}        wait for a key before starting
  {a /D:date}   only files changed on or after that date
  {a /A}        only files with the archive attribute
  {a /M}        as /A, and clear the attribute afterwards

{b Examples}
  {a XCOPY C:\WORK A:\WORK /S /E}   a whole tree to A:
  {a XCOPY *.TXT A: /D:05-01-94}    recent TXT files only
  {a XCOPY C:\WORK A: /S /M}        everything changed since
                                the last such copy

If the destination does not exist, XCOPY asks:
  {b Does WORK specify a file name}
  {b or directory name on the target}
  {b (F = file, D = directory)?}
Answer {a D} to make a directory.

{c Like COPY, XCOPY replaces files of the same name.}

{b Related}
  {=COPY}, {=DISKCOPY}, {=ATTRIB}, {=Attribute}
  Lesson: {=18}
