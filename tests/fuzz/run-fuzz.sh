#!/bin/sh
# Fuzzes the help file reader with libFuzzer: tests/fuzz/run-fuzz.sh [seconds]  (default 600).
# FUZZ_TARGET=help_checker_fuzz fuzzes helpc's check and dump instead, help_source_fuzz helpc's
# source compiler. FUZZ_SEEDS names further directories of starting inputs, such as the output of
# tests/fuzz/mutate_fields.py. Builds with clang in build-fuzz/, runs on one core, and collects
# new inputs in build-fuzz/corpus-<target>; the checked-in corpus is read, not written (merge new
# inputs with -merge=1 when they are wanted).
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-600}
target=${FUZZ_TARGET:-help_reader_fuzz}
build=${FUZZ_BUILD:-$root/build-fuzz}
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLOR_TESTS=ON
fi
cmake --build "$build" -j2 --target "$target"
mkdir -p "$build/corpus-$target" "$build/artifacts"
exec "$build/tests/fuzz/$target" -max_total_time="$seconds" -max_len=4096 \
  -artifact_prefix="$build/artifacts/" \
  "$build/corpus-$target" "$root/tests/fuzz/corpus/${target%_fuzz}" ${FUZZ_SEEDS:-}
