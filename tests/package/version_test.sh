#!/usr/bin/env bash
# The version is written once, in the first entry of packaging/changelog:
# a copy of the tree given a new entry there (and the Debian changelog one
# of the same upstream version) is built and installed, and the new version
# and date are read back from everything that carries them: the CMake
# project, kez --version, the manual page, the metainfo's release, both
# changelogs and the packages' version. A Debian changelog of another
# upstream version stops the configuring.
# Usage: version_test.sh WORK_DIR
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(cd "$here/../.." && pwd)"
work=$1
rm -rf "$work"
mkdir -p "$work/tree"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
(cd "$source_dir" && tar --exclude=./build --exclude=./.git --exclude='./obj-*' -cf - .) |
  tar -C "$work/tree" -xf -

prepend() {  # prepend FILE VERSION: a new first entry, dated 5 June 2027
  { printf 'kez (%s) unstable; urgency=medium\n\n  * A release to read back.\n\n' "$2"
    printf ' -- The Kez developers <kez@example.org>  Sat, 05 Jun 2027 10:00:00 +0000\n\n'
    cat "$1"; } >"$1.new" && mv "$1.new" "$1"
}
configure() {  # configure TREE BUILD: the programs alone, no tests
  cmake -S "$1" -B "$2" -DKEZ_BUILD_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr >"$2.log" 2>&1
}

# Changelogs that disagree stop the configuring, and say so; a Debian
# version with a distribution's suffix to the upstream one does not.
cp -a "$work/tree" "$work/disagree"
prepend "$work/disagree/packaging/changelog" 9.8.7
if configure "$work/disagree" "$work/disagree-build"; then
  fail "configuring went on with packaging/changelog at 9.8.7 and debian/changelog at 1.0"
elif ! tr -s ' \n' ' ' <"$work/disagree-build.log" | grep -q "1.0-1, and packaging/changelog at 9.8.7"; then
  fail "configuring stopped without naming the two versions: $(tail -n 5 "$work/disagree-build.log")"
fi
prepend "$work/disagree/debian/changelog" 9.8.7+ds-1
configure "$work/disagree" "$work/disagree-build" ||
  fail "a Debian version 9.8.7+ds-1 of upstream 9.8.7 was refused: $(tail -n 5 "$work/disagree-build.log")"
rm -rf "$work/disagree" "$work/disagree-build"

prepend "$work/tree/packaging/changelog" 9.8.7
prepend "$work/tree/debian/changelog" 9.8.7-3
build=$work/build
configure "$work/tree" "$build" || { cat "$build.log"; echo "FAIL: configuring failed"; exit 1; }
cmake --build "$build" --target kez kez_documents -j "$(nproc)" >"$build.log" 2>&1 ||
  { tail -n 30 "$build.log"; echo "FAIL: building failed"; exit 1; }
DESTDIR=$work/staged cmake --install "$build" --component terminal >/dev/null ||
  { echo "FAIL: installing failed"; exit 1; }
installed=$work/staged/usr

check() {  # check WHAT FOUND EXPECTED
  if [ "$2" = "$3" ]; then
    echo "ok   $1: $2"
  else
    fail "$1 is '$2', not '$3'"
  fi
}
check "the CMake project" "$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")" 9.8.7
check "kez --version" "$("$installed/games/kez" --version)" "kez 9.8.7"
check "the manual page" "$(zcat "$installed/share/man/man6/kez.6.gz" | head -n 1)" \
  '.TH KEZ 6 2027-06-05 "Kez 9.8.7" "Games"'
check "kez-shot's manual page" "$(head -n 1 "$build/packaging/kez-shot.6")" \
  '.TH KEZ-SHOT 6 2027-06-05 "Kez 9.8.7" "Games"'
check "the metainfo's release" \
  "$(grep -o '<release [^>]*>' "$installed/share/metainfo/org.example.kez.metainfo.xml")" \
  '<release version="9.8.7" date="2027-06-05"/>'
check "the window's metainfo" \
  "$(grep -o '<release [^>]*>' "$build/packaging/org.example.kez.window.metainfo.xml")" \
  '<release version="9.8.7" date="2027-06-05"/>'
check "the changelog" "$(zcat "$installed/share/doc/kez/changelog.gz" | head -n 1)" \
  "kez (9.8.7) unstable; urgency=medium"
check "the Debian changelog" "$(zcat "$installed/share/doc/kez/changelog.Debian.gz" | head -n 1)" \
  "kez (9.8.7-3) unstable; urgency=medium"
cpack_setting() { sed -n "s/^set($1 \"\\(.*\\)\")\$/\\1/p" "$build/CPackConfig.cmake"; }
check "the packages' version" \
  "$(cpack_setting CPACK_PACKAGE_VERSION)-$(cpack_setting CPACK_DEBIAN_PACKAGE_RELEASE)" 9.8.7-3
check "kez-window's dependency" "$(cpack_setting CPACK_DEBIAN_WINDOW_PACKAGE_DEPENDS)" "kez (= 9.8.7-3)"

rm -rf "$work"
[ "$failures" -eq 0 ] && echo "PASS" || exit 1
