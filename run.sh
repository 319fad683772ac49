#!/usr/bin/env bash
# ./run.sh PROGRAM [OPTIONS...] [-- PARAMS...]
# Builds the runtime if needed and runs PROGRAM: a program file, or a listing (.zas), which
# is assembled first. Without a display the run is headless; options are the runtime's
# (see ./run.sh --help).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$top/scripts/deps.sh"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build" --target zintar zintasm zintbind >/dev/null
zintar="$top/build/core/zintar"
if [[ $# -eq 0 || "$1" == "--help" ]]; then
  "$zintar" --help
  exit 0
fi
program=$1
shift
if [[ "$program" == *.zas ]]; then
  out=$(mktemp -d)/$(basename "${program%.zas}").ZIN
  "$top/build/tools/zintasm" "$program" -o "$out"
  program=$out
fi
opts=()
params=()
while [[ $# -gt 0 ]]; do
  if [[ "$1" == "--" ]]; then shift; params=("$@"); break; fi
  opts+=("$1")
  shift
done
exec "$zintar" "${opts[@]}" "$program" "${params[@]}"
