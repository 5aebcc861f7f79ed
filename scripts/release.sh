#!/usr/bin/env bash
# Makes the release tarball of a commit (HEAD by default):
#   scripts/release.sh [COMMIT] [FOLDER]
# writes FOLDER/kez-VERSION.tar.gz (build/dist by default): the commit's
# tree under kez-VERSION/, without .git, and a RELEASE file stamped with the
# version, the commit and the commit's time. Built from the tarball, with no
# git on the machine, the packages take that time as a clone's build takes
# the last commit's, and are the same bytes. Every file and folder in the
# tarball has the commit's time, root's ownership and mode 0644 or 0755, so
# the same commit always gives the same tarball; its name is the upstream
# tarball a Debian source package is built with (kez_VERSION.orig.tar.gz).
set -euo pipefail
cd "$(dirname "$0")/.."
umask 022
commit=$(git rev-parse --verify "${1:-HEAD}^{commit}")
folder=$(realpath -m "${2:-build/dist}")

version=$(git show "$commit:packaging/changelog" | sed -n '1s/^kez (\([^)]*\)).*/\1/p')
[ -n "$version" ] || { echo "release.sh: packaging/changelog names no version" >&2; exit 1; }
epoch=$(git log -1 --format=%ct "$commit")
name=kez-$version

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git -c tar.umask=022 archive --format=tar --prefix="$name/" "$commit" | tar -C "$work" -xf -
cat >"$work/$name/RELEASE" <<STAMP
# Stamped by scripts/release.sh: this tree is the commit below, and its
# packages' files take the commit's time.
KEZ_VERSION=$version
KEZ_COMMIT=$commit
SOURCE_DATE_EPOCH=$epoch
STAMP
mkdir -p "$folder"
tarball=$folder/$name.tar.gz
tar -C "$work" --sort=name --format=gnu --mtime="@$epoch" --owner=0 --group=0 --numeric-owner \
  -cf - "$name" | gzip -9n >"$tarball.part"
mv "$tarball.part" "$tarball"
echo "$tarball"
