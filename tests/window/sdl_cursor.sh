#!/bin/sh
# Shows the runtime in a real SDL2 window on the X server of $DISPLAY, moves the pointer
# over it and prints the cursor the X server shows there (cursor_probe), then a key; twice,
# for the program's two cursors.
# Usage: sdl_cursor.sh ZINTAR PROGRAM PROBE
zintar=$1 prog=$2 probe=$3
"$zintar" --screen 640x480 --timeout 20 "$prog" &
pid=$!
wid=$(timeout 10 xdotool search --sync --name 'Zeiger' | head -n 1)
sleep 0.5
xdotool mousemove --window "$wid" 100 100
sleep 0.5
"$probe"
xdotool key --window "$wid" Return
sleep 0.5
"$probe"
xdotool key --window "$wid" Return
wait $pid
echo "exit: $?"
