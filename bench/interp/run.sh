#!/bin/bash
# The interpreter against yabasic and Lua 5.4 on the same three loops, in one run:
#   arith      the arithmetic loop (1,000,000 iterations of five lines)
#   strings    concatenation, @MID$ and @POS (200,000 iterations)
#   procedure  a procedure call with two parameters and a local (200,000 iterations)
# Whole-process times through hyperfine (peers in the same run), ours with and without the
# line cache; then, with valgrind, instructions per iteration of each (peers included):
# (instructions of N iterations - instructions of N/10) / (0.9 N), so start-up cancels out.
#
# usage: bench/interp/run.sh [BUILD_DIR] [--no-callgrind]
#   BASELINE=PATH  another zintar binary (an older build) timed and counted in the same run
#   RUNS=N         hyperfine runs per command (default 10)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
zintar=$build/core/zintar
zintasm=$build/tools/zintasm
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A signal (a test's timeout, Ctrl+C) ends the script through its exit trap too.
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
declare -A iterations=([arith]=1000000 [strings]=200000 [procedure]=200000)

for b in arith strings procedure; do
  "$zintasm" "$here/$b.zas" -o "$work/$b.ZIN"
  n=${iterations[$b]}
  sed "s/$n/$((n / 10))/" "$here/$b.zas" > "$work/${b}_tenth.zas"
  sed "s/$n/$((n / 10))/" "$here/$b.yab" > "$work/${b}_tenth.yab"
  sed "s/$n/$((n / 10))/" "$here/$b.lua" > "$work/${b}_tenth.lua"
  "$zintasm" "$work/${b}_tenth.zas" -o "$work/${b}_tenth.ZIN"
done

for b in arith strings procedure; do
  echo "== $b (${iterations[$b]} iterations)"
  hyperfine -N -w 2 -r "${RUNS:-10}" --style basic --export-markdown "$work/$b.md" \
    -n zintar "$zintar --headless $work/$b.ZIN" \
    -n zintar-no-line-cache "$zintar --headless --no-line-cache $work/$b.ZIN" \
    -n yabasic "yabasic $here/$b.yab" \
    -n lua5.4 "lua5.4 $here/$b.lua" \
    ${BASELINE:+-n zintar-baseline "$BASELINE --headless $work/$b.ZIN"} | grep -E "^(Benchmark|  Time)|faster|±" || true
  cat "$work/$b.md"
done

if [[ "${2:-}" == "--no-callgrind" ]] || ! command -v valgrind >/dev/null; then exit 0; fi
instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 | sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
echo "== instructions per iteration (callgrind)"
for b in arith strings procedure; do
  n=${iterations[$b]}
  runs=("$zintar --headless|(line cache)|ZIN" "$zintar --headless --no-line-cache|--no-line-cache|ZIN")
  [[ -n "${BASELINE:-}" ]] && runs+=("$BASELINE --headless|baseline|ZIN")
  runs+=("yabasic|yabasic|yab" "lua5.4|lua5.4|lua")
  for r in "${runs[@]}"; do
    IFS='|' read -r cmd label ext <<<"$r"
    if [[ $ext == ZIN ]]; then full_file=$work/$b.ZIN; else full_file=$here/$b.$ext; fi
    full=$(instructions $cmd "$full_file")
    tenth=$(instructions $cmd "$work/${b}_tenth.$ext")
    echo "$b $label: $(( (full - tenth) * 10 / (9 * n) )) instructions per iteration"
  done
done
