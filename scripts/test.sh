#!/usr/bin/env bash
# Builds everything and runs every test: the build and its tests first; then the same tests
# built with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan (or $ASAN_BUILD_DIR);
# then a short run of every fuzz target and the replay of the inputs that once broke one
# (scripts/fuzz-smoke.sh, in build-fuzz).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-"$root/build"}
BUILD_DIR="$build_dir" "$root/scripts/build.sh"
ctest --test-dir "$build_dir" --output-on-failure --timeout 300

# Slower under the sanitizers: each test keeps its own time limit, the others get twice as long.
asan_dir=${ASAN_BUILD_DIR:-"$root/build-asan"}
cmake -S "$root" -B "$asan_dir" -G Ninja -DTUMANIKA_SANITIZE=ON -DTUMANIKA_BUILD_BENCHMARKS=OFF
cmake --build "$asan_dir" --parallel "$(nproc)"
ctest --test-dir "$asan_dir" --output-on-failure --timeout 600

"$root/scripts/fuzz-smoke.sh"
