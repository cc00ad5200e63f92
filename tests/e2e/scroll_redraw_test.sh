#!/usr/bin/env bash
# The console moves scrolled windows in the terminal instead of drawing them again. After
# random line scrolls, pages, followed references and returns, the terminal must show exactly
# what a fresh full redraw shows, on every terminal kind; and a terminal that does not say it
# keeps left and right margins never receives margin codes.
set -euo pipefail
VELLOR="$1"
CELLGRID="$2"
source "$(dirname "$0")/vt_lib.sh"

region() { "$CELLGRID" "$VT_WORK/cells" dump 1 1 80 25; }

# usage: expect_frame WHAT: the window's frame is drawn whole, as any topic shows it
expect_frame() {
    local top bottom
    top="$(vt_text 7 2 66)"
    bottom="$(vt_text 7 22 66)"
    [[ "$top" == "╒ ESC = Back ═"*"═ F10 = Quit ╕" ]] || vt_fail "$1: top border '$top'"
    [[ "$bottom" == "╘ F1 = Index ═"*"╛" ]] || vt_fail "$1: bottom border '$bottom'"
    [[ "$bottom" != *"▒"* && "$bottom" != *"═ "*" ═"*"Page"* ]] || vt_fail "$1: bottom border '$bottom'"
}

# usage: try TERM [NAME=VALUE...]
try() {
    local term="$1" what="$*"
    shift
    vt_start 80 25 "TERM=$term" "$@" -- "$VELLOR"
    vt_wait_text "Welcome"
    vt_settle
    # The keys this terminal has: line moves always, pages and lessons where it sends them.
    local pages=()
    local k
    for k in PgDn PgUp PgDn F8 F7; do
        if [ -n "$(vt_key_sequence "$k")" ]; then pages+=("$k"); fi
    done
    # Into a long lesson first where the terminal has F8.
    if [ -n "$(vt_key_sequence F8)" ]; then
        for k in 1 2 3 4 5 6 7 8 9 10; do vt_keys F8; done
        vt_wait_text "10\\. Renaming"
    fi
    RANDOM=$((${#term} * 7919))
    local step n
    for step in $(seq 1 30); do
        case $((RANDOM % 10)) in
            0) vt_keys Tab Enter ;; # follow the next reference
            1) vt_keys Esc ;;       # and back
            2) [ "${#pages[@]}" = 0 ] || vt_keys "${pages[$((RANDOM % ${#pages[@]}))]}" ;;
            *)
                # Enough lines to reach the window's edge and scroll past it.
                k=Down
                [ $((RANDOM % 3)) != 0 ] || k=Up
                n=$((1 + RANDOM % 24))
                while [ "$n" -gt 0 ]; do
                    vt_keys "$k"
                    n=$((n - 1))
                done
                ;;
        esac
        if [ $((step % 15)) = 0 ]; then
            vt_settle
            region > "$VT_WORK/scrolled"
            # A change of size makes the program draw every cell anew at the same place.
            tmx resize-window -t vt -x 80 -y 26
            sleep 0.3
            vt_settle
            region > "$VT_WORK/redrawn"
            vt_expect_same_dump "$VT_WORK/redrawn" "$VT_WORK/scrolled" \
                "$what, step $step: the scrolled screen differs from a fresh redraw"
            # And the redraw itself is whole: the frame's corners and its top and bottom lines.
            expect_frame "$what, step $step"
            tmx resize-window -t vt -x 80 -y 25
            sleep 0.3
            vt_settle
        fi
    done
    vt_running || vt_fail "$what: the program ended"
    # The window did scroll by moving rows in the terminal (where it can).
    if [ -n "$(tput -T"$term" csr 2>/dev/null)" ]; then
        n="$(grep -ao $'\e\\[[0-9]*;[0-9]*r' "$VT_WORK/output" | wc -l)"
        [ "$n" -ge 20 ] || vt_fail "$what: only $n scrolls moved rows in the terminal"
    fi
    ! grep -aq $'\e\\[?69h' "$VT_WORK/output" || vt_fail "$what: margin codes sent to $term"
    vt_keys F10
    vt_wait_text "Quit?"
    vt_keys y
    vt_wait_text "Press any key"
    vt_keys x
    vt_wait_exit
    [ "$VT_RC" = 0 ] || vt_fail "$what: exit status $VT_RC"
    vt_expect_restored
}

# The margin question is asked once at start-up; an answer of "not recognised" (or none, as
# from tmux) leaves whole rows scrolling, and only an answer that the mode is known brings
# margin codes. (tmux has no margins: the screen is not compared after that.)
vt_start 80 25 -- "$VELLOR"
vt_wait_text "Welcome"
vt_settle
[ "$(grep -ao $'\e\\[?69\$p' "$VT_WORK/output" | wc -l)" = 1 ] || vt_fail "the margin question was not asked once"
tmx send-keys -t vt -l $'\e[?69;0$y'
vt_keys Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down
vt_settle
grep -aq $'\e\\[?69h' "$VT_WORK/output" && vt_fail "margin codes after an answer of not recognised"
grep -ao $'\e\\[[0-9]*;[0-9]*r' "$VT_WORK/output" >/dev/null || vt_fail "no line scrolls to look at"
tmx send-keys -t vt -l $'\e[?69;2$y'
vt_keys Down Down Down Down
vt_settle
grep -aq $'\e\\[?69h\e\\[[0-9]*;[0-9]*r\e\\[8;71s' "$VT_WORK/output" ||
    vt_fail "no margins for the text area after the terminal said it keeps them"
vt_running || vt_fail "the program ended"
kill -s TERM "$(vt_pid)"
vt_wait_exit

try xterm-256color
try xterm-256color NO_COLOR=1
try screen
try tmux-256color
try vt100
echo "PASS"
