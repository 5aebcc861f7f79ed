#!/usr/bin/env bash
# Prints the figures of the terminal layer, measured on the optimised build
# in a detached 80 x 25 tmux pane:
#   - the CPU time the game uses over 10 s of waiting for Player 1;
#   - the bytes it writes to the terminal over a scripted run, against what
#     the same run writes when every present repaints the whole screen.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
cmake --preset release >/dev/null
cmake --build --preset release --target kez kez_terminal_figures >/dev/null
game=$(realpath build/release/kez)
figures=$(realpath build/release/tests/kez_terminal_figures)

work=$(mktemp -d)
socket="kez-figures-$$"
cat >"$work/tmux.conf" <<'CONF'
set -g default-terminal xterm-256color
set -g remain-on-exit on
set -g status off
CONF
tm() { tmux -L "$socket" -f "$work/tmux.conf" "$@"; }
# Each run gets a server on a socket of its own, so that a server still
# going away cannot take the next one's socket with it.
servers=0
end_server() {
  tm kill-server 2>/dev/null || true
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$socket"
}
new_server() {
  end_server
  servers=$((servers + 1))
  socket="kez-figures-$$-$servers"
}
cleanup() {
  end_server
  rm -rf "$work"
}
trap cleanup EXIT

# Waits up to 10 s for text on the pane.
wait_for() {
  local i
  for i in $(seq 1 200); do
    tm capture-pane -p -t figures | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  echo "the pane never showed \"$1\"" >&2
  return 1
}

# From the start to a wait for Player 1.
# TODO once the game is assembled: answer the options screen and play to
# Player 1's first prompt of the first hand.
to_first_wait() {
  wait_for "Just a moment..."
}

# The scripted run, from the start to the end of the program.
# TODO once the game is assembled: one whole hand, then q.
scripted_run() {
  to_first_wait
  tm send-keys -t figures x
}

pane_dead() { [ "$(tm display -p -t figures '#{pane_dead}')" = 1 ]; }

# CPU time in microseconds a process has used (the scheduler's count, finer
# than the clock ticks of /proc/PID/stat).
cpu_microseconds() {
  awk '{ print int($1 / 1000) }' "/proc/$1/schedstat"
}

# Bytes the program writes to the pane over the scripted run.
bytes_written() {  # bytes_written [--repaint-everything]
  : >"$work/bytes"
  new_server
  tm new-session -d -s figures -x 80 -y 25 "sleep 0.5; exec '$figures' $*"
  tm pipe-pane -o -t figures "cat >>'$work/bytes'"
  scripted_run
  for _ in $(seq 1 200); do pane_dead && break; sleep 0.05; done
  sleep 0.3
  end_server
  wc -c <"$work/bytes"
}

new_server
tm new-session -d -s figures -x 80 -y 25 "exec '$game'"
to_first_wait
pid=$(tm display -p -t figures '#{pane_pid}')
before=$(cpu_microseconds "$pid")
sleep 10
after=$(cpu_microseconds "$pid")
end_server
used=$((after - before))
echo "CPU time over 10 s of waiting for Player 1: $((used / 1000)).$(printf %03d $((used % 1000))) ms" \
  "($(awk -v u="$used" 'BEGIN { printf "%.3f", u / 100000 }') % of one core)"

changed=$(bytes_written)
repainted=$(bytes_written --repaint-everything)
echo "Bytes written over the scripted run: $changed sending the changed cells," \
  "$repainted repainting the whole screen at every present" \
  "($(awk -v a="$changed" -v b="$repainted" 'BEGIN { printf "%.1f", 100 * a / b }') %)"
