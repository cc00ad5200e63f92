#!/usr/bin/env bash
# The tutorial under each kind of terminal a user may have: what the screen shows (prompt, frame
# characters, headers, topic text, scroll bar, shadow) in the colours or monochrome attributes
# that terminal can show, the index and the quit question, keys as that terminal sends them,
# and a clean exit with the terminal as before.
set -euo pipefail
VELLOR="$1"
CELLGRID="$2"
source "$(dirname "$0")/vt_lib.sh"

# name            TERM            locale   extra env   palette lines
cases=(
    "xterm-256color xterm-256color C.UTF-8 -           256     unicode"
    "xterm-8        xterm          C.UTF-8 -           ansi8   unicode"
    "screen         screen         C.UTF-8 -           ansi8   unicode"
    "tmux-256color  tmux-256color  C.UTF-8 -           256     unicode"
    "linux          linux          C.UTF-8 -           ansi8   unicode"
    "vt100          vt100          C.UTF-8 -           mono    unicode"
    "no-color       xterm-256color C.UTF-8 NO_COLOR=1  mono    unicode"
    "ascii-locale   xterm-256color C       -           256     acs"
    "vt100-ascii    vt100          POSIX   -           mono    acs"
)

# usage: attr COL ROW LEN COLOUR MONO [what]: the cells show the attribute the program picks
# for this terminal (the mono one on a terminal without colours).
attr() {
    if [ "$VT_PALETTE" = mono ]; then
        vt_expect_attr "$1" "$2" "$3" "$5" "$CASE: ${6:-}"
    else
        vt_expect_attr "$1" "$2" "$3" "$4" "$CASE: ${6:-}"
    fi
}

text() { vt_expect_text "$1" "$2" "$3" "$CASE: ${4:-text}"; }

# What went to the terminal uses only what its description offers, since tmux would show much
# that the real terminal would not: a repeat only with rep, 256 colours only where there are
# 256, no 24-bit colour without COLORTERM, no colour at all without colours, the alternate
# screen only with smcup, and nothing beyond ASCII in a locale that is not UTF-8.
check_output() {
    local o="$VT_WORK/output" term="$1"
    if ! tput -T"$term" rep >/dev/null 2>&1 && grep -aqE $'\e\\[[0-9]*b' "$o"; then
        vt_fail "$CASE: a repeat sequence sent to a terminal without rep"
    fi
    if [ "$VT_PALETTE" != 256 ] && grep -aqE '[34]8;5;' "$o"; then
        vt_fail "$CASE: 256-colour codes sent"
    fi
    grep -aqE '[34]8;2;' "$o" && vt_fail "$CASE: 24-bit colour codes sent without COLORTERM"
    local colours
    colours="$(grep -aoE $'\e\\[[0-9;]*m' "$o" | tr -d '\033[m' | tr ';' '\n' |
        grep -cE '^(3[0-8]|4[0-8]|9[0-7]|10[0-7])$' || true)"
    if [ "$VT_PALETTE" = mono ] && [ "$colours" != 0 ]; then
        vt_fail "$CASE: colour codes sent to a terminal shown in monochrome"
    fi
    if ! tput -T"$term" smcup >/dev/null 2>&1 && grep -aq $'\e\\[?1049h' "$o"; then
        vt_fail "$CASE: the alternate screen asked of a terminal without one"
    fi
    if [ "$lines" = acs ] && LC_ALL=C grep -aq $'[\x80-\xff]' "$o"; then
        vt_fail "$CASE: bytes beyond ASCII sent in a locale that is not UTF-8"
    fi
}

for entry in "${cases[@]}"; do
    read -r CASE term locale extra palette lines <<< "$entry"
    VT_PALETTE="$palette"
    envs=("TERM=$term" "LANG=$locale" "LC_ALL=$locale")
    [ "$extra" = - ] || envs+=("$extra")
    if [ "$lines" = unicode ]; then
        tl="╒" tr="╕" bl="╘" br="╛" hz="═" vt="│" dk="▒" lt="░" bk="█"
        up="↑" dn="↓" lf="←" rt="→"
    else
        # The terminal's line-drawing set has single lines and one shade only; where its
        # description lacks arrows and the block, curses shows their ASCII stand-ins.
        tl="┌" tr="┐" bl="└" br="┘" hz="─" vt="│" dk="▒" lt="▒" bk="#"
        up="^" dn="v" lf="<" rt=">"
    fi

    vt_start 90 27 "${envs[@]}" -- "$VELLOR"
    vt_wait_text "Welcome" 15
    vt_settle

    # The simulated prompt, top left, outside the window.
    text 1 1 "C>" "prompt"
    attr 1 1 2 0x07 0x07 "prompt"
    # The help frame of topic mode, columns 7..72, rows 2..22.
    text 7 2 "$tl" "top-left corner"
    text 72 2 "$tr" "top-right corner"
    text 7 22 "$bl" "bottom-left corner"
    text 72 22 "$br" "bottom-right corner"
    text 7 12 "$vt" "left border"
    text 20 2 "$hz" "top border"
    attr 7 2 1 0x13 0x07 "frame"
    attr 7 12 1 0x13 0x07 "frame"
    text 8 2 " ESC = Back " "top-left header"
    text 60 2 " F10 = Quit " "top-right header"
    text 8 22 " F1 = Index " "bottom-left header"
    text 35 2 " Welcome " "topic name header"
    text 62 22 "Page Down" "more header"
    attr 8 2 12 0x30 0x70 "header"
    attr 60 2 12 0x30 0x70 "header"
    attr 35 2 9 0x30 0x70 "topic name header"
    # Topic text in the 64x19 text area.
    text 8 3 " Welcome. This tutorial teaches you to work at a DOS command" "topic text"
    attr 8 3 64 0x1E 0x07 "topic text"
    # Vertical scroll bar on the right border: arrows, slider at the top, bar below.
    text 72 3 "$up" "scroll-bar up arrow"
    text 72 21 "$dn" "scroll-bar down arrow"
    attr 72 3 1 0x30 0x70 "scroll-bar arrow"
    text 72 4 " " "slider"
    attr 72 4 1 0x03 0x07 "slider"
    text 72 10 "$bk" "scroll bar"
    attr 72 10 1 0x13 0x07 "scroll bar"
    # The medium-shade shadow right of and below the frame.
    text 73 3 "$dk$dk" "right shadow"
    text 9 23 "$dk$dk$dk$dk" "bottom shadow"
    attr 73 3 2 0x07 0x07 "shadow"

    # F1: the index, with its own frame, light shadow and horizontal scroll bar.
    vt_keys F1
    vt_wait_text "[═q] Index [═q]"
    vt_settle
    text 36 2 " Index " "index header"
    text 8 2 " ESC = Back " "index top-left header"
    text 60 2 " F10 = Quit " "index top-right header"
    text 8 3 " 1. DOS and the prompt" "first index entry"
    text 8 22 "$lf" "index scroll-bar left arrow"
    text 71 22 "$rt" "index scroll-bar right arrow"
    text 73 3 "$lt$lt" "index shadow"
    attr 36 2 7 0x30 0x70 "index header"
    attr 9 3 22 0x3E 0x70 "selected index entry"
    attr 9 4 22 0x1E 0x07 "index entry"
    # F8 on the index leaves it; Esc goes back to the topic; F8 and F7 walk the lessons.
    vt_keys F8
    sleep 0.2
    vt_snap
    text 36 2 " Index " "index after F8"
    vt_keys Esc
    vt_wait_text " Welcome "
    vt_keys F8
    vt_wait_text "1. DOS and the prompt"
    vt_keys F8
    vt_wait_text "2. Drives and disks"
    # Alt-F1 (as xterm and its kin send it, a modifier in the sequence) goes back one place.
    tmx send-keys -t vt -l -- $'\e[1;3P'
    vt_wait_gone "2. Drives and disks"
    vt_wait_text "1. DOS and the prompt"
    vt_keys F7
    vt_wait_text "14. Start-up files; review"
    vt_settle
    text 26 2 " 14. Start-up files; review " "F7 from the first lesson"

    # F10: the quit question in a message window; n brings the window back as it was.
    vt_settle
    vt_dump > "$VT_WORK/before-quit"
    vt_keys F10
    vt_wait_text "Quit?  Are you sure? (Y/n)"
    vt_settle
    text 29 10 "Quit?  Are you sure? (Y/n)" "quit question"
    vt_keys n
    vt_wait_gone "Quit?"
    vt_settle
    vt_dump > "$VT_WORK/after-no"
    vt_expect_same_dump "$VT_WORK/before-quit" "$VT_WORK/after-no" \
        "$CASE: the window came back different after 'no'"
    vt_keys F10
    vt_wait_text "Quit?  Are you sure?"
    vt_keys y
    vt_wait_text "Press any key" 10
    vt_settle
    text 1 10 "vellor - an interactive tutorial for the DOS command line." "closing notice"
    attr 1 10 58 0x07 0x07 "closing notice"
    text 1 22 "Press any key . . ." "closing prompt"
    vt_running || vt_fail "$CASE: ended before the closing key"
    vt_keys x
    vt_wait_exit
    [ "$VT_RC" = 0 ] || vt_fail "$CASE: exit status $VT_RC"
    [ ! -s "$VT_WORK/stderr" ] || vt_fail "$CASE: wrote to standard error"
    vt_expect_restored
    check_output "$term"
    echo "ok $CASE"
done
echo "PASS"
