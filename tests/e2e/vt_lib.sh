# Shared by the terminal end-to-end tests: the built program in a private tmux server, with a
# chosen terminal type, locale, environment and pane size; keys sent as the chosen terminal
# sends them; cells read back with their colours; and checks that the terminal is as before.
#
# A test sets VELLOR (the program) and CELLGRID (tests/e2e/cellgrid) and sources this file.
# Screen positions are the program's: column 1..80 first, then row 1..25, counted from the
# top-left corner of the 80x25 screen wherever the program placed it in the pane.

if ! command -v tmux >/dev/null 2>&1; then
    echo "SKIP: tmux is not installed"
    exit 77
fi

VT_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
VT_SOCKET="vellor-vt-$$-${RANDOM}-0"
VT_STARTS=0
VT_WORK="$(mktemp -d)"
VT_TERM=xterm-256color # the terminal type of the last vt_start
VT_PALETTE=256
VT_OX=0
VT_OY=0

# Ends the current tmux server and removes its socket, which the server leaves behind.
vt_stop_server() {
    tmux -L "$VT_SOCKET" kill-server >/dev/null 2>&1 || true
    rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$VT_SOCKET"
}

vt_cleanup() {
    vt_stop_server
    rm -rf "$VT_WORK"
}
trap vt_cleanup EXIT

tmx() { tmux -L "$VT_SOCKET" "$@"; }

vt_fail() {
    echo "FAIL: $*"
    if tmx has-session -t vt 2>/dev/null; then
        echo "--- pane ($(tmx display-message -p -t vt '#{pane_width}x#{pane_height}')) ---"
        tmx capture-pane -p -t vt 2>/dev/null || true
    fi
    if [ -s "$VT_WORK/stderr" ]; then
        echo "--- standard error ---"
        head -c 4000 "$VT_WORK/stderr"
    fi
    exit 1
}

# Starts the program in a new private tmux server.
# usage: vt_start COLS ROWS [NAME=VALUE...] -- PROGRAM [ARGS...]
# The program runs with only PATH, HOME, the sanitizer settings and the given variables; TERM
# defaults to xterm-256color and the locale to C.UTF-8. VT_CWD, when set, is its working
# directory.
# VT_JOBCONTROL=1 runs it from a shell with job control, which brings it back to the
# foreground up to eight times (after stop n the pane shows SUSPENDED-n until Enter is pressed).
vt_start() {
    local cols="$1" rows="$2"
    shift 2
    local envs=() arg
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do
        envs+=("$1")
        shift
    done
    [ "${1:-}" = "--" ] || vt_fail "vt_start: missing -- before the program"
    shift
    local prog="$1"
    shift
    case "$prog" in
        /*) ;;
        */*) prog="$PWD/$prog" ;;
    esac
    local has_term=0 has_lang=0
    VT_TERM=xterm-256color
    for arg in "${envs[@]}"; do
        case "$arg" in
            TERM=*) has_term=1; VT_TERM="${arg#TERM=}" ;;
            LANG=* | LC_ALL=*) has_lang=1 ;;
        esac
    done
    [ "$has_term" = 1 ] || envs+=("TERM=$VT_TERM")
    [ "$has_lang" = 1 ] || envs+=("LANG=C.UTF-8" "LC_ALL=C.UTF-8")
    # A sanitizer build keeps its settings; its leak check knows the leaks of the libraries
    # (for that it needs whole stacks, through libraries built without frame pointers).
    [ -z "${UBSAN_OPTIONS:-}" ] || envs+=("UBSAN_OPTIONS=$UBSAN_OPTIONS")
    envs+=("ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0")
    local lsan="suppressions=$VT_DIR/lsan_suppressions.txt:print_suppressions=0"
    envs+=("LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}$lsan")

    # Each run gets a server of its own; the last one is gone before the next starts.
    vt_stop_server
    VT_STARTS=$((VT_STARTS + 1))
    VT_SOCKET="${VT_SOCKET%-*}-$VT_STARTS"
    rm -f "$VT_WORK"/rc "$VT_WORK"/pid "$VT_WORK"/stty.* "$VT_WORK"/stderr "$VT_WORK"/go \
        "$VT_WORK"/output
    local w="$VT_WORK"
    local launch
    launch="$(printf '%q ' env -i "PATH=$PATH" "HOME=${HOME:-/root}" "${envs[@]}" \
        bash -c "echo \$\$ > '$w/pid'; exec \"\$@\" 2> '$w/stderr'" run "$prog" "$@")"
    {
        echo "cd $(printf '%q' "${VT_CWD:-$w}")"
        echo "ulimit -c 0"
        echo "stty -g > '$w/stty.before'; stty -a > '$w/stty.before-a'"
        echo "echo BEFORE-RUN"
        echo "while [ ! -e '$w/go' ]; do sleep 0.02; done"
        if [ "${VT_JOBCONTROL:-0}" = 1 ]; then
            echo "set -m"
            echo "$launch"
            echo 'rc=$?'
            # Not a loop: a shell leaves its loops when a job it waits for stops.
            for i in 1 2 3 4 5 6 7 8; do
                echo "[ \"\$rc\" != 148 ] || { echo SUSPENDED-$i; read -r _; fg >/dev/null; rc=\$?; }"
            done
            echo "echo \$rc > '$w/rc'"
        else
            echo "$launch"
            echo "echo \$? > '$w/rc'"
        fi
        echo "stty -g > '$w/stty.after'; stty -a > '$w/stty.after-a'"
        echo "echo AFTER-RUN"
        echo "exec sleep 600"
    } > "$w/run.sh"
    tmx -f /dev/null new-session -d -s vt -x "$cols" -y "$rows" "bash $w/run.sh" ||
        vt_fail "tmux would not start"
    tmx set-option -t vt remain-on-exit on >/dev/null
    tmx set-option -g escape-time 0 >/dev/null
    # Everything the program writes to the terminal, from its first byte, goes to VT_WORK/output.
    tmx pipe-pane -t vt -o "cat >> '$w/output'"
    vt_wait_text "BEFORE-RUN"
    touch "$w/go"
    vt_wait_file "$w/pid"
    vt_geometry
}

# The 80x25 screen is centred in the pane.
vt_geometry() {
    local size
    size="$(tmx display-message -p -t vt '#{pane_width} #{pane_height}')"
    VT_OX=$(((${size% *} - 80) / 2))
    VT_OY=$(((${size#* } - 25) / 2))
}

# How many times the program rang the bell so far.
vt_bells() { tr -cd '\a' < "$VT_WORK/output" | wc -c; }

vt_flag() { tmx display-message -p -t vt "#{$1}"; }

vt_pid() { cat "$VT_WORK/pid"; }

vt_running() { [ ! -e "$VT_WORK/rc" ] && kill -0 "$(vt_pid)" 2>/dev/null; }

# Captures the pane: VT_WORK/plain as text, VT_WORK/cells with colours for cellgrid.
vt_snap() {
    tmx capture-pane -p -t vt > "$VT_WORK/plain"
    tmx capture-pane -p -e -N -t vt > "$VT_WORK/cells"
}

# usage: vt_text COL ROW LEN (of the last vt_snap)
vt_text() { "$CELLGRID" "$VT_WORK/cells" text $(($2 + VT_OY)) $(($1 + VT_OX)) "$3"; }
# usage: vt_style COL ROW [LEN]
vt_style() { "$CELLGRID" "$VT_WORK/cells" style $(($2 + VT_OY)) $(($1 + VT_OX)) "${3:-1}"; }
# The whole 80x25 screen as text.
vt_screen() { "$CELLGRID" "$VT_WORK/cells" rows $((1 + VT_OY)) $((1 + VT_OX)) 80 25; }

# The whole pane of the last snap as it looks (see cellgrid dump), for comparing two screens.
vt_dump() {
    local size
    size="$(tmx display-message -p -t vt '#{pane_width} #{pane_height}')"
    "$CELLGRID" "$VT_WORK/cells" dump 1 1 "${size% *}" "${size#* }"
}

# usage: vt_expect_same_dump FILE_A FILE_B what: two dumps look the same
vt_expect_same_dump() {
    cmp -s "$1" "$2" && return 0
    local n a b
    n="$(cmp "$1" "$2" 2>/dev/null | sed -E -n 's/.* line ([0-9]+).*/\1/p' || true)"
    if [ -n "$n" ]; then
        echo "--- first difference: pane row $(((n + 1) / 2)) ---"
        a="$(sed -n "${n}p" "$1")"
        b="$(sed -n "${n}p" "$2")"
        if [ $((n % 2)) = 1 ]; then
            printf 'was: %s\nnow: %s\n' "$a" "$b"
        else
            paste -d' ' <(tr ' ' '\n' <<< "$a" | cat -n) <(tr ' ' '\n' <<< "$b") |
                awk '$2 != $3 { print "column " $1 ": was " $2 ", now " $3 }' | head -8 || true
        fi
    fi
    vt_fail "$3"
}

# usage: vt_wait_text PATTERN [SECONDS] (a grep pattern, anywhere in the pane)
vt_wait_text() {
    local limit=$((${2:-10} * 20)) i=0
    until tmx capture-pane -p -t vt 2>/dev/null | grep >/dev/null -- "$1"; do
        i=$((i + 1))
        [ "$i" -le "$limit" ] || vt_fail "timed out waiting for '$1'"
        sleep 0.05
    done
}

# usage: vt_wait_gone PATTERN [SECONDS]
vt_wait_gone() {
    local limit=$((${2:-10} * 20)) i=0
    while tmx capture-pane -p -t vt 2>/dev/null | grep >/dev/null -- "$1"; do
        i=$((i + 1))
        [ "$i" -le "$limit" ] || vt_fail "timed out waiting for '$1' to go"
        sleep 0.05
    done
}

# Waits until the pane (with colours) stays the same for a fifth of a second, so that an
# animation (a glide moves every 20 ms) has ended; then takes a snap.
vt_settle() {
    local limit=$((${1:-10} * 20)) i=0 same=0
    tmx capture-pane -p -e -N -t vt > "$VT_WORK/settle.a"
    while [ "$same" -lt 4 ]; do
        sleep 0.05
        tmx capture-pane -p -e -N -t vt > "$VT_WORK/settle.b"
        if cmp -s "$VT_WORK/settle.a" "$VT_WORK/settle.b"; then
            same=$((same + 1))
        else
            same=0
            mv "$VT_WORK/settle.b" "$VT_WORK/settle.a"
        fi
        i=$((i + 1))
        [ "$i" -le "$limit" ] || vt_fail "the screen never settled"
    done
    vt_snap
}

# usage: vt_wait_for COMMAND...: takes snaps until COMMAND succeeds on one; fails after
# VT_WAIT (10) seconds. For changes that show no new text.
vt_wait_for() {
    local limit=$((${VT_WAIT:-10} * 20)) i=0
    until vt_snap && "$@"; do
        i=$((i + 1))
        [ "$i" -le "$limit" ] || return 1
        sleep 0.05
    done
}

# usage: vt_has_attr COL ROW LEN ATTR: the cells of the last snap show the attribute
vt_has_attr() { [ "$(vt_style "$1" "$2" "$3")" = "$(vt_attr_style "$4")" ]; }

# usage: vt_cursor_at COL ROW: the terminal's cursor stands on that screen cell
vt_cursor_at() {
    [ "$(vt_flag cursor_x),$(vt_flag cursor_y)" = "$((VT_OX + $1 - 1)),$((VT_OY + $2 - 1))" ]
}

vt_wait_file() {
    local limit=$((${2:-10} * 20)) i=0
    until [ -s "$1" ]; do
        i=$((i + 1))
        [ "$i" -le "$limit" ] || vt_fail "timed out waiting for $1"
        sleep 0.05
    done
}

# usage: vt_wait_exit [SECONDS]; then VT_RC holds the exit status
vt_wait_exit() {
    vt_wait_file "$VT_WORK/rc" "${1:-10}"
    VT_RC="$(cat "$VT_WORK/rc")"
}

# usage: vt_expect_text COL ROW TEXT [what]
vt_expect_text() {
    local got
    got="$(vt_text "$1" "$2" "${#3}")"
    [ "$got" = "$3" ] || vt_fail "${4:-text} at column $1 row $2: '$got', expected '$3'"
}

# The style a DOS attribute shows in, for the palette in VT_PALETTE: 256 (xterm 256-colour
# indices), ansi8 (eight ANSI colours, bright foreground by bold) or mono.
vt_attr_style() {
    local attr=$(($1)) fg bg flags=""
    fg=$((attr & 15))
    bg=$(((attr >> 4) & 7))
    local -a xterm=(16 19 34 37 124 127 130 248 240 63 83 87 203 207 227 231)
    ansi() { echo $((($1 & 2) | (($1 & 1) << 2) | (($1 & 4) >> 2))); }
    case "$VT_PALETTE" in
        256)
            [ $((attr & 128)) = 0 ] || flags=K
            echo "i${xterm[$fg]}/i${xterm[$bg]}/${flags:--}"
            ;;
        ansi8)
            [ $((fg & 8)) = 0 ] || flags=B
            [ $((attr & 128)) = 0 ] || flags="${flags}K"
            echo "a$(ansi $((fg & 7)))/a$(ansi "$bg")/${flags:--}"
            ;;
        mono)
            if [ $((fg & 7)) = 0 ] && [ "$bg" = 0 ]; then
                echo "d/d/-"
                return
            fi
            [ $((fg & 8)) = 0 ] || flags=B
            if [ $((fg & 7)) = 1 ] && [ "$bg" != 7 ]; then flags="${flags}U"; fi
            [ $((attr & 128)) = 0 ] || flags="${flags}K"
            if [ "$bg" = 7 ] && [ $((fg & 7)) = 0 ]; then flags="${flags}R"; fi
            echo "d/d/${flags:--}"
            ;;
    esac
}

# usage: vt_blank_look STYLE: what a blank cell in the style shows: its background and an
# underline; reversed, everything
vt_blank_look() {
    local rest="${1#*/}"
    local bg="${rest%%/*}" flags="${rest#*/}"
    case "$flags" in *R*)
        echo "$1"
        return
        ;;
    esac
    flags="${flags//[^U]/}"
    echo "$bg/${flags:--}"
}

# usage: vt_expect_attr COL ROW LEN ATTR [what]: every cell shows in the attribute's style
# (blanks only as far as a blank can show it)
vt_expect_attr() {
    local want got text
    want="$(vt_attr_style "$4")"
    got="$(vt_style "$1" "$2" "$3")"
    text="$(vt_text "$1" "$2" "$3")"
    if [[ "$got" != mixed* && -z "${text// /}" ]] &&
        [ "$(vt_blank_look "$got")" = "$(vt_blank_look "$want")" ]; then
        return 0
    fi
    [ "$got" = "$want" ] ||
        vt_fail "${5:-cells} at column $1 row $2 (+$3): style '$got', expected '$want' for attribute $4"
}

# The escape sequence the terminal under test sends for a key.
vt_key_sequence() {
    local cap=""
    case "$1" in
        Esc) printf '\033'; return ;;
        Enter) printf '\r'; return ;;
        Tab) printf '\t'; return ;;
        Space) printf ' '; return ;;
        F[0-9] | F1[0-2]) cap="kf${1#F}" ;;
        Up) cap=kcuu1 ;;
        Down) cap=kcud1 ;;
        Left) cap=kcub1 ;;
        Right) cap=kcuf1 ;;
        Home) cap=khome ;;
        End) cap=kend ;;
        PgUp) cap=kpp ;;
        PgDn) cap=knp ;;
        Ins) cap=kich1 ;;
        Del) cap=kdch1 ;;
        BTab) cap=kcbt ;;
        Backspace) cap=kbs ;;
        *) printf '%s' "$1"; return ;;
    esac
    tput -T"$VT_TERM" "$cap" 2>/dev/null
}

# usage: vt_keys NAME... (a name from vt_key_sequence, or literal text); Esc is followed by a
# pause so that it is never read together with the next key.
vt_keys() {
    local k seq
    for k in "$@"; do
        seq="$(vt_key_sequence "$k")" && [ -n "$seq" ] || vt_fail "terminal $VT_TERM has no key $k"
        tmx send-keys -t vt -l -- "$seq"
        if [ "$k" = Esc ]; then sleep 0.15; else sleep 0.03; fi
    done
}

# A press and release of a mouse button (0 left, 2 right) at a screen position, encoded as the
# terminal would report it given the mode the program asked for (X10 bytes only reach column
# and row 95; beyond, the SGR form stands in). VT_CLICK_GAP seconds (0.15) pass between the
# two, as between a hand's press and release, so that a busy program reads them apart: the
# program loses a click whose two reports it reads at once (mouse_burst_test.sh).
vt_click() {
    local x=$(($1 + VT_OX)) y=$(($2 + VT_OY)) b="${3:-0}" press release
    if [ "$(vt_flag mouse_sgr_flag)" = 1 ] || [ "$x" -gt 95 ] || [ "$y" -gt 95 ]; then
        press=$'\e'"[<$b;$x;${y}M"
        release=$'\e'"[<$b;$x;${y}m"
    else
        local bytes
        printf -v bytes '\\x%02x\\x%02x\\x%02x' $((32 + b)) $((32 + x)) $((32 + y))
        printf -v press "\e[M$bytes"
        printf -v bytes '\\x%02x\\x%02x\\x%02x' 35 $((32 + x)) $((32 + y))
        printf -v release "\e[M$bytes"
    fi
    tmx send-keys -t vt -l -- "$press"
    sleep "${VT_CLICK_GAP:-0.15}"
    tmx send-keys -t vt -l -- "$release"
    sleep 0.05
}

# The terminal is as the shell left it: the same tty settings (echo and canonical input back),
# the main screen, no mouse reporting, the cursor shown, cursor keys and keypad in normal mode,
# the whole screen as scrolling region, no origin or insert mode, lines wrapping.
vt_expect_restored() {
    vt_wait_file "$VT_WORK/stty.after-a"
    cmp -s "$VT_WORK/stty.before" "$VT_WORK/stty.after" ||
        vt_fail "tty settings changed: $(diff "$VT_WORK/stty.before-a" "$VT_WORK/stty.after-a")"
    grep -Eq "(^| )echo( |$)" "$VT_WORK/stty.after-a" || vt_fail "echo is off after the run: $(cat "$VT_WORK/stty.after-a")"
    grep -Eq '(^| )icanon( |$)' "$VT_WORK/stty.after-a" || vt_fail "canonical input is off"
    [ "$(vt_flag alternate_on)" = 0 ] || vt_fail "still on the alternate screen"
    [ "$(vt_flag mouse_any_flag)" = 0 ] || vt_fail "mouse reporting left on"
    [ "$(vt_flag mouse_standard_flag)" = 0 ] || vt_fail "mouse reporting left on"
    [ "$(vt_flag mouse_button_flag)" = 0 ] || vt_fail "mouse reporting left on"
    [ "$(vt_flag cursor_flag)" = 1 ] || vt_fail "cursor left hidden"
    [ "$(vt_flag keypad_cursor_flag)" = 0 ] || vt_fail "cursor keys left in application mode"
    [ "$(vt_flag keypad_flag)" = 0 ] || vt_fail "the keypad left in application mode"
    [ "$(vt_flag scroll_region_upper) $(vt_flag scroll_region_lower)" = \
        "0 $(($(vt_flag pane_height) - 1))" ] ||
        vt_fail "scrolling region left at rows $(vt_flag scroll_region_upper)..$(vt_flag scroll_region_lower)"
    [ "$(vt_flag origin_flag)" = 0 ] || vt_fail "origin mode left on"
    [ "$(vt_flag insert_flag)" = 0 ] || vt_fail "insert mode left on"
    [ "$(vt_flag wrap_flag)" = 1 ] || vt_fail "line wrapping left off"
    vt_wait_text "AFTER-RUN"
    # Without an alternate screen (vt100) the program's last screen stays, as on the real one.
    if tput -T"$VT_TERM" smcup >/dev/null 2>&1; then
        tmx capture-pane -p -t vt | grep >/dev/null "BEFORE-RUN" ||
            vt_fail "the shell's screen was not restored"
    fi
}
