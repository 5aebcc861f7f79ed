#!/usr/bin/env bash
# Prints the page's start-up beside that of another revision's page: the
# time from loading the page to the options screen at a first visit and at
# the next, in headless chromium, the two pages loaded in turn in one run.
# REV's page is built with the web preset in a scratch work tree (removed
# afterwards); by default REV is 0b94480, the page before the loading line,
# the how-to and the service worker.
#
#   scripts/web-start-figures.sh [REV] [LOADS]
set -euo pipefail
cd "$(dirname "$0")/.."
rev=${1:-0b94480}
loads=${2:-9}
if ! git rev-parse --verify -q "$rev^{commit}" >/dev/null; then
  echo "usage: scripts/web-start-figures.sh [REV] [LOADS] (no revision '$rev')" >&2
  exit 2
fi
. scripts/lib/web-browser.sh
. scripts/lib/revision-site.sh
build_revision_site "$rev"
node tests/e2e/web/page_start_figures.js --chromium "$chromium" --loads "$loads" \
  --page "$(git rev-parse --short "$rev")=$revision_site" --page "this-tree=build/web/site"
