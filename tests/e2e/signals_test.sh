#!/usr/bin/env bash
# Signals at every stage of a run: terminating and crash signals in the lesson loop, during the
# sprite's glides and under the quit question leave the terminal as it was (tty settings with
# echo and canonical input, main screen, cursor, no mouse reporting) and end the process by
# that signal; a stop and continue redraws the screen exactly; SIGWINCH without a new size,
# SIGPIPE and a lone SIGCONT change nothing; a terminal that goes away ends the program.
set -euo pipefail
VELLOR="$1"
CELLGRID="$2"
source "$(dirname "$0")/vt_lib.sh"

start_at_topic() {
    vt_start 90 27 -- "$VELLOR"
    vt_wait_text " Welcome "
    vt_settle
}

# usage: expect_killed_by SIGNAL what
expect_killed_by() {
    vt_wait_exit
    local want=$((128 + $(kill -l "$1")))
    [ "$VT_RC" = "$want" ] || vt_fail "$2: exit status $VT_RC, expected $want (killed by SIG$1)"
    vt_expect_restored
}

# Waits until the sprite (its top edge) shows while the tutorial window does not: a glide.
wait_for_glide() {
    local i=0
    until tmx capture-pane -p -t vt | grep >/dev/null "╒═╕" && ! tmx capture-pane -p -t vt | grep >/dev/null "ESC = Back"; do
        i=$((i + 1))
        [ "$i" -le 200 ] || vt_fail "no glide of the sprite seen"
        sleep 0.01
    done
}

# Terminating and crash signals in the lesson loop, after some moves.
for sig in TERM HUP INT QUIT SEGV BUS FPE ILL ABRT; do
    start_at_topic
    vt_keys F8 PgDn
    vt_settle
    kill -s "$sig" "$(vt_pid)"
    expect_killed_by "$sig" "SIG$sig in the lesson loop"
done

# While the screen scrolls line by line under a held key (the scrolling region narrowed).
down="$(vt_key_sequence Down)"
for pause in 0.05 0.15 0.3; do
    start_at_topic
    burst=""
    for _ in $(seq 300); do burst+="$down"; done
    tmx send-keys -t vt -l -- "$burst"
    sleep "$pause"
    kill -s TERM "$(vt_pid)"
    expect_killed_by TERM "SIGTERM while scrolling"
done

# During the first glide, before the window is drawn.
for sig in TERM INT HUP; do
    vt_start 90 27 -- "$VELLOR"
    wait_for_glide
    kill -s "$sig" "$(vt_pid)"
    expect_killed_by "$sig" "SIG$sig during the first glide"
done

# Under the quit question, and during the glide after it was answered yes.
start_at_topic
vt_keys F10
vt_wait_text "Quit?"
kill -s HUP "$(vt_pid)"
expect_killed_by HUP "SIGHUP under the quit question"

start_at_topic
vt_keys F10
vt_wait_text "Quit?"
vt_keys y
wait_for_glide
kill -s TERM "$(vt_pid)"
expect_killed_by TERM "SIGTERM during the last glide"

# SIGWINCH with the size unchanged, SIGPIPE, and SIGCONT without a stop: the screen stays
# exactly as it was.
start_at_topic
vt_keys F8
vt_settle
vt_dump > "$VT_WORK/before"
kill -s WINCH "$(vt_pid)"
kill -s PIPE "$(vt_pid)"
kill -s CONT "$(vt_pid)"
sleep 0.5
vt_running || vt_fail "SIGWINCH, SIGPIPE or SIGCONT ended the program"
vt_settle
vt_dump > "$VT_WORK/after"
vt_expect_same_dump "$VT_WORK/before" "$VT_WORK/after" "SIGWINCH, SIGPIPE or SIGCONT changed the screen"
vt_keys F8
vt_wait_text "2. Drives and disks"
kill -s TERM "$(vt_pid)"
expect_killed_by TERM "SIGTERM after SIGWINCH"

# The terminal goes away under the program (its window closed): it ends instead of spinning on
# a terminal that no longer answers.
start_at_topic
pid="$(vt_pid)"
tmx kill-pane -t vt 2>/dev/null || true
i=0
while kill -0 "$pid" 2>/dev/null && [[ "$(ps -o stat= -p "$pid" 2>/dev/null)" != Z* ]]; do
    i=$((i + 1))
    [ "$i" -le 50 ] || vt_fail "still running 5 s after its terminal was closed"
    sleep 0.1
done

# Stop and continue as a shell with job control does it: while stopped the shell has its
# terminal back; on fg the same screen comes back, cell for cell.
STOPS=0
suspend_and_resume() {
    STOPS=$((STOPS + 1))
    kill -s TSTP "$(vt_pid)"
    vt_wait_text "SUSPENDED-$STOPS"
    [ "$(vt_flag alternate_on)" = 0 ] || vt_fail "$1: stopped but still on the alternate screen"
    [ "$(vt_flag mouse_any_flag)" = 0 ] || vt_fail "$1: stopped with mouse reporting on"
    [ "$(vt_flag cursor_flag)" = 1 ] || vt_fail "$1: stopped with the cursor hidden"
    [[ "$(ps -o stat= -p "$(vt_pid)")" == T* ]] || vt_fail "$1: not stopped after SIGTSTP"
    [ "$(vt_flag scroll_region_upper) $(vt_flag scroll_region_lower)" = \
        "0 $(($(vt_flag pane_height) - 1))" ] || vt_fail "$1: stopped with a narrowed scrolling region"
    vt_keys Enter
    vt_wait_gone "SUSPENDED-$STOPS"
    # The shell's text goes as the program takes the terminal back; on a loaded machine its
    # modes may follow a moment later.
    local i=0
    until [ "$(vt_flag alternate_on) $(vt_flag mouse_any_flag)" = "1 1" ]; do
        i=$((i + 1))
        [ "$i" -le 50 ] || vt_fail "$1: not back on the alternate screen with mouse reporting"
        sleep 0.1
    done
}

# A reference: the screen after start-up with nothing typed.
start_at_topic
vt_dump > "$VT_WORK/start"
kill -s TERM "$(vt_pid)"
expect_killed_by TERM "the reference run"

VT_JOBCONTROL=1
# Stopped in the middle of the first glide: once continued, the run goes on to the same start.
vt_start 90 27 -- "$VELLOR"
wait_for_glide
suspend_and_resume "during the glide"
vt_wait_text " Welcome "
vt_settle
vt_dump > "$VT_WORK/now"
vt_expect_same_dump "$VT_WORK/start" "$VT_WORK/now" "the start-up screen after a stop during the glide"

# Stopped in the lesson loop, twice, and under the quit question.
vt_keys F8 Down Down Down PgDn
vt_settle
vt_dump > "$VT_WORK/before"
for round in 1 2; do
    suspend_and_resume "lesson loop, round $round"
    vt_settle
    vt_dump > "$VT_WORK/now"
    vt_expect_same_dump "$VT_WORK/before" "$VT_WORK/now" "the screen after stop and continue (round $round)"
done
# Stopped, the terminal resized meanwhile, continued: the same screen at the new place.
"$CELLGRID" "$VT_WORK/cells" dump $((1 + VT_OY)) $((1 + VT_OX)) 80 25 > "$VT_WORK/region.before"
STOPS=$((STOPS + 1))
kill -s TSTP "$(vt_pid)"
vt_wait_text "SUSPENDED-$STOPS"
tmx resize-window -t vt -x 110 -y 35
sleep 0.2
vt_keys Enter
vt_wait_gone "SUSPENDED-$STOPS"
vt_settle
vt_geometry
"$CELLGRID" "$VT_WORK/cells" dump $((1 + VT_OY)) $((1 + VT_OX)) 80 25 > "$VT_WORK/region.now"
vt_expect_same_dump "$VT_WORK/region.before" "$VT_WORK/region.now" "the screen after a resize while stopped"
tmx resize-window -t vt -x 90 -y 27
sleep 0.2
vt_settle
vt_geometry
# Stopped while the screen scrolls under a held key: the shell gets the whole screen, and once
# continued the scrolling ends on a screen that equals a fresh drawing of it.
burst=""
for _ in $(seq 200); do burst+="$(vt_key_sequence Down)"; done
tmx send-keys -t vt -l -- "$burst"
sleep 0.1
suspend_and_resume "while scrolling"
vt_settle
vt_dump > "$VT_WORK/kept"
tmx resize-window -t vt -x 91 -y 27
sleep 0.2
tmx resize-window -t vt -x 90 -y 27
sleep 0.2
vt_settle
vt_dump > "$VT_WORK/redrawn"
vt_expect_same_dump "$VT_WORK/redrawn" "$VT_WORK/kept" "after a stop while scrolling"
cp "$VT_WORK/kept" "$VT_WORK/before"
vt_keys F10
vt_wait_text "Quit?"
vt_settle
vt_dump > "$VT_WORK/question"
suspend_and_resume "quit question"
vt_settle
vt_dump > "$VT_WORK/now"
vt_expect_same_dump "$VT_WORK/question" "$VT_WORK/now" "the quit question after stop and continue"
vt_keys n
vt_wait_gone "Quit?"
vt_settle
vt_dump > "$VT_WORK/now"
vt_expect_same_dump "$VT_WORK/before" "$VT_WORK/now" "the window after answering no"
vt_keys F10
vt_wait_text "Quit?"
vt_keys y
vt_wait_text "Press any key"
vt_keys x
vt_wait_exit
[ "$VT_RC" = 0 ] || vt_fail "exit status $VT_RC after stops"
vt_expect_restored
echo "PASS"
