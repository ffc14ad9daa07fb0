#!/usr/bin/env bash
# Builds the program alone (not the tests, benchmarks or the command-line tool) and starts it;
# arguments go to the program (./scripts/run.sh --help). The build folder is the one that
# scripts/test.sh uses, which builds the rest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-"$root/build"}
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build_dir" -G Ninja
cmake --build "$build_dir" --target tumanika --parallel "$(nproc)"
exec "$build_dir/app/tumanika" "$@"
