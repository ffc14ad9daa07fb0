#!/usr/bin/env bash
# The web stage of the tests: installs what it needs from Debian (emscripten, chromium, and node
# with npm where there is none), the tests' one npm package (puppeteer-core, from the lock file:
# no browser is downloaded), builds the page for WebAssembly (the preset "web", in build-web or
# $WEB_BUILD_DIR), and runs the page's tests in chromium and the comparison of the WebAssembly
# core with the native build's (tumanika_agreement of build, or $BUILD_DIR) under node's test
# runner. It ends with one line: "Web stage: N tests passed, ...".
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
native_dir=${BUILD_DIR:-"$root/build"}
web_dir=${WEB_BUILD_DIR:-"$root/build-web"}
started=$(date +%s)

packages=(emscripten chromium)
command -v node > /dev/null || packages+=(nodejs)
command -v npm > /dev/null || packages+=(npm)
"$root/scripts/install-packages.sh" "${packages[@]}"
(cd "$root/web" && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error)
installed=$(date +%s)

mkdir -p "$web_dir"
cmake --preset web -B "$web_dir" > "$web_dir/configure.log" 2>&1 || {
  cat "$web_dir/configure.log" >&2
  exit 1
}
cmake --build "$web_dir" --parallel "$(nproc)"
if [[ ! -x $native_dir/web/tumanika_agreement ]]; then
  cmake --build "$native_dir" --target tumanika_agreement
fi
built=$(date +%s)

report=$(mktemp)
trap 'rm -f "$report"' EXIT
# The TAP report goes to the terminal as it comes and is kept for the counts below.
TUMANIKA_WEB_BUILD="$web_dir/web" TUMANIKA_NATIVE_AGREEMENT="$native_dir/web/tumanika_agreement" \
  node --test --test-reporter=tap "$root"/web/tests/*.test.mjs | tee "$report"
passed=$(sed -n 's/^# pass \([0-9]*\)$/\1/p' "$report")
skipped=$(sed -n 's/^# skipped \([0-9]*\)$/\1/p' "$report")
finished=$(date +%s)

wasm="$web_dir/web/site/tumanika_core.wasm"
site_bytes=0
site_gzipped=0
for file in "$web_dir"/web/site/*.{html,css,js,wasm}; do
  site_bytes=$((site_bytes + $(stat -c %s "$file")))
  site_gzipped=$((site_gzipped + $(gzip -9c "$file" | wc -c)))
done
echo "Web page: $((site_bytes / 1024)) KB, $((site_gzipped / 1024)) KB gzipped (the wasm" \
  "$(($(stat -c %s "$wasm") / 1024)) KB, $(($(gzip -9c "$wasm" | wc -c) / 1024)) KB gzipped)"
echo "Web stage: ${passed:-0} tests passed, 0 failed, ${skipped:-0} skipped; install" \
  "$((installed - started)) s, build $((built - installed)) s, tests $((finished - built)) s"
