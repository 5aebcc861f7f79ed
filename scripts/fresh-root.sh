#!/usr/bin/env bash
# Tries the README's two quick-start commands as a newcomer would, on a
# fresh minimal Debian of the release given:
#   scripts/fresh-root.sh [--cpus LIST] [--keep] [--tarball FILE] [--source-package]
#                         bookworm|trixie [FOLDER]
# It builds a root with debootstrap (--variant=minbase) in FOLDER (by
# default build/fresh-root/RELEASE, made anew), adds git alone by hand, puts
# a clean clone of this repository's HEAD in the superuser's home there (or,
# with --tarball, unpacks that release tarball there and adds no git), and
# runs in
# a chroot, with nothing in the environment but PATH, HOME and TERM:
#   scripts/play.sh  in a tmux pane of this machine's tmux (the root has no
#                    tmux of its own), until the options screen shows; the
#                    game is then played to its end with Q
#   scripts/test.sh  every test, in the debug and the sanitizer builds
# and prints the time each took, the packages and megabytes each one's
# set-up installed, and both results. --cpus LIST runs the commands on
# those processors (a list as taskset takes it, 0-3; nproc inside counts
# them, so the builds and tests use as many);
# --keep leaves the root in place afterwards. --source-package builds the
# source package instead, as a distribution's builder would: the tarball
# (made of HEAD by scripts/release.sh without --tarball) as the upstream
# tarball, the build dependencies of debian/control installed with apt-get
# build-dep, dpkg-buildpackage -us -uc with its build-time tests, lintian
# on what it made, the packages installed and autopkgtest run on them.
# It needs root, a few GB of disk and Debian's mirror; it takes a good
# while, and is not part of CI.
set -euo pipefail
cd "$(dirname "$0")/.."
project=$(pwd)

usage="usage: scripts/fresh-root.sh [--cpus LIST] [--keep] [--tarball FILE] [--source-package] RELEASE [FOLDER]"
cpus=""
keep=no
tarball=""
source_package=no
while [ $# -gt 0 ]; do
  case "$1" in
    --cpus) cpus=$2; shift 2 ;;
    --keep) keep=yes; shift ;;
    --tarball) tarball=$(realpath "$2"); shift 2 ;;
    --source-package) source_package=yes; shift ;;
    -*) echo "$usage" >&2; exit 2 ;;
    *) break ;;
  esac
done
release=${1:?$usage}
if [ "$source_package" = yes ] && [ -z "$tarball" ]; then
  tarball=$(scripts/release.sh)
fi
root=$(realpath -m "${2:-build/fresh-root/$release}")
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}

[ "$(id -u)" -eq 0 ] || { echo "fresh-root.sh: debootstrap and chroot need root" >&2; exit 1; }
for tool in debootstrap tmux; do
  if ! command -v "$tool" >/dev/null; then
    echo "fresh-root.sh: installing $tool"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$tool" >/dev/null
  fi
done

say() { echo "fresh-root.sh: $*"; }
log_dir=$root.logs
rm -rf "$log_dir"
mkdir -p "$log_dir"

# The mounts a running system has, undone however the script ends, and any
# program still running in the root ended first (by its id: only those whose
# root is this one are looked at).
mounts=()
mount_in() {  # mount_in TARGET MOUNT-ARGUMENTS...
  local target=$root/$1
  shift
  mkdir -p "$target"
  mount "$@" "$target"
  mounts=("$target" "${mounts[@]}")
}
left_running() {
  local p
  for p in /proc/[0-9]*; do
    [ "$(readlink "$p/root" 2>/dev/null)" = "$root" ] && echo "${p#/proc/}"
  done
  return 0
}
tmux_socket=kez-fresh-root-$$
cleanup() {
  tmux -L "$tmux_socket" kill-server 2>/dev/null || true
  local pids
  pids=$(left_running)
  if [ -n "$pids" ]; then
    # shellcheck disable=SC2086  # a list of ids
    kill $pids 2>/dev/null || true
    sleep 1
    # shellcheck disable=SC2086
    kill -9 $(left_running) 2>/dev/null || true
  fi
  local m
  for m in "${mounts[@]}"; do umount -l "$m" 2>/dev/null || true; done
  if [ "$keep" = no ] && [ -d "$root" ]; then rm -rf --one-file-system "$root"; fi
}
trap cleanup EXIT

# The installed packages and their size, to tell what a step installed.
installed_count() { chroot "$root" dpkg-query -W -f '${Status}\n' | grep -c ' installed$'; }
installed_kb() {
  chroot "$root" dpkg-query -W -f '${Status} ${Installed-Size}\n' |
    awk '/ installed / { kb += $NF } END { print kb + 0 }'
}
snapshot() { echo "$(installed_count) $(installed_kb)"; }
growth() {  # growth BEFORE AFTER: "N packages, M MB"
  local before=($1) after=($2)
  echo "$((after[0] - before[0])) packages, $(((after[1] - before[1] + 512) / 1024)) MB"
}

pin=()
[ -n "$cpus" ] && pin=(taskset -c "$cpus")
inside() { "${pin[@]}" chroot "$root" "${inside_env[@]}" "$@"; }

say "building a minimal $release in $root"
rm -rf --one-file-system "$root"
start=$SECONDS
debootstrap --variant=minbase "$release" "$root" "$mirror" >"$log_dir/debootstrap.log" 2>&1 || {
  tail -n 20 "$log_dir/debootstrap.log"; say "debootstrap failed"; exit 1; }
bootstrap_time=$((SECONDS - start))
mount_in proc -t proc proc
mount_in sys -t sysfs sysfs
mount_in dev --bind /dev
mount_in dev/pts --bind /dev/pts
mount_in dev/shm -t tmpfs tmpfs
cp /etc/resolv.conf "$root/etc/resolv.conf"
# A machine whose network reaches the registries through a proxy that signs
# with an authority of its own trusts it as a local certificate; a machine
# on the same network would, so the root is given the same ones, for
# ca-certificates (which the tests' set-up installs) to take in.
if compgen -G '/usr/local/share/ca-certificates/*.crt' >/dev/null; then
  mkdir -p "$root/usr/local/share/ca-certificates"
  cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
  say "this machine trusts local certificate authorities; the root is given them too"
fi
base=$(snapshot)
# Inside the root: nothing but PATH, HOME (the superuser's home there) and
# TERM; on the --cpus processors.
home=$(chroot "$root" getent passwd 0 | cut -d: -f6)
inside_env=(env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
            HOME="$home" TERM=xterm-256color)
say "root built in ${bootstrap_time} s: ${base% *} packages, $(( ${base#* } / 1024 )) MB"

if [ -n "$tarball" ]; then
  # The release tarball, unpacked as it comes, and no git.
  mkdir -p "$root$home/kez"
  tar -C "$root$home/kez" --strip-components=1 -xzf "$tarball"
  source_name="the release tarball $(basename "$tarball") ($(sed -n 's/^KEZ_COMMIT=\(.\{12\}\).*/\1/p' \
    "$root$home/kez/RELEASE")), no git"
  say "unpacked $(basename "$tarball")"
else
  # git, the one thing added by hand, and the clone.
  chroot "$root" apt-get update -qq >"$log_dir/git.log" 2>&1
  DEBIAN_FRONTEND=noninteractive chroot "$root" apt-get install -y -qq --no-install-recommends git \
    >>"$log_dir/git.log" 2>&1 || { cat "$log_dir/git.log"; say "git could not be installed"; exit 1; }
  git clone -q --no-hardlinks "$project" "$root$home/kez"
  source_name="a clone of $(git -C "$root$home/kez" log -1 --format='%h'), git added by hand"
  say "cloned $(git -C "$root$home/kez" log -1 --format='%h %s' | cut -c1-70)"
fi
has_git() { [ -x "$root/usr/bin/git" ] && echo yes || echo no; }

if [ "$source_package" = yes ]; then
  # As a distribution's builder: the tarball as the upstream tarball beside
  # the tree, the build dependencies, the build with its tests, lintian,
  # the packages installed and their autopkgtests.
  version=$(sed -n 's/^KEZ_VERSION=//p' "$root$home/kez/RELEASE")
  mv "$root$home/kez" "$root$home/kez-$version"
  cp "$tarball" "$root$home/kez_$version.orig.tar.gz"
  step() {  # step NAME COMMAND: run in the root, timed, its output in NAME.log
    local name=$1 start=$SECONDS status=0
    shift
    inside sh -c "cd \"\$HOME\" && $*" >"$log_dir/$name.log" 2>&1 || status=$?
    echo "$name: status $status after $((SECONDS - start)) s"
  }
  results=()
  before=$(snapshot)
  results+=("$(step build-deps "apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -qq \
    --no-install-recommends ./kez-$version")")
  results+=("    installed $(growth "$before" "$(snapshot)")")
  results+=("$(step dpkg-buildpackage "cd kez-$version && dpkg-buildpackage -us -uc")")
  results+=("$(grep -E 'tests passed|tests failed out of|^\s+[0-9]+ - .*\((Failed|Timeout)' \
    "$log_dir/dpkg-buildpackage.log" | sed 's/^/    /' || true)")
  results+=("$(step lintian "DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends lintian \
    >/dev/null && lintian --version && lintian --pedantic --info --display-experimental kez_*.changes")")
  results+=("$(sed 's/^/    /' "$log_dir/lintian.log")")
  results+=("$(step autopkgtest "DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    autopkgtest ./kez_*.deb ./kez-window_*.deb >/dev/null && autopkgtest --no-built-binaries ./kez-$version/ -- null")")
  results+=("$(grep -E '^[a-z0-9-]+ +(PASS|FAIL|SKIP)' "$log_dir/autopkgtest.log" | awk '!seen[$0]++' |
    sed 's/^/    /' || true)")
  echo
  echo "== $release, a fresh minimal root (debootstrap --variant=minbase), from $source_name"
  printf '%s\n' "${results[@]}" | sed '/^$/d'
  echo "git in the root: $(has_git)"
  echo "logs: $log_dir"
  ! printf '%s\n' "${results[@]}" | grep -q 'status [1-9]'
  exit
fi

# scripts/play.sh in a pane: the options screen is the proof that it set up,
# built and started the game; then the options are answered and the game
# quit with Q, and the program's status is read.
before_play=$(snapshot)
echo 'set -g default-terminal xterm-256color' >"$log_dir/tmux.conf"
tmux -L "$tmux_socket" -f "$log_dir/tmux.conf" new-session -d -x 80 -y 25 -s play \
  "${pin[*]} chroot '$root' ${inside_env[*]} sh -c 'cd \$HOME/kez && scripts/play.sh; echo \$? >\$HOME/play.status'; sleep 3600"
tmux -L "$tmux_socket" pipe-pane -t play "cat >'$log_dir/play.log'"
pane() { tmux -L "$tmux_socket" capture-pane -p -t play 2>/dev/null; }
keys() { tmux -L "$tmux_socket" send-keys -t play "$@"; }
wait_for() {  # wait_for SECONDS TEXT
  local until=$((SECONDS + $1))
  while [ "$SECONDS" -lt "$until" ]; do
    pane | grep -qF -- "$2" && return 0
    sleep 0.5
  done
  return 1
}
start=$SECONDS
play_result="the options screen never showed"
if wait_for 1800 "Player's name :"; then
  play_time=$((SECONDS - start))
  play_result="the options screen showed after ${play_time} s"
  keys Enter 1 Enter Enter Enter y
  wait_for 30 "(Y/N) :" && sleep 5
  pane | grep -qF "mouse to be active" && keys n
  if wait_for 120 "please play a card"; then
    keys q
    wait_for 30 "thanks for playing" && keys Space
  fi
  for _ in $(seq 60); do [ -s "$root$home/play.status" ] && break; sleep 0.5; done
  status=$(cat "$root$home/play.status" 2>/dev/null || echo none)
  play_result="$play_result; quit with Q, status $status"
else
  play_time=$((SECONDS - start))
  pane >"$log_dir/play.pane"
fi
after_play=$(snapshot)
tmux -L "$tmux_socket" kill-server 2>/dev/null || true

# scripts/test.sh, its output kept; the closing lines of each CTest run are
# the result.
start=$SECONDS
set +e
inside sh -c 'cd "$HOME/kez" && scripts/test.sh' >"$log_dir/test.log" 2>&1
test_status=$?
set -e
test_time=$((SECONDS - start))
after_test=$(snapshot)
running=$(left_running | wc -l)

echo
echo "== $release, a fresh minimal root (debootstrap --variant=minbase), from $source_name"
echo "root:          ${bootstrap_time} s to build; ${base% *} packages, $(( ${base#* } / 1024 )) MB"
echo "scripts/play.sh: set-up installed $(growth "$before_play" "$after_play"); $play_result"
echo "scripts/test.sh: set-up installed $(growth "$after_play" "$after_test");" \
     "status $test_status after $((test_time / 60)) min $((test_time % 60)) s"
grep -E 'tests passed|tests failed out of|^\s+[0-9]+ - .*\((Failed|Timeout|SEGFAULT|Not Run)' \
  "$log_dir/test.log" | sed 's/^/    /'
grep -E '^setup\.sh: (missing|installed in)' "$log_dir/play.log" "$log_dir/test.log" 2>/dev/null |
  sed "s|^$log_dir/||; s/^/    /" | cut -c1-150
echo "programs left running in the root after the tests: $running"
echo "git in the root after the tests: $(has_git)"
echo "logs: $log_dir"
[ "$test_status" -eq 0 ] && [[ "$play_result" == *"status 0" ]]
