#!/bin/sh
# Installs what building and testing vellor need and is missing.
# usage: tools/install-deps.sh LIST...   with LIST one of: build, test, web
#
# Debian and Ubuntu: the missing packages of the lists are named, then installed with apt-get
# (through sudo when not root). Other systems: when a needed tool or library cannot be found,
# one line names the packages and the script stops with status 1.
# VELLOR_NO_INSTALL=1 only checks, never installs.
set -eu

# Debian package names of each list; a new list is one more case.
packages_of() {
    case "$1" in
        build) echo "g++ cmake make pkg-config libncurses-dev" ;;
        test) echo "googletest libgtest-dev libgmock-dev libbenchmark-dev tmux man-db groff-base"
            # The terminal of the benchmark's screen model and of the margins redraw test.
            echo "libvterm-dev" ;;
        web) echo "emscripten node-acorn chromium fonts-dejavu-core" ;;
        node) echo "nodejs" ;;
        *) echo "install-deps.sh: unknown list '$1' (known: build, test, web, node)" >&2; exit 2 ;;
    esac
}

# What a list needs, checked without a package manager: commands, then pkg-config modules.
found_without_packages() {
    case "$1" in
        build)
            command -v c++ >/dev/null 2>&1 || command -v g++ >/dev/null 2>&1 || return 1
            for c in cmake make pkg-config; do command -v "$c" >/dev/null 2>&1 || return 1; done
            pkg-config --exists ncursesw || return 1 ;;
        test)
            for c in tmux man; do command -v "$c" >/dev/null 2>&1 || return 1; done
            pkg-config --exists gtest gmock || return 1 ;;
        web)
            for c in emcc chromium; do command -v "$c" >/dev/null 2>&1 || return 1; done ;;
        node) command -v node >/dev/null 2>&1 || return 1 ;;
    esac
    return 0
}

[ $# -gt 0 ] || { echo "usage: tools/install-deps.sh LIST... (build, test, web)" >&2; exit 2; }

wanted=""
for list in "$@"; do wanted="$wanted $(packages_of "$list")"; done

if ! command -v apt-get >/dev/null 2>&1 || ! command -v dpkg-query >/dev/null 2>&1; then
    for list in "$@"; do
        if ! found_without_packages "$list"; then
            echo "vellor: please install with your system's package manager (Debian names):$wanted"
            exit 1
        fi
    done
    exit 0
fi

missing=""
for p in $wanted; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    case "$status" in
        *" installed") ;;
        *) missing="$missing $p" ;;
    esac
done
[ -n "$missing" ] || exit 0

if [ "${VELLOR_NO_INSTALL:-}" = 1 ]; then
    echo "vellor: missing packages:$missing"
    exit 1
fi
sudo=""
if [ "$(id -u)" != 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
        echo "vellor: missing packages (install them as root):$missing"
        exit 1
    fi
    sudo="sudo"
fi
echo "vellor: installing the missing packages:$missing"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
# shellcheck disable=SC2086 # one word per package
$sudo apt-get install -y -q --no-install-recommends $missing
