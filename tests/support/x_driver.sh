# Helpers for the scripts that drive the runtime in a real window with xdotool: they wait for
# what can be seen (a window, a line the runtime wrote) instead of sleeping, so that a slow or
# loaded machine only makes a run slower, never different. Every wait gives up after
# $x_deadline seconds with a message on standard error and a false status.
# Sourced by /bin/sh scripts: POSIX shell only.
x_deadline=${X_DRIVER_DEADLINE:-60}

# x_wait_window NAME: prints the id of the first visible window whose title matches NAME.
# A search can die of BadWindow when a window disappears while it is looked at (the host
# library makes and drops helper windows while it starts), so it is simply asked again.
x_wait_window() {
  end=$(( $(date +%s) + x_deadline ))
  while :; do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    if [ -n "$found" ]; then echo "$found"; return 0; fi
    if [ "$(date +%s)" -ge "$end" ]; then
      echo "x_driver: no visible window named '$1' after ${x_deadline}s; the windows there:" >&2
      visible=$(xdotool search --onlyvisible --name '' 2>/dev/null)
      for w in $(xdotool search --name '' 2>/dev/null); do
        case " $(echo $visible) " in *" $w "*) shown=visible ;; *) shown=hidden ;; esac
        echo "  $w $shown '$(xdotool getwindowname "$w" 2>/dev/null)'" >&2
      done
      return 1
    fi
    sleep 0.05
  done
}

# x_wait_line FILE TEXT [COUNT]: waits until FILE holds COUNT lines (1 unless given) that
# contain TEXT (fixed text, not a pattern).
x_wait_line() {
  want=${3:-1}
  end=$(( $(date +%s) + x_deadline ))
  while :; do
    have=$(grep -c -F -- "$2" "$1" 2>/dev/null)
    if [ "${have:-0}" -ge "$want" ]; then return 0; fi
    if [ "$(date +%s)" -ge "$end" ]; then
      echo "x_driver: '$2' not ${want} times in $1 after ${x_deadline}s" >&2
      return 1
    fi
    sleep 0.02
  done
}

# x_wait_run PID TRACE: waits for the runtime's end and prints "exit: CODE"; what the runtime
# wrote on standard error besides its --trace lines (warnings, sanitizer reports) is passed on.
x_wait_run() {
  wait "$1"
  code=$?
  grep -v -E '^ *[0-9]+  ' "$2" >&2
  echo "exit: $code"
}

# x_give_up PID TRACE: a wait failed; the runtime is ended and the run reported as failed
# (no "exit:" line, whatever the runtime's code).
x_give_up() {
  kill "$1" 2>/dev/null
  wait "$1"
  code=$?
  grep -v -E '^ *[0-9]+  ' "$2" >&2
  echo "x_driver: gave up; the runtime was ended, code $code"
  exit 1
}
