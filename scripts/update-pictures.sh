#!/usr/bin/env bash
# Makes the kept pictures anew with kez-shot: the README's in docs/ and the
# tests' in tests/platform/render/golden/, as tests/platform/render/pictures.txt lists them.
# Run it when a change of the game's drawing is meant, look at the pictures,
# and commit them with the change.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
cmake --preset debug >/dev/null
cmake --build --preset debug --target kez-shot
shot=build/debug/tools/kez-shot
while read -r point file options; do
  case "$point" in '#'* | '') continue ;; esac
  # shellcheck disable=SC2086  # the options are words
  "$shot" "$point" $options -o "$file"
  echo "$file"
done <tests/platform/render/pictures.txt
