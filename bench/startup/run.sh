#!/usr/bin/env bash
# Start-up of the program against a bare Qt Widgets window of the same size, both started the
# same way on the benchmark's own X server (no window manager), one after the other in turn:
# the median time from exec to the first map of the window, and the median resident memory once
# the first paint is over. Prints both medians and their ratios.
#
#   bench/startup/run.sh <build folder> [runs] [--session-bus]
#
# With --session-bus both run on a D-Bus session bus of the benchmark's own, as on a desktop.
# Without one (a bare X server), Qt's accessibility bridge first tries to start a bus, which
# costs several milliseconds; the bare window pays that after its map, the program before it
# (its tab bar names its buttons for screen readers while the window is built).
#
# Build first (a Release or RelWithDebInfo build with the benchmarks):
#   cmake --build <build folder> --target tumanika bare_window map_timer
set -uo pipefail
if [[ ${3:-} == --session-bus && -z ${TUMANIKA_BENCH_BUS:-} ]]; then
    exec env TUMANIKA_BENCH_BUS=1 dbus-run-session -- "$0" "$@"
fi
build_dir=$(realpath "$1")
runs=${2:-30}
here=$(dirname "$(realpath "$0")")
# The tests' X server and the program's windows on it; the server, the folder and the sizing
# copy go at exit.
source "$here/../../tests/support/testlib.sh"

readonly SETTLE_MS=500     # after the map, before the resident memory is read
readonly WINDOW_WAIT=15    # seconds, for the window whose size the bare one copies
readonly KB_PER_MB=1024

new_folder work

# Both programs run from a folder of their own, with a home and configuration of their own, so
# that no file of the user's is read or written.
mkdir -p "$work/bin" "$work/home" "$work/config"
cp "$build_dir/app/tumanika" "$build_dir/bench/startup/bare_window" "$work/bin/"
timer="$build_dir/bench/startup/map_timer"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb

start_x_server || exit 1

# The bare window takes the size of the program's window.
"$work/bin/tumanika" &
sizing_pid=$!
kill_at_exit "$sizing_pid"
window=$(wait_for_main_window "$WINDOW_WAIT" | head -n1) || { echo "no window" >&2; exit 1; }
read -r width height < <(xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')
kill "$sizing_pid"
wait "$sizing_pid" 2>/dev/null
bus="no session bus"
[[ -n ${TUMANIKA_BENCH_BUS:-} ]] && bus="a session bus of its own"
echo "window: ${width}x${height}, $runs runs of each, interleaved, $bus"

programs=("$work/bin/tumanika" "$work/bin/bare_window $width $height")
names=(tumanika bare)
# One run of each first, not counted: the files are then in the page cache for both alike.
for p in "${programs[@]}"; do $timer "$SETTLE_MS" $p >/dev/null; done

for ((run = 0; run < runs; run++)); do
    # Alternate which one goes first, so that neither always follows the other.
    for ((k = 0; k < 2; k++)); do
        i=$(((run + k) % 2))
        $timer "$SETTLE_MS" ${programs[$i]} >>"$work/${names[$i]}.txt" || exit 1
    done
done

median() { # column of file
    sort -g -k"$1","$1" "$2" | awk -v c="$1" '{ v[NR] = $c } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
t_app=$(median 1 "$work/tumanika.txt")
t_bare=$(median 1 "$work/bare.txt")
m_app=$(median 2 "$work/tumanika.txt")
m_bare=$(median 2 "$work/bare.txt")
fastest() { sort -g "$1" | head -n1 | cut -d' ' -f1; }
f_app=$(fastest "$work/tumanika.txt")
f_bare=$(fastest "$work/bare.txt")
awk -v ta="$t_app" -v tb="$t_bare" -v ma="$m_app" -v mb="$m_bare" -v fa="$f_app" -v fb="$f_bare" \
    -v kb="$KB_PER_MB" 'BEGIN {
    printf "%-10s %12s %12s %14s\n", "", "map (ms)", "RSS (MB)", "fastest (ms)"
    printf "%-10s %12.1f %12.1f %14.1f\n", "tumanika", ta, ma / kb, fa
    printf "%-10s %12.1f %12.1f %14.1f\n", "bare", tb, mb / kb, fb
    printf "%-10s %12.2f %12.2f %14.2f\n", "ratio", ta / tb, ma / mb, fa / fb
}'
