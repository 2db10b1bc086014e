#!/usr/bin/env bash
# Installs what building, running and testing Korvane needs on Debian 12, and nothing
# that is already there.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev
  xvfb xauth xdotool trayer x11-utils imagemagick fonts-wqy-microhei
  libcurl4-openssl-dev libpcre2-dev libre2-dev libcpp-httplib-dev
  iproute2 iputils-ping libcap2-bin xclip
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
