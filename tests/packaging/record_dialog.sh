#!/bin/sh
# Records a run in a real SDL2 window on the X server of $DISPLAY while xdotool plays the
# person in a program-made dialog: a click into the field, a typed word, a click on a list
# item, a click on the button, Return for the message box. The points are those of the
# dialog as the program lays it out (see record_test.cpp).
# Usage: record_dialog.sh ZINTAR PROGRAM RECORDING TRANSCRIPT
zintar=$1 prog=$2 recording=$3 transcript=$4
"$zintar" --screen 640x480 --record "$recording" --transcript "$transcript" --timeout 20 "$prog" &
pid=$!
wid=$(timeout 10 xdotool search --sync --name 'Aufnahme' | head -n 1)
sleep 0.5
xdotool mousemove --window "$wid" 100 65 click 1
sleep 0.3
xdotool type --window "$wid" 'Hallo'
sleep 0.3
xdotool mousemove --window "$wid" 60 109 click 1
sleep 0.5
xdotool mousemove --window "$wid" 243 66 click 1
sleep 0.5
xdotool key --window "$wid" Return
wait $pid
echo "exit: $?"
