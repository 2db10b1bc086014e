#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz and runs each for a bounded time.
# Usage: scripts/fuzz.sh [seconds per target]   (default 60; crashes are left in build-fuzz/artifacts)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKORVANE_BUILD_FUZZ=ON -DKORVANE_BUILD_TESTS=OFF -DKORVANE_BUILD_BENCH=OFF -DKORVANE_BUILD_QT=OFF
cmake --build build-fuzz --target korvane_json_fuzz korvane_loaders_fuzz
mkdir -p build-fuzz/artifacts build-fuzz/json-corpus build-fuzz/loaders-corpus
printf '{"configs":[{"server":"1.2.3.4","server_port":8388,"remarks":"\xb1\xb8\xd7\xa2","timeout":5}]}' \
  >build-fuzz/json-corpus/configs.json
printf 'configs[0].remarks\n["\x81\\", "\\ud83d\\ude00", 1.5e-7, -0, true, null, {}]' \
  >build-fuzz/json-corpus/path-first.json
cp tests/data/* build-fuzz/loaders-corpus/ 2>/dev/null || true
cp tests/data/etc/hosts build-fuzz/loaders-corpus/hosts 2>/dev/null || true
for target in json loaders; do
  build-fuzz/fuzz/korvane_${target}_fuzz -max_total_time="$seconds" -max_len=65536 -timeout=10 \
    -rss_limit_mb=2048 -artifact_prefix=build-fuzz/artifacts/ build-fuzz/${target}-corpus
done
