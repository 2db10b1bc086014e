#!/usr/bin/env bash
# Installs what is missing, builds (in build/, or $KORVANE_BUILD_DIR) and starts Korvane.
# Where there is no display (no DISPLAY or WAYLAND_DISPLAY, as on a server) it starts the
# program on a virtual display, Xvfb with trayer as the tray host, saves a screenshot once
# the window is up and prints its path; Ctrl+C ends it there.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/virtual-display.sh
build="${KORVANE_BUILD_DIR:-build}"
scripts/install-deps.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANE_BUILD_QT=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target korvane
program="$PWD/$build/main/korvane"

if [ "$(id -u)" -eq 0 ]; then
  if setcap cap_net_raw+ep "$program"; then
    echo "Running as root: granted the built program CAP_NET_RAW (setcap cap_net_raw+ep $program)."
  else
    echo "Could not grant CAP_NET_RAW to $program; pings need root or a wider net.ipv4.ping_group_range."
  fi
else
  echo "Pings need CAP_NET_RAW (sudo setcap cap_net_raw+ep $program) or" \
    "sudo sysctl -w net.ipv4.ping_group_range=\"0 2147483647\" unless this system allows them already."
fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  echo "Korvane runs until 退出 or Ctrl+C."
  exec "$program"
fi

work=$(mktemp -d)
pids=()
trap 'stop_started "$work"' EXIT
trap 'exit 130' INT TERM

start_virtual_display 1280x800 "$work" || { echo "Xvfb did not start" >&2; exit 1; }
trayer --edge top --align right --widthtype pixel --width 120 --heighttype pixel --height 24 \
  >/dev/null 2>&1 &
pids+=($!)

"$program" &
program_pid=$!
pids+=("$program_pid")
timeout 30 xdotool search --sync --onlyvisible --name '^Korvane( v|$)' >/dev/null ||
  { echo "the window did not appear" >&2; exit 1; }
sleep 0.5
shot="$PWD/$build/korvane-screenshot.png"
import -window root "$shot"
echo "Korvane runs on the virtual display $DISPLAY (no display was set)."
echo "Screenshot: $shot"
echo "Ctrl+C ends it."
wait "$program_pid"
