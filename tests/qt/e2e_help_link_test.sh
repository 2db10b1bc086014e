#!/usr/bin/env bash
# The real program on a virtual display opens its help page through the desktop's opener
# when the hint under the pages is clicked: a stand-in xdg-open on PATH records what it is
# given, which must be the help host's https page as one argument.
# usage: e2e_help_link_test.sh <korvane>
set -uo pipefail
source "$(dirname "$0")/e2e_lib.sh"

e2e_begin

install_stand_in_opener

start_program "$1" "帮助主机=help.example.org:8443"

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
