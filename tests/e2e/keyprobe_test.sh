#!/usr/bin/env bash
# The key probe in a real terminal: each key becomes the PC key word a PC keyboard gives.
set -euo pipefail
KEYPROBE="$1"
source "$(dirname "$0")/tmux_lib.sh"

write_runner "$KEYPROBE"
start_session "$E2E_WORK/run.sh"
wait_for_text "q twice or Esc twice"

# tmux key name, expected word.
keys=(
    "F1 3B00" "F10 4400" "M-F1 6800" "Escape 011B" "Enter 1C0D" "y 1579" "Y 1559"
    "BTab 0F00" "C-Left 7300" "C-PPage 8400" "NPage 5100" "F12 8600" "C-Right 7400"
    "Home 4700" "Up 4800" "C-a 1E01" "M-x 2D00" "Tab 0F09" "S-F1 5400" "C-F10 6700"
)
for entry in "${keys[@]}"; do
    tm send-keys -t e2e "${entry% *}"
    # Wait for each word before the next key, so that a slow machine never sees Esc and the
    # following key arrive together (which a terminal cannot tell from Alt with that key).
    wait_for_text "key ${entry#* }"
done
# A left click at pane column 25, line 8: screen column 15, row 6 (the screen starts at 11, 3).
tm send-keys -t e2e -l $'\e[<0;25;8M'
tm send-keys -t e2e -l $'\e[<0;25;8m'
wait_for_text "click"

mapfile -t shown < <(screen_text | sed -E -n 's/^ *(key [0-9A-F]{4}).*$/\1/p; s/^ *(click .*[^ ]) *$/\1/p')
i=0
for entry in "${keys[@]}"; do
    want="key ${entry#* }"
    [ "${shown[$i]:-}" = "$want" ] || fail "key ${entry% *}: shown '${shown[$i]:-}', expected '$want'"
    i=$((i + 1))
done
[ "${shown[$i]:-}" = "click EF00 at column 15 row 6" ] || fail "click shown as '${shown[$i]:-}'"

tm send-keys -t e2e q
sleep 0.1
tm send-keys -t e2e q
wait_for_file "$E2E_WORK/rc"
[ "$(cat "$E2E_WORK/rc")" = 0 ] || fail "keyprobe exit status $(cat "$E2E_WORK/rc")"
expect_terminal_restored
echo "PASS"
