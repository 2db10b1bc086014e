#!/usr/bin/env bash
# Makes docs/main-window.png: the main window as it opens, on a virtual display (Xvfb),
# from a program folder of its own so that no saved window size applies.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/virtual-display.sh
build="${KORVANE_BUILD_DIR:-build}"
if [ ! -x "$build"/main/korvane ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANE_BUILD_QT=ON >/dev/null
  cmake --build "$build" -j "$(nproc)" --target korvane
fi

work=$(mktemp -d)
pids=()
trap 'stop_started "$work"' EXIT

start_virtual_display 1024x768 "$work" || { echo "Xvfb did not start" >&2; exit 1; }
unset DBUS_SESSION_BUS_ADDRESS

mkdir "$work/program"
cp "$build"/main/korvane "$work/program/"
"$work/program/korvane" >/dev/null 2>&1 &
pids+=($!)
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Korvane( v|$)' | head -n1)
sleep 0.5
mkdir -p docs
import -window "$window" docs/main-window.png
echo "docs/main-window.png"
