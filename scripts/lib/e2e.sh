# The shell library of the end-to-end tests and the figures scripts:
# sections, checks and waits; programs in detached tmux panes, each on a
# tmux server of its own; a virtual X display; the fixed time of day. A
# script sources it, defines show_screen (what the program shows when a
# check fails) and ends with `finish`. Everything it starts is ended when
# the script exits.
#
#   . scripts/lib/e2e.sh

# The locale the checks are written for, whatever the caller has (a minimal
# system, su - or env -i leave none): the programs show UTF-8, and tmux
# reads and captures it. A case that wants another locale gives the program
# its own (LANG=C LC_ALL=C).
export LC_ALL=C.UTF-8
unset LANGUAGE

# A folder for the script's files, removed at the end (kept with KEEP=1).
work=$(mktemp -d)
# Commands run at the end, last registered first: at_exit 'command...'.
exit_commands=()
at_exit() { exit_commands=("$1" "${exit_commands[@]}"); }
run_exit_commands() {
  local command
  for command in "${exit_commands[@]}"; do eval "$command"; done
  [ -n "${KEEP:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap run_exit_commands EXIT

skip() {  # skip reason: exits with the status CTest counts as skipped
  echo "skipped: $*"
  exit 77
}

# ---- sections, checks and waits

section() { echo "# $* [at ${SECONDS} s]"; }

show_screen() { :; }
failures=0
check() {  # check description command...: passes when the command succeeds
  local what=$1
  shift
  if "$@"; then
    echo "ok   $what"
    return 0
  fi
  echo "FAIL $what"
  show_screen 2>&1 | sed 's/^/     |/'
  failures=$((failures + 1))
  return 1
}
need() {  # need description command...: a check the rest cannot do without
  check "$@" && return 0
  echo "cannot go on"
  exit 1
}
finish() {
  if [ "$failures" -gt 0 ]; then
    echo "some checks failed"
    exit 1
  fi
  echo "all checks passed"
  exit 0
}

# Polls a command until it succeeds or the seconds are up; a game takes
# some 15 s from its options to the first prompt, longer under the
# sanitizers on a loaded machine.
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

# Looks at a command for a while: passes when it never succeeds meanwhile.
never_within() {  # never_within SECONDS command...
  local looks=$(($1 * 20))
  shift
  while [ "$looks" -gt 0 ]; do
    "$@" && return 1
    sleep 0.05
    looks=$((looks - 1))
  done
}
# The same for a script that cannot go on without it (the figures): fails
# the script, showing the screen.
wait_until() {  # wait_until SECONDS what command...
  local limit=$1 what=$2
  shift 2
  until_true "$limit" "$@" && return 0
  echo "never came to $what; the screen shows:" >&2
  show_screen >&2
  exit 1
}

# ---- programs in tmux panes

# Each pane has a name, a directory for its files ($dir) and a tmux server
# on a socket of its own: a server that is still going away must not take
# the next one's socket with it. Its session is called e2e.
tmux_conf=$work/tmux.conf
cat >"$tmux_conf" <<'EOF'
set -g default-terminal xterm-256color
set -g remain-on-exit on
set -g status off
EOF
declare -A sockets
servers=0
socket=none
dir=$work
current=none
socket_dir="${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)"
tm() { tmux -L "$socket" -f "$tmux_conf" "$@"; }
use() {  # use NAME: the pane the commands below act on
  current=$1
  socket=${sockets[$1]:-none}
  dir=$work/$1
}
end_server() {  # a server gone already is ended too (under set -e as well)
  [ "$socket" = none ] && return
  tm kill-server 2>/dev/null || true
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
end_servers() {
  local name
  for name in "${!sockets[@]}"; do
    use "$name"
    end_server
  done
}
at_exit end_servers
have_tmux() { command -v tmux >/dev/null; }

screen() { tm capture-pane -p -t e2e; }
row() { screen | sed -n "${1}p"; }
pane() { tm display -p -t e2e "$1"; }
shows() { screen | grep -qF -- "$1"; }
row_is() { [ "$(row "$1")" = "$2" ]; }
row_shows() { row "$1" | grep -qF -- "$2"; }
pane_dead() { [ "$(pane '#{pane_dead}')" = 1 ]; }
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

# ---- a virtual X display

# Starts Xvfb on a display of its own (it picks a free number and writes it
# to fd 3 once ready) and sets DISPLAY; fails with the reason in
# $xvfb_failure when it cannot run here. It never resets: a server resets
# when its last client leaves, and a game started while it does so finds no
# display.
xvfb_pid=
xvfb_failure=
start_xvfb() {  # start_xvfb [WIDTHxHEIGHT]
  if ! command -v Xvfb >/dev/null; then
    xvfb_failure="Xvfb is not installed (Debian's xvfb), so no display can be made"
    return 1
  fi
  Xvfb -displayfd 3 -screen 0 "${1:-1600x1000}x24" -nolisten tcp -noreset \
    3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  at_exit stop_xvfb
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$work/display" ]; then
    xvfb_failure="Xvfb cannot run here: $(tail -n 1 "$work/xvfb.log")"
    return 1
  fi
  export DISPLAY=":$(cat "$work/display")"
  unset WAYLAND_DISPLAY
}
stop_xvfb() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=
}
# The game's window titled "Kez" of the process PID, in $window: the one it
# shows, once it has stayed the one for a moment. SDL may open and close
# another window of the same name first, which is never the game's.
window=
find_window() {  # find_window PID
  local shown again
  shown=$(xdotool search --onlyvisible --pid "$1" --name '^Kez$' 2>/dev/null)
  [ -n "$shown" ] && [ "$(wc -l <<<"$shown")" -eq 1 ] || return 1
  sleep 0.3
  again=$(xdotool search --onlyvisible --pid "$1" --name '^Kez$' 2>/dev/null)
  [ "$again" = "$shown" ] && xdotool getwindowgeometry "$shown" >/dev/null 2>&1 || return 1
  window=$shown
}

# ---- the time of day

# The time of day the game sees, fixed (the clock does not move, the
# monotonic clock the waits use does); kez-shot's default is the same
# second. The settings go before the program: env "${fake_time[@]}" ...
# The sanitizer must not insist on coming first in the preload.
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

# ---- what processes use

# The resident memory of a process at its peak so far, in kB.
peak_memory() { awk '$1 == "VmHWM:" { print $2 }' "/proc/$1/status"; }
# Bytes a process has read so far.
bytes_read() { awk '$1 == "rchar:" { print $2 }' "/proc/$1/io"; }
# CPU time in microseconds a process has used (the scheduler's count, finer
# than the clock ticks of /proc/PID/stat).
cpu_microseconds() { awk '{ print int($1 / 1000) }' "/proc/$1/schedstat"; }
# The same, of every thread of a process.
all_cpu_microseconds() { cat /proc/"$1"/task/*/schedstat | awk '{ s += $1 } END { print int(s / 1000) }'; }
# The context switches of every thread of a process: one for each wait
# that ends (or each time it is preempted while it runs).
wakeups_of() { cat /proc/"$1"/task/*/status | awk '/ctxt_switches/ { s += $2 } END { print s }'; }
# Whether a process, left a second to settle, is not woken once in the
# seconds given.
not_woken() {  # not_woken PID SECONDS
  local before
  sleep 1
  before=$(wakeups_of "$1")
  sleep "$2"
  [ "$(wakeups_of "$1")" = "$before" ]
}
