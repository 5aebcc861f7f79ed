#!/usr/bin/env bash
# End-to-end tests of the game under the terminal types it can be told of
# (TERM), each in a tmux pane of its own, played by keys at a fixed time
# of day (libfaketime): at each of Player 1's prompts the terminal's
# (hidden) cursor stands where the game wrote last, as the headless game's
# console has it for the same clock and keys; and the blink the game makes
# itself whatever the type says of blinking.
#
#   tests/e2e/terminal-types.sh path/to/kez path/to/kez_headless_screen
#
# Exits 0 when every check passes, 1 when one fails, 77 when tmux is missing.
set -u

kez=$(realpath "$1")
headless=$(realpath "$2")
. "$(dirname "$0")/../../scripts/lib/terminal-game.sh"

check "libfaketime is installed (Debian's faketime)" have_fake_time

# The types the screen output is written for, and the two that show
# blinking text steady.
types=(xterm-256color xterm screen tmux-256color linux vt100 vt220 alacritty
  rxvt-unicode-256color)
# Terminals that blink at a rate of their own (xterm), show blinking text
# steady (alacritty, rxvt-unicode) or are told so only by their name.
blink_types=(xterm-256color alacritty rxvt-unicode-256color)
# Capabilities of a type's terminfo entry: a type with a mouse is asked
# whether to use it; one without civis (vt100) cannot hide its cursor.
has() { infocmp -1 "$1" 2>/dev/null | grep -q "$2="; }  # has TYPE CAPABILITY
has_mouse() { has "$1" kmous; }
cursor_hidden() { [ "$(pane '#{cursor_flag}')" = 0 ]; }

for type in "${types[@]}"; do start "$type" 80 25 TERM="$type" "${fake_time[@]}"; done
for type in "${types[@]}"; do
  use "$type"
  soon name_prompt_shown
  answer_options
  if has_mouse "$type"; then
    soon row_shows 17 " Do you wish the mouse to be active? (Y/N) :"
    tm send-keys -t e2e n
  fi
done

# Where the terminal's cursor is, and where the headless game's console is
# when it waits for Player 1 after the same keys: "column row", from 0.
pane_cursor() { pane '#{cursor_x} #{cursor_y}'; }
console_cursor() {  # console_cursor TYPE KEYS
  local options=$options_keys
  local mouse=()
  if has_mouse "$1"; then
    options+=n
    mouse=(--mouse)
  fi
  "$headless" "$clock_second" "$options$2" "${mouse[@]}" --cursor |
    awk '{ print $3 - 1, $2 - 1 }'
}
cursor_at() {  # cursor_at "column row"
  [ "$(pane_cursor)" = "$1" ] && return 0
  echo "     the cursor at $(pane_cursor) (column row, from 0), the console's at $1"
  return 1
}
at_prompt_with() {  # at_prompt_with CARDS: the prompt, row 22 empty
  prompt_shown && row_shows 20 "(1 - $1)" && [ "$(row 22)" = "║$(printf '%78s' '')║" ]
}
verify_shown() { row_shows 22 "do you want to play this card? (Y/N) -->"; }

# The prompts in turn: the first; card 3 chosen, its question; N, the
# prompt again; D, the prompt after the card drawn.
prompts=("|the first prompt|at_prompt_with 7" "3|card 3's question|verify_shown"
  "n|the prompt after N|at_prompt_with 7" "D|the prompt after a draw|at_prompt_with 8")
for type in "${types[@]}"; do
  use "$type"
  section "TERM=$type: the cursor where the game wrote last"
  keys=
  for prompt in "${prompts[@]}"; do
    IFS='|' read -r key what shown <<<"$prompt"
    if [ -n "$key" ]; then
      tm send-keys -t e2e "$key"
      keys+=$key
    fi
    if ! check "$what" eventually $shown; then
      break
    fi
    expected=$(console_cursor "$type" "$keys")
    check "the cursor at the console's position there ($expected)" soon cursor_at "$expected"
    if has "$type" civis; then
      check "and hidden" cursor_hidden
    fi
  done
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
  use "$type"
  section "TERM=$type: the game blinks the cells itself"
  check "waiting at the prompt with nothing blinking, it neither wakes nor writes in 3 s" \
    quiet_for 3
  tm send-keys -t e2e X
  check "X shows the boss screen" soon row_shows 1 'A:\>'
  check "its cursor blinks, without the blink attribute" blinks_by_itself
  tm send-keys -t e2e Space
  check "a key brings the table back" soon at_prompt_with 8
  check "where, nothing blinking again, it neither wakes nor writes in 3 s" quiet_for 3
done

for type in "${types[@]}"; do
  use "$type"
  kill -s TERM "$(game_pid)"
  check "TERM=$type: SIGTERM ends the game with the terminal given back" soon terminal_given_back
done

finish
