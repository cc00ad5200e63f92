#!/usr/bin/env bash
# Runs that cannot drive a terminal: standard output or input not a terminal, TERM unset or
# empty, a terminal type that cannot place the cursor, no controlling terminal. Each gives one
# line on standard error and status 1, and leaves the terminal it was started from untouched
# (nothing written to it, tty settings as before).
set -euo pipefail
VELLOR="$1"
CELLGRID="$2"
source "$(dirname "$0")/vt_lib.sh"

# usage: expect_refused what pattern-of-the-message VT_START-ARGUMENTS...
expect_refused() {
    local what="$1" pattern="$2"
    shift 2
    vt_start 90 27 "$@"
    vt_wait_exit
    [ "$VT_RC" = 1 ] || vt_fail "$what: exit status $VT_RC, expected 1"
    [ "$(wc -l < "$VT_WORK/stderr")" = 1 ] || vt_fail "$what: standard error is '$(cat "$VT_WORK/stderr")'"
    grep -q "^vellor: .*$pattern" "$VT_WORK/stderr" ||
        vt_fail "$what: message '$(cat "$VT_WORK/stderr")' does not say '$pattern'"
    vt_expect_restored
    # Between the runner's two lines nothing reached the terminal.
    if tr -d '\r' < "$VT_WORK/output" | grep >/dev/null $'\e'; then
        vt_fail "$what: the program wrote to the terminal: $(cat -v "$VT_WORK/output" | head -c 300)"
    fi
    echo "ok $what"
}

expect_refused "standard output to a file" "terminal" \
    -- sh -c 'exec "$0" > "$1"' "$VELLOR" "$VT_WORK/stdout"
[ ! -s "$VT_WORK/stdout" ] || vt_fail "standard output to a file: it got '$(cat -v "$VT_WORK/stdout")'"
expect_refused "standard input from /dev/null" "terminal" -- sh -c 'exec "$0" < /dev/null' "$VELLOR"
expect_refused "standard output to a pipe" "terminal" \
    -- bash -c 'set -o pipefail; "$0" | cat > /dev/null' "$VELLOR"
expect_refused "TERM unset" "TERM" -- env -u TERM "$VELLOR"
expect_refused "TERM empty" "TERM" TERM= -- "$VELLOR"
expect_refused "a terminal that cannot place the cursor" "cursor" TERM=dumb -- "$VELLOR"
expect_refused "an unknown terminal type" "no-such-term-xyz" TERM=no-such-term-xyz -- "$VELLOR"
if command -v setsid >/dev/null 2>&1; then
    expect_refused "no controlling terminal" "terminal" -- setsid -w "$VELLOR"
fi
echo "PASS"
