#!/usr/bin/env bash
# The tutorial with its shipped lessons in a real terminal: the start topic, three lessons on
# F8, a cross-reference followed with Tab and Enter and left again with Esc, a topic picked in
# the index with the arrows and Enter, then F10, y and one key: status 0, the terminal as before.
# Then a run that finds no help file.
set -euo pipefail
PROGRAM="$1"
source "$(dirname "$0")/tmux_lib.sh"

# 100x30 pane: the 80x25 screen starts at pane column 11, pane line 3; its row 2, the top
# border of the tutorial window, is pane line 4.
title_row() { screen_line 4; }

# usage: wait_for_title name [seconds]
wait_for_title() {
    local name="$1" limit=$(( ${2:-10} * 10 )) i=0
    until title_row | grep -F >/dev/null -- " $name "; do
        i=$((i + 1))
        [ "$i" -le "$limit" ] || fail "timed out waiting for the title '$name'"
        sleep 0.1
    done
}

press() { tm send-keys -t e2e "$@"; }

write_runner "$PROGRAM"
start_session "$E2E_WORK/run.sh"
wait_for_text "F10 = Quit"
wait_for_title "Welcome"
[ "$(screen_line 3 | cut -c11-12)" = "C>" ] || fail "no prompt at row 1, column 1"

press F8
wait_for_title "1. DOS and the prompt"
press F8
wait_for_title "2. Drives and disks"
press F8
wait_for_title "3. Files and file names"

# The lesson's first cross-reference leads to the glossary entry for files.
press Tab
sleep 0.3
press Enter
wait_for_title "File"
title_row | grep -F >/dev/null " 3. Files" && fail "still on the lesson after Enter on a reference"
press Escape
wait_for_title "3. Files and file names"

# The index opens on its first entry; one down is the second lesson.
press F1
wait_for_title "Index"
press Down
sleep 0.3
press Enter
wait_for_title "2. Drives and disks"

press F10
wait_for_text "Quit?  Are you sure? (Y/n)"
press y
wait_for_text "Press any key"
[ "$(screen_line 12 | cut -c11-16)" = "vellor" ] || fail "the closing notice does not start on row 10"
[ ! -e "$E2E_WORK/rc" ] || fail "the program ended before a key"

press x
wait_for_file "$E2E_WORK/rc"
[ "$(cat "$E2E_WORK/rc")" = 0 ] || fail "exit status $(cat "$E2E_WORK/rc")"
expect_terminal_restored
wait_for_text "AFTER-RUN"

# Without a help file anywhere it looks (a copy of the program alone in a directory, PATH only
# there): the error stands on row 10 with the places it looked in below, one key ends the run
# with status 1, and both lines are on standard error once the terminal is back.
new_server
rm -f "$E2E_WORK/rc" "$E2E_WORK/stty.before" "$E2E_WORK/stty.after"
lonely="$E2E_WORK/lonely"
mkdir -p "$lonely"
cp "$PROGRAM" "$lonely/vellor"
write_runner env "PATH=$lonely" "$(command -v bash)" -c 'cd "$1" && exec ./vellor 2> "$2"' run "$lonely" "$E2E_WORK/stderr"
start_session "$E2E_WORK/run.sh"
wait_for_text "Help window failed"
[ "$(screen_line 12 | cut -c11-32)" = "Help window failed.  2" ] || fail "no error on row 10"
press x
wait_for_file "$E2E_WORK/rc"
[ "$(cat "$E2E_WORK/rc")" = 1 ] || fail "exit status $(cat "$E2E_WORK/rc")"
real="$(cd "$lonely" && pwd -P)"
[ "$(cat "$E2E_WORK/stderr")" = "Help window failed.  2
cannot find VELLOR.OVL (looked in: $real/, $(dirname "$real")/share/vellor/)" ] ||
    fail "standard error: '$(cat "$E2E_WORK/stderr")'"
expect_terminal_restored
echo "PASS"
