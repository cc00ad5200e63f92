#-- Command reference, DISKCOPY to PROMPT (topics 109 to 120).

#topic 109 DISKCOPY
Copies a whole diskette, track by track, onto another
diskette of the same size and capacity.

{b Syntax}
  {a DISKCOPY [drive1: [drive2:]] [/V]}

{b Switches}
  {a /V}   verify the copy as it is written

{b Examples}
  {a DISKCOPY A: B:}   from the diskette in A to the one in B
  {a DISKCOPY A: A:}   with one drive: DOS tells you when to
                   swap the diskettes

  {b Insert SOURCE diskette in drive A:}
  {b Press any key to continue . . .}
  ...
  {b Insert TARGET diskette in drive A:}
  {b Press any key to continue . . .}
  ...
  {b Copy another diskette (Y/N)?}

The SOURCE is the original, the TARGET receives the copy.
If the target is not formatted, DISKCOPY formats it on the
way.

{c Everything on the target diskette is replaced.}
{c Write-protect the source so a swap cannot destroy it.}

DISKCOPY works only with diskettes of the same kind, never
with a hard disk. To copy files between different kinds of
disk, use {=COPY} or {=XCOPY}.

{b Related}
  {=FORMAT}, {=XCOPY}, {=LABEL}
  Lesson: {=21}

#topic 110 ECHO
Shows a message, or switches off the showing of commands
while a {=Batch file|batch file} runs.

{b Syntax}
  {a ECHO [ON|OFF]}
  {a ECHO message}

{b Examples}
  {a ECHO OFF}          do not show the commands that follow
  {a @ECHO OFF}         the same, and hide this line too
  {a ECHO Please wait}  show the text {b Please wait}
  {a ECHO}              tell whether echo is on or off
  {a ECHO.}             an empty line (in most versions)

A batch file usually starts with {a @ECHO OFF}, so that only
its messages appear, not every command it runs. The {b @} in
front of any line hides that one line.

To put a message in a file, redirect it:
  {a ECHO Done > LOG.TXT}

{b Related}
  {=REM}, {=PAUSE}, {=CLS}, {=Redirection}
  Lesson: {=22}

#topic 111 FIND
Searches text for a word or phrase and shows the lines that
contain it. FIND is a {=Filter|filter}.

{b Syntax}
  {a FIND [/V] [/C] [/N] [/I] "text" [files]}

{b Switches}
  {a /V}   show the lines that do {c not} contain the text
  {a /C}   only count the lines that contain it
  {a /N}   put the line number in front of each line
  {a /I}   ignore capitals (later versions)

{b Examples}
  {b C:\WORK>}{a FIND "milk" SHOP.TXT}

  {b ---------- SHOP.TXT}
  {b milk}

  {a DIR | FIND "<DIR>"}        only the directories
  {a FIND /N "milk" SHOP.TXT}   with line numbers
  {a FIND /C "Dear" A.TXT}      how many lines hold Dear

The text must be in double quotes. Without {a /I}, capitals
count: "Milk" does not find "milk". To search several files,
list their names, separated by spaces.

{b Related}
  {=SORT}, {=MORE}, {=TYPE}, {=Pipe}
  Lesson: {=20}

#topic 112 FORMAT
Prepares a disk for use: it marks out the tracks, checks for
bad spots and writes an empty {=Root directory|root directory}.

{b Syntax}
  {a FORMAT drive: [/S] [/V:label] [/Q] [/F:size]}

{b Switches}
  {a /S}         copy the system files: the disk can then
             start the computer
  {a /V:label}   give the {=Volume label|volume label} at once
  {a /Q}         quick: only clear a disk that was
             formatted before (later versions)
  {a /F:size}    the capacity for a diskette, such as
             {a /F:720} or {a /F:1.44} (later versions)

{b Example}
  {b C:\>}{a FORMAT A: /S}
  {b Insert new diskette for drive A:}
  {b and press ENTER when ready...}
  ...
  {b Format complete}
  {b System transferred}
  {b Volume label (11 characters, ENTER for none)?}
  ...
  {b Format another (Y/N)?}

{c FORMAT erases everything on the disk. Name the drive}
{c every time and check it before pressing Enter. Do not}
{c format a hard disk unless you mean to empty it.}

{b Related}
  {=DISKCOPY}, {=LABEL}, {=CHKDSK}, {=Boot disk}
  Lesson: {=21}

#topic 113 GOTO
Jumps to another line of a {=Batch file|batch file}, marked
by a label: a line that starts with a colon.

{b Syntax}
  {a GOTO label}

{b Example}
  {a :AGAIN}
  {a ECHO Put the next diskette in drive A.}
  {a PAUSE}
  {a COPY *.TXT A:}
  {a GOTO AGAIN}

This batch file goes round and round. To stop it, press
{a Ctrl-C}, and answer {a Y} when DOS asks:

  {b Terminate batch job (Y/N)?}

Only the first eight characters of a label count. Label
lines are not run and are never shown.

{b Messages}
  {b Label not found}   no line carries that label; the
                    batch file stops

{b Related}
  {=IF}, {=CALL}, {=PAUSE}
  Lesson: {=22}

#topic 114 IF
Runs a command in a {=Batch file|batch file} only when a
condition holds.

{b Syntax}
  {a IF [NOT] EXIST filename command}
  {a IF [NOT] text1==text2 command}
  {a IF [NOT] ERRORLEVEL number command}

{b Conditions}
  {a EXIST}        the file is there
  {a ==}           two texts are equal, capitals counting
  {a ERRORLEVEL}   the last program ended with an exit
               code of at least this number

{b Examples}
  {a IF EXIST BANK.BAK DEL BANK.BAK}
  {a IF NOT EXIST CONFIG.OLD COPY CONFIG.SYS CONFIG.OLD}
  {a IF "%1"=="" GOTO USAGE}
  {a IF ERRORLEVEL 1 ECHO Something went wrong}

Put quotes or another character round {b %1} when comparing
it, as above: if no parameter was given, the test still has
something on each side.

{b Related}
  {=GOTO}, {=CALL}, {=ECHO}, {=Parameter}
  Lesson: {=22}

#topic 115 LABEL
Gives a disk its {=Volume label|volume label}, changes it or
removes it.

{b Syntax}
  {a LABEL [drive:][label]}

{b Examples}
  {a LABEL A:HOLIDAY}   name the diskette in A: HOLIDAY
  {a LABEL}             show the label of this drive and
                    ask for a new one

  {b Volume in drive C is WORKDISK}
  {b Volume label (11 characters, ENTER for none)?}

Pressing {a Enter} at that question without typing a name
leads to one more question:

  {b Delete current volume label (Y/N)?}

A label has up to 11 characters. Most punctuation is not
allowed, and some versions refuse spaces.

{b Related}
  {=VOL}, {=FORMAT}, {=DIR}
  Lesson: {=21}

#topic 116 MD
Makes a new directory. The long form of the name is {a MKDIR}.

{b Syntax}
  {a MD [drive:]path}

{b Examples}
  {a MD LETTERS}          LETTERS in the current directory
  {a MD \TEMP}            TEMP below the root
  {a MD A:\BACKUP}        BACKUP in the root of drive A
  {a MD \WORK\SUMS}       SUMS inside WORK; WORK must exist

{b Messages}
  {b Unable to create directory}
    a file or directory of that name is already there,
    or a directory on the way does not exist.

MD makes one directory at a time. Directory names follow
the same rules as {=File name|file names}.

{b Related}
  {=RD}, {=CD}, {=TREE}, {=Directory}
  Lesson: {=17}

#topic 117 MORE
Shows text one screen at a time. MORE is a {=Filter|filter}:
it reads its input through {b <} or a {b |}.

{b Syntax}
  {a MORE < file}
  {a command | MORE}

{b Examples}
  {a MORE < README.TXT}        read a long file in comfort
  {a TYPE README.TXT | MORE}   the same
  {a DIR /S | MORE}            a long listing, page by page

At the bottom of each screen MORE shows {b -- More --} and
waits. Press any key for the next screen, or {a Ctrl-C} to
stop.

{b Related}
  {=TYPE}, {=DIR} (its /P switch), {=SORT}, {=FIND},
  {=Pipe}, {=Redirection}
  Lesson: {=20}

#topic 118 PATH
Sets the search path: the list of directories in which DOS
looks for a {=Program file|program} that is not in the
current directory.

{b Syntax}
  {a PATH [drive:]path[;[drive:]path...]}
  {a PATH ;}
  {a PATH}

{b Examples}
  {a PATH C:\DOS;C:\UTILS}   look in these two, in order
  {a PATH}                   show the path now in use
  {a PATH ;}                 clear it: current directory only

  {b C:\>}{a PATH}
  {b PATH=C:\DOS;C:\UTILS}

With no search path set, PATH answers {b No Path}. Separate
directories with semicolons and no spaces. Give full paths,
with drive and leading backslash, so they work wherever you
are. A new PATH replaces the old one completely.

The path is kept in the {=Environment|environment}. It is
usually set in {=AUTOEXEC.BAT}.

{b Related}
  {=SET}, {=External command}
  Lesson: {=22}

#topic 119 PAUSE
Stops a {=Batch file|batch file} until a key is pressed.

{b Syntax}
  {a PAUSE}

{b Example}
  {a ECHO Put the diskette with your letters in drive A.}
  {a PAUSE}

shows the message, then

  {b Press any key to continue . . .}

This gives the reader time to act. Pressing {a Ctrl-C}
instead of another key offers to stop the batch file.

{b Related}
  {=ECHO}, {=REM}, {=GOTO}
  Lesson: {=22}

#topic 120 PROMPT
Changes the text of the {=Command prompt|command prompt}.

{b Syntax}
  {a PROMPT [text]}

The text may contain codes that start with {b $}:

  {a $P}   current drive and directory
  {a $G}   the sign >        {a $L}   the sign <
  {a $N}   current drive     {a $B}   the sign |
  {a $D}   today's date      {a $T}   the time
  {a $V}   the DOS version   {a $Q}   the sign =
  {a $_}   a new line        {a $$}   the sign $

{b Examples}
  {a PROMPT $P$G}         {b C:\WORK>}
  {a PROMPT $N$G}         {b C>}
  {a PROMPT Ready $P$G}   {b Ready C:\WORK>}
  {a PROMPT}              back to the version's default

{a PROMPT $P$G} is the most useful: you always see where you
are. Put it in {=AUTOEXEC.BAT} to have it every day.

{b Related}
  {=CD}, {=SET}, {=Environment}
  Lesson: {=16}
