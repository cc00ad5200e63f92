#!/usr/bin/env bash
# Practice in a real terminal with the shipped lessons: lesson 3, scrolled a little; F2 opens
# its practice window; a task's command typed at the prompt is ticked at once; F2 leaves, and
# the lesson stands exactly as it was left. Then a click on " F10 = Back " leaves as well, the
# progress is still there on coming back, and the run ends with status 0.
set -euo pipefail
PROGRAM="$1"
source "$(dirname "$0")/tmux_lib.sh"

# 100x30 pane: the 80x25 screen starts at pane column 11, pane line 3, so screen row r is pane
# line r + 2 and screen column c is pane column c + 10.
pane_row() { screen_line $(( $1 + 2 )) | cut -c11-; }
title_row() { pane_row 2; }

# usage: wait_for_title name [seconds]
wait_for_title() {
    local name="$1" limit=$(( ${2:-10} * 10 )) i=0
    until title_row | grep -F >/dev/null -- " $name "; do
        i=$((i + 1))
        [ "$i" -le "$limit" ] || fail "timed out waiting for the title '$name'"
        sleep 0.1
    done
}

# usage: wait_for_row row text [seconds]: the screen row holds the text
wait_for_row() {
    local r="$1" text="$2" limit=$(( ${3:-10} * 10 )) i=0
    until pane_row "$r" | grep -F >/dev/null -- "$text"; do
        i=$((i + 1))
        [ "$i" -le "$limit" ] || fail "timed out waiting for '$text' on row $r"
        sleep 0.1
    done
}

# The rows of the lesson window (screen rows 2 to 22).
lesson_rows() { for r in $(seq 2 22); do pane_row "$r"; done; }

press() { tm send-keys -t e2e "$@"; }

# A left click on a screen cell, in the mouse protocol the program asked the terminal for.
click() {
    local x=$(( $1 + 10 )) y=$(( $2 + 2 )) bytes press release
    if [ "$(pane_flag mouse_sgr_flag)" = 1 ]; then
        press=$'\e'"[<0;$x;${y}M"
        release=$'\e'"[<0;$x;${y}m"
    else
        printf -v bytes '\\x%02x\\x%02x\\x%02x' 32 $((32 + x)) $((32 + y))
        printf -v press "\e[M$bytes"
        printf -v bytes '\\x%02x\\x%02x\\x%02x' 35 $((32 + x)) $((32 + y))
        printf -v release "\e[M$bytes"
    fi
    tm send-keys -t e2e -l -- "$press"
    sleep 0.15
    tm send-keys -t e2e -l -- "$release"
}
type_line() { tm send-keys -t e2e -l -- "$1"; tm send-keys -t e2e Enter; }

write_runner "$PROGRAM"
start_session "$E2E_WORK/run.sh"
wait_for_text "F10 = Quit"
for name in "1. DOS and the prompt" "2. Drives and disks" "3. Files and file names"; do
    press F8
    wait_for_title "$name"
done
press Down Down Down PgDn
sleep 0.5
lesson_rows > "$E2E_WORK/lesson.before"

press F2
wait_for_text "F5 = Start again"
title_row | grep -F >/dev/null " Practice: Files and file names " || fail "no exercise name in the frame"
title_row | grep -F >/dev/null " F2 = Back " || fail "no F2 = Back in the frame"
pane_row 3 | grep -F >/dev/null "► 1. Copy NOTES.TXT" || fail "task 1 is not marked as the current one"
pane_row 6 | grep -F >/dev/null " Task 1 of 3 " || fail "no status line"
pane_row 7 | grep -F >/dev/null "│C:\\>" || fail "no prompt on the simulated screen"
[ -z "$(pane_row 25 | tr -d ' ')" ] || fail "the window reaches the last row"
# The terminal's cursor stands after the prompt.
[ "$(pane_flag cursor_x)" = $(( 10 + 2 + 4 - 1 )) ] || fail "cursor in column $(pane_flag cursor_x)"
[ "$(pane_flag cursor_y)" = $(( 7 + 2 - 1 )) ] || fail "cursor on line $(pane_flag cursor_y)"

type_line "copy notes.txt holidayplan.text"
wait_for_row 3 "√ 1. Copy NOTES.TXT"
wait_for_row 6 "Task 1 done! Now task 2 of 3."
pane_row 4 | grep -F >/dev/null "► 2. List the files" || fail "task 2 is not marked after task 1"
screen_text | grep -F >/dev/null "1 file(s) copied" || fail "COPY did not report the copy"

press F2
wait_for_title "3. Files and file names"
sleep 0.5
lesson_rows > "$E2E_WORK/lesson.after"
diff "$E2E_WORK/lesson.before" "$E2E_WORK/lesson.after" > "$E2E_WORK/lesson.diff" ||
    fail "the lesson is not where it was left: $(cat "$E2E_WORK/lesson.diff")"

# Back in: the progress is kept; a click on " F10 = Back " (screen columns 67 to 78 of row 2)
# leaves again.
press F2
wait_for_text "F5 = Start again"
pane_row 3 | grep -F >/dev/null "√ 1. Copy NOTES.TXT" || fail "task 1 lost its tick"
click 70 2
wait_for_title "3. Files and file names"

press F10
wait_for_text "Quit?  Are you sure? (Y/n)"
press y
wait_for_text "Press any key"
press x
wait_for_file "$E2E_WORK/rc"
[ "$(cat "$E2E_WORK/rc")" = 0 ] || fail "exit status $(cat "$E2E_WORK/rc")"
expect_terminal_restored
echo "PASS"
