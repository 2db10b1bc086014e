#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz and runs each for a bounded time.
# Usage: scripts/fuzz.sh [seconds per target]   (default 60)
# Each target's progress goes to build-fuzz/<target>.log, and one line per target,
# "<target> ok" or "<target> failed", to build-fuzz/results. A failing target's log tail
# is printed and its crash is left in build-fuzz/artifacts; the other targets run all the
# same, and the exit code is non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
targets=(json loaders)
rm -f build-fuzz/results
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKORVANE_BUILD_FUZZ=ON -DKORVANE_BUILD_TESTS=OFF -DKORVANE_BUILD_BENCH=OFF -DKORVANE_BUILD_QT=OFF
executables=()
for target in "${targets[@]}"; do executables+=("korvane_${target}_fuzz"); done
cmake --build build-fuzz -j "${KORVANE_JOBS:-$(nproc)}" --target "${executables[@]}"
mkdir -p build-fuzz/artifacts build-fuzz/json-corpus build-fuzz/loaders-corpus
printf '{"configs":[{"server":"1.2.3.4","server_port":8388,"remarks":"\xb1\xb8\xd7\xa2","timeout":5}]}' \
  >build-fuzz/json-corpus/configs.json
printf 'configs[0].remarks\n["\x81\\", "\\ud83d\\ude00", 1.5e-7, -0, true, null, {}]' \
  >build-fuzz/json-corpus/path-first.json
cp tests/data/* build-fuzz/loaders-corpus/ 2>/dev/null || true
cp tests/data/etc/hosts build-fuzz/loaders-corpus/hosts 2>/dev/null || true

: >build-fuzz/results
fuzz() {
  "build-fuzz/fuzz/korvane_$1_fuzz" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
    -rss_limit_mb=2048 -artifact_prefix=build-fuzz/artifacts/ "build-fuzz/$1-corpus"
}
failures=0
for target in "${targets[@]}"; do
  log=build-fuzz/$target.log
  echo "fuzz $target: ${seconds} s, progress in $log"
  if fuzz "$target" >"$log" 2>&1; then
    echo "$target ok" >>build-fuzz/results
    echo "fuzz $target: ok"
  else
    echo "$target failed" >>build-fuzz/results
    failures=$((failures + 1))
    echo "fuzz $target: failed; the end of $log:"
    tail -n 60 "$log" | sed 's/^/  /'
  fi
done
((failures == 0))
