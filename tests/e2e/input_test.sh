#!/usr/bin/env bash
# Input a terminal can deliver at awkward moments or in awkward shapes: keys typed while the
# sprite glides or a window explodes (kept, in order), garbage and cut-off escape sequences
# and mouse reports outside the screen (ignored), a key held down for hundreds of repeats
# (each one acted on), and a resize in the middle of an exploding window or under a message
# box (the screen is right afterwards).
set -euo pipefail
VELLOR="$1"
CELLGRID="$2"
source "$(dirname "$0")/vt_lib.sh"

region_dump() { "$CELLGRID" "$VT_WORK/cells" dump $((1 + VT_OY)) $((1 + VT_OX)) 80 25; }

# usage: raw BYTES...: each argument reaches the program on its own, with a pause after it
# longer than the time the program waits for the rest of an escape sequence.
raw() {
    local s
    for s in "$@"; do
        tmx send-keys -t vt -l -- "$s"
        sleep 0.1
    done
}

expect_topic() {
    vt_wait_text "$1"
    vt_settle
    [[ "$(vt_text 7 2 66)" == *"═ $1 ═"* ]] || vt_fail "$2: top border '$(vt_text 7 2 66)', expected '$1'"
}

# The screen as it stands equals the same screen drawn afresh (a resize away and back makes
# the program draw every cell): what scrolling sent left nothing behind.
expect_as_redrawn() {
    vt_dump > "$VT_WORK/kept"
    local size
    size="$(tmx display-message -p -t vt '#{pane_width} #{pane_height}')"
    tmx resize-window -t vt -x $((${size% *} + 1)) -y "${size#* }"
    sleep 0.2
    tmx resize-window -t vt -x "${size% *}" -y "${size#* }"
    sleep 0.2
    vt_settle
    vt_dump > "$VT_WORK/redrawn"
    vt_expect_same_dump "$VT_WORK/redrawn" "$VT_WORK/kept" "$1: the screen differs from a fresh drawing"
}

finish() {
    vt_keys F10
    vt_wait_text "Quit?"
    vt_keys y
    vt_wait_text "Press any key"
    vt_keys x
    vt_wait_exit
    [ "$VT_RC" = 0 ] || vt_fail "$1: exit status $VT_RC"
    [ ! -s "$VT_WORK/stderr" ] || vt_fail "$1: wrote to standard error"
    vt_expect_restored
}

# Keys typed during the first glide, before the window exists: all kept, in order (sixteen
# times F8 and then F7 from the start topic give lesson 1, after one round through all
# fourteen; a lost or reordered key gives another).
vt_start 90 27 -- "$VELLOR"
i=0
until tmx capture-pane -p -t vt | grep >/dev/null "╒═╕"; do
    i=$((i + 1))
    [ "$i" -le 200 ] || vt_fail "no glide seen"
    sleep 0.01
done
tmx capture-pane -p -t vt | grep >/dev/null "ESC = Back" && vt_fail "the window was there before the keys"
burst=""
for _ in $(seq 16); do burst+="$(vt_key_sequence F8)"; done
tmx send-keys -t vt -l -- "$burst$(vt_key_sequence F7)"
expect_topic "1. DOS and the prompt" "keys typed during the glide"

# A burst that opens the practice window (an exploding window), closes it and walks on, all
# typed before the first of them is drawn.
tmx send-keys -t vt -l -- "$(vt_key_sequence F2)$(vt_key_sequence F2)$(vt_key_sequence F8)$(vt_key_sequence F8)"
expect_topic "3. Files and file names" "a burst through the practice window"
# The quit question answered no, and a lesson key, in one burst.
tmx send-keys -t vt -l -- "$(vt_key_sequence F10)n$(vt_key_sequence F7)"
expect_topic "2. Drives and disks" "a burst through the quit question"
vt_running || vt_fail "ended after the bursts"

# Garbage: cut-off and unknown escape sequences, bytes that are no character, characters no
# key of the topic view acts on, control strings; then mouse reports outside the screen. The
# screen stays exactly as it was.
vt_dump > "$VT_WORK/before"
raw $'\e[' $'\e[1;' $'\eO' $'\e[1;5' $'\e[<0;1;' $'\e[M' $'\e[M!' $'\e[[' \
    $'\e[99999999999999999999~' $'\e[1;99Z' $'\e[200~' $'\e[?1;2c' $'\e]0;title\a' \
    $'\eP1$r0m\e\\' $'\e[38;5;1m' $'\e[<64;10;10M' $'\e[<35;10;10M' \
    $'\xff\xfe' $'\xc3' $'\xe2\x94' $'\x80\x81' $'\xc3\xa9' $'\xe2\x82\xac'
raw $'\e[<0;5000;5000M' $'\e[<0;5000;5000m' $'\e[<0;0;0M' $'\e[<0;0;0m' \
    $'\e[<2;91;28M' $'\e[<2;91;28m' $'\e[<0;1;1M' $'\e[<0;1;1m' $'\e[<0;90;27M' $'\e[<0;90;27m'
# A release with no press, and a press whose release never comes before the next key.
raw $'\e[<0;40;12m' $'\e[<0;2;2M'
sleep 0.3
vt_running || vt_fail "the program ended on garbage input"
vt_settle
vt_dump > "$VT_WORK/after"
vt_expect_same_dump "$VT_WORK/before" "$VT_WORK/after" "garbage input changed the screen"
vt_keys F8
expect_topic "3. Files and file names" "the first key after the garbage"

# A key held down: 300 Down arrows in one stream walk to the end of the topic; 300 Up arrows
# bring back exactly the first screen.
vt_keys F7
expect_topic "2. Drives and disks" "back a lesson"
vt_dump > "$VT_WORK/top"
down="$(vt_key_sequence Down)"
up="$(vt_key_sequence Up)"
burst=""
for _ in $(seq 300); do burst+="$down"; done
tmx send-keys -t vt -l -- "$burst"
vt_wait_text "Page Up"
vt_settle 15
vt_expect_text 54 22 "Page Up  " "more header at the end of the topic"
vt_expect_text 72 19 "█" "scroll bar above the slider at the end"
vt_expect_text 72 20 " " "slider at the end, just above the arrow"
expect_as_redrawn "the end of the topic reached line by line"
burst=""
for _ in $(seq 300); do burst+="$up"; done
tmx send-keys -t vt -l -- "$burst"
vt_wait_gone "Page Up"
vt_settle 15
vt_dump > "$VT_WORK/now"
vt_expect_same_dump "$VT_WORK/top" "$VT_WORK/now" "the topic after 300 downs and 300 ups"

# A resize while a window explodes: the practice window closes and the tutorial window is
# drawn again with its opening effect, while the terminal changes size. Afterwards the screen
# is the one from before, at the new place.
region_dump > "$VT_WORK/region.before"
for size in "100 30" "86 26" "90 27"; do
    read -r w h <<< "$size"
    vt_keys F2
    vt_wait_text "F5 = Start again"
    vt_settle
    tmx send-keys -t vt -l -- "$(vt_key_sequence F2)" \; resize-window -t vt -x "$w" -y "$h"
    sleep 0.2
    vt_settle
    vt_geometry
    region_dump > "$VT_WORK/region.now"
    vt_expect_same_dump "$VT_WORK/region.before" "$VT_WORK/region.now" \
        "after a resize to ${w}x${h} while the window opened"
done

# A resize under the quit question, then the answer no: the question is redrawn in place, and
# the window comes back as it was.
vt_keys F10
vt_wait_text "Quit?"
vt_settle
region_dump > "$VT_WORK/question.before"
tmx resize-window -t vt -x 110 -y 33
sleep 0.2
vt_settle
vt_geometry
region_dump > "$VT_WORK/question.now"
vt_expect_same_dump "$VT_WORK/question.before" "$VT_WORK/question.now" "the quit question after a resize"
tmx send-keys -t vt -l -- n \; resize-window -t vt -x 90 -y 27
vt_wait_gone "Quit?"
sleep 0.2
vt_settle
vt_geometry
region_dump > "$VT_WORK/region.now"
vt_expect_same_dump "$VT_WORK/region.before" "$VT_WORK/region.now" "the window after no and a resize"

# A resize while the sprite glides to the message window and back.
tmx send-keys -t vt -l -- "$(vt_key_sequence F10)" \; resize-window -t vt -x 96 -y 28
vt_wait_text "Quit?"
tmx send-keys -t vt -l -- n \; resize-window -t vt -x 90 -y 27
vt_wait_gone "Quit?"
sleep 0.2
vt_settle
vt_geometry
region_dump > "$VT_WORK/region.now"
vt_expect_same_dump "$VT_WORK/region.before" "$VT_WORK/region.now" "the window after resizes during glides"
finish "bad input"

# Scrolling line by line on terminals with fewer means (no repeat, other scroll sequences),
# down and back, against fresh drawings.
for term in vt100 linux; do
    vt_start 100 30 TERM="$term" -- "$VELLOR"
    vt_wait_text " Welcome "
    vt_keys F8
    expect_topic "1. DOS and the prompt" "$term: the first lesson"
    vt_dump > "$VT_WORK/top"
    burst=""
    for _ in $(seq 60); do burst+="$(vt_key_sequence Down)"; done
    tmx send-keys -t vt -l -- "$burst"
    vt_wait_text "Page Up"
    vt_settle
    expect_as_redrawn "$term: sixty lines down"
    burst=""
    for _ in $(seq 60); do burst+="$(vt_key_sequence Up)"; done
    tmx send-keys -t vt -l -- "$burst"
    vt_wait_gone "Page Up"
    vt_settle
    vt_dump > "$VT_WORK/now"
    vt_expect_same_dump "$VT_WORK/top" "$VT_WORK/now" "$term: the topic after sixty lines down and up"
    kill -s TERM "$(vt_pid)"
    vt_wait_exit
    vt_expect_restored
done
echo "PASS"
