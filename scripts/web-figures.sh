#!/usr/bin/env bash
# Prints the figures of the web page, measured in headless chromium: the
# size of the served folder (raw, gzip -9 and brotli), the time from loading
# the page to the options screen, the CPU the page's processes use over
# 10 s of waiting at Player 1's first prompt, mouse in use and not, and at
# the boss screen (its cursor alone blinking) against the prompt without a
# mouse (nothing blinking); and the time from a key to the canvas it
# changes, with the frames the page began in between.
#
#   scripts/web-figures.sh [REV]
#
# With REV, the boss screen's and the key's figures of that revision's page
# too, built in a scratch work tree (removed afterwards), three runs of
# each page in turn.
set -euo pipefail
cd "$(dirname "$0")/.."
rev=${1:-}
if [ -n "$rev" ] && ! git rev-parse --verify -q "$rev^{commit}" >/dev/null; then
  echo "usage: scripts/web-figures.sh [REV] (no revision '$rev')" >&2
  exit 2
fi
. scripts/lib/web-browser.sh
. scripts/lib/revision-site.sh
before=()
if [ -n "$rev" ]; then
  build_revision_site "$rev"
  before=(--before "$(git rev-parse --short "$rev")=$revision_site")
fi
node tests/e2e/web/page_figures.js --site build/web/site --chromium "$chromium" "${before[@]}"
