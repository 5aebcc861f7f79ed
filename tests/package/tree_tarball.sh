#!/usr/bin/env bash
# Makes the release tarball of the source tree as it stands, for the package
# tests to build from, and prints its path:
#   tree_tarball.sh SOURCE_DIR FOLDER
# In a clone, scripts/release.sh makes it of HEAD or, where tracked files
# have changed, of a commit of the work tree made for the purpose (git stash
# create, which touches neither the work tree nor the branch) and dated as
# HEAD is, so that it is stamped as a build of the work tree is. Without
# git (the tree is itself from a release tarball), the tree is packed as it
# is, its RELEASE file with it, under the same name.
set -euo pipefail
source_dir=$1
folder=$2
mkdir -p "$folder"
if command -v git >/dev/null &&
  [ "$(git -C "$source_dir" rev-parse --show-toplevel 2>/dev/null)" = "$(cd "$source_dir" && pwd -P)" ]; then
  cd "$source_dir"
  commit=HEAD
  if ! git diff --quiet HEAD --; then
    when="$(git log -1 --format=%ct HEAD) +0000"
    commit=$(GIT_AUTHOR_DATE=$when GIT_COMMITTER_DATE=$when git stash create "the work tree")
  fi
  untracked=$(git ls-files --others --exclude-standard | head -n 5 | tr '\n' ' ')
  [ -z "$untracked" ] || echo "note: files git does not track are not in the tarball: $untracked" >&2
  scripts/release.sh "$commit" "$folder"
else
  version=$(sed -n '1s/^kez (\([^)]*\)).*/\1/p' "$source_dir/packaging/changelog")
  tarball=$folder/kez-$version.tar.gz
  (cd "$source_dir" && tar --exclude=./build --exclude='./obj-*' --transform="s|^\.|kez-$version|" \
     -cf - .) | gzip -n >"$tarball"
  echo "$tarball"
fi
