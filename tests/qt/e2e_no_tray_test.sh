#!/usr/bin/env bash
# The real program on a virtual display without a tray host: the window could not come
# back from a tray, so a close request ends the program with code 0 after saving the
# window size.
# usage: e2e_no_tray_test.sh <korvane> <send_close_request>
set -uo pipefail
source "$(dirname "$0")/e2e_lib.sh"
send_close=$2

e2e_begin
start_program "$1"
until_true sized "$window" 522x392 || fail "the window opened at $(size_of "$window"), not 522x392"
echo "window $window opened at 522x392 with no tray host"

"$send_close" "$window" || fail "the close request could not be sent"
expect_clean_end "a close request"
expect_saved_size 522 392
