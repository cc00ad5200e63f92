#!/usr/bin/env bash
# Terminals the program cannot use: no terminal at all, an unknown terminal type (one line on
# standard error, status 1), and one that is too small (a notice until it is enlarged).
set -euo pipefail
PROGRAM="$1"
source "$(dirname "$0")/tmux_lib.sh"

set +e
"$PROGRAM" </dev/null >/dev/null 2>"$E2E_WORK/err"
rc=$?
set -e
[ "$rc" = 1 ] || fail "without a terminal: status $rc"
[ "$(wc -l < "$E2E_WORK/err")" = 1 ] || fail "without a terminal: $(cat "$E2E_WORK/err")"
grep -q "terminal" "$E2E_WORK/err" || fail "unclear message: $(cat "$E2E_WORK/err")"

# A sanitizer build's leak check knows the leaks of the libraries (curses keeps the screen it
# began for a terminal it then refuses).
SUPPRESSIONS="$(cd "$(dirname "$0")" && pwd)/lsan_suppressions.txt"
write_runner env TERM=no-such-terminal-xyz \
    LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$SUPPRESSIONS:print_suppressions=0" "$PROGRAM"
sed -i "s|exec \"\\\$@\"' run|exec \"\\\$@\" 2>'$E2E_WORK/err2'' run|" "$E2E_WORK/run.sh"
start_session "$E2E_WORK/run.sh"
wait_for_file "$E2E_WORK/rc"
[ "$(cat "$E2E_WORK/rc")" = 1 ] || fail "unknown terminal: status $(cat "$E2E_WORK/rc")"
grep -q "no-such-terminal-xyz" "$E2E_WORK/err2" || fail "unknown terminal not named"
[ "$(wc -l < "$E2E_WORK/err2")" = 1 ] || fail "unknown terminal: $(cat "$E2E_WORK/err2")"
expect_terminal_restored

new_server
rm -f "$E2E_WORK"/rc "$E2E_WORK"/stty.*
write_runner "$PROGRAM"
start_session "$E2E_WORK/run.sh" 70 20
wait_for_text "at least 80x24"
screen_text | grep >/dev/null "F10 = Quit" && fail "program drawn in a terminal that is too small"
tm send-keys -t e2e F2  # not seen by the program: the user cannot see it either
sleep 0.3
tm resize-window -t e2e -x 90 -y 27
wait_for_text "F10 = Quit"
screen_text | grep >/dev/null "at least 80x24" && fail "notice left after enlarging"
screen_text | grep >/dev/null "No exercise" && fail "a key typed into the too-small terminal was taken"
quit_tutorial
# 90x27: the screen starts at pane column 6, line 2; row 10 is pane line 11.
row10="$(screen_line 11)"
[ "${row10:5:6}" = "vellor" ] || fail "after enlarging, row 10 is '$row10'"
tm send-keys -t e2e Enter
wait_for_file "$E2E_WORK/rc"
[ "$(cat "$E2E_WORK/rc")" = 0 ] || fail "exit status $(cat "$E2E_WORK/rc")"
expect_terminal_restored
echo "PASS"
