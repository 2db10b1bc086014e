#!/usr/bin/env bash
# The real program on a virtual display copies from its list's context menu: the first
# row's address, and once the row is pinged its results, read back from the clipboard
# with xclip while the program runs. The remark is Chinese, so the text crosses the code
# page twice. The times are whatever this machine's loopback answers ("*" where echoes
# are not allowed); everything around them is pinned.
# usage: e2e_clipboard_test.sh <korvane>
set -uo pipefail
source "$(dirname "$0")/e2e_lib.sh"
# The window names and patterns below are UTF-8, whatever locale the test runs in.
export LC_ALL=C.UTF-8

e2e_begin xclip

mkdir "$work/data"
printf '%s' '{"configs":[{"server":"127.0.0.1","remarks":"测试 节点"}]}' >"$work/data/gui-config.json"

# The program reopens its remembered ShadowSocks file at start-up.
start_program "$1" "SS文件名=$work/data/gui-config.json"

# On the tab control at (4, 8): 超级列表框_ss at (8, 64) with its first row below the
# header, and 按钮_ss_ping at (427, 64), 65 x 30. The ShadowSocks page is shown first.
first_row=(100 101)
ping_button=(463 87)

notice_box() { xdotool search --onlyvisible --name '^信息：$' | head -n1; }
# Any other window of the program that shows is the popup menu.
list_menu() {
  local id box
  box=$(notice_box)
  for id in $(xdotool search --onlyvisible --classname korvane); do
    [ "$id" = "$window" ] || [ "$id" = "$box" ] || { echo "$id"; return 0; }
  done
  return 1
}
no_menu() { ! list_menu >/dev/null; }

# choose ITEM: right-clicks the first row and clicks item ITEM (0-based) of the five that
# the ShadowSocks list's menu shows; a disabled item leaves the menu open, so it is closed.
choose() {
  xdotool mousemove --window "$window" "${first_row[@]}" click 3
  until_true list_menu >/dev/null || return 1
  local menu width height
  menu=$(list_menu)
  read -r width height < <(size_of "$menu" | tr x ' ')
  xdotool mousemove --window "$menu" $((width / 2)) $((height * (2 * $1 + 1) / 10)) click 1
  sleep 0.2
  list_menu >/dev/null && xdotool key Escape
  until_true no_menu
}

clipboard() { xclip -o -selection clipboard 2>/dev/null; }

# copied ITEM PATTERN: ITEM put a text there (UTF-8, as the clipboard gives it) that the
# extended regular expression PATTERN matches whole, line breaks and all.
copied() {
  : | xclip -i -selection clipboard
  choose "$1" || return 1
  sleep 0.2
  local text
  IFS= read -r -d '' text < <(clipboard)
  [[ $text =~ ^$2$ ]]
}

# The loader may not have run yet: until it has, the Ping button is disabled and no menu opens.
until_true copied 2 '127\.0\.0\.1' || fail "复制当前IP did not copy 127.0.0.1; the clipboard holds '$(clipboard)'"
echo "复制当前IP copied 127.0.0.1"

# Where this machine allows no echoes, the first ping says so in a box, which goes first.
dismiss_notice() {
  local box
  box=$(notice_box)
  [ -n "$box" ] || return 0
  xdotool windowfocus --sync "$box" key Return
  return 1
}
xdotool mousemove --window "$window" "${ping_button[@]}" click 1
sleep 0.5
until_true dismiss_notice || fail "the notice box did not close"
cell='(\*|[0-9]+ms)'
result="IP：127\.0\.0\.1"$'\r\n'"备注：测试 节点"$'\r\n'"Ping：$cell/$cell/$cell"
# 复制Ping结果 stays disabled while the first Ping cell reads "0".
until_true copied 3 "$result" ||
  fail "复制Ping结果 did not copy the row's results; the clipboard holds: $(clipboard | od -c)"
echo "复制Ping结果 copied the row's three lines, CR LF between them: $(clipboard | tail -n1)"

kill -TERM "$program"
expect_clean_end "SIGTERM"
