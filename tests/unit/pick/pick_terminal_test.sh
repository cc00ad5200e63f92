#!/usr/bin/env bash
# The pick list demo in a real pseudo-terminal: keys and clicks move the highlight over 100
# names, a second click on the highlighted name chooses it, and the demo reports that name.
set -euo pipefail
DEMO="$1"
source "$(dirname "$0")/../../e2e/tmux_lib.sh"

write_runner "$DEMO" "$E2E_WORK/result"
start_session "$E2E_WORK/run.sh"
# The 80 x 25 screen is centred in the 100 x 30 pane: screen column c is pane column c + 10,
# screen row r is pane line r + 2.
wait_for_text "Names"
wait_for_text "Lokaka 001"

press() {
    tm send-keys -t e2e "$1"
    sleep 0.2
}
click() {  # screen column, screen row
    local x=$(($1 + 10)) y=$(($2 + 2))
    tm send-keys -t e2e -l $'\e[<0;'"$x;$y"'M'
    tm send-keys -t e2e -l $'\e[<0;'"$x;$y"'m'
    sleep 0.2
}

# Text area columns 11..70 (four cells of 15), rows 6..15; 40 names a page, pkMaxFirst 61.
press Down   # 2
press Down   # 3
press Right  # 13
press NPage  # to the bottom-right corner of the page: 40
press NPage  # the page turns: first 41, corner 80
wait_for_text "080"
click 30 8   # column 2, row 3 of the page: 41 + 10 + 2 = 53
click 30 8   # the highlighted name again: chosen
wait_for_file "$E2E_WORK/rc"
[ "$(cat "$E2E_WORK/rc")" = 0 ] || fail "demo exit status $(cat "$E2E_WORK/rc")"
result="$(cat "$E2E_WORK/result")"
case "$result" in
    "command 3 choice 53 name "*" 053") ;;
    *) fail "unexpected outcome: $result" ;;
esac
expect_terminal_restored
echo "PASS: $result"
