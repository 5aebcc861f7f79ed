#!/usr/bin/env bash
# The source package in debian/, built as a distribution builds it: the
# release tarball of the tree is the upstream tarball (kez_VERSION.orig.tar.gz),
# unpacked in a clean folder, and dpkg-buildpackage -us -uc builds the
# source package and every binary package from it. Then lintian on the
# source and on each binary package; kez and kez-window with the same files
# as CPack's (in BUILD_DIR, from package_test.sh); and the autopkgtests of
# debian/tests/control run on the packages built, unpacked, as autopkgtest
# would run them on installed ones (a command's status and its standard
# error). The build leaves out its build-time tests (nocheck), which the
# suite runs itself in the debug and sanitizer builds; KEZ_BUILD_TIME_TESTS=1
# runs them too. Skipped where dpkg-buildpackage or debhelper is missing.
# Usage: source_package_test.sh BUILD_DIR
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(cd "$here/../.." && pwd)"
build_dir="$1"
umask 022
unset SOURCE_DATE_EPOCH

if ! command -v dpkg-buildpackage >/dev/null || ! command -v dh >/dev/null; then
  echo "SKIP: dpkg-buildpackage (dpkg-dev) or dh (debhelper) is missing"
  exit 77
fi
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

tarball=$("$here/tree_tarball.sh" "$source_dir" "$work") || { echo "FAIL: no release tarball"; exit 1; }
name=$(basename "$tarball" .tar.gz)  # kez-VERSION
version=${name#kez-}
mv "$tarball" "$work/kez_$version.orig.tar.gz"
tar -C "$work" -xzf "$work/kez_$version.orig.tar.gz"
tree=$work/$name

options="parallel=$(nproc)"
profiles=()
if [ "${KEZ_BUILD_TIME_TESTS:-0}" != 1 ]; then
  options="nocheck $options"
  profiles=(-Pnocheck)
fi
start=$SECONDS
if ! (cd "$tree" && DEB_BUILD_OPTIONS=$options dpkg-buildpackage -us -uc "${profiles[@]}") \
  >"$work/build.log" 2>&1; then
  tail -n 60 "$work/build.log"
  echo "FAIL: dpkg-buildpackage failed"
  exit 1
fi
changes=$(ls "$work"/kez_*_"$(dpkg --print-architecture)".changes)
echo "dpkg-buildpackage -us -uc ${profiles[*]} built in $((SECONDS - start)) s:" \
     "$(sed -n '/^Files:/,$p' "$changes" | awk 'NF == 5 { print $5 }' | tr '\n' ' ')"
declare -A debs
for package in kez kez-window kez-dbgsym kez-window-dbgsym; do
  debs[$package]=$(ls "$work/${package}_"*.deb 2>/dev/null)
  [ -n "${debs[$package]}" ] || fail "dpkg-buildpackage made no $package package"
done

# lintian on the source package and every binary package of the upload.
if command -v lintian >/dev/null; then
  complaints=$(lintian --tag-display-limit 0 "$changes" 2>&1 | grep -E '^(E|W):')
  if [ -n "$complaints" ]; then
    fail "lintian: $complaints"
  else
    echo "lintian: no error or warning on $(basename "$changes") and what it lists"
  fi
else
  fail "lintian is missing, so its check was not made: install the package lintian"
fi

# The same files as CPack's packages, each path with its mode and where a
# link points, and the same description.
listing() { dpkg-deb -c "$1" | awk '$6 != "./" { $2 = $3 = $4 = $5 = ""; print }' | tr -s ' ' | sort; }
for package in kez kez-window; do
  cpack=$(ls "$build_dir/${package}_"*.deb 2>/dev/null)
  [ -n "$cpack" ] || { fail "no CPack package $package in $build_dir"; continue; }
  [ -n "${debs[$package]}" ] || continue
  differ=$(diff <(listing "$cpack") <(listing "${debs[$package]}"))
  [ -z "$differ" ] || fail "$package: CPack's files (<) and the source package's (>) differ:
$differ"
  for field in Version Maintainer Section Priority Homepage Suggests Description; do
    [ "$(dpkg-deb -f "$cpack" "$field")" = "$(dpkg-deb -f "${debs[$package]}" "$field")" ] ||
      fail "$package: CPack's $field is not debian/control's: $(dpkg-deb -f "$cpack" "$field")"
  done
done
built_using=$(dpkg-deb -f "${debs[kez-window]}" Built-Using)
case "$built_using" in
  "console-data (= "*) echo "kez-window: Built-Using: $built_using" ;;
  *) fail "kez-window does not name console-data in Built-Using: '$built_using'" ;;
esac

# The autopkgtests, each paragraph of debian/tests/control a test (a
# Test-Command, or the scripts named by Tests), on the packages unpacked.
root=$work/root
for package in kez kez-window; do
  [ -n "${debs[$package]}" ] && dpkg-deb -x "${debs[$package]}" "$root"
done
run_autopkgtest() {  # run_autopkgtest NAME RESTRICTIONS COMMAND...
  local name=$1 restrictions=$2
  shift 2
  local tmp=$work/autopkgtest/$name
  mkdir -p "$tmp"
  (cd "$tree" && AUTOPKGTEST_TMP=$tmp PATH=$root/usr/games:$PATH timeout 300 "$@") \
    >"$tmp.out" 2>"$tmp.err"
  local status=$?
  if [ "$status" -ne 0 ]; then
    fail "autopkgtest $name ended with status $status: $(cat "$tmp.out" "$tmp.err")"
  elif [ -s "$tmp.err" ] && [[ "$restrictions" != *allow-stderr* ]]; then
    fail "autopkgtest $name wrote on standard error: $(cat "$tmp.err")"
  else
    echo "autopkgtest $name: pass ($(tr '\n' ';' <"$tmp.out" | sed 's/;$//'))"
  fi
}
field() { sed -n "s/^$1: *//p" <<<"$paragraph"; }  # field NAME: of the paragraph read
tests_run=0
while IFS= read -r -d '' paragraph; do
  restrictions=$(field Restrictions)
  command=$(field Test-Command)
  if [ -n "$command" ]; then
    run_autopkgtest "command-$((tests_run + 1))" "$restrictions" sh -c "$command"
    tests_run=$((tests_run + 1))
  fi
  for test in $(field Tests); do
    run_autopkgtest "$test" "$restrictions" "debian/tests/$test"
    tests_run=$((tests_run + 1))
  done
done < <(awk 'BEGIN { RS = ""; ORS = "\0" } { print }' "$tree/debian/tests/control")
[ "$tests_run" -gt 0 ] || fail "debian/tests/control names no test"

[ "$failures" -eq 0 ] && echo "PASS" || exit 1
