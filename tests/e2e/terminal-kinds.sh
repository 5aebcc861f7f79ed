#!/usr/bin/env bash
# End-to-end tests of the game in terminals of every kind: not a terminal,
# an unknown one, too small (the game held behind the size message),
# larger, resized without a controlling terminal, and without UTF-8.
#
#   tests/e2e/terminal-kinds.sh path/to/kez
#
# Exits 0 when every check passes, 1 when one fails, 77 when tmux is missing.
set -u

kez=$(realpath "$1")
. "$(dirname "$0")/../../scripts/lib/terminal-game.sh"

section "not a terminal, or an unknown one"
"$kez" </dev/null >"$work/out" 2>"$work/err"
code=$?
check "standard input not a terminal: status 1" [ "$code" = 1 ]
check "one line on standard error" [ "$(wc -l <"$work/err")" = 1 ]
check "saying so" grep -q "^kez: standard input is not a terminal" "$work/err"
check "nothing on standard output" [ ! -s "$work/out" ]
for case in "stdout:>out" "term:TERM=no-such-terminal"; do
  name=${case%%:*}
  setup=${case#*:}
  new_server "$name"
  if [ "$name" = stdout ]; then
    tm new-session -d -s e2e -x 80 -y 25 "cd '$dir'; '$kez' >out 2>err; echo \$? >status"
  else
    tm new-session -d -s e2e -x 80 -y 25 "cd '$dir'; $setup '$kez' 2>err; echo \$? >status"
  fi
  soon ended
  check "$name: status 1" status_is 1
  check "$name: one line on standard error" [ "$(wc -l <"$dir/err")" = 1 ]
  cat "$dir/err"
done

# Panes for the checks below, started together.
start small 70 20
start short 80 24
start held 80 25
start large 100 31
start unbound 80 25 setsid
start plain 80 25 LANG=C LC_ALL=C

section "sizes"
use small
check "70 x 20 shows what size it needs" soon shows "Kez needs a terminal of 80 x 25."
check "and what it has" soon shows "This terminal is 70 x 20."
check "and lacks" soon shows "Please give it 5 more rows and 10 more columns."
tm resize-window -t e2e -x 80 -y 25
check "resized to 80 x 25 the options screen is whole" soon name_prompt_shown
message_gone() { ! shows "Kez needs"; }
check "with no trace of the message" message_gone
tm resize-window -t e2e -x 60 -y 30
check "too narrow again: the message" soon shows "This terminal is 60 x 30."
check "saying what is lacking" soon shows "Please give it 20 more columns."
tm resize-window -t e2e -x 80 -y 25
check "and back" soon name_prompt_shown
tm send-keys -t e2e Z
check "keys still reach the game" soon row_shows 1 "Player's name : Z_"
kill -s TERM "$(game_pid)"
check "and the terminal is given back" soon terminal_given_back

use large
centred() { row_is 4 "          $name_prompt"; }  # row 1 + 3, column 1 + 10
check "a larger terminal shows the screen centred" soon centred
kill -s TERM "$(game_pid)"
soon ended

section "a terminal too small holds the game behind its message"
use short
check "80 x 24 (the window cannot grow in tmux): the message" soon shows "This terminal is 80 x 24."
check "asks for one more row" soon shows "Please give it one more row."
has_read() { [ "$(bytes_read "$(game_pid)")" -ge "$1" ]; }
read_before=$(bytes_read "$(game_pid)")
tm send-keys -t e2e A b c Enter
check "the keys typed meanwhile are read" soon has_read $((read_before + 4))
tm resize-window -t e2e -x 80 -y 25
check "grown, the options screen shows whole, its name not typed" soon name_prompt_shown
tm send-keys -t e2e Z
check "keys reach the game again" soon row_shows 1 "Player's name : Z_"
kill -s TERM "$(game_pid)"
check "and the terminal is given back" soon terminal_given_back

use held
soon name_prompt_shown
answer_options
soon row_shows 17 " Do you wish the mouse to be active? (Y/N) :"
tm send-keys -t e2e n
check "the options answered" soon row_shows 19 " Mouse is not active"
tm resize-window -t e2e -x 80 -y 24
check "shrunk during the options' closing pause: the message" soon shows "Please give it one more row."
sleep 5  # longer than the 4 s the options stay and the opening picture's 3 s
tm resize-window -t e2e -x 80 -y 25
check "grown again, the options are still shown: their pause was held" \
  soon row_shows 19 " Mouse is not active"
check "and then the opening picture" soon opening_picture_shown
kill -s TERM "$(game_pid)"
check "and the terminal is given back" soon terminal_given_back

section "without a controlling terminal (setsid): no SIGWINCH, resizes still seen"
use unbound
check "the options screen" soon name_prompt_shown
tm resize-window -t e2e -x 100 -y 31
check "grown to 100 x 31: centred" soon centred
tm resize-window -t e2e -x 70 -y 20
check "shrunk to 70 x 20: the message" soon shows "This terminal is 70 x 20."
tm resize-window -t e2e -x 80 -y 25
check "back at 80 x 25: whole" soon name_prompt_shown
kill -s TERM "$(game_pid)"
check "and the terminal is given back" soon terminal_given_back

section "a locale without UTF-8"
use plain
check "the text still shows" soon name_prompt_shown
kill -s TERM "$(game_pid)"
check "and the terminal is given back" soon terminal_given_back

finish
