#!/usr/bin/env bash
# Builds the program and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-"$root/build"}
BUILD_DIR="$build_dir" "$root/scripts/build.sh"
exec "$build_dir/app/tumanika"
