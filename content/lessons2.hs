#-- Lessons 6 to 10 (topics 15 to 19).

#topic 15 6. Directories and paths
{b Why directories}

A hard disk holds thousands of files. To keep them in order,
DOS lets you group files in {=Directory|directories}, much as
you would keep papers in folders inside a drawer. A directory
can hold files and further directories, which can hold more
in turn: the result is a tree.

{b The root and the tree}

Every disk has one directory that is always there, the
{=Root directory|root directory}. Its name is a single
backslash, {b \}. All other directories hang below it:

  {b C:\}
  {b ├───DOS}
  {b ├───GAMES}
  {b └───WORK}
  {b     ├───LETTERS}
  {b     └───SUMS}

WORK is a {=Subdirectory|subdirectory} of the root; LETTERS
and SUMS are subdirectories of WORK. Directory names follow
the same 8.3 rules as file names. {=TREE} draws such a
picture of your own disk.

{b Paths}

A {=Path name|path} is the way from one directory to another,
the names of the directories joined by backslashes:

  {a C:\WORK\LETTERS\AUNT.TXT}

reads: on drive C, start at the root, go into WORK, then into
LETTERS, and there find the file AUNT.TXT.

A path that starts with {b \} starts at the root; it is the
same wherever you are. A path without the leading backslash
starts in the {=Current directory|current directory}, the one
you are working in. If you are in C:\WORK, then
{a LETTERS\AUNT.TXT} means the same file as above.

{c The backslash \ and the slash / are different keys. DOS}
{c paths use the backslash; the slash starts a switch.}

{b Dot and double dot}

Every directory except the root contains two special
entries. You saw them in the DIR listing of lesson 4:

  {b .}    this directory itself
  {b ..}   its parent, the directory one level up

From C:\WORK\LETTERS, the name {a ..\SUMS} means C:\WORK\SUMS,
and {a ..\..} means the root.

{b Limits}

A path may be at most about 64 characters long, not
counting the drive and the file name. Keep directory names
short and the tree shallow: three or four levels are plenty.

Coming up: how to move around the tree.
Next lesson: {=16}

#topic 16 7. Changing directory: CD
{b Where am I?}

{=CD}, short for change directory, on its own shows the
current directory:

  {b C:\WORK>}{a CD}
  {b C:\WORK}

If your prompt shows only {b C>}, type {a PROMPT $P$G} once.
{=PROMPT} then puts the current directory into every prompt,
which saves you from getting lost.

{b Going down}

Give CD the name of a subdirectory to move into it:

  {b C:\WORK>}{a CD LETTERS}

  {b C:\WORK\LETTERS>}

{b Going up}

{a CD ..} goes to the parent directory, and {a CD \} straight
to the root:

  {b C:\WORK\LETTERS>}{a CD ..}

  {b C:\WORK>}{a CD \}

  {b C:\>}

{b Going anywhere}

A full {=Path name|path} takes you to any directory in one
step, wherever you are:

  {b C:\>}{a CD \WORK\SUMS}

  {b C:\WORK\SUMS>}

{b One current directory per drive}

Each drive remembers its own current directory. {a CD A:}
shows it for drive A, and {a CD A:\GAMES} changes it, but
neither moves you to drive A. To work there, type {a A:} as
in lesson 2.

  {b C:\WORK>}{a CD A:\GAMES}

  {b C:\WORK>}{a A:}

  {b A:\GAMES>}

{b Mistakes}

  {b C:\WORK>}{a CD LETERS}
  {b Invalid directory}

The directory does not exist here: check the spelling, or
use {a DIR /AD} (or plain {a DIR}) to see which directories
there are. CD does not change anything when it fails.

CD has a longer name, {a CHDIR}, which works the same way.
See also {=Current directory}.

Coming up: making your own directories.
Next lesson: {=17}

#topic 17 8. Making directories: MD, RD
{b Making a directory}

{=MD}, short for make directory, creates a new directory:

  {b C:\WORK>}{a MD RECIPES}

  {b C:\WORK>}{a DIR /W}

  {b [.]        [..]       [LETTERS]  [SUMS]     [RECIPES]}

The new directory is made inside the current one, unless you
give a path: {a MD \TEMP} makes TEMP below the root, wherever
you are. MD makes only one level at a time; to make
C:\WORK\RECIPES\CAKES, the directory RECIPES must be there
first.

If the name is already taken, by a directory or a file, or
the path leading to it does not exist, MD fails with:

  {b Unable to create directory}

{b Removing a directory}

{=RD}, short for remove directory, deletes a directory, but
only an empty one:

  {b C:\WORK>}{a RD RECIPES}

If the directory still holds files or subdirectories, RD
refuses:

  {b Invalid path, not directory,}
  {b or directory not empty}

Empty it first with {=DEL} (lesson 10), remove any
subdirectories with RD, and try again:

  {b C:\WORK>}{a DEL RECIPES\*.*}
  {b All files in directory will be deleted!}
  {b Are you sure (Y/N)?}{a Y}

  {b C:\WORK>}{a RD RECIPES}

{c Read the question before you answer Y: every file in}
{c that directory is gone afterwards.}

{b Why RD still refuses}

  You are inside it. {a CD ..} takes you out.
  It holds hidden files. {a DIR /A} shows them.
  It is the root. The root can never be removed.

Some later versions have a command that removes a directory
with everything in it at once. It is fast and it is final;
you are safer with DEL and RD, one step at a time.

Both commands have longer names too: {a MKDIR} and {a RMDIR}.
See also {=Directory} and {=TREE}.

Coming up: putting copies of files where you want them.
Next lesson: {=18}

#topic 18 9. Copying: COPY and XCOPY
{b COPY: source and destination}

{=COPY} takes two names: what to copy, then where to put it.

  {b C:\WORK>}{a COPY AUNT.TXT A:}
  {b         1 file(s) copied}

Copies AUNT.TXT from the current directory to drive A, under
the same name. The destination can also be a directory:

  {a COPY AUNT.TXT \WORK\LETTERS}

or a new name, to make a second copy next to the first:

  {a COPY AUNT.TXT AUNT.BAK}

With a {=Wildcard|wildcard} COPY copies many files, showing
each name as it goes:

  {b C:\WORK>}{a COPY *.TXT A:}
  {b AUNT.TXT}
  {b BANK.TXT}
  {b         2 file(s) copied}

If you leave out the destination, the file is copied into the
current directory: {a COPY A:BANK.TXT} fetches BANK.TXT from
drive A.

{b Care with COPY}

{c If a file of the destination name exists, COPY replaces}
{c it.} Older versions do so without a word; later versions
ask {b Overwrite AUNT.TXT (Yes/No/All)?} first.

  {b File cannot be copied onto itself}
means source and destination are the same file.
  {b Insufficient disk space}
means the destination disk is full. Files copied before this
message are complete; the one being copied is not.

{b Joining files}

A plus sign joins files into one:

  {a COPY PART1.TXT+PART2.TXT WHOLE.TXT}

{b Typing a file}

The {=Device name|device} CON is the keyboard, so
{a COPY CON NOTE.TXT} lets you type a short file. End each
line with {a Enter}; end the file with {a F6} or {a Ctrl-Z}, then
{a Enter}.

{b XCOPY: whole trees}

COPY copies files of one directory only. {=XCOPY} also copies
the subdirectories below, and is faster with many files:

  {a XCOPY C:\WORK A:\WORK /S /E}

{a /S} takes the subdirectories along, {a /E} the empty ones
as well. If the destination does not exist, XCOPY asks
whether it is a file or a directory; press {a D} for a
directory.

Coming up: giving files new names, and removing them.
Next lesson: {=19}

#topic 19 10. Renaming and deleting
{b REN: a new name}

{=REN}, short for rename, changes a file's name. It takes
the old name, then the new one:

  {b C:\WORK>}{a REN AUNT.TXT MAUD.TXT}

Nothing is shown when it works. Give the new name without a
drive or directory: REN renames a file where it is and
cannot move it to another directory.

{=Wildcard|Wildcards} rename many files in one go. Where the
new name has a {b *} or {b ?}, the character of the old name
is kept:

  {a REN *.TXT *.OLD}

renames AUNT.TXT to AUNT.OLD, BANK.TXT to BANK.OLD and so on.

If the new name is already taken, or the old one does not
exist, REN says:

  {b Duplicate file name or file not found}

{b DEL: removing files}

{=DEL} deletes files. {a ERASE} is another name for the same
command.

  {b C:\WORK>}{a DEL MAUD.OLD}

Nothing is shown when it works. With a wildcard it deletes
every file that matches:

  {a DEL *.BAK}

{c DEL asks nothing before deleting, except for *.* (every}
{c file). Check the pattern with DIR first, as in lesson 5.}

For *.* it does ask, because that empties the directory:

  {b C:\WORK>}{a DEL *.*}
  {b All files in directory will be deleted!}
  {b Are you sure (Y/N)?}

Press {a N} and {a Enter} if you did not mean it.

Giving DEL a directory name deletes the files in that
directory, not the directory itself: {a DEL LETTERS} is the
same as {a DEL LETTERS\*.*}. Later versions offer {a DEL /P},
which asks about each file in turn.

{b When DEL refuses}

  {b Access denied}
means the file is read-only. Its read-only
{=Attribute|attribute} protects it; {=ATTRIB} can take the
protection away if you really mean to delete it.

{c Deleted is deleted. There is no waste basket to fetch a}
{c file back from.} Some versions include a tool that can
sometimes bring back a file deleted a moment ago, but do not
count on it: keep copies of files that matter.

Coming up: looking inside files.
Next lesson: {=20}
