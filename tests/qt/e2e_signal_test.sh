#!/usr/bin/env bash
# The real program on a virtual display with a tray host ends on SIGTERM as through its
# tray menu's 退出: with code 0, after saving the window size.
# usage: e2e_signal_test.sh <korvane>
set -uo pipefail
source "$(dirname "$0")/e2e_lib.sh"

e2e_begin trayer
start_tray_host
start_program "$1"
until_true sized "$window" 522x392 || fail "the window opened at $(size_of "$window"), not 522x392"
echo "window $window opened at 522x392"

kill -TERM "$program"
expect_clean_end "SIGTERM"
expect_saved_size 522 392
