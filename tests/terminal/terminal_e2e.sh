#!/usr/bin/env bash
# End-to-end tests of the terminal layer: the built game in a detached tmux
# pane, driven with send-keys and signals, read back with capture-pane.
#
#   tests/terminal/terminal_e2e.sh path/to/kez
#
# Exits 0 when every check passes, 1 when one fails, 77 when tmux is missing.
set -u

kez=$(realpath "$1")
command -v tmux >/dev/null || { echo "tmux is not installed: skipped"; exit 77; }

work=$(mktemp -d)
socket="kez-e2e-$$"
cat >"$work/tmux.conf" <<'EOF'
set -g default-terminal xterm-256color
set -g remain-on-exit on
set -g status off
EOF

tm() { tmux -L "$socket" -f "$work/tmux.conf" "$@"; }

# A fresh tmux server for each case, on a socket of its own: a server that
# is still going away must not take the next one's socket with it.
servers=0
socket_dir="${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)"
end_server() {
  tm kill-server 2>/dev/null
  rm -f "$socket_dir/$socket"
}
new_server() {
  end_server
  servers=$((servers + 1))
  socket="kez-e2e-$$-$servers"
}
cleanup() {
  end_server
  [ -n "${KEEP:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT

failures=0
check() {  # check description command...: passes when the command succeeds
  local what=$1
  shift
  if "$@"; then
    echo "ok   $what"
  else
    echo "FAIL $what; the pane shows:"
    tm capture-pane -p -t e2e 2>/dev/null | sed 's/^/     |/'
    failures=$((failures + 1))
  fi
}

# The wrapper the game runs in: modes before and after, its pid and its exit
# status in files. A plain sh, since bash restores its own modes after a
# child dies by a signal and would hide a terminal left broken. The wrapper
# survives Ctrl-C and Ctrl-\ so that only the game feels them. Its
# arguments are settings for the game's environment (LANG=C).
cat >"$work/run.sh" <<EOF
trap : INT QUIT
ulimit -c 0
cd '$work'
stty -a >before
env "\$@" sh -c 'echo \$\$ >pid; exec "$kez"'
code=\$?
stty -a >after
echo \$code >status
exec sleep 3600  # a live pane keeps its cursor state for the checks
EOF

start() {  # start columns rows [settings...]: the game in a fresh pane
  local columns=$1 rows=$2
  shift 2
  new_server
  rm -f "$work/pid" "$work/status" "$work/before" "$work/after"
  tm new-session -d -s e2e -x "$columns" -y "$rows" "exec sh '$work/run.sh' $*"
}

screen() { tm capture-pane -p -t e2e; }
row() { screen | sed -n "${1}p"; }
pane() { tm display -p -t e2e "$1"; }

# Waits up to 5 s for a command to succeed.
until_true() {
  local i
  for i in $(seq 1 100); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}
shows() { screen | grep -qF -- "$1"; }
ended() { [ -s "$work/status" ]; }
status_is() { [ "$(cat "$work/status")" = "$1" ]; }
game_pid() { cat "$work/pid"; }

# The terminal is as it was: same modes (its size aside, which a test may
# have changed), main screen, cursor shown, no mouse reporting.
modes() { sed 's/rows [0-9]*; columns [0-9]*;//' "$1"; }
terminal_given_back() {
  [ -s "$work/after" ] && [ "$(modes "$work/before")" = "$(modes "$work/after")" ] &&
    [ "$(pane '#{alternate_on}#{cursor_flag}')" = "01" ] &&
    [ "$(pane '#{mouse_any_flag}#{mouse_button_flag}#{mouse_standard_flag}#{mouse_sgr_flag}')" = "0000" ]
}

echo "# start-up and a key"
start 80 25
check "the start-up screen shows \"Just a moment...\"" until_true shows "Just a moment..."
check "it is on row 1, column 1" [ "$(row 1 | cut -c1-16)" = "Just a moment..." ]
first_row_in_pc_white_on_blue() {
  tm capture-pane -p -e -t e2e | head -1 | grep -qF $'\e[38;5;231m\e[48;5;19mJust a moment...'
}
check "white on blue in the PC's own colours" first_row_in_pc_white_on_blue
check "on the alternate screen, cursor hidden" [ "$(pane '#{alternate_on}#{cursor_flag}')" = "10" ]
tm send-keys -t e2e x
check "a key ends it" until_true ended
check "with status 0" status_is 0
check "and the terminal given back" until_true terminal_given_back

echo "# Escape is a key of its own at once"
start 80 25
until_true shows "Just a moment..."
began=$(date +%s%N)
tm send-keys -t e2e Escape
until_true ended
took=$((($(date +%s%N) - began) / 1000000))
check "Escape ended the wait in ${took} ms (under 500)" [ "$took" -lt 500 ]

for signal in TERM INT HUP QUIT; do
  echo "# SIG$signal during the wait"
  start 80 25
  until_true shows "Just a moment..."
  kill -s "$signal" "$(game_pid)"
  check "the game ends" until_true ended
  check "by the signal" status_is $((128 + $(kill -l "$signal")))
  check "and gives the terminal back" until_true terminal_given_back
done

for signal in SEGV ABRT; do
  echo "# a crash (SIG$signal) during the wait"
  start 80 25
  until_true shows "Just a moment..."
  kill -s "$signal" "$(game_pid)"
  check "the game ends" until_true ended
  check "by the signal" status_is $((128 + $(kill -l "$signal")))
  check "and gives the terminal back as far as it can" until_true terminal_given_back
done

echo "# Ctrl-C and Ctrl-\\ typed"
for key in C-c 'C-\'; do
  start 80 25
  until_true shows "Just a moment..."
  tm send-keys -t e2e "$key"
  check "$key ends the game" until_true ended
  check "$key gives the terminal back" until_true terminal_given_back
done

echo "# Ctrl-Z suspends with the terminal given back; fg redraws it"
new_server
tm new-session -d -s e2e -x 80 -y 25 "cd '$work'; env PS1='$ ' ENV= sh -i"
until_true shows '$'
tm send-keys -t e2e "stty -a >before; '$kez'" Enter
until_true shows "Just a moment..."
tm send-keys -t e2e C-z
check "Ctrl-Z stops the game" until_true shows "Stopped"
rm -f "$work/after"
tm send-keys -t e2e "stty -a >after" Enter
check "with the terminal given back" until_true terminal_given_back
tm send-keys -t e2e "clear; fg" Enter
check "fg shows the screen again" until_true shows "Just a moment..."
check "on the alternate screen, cursor hidden" [ "$(pane '#{alternate_on}#{cursor_flag}')" = "10" ]
tm send-keys -t e2e x
main_screen() { [ "$(pane '#{alternate_on}')" = 0 ]; }
check "and a key still ends it" until_true main_screen
rm -f "$work/after"
tm send-keys -t e2e "stty -a >after" Enter
check "with the terminal given back" until_true terminal_given_back

echo "# not a terminal, or an unknown one"
"$kez" </dev/null >"$work/out" 2>"$work/err"
code=$?
check "standard input not a terminal: status 1" [ "$code" = 1 ]
check "one line on standard error" [ "$(wc -l <"$work/err")" = 1 ]
check "saying so" grep -q "^kez: standard input is not a terminal" "$work/err"
check "nothing on standard output" [ ! -s "$work/out" ]
for case in "stdout:>out" "term:TERM=no-such-terminal"; do
  name=${case%%:*}
  setup=${case#*:}
  new_server
  rm -f "$work/status" "$work/err"
  if [ "$name" = stdout ]; then
    tm new-session -d -s e2e -x 80 -y 25 "cd '$work'; '$kez' >out 2>err; echo \$? >status"
  else
    tm new-session -d -s e2e -x 80 -y 25 "cd '$work'; $setup '$kez' 2>err; echo \$? >status"
  fi
  until_true ended
  check "$name: status 1" status_is 1
  check "$name: one line on standard error" [ "$(wc -l <"$work/err")" = 1 ]
  cat "$work/err"
done

echo "# sizes"
start 70 20
check "70 x 20 shows what size it needs" until_true shows "Kez needs a terminal of 80 x 25."
check "and what it has" shows "This terminal is 70 x 20."
tm resize-window -t e2e -x 80 -y 25
check "resized to 80 x 25 the screen is whole" until_true shows "Just a moment..."
message_gone() { ! shows "Kez needs"; }
check "with no trace of the message" message_gone
tm resize-window -t e2e -x 60 -y 30
check "too narrow again: the message" until_true shows "This terminal is 60 x 30."
tm resize-window -t e2e -x 80 -y 25
check "and back" until_true shows "Just a moment..."
tm send-keys -t e2e x
check "the game still ends on a key" until_true ended
check "and gives the terminal back" until_true terminal_given_back

start 80 24
check "80 x 24 (the window cannot grow in tmux): the message" until_true shows "This terminal is 80 x 24."
tm send-keys -t e2e x
until_true ended

start 100 31
centred() { [ "$(row 4)" = "          Just a moment..." ]; }  # row 1 + 3, column 1 + 10
check "a larger terminal shows the screen centred" until_true centred
tm send-keys -t e2e x
until_true ended

echo "# a locale without UTF-8"
start 80 25 LANG=C LC_ALL=C
check "the text still shows" until_true shows "Just a moment..."
tm send-keys -t e2e x
until_true ended
check "and the terminal is given back" until_true terminal_given_back

# TODO once the whole game is assembled: the options screen answered with
# Enter, the opening picture and the table with the first hand dealt
# compared with the headless rendering of the same cells; F1 (and "?"), the
# help page, a key, the table back intact; X and the boss screen; clicks on
# a card of Player 1's hand and on "Draw" and a right click, injected as SGR
# mouse reports; q ends the game; SIGTERM during play with the mouse on.

if [ "$failures" -gt 0 ]; then
  echo "some checks failed"
  exit 1
fi
echo "all checks passed"
