#!/usr/bin/env bash
# End-to-end test of the game in GNU screen with its alternate screen off
# (screen's default): the game left by Ctrl-C or SIGTERM must not leave its
# colours on the terminal, which has no alternate screen to hide them.
#
#   tests/e2e/terminal-gnu-screen.sh path/to/kez
#
# Exits 0 when every check passes, 1 when one fails, 77 when tmux or GNU
# screen is missing.
set -u

kez=$(realpath "$1")
command -v screen >/dev/null || { echo "GNU screen is not installed: skipped"; exit 77; }
. "$(dirname "$0")/../../scripts/lib/terminal-game.sh"

mkdir -m 700 "$work/screens"
cat >"$work/screenrc" <<'CONF'
startup_message off
altscreen off
CONF

# The game in the wrapper, in a window of GNU screen in a tmux pane. The
# screen session has a name of its own and is ended with the script: ending
# the pane only detaches it, and it would live on with the wrapper's sleep.
screen_sessions() { SCREENDIR="$work/screens" command screen "$@"; }
quit_screen() { screen_sessions -S "$1" -X quit >/dev/null 2>&1; }
start_in_screen() {  # start_in_screen NAME
  new_server "$1"
  local session=kez-e2e-$$-$1
  at_exit "quit_screen $session"
  tm new-session -d -s e2e -x 80 -y 25 \
    "exec env SCREENDIR='$work/screens' screen -S '$session' -c '$work/screenrc' sh '$work/run.sh' '$dir'"
}
no_screen_left() { ! screen_sessions -ls 2>/dev/null | grep -q "kez-e2e-$$-"; }
# Every cell of the pane in the terminal's own colours, and nothing written
# on the first row, where the game's screen began.
no_colours_left() { ! cells | grep -q '{[^}/]*/[^d}]'; }
first_row_blank() { [ -z "$(row 1)" ]; }

for way in C-c TERM; do
  section "GNU screen without its alternate screen: the game left by $way"
  start_in_screen "$way"
  check "the game shows" soon name_prompt_shown
  if [ "$way" = C-c ]; then
    tm send-keys -t e2e C-c
  else
    kill -s TERM "$(game_pid)"
  fi
  check "the game ends" soon ended
  check "by the signal" status_is "$([ "$way" = TERM ] && echo 143 || echo 130)"
  modes_same() { [ "$(modes "$dir/before")" = "$(modes "$dir/after")" ]; }
  check "the terminal's modes as they were" modes_same
  check "no cell left in the game's colours" soon no_colours_left
  check "nothing left of its screen" first_row_blank
  quit_screen "kez-e2e-$$-$way"
  check "and the screen session ends with it" soon no_screen_left
done

finish
