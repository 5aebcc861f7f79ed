#!/usr/bin/env bash
# Prints what the terminal game's own blink costs, on an optimised build in
# detached 80 x 25 tmux panes, one for each of three terminal types (TERM
# xterm-256color, alacritty and rxvt-unicode-256color; the game blinks the
# cells itself whatever the type): the bytes it writes and its wake-ups
# over a minute at the boss screen, where the cursor alone blinks, and
# over a minute at Player 1's first prompt, where nothing does. The three
# run side by side.
#
#   scripts/blink-figures.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
log=$(mktemp)
if ! { cmake --preset release && cmake --build --preset release --target kez; } >"$log" 2>&1; then
  cat "$log" >&2
  rm -f "$log"
  exit 1
fi
rm -f "$log"
kez=$(realpath build/release/kez)
. scripts/lib/terminal-game.sh

types=(xterm-256color alacritty rxvt-unicode-256color)
written() { awk '$1 == "wchar:" { print $2 }' "/proc/$(game_pid)/io"; }
# The bytes written and the wake-ups over 60 s, a second after the screen
# settled, into the file named.
minute_of() {  # minute_of FILE
  local bytes wakeups
  sleep 1
  bytes=$(written)
  wakeups=$(wakeups_of "$(game_pid)")
  sleep 60
  echo "$(($(written) - bytes)) bytes, $(($(wakeups_of "$(game_pid)") - wakeups)) wake-ups" >"$1"
}

for type in "${types[@]}"; do start "$type" 80 25 TERM="$type"; done
for type in "${types[@]}"; do
  use "$type"
  wait_until 30 "the options screen" name_prompt_shown
  answer_options
  wait_until 30 "the mouse question" row_shows 17 " Do you wish the mouse to be active?"
  tm send-keys -t e2e n
done
for type in "${types[@]}"; do
  use "$type"
  wait_until 120 "Player 1's first prompt" prompt_shown
done
for type in "${types[@]}"; do
  (
    use "$type"
    minute_of "$work/$type-prompt"
    tm send-keys -t e2e Space X  # the first key of the game is never the boss key
    wait_until 10 "the boss screen" row_shows 1 'A:\>'
    minute_of "$work/$type-boss"
  ) &
done
wait
for type in "${types[@]}"; do
  echo "TERM=$type: a minute at the boss screen, its cursor blinking: $(cat "$work/$type-boss");" \
    "a minute at Player 1's prompt, nothing blinking: $(cat "$work/$type-prompt")"
done
finish
