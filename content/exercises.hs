#-- The practice of each lesson: topic 1000 above the lesson, hidden, text starting with
#-- EXERCISE. The format is described in docs/authoring.md ("Exercises"); helpc runs every
#-- model solution (the SOLVE lines) when it builds the help file.
#include exercises1.hs
#include exercises2.hs
#include exercises3.hs
