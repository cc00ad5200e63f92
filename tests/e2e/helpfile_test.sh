#!/usr/bin/env bash
# The help file going wrong, before and while the program runs: missing, empty or garbage at
# start gives the window-failed notice; truncated while running gives the bell and keeps the
# topic on the screen when the next lesson or a reference cannot be loaded, and keeps the index
# when a topic chosen there cannot be; deleted while running changes nothing (the
# file stays open); overwritten in place with garbage never crashes; a file of only its header
# is found damaged before the lessons start. A run that met a fatal error ends with status 1,
# every other with 0, and the terminal is always restored.
set -euo pipefail
VELLOR="$1"
CELLGRID="$2"
OVL="$(dirname "$VELLOR")/VELLOR.OVL"
source "$(dirname "$0")/vt_lib.sh"
[ -s "$OVL" ] || vt_fail "no help file beside the program: $OVL"

# The program runs in a directory of its own with its own copy of the help file, which it
# finds there before the one beside the executable.
CWD="$VT_WORK/cwd"
mkdir -p "$CWD"
VT_CWD="$CWD"

start_with_copy() {
    cp "$OVL" "$CWD/VELLOR.OVL"
    vt_start 90 27 -- "$VELLOR"
    vt_wait_text " Welcome "
    vt_settle
}

# usage: expect_bells N what
expect_bells() {
    local i=0
    until [ "$(vt_bells)" -ge "$1" ]; do
        i=$((i + 1))
        [ "$i" -le 50 ] || vt_fail "$2: $(vt_bells) bell(s), expected $1"
        sleep 0.1
    done
}

# The closing notice, a key, status 0, nothing on standard error, the terminal as before.
expect_closing() {
    vt_wait_text "Press any key" 10
    vt_settle
    vt_expect_text 1 10 "vellor - an interactive tutorial" "$1: closing notice"
    vt_keys x
    vt_wait_exit
    [ "$VT_RC" = 0 ] || vt_fail "$1: exit status $VT_RC"
    [ ! -s "$VT_WORK/stderr" ] || vt_fail "$1: wrote to standard error"
    vt_expect_restored
}

quit_normally() {
    vt_keys F10
    vt_wait_text "Quit?"
    vt_keys y
    expect_closing "$1"
}

# Truncated while a topic is shown: the next topic cannot be loaded; the bell rings and the
# topic stays as it was (its text is not read again), until the user quits.
start_with_copy
vt_dump > "$VT_WORK/welcome"
truncate -s 2000 "$CWD/VELLOR.OVL"
vt_keys F8
expect_bells 1 "F8 after truncation"
vt_settle
vt_dump > "$VT_WORK/now"
vt_expect_same_dump "$VT_WORK/welcome" "$VT_WORK/now" "the topic after F8 on a truncated file"
quit_normally "F8 after truncation"

# Truncated, then a cross-reference followed inside the topic: the same, never a crash.
start_with_copy
truncate -s 2000 "$CWD/VELLOR.OVL"
vt_keys Tab Enter
expect_bells 1 "a cross-reference after truncation"
vt_settle
vt_running || vt_fail "ended after a cross-reference on a truncated file"
[[ "$(vt_text 7 2 66)" == *" Welcome "* ]] || vt_fail "the topic changed after a lost reference"
quit_normally "a cross-reference after truncation"

# Cut in half while running: the lessons (early in the file) still show; a topic chosen in the
# index from the lost half rings the bell and the index stays; Esc brings the old topic back,
# the lessons going on.
start_with_copy
vt_dump > "$VT_WORK/welcome"
size=$(stat -c %s "$CWD/VELLOR.OVL")
truncate -s $((size / 2)) "$CWD/VELLOR.OVL"
vt_keys F1
vt_wait_text "═ Index ═"
vt_keys End Enter
expect_bells 1 "a lost topic chosen in the index"
vt_settle
[[ "$(vt_text 7 2 66)" == *"═ Index ═"* ]] || vt_fail "the index closed after a lost topic"
vt_keys Esc
vt_wait_text " Welcome "
vt_settle
vt_dump > "$VT_WORK/now"
vt_expect_same_dump "$VT_WORK/welcome" "$VT_WORK/now" "the old topic after a lost one was chosen"
vt_keys F8
vt_wait_text "1. DOS and the prompt"
vt_keys F8
vt_wait_text "2. Drives and disks"
[ "$(vt_bells)" = 1 ] || vt_fail "the bell rang for topics still in the file"
quit_normally "a file cut in half"

# Deleted while running: the open file still serves every topic.
start_with_copy
rm "$CWD/VELLOR.OVL"
vt_keys F8
vt_wait_text "1. DOS and the prompt"
vt_keys F1
vt_wait_text "═ Index ═"
vt_keys F8 End Enter
sleep 0.5
vt_settle
[ "$(vt_bells)" = 0 ] || vt_fail "the bell rang after the file was deleted"
vt_running || vt_fail "ended after the file was deleted"
quit_normally "after deleting the file"

# Overwritten in place with garbage (the length unchanged): walk lessons, index, references
# and pages; whatever the garbage does, the program neither crashes nor hangs.
start_with_copy
size=$(stat -c %s "$CWD/VELLOR.OVL")
awk -v n="$size" 'BEGIN { srand(20261212); for (i = 0; i < n; i++) printf "%c", int(rand() * 256) }' \
    > "$VT_WORK/garbage"
dd if="$VT_WORK/garbage" of="$CWD/VELLOR.OVL" bs=1 seek=64 count=$((size - 64)) conv=notrunc \
    status=none
for key in F8 F8 Tab Enter PgDn F7 F1 Enter F9 Down Down Tab Enter Esc Esc F8; do
    vt_running || break
    tmx capture-pane -p -t vt | grep >/dev/null "Press any key" && break
    vt_keys "$key"
    sleep 0.05
done
# The lessons may have ended on a bad topic, and a key sent then may have closed the notice.
# Whatever moves (a glide to the closing notice) ends first.
vt_settle 20
if vt_running; then
    if ! tmx capture-pane -p -t vt | grep >/dev/null "Press any key"; then
        vt_keys F10
        vt_wait_text "Quit?"
        vt_keys y
    fi
    expect_closing "a help file overwritten with garbage"
else
    vt_wait_exit
    [ "$VT_RC" = 0 ] || vt_fail "garbage help file: exit status $VT_RC"
    [ ! -s "$VT_WORK/stderr" ] || vt_fail "garbage help file: wrote to standard error"
    vt_expect_restored
fi

# At start: no help file anywhere it is looked for (a copy of the program in a directory
# without one), an empty file, a file of garbage.
mkdir -p "$VT_WORK/bin"
cp "$VELLOR" "$VT_WORK/bin/vellor"
expect_window_failed() {
    vt_start 90 27 PATH=/usr/bin:/bin -- "$VT_WORK/bin/vellor"
    vt_wait_text "Help window failed." 10
    vt_settle
    [[ "$(vt_text 1 10 40)" == "Help window failed.  "[0-9]* ]] ||
        vt_fail "$1: row 10 is '$(vt_text 1 10 40)'"
    grep -q "Welcome" "$VT_WORK/plain" && vt_fail "$1: the lessons were shown"
    vt_keys x
    vt_wait_exit
    [ "$VT_RC" = 1 ] || vt_fail "$1: exit status $VT_RC"
    grep -q "^Help window failed\.  [0-9]" "$VT_WORK/stderr" ||
        vt_fail "$1: standard error says '$(cat "$VT_WORK/stderr")'"
    vt_expect_restored
}
rm -f "$CWD/VELLOR.OVL"
expect_window_failed "no help file"
: > "$CWD/VELLOR.OVL"
expect_window_failed "an empty help file"
cp "$VT_WORK/garbage" "$CWD/VELLOR.OVL"
expect_window_failed "a help file of garbage"
# Only the header: the window could be built over it, but the file is found damaged at once,
# before the sprite glides over a window that could show nothing.
head -c 100 "$OVL" > "$CWD/VELLOR.OVL"
vt_start 90 27 PATH=/usr/bin:/bin -- "$VT_WORK/bin/vellor"
vt_wait_text "is damaged" 10
vt_settle
damaged="$CWD/VELLOR.OVL is damaged (it ends after 100 bytes"
vt_expect_text 1 10 "${damaged:0:80}" "damaged notice"
grep -q "Welcome" "$VT_WORK/plain" && vt_fail "header only: the lessons were shown"
[ "$(vt_bells)" = 0 ] || vt_fail "header only: the bell rang"
vt_keys x
vt_wait_exit
[ "$VT_RC" = 1 ] || vt_fail "header only: exit status $VT_RC"
grep -q "^$damaged, its index needs [0-9]*): rebuild or reinstall it$" "$VT_WORK/stderr" ||
    vt_fail "header only: standard error '$(cat "$VT_WORK/stderr")'"
vt_expect_restored
echo "PASS"
