#!/usr/bin/env bash
# A long fuzzing campaign of every target of fuzz/: builds them as scripts/fuzz-smoke.sh does,
# runs all of them at once ($FUZZ_CAMPAIGN_SECONDS each, 1800 by default; one fuzzing process
# per target) from the committed corpus, and then
#   - merges what they found into fuzz/corpus/<target>/, minimised to the edges reached;
#   - keeps every input that crashed, hung or ran out of memory in fuzz/regressions/<target>/
#     (each is to be mended before it is committed: scripts/fuzz-smoke.sh replays them all);
#   - prints each target's executions and coverage at the start and the end of the campaign.
# The logs stay in $FUZZ_CAMPAIGN_DIR (a fresh folder by default, printed at the start);
# $FUZZ_CAMPAIGN_TARGETS names some of the targets instead of all (space-separated).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${FUZZ_BUILD_DIR:-"$root/build-fuzz"}
seconds=${FUZZ_CAMPAIGN_SECONDS:-1800}
work=${FUZZ_CAMPAIGN_DIR:-$(mktemp -d -t fuzz-campaign.XXXXXX)}
input_timeout_seconds=10
memory_limit_mb=2048
# Inputs up to this long: a few rows of a station's table, a long header, a preamble.
max_input_bytes=16384
targets=(fuzz_number_syntax fuzz_inifile fuzz_display_format fuzz_table_reader fuzz_table_run
         fuzz_correction_file)
if [[ -n ${FUZZ_CAMPAIGN_TARGETS:-} ]]; then
  read -r -a targets <<< "$FUZZ_CAMPAIGN_TARGETS"
fi

FUZZ_BUILD_ONLY=1 "$root/scripts/fuzz-smoke.sh"
echo "campaign of $seconds s per target in $work"

pids=()
for target in "${targets[@]}"; do
  mkdir -p "$work/$target/corpus" "$work/$target/crashes"
  cp -r "$root/fuzz/corpus/$target/." "$work/$target/corpus/"
  options=(-fork=1 -ignore_crashes=1 -max_total_time="$seconds" -timeout="$input_timeout_seconds"
           -rss_limit_mb="$memory_limit_mb" -max_len="$max_input_bytes"
           -artifact_prefix="$work/$target/crashes/")
  dictionary="$root/fuzz/dictionaries/$target.dict"
  [[ -f $dictionary ]] && options+=(-dict="$dictionary")
  "$build_dir/fuzz/$target" "${options[@]}" "$work/$target/corpus" > "$work/$target.log" 2>&1 &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do
  wait "$pid" || status=1
done

for target in "${targets[@]}"; do
  binary="$build_dir/fuzz/$target"
  merged="$work/$target/merged"
  rm -rf "$merged" && mkdir -p "$merged"
  "$binary" -merge=1 -use_counters=0 -use_value_profile=0 -timeout="$input_timeout_seconds" \
    -rss_limit_mb="$memory_limit_mb" -artifact_prefix="$work/$target/merge-" \
    "$merged" "$root/fuzz/corpus/$target" \
    "$work/$target/corpus" > "$work/$target-merge.log" 2>&1
  rm -rf "$root/fuzz/corpus/$target"
  mkdir -p "$root/fuzz/corpus/$target"
  cp "$merged"/* "$root/fuzz/corpus/$target/" 2>/dev/null || true

  found=0
  for input in "$work/$target/crashes"/*; do
    [[ -f $input ]] || continue
    mkdir -p "$root/fuzz/regressions/$target"
    cp "$input" "$root/fuzz/regressions/$target/"
    found=$((found + 1))
  done
  # The fork mode's progress lines: "#EXECUTIONS: cov: C ft: F corp: N exec/s ...".
  first=$(grep -m1 -E '^#[0-9]+: cov:' "$work/$target.log" || true)
  last=$(grep -E '^#[0-9]+: cov:' "$work/$target.log" | tail -n1 || true)
  echo "== $target: $(ls "$root/fuzz/corpus/$target" | wc -l) corpus inputs, $found kept in" \
       "fuzz/regressions/$target"
  echo "   start: ${first:-?}"
  echo "   end:   ${last:-?}"
  [[ $found -eq 0 ]] || status=1
done
exit "$status"
