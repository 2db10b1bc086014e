#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; then builds again with
# ThreadSanitizer and with AddressSanitizer and UndefinedBehaviorSanitizer and runs the
# suite under each.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANE_WERROR=$werror -DKORVANE_BUILD_QT=ON -DKORVANE_BUILD_TESTS=ON -DKORVANE_BUILD_BENCH=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs" --timeout 300

cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANE_WERROR=$werror \
  -DKORVANE_SANITIZE=thread -DKORVANE_BUILD_QT=OFF -DKORVANE_BUILD_BENCH=OFF
cmake --build build-tsan -j "$jobs"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  ctest --test-dir build-tsan --output-on-failure -j "$jobs" --timeout 600

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANE_WERROR=$werror \
  -DKORVANE_SANITIZE=address,undefined -DKORVANE_BUILD_QT=ON -DKORVANE_BUILD_BENCH=OFF
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS="detect_leaks=1" UBSAN_OPTIONS="halt_on_error=1 print_stacktrace=1" \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" --timeout 600

# Bad input never crashes: the JSON reader and the loaders' rules under libFuzzer for a
# bounded time each.
scripts/fuzz.sh "${KORVANE_FUZZ_SECONDS:-30}"
