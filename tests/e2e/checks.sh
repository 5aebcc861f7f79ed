# Sourced by the end-to-end scripts: sections, checks and waiting for what a
# program shows. A script defines show_screen, which prints what the program
# shows when a check fails.

section() { echo "# $* [at ${SECONDS} s]"; }

failures=0
check() {  # check description command...: passes when the command succeeds
  local what=$1
  shift
  if "$@"; then
    echo "ok   $what"
  else
    echo "FAIL $what"
    show_screen 2>&1 | sed 's/^/     |/'
    failures=$((failures + 1))
  fi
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
