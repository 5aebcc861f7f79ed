#!/usr/bin/env bash
# Builds kez-bench optimised and prints its figures: games, turns and
# presents per second of headless games, the cost of one spinner step and of
# a whole-screen present, and the bytes the terminal is sent for a recorded
# hand, per changed cell and per present.
#
#   scripts/bench.sh [BENCHMARK OPTIONS...]
#
# The options go to Google Benchmark, for example --benchmark_filter=WholeGame
# or --benchmark_repetitions=5. Nothing is checked: the figures are printed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh bench
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
log=$(mktemp)
if ! { cmake --preset bench && cmake --build --preset bench --target kez-bench; } >"$log" 2>&1; then
  cat "$log" >&2
  rm -f "$log"
  exit 1
fi
rm -f "$log"
exec build/bench/bench/kez-bench "$@"
