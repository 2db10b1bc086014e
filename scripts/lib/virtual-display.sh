# shellcheck shell=bash
# Sourced by the scripts that show the program without a real display.
# start_virtual_display SIZE WORKDIR: starts Xvfb on a free display (SIZE like 1280x800),
# exports DISPLAY, appends the server's pid to the array `pids`; returns 1 with the
# server's log on standard error when it does not come up.
start_virtual_display() {
  local size=$1 work=$2
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  if [ ! -s "$work/display" ]; then
    cat "$work/xvfb.log" >&2
    return 1
  fi
  DISPLAY=":$(head -n1 "$work/display")"
  export DISPLAY
  export QT_QPA_PLATFORM=xcb
}

# stop_started WORKDIR: ends every process in `pids` and removes WORKDIR.
stop_started() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$1"
}
