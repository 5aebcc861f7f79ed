# The terminal game in tmux panes, for the end-to-end scripts that play it
# and the figures that measure it: the built game in a wrapper that records
# its terminal's modes before and after, its pid and its exit status,
# driven with send-keys, mouse reports and signals. A script sets `kez` to
# the game and sources this; it ends with `finish`.
. "$(dirname "${BASH_SOURCE[0]}")/e2e.sh"
have_tmux || skip "tmux is not installed"

show_screen() {  # the pane of the failed check
  echo "the pane ($current) shows:"
  tm capture-pane -p -t e2e 2>/dev/null
}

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

# The mouse moved to a cell, pressed and let go there, as the pane's
# terminal (xterm-256color) reports it: SGR form, column before row, 35 a
# motion with no button held, button 0 left, 2 right.
click() {  # click row column [button]
  tm send-keys -t e2e -l $'\e'"[<35;$2;$1M"
  click_in_place "$@"
}
# A press and release with no motion before them: where the mouse already is.
click_in_place() {  # click_in_place row column [button]
  local button=${3:-0}
  tm send-keys -t e2e -l $'\e'"[<$button;$2;$1M"
  tm send-keys -t e2e -l $'\e'"[<$button;$2;$1m"
}

# The options answered as in the headless rendering: Enter for the name,
# 1 second of pause (or another digit), Enter for the points and the two
# questions, y to the parameters; the mouse is asked after them.
options_keys=$'\r1\r\r\ry'
answer_options() { tm send-keys -t e2e Enter "${1:-1}" Enter Enter Enter y; }

# The opening picture's dots on rows 7 and 13.
dots() { printf '%*s' "$1" '' | sed 's/ /∙/g'; }
opening_picture_shown() {
  row_is 7 "$(printf '%38s' '')$(dots 1)" &&
    row_is 13 "$(printf '%26s' '')$(dots 25)"
}
