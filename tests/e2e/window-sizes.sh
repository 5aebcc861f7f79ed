#!/usr/bin/env bash
# The window's size on a large display, end to end: the built kez-window on
# a virtual X display of 3840 x 2160 (Xvfb, no window manager), driven with
# xdotool and read back from its pixels with window_probe. It opens at the
# largest whole scale the display takes, comes back to the screen's size at
# scale 1 when made smaller, and after a resize puts the game's pointer on
# the cell now under the mouse, which has not moved.
#
#   tests/e2e/window-sizes.sh path/to/kez-window path/to/kez-shot path/to/window_probe
#
# Exits 0 when every check passes, 1 when one fails, 77 when Xvfb cannot
# run here.
set -u

game=$(realpath "$1")
shot=$(realpath "$2")
probe=$(realpath "$3")
# No leak check for the window program, as in window.sh.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/e2e.sh"
start_xvfb 3840x2160 || skip "$xvfb_failure"
need "xdotool is installed (Debian's xdotool)" command -v xdotool
need "libfaketime is installed (Debian's faketime)" have_fake_time

game_pid=
stop_game() { [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null; }
at_exit stop_game
show_screen() {
  [ -n "$window" ] || return 0
  echo "the window is $(geometry) and shows:"
  "$probe" text "$window"
}

# The same fixed time of day as kez-shot's default, so that the keys below
# deal the cards of its picture.
(
  cd "$work" || exit
  env "${fake_time[@]}" "$game" 2>err &
  echo $! >pid
  wait $!
) &
found_window() {
  [ -s "$work/pid" ] || return 1
  game_pid=$(cat "$work/pid")
  find_window "$game_pid"
}
geometry() { xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p'; }
size_is() { [ "$(geometry)" = "$1" ]; }
row_is() { [ "$("$probe" text "$window" | sed -n "${1}p")" = "$2" ]; }
prompt_shown() {
  "$probe" text "$window" | sed -n 20p | grep -qE ', please play a card \(1 - [0-9]+\) or +Draw, Pass, Kez, Quit'
}
same_as() {  # same_as PNG: the window's picture, pixel for pixel
  "$probe" compare "$window" "$1" >"$work/compare" && return 0
  return 1
}

section "opening on a display of 3840 x 2160"
need "the window opens" until_true 30 found_window
scale_of() {
  local width height
  IFS=x read -r width height <<<"$(geometry)"
  echo $((width / 720 < height / 400 ? width / 720 : height / 400))
}
check "at the largest whole scale that fits with a frame: 5, 3600 x 2000" size_is 3600x2000
echo "     opened at $(geometry), scale $(scale_of)"
check "the options screen drawn at that scale" soon row_is 1 "                    Player's name : _"

section "made smaller than the screen"
xdotool windowsize "$window" 300 200
check "the window comes back to the screen at scale 1, 720 x 400" soon size_is 720x400
check "and shows the whole screen" soon row_is 1 "                    Player's name : _"

section "the pointer after a resize"
xdotool windowsize "$window" 3600 2000
check "the window takes 3600 x 2000 again" soon size_is 3600x2000
# The mouse rests where, at scale 2, the middle of cell (10, 60) will be:
# at scale 5 that is cell (4, 24).
xdotool mousemove --window "$window" $((((60 - 1) * 9 + 4) * 2)) $((((10 - 1) * 16 + 8) * 2))
xdotool windowfocus "$window" 2>/dev/null
xdotool key Return 1 Return Return Return y
check "the options answered" soon row_is 11 "           Parameters okay? (Y/N) : y"
xdotool key y
check "Player 1's first prompt comes" eventually prompt_shown
"$shot" table --mouse --pointer 4,24 -o "$work/before.png"
"$shot" table --mouse --pointer 10,60 -o "$work/after.png"
check "the game's pointer is on the mouse's cell, (4, 24) at scale 5" soon same_as "$work/before.png"
xdotool windowsize "$window" 1440 800
check "resized to scale 2" soon size_is 1440x800
check "with the mouse unmoved the pointer goes to the cell now under it, (10, 60)" \
  soon same_as "$work/after.png"
[ "$failures" -gt 0 ] && sed 's/^/     /' "$work/compare"
finish
