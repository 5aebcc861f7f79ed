#!/usr/bin/env bash
# Builds the Debian packages, unpacks each into a throwaway root and checks
# them as installed: the files where Debian puts them and nothing else; the
# terminal game free of SDL, X, Wayland and sound libraries; each program's
# --help and --version, and its one line where it cannot start; manual
# pages, menu entry and AppStream metainfo without a complaint; the
# copyright file; lintian; the hardening of every program; every folder
# 0755; and the packages built a second time, byte for byte the same, by
# another builder: from the release tarball in another place, with no git,
# under umask 077 and in another time zone.
# Usage: package_test.sh BUILD_DIR
set -uo pipefail
# As dpkg-buildpackage does; the second build below takes another.
umask 022
# Each build takes its time stamp from the tree, as a builder's would.
unset SOURCE_DATE_EPOCH
here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(cd "$here/../.." && pwd)"
build_dir="$1"

if ! command -v dpkg-deb >/dev/null || ! command -v cpack >/dev/null; then
  echo "SKIP: dpkg-deb or cpack is missing; the packages can only be built on Debian"
  exit 77
fi

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# The checking tools are part of the test's needs (scripts/setup.sh test).
need() {  # need COMMAND PACKAGE
  command -v "$1" >/dev/null && return 0
  fail "$1 is missing, so its check was not made: install the package $2"
  return 1
}

"$source_dir/scripts/package.sh" "$build_dir" >"$build_dir.log" 2>&1 || {
  cat "$build_dir.log"; echo "FAIL: the packages were not built"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
declare -A debs roots
for package in kez kez-window; do
  debs[$package]=$(ls "$build_dir/${package}"_*.deb)
  roots[$package]=$work/$package
  dpkg-deb -x "${debs[$package]}" "${roots[$package]}"
done

# Where Debian keeps a game's files, each package its own, and nothing else.
expected_kez=(usr/games/kez
              usr/share/man/man6/kez.6.gz
              usr/share/metainfo/org.example.kez.metainfo.xml
              usr/share/doc/kez/README
              usr/share/doc/kez/copyright
              usr/share/doc/kez/changelog.gz
              usr/share/doc/kez/changelog.Debian.gz
              usr/share/lintian/overrides/kez)
expected_window=(usr/games/kez-window
                 usr/games/kez-shot
                 usr/share/man/man6/kez-window.6.gz
                 usr/share/man/man6/kez-shot.6.gz
                 usr/share/applications/kez.desktop
                 usr/share/metainfo/org.example.kez.window.metainfo.xml
                 usr/share/doc/kez-window/copyright
                 usr/share/doc/kez-window/changelog.gz
                 usr/share/doc/kez-window/changelog.Debian.gz
                 usr/share/lintian/overrides/kez-window)
for size in 16 32 48 64 128 256; do
  expected_window+=(usr/share/icons/hicolor/${size}x${size}/apps/kez.png)
done
check_files() {  # check_files PACKAGE FILES...
  local package=$1 root=${roots[$1]} f
  shift
  for f in "$@"; do
    [ -e "$root/$f" ] || [ -L "$root/$f" ] || fail "$package: $f is missing"
  done
  local listed found
  listed=$(printf '%s\n' "$@" | sort)
  found=$(cd "$root" && find . ! -type d | sed 's|^\./||' | sort)
  local stray
  stray=$(comm -13 <(echo "$listed") <(echo "$found"))
  [ -z "$stray" ] || fail "$package: files that belong to no list here: $stray"
}
check_files kez "${expected_kez[@]}"
check_files kez-window "${expected_window[@]}"
# kez-window's manual page is the game's, from the package it depends on.
[ "$(readlink "${roots[kez-window]}/usr/share/man/man6/kez-window.6.gz")" = kez.6.gz ] ||
  fail "kez-window.6.gz does not point at kez.6.gz"

# The terminal game needs no SDL, X, Wayland, sound or picture library: not
# in its dependencies, and none loaded with it.
graphical='sdl|libx[a-z0-9-]*[0-9]|wayland|xkbcommon|decor|pulse|asound|pipewire|jack|sndio|libgl|egl|gbm|drm|png|dbus'
depends_kez=$(dpkg-deb -f "${debs[kez]}" Depends)
bad=$(echo "$depends_kez" | tr ',' '\n' | grep -iE "$graphical")
[ -z "$bad" ] || fail "kez depends on $bad"
loaded=$(ldd "${roots[kez]}/usr/games/kez" | awk '{ print $1 }' | grep -iE "$graphical")
[ -z "$loaded" ] || fail "kez loads $loaded"
echo "kez depends on: $depends_kez"
depends_window=$(dpkg-deb -f "${debs[kez-window]}" Depends)
for wanted in "kez (= " libsdl2 libpng; do
  case "$depends_window" in *"$wanted"*) ;; *) fail "kez-window does not depend on $wanted" ;; esac
done

# Each program answers --help and --version without starting, where there
# is neither a terminal nor a display.
version=$(dpkg-deb -f "${debs[kez]}" Version)
version=${version%-*}  # the upstream version, without the Debian revision
for program in kez/kez kez-window/kez-window kez-window/kez-shot; do
  name=${program#*/}
  binary=${roots[${program%/*}]}/usr/games/$name
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$binary" --version </dev/null 2>&1)
  [ "$out" = "$name $version" ] || fail "$name --version printed '$out'"
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$binary" --help </dev/null 2>&1)
  [ $? -eq 0 ] && [ "${out%%$'\n'*}" != "${out#"usage: $name "}" ] ||
    fail "$name --help did not print its usage: $out"
done

# Where it cannot start, each game says why in one line and ends with 1:
# the terminal game without a terminal, the window without a display (and
# without a runtime folder, where a Wayland library would add its own).
one_line() {  # one_line NAME COMMAND...: status 1, one line on standard error
  local name=$1
  shift
  "$@" </dev/null >"$work/out" 2>"$work/err"
  local status=$?
  [ "$status" -eq 1 ] || fail "$name ended with status $status, not 1"
  local lines
  lines=$(wc -l <"$work/err")
  [ "$lines" -eq 1 ] || fail "$name wrote $lines lines on standard error: $(cat "$work/err")"
  [ ! -s "$work/out" ] || fail "$name wrote on standard output: $(cat "$work/out")"
}
one_line "kez without a terminal" "${roots[kez]}/usr/games/kez"
one_line "kez-window without a display" env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR \
  "${roots[kez-window]}/usr/games/kez-window"
grep -q "DISPLAY and WAYLAND_DISPLAY name none" "$work/err" ||
  fail "kez-window does not say that no display was named: $(cat "$work/err")"
# A display named that does not answer is named in the line.
one_line "kez-window on a display that is not there" env -u WAYLAND_DISPLAY DISPLAY=:65000 \
  "${roots[kez-window]}/usr/games/kez-window"
grep -q "the X display ':65000'" "$work/err" ||
  fail "kez-window does not name the display it tried: $(cat "$work/err")"

# The manual pages read without a warning from either formatter.
for page in "${roots[kez]}"/usr/share/man/man6/kez.6.gz \
  "${roots[kez-window]}"/usr/share/man/man6/kez-shot.6.gz; do
  if need mandoc mandoc; then
    lint=$(mandoc -T lint -W warning "$page" 2>&1)
    [ -z "$lint" ] || fail "mandoc: $lint"
  fi
  if need man man-db; then
    warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man: $warnings"
  fi
done
if need desktop-file-validate desktop-file-utils; then
  problems=$(desktop-file-validate "${roots[kez-window]}/usr/share/applications/kez.desktop" 2>&1)
  [ -z "$problems" ] || fail "desktop entry: $problems"
fi
if need appstreamcli appstream; then
  for package in kez kez-window; do
    for metainfo in "${roots[$package]}"/usr/share/metainfo/*.xml; do
      report=$(appstreamcli validate --no-net "$metainfo" 2>&1) ||
        fail "$package: appstreamcli validate $(basename "$metainfo"): $report"
    done
  done
fi

# The player's README, not the developers': how to start each program and
# the keys, and no word of the source's scripts.
readme=${roots[kez]}/usr/share/doc/kez/README
for word in "kez-window" "kez-shot" "F1" "Draw Two"; do
  grep -qF -- "$word" "$readme" || fail "the installed README does not mention $word"
done
! grep -qE 'scripts/|cmake|ctest' "$readme" || fail "the installed README talks of building"

# The copyright file is debian/copyright, the source's, in Debian's format,
# with a URL for the source; the glyphs made from console-data at build time
# are named in it as GPL-2, and no file of the build tree is.
for package in kez kez-window; do
  copyright=${roots[$package]}/usr/share/doc/$package/copyright
  cmp -s "$copyright" "$source_dir/debian/copyright" ||
    fail "$package: the copyright file is not debian/copyright"
  grep -qE '^Source: https?://[^ ]+$' "$copyright" || fail "$package: Source is no URL"
  grep -q '^License: Expat and GPL-2$' "$copyright" ||
    fail "$package: the copyright file names no GPL-2 for the glyphs it contains"
  ! grep -q '^Files:.*generated' "$copyright" || fail "$package: the copyright names a built file"
done

if need lintian lintian; then
  for package in kez kez-window; do
    complaints=$(lintian --tag-display-limit 0 "${debs[$package]}" 2>/dev/null | grep -E '^(E|W):')
    [ -z "$complaints" ] || fail "lintian: $complaints"
  done
fi

# The release's hardening in every program. hardening-check asks for the
# control flow protection of x86 and the branch protection of arm64
# everywhere; each is checked on its own architecture. Control flow
# protection marks a program only where the C library's start files are
# marked too; where they are not, no program linked here can have it.
if need hardening-check devscripts; then
  skip=()
  usage=$(hardening-check --help 2>&1)  # which ends with status 1
  knows() { grep -q -- "$1" <<<"$usage"; }
  architecture=$(dpkg --print-architecture)
  case "$architecture" in
    amd64 | i386)
      knows --nobranchprotection && skip+=(--nobranchprotection)
      start_files=$(c++ -print-file-name=Scrt1.o)
      if ! readelf -n "$start_files" 2>/dev/null | grep -q 'x86 feature: IBT, SHSTK'; then
        echo "note: $start_files has no control flow protection, so no program linked here has it"
        skip+=(--nocfprotection)
      fi ;;
    arm64) skip+=(--nocfprotection) ;;
    *) skip+=(--nocfprotection)
       knows --nobranchprotection && skip+=(--nobranchprotection) ;;
  esac
  for binary in "${roots[kez]}"/usr/games/* "${roots[kez-window]}"/usr/games/*; do
    report=$(hardening-check "${skip[@]}" "$binary" 2>&1) || fail "hardening-check: $report"
  done
  echo "hardening-check passed for every program (${skip[*]:-nothing skipped})"
fi

# Every file stamped with the last commit's time (or in a release tarball
# with the one it was stamped with), every folder 0755 and every file 0644
# or 0755, whatever the builder's umask.
if git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1; then
  epoch=$(git -C "$source_dir" log -1 --format=%ct)
else
  epoch=$("$source_dir/scripts/lib/source-date.sh")
fi
for package in kez kez-window; do
  listing=$(dpkg-deb --fsys-tarfile "${debs[$package]}" | tar -tv --full-time)
  stamps=$(awk '{ print $4 " " $5 }' <<<"$listing" | sort -u)
  [ "$stamps" = "$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M:%S')" ] ||
    fail "$package: files stamped $stamps, not with the last commit's time"
  odd=$(awk '$1 !~ /^(-rw-r--r--|-rwxr-xr-x|drwxr-xr-x|lrwxrwxrwx)$/ { print $1 " " $6 }' \
        <<<"$listing")
  [ -z "$odd" ] || fail "$package: neither 0644 nor 0755 (nor a link): $odd"
done

# Reproducible: built again by another builder, from the release tarball of
# the tree (or, where the tree is from one and has no git, the tree packed
# again) unpacked in another place by a user whose umask is 077, with no git
# on PATH and in a time zone 13:45 ahead, in the same folder of the tree,
# the packages are the same, byte for byte.
path_without_git() {  # a folder of links to every command on PATH but git's
  local dir=$work/path-without-git d f
  mkdir -p "$dir"
  IFS=: read -ra path_dirs <<<"$PATH"
  for d in "${path_dirs[@]}"; do
    for f in "$d"/*; do
      case "${f##*/}" in git | git-*) continue ;; esac
      [ -e "$dir/${f##*/}" ] || ln -s "$f" "$dir/${f##*/}"
    done
  done
  echo "$dir"
}
tarball=$("$here/tree_tarball.sh" "$source_dir" "$work/dist") || fail "no release tarball was made"
mkdir -p "$work/elsewhere"
(umask 077 && tar -C "$work/elsewhere" --no-same-permissions -xzf "$tarball")
copy=$(ls -d "$work"/elsewhere/kez-*)
[ "$(stat -c %a "$copy/debian/changelog")" = 600 ] || fail "the tarball was not unpacked under umask 077"
[ ! -e "$copy/.git" ] || fail "the release tarball has a .git"
relative_build=$(realpath -m --relative-to="$source_dir" "$build_dir")
case "$relative_build" in ../*) relative_build=build/package ;; esac
(umask 077 && PATH=$(path_without_git) TZ=KEZ-13:45 "$copy/scripts/package.sh" "$copy/$relative_build") \
  >"$work/again.log" 2>&1 || { cat "$work/again.log"; fail "the copy's packages were not built"; }
for package in kez kez-window; do
  again=$(ls "$copy/$relative_build/${package}"_*.deb 2>/dev/null)
  [ -n "$again" ] || continue
  if cmp -s "${debs[$package]}" "$again"; then
    echo "reproducible: $(basename "$again"), $(stat -c %s "$again") bytes, built twice the same"
  else
    fail "$package: two builds differ"
    diff <(dpkg-deb -I "${debs[$package]}"; dpkg-deb -c "${debs[$package]}") \
         <(dpkg-deb -I "$again"; dpkg-deb -c "$again") | head -n 20
    mkdir -p "$work/again/$package"
    dpkg-deb -x "$again" "$work/again/$package"
    diff -rq "${roots[$package]}" "$work/again/$package" | sed 's/^/      /'
  fi
done

for package in kez kez-window; do
  echo "package: $(basename "${debs[$package]}"), $(stat -c %s "${debs[$package]}") bytes," \
       "installed $(du -sk "${roots[$package]}/usr" | cut -f1) KB"
done
[ "$failures" -eq 0 ] && echo "PASS" || exit 1
