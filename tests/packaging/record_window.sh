#!/bin/sh
# Records a run in a real SDL2 window on the X server of $DISPLAY while xdotool plays the
# person: a click, a typed character, Return for the message box, the menu bar's item.
# Each input goes out once the program waits for it (its --trace line), so that the
# recording holds waits, not timings.
# Usage: record_window.sh ZINTAR PROGRAM RECORDING TRANSCRIPT
zintar=$1 prog=$2 recording=$3 transcript=$4
. "$(dirname "$0")/../support/x_driver.sh"
trace=$transcript.trace
"$zintar" --screen 640x480 --record "$recording" --transcript "$transcript" --trace --timeout 120 "$prog" 2>"$trace" &
pid=$!
wid=$(x_wait_window 'Aufnahme') || x_give_up $pid "$trace"
x_wait_line "$trace" WAITMOUSE || x_give_up $pid "$trace"
xdotool mousemove --window "$wid" 100 120 click 1
x_wait_line "$trace" WAITCHAR || x_give_up $pid "$trace"
xdotool type --window "$wid" 'x'
x_wait_line "$trace" MSGBOX || x_give_up $pid "$trace"
xdotool key --window "$wid" Return
x_wait_line "$trace" WAITMOUSE 2 || x_give_up $pid "$trace"
xdotool mousemove --window "$wid" 16 33 click 1
x_wait_run $pid "$trace"
