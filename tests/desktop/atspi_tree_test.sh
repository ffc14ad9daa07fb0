#!/usr/bin/env bash
# The main window read over AT-SPI, as a screen reader reads it: a copy of the program under an X
# server of the test's own, on a session bus of its own (which starts the accessibility bus and
# its registry), with Qt's accessibility bridge switched on. atspi_tree.py does the reading.
# Usage: atspi_tree_test.sh <tumanika binary>. Exit 77 (skipped) when a tool is missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/testlib.sh"
program=$1

readonly SESSION_TIMEOUT=120    # seconds for the whole reading
# Debian's own Python: the accessibility bindings are a Debian package, not a pip one.
readonly PYTHON=/usr/bin/python3

for tool in Xvfb xdpyinfo xdotool dbus-run-session "$PYTHON"; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed" >&2; exit 77; }
done
if ! "$PYTHON" -c 'import pyatspi' 2>/dev/null; then
    echo "SKIP: python3-pyatspi is not installed" >&2
    exit 77
fi

new_folder work
start_x_server

# Everything the session writes stays in the test's folder.
mkdir -m 700 "$work/runtime"
mkdir "$work/home" "$work/app"
cp "$program" "$work/app/tumanika"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/runtime
export WINDOW_CLASS
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS WAYLAND_DISPLAY

run_limited "$SESSION_TIMEOUT" dbus-run-session -- "$PYTHON" "$here/atspi_tree.py" "$work/app/tumanika"
