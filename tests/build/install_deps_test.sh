#!/usr/bin/env bash
# The dependency installer, with the package tools replaced by stand-ins that record what they
# are asked: nothing is installed when nothing is missing; the missing packages are named and
# installed through apt-get (with sudo when not root); a system without apt-get gets one line
# naming the packages; an unknown list is refused.
set -euo pipefail
SRC="$1"
SCRIPT="$SRC/tools/install-deps.sh"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# usage: stubs DIR UID MISSING...: dpkg-query reports MISSING as not installed, id -u says UID,
# apt-get and sudo record their arguments in DIR/calls.
stubs() {
    local dir="$1" uid="$2"
    shift 2
    mkdir -p "$dir"
    : > "$dir/calls"
    printf '#!/bin/sh\nfor m in %s; do [ "$3" = "$m" ] && { echo "unknown ok not-installed"; exit 0; }; done\necho "install ok installed"\n' "$*" > "$dir/dpkg-query"
    printf '#!/bin/sh\n[ "$1" = -u ] && echo %s\n' "$uid" > "$dir/id"
    printf '#!/bin/sh\necho "apt-get $*" >> "%s/calls"\n' "$dir" > "$dir/apt-get"
    printf '#!/bin/sh\necho "sudo" >> "%s/calls"\nexec "$@"\n' "$dir" > "$dir/sudo"
    chmod +x "$dir"/*
}

# name | uid | missing | lists | expected status | expected output (grep -x) | expected calls
while IFS='|' read -r name uid missing lists status output calls; do
    [ -n "$name" ] || continue
    dir="$WORK/$name"
    # shellcheck disable=SC2086
    stubs "$dir" "$uid" $missing
    set +e
    # shellcheck disable=SC2086
    got="$(PATH="$dir:/usr/bin:/bin" sh "$SCRIPT" $lists 2>&1)"
    rc=$?
    set -e
    [ "$rc" = "$status" ] || fail "$name: status $rc, expected $status ($got)"
    if [ -n "$output" ]; then
        printf '%s\n' "$got" | grep -x >/dev/null -- "$output" || fail "$name: said '$got', expected '$output'"
    else
        [ -z "$got" ] || fail "$name: said '$got', expected nothing"
    fi
    [ "$(tr '\n' ';' < "$dir/calls")" = "$calls" ] ||
        fail "$name: calls '$(tr '\n' ';' < "$dir/calls")', expected '$calls'"
done <<'TABLE'
all there|0||build test|0|||
build list, as root|0|cmake libncurses-dev|build|0|vellor: installing the missing packages: cmake libncurses-dev|apt-get update -q;apt-get install -y -q --no-install-recommends cmake libncurses-dev;
test list, not root|1000|tmux|test|0|vellor: installing the missing packages: tmux|sudo;apt-get update -q;sudo;apt-get install -y -q --no-install-recommends tmux;
a test package missing for the build list|0|tmux|build|0|||
web list, as root|0|emscripten chromium|web|0|vellor: installing the missing packages: emscripten chromium|apt-get update -q;apt-get install -y -q --no-install-recommends emscripten chromium;
unknown list|0||web2|2|install-deps.sh: unknown list 'web2' (known: build, test, web, node)||
TABLE

# Without apt-get: one line naming the packages, status 1, when something cannot be found.
mkdir -p "$WORK/bare"
ln -s "$(command -v sh)" "$WORK/bare/sh"
set +e
got="$(PATH="$WORK/bare" "$WORK/bare/sh" "$SCRIPT" build 2>&1)"
rc=$?
set -e
[ "$rc" = 1 ] || fail "no apt-get: status $rc"
[ "$(printf '%s\n' "$got" | wc -l)" = 1 ] || fail "no apt-get: more than one line: $got"
printf '%s\n' "$got" | grep >/dev/null "g++ cmake make pkg-config libncurses-dev" ||
    fail "no apt-get: '$got' does not name the packages"
echo "PASS"
