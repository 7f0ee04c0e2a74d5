#!/usr/bin/env bash
# Draws the main menu's title scene with the engine, the campaign's town at dusk, and writes it as
# data/base/UI/Game/MainMenu/title.png, and the loading screens' pictures, views of the same town at
# other hours (data/base/UI/Game/loading/bg_*.dds, DXT1). It builds the world driver
# (tests/world/worldsim) and runs it under a virtual X server (Debian package xvfb). Run it after
# changing the town's map or models or the scene's drawing, then run devtools/data_make_screens.py
# (the menu video is cut from the picture) and commit what changed:
#   bash devtools/data_make_titlescene.sh [build-dir]     (default build dir: build)
# ctest's world.worldsim.TitleScene checks the committed pictures against a fresh drawing.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dir=${1:-build}
cd "$root"
KV4_JOBS=${KV4_JOBS:-3} KV4_BUILD_TARGET=worldsim bash devtools/build.sh "$dir"
KV4_SOURCE_DIR="$root" sh tests/support/xvfb.sh "-screen 0 1024x768x24" \
  "$dir/tests/world/worldsim" --title "$root/data/base"
