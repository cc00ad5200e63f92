#!/usr/bin/env bash
# Where the terminal announces 24-bit colour (COLORTERM=truecolor or 24bit) the lessons show in
# the exact VGA colours, whatever the terminal's own palette: the topic text 0x1E as FFFF55 on
# 0000AA, the frame 0x13 as 00AAAA on 0000AA, the headers 0x30 as 000000 on 00AAAA. NO_COLOR
# (when not empty) and a terminal without colours still give the monochrome attributes.
set -euo pipefail
VELLOR="$1"
CELLGRID="$2"
source "$(dirname "$0")/vt_lib.sh"

# name            environment                                         exact colours
cases=(
    "truecolor      TERM=xterm-256color COLORTERM=truecolor             yes"
    "24bit          TERM=xterm-256color COLORTERM=24bit                 yes"
    "8-colour-term  TERM=xterm COLORTERM=truecolor                      yes"
    "empty-NO_COLOR TERM=xterm-256color COLORTERM=truecolor NO_COLOR=   yes"
    "NO_COLOR       TERM=xterm-256color COLORTERM=truecolor NO_COLOR=1  no"
    "no-colours     TERM=vt100 COLORTERM=truecolor                      no"
)
for entry in "${cases[@]}"; do
    read -r name env1 env2 env3 exact <<< "$entry"
    [ "$exact" != "" ] || { exact="$env3"; env3=""; }
    envs=("$env1" "$env2")
    [ -z "$env3" ] || envs+=("$env3")
    vt_start 90 27 "${envs[@]}" -- "$VELLOR"
    vt_wait_text " Welcome "
    vt_settle
    if [ "$exact" = yes ]; then
        checks=("9 3 8 #ffff55/#0000aa/- topic text" "7 12 1 #00aaaa/#0000aa/- frame"
            "8 2 12 #000000/#00aaaa/- header" "1 1 2 #aaaaaa/#000000/- prompt")
    else
        # NO_COLOR, or a terminal without colours, wins: the monochrome attributes.
        checks=("9 3 8 d/d/- topic text" "8 2 12 d/d/R header")
    fi
    for check in "${checks[@]}"; do
        read -r x y len want what <<< "$check"
        got="$(vt_style "$x" "$y" "$len")"
        [ "$got" = "$want" ] || vt_fail "$name: $what at $x,$y is '$got', expected '$want'"
    done
    kill -s TERM "$(vt_pid)"
    vt_wait_exit
    vt_expect_restored
    echo "ok $name"
done
echo "PASS"
