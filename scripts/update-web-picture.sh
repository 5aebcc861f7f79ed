#!/usr/bin/env bash
# Takes the README's picture of the web page anew (docs/web-page.png): the
# game at Player 1's first prompt in headless chromium. Look at it before
# committing it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
log=$(mktemp)
work=$(mktemp -d)
trap 'rm -rf "$log" "$work"' EXIT
if ! { cmake --workflow --preset web &&
  cp tests/web/package.json tests/web/package-lock.json "$work/" &&
  (cd "$work" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund); } >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
chromium=${KEZ_CHROMIUM:-$(command -v chromium || command -v chromium-browser)}
NODE_PATH="$work/node_modules" node tests/web/page_picture.js --site build/web/site \
  --chromium "$chromium" -o docs/web-page.png
echo docs/web-page.png
