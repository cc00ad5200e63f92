#!/bin/sh
# Fuzzes the help file reader with libFuzzer: ./tests/fuzz/run-fuzz.sh [seconds]  (default 600)
# Builds with clang in build-fuzz/, runs on one core, and adds new inputs to a scratch corpus
# in build-fuzz/corpus (the checked-in seed corpus is read, not written).
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-600}
build=${FUZZ_BUILD:-$root/build-fuzz}
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLOR_TESTS=ON
fi
cmake --build "$build" -j2 --target help_reader_fuzz
mkdir -p "$build/corpus" "$build/artifacts"
exec "$build/tests/fuzz/help_reader_fuzz" -max_total_time="$seconds" \
  -max_len=4096 -artifact_prefix="$build/artifacts/" \
  "$build/corpus" "$root/tests/fuzz/corpus/help_reader"
