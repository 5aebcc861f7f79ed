#!/usr/bin/env bash
# The window ended by signals, end to end: the built kez-window on a virtual
# X display (Xvfb, no window manager). Every ending signal ends it by that
# signal (status 128 + n, as the terminal game), with its display answering,
# with the display's server stopped (SIGSTOP) while the game runs, and
# against a server stopped before the game starts, so that it waits in the
# connection itself. The time from the signal to the end is printed; the
# checks allow a second for the fifth of a second promised, so that a
# loaded machine does not fail them.
#
#   tests/e2e/window-signals.sh path/to/kez-window path/to/window_probe
#
# Exits 0 when every check passes, 1 when one fails, 77 when Xvfb cannot
# run here.
set -u

game=$(realpath "$1")
probe=$(realpath "$2")
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/e2e.sh"
start_xvfb 1366x768 || skip "$xvfb_failure"
need "xdotool is installed (Debian's xdotool)" command -v xdotool
ulimit -c 0  # SIGQUIT's default action dumps core: none here

# The server stopped by a check is always continued, whatever fails.
continue_xvfb() { [ -n "$xvfb_pid" ] && kill -CONT "$xvfb_pid" 2>/dev/null; }
at_exit continue_xvfb
kill_game() { [ -s "$work/pid" ] && kill -KILL "$(cat "$work/pid")" 2>/dev/null; }
at_exit kill_game

# The game started afresh, its pid, status and standard error in files.
start_game() {
  rm -f "$work/pid" "$work/status" "$work/err"
  (
    cd "$work" || exit
    "$game" 2>err &
    echo $! >pid
    wait $!
    echo $? >status
  ) &
  until_true 10 test -s "$work/pid"
}
game_pid() { cat "$work/pid"; }
window_up() { find_window "$(game_pid)"; }
name_asked() { [ "$("$probe" text "$window" | sed -n 1p)" = "                    Player's name : _" ]; }
ended() { [ -s "$work/status" ]; }
status_is() { [ "$(cat "$work/status")" = "$1" ]; }

# Sends the signal and waits for the game to be gone: the milliseconds it
# took in $took.
took=
signal_and_time() {  # signal_and_time SIGNAL
  local pid began
  pid=$(game_pid)
  began=$(date +%s%N)
  kill -s "$1" "$pid"
  for _ in $(seq 5000); do  # every 2 ms, for 10 s at most
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.002
  done
  took=$((($(date +%s%N) - began) / 1000000))
  until_true 10 ended
}
within_bound() { [ "$took" -lt 1000 ]; }

signal_number() { kill -l "$1"; }

for signal in TERM INT HUP QUIT USR1 PIPE ALRM RTMIN; do
  section "SIG$signal with the display answering"
  start_game
  need "the window opens" until_true 30 window_up
  check "the options screen asks for the name" soon name_asked
  signal_and_time "$signal"
  echo "note SIG$signal ended the game in $took ms"
  check "SIG$signal ends the game" ended
  check "by the signal: status $((128 + $(signal_number "$signal")))" \
    status_is $((128 + $(signal_number "$signal")))
done

for signal in TERM INT HUP; do
  section "SIG$signal with the display's server stopped"
  start_game
  need "the window opens" until_true 30 window_up
  check "the options screen asks for the name" soon name_asked
  kill -STOP "$xvfb_pid"
  signal_and_time "$signal"
  continue_xvfb
  echo "note SIG$signal ended the game in $took ms with its server stopped"
  check "SIG$signal ends the game though the server does not answer" ended
  check "within the bound (a fifth of a second, checked as a second)" within_bound
  check "by the signal: status $((128 + $(signal_number "$signal")))" \
    status_is $((128 + $(signal_number "$signal")))
done

for signal in TERM INT HUP; do
  section "SIG$signal at start-up, against a stopped server"
  kill -STOP "$xvfb_pid"
  start_game
  sleep 0.5  # the game waits in its connection to the server
  check "the game is still starting" test ! -s "$work/status"
  signal_and_time "$signal"
  continue_xvfb
  echo "note SIG$signal ended the game in $took ms at start-up"
  check "SIG$signal ends the game waiting for its display" ended
  check "within the bound (a fifth of a second, checked as a second)" within_bound
  check "by the signal: status $((128 + $(signal_number "$signal")))" \
    status_is $((128 + $(signal_number "$signal")))
done

section "SIGTERM with the display's server gone"
start_game
need "the window opens" until_true 30 window_up
check "the options screen asks for the name" soon name_asked
stop_xvfb
signal_and_time TERM
echo "note the game ended $took ms after SIGTERM with its server gone ($(cat "$work/err"))"
check "the game ends" ended
check "by the signal (143), or at the loss of its display first (1)" \
  eval '[ "$(cat "$work/status")" = 143 ] || [ "$(cat "$work/status")" = 1 ]'
finish
