#!/bin/sh
# Configures a build directory for the Makefile, so that a failed configure never leaves a state
# that breaks the next run.
# usage: tools/configure.sh [--keep] BUILD_DIR [CMAKE_ARGS...]
#
# A directory counts as configured only once CMake succeeded with it (a stamp file holds the
# arguments). Without --keep it is configured again when the arguments differ; with --keep a
# configured directory is used as it is, whatever it was configured with. A configure that fails
# in a directory that was not configured before removes its CMake cache, so that the next run
# starts afresh instead of from the failed state.
set -eu
keep=0
if [ "${1:-}" = "--keep" ]; then
    keep=1
    shift
fi
[ $# -ge 1 ] || { echo "usage: tools/configure.sh [--keep] BUILD_DIR [CMAKE_ARGS...]" >&2; exit 2; }
dir="$1"
shift
stamp="$dir/.vellor-configured"
wanted="$*"

if [ -f "$stamp" ] && [ -f "$dir/CMakeCache.txt" ]; then
    [ "$keep" = 1 ] && exit 0
    [ "$(cat "$stamp")" = "$wanted" ] && exit 0
    was_configured=1
else
    was_configured=0
fi

rm -f "$stamp"
if ${CMAKE:-cmake} -S . -B "$dir" "$@"; then
    printf '%s\n' "$wanted" > "$stamp"
    exit 0
fi
if [ "$was_configured" = 0 ]; then
    rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
fi
echo "vellor: configuring $dir failed (see above); fix the cause and run make again" >&2
exit 1
