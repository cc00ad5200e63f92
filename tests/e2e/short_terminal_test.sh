#!/usr/bin/env bash
# An 80x24 terminal, where most terminals open. The lessons draw nothing on the screen's last
# row, so the pane shows rows 1 to 24 exactly as an 80x25 pane shows them; while something
# drawn falls on row 25 (the sprite's glide at the end), the pane shows rows 2 to 25. Clicks
# land on the right cells. Below 80x24 a notice says how to leave, and F10 or Ctrl-C leaves
# with status 0 and the terminal as before.
set -euo pipefail
VELLOR="$1"
CELLGRID="$2"
source "$(dirname "$0")/vt_lib.sh"

# usage: snap_state NAME: the pane once settled, as VT_WORK/NAME.ROWS (rows of the pane)
snap_state() {
    vt_settle
    local h
    h="$(vt_flag pane_height)"
    "$CELLGRID" "$VT_WORK/cells" dump 1 1 80 "$h" > "$VT_WORK/$1.$h"
}

# The same walk in both sizes: the Welcome topic, the index, a lesson, the quit question.
walk() {
    vt_wait_text " Welcome "
    snap_state welcome
    vt_keys F1
    vt_wait_text "═ Index ═"
    snap_state index
    vt_keys Esc
    vt_wait_text "═ Welcome ═"
    vt_keys F8
    vt_wait_text "1. DOS and the prompt"
    snap_state lesson
    vt_keys F10
    vt_wait_text "Quit?"
    snap_state question
    vt_keys n
    vt_wait_gone "Quit?"
    vt_wait_text "1. DOS and the prompt"
    vt_settle
}

# The reference: an 80x25 pane. Row 25 shows nothing on any of these screens.
vt_start 80 25 -- "$VELLOR"
walk
vt_keys F10
vt_wait_text "Quit?"
vt_keys y
vt_wait_text "Press any key"
snap_state closing
for state in welcome index lesson question closing; do
    last="$(sed -n '49p;50p' "$VT_WORK/$state.25")"
    [ -z "$(sed -n 49p "$VT_WORK/$state.25" | tr -d ' ')" ] ||
        vt_fail "80x25, $state: row 25 shows '$(sed -n 49p "$VT_WORK/$state.25")'"
    sed -n 50p "$VT_WORK/$state.25" | tr ' ' '\n' | grep -v '^$' | grep -v >/dev/null '^\*/k/$' &&
        vt_fail "80x25, $state: row 25 has colours: $last"
done
vt_keys x
vt_wait_exit
[ "$VT_RC" = 0 ] || vt_fail "80x25: exit status $VT_RC"

# 80x24: the same screens, rows 1 to 24, nothing lost.
vt_start 80 24 -- "$VELLOR"
[ "$VT_OX" = 0 ] && [ "$VT_OY" = 0 ] || vt_fail "origin $VT_OX,$VT_OY in 80x24"
walk
for state in welcome index lesson question; do
    head -48 "$VT_WORK/$state.25" > "$VT_WORK/$state.want"
    vt_expect_same_dump "$VT_WORK/$state.want" "$VT_WORK/$state.24" "80x24, $state: rows 1 to 24"
done
vt_expect_text 1 1 "C>" "prompt in 80x24"

# Clicks: the first on a cross-reference places the cursor on it, the second follows it.
vt_expect_text 13 15 "prompt" "the cross-reference"
vt_click 14 15
sleep 0.3
vt_click 14 15
vt_wait_text "═ Command prompt ═"
vt_keys Esc
vt_wait_text "1. DOS and the prompt"
vt_settle
vt_click 66 2 # " F10 = Quit "
vt_wait_text "Quit?"
vt_keys n
vt_wait_gone "Quit?"

# The glide at the end passes along row 25: meanwhile the pane shows rows 2 to 25, the
# sprite's lower edge on its last line; afterwards the closing notice stands on row 10 again.
vt_keys F10
vt_wait_text "Quit?"
vt_keys y
seen=0
for _ in $(seq 1 400); do
    rows="$(tmx capture-pane -p -t vt)"
    if [ "$(sed -n 24p <<< "$rows" | grep -c '╘═╛')" = 1 ] &&
        [ "$(sed -n 23p <<< "$rows" | grep -c '╒═╕')" = 1 ]; then
        seen=1
        break
    fi
    grep -q "Press any key" <<< "$rows" && break
    sleep 0.01
done
[ "$seen" = 1 ] || vt_fail "the sprite's glide along row 25 never showed in the 24-row pane"
vt_wait_text "Press any key"
snap_state closing
head -48 "$VT_WORK/closing.25" > "$VT_WORK/closing.want"
vt_expect_same_dump "$VT_WORK/closing.want" "$VT_WORK/closing.24" "80x24, closing notice"
vt_keys x
vt_wait_exit
[ "$VT_RC" = 0 ] || vt_fail "80x24: exit status $VT_RC"
vt_expect_restored

# Below 80x24: the notice says how to leave, other keys do nothing, F10 leaves (status 0).
for size in "79 24" "80 23"; do
    read -r w h <<< "$size"
    vt_start "$w" "$h" -- "$VELLOR"
    vt_wait_text "at least 80x24"
    vt_wait_text "F10 or Ctrl-C leaves"
    vt_keys F1 Down Enter F2
    sleep 0.5
    vt_running || vt_fail "${w}x${h}: other keys ended the program"
    vt_keys F10
    vt_wait_exit
    [ "$VT_RC" = 0 ] || vt_fail "${w}x${h}: F10 from the notice: exit status $VT_RC"
    vt_expect_restored
done
# A narrow terminal shows the whole notice, wrapped; Ctrl-C leaves too.
vt_start 30 10 -- "$VELLOR"
vt_wait_text "Ctrl-C leaves"
vt_wait_text "least 80x24 (it is 30x10)"
tmx send-keys -t vt C-c
vt_wait_exit
[ "$VT_RC" = 0 ] || vt_fail "30x10: Ctrl-C from the notice: exit status $VT_RC"
vt_expect_restored

# Grown from too small to exactly 80x24, the lessons show and work.
vt_start 70 20 -- "$VELLOR"
vt_wait_text "at least 80x24"
tmx resize-window -t vt -x 80 -y 24
vt_wait_text " Welcome "
snap_state welcome
vt_expect_same_dump "$VT_WORK/welcome.want" "$VT_WORK/welcome.24" "80x24 after growing"
vt_keys F10
vt_wait_text "Quit?"
vt_keys y
vt_wait_text "Press any key"
vt_keys x
vt_wait_exit
[ "$VT_RC" = 0 ] || vt_fail "exit status $VT_RC after growing"
vt_expect_restored
echo "PASS"
