#!/usr/bin/env bash
# The window's fit end to end, on virtual X displays of two laptops'
# 1366 x 768 and 1280 x 800 and a 4K 3840 x 2160 (Xvfb), without a window
# manager or with openbox: the scale at opening, maximised and in full
# screen, each picture read back from the window's pixels against kez-shot's
# at the same scale, pixel for pixel; every text row the same height,
# measured with the game's pointer; the pointer parked at (21, 40) once the
# mouse comes into the window; the bars of full screen, where the game's
# pointer hides and a click is none; F11 and Alt+Enter in step with the
# window manager's full screen; under openbox the picture centred on the
# screen. The scale the window should take is worked out here from the
# window's size, by the page's rule, not taken from the game.
#
#   tests/e2e/window-fit.sh none|openbox path/to/kez-window path/to/kez-shot \
#     path/to/window_probe
#
# Exits 0 when every check passes, 1 when one fails, 77 when Xvfb (or, for
# openbox, openbox and wmctrl) cannot run here.
set -u

manager=$1
game=$(realpath "$2")
shot=$(realpath "$3")
probe=$(realpath "$4")
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/e2e.sh"
command -v Xvfb >/dev/null || skip "Xvfb is not installed (Debian's xvfb)"
if [ "$manager" = openbox ]; then
  command -v openbox >/dev/null || skip "openbox is not installed (Debian's openbox)"
  command -v wmctrl >/dev/null || skip "wmctrl is not installed (Debian's wmctrl)"
fi
need "xdotool is installed (Debian's xdotool)" command -v xdotool
need "xwininfo is installed (Debian's x11-utils)" command -v xwininfo
need "libfaketime is installed (Debian's faketime)" have_fake_time

game_pid=
stop_game() { [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null; }
at_exit stop_game
wm_pid=
stop_wm() { [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null; wm_pid=; }
at_exit stop_wm
show_screen() {
  [ -n "$window" ] || return 0
  echo "the window is $(size) at $(client_place) and shows:"
  "$probe" text "$window"
}

# The scale by the page's rule for room of WIDTH x HEIGHT pixels, in
# sixteenths: whole where that reaches 85 % of the largest that fits, else
# the largest sixteenth.
fit() {
  awk -v w="$1" -v h="$2" 'BEGIN {
    l = w / 720 < h / 400 ? w / 720 : h / 400; n = int(l)
    if (n >= 1 && n >= l * 0.85) print n * 16; else { f = int(l * 16); print f < 1 ? 1 : f } }'
}
as_scale() { awk -v s="$1" 'BEGIN { printf "%g", s / 16 }'; }

# The window's size and its drawing area's place on the screen, as X has
# them (xdotool adds the frame to a framed window's position).
size() { xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }
client_place() {
  xwininfo -id "$window" | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
    END { print x "," y }'
}
size_is() { [ "$(size)" = "$1" ]; }
# The window's picture against kez-shot's of POINT at the scale the
# window's size should give: kept in $work/compare.
picture_fits() {  # picture_fits POINT [kez-shot options...]
  local point=$1 width height s
  shift
  IFS=x read -r width height <<<"$(size)"
  s=$(fit "$width" "$height")
  "$shot" "$point" --scale "$(as_scale "$s")" -o "$work/expected.png" "$@" 2>/dev/null || return 1
  "$probe" compare-scaled "$window" "$work/expected.png" >"$work/compare" 2>&1
}
fits() {  # fits WHAT POINT [options...]: a check, saying the scale
  local what=$1
  shift
  soon picture_fits "$@"
  local status=$?
  check "$what: $(cat "$work/compare")" [ "$status" = 0 ]
}
row_is() { [ "$("$probe" text "$window" | sed -n "${1}p")" = "$2" ]; }
row_shows() { "$probe" text "$window" | sed -n "${1}p" | grep -qF -- "$2"; }
blank_row() { [ -z "$("$probe" text "$window" | sed -n "${1}p" | tr -d '║ ')" ]; }
first_prompt() {
  row_shows 20 ", please play a card (1 - 7) or" && blank_row 22 && blank_row 24
}
cell_point() { "$probe" cell "$window" "$1" "$2"; }
mouse_to() {  # mouse_to ROW COLUMN
  local x y
  read -r x y <<<"$(cell_point "$1" "$2")"
  xdotool mousemove --window "$window" "$x" "$y"
}
mouse_on_cell() {
  local x y at
  read -r x y <<<"$(cell_point "$1" "$2")"
  IFS=, read -r left top <<<"$(client_place)"
  at=$(xdotool getmouselocation | cut -d' ' -f1,2)
  [ "$at" = "x:$((left + x)) y:$((top + y))" ]
}
# Each text row's height in the window's pixels, measured with the game's
# pointer: all 25 the same, the scale's sixteenths.
rows_even() {  # rows_even SIXTEENTHS
  local heights
  heights=$("$probe" rows "$window" | sed -n 's/^row heights: //p')
  echo "     row heights: $heights"
  [ "$heights" = "$(printf "$1 %.0s" $(seq 25) | sed 's/ $//')" ]
}
in_full_screen() { size_is "$1"; }
press() { xdotool windowfocus "$window" 2>/dev/null; xdotool key "$@"; }
maximise() { wmctrl -i -r "$window" -b "$1",maximized_vert,maximized_horz; }
leave_full_screen_by_wm() { wmctrl -i -r "$window" -b remove,fullscreen; }

expected_opening() {
  case "$1" in
    1366x768 | 1280x800) echo 1260x700 ;;  # 1.75: whole 1 would be far below what fits
    3840x2160) echo 3600x2000 ;;           # 5
  esac
}

for display_size in 1366x768 1280x800 3840x2160; do
  IFS=x read -r screen_width screen_height <<<"$display_size"
  rm -f "$work/display" "$work/pid"  # the last size's game must not be taken for this one's
  start_xvfb "$display_size" || skip "$xvfb_failure"
  if [ "$manager" = openbox ]; then
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    need "openbox manages the display" until_true 20 wm_up
  fi
  xdotool mousemove 0 0  # the mouse off the window, which opens in the middle

  section "$display_size, window manager: $manager: opening"
  (
    cd "$work" || exit
    env "${fake_time[@]}" "$game" 2>err &
    echo $! >pid
    wait $!
  ) &
  until_true 10 test -s "$work/pid"
  game_pid=$(cat "$work/pid")
  need "the window opens" until_true 30 find_window "$game_pid"
  opening=$(expected_opening "$display_size")
  check "at $opening" soon size_is "$opening"
  if [ "$manager" = openbox ]; then
    centred() {
      local left top width height
      IFS=, read -r left top <<<"$(client_place)"
      IFS=x read -r width height <<<"$(size)"
      [ "$left" = $(((screen_width - width) / 2)) ] && [ "$top" = $(((screen_height - height) / 2)) ]
    }
    check "the picture centred on the screen" soon centred
    echo "     its top left at $(client_place) on the screen"
  fi
  press Return 1 Return Return Return y
  check "the options answered" soon row_is 11 "           Parameters okay? (Y/N) : y"
  check "the game asks about the mouse" soon row_is 17 " Do you wish the mouse to be active? (Y/N) :"
  press y
  check "Player 1's first prompt comes" eventually first_prompt
  mouse_to 5 5
  check "the mouse comes into the window: it goes to the pointer the game parked at (21, 40)" \
    soon mouse_on_cell 21 40
  opened=$(fit $(size | tr x ' '))
  fits "the table with the pointer at rest, as kez-shot --scale $(as_scale "$opened") draws it" \
    table --mouse
  check "every text row $(as_scale "$opened") x 16 pixels high" rows_even "$opened"

  if [ "$manager" = openbox ]; then
    section "$display_size, window manager: $manager: maximised"
    maximise add
    maximised() { ! size_is "$opening"; }
    check "maximised, the window takes the screen less its frame" soon maximised
    echo "     maximised to $(size)"
    mouse_to 21 40
    fits "the table at the scale the rule gives for it" table --mouse
    maximise remove
    check "restored, the window is as it opened" soon size_is "$opening"
  fi

  section "$display_size, window manager: $manager: full screen"
  press F11
  check "F11: full screen" soon in_full_screen "$display_size"
  full=$(fit "$screen_width" "$screen_height")
  mouse_to 21 40
  fits "the table in full screen as kez-shot --scale $(as_scale "$full") draws it" table --mouse
  check "every text row $(as_scale "$full") x 16 pixels high" rows_even "$full"
  mouse_to 21 40
  xdotool mousemove 2 2  # the top left of the bars
  fits "over a bar the game's pointer is not drawn" table
  pointer_shown() { [ "$("$probe" pointer "$window")" = shown ]; }
  check "and the system's pointer shows" soon pointer_shown
  xdotool click 3
  refused() { row_shows 22 "you must draw at least once before you can pass"; }
  check "a right click on the bar does not pass" never_within 2 refused
  mouse_to 10 60
  xdotool click 3
  check "one on the screen does (refused, before a draw)" soon refused
  if [ "$manager" = openbox ]; then
    leave_full_screen_by_wm
    check "the window manager takes it out of full screen" soon size_is "$opening"
    press F11
    check "F11 puts it back, in step with the window manager" soon in_full_screen "$display_size"
    press alt+Return
    check "Alt+Enter takes it out again" soon size_is "$opening"
  else
    press F11
    check "F11 again: as it opened" soon size_is "$opening"
  fi

  kill -TERM "$game_pid"
  gone() { ! kill -0 "$game_pid" 2>/dev/null; }
  check "SIGTERM ends it" soon gone
  game_pid=
  stop_wm
  stop_xvfb
done
finish
