#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; then builds again with
# ThreadSanitizer and with AddressSanitizer and UndefinedBehaviorSanitizer and runs the
# suite under each; then runs the fuzz targets. Each phase opens with a banner; the run
# ends with a table of what every phase gave, also when a failing phase stops it early.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/test-summary.sh
summary_plan=(build tests "TSan build" "TSan tests" "ASan build" "ASan tests" fuzz)
jobs=${KORVANE_JOBS:-$(nproc)}
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON

# build_phase NAME DIR CMAKE-OPTIONS...
build_phase() {
  local name=$1 dir=$2 status=0
  shift 2
  phase_banner "$name"
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANE_WERROR=$werror "$@" &&
    cmake --build "$dir" -j "$jobs" || status=$?
  record_outcome "$name" "$status"
  return "$status"
}

# test_phase NAME DIR TIMEOUT: ctest's output goes to the terminal and to DIR/ctest.log,
# which gives the counts.
test_phase() {
  local name=$1 dir=$2 status=0 passed failed skipped
  phase_banner "$name"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout "$3" 2>&1 |
    tee "$dir/ctest.log" || status=$?
  read -r passed failed skipped < <(ctest_counts "$dir/ctest.log")
  record_phase "$name" "$passed" "$failed" "$skipped"
  return "$status"
}

# fuzz_phase SECONDS: a row per target from the results scripts/fuzz.sh leaves, or one
# for the fuzz build where it stopped before running any.
fuzz_phase() {
  local status=0 target outcome
  phase_banner fuzz
  scripts/fuzz.sh "$1" || status=$?
  if [ -s build-fuzz/results ]; then
    while read -r target outcome; do
      if [ "$outcome" = ok ]; then
        record_outcome "fuzz $target" 0
      else
        record_outcome "fuzz $target" 1
      fi
    done <build-fuzz/results
  else
    record_outcome "fuzz build" "$status"
  fi
  return "$status"
}

scripts/install-deps.sh
trap 'print_summary $?' EXIT

build_phase build build -DKORVANE_BUILD_QT=ON -DKORVANE_BUILD_TESTS=ON -DKORVANE_BUILD_BENCH=ON
test_phase tests build 300

build_phase "TSan build" build-tsan -DKORVANE_SANITIZE=thread -DKORVANE_BUILD_QT=OFF \
  -DKORVANE_BUILD_BENCH=OFF
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/tsan.supp" test_phase "TSan tests" build-tsan 600

build_phase "ASan build" build-asan -DKORVANE_SANITIZE=address,undefined -DKORVANE_BUILD_QT=ON \
  -DKORVANE_BUILD_BENCH=OFF
ASAN_OPTIONS="detect_leaks=1" UBSAN_OPTIONS="halt_on_error=1 print_stacktrace=1" \
  test_phase "ASan tests" build-asan 600

# Bad input never crashes: the JSON reader and the loaders' rules under libFuzzer for a
# bounded time each.
fuzz_phase "${KORVANE_FUZZ_SECONDS:-30}"
