#-- Lessons 11 to 14 (topics 20 to 23).

#topic 20 11. TYPE, MORE, redirection
■ Looking inside a file

{=TYPE} shows the contents of a {=Text file|text file} on the screen:

  {b C:\WORK>}{a TYPE SHOP.TXT}
  {b bread}
  {b milk}
  {b apples}

  {b C:\WORK>}

TYPE takes one file name, without wildcards. Used on a program
or another file that is not plain text, it fills the screen
with strange signs and may beep: harmless, but useless. Press
{a Ctrl-C} to stop it.

■ One screen at a time

A long file rushes past. {=MORE} shows its input one screen at a
time and waits at the bottom with this line; press any key for
the next screen:

  {b -- More --}

Both of these lines show REPORT.TXT that way:

  {b C:\WORK>}{a MORE < REPORT.TXT}
  {b C:\WORK>}{a TYPE REPORT.TXT | MORE}

To understand them you need two new signs, < and | (the
vertical bar).

■ Redirection

Commands normally write to the screen and read from the
keyboard. {=Redirection} sends them elsewhere:

  >    output into a file, replacing what was in it
  >>   output added to the end of a file
  <    input taken from a file

This writes the directory listing into LIST.TXT instead of on
the screen:

  {b C:\WORK>}{a DIR > LIST.TXT}

{c Warning: if LIST.TXT existed, its old contents are lost.}

Three more examples. The first adds drive A's listing to the
end of LIST.TXT, the second prints the listing (PRN is the
printer), and the third throws it away (NUL is nothing at
all):

  {b C:\WORK>}{a DIR A: >> LIST.TXT}
  {b C:\WORK>}{a DIR > PRN}
  {b C:\WORK>}{a DIR > NUL}

■ Pipes

A {=Pipe|pipe}, the sign |, joins two commands: the output of the
first becomes the input of the second.

  DIR | SORT          the listing, in sorted order
  DIR | FIND "TXT"    only lines that contain TXT
  DIR | MORE          the listing, a screen at a time

{=SORT}, {=FIND} and MORE are {=Filter|filters}: commands that read text,
change or select it, and write it out again. You can also feed
them a file:

  {b C:\WORK>}{a SORT < SHOP.TXT}
  {b apples}
  {b bread}
  {b milk}

{=FIND} needs the text in double quotes, and counts capitals as
different from small letters unless you add {a /I} (from version
5).

■ In short

TYPE shows a text file. MORE, or {a TYPE NAME | MORE}, shows it a
screen at a time. > sends output into a file and replaces it,
>> adds to its end, < reads input from a file, and | passes
one command's output to the next.

Press {a F2} to practise this lesson at a DOS prompt.

Next lesson: {=21}, about keeping your disks
healthy.

#topic 21 12. Looking after disks
Disks wear out, get full and can be damaged. DOS has a few
commands to prepare, copy and check them. Some of them are the
most dangerous commands there are, so read this lesson with
care.

■ FORMAT: preparing a disk

A new diskette must be formatted before DOS can store files on
it. {=FORMAT} lays out the tracks and an empty directory:

  {b C:\>}{a FORMAT A:}
  {b Insert new diskette for drive A:}
  {b and press ENTER when ready...}

When it is done it asks for a {=Volume label|volume label} (up to 11
characters; {a Enter} for none), reports the space on the disk and
finally asks whether to format another diskette:

  {b Format another (Y/N)?}

{c Warning: FORMAT erases everything on the disk it formats.}
Always type the drive letter, and check it twice. Never format
drive C unless you really mean to wipe your hard disk.

Useful switches: {a /S} also copies the system files, so the
diskette can start the computer (a {=Boot disk|boot disk}); {a /V:name} gives
the label at once; {a /Q} (from version 5) quickly re-formats a
diskette that was formatted before.

■ DISKCOPY: a copy of a whole diskette

{=DISKCOPY} makes an exact copy of a diskette on another of the
same size and type:

  {b A:\>}{a DISKCOPY A: A:}

With one drive, DOS asks you in turn for the "{b SOURCE diskette}"
(the original) and the "{b TARGET diskette}" (the copy).

{c Warning: everything on the target is replaced.} Write-protect
the source so that a mix-up cannot harm it.

■ CHKDSK: checking a disk

{=CHKDSK} examines a disk and reports its size, its used and free
space, and the memory of the computer. It also finds damage,
such as lost allocation units (versions before 4 call them
lost clusters): disk space marked as in use that belongs to no
file.

  CHKDSK        report only; changes nothing
  CHKDSK /F     also repair what it finds

With /F, lost pieces become files called FILE0000.CHK and so
on in the root directory. Look inside them with TYPE, and
delete them if they hold nothing you want.

{c Warning: run CHKDSK /F only when no other program is working}
{c with the disk.}

{=MEM} (from version 4) tells you more about the memory: how much
is free for programs.

■ VOL and LABEL: the disk's name

{=VOL} shows the {=Volume label|volume label} (and, from version 4, a serial
number). {=LABEL} changes it:

  {b C:\>}{a LABEL A:HOLIDAY}

■ Good habits

  Keep copies of important files on a second disk.
  Keep diskettes away from heat, dust and magnets.
  Label each diskette on its sticker as well.

■ In short

{a FORMAT A:} prepares a diskette and erases everything on it.
DISKCOPY copies a whole diskette and replaces all of the
target. CHKDSK reports on a disk, and {a CHKDSK /F} repairs it.
VOL shows a disk's name, LABEL changes it.

Press {a F2} to practise this lesson at a DOS prompt.

Next lesson: {=22}, about starting programs and
writing batch files.

#topic 22 13. Running programs
■ Starting a program

A {=Program file|program} is a file with the extension .COM, .EXE or .BAT. To
run it, type its name; the extension may be left out:

  {b C:\GAMES>}{a CHESS}

When the program ends, the DOS prompt comes back. If a
directory holds CHESS.COM, CHESS.EXE and CHESS.BAT, typing
{a CHESS} runs CHESS.COM: DOS tries .COM, then .EXE, then .BAT.

■ Where DOS looks: PATH

DOS first checks whether the name is one of its
{=Internal command|internal commands}; if it is, DOS runs that command and looks
no further. A batch file called DIR.BAT therefore never runs
when you type {a DIR}. Otherwise DOS looks for a program of that
name in the current directory, and then in each directory of
the search path, set with {=PATH}:

  {b C:\>}{a PATH C:\DOS;C:\UTILS}

Directories are separated by semicolons, with no spaces. {a PATH}
on its own shows the current setting, and {a PATH ;} clears it.
Now "{b Bad command or file name}" means: no internal command, not
in the current directory, and not in any directory of the
path.

To run a program that is elsewhere, give its path:
{a C:\GAMES\CHESS}.

■ Batch files

A {=Batch file|batch file} is a text file of DOS commands, one per line,
with the extension .BAT. Typing its name runs the commands one
after the other, as if you typed them.

Make one with an editor: from version 5, {a EDIT SAVEWORK.BAT}
opens the full-screen editor {=EDIT}; before version 5 the editor
that came with DOS was EDLIN. A short file can also be typed
with {a COPY CON} from lesson 9:

  {b C:\WORK>}{a COPY CON SAVEWORK.BAT}
  {a @ECHO OFF}
  {a REM Copy the text files to drive A}
  {a ECHO Put a diskette in drive A.}
  {a PAUSE}
  {a COPY C:\WORK\LETTERS\*.TXT A:}
  {a ^Z}
  {b         1 file(s) copied}

The ^Z is what the screen shows when you press {a F6}. {=ECHO} OFF
stops DOS from showing each command before it runs it, and the
@ hides that first line as well. {=REM} lines are remarks for the
reader. {=PAUSE} shows "{b Press any key to continue . . .}" and
waits. Now typing {a SAVEWORK} runs the whole file.

■ Parameters

Words typed after the batch file's name arrive as %1, %2 and
so on. If SHOW.BAT holds the line {a TYPE %1 | MORE}, then
{a SHOW REPORT.TXT} runs {a TYPE REPORT.TXT | MORE}.

■ Decisions, jumps and repeats

A batch file with these lines shows a file if it exists:

  {a IF EXIST %1 GOTO FOUND}
  {a ECHO There is no file called %1.}
  {a GOTO END}
  {a :FOUND}
  {a TYPE %1}
  {a :END}

{=IF} tests a condition; {=GOTO} jumps to a line that starts with a
colon. {=CALL} runs another batch file and comes back. {=FOR}
repeats a command for each file of a list, and {=SHIFT} moves %2
into %1, so that a file can work through all its parameters:

  {a FOR %%F IN (*.TXT) DO TYPE %%F}

To stop a batch file, press {a Ctrl-C}. DOS then asks "{b Terminate}
{b batch job (Y/N)?}" and stops if you answer Y.

■ In short

Type a program's name to run it. DOS runs its own internal
commands first, then looks in the current directory and along
PATH. A batch file is a text file of commands that runs when
you type its name; %1 to %9 hold the words typed after it, and
ECHO, REM, PAUSE, IF, GOTO, FOR and CALL work inside it.

Press {a F2} to practise this lesson at a DOS prompt.

Next lesson: {=23}, about the batch file
that runs at every start.

#topic 23 14. Start-up files; review
■ What happens at start-up

When the computer starts, DOS loads itself from the boot disk,
then reads two files in the root directory of that disk, if
they exist:

  {=CONFIG.SYS}      settings and drivers for DOS itself
  {=AUTOEXEC.BAT}    a batch file run once, at start-up

■ CONFIG.SYS

CONFIG.SYS is not a batch file: each line sets one thing. A
short one holds these lines:

  {a FILES=30}
  {a BUFFERS=20}
  {a DEVICE=C:\DOS\ANSI.SYS}

FILES says how many files programs may have open at once;
BUFFERS, how much memory DOS uses to hold disk data; DEVICE
loads a driver, a program that lets DOS use a piece of
hardware or adds a feature. A program's instructions may ask
you to add a line here. Drivers take memory; {=MEM} shows how
much is left.

■ AUTOEXEC.BAT

AUTOEXEC.BAT holds the commands you would otherwise type each
time the computer starts, for example:

  {a @ECHO OFF}
  {a PROMPT $P$G}
  {a PATH C:\DOS;C:\UTILS}
  {a SET TEMP=C:\TEMP}
  {a DOSKEY}

{=SET} stores a setting in the {=Environment|environment}, where programs can
read it. {=DOSKEY} (from version 5) remembers the lines you type.

■ Looking at them

TYPE shows both files without changing them:

  {b C:\>}{a TYPE CONFIG.SYS}
  {b C:\>}{a TYPE AUTOEXEC.BAT}

From version 5, {a EDIT AUTOEXEC.BAT} opens the file in the
full-screen editor {=EDIT}.

■ Changing them safely

{c Warning: a mistake in these files can stop the computer from}
{c starting properly.} Before editing, copy them:

  {b C:\>}{a COPY CONFIG.SYS CONFIG.OLD}
  {b C:\>}{a COPY AUTOEXEC.BAT AUTOEXEC.OLD}

Keep a boot diskette ({a FORMAT A: /S}) at hand. Changes take
effect only after a restart: press {a Ctrl-Alt-Del} once you have
saved your work.

From version 6 there is a way round a bad start-up file. While
the screen says that DOS is starting, press {a F5} to start
without CONFIG.SYS and AUTOEXEC.BAT at all, or {a F8} to have DOS
ask about each line of CONFIG.SYS and then whether to run
AUTOEXEC.BAT. Then correct the file and restart.

■ In short

At start-up DOS reads CONFIG.SYS for its settings and drivers,
then runs AUTOEXEC.BAT. Copy both before you change them, and
restart to see the change. From version 6, {a F5} at start-up
skips both files and {a F8} asks about each line.

Press {a F2} to practise this lesson at a DOS prompt.

■ Review

You have now met the commands a DOS user needs every day.
Check yourself; if a point is unclear, follow its number back
to the lesson.

  {=10|1}   you know what C:\> means and how to answer it
  {=11|2}   you can switch drives with A: and C:
  {=12|3}   you know the 8.3 rule for file names
  {=13|4}   you can list files with DIR /P and DIR /W
  {=14|5}   you can pick files with * and ?
  {=15|6}   you can read a path like C:\WORK\LETTERS
  {=16|7}   you can move with CD, CD .. and CD \
  {=17|8}   you can make and remove directories: MD, RD
  {=18|9}   you can copy files with COPY, trees with XCOPY
  {=19|10}  you can rename with REN and delete with DEL safely
  {=20|11}  you can read files with TYPE and MORE, use > and |
  {=21|12}  you know why FORMAT and DISKCOPY deserve care
  {=22|13}  you can run programs, set PATH, write batch files
  {=23|14}  you know what the two start-up files do

The {=40|command reference} and the {=41|glossary} are there whenever you
need them; a command followed by /? is there at every real
prompt too (see {=HELP}).

This is the last lesson. To start again, press {a F8} or go to
{=10|lesson 1}; or return to the {=9|contents}.
