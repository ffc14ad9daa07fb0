#!/usr/bin/env bash
# Builds everything and runs every test: the build and its tests first; then the page in the
# browser (scripts/test-web.sh: the core built for WebAssembly in build-web, the page's tests in
# chromium and the comparison of its texts with the native build's); then the same tests
# built with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan (or $ASAN_BUILD_DIR);
# then a short run of every fuzz target and the replay of the inputs that once broke one
# (scripts/fuzz-smoke.sh, in build-fuzz); then the Windows build under Wine
# (scripts/test-windows.sh, in build-windows or $WINDOWS_BUILD_DIR) when TUMANIKA_QT_MINGW names
# a Qt 6 for MinGW-w64 (a folder, or a .tar.xz of one), and a note that it was skipped otherwise.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-"$root/build"}
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

BUILD_DIR="$build_dir" "$root/scripts/build.sh"
ctest --test-dir "$build_dir" --output-on-failure --timeout 300 | tee "$logs/normal.log"

BUILD_DIR="$build_dir" "$root/scripts/test-web.sh" | tee "$logs/web.log"

# Slower under the sanitizers: each test keeps its own time limit, the others get twice as long.
asan_dir=${ASAN_BUILD_DIR:-"$root/build-asan"}
cmake -S "$root" -B "$asan_dir" -G Ninja -DTUMANIKA_SANITIZE=ON -DTUMANIKA_BUILD_BENCHMARKS=OFF
cmake --build "$asan_dir" --parallel "$(nproc)"
ctest --test-dir "$asan_dir" --output-on-failure --timeout 600 | tee "$logs/asan.log"

"$root/scripts/fuzz-smoke.sh"

windows_log=$logs/windows.log
: > "$windows_log"
if [[ -n ${TUMANIKA_QT_MINGW:-} ]]; then
  WINDOWS_BUILD_DIR=${WINDOWS_BUILD_DIR:-"$root/build-windows"} \
    "$root/scripts/test-windows.sh" "$TUMANIKA_QT_MINGW" | tee "$windows_log"
else
  echo "Windows stage skipped: no Qt 6 for MinGW-w64 given (set TUMANIKA_QT_MINGW to its folder"
  echo "or to a .tar.xz of it to cross-build for Windows and run the tests under Wine)"
fi

# One closing line for all stages: the tests of the builds and of the page (a stage that failed
# has stopped the script already, so every test counted here passed).
passed=0
skipped=0
for log in "$logs"/normal.log "$logs"/asan.log "$windows_log"; do
  count=$(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$log")
  not_run=$(grep -c '(Skipped)$' "$log" || true)
  passed=$((passed + ${count:-0} - not_run))
  skipped=$((skipped + not_run))
done
web_passed=$(sed -n 's/^Web stage: \([0-9]*\) tests passed.*/\1/p' "$logs/web.log")
passed=$((passed + ${web_passed:-0}))
echo "tests: $passed passed, 0 failed, $skipped skipped"
