#!/bin/sh
# Shows the runtime in a real SDL2 window on the X server of $DISPLAY, moves the pointer
# over it and prints the cursor the X server shows there (cursor_probe), then a key; twice,
# for the program's two cursors. Each probe waits for the transcript record of the cursor
# it looks at, which the runtime writes once the host has the picture.
# Usage: sdl_cursor.sh ZINTAR PROGRAM PROBE
zintar=$1 prog=$2 probe=$3
. "$(dirname "$0")/../support/x_driver.sh"
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
# A signal (a test's timeout, Ctrl+C) ends the script through its exit trap too.
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
transcript=$work/t.json trace=$work/trace
"$zintar" --screen 640x480 --transcript "$transcript" --trace --timeout 120 "$prog" 2>"$trace" &
pid=$!
wid=$(x_wait_window 'Zeiger') || x_give_up $pid "$trace"
x_wait_line "$trace" WAITKEY || x_give_up $pid "$trace"
x_wait_line "$transcript" '"name":"DRUCKER"' || x_give_up $pid "$trace"
xdotool mousemove --window "$wid" 100 100
"$probe"
xdotool key --window "$wid" Return
x_wait_line "$trace" WAITKEY 2 || x_give_up $pid "$trace"
x_wait_line "$transcript" '"name":"IBEAM"' || x_give_up $pid "$trace"
"$probe"
xdotool key --window "$wid" Return
x_wait_run $pid "$trace"
