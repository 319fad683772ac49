#!/usr/bin/env bash
# ./run.sh PROGRAM [OPTIONS...] [-- PARAMS...]
# Builds the runtime if needed and runs PROGRAM: a program file, or a listing (.zas), which
# is assembled first into a temporary folder that is removed afterwards. The run happens in
# a scratch directory of its own (removed afterwards), so that files a program makes do not
# land in the checkout; PROGRAM and option paths are taken relative to where you call it.
# Without a display the run is headless; options are the runtime's (./run.sh --help).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$top/scripts/deps.sh"
zintar="$top/build/core/zintar"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if [[ ! -x "$zintar" ]]; then
  # The first build: say what happens and show its progress.
  echo "run.sh: building the runtime, the assembler and the binder in $top/build (a few minutes the first time)" >&2
  cmake --build "$top/build" --target zintar zintasm zintbind >&2
else
  cmake --build "$top/build" --target zintar zintasm zintbind >/dev/null
fi
if [[ $# -eq 0 || "$1" == "--help" ]]; then
  "$zintar" --help
  exit 0
fi
program=$(realpath -m "$1")
shift
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# A hang-up or a kill ends the script through its exit trap too. Ctrl+C is left to the
# runtime, which may take it as the program's break key and go on.
trap 'exit 129' HUP
trap 'exit 143' TERM
if [[ "$program" == *.zas ]]; then
  out=$scratch/$(basename "${program%.zas}").ZIN
  "$top/build/tools/zintasm" "$program" -o "$out"
  program=$out
fi
opts=()
params=()
while [[ $# -gt 0 ]]; do
  if [[ "$1" == "--" ]]; then shift; params=("$@"); break; fi
  # Options that name files are read relative to the caller's directory.
  case "$1" in
    --events|--transcript|--screenshot|--dump-text|--config)
      opts+=("$1"); shift
      [[ $# -gt 0 ]] && { opts+=("$(realpath -m "$1")"); shift; }
      continue ;;
  esac
  opts+=("$1")
  shift
done
mkdir -p "$scratch/run"
cd "$scratch/run"
status=0
"$zintar" "${opts[@]}" "$program" "${params[@]}" || status=$?
exit $status
