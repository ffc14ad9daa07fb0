#!/usr/bin/env bash
# Copies of the program started at the same moment, and a copy killed outright while it runs:
# every copy ends with exit code 0, the next start works, and the settings file is always a
# whole file written by one copy, never a mixture or a truncated one.
# Usage: concurrent_start_test.sh <the built tumanika>
set -uo pipefail
binary=$1
source "$(dirname "$(realpath "$0")")/../support/testlib.sh"

readonly ROUNDS=5
readonly WINDOW_WAIT=15   # seconds
readonly EXIT_WAIT=10     # seconds

new_folder folder
pids=() # the copies running now

cp "$binary" "$folder/tumanika"
program="$folder/tumanika"
settings="$folder/tumanika.INI"

# Starts a copy of the program, counted among those running.
start_copy() {
    "$program" &
    pids+=($!)
    kill_at_exit $!
}

# Closes the main windows with Esc until every copy has ended (a copy that lost the race to find
# the other shows its window a moment later); fails on an exit code other than 0.
close_all() {
    local pid alive tries
    tries=$(short_waits_in "$EXIT_WAIT")
    for ((; tries > 0; tries--)); do
        alive=0
        for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null && alive=$((alive + 1)); done
        ((alive == 0)) && break
        press_esc_in_every_window
        sleep "$SHORT_WAIT"
    done
    for pid in "${pids[@]}"; do
        wait_for_exit "$pid" 0
        [[ $exit_status == 0 ]] || fail "copy $pid ended with $exit_status"
    done
    pids=()
}

# No half-written file and no temporary file beside it.
check_settings_whole() { # expected contents
    [[ $(cat "$settings") == "$1" ]] || fail "settings file is not whole: $(od -c "$settings" | head -5)"
    local others
    others=$(find "$folder" -mindepth 1 -not -name tumanika -not -name tumanika.INI)
    [[ -z $others ]] || fail "files left beside the program: $others"
}

start_x_server || { fail "no X server"; finish; }

defaults=$'[AutoSave]\nExpert=0\nHumCalc=0\nVentilation=1'
for ((round = 1; round <= ROUNDS; round++)); do
    rm -f "$settings"
    start_copy
    start_copy
    wait_for_main_window "$WINDOW_WAIT" >/dev/null || fail "round $round: no window"
    close_all
    check_settings_whole "$defaults"
done
echo "ok: $ROUNDS rounds of two copies started together"

# A copy killed while it runs writes nothing; the file keeps what the last whole run wrote.
chosen=$'[AutoSave]\nExpert=1\nHumCalc=1\nVentilation=1'
printf '%s\n' "$chosen" >"$settings"
"$program" &
killed=$!
kill_at_exit "$killed"
wait_for_main_window "$WINDOW_WAIT" >/dev/null || fail "no window before the kill"
kill -9 "$killed"
wait "$killed" 2>/dev/null
check_settings_whole "$chosen"

start_copy
wait_for_main_window "$WINDOW_WAIT" >/dev/null || fail "no window after a copy was killed"
close_all
check_settings_whole "$chosen"
echo "ok: a copy killed outright does not stop the next start"

echo "concurrent starts: $failures failed"
finish
