#!/usr/bin/env bash
# Sets up the machine, builds, and runs the program on the bundled data.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
bash devtools/setup.sh
bash devtools/build.sh build
exec build/app/kv4con "$@"
