#!/usr/bin/env bash
# Builds the Debian packages of the installed programs, optimised and
# hardened: build/package/kez_*.deb (the terminal game) and
# build/package/kez-window_*.deb (the window and kez-shot), or in the folder
# given.
#
# The compiler and linker flags are the release's own, from dpkg-buildflags
# with every hardening feature on; where an older release's dpkg leaves out
# stack clash and control flow protection, which later releases add by
# default, they are added when the compiler takes them. The packages are
# reproducible: their time stamps are the last commit's (SOURCE_DATE_EPOCH,
# unless it is set already), and the paths of the source tree are mapped
# away, so two builds of the same commit in two places are byte for byte the
# same.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh package
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
dir="${1:-build/package}"

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  if git rev-parse --git-dir >/dev/null 2>&1; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
  else
    SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l packaging/changelog -S Timestamp)
  fi
fi
export SOURCE_DATE_EPOCH

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
for flag in -fstack-clash-protection -fcf-protection; do
  case " $cxxflags " in
    *" $flag "*) ;;
    *) if echo 'int main() { return 0; }' | c++ -x c++ "$flag" -o /dev/null - 2>/dev/null; then
         cxxflags="$cxxflags $flag"
       fi ;;
  esac
done
export CXXFLAGS="$cxxflags" LDFLAGS="$ldflags"

rm -f "$dir"/kez_*.deb "$dir"/kez-window_*.deb
cmake --preset package -B "$dir" --fresh
cmake --build "$dir"
(cd "$dir" && cpack -G DEB)
ls "$dir"/kez_*.deb "$dir"/kez-window_*.deb
