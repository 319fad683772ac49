#!/bin/sh
# Drives the runtime in a real SDL2 window on the X server of $DISPLAY with xdotool, as a
# person would: prints the host window's title, then clicks (press and release in one go),
# opens the system menu with Alt+Space and maximises through its mnemonic, then types a key.
# Usage: sdl_input.sh ZINTAR PROGRAM TRANSCRIPT
zintar=$1 prog=$2 transcript=$3
"$zintar" --screen 640x480 --transcript "$transcript" --timeout 20 "$prog" &
pid=$!
wid=$(timeout 10 xdotool search --sync --name 'Gr' | head -n 1)
sleep 0.5
echo "title: $(xdotool getwindowname "$wid")"
xdotool mousemove --window "$wid" 100 100 click 1
sleep 0.5
xdotool key --window "$wid" alt+space
sleep 0.5
xdotool key --window "$wid" b
sleep 0.5
xdotool key --window "$wid" a
wait $pid
echo "exit: $?"
