#!/usr/bin/env bash
# End-to-end tests of the game in a window: the built kez-window on a
# virtual X display (Xvfb, with no window manager), driven with xdotool,
# read back from the window's pixels with window_probe, its table compared
# pixel for pixel with kez-shot's picture of the same game; nothing of it
# left running once it has ended, with a session bus or without; its window
# destroyed from outside.
#
#   tests/e2e/window.sh path/to/kez-window path/to/kez-shot path/to/window_probe \
#     path/to/kez_reaper path/to/kez_window_traced path/to/kez-icon
#
# The game runs at a fixed time of day (libfaketime), so that the same keys
# deal the same cards as kez-shot's headless game. The time from a key
# press to the changed frame is measured and printed, not judged.
#
# Exits 0 when every check passes, 1 when one fails, 77 when Xvfb cannot
# run here.
set -u

game=$(realpath "$1")
shot=$(realpath "$2")
probe=$(realpath "$3")
reaper=$(realpath "$4")
traced=$(realpath "$5")
icon=$(realpath "$6")
desktop_entry=$(dirname "${BASH_SOURCE[0]}")/../../packaging/kez.desktop
# The sanitizers' leak check at the end is off for the window program: it
# finds leaks of D-Bus, X and Mesa, some in libraries unloaded by then that
# no suppression can name, and under libfaketime it aborts. The game's own
# memory is leak-checked by the other tests, the window platform's on SDL's
# dummy display.
asan_options="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export ASAN_OPTIONS=$asan_options
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/e2e.sh"
start_xvfb || skip "$xvfb_failure"
kill_games() {
  local pid
  for pid in $(cat "$work"/*/pid 2>/dev/null); do kill "$pid" 2>/dev/null; done
}
at_exit kill_games

show_screen() {  # the window's text, when there is a window
  [ -n "$window" ] || return 0
  echo "the window shows:"
  text
}

need "libfaketime is installed (Debian's faketime)" [ ${#fake_time[@]} -gt 0 ]
have_xdotool() { command -v xdotool >/dev/null; }
need "xdotool is installed (Debian's xdotool)" have_xdotool

# Each game has a name and a directory: its pid, exit status and standard
# error in files there.
dir=$work
window=
use() { dir=$work/$1; window=$(cat "$dir/window" 2>/dev/null); }
start() {  # start NAME [settings...]: the game, its window found
  local name=$1
  shift
  mkdir -p "$work/$name"
  use "$name"
  (
    cd "$dir" || exit
    env ASAN_OPTIONS="$asan_options" "$@" "${program[@]}" 2>err &
    echo $! >pid
    wait $!
    echo $? >status
  ) &
  until_true 60 found_window && return 0
  start_failed
}
# Why a game's window was not found: whether the game still runs, what it
# said, and the windows of its that the display has.
start_failed() {
  if ended; then echo "     the game ended with status $(cat "$dir/status")"; else echo "     the game still runs"; fi
  sed 's/^/     stderr: /' "$dir/err" 2>/dev/null
  echo "     its windows: $(xdotool search --pid "$(cat "$dir/pid" 2>/dev/null)" 2>/dev/null | tr '\n' ' ')"
  echo "     the display $DISPLAY: $(xdotool getmouselocation 2>&1 | head -n 1)"
  [ -z "$xvfb_pid" ] || kill -0 "$xvfb_pid" 2>/dev/null || echo "     its Xvfb has ended"
  return 1
}
program=("$game")
found_window() {
  [ -s "$dir/pid" ] && find_window "$(cat "$dir/pid")" && echo "$window" >"$dir/window"
}
ended() { [ -s "$dir/status" ]; }
status_is() { [ "$(cat "$dir/status")" = "$1" ]; }
nothing_on_stderr() { [ ! -s "$dir/err" ] || { sed 's/^/     stderr: /' "$dir/err"; false; }; }

text() { "$probe" text "$window"; }
row() { text | sed -n "${1}p"; }
row_is() { [ "$(row "$1")" = "$2" ]; }
row_shows() { row "$1" | grep -qF -- "$2"; }
screen_shows() { text | grep -qF -- "$1"; }
prompt_shown() { row 20 | grep -qE ', please play a card \(1 - [0-9]+\) or +Draw, Pass, Kez, Quit'; }

# The window's size and where the screen's cells are in it: at the scale its
# size gives, centred.
geometry() { xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p'; }
size_is() { [ "$(geometry)" = "$1" ]; }
cell_x() { "$probe" cell "$window" 1 "$1" | cut -d' ' -f1; }  # cell_x COLUMN: its middle
cell_y() { "$probe" cell "$window" "$1" 1 | cut -d' ' -f2; }  # cell_y ROW
mouse_to() { xdotool mousemove --window "$window" "$(cell_x "$2")" "$(cell_y "$1")"; }
click() {  # click ROW COLUMN [BUTTON]: 1 left, 3 right
  mouse_to "$1" "$2"
  xdotool click "${3:-1}"
}

# The window's picture against kez-shot's of the table at Player 1's first
# prompt of the same game, with the mouse; the comparison is tried again
# while the window may still be drawing. The differences are left in a file.
picture() {  # picture NAME [kez-shot options...]
  local name=$1
  shift
  "$shot" table --mouse -o "$work/$name.png" "$@"
}
same_picture() { "$probe" compare "$window" "$work/$1.png" >"$dir/compare"; }
same_as_picture() {
  soon same_picture "$1" && return 0
  sed 's/^/     /' "$dir/compare"
  return 1
}

# With no display at all, not even the runtime folder of a desktop session
# (where the Wayland library, were it asked, would add its own complaint).
section "no display"
use nodisplay
mkdir -p "$dir"
env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR ASAN_OPTIONS="$asan_options" timeout 60 \
  "$game" >"$dir/out" 2>"$dir/err"
code=$?
check "without a display: status 1" [ "$code" = 1 ]
check "one line on standard error" [ "$(wc -l <"$dir/err")" = 1 ]
check "saying so" grep -q "^kez-window: no display" "$dir/err"
check "nothing on standard output" [ ! -s "$dir/out" ]
cat "$dir/err"

section "SIGTERM on the options screen"
need "the window opens" start signal
check "titled \"Kez\"" [ "$(xdotool getwindowname "$window")" = Kez ]
window_class() { xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = //p'; }
check "its class, read with xprop, is kez-window" [ "$(window_class)" = '"kez-window", "kez-window"' ]
check "the menu entry's StartupWMClass names it" grep -qx 'StartupWMClass=kez-window' "$desktop_entry"
has_icon() { xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (64 x 64)'; }
check "it gives the desktop an icon of 64 x 64 pixels (xprop)" has_icon
"$icon" 64 "$work/icon.png"
check "the menu entry's own icon, as kez-icon makes it, pixel for pixel" \
  "$probe" icon "$window" "$work/icon.png"
check "at scale 2 where the display takes it" size_is 1440x800
check "the options screen asks for the name" soon row_is 1 "                    Player's name : _"
kill -s TERM "$(cat "$dir/pid")"
check "SIGTERM ends the game" soon ended
check "by the signal, status 143 (window_signals_e2e tries them all)" status_is 143

# The leave question is the desktop's own message box (SDL's, from a
# process of the game's own): found by its title, its buttons by their
# colour, answered with Enter (Play on, the default) or a click on Leave.
question_shown() { "$probe" named "Leave Kez?" >/dev/null; }
no_question() { ! question_shown; }
answer_question() {  # answer_question stay|leave
  local box buttons
  box=$("$probe" named "Leave Kez?") || return 1
  if [ "$1" = stay ]; then
    xdotool windowfocus "$box" 2>/dev/null
    xdotool key Return
  else
    buttons=$("$probe" buttons "$box")
    [ "$(wc -l <<<"$buttons")" = 2 ] || return 1
    IFS=, read -r x y <<<"$(head -n 1 <<<"$buttons")"
    xdotool mousemove "$x" "$y" click 1
  fi
}
section "a close request: at once before the first key, asked during a game"
need "the window opens" start closing
check "the options screen asks for the name" soon row_is 1 "                    Player's name : _"
"$probe" close "$window"
check "before the first key a close request ends the game" soon ended
check "with status 0" status_is 0
check "having asked nothing" no_question
need "the window opens" start asking
xdotool windowfocus "$window" 2>/dev/null
xdotool key a
check "a first key: a game under way" soon row_is 1 "                    Player's name : a_"
"$probe" close "$window"
check "a close request now asks, in a message box titled \"Leave Kez?\"" soon question_shown
check "while the game waits" eval '! ended'
check "Enter answers Play on" answer_question stay
check "the question goes" soon no_question
check "and the game goes on unchanged" soon row_is 1 "                    Player's name : a_"
xdotool windowfocus "$window" 2>/dev/null
xdotool key b
check "taking keys as before" soon row_is 1 "                    Player's name : ab_"
"$probe" close "$window"
check "the next close request asks again" soon question_shown
check "a click on Leave" answer_question leave
check "ends the game" soon ended
check "with status 0" status_is 0
check "the question gone with it" soon no_question
need "the window opens" start signalled
xdotool windowfocus "$window" 2>/dev/null
xdotool key a
check "a first key" soon row_is 1 "                    Player's name : a_"
"$probe" close "$window"
check "a close request asks" soon question_shown
kill -s TERM "$(cat "$dir/pid")"
check "SIGTERM, which never asks, ends the game while it does" soon ended
check "by the signal, status 143" status_is 143
check "and takes the question down" soon no_question

section "a whole game with the mouse, at a fixed time of day"
need "the window opens" start play "${fake_time[@]}"
# The mouse rests on the cell the game parks its pointer on, so that the
# pointer stays where the game puts it; keys go to the window under it.
mouse_to 21 40
xdotool windowfocus "$window" 2>/dev/null
check "the options screen asks for the name" soon row_is 1 "                    Player's name : _"
xdotool key Return 1 Return Return Return y
check "Enter, 1, Enter, Enter, Enter and y answer the options" \
  soon row_is 11 "           Parameters okay? (Y/N) : y"
check "the window offers a mouse" soon row_shows 15 " Mouse driver version SDL "
check "and the game asks whether to use it" \
  soon row_is 17 " Do you wish the mouse to be active? (Y/N) :"
xdotool key y
check "y makes it active" \
  soon row_is 19 " Mouse is active - you may use the mouse and/or the keyboard..."
picture table
picture pointer_moved --pointer 10,60

section "the table at the first prompt"
check "Player 1's first prompt comes" eventually prompt_shown
check "the window's picture is kez-shot's, pixel for pixel" same_as_picture table
pointer_hidden() { [ "$("$probe" pointer "$window")" = hidden ]; }
check "the system's pointer is hidden over the screen" pointer_hidden
# Waiting for its player with nothing blinking, the game is not woken: the
# context switches of its threads do not grow.
check "waiting at the prompt it is not woken once in 3 s" not_woken "$(cat "$dir/pid")" 3

section "F1, ? and keys back"
xdotool key F1
check "F1 shows the help page" soon row_shows 9 "H O W   T O   S C O R E"
xdotool key space
check "a key brings the table back intact" same_as_picture table
xdotool key question
check "? shows the help page too" soon row_shows 9 "H O W   T O   S C O R E"
xdotool key Escape
check "and Escape brings the table back" same_as_picture table
"$probe" latency "$window" 50 9
check "after 50 presses of F1 and Space in turn the table is back" same_as_picture table

section "the mouse"
mouse_to 10 60
check "the game's pointer follows the mouse" same_as_picture pointer_moved
mouse_to 21 40
check "and back" same_as_picture table
xdotool mousedown 1 mousedown 3 mouseup 1 mouseup 3
check "left and right together show the boss screen" soon row_is 1 'A:\>_'
xdotool key space
check "a key brings the table back" soon prompt_shown
"$shot" table -o "$work/pointer_hidden.png"
check "the pointer hidden until the next prompt shows it" same_as_picture pointer_hidden
click 16 11  # card 3's strip: columns 10 to 13 of rows 14 to 18
check "a click on card 3 asks whether to play it" \
  soon row_shows 22 "Player 1, do you want to play this card? (Y/N) -->"
check "with Yes and No buttons" soon row_shows 22 "Yes   No"
click 22 66
check "a click on No brings the prompt back as it was" same_as_picture table
click 20 47
mouse_to 10 35  # the deck, clicked 40 times while the drawn card is shown
xdotool click --repeat 40 --delay 10 1
check "a click on Draw draws a card" soon row_shows 22 "Here is the card you have drawn   ----->"
check "then the prompt with 8 cards" soon row_shows 20 "(1 - 8)"
already_drawn() { row_shows 22 "you have already drawn"; }
check "the 40 clicks made during the pause are not replayed" never_within 3 already_drawn
# The game parks its pointer on row 21, column 40 when it hides it (here
# for the help page): the mouse is moved there with it, so a click without
# moving lands on the pointer the game draws.
xdotool key F1
check "F1 shows the help page" soon row_shows 9 "H O W   T O   S C O R E"
xdotool key space
check "a key brings the prompt back" soon row_shows 20 "(1 - 8)"
mouse_on_cell() {
  local x y
  IFS=, read -r x y <<<"$(xdotool getwindowgeometry "$window" | sed -n 's/ *Position: \([0-9]*,[0-9]*\).*/\1/p')"
  [ "$(xdotool getmouselocation | cut -d' ' -f1,2)" = "x:$((x + $(cell_x "$2"))) y:$((y + $(cell_y "$1")))" ]
}
check "the mouse moved with the game's pointer to row 21, column 40" soon mouse_on_cell 21 40
xdotool click 1
check "a click without moving acts at the pointer, where nothing is to click" \
  never_within 2 already_drawn
click 10 60 3
check "a right click passes" soon row_shows 22 "Player 1 passes this turn..."

section "resized"
check "the computer players play on" soon row_shows 24 "Player 1's turn is complete..."
xdotool windowsize "$window" 1000 700
check "the window takes the new size" soon size_is 1000x700
centred_on_black() { "$probe" compare "$window" "$work/table.png" | grep -q '^scale 1.375 at 5, 75:'; }
check "the screen at scale 1.375 (a whole 1 would be less than 85 % of 1.39), centred on black bars" \
  soon centred_on_black
mouse_to 1 1
xdotool mousemove_relative -- -40 -40
pointer_shown() { [ "$("$probe" pointer "$window")" = shown ]; }
check "over a bar the system's pointer shows" soon pointer_shown

section "a close request once the game has ended"
blank_row() { [ -z "$(row "$1" | tr -d '║ ')" ]; }
next_prompt() { prompt_shown && blank_row 22 && blank_row 24; }
check "Player 1's next prompt comes" eventually next_prompt
xdotool key q
check "q ends the game: the scoresheet says so" soon screen_shows "Game has been terminated by Player 1"
"$probe" close "$window"
check "then a close request ends the program at once" soon ended
check "with status 0" status_is 0
check "having asked nothing" no_question
check "and nothing on standard error, the beeps silent without a sound card" nothing_on_stderr

# The keyboard's layout is the X server's: xdotool presses the key that
# types the named character on it, with Shift or AltGr where it needs them.
# The display keeps it (it never resets), so it is put back to us after.
# In the name a key types what its label says or nothing; where a number
# or a command is wanted the number row gives its digits by place, and a
# layout without Latin letters its US letters by place.
section "five keyboard layouts: the name as typed, numbers and commands by the keys' places"
have_setxkbmap() { command -v setxkbmap >/dev/null; }
need "setxkbmap is installed (Debian's x11-xkb-utils)" have_setxkbmap
need "the window opens" start layouts "${fake_time[@]}"
xdotool windowfocus "$window" 2>/dev/null
name_prompt="                    Player's name : "
check "the options screen asks for the name" soon row_is 1 "${name_prompt}_"
need "the layout becomes French" setxkbmap fr
xdotool key H eacute l egrave n e minus underscore ampersand agrave
check "French: H é l è n e - _ & à type Hlne, the rest being no name's characters" \
  soon row_is 1 "${name_prompt}Hlne_"
xdotool key 1 2
check "with Shift the number row types its digits, once" soon row_is 1 "${name_prompt}Hlne12_"
xdotool key asciitilde at e
check "AltGr with é and à types ~ and @, which a name does not take" \
  soon row_is 1 "${name_prompt}Hlne12e_"
need "the layout becomes German" setxkbmap de
xdotool key z y odiaeresis ssharp 3
check "German: Z and Y as the layout places them, ö and ß ignored, the digit once" \
  soon row_is 1 "${name_prompt}Hlne12ezy3_"
xdotool key BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace \
  BackSpace BackSpace
check "Backspace takes them back" soon row_is 1 "${name_prompt}_"
need "the layout becomes Russian" setxkbmap ru
xdotool key Cyrillic_ve Cyrillic_en
need "the layout becomes Dvorak" setxkbmap us dvorak
xdotool key d y
check "Russian в and н type nothing a name takes; Dvorak D and Y where its labels put them" \
  soon row_is 1 "${name_prompt}dy_"
xdotool key BackSpace BackSpace Return
check "an empty name is Player 1's" soon row_is 1 "${name_prompt}Player 1"
need "the layout becomes French again" setxkbmap fr
xdotool key ampersand
check "& answers the pause question with 1" soon row_is 3 "    Pause interval (1-9, seconds) : 1"
xdotool key eacute agrave agrave Return
check "é à à are 200 points" soon row_is 5 "          Number of points in game: 200"
need "the layout becomes Russian" setxkbmap ru
xdotool key Cyrillic_en Cyrillic_te Cyrillic_en
check "Russian н т н (the Y, N and Y keys) answer verify y, beep n and okay y" \
  soon row_is 11 "           Parameters okay? (Y/N) : y"
check "verify y" row_is 7 "       Verify cards played? (Y/N) : y"
check "beep n" row_is 9 "  Beep when card is played? (Y/N) : n"
check "the options come to the mouse" soon row_is 17 " Do you wish the mouse to be active? (Y/N) :"
xdotool key Cyrillic_en
check "н makes it active" soon row_is 19 " Mouse is active - you may use the mouse and/or the keyboard..."
check "Player 1's first prompt comes" eventually prompt_shown
need "the layout becomes French" setxkbmap fr
xdotool key eacute
check "é without Shift chooses card 2: the game asks whether to play it" \
  soon row_shows 22 "Player 1, do you want to play this card? (Y/N) -->"
check "showing card 2 of the dealt hand, the Reverse" row_shows 22 "│Reverse│"
need "the layout becomes Russian" setxkbmap ru
xdotool key Cyrillic_te
check "Russian т (the N key) brings the prompt back" soon prompt_shown
xdotool key Cyrillic_ve
check "Russian в (the D key) draws a card" soon row_shows 22 "Here is the card you have drawn   ----->"
setxkbmap us
"$probe" close "$window"
check "a close request asks" soon question_shown
check "Leave" answer_question leave
check "and the game ends" soon ended
check "with status 0" status_is 0
check "nothing on standard error" nothing_on_stderr


# The game run by kez_reaper, which takes in whatever the game starts that
# outlives it and says what was left running once the game had ended.
start_reaped() {  # start_reaped NAME [settings...]: the game, its window found
  local name=$1
  shift
  mkdir -p "$work/$name"
  use "$name"
  (
    cd "$dir" || exit
    "$reaper" pid left env "$@" ASAN_OPTIONS="$asan_options" "$game" 2>err
    echo $? >status
  ) &
  until_true 60 found_window && return 0
  start_failed
}
nothing_left() { grep -qx "left running: none" "$dir/left" || { sed 's/^/     /' "$dir/left"; false; }; }
stderr_is() { [ "$(cat "$dir/err")" = "$1" ] || { sed 's/^/     stderr: /' "$dir/err"; false; }; }

# Without a session bus libdbus would start one for the display as SDL
# starts (dbus-launch and a dbus-daemon), to outlive the game; the games
# before would have started it already, so these run on a display of their
# own. With a bus, the game joins it and leaves it as it was. The user's
# runtime directory is an empty one, so that no bus of the session running
# the tests is found.
section "nothing left running once the game has ended, with no session bus and with one"
mkdir -p "$work/display-2"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$work/display-2/number" \
  2>"$work/display-2/log" &
echo $! >"$work/display-2/pid"  # ended by the cleanup, as the games are
until_true 10 test -s "$work/display-2/number"
need "a second display" test -s "$work/display-2/number"
first_display=$DISPLAY
export DISPLAY=":$(cat "$work/display-2/number")"
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 3>"$work/bus-address" \
  4>"$work/bus-pid" 2>"$work/bus-err"
need "a session bus of the test's own (dbus-daemon)" test -s "$work/bus-address"
for bus in none "$(cat "$work/bus-address")"; do
  if [ "$bus" = none ]; then
    what="no session bus"
    need "the window opens with $what" start_reaped nobus -u DBUS_SESSION_BUS_ADDRESS \
      XDG_RUNTIME_DIR="$work/runtime"
  else
    what="a session bus"
    need "the window opens with $what" start_reaped bus DBUS_SESSION_BUS_ADDRESS="$bus" \
      XDG_RUNTIME_DIR="$work/runtime"
  fi
  check "$what: the options screen asks for the name" soon row_is 1 "                    Player's name : _"
  "$probe" close "$window"
  check "$what: closed, the game ends" soon ended
  check "$what: with status 0" status_is 0
  check "$what: nothing of it left running" nothing_left
  check "$what: and nothing on standard error" nothing_on_stderr
done
kill "$(cat "$work/bus-pid")"
export DISPLAY=$first_display

# Destroyed by another program, or its connection to the display killed
# (xdotool windowkill): a line of the game's own, not Xlib's, and status 1.
section "the window destroyed from outside"
need "the window opens" start_reaped destroyed
check "the options screen asks for the name" soon row_is 1 "                    Player's name : _"
"$probe" destroy "$window"
check "destroyed by another program, the game ends" soon ended
check "with status 1" status_is 1
check "saying so in a line of its own" \
  stderr_is "kez-window: the window was destroyed from outside the game"
check "nothing of it left running" nothing_left
need "the window opens" start_reaped killed
check "the options screen asks for the name" soon row_is 1 "                    Player's name : _"
xdotool windowkill "$window"
check "its connection to the display killed, the game ends" soon ended
check "with status 1" status_is 1
check "saying so in a line of its own" \
  stderr_is "kez-window: the connection to the display was lost"
check "nothing of it left running" nothing_left

section "a storm of 100,000 input events at the prompt"
program=("$traced" "$work/storm/trace")
need "the window opens" start storm
mouse_to 21 40
xdotool windowfocus "$window" 2>/dev/null
check "the options screen asks for the name" soon row_is 1 "                    Player's name : _"
xdotool key Return 1 Return Return Return y
check "the game asks about the mouse" soon row_is 17 " Do you wish the mouse to be active? (Y/N) :"
xdotool key y
check "Player 1's first prompt comes" eventually prompt_shown
# Until the game's CPU time stops growing: it has taken every event.
settled() {
  local before
  before=$(all_cpu_microseconds "$pid")
  sleep 0.5
  [ $(($(all_cpu_microseconds "$pid") - before)) -lt 25000 ]
}
pid=$(cat "$dir/pid")
cpu_before=$(all_cpu_microseconds "$pid")
began=$(date +%s%N)
"$probe" storm "$window" 100000 10000
until_true 300 settled
used=$(($(all_cpu_microseconds "$pid") - cpu_before))
took=$((($(date +%s%N) - began) / 1000))
echo "note the game used $((used / 1000)) ms of CPU in $((took / 1000)) ms under the storm" \
  "($((used * 100 / took)) % of a core), $(grep -c '^f' "$dir/trace") frames since it started"
"$probe" close "$window"
check "a close request asks" soon question_shown
check "Leave" answer_question leave
check "it ends when asked" soon ended
# The trace, frames (f) and presents (p) with their times and cells: no
# two frames less than a display frame apart, and every screen the game
# left standing a frame or more shown before it was replaced (a frame and
# 2 ms by the times of the presents, read a little before the platform's
# own).
frame_figures() {
  awk -v frame=18000 -v margin=2000 '
    $1 == "f" { frames++; if (last != "" && $2 - last < frame) near++; last = $2; lastHash = $3
                if ($3 == cells) shown = 1 }
    $1 == "p" && $3 != cells {
      if (cells != "" && $2 - since >= frame + margin) { standing++; if (!shown) missed++ }
      cells = $3; since = $2; shown = lastHash == $3 && last >= $2 }
    END { printf "%d %d %d %d\n", frames, near + 0, standing + 0, missed + 0 }' "$dir/trace"
}
read -r frames near standing missed <<<"$(frame_figures)"
echo "note $frames frames, $standing screens stood a frame or more"
check "no two frames less than a display frame apart" [ "$near" = 0 ]
check "every screen that stood a frame was shown (the trace saw $standing)" \
  [ "$missed" = 0 -a "$standing" -gt 0 ]

finish
