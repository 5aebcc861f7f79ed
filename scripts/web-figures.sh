#!/usr/bin/env bash
# Prints the figures of the web page, measured in headless chromium: the
# size of the served folder (raw, gzip -9 and brotli), the time from loading
# the page to the options screen, and the CPU the page's processes use over
# 10 s of waiting at Player 1's first prompt, mouse in use and not.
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
NODE_PATH="$work/node_modules" node tests/web/page_figures.js --site build/web/site --chromium "$chromium"
