#!/bin/sh
# Records a run in a real SDL2 window on the X server of $DISPLAY while xdotool plays the
# person in a program-made dialog: a click into the field, a typed word, a click on a list
# item, a click on the button, Return for the message box. The points are those of the
# dialog as the program lays it out (see record_test.cpp). Each input goes out once the
# program waits for it (its --trace line) and the one before took effect (its transcript
# record).
# Usage: record_dialog.sh ZINTAR PROGRAM RECORDING TRANSCRIPT
zintar=$1 prog=$2 recording=$3 transcript=$4
. "$(dirname "$0")/../support/x_driver.sh"
trace=$transcript.trace
"$zintar" --screen 640x480 --record "$recording" --transcript "$transcript" --trace --timeout 120 "$prog" 2>"$trace" &
pid=$!
wid=$(x_wait_window 'Aufnahme') || x_give_up $pid "$trace"
x_wait_line "$trace" WAITCHAR || x_give_up $pid "$trace"
xdotool mousemove --window "$wid" 100 65 click 1
xdotool type --window "$wid" 'Hallo'
xdotool mousemove --window "$wid" 60 109 click 1
x_wait_line "$transcript" '"row":1,' || x_give_up $pid "$trace"
x_wait_line "$trace" WAITCHAR 2 || x_give_up $pid "$trace"
xdotool mousemove --window "$wid" 243 66 click 1
x_wait_line "$transcript" '"row":2,' || x_give_up $pid "$trace"
x_wait_line "$trace" MSGBOX || x_give_up $pid "$trace"
xdotool key --window "$wid" Return
x_wait_run $pid "$trace"
