#!/usr/bin/env bash
# End-to-end tests of the terminal layer: the built game in detached tmux
# panes, driven with send-keys, mouse reports and signals, read back with
# capture-pane.
#
#   tests/terminal/terminal_e2e.sh path/to/kez path/to/kez_headless_screen
#
# Two whole games run side by side at a fixed time of day (libfaketime), so
# that the same keys deal the same cards as on the headless platform; the
# short checks of start-up, signals and sizes run while they deal.
#
# Exits 0 when every check passes, 1 when one fails, 77 when tmux is missing.
set -u

kez=$(realpath "$1")
headless=$(realpath "$2")
command -v tmux >/dev/null || { echo "tmux is not installed: skipped"; exit 77; }

work=$(mktemp -d)
cat >"$work/tmux.conf" <<'EOF'
set -g default-terminal xterm-256color
set -g remain-on-exit on
set -g status off
EOF

# Each pane has a name, a directory for its files and a tmux server on a
# socket of its own: a server that is still going away must not take the
# next one's socket with it.
declare -A sockets
servers=0
socket=none
dir=$work
current=none
socket_dir="${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)"
tm() { tmux -L "$socket" -f "$work/tmux.conf" "$@"; }
use() {  # use NAME: the pane the commands below act on
  current=$1
  socket=${sockets[$1]:-none}
  dir=$work/$1
}
end_server() {
  [ "$socket" = none ] && return
  tm kill-server 2>/dev/null
  rm -f "$socket_dir/$socket"
}
new_server() {  # new_server NAME: a fresh server for the pane NAME
  use "$1"
  end_server
  servers=$((servers + 1))
  sockets[$1]="kez-e2e-$$-$servers"
  use "$1"
  mkdir -p "$dir"
  rm -f "$dir/pid" "$dir/status" "$dir/before" "$dir/after" "$dir/err" "$dir/out"
}
cleanup() {
  local name
  for name in "${!sockets[@]}"; do
    use "$name"
    end_server
  done
  [ -n "${KEEP:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT

section() { echo "# $* [at ${SECONDS} s]"; }

failures=0
check() {  # check description command...: passes when the command succeeds
  local what=$1
  shift
  if "$@"; then
    echo "ok   $what"
  else
    echo "FAIL $what; the pane ($current) shows:"
    tm capture-pane -p -t e2e 2>/dev/null | sed 's/^/     |/'
    failures=$((failures + 1))
  fi
}

# Polls a command until it succeeds or the seconds are up. The steps are
# given room for a loaded machine and a sanitizer build: a game takes some
# 15 s from its options to the first prompt.
until_true() {  # until_true SECONDS command...
  local limit=$1
  shift
  local until=$((SECONDS + limit))
  while :; do
    "$@" && return 0
    [ "$SECONDS" -ge "$until" ] && return 1
    sleep 0.05
  done
}
soon() { until_true 30 "$@"; }
eventually() { until_true 120 "$@"; }

# The wrapper the game runs in: modes before and after, its pid and its exit
# status in files. A plain sh, since bash restores its own modes after a
# child dies by a signal and would hide a terminal left broken. The wrapper
# survives Ctrl-C and Ctrl-\ so that only the game feels them. Its first
# argument is the pane's directory, the rest settings for the game's
# environment (LANG=C).
cat >"$work/run.sh" <<EOF
trap : INT QUIT
ulimit -c 0
cd "\$1"
shift
stty -a >before
env "\$@" sh -c 'echo \$\$ >pid; exec "$kez"'
code=\$?
stty -a >after
echo \$code >status
exec sleep 3600  # a live pane keeps its cursor state for the checks
EOF

start() {  # start NAME columns rows [settings...]: the game in a fresh pane
  local name=$1 columns=$2 rows=$3
  shift 3
  local settings=""
  [ $# -gt 0 ] && settings=$(printf '%q ' "$@")
  new_server "$name"
  tm new-session -d -s e2e -x "$columns" -y "$rows" "exec sh '$work/run.sh' '$dir' $settings"
}

screen() { tm capture-pane -p -t e2e; }
row() { screen | sed -n "${1}p"; }
pane() { tm display -p -t e2e "$1"; }
shows() { screen | grep -qF -- "$1"; }
row_is() { [ "$(row "$1")" = "$2" ]; }
row_shows() { row "$1" | grep -qF -- "$2"; }
# The cells of the pane, text and colours, one line a row, with the colours
# of each run of cells before it (tmux gives each colour change once, rows
# running on), the foreground of a blank left out and trailing blanks cut:
# a blank the terminal erased and a blank written show alike.
cells() {
  tm capture-pane -p -e -t e2e | perl -CSD -ne '
    BEGIN { ($fg, $bg, %at) = ("d", "d") }
    chomp;
    my ($out, $last) = ("", "");
    while (length) {
      if (s/^\e\[([0-9;]*)m//) {
        my @p = split /;/, $1;
        @p = (0) unless @p;
        while (@p) {
          my $n = shift @p;
          if ($n == 38 || $n == 48) {
            shift @p;
            my $c = shift @p;
            if ($n == 38) { $fg = $c } else { $bg = $c }
          }
          elsif ($n == 0) { ($fg, $bg, %at) = ("d", "d") }
          elsif ($n == 39) { $fg = "d" }
          elsif ($n == 49) { $bg = "d" }
          elsif ($n >= 30 && $n <= 37 || $n >= 90 && $n <= 97) { $fg = $n }
          elsif ($n >= 40 && $n <= 47 || $n >= 100 && $n <= 107) { $bg = $n }
          elsif ($n >= 1 && $n <= 9) { $at{$n} = 1 }
          elsif ($n == 22) { delete @at{1, 2} }
          elsif ($n >= 23 && $n <= 29) { delete $at{$n - 20} }
        }
      } elsif (s/^\e[^a-zA-Z]*[a-zA-Z]//) {
      } else {
        s/^(.)//s;
        my $a = join "", sort keys %at;
        my $f = $1 eq " " && !$at{7} && !$at{4} ? "-" : $fg;
        my $look = "{$f/$bg/$a}";
        $out .= $look if $look ne $last;
        $last = $look;
        $out .= $1;
      }
    }
    $out =~ s/ +$//;
    $out =~ s/\{[^}]*\}$//;
    print "$out\n";'
}
same_screen() { [ "$(cells)" = "$1" ]; }  # text and colours
same_text() { [ "$(screen)" = "$1" ]; }
ended() { [ -s "$dir/status" ]; }
status_is() { [ "$(cat "$dir/status")" = "$1" ]; }
game_pid() { cat "$dir/pid"; }
alternate_screen_cursor_hidden() { [ "$(pane '#{alternate_on}#{cursor_flag}')" = "10" ]; }
tty_modes() { stty -a -F "$(pane '#{pane_tty}')"; }
flow_control_off() { tty_modes | grep -qw -- -ixon; }
name_prompt="                    Player's name : _"
name_prompt_shown() { row_is 1 "$name_prompt"; }
# Row 20 whole: the pane may be caught halfway through an update.
prompt_shown() { row 20 | grep -qE ', please play a card \(1 - [0-9]+\) or +Draw, Pass, Kez, Quit'; }

# The terminal is as it was: same modes (its size aside, which a test may
# have changed), main screen, cursor shown, no mouse reporting.
modes() { sed 's/rows [0-9]*; columns [0-9]*;//' "$1"; }
terminal_given_back() {
  [ -s "$dir/after" ] && [ "$(modes "$dir/before")" = "$(modes "$dir/after")" ] &&
    [ "$(pane '#{alternate_on}#{cursor_flag}')" = "01" ] &&
    [ "$(pane '#{mouse_any_flag}#{mouse_button_flag}#{mouse_standard_flag}#{mouse_sgr_flag}')" = "0000" ]
}
mouse_reporting_on() { [ "$(pane '#{mouse_any_flag}#{mouse_sgr_flag}')" = "11" ]; }

# A mouse press and release as the pane's terminal (xterm-256color) reports
# them: SGR form, column before row, button 0 left, 2 right.
click() {  # click row column [button]
  local button=${3:-0}
  tm send-keys -t e2e -l $'\e'"[<$button;$2;$1M"
  tm send-keys -t e2e -l $'\e'"[<$button;$2;$1m"
}

# The time of day the game sees, fixed (the clock does not move, the
# monotonic clock the waits use does), and the same second for the headless
# rendering. The sanitizer must not insist on coming first in the preload.
clock_second=$((12 * 3600 + 7))
fake_time=()
for library in /usr/lib/*/faketime/libfaketime.so.1 /usr/lib/faketime/libfaketime.so.1 \
  /usr/local/lib/faketime/libfaketime.so.1; do
  if [ -e "$library" ]; then
    fake_time=(LD_PRELOAD="$library" FAKETIME="2024-01-01 12:00:07" FAKETIME_DONT_FAKE_MONOTONIC=1
      ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0")
    break
  fi
done
have_fake_time() { [ ${#fake_time[@]} -gt 0 ]; }
check "libfaketime is installed (Debian's faketime)" have_fake_time

# The options answered as in the headless rendering: Enter for the name,
# 1 second of pause, Enter for the points and the two questions, y to the
# parameters and y or n to the mouse.
options_keys=$'\r1\r\r\ry'
answer_options() { tm send-keys -t e2e Enter 1 Enter Enter Enter y; }

# The pane shows, rows 1 to 25, what the headless game shows for the same
# clock and keys at Player 1's first prompt (trailing blanks aside); the
# differences are left in a file.
same_as_headless() {  # same_as_headless keys [--mouse]
  "$headless" "$clock_second" "$@" >"$dir/headless" || return 1
  screen | sed 's/ *$//' | head -25 >"$dir/pane"
  diff "$dir/headless" "$dir/pane" >"$dir/diff"
}
compared_with_headless() {  # compared_with_headless keys [--mouse]
  soon same_as_headless "$@" && return 0
  sed 's/^/     diff: /' "$dir/diff"
  return 1
}

section "a whole game with the mouse, at a fixed time of day"
start play 80 25 "${fake_time[@]}"
check "the options screen asks for the name on row 1" soon name_prompt_shown
first_row_in_pc_white_on_blue() {  # 231 and 19: the PC's white and blue
  [ "$(cells | head -1 | grep -o '{[^}]*}' | sort -u | tr '\n' ' ')" = "{-/19/} {231/19/} " ]
}
check "white on blue in the PC's own colours" first_row_in_pc_white_on_blue
check "on the alternate screen, cursor hidden" soon alternate_screen_cursor_hidden
check "flow control is off while the game runs" flow_control_off
answer_options
check "Enter, 1, Enter, Enter, Enter and y answer the options" \
  soon row_is 11 "           Parameters okay? (Y/N) : y"
check "the terminal offers a mouse" soon row_shows 15 " Mouse driver version "
check "and the game asks whether to use it" \
  soon row_is 17 " Do you wish the mouse to be active? (Y/N) :"
tm send-keys -t e2e y
check "y makes it active" \
  soon row_is 19 " Mouse is active - you may use the mouse and/or the keyboard..."

# The same game without the mouse, on a pane of its own: it deals while the
# checks below run, and is taken up again at the end.
start quit 80 25 "${fake_time[@]}"
soon name_prompt_shown
answer_options
soon row_shows 17 " Do you wish the mouse to be active? (Y/N) :"
tm send-keys -t e2e n
use play

dots() { printf '%*s' "$1" '' | sed 's/ /∙/g'; }
opening_picture_shown() {
  row_is 7 "$(printf '%38s' '')$(dots 1)" &&
    row_is 13 "$(printf '%26s' '')$(dots 25)"
}
check "then the opening picture" soon opening_picture_shown

section "start-up checks in panes of their own"
for signal in TERM INT HUP QUIT; do
  section "SIG$signal on the options screen"
  start quick 80 25
  soon name_prompt_shown
  kill -s "$signal" "$(game_pid)"
  check "the game ends" soon ended
  check "by the signal" status_is $((128 + $(kill -l "$signal")))
  check "and gives the terminal back" soon terminal_given_back
done

for signal in SEGV ABRT; do
  section "a crash (SIG$signal) on the options screen"
  start quick 80 25
  soon name_prompt_shown
  kill -s "$signal" "$(game_pid)"
  check "the game ends" soon ended
  check "by the signal" status_is $((128 + $(kill -l "$signal")))
  check "and gives the terminal back as far as it can" soon terminal_given_back
done

section "Ctrl-C and Ctrl-\\ typed"
for key in C-c 'C-\'; do
  start quick 80 25
  soon name_prompt_shown
  tm send-keys -t e2e "$key"
  check "$key ends the game" soon ended
  check "$key gives the terminal back" soon terminal_given_back
done

section "Ctrl-Z suspends with the terminal given back; fg redraws it"
new_server quick
tm new-session -d -s e2e -x 80 -y 25 "cd '$dir'; env PS1='$ ' ENV= sh -i"
soon shows '$'
tm send-keys -t e2e "stty -a >before; '$kez'" Enter
soon name_prompt_shown
tm send-keys -t e2e A
soon row_shows 1 "Player's name : A_"
tm send-keys -t e2e C-z
check "Ctrl-Z stops the game" soon shows "Stopped"
rm -f "$dir/after"
tm send-keys -t e2e "stty -a >after" Enter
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
rm -f "$dir/after"
tm send-keys -t e2e "stty -a >after" Enter
check "with the terminal given back" soon terminal_given_back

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
  new_server quick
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

section "sizes"
start quick 70 20
check "70 x 20 shows what size it needs" soon shows "Kez needs a terminal of 80 x 25."
check "and what it has" soon shows "This terminal is 70 x 20."
tm resize-window -t e2e -x 80 -y 25
check "resized to 80 x 25 the options screen is whole" soon name_prompt_shown
message_gone() { ! shows "Kez needs"; }
check "with no trace of the message" message_gone
tm resize-window -t e2e -x 60 -y 30
check "too narrow again: the message" soon shows "This terminal is 60 x 30."
tm resize-window -t e2e -x 80 -y 25
check "and back" soon name_prompt_shown
tm send-keys -t e2e Z
check "keys still reach the game" soon row_shows 1 "Player's name : Z_"
kill -s TERM "$(game_pid)"
check "and the terminal is given back" soon terminal_given_back

start quick 80 24
check "80 x 24 (the window cannot grow in tmux): the message" soon shows "This terminal is 80 x 24."
kill -s TERM "$(game_pid)"
soon ended

start quick 100 31
centred() { row_is 4 "          $name_prompt"; }  # row 1 + 3, column 1 + 10
check "a larger terminal shows the screen centred" soon centred
kill -s TERM "$(game_pid)"
soon ended

section "a locale without UTF-8"
start quick 80 25 LANG=C LC_ALL=C
check "the text still shows" soon name_prompt_shown
kill -s TERM "$(game_pid)"
check "and the terminal is given back" soon terminal_given_back

section "the table of the game with the mouse"
use play
check "Player 1's first prompt comes" eventually prompt_shown
check "rows 1 to 25 as the headless game shows them" compared_with_headless "${options_keys}y" --mouse
# The pointer rests at row 21, column 40, drawn as the PC drew it: the
# cell's colours inverted, white on blue (PC 15 on 1) becoming dark grey on
# brown (8 on 6), so a blank shows brown.
pointer_at_rest() { cells | sed -n 21p | grep -qE '^\{231/19/\}║\{-/19/\} {38}\{-/130/\} \{-/19/\}'; }
pointer_on_row() { cells | sed -n "$1p" | grep -qF '{-/130/} '; }
check "the pointer shown at rest, its cell inverted" soon pointer_at_rest
table=$(cells)
table_text=$(screen)

section "F1, ?, X and Ctrl-S at the prompt"
tm send-keys -t e2e F1
check "F1 shows the help page" soon row_shows 9 "H O W   T O   S C O R E"
tm send-keys -t e2e Space
check "a key brings the table back intact" soon same_screen "$table"
tm send-keys -t e2e '?'
check "? shows the help page" soon row_shows 9 "H O W   T O   S C O R E"
began=$(date +%s%N)
tm send-keys -t e2e Escape
until_true 5 same_screen "$table"
took=$((($(date +%s%N) - began) / 1000000))
check "Escape, a key of its own, brought the table back in ${took} ms (under 800)" \
  [ "$took" -lt 800 ]
check "intact" same_screen "$table"
tm send-keys -t e2e X
check "X shows the boss screen" soon row_is 1 'A:\>_'
check "over the table's bottom line" soon row_shows 25 "╚═══"
tm send-keys -t e2e Space
# The pointer stays hidden until the next prompt shows it.
check "a key brings the table back intact" soon same_text "$table_text"
tm send-keys -t e2e F1
soon row_shows 9 "H O W   T O   S C O R E"
tm send-keys -t e2e Space
check "and the pointer with it after the next help page" soon same_screen "$table"
tm send-keys -t e2e C-s F1
check "after Ctrl-S the screen still changes" soon row_shows 9 "H O W   T O   S C O R E"
tm send-keys -t e2e Space
check "and comes back" soon same_screen "$table"

section "the mouse"
check "mouse reporting is on, in SGR form" mouse_reporting_on
tm send-keys -t e2e -l $'\e[<35;60;10M'  # a move with no button held
pointer_moved() { pointer_on_row 10 && ! pointer_on_row 21; }
check "the pointer follows the mouse" soon pointer_moved
click 16 11  # card 3's strip: columns 10 to 13 of rows 14 to 18
check "a click on card 3 asks whether to play it" \
  soon row_shows 22 "Player 1, do you want to play this card? (Y/N) -->"
check "with Yes and No buttons" soon row_shows 22 " Yes   No  "
check "and card 3 lifted out of the hand" soon row_is 13 "   1   2       4   5   6   7"
click 22 66
check "a click on No brings the prompt back as it was" soon same_text "$table_text"
click 20 47
check "a click on Draw draws a card" soon row_shows 22 "Here is the card you have drawn   ----->"
check "then the prompt with 8 cards" soon row_shows 20 "(1 - 8)"
click 10 60 2
check "a right click passes" soon row_shows 22 "Player 1 passes this turn..."

section "SIGTERM during play with the mouse on"
check "the computer players play on" soon row_shows 24 "Player 1's turn is complete..."
check "mouse reporting still on" mouse_reporting_on
kill -s TERM "$(game_pid)"
check "the game ends" soon ended
check "by the signal" status_is 143
check "and gives the terminal back: modes, main screen, mouse reporting off" \
  soon terminal_given_back

section "the game without the mouse: resized in play, and q"
use quit
check "Player 1's first prompt comes" eventually prompt_shown
check "rows 1 to 25 as the headless game shows them" compared_with_headless "${options_keys}n" --mouse
table=$(cells)
tm resize-window -t e2e -x 70 -y 20
check "shrunk to 70 x 20: the size message" soon shows "This terminal is 70 x 20."
tm resize-window -t e2e -x 80 -y 25
check "back at 80 x 25 the table shows whole" soon same_screen "$table"
tm send-keys -t e2e q
check "q ends the game with the scoresheet" \
  soon shows "Game has been terminated by Player 1 - thanks for playing..."
tm send-keys -t e2e Space
check "a key ends the program" soon ended
check "with status 0" status_is 0
check "and gives the terminal back" soon terminal_given_back

if [ "$failures" -gt 0 ]; then
  echo "some checks failed"
  exit 1
fi
echo "all checks passed"
