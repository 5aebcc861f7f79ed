#!/usr/bin/env bash
# Makes sure the Debian packages a command needs are installed:
#   scripts/setup.sh play      building the programs
#   scripts/setup.sh web       building the web page and serving it
#   scripts/setup.sh test      building and running every test
#   scripts/setup.sh package   building the Debian package
#   scripts/setup.sh bench     building the benchmark
#   scripts/setup.sh format    checking the C++ format
# As root it installs what is missing with apt-get; otherwise it names it.
set -euo pipefail

play=(g++ cmake make pkg-config libncurses-dev libsdl2-dev libpng-dev console-data)
web=(cmake make emscripten python3)
test=("${play[@]}" "${web[@]}" libgtest-dev libbenchmark-dev libvterm-dev strace tmux faketime screen clang libclang-rt-14-dev
      xvfb xdotool x11-xkb-utils xkb-data libx11-dev libxtst-dev libxfixes-dev dpkg-dev file lintian mandoc
      desktop-file-utils chromium ca-certificates)
package=("${play[@]}" dpkg-dev file)
bench=("${play[@]}" libbenchmark-dev)
format=(clang-format-14 git)

packages=()
browser_test=no
for need in "${@:-play}"; do
  case "$need" in
    play) packages+=("${play[@]}") ;;
    web) packages+=("${web[@]}") ;;
    test) packages+=("${test[@]}"); browser_test=yes ;;
    package) packages+=("${package[@]}") ;;
    bench) packages+=("${bench[@]}") ;;
    format) packages+=("${format[@]}") ;;
    *) echo "setup.sh: unknown need '$need' (play, web, test, package, bench or format)" >&2; exit 2 ;;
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

if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
else
  echo "Missing packages: ${missing[*]}" >&2
  echo "Install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
