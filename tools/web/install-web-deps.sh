#!/usr/bin/env bash
# Installs what the web build and its browser test need, from Debian's packages: emscripten
# (with node-acorn, which its JavaScript steps load), Chromium for the test, and the font the
# page draws its text with. Node.js 20 or later must be there already (the test uses its
# WebSocket); Debian's own nodejs is installed only where there is no node at all.
set -euo pipefail

cd "$(dirname "$0")/../.."
sh tools/install-deps.sh web
if ! command -v node >/dev/null 2>&1; then
    sh tools/install-deps.sh node
fi
