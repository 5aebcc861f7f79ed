#!/usr/bin/env bash
# Builds the game in a window of its own (optimised) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh window
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
cmake --preset release >/dev/null
cmake --build --preset release --target kez-window >/dev/null
exec build/release/kez-window
