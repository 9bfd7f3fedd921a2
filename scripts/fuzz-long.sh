#!/usr/bin/env bash
# Runs each fuzz target of a fuzz build for a set time. New inputs and any crash go to the
# target's work folder in the build tree, which later runs start from (fuzz/corpus/<target>
# holds the checked-in seeds). Usage: fuzz-long.sh BUILD SECONDS TARGET...
set -euo pipefail
build="$1"
seconds="$2"
shift 2
status=0
for target in "$@"; do
  work="$build/tests/fuzz/fuzz_${target}_work"
  mkdir -p "$work"
  echo "== fuzz_$target for ${seconds} s; corpus and findings in $work"
  "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=4096 \
    -artifact_prefix="$work/" -print_final_stats=1 "$work" "fuzz/corpus/${target,,}" || status=1
done
exit "$status"
