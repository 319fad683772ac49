#!/usr/bin/env bash
# scripts/fuzz.sh TARGET [SECONDS]: builds the libFuzzer targets (clang, with ASan and
# UBSan, in build-fuzz/) and runs one of them for SECONDS (default 60); TARGET "all" runs
# each in turn. The seed corpus tests/fuzz/corpus/TARGET stays as it is: new inputs go to
# build-fuzz/corpus/TARGET. An input that crashes, leaks, breaks a property, takes more than
# 10 seconds or 512 MB ends the run with a failure and is kept as
# build-fuzz/findings/TARGET-*; after the fix, copy it to tests/fuzz/regressions/TARGET/,
# where the normal tests replay it.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
targets=(loader disassembler assembler events ini tables program bmp icons line_cache)
target=${1:-}
seconds=${2:-60}
if [[ -z "$target" ]]; then
  echo "usage: scripts/fuzz.sh TARGET|all [SECONDS]   targets: ${targets[*]}" >&2
  exit 64
fi
if [[ "$target" == all ]]; then
  list=("${targets[@]}")
else
  list=("$target")
fi
dir="$top/build-fuzz"
cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZINTAR_FUZZ=ON -DZINTAR_BENCHMARKS=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build "$dir" -j "${ZINTAR_JOBS:-$(nproc)}" --target "${list[@]/#/fuzz_}"
mkdir -p "$dir/findings"
# The fuzzers' scratch files go to a directory of this run: a finding, a timeout or the
# memory limit end a fuzzer without its exit handlers, which would otherwise remove them.
# ZINTAR_KEEP_TEST_DIRS=1 keeps it.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/zintar-fuzz-run.XXXXXX")
if [[ "${ZINTAR_KEEP_TEST_DIRS:-0}" != 0 ]]; then
  trap 'echo "fuzz scratch files kept in $scratch" >&2' EXIT
else
  trap 'rm -rf "$scratch"' EXIT
fi
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
status=0
for t in "${list[@]}"; do
  work="$dir/corpus/$t"
  mkdir -p "$work"
  echo "== fuzz $t for ${seconds}s"
  TMPDIR="$scratch" ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:quarantine_size_mb=64 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:abort_on_error=1 \
    "$dir/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=512 -max_len=131072 \
    -print_final_stats=1 -artifact_prefix="$dir/findings/$t-" "$work" "$top/tests/fuzz/corpus/$t" \
    2>"$dir/fuzz_$t.log" || { status=1; echo "fuzz $t found a problem:"; tail -n 40 "$dir/fuzz_$t.log"; }
  grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb" "$dir/fuzz_$t.log" | tr '\n' ' ' || true
  echo
done
exit $status
