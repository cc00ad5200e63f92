#!/usr/bin/env bash
# A long run in a real terminal: thousands of random keys and clicks, in bursts as fast as a
# terminal delivers them, from a fixed seed so that a failure can be replayed. After every few
# bursts the program must still run, with its prompt and either its window or the exercise
# message on the screen, and now and then the screen must equal a fresh drawing of it; its
# memory must not grow once warmed up; at the end it quits cleanly.
#
#   SOAK_EVENTS  number of keys and clicks (default 2500)
#   SOAK_SEED    seed of the random choices (default 1212); a failure prints the seed to replay
set -euo pipefail
VELLOR="$1"
CELLGRID="$2"
EVENTS="${SOAK_EVENTS:-2500}"
SEED="${SOAK_SEED:-1212}"
source "$(dirname "$0")/vt_lib.sh"
echo "soak: $EVENTS events, seed $SEED"

soak_fail() {
    echo "replay with: SOAK_SEED=$SEED SOAK_EVENTS=$EVENTS"
    echo "last burst (as sent): $(printf '%q' "${LAST_BURST:-}")"
    vt_fail "$@"
}

# Every key the tutorial knows as xterm sends it, except F10 (quitting is answered by the first
# y or left click that follows); Esc stands only at the end of a burst (alone, not read
# together with what follows).
keys=()
for k in F1 F2 F3 F4 F5 F6 F7 F8 F9 F11 F12 Up Down Left Right Home End PgUp PgDn Ins Del Tab \
    BTab Enter Backspace; do
    keys+=("$(vt_key_sequence "$k")")
done
keys+=($'\e[1;5D' $'\e[1;5C' $'\e[1;5H' $'\e[1;5F' $'\e[5;5~' $'\e[6;5~' $'\e[1;3P' $'\e[1;2P'
    $'\e[1;2A' $'\e[1;2B' $'\e[1;3A' $'\e[3;5~' $'\e[2;2~')
for c in a b c d e f g h i j k l m n o p q r s t u v w x z A N Q 0 1 5 9 ' ' '.' '-' '?'; do
    keys+=("$c")
done
keys+=($'\x01' $'\x05' $'\x06' $'\x0b' $'\x10' $'\x12' $'\x13' $'\x18' $'\x19' $'\x1a')

RANDOM="$SEED"
next_key() { EVENT="${keys[$((RANDOM % ${#keys[@]}))]}"; }

# A click with the left or right button anywhere on the screen or just outside it, but not on
# the " F10 = Quit " hot spot: PRESS and RELEASE. They go out in separate bursts, as from a
# hand on a real mouse: curses hands over only the release of a pair it reads at once.
next_click() {
    local x=$((RANDOM % 84 - 1)) y=$((RANDOM % 27)) b=$(((RANDOM % 4 == 0) * 2))
    if [ "$y" = 2 ] && [ "$x" -ge 58 ] && [ "$x" -le 73 ]; then x=$((x - 20)); fi
    x=$((x + VT_OX))
    y=$((y + VT_OY))
    [ "$x" -ge 1 ] || x=1
    [ "$y" -ge 1 ] || y=1
    PRESS=$'\e'"[<$b;$x;${y}M"
    RELEASE=$'\e'"[<$b;$x;${y}m"
}

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$(vt_pid)/status"; }

# Under AddressSanitizer freed memory is held back on purpose, so the resident size grows by
# design; the sanitizer's own leak check at exit stands in for the memory check there.
sanitized=0
if ldd "$VELLOR" 2>/dev/null | grep >/dev/null asan || nm -C "$VELLOR" 2>/dev/null | grep >/dev/null __asan_init; then
    sanitized=1
fi

vt_start 90 27 -- "$VELLOR"
vt_wait_text " Welcome "
vt_settle
esc="$(vt_key_sequence Esc)"
sent=0
bursts=0
rss_warm=""
rss_max=0
release=""
while [ "$sent" -lt "$EVENTS" ]; do
    # A burst: the release of the last burst's click, up to a dozen keys with perhaps the press
    # of a new click among them, perhaps Esc at the end.
    LAST_BURST="$release"
    release=""
    n=$((RANDOM % 12 + 1))
    click_at=$((RANDOM % (2 * n)))
    for i in $(seq "$n"); do
        next_key
        LAST_BURST+="$EVENT"
        if [ "$i" = "$click_at" ]; then
            next_click
            LAST_BURST+="$PRESS"
            release="$RELEASE"
            sent=$((sent + 1))
        fi
    done
    sent=$((sent + n))
    [ $((RANDOM % 6)) != 0 ] || { LAST_BURST+="$esc"; sent=$((sent + 1)); }
    tmx send-keys -t vt -l -- "$LAST_BURST"
    sleep 0.06
    bursts=$((bursts + 1))
    if [ $((bursts % 25)) = 0 ]; then
        vt_running || soak_fail "the program ended after $sent events (status $(cat "$VT_WORK/rc" 2>/dev/null))"
        vt_settle 20
        vt_expect_text 1 1 "C>" "the prompt after $sent events"
        if grep -q "F5 = Start again" "$VT_WORK/plain"; then
            [ "$(vt_text 1 2 1)$(vt_text 78 23 1)" = "╒╛" ] ||
                soak_fail "after $sent events the practice window's frame is not whole"
        elif ! grep -q "No exercise is available" "$VT_WORK/plain"; then
            [ "$(vt_text 7 2 1)$(vt_text 72 22 1)" = "╒╛" ] ||
                soak_fail "after $sent events neither the window's frame nor the exercise message shows"
        fi
        rss="$(rss_kb)"
        [ "$rss" -le "$rss_max" ] || rss_max="$rss"
        if [ -z "$rss_warm" ] && [ "$sent" -ge $((EVENTS / 4)) ]; then rss_warm="$rss_max"; fi
        # Now and then: what the terminal shows equals a fresh drawing of the same screen.
        if [ $((bursts % 100)) = 0 ]; then
            vt_dump > "$VT_WORK/kept"
            tmx resize-window -t vt -x 91 -y 27
            sleep 0.2
            tmx resize-window -t vt -x 90 -y 27
            sleep 0.2
            vt_settle 20
            vt_dump > "$VT_WORK/redrawn"
            if ! cmp -s "$VT_WORK/kept" "$VT_WORK/redrawn"; then
                echo "replay with: SOAK_SEED=$SEED SOAK_EVENTS=$EVENTS"
                vt_expect_same_dump "$VT_WORK/redrawn" "$VT_WORK/kept" \
                    "after $sent events the screen differs from a fresh drawing of it"
            fi
        fi
    fi
done

[ -z "$release" ] || tmx send-keys -t vt -l -- "$release"
vt_settle 20
vt_running || soak_fail "the program ended at the end of the run"
rss="$(rss_kb)"
[ "$rss" -le "$rss_max" ] || rss_max="$rss"
echo "soak: $sent events in $bursts bursts; resident memory ${rss_warm:-?} kB after a quarter, at most $rss_max kB"
if [ "$sanitized" = 0 ] && [ -n "$rss_warm" ] && [ "$rss_max" -gt $((rss_warm + 1024)) ]; then
    soak_fail "memory grew from $rss_warm kB to $rss_max kB"
fi

# Close the exercise message or the practice window if one shows, then quit.
if grep -q "No exercise is available" "$VT_WORK/plain"; then
    vt_keys x
    vt_wait_gone "No exercise is available"
fi
if grep -q "F5 = Start again" "$VT_WORK/plain"; then
    vt_keys F2
    vt_wait_gone "F5 = Start again"
fi
vt_keys F10
vt_wait_text "Quit?"
vt_keys y
vt_wait_text "Press any key" 10
vt_keys x
vt_wait_exit 20
[ "$VT_RC" = 0 ] || soak_fail "exit status $VT_RC"
[ ! -s "$VT_WORK/stderr" ] || soak_fail "wrote to standard error"
vt_expect_restored
echo "PASS"
