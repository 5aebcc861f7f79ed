#!/usr/bin/env bash
# Takes the README's picture of the web page anew (docs/web-page.png): the
# game at Player 1's first prompt in headless chromium. Look at it before
# committing it.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/web-browser.sh
node tests/e2e/web/page_picture.js --site build/web/site \
  --chromium "$chromium" -o docs/web-page.png
echo docs/web-page.png
