#!/usr/bin/env bash
# Builds the program and the command-line tool (not the tests or the benchmarks) and starts the
# program; arguments go to the program (./scripts/run.sh --help). The build folder is the one that
# scripts/test.sh uses, which builds the rest; the tool is then ./build/cli/tumanika-calc.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-"$root/build"}
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build_dir" -G Ninja
cmake --build "$build_dir" --target tumanika tumanika-calc --parallel "$(nproc)"
exec "$build_dir/app/tumanika" "$@"
