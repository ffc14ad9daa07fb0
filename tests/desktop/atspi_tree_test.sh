#!/usr/bin/env bash
# The main window read over AT-SPI, as a screen reader reads it: a copy of the program under an X
# server of the test's own, on a session bus of its own (which starts the accessibility bus and
# its registry), with Qt's accessibility bridge switched on. atspi_tree.py does the reading.
# Usage: atspi_tree_test.sh <tumanika binary>. Exit 77 (skipped) when a tool is missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1

readonly FIRST_DISPLAY=300
readonly LAST_DISPLAY=399
readonly SERVER_START_TRIES=100 # of SERVER_POLL each
readonly SERVER_POLL=0.1        # seconds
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

work=$(mktemp -d)
server_pid=""
cleanup() {
    [[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Everything the session writes stays in the test's folder.
mkdir -m 700 "$work/runtime"
mkdir "$work/home" "$work/app"
cp "$program" "$work/app/tumanika"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/runtime
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS WAYLAND_DISPLAY

for ((n = FIRST_DISPLAY; n <= LAST_DISPLAY; n++)); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    Xvfb ":$n" -noreset -nolisten tcp -screen 0 1024x768x24 >/dev/null 2>&1 &
    server_pid=$!
    for ((try = 0; try < SERVER_START_TRIES; try++)); do
        if DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then
            export DISPLAY=":$n"
            break 2
        fi
        kill -0 "$server_pid" 2>/dev/null || break
        sleep "$SERVER_POLL"
    done
    kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    server_pid=""
done
[[ -n $server_pid ]] || { echo "no free display for Xvfb" >&2; exit 1; }

timeout "$SESSION_TIMEOUT" dbus-run-session -- "$PYTHON" "$here/atspi_tree.py" "$work/app/tumanika"
