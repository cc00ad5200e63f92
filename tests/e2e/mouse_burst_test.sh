#!/usr/bin/env bash
# A click whose press and release reach the program in one read (a quick click while the
# program is busy, a slow connection, a terminal that writes both reports at once) counts as
# a click: on " F1 = Index " it opens the index, under xterm's and under screen's mouse reports.
# Curses hands over only the release of such a pair; the console makes it a whole click.
set -euo pipefail
VELLOR="$1"
CELLGRID="$2"
source "$(dirname "$0")/vt_lib.sh"

for term in xterm-256color screen; do
    vt_start 90 27 TERM="$term" -- "$VELLOR"
    vt_wait_text " Welcome "
    vt_settle
    x=$((10 + VT_OX))
    y=$((22 + VT_OY))
    if [ "$(vt_flag mouse_sgr_flag)" = 1 ]; then
        both=$'\e'"[<0;$x;${y}M"$'\e'"[<0;$x;${y}m"
    else
        printf -v xy '\\x%02x\\x%02x' $((32 + x)) $((32 + y))
        printf -v both "\\e[M\\x20$xy\\e[M\\x23$xy"
    fi
    tmx send-keys -t vt -l -- "$both"
    sleep 0.5
    vt_settle
    [[ "$(vt_text 7 2 66)" == *"═ Index ═"* ]] ||
        vt_fail "$term: a click delivered in one piece did not open the index"
    kill -s TERM "$(vt_pid)"
    vt_wait_exit
    vt_expect_restored
    echo "ok $term"
done
echo "PASS"
