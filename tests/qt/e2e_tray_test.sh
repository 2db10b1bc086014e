#!/usr/bin/env bash
# The real program on a virtual display with a tray host: it opens at 522 x 392, snaps
# back from 300 x 200, hides on a close request, comes back from the tray icon, and its
# tray menu's 退出 ends it with code 0 after saving the window size.
# usage: e2e_tray_test.sh <korvane> <send_close_request>
set -uo pipefail
korvane=$1
send_close=$2

skip() {
  echo "SKIP: $*"
  exit 77
}
fail() {
  echo "FAIL: $*"
  exit 1
}
for tool in Xvfb trayer xdotool xwininfo iconv; do
  command -v "$tool" >/dev/null || skip "$tool is missing (scripts/install-deps.sh installs it)"
done

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and names it on the descriptor it is given.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || skip "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"
unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

trayer --edge top --align right --widthtype pixel --width 120 --heighttype pixel --height 24 \
  >"$work/trayer.log" 2>&1 &
pids+=($!)
sleep 0.5

# A program folder of its own, so that config.ini lands there.
mkdir "$work/program"
cp "$korvane" "$work/program/korvane"
"$work/program/korvane" >"$work/korvane.log" 2>&1 &
program=$!

until_true() {
  for _ in $(seq 100); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
size_of() { xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
mapped() { xwininfo -id "$1" | grep -q "IsViewable"; }
unmapped() { xwininfo -id "$1" | grep -q "IsUnMapped"; }
sized() { [ "$(size_of "$1")" = "$2" ]; }

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Korvane$' | head -n1)
[ -n "$window" ] || fail "no window named Korvane appeared; $(cat "$work/korvane.log")"
until_true sized "$window" 522x392 || fail "the window opened at $(size_of "$window"), not 522x392"
echo "window $window opened at 522x392"

xdotool windowsize "$window" 300 200
sleep 0.5
until_true sized "$window" 522x392 || fail "after a resize to 300x200 the window is $(size_of "$window")"
echo "a resize to 300x200 snapped back to 522x392"

"$send_close" "$window" || fail "the close request could not be sent"
until_true unmapped "$window" || fail "a close request left the window shown"
sleep 0.3
kill -0 "$program" 2>/dev/null || fail "a close request ended the program"
echo "a close request hid the window; the program runs on"

tray_icon() {
  for id in $(xdotool search --classname korvane); do
    [ "$id" = "$window" ] && continue
    local size
    size=$(size_of "$id")
    [ "${size%x*}" -gt 1 ] && [ "${size%x*}" -le 64 ] && mapped "$id" && echo "$id" && return 0
  done
  return 1
}
icon=$(until_true tray_icon) || fail "no tray icon in the tray host"
icon=$(tray_icon)
xdotool mousemove --window "$icon" 10 10 click 1
until_true mapped "$window" || fail "a click on the tray icon did not show the window"
echo "a click on the tray icon brought the window back"

xdotool mousemove --window "$icon" 10 10 click 3
tray_menu() {
  for id in $(xdotool search --onlyvisible --classname korvane); do
    [ "$id" = "$window" ] || [ "$id" = "$icon" ] || { echo "$id"; return 0; }
  done
  return 1
}
until_true tray_menu >/dev/null || fail "a right click on the tray icon opened no menu"
menu=$(tray_menu)
read -r menu_width menu_height < <(size_of "$menu" | tr x ' ')
# The menu holds 显示, a separator and 退出, the last item at its bottom.
xdotool mousemove --window "$menu" $((menu_width / 2)) $((menu_height - 8)) click 1
for _ in $(seq 100); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
kill -0 "$program" 2>/dev/null && fail "退出 did not end the program"
wait "$program"
code=$?
[ "$code" -eq 0 ] || fail "the program ended with code $code"
echo "退出 ended the program with code 0"

config=$(iconv -f GB18030 -t UTF-8 "$work/program/config.ini" | tr -d "\r") || fail "no config.ini in the program folder"
grep -qx "窗口宽度=522" <<<"$config" || fail "config.ini lacks the width: $config"
grep -qx "窗口高度=392" <<<"$config" || fail "config.ini lacks the height: $config"
echo "config.ini holds the window size"
