#!/usr/bin/env bash
# The lesson loop in a real terminal, with clicks and help files as they come:
# - a click counts where the button comes up: a press on the text released on " F1 = Index "
#   opens the index, a press on " F10 = Quit " released on the text only moves the cursor there,
#   the slider pressed and released lower on the bar moves the text (and back up), a press on the
#   padding released on the left border goes to the next reference, and a press on the text
#   released on the title shows the contents;
# - a press whose release never arrives: F10 still asks the quit question, F1 still opens the
#   index;
# - a help file whose second index entry (lesson 2) has no text: choosing it and F8 towards it
#   ring the bell and change nothing, and the run ends through the quit question with status 0;
# - a help file whose start topic has no text: an error notice naming the topic and the code,
#   on the screen and on standard error, and a non-zero exit status.
# usage: lesson_loop_test.sh VELLOR CELLGRID DEAD_TOPICS_TOOL HELP_FILE
set -euo pipefail
VELLOR="$1"
CELLGRID="$2"
DEAD_TOPICS="$3"
HELP_FILE="$4"
source "$(dirname "$0")/vt_lib.sh"

# SGR mouse reports at a screen position; a press alone, or a release alone.
press_at() { tmx send-keys -t vt -l -- $'\e'"[<0;$(($1 + VT_OX));$(($2 + VT_OY))M"; }
release_at() { tmx send-keys -t vt -l -- $'\e'"[<0;$(($1 + VT_OX));$(($2 + VT_OY))m"; }
title() { vt_text 7 2 66; }
expect_title() {
    vt_settle
    [[ "$(title)" == *" $1 "* ]] || vt_fail "$2: the title is '$(title)', not '$1'"
}
# Runs the program over a copy of the help file (with the topics named taken out) in a
# directory of its own, where it finds the file first.
start_over() {
    local dir="$VT_WORK/files-$RANDOM"
    mkdir -p "$dir"
    if [ $# -gt 0 ]; then
        "$DEAD_TOPICS" "$HELP_FILE" "$dir/VELLOR.OVL" "$@" || vt_fail "could not make the help file"
    else
        cp "$HELP_FILE" "$dir/VELLOR.OVL"
    fi
    VT_CWD="$dir" vt_start 80 25 TERM=xterm-256color -- "$VELLOR"
}
finish() {
    vt_keys F10
    vt_wait_text "Quit?  Are you sure? (Y/n)"
    vt_keys y
    vt_wait_text "Press any key"
    vt_keys x
    vt_wait_exit
    [ "$(cat "$VT_WORK/rc")" = 0 ] || vt_fail "$1: exit status $(cat "$VT_WORK/rc")"
    [ ! -s "$VT_WORK/stderr" ] || vt_fail "$1: standard error is not empty"
    vt_expect_restored
}

# --- Slips -----------------------------------------------------------------------------------
start_over
vt_wait_text " Welcome "
vt_settle
[ "$(vt_flag mouse_sgr_flag)" = 1 ] || vt_fail "the program did not ask for SGR mouse reports"
press_at 40 10
sleep 0.15
release_at 12 22
expect_title Index "a press on the text released on F1 = Index"
vt_keys Esc
expect_title Welcome "Esc from the index"
press_at 65 2
sleep 0.15
release_at 40 10
expect_title Welcome "a press on F10 = Quit released on the text"
vt_cursor_at 40 10 || vt_fail "the cursor is not where the button came up"
first="$(vt_text 9 3 60)"
[ "$(vt_text 72 4 1)" = " " ] || vt_fail "the slider is not at the top of the bar"
press_at 72 4
sleep 0.15
release_at 72 14
vt_settle
[ "$(vt_text 9 3 60)" != "$first" ] || vt_fail "dragging the slider down did not move the text"
[ "$(vt_text 72 14 1)" = " " ] || vt_fail "the slider did not follow the drag"
expect_title Welcome "the slider dragged down"
press_at 72 14
sleep 0.15
release_at 72 4
vt_settle
[ "$(vt_text 9 3 60)" = "$first" ] || vt_fail "dragging the slider back up did not show the top"
vt_cursor_at 40 10 || vt_fail "dragging the slider moved the cursor off its cell"
press_at 8 15
sleep 0.15
release_at 7 15
expect_title Welcome "a press on the padding released on the left border"
vt_cursor_at 40 10 && vt_fail "a release on the left border did not go to the next reference"
press_at 40 10
sleep 0.15
release_at 30 2
expect_title Contents "a press on the text released on the title"
echo "ok slips"

# --- A release that never comes ----------------------------------------------------------------
press_at 40 12
sleep 0.3
vt_keys F10
vt_wait_text "Quit?  Are you sure? (Y/n)"
vt_keys n
expect_title Contents "after no to the quit question"
press_at 40 12
sleep 0.3
vt_keys F1
expect_title Index "F1 after a press without its release"
vt_keys Esc
expect_title Contents "Esc from the index"
finish "slips and lost releases"
echo "ok lost release"

# --- An index entry without text ----------------------------------------------------------------
start_over 11
vt_wait_text " Welcome "
vt_keys F1
expect_title Index "F1"
vt_keys Down
vt_settle
before="$(vt_screen)"
bells=$(vt_bells)
vt_keys Enter
sleep 0.3
expect_title Index "Enter on an entry without text"
[ "$(vt_bells)" -gt "$bells" ] || vt_fail "no bell for an entry without text"
[ "$(vt_screen)" = "$before" ] || vt_fail "the index changed after an entry without text"
vt_keys Up Enter
expect_title "1. DOS and the prompt" "Enter on the first entry"
vt_settle
before="$(vt_screen)"
bells=$(vt_bells)
vt_keys F8
sleep 0.3
expect_title "1. DOS and the prompt" "F8 towards a lesson without text"
[ "$(vt_bells)" -gt "$bells" ] || vt_fail "no bell for F8 towards a lesson without text"
[ "$(vt_screen)" = "$before" ] || vt_fail "the lesson changed after F8 towards one without text"
finish "an index entry without text"
echo "ok index entry without text"

# --- A start topic without text -------------------------------------------------------------------
start_over 30
vt_wait_text "cannot be shown"
vt_settle
notice="Topic 30 (Welcome) cannot be shown.  Error 18221"
[ "$(vt_text 1 10 ${#notice})" = "$notice" ] || vt_fail "no notice on row 10: '$(vt_text 1 10 60)'"
vt_keys x
vt_wait_exit
vt_expect_restored
[ "$(cat "$VT_WORK/stderr")" = "$notice" ] ||
    vt_fail "standard error holds '$(cat "$VT_WORK/stderr")'"
[ "$(cat "$VT_WORK/rc")" != 0 ] || vt_fail "a start topic without text ended with status 0"
echo "ok start topic without text (exit status $(cat "$VT_WORK/rc"))"
echo "PASS"
