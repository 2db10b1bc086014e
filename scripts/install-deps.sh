#!/usr/bin/env bash
# Installs what building, running and testing Korvane needs on Debian 12, and nothing
# that is already there. Installing needs root: it uses sudo when run as another user.
set -euo pipefail
packages=(
  # the build, the unit tests and the benchmarks
  build-essential cmake ninja-build pkg-config git
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libcurl4-openssl-dev libpcre2-dev libre2-dev libcpp-httplib-dev
  # the fuzz targets (libFuzzer) and the sanitizer builds
  clang libclang-rt-14-dev
  # the window, and Xlib for the end-to-end tests' close-request helper
  qt6-base-dev qt6-base-dev-tools libgl-dev libx11-dev fonts-wqy-microhei
  # xdg-open: the program opens folders and web pages with it
  xdg-utils
  # the virtual display of the end-to-end tests, run.sh and screenshot.sh: Xvfb, the
  # tray host, xdotool, xwininfo, import and the clipboard
  xvfb xauth trayer xdotool x11-utils imagemagick xclip
  # the echo tests' network namespaces (ip, sysctl), setcap in run.sh, a ping to compare,
  # and nft for the trace tests' router that keeps its time-exceeded messages
  iproute2 procps libcap2-bin iputils-ping nftables
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
((${#missing[@]})) || exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "needs root to install: ${missing[*]}; run it as root or install sudo" >&2
    exit 1
  fi
  sudo=(sudo)
fi
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
