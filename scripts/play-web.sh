#!/usr/bin/env bash
# Builds the game's web folder and serves it on this machine, printing the
# address to open in a browser. Ctrl-C stops the server.
#
#   scripts/play-web.sh [PORT]     (8000 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh web
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
port="${1:-8000}"
log=$(mktemp)
if ! cmake --workflow --preset web >"$log" 2>&1; then
  cat "$log" >&2
  rm -f "$log"
  exit 1
fi
rm -f "$log"
echo "Kez is at http://127.0.0.1:$port/ (Ctrl-C stops the server)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/site
