#!/usr/bin/env bash
# End-to-end tests of the game under the terminal types it can be told of
# (TERM), each in a tmux pane of its own, played by keys: the blink the
# game makes itself whatever the type says of blinking.
#
#   tests/e2e/terminal-types.sh path/to/kez
#
# Exits 0 when every check passes, 1 when one fails, 77 when tmux is missing.
set -u

kez=$(realpath "$1")
. "$(dirname "$0")/../../scripts/lib/terminal-game.sh"

# Terminals that blink at a rate of their own (xterm), show blinking text
# steady (alacritty, rxvt-unicode) or are told so only by their name.
blink_types=(xterm-256color alacritty rxvt-unicode-256color)
for type in "${blink_types[@]}"; do start "blink-$type" 80 25 TERM="$type"; done
for type in "${blink_types[@]}"; do
  use "blink-$type"
  soon name_prompt_shown
  answer_options
  soon row_shows 17 " Do you wish the mouse to be active? (Y/N) :"
  tm send-keys -t e2e n
done

# Bytes the game has written so far.
written() { awk '$1 == "wchar:" { print $2 }' "/proc/$(game_pid)/io"; }
# Left a second to settle, neither woken nor writing for the seconds given.
quiet_for() {  # quiet_for SECONDS
  local woken wrote
  sleep 1
  woken=$(wakeups_of "$(game_pid)")
  wrote=$(written)
  sleep "$1"
  [ "$(wakeups_of "$(game_pid)")" = "$woken" ] && [ "$(written)" = "$wrote" ]
}
# Row 1 with its colours: the boss screen's prompt, its cursor shown or not.
boss_row() { cells | head -1; }
cursor_shown='{248/16/}A:\>_'
cursor_hidden='{248/16/}A:\>'
# The boss screen's cursor looked at every 50 ms for the seconds given:
# how often it turned between shown and hidden; "blink" when a look found
# the blink attribute (5) or anything else on the row.
cursor_turns() {  # cursor_turns SECONDS
  local until=$(($(date +%s%N) + $1 * 1000000000)) last= now turns=0
  while [ "$(date +%s%N)" -lt "$until" ]; do
    now=$(boss_row)
    if [ "$now" != "$cursor_shown" ] && [ "$now" != "$cursor_hidden" ]; then
      echo "blink: $now"
      return
    fi
    [ -n "$last" ] && [ "$now" != "$last" ] && turns=$((turns + 1))
    last=$now
    sleep 0.05
  done
  echo "$turns"
}
# The cursor blinks at the PC's rate, 467 ms a cycle: in 3 s it turns some
# 12 times; 6 allows for looks that come late on a loaded machine.
blinks_by_itself() {
  local turns
  turns=$(cursor_turns 3)
  [ "$turns" -ge 6 ] 2>/dev/null && return 0
  echo "     the cursor turned: $turns"
  return 1
}

for type in "${blink_types[@]}"; do
  use "blink-$type"
  section "TERM=$type: the game blinks the cells itself"
  check "Player 1's first prompt comes" eventually prompt_shown
  check "waiting there with nothing blinking, it neither wakes nor writes in 3 s" quiet_for 3
  tm send-keys -t e2e Space X  # the first key of the game is never the boss key
  check "X shows the boss screen" soon row_shows 1 'A:\>'
  check "its cursor blinks, without the blink attribute" blinks_by_itself
  tm send-keys -t e2e Space
  check "a key brings the table back" soon prompt_shown
  check "where, nothing blinking again, it neither wakes nor writes in 3 s" quiet_for 3
  kill -s TERM "$(game_pid)"
  check "SIGTERM ends it with the terminal given back" soon terminal_given_back
done

finish
