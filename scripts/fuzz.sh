#!/usr/bin/env bash
# Fuzzes each target with libFuzzer for a while and prints what it reached:
# executions per second, total executions and coverage (libFuzzer's "cov",
# the code edges reached, and "ft", the features).
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#
# SECONDS per target, 60 by default (30 is a short run, as for CI); TARGET
# one of the fuzz targets (decoder, game), all by default. The corpus grows
# in build/fuzz/corpus/TARGET from the seeds in fuzz/corpus/TARGET and is
# kept between runs. A failing input is written to build/fuzz/artifacts/
# TARGET/ and the script exits 1; copy the input to fuzz/regressions/TARGET/
# to keep it as a test once the fault is fixed.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/fuzz.sh [SECONDS] [TARGET...]  (SECONDS a whole number above 0)" >&2
  exit 2
fi
shift || true

scripts/setup.sh test
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" >/dev/null

build=build/fuzz
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for binary in "$build"/fuzz/*_fuzzer; do
    [ -x "$binary" ] && targets+=("$(basename "$binary" _fuzzer)")
  done
fi

# The longest input each target is given.
max_len() {
  case "$1" in
    game) echo 2048 ;;
    *) echo 512 ;;
  esac
}

failed=0
for target in "${targets[@]}"; do
  binary="$build/fuzz/${target}_fuzzer"
  if [ ! -x "$binary" ]; then
    echo "no fuzz target named $target" >&2
    exit 2
  fi
  corpus="$build/corpus/$target"
  artifacts="$build/artifacts/$target"
  log="$build/logs/$target.log"
  mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"
  status=0
  "$binary" -max_total_time="$seconds" -print_final_stats=1 -timeout=30 -rss_limit_mb=4096 \
    -max_len="$(max_len "$target")" -artifact_prefix="$artifacts/" \
    "$corpus" "fuzz/corpus/$target" >"$log" 2>&1 || status=$?

  # A run stopped early may lack some of these lines.
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2 || true)
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2 || true)
  printf '%-8s %5s s  %10s execs  %7s exec/s  cov %s  ft %s  corpus %s inputs\n' \
    "$target" "$seconds" "${execs:-?}" "${rate:-?}" "${cov:-?}" "${ft:-?}" \
    "$(find "$corpus" -type f | wc -l)"
  if [ "$status" -ne 0 ]; then
    failed=1
    echo "$target: libFuzzer stopped with status $status:" >&2
    grep -E '^[a-z]+ fuzzer: |ERROR: |SUMMARY: |Test unit written' "$log" | head -n 10 >&2 || true
    echo "the whole report, with the screen and the stack: $log" >&2
  fi
done
exit "$failed"
