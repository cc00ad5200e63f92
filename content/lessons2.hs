#-- Lessons 6 to 10 (topics 15 to 19).

#topic 15 6. Directories and paths
■ Why directories

A hard disk holds thousands of files. To keep them in order,
DOS lets you group files in {=Directory|directories}, much as you would
keep papers in folders inside a drawer. A directory can hold
files and further directories, which can hold more in turn:
the result is a tree.

■ The root and the tree

Every disk has one directory that is always there, the
{=Root directory|root directory}. Its name is a single backslash, \. All other
directories hang below it:

  {b C:\}
  {b ├───DOS}
  {b ├───GAMES}
  {b └───WORK}
  {b     ├───LETTERS}
  {b     └───SUMS}

WORK is a {=Subdirectory|subdirectory} of the root; LETTERS and SUMS are
subdirectories of WORK. Directory names follow the same 8.3
rules as file names. {=TREE} draws such a picture of your own
disk.

■ Paths

A {=Path name|path} is the way from one directory to another, the names of
the directories joined by backslashes:

  C:\WORK\LETTERS\AUNT.TXT

reads: on drive C, start at the root, go into WORK, then into
LETTERS, and there find the file AUNT.TXT.

A path that starts with \ starts at the root; it is the same
wherever you are. A path without the leading backslash starts
in the {=Current directory|current directory}, the one you are working in. If you
are in C:\WORK, then {a LETTERS\AUNT.TXT} means the same file as
above.

{c Warning: the backslash \ and the slash / are different keys.}
DOS paths use the backslash; the slash starts a switch.

■ Dot and double dot

Every directory except the root contains two special entries.
You saw them in the DIR listing of lesson 4:

  .    this directory itself
  ..   its parent, the directory one level up

From C:\WORK\LETTERS, the name {a ..\SUMS} means C:\WORK\SUMS, and
{a ..\..} means the root.

■ Limits

A path may be at most about 64 characters long, not counting
the drive and the file name. Keep directory names short and
the tree shallow: three or four levels are plenty.

■ In short

Directories hold files and further directories, in a tree that
starts at the root, \. A path such as C:\WORK\LETTERS names
the way down; without the leading \ it starts in the current
directory. .. is the parent directory.

Press {a F2} to practise this lesson at a DOS prompt.

Next lesson: {=16}, about moving around
the tree.

#topic 16 7. Changing directory: CD
■ Where am I?

{=CD}, short for change directory, on its own shows the current
directory:

  {b C:\WORK>}{a CD}
  {b C:\WORK}

If your prompt shows only C>, type {a PROMPT $P$G} once. {=PROMPT}
then puts the current directory into every prompt, which saves
you from getting lost. From version 6 the prompt shows it
without being asked.

■ Going down

Give CD the name of a subdirectory to move into it:

  {b C:\WORK>}{a CD LETTERS}

  {b C:\WORK\LETTERS>}

■ Going up

{a CD ..} goes to the parent directory, and {a CD \} straight to the
root:

  {b C:\WORK\LETTERS>}{a CD ..}

  {b C:\WORK>}{a CD \}

  {b C:\>}

■ Going anywhere

A full {=Path name|path} takes you to any directory in one step, wherever
you are:

  {b C:\>}{a CD \WORK\SUMS}

  {b C:\WORK\SUMS>}

■ One current directory per drive

Each drive remembers its own current directory. {a CD A:} shows it
for drive A, and {a CD A:\GAMES} changes it, but neither moves you
to drive A. To work there, type {a A:} as in lesson 2.

  {b C:\WORK>}{a CD A:\GAMES}

  {b C:\WORK>}{a A:}

  {b A:\GAMES>}

■ Mistakes

  {b C:\WORK>}{a CD LETERS}
  {b Invalid directory}

The directory does not exist here: check the spelling, or use
{a DIR /AD} (from version 5) or plain {a DIR} to see which directories
there are. CD does not change anything when it fails.

CD has a longer name, CHDIR, which works the same way. See
also {=Current directory}.

■ In short

{a CD} alone shows where you are. {a CD NAME} goes down into a
subdirectory, {a CD ..} goes up one level and {a CD \} to the root. A
full path goes anywhere at once. Each drive keeps its own
current directory. "Invalid directory" means there is no such
directory.

Press {a F2} to practise this lesson at a DOS prompt.

Next lesson: {=17}, about making your
own directories.

#topic 17 8. Making directories: MD, RD
■ Making a directory

{=MD}, short for make directory, creates a new directory:

  {b C:\WORK>}{a MD RECIPES}

  {b C:\WORK>}{a DIR /W}

  {b  Volume in drive C is WORKDISK}
  {b  Volume Serial Number is 1A2B-3C4D}
  {b  Directory of C:\WORK}

  {b [.]             [..]            [LETTERS]       [RECIPES]}
  {b         4 file(s)          0 bytes}
  {b                     42147840 bytes free}

The new directory is made inside the current one, unless you
give a path: {a MD \TEMP} makes TEMP below the root, wherever you
are. MD makes only one level at a time; to make
C:\WORK\RECIPES\CAKES, the directory RECIPES must be there
first.

If the name is already taken, by a directory or a file, or the
path leading to it does not exist, MD fails with:

  {b Unable to create directory}

■ Removing a directory

{=RD}, short for remove directory, deletes a directory, but only
an empty one:

  {b C:\WORK>}{a RD RECIPES}

If the directory still holds files or subdirectories, RD
refuses:

  {b Invalid path, not directory,}
  {b or directory not empty}

Empty it first with {=DEL} (lesson 10), remove any subdirectories
with RD, and try again:

  {b C:\WORK>}{a DEL RECIPES\*.*}
  {b All files in directory will be deleted!}
  {b Are you sure (Y/N)?}{a Y}

  {b C:\WORK>}{a RD RECIPES}

{c Warning: read the question before you answer Y. Every file in}
{c that directory is gone afterwards.}

■ Why RD still refuses

  You are inside it. CD .. takes you out.
  It is the root. The root can never be removed.
  It holds hidden files, which DEL leaves alone.

{a DIR /AH RECIPES} lists hidden files (from version 5). Make them
plain files with {=ATTRIB}, delete them, and RD works:

  {b C:\WORK>}{a ATTRIB -H RECIPES\*.*}
  {b C:\WORK>}{a DEL RECIPES\*.*}
  {b C:\WORK>}{a RD RECIPES}

From version 6, {=DELTREE} removes a directory with everything in
it at once. It is fast and it is final; you are safer with DEL
and RD, one step at a time.

Both commands have longer names too: MKDIR and RMDIR. See also
{=Directory} and {=TREE}.

■ In short

{a MD NAME} makes a directory, one level at a time. {a RD NAME}
removes it, but only when it is empty: delete its files first,
and look for hidden ones with {a DIR /AH}. You cannot remove the
directory you are in, or the root.

Press {a F2} to practise this lesson at a DOS prompt.

Next lesson: {=18}, about putting copies
of files where you want them.

#topic 18 9. Copying: COPY and XCOPY
■ COPY: source and destination

{=COPY} takes two names: what to copy, then where to put it.

  {b C:\WORK>}{a COPY AUNT.TXT A:}
  {b         1 file(s) copied}

This copies AUNT.TXT from the current directory to drive A,
under the same name. The destination can also be a directory,
or a new name, to make a second copy next to the first:

  {b C:\WORK>}{a COPY AUNT.TXT \WORK\LETTERS}
  {b C:\WORK>}{a COPY AUNT.TXT AUNT.BAK}

With a {=Wildcard|wildcard} COPY copies many files, showing each name as
it goes:

  {b C:\WORK>}{a COPY *.TXT A:}
  {b AUNT.TXT}
  {b BANK.TXT}
  {b         2 file(s) copied}

If you leave out the destination, the file is copied into the
current directory: {a COPY A:BANK.TXT} fetches BANK.TXT from drive
A.

■ Care with COPY

{c Warning: if a file of the destination name exists, COPY}
{c replaces it.} Before version 6.2 it does so without a word;
from version 6.2 it asks first:

  {b Overwrite AUNT.TXT (Yes/No/All)?}

Two more messages worth knowing:

  {b File cannot be copied onto itself}
    source and destination are the same file.
  {b Insufficient disk space}
    the destination disk is full. The files copied before
    this message are complete; the one COPY was working on
    is not copied at all.

■ Two traps

When the destination is not an existing directory, COPY takes
it as the name of a new file. A typing mistake in a directory
name therefore makes a file: this command makes a file called
LETERS in C:\WORK instead of copying into LETTERS.

  {b C:\WORK>}{a COPY AUNT.TXT LETERS}
  {b         1 file(s) copied}

A wildcard in the source and a single file name as the
destination join the files: this makes one file, ALL.TXT,
holding AUNT.TXT and BANK.TXT one after the other.

  {b C:\WORK>}{a COPY *.TXT ALL.TXT}

Check with DIR that a directory exists before you copy into
it, or make it with MD first.

■ Joining files

A plus sign joins files into one on purpose:

  {b C:\WORK>}{a COPY PART1.TXT+PART2.TXT WHOLE.TXT}

■ Typing a file

The {=Device name|device} CON is the keyboard, so {a COPY CON NOTE.TXT} lets you
type a short file. End each line with {a Enter}; end the file with
{a F6} or {a Ctrl-Z}, which shows as ^Z, then {a Enter}.

■ XCOPY: whole trees

COPY copies files of one directory only. {=XCOPY} also copies the
subdirectories below, and is faster with many files:

  {b C:\>}{a XCOPY C:\WORK A:\WORK /S /E}

{a /S} takes the subdirectories along, {a /E} the empty ones as well.
If the destination does not exist, XCOPY asks whether it is a
file or a directory; press {a D} for a directory. From version 6,
{=MOVE} moves files instead of copying them.

■ In short

{a COPY SOURCE DESTINATION} copies files; the destination can be a
drive, a directory or a new name. COPY replaces files of the
same name, and a destination that is not a directory becomes a
file. A + joins files, {a COPY CON} types one, and {a XCOPY /S} copies
whole trees.

Press {a F2} to practise this lesson at a DOS prompt.

Next lesson: {=19}, about giving files new
names and removing them.

#topic 19 10. Renaming and deleting
■ REN: a new name

{=REN}, short for rename, changes a file's name. It takes the old
name, then the new one:

  {b C:\WORK>}{a REN AUNT.TXT MAUD.TXT}

Nothing is shown when it works. Give the new name without a
drive or directory: REN renames a file where it is and cannot
move it to another directory. From version 6, {=MOVE} does that.

{=Wildcard|Wildcards} rename many files in one go. Where the new name has
a * or ?, the character of the old name is kept. This renames
AUNT.TXT to AUNT.OLD, BANK.TXT to BANK.OLD and so on:

  {b C:\WORK>}{a REN *.TXT *.OLD}

If the new name is already taken, or the old one does not
exist, REN says:

  {b Duplicate file name or file not found}

■ DEL: removing files

{=DEL} deletes files. ERASE is another name for the same command.

  {b C:\WORK>}{a DEL MAUD.OLD}

Nothing is shown when it works. With a wildcard it deletes
every file that matches:

  {b C:\WORK>}{a DEL *.BAK}

{c Warning: DEL asks nothing before deleting, except when you ask}
{c for every file with *.*.} Check the pattern with DIR first, as
in lesson 5. For *.* it asks, because that empties the
directory:

  {b C:\WORK>}{a DEL *.*}
  {b All files in directory will be deleted!}
  {b Are you sure (Y/N)?}

Press {a N} and {a Enter} if you did not mean it.

Giving DEL a directory name deletes the files in that
directory, not the directory itself: {a DEL LETTERS} is the same
as {a DEL LETTERS\*.*}. From version 4, {a DEL /P} asks about each
file in turn.

■ When DEL refuses

  {b Access denied}
    the file is read-only.

Its read-only {=Attribute|attribute} protects it; {=ATTRIB} can take the
protection away if you really mean to delete it.

■ Deleted by mistake

{c Warning: there is no waste basket to fetch a deleted file back}
{c from.} From version 5, {=UNDELETE} can often bring back a file
deleted a moment ago, as long as nothing new has been written
to the disk since. Do not count on it: keep copies of files
that matter.

■ In short

{a REN OLD NEW} renames files, with wildcards too; "Duplicate file
name or file not found" means the new name is taken or the old
one is missing. DEL deletes files and asks only for *.*, so
test a pattern with DIR first. "Access denied" means the file
is read-only.

Press {a F2} to practise this lesson at a DOS prompt.

Next lesson: {=20}, about looking inside
files.
