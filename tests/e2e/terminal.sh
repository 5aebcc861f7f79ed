#!/usr/bin/env bash
# End-to-end tests of the terminal layer in whole games: the built game in
# detached tmux panes, driven with send-keys, mouse reports and pastes, read
# back with capture-pane.
#
#   tests/e2e/terminal.sh path/to/kez path/to/kez_headless_screen
#
# Three whole games run side by side at a fixed time of day (libfaketime),
# so that the same keys deal the same cards as on the headless platform: one
# with the mouse, one without, and one with pauses of 0 seconds.
#
# Exits 0 when every check passes, 1 when one fails, 77 when tmux is missing.
set -u

kez=$(realpath "$1")
headless=$(realpath "$2")
. "$(dirname "$0")/../../scripts/lib/terminal-game.sh"

check "libfaketime is installed (Debian's faketime)" have_fake_time

# The pane shows, rows 1 to 25, what the headless game shows for the same
# clock and keys at Player 1's first prompt (trailing blanks aside; a full
# block is a blank in its colour, which fills its cell in every font); the
# differences are left in a file.
same_as_headless() {  # same_as_headless keys [--mouse]
  "$headless" "$clock_second" "$@" >"$dir/headless.blocks" || return 1
  sed 's/█/ /g; s/ *$//' "$dir/headless.blocks" >"$dir/headless"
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
check "then the opening picture" soon opening_picture_shown

# The same game without the mouse, on a pane of its own: it deals while the
# checks below run, and is taken up again at the end.
start quit 80 25 "${fake_time[@]}"
soon name_prompt_shown
answer_options
soon row_shows 17 " Do you wish the mouse to be active? (Y/N) :"
tm send-keys -t e2e n

# A third game with pauses of 0 seconds, each lasting until a key.
start pass 80 25 "${fake_time[@]}"
soon name_prompt_shown
answer_options 0
soon row_shows 17 " Do you wish the mouse to be active? (Y/N) :"
tm send-keys -t e2e n

# A fourth with the mouse, clicked as terminals that report no motion do.
start clicks 80 25 "${fake_time[@]}"
soon name_prompt_shown
answer_options
soon row_shows 17 " Do you wish the mouse to be active? (Y/N) :"
tm send-keys -t e2e y

section "the table of the game with the mouse"
use play
check "Player 1's first prompt comes" eventually prompt_shown
check "rows 1 to 25 as the headless game shows them" compared_with_headless "${options_keys}y" --mouse
# The pointer rests at row 21, column 40, drawn as the PC drew it: the
# cell's colours inverted, white on blue (PC 15 on 1) becoming dark grey on
# brown (8 on 6), so a blank shows brown.
pointer_at_rest() { cells | sed -n 21p | grep -qE '^\{231/19/\}║\{-/19/\} {38}\{-/130/\} \{-/19/\}'; }
pointer_on_row() { cells | sed -n "$1p" | grep -qF '{-/130/} '; }
# Row 22, in the message area, empty.
idle_row_22() { [ "$(row 22)" = "║$(printf '%78s' '')║" ]; }
check "the pointer shown at rest, its cell inverted" soon pointer_at_rest
# Waiting for its player with nothing blinking, the game is not woken: the
# context switches of its threads do not grow.
check "waiting at the prompt it is not woken once in 3 s" not_woken "$(game_pid)" 3
# The deck's card back is black inside (PC 0, 16 of the palette): its full
# blocks are blanks on black.
deck_black_inside() { cells | sed -n 9p | grep -qF '{-/16/}       {'; }
check "a card's full blocks are blanks in the card's colour" deck_black_inside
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
check "with the pointer still hidden" never_within 1 pointer_on_row 21
tm send-keys -t e2e F1
soon row_shows 9 "H O W   T O   S C O R E"
tm send-keys -t e2e Space
check "and the pointer with it after the next help page" soon same_screen "$table"
tm send-keys -t e2e C-s F1
check "after Ctrl-S the screen still changes" soon row_shows 9 "H O W   T O   S C O R E"
tm send-keys -t e2e Space
check "and comes back" soon same_screen "$table"

section "Ctrl-L repaints the terminal"
# Something else writes to the terminal: text over the table, the cursor
# shown.
printf '\033[12;20Hsomething else wrote here\033[?25h' >"$(pane '#{pane_tty}')"
check "the table is overwritten" soon shows "something else wrote here"
tm send-keys -t e2e C-l
check "Ctrl-L gives the same screen as before, every cell" soon same_screen "$table"
check "with the cursor hidden again" soon alternate_screen_cursor_hidden
tm send-keys -t e2e F1
soon row_shows 9 "H O W   T O   S C O R E"
help_page=$(cells)
printf '\033[2J' >"$(pane '#{pane_tty}')"
tm send-keys -t e2e C-l
check "on the help page, which any key the game reads closes, Ctrl-L repaints it" \
  soon same_screen "$help_page"
check "and the page stays: the game never saw the key" never_within 1 same_screen "$table"
tm send-keys -t e2e Space
check "a key brings the table back" soon same_screen "$table"

section "the mouse"
check "mouse reporting is on, in SGR form" mouse_reporting_on
tm send-keys -t e2e -l $'\e[<35;60;10M'  # a move with no button held
pointer_moved() { pointer_on_row 10 && ! pointer_on_row 21; }
check "the pointer follows the mouse" soon pointer_moved

# Left and right held together, as a terminal reports them: each press and
# release a report of its own, sent one by one. `first` is the button let
# go first (0 left, 2 right); with `moving` a motion report (32: left held)
# comes between the reports.
report() { tm send-keys -t e2e -l $'\e'"[<$1;$3;$2$4"; }
chord() {  # chord row column first [moving]
  local other=$((2 - $3))
  report 35 "$1" "$2" M
  report 0 "$1" "$2" M
  [ -n "${4:-}" ] && report 32 "$1" $(($2 + 1)) M
  report 2 "$1" "$2" M
  report "$3" "$1" "$2" m
  [ -n "${4:-}" ] && report 32 "$1" $(($2 + 1)) M
  report "$other" "$1" "$2" m
}
# The boss screen: the prompt light grey on black, caught while its cursor,
# which the game blinks, is shown.
boss_screen_shown() { [ "$(cells | head -1)" = '{248/16/}A:\>_' ]; }
boss_screen_then_back() {  # boss_screen_then_back what screen-text
  check "$1 shows the boss screen" soon boss_screen_shown
  tm send-keys -t e2e Space
  check "and a key brings the screen back" soon same_text "$2"
}
chord 16 11 2
boss_screen_then_back "left and right over card 3, right let go first," "$table_text"
chord 20 47 0 moving
boss_screen_then_back "left and right over Draw, left let go first, the mouse moving," \
  "$table_text"
click 16 11 1
boss_screen_then_back "a middle click over card 3" "$table_text"

click 16 11  # card 3's strip: columns 10 to 13 of rows 14 to 18
check "a click on card 3 asks whether to play it" \
  soon row_shows 22 "Player 1, do you want to play this card? (Y/N) -->"
check "with Yes and No buttons" soon row_shows 22 " Yes   No  "
check "and card 3 lifted out of the hand" soon row_is 13 "   1   2       4   5   6   7"
question_text=$(screen)
chord 22 60 2
boss_screen_then_back "left and right over Yes" "$question_text"
chord 22 66 0
boss_screen_then_back "left and right over No, left let go first," "$question_text"
click 22 66
check "a click on No brings the prompt back as it was" soon same_text "$table_text"
click 20 47
check "a click on Draw draws a card" soon row_shows 22 "Here is the card you have drawn   ----->"
check "then the prompt with 8 cards" soon row_shows 20 "(1 - 8)"
check "the pointer drawn where the game put it" soon pointer_at_rest
# The terminal cannot move the mouse with the game's pointer: a click with
# no motion since acts at the pointer the game drew, on row 21, where there
# is nothing to click; it does not draw again.
click_in_place 20 47
check "a click on Draw again without moving the mouse acts at the pointer: nothing" \
  never_within 2 row_shows 22 "you have already drawn"
tm send-keys -t e2e -l $'\e[<35;60;10M'
check "the first motion takes the pointer back to the mouse" soon pointer_moved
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

# Clicks as a terminal in each mouse mode reports them: 1000 presses and
# releases alone, 1002 motion too while a button is held, 1003 every
# motion. After the game parks its pointer at row 21, column 40, a click
# acts where the terminal says the mouse is, unless the mouse has not moved
# since (its reports name the cell of the report before, no motion
# between): then it acts at the parked pointer, where there is nothing to
# click. A click on Draw after the draw acts when it says "already drawn".
section "clicks after the game parked its pointer, in each mouse mode"
use clicks
check "Player 1's first prompt comes" eventually prompt_shown
click_in_place 20 47
check "1000: the first report of all, on Draw, draws" \
  soon row_shows 22 "Here is the card you have drawn   ----->"
already_drawn() { row_shows 22 "you have already drawn"; }
at_rest() { prompt_shown && row_shows 20 "(1 - 8)" && idle_row_22 && pointer_at_rest; }
probe() {  # probe WHAT acts|stays REPORT...: each report "code row column M|m"
  local what=$1 acts=$2 r
  shift 2
  soon at_rest
  for r in "$@"; do report $r; done
  if [ "$acts" = acts ]; then
    check "$what: acts where the terminal says" soon already_drawn
  else
    check "$what: acts at the parked pointer" never_within 2 already_drawn
  fi
}
probe "1000, at the cell of the report before" stays "0 20 47 M" "0 20 47 m"
probe "1000, at another cell of Draw" acts "0 20 48 M" "0 20 48 m"
probe "1002, pressed at the cell before and dragged" acts "0 20 48 M" "32 20 49 M" "0 20 49 m"
probe "1003, moved within the cell before, then clicked" acts "35 20 49 M" "0 20 49 M" "0 20 49 m"
probe "1003, clicked at the cell before without moving" stays "0 20 49 M" "0 20 49 m"
soon at_rest
report 2 10 60 M
report 2 10 60 m
check "1000, a right click at another cell passes" soon row_shows 22 "Player 1 passes this turn..."
kill -s TERM "$(game_pid)"
check "SIGTERM ends it" soon ended

section "the game without the mouse: resized in play, and q"
use quit
check "Player 1's first prompt comes" eventually prompt_shown
check "rows 1 to 25 as the headless game shows them" compared_with_headless "${options_keys}n" --mouse
table=$(cells)
tm resize-window -t e2e -x 70 -y 20
check "shrunk to 70 x 20: the size message" soon shows "This terminal is 70 x 20."
has_read() { [ "$(bytes_read "$(game_pid)")" -ge "$1" ]; }
read_before=$(bytes_read "$(game_pid)")
tm send-keys -t e2e D
check "D pressed behind the message is read" soon has_read $((read_before + 1))
tm resize-window -t e2e -x 80 -y 25
check "back at 80 x 25 the table shows whole, no card drawn" soon same_screen "$table"

section "a paste of 100,000 keys at the prompt"
head -c 100000 /dev/zero | tr '\0' d >"$work/pasted-keys"
tm load-buffer -b paste "$work/pasted-keys"
read_before=$(bytes_read "$(game_pid)")
tm paste-buffer -d -b paste -t e2e
check "the game reads the whole paste" eventually has_read $((read_before + 100000))
# At most 15 keys were kept, each served in a pause of 1 s: the first d
# draws, the others are refused. Then the prompt stands, waiting.
prompt_stands() {  # for 2.5 s, longer than a pause
  local i
  for i in $(seq 50); do
    prompt_shown && idle_row_22 || return 1
    sleep 0.05
  done
}
check "the keys kept are served and the prompt waits again" until_true 60 prompt_stands
check "with one card drawn" row_shows 20 "(1 - 8)"
peak=$(peak_memory "$(game_pid)")
if ldd "$kez" | grep -q libasan; then
  echo "note resident memory at its peak: $peak kB (not held to 8 MB under AddressSanitizer," \
    "whose shadow memory and quarantine the game's own use is lost in)"
else
  check "resident memory stayed under 8 MB (its peak: $peak kB)" [ "$peak" -lt 8192 ]
fi
tm send-keys -t e2e q
check "q ends the game with the scoresheet" \
  soon shows "Game has been terminated by Player 1 - thanks for playing..."
tm send-keys -t e2e Space
check "a key ends the program" soon ended
check "with status 0" status_is 0
check "and gives the terminal back" soon terminal_given_back

section "a pass after a draw, with pauses of 0 seconds, waits once"
use pass
pressing_until() {  # pressing_until KEY command...: KEY pressed until the command succeeds
  local key=$1 until=$((SECONDS + 120))
  shift
  until "$@"; do
    [ "$SECONDS" -ge "$until" ] && return 1
    tm send-keys -t e2e "$key"
    sleep 0.3
  done
}
check "Space through every pause brings Player 1's first prompt" pressing_until Space prompt_shown
tm send-keys -t e2e D
check "D draws a card" soon row_shows 22 "Here is the card you have drawn   ----->"
tm send-keys -t e2e Space
check "a key ends its pause: the prompt with 8 cards" soon row_shows 20 "(1 - 8)"
tm send-keys -t e2e P
check "P passes" soon row_shows 22 "Player 1 passes this turn..."
check "and the turn ends with no key pressed" soon row_shows 24 "Player 1's turn is complete..."
kill -s TERM "$(game_pid)"
check "SIGTERM ends the game" soon ended
check "and gives the terminal back" soon terminal_given_back

finish
