#!/usr/bin/env bash
# Where the 80x25 screen stands in terminals of other sizes: centred in a larger one with the
# rest blank and clicks landing on the right cells; a notice in a smaller one, keys ignored
# meanwhile, and the same screen as before once it is large enough again.
set -euo pipefail
VELLOR="$1"
CELLGRID="$2"
source "$(dirname "$0")/vt_lib.sh"

# The pane outside the 80x25 screen is blank.
expect_margins_blank() {
    local size w h
    size="$(tmx display-message -p -t vt '#{pane_width} #{pane_height}')"
    w="${size% *}" h="${size#* }"
    {
        "$CELLGRID" "$VT_WORK/cells" rows 1 1 "$w" "$VT_OY"
        "$CELLGRID" "$VT_WORK/cells" rows $((VT_OY + 26)) 1 "$w" $((h - VT_OY - 25))
        "$CELLGRID" "$VT_WORK/cells" rows $((VT_OY + 1)) 1 "$VT_OX" 25
        "$CELLGRID" "$VT_WORK/cells" rows $((VT_OY + 1)) $((VT_OX + 81)) $((w - VT_OX - 80)) 25
    } > "$VT_WORK/margins"
    if grep -q '[^ ]' "$VT_WORK/margins"; then
        vt_fail "something drawn outside the 80x25 screen in a ${w}x${h} pane"
    fi
}

# The 80x25 screen alone, as it looks.
region_dump() { "$CELLGRID" "$VT_WORK/cells" dump $((1 + VT_OY)) $((1 + VT_OX)) 80 25; }

# usage: expect_topic NAME: the topic's name stands in the top border
expect_topic() {
    vt_wait_text "$1"
    vt_settle
    [[ "$(vt_text 7 2 66)" == *"═ $1 ═"* ]] || vt_fail "top border: '$(vt_text 7 2 66)', expected topic '$1'"
}

# A terminal larger than 80x25: the screen centred, the margins blank.
vt_start 120 40 -- "$VELLOR"
vt_wait_text " Welcome "
vt_settle
[ "$VT_OX" = 20 ] && [ "$VT_OY" = 7 ] || vt_fail "origin $VT_OX,$VT_OY in 120x40"
vt_expect_text 1 1 "C>" "prompt"
vt_expect_text 7 2 "╒ ESC = Back " "top-left of the frame"
vt_expect_text 72 22 "╛" "bottom-right corner"
expect_margins_blank
# The text cursor shows on the first character of the topic, at its place in the pane.
[ "$(vt_flag cursor_flag)" = 1 ] || vt_fail "the text cursor is hidden in help mode"
vt_cursor_at 9 3 ||
    vt_fail "cursor at pane $(vt_flag cursor_x),$(vt_flag cursor_y) (from 0), expected column 9 row 3"

# Clicks land on the cells under the pointer: the frame's hot spots and the index items.
vt_click 10 22 # " F1 = Index "
vt_wait_text "═ Index ═"
vt_settle
vt_click 12 7 # "5. Wildcards": the first click moves the highlight there
vt_wait_for vt_has_attr 9 7 22 0x3E || vt_expect_attr 9 7 22 0x3E "the clicked index entry"
vt_click 12 7 # a click on the highlighted entry chooses it
expect_topic "5. Wildcards"
vt_click 30 2 # the title area: the contents topic
expect_topic "Contents"
vt_click 10 2 # " ESC = Back "
expect_topic "5. Wildcards"
vt_click 66 22 # "Page Down" in the bottom border
vt_wait_text "Page Up"
vt_settle
vt_expect_text 54 22 "Page Up" "more header after paging down"
vt_click 57 22 # "Page Up"
vt_wait_gone "Page Up"
vt_settle
vt_dump > "$VT_WORK/top"
# Clicks in the margins, left, right, above and below the screen, change nothing.
for pos in "-5 10" "90 12" "40 -3" "40 30"; do
    read -r x y <<< "$pos"
    vt_click "$x" "$y"
    vt_click "$x" "$y" 2
done
sleep 0.3
vt_settle
vt_dump > "$VT_WORK/after-margins"
vt_expect_same_dump "$VT_WORK/top" "$VT_WORK/after-margins" "clicks outside the screen changed it"

# Clicks in the text: on a cross-reference the first puts the cursor on it, the second follows
# it; the right button goes back.
vt_keys F9
expect_topic "Contents"
vt_expect_attr 11 7 21 0x1F "the cross-reference to lesson 3"
vt_click 14 7
vt_wait_for vt_cursor_at 14 7 ||
    vt_fail "after a click on column 14 row 7 the cursor is at pane $(vt_flag cursor_x),$(vt_flag cursor_y)"
[[ "$(vt_text 7 2 66)" == *"═ Contents ═"* ]] || vt_fail "the first click on a reference followed it"
vt_click 14 7
expect_topic "3. Files and file names"
vt_click 40 12 2
expect_topic "Contents"
vt_keys Esc
expect_topic "5. Wildcards"

# Other sizes while running: odd margins round down, and the screen follows each resize.
region_dump > "$VT_WORK/region.before"
for size in "81 26 0 0" "83 28 1 1" "97 31 8 3"; do
    read -r w h ox oy <<< "$size"
    tmx resize-window -t vt -x "$w" -y "$h"
    sleep 0.2
    vt_settle
    vt_geometry
    [ "$VT_OX" = "$ox" ] && [ "$VT_OY" = "$oy" ] || vt_fail "origin $VT_OX,$VT_OY in ${w}x${h}"
    region_dump > "$VT_WORK/region.now"
    vt_expect_same_dump "$VT_WORK/region.before" "$VT_WORK/region.now" "screen after resizing to ${w}x${h}"
    expect_margins_blank
done

# Too small: a notice, nothing of the program's screen, and keys do nothing meanwhile.
tmx resize-window -t vt -x 79 -y 30
vt_wait_text "at least 80x24"
vt_wait_gone "5. Wildcards"
vt_keys F8 F8 PgDn
tmx resize-window -t vt -x 100 -y 23
vt_wait_text "at least 80x24"
tmx resize-window -t vt -x 90 -y 27
vt_wait_gone "at least 80x24"
vt_settle
vt_geometry
region_dump > "$VT_WORK/region.now"
vt_expect_same_dump "$VT_WORK/region.before" "$VT_WORK/region.now" \
    "screen after the terminal was too small for a while"
vt_running || vt_fail "the program ended"

# Sizes far off: a single cell, a single row or column, and a very large terminal.
for size in "1 1" "2 1" "1 30" "200 1" "10 3" "300 100"; do
    read -r w h <<< "$size"
    tmx resize-window -t vt -x "$w" -y "$h"
    sleep 0.15
    vt_running || vt_fail "ended when the terminal became ${w}x${h}"
done
vt_settle
vt_geometry
region_dump > "$VT_WORK/region.now"
vt_expect_same_dump "$VT_WORK/region.before" "$VT_WORK/region.now" "screen in a 300x100 terminal"
expect_margins_blank

# Several resizes in quick succession, as when a window edge is dragged.
for w in 85 95 70 110 88 91; do
    tmx resize-window -t vt -x "$w" -y 30
    sleep 0.02
done
sleep 0.3
vt_settle
vt_geometry
region_dump > "$VT_WORK/region.now"
vt_expect_same_dump "$VT_WORK/region.before" "$VT_WORK/region.now" "screen after a quick run of resizes"
expect_margins_blank

# The buttons answer the windows: the practice window ignores a click off its exit hot spots
# and leaves on one on " F2 = Back ", the right button says no to the quit question and the
# left one yes; a click ends the closing notice.
vt_keys F2
vt_wait_text "F5 = Start again"
vt_click 5 5 2
vt_click 40 15
sleep 0.3
vt_settle
[[ "$(vt_text 1 2 78)" == *" F2 = Back "* ]] || vt_fail "a click off the hot spots closed the practice window"
vt_click 5 2
vt_wait_gone "F5 = Start again"
vt_settle
region_dump > "$VT_WORK/region.now"
vt_expect_same_dump "$VT_WORK/region.before" "$VT_WORK/region.now" "the window after the practice window"
vt_click 66 2 # " F10 = Quit "
vt_wait_text "Quit?"
vt_click 40 20 2
vt_wait_gone "Quit?"
vt_settle
region_dump > "$VT_WORK/region.now"
vt_expect_same_dump "$VT_WORK/region.before" "$VT_WORK/region.now" "the window after a right click on the question"
vt_keys F10
vt_wait_text "Quit?"
vt_click 40 20
vt_wait_text "Press any key"
vt_settle
vt_click 40 20
vt_wait_exit
[ "$VT_RC" = 0 ] || vt_fail "exit status $VT_RC"
vt_expect_restored

# Started in a terminal that is too small: the notice first, the lessons once it grows to
# exactly 80x25.
vt_start 60 20 -- "$VELLOR"
vt_wait_text "at least 80x24"
sleep 1.5
vt_snap
grep -q "Welcome" "$VT_WORK/plain" && vt_fail "the lessons were drawn in a 60x20 terminal"
tmx resize-window -t vt -x 80 -y 25
vt_wait_text " Welcome "
vt_settle
vt_geometry
vt_expect_text 1 1 "C>" "prompt at 80x25"
vt_expect_text 7 2 "╒ ESC = Back " "frame at 80x25"
vt_expect_text 8 3 " Welcome. This tutorial" "topic text at 80x25"
vt_keys F10
vt_wait_text "Quit?"
vt_keys y
vt_wait_text "Press any key"
vt_keys x
vt_wait_exit
[ "$VT_RC" = 0 ] || vt_fail "exit status $VT_RC"
vt_expect_restored
echo "PASS"
