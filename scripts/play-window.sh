#!/usr/bin/env bash
# Builds the game (optimised) and starts it in a window of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh play
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
cmake --preset release >/dev/null
cmake --build --preset release >/dev/null
exec build/release/kez-window
