#!/usr/bin/env bash
# Prints the figures of the web page, measured in headless chromium: the
# size of the served folder (raw, gzip -9 and brotli), the time from loading
# the page to the options screen, and the CPU the page's processes use over
# 10 s of waiting at Player 1's first prompt, mouse in use and not.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/web-browser.sh
node tests/e2e/web/page_figures.js --site build/web/site --chromium "$chromium"
