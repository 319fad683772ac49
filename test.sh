#!/usr/bin/env bash
# ./test.sh: builds the project twice (normal, and with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test in both; then builds the fuzz targets with
# clang and runs each for ZINTAR_FUZZ_SECONDS (default 20).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$top/scripts/deps.sh"
jobs=$(nproc)
for config in normal asan; do
  dir="$top/build"
  flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
  if [[ $config == asan ]]; then
    dir="$top/build-asan"
    flags=(-DCMAKE_BUILD_TYPE=Debug -DZINTAR_SANITIZE=ON -DZINTAR_BENCHMARKS=OFF)
  fi
  echo "== $config build ($dir)"
  cmake -S "$top" -B "$dir" -G Ninja "${flags[@]}" >/dev/null
  cmake --build "$dir" -j "$jobs"
  echo "== $config tests"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600
done
# Each fuzz target for a short time under ASan and UBSan (clang); any finding fails the run.
echo "== fuzzing"
ZINTAR_JOBS=$jobs "$top/scripts/fuzz.sh" all "${ZINTAR_FUZZ_SECONDS:-20}"
echo "== all tests passed"
