#!/usr/bin/env bash
# A scripted session under valgrind's memcheck in a real terminal: lessons, index, references,
# pages, the exercise message, the quit question, clicks and a resize, then quit. Memcheck must
# find no invalid access, no use of undefined values and no memory definitely lost.
# Skipped (status 77) without valgrind, and for a sanitizer build, which valgrind cannot run.
set -euo pipefail
VELLOR="$1"
CELLGRID="$2"
source "$(dirname "$0")/vt_lib.sh"

if ! command -v valgrind >/dev/null 2>&1; then
    echo "SKIP: valgrind is not installed"
    exit 77
fi
if ldd "$VELLOR" 2>/dev/null | grep >/dev/null -e asan -e ubsan; then
    echo "SKIP: a sanitizer build cannot run under valgrind"
    exit 77
fi

LOG="$VT_WORK/memcheck.log"
# The program runs many times slower: a press and its release must not reach it in one read.
VT_CLICK_GAP=0.5
# The program finds its help file beside the executable, not beside valgrind.
VT_CWD="$(dirname "$VELLOR")"
vt_start 90 27 -- valgrind --quiet --error-exitcode=99 --leak-check=full \
    --show-leak-kinds=definite --errors-for-leak-kinds=definite --track-origins=yes \
    --log-file="$LOG" "$VELLOR"

step() {
    vt_keys "$@"
    sleep 0.3
}
topic() {
    vt_wait_text "$1" 30
    vt_settle 30
}

topic " Welcome "
step F8 F8
topic "2. Drives and disks"
step Tab Enter
sleep 1
step Esc PgDn PgDn Down Down
step F1
topic "═ Index ═"
step End Enter
sleep 1
step Esc F9
topic "Contents"
step F2
topic "No exercise is available"
step x
topic "Contents"
vt_click 10 22
topic "═ Index ═"
vt_click 12 7
sleep 0.5
vt_click 12 7
vt_wait_gone "═ Index ═" 30
vt_settle 30
vt_click 40 10 2
sleep 0.5
vt_click 66 22
sleep 0.5
tmx resize-window -t vt -x 100 -y 30
sleep 1
tmx resize-window -t vt -x 90 -y 27
sleep 1
step F10
topic "Quit?"
step n
vt_wait_gone "Quit?" 30
step F10
topic "Quit?"
step y
vt_wait_text "Press any key" 60
vt_keys x
vt_wait_exit 60
if [ "$VT_RC" != 0 ]; then
    cat "$LOG"
    vt_fail "exit status $VT_RC under memcheck (99: memcheck found errors)"
fi
if grep -q "ERROR SUMMARY: [1-9]" "$LOG" || grep >/dev/null "definitely lost: [1-9]" "$LOG"; then
    cat "$LOG"
    vt_fail "memcheck reported errors"
fi
vt_expect_restored
echo "PASS"
