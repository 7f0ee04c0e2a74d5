#!/usr/bin/env bash
# Configures (once) and builds one build tree.
#   devtools/build.sh [build-dir] [extra cmake args...]
# Default build dir: build. KV4_JOBS sets the number of parallel jobs (default: all cores). KV4_BUILD_TARGET names one target to build instead of all. Examples:
#   devtools/build.sh build-asan -DKV4_SANITIZE=ON -DKV4_FUZZ=ON -DCMAKE_C_COMPILER=clang-19 -DCMAKE_CXX_COMPILER=clang++-19
#   devtools/build.sh build-plain -DKV4_UNITY=OFF   (every file compiled alone)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dir=${1:-build}
shift || true
cd "$root"
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
fi
cmake --build "$dir" -j"${KV4_JOBS:-$(nproc)}" ${KV4_BUILD_TARGET:+--target "$KV4_BUILD_TARGET"}
