#!/usr/bin/env bash
# The program in a real terminal: it starts with the prompt in the top-left corner of the
# centred screen; after quitting, the closing notice stands from row 10, one key ends the run
# with status 0, and the terminal is as before.
set -euo pipefail
PROGRAM="$1"
source "$(dirname "$0")/tmux_lib.sh"

write_runner "$PROGRAM"
start_session "$E2E_WORK/run.sh"
wait_for_text "F10 = Quit"
# 100x30 pane: the 80x25 screen starts at pane column 11, pane line 3.
prompt="$(screen_line 3)"
[ "${prompt:10:2}" = "C>" ] || fail "no prompt at row 1, column 1: '$prompt'"
quit_tutorial

# Row 10 is pane line 12.
row10="$(screen_line 12)"
[ "${row10:10:6}" = "vellor" ] || fail "row 10 does not start the notice: '$row10'"
[ -z "$(screen_line 11 | tr -d ' ')" ] || fail "row 9 is not blank"
last="$(screen_line 24)"
[ "${last:10:19}" = "Press any key . . ." ] || fail "last notice line: '$last'"
[ ! -e "$E2E_WORK/rc" ] || fail "the program ended before a key"

tm send-keys -t e2e x
wait_for_file "$E2E_WORK/rc"
[ "$(cat "$E2E_WORK/rc")" = 0 ] || fail "exit status $(cat "$E2E_WORK/rc")"
expect_terminal_restored
wait_for_text "AFTER-RUN"
echo "PASS"
