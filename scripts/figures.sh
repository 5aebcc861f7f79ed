#!/usr/bin/env bash
# Prints the figures of the terminal and window layers, measured on an
# optimised build. For the terminal, in a detached 80 x 25 tmux pane, the
# game reached and played by keys:
#   - the CPU time the game uses over 10 s of waiting at Player 1's first
#     prompt, with the mouse in use and without;
#   - the bytes it writes to the terminal over one scripted hand (the
#     options, the opening picture, the cut, the deal, then the hand played
#     by keys read off the screen, up to the scoresheet after it), against
#     what the same hand writes when every refresh repaints the whole
#     screen. Both runs play the same cards: the clock is fixed. Its writes
#     are logged by strace meanwhile: the refreshes, the most of them in
#     one second (a computer player's spinner turning), and the bytes a
#     model state-keeping encoder (kez_frame_bytes, written apart from the
#     game's own from the terminal's terminfo entry) would need for the
#     frames that were sent, and how many times that the game wrote;
#   - the time from a key to the screen it brings in a pseudo-terminal, the
#     median of 50 presses (F1 and Space in turn at the prompt), read by an
#     emulated terminal;
#   - the time from starting kez in a pseudo-terminal to its options screen
#     read by an emulated terminal, the median of 100 starts, with the CPU
#     time used by then and the bytes written up to the options screen.
# With REV, the same terminal figures of that revision too, built in a
# scratch work tree (removed afterwards) and measured in the same run; its
# kez and this tree's are started in turn, one of each a round.
# For the window, on a virtual X display (Xvfb), the game reached by keys
# sent with xdotool and its screen read back from the window's pixels:
#   - the CPU time the game uses over 10 s of waiting at Player 1's first
#     prompt, mouse in use and not, and what the X server used meanwhile;
#   - the same at the boss screen, where the cursor alone blinks, against
#     the prompt without a mouse, where nothing does;
#   - the time from a key press to the changed frame in the window, the
#     median of 50 presses (F1 and Space in turn at the prompt).
# With REV, the boss screen's and the key's figures of that revision's
# window too, three runs of each build in turn, and their medians.
#
#   scripts/figures.sh [REV]
set -euo pipefail
cd "$(dirname "$0")/.."
here=$(pwd)
rev=${1:-}
if [ -n "$rev" ] && ! git rev-parse --verify -q "$rev^{commit}" >/dev/null; then
  echo "usage: scripts/figures.sh [REV] (no revision '$rev')" >&2
  exit 2
fi
scripts/setup.sh test
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
# A build of its own: the figures program is built with the tests, which
# the release preset leaves out.
build=build/figures
log=$(mktemp)
if ! { cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKEZ_BUILD_TESTS=ON &&
  cmake --build "$build" --target kez kez_terminal_figures kez_pty_latency kez_frame_bytes \
    kez_start_time kez-window window_probe; } >"$log" 2>&1; then
  cat "$log" >&2
  rm -f "$log"
  exit 1
fi
rm -f "$log"
game=$(realpath "$build/kez")
figures=$(realpath "$build/bench/kez_terminal_figures")
latency=$(realpath "$build/bench/kez_pty_latency")
frame_bytes=$(realpath "$build/bench/kez_frame_bytes")
start_time=$(realpath "$build/bench/kez_start_time")
window_game=$(realpath "$build/kez-window")
probe=$(realpath "$build/tests/window_probe")

. scripts/lib/e2e.sh
scratch=
window_pid=
remove_scratch() {
  [ -n "$scratch" ] || return 0
  git -C "$here" worktree remove --force "$scratch/before" >/dev/null 2>&1 || true
  rm -rf "$scratch"
}
end_window_game() {
  [ -n "$window_pid" ] || return 0
  kill "$window_pid" 2>/dev/null
  wait "$window_pid" 2>/dev/null
  window_pid=
}
at_exit remove_scratch
at_exit end_window_game
show_screen() { [ -n "$window" ] && window_rows || tm capture-pane -p -t e2e 2>/dev/null; }

blank_row() { [ "$(row "$1")" = "║$(printf '%78s' '')║" ]; }

# Player 1's prompt, waiting for a command: row 20 whole (the terminal may
# be caught halfway through an update) and nothing below it.
at_prompt() {
  local rows
  rows=$(tm capture-pane -p -t e2e)
  sed -n 20p <<<"$rows" | grep -qE ', please play a card \(1 - [0-9]+\) or +Draw, Pass, Kez, Quit' &&
    [ "$(sed -n 22p <<<"$rows")" = "║$(printf '%78s' '')║" ]
}
hand_over() { row_shows 1 "has won this hand."; }
prompt_or_hand_over() { at_prompt || hand_over; }
answered() { ! blank_row 22; }
hand_count() { row 20 | sed -n 's/.*(1 - \([0-9]*\)).*/\1/p'; }

# The options: Enter for the name, a pause of 1 s, Enter for the points,
# n to the verifying of plays, Enter for the beep, y to the parameters,
# and y or n to the mouse.
answer_options() {  # answer_options y|n
  wait_until 10 "the options screen" row_shows 1 "Player's name : _"
  tm send-keys -t e2e Enter 1 Enter n Enter y
  wait_until 10 "the mouse question" row_shows 17 " Do you wish the mouse to be active?"
  tm send-keys -t e2e "$1"
}

# Sends a key at the prompt and waits for the game's answer on row 22.
answer_with() {  # answer_with key...
  tm send-keys -t e2e "$@"
  wait_until 30 "an answer to $*" answered
}

# One turn of Player 1 at the prompt: Kez declared with two cards, then
# each card tried by its number until one is laid (blue for a wild card);
# when none can be, a draw and a pass (with 18 cards the draw is refused
# and the pass comes at once).
play_turn() {
  local count card
  count=$(hand_count)
  if [ "$count" = 2 ]; then
    answer_with K
    wait_until 30 "the prompt after Kez" at_prompt
  fi
  for card in $(seq 1 "$count"); do
    if [ "$count" -ge 10 ]; then
      answer_with "$(printf %02d "$card" | cut -c1)" "$(printf %02d "$card" | cut -c2)"
    else
      answer_with "$card"
    fi
    if row_shows 22 "Invalid play"; then
      wait_until 30 "the prompt after a refusal" at_prompt
      continue
    fi
    if row_shows 22 "select new color"; then
      tm send-keys -t e2e B
      wait_until 30 "the colour confirmation" row_shows 22 "correct? (Y/N)"
      tm send-keys -t e2e y
    fi
    return
  done
  answer_with D
  wait_until 30 "the prompt after the draw" at_prompt
  answer_with P
}

# One hand, played by Player 1 as above, up to the scoresheet after it.
play_hand() {
  for _ in $(seq 1 1000); do
    wait_until 300 "a prompt or the end of the hand" prompt_or_hand_over
    hand_over && break
    play_turn
  done
  tm send-keys -t e2e Space
  wait_until 30 "the scoresheet" row_shows 7 "Kez  Scoresheet"
}

waiting_cpu() {  # waiting_cpu y|n words: the CPU line, mouse in use or not
  new_server figures
  tm new-session -d -s e2e -x 80 -y 25 "exec '$game'"
  answer_options "$1"
  wait_until 120 "Player 1's first prompt" at_prompt
  local pid used before after
  pid=$(tm display -p -t e2e '#{pane_pid}')
  before=$(cpu_microseconds "$pid")
  sleep 10
  after=$(cpu_microseconds "$pid")
  end_server
  used=$((after - before))
  echo "CPU time over 10 s of waiting at Player 1's prompt, mouse $2:" \
    "$((used / 1000)).$(printf %03d $((used % 1000))) ms" \
    "($(awk -v u="$used" 'BEGIN { printf "%.3f", u / 100000 }') % of one core)"
}

# Bytes the program writes to the pane over the scripted hand, its writes
# logged by strace in a file named by `run`; the scoresheet it ended with
# is kept in a file named by `run` too.
bytes_written() {  # bytes_written run program [--repaint-everything]
  local run=$1 program=$2
  shift 2
  : >"$work/bytes"
  new_server figures
  tm new-session -d -s e2e -x 80 -y 25 "sleep 0.5; exec strace -f -qq -y -ttt -xx -s 1000000 \
    -e trace=write -e signal=none -o '$work/writes-$run' '$program' $*"
  tm pipe-pane -O -t e2e "cat >>'$work/bytes'"
  answer_options n
  play_hand
  wait_until 10 "the whole scoresheet" row_shows 24 "Strike any key"
  tm capture-pane -p -t e2e >"$work/sheet-$run"
  local pane_pid
  pane_pid=$(tm display -p -t e2e '#{pane_pid}')
  kill -s TERM $(pgrep -P "$pane_pid") "$pane_pid" 2>/dev/null || true
  wait_until 10 "its end" pane_dead
  sleep 0.3
  end_server
  wc -c <"$work/bytes"
}

# REV's programs for the figures, built once in a scratch work tree.
build_revision() {
  [ -z "$scratch" ] || return 0
  scratch=$(mktemp -d)
  local log="$scratch/build.log"
  git -C "$here" worktree add --detach "$scratch/before" "$rev" >/dev/null 2>&1
  if ! { cmake -S "$scratch/before" -B "$scratch/build" -DCMAKE_BUILD_TYPE=Release \
    -DKEZ_BUILD_TESTS=ON -DKEZ_WEB_TESTS=OFF &&
    cmake --build "$scratch/build" --target kez kez_terminal_figures kez-window; } >"$log" 2>&1; then
    cat "$log" >&2
    exit 1
  fi
}

# The window's figures on a display of its own.
window_rows() { "$probe" text "$window"; }
window_row_shows() { window_rows | sed -n "${1}p" | grep -qF -- "$2"; }
window_at_prompt() {
  local rows
  rows=$(window_rows)
  sed -n 20p <<<"$rows" | grep -qE ', please play a card \(1 - [0-9]+\) or +Draw, Pass, Kez, Quit' &&
    [ "$(sed -n 22p <<<"$rows")" = "║$(printf '%78s' '')║" ]
}
found_window() { find_window "$window_pid"; }
# A build's window at Player 1's first prompt, the mouse in use (y) or not
# (n); the pid in window_pid.
window_at_prompt_of() {  # window_at_prompt_of program y|n
  "$1" 2>/dev/null &
  window_pid=$!
  wait_until 30 "its window" found_window
  # The mouse rests on the window, so that keys go to it.
  xdotool mousemove --window "$window" 720 400
  wait_until 10 "the options screen" window_row_shows 1 "Player's name : _"
  xdotool key Return 1 Return n Return y
  wait_until 10 "the mouse question" window_row_shows 17 " Do you wish the mouse to be active?"
  xdotool key "$2"
  wait_until 120 "Player 1's first prompt" window_at_prompt
  sleep 1
}
window_waiting_cpu() {  # window_waiting_cpu y|n words
  window_at_prompt_of "$window_game" "$1"
  local used before after x_before x_after x_used
  before=$(cpu_microseconds "$window_pid")
  x_before=$(cpu_microseconds "$xvfb_pid")
  sleep 10
  after=$(cpu_microseconds "$window_pid")
  x_after=$(cpu_microseconds "$xvfb_pid")
  used=$((after - before))
  x_used=$((x_after - x_before))
  echo "Window: CPU time over 10 s of waiting at Player 1's prompt, mouse $2:" \
    "$((used / 1000)).$(printf %03d $((used % 1000))) ms" \
    "($(awk -v u="$used" 'BEGIN { printf "%.3f", u / 100000 }') % of one core);" \
    "the X server meanwhile $((x_used / 1000)).$(printf %03d $((x_used % 1000))) ms"
}
# CPU microseconds the window's game and the X server use over 10 s, as
# "game x-server".
window_cpu_over_10s() {
  local before x_before
  before=$(cpu_microseconds "$window_pid")
  x_before=$(cpu_microseconds "$xvfb_pid")
  sleep 10
  echo "$(($(cpu_microseconds "$window_pid") - before)) $(($(cpu_microseconds "$xvfb_pid") - x_before))"
}
share() { awk -v u="$1" 'BEGIN { printf "%.3f %% of one core", u / 100000 }'; }
milliseconds() { awk -v u="$1" 'BEGIN { printf "%.3f ms", u / 1000 }'; }
boss_shown() { window_rows | sed -n 1p | grep -qF 'A:\>'; }

# One run of a build's window without the mouse: the CPU at Player 1's
# prompt, where nothing blinks, the time from a key to its frame there,
# then the CPU at the boss screen, whose cursor blinks. Adds a line of
# "name prompt-game prompt-x boss-game boss-x key-median-ms" to the runs.
window_run() {  # window_run name program
  window_at_prompt_of "$2" n
  local prompt boss key
  prompt=$(window_cpu_over_10s)
  key=$("$probe" latency "$window" 50 9 | sed -n 's/.*median \([0-9.]*\) ms.*/\1/p')
  wait_until 30 "the prompt again" window_at_prompt
  xdotool key x
  # The first key the game reads is never the boss key; a second x then.
  sleep 1
  boss_shown || xdotool key x
  wait_until 10 "the boss screen" boss_shown
  sleep 1
  boss=$(window_cpu_over_10s)
  end_window_game
  echo "$1 $prompt $boss $key" >>"$work/window-runs"
}

# The median of the numbers on standard input.
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The boss screen's figures of each build, three runs of each in turn.
window_boss_figures() {  # window_boss_figures name program [name program]
  local runs=3 run i name
  : >"$work/window-runs"
  for run in $(seq "$runs"); do
    for ((i = 1; i < $#; i += 2)); do
      window_run "${!i}" "${@:$((i + 1)):1}"
    done
  done
  for ((i = 1; i < $#; i += 2)); do
    name=${!i}
    awk -v n="$name" '$1 == n' "$work/window-runs" | while read -r _ pg px bg bx key; do
      echo "$name window, one run: at the prompt $(milliseconds "$pg") ($(share "$pg")), X $(milliseconds "$px");" \
        "at the boss screen $(milliseconds "$bg") ($(share "$bg")), X $(milliseconds "$bx"); key to frame $key ms"
    done
    local pg bg px bx above key
    pg=$(awk -v n="$name" '$1 == n { print $2 }' "$work/window-runs" | median)
    px=$(awk -v n="$name" '$1 == n { print $3 }' "$work/window-runs" | median)
    bg=$(awk -v n="$name" '$1 == n { print $4 }' "$work/window-runs" | median)
    bx=$(awk -v n="$name" '$1 == n { print $5 }' "$work/window-runs" | median)
    key=$(awk -v n="$name" '$1 == n { print $6 }' "$work/window-runs" | median)
    above=$(awk -v b="$bg" -v p="$pg" 'BEGIN { print b - p }')
    echo "$name window, medians of $runs runs over 10 s: at Player 1's prompt, nothing blinking," \
      "$(share "$pg") (X server $(milliseconds "$px")); at the boss screen $(share "$bg")" \
      "(X server $(milliseconds "$bx")): $(share "$above") above the prompt;" \
      "key press to changed frame $key ms"
  done
}

waiting_cpu y "in use"
waiting_cpu n "not in use"
if start_xvfb; then
  window_waiting_cpu y "in use"
  echo "Window: $("$probe" latency "$window" 50 9)"
  end_window_game
  window_waiting_cpu n "not in use"
  end_window_game
  if [ -n "$rev" ]; then
    build_revision
    window_boss_figures "$(git rev-parse --short "$rev")" "$scratch/build/kez-window" \
      this-tree "$window_game"
  else
    window_boss_figures this-tree "$window_game"
  fi
else
  echo "Window: no figures, $xvfb_failure" >&2
fi
# The terminal's bytes, refreshes and key-to-screen time of one build.
terminal_figures() {  # terminal_figures name program
  local began changed took
  began=$SECONDS
  changed=$(bytes_written "$1" "$2")
  took=$((SECONDS - began))
  echo "$1: bytes written over one scripted hand ($took s from start-up to the scoresheet): $changed"
  echo "$1: $("$frame_bytes" "$work/writes-$1")"
  echo "$1: key to screen in a pseudo-terminal: $("$latency" "$2" 50)"
}

# The time from start-up to the options screen of each program given as
# NAME=PATH, started in turn.
start_up_figures() {
  "$start_time" 100 "$@" | sed 's/^\([^:]*\): /\1: start-up to the options screen: /'
}

if [ -n "$rev" ]; then
  build_revision
  # Under tests/ in older revisions, under bench/ since.
  terminal_figures "$(git rev-parse --short "$rev")" \
    "$(find "$scratch/build" -name kez_terminal_figures -type f -perm -u+x | head -n 1)"
  start_up_figures "$(git rev-parse --short "$rev")=$scratch/build/kez" "this-tree=$game"
else
  start_up_figures "this-tree=$game"
fi
terminal_figures this-tree "$figures"
if [ -n "$rev" ] && ! diff "$work/sheet-$(git rev-parse --short "$rev")" "$work/sheet-this-tree" >&2; then
  echo "This tree and $rev ended the hand with different scoresheets (above): they played" \
    "different hands" >&2
fi
repainted=$(bytes_written repainted "$figures" --repaint-everything)
echo "this-tree: repainting the whole screen at every refresh instead: $repainted bytes"
if ! cmp -s "$work/sheet-this-tree" "$work/sheet-repainted"; then
  echo "The two runs ended with different scoresheets: the figures compare different hands" >&2
  exit 1
fi

# Wake-ups at Player 1's prompt with nothing blinking, counted over 60 s:
# the context switches of every thread of the program, one for each wait
# that ends (or each time it is preempted while it runs). And the window's
# CPU time under a storm of 100,000 input events, 10,000 a second (F1 and
# Space in turn and the mouse moving over the screen). This tree's and,
# with REV, that revision's, side by side.
wakeups_line() {  # wakeups_line pid: the count over 60 s and a second
  local before after
  before=$(wakeups_of "$1")
  sleep 60
  after=$(wakeups_of "$1")
  echo "$((after - before)) in 60 s ($(awk -v n=$((after - before)) 'BEGIN { printf "%.2f", n / 60 }') a second)"
}
terminal_wakeups() {  # terminal_wakeups name program
  new_server figures
  tm new-session -d -s e2e -x 80 -y 25 "exec '$2'"
  answer_options y
  wait_until 120 "Player 1's first prompt" at_prompt
  sleep 1
  local line
  line=$(wakeups_line "$(tm display -p -t e2e '#{pane_pid}')")
  end_server
  echo "$1: terminal wake-ups at Player 1's prompt, nothing blinking, mouse in use: $line"
}
window_wakeups() {  # window_wakeups name program
  window_at_prompt_of "$2" y
  echo "$1: window wake-ups at Player 1's prompt, nothing blinking, mouse in use:" \
    "$(wakeups_line "$window_pid")"
  end_window_game
}
window_settled() {  # its CPU time no longer grows: every event is taken
  local before
  before=$(all_cpu_microseconds "$window_pid")
  sleep 0.5
  [ $(($(all_cpu_microseconds "$window_pid") - before)) -lt 25000 ]
}
window_storm() {  # window_storm name program
  window_at_prompt_of "$2" y
  local before x_before began used x_used took
  before=$(all_cpu_microseconds "$window_pid")
  x_before=$(cpu_microseconds "$xvfb_pid")
  began=$(date +%s%N)
  "$probe" storm "$window" 100000 10000 >/dev/null
  wait_until 600 "the end of the storm" window_settled
  took=$((($(date +%s%N) - began) / 1000))
  used=$(($(all_cpu_microseconds "$window_pid") - before))
  x_used=$(($(cpu_microseconds "$xvfb_pid") - x_before))
  echo "$1: window under 100,000 input events, 10,000 a second: CPU $((used / 1000)) ms in" \
    "$((took / 1000)) ms, $(awk -v u="$used" -v t="$took" 'BEGIN { printf "%.1f", 100 * u / t }') %" \
    "of a core; the X server meanwhile $((x_used / 1000)) ms"
  end_window_game
}

idle_figures=("this-tree|$figures|$window_game")
if [ -n "$rev" ]; then
  window_before=
  if cmake --build "$scratch/build" --target kez-window >>"$scratch/build.log" 2>&1; then
    window_before="$scratch/build/kez-window"
  fi
  idle_figures+=("$(git rev-parse --short "$rev")|$(find "$scratch/build" -name kez_terminal_figures \
    -type f -perm -u+x | head -n 1)|$window_before")
fi
for entry in "${idle_figures[@]}"; do
  IFS='|' read -r name terminal_program window_program <<<"$entry"
  terminal_wakeups "$name" "$terminal_program"
  if [ -n "$xvfb_pid" ] && [ -n "$window_program" ]; then
    window_wakeups "$name" "$window_program"
    window_storm "$name" "$window_program"
  fi
done
