#!/usr/bin/env bash
# The game's page in a real browser: puppeteer-core installed from the
# lockfile beside this script (no browser downloaded), then one of the
# page's tests beside it against Debian's chromium.
#
#   tests/e2e/web/page.sh TEST SITE_FOLDER WORK_FOLDER [--NAME VALUE...]
#
# TEST is the test's script (page_test.js, page_touch_test.js, ...),
# SITE_FOLDER the built web folder, WORK_FOLDER where the npm packages go;
# the options after them go to the test. Chromium is the one named by
# KEZ_CHROMIUM, or the first of chromium and chromium-browser on PATH.
# Exits 77 (skipped) when there is none.
set -euo pipefail

test=$1
site=$(realpath "$2")
work=$3
shift 3
here=$(dirname "$(realpath "$0")")

chromium=${KEZ_CHROMIUM:-$(command -v chromium || command -v chromium-browser || true)}
if [ -z "$chromium" ]; then
  echo "chromium is not installed (apt-get install chromium), or set KEZ_CHROMIUM: skipped"
  exit 77
fi

mkdir -p "$work"
cp "$here/package.json" "$here/package-lock.json" "$work/"
log="$work/npm.log"
if ! (cd "$work" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund) >"$log" 2>&1; then
  cat "$log" >&2
  echo "npm ci could not install puppeteer-core" >&2
  exit 1
fi

NODE_PATH="$work/node_modules" exec node "$here/$test" --site "$site" --chromium "$chromium" "$@"
