#-- Start topic, contents, keyboard and mouse guides, the two
#-- reference lists and the integrity topic.
#-- Headings start with the square, so that they never look like
#-- what DOS shows; see docs/content-guide.md for the conventions.

#topic 30 Welcome
Welcome. This tutorial teaches you to work at a DOS command
line. You will learn what the prompt means, how drives, files
and directories fit together, and how to list, copy, rename,
move between and delete them with typed commands. You need no
earlier experience: every lesson starts from what the one
before it taught.

■ How the lessons work

There are fourteen lessons. Read them in order the first time;
later, use the contents or the index to look things up.
Cross-references lead to other pages: move the cursor onto one
and press {a Enter} to read about it. They are white on a colour
screen and brighter than the rest of the text on a monochrome
one.

Each lesson ends with a short summary. Then press {a F2} to
practise what it taught at a DOS prompt of your own: a pretend
computer inside the tutorial, where nothing you do can harm
your real files.

■ How to read the examples

An example shows the screen as DOS shows it. A line that
starts with a prompt, such as C:\>, holds what you type after
the prompt; the lines below it are what the computer answers:

  {b C:\>}{a VER}

  {b DOS Version 5.00}

In the running text, commands and file names are written in
capitals, as DOS shows them (type {a DIR /W}), and the messages
DOS shows are put in quotes: "File not found". A paragraph
that warns you of something that cannot be undone starts with
the word Warning. Headings, like the one above this paragraph,
start with a small square.

On a colour screen, what you type, what the computer shows and
warnings also have colours of their own. On a monochrome
screen they look like the rest of the text; the lessons never
depend on the colours.

■ The keys you need most

  {a F8}         next lesson
  {a F7}         previous lesson
  {a F9}         the contents page
  {a F1}         the topic index, a list of every subject
  {a Esc}        back to where you were before
  {a Tab}        to the next cross-reference
  {a Shift-Tab}  to the previous cross-reference
  {a Enter}      follow the cross-reference at the cursor
  {a Up}, {a Down}   move the cursor one line
  {a PgUp}, {a PgDn} move one window of text
  {a F2}         practise the lesson you are reading at a DOS
             prompt; there {a F2} or {a F10} brings you back and
             {a F5} starts again. On other pages a message
             says that no practice is available there
  {a F10}        quit; answer Y to leave, any other key (even
             Enter) to stay

The frame around the text reminds you of some of these keys:
"{b ESC = Back}" at the top left, "{b F10 = Quit}" at the top right,
"{b F1 = Index}" at the bottom left, and "{b Page Up/Page Down}" at
the bottom right, which tells you in which directions more of
the topic lies. The name of the topic is in the middle of the
top edge. A bar on the right edge shows where you are in a
long topic.

■ With a mouse

If your computer has a mouse, the frame is also a set of
buttons. Click "{b ESC = Back}" to go back, "{b F1 = Index}" for the
index and "{b F10 = Quit}" to quit. Click "{b Page Up}" or "{b Page Down}"
to turn a page, the topic name at the top for the contents,
and anywhere on the left edge to jump to the next
cross-reference. The right button goes back, like {a Esc}.

{=31|Using the keyboard} lists every key, and {=32|Using the mouse}
explains every click. {=9|The contents} show the whole tutorial at
a glance.

To begin, press {a F8} or choose {=10|lesson 1}.

#topic 31 Using the keyboard
This page lists every key the tutorial understands. Most keys
have a second, older control-key form that does the same
thing; it is shown in brackets. (Ctrl-Q S means: hold Ctrl and
press Q, then press S.)

■ Moving between topics

  {a F8}          next lesson of the sequence
  {a F7}          previous lesson of the sequence
  {a F9}          the contents page
  {a F1}          the topic index
  {a Esc}         back to the previous place (also Alt-F1)
  {a Tab}         cursor to the next cross-reference
  {a Shift-Tab}   cursor to the previous cross-reference
  {a Enter}       follow the cross-reference at the cursor
  {a F2}          practice: on a lesson, opens a DOS prompt
              where you do the lesson's tasks. On other
              pages a message says that no practice is
              available: press any key to go on
  {a F10}         quit; press Y to confirm, any other key to
              stay

On the last lesson {a F8} starts again at lesson 1, and on the
first lesson {a F7} goes to the last one. From the welcome page,
the contents or one of these key guides, {a F8} starts lesson 1
and {a F7} opens the last lesson. On other pages, such as a
command description, {a F7} and {a F8} do nothing: press {a Esc} to return
to the lesson you came from.

{a Esc} takes you back place by place, each time to the exact part
of the text you were reading. It remembers the last 19 places
you reached by cross-references, or the last 18 after a walk
with {a F7} and {a F8}; older ones are forgotten.

■ Moving inside a topic

  {a Up}, {a Down}         one line (Ctrl-E, Ctrl-X)
  {a Left}, {a Right}      one column (Ctrl-S, Ctrl-D)
  {a Ctrl-Left}        one word left (Ctrl-A)
  {a Ctrl-Right}       one word right (Ctrl-F)
  {a Home}, {a End}        start or end of the line
                   (Ctrl-Q S, Ctrl-Q D)
  {a PgUp}, {a PgDn}       one window of text back or on
                   (Ctrl-R, Ctrl-C)
  {a Ctrl-Home}        top line of the window (Ctrl-Q E)
  {a Ctrl-End}         bottom line of the window (Ctrl-Q X)
  {a Ctrl-PgUp}        start of the topic (Ctrl-Q R)
  {a Ctrl-PgDn}        end of the topic (Ctrl-Q C)
  {a Ctrl-W}, {a Ctrl-Z}   show one more line above or below,
                   keeping the cursor on its line

■ In the topic index

The index shows topic names in columns. The list runs down
each column and on into the next.

  arrow keys       move the highlight
  {a PgUp}, {a PgDn}       one page of names back or on
  {a Home}, {a End}        first or last name
  {a Enter}            open the highlighted topic
  {a Esc}              leave the index, back to your topic
  {a F9}               the contents page
  {a F10}              quit

■ In the practice window

The window shows the lesson's tasks at the top, with the
current one marked and the finished ones ticked, and a DOS
prompt below them. Every key you type goes to the prompt,
except these three, which the frame names too:

  {a F2}, {a F10}     back to the lesson, at the place you left
  {a F5}          start again: the disk as it was at first,
              every task open

{a Esc}, {a Backspace}, {a F1} and {a F3} edit the command line as DOS does
(lesson 1). What you have done stays until you start again or
quit the tutorial.

{=32|Using the mouse} describes the same actions with a mouse. Back
to the {=30|welcome page}, or on to {=10|lesson 1}.

#topic 32 Using the mouse
When a mouse is available you can do nearly everything with
it. The left button does the work; the right button always
goes back, like {a Esc}.

■ Clicking in the text

Click anywhere in the text to put the cursor there. To follow
a cross-reference, click it once to put the cursor on it, then
click it again.

■ Hot spots on the frame

The frame around the text has areas that act as buttons:

  {b ESC = Back}       top edge, left: back to the previous
                   place (the six border cells to its
                   right work too)
  topic name       middle of the top edge: the contents
  {b F10 = Quit}       top edge, right: quit (you are asked
                   to confirm)
  {b F1 = Index}       bottom edge, left: the topic index
  {b Page Up}          bottom edge, right: one window back
  {b Page Down}        bottom edge, right: one window on
  left edge        anywhere on it: the cursor jumps to the
                   next cross-reference

In the practice window, a click on "{b F2 = Back}" or "{b F10 = Back}"
returns to the lesson; other clicks are ignored.

■ The scroll bar

The right edge of the frame is a scroll bar. Its arrows at the
top and bottom scroll the text one line. Clicking on the bar
itself jumps to that part of the topic: near the top for the
beginning, near the bottom for the end.

■ In the topic index

Click a name to highlight it; click the highlighted name again
to open that topic. The bar along the bottom edge scrolls
through the columns of names. "{b ESC = Back}" and "{b F10 = Quit}"
work as in a topic, and so does the title area in the middle
of the top edge.

■ Both buttons

Pressing both buttons together in a topic opens the index.

If you prefer the keyboard, see {=31|Using the keyboard}. Back to
the {=30|welcome page}, or on to {=10|lesson 1}.

#topic 9 Contents
■ The lessons

  {=10}          the prompt, typing commands
  {=11}            A:, B:, C: and so on
  {=12}        names and extensions
  {=13}          seeing what is on a disk
  {=14}                   the * and ? characters
  {=15}       root, backslash, . and ..
  {=16}      moving around the tree
  {=17}  creating and removing
  {=18}     duplicating files
  {=19}      REN, DEL and ERASE
  {=20}    TYPE, MORE, > and |
  {=21}        FORMAT, CHKDSK and more
  {=22}           PATH and batch files
  {=23}     CONFIG.SYS, AUTOEXEC.BAT

■ Reference

  {=40}              every command, one page each
  {=41}                       the words DOS users use
  {=index|Topic index}                    every topic, by name

■ About this tutorial

  {=30}                        how the tutorial works
  {=31}             every key
  {=32}                every click

#topic 40 Command reference
One page for each command the lessons use: what it does, how
to type it, its common switches, examples and related
commands. In the syntax lines, square brackets [ ] mark a part
you may leave out; do not type the brackets. Where a command
or switch came with a later version of DOS, its page names the
version; VER tells you which one you have.

  {=ATTRIB}     show or change file attributes
  {=CALL}       run a batch file from another one
  {=CD}         show or change the current directory
  {=CHKDSK}     check a disk and report on it
  {=CLS}        clear the screen
  {=COPY}       copy files, or join them
  {=DATE}       show or set the date
  {=DEL}        delete files (also called ERASE)
  {=DELTREE}    delete a directory and all it holds
  {=DIR}        list the files in a directory
  {=DISKCOPY}   copy a whole diskette
  {=DOSKEY}     recall and edit earlier command lines
  {=ECHO}       show a message; switch echoing on or off
  {=EDIT}       change a text file on the screen
  {=FIND}       show lines that contain some text
  {=FOR}        repeat a command for several files
  {=FORMAT}     prepare a disk for use
  {=GOTO}       jump to a label in a batch file
  {=HELP}       help on the commands, and the /? switch
  {=IF}         test a condition in a batch file
  {=LABEL}      name a disk
  {=MD}         make a directory
  {=MEM}        show how much memory is free
  {=MORE}       show output one screen at a time
  {=MOVE}       move files; rename a directory
  {=PATH}       tell DOS where to look for programs
  {=PAUSE}      wait for a key in a batch file
  {=PROMPT}     change the look of the prompt
  {=RD}         remove an empty directory
  {=REM}        a remark in a batch file
  {=REN}        rename files
  {=SET}        show or change environment settings
  {=SHIFT}      move batch file parameters down by one
  {=SORT}       sort lines of text
  {=TIME}       show or set the time
  {=TREE}       draw the directory tree
  {=TYPE}       show the contents of a text file
  {=UNDELETE}   bring back a file deleted by mistake
  {=VER}        show the DOS version number
  {=VOL}        show a disk's volume label
  {=XCOPY}      copy files and whole directory trees

See also the {=41|glossary} and the {=9|contents}.

#topic 41 Glossary
Short explanations of the words used in this tutorial.

  {=Attribute}               {=File}
  {=AUTOEXEC.BAT}            {=File name}
  {=Batch file}              {=Filter}
  {=Boot disk}               {=Internal command}
  {=Cluster}                 {=Parameter}
  {=Command interpreter}     {=Path name}
  {=Command prompt}          {=Pipe}
  {=CONFIG.SYS}              {=Program file}
  {=Current directory}       {=Redirection}
  {=Default drive}           {=Root directory}
  {=Device name}             {=Subdirectory}
  {=Directory}               {=Switch}
  {=Drive}                   {=Text file}
  {=Environment}             {=Volume label}
  {=Extension}               {=Wildcard}
  {=External command}

See also the {=40|command reference} and the {=9|contents}.

#topic 98 ID
■ File identity

This topic identifies the tutorial's lesson file. When the
tutorial starts, it looks up the topic named ID and checks
that it carries the number it expects. If someone replaces the
lesson file with a different one, the check fails. The lessons
still work, but a notice about the file is shown when you
quit.

There is nothing to learn here. Press {a Esc} to go back, or go to
the {=9|contents}.
