#-- Command reference, DISKCOPY to PROMPT (topics 109 to 120, and
#-- DOSKEY, EDIT, FOR, HELP, MEM and MOVE, 133 to 138).

#topic 109 DISKCOPY
Copies a whole diskette, track by track, onto another diskette
of the same size and capacity.

■ Syntax
  {a DISKCOPY [drive1: [drive2:]] [/V]}

■ Switches
  {a /V}   verify the copy as it is written

■ Examples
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

The SOURCE is the original, the TARGET receives the copy. If
the target is not formatted, DISKCOPY formats it on the way.

{c Warning: everything on the target diskette is replaced.}
Write-protect the source so a swap cannot destroy it.

DISKCOPY works only with diskettes of the same kind, never
with a hard disk. To copy files between different kinds of
disk, use {=COPY} or {=XCOPY}.

■ Related
  {=FORMAT}, {=XCOPY}, {=LABEL}
  Lesson: {=21}

#topic 110 ECHO
Shows a message, or switches off the showing of commands while
a {=Batch file|batch file} runs.

■ Syntax
  {a ECHO [ON|OFF]}
  {a ECHO message}

■ Examples
  {a ECHO OFF}          do not show the commands that follow
  {a @ECHO OFF}         the same, and hide this line too
  {a ECHO Please wait}  show the text Please wait
  {a ECHO}              tell whether echo is on or off
  {a ECHO.}             an empty line (in most versions)

A batch file usually starts with {a @ECHO OFF}, so that only its
messages appear, not every command it runs. The @ in front of
any line hides that one line; it works from version 3.3.

To put a message in a file, redirect it:

  {b C:\>}{a ECHO Done > LOG.TXT}

■ Related
  {=REM}, {=PAUSE}, {=CLS}, {=Redirection}
  Lesson: {=22}

#topic 111 FIND
Searches text for a word or phrase and shows the lines that
contain it. FIND is a {=Filter|filter}.

■ Syntax
  {a FIND [/V] [/C] [/N] [/I] "text" [files]}

■ Switches
  {a /V}   show the lines that do not contain the text
  {a /C}   only count the lines that contain it
  {a /N}   put the line number in front of each line
  {a /I}   ignore capitals (from version 5)

■ Examples
  {b C:\WORK>}{a FIND "milk" SHOP.TXT}

  {b ---------- SHOP.TXT}
  {b milk}

  {a DIR | FIND "<DIR>"}        only the directories
  {a FIND /N "milk" SHOP.TXT}   with line numbers
  {a FIND /C "Dear" A.TXT}      how many lines hold Dear

The text must be in double quotes. Without {a /I}, capitals count:
{a FIND "Milk"} does not find the line milk. To search several
files, list their names, separated by spaces.

■ Related
  {=SORT}, {=MORE}, {=TYPE}, {=Pipe}
  Lesson: {=20}

#topic 112 FORMAT
Prepares a disk for use: it marks out the tracks, checks for
bad spots and writes an empty {=Root directory|root directory}.

■ Syntax
  {a FORMAT drive: [/S] [/V:label] [/Q] [/F:size]}

■ Switches
  {a /S}         copy the system files: the disk can then
             start the computer
  {a /V:label}   give the {=Volume label|volume label} at once
  {a /Q}         quick: only clear a disk that was
             formatted before (from version 5)
  {a /F:size}    the capacity for a diskette, such as
             {a /F:720} or {a /F:1.44} (from version 4)

■ Example
  {b C:\>}{a FORMAT A: /S}
  {b Insert new diskette for drive A:}
  {b and press ENTER when ready...}
  ...
  {b Format complete.}
  {b System transferred}

  {b Volume label (11 characters, ENTER for none)?}
  ...
  {b Format another (Y/N)?}

{c Warning: FORMAT erases everything on the disk.} Name the drive
every time and check it before pressing {a Enter}. Do not format a
hard disk unless you mean to empty it.

■ Related
  {=DISKCOPY}, {=LABEL}, {=CHKDSK}, {=Boot disk}
  Lesson: {=21}

#topic 113 GOTO
Jumps to another line of a {=Batch file|batch file}, marked by a label: a
line that starts with a colon.

■ Syntax
  {a GOTO label}

■ Example
  A batch file with these lines:

  {a :AGAIN}
  {a ECHO Put the next diskette in drive A.}
  {a PAUSE}
  {a COPY *.TXT A:}
  {a GOTO AGAIN}

This batch file goes round and round. To stop it, press
{a Ctrl-C}, and answer {a Y} when DOS asks:

  {b Terminate batch job (Y/N)?}

Only the first eight characters of a label count. Label lines
are not run and are never shown.

■ Messages
  {b Label not found}   no line carries that label; the
                    batch file stops

■ Related
  {=IF}, {=CALL}, {=FOR}, {=PAUSE}
  Lesson: {=22}

#topic 114 IF
Runs a command in a {=Batch file|batch file} only when a condition holds.

■ Syntax
  {a IF [NOT] EXIST filename command}
  {a IF [NOT] text1==text2 command}
  {a IF [NOT] ERRORLEVEL number command}

■ Conditions
  {a EXIST}        the file is there
  {a ==}           two texts are equal, capitals counting
  {a ERRORLEVEL}   the last program ended with an exit
               code of at least this number

■ Examples
  {a IF EXIST BANK.BAK DEL BANK.BAK}
  {a IF NOT EXIST CONFIG.OLD COPY CONFIG.SYS CONFIG.OLD}
  {a IF "%1"=="" GOTO USAGE}
  {a IF ERRORLEVEL 1 ECHO Something went wrong}

Put quotes or another character round %1 when comparing it, as
above: if no parameter was given, the test still has something
on each side.

■ Related
  {=GOTO}, {=CALL}, {=FOR}, {=SHIFT}, {=ECHO}, {=Parameter}
  Lesson: {=22}

#topic 115 LABEL
Gives a disk its {=Volume label|volume label}, changes it or removes it.

■ Syntax
  {a LABEL [drive:][label]}

■ Examples
  {a LABEL A:HOLIDAY}   name the diskette in A: HOLIDAY
  {a LABEL}             show the label of this drive and
                    ask for a new one

  {b C:\>}{a LABEL}
  {b  Volume in drive C is WORKDISK}
  {b  Volume Serial Number is 1A2B-3C4D}

  {b Volume label (11 characters, ENTER for none)?}

Pressing {a Enter} at that question without typing a name leads to
one more question:

  {b Delete current volume label (Y/N)?}

A label has up to 11 characters. Most punctuation is not
allowed, and some versions refuse spaces.

■ Related
  {=VOL}, {=FORMAT}, {=DIR}
  Lesson: {=21}

#topic 116 MD
Makes a new directory. The long form of the name is MKDIR.

■ Syntax
  {a MD [drive:]path}

■ Examples
  {a MD LETTERS}          LETTERS in the current directory
  {a MD \TEMP}            TEMP below the root
  {a MD A:\BACKUP}        BACKUP in the root of drive A
  {a MD \WORK\SUMS}       SUMS inside WORK; WORK must exist

■ Messages
  {b Unable to create directory}
    a file or directory of that name is already there,
    or a directory on the way does not exist.

MD makes one directory at a time. Directory names follow the
same rules as {=File name|file names}.

■ Related
  {=RD}, {=CD}, {=TREE}, {=Directory}
  Lesson: {=17}

#topic 117 MORE
Shows text one screen at a time. MORE is a {=Filter|filter}: it reads
its input through < or a |.

■ Syntax
  {a MORE < file}
  {a command | MORE}

■ Examples
  {a MORE < README.TXT}        read a long file in comfort
  {a TYPE README.TXT | MORE}   the same
  {a DIR /S | MORE}            a long listing, page by page

At the bottom of each screen MORE shows this line and waits:

  {b -- More --}

Press any key for the next screen, or {a Ctrl-C} to stop.

■ Related
  {=TYPE}, {=DIR} (its /P switch), {=SORT}, {=FIND},
  {=Pipe}, {=Redirection}
  Lesson: {=20}

#topic 118 PATH
Sets the search path: the list of directories in which DOS
looks for a {=Program file|program} that is not in the current directory.

■ Syntax
  {a PATH [drive:]path[;[drive:]path...]}
  {a PATH ;}
  {a PATH}

■ Examples
  {a PATH C:\DOS;C:\UTILS}   look in these two, in order
  {a PATH}                   show the path now in use
  {a PATH ;}                 clear it: current directory only

  {b C:\>}{a PATH}
  {b PATH=C:\DOS;C:\UTILS}

With no search path set, PATH answers "{b No Path}". Separate
directories with semicolons and no spaces. Give full paths,
with drive and leading backslash, so they work wherever you
are. A new PATH replaces the old one completely.

The path is kept in the {=Environment|environment}. It is usually set in
{=AUTOEXEC.BAT}.

■ Related
  {=SET}, {=External command}
  Lesson: {=22}

#topic 119 PAUSE
Stops a {=Batch file|batch file} until a key is pressed.

■ Syntax
  {a PAUSE}

■ Example
  A batch file with these lines:

  {a ECHO Put the diskette with your letters in drive A.}
  {a PAUSE}

shows the message, then this line, and waits for a key:

  {b Press any key to continue . . .}

This gives the reader time to act. Pressing {a Ctrl-C} instead of
another key offers to stop the batch file.

■ Related
  {=ECHO}, {=REM}, {=GOTO}
  Lesson: {=22}

#topic 120 PROMPT
Changes the text of the {=Command prompt|command prompt}.

■ Syntax
  {a PROMPT [text]}

The text may contain codes that start with $:

  {a $P}   current drive and directory
  {a $G}   the sign >        {a $L}   the sign <
  {a $N}   current drive     {a $B}   the sign |
  {a $D}   today's date      {a $T}   the time
  {a $V}   the DOS version   {a $Q}   the sign =
  {a $_}   a new line        {a $$}   the sign $

■ Examples
  command                 prompt it gives
  {a PROMPT $P$G}           {b C:\WORK>}
  {a PROMPT $N$G}           {b C>}
  {a PROMPT Ready $P$G}     {b Ready C:\WORK>}
  {a PROMPT}                back to the version's default

{a PROMPT $P$G} is the most useful: you always see where you are.
Put it in {=AUTOEXEC.BAT} to have it every day. From version 6,
DOS shows $P$G by itself when no PROMPT is set.

■ Related
  {=CD}, {=SET}, {=Environment}
  Lesson: {=16}

#topic 133 DOSKEY
Remembers the command lines you type, so that you can bring
them back, change them and run them again. DOSKEY came with
version 5; it stays in memory once loaded, usually from
{=AUTOEXEC.BAT}.

■ Syntax
  {a DOSKEY [/HISTORY] [/MACROS] [name=text]}

■ Keys, once DOSKEY is loaded
  {a Up}, {a Down}     the previous or next remembered line
  {a PgUp}, {a PgDn}   the oldest or newest line
  {a Left}, {a Right}  move in the line to change it
  {a Esc}          clear the line
  {a F7}           list the remembered lines, numbered
  {a F9}           ask for a line by its number
  {a Alt-F7}       forget all remembered lines

■ Examples
  {a DOSKEY}              load it
  {a DOSKEY /HISTORY}     list the remembered lines
  {a DOSKEY W=DIR /W $*}  a macro: W now runs DIR /W
                      with whatever follows it

Without DOSKEY, {a F3} brings back only the last line and {a F1} one
character of it.

■ Related
  {=Command prompt}, {=AUTOEXEC.BAT}
  Lesson: {=10}

#topic 134 EDIT
A full-screen editor for {=Text file|text files}: batch files, CONFIG.SYS,
AUTOEXEC.BAT, notes. EDIT came with version 5.

■ Syntax
  {a EDIT [[drive:][path]filename]}

■ Example
  {b C:\>}{a EDIT AUTOEXEC.BAT}

EDIT shows the file in a window. Move with the arrow keys and
type to change it. Press {a Alt} to reach the menu bar: in the
File menu, Save writes the file and Exit leaves the editor (it
asks first if you have unsaved changes). A name that does not
exist yet starts a new, empty file.

Before version 5, the editor that came with DOS was EDLIN,
which works one line at a time: {a L} lists the lines, a line
number lets you retype that line, {a I} inserts lines before the
current one ({a Ctrl-C} stops inserting), {a E} saves and ends, {a Q} ends
without saving. Version 5 still has EDLIN; version 6 no longer
does.

{c Warning: keep a copy of CONFIG.SYS and AUTOEXEC.BAT before you}
{c edit them.} See lesson 14.

■ Related
  {=COPY} (COPY CON makes short files), {=TYPE}, {=Batch file}
  Lessons: {=22}, {=23}

#topic 135 FOR
Runs one command for each item of a list, usually for each
file that matches a pattern.

■ Syntax
  In a batch file:
  {a FOR %%letter IN (list) DO command}

  At the prompt, with one % sign:
  {a FOR %letter IN (list) DO command}

■ Examples
  {b C:\WORK>}{a FOR %F IN (*.TXT) DO TYPE %F}

shows every TXT file in turn: TYPE alone takes only one name.
In a batch file:

  {a FOR %%D IN (A: B:) DO DIR %%D /W}

The letter is a stand-in that takes each item of the list in
turn. The list may hold names, wildcards or plain words.

■ Messages
  {b FOR cannot be nested}
    the command after DO may not be another FOR.

■ Related
  {=IF}, {=GOTO}, {=SHIFT}, {=CALL}, {=Batch file}
  Lesson: {=22}

#topic 136 HELP
Help at the prompt itself. From version 5, any command typed
with the switch {a /?} shows what it does and which switches it
takes, and does nothing else.

■ Syntax
  {a command /?}
  {a HELP [command]}

■ Examples
  {b C:\>}{a CLS /?}
  {b Clears the screen.}

  {b CLS}

  {a DIR /? | MORE}   a long explanation, a page at a time
  {a HELP}            the list of commands
  {a HELP COPY}       help on COPY

In version 5, HELP lists the commands with a line about each,
and {a HELP COPY} is the same as {a COPY /?}. In version 6, HELP opens
a full-screen reference with examples and notes for every
command; the short list is then called FASTHELP.

■ Related
  {=VER}, {=Switch}
  Lesson: {=10}

#topic 137 MEM
Shows how much memory the computer has and how much of it is
free for programs. MEM came with version 4.

■ Syntax
  {a MEM [/C]}

■ Switches
  {a /C}   list the programs now in memory and their sizes
       (from version 5; MEM /C | MORE shows a page at a
       time)

■ Example
  {b C:\>}{a MEM}

The report counts memory in bytes (version 6 gives a table in
KB). The line to look for is the "{b largest executable program}
{b size}": a program larger than that cannot start. When a program
says that there is not enough memory, MEM shows how much is
free; taking out a driver that CONFIG.SYS loads, or a program
that AUTOEXEC.BAT starts, makes room.

■ Related
  {=CHKDSK} (also reports memory), {=CONFIG.SYS}
  Lessons: {=21}, {=23}

#topic 138 MOVE
Moves files to another directory or drive, and renames a
directory. MOVE came with version 6.

■ Syntax
  {a MOVE [/Y|/-Y] source destination}

■ Switches
  {a /Y}    replace files without asking (version 6.2)
  {a /-Y}   ask before replacing a file (version 6.2)

■ Examples
  {a MOVE AUNT.TXT LETTERS}        into the directory LETTERS
  {a MOVE *.TXT A:\}               every TXT file to drive A
  {a MOVE AUNT.TXT MAUD.TXT}       a new name, like REN
  {a MOVE \LETTERS \POST}          rename the directory

MOVE shows each file as it moves it. A move is a copy followed
by the deletion of the original, done for you.

{c Warning: like COPY, MOVE takes a destination that is not an}
{c existing directory as a file name,} and before version 6.2 it
replaces a file of the same name without asking.

■ Related
  {=COPY}, {=REN}, {=DEL}, {=XCOPY}
  Lesson: {=19}
