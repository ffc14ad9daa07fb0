#!/usr/bin/env bash
# Builds everything and runs every test: the build and its tests first; then the same tests
# built with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan (or $ASAN_BUILD_DIR);
# then a short run of every fuzz target and the replay of the inputs that once broke one
# (scripts/fuzz-smoke.sh, in build-fuzz).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-"$root/build"}
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

BUILD_DIR="$build_dir" "$root/scripts/build.sh"
ctest --test-dir "$build_dir" --output-on-failure --timeout 300 | tee "$logs/normal.log"

# Slower under the sanitizers: each test keeps its own time limit, the others get twice as long.
asan_dir=${ASAN_BUILD_DIR:-"$root/build-asan"}
cmake -S "$root" -B "$asan_dir" -G Ninja -DTUMANIKA_SANITIZE=ON -DTUMANIKA_BUILD_BENCHMARKS=OFF
cmake --build "$asan_dir" --parallel "$(nproc)"
ctest --test-dir "$asan_dir" --output-on-failure --timeout 600 | tee "$logs/asan.log"

"$root/scripts/fuzz-smoke.sh"

# One closing line for all stages: the tests of both builds (a stage that failed has stopped the
# script already, so every test counted here passed).
passed=0
skipped=0
for log in "$logs"/normal.log "$logs"/asan.log; do
  count=$(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$log")
  not_run=$(grep -c '(Skipped)$' "$log" || true)
  passed=$((passed + ${count:-0} - not_run))
  skipped=$((skipped + not_run))
done
echo "tests: $passed passed, 0 failed, $skipped skipped"
