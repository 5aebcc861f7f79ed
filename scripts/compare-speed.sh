#!/usr/bin/env bash
# The engine's speed side by side with an earlier revision, on this machine
# in one run. Builds kez-sim and the game fuzzer of REV in a scratch work
# tree (removed afterwards) and of this work tree as it stands, and runs them
# in turn:
#   - kez-sim --jobs 1 --games GAMES: games per second, and the signatures,
#     which are the same when both played the same games;
#   - each game fuzzer replaying one fixed set of inputs (grown by REV's
#     fuzzer from the seeds in a run of SECONDS): executions per second over
#     the same inputs;
#   - each game fuzzer fuzzing from the seeds for SECONDS, as scripts/fuzz.sh
#     runs it: libFuzzer's average executions per second (the two explore
#     different inputs, so this figure is the rougher one).
#
#   scripts/compare-speed.sh [REV] [GAMES] [SECONDS]
#
# REV is any revision git knows, by default the merge base of HEAD and main;
# GAMES is 2000 and SECONDS 30 by default.
set -euo pipefail
cd "$(dirname "$0")/.."
here=$(pwd)

main_branch=main
git rev-parse --verify -q main >/dev/null || main_branch=origin/main
rev="${1:-$(git merge-base HEAD "$main_branch" 2>/dev/null || true)}"
games="${2:-2000}"
seconds="${3:-30}"
if [ -z "$rev" ] || ! git rev-parse --verify -q "$rev^{commit}" >/dev/null; then
  echo "usage: scripts/compare-speed.sh [REV] [GAMES] [SECONDS]" >&2
  echo "(no revision '${rev}' to compare with)" >&2
  exit 2
fi
if [ "$(git rev-parse "$rev^{commit}")" = "$(git rev-parse HEAD)" ] && git diff --quiet HEAD; then
  echo "compare-speed.sh: $rev is this work tree itself; name an earlier revision" >&2
  exit 2
fi
rev_name="$(git log -1 --format='%h %s' "$rev" | cut -c1-60)"
rev_short="$(git rev-parse --short "$rev")"

scripts/setup.sh test
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

scratch=$(mktemp -d)
cleanup() {
  git -C "$here" worktree remove --force "$scratch/before" >/dev/null 2>&1 || true
  rm -rf "$scratch"
}
trap cleanup EXIT
git worktree add --detach "$scratch/before" "$rev" >/dev/null 2>&1

# Builds the release and fuzz presets of the tree in $1, showing the log
# only when a build fails.
build() {
  local log="$scratch/build.log"
  if ! (cd "$1" && cmake --preset release && cmake --build --preset release --target kez-sim &&
        cmake --preset fuzz && cmake --build --preset fuzz --target game_fuzzer) >"$log" 2>&1; then
    cat "$log" >&2
    exit 1
  fi
}
echo "building $rev_name ..."
build "$scratch/before"
echo "building this work tree ..."
build "$here"
before="$scratch/before/build"
after="$here/build"

# kez-sim's games per second and signature.
sim() {  # sim BUILD
  local out
  out=$("$1/release/tools/kez-sim" --jobs 1 --games "$games" --no-progress)
  awk '$1 == "games" && $2 ~ /^[0-9]+$/ { rate = $3 } $1 == "signature" { signature = $2 }
       END { print rate, signature }' <<<"$out"
}

# Executions per second of the game fuzzer over the inputs in a folder.
replay() {  # replay BUILD FOLDER
  local start end runs
  start=$(date +%s.%N)
  runs=$("$1/fuzz/fuzz/game_fuzzer" -runs=0 -print_final_stats=1 -timeout=30 -rss_limit_mb=4096 \
         "$2" 2>&1 | sed -n 's/^stat::number_of_executed_units: *//p')
  end=$(date +%s.%N)
  awk -v r="$runs" -v s="$start" -v e="$end" 'BEGIN { printf "%.1f", r / (e - s) }'
}

# libFuzzer's average executions per second fuzzing from the seeds.
fuzz() {  # fuzz BUILD
  local corpus
  corpus=$(mktemp -d -p "$scratch")
  "$1/fuzz/fuzz/game_fuzzer" -max_total_time="$seconds" -seed=1 -max_len=2048 -timeout=30 \
    -rss_limit_mb=4096 -print_final_stats=1 "$corpus" "$here/fuzz/corpus/game" 2>&1 |
    sed -n 's/^stat::average_exec_per_sec: *//p'
}

echo "kez-sim --jobs 1 --games $games ..."
read -r sim_before sig_before < <(sim "$before")
read -r sim_after sig_after < <(sim "$after")

echo "growing the inputs to replay: $seconds s of fuzzing by the fuzzer of $rev_short ..."
inputs="$scratch/inputs"
mkdir -p "$inputs"
"$before/fuzz/fuzz/game_fuzzer" -max_total_time="$seconds" -seed=1 -max_len=2048 -timeout=30 \
  -rss_limit_mb=4096 "$inputs" "$here/fuzz/corpus/game" >/dev/null 2>&1
count=$(find "$inputs" -type f | wc -l)
echo "replaying $count inputs ..."
replay_before=$(replay "$before" "$inputs")
replay_after=$(replay "$after" "$inputs")
echo "fuzzing $seconds s each ..."
fuzz_before=$(fuzz "$before")
fuzz_after=$(fuzz "$after")

# One line of the table: what, before, after and after / before.
figure() {
  awk -v what="$1" -v a="$2" -v b="$3" 'BEGIN {
    ratio = a > 0 ? sprintf("%.2f x", b / a) : "?"
    printf "%-36s %12s %12s %12s\n", what, a, b, ratio
  }'
}
echo
printf '%-36s %12s %12s %12s\n' "" before after after/before
figure "kez-sim games per second" "$sim_before" "$sim_after"
figure "game fuzzer, $count inputs replayed" "$replay_before" "$replay_after"
figure "game fuzzer, fuzzing ${seconds} s" "$fuzz_before" "$fuzz_after"
echo "before: $rev_name"
changes=$(git diff --quiet HEAD || echo ", with changes")
echo "after:  this work tree ($(git log -1 --format='%h' HEAD)$changes)"
if [ "$sig_before" = "$sig_after" ]; then
  echo "kez-sim signature $sig_after in both: the same games were played"
else
  echo "kez-sim signatures differ: $sig_before before, $sig_after after" >&2
  exit 1
fi
