#!/bin/sh
# xvfb_run.sh COMMAND [ARG...]: runs COMMAND with DISPLAY set to an X server of its own and
# ends with COMMAND's exit status. The server chooses a free display number itself and writes
# it to a pipe (-displayfd), so that tests started at the same time never race for a number
# the way a search for a free lock file can; the server ends with the command.
set -u
dir=$(mktemp -d "${TMPDIR:-/tmp}/xvfb.XXXXXX") || exit 1
server=
# The server and the directory go however the script ends, a signal (a test's timeout) too.
trap 'if [ -n "$server" ]; then kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; fi; rm -rf "$dir"' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$dir/display" >"$dir/log" 2>&1 &
server=$!
read -r number <"$dir/display" || number=
if [ -z "$number" ]; then
  echo "xvfb_run.sh: the X server did not start:" >&2
  cat "$dir/log" >&2
  kill "$server" 2>/dev/null
  exit 1
fi
DISPLAY=":$number"
export DISPLAY
"$@"
exit $?
