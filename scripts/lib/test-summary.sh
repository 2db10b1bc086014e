# shellcheck shell=bash
# Sourced by scripts/test.sh: a banner per phase, and the table of what each phase gave.
# Rows go into the arrays below; print_summary writes them out, also when a failing phase
# has stopped the run, and names the phases of `summary_plan` that never began.
summary_plan=()
summary_phases=()
summary_passed=()
summary_failed=()
summary_skipped=()

phase_banner() {
  printf '\n==== %s ====\n\n' "$1"
}

# record_phase NAME PASSED FAILED SKIPPED
record_phase() {
  summary_phases+=("$1")
  summary_passed+=("$2")
  summary_failed+=("$3")
  summary_skipped+=("$4")
}

# record_outcome NAME STATUS: a phase that only works or does not (a build, a fuzz target).
record_outcome() {
  if [ "$2" -eq 0 ]; then
    record_phase "$1" ok - -
  else
    record_phase "$1" - failed -
  fi
}

# ctest_counts LOG: "passed failed skipped" from ctest's output, "? ? ?" where it has no
# result line (ctest itself broke off). ctest counts a skipped test among the passed ones
# and leaves a disabled one out of its total; both are listed under "did not run". A test
# that could not be started ("Not Run") is among ctest's failures.
ctest_counts() {
  awk '
    { gsub(/\033\[[0-9;]*m/, "") }
    /tests passed, [0-9]+ tests failed out of [0-9]+/ {
      for (i = 1; i <= NF; i++) {
        if ($i == "failed" && $(i + 1) == "out") failed = $(i - 2)
        if ($i == "of") total = $(i + 1)
      }
      found = 1
    }
    /^No tests were found/ { found = 1 }
    /^The following tests did not run:/ { listing = 1; next }
    listing && /^[ \t]*[0-9]+ - .*\(Skipped\)[ \t]*$/ { skipped++; next }
    listing && /^[ \t]*[0-9]+ - .*\(Disabled\)[ \t]*$/ { disabled++; next }
    listing && !/^[ \t]*[0-9]+ - / { listing = 0 }
    END {
      if (!found) { print "? ? ?"; exit }
      print total - failed - skipped, failed + 0, skipped + disabled
    }
  ' "$1"
}

# began PHASE: whether a row is PHASE or one of its parts ("fuzz json" of "fuzz").
began() {
  local row
  for row in "${summary_phases[@]}"; do
    [ "$row" = "$1" ] || [ "${row#"$1 "}" != "$row" ] && return 0
  done
  return 1
}

# print_summary STATUS: the table, then one line on how the run ended.
print_summary() {
  local status=$1 i phase
  ((${#summary_phases[@]})) || return 0
  phase_banner summary
  printf '%-16s %8s %8s %8s\n' phase passed failed skipped
  for i in "${!summary_phases[@]}"; do
    printf '%-16s %8s %8s %8s\n' "${summary_phases[i]}" "${summary_passed[i]}" \
      "${summary_failed[i]}" "${summary_skipped[i]}"
  done
  for phase in "${summary_plan[@]}"; do
    began "$phase" || printf '%-16s %s\n' "$phase" "did not run"
  done
  echo
  if [ "$status" -eq 0 ]; then
    echo "Every phase passed."
  else
    echo "The run failed (exit code $status)."
  fi
}
