#-- Lessons 11 to 14 (topics 20 to 23).

#topic 20 11. TYPE, MORE, redirection
{b Looking inside a file}

{=TYPE} shows the contents of a {=Text file|text file} on the
screen:

  {b C:\WORK>}{a TYPE SHOP.TXT}
  {b bread}
  {b milk}
  {b apples}

  {b C:\WORK>}

TYPE takes one file name, without wildcards. Used on a
program or another file that is not plain text, it fills the
screen with strange signs and may beep: harmless, but
useless. Press {a Ctrl-C} to stop it.

{b One screen at a time}

A long file rushes past. {=MORE} shows its input one screen
at a time and waits with {b -- More --} at the bottom; press
any key for the next screen:

  {a MORE < REPORT.TXT}
  {a TYPE REPORT.TXT | MORE}

Both lines do the same. To understand them you need two new
signs, {b <} and {b |}.

{b Redirection}

Commands normally write to the screen and read from the
keyboard. {=Redirection} sends them elsewhere:

  {b >}    output into a file, replacing what was in it
  {b >>}   output added to the end of a file
  {b <}    input taken from a file

  {a DIR > LIST.TXT}

writes the directory listing into LIST.TXT instead of on the
screen. {c If LIST.TXT existed, its old contents are lost.}
{a DIR A: >> LIST.TXT} adds drive A's listing at its end.

{a DIR > PRN} prints the listing, since PRN is the printer,
and {a > NUL} throws output away.

{b Pipes}

A {=Pipe|pipe}, the sign {b |}, joins two commands: the output
of the first becomes the input of the second.

  {a DIR | SORT}          the listing, in sorted order
  {a DIR | FIND "TXT"}    only lines that contain TXT
  {a DIR | MORE}          the listing, a screen at a time

{=SORT}, {=FIND} and MORE are {=Filter|filters}: commands
that read text, change or select it, and write it out again.
You can also feed them a file:

  {b C:\WORK>}{a SORT < SHOP.TXT}
  {b apples}
  {b bread}
  {b milk}

{=FIND} needs the text in double quotes, and by default
counts capitals as different from small letters.

Coming up: keeping your disks healthy.
Next lesson: {=21}

#topic 21 12. Looking after disks
Disks wear out, get full and can be damaged. DOS has a few
commands to prepare, copy and check them. Some of them are
the most dangerous commands there are, so read this lesson
with care.

{b FORMAT: preparing a disk}

A new diskette must be formatted before DOS can store files
on it. {=FORMAT} lays out the tracks and an empty directory:

  {b C:\>}{a FORMAT A:}
  {b Insert new diskette for drive A:}
  {b and press ENTER when ready...}

When it is done it asks for a {=Volume label|volume label}
(up to 11 characters; {a Enter} for none), reports the space
on the disk and asks {b Format another (Y/N)?}.

{c FORMAT erases everything on the disk it formats. Always}
{c type the drive letter, and check it twice. Never format}
{c drive C unless you really mean to wipe your hard disk.}

Useful switches: {a /S} also copies the system files, so the
diskette can start the computer (a {=Boot disk|boot disk});
{a /V:name} gives the label at once; {a /Q} (later versions)
quickly re-formats a diskette that was formatted before.

{b DISKCOPY: a copy of a whole diskette}

{=DISKCOPY} makes an exact copy of a diskette on another of
the same size and type:

  {a DISKCOPY A: A:}

With one drive, DOS asks you in turn for the
{b SOURCE diskette} (the original) and the
{b TARGET diskette} (the copy). {c Everything on the target}
{c is replaced.} Write-protect the source so that a mix-up
cannot harm it.

{b CHKDSK: checking a disk}

{=CHKDSK} examines a disk and reports its size, its used and
free space, and the memory of the computer. It also finds
damage, such as {b lost allocation units} (some versions
say {b lost clusters}): disk space marked as in use that
belongs to no file.

  {a CHKDSK}        report only; changes nothing
  {a CHKDSK /F}     also repair what it finds

With {a /F}, lost pieces become files called FILE0000.CHK and
so on in the root directory. Look inside them with TYPE, and
delete them if they hold nothing you want. {c Run CHKDSK /F}
{c only when no other program is working with the disk.}

{b VOL and LABEL: the disk's name}

{=VOL} shows the {=Volume label|volume label} (and, on later
versions, a serial number). {=LABEL} changes it:

  {b C:\>}{a LABEL A:HOLIDAY}

{b Good habits}

  Keep copies of important files on a second disk.
  Keep diskettes away from heat, dust and magnets.
  Label each diskette on its sticker as well.

Coming up: starting programs and writing batch files.
Next lesson: {=22}

#topic 22 13. Running programs
{b Starting a program}

A {=Program file|program} is a file with the extension .COM,
.EXE or .BAT. To run it, type its name; the extension may be
left out:

  {b C:\GAMES>}{a CHESS}

When the program ends, the DOS prompt comes back. If a
directory holds CHESS.COM, CHESS.EXE and CHESS.BAT, typing
{a CHESS} runs CHESS.COM: DOS tries .COM, then .EXE, then
.BAT.

{b Where DOS looks: PATH}

DOS looks for the program first in the current directory.
If it is not there, DOS tries each directory of the search
path, set with {=PATH}:

  {a PATH C:\DOS;C:\UTILS}

Directories are separated by semicolons, with no spaces.
{a PATH} on its own shows the current setting, and {a PATH ;}
clears it. Now {b Bad command or file name} means: not in
the current directory, and not in any directory of the path.

To run a program that is elsewhere, give its path:
{a C:\GAMES\CHESS}.

{b Batch files}

A {=Batch file|batch file} is a text file of DOS commands, one
per line, with the extension .BAT. Typing its name runs the
commands one after the other, as if you typed them. Make one
with an editor, or with COPY CON from lesson 9:

  {b C:\WORK>}{a COPY CON SAVEWORK.BAT}
  {a @ECHO OFF}
  {a REM Copy today's letters to drive A}
  {a ECHO Put a diskette in drive A.}
  {a PAUSE}
  {a COPY C:\WORK\LETTERS\*.TXT A:}
  {a ^Z}
  {b         1 file(s) copied}

The {b ^Z} is what the screen shows when you press {a F6}.
{=ECHO} {a OFF} stops DOS from showing each command before it
runs it, and the {b @} hides that first line as well. {=REM}
lines are remarks for the reader. {=PAUSE} shows
{b Press any key to continue . . .} and waits. Now typing
{a SAVEWORK} runs the whole file.

{b Parameters}

Words typed after the batch file's name arrive as {b %1},
{b %2} and so on. If SHOW.BAT holds {a TYPE %1 | MORE}, then
{a SHOW REPORT.TXT} runs {a TYPE REPORT.TXT | MORE}.

{b Decisions and jumps}

  {a IF EXIST %1 GOTO FOUND}
  {a ECHO There is no file called %1.}
  {a GOTO END}
  {a :FOUND}
  {a TYPE %1}
  {a :END}

{=IF} tests a condition; {=GOTO} jumps to a line that starts
with a colon. {=CALL} runs another batch file and comes back.

To stop a batch file, press {a Ctrl-C}. DOS then asks
{b Terminate batch job (Y/N)?} and stops if you answer {a Y}.

Coming up: the batch file that runs at every start.
Next lesson: {=23}

#topic 23 14. Start-up files; review
{b What happens at start-up}

When the computer starts, DOS loads itself from the boot
disk, then reads two files in the root directory of that
disk, if they exist:

  {=CONFIG.SYS}      settings and drivers for DOS itself
  {=AUTOEXEC.BAT}    a batch file run once, at start-up

{b CONFIG.SYS}

CONFIG.SYS is not a batch file: each line sets one thing.

  {a FILES=30}
  {a BUFFERS=20}
  {a DEVICE=C:\DOS\ANSI.SYS}

{a FILES} says how many files programs may have open at
once; {a BUFFERS}, how much memory DOS uses to hold disk data;
{a DEVICE} loads a driver, a program that lets DOS use a piece
of hardware or adds a feature. A program's instructions may
ask you to add a line here.

{b AUTOEXEC.BAT}

AUTOEXEC.BAT holds the commands you would otherwise type
each time the computer starts:

  {a @ECHO OFF}
  {a PROMPT $P$G}
  {a PATH C:\DOS;C:\UTILS}
  {a SET TEMP=C:\TEMP}

{=SET} stores a setting in the {=Environment|environment},
where programs can read it.

{b Changing them safely}

{c A mistake in these files can stop the computer from}
{c starting properly. Before editing, copy them:}

  {a COPY CONFIG.SYS CONFIG.OLD}
  {a COPY AUTOEXEC.BAT AUTOEXEC.OLD}

Keep a boot diskette (FORMAT A: /S) at hand. Changes take
effect only after a restart: press {a Ctrl-Alt-Del} once you
have saved your work.

{b Review}

You have now met the whole command line. Check yourself;
if a point is unclear, follow its number back to the lesson.

  {=10|1}   you know what {b C:\>} means and how to answer it
  {=11|2}   you can switch drives with {a A:} and {a C:}
  {=12|3}   you know the 8.3 rule for file names
  {=13|4}   you can list files with {a DIR /P} and {a DIR /W}
  {=14|5}   you can pick files with {b *} and {b ?}
  {=15|6}   you can read a path like {a C:\WORK\LETTERS}
  {=16|7}   you can move with {a CD}, {a CD ..} and {a CD \}
  {=17|8}   you can make and remove directories: MD, RD
  {=18|9}   you can copy files with COPY, trees with XCOPY
  {=19|10}  you can rename with REN and delete with DEL safely
  {=20|11}  you can read files with TYPE and MORE, use {b >}, {b |}
  {=21|12}  you know why FORMAT and DISKCOPY deserve care
  {=22|13}  you can run programs, set PATH, write batch files
  {=23|14}  you know what the two start-up files do

The {=40|command reference} and the {=41|glossary} are there
whenever you need them.

This is the last lesson. To start again, press {a F8} or go
to {=10|lesson 1}; or return to the {=9|contents}.
