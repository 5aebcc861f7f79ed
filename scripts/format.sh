#!/usr/bin/env bash
# Formats the project's C++ files (src/, tests/, tools/, bench/, fuzz/) with
# .clang-format, or with --check names those that differ and exits 1.
#
#   scripts/format.sh [--check] [FILE...]
#
# FILEs, when given, are the files formatted or checked instead.
#
# The formatter is pinned to Debian bookworm's clang-format 14, since each
# version formats a little differently; with another installed it says so
# and does nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
cd - >/dev/null
check=no
if [ "${1:-}" = --check ]; then
  check=yes
  shift
fi
case "${1:-}" in
  -*) echo "usage: scripts/format.sh [--check] [FILE...]" >&2; exit 2 ;;
esac
formatter=$(command -v clang-format-14 || true)
if [ -z "$formatter" ]; then
  "$top/scripts/setup.sh" format >&2 || true
  formatter=$(command -v clang-format-14 || true)
fi
if [ -z "$formatter" ]; then
  echo "format: clang-format 14 (Debian's clang-format-14) is not available here: not checked" >&2
  exit 0
fi
files=("$@")
if [ ${#files[@]} -eq 0 ]; then
  cd "$top"
  if [ -e .git ]; then
    mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' \
      'tools/*.cpp' 'tools/*.h' 'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h')
  else  # a release tarball: every file is the project's
    mapfile -t files < <(find src tests tools bench fuzz -name '*.cpp' -o -name '*.h' | sort)
  fi
fi
if [ "$check" = no ]; then
  "$formatter" -i "${files[@]}"
  exit 0
fi
differ=()
for file in "${files[@]}"; do
  "$formatter" "$file" | cmp -s - "$file" || differ+=("$file")
done
if [ ${#differ[@]} -gt 0 ]; then
  echo "format: these files differ from what .clang-format makes of them (scripts/format.sh formats them):"
  printf '  %s\n' "${differ[@]}"
  exit 1
fi
echo "format: all ${#files[@]} C++ files as .clang-format makes them"
