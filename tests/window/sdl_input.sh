#!/bin/sh
# Drives the runtime in a real SDL2 window on the X server of $DISPLAY with xdotool, as a
# person would: prints the host window's title, then clicks (press and release in one go),
# opens the system menu with Alt+Space and maximises through its mnemonic, then types a key.
# Each input goes out once the program waits for it (its --trace line) and the one before
# took effect (its transcript record).
# Usage: sdl_input.sh ZINTAR PROGRAM TRANSCRIPT
zintar=$1 prog=$2 transcript=$3
. "$(dirname "$0")/../support/x_driver.sh"
trace=$transcript.trace
"$zintar" --screen 640x480 --transcript "$transcript" --trace --timeout 120 "$prog" 2>"$trace" &
pid=$!
wid=$(x_wait_window 'Gr') || x_give_up $pid "$trace"
x_wait_line "$trace" WAITMOUSE || x_give_up $pid "$trace"
echo "title: $(xdotool getwindowname "$wid")"
xdotool mousemove --window "$wid" 100 100 click 1
x_wait_line "$trace" WAITKEY || x_give_up $pid "$trace"
xdotool key --window "$wid" alt+space
xdotool key --window "$wid" b
x_wait_line "$transcript" '"rect":[-4,-4,644,484]' || x_give_up $pid "$trace"
xdotool key --window "$wid" a
x_wait_run $pid "$trace"
