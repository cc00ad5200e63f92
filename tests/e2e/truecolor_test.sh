#!/usr/bin/env bash
# Where the terminal announces 24-bit colour (COLORTERM=truecolor or 24bit) the lessons show in
# the exact VGA colours, whatever the terminal's own palette: the topic text 0x1E as FFFF55 on
# 0000AA, the frame 0x13 as 00AAAA on 0000AA, the headers 0x30 as 000000 on 00AAAA.
set -euo pipefail
VELLOR="$1"
CELLGRID="$2"
source "$(dirname "$0")/vt_lib.sh"

for colorterm in truecolor 24bit; do
    vt_start 90 27 TERM=xterm-256color COLORTERM="$colorterm" -- "$VELLOR"
    vt_wait_text " Welcome "
    vt_settle
    for check in "9 3 8 #ffff55/#0000aa/- topic text" "7 12 1 #00aaaa/#0000aa/- frame" \
        "8 2 12 #000000/#00aaaa/- header" "1 1 2 #aaaaaa/#000000/- prompt"; do
        read -r x y len want what <<< "$check"
        got="$(vt_style "$x" "$y" "$len")"
        [ "$got" = "$want" ] || vt_fail "COLORTERM=$colorterm: $what at $x,$y is '$got', expected '$want'"
    done
    kill -s TERM "$(vt_pid)"
    vt_wait_exit
    vt_expect_restored
    echo "ok COLORTERM=$colorterm"
done
echo "PASS"
