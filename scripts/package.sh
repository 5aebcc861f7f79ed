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
# unless it is set already: from git in a clone, from the RELEASE file that
# scripts/release.sh stamps into a release tarball), the paths of the source
# tree are mapped away, and the umask is dpkg-buildpackage's, so two builds
# of the same commit, in two places, by two builders, from a clone or its
# tarball, are byte for byte the same.
set -euo pipefail
cd "$(dirname "$0")/.."
umask 022
scripts/setup.sh package
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
dir="${1:-build/package}"

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(scripts/lib/source-date.sh)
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
