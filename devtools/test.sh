#!/usr/bin/env bash
# Sets up the machine, builds and runs the tests.
#   devtools/test.sh           the normal build (build/, g++) and all its tests
#   devtools/test.sh --asan    the sanitizer tree (build-asan/, clang 19 with the address and
#                              undefined-behaviour sanitizers) and all its tests but the fuzz runs
#   devtools/test.sh --fuzz    the fuzzers of the same sanitizer tree, each over its stored corpus
#                              and then briefly on new inputs
# The sanitizer tree serves both: its libraries carry libFuzzer's coverage as well, so the
# fuzzers link against the libraries the sanitizer tests use, and no third tree is compiled.
#
# Every ctest entry of the normal run also runs under the sanitizers: each touches memory,
# files, threads or parsing, and the slow ones (the loopback soak, the program runs, the map
# round trips) are exactly those where the sanitizers find what the normal run cannot. So the
# sanitizer run has the normal run's entries, and the fuzz entries besides. Inside three
# entries the sanitizer run leaves out what only repeats work already done in the same entry
# (tests/support/sanitizer.h), since a repetition shows the sanitizers nothing new; the normal
# run keeps it for what it checks, that the repetition comes out the same:
#   main.Kv4ShutdownTest          8 starts and quits instead of 20 (the rounds at load stay);
#   world.WorldSimRoles           the second run of the script, compared with the first;
#   Game.SampleMissionTwiceTest   the two plays of the win path, which Game.SampleMissionWinTest
#                                 plays under the sanitizers too.
# The window paths' entries leave out the paths another entry of the sanitizer run plays alike
# (tests/main/CMakeLists.txt names them); the normal run plays every path on both screens:
#   main_paths_1280x1024          only the paths whose course or expectations the screen's size
#   main_paths_1280x1024_play     chooses: window_default_size, window_resolution; mission,
#                                 mission-1024x768 (the 800x600 entries play all the others);
#   main_paths_800x600_freeplay   free play's paths shared out, one a screen: freeplay on the
#   main_paths_1280x1024_freeplay small screen, freeplay-host on the large one.
# The other long ones under the sanitizers are the program runs (Game.GameProgramTest,
# Game.SessionProgramTest, main.Kv4*, the *_window drives), the action driver's scenarios with
# their save round trip and the worldsim suites: each starts game programs, saves and reads
# maps, or checks what the world does at given steps, with nothing repeated. The benchmarks
# themselves are built, never run by ctest.
#
# Environment:
#   KV4_JOBS         parallel jobs of the builds and the fuzz runs; twice as many tests run at once
#                    (default: all cores)
#   KV4_FUZZ_BUDGET  wall seconds for the brief fuzz runs together (default 120); the targets
#                    share it equally over the jobs, each at most 10 and at least 2 seconds
#   KV4_TIMES        a file to which each stage appends "<stage> <wall seconds> <processor seconds>"
#                    (.ci/run prints them)
#   KV4_SUMMARY      a file to which the counts are appended ("entries <tree> <n>", "tests <tree> <n>",
#                    "fuzzer <name>")
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
jobs=${KV4_JOBS:-$(nproc)}

# Processor seconds of this shell's finished children and theirs.
kv4_children_cpu() {
  awk -v hz="$(getconf CLK_TCK)" '{ printf "%d", ($16 + $17) / hz }' /proc/$$/stat
}

# Runs one stage and notes its wall time and the processor time it took.
kv4_stage() {
  local name=$1
  shift
  local start=$SECONDS cpu status=0
  cpu=$(kv4_children_cpu)
  "$@" || status=$?
  [ -z "${KV4_TIMES:-}" ] || echo "$name $((SECONDS - start)) $(($(kv4_children_cpu) - cpu))" >>"$KV4_TIMES"
  return "$status"
}

sanitizer_args=(-DKV4_SANITIZE=ON -DKV4_FUZZ=ON -DKV4_BENCHMARKS=OFF
                -DCMAKE_C_COMPILER=clang-19 -DCMAKE_CXX_COMPILER=clang++-19)
target=""
case "${1:-}" in
  "") dir=build; args=(); stage=normal; select=() ;;
  --asan) dir=build-asan; args=("${sanitizer_args[@]}"); stage=sanitizer; select=(-LE fuzz) ;;
  --fuzz) dir=build-asan; args=("${sanitizer_args[@]}"); stage=fuzz; select=(-L fuzz); target=fuzzers ;;
  *) echo "usage: $0 [--asan|--fuzz]" >&2; exit 2 ;;
esac

kv4_stage setup bash devtools/setup.sh
KV4_JOBS=$jobs KV4_BUILD_TARGET=$target kv4_stage "build-$stage" bash devtools/build.sh "$dir" "${args[@]}"

# A short entry's process costs about 0.3 processor seconds under the sanitizers, a quarter of
# it the leak check at exit; the options that would make it cheaper (no leak check, a smaller
# quarantine, no malloc fill) check less, and a shorter allocation context saved nothing
# measurable. So only the defaults and the leak check.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
# The texture decoder's OpenMP threads wait for the next image asleep rather than spinning: with
# many tests at once on many cores the spinning took a sixth of a texture test's processor time.
export OMP_WAIT_POLICY=${OMP_WAIT_POLICY:-passive}
# The software renderer of the virtual screens draws each window on one thread: with many tests at
# once its threads per window mostly waited on each other (a window path took 23 % less processor
# time on one thread).
export LP_NUM_THREADS=${LP_NUM_THREADS:-1}
# Undefined behaviour fails a test and a fuzz run alike (a fuzz run keeps the input that found it).
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
if [ "$stage" = fuzz ]; then
  fuzzers=$(ctest --test-dir "$dir" -N -L fuzz | sed -n 's/^ *Test *#[0-9]*: \(.*\)_brief$/\1/p')
  count=$(printf '%s\n' "$fuzzers" | grep -c . || true)
  budget=${KV4_FUZZ_BUDGET:-120}
  seconds=$(( count > 0 ? budget * jobs / count : 10 ))
  [ "$seconds" -le 10 ] || seconds=10
  [ "$seconds" -ge 2 ] || seconds=2
  export KV4_FUZZ_SECONDS=$seconds
  echo "Fuzzing $count targets for $seconds s each, $jobs at a time"
  [ -z "${KV4_SUMMARY:-}" ] || printf 'fuzzer %s\n' $fuzzers >>"$KV4_SUMMARY"
else
  # Tests whose cost the normal run measured start first here too (ctest orders by cost).
  if [ "$dir" != build ] && [ -f build/Testing/Temporary/CTestCostData.txt ] &&
     [ ! -f "$dir/Testing/Temporary/CTestCostData.txt" ]; then
    mkdir -p "$dir/Testing/Temporary"
    cp build/Testing/Temporary/CTestCostData.txt "$dir/Testing/Temporary/"
  fi
fi
# Two programs of a folder with a suite of one name would give one entry name twice.
twice=$(ctest --test-dir "$dir" -N | sed -n 's/^ *Test *#[0-9]*: //p' | sort | uniq -d)
if [ -n "$twice" ]; then
  echo "ctest entries named twice (rename the suite in one of the programs):" $twice >&2
  exit 1
fi
[ -z "${KV4_SUMMARY:-}" ] ||
  echo "entries $stage $(ctest --test-dir "$dir" -N "${select[@]}" | sed -n 's/^Total Tests: //p')" >>"$KV4_SUMMARY"
# A fifth of the tests' time is waiting (window tests pacing their frames, program runs, network
# time-outs): twice as many tests as cores keep the cores busy meanwhile (on 2 cores the normal run
# takes 17 % less). The fuzz runs are bounded in wall time and take one core each.
test_jobs=$((jobs * 2))
[ "$stage" != fuzz ] || test_jobs=$jobs
kv4_stage "test-$stage" ctest --test-dir "$dir" -j"$test_jobs" "${select[@]}" --output-on-failure --timeout 600
# Each GoogleTest entry is a suite: the tests that passed in them, counted from their output.
if [ -n "${KV4_SUMMARY:-}" ] && [ "$stage" != fuzz ]; then
  echo "tests $stage $(grep -ho '^\[  PASSED  \] [0-9]* test' "$dir/Testing/Temporary/LastTest.log" |
    awk '{ n += $4 } END { print n + 0 }')" >>"$KV4_SUMMARY"
fi
