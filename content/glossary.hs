#-- Glossary (topics 200 to 230), alphabetical.

#topic 200 Attribute
A mark that DOS keeps with each file, beside its name, size
and date. There are four:

  {b R}  read-only: the file can be read but not changed or
     deleted
  {b H}  hidden: plain {=DIR} does not list it
  {b S}  system: a file belonging to DOS itself
  {b A}  archive: the file changed since the last backup

{=ATTRIB} shows and changes them; {a DIR /A} lists hidden and system
files. Directories carry a directory mark as well.

See also {=File}, {=XCOPY}. Lessons: {=13},
{=19}.

#topic 201 AUTOEXEC.BAT
A {=Batch file|batch file} in the root directory of the {=Boot disk|boot disk} that DOS
runs once, every time the computer starts. It usually sets the
{=PROMPT|prompt}, the search {=PATH|path} and {=Environment|environment} settings, and starts
programs that should always be there. A short one holds these
lines:

  {a @ECHO OFF}
  {a PROMPT $P$G}
  {a PATH C:\DOS;C:\UTILS}

Changes take effect at the next start. Keep a copy of the file
before you edit it with {=EDIT}.

See also {=CONFIG.SYS}. Lesson: {=23}.

#topic 202 Batch file
A {=Text file|text file} with the extension .BAT that holds DOS commands,
one per line. Typing its name runs the commands in order, as
if you typed them one by one.

Besides ordinary commands, batch files use some of their own:
{=ECHO}, {=REM}, {=PAUSE}, {=GOTO}, {=IF}, {=CALL}, {=FOR} and {=SHIFT}. Write them
with an editor such as {=EDIT}. Words typed after the name reach
the file as %1, %2 and so on; see {=Parameter}.

To stop a batch file, press {a Ctrl-C} and answer {a Y} when DOS asks
"{b Terminate batch job (Y/N)?}"

See also {=AUTOEXEC.BAT}, {=Program file}. Lesson:
{=22}.

#topic 203 Boot disk
The disk the computer starts DOS from: usually drive C, or a
diskette in drive A. It holds DOS's hidden system files and
the {=Command interpreter|command interpreter}, and often {=CONFIG.SYS} and {=AUTOEXEC.BAT}
in its root directory.

A diskette formatted with {a FORMAT A: /S} can start the computer.
Keep one at hand in case the hard disk will not start.

See also {=FORMAT}, {=Drive}. Lesson: {=21}.

#topic 204 Cluster
The smallest piece of disk space DOS hands out to a file, also
called an allocation unit: 512 or 1,024 bytes on a diskette,
2,048 or more on a hard disk. A file always takes whole
clusters, so even a one-character file uses one cluster of the
disk.

DOS records which clusters belong to which file in a table on
the disk. Clusters that are marked as used but belong to no
file are lost clusters; {=CHKDSK} finds them.

See also {=Drive}. Lesson: {=21}.

#topic 205 Command interpreter
The part of DOS that shows the {=Command prompt|prompt}, reads what you type and
carries it out. It holds the {=Internal command|internal commands} and starts
programs for everything else. Its file is in the root
directory of the {=Boot disk|boot disk}, and the setting COMSPEC in the
{=Environment|environment} tells where it is.

See also {=External command}. Lesson: {=10}.

#topic 206 Command prompt
The text DOS shows when it waits for a command, such as C:\>.
It tells you the current drive, and with the usual setting the
{=Current directory|current directory} too. The blinking cursor after it marks
where your typing goes.

Change its look with {=PROMPT}; {a PROMPT $P$G} gives the common form
C:\WORK>. From version 5, {=DOSKEY} lets you bring back earlier
lines at the prompt.

See also {=Command interpreter}. Lesson: {=10}.

#topic 207 CONFIG.SYS
A file in the root directory of the {=Boot disk|boot disk} that DOS reads
at start-up, before anything else runs. Each line sets one
thing, for example:

  {a FILES=30}                 files open at once
  {a BUFFERS=20}               memory for disk data
  {a DEVICE=C:\DOS\ANSI.SYS}   load a driver
  {a BREAK=ON}                 Ctrl-C works more often

It is not a batch file: commands such as DIR cannot appear in
it. Changes take effect at the next start. Keep a copy of the
file before editing it.

See also {=AUTOEXEC.BAT}. Lesson: {=23}.

#topic 208 Current directory
The directory you are working in. Commands look for files
there when you give no path, and new files go there. Each
drive has its own current directory.

{=CD} shows and changes it; with {a PROMPT $P$G} the {=Command prompt|prompt} shows it
all the time. In a path, the name . (a full stop) stands for
it.

See also {=Directory}, {=Path name}. Lesson:
{=16}.

#topic 209 Default drive
The drive DOS works on when a command names none. The {=Command prompt|prompt}
shows its letter. Type a letter and a colon, such as {a A:}, to
make another drive the default drive.

See also {=Drive}, {=Current directory}. Lesson:
{=11}.

#topic 210 Device name
A name that DOS keeps for a piece of hardware rather than a
file. You can use it wherever a file name is expected:

  {b CON}          the keyboard (input), the screen (output)
  {b PRN}, {b LPT1}    the first printer
  {b AUX}, {b COM1}    the first serial port
  {b NUL}          nothing: output vanishes, input is empty

  {a COPY CON NOTE.TXT}     type a file from the keyboard
  {a TYPE NOTE.TXT > PRN}   print it

No file can have one of these names, whatever its extension.

See also {=Redirection}, {=File name}. Lesson:
{=12}.

#topic 211 Directory
A list of files kept on a disk, like a folder. A directory can
also hold further directories, its {=Subdirectory|subdirectories}, so the
directories of a disk form a tree below the {=Root directory|root directory}.

Directory names follow the same 8.3 rules as file names. {=DIR}
lists a directory, {=CD} moves between them, {=MD} and {=RD} make and
remove them, {=TREE} shows the tree.

See also {=Path name}. Lesson: {=15}.

#topic 212 Drive
A device that reads and writes disks, named by a letter and a
colon: A: and B: for diskette drives, C: for the first hard
disk, further letters for more disks. A single hard disk may
be divided into several drives.

See also {=Default drive}, {=Volume label}, {=Boot disk}. Lesson:
{=11}.

#topic 213 Environment
A small area of memory where DOS keeps named settings, such as
PATH, PROMPT, COMSPEC and TEMP. Programs read their settings
from it.

{=SET} lists and changes the settings; {=PATH} and {=PROMPT} change
their own. Settings are lost when the computer is switched
off, which is why {=AUTOEXEC.BAT} sets them again at each start.

Lesson: {=23}.

#topic 214 Extension
The part of a {=File name|file name} after the full stop: up to three
characters that tell what kind of file it is.

  {b .COM .EXE .BAT}   {=Program file|programs} DOS can run
  {b .SYS}             files DOS loads at start-up
  {b .TXT}             plain text
  {b .BAK}             a backup copy

A file need not have an extension, but programs and batch
files must have theirs.

See also {=Wildcard}. Lesson: {=12}.

#topic 215 External command
A DOS command that is a program file on the disk, such as
{=FORMAT}, {=XCOPY}, {=CHKDSK}, {=TREE} or {=SORT}. DOS must be able to find
its file, in the current directory or on the search {=PATH|path};
otherwise DOS answers "{b Bad command or file name}". From version
5, the command followed by /? explains itself; see {=HELP}.

See also {=Internal command}, {=Command interpreter}. Lesson:
{=22}.

#topic 216 File
A named collection of data on a disk: a letter, a table, a
picture, a program. DOS records for each file its {=File name|name}, its
size, the date and time it was last changed and its
{=Attribute|attributes}, and where on the disk its data lies.

See also {=Directory}, {=Text file}, {=Program file}. Lesson:
{=12}.

#topic 217 File name
The name of a file: up to eight characters, then optionally a
full stop and an {=Extension|extension} of up to three, such as {a LETTER.TXT}.
Letters, digits and these signs are allowed:

  _ - ! # $ % & ' ` ( ) @ ^ ~ {{ }}

Spaces are not, and neither are these:

  . " / \ [ ] : ; | < > + = , * ?

Capitals and small letters count as the same. Longer names are
cut short without warning. {=Device name|Device names} such as CON cannot be
used.

See also {=Path name}, {=Wildcard}. Lesson: {=12}.

#topic 218 Filter
A command that reads text, changes or selects it, and writes
the result: {=SORT} puts lines in order, {=FIND} keeps the lines
with a word, {=MORE} divides text into screenfuls. Filters get
their input from a file with < or from another command through
a {=Pipe|pipe}.

  {b C:\>}{a DIR | SORT | MORE}

See also {=Redirection}. Lesson: {=20}.

#topic 219 Internal command
A command built into the {=Command interpreter|command interpreter}, so it is always
available, with no file on the disk. These are internal: {=DIR},
{=COPY}, {=DEL}, {=REN}, {=CD}, {=MD}, {=RD}, {=TYPE}, {=CLS}, {=VER}, {=VOL}, {=DATE}, {=TIME},
{=PATH}, {=PROMPT}, {=SET}, and the batch file commands such as {=ECHO}
and {=GOTO}.

See also {=External command}. Lesson: {=10}.

#topic 220 Parameter
What you type after a command's name to tell it what to work
on. In {a COPY AUNT.TXT A:} the parameters are {a AUNT.TXT} and {a A:}.
Parameters are separated by spaces.

Parameters that start with a slash change how a command works;
they are called {=Switch|switches}.

In a {=Batch file|batch file}, %1 to %9 stand for the parameters typed after
the batch file's name; {=SHIFT} reaches more than nine.

Lessons: {=10}, {=22}.

#topic 221 Path name
The route to a directory or file: directory names joined by
backslashes, such as {a C:\WORK\LETTERS\AUNT.TXT}.

  starting with {b \}    from the {=Root directory|root}
  without it         from the {=Current directory|current directory}
  {b ..}                 the parent directory
  {b .}                  the current directory

A path may be up to 64 characters long, without the drive and
file name.

See also {=Directory}, {=PATH} (the search path for programs).
Lesson: {=15}.

#topic 222 Pipe
The sign | (a vertical bar), which joins two commands so that
the output of the first becomes the input of the second:

  {b C:\>}{a DIR | SORT}
  {b C:\>}{a TYPE REPORT.TXT | MORE}

DOS keeps the text in a temporary file between the two, so the
disk must have a little room to spare.

See also {=Filter}, {=Redirection}. Lesson:
{=20}.

#topic 223 Redirection
Sending a command's output to a file or device instead of the
screen, or taking its input from a file instead of the
keyboard:

  {b >}    {a DIR > LIST.TXT}     output to a new file
  {b >>}   {a DIR >> LIST.TXT}    output added at the end
  {b <}    {a SORT < NAMES.TXT}   input from a file

{c Warning: with > an existing file of that name is replaced.}

See also {=Pipe}, {=Device name}. Lesson:
{=20}.

#topic 224 Root directory
The directory at the top of every disk, named \ (a single
backslash). It is made by {=FORMAT} and can never be removed. All
other directories lie below it.

The root can hold only a limited number of entries, a few
hundred at most, so keep files in {=Subdirectory|subdirectories} rather than
in the root.

See also {=Directory}, {=Path name}. Lesson:
{=15}.

#topic 225 Switch
A {=Parameter|parameter} that starts with a slash and changes how a command
works, such as the {a /W} in {a DIR /W}, or the {a /S} at the end of
{a XCOPY C:\WORK A:\WORK /S}.

Each command has its own switches; they are listed on its page
of the {=40|command reference}. An unknown switch gives the message
"{b Invalid switch}". From version 5, a command followed by /?
lists its switches.

Lesson: {=13}.

#topic 226 Text file
A file that holds only readable characters, divided into
lines: letters, lists, batch files, CONFIG.SYS. {=TYPE} shows it,
an editor such as {=EDIT} changes it, and {a COPY CON} can make a
short one (see {=COPY}).

A file that is not text, such as a {=Program file|program}, shows as a jumble
of signs on the screen.

See also {=Filter}. Lesson: {=20}.

#topic 227 Volume label
A name of up to 11 characters that a disk can carry, given
when it is formatted or later with {=LABEL}. {=VOL} and {=DIR} show it.
It helps you tell your diskettes apart.

See also {=Drive}, {=FORMAT}. Lesson: {=21}.

#topic 228 Wildcard
A character that stands for other characters in a file name,
so that one name matches many files:

  {b *}   any number of characters
  {b ?}   any one character

{a *.TXT} matches every file with the extension TXT, {a *.*} every
file. Anything after a * in the same part of the name (before
or after the full stop) is ignored.

{c Warning: try a pattern with DIR before you use it with DEL.}

See also {=DIR}, {=COPY}, {=DEL}. Lesson: {=14}.

#topic 229 Subdirectory
A {=Directory|directory} inside another directory. WORK is a subdirectory
of the root, LETTERS a subdirectory of WORK. Make one with {=MD},
remove it with {=RD}.

See also {=Root directory}, {=Path name}. Lesson:
{=15}.

#topic 230 Program file
A file that DOS can run: its extension is .COM or .EXE for a
program, or .BAT for a {=Batch file|batch file}. Type its name, with or
without the extension, to run it. DOS looks in the current
directory first, then in each directory of the {=PATH|search path}.

See also {=External command}, {=Extension}. Lesson:
{=22}.
