#width 62
#index 10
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
the {=10|prompt}, followed by a blinking cursor:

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
DATE and TIME are harmless too: they show the computer's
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

Some commands, such as CLS and VER, are built into DOS
and always available: they are {=10|internal}. Others
are small programs stored on the disk; they are {=10|external}
and DOS must be able to find them. Lesson 13 explains how.

Coming up: the letters in front of the {b :\>}.
Next lesson: 11

#topic 11 2. Drives and disks
{b Drive letters}

DOS gives every disk drive a letter followed by a colon:

  {b A:}  the first diskette drive
  {b B:}  a second diskette drive, if there is one
  {b C:}  the first hard disk
  {b D:}  and on: further disks, CD drives and network disks

Each letter names one {=10|drive}. The prompt shows the
drive you are working on, the {=10|default drive}.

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

Each disk can carry a name, its {=10|volume label}.
VOL shows it:

  {b C:\>}{a VOL A:}

  {b Volume in drive A is HOLIDAY}

Coming up: what is stored on a disk.
Next lesson: 12

