#!/usr/bin/env bash
# Builds the Debian package of the installed programs, optimised and
# hardened: build/package/kez_*.deb, or in the folder given.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh package
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
dir="${1:-build/package}"
rm -f "$dir"/kez_*.deb
cmake --preset package -B "$dir"
cmake --build "$dir"
(cd "$dir" && cpack -G DEB)
ls "$dir"/kez_*.deb
