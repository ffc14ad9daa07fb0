#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang in build-fuzz (or $FUZZ_BUILD_DIR), runs each
# for a short, bounded time ($FUZZ_SECONDS, 30 by default) starting from its committed corpus, and
# replays every input of fuzz/regressions/. Exits non-zero when a target crashes or one of its
# properties breaks; the inputs that did it are kept in <build>/fuzz-artifacts/. The long
# campaign that deepens the corpus is scripts/fuzz-campaign.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${FUZZ_BUILD_DIR:-"$root/build-fuzz"}
seconds=${FUZZ_SECONDS:-30}
# One input that takes longer than this is a hang.
input_timeout_seconds=10
memory_limit_mb=2048
targets=(fuzz_number_syntax fuzz_inifile fuzz_display_format fuzz_table_reader fuzz_table_run
         fuzz_correction_file)

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build_dir" -G Ninja \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DTUMANIKA_FUZZ=ON -DBUILD_TESTING=OFF -DTUMANIKA_BUILD_BENCHMARKS=OFF
cmake --build "$build_dir" --target tumanika_fuzzers --parallel "$(nproc)"
# FUZZ_BUILD_ONLY=1: only the build (scripts/fuzz-campaign.sh runs the targets itself).
[[ ${FUZZ_BUILD_ONLY:-0} == 1 ]] && exit 0

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
artifacts="$build_dir/fuzz-artifacts"
rm -rf "$artifacts"
failed=0

for target in "${targets[@]}"; do
  binary="$build_dir/fuzz/$target"
  options=(-max_total_time="$seconds" -timeout="$input_timeout_seconds"
           -rss_limit_mb="$memory_limit_mb" -print_final_stats=1 -artifact_prefix="$work/$target-")
  dictionary="$root/fuzz/dictionaries/$target.dict"
  [[ -f $dictionary ]] && options+=(-dict="$dictionary")

  # New inputs go to a scratch folder; the committed corpus is only read.
  mkdir -p "$work/corpus-$target"
  echo "== $target: $seconds s on fuzz/corpus/$target"
  if ! "$binary" "${options[@]}" "$work/corpus-$target" \
       "$root/fuzz/corpus/$target" > "$work/$target.log" 2>&1; then
    echo "FAILED: $target"
    grep -E -A2 'PROPERTY BROKEN|ERROR: |runtime error' "$work/$target.log" || true
    tail -n 12 "$work/$target.log"
    mkdir -p "$artifacts"
    cp "$work/$target"-* "$artifacts/" 2>/dev/null || true
    failed=1
  else
    grep -E '^stat::(number_of_executed_units|average_exec_per_sec|new_units_added)' \
      "$work/$target.log" || true
  fi

  for input in "$root/fuzz/regressions/$target"/*; do
    [[ -f $input ]] || continue
    name="$target/$(basename "$input")"
    if "$binary" -timeout="$input_timeout_seconds" "$input" > "$work/replay.log" 2>&1; then
      echo "ok: $name"
    else
      echo "FAILED: $name"
      grep -E -A2 'PROPERTY BROKEN|ERROR: |runtime error' "$work/replay.log" || tail -n 20 "$work/replay.log"
      failed=1
    fi
  done
done

exit "$failed"
