#!/usr/bin/env bash
# End-to-end tests of the game in terminals of every kind: not a terminal,
# an unknown one, one that cannot be set up, too small (the game held behind
# the size message), larger, huge, resized without a controlling terminal,
# and without UTF-8.
#
#   tests/e2e/terminal-kinds.sh path/to/kez path/to/kez_pty_game
#
# Exits 0 when every check passes, 1 when one fails, 77 when tmux is missing.
set -u

kez=$(realpath "$1")
pty_game=$(realpath "$2")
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

# Terminals kez_pty_game makes, which tmux cannot: a terminal that cannot be
# set up says why in one line, and leaves the terminal as it was; one that
# can be is, whatever its size and LINES and COLUMNS say.
use kez_pty_game  # no pane of tmux: what it said is shown instead
said() { sed 's/^/     | /' "$1"; false; }
has_line() { grep -qx -- "$2" "$1" || said "$1"; }  # has_line FILE LINE
asked_for_name() { grep -q "^prompt after " "$1" || said "$1"; }
ended_with_status() { grep -q "^ended with status $2 " "$1" || said "$1"; }  # FILE STATUS
section "set-up failures name their cause"
fails() {  # fails NAME ROWS COLUMNS CAUSE COMMAND...: the game in COMMAND cannot be set up
  local name=$1 rows=$2 columns=$3 cause=$4
  shift 4
  local out="$work/failure-$name"
  "$pty_game" start "$rows" "$columns" "$@" >"$out" 2>&1
  check "$name: status 1" ended_with_status "$out" 1
  check "$name: one line naming the cause" has_line "$out" "wrote: kez: $cause"
  check "$name: the terminal's modes as before" has_line "$out" "modes as before"
  check "$name: the main screen, the cursor shown" \
    has_line "$out" "screen: main, cursor shown, mouse off"
}
# The sanitizers' runtime needs descriptors of its own (UndefinedBehavior-
# Sanitizer reads memory through a pipe), so the limits on them are tried
# without it.
sanitized() { ldd "$kez" | grep -q libasan; }
if sanitized; then
  echo "note ulimit -n 4 and 5 are not tried under the sanitizers"
else
  fails "ulimit -n 4" 25 80 "the terminal cannot be set up: no pipe for the signals: too many \
files open (the limit, ulimit -n, is 4)" sh -c 'ulimit -n 4 && exec "$0"' "$kez"
fi
fails "no size, LINES and COLUMNS 99999" 0 0 "the terminal cannot be set up: it reports no \
size, and LINES and COLUMNS give 99999 x 99999, more than a terminal can have (at most 65535 x \
65535)" env LINES=99999 COLUMNS=99999 "$kez"

# With ulimit -n 5 no descriptor is left to open the terminal again for
# writing: the game writes to the output it shares with the shell, whose
# description's flags it leaves as they were whatever ends it, SIGKILL
# too, and a terminal that takes no output still cannot hold it.
if ! sanitized; then
  section "ulimit -n 5: the output shared with the shell"
  "$pty_game" start 25 80 sh -c 'ulimit -n 5 && exec "$0"' "$kez" >"$work/files-5" 2>&1
  check "the game asks for the name" asked_for_name "$work/files-5"
  check "and ends by SIGTERM, the terminal's modes as before" has_line "$work/files-5" \
    "modes as before"
  check "the description's flags as before" has_line "$work/files-5" "flags as before"
  "$pty_game" kill 25 80 sh -c 'ulimit -n 5 && exec "$0"' "$kez" >"$work/files-5-kill" 2>&1
  check "ended by SIGKILL, the description's flags as before" \
    has_line "$work/files-5-kill" "flags as before"
  for way in stall freeze; do
    out="$work/files-5-$way"
    "$pty_game" "$way" term sh -c 'ulimit -n 5 && exec "$0"' "$kez" >"$out" 2>&1
    ended_by_term() { grep -q "^ended by signal 15 after" "$1" || said "$1"; }
    check "$way: SIGTERM ends it while the terminal takes no output" ended_by_term "$out"
    check "$way: the terminal's modes as before" has_line "$out" "modes as before"
    check "$way: the description's flags as before" has_line "$out" "flags as before"
  done
fi

# A terminal that reports no size (0 x 0) whose size LINES and COLUMNS do
# not give: the size taken is a guess (its terminfo entry's 80 x 24), so
# the game says it cannot tell the size rather than that it is 80 x 24.
section "a terminal whose size cannot be told"
"$pty_game" start 0 0 "$kez" >"$work/size-unknown" 2>&1
says() { grep -qF -- "$2" "$1" || said "$1"; }  # says FILE TEXT
check "0 x 0: the size message" says "$work/size-unknown" "size message: "
check "says it cannot tell the size" says "$work/size-unknown" \
  "Kez cannot tell this terminal's size."
check "and how to give it" says "$work/size-unknown" "Please set LINES and COLUMNS to its size."
no_size_claimed() { ! grep -q "This terminal is" "$1" || said "$1"; }
check "and claims no size for it" no_size_claimed "$work/size-unknown"
check "ends by SIGTERM, the terminal's modes as before" has_line "$work/size-unknown" \
  "modes as before"
"$pty_game" start 0 0 env LINES=25 COLUMNS=80 "$kez" >"$work/size-given" 2>&1
check "with LINES=25 and COLUMNS=80 the game asks for the name" asked_for_name "$work/size-given"

# The memory the game takes does not grow with the terminal's size: at
# 10000 x 10000 ncurses' screens took 8 GB; the game takes what it takes at
# 80 x 25, and 16 MB more is the bound here.
section "the memory of a huge terminal"
peak_of() { sed -n 's/^prompt after .* peak memory \([0-9]*\) kB$/\1/p' "$1"; }
within_16_mb_of() {  # within_16_mb_of FILE OTHER: the peak in FILE at most 16 MB above OTHER's
  [ -n "$(peak_of "$1")" ] && [ "$(peak_of "$1")" -le $(($(peak_of "$2") + 16384)) ] || said "$1"
}
"$pty_game" start 25 80 "$kez" >"$work/size-80x25" 2>&1
check "80 x 25: the game asks for the name" asked_for_name "$work/size-80x25"
for size in "1000 1000" "10000 10000" "65535 65535"; do
  read -r rows columns <<<"$size"
  out="$work/size-$columns-x-$rows"
  "$pty_game" start "$rows" "$columns" "$kez" >"$out" 2>&1
  check "$columns x $rows: the game asks for the name" asked_for_name "$out"
  check "$columns x $rows: its peak memory within 16 MB of that at 80 x 25" \
    within_16_mb_of "$out" "$work/size-80x25"
  check "$columns x $rows: ends by SIGTERM, the terminal's modes as before" \
    has_line "$out" "modes as before"
done

# Panes for the checks below, started together.
start small 70 20
start short 80 24
leaving_keys=(q Q Escape C-c)
for key in "${leaving_keys[@]}"; do start "leave-$key" 80 24; done
start held 80 25
start large 100 31
start unbound 80 25 setsid
start plain 80 25 LANG=C LC_ALL=C
start claimed 80 25 LINES=99999 COLUMNS=99999
start slow 80 25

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

# Most terminals open at 80 x 24 and many cannot grow: Q, q and Escape end
# the game from the size message, as Ctrl-C does, the terminal given back.
for key in "${leaving_keys[@]}"; do
  use "leave-$key"
  check "80 x 24: the message says how to leave" soon shows "Or press Q or Esc to leave."
  tm send-keys -t e2e "$key"
  check "$key ends the game" soon ended
  if [ "$key" = C-c ]; then
    check "$key: by SIGINT" status_is 130
  else
    check "$key: with status 0" status_is 0
  fi
  check "$key: the terminal given back" soon terminal_given_back
done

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

# A mouse report or a key's sequence split over a slow link: ESC, and its
# rest some time later. The ESC alone is the Escape key once its delay has
# passed; the rest still completes the report, and never becomes text.
section "sequences split over a slow link"
use slow
check "the options screen" soon name_prompt_shown
for gap in 30 300 1000; do
  tm send-keys -t e2e -l $'\e'
  sleep "$(awk -v ms="$gap" 'BEGIN { print ms / 1000 }')"
  tm send-keys -t e2e -l '[<0;10;5M'
  tm send-keys -t e2e -l $'\e'
  sleep "$(awk -v ms="$gap" 'BEGIN { print ms / 1000 }')"
  tm send-keys -t e2e -l '[<0;10;5m'
done
tm send-keys -t e2e Z
check "reports split after ESC by 30, 300 and 1000 ms type nothing into the name" \
  soon row_shows 1 "Player's name : Z_"
kill -s TERM "$(game_pid)"
check "and the terminal is given back" soon terminal_given_back

section "LINES and COLUMNS saying 99999 x 99999 in an 80 x 25 terminal"
use claimed
check "the terminal's own size is taken: the options screen whole" soon name_prompt_shown
kill -s TERM "$(game_pid)"
check "and the terminal is given back" soon terminal_given_back

section "a locale without UTF-8"
use plain
check "the text still shows" soon name_prompt_shown
kill -s TERM "$(game_pid)"
check "and the terminal is given back" soon terminal_given_back

finish
