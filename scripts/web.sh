#!/usr/bin/env bash
# Builds the page in the browser (the core for WebAssembly with Debian's emscripten, installed
# when missing; the preset "web", in build-web or $WEB_BUILD_DIR) and serves its folder on
# 127.0.0.1, printing the address. The port is 8000, or the one given as the first argument.
# Ctrl+C ends the server.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
web_dir=${WEB_BUILD_DIR:-"$root/build-web"}
port=${1:-8000}
if [[ ! $port =~ ^[0-9]+$ ]]; then
  echo "usage: $0 [PORT]" >&2
  exit 2
fi

"$root/scripts/install-packages.sh" emscripten python3
cmake --preset web -B "$web_dir" > /dev/null
cmake --build "$web_dir" --parallel "$(nproc)"
site="$web_dir/web/site"
echo "Tumanika in the browser: http://127.0.0.1:$port/ (the folder $site; Ctrl+C ends it)"
echo "The same page in one file, for opening from disk: $web_dir/web/tumanika.html"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
