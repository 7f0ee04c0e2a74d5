#!/usr/bin/env bash
# Draws the bundled units' pictures with the engine and writes them under data/base: the vehicle
# browser's buttons ("Units/<folder>/browser_*.dds"), the crew and list icons ("icon_*.dds",
# "portr_*.dds"), the portraits ("big*.dds") and the info bar's civilians
# ("UI/Game/Infobar/civil_*.dds"), plus the contact sheet docs/unit_pictures.png. It builds the
# world driver (tests/world/worldsim) and runs it under a virtual X server (Debian package xvfb).
# Run it after changing a unit's model or the pictures' drawing, then commit what changed:
#   bash devtools/data_make_unitpictures.sh [build-dir]     (default build dir: build)
# The Python generators no longer write these files; ctest's world.worldsim.UnitPictures checks
# that the committed files match what the driver draws.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dir=${1:-build}
cd "$root"
KV4_JOBS=${KV4_JOBS:-3} KV4_BUILD_TARGET=worldsim bash devtools/build.sh "$dir"
KV4_SOURCE_DIR="$root" sh tests/support/xvfb.sh "-screen 0 1024x768x24" \
  "$dir/tests/world/worldsim" --pictures "$root/data/base" --sheet "$root/docs/unit_pictures.png"
