#!/usr/bin/env bash
# Makes the web page's icons anew with kez-icon (the web build cannot run
# it): the favicon, the home-screen icon and the app icons of the manifest,
# one of them maskable.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset debug >/dev/null
cmake --build --preset debug --target kez-icon
for size in 32 180 192 512; do
  build/debug/tools/kez-icon "$size" "src/platform/web/icons/kez-$size.png"
done
build/debug/tools/kez-icon --maskable 512 src/platform/web/icons/kez-maskable-512.png
echo "made src/platform/web/icons/kez-{32,180,192,512,maskable-512}.png"
