#!/usr/bin/env bash
# `make run` as a newcomer meets it, in a build directory of its own: a first configure that
# fails (no usable compiler) leaves nothing that breaks the next run; the next `make run`
# configures with the tests switched off and GoogleTest hidden from CMake, builds only the
# program, helpc and the help file, without -Werror, and starts the tutorial, whose status make
# passes on. Then `make install` into a DESTDIR puts every file where it belongs.
set -euo pipefail
SRC="$1"
CELLGRID="$2"
VELLOR=unused
source "$SRC/tests/e2e/vt_lib.sh"
command -v make >/dev/null || { echo "SKIP: make is not installed"; exit 77; }

B="$VT_WORK/build"
LOG="$VT_WORK/make.log"
fail_log() { echo "--- make ---"; tail -40 "$LOG"; vt_fail "$@"; }

# 1. The first configure fails as on a machine without a compiler, and CMake caches the bad
# compiler: the old Makefile then failed on every later run until `make clean`.
if env CXX=/nonexistent/c++ make -C "$SRC" run BUILD="$B" DEPS= > "$LOG" 2>&1; then
    fail_log "make run succeeded with no compiler"
fi
grep -q "configuring $B failed" "$LOG" || fail_log "no word of the failed configure"
[ ! -e "$B/CMakeCache.txt" ] || fail_log "the failed configure left its cache behind"
[ ! -e "$B/.vellor-configured" ] || fail_log "a failed configure counts as configured"

# 2. The next make run recovers by itself and starts the tutorial. A CMake that hides
# GoogleTest fails at once if anything in this build still asks for it.
cat > "$VT_WORK/cmake" <<SCRIPT
#!/bin/sh
if [ "\${1:-}" = "-S" ]; then
    exec cmake "\$@" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_GMock=ON
fi
exec cmake "\$@"
SCRIPT
chmod +x "$VT_WORK/cmake"
envs=()
[ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ] ||
    envs+=("CMAKE_CXX_COMPILER_LAUNCHER=$CMAKE_CXX_COMPILER_LAUNCHER")
vt_start 90 27 "${envs[@]}" -- make -C "$SRC" run BUILD="$B" DEPS= CMAKE="$VT_WORK/cmake" JOBS=2
# The whole program is built here: on a slow machine that takes minutes.
vt_wait_text " Welcome " 1200
vt_settle
vt_keys F10
vt_wait_text "Quit?"
vt_keys y
vt_wait_text "Press any key" 10
vt_keys x
vt_wait_exit 20
[ "$VT_RC" = 0 ] || vt_fail "make run ended with status $VT_RC: $(tail -5 "$VT_WORK/stderr")"
# The terminal as before (make's output scrolled the shell's own lines away, so the screen
# itself is not compared).
vt_wait_file "$VT_WORK/stty.after-a"
cmp -s "$VT_WORK/stty.before" "$VT_WORK/stty.after" || vt_fail "tty settings changed"
for flag in alternate_on mouse_any_flag mouse_standard_flag mouse_button_flag keypad_flag; do
    [ "$(vt_flag "$flag")" = 0 ] || vt_fail "$flag left on"
done
[ "$(vt_flag cursor_flag)" = 1 ] || vt_fail "cursor left hidden"

for f in src/app/vellor src/app/VELLOR.OVL tools/helpc/helpc; do
    [ -x "$B/$f" ] || [ -s "$B/$f" ] || vt_fail "make run did not build $f"
done
[ ! -e "$B/tests" ] || vt_fail "make run configured the tests"
[ ! -e "$B/tools/keyprobe/keyprobe" ] || vt_fail "make run built more than it needs"
grep -q "^VELLOR_TESTS:BOOL=OFF" "$B/CMakeCache.txt" || vt_fail "the tests are not off"
grep -q "^CMAKE_DISABLE_FIND_PACKAGE_GTest:[A-Z]*=ON" "$B/CMakeCache.txt" ||
    vt_fail "GoogleTest was not hidden"
if grep -q -- "-Werror" "$B/src/app/CMakeFiles/vellor.dir/flags.make"; then
    vt_fail "a user's build treats warnings as errors"
fi

# 3. make install, as a packager calls it.
D="$VT_WORK/dest"
make -C "$SRC" install BUILD="$B" DEPS= CMAKE="$VT_WORK/cmake" DESTDIR="$D" PREFIX=/opt/vellor \
    > "$LOG" 2>&1 || fail_log "make install failed"
for f in bin/vellor bin/helpc bin/vellor-keyprobe share/vellor/VELLOR.OVL \
    share/man/man1/vellor.1 share/man/man1/helpc.1 share/doc/vellor/README.md \
    share/doc/vellor/LICENSE share/doc/vellor/authoring.md share/doc/vellor/content-guide.md; do
    [ -f "$D/opt/vellor/$f" ] || fail_log "make install did not install $f"
done
cmp -s "$B/src/app/VELLOR.OVL" "$D/opt/vellor/share/vellor/VELLOR.OVL" ||
    vt_fail "the installed help file differs from the built one"
"$D/opt/vellor/bin/vellor" --version | grep >/dev/null "^vellor [0-9]" || vt_fail "installed vellor --version"
echo "PASS"
