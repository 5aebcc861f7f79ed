#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a throwaway root and checks it
# as an installed game: the files where Debian puts them, the terminal
# program refusing to run without a terminal, a manual page without
# warnings, and lintian without errors where lintian is installed.
# Usage: package_test.sh BUILD_DIR
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$here/../.."
build_dir="$1"

if ! command -v dpkg-deb >/dev/null || ! command -v cpack >/dev/null; then
  echo "SKIP: dpkg-deb or cpack is missing; the package can only be built on Debian"
  exit 77
fi

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$source_dir/scripts/package.sh" "$build_dir" >"$build_dir.log" 2>&1 || {
  cat "$build_dir.log"; echo "FAIL: the package was not built"; exit 1; }
deb=$(ls "$build_dir"/kez_*.deb)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"

# Where Debian keeps a game's files.
expected=(usr/games/kez
          usr/games/kez-window
          usr/games/kez-shot
          usr/share/man/man6/kez.6.gz
          usr/share/man/man6/kez-window.6.gz
          usr/share/man/man6/kez-shot.6.gz
          usr/share/applications/kez.desktop
          usr/share/doc/kez/copyright
          usr/share/doc/kez/changelog.gz
          usr/share/doc/kez/README.md)
for size in 16 32 48 64 128 256; do
  expected+=(usr/share/icons/hicolor/${size}x${size}/apps/kez.png)
done
for f in "${expected[@]}"; do
  [ -e "$root/$f" ] || fail "$f is not in the package"
done
for f in "$root"/usr/share/man/man6/*.6.gz; do
  [ -e "$f" ] || fail "$(basename "$f") points at no page"
done
stray=$(cd "$root" && find . -type f | grep -v -E '^\./usr/(games|share/(man|doc|applications|icons))/')
[ -z "$stray" ] || fail "files outside Debian's places: $stray"

# With no terminal the game says why in one line and ends with status 1.
"$root/usr/games/kez" </dev/null >"$root/out" 2>"$root/err"
status=$?
[ "$status" -eq 1 ] || fail "kez without a terminal ended with status $status, not 1"
lines=$(wc -l <"$root/err")
[ "$lines" -eq 1 ] || fail "kez without a terminal wrote $lines lines on standard error: $(cat "$root/err")"
[ ! -s "$root/out" ] || fail "kez without a terminal wrote on standard output"

# The manual pages read without a warning from either formatter.
for page in "$root"/usr/share/man/man6/kez.6.gz "$root"/usr/share/man/man6/kez-shot.6.gz; do
  if command -v mandoc >/dev/null; then
    lint=$(mandoc -T lint -W warning "$page" 2>&1)
    [ -z "$lint" ] || fail "mandoc: $lint"
  fi
  if command -v man >/dev/null; then
    warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man: $warnings"
  fi
done
if command -v desktop-file-validate >/dev/null; then
  problems=$(desktop-file-validate "$root/usr/share/applications/kez.desktop" 2>&1)
  [ -z "$problems" ] || fail "desktop entry: $problems"
fi

if command -v lintian >/dev/null; then
  errors=$(lintian --no-tag-display-limit "$deb" 2>/dev/null | grep '^E:')
  [ -z "$errors" ] || fail "lintian: $errors"
else
  echo "lintian is not installed: the package was not linted"
fi

echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes," \
     "installed $(du -sk "$root/usr" | cut -f1) KB"
[ "$failures" -eq 0 ] && echo "PASS" || exit 1
