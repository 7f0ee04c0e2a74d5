#!/usr/bin/env bash
# Writes the seed inputs of the free-play block fuzzer (tests/freeplay/fuzz/block) from a build:
# "incidents.sav", the free-play block of the bundled town after 10 game-minutes of seed 1 with every
# listed event enabled (the replay driver's --block), then "played.sav", "cut.sav" and
# "observers.sav" through the tests that build them (KV4_UPDATE_REFERENCE=1).
#   devtools/freeplay_make_fuzz.sh [build-dir]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seeds="$root/tests/freeplay/fuzz/block"
driver="$build/tests/freeplay/fpdriver"
tests="$build/tests/freeplay/freeplay_test"
[ -x "$driver" ] && [ -x "$tests" ] || { echo "freeplay_make_fuzz: build fpdriver and freeplay_test first"; exit 1; }
run=$(mktemp -d /tmp/kv4-fpseeds-XXXXXX)
trap 'rm -rf "$run"' EXIT
. "$root/tests/main/fprunfolder.sh"
fp_run_folder "$build/game" "$driver" "$run"
(cd "$run" && XDG_RUNTIME_DIR="$run" KV4_VIDEO=null ./fpdriver --map freeplay --kind 0 --seed 1 --minutes 10.1 \
  --all-events --save-at 10 --save save:seeds.z4s --block save:incidents.sav > run.log 2>&1 < /dev/null) ||
  { tail -5 "$run/run.log"; exit 1; }
cp "$run/save/incidents.sav" "$seeds/incidents.sav"
(cd "$build/tests/freeplay" && KV4_UPDATE_REFERENCE=1 KV4_SOURCE_DIR="$root" "$tests" \
  --gtest_filter='FreeplaySaveTest.TheBlockFuzzersSeedsAreTodaysStreams:ObserverBlocksTest.AnObserverOfEveryKind*' \
  > "$run/tests.log" 2>&1) || { tail -20 "$run/tests.log"; exit 1; }
ls -l "$seeds"
