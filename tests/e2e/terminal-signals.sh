#!/usr/bin/env bash
# End-to-end tests of the terminal given back whatever the signals: every
# signal that would end the program, crashes, two ending signals close
# together, Ctrl-C, Ctrl-\ and Ctrl-Z typed, a stopped game continued with
# an ending signal or in the background, ending signals while the terminal
# takes no output, and crashes from an exhausted stack.
#
#   tests/e2e/terminal-signals.sh path/to/kez path/to/kez_signal_pair \
#     path/to/kez_pty_game path/to/libkez_exhaust_stack.so
#
# Exits 0 when every check passes, 1 when one fails, 77 when tmux is missing.
set -u

kez=$(realpath "$1")
signal_pair=$(realpath "$2")
pty_game=$(realpath "$3")
exhaust_stack=$(realpath "$4")
. "$(dirname "$0")/../../scripts/lib/terminal-game.sh"

number_of() { kill -l "$1"; }

# Games on the options screen, one pane each, started together: trial-1 to
# trial-N, each waited for before it is used.
start_trials() {  # start_trials N
  local i
  for i in $(seq 1 "$1"); do start "trial-$i" 80 25; done
}
on_options_screen() {  # on_options_screen N: the pane of trial N, its game ready
  use "trial-$1"
  soon name_prompt_shown
}

# Every signal whose default action ends the program, each at a game of its
# own: the game ends by that signal (128 + its number), and the terminal is
# as it was. The faults are given back from the handler itself.
ending=(TERM INT HUP QUIT USR1 USR2 ALRM PIPE XCPU XFSZ VTALRM PROF IO PWR STKFLT RTMIN RTMIN+5
  RTMAX)
faults=(SEGV BUS FPE ILL ABRT TRAP SYS)
signals=("${ending[@]}" "${faults[@]}")
section "every signal that would end the program, on the options screen"
start_trials ${#signals[@]}
for i in "${!signals[@]}"; do
  on_options_screen $((i + 1))
  kill -s "$(number_of "${signals[$i]}")" "$(game_pid)"
done
for i in "${!signals[@]}"; do
  use "trial-$((i + 1))"
  signal=${signals[$i]}
  check "SIG$signal ends the game" soon ended
  check "SIG$signal: by the signal" status_is $((128 + $(number_of "$signal")))
  check "SIG$signal: the terminal given back" soon terminal_given_back
done

# Two ending signals a few microseconds apart: the second comes while the
# first is being served, as the terminal is given back. The game ends by
# one of them and the terminal is as it was, whatever the gap.
pairs=("TERM TERM" "INT TERM" "TERM HUP" "HUP HUP")
gaps=(0 20 40 50 60 70 80 90 100 150 300 1000)
ended_by_one_of() {  # ended_by_one_of FIRST SECOND
  status_is $((128 + $(number_of "$1"))) || status_is $((128 + $(number_of "$2")))
}
for pair in "${pairs[@]}"; do
  read -r first second <<<"$pair"
  section "SIG$first, then SIG$second after ${gaps[*]} µs"
  start_trials ${#gaps[@]}
  for i in "${!gaps[@]}"; do
    on_options_screen $((i + 1))
    "$signal_pair" "$(game_pid)" "$(number_of "$first")" "$(number_of "$second")" "${gaps[$i]}" \
      >/dev/null
  done
  for i in "${!gaps[@]}"; do
    use "trial-$((i + 1))"
    check "${gaps[$i]} µs: the game ends" soon ended
    check "${gaps[$i]} µs: by one of the signals" ended_by_one_of "$first" "$second"
    check "${gaps[$i]} µs: the terminal given back" soon terminal_given_back
  done
done

# A terminal that takes no output: its output stopped by flow control (as
# a stalled connection or Scroll Lock does), or its reader frozen, the
# pseudo-terminal filled. The game waits to write, and an ending signal must
# still end it at once, with the terminal's modes given back: the game
# takes 0.2 s to give up on the bytes that would restore the rest, 3 s is
# the bound here. A terminal whose reader was only frozen has the restoring
# bytes waiting for it once it reads again; one whose output is stopped has
# its output restarted by the game for them.
actions=(int term term-term int-int-int ctrl-c ctrl-c-twice)
signal_of() {  # signal_of ACTION: the number of the signal it ends the game by
  case "$1" in
    int* | ctrl-c*) number_of INT ;;
    term*) number_of TERM ;;
  esac
}
# What kez_pty_game said, shown when a check of it fails.
said() { sed 's/^/     | /' "$1"; false; }
ended_within() {  # ended_within FILE SIGNAL MILLISECONDS
  local took
  took=$(sed -n "s/^ended by signal $2 after \([0-9]*\) ms\$/\1/p" "$1")
  [ -n "$took" ] && [ "$took" -le "$3" ] || said "$1"
}
has_line() { grep -qx -- "$2" "$1" || said "$1"; }  # has_line FILE LINE
use kez_pty_game  # no pane of tmux: what it said is shown instead
for way in stall freeze; do
  if [ "$way" = stall ]; then
    section "the terminal's output stopped (TCOOFF), then an ending signal"
  else
    section "the terminal no longer read, filled, then an ending signal"
  fi
  for action in "${actions[@]}"; do
    out="$work/$way-$action"
    "$pty_game" "$way" "$action" "$kez" >"$out" 2>&1
    if [ "$way" = stall ]; then
      check "$action: the output stalled" has_line "$out" "stalled: no byte came in 300 ms"
    else
      check "$action: the terminal full" has_line "$out" \
        "frozen: the game wrote next to nothing for 300 ms"
    fi
    check "$action: the game ends by the signal within 3 s" ended_within "$out" \
      "$(signal_of "$action")" 3000
    check "$action: the terminal's modes as before" has_line "$out" "modes as before"
    check "$action: the main screen, the cursor shown, no mouse reporting" \
      has_line "$out" "screen: main, cursor shown, mouse off"
  done
done

# A crash with no stack left: a small stack limit (64 kB, which reading the
# terminal's description alone needs more than), and a runaway recursion
# once the terminal is set up (the game made to recurse at its first key).
section "a crash from an exhausted stack"
use kez_pty_game
out="$work/stack-limit"
# AddressSanitizer would report the overflow itself: the kernel ends the
# game instead, as it does a build without it.
"$pty_game" start 25 80 env ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}handle_segv=0" \
  sh -c 'ulimit -s 64 && exec "$0"' "$kez" >"$out" 2>&1
ended_by_segv() { grep -q "^ended by signal $(number_of SEGV) " "$1" || said "$1"; }
check "under ulimit -s 64 the game ends by SIGSEGV" ended_by_segv "$out"
check "the terminal's modes as before" has_line "$out" "modes as before"
check "the main screen, the cursor shown, no mouse reporting" \
  has_line "$out" "screen: main, cursor shown, mouse off"
start recursion 80 25 LD_PRELOAD="$exhaust_stack" \
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
check "a runaway recursion: the options screen first" soon name_prompt_shown
tm send-keys -t e2e A
check "then, at a key, the game ends" soon ended
check "by SIGSEGV" status_is $((128 + $(number_of SEGV)))
check "with the terminal given back" soon terminal_given_back

section "Ctrl-C and Ctrl-\\ typed"
keys=(C-c 'C-\')
for i in "${!keys[@]}"; do start "key-$i" 80 25; done
for i in "${!keys[@]}"; do
  use "key-$i"
  soon name_prompt_shown
  tm send-keys -t e2e "${keys[$i]}"
done
for i in "${!keys[@]}"; do
  use "key-$i"
  check "${keys[$i]} ends the game" soon ended
  check "${keys[$i]} gives the terminal back" soon terminal_given_back
done

# An interactive shell with job control in a pane, the game started from it.
# bash, since its kill sends a stopped job SIGCONT after the signal.
shell_pane() {  # shell_pane NAME
  new_server "$1"
  tm new-session -d -s e2e -x 80 -y 25 \
    "cd '$dir'; exec env PS1='$ ' HISTFILE=/dev/null bash --norc --noprofile -i"
  soon shows '$'
  tm send-keys -t e2e "stty -a >before; '$kez'" Enter
  soon name_prompt_shown
}
# Runs a command in the pane's shell and waits until it has.
shell_runs() {  # shell_runs COMMAND
  rm -f "$dir/done"
  tm send-keys -t e2e "$1; : >done" Enter
  soon test -e "$dir/done"
}
modes_saved_after() {
  rm -f "$dir/after"
  shell_runs "stty -a >after"
}
job_pid() { cat "$dir/job"; }
process_state() { sed 's/^[0-9]* (.*) \(.\).*/\1/' "/proc/$(job_pid)/stat" 2>/dev/null; }
# Ended: no process left, or one the shell has not yet reaped.
gone() { ! kill -0 "$(job_pid)" 2>/dev/null || [ "$(process_state)" = Z ]; }
# Gone soon; else the state the game is in and its signals, from /proc.
soon_gone() {
  soon gone && return 0
  echo "     still there, state $(process_state);" \
    "$(grep -E '^(SigPnd|ShdPnd|SigBlk|SigCgt)' "/proc/$(job_pid)/status" | tr '\n\t' '  ')"
  echo "     waiting in $(cat "/proc/$(job_pid)/wchan" 2>/dev/null)"
  return 1
}
running_not_stopped() { [ "$(process_state)" = S ] || [ "$(process_state)" = R ]; }

section "Ctrl-Z suspends with the terminal given back; fg redraws it"
shell_pane suspend
tm send-keys -t e2e A
soon row_shows 1 "Player's name : A_"
tm send-keys -t e2e C-z
check "Ctrl-Z stops the game" soon shows "Stopped"
modes_saved_after
check "with the terminal given back" soon terminal_given_back
tm send-keys -t e2e "clear; fg" Enter
check "fg shows the screen again" soon row_shows 1 "Player's name : A_"
check "on the alternate screen, cursor hidden" soon alternate_screen_cursor_hidden
check "flow control off again" soon flow_control_off
tm send-keys -t e2e b
check "keys reach it again" soon row_shows 1 "Player's name : Ab_"
tm send-keys -t e2e C-c
main_screen() { [ "$(pane '#{alternate_on}')" = 0 ]; }
check "and Ctrl-C still ends it" soon main_screen
modes_saved_after
check "with the terminal given back" soon terminal_given_back

section "a stopped game sent SIGTERM (kill %1 after Ctrl-Z)"
shell_pane stopped
tm send-keys -t e2e C-z
soon shows "Stopped"
shell_runs "jobs -p >job"
# The status read on the same line with builtins alone: bash reports an
# ended job, and forgets its status, at its next prompt or once a command
# of its own has run (a sleep), which a later wait would then miss. While
# it still takes the job for stopped, as it does until it has seen it
# continue, wait gives 148 (SIGTSTP's), and is asked again a little later:
# a read from the terminal that times out, a builtin too, waits between.
shell_runs "kill %1; for i in {1..200}; do wait %1 2>/dev/null; s=\$?; [ \$s = 148 ] || break; read -r -t 0.05 _; done; echo \$s >status"
check "ends without being brought back" soon_gone
check "by SIGTERM" status_is 143
modes_saved_after
check "the terminal as it was" terminal_given_back

section "a stopped game continued in the background (bg after Ctrl-Z)"
shell_pane background
tm send-keys -t e2e C-z
soon shows "Stopped"
shell_runs "jobs -p >job"
shell_runs "clear; bg"
sleep 1  # time for a game that touched the terminal to be stopped by the kernel
check "waits without being stopped again" running_not_stopped
check "and without touching the terminal" main_screen
tm send-keys -t e2e "fg" Enter
check "fg brings the screen back" soon name_prompt_shown
tm send-keys -t e2e C-z
soon shows "Stopped"
shell_runs "bg"
shell_runs "kill %1"
check "sent SIGTERM while waiting in the background, it ends" soon_gone
modes_saved_after
check "the terminal as it was" terminal_given_back

finish
