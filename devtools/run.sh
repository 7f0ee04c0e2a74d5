#!/usr/bin/env bash
# Sets up the machine, builds the program and its data (not the tests: the
# test command builds those), and runs the program on the bundled data.
#   devtools/run.sh [-game|-editor|-safe|-video] [...]
# The program runs from build/game/ (its own copy of data/, refreshed by the
# build, and a save/ folder of its own; its log and configuration are written
# there, and nothing of a run reaches data/). Without a display it runs
# headless; KV4_VIDEO=null|window chooses the engine's backend.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
bash devtools/setup.sh
KV4_BUILD_TARGET=kv4 bash devtools/build.sh build
if [ -z "${KV4_VIDEO:-}" ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export KV4_VIDEO=null
fi
exec build/game/kv4 "$@"
