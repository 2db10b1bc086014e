#!/usr/bin/env bash
# The real program on a virtual display opens its help page through the desktop's opener
# when the hint under the pages is clicked: a stand-in xdg-open on PATH records what it is
# given, which must be the help host's https page as one argument.
# usage: e2e_help_link_test.sh <korvane>
set -uo pipefail
source "$(dirname "$0")/e2e_lib.sh"

e2e_begin

mkdir "$work/bin"
cat >"$work/bin/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$@" >"$work/opened.args"
printf '%s' "\$#" >"$work/opened.count.new"
mv "$work/opened.count.new" "$work/opened.count"
EOF
chmod +x "$work/bin/xdg-open"

mkdir "$work/program"
cp "$1" "$work/program/korvane"
printf '[设置]\r\n帮助主机=help.example.org:8443\r\n' | iconv -f UTF-8 -t GB18030 >"$work/program/config.ini"
PATH="$work/bin:$PATH" "$work/program/korvane" >"$work/korvane.log" 2>&1 &
program=$!
pids+=("$program")
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Korvane( v|$)' | head -n1)
[ -n "$window" ] || fail "no window named Korvane appeared; $(cat "$work/korvane.log")"

# 透明标签4 stands at (8, 332), 496 x 24, under the tab control.
click_hint() {
  xdotool mousemove --window "$window" 40 344 click 1
  sleep 0.2
  [ -s "$work/opened.count" ]
}
until_true click_hint || fail "a click on the hint called no opener; $(cat "$work/korvane.log")"

count=$(cat "$work/opened.count")
[ "$count" = 1 ] || fail "the opener got $count arguments: $(cat "$work/opened.args")"
url=$(cat "$work/opened.args")
[ "$url" = "https://help.example.org:8443/korvane/" ] || fail "the opener got $url"
echo "the opener got one argument, the help page: $url"

kill -TERM "$program"
expect_clean_end "SIGTERM"
