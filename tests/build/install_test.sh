#!/usr/bin/env bash
# The installed program: `cmake --install` of this build into a temporary DESTDIR puts the
# programs, the help file, the man pages and the docs in their places; the installed vellor,
# started from another directory with nothing on PATH, finds its help file from its own place
# and reaches the Welcome topic, also once the whole tree is moved elsewhere and the help file
# carries a lower-case name. --help and --version answer without a terminal, and man renders
# both pages without a warning.
set -euo pipefail
BIN="$1"
CELLGRID="$2"
VELLOR=unused
source "$(dirname "$0")/../e2e/vt_lib.sh"

D="$VT_WORK/dest"
DESTDIR="$D" cmake --install "$BIN" --prefix /usr/local > "$VT_WORK/install.log" 2>&1 ||
    { cat "$VT_WORK/install.log"; vt_fail "cmake --install failed"; }
P="$D/usr/local"
for f in bin/vellor bin/helpc bin/vellor-keyprobe; do
    [ -f "$P/$f" ] && [ -x "$P/$f" ] || vt_fail "$f is not installed as a program"
done
for f in share/vellor/VELLOR.OVL share/man/man1/vellor.1 share/man/man1/helpc.1 \
    share/doc/vellor/README.md share/doc/vellor/LICENSE; do
    [ -s "$P/$f" ] || vt_fail "$f is not installed"
done
[ ! -e "$P/bin/VELLOR.OVL" ] || vt_fail "the help file is installed beside the programs"

# Without a terminal: --help and --version print and exit 0.
"$P/bin/vellor" --help < /dev/null > "$VT_WORK/help" 2>&1 || vt_fail "vellor --help failed"
grep -q "^Usage: vellor" "$VT_WORK/help" || vt_fail "vellor --help says '$(head -2 "$VT_WORK/help")'"
[ "$("$P/bin/vellor" --version < /dev/null)" = "vellor $(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BIN/CMakeCache.txt")" ] ||
    vt_fail "vellor --version says '$("$P/bin/vellor" --version)'"
"$P/bin/helpc" check "$P/share/vellor/VELLOR.OVL" > /dev/null || vt_fail "the installed help file fails helpc check"

# Both man pages render without a warning.
command -v man > /dev/null || vt_fail "man is not installed (tools/install-deps.sh test installs man-db)"
for page in vellor helpc; do
    out="$(MANWIDTH=80 man --warnings -l "$P/share/man/man1/$page.1" 2>&1 > "$VT_WORK/$page.txt")" ||
        vt_fail "man $page.1 failed: $out"
    [ -z "$out" ] || vt_fail "man $page.1 warns: $out"
    grep -q "^NAME" "$VT_WORK/$page.txt" || vt_fail "man $page.1 shows no NAME section"
done

# usage: reach_welcome PROGRAM what: started from a directory without a help file, with only
# the system's directories on PATH, it shows the Welcome topic and quits with status 0.
ELSEWHERE="$VT_WORK/elsewhere"
mkdir -p "$ELSEWHERE"
VT_CWD="$ELSEWHERE"
reach_welcome() {
    vt_start 90 27 PATH=/usr/bin:/bin -- "$1"
    vt_wait_text " Welcome " 10
    vt_settle
    vt_keys F10
    vt_wait_text "Quit?"
    vt_keys y
    vt_wait_text "Press any key"
    vt_keys x
    vt_wait_exit
    [ "$VT_RC" = 0 ] || vt_fail "$2: exit status $VT_RC"
    [ ! -s "$VT_WORK/stderr" ] || vt_fail "$2: wrote to standard error"
    vt_expect_restored
}
reach_welcome "$P/bin/vellor" "the installed program"

# Moved (or unpacked) elsewhere, the tree still works; the help file's name may lose its case.
mv "$P" "$VT_WORK/moved"
mv "$VT_WORK/moved/share/vellor/VELLOR.OVL" "$VT_WORK/moved/share/vellor/vellor.ovl"
reach_welcome "$VT_WORK/moved/bin/vellor" "the moved install"
echo "PASS"
