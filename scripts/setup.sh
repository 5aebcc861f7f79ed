#!/usr/bin/env bash
# Makes sure the Debian packages a command needs are installed:
#   scripts/setup.sh play      building and playing the terminal game
#   scripts/setup.sh window    building the window and kez-shot too
#   scripts/setup.sh web       building the web page and serving it
#   scripts/setup.sh test      building and running every test
#   scripts/setup.sh package   building the Debian packages
#   scripts/setup.sh bench     building the benchmark
#   scripts/setup.sh format    checking the C++ format
# As root it installs what is missing with apt-get, saying how far apt has
# got; otherwise it names what is missing. Package names that differ between
# Debian's releases are chosen for the release it runs on.
set -euo pipefail

# The release's codename, from os-release (bookworm, trixie, ...).
codename=$( (. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}") || true)

# The sanitizer and fuzzer runtime of the clang the tests use: the installed
# clang's, or else the release's default clang's.
clang_runtime() {
  local version=""
  if command -v clang >/dev/null; then
    version=$(clang --version | sed -n 's/.*clang version \([0-9]*\)\..*/\1/p' | head -n 1)
  fi
  if [ -z "$version" ]; then
    case "$codename" in
      bookworm) version=14 ;;
      trixie) version=19 ;;
      *) version=$(apt-cache depends clang 2>/dev/null |
                   sed -n 's/^ *Depends: clang-\([0-9][0-9]*\)$/\1/p' | head -n 1) ;;
    esac
  fi
  echo "libclang-rt-${version:-19}-dev"
}

play=(g++ cmake make pkg-config libncurses-dev)
window=("${play[@]}" libsdl2-dev libx11-dev libpng-dev console-data)
web=(cmake make emscripten python3 console-data)
test=("${window[@]}" "${web[@]}" libgtest-dev libbenchmark-dev libvterm-dev ncurses-term strace tmux faketime
      screen clang "$(clang_runtime)" xvfb xdotool x11-xkb-utils xkb-data libx11-dev libxtst-dev libxfixes-dev dbus-daemon dbus-x11
      openbox wmctrl x11-utils
      dpkg-dev build-essential debhelper xauth python3
      file lintian mandoc man-db desktop-file-utils appstream devscripts chromium ca-certificates)
# In a clone the packages are stamped with the last commit's time, which git
# reads; a release tarball carries its time in its RELEASE file.
package=("${window[@]}" dpkg-dev file)
[ -e "$(dirname "$0")/../.git" ] && package+=(git)
bench=("${play[@]}" libbenchmark-dev)
# The formatter is pinned to bookworm's clang-format 14, which later
# releases do not package; there scripts/format.sh says it cannot check.
format=()
[ -e "$(dirname "$0")/../.git" ] && format+=(git)
[ "$codename" = bookworm ] && format+=(clang-format-14)

packages=()
browser_test=no
for need in "${@:-play}"; do
  case "$need" in
    play) packages+=("${play[@]}") ;;
    window) packages+=("${window[@]}") ;;
    web) packages+=("${web[@]}") ;;
    test) packages+=("${test[@]}"); browser_test=yes ;;
    package) packages+=("${package[@]}") ;;
    bench) packages+=("${bench[@]}") ;;
    format) packages+=("${format[@]}") ;;
    *) echo "setup.sh: unknown need '$need' (play, window, web, test, package, bench or format)" >&2
       exit 2 ;;
  esac
done

missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# The browser test runs under Node.js with npm, looked for by their commands:
# a Node.js of another packaging that brings its own npm must not be swapped
# for Debian's.
if [ "$browser_test" = yes ]; then
  command -v node >/dev/null || missing+=(nodejs)
  command -v npm >/dev/null || missing+=(npm)
fi
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ] || ! command -v apt-get >/dev/null; then
  echo "Missing packages: ${missing[*]}" >&2
  echo "Install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi

# apt's own lines go to a log; what it is doing is told in a few lines: the
# lists read, then the packages fetched and set up, a line every tenth of
# them, and its warnings and errors as they come.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
apt_failed() {
  echo "setup.sh: apt-get $1 failed; its last lines:" >&2
  tail -n 30 "$log" >&2
  exit 1
}
export DEBIAN_FRONTEND=noninteractive
echo "setup.sh: missing ${missing[*]}"
echo "setup.sh: reading the package lists (apt-get update) ..."
start=$SECONDS
apt-get update >"$log" 2>&1 || apt_failed update
echo "setup.sh: lists read in $((SECONDS - start)) s; installing with apt-get ..."
apt-get install -y --no-install-recommends -o Dpkg::Use-Pty=0 "${missing[@]}" 2>&1 |
  tee -a "$log" | awk '
    function say(text) { print "setup.sh: " text; fflush() }
    BEGIN { total = 0; step = 1 }
    # "N upgraded, M newly installed, ...": apt fetches and sets up both.
    / newly installed/ {
      for (i = 2; i <= NF; i++) {
        if ($i == "upgraded," || $i == "newly") total += $(i - 1)
      }
      step = total >= 10 ? int(total / 10) : 1
      say(total " packages to install or upgrade")
    }
    /^Need to get / || /^After this operation/ { say($0) }
    /^Get:/ { got++; if (got % step == 0 || got == total) say("fetched " got " of " total) }
    /^Setting up / { done++; if (done % step == 0 || done == total) say("set up " done " of " total) }
    /^(E|W): / { print; fflush() }' ||
  apt_failed install
echo "setup.sh: installed in $((SECONDS - start)) s"
