#!/usr/bin/env bash
# The real program on a virtual display with a tray host: it opens at 522 x 392, snaps
# back from 300 x 200, hides on a close request, comes back from the tray icon, and its
# tray menu's 退出 ends it with code 0 after saving the window size.
# usage: e2e_tray_test.sh <korvane> <send_close_request>
set -uo pipefail
source "$(dirname "$0")/e2e_lib.sh"
send_close=$2

e2e_begin trayer
start_tray_host
start_program "$1"
until_true sized "$window" 522x392 || fail "the window opened at $(size_of "$window"), not 522x392"
echo "window $window opened at 522x392"

xdotool windowsize "$window" 300 200
sleep 0.5
until_true sized "$window" 522x392 || fail "after a resize to 300x200 the window is $(size_of "$window")"
echo "a resize to 300x200 snapped back to 522x392"

"$send_close" "$window" || fail "the close request could not be sent"
until_true unmapped "$window" || fail "a close request left the window shown"
sleep 0.3
running || fail "a close request ended the program"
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
until_true tray_icon >/dev/null || fail "no tray icon in the tray host"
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
expect_clean_end "退出"
expect_saved_size 522 392
