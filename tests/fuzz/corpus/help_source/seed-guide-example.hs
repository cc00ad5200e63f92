#-- tutorial.hs: a help file with three lessons and an index
#width 50

#index Welcome
#index 2
#index Copying files

#topic 1 Welcome
╔══════════════════════════╗
║   Welcome to the lessons  ║
╚══════════════════════════╝

Type {a DIR} and press {a Enter}. The screen shows
{b C:\>} while DOS waits for a command.

Next: {=2|listing a directory}, or see the {=index|index}.

#topic 2 Listing a directory
{a DIR} lists the files of the current directory.
  {b VOLUME IN DRIVE C HAS NO LABEL}
{c Careful: DIR /P stops after
every screenful.}

See also {=Copying files}.

#topic 3 Copying files
{a COPY} source target
Back to the {=1|start}.

#hidden 4 CP
The name CP shows in the window frame, but a
search by name does not find it.
