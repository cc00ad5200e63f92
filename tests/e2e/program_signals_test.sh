#!/usr/bin/env bash
# SIGTERM, SIGHUP and SIGINT end the program with the terminal restored; SIGTSTP suspends it
# and it draws its screen again when continued; clicks answer the quit question and end the
# closing wait.
set -euo pipefail
PROGRAM="$1"
source "$(dirname "$0")/tmux_lib.sh"

run_until_notice() {
    new_server
    rm -f "$E2E_WORK"/rc "$E2E_WORK"/pid "$E2E_WORK"/stty.*
    write_runner "$PROGRAM"
    start_session "$E2E_WORK/run.sh"
    wait_for_text "F10 = Quit"
    wait_for_file "$E2E_WORK/pid"
}

for sig in TERM HUP INT; do
    run_until_notice
    kill -s "$sig" "$(cat "$E2E_WORK/pid")"
    wait_for_file "$E2E_WORK/rc"
    rc="$(cat "$E2E_WORK/rc")"
    [ "$rc" -gt 128 ] || fail "SIG$sig: exit status $rc, expected death by the signal"
    expect_terminal_restored
done

# Suspend and continue as a shell with job control does it: the shell waits while the program
# is stopped (terminal restored), then brings it back with fg (program redraws).
new_server
rm -f "$E2E_WORK"/rc "$E2E_WORK"/pid "$E2E_WORK"/stty.*
{
    echo "set -m"
    echo "stty -g > '$E2E_WORK/stty.before'"
    echo "echo BEFORE-RUN"
    printf "bash -c 'echo \$\$ > \"%s/pid\"; exec \"\$0\"' %q\n" "$E2E_WORK" "$PROGRAM"
    echo 'rc=$?'
    echo 'while [ "$rc" = 148 ]; do echo SUSPENDED; read -r _; fg >/dev/null; rc=$?; done'
    echo "echo \$rc > '$E2E_WORK/rc'"
    echo "stty -g > '$E2E_WORK/stty.after'"
    echo "echo AFTER-RUN"
    echo "exec sleep 300"
} > "$E2E_WORK/run.sh"
start_session "$E2E_WORK/run.sh"
wait_for_text "F10 = Quit"
wait_for_file "$E2E_WORK/pid"
pid="$(cat "$E2E_WORK/pid")"
kill -s TSTP "$pid"
wait_for_text "SUSPENDED"
[[ "$(ps -o stat= -p "$pid")" == T* ]] || fail "not stopped after SIGTSTP"
[ "$(pane_flag alternate_on)" = 0 ] || fail "suspended but still on the alternate screen"
[ "$(pane_flag mouse_any_flag)" = 0 ] || fail "suspended with mouse reporting on"
screen_text | grep >/dev/null "F10 = Quit" && fail "the program's screen stayed while suspended"
tm send-keys -t e2e Enter
wait_for_text "F10 = Quit"
[ "$(pane_flag alternate_on)" = 1 ] || fail "not redrawn on the alternate screen after fg"
[ "$(pane_flag mouse_any_flag)" = 1 ] || fail "mouse reporting not back after fg"
tm send-keys -t e2e F10
wait_for_text "Are you sure"
tm send-keys -t e2e -l $'\e[<0;20;15M'  # the left button answers yes
tm send-keys -t e2e -l $'\e[<0;20;15m'
wait_for_text "Press any key"
tm send-keys -t e2e -l $'\e[<0;20;15M'
tm send-keys -t e2e -l $'\e[<0;20;15m'
wait_for_file "$E2E_WORK/rc"
[ "$(cat "$E2E_WORK/rc")" = 0 ] || fail "exit status $(cat "$E2E_WORK/rc") after a click"
expect_terminal_restored
echo "PASS"
