#!/usr/bin/env bash
# Runs the page's offline test (a new build taken over at the next visit, a
# game under way finishing on its build) RUNS times in a row, 20 by default,
# under load: the page's devices test runs beside it over and over
# meanwhile. Prints each run's tally and how many passed; exits 1 when one
# failed.
#
#   scripts/web-offline-repeat.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
. scripts/lib/web-browser.sh
stop=$(mktemp -u)
trap 'touch "$stop"; wait; rm -rf "$log" "$work" "$stop"' EXIT
(while [ ! -e "$stop" ]; do
   node tests/e2e/web/page_devices_test.js --site build/web/site --chromium "$chromium" >/dev/null 2>&1 || true
 done) &
passed=0
for i in $(seq "$runs"); do
  if node tests/e2e/web/page_offline_test.js --site build/web/site --chromium "$chromium" \
       --sources src/platform/web >"$log" 2>&1; then
    passed=$((passed + 1))
    echo "run $i: $(tail -1 "$log")"
  else
    echo "run $i FAILED:"
    grep -v '^ok' "$log" || true
  fi
done
echo "$passed of $runs runs passed, under load"
[ "$passed" -eq "$runs" ]
