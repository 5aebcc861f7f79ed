# The helpers the end-to-end scripts share: the built game in detached tmux
# panes, each on a tmux server of its own, driven with send-keys, mouse
# reports and signals, read back with capture-pane. A script sets `kez` to
# the game and sources this; it ends with `finish`.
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

. "$(dirname "${BASH_SOURCE[0]}")/../e2e/checks.sh"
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

# The mouse moved to a cell, pressed and let go there, as the pane's
# terminal (xterm-256color) reports it: SGR form, column before row, 35 a
# motion with no button held, button 0 left, 2 right.
click() {  # click row column [button]
  local button=${3:-0}
  tm send-keys -t e2e -l $'\e'"[<35;$2;$1M"
  click_in_place "$@"
}
# A press and release with no motion before them: where the mouse already is.
click_in_place() {  # click_in_place row column [button]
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

# The game's resident memory at its peak so far, in kB.
peak_memory() { awk '$1 == "VmHWM:" { print $2 }' "/proc/$1/status"; }
# Bytes the game has read so far (from the terminal: it reads no file).
bytes_read() { awk '$1 == "rchar:" { print $2 }' "/proc/$1/io"; }

finish() {
  if [ "$failures" -gt 0 ]; then
    echo "some checks failed"
    exit 1
  fi
  echo "all checks passed"
  exit 0
}
