#-- Practice for lessons 1 to 5 (topics 1010 to 1014).

#hidden 1010 Practice: DOS and the prompt
EXERCISE
START C:\
TASK Ask DOS which version it is: type VER and press Enter.
GOAL TYPED VER
SOLVE VER
TASK Clear the screen with CLS.
GOAL TYPED CLS
SOLVE CLS
TASK Mistype a command on purpose, for example VRE.
GOAL SHOWN Bad command or file name
SOLVE VRE
TASK Now type VER correctly and run it.
GOAL TYPED VER
SOLVE VER

#hidden 1011 Practice: Drives and disks
EXERCISE
START C:\
LABEL A: HOLIDAY
FILE A:\PHOTOS.TXT 07-14-94 6:30p
| Beach, 12 pictures
TASK Switch to drive A.
GOAL DRIVE A:
SOLVE A:
TASK Show the volume label of drive A with VOL.
GOAL TYPED VOL
GOAL SHOWN HOLIDAY
SOLVE VOL
TASK Try drive Q:, which this computer does not have.
GOAL SHOWN Invalid drive
SOLVE Q:
TASK Go back to drive C.
GOAL DRIVE C:
SOLVE C:

#hidden 1012 Practice: Files and file names
EXERCISE
START C:\
FILE C:\NOTES.TXT 06-02-94 9:12a
| Pack the tent.
| Buy a map.
FILE A:\LETTER.TXT 05-30-94 4:05p
| Dear Sam,
TASK Copy NOTES.TXT to a file called HOLIDAYPLAN.TEXT.
GOAL EXISTS C:\HOLIDAYP.TEX
SOLVE COPY NOTES.TXT HOLIDAYPLAN.TEXT
TASK List the files with DIR: what name did DOS give it?
GOAL TYPED DIR
GOAL SHOWN HOLIDAYP
SOLVE DIR
TASK Show LETTER.TXT on drive A with DIR A:LETTER.TXT
GOAL SHOWN LETTER
GOAL TYPED DIR A:LETTER.TXT
SOLVE DIR A:LETTER.TXT

#hidden 1013 Practice: Listing files
EXERCISE
START C:\LETTERS
LABEL C: WORKDISK
DIR C:\LETTERS
FILE C:\LETTERS\AUNT.TXT 05-02-94 10:03a
| Dear Aunt Maud,
| thank you for the scarf.
FILE C:\LETTERS\BANK.TXT 05-09-94 4:40p
| Please send me a statement.
FILE C:\LETTERS\PLANS.DOC 06-11-94 11:27a
| Summer: the coast.
FILE A:\OLD.TXT 01-03-93 8:00a
| An old letter.
TASK List the files of this directory with DIR.
GOAL TYPED DIR
SOLVE DIR
TASK Show the same list wide, with the switch /W.
GOAL SHOWN [..]
SOLVE DIR /W
TASK List only the files with the extension TXT.
GOAL SHOWN BANK
GOAL TYPED DIR *.TXT
SOLVE DIR *.TXT
TASK List the files on drive A without going there.
GOAL SHOWN OLD
GOAL DRIVE C:
SOLVE DIR A:

#hidden 1014 Practice: Wildcards
EXERCISE
START C:\WORK
DIR C:\WORK
FILE C:\WORK\AUNT.TXT
| Dear Aunt Maud,
FILE C:\WORK\BANK.TXT
| Please send me a statement.
FILE C:\WORK\BANK.BAK
| Please send me a statment.
FILE C:\WORK\PLANS.DOC
| Summer: the coast.
FILE C:\WORK\PLAN2.DOC
| Winter: the hills.
TASK List every file with the extension TXT.
GOAL TYPED DIR *.TXT
SOLVE DIR *.TXT
TASK List every file called BANK, whatever its extension.
GOAL TYPED DIR BANK.*
SOLVE DIR BANK.*
TASK List PLANS.DOC and PLAN2.DOC with one ? in the pattern.
GOAL TYPED DIR PLAN?.*
SOLVE DIR PLAN?.*
TASK Delete the BAK files (list them with DIR first).
GOAL MISSING C:\WORK\BANK.BAK
GOAL EXISTS C:\WORK\BANK.TXT
SOLVE DIR *.BAK
SOLVE DEL *.BAK
