#!/bin/sh
# Runs the window demonstration in a detached tmux session (80x25), and checks that the screen
# (characters and colours) and the cursor after the three windows have closed are exactly as
# they were before they opened, and that the windows did show in between.
set -u
demo="$1"
sock="vellor-windemo-$$"
dir=$(mktemp -d)
trap 'tmux -L "$sock" kill-server 2>/dev/null; rm -rf "$dir"' EXIT

fail() { echo "window demo check: $*" >&2; exit 1; }
capture() { tmux -L "$sock" capture-pane -p -e -t demo; }
cursor() { tmux -L "$sock" display-message -p -t demo '#{cursor_x},#{cursor_y}'; }
# Waits until the pane shows a text (or, with -same FILE, equals FILE); at most ~10 s.
wait_for() {
    i=0
    while [ $i -lt 100 ]; do
        if [ "$1" = "-same" ]; then
            capture > "$dir/now" 2>/dev/null && cmp -s "$dir/now" "$2" && return 0
        else
            capture 2>/dev/null | grep -q -- "$1" && return 0
        fi
        sleep 0.1
        i=$((i + 1))
    done
    return 1
}

tmux -L "$sock" -f /dev/null new-session -d -s demo -x 80 -y 25 \
    "TERM=xterm-256color '$demo'; echo \$? > '$dir/rc'; sleep 30" || fail "tmux would not start"
tmux -L "$sock" set-option -t demo escape-time 0 >/dev/null 2>&1

wait_for "Press a key to open" || fail "the background never showed"
sleep 0.3
capture > "$dir/before"
cursor > "$dir/cursor_before"

tmux -L "$sock" send-keys -t demo Space
wait_for "Press a key to close" || fail "the windows never showed"
sleep 0.3
capture > "$dir/open"
grep -q "Third window" "$dir/open" || fail "the third window's header is missing"
grep -q "Second window" "$dir/open" || fail "the second window's header is missing"
grep -q "Written while" "$dir/open" || fail "text written into the covered window is missing"
cmp -s "$dir/open" "$dir/before" && fail "the screen did not change while the windows were open"

tmux -L "$sock" send-keys -t demo Space
if ! wait_for -same "$dir/before"; then
    diff "$dir/before" "$dir/now" >&2
    fail "the screen after closing differs from the screen before"
fi
cursor > "$dir/cursor_after"
cmp -s "$dir/cursor_before" "$dir/cursor_after" ||
    fail "cursor moved: $(cat "$dir/cursor_before") -> $(cat "$dir/cursor_after")"

tmux -L "$sock" send-keys -t demo Space
i=0
while [ ! -s "$dir/rc" ] && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
[ -s "$dir/rc" ] || fail "the demo did not end"
rc=$(cat "$dir/rc")
[ "$rc" = "0" ] || fail "the demo ended with exit code $rc"
echo "window demo check: passed"
