#-- Lessons 1 to 5 (topics 10 to 14).

#topic 10 1. DOS and the prompt
■ What DOS is

A computer needs a program that runs the machine itself: it
starts other programs, keeps track of what is stored on the
disks, and passes on what you type. DOS, short for disk
operating system, is such a program. It has no pictures or
menus of its own. You tell it what to do by typing commands,
one line at a time.

■ The prompt

When DOS is ready for a command it shows a short text called
the {=Command prompt|prompt}, followed by a blinking cursor:

  {b C:\>_}

The letter is the drive DOS is working on, here drive C. The
backslash after it says you are at the top level of that disk.
The > sign means: your turn. Some computers show only C>; that
means the same thing.

■ Typing a command

Type the command and press {a Enter}. Nothing happens until you
press {a Enter}, so you can correct a mistake first with
{a Backspace}, or throw the whole line away with {a Esc}. Capital and
small letters mean the same to DOS: these three lines are one
command.

  {b C:\>}{a cls}
  {b C:\>}{a CLS}
  {b C:\>}{a Cls}

Try two harmless commands. CLS clears the screen, and VER
shows which version of DOS is running:

  {b C:\>}{a VER}

  {b DOS Version 5.00}

  {b C:\>}

The wording and the number differ from one computer to the
next. The number matters: some commands and switches came with
later versions, and this tutorial says from which version on.
When the command is finished the prompt comes back. {=DATE} and
{=TIME} are harmless too: they show the computer's clock and let
you set it; press {a Enter} to leave it as it is.

■ Typing it again

{a F3} brings back the last command you typed, ready to run again
with {a Enter} or to correct with {a Backspace} first. {a F1} brings it
back one character at a time. From version 5, the command
{=DOSKEY} remembers many earlier lines: {a Up} and {a Down} step through
them.

■ When DOS does not understand

If you mistype a command, DOS says so:

  {b C:\>}{a VRE}
  {b Bad command or file name}

This is the most common message of all. It means that DOS
found neither a command nor a program of that name. Check the
spelling and try again.

■ Asking for help

From version 5, every command explains itself: type its name
followed by {a /?} and DOS shows what it does and which switches
it takes, without running it.

  {b C:\>}{a CLS /?}
  {b Clears the screen.}

  {b CLS}

HELP on its own lists the commands with a line about each
(version 6 opens a full-screen reference instead). See {=HELP}.

■ Stopping a command

Hold {a Ctrl} and press {a C} (or {a Ctrl-Break}) to stop most commands
while they run. DOS shows ^C and the prompt comes back.

{c Warning: stopping a command half way can leave its work half}
{c done.} Use it when something is clearly wrong, not as a habit.

■ Two kinds of commands

Some commands, such as {=CLS} and {=VER}, are built into DOS and
always available: they are {=Internal command|internal}. Others are small programs
stored on the disk; they are {=External command|external} and DOS must be able to
find them. Lesson 13 explains how.

■ In short

DOS shows a prompt such as C:\> when it waits for you. Type a
command and press {a Enter}; {a F3} brings the last one back, and a
command followed by {a /?} explains itself. "Bad command or file
name" means DOS knows no command of that name.

Press {a F2} to practise this lesson at a DOS prompt.

Next lesson: {=11}, about the letter in front of
the :\>.

#topic 11 2. Drives and disks
■ Drive letters

DOS gives every disk drive a letter followed by a colon:

  A:  the first diskette drive
  B:  a second diskette drive, if there is one
  C:  the first hard disk
  D:  and on: further disks, CD drives and network disks

Each letter names one {=Drive|drive}. The prompt shows the drive you
are working on, the {=Default drive|default drive}.

■ Changing drive

To switch to another drive, type its letter and a colon:

  {b C:\>}{a A:}

  {b A:\>}

The prompt now starts with A. Commands that do not name a
drive now work on drive A. Type {a C:} to go back.

■ When the drive is empty

If drive A holds no diskette, DOS cannot read it and asks:

  {b Not ready reading drive A}
  {b Abort, Retry, Fail?}

Put a diskette in and press {a R} to retry. Press {a A} to give up the
command, or {a F} to let it fail; after {a F}, DOS may ask you for a
drive that is valid. If you name a drive that does not exist
at all, DOS answers "{b Invalid drive}" and stays on the drive it
was on.

■ Diskettes

Diskettes come in two common sizes: 5.25-inch ones that bend,
holding 360 KB or 1.2 MB, and stiff 3.5-inch ones holding 720
KB or 1.44 MB. (KB is about a thousand characters, MB about a
million.) A drive can read the smaller sizes of its own kind,
but not a larger one.

A diskette can be write-protected: cover the notch of a
5.25-inch diskette with a tab, or slide open the little window
of a 3.5-inch one. DOS can then read it but not change it, and
answers "{b Write protect error}" if you try.

{c Warning: never remove a diskette while its drive light is on.}
The drive is still reading or writing, and a file can be
damaged.

■ Which disk is which?

Each disk can carry a name, its {=Volume label|volume label}. {=VOL} shows it:

  {b C:\>}{a VOL A:}

  {b  Volume in drive A is HOLIDAY}
  {b  Volume Serial Number is 2E4F-1A07}

The serial number is given to a disk when it is formatted.
Versions before 4 show only the first line.

■ In short

Each drive has a letter: A: and B: for diskettes, C: for the
first hard disk. Type a letter and a colon to change drive.
"Abort, Retry, Fail?" means DOS could not read a drive; put a
disk in and press {a R}. VOL shows a disk's name.

Press {a F2} to practise this lesson at a DOS prompt.

Next lesson: {=12}, about what is stored on
a disk.

#topic 12 3. Files and file names
■ What a file is

Everything on a disk is kept in {=File|files}. A letter you wrote, a
program, a list of addresses: each is a file with a name of
its own. DOS keeps the names in a list on the disk so it can
find the file again.

■ The rule of eight and three

A DOS {=File name|file name} has two parts:

  a name of 1 to 8 characters
  an optional {=Extension|extension} of 1 to 3 characters

The two parts are joined by a full stop, for example:

  LETTER.TXT    BUDGET94.DAT    README

Use letters, digits and these signs:

  _  -  !  #  $  %  &  '  `  (  )  @  ^  ~  {{  }}

Spaces are not allowed, and neither are these, except for the
one full stop between name and extension:

  .  "  /  \  [  ]  :  ;  |  <  >  +  =  ,  *  ?

Capitals and small letters are the same: {a letter.txt} and
{a LETTER.TXT} are one file. DOS shows names in capitals.

{c Warning: a name that is too long is not refused; DOS quietly}
{c cuts it short.} This command makes a file called HOLIDAYP.TEX:

  {b C:\>}{a COPY NOTES.TXT HOLIDAYPLAN.TEXT}

■ What the extension tells

The extension says what kind of file it is. Some are fixed by
DOS, others are habits:

  .COM .EXE   programs DOS can run
  .BAT        batch files, lists of commands
  .SYS        files that DOS itself loads at start-up
  .TXT .DOC   text and documents
  .BAK        backup copies, made by many editors

{=Program file|Programs} must have one of the first three extensions, or DOS
will not run them. Do not rename a file's extension unless you
know why: programs find their own files by it.

■ Names DOS keeps for itself

Some names belong to devices, not files: CON (the screen and
keyboard), PRN and LPT1 (the printer), AUX and COM1 (the
serial port), and NUL (nothing at all). You cannot use them as
file names, with or without an extension. See {=Device name}.

■ Full names

To name a file on another drive, put the drive in front:
{a A:LETTER.TXT} is LETTER.TXT on drive A. Lesson 6 adds the
directory to this.

■ In short

A file name has up to eight characters, then a full stop and
an extension of up to three: LETTER.TXT. Spaces and some signs
are refused, longer names are cut short, and capitals and
small letters are the same. The extension tells the kind of
file; device names such as CON and PRN are not file names.

Press {a F2} to practise this lesson at a DOS prompt.

Next lesson: {=13}, about seeing which files
are on a disk.

#topic 13 4. Listing files: DIR
■ DIR shows what is there

{=DIR} lists the files of a directory with their size and the
date and time they were last changed:

  {b C:\LETTERS>}{a DIR}

  {b  Volume in drive C is WORKDISK}
  {b  Volume Serial Number is 1A2B-3C4D}
  {b  Directory of C:\LETTERS}

  {b .            <DIR>     05-02-94   9:15a}
  {b ..           <DIR>     05-02-94   9:15a}
  {b AUNT     TXT      1841 05-02-94  10:03a}
  {b BANK     TXT       612 05-09-94   4:40p}
  {b PLANS    DOC      9220 06-11-94  11:27a}
  {b         5 file(s)      11673 bytes}
  {b                      8306688 bytes free}

DIR shows the name and the extension in separate columns,
without the full stop. Entries marked <DIR> are directories
(see lesson 6). The last line tells you how much room is left
on the disk. The layout differs a little from one version to
another: versions before 4 leave out the serial number line.

■ One page at a time: /P

A long list scrolls off the screen. Add the {=Switch|switch} {a /P} to stop
after each screenful:

  {b C:\LETTERS>}{a DIR /P}

DIR then waits at the bottom of each screen with this line
until you press a key:

  {b Press any key to continue . . .}

■ Wide list: /W

{a DIR /W} leaves out size, date and time and shows five names on
each line. From version 5, directories appear in brackets,
like [LETTERS]; earlier versions show them without.

■ Other drives and single files

  DIR A:          the files on drive A
  DIR BANK.TXT    only that file
  DIR *.TXT       every file with the extension TXT

If nothing matches, DIR answers "{b File not found}". The * is a
wildcard, the subject of the next lesson.

■ Sorting and attributes

From version 5, DIR understands more switches:

  /O    sort by name (/OS by size, /OD by date, /O-D
        newest first)
  /A    include hidden and system files
  /AD   list only directories
  /S    include every subdirectory below this one
  /B    names only, nothing else

Files can be hidden; they have a hidden {=Attribute|attribute} and a plain
DIR does not show them.

You can write switches in capitals or not, and more than one
at a time: {a DIR /W /P}.

■ In short

DIR lists files with their size, date and time; <DIR> marks a
directory. {a /P} stops after each screenful, {a /W} shows names only.
From version 5, {a /O} sorts, {a /A} shows hidden files and {a /S} looks
in subdirectories too. "File not found" means nothing matched.

Press {a F2} to practise this lesson at a DOS prompt.

Next lesson: {=14}, about choosing many files with one
name.

#topic 14 5. Wildcards
■ Two special characters

A {=Wildcard|wildcard} is a character that stands for others, so that one
name matches many files:

  *   any number of characters, including none
  ?   exactly one character (or none, at the end)

Say the directory holds these files:

  AUNT.TXT   BANK.TXT   BANK.BAK   PLANS.DOC   PLAN2.DOC

  DIR *.TXT     lists AUNT.TXT and BANK.TXT
  DIR BANK.*    lists BANK.TXT and BANK.BAK
  DIR PLAN?.*   lists PLANS.DOC and PLAN2.DOC
  DIR *.*       lists all five files

*.* means every file. You will see it often.

■ Where wildcards work

Most commands that take file names accept wildcards: {=DIR},
{=COPY}, {=DEL}, {=REN} and {=XCOPY} among them. This command copies every
TXT file to drive A, one after the other, and names each file
as it goes:

  {b C:\LETTERS>}{a COPY *.TXT A:}

■ Traps

A * swallows the rest of its part of the name. Anything after
it, up to the full stop, is ignored: {a DIR *N.TXT} lists AUNT.TXT
and BANK.TXT. The N made no difference; the pattern acts like
{a *.TXT}.

A name with no extension matches only files with no extension,
except in DIR, which adds .* for you. So write both parts when
you mean them: {a LETTER*.*}, not {a LETTER*}.

{c Warning: before you delete with wildcards, list the same}
{c pattern with DIR. If DIR shows a file you want to keep, do not}
{c use the pattern.}

  {b C:\LETTERS>}{a DIR *.BAK}
  {b C:\LETTERS>}{a DEL *.BAK}

Run the first, read the list, and only then the second.

■ Not a wildcard

The question mark and star are the only wildcards. Brackets,
ranges and other patterns from other systems do not work in
DOS. Wildcards work only in the file name at the end of a
path, never in the directory names before it.

■ In short

* stands for any characters, ? for one. *.* means every file,
and a * ignores what follows it up to the full stop. Try a
pattern with DIR before you use it with DEL.

Press {a F2} to practise this lesson at a DOS prompt.

Next lesson: {=15}, about sorting files
into directories.
