#!/usr/bin/env bash
# Sets up the machine, builds and runs every test.
#   devtools/test.sh           the normal build (build/)
#   devtools/test.sh --asan    the address + undefined sanitizer build (build-asan/)
#   devtools/test.sh --fuzz    the libFuzzer targets over their stored corpora (build-fuzz/)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
bash devtools/setup.sh
target=""
case "${1:-}" in
  --asan) dir=build-asan; args=(-DKV4_SANITIZE=ON -DKV4_BENCHMARKS=OFF) ;;
  --fuzz) dir=build-fuzz; args=(-DKV4_FUZZ=ON -DKV4_TESTS=OFF -DKV4_BENCHMARKS=OFF
                               -DCMAKE_C_COMPILER=clang-19 -DCMAKE_CXX_COMPILER=clang++-19)
          target=fuzzers ;;
  "") dir=build; args=() ;;
  *) echo "usage: $0 [--asan|--fuzz]" >&2; exit 2 ;;
esac
KV4_BUILD_TARGET=$target bash devtools/build.sh "$dir" "${args[@]}"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
ctest --test-dir "$dir" -j"${KV4_JOBS:-$(nproc)}" --output-on-failure --timeout 600
