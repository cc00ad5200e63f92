#!/usr/bin/env bash
# Signals the program has no use for still end it with the terminal as before, like SIGTERM;
# and the terminal's real size counts, whatever COLUMNS and LINES in the environment say.
set -euo pipefail
VELLOR="$1"
CELLGRID="$2"
source "$(dirname "$0")/vt_lib.sh"

# Every signal whose default action ends the process: the terminal comes back first, and the
# process still ends by that signal.
for sig in USR1 USR2 ALRM XCPU VTALRM PROF XFSZ SYS TRAP; do
    vt_start 80 25 -- "$VELLOR"
    vt_wait_text "F10 = Quit"
    vt_settle
    kill -s "$sig" "$(vt_pid)"
    vt_wait_exit
    [ "$VT_RC" = $((128 + $(kill -l "$sig"))) ] ||
        vt_fail "SIG$sig: exit status $VT_RC, expected the signal's"
    vt_expect_restored
done
# A real-time signal too.
vt_start 80 25 -- "$VELLOR"
vt_wait_text "F10 = Quit"
vt_settle
kill -s RTMIN+3 "$(vt_pid)"
vt_wait_exit
[ "$VT_RC" -gt 128 ] || vt_fail "SIGRTMIN+3: exit status $VT_RC"
vt_expect_restored

# A signal ignored by whoever started the program stays ignored.
vt_start 80 25 -- bash -c 'trap "" USR1; exec "$0"' "$VELLOR"
vt_wait_text "F10 = Quit"
vt_settle
kill -s USR1 "$(vt_pid)"
sleep 0.5
vt_running || vt_fail "an ignored SIGUSR1 ended the program"
vt_keys F10
vt_wait_text "Quit?"
vt_keys y
vt_wait_text "Press any key"
vt_keys x
vt_wait_exit
[ "$VT_RC" = 0 ] || vt_fail "exit status $VT_RC"
vt_expect_restored

# COLUMNS and LINES larger, and smaller, than the real 80x25 pane: the screen stands where it
# does without them, and no notice appears.
vt_start 80 25 -- "$VELLOR"
vt_wait_text " Welcome "
vt_settle
vt_dump > "$VT_WORK/plain-run"
for env in "COLUMNS=200 LINES=60" "LINES=20" "COLUMNS=70" "COLUMNS=80 LINES=24"; do
    read -r -a vars <<< "$env"
    vt_start 80 25 "${vars[@]}" -- "$VELLOR"
    vt_wait_text " Welcome "
    vt_settle
    vt_dump > "$VT_WORK/env-run"
    grep -q "at least" "$VT_WORK/plain" && vt_fail "$env: the size notice in an 80x25 pane"
    vt_expect_same_dump "$VT_WORK/plain-run" "$VT_WORK/env-run" "$env: the screen differs"
    # Clicks land as they would without the variables.
    vt_click 10 22 # " F1 = Index "
    vt_wait_text "═ Index ═"
    tmx resize-window -t vt -x 90 -y 27 # and a change of size is followed
    sleep 0.3
    vt_settle
    vt_geometry
    vt_expect_text 7 2 "╒ ESC = Back " "$env: the frame after growing to 90x27"
    vt_keys F10
    vt_wait_text "Quit?"
    vt_keys y
    vt_wait_text "Press any key"
    vt_keys x
    vt_wait_exit
    [ "$VT_RC" = 0 ] || vt_fail "$env: exit status $VT_RC"
    vt_expect_restored
done
echo "PASS"
