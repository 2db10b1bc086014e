#!/usr/bin/env bash
# The real program on a virtual display opens the folder of its ShadowSocks file through
# the desktop's opener: a stand-in xdg-open on PATH records what it is given. The folder's
# name holds shell syntax and 籠, whose second byte in code page 936 is "\"; it must arrive
# as one argument that names exactly that folder, and nothing in it may have run.
# usage: e2e_open_folder_test.sh <korvane>
set -uo pipefail
source "$(dirname "$0")/e2e_lib.sh"

e2e_begin

install_stand_in_opener

folder="$work/"'籠 $(touch x);a b'
mkdir "$folder"
printf '%s' '{"configs":[{"server":"1.2.3.4","remarks":"r"}]}' >"$folder/gui-config.json"

# The program reopens its remembered ShadowSocks file at start-up, which enables 打开目录.
start_program "$1" "SS文件名=$folder/gui-config.json"

# 按钮_ss_打开目录 stands at (427, 208) on the tab control at (4, 8), 65 x 30; the ShadowSocks
# page is the first one shown. It is disabled until the loader has run, so press until
# the opener is called.
press_open_folder() {
  xdotool mousemove --window "$window" 463 231 click 1
  sleep 0.2
  [ -s "$work/opened.count" ]
}
until_true press_open_folder || fail "打开目录 called no opener; $(cat "$work/korvane.log")"

count=$(cat "$work/opened.count")
[ "$count" = 1 ] || fail "the opener got $count arguments: $(cat "$work/opened.args")"
url=$(head -n1 "$work/opened.args")
case "$url" in
  file://*) ;;
  *) fail "the opener got $url, not a file address" ;;
esac
path=${url#file://}
path=$(printf '%b' "${path//%/\\x}")
[ "${path%/}" = "$folder" ] || fail "the opener got $url, which names $path, not $folder"
echo "the opener got one argument naming the folder: $url"

[ -z "$(find "$work" -name x)" ] || fail "the folder's name ran as a command: $(find "$work" -name x)"
echo "nothing in the folder's name ran"

kill -TERM "$program"
expect_clean_end "SIGTERM"
