#-- The tutorial's lessons. Build: helpc build vellor.hs -o VELLOR.OVL
#-- Topic numbers the program relies on:
#--   30 Welcome (shown first), 31 keyboard, 32 mouse, 9 contents (F9),
#--   10..23 the lesson sequence walked with F7 and F8.
#-- Other numbers used here:
#--   40 command list, 41 glossary list, 98 the integrity topic "ID",
#--   100..140 command reference, 200..230 glossary.
#-- See docs/content-guide.md before adding or renumbering topics.
#width 62

#include guide.hs
#include lessons1.hs
#include lessons2.hs
#include lessons3.hs
#include commands1.hs
#include commands2.hs
#include commands3.hs
#include glossary.hs
#include index.hs
#include exercises.hs
