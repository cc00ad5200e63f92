#-- The topic index: the lessons in sequence order, then every
#-- other topic (commands, glossary terms, guides) alphabetically.
#-- Keep this order when adding topics; see docs/content-guide.md.

#index 10
#index 11
#index 12
#index 13
#index 14
#index 15
#index 16
#index 17
#index 18
#index 19
#index 20
#index 21
#index 22
#index 23
#index ATTRIB
#index Attribute
#index AUTOEXEC.BAT
#index Batch file
#index Boot disk
#index CALL
#index CD
#index CHKDSK
#index CLS
#index Cluster
#index Command interpreter
#index Command prompt
#index Command reference
#index CONFIG.SYS
#index Contents
#index COPY
#index Current directory
#index DATE
#index Default drive
#index DEL
#index DELTREE
#index Device name
#index DIR
#index Directory
#index DISKCOPY
#index DOSKEY
#index Drive
#index ECHO
#index EDIT
#index Environment
#index Extension
#index External command
#index File
#index File name
#index Filter
#index FIND
#index FOR
#index FORMAT
#index Glossary
#index GOTO
#index HELP
#index IF
#index Internal command
#index LABEL
#index MD
#index MEM
#index MORE
#index MOVE
#index Parameter
#index PATH
#index Path name
#index PAUSE
#index Pipe
#index Program file
#index PROMPT
#index RD
#index Redirection
#index REM
#index REN
#index Root directory
#index SET
#index SHIFT
#index SORT
#index Subdirectory
#index Switch
#index Text file
#index TIME
#index TREE
#index TYPE
#index UNDELETE
#index Using the keyboard
#index Using the mouse
#index VER
#index VOL
#index Volume label
#index Welcome
#index Wildcard
#index XCOPY
