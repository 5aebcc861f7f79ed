# Sourced by the scripts that drive the web page in headless chromium: builds
# the web folder, installs puppeteer-core from the test's lockfile into a
# scratch folder (removed on exit) and finds chromium. Leaves NODE_PATH and
# $chromium set for a script under tests/e2e/web/.
scripts/setup.sh test
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
log=$(mktemp)
work=$(mktemp -d)
trap 'rm -rf "$log" "$work"' EXIT
if ! { cmake --workflow --preset web &&
  cp tests/e2e/web/package.json tests/e2e/web/package-lock.json "$work/" &&
  (cd "$work" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund); } >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
chromium=${KEZ_CHROMIUM:-$(command -v chromium || command -v chromium-browser)}
export NODE_PATH="$work/node_modules"
