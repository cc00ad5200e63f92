#-- Lessons 1 to 5 (topics 10 to 14).

#topic 10 1. DOS and the prompt
{b What DOS is}

A computer needs a program that runs the machine itself: it
starts other programs, keeps track of what is stored on the
disks, and passes on what you type. DOS, short for disk
operating system, is such a program. It has no pictures or
menus of its own. You tell it what to do by typing commands,
one line at a time.

{b The prompt}

When DOS is ready for a command it shows a short text called
the {=Command prompt|prompt}, followed by a blinking cursor:

  {b C:\>_}

The letter is the drive DOS is working on, here drive C. The
backslash after it says you are at the top level of that
disk. The {b >} sign means: your turn. Some computers show
only {b C>}; that means the same thing.

{b Typing a command}

Type the command and press {a Enter}. Nothing happens until
you press {a Enter}, so you can correct a mistake first with
{a Backspace}, or throw the whole line away with {a Esc}.
Capital and small letters mean the same to DOS: {a cls},
{a CLS} and {a Cls} are one command.

Try two harmless ones. {a CLS} clears the screen, and {a VER}
shows which version of DOS is running:

  {b C:\>}{a VER}

  {b DOS Version 5.00}

  {b C:\>}

The wording and the number differ from one computer to the
next. When the command is finished the prompt comes back.
{=DATE} and {=TIME} are harmless too: they show the computer's
clock and let you set it; press {a Enter} to leave it as it is.

{b Typing it again}

{a F3} brings back the last command you typed, ready to run
again with {a Enter} or to correct with {a Backspace} first.

{b When DOS does not understand}

If you mistype a command, DOS says so:

  {b C:\>}{a VRE}
  {b Bad command or file name}

This is the most common message of all. It means that DOS
found neither a command nor a program of that name. Check
the spelling and try again.

{b Stopping a command}

Hold {a Ctrl} and press {a C} (or {a Ctrl-Break}) to stop most
commands while they run. {c Stopping a command half way can}
{c leave its work half done}, so use it when something is
clearly wrong, not as a habit.

{b Two kinds of commands}

Some commands, such as {=CLS} and {=VER}, are built into DOS
and always available: they are {=Internal command|internal}. Others
are small programs stored on the disk; they are {=External command|external}
and DOS must be able to find them. Lesson 13 explains how.

Coming up: the letters in front of the {b :\>}.
Next lesson: {=11}

#topic 11 2. Drives and disks
{b Drive letters}

DOS gives every disk drive a letter followed by a colon:

  {b A:}  the first diskette drive
  {b B:}  a second diskette drive, if there is one
  {b C:}  the first hard disk
  {b D:}  and on: further disks, CD drives and network disks

Each letter names one {=Drive|drive}. The prompt shows the
drive you are working on, the {=Default drive|default drive}.

{b Changing drive}

To switch to another drive, type its letter and a colon:

  {b C:\>}{a A:}

  {b A:\>}

The prompt now starts with {b A}. Commands that do not name a
drive now work on drive A. Type {a C:} to go back.

{b When the drive is empty}

If drive A holds no diskette, DOS cannot read it and asks:

  {b Not ready reading drive A}
  {b Abort, Retry, Fail?}

Put a diskette in and press {a R} to retry. Press {a A} to give
up the command, or {a F} to let it fail; after {a F} some
versions ask you for a valid drive. If you name a drive that
does not exist at all, DOS answers that the drive is invalid
and stays on the drive it was on.

{b Diskettes}

Diskettes come in two common sizes: 5.25-inch ones that bend,
holding 360 KB or 1.2 MB, and stiff 3.5-inch ones holding
720 KB or 1.44 MB. (KB is about a thousand characters, MB
about a million.) A drive can read the smaller sizes of its
own kind, but not a larger one.

A diskette can be write-protected: cover the notch of a
5.25-inch diskette with a tab, or slide open the little
window of a 3.5-inch one. DOS can then read it but not
change it, and says {b Write protect error} if you try.

{c Never remove a diskette while its drive light is on:}
{c the drive is still reading or writing, and a file can}
{c be damaged.}

{b Which disk is which?}

Each disk can carry a name, its {=Volume label|volume label}.
{=VOL} shows it:

  {b C:\>}{a VOL A:}

  {b Volume in drive A is HOLIDAY}

Coming up: what is stored on a disk.
Next lesson: {=12}

#topic 12 3. Files and file names
{b What a file is}

Everything on a disk is kept in {=File|files}. A letter you
wrote, a program, a list of addresses: each is a file with
a name of its own. DOS keeps the names in a list on the disk
so it can find the file again.

{b The rule of eight and three}

A DOS {=File name|file name} has two parts:

  a name of 1 to 8 characters
  an optional {=Extension|extension} of 1 to 3 characters

The two parts are joined by a full stop, for example:

  {a LETTER.TXT}    {a BUDGET94.DAT}    {a README}

Use letters, digits and these signs:
  {b _  -  !  #  $  %  &  '  (  )  @  ^  ~  {{  }}}

Spaces are not allowed, and neither are
  {b .  "  /  \  [  ]  :  ;  |  <  >  +  =  ,  *  ?}
except for the one full stop between name and extension.

Capitals and small letters are the same: {a letter.txt} and
{a LETTER.TXT} are one file. DOS shows names in capitals.

{c A name that is too long is not refused: DOS quietly cuts}
{c it short.} {a COPY NOTES.TXT HOLIDAYPLAN.TEXT} makes a file
called {b HOLIDAYP.TEX}.

{b What the extension tells}

The extension says what kind of file it is. Some are fixed
by DOS, others are habits:

  {b .COM .EXE}   programs DOS can run
  {b .BAT}        batch files, lists of commands
  {b .SYS}        files that DOS itself loads at start-up
  {b .TXT .DOC}   text and documents
  {b .BAK}        backup copies, made by many editors

{=Program file|Programs} must have one of the first three
extensions, or DOS will not run them. Do not rename a file's
extension unless you know why: programs find their own files
by it.

{b Names DOS keeps for itself}

Some names belong to devices, not files: {b CON} (the screen
and keyboard), {b PRN} and {b LPT1} (the printer), {b AUX} and
{b COM1} (the serial port), and {b NUL} (nothing at all). You
cannot use them as file names, with or without an extension.
See {=Device name}.

{b Full names}

To name a file on another drive, put the drive in front:
{a A:LETTER.TXT} is LETTER.TXT on drive A. Lesson 6 adds the
directory to this.

Coming up: how to see which files are on a disk.
Next lesson: {=13}

#topic 13 4. Listing files: DIR
{b DIR shows what is there}

{=DIR} lists the files of a directory with their size and the
date and time they were last changed:

  {b C:\LETTERS>}{a DIR}

  {b  Volume in drive C is WORKDISK}
  {b  Directory of C:\LETTERS}

  {b .            <DIR>     05-02-94   9:15a}
  {b ..           <DIR>     05-02-94   9:15a}
  {b AUNT     TXT      1841 05-02-94  10:03a}
  {b BANK     TXT       612 05-09-94   4:40p}
  {b PLANS    DOC      9220 06-11-94  11:27a}
  {b         5 file(s)      11673 bytes}
  {b                      8306688 bytes free}

DIR shows the name and the extension in separate columns,
without the full stop. Entries marked {b <DIR>} are
directories (see lesson 6). The last line tells you how much
room is left on the disk. The layout differs a little from
one version to another.

{b One page at a time: /P}

A long list scrolls off the screen. Add the {=Switch|switch}
{a /P} to stop after each screenful:

  {a DIR /P}

DIR waits with {b Press any key to continue . . .} until you
press a key.

{b Wide list: /W}

{a DIR /W} leaves out size, date and time and shows five
names on each line. Directories appear in brackets, like
{b [LETTERS]}.

{b Other drives and single files}

  {a DIR A:}          the files on drive A
  {a DIR BANK.TXT}    only that file
  {a DIR *.TXT}       every file with the extension TXT

If nothing matches, DIR answers {b File not found}. The {b *}
is a wildcard, the subject of the next lesson.

{b Sorting and attributes}

Later versions of DIR understand more switches:

  {a /O}    sort by name ({a /OS} by size, {a /OD} by date,
        {a /O-D} newest first)
  {a /A}    include hidden and system files
  {a /AD}   list only directories
  {a /S}    include every subdirectory below this one
  {a /B}    names only, nothing else

Files can be hidden; they have a hidden {=Attribute|attribute}
and a plain DIR does not show them.

You can write switches in capitals or not, and more than one
at a time: {a DIR /W /P}.

Coming up: choosing many files with one name.
Next lesson: {=14}

#topic 14 5. Wildcards
{b Two special characters}

A {=Wildcard|wildcard} is a character that stands for others,
so that one name matches many files:

  {b *}   any number of characters, including none
  {b ?}   exactly one character (or none, at the end)

Say the directory holds these files:

  {b AUNT.TXT   BANK.TXT   BANK.BAK   PLANS.DOC   PLAN2.DOC}

  {a DIR *.TXT}     {b AUNT.TXT  BANK.TXT}
  {a DIR BANK.*}    {b BANK.TXT  BANK.BAK}
  {a DIR PLAN?.*}   {b PLANS.DOC  PLAN2.DOC}
  {a DIR *.*}       all five files

{b *.*} means every file. You will see it often.

{b Where wildcards work}

Most commands that take file names accept wildcards:
{=DIR}, {=COPY}, {=DEL}, {=REN} and {=XCOPY} among them.

  {a COPY *.TXT A:}
copies every TXT file to drive A, one after the other, and
names each file as it goes.

{b Traps}

A {b *} swallows the rest of its part of the name. Anything
after it, up to the full stop, is ignored:

  {a DIR *N.TXT}    {b AUNT.TXT  BANK.TXT}

The {b N} made no difference: the pattern acts like {a *.TXT}.

A name with no extension matches only files with no
extension, except in DIR, which adds {b .*} for you. So write
both parts when you mean them: {a LETTER*.*}, not {a LETTER*}.

{c Before you delete with wildcards, list the same pattern}
{c with DIR. If DIR shows a file you want to keep, do not}
{c use the pattern.}

  {b C:\LETTERS>}{a DIR *.BAK}
  {b C:\LETTERS>}{a DEL *.BAK}

Run the first, read the list, and only then the second.

{b Not a wildcard}

The question mark and star are the only wildcards. Brackets,
ranges and other patterns from other systems do not work in
DOS. Wildcards work only in the file name at the end of a
path, never in the directory names before it.

Coming up: how files are sorted into directories.
Next lesson: {=15}
