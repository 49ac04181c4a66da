#!/usr/bin/env bash
# Runs one fuzz target: first every input of a past finding once, then a
# bounded fuzzing run from the committed seeds.
#   run-fuzz-target.sh BINARY SEED_DIR REGRESSION_DIR WORK_DIR SECONDS
# New inputs go to WORK_DIR/corpus, never into the committed seeds; a finding
# is kept as WORK_DIR/crash-* (or leak-*, timeout-*, oom-*) and fails the run.
set -euo pipefail
binary="$1" seeds="$2" regressions="$3" work="$4" seconds="$5"

mkdir -p "$work/corpus"
rm -f "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-*

# Kept apart from the seeds: they are large, and as seeds they would raise
# the input size the fuzzer works with for the whole run.
shopt -s nullglob
past=("$regressions"/*)
if [ ${#past[@]} -gt 0 ]; then
  echo "== replaying ${#past[@]} inputs of past findings"
  "$binary" -timeout=10 -rss_limit_mb=2048 "${past[@]}"
fi

echo "== fuzzing for ${seconds} s"
status=0
"$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$work/" "$work/corpus" "$seeds" || status=$?

if [ "$status" -ne 0 ]; then
  echo
  echo "Finding kept in: $(ls "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-* 2>/dev/null | tr '\n' ' ')"
  echo "Reproduce with: $binary <that file>   (see tests/fuzz/README.md)"
fi
exit "$status"
