#!/usr/bin/env bash
# Runs the browser test (browser_test.mjs) when what it needs is there. Outside CI a missing web
# build, Chromium or Node.js skips it (exit 77); in CI (CI=true) it fails, since CI installs them.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

site=""
args=("$@")
while [ $# -gt 0 ]; do
  case "$1" in
    --site) site="$2"; shift 2 ;;
    *) shift ;;
  esac
done

missing() {
  if [ "${CI:-}" = "true" ]; then
    echo "web browser test: $1 (CI installs it: tools/web/install-web-deps.sh)" >&2
    exit 1
  fi
  echo "web browser test skipped: $1" >&2
  exit 77
}

chromium="${VELLOR_CHROMIUM:-$(command -v chromium || true)}"
[ -n "$chromium" ] && [ -x "$chromium" ] || missing "chromium is not installed"
command -v node >/dev/null 2>&1 || missing "node is not installed"
# The DevTools client is Node's own WebSocket: built in from Node 22, behind a flag in 20 and 21.
has_ws='process.exit(typeof WebSocket === "function" ? 0 : 1)'
ws_flag=()
if ! node -e "$has_ws" 2>/dev/null; then
  ws_flag=(--experimental-websocket)
  node "${ws_flag[@]}" -e "$has_ws" 2>/dev/null ||
    missing "node $(node --version) has no WebSocket (Node.js 20 or later has)"
fi
if [ ! -f "$site/vellor.js" ] || [ ! -f "$site/vellor.wasm" ]; then
  if command -v emcc >/dev/null 2>&1; then
    missing "no web build in $site (make web builds it; make test does so first)"
  fi
  missing "emscripten is not installed, so there is no web build"
fi

exec node "${ws_flag[@]}" --no-warnings "$here/browser_test.mjs" \
  --chromium "$chromium" "${args[@]}"
