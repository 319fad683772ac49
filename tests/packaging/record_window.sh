#!/bin/sh
# Records a run in a real SDL2 window on the X server of $DISPLAY while xdotool plays the
# person: a click, a typed character, Return for the message box, the menu bar's item.
# Usage: record_window.sh ZINTAR PROGRAM RECORDING TRANSCRIPT
zintar=$1 prog=$2 recording=$3 transcript=$4
"$zintar" --screen 640x480 --record "$recording" --transcript "$transcript" --timeout 20 "$prog" &
pid=$!
wid=$(timeout 10 xdotool search --sync --name 'Aufnahme' | head -n 1)
sleep 0.5
xdotool mousemove --window "$wid" 100 120 click 1
sleep 0.5
xdotool type --window "$wid" 'x'
sleep 0.5
xdotool key --window "$wid" Return
sleep 0.5
xdotool mousemove --window "$wid" 16 33 click 1
wait $pid
echo "exit: $?"
