#!/usr/bin/env bash
# Prints the time the packages' files are stamped with (SOURCE_DATE_EPOCH):
# in a release tarball, the commit time scripts/release.sh stamped into its
# RELEASE file; in a clone, the last commit's time, from git; elsewhere,
# the Debian changelog's date, as dpkg-buildpackage takes it.
set -euo pipefail
cd "$(dirname "$0")/../.."
if [ -f RELEASE ]; then
  sed -n 's/^SOURCE_DATE_EPOCH=\([0-9][0-9]*\)$/\1/p' RELEASE
elif command -v git >/dev/null &&
  [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$(pwd -P)" ]; then
  git log -1 --format=%ct
else
  dpkg-parsechangelog -l debian/changelog -S Timestamp
fi
