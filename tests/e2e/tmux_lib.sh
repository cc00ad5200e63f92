# Helpers for the end-to-end tests: one private tmux server per test, a pane of a known size,
# and waits with a deadline so that a test fails instead of hanging.

if ! command -v tmux >/dev/null 2>&1; then
    echo "SKIP: tmux is not installed"
    exit 77
fi

E2E_SOCKET_BASE="vellor-e2e-$$-${RANDOM}"
E2E_SERVERS=0
E2E_SOCKET="$E2E_SOCKET_BASE-0"
E2E_WORK="$(mktemp -d)"
E2E_COLS=100
E2E_ROWS=30

e2e_cleanup() {
    local i
    for i in $(seq 0 "$E2E_SERVERS"); do
        tmux -L "$E2E_SOCKET_BASE-$i" kill-server >/dev/null 2>&1 || true
    done
    rm -rf "$E2E_WORK"
}
trap e2e_cleanup EXIT

tm() { tmux -L "$E2E_SOCKET" "$@"; }

fail() {
    echo "FAIL: $*"
    echo "--- screen ---"
    tm capture-pane -p -t e2e 2>/dev/null || true
    exit 1
}

# Ends the current tmux server and moves on to a fresh one, so that a new session never races
# with a server that is still shutting down.
new_server() {
    tm kill-server >/dev/null 2>&1 || true
    E2E_SERVERS=$((E2E_SERVERS + 1))
    E2E_SOCKET="$E2E_SOCKET_BASE-$E2E_SERVERS"
}

# Starts a session running a shell script; the pane stays after the script ends.
# usage: start_session script [cols rows]
start_session() {
    local script="$1" cols="${2:-$E2E_COLS}" rows="${3:-$E2E_ROWS}"
    tm -f /dev/null new-session -d -s e2e -x "$cols" -y "$rows" \
        "env LANG=C.UTF-8 LC_ALL=C.UTF-8 bash $script"
    tm set-option -t e2e remain-on-exit on >/dev/null
}

screen_text() { tm capture-pane -p -t e2e; }

# Line n (1-based) of the pane.
screen_line() { screen_text | sed -n "${1}p"; }

# usage: wait_for_text pattern [seconds]
wait_for_text() {
    local pattern="$1" limit=$(( ${2:-10} * 10 )) i=0
    until screen_text | grep >/dev/null -- "$pattern"; do
        i=$((i + 1))
        [ "$i" -le "$limit" ] || fail "timed out waiting for '$pattern'"
        sleep 0.1
    done
}

# usage: wait_for_file path [seconds]
wait_for_file() {
    local file="$1" limit=$(( ${2:-10} * 10 )) i=0
    until [ -s "$file" ]; do
        i=$((i + 1))
        [ "$i" -le "$limit" ] || fail "timed out waiting for $file"
        sleep 0.1
    done
}

# From the running tutorial to the closing notice: F10, then y to the quit question.
quit_tutorial() {
    wait_for_text "F10 = Quit"
    tm send-keys -t e2e F10
    wait_for_text "Are you sure"
    tm send-keys -t e2e y
    wait_for_text "Press any key"
}

pane_flag() { tm display-message -p -t e2e "#{$1}"; }

# The terminal is as the shell left it: same tty settings, main screen, no mouse reporting,
# cursor visible.
expect_terminal_restored() {
    [ -s "$E2E_WORK/stty.before" ] || fail "no tty settings recorded before the run"
    wait_for_file "$E2E_WORK/stty.after"
    cmp -s "$E2E_WORK/stty.before" "$E2E_WORK/stty.after" ||
        fail "tty settings changed: $(cat "$E2E_WORK/stty.before") -> $(cat "$E2E_WORK/stty.after")"
    [ "$(pane_flag alternate_on)" = 0 ] || fail "still on the alternate screen"
    [ "$(pane_flag mouse_any_flag)" = 0 ] || fail "mouse reporting left on"
    [ "$(pane_flag mouse_standard_flag)" = 0 ] || fail "mouse reporting left on"
    [ "$(pane_flag cursor_flag)" = 1 ] || fail "cursor left hidden"
    [ "$(pane_flag keypad_cursor_flag)" = 0 ] || fail "cursor keys left in application mode"
    screen_text | grep >/dev/null "BEFORE-RUN" || fail "the shell's screen was not restored"
}

# Writes a script that records the tty settings, runs a command with its pid saved, and keeps
# the exit status. usage: write_runner command...
write_runner() {
    {
        echo "stty -g > '$E2E_WORK/stty.before'"
        echo "echo BEFORE-RUN"
        printf "bash -c 'echo \$\$ > \"%s/pid\"; exec \"\$@\"' run" "$E2E_WORK"
        printf " %q" "$@"
        echo
        echo "echo \$? > '$E2E_WORK/rc'"
        echo "stty -g > '$E2E_WORK/stty.after'"
        echo "echo AFTER-RUN"
        echo "exec sleep 300"
    } > "$E2E_WORK/run.sh"
}
