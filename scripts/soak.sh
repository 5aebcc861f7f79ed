#!/usr/bin/env bash
# Plays many whole games headless with random options, pointer and habits of
# Player 1, checking after every turn the card invariant, the hand limits and
# the score sums, and prints the games, turns and violations (which must be
# zero). Usage: scripts/soak.sh [games, default 100000] [seed, default 1]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
cmake --preset release >/dev/null
cmake --build --preset release --target kez-sim >/dev/null
build/release/tools/kez-sim --games "${1:-100000}" --seed "${2:-1}" --player1 driver --varied
