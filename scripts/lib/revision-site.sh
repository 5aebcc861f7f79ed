# Sourced after web-browser.sh by the scripts that set another revision's
# page beside this tree's: build_revision_site REV builds REV's web folder in
# a scratch work tree, removed on exit with web-browser.sh's scratch files,
# and leaves its folder in $revision_site.
build_revision_site() {
  local here
  here=$(pwd)
  revision_scratch=$(mktemp -d)
  trap 'git -C "'"$here"'" worktree remove --force "$revision_scratch/tree" >/dev/null 2>&1 || true;
        rm -rf "$revision_scratch" "$log" "$work"' EXIT
  git worktree add --detach "$revision_scratch/tree" "$1" >/dev/null 2>&1
  if ! (cd "$revision_scratch/tree" && cmake --workflow --preset web) >"$revision_scratch/build.log" 2>&1; then
    cat "$revision_scratch/build.log" >&2
    exit 1
  fi
  revision_site=$revision_scratch/tree/build/web/site
}
