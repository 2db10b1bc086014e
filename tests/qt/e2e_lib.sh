# shellcheck shell=bash
# Sourced by the end-to-end tests of the real program on a virtual display. Each test
# runs in a work folder of its own, which goes with everything started in it when the
# test ends; a missing tool or display skips the test (exit 77).
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/virtual-display.sh"

skip() {
  echo "SKIP: $*"
  exit 77
}
fail() {
  echo "FAIL: $*"
  exit 1
}

# e2e_begin TOOL...: checks the tools, starts Xvfb and sets `work` and `pids`.
e2e_begin() {
  local tool
  for tool in Xvfb xdotool xwininfo iconv "$@"; do
    command -v "$tool" >/dev/null || skip "$tool is missing (scripts/install-deps.sh installs it)"
  done
  work=$(mktemp -d)
  pids=()
  trap 'stop_started "$work"' EXIT
  start_virtual_display 1280x800 "$work" 2>"$work/xvfb.err" || skip "Xvfb did not start: $(cat "$work/xvfb.err")"
  unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
}

start_tray_host() {
  trayer --edge top --align right --widthtype pixel --width 120 --heighttype pixel --height 24 \
    >"$work/trayer.log" 2>&1 &
  pids+=($!)
  sleep 0.5
}

# start_program KORVANE [SETTINGS]: runs a copy in a program folder of its own, so that
# config.ini lands there, with SETTINGS (key=value lines of 设置, as UTF-8) written into
# it first; sets `program` (its pid) and `window` (the id of its main window). The
# program finds a stand-in opener first on PATH where one was installed.
start_program() {
  mkdir "$work/program"
  cp "$1" "$work/program/korvane"
  if [ -n "${2:-}" ]; then
    printf '[设置]\r\n%s\r\n' "$2" | iconv -f UTF-8 -t GB18030 >"$work/program/config.ini"
  fi
  PATH="$work/bin:$PATH" "$work/program/korvane" >"$work/korvane.log" 2>&1 &
  program=$!
  pids+=("$program")
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Korvane( v|$)' | head -n1)
  [ -n "$window" ] || fail "no window named Korvane appeared; $(cat "$work/korvane.log")"
}

# A stand-in xdg-open in $work/bin that records its arguments, one a line, in
# $work/opened.args and their number in $work/opened.count, written last.
install_stand_in_opener() {
  mkdir -p "$work/bin"
  cat >"$work/bin/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$@" >"$work/opened.args"
printf '%s' "\$#" >"$work/opened.count.new"
mv "$work/opened.count.new" "$work/opened.count"
EOF
  chmod +x "$work/bin/xdg-open"
}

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
running() { kill -0 "$program" 2>/dev/null; }

# expect_clean_end WHAT: the program ends within 10 s, with code 0.
expect_clean_end() {
  for _ in $(seq 100); do running || break; sleep 0.1; done
  running && fail "$1 did not end the program"
  wait "$program"
  local code=$?
  [ "$code" -eq 0 ] || fail "$1 ended the program with code $code; $(cat "$work/korvane.log")"
  echo "$1 ended the program with code 0"
}

# expect_saved_size WIDTH HEIGHT: config.ini in the program folder holds that window size.
expect_saved_size() {
  local config
  config=$(iconv -f GB18030 -t UTF-8 "$work/program/config.ini" | tr -d "\r") ||
    fail "no config.ini in the program folder"
  grep -qx "窗口宽度=$1" <<<"$config" || fail "config.ini lacks the width $1: $config"
  grep -qx "窗口高度=$2" <<<"$config" || fail "config.ini lacks the height $2: $config"
  echo "config.ini holds the window size $1x$2"
}
