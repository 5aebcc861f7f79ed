#!/usr/bin/env bash
# Prints the figures of the terminal given back under signals and of keys
# typed ahead, measured on an optimised build in detached 80 x 25 tmux
# panes:
#   - two ending signals a chosen number of microseconds apart at the
#     options screen (SIGTERM then SIGTERM, INT then TERM, TERM then HUP,
#     HUP then HUP): per gap, the trials and those that left the terminal
#     other than it was (its stty modes, the alternate screen, the cursor,
#     mouse reporting);
#   - pastes of 1,000, 100,000 and 4,000,000 keys (d) at Player 1's first
#     prompt, pauses of 1 s, q typed once a second after the paste: the
#     game's peak resident memory, the time until it had read the paste and
#     the time until a q was served (the game ended with the scoresheet);
#   - the game started in pseudo-terminals of 80 x 25, 1000 x 1000 and
#     10000 x 10000: the time until it asks for the name, the CPU it used
#     by then and its peak resident memory;
#   - ending signals at a game whose terminal takes no output (its output
#     stopped by flow control, or its reader frozen): the time from the
#     first signal to the game's end, and what was given back.
#
#   scripts/stress-figures.sh [--game PATH] [--trials N] [--limit SECONDS]
#                             [--only signals|pastes|sizes|stalls]
#
# --game measures another build of the game (an older one, say) with this
# tree's helpers; --trials is the trials per gap and pair (5); --limit is
# how long a paste is given before the q counts as never served (300 s);
# --only prints one of the four figures.
set -euo pipefail
cd "$(dirname "$0")/.."
game=""
trials=5
limit=300
only=""
while [ $# -gt 0 ]; do
  case "$1" in
    --game) game=$(realpath "$2"); shift 2 ;;
    --trials) trials=$2; shift 2 ;;
    --limit) limit=$2; shift 2 ;;
    --only) only=$2; shift 2 ;;
    *) echo "usage: scripts/stress-figures.sh [--game PATH] [--trials N] [--limit SECONDS]" \
         "[--only signals|pastes|sizes|stalls]" >&2
       exit 2 ;;
  esac
done
scripts/setup.sh test
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
build=build/figures
log=$(mktemp)
if ! { cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKEZ_BUILD_TESTS=ON &&
  cmake --build "$build" --target kez kez_signal_pair kez_pty_game; } >"$log" 2>&1; then
  cat "$log" >&2
  rm -f "$log"
  exit 1
fi
rm -f "$log"
kez=${game:-$(realpath "$build/kez")}
signal_pair=$(realpath "$build/tests/kez_signal_pair")
pty_game=$(realpath "$build/tests/kez_pty_game")
set +e +u
. scripts/lib/terminal-game.sh
set -u
echo "Measuring $kez"

# One trial: a game on the options screen and the two signals; succeeds
# when the terminal was given back as it was.
signal_trial() {  # signal_trial FIRST SECOND MICROSECONDS
  start trial 80 25
  until_true 30 name_prompt_shown || { echo "the game did not start" >&2; exit 1; }
  "$signal_pair" "$(game_pid)" "$(kill -l "$1")" "$(kill -l "$2")" "$3" >/dev/null
  until_true 30 ended || { echo "the game did not end" >&2; exit 1; }
  until_true 2 terminal_given_back
}

signal_figures() {
  gaps=(0 10 20 30 40 50 60 70 80 90 100 110 120 150 200 300 500 1000)
  echo
  echo "Two ending signals at the options screen, $trials trials per gap: failures/trials"
  printf '%-12s' "gap (µs)"
  for gap in "${gaps[@]}"; do printf '%6s' "$gap"; done
  printf '%12s%12s\n' "40-100" "all"
  for pair in "TERM TERM" "INT TERM" "TERM HUP" "HUP HUP"; do
    read -r first second <<<"$pair"
    printf '%-12s' "$first $second"
    failed_all=0 failed_band=0 band=0 all=0
    for gap in "${gaps[@]}"; do
      failed=0
      for _ in $(seq "$trials"); do
        signal_trial "$first" "$second" "$gap" || failed=$((failed + 1))
      done
      printf '%6s' "$failed/$trials"
      failed_all=$((failed_all + failed))
      all=$((all + trials))
      if [ "$gap" -ge 40 ] && [ "$gap" -le 100 ]; then
        failed_band=$((failed_band + failed))
        band=$((band + trials))
      fi
    done
    printf '%12s%12s\n' "$failed_band/$band" "$failed_all/$all"
  done
  end_server
}

# Player 1's first prompt reached with pauses of 1 s and no mouse.
to_first_prompt() {
  start paste 80 25 "${fake_time[@]}"
  until_true 30 name_prompt_shown && answer_options 1 &&
    until_true 30 row_shows 17 " Do you wish the mouse to be active? (Y/N) :" &&
    tm send-keys -t e2e n && until_true 180 prompt_shown ||
    { echo "the game never came to Player 1's prompt" >&2; exit 1; }
}
# The q was served: the game shows its scoresheet, or a later q has ended it.
quit_served() { shows "Game has been terminated by Player 1" || { ended && status_is 0; }; }
milliseconds() { date +%s%3N; }
# The seconds from `began` to a moment, or the text when there was none.
seconds_or() {  # seconds_or MILLISECONDS TEXT
  if [ -z "$1" ]; then echo "$2"; return; fi
  awk -v t="$1" -v b="$began" 'BEGIN { printf "%.1f s", (t - b) / 1000 }'
}

paste_figures() {
  echo
  echo "Pastes of d at Player 1's first prompt (pauses of 1 s), q typed once a second after it:"
  for keys in 1000 100000 4000000; do
    to_first_prompt
    pid=$(game_pid)
    head -c "$keys" /dev/zero | tr '\0' d >"$work/pasted-keys"
    tm load-buffer -b paste "$work/pasted-keys"
    read_before=$(bytes_read "$pid")
    began=$(milliseconds)
    tm paste-buffer -d -b paste -t e2e
    read_at="" served_at="" peak="" step=0
    while [ -z "$served_at" ] && [ $(($(milliseconds) - began)) -lt $((limit * 1000)) ]; do
      now_peak=$(peak_memory "$pid" 2>/dev/null)
      peak=${now_peak:-$peak}
      if [ -z "$read_at" ] && [ "$(bytes_read "$pid" 2>/dev/null || echo 0)" -ge $((read_before + keys)) ]; then
        read_at=$(milliseconds)
      fi
      if [ -n "$read_at" ]; then
        quit_served && served_at=$(milliseconds) && break
        [ $((step % 5)) = 0 ] && tm send-keys -t e2e q
        step=$((step + 1))
      fi
      sleep 0.2
    done
    printf '%9s keys: peak resident memory %6s kB; paste read after %s; q served after %s\n' \
      "$keys" "$peak" "$(seconds_or "$read_at" "more than $limit s")" \
      "$(seconds_or "$served_at" "never within $limit s")"
    ended || kill -s TERM "$pid"
    until_true 10 ended
  done
}

# The start in terminals of growing size, a pseudo-terminal each
# (kez_pty_game), until the options screen asks for the name.
size_figures() {
  echo
  echo "The start until the name is asked for, by the terminal's size:"
  for size in "25 80" "1000 1000" "10000 10000"; do
    read -r rows columns <<<"$size"
    line=$("$pty_game" start "$rows" "$columns" "$kez" | head -n 1)
    printf '%13s: %s\n' "$columns x $rows" "$line"
  done
}

if [ -z "$only" ] || [ "$only" = signals ]; then signal_figures; fi
if [ -z "$only" ] || [ "$only" = pastes ]; then paste_figures; fi
# The signals at a stalled terminal, a pseudo-terminal each (kez_pty_game).
stall_figures() {
  echo
  echo "Ending signals while the terminal takes no output: from the first signal to the end"
  for way in stall freeze; do
    for action in int term term-term int-int-int ctrl-c ctrl-c-twice; do
      report=$("$pty_game" "$way" "$action" "$kez")
      printf '%-6s %-13s %s; %s\n' "$way" "$action" \
        "$(grep -E '^(ended|still running)' <<<"$report")" "$(grep '^modes' <<<"$report")"
    done
  done
}

if [ -z "$only" ] || [ "$only" = sizes ]; then size_figures; fi
if [ -z "$only" ] || [ "$only" = stalls ]; then stall_figures; fi
