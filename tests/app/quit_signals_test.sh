#!/usr/bin/env bash
# Ending the real program from outside: after the user has chosen the other ventilation (and
# answered its warning), SIGTERM, SIGHUP and SIGINT each end the program as Esc does, with exit
# status 0 and the new choice in the settings file. A signal that comes while the warning is
# still open ends it the same way. Each case runs a fresh copy with its own files.
# Usage: quit_signals_test.sh <the built tumanika>
set -uo pipefail
binary=$1
source "$(dirname "$(realpath "$0")")/../support/testlib.sh"

readonly WINDOW_WAIT=15   # seconds
readonly WARNING_WAIT=10  # seconds
readonly EXIT_WAIT=10     # seconds
readonly KEY_DELAY_MS=50
# The page's fields in Tab order come before the ventilation buttons: the dry bulb (which has the
# focus at start), the wet bulb, the pressure; then the selected button, where Up selects the
# other one (the ice box is no stop while it is disabled, as it is at start).
readonly CHOOSE_STATION=(Tab Tab Tab Up)
# The warning box's caption is the program's title alone.
readonly WARNING_NAME='^Туманика$'

new_folder work

# Prints the id of the ventilation warning once it is on the screen.
wait_for_warning() {
    wait_for_named_window "$WARNING_NAME" "$WARNING_WAIT"
}

# Ends a copy that failed its case, so that the next case starts alone.
abandon() {
    kill -9 "$program_pid" 2>/dev/null
    wait "$program_pid" 2>/dev/null
}

warning_gone() {
    ! xdotool search --onlyvisible --name "$WARNING_NAME" >/dev/null 2>&1
}

# signal | answer the warning first (yes/no)
cases=("TERM|yes" "HUP|yes" "INT|yes" "TERM|no")

start_x_server || { fail "no X server"; finish; }
for entry in "${cases[@]}"; do
    IFS='|' read -r signal answer <<<"$entry"
    failures_before=$failures
    name="SIG$signal, warning answered: $answer"
    folder="$work/$signal-$answer"
    mkdir -p "$folder/home"
    cp "$binary" "$folder/tumanika"
    HOME="$folder/home" XDG_CONFIG_HOME="$folder/home/.config" "$folder/tumanika" &
    program_pid=$!
    kill_at_exit "$program_pid"
    if ! window=$(wait_for_main_window "$WINDOW_WAIT" | head -n1); then
        fail "$name: no window"
        abandon
        continue
    fi
    xdotool windowfocus --sync "$window"
    xdotool key --delay "$KEY_DELAY_MS" "${CHOOSE_STATION[@]}"
    if ! warning=$(wait_for_warning); then
        fail "$name: the ventilation warning did not come"
        abandon
        continue
    fi
    if [[ $answer == yes ]]; then
        xdotool windowfocus --sync "$warning" key Return
        wait_until "$WARNING_WAIT" warning_gone || fail "$name: the warning stayed after Return"
    fi

    kill "-$signal" "$program_pid"
    wait_for_exit "$program_pid" "$EXIT_WAIT"
    if [[ $exit_status == running ]]; then
        fail "$name: still running"
        abandon
        continue
    fi
    [[ $exit_status == 0 ]] || fail "$name: exit status $exit_status"
    grep -qx 'Ventilation=0' "$folder/tumanika.INI" 2>/dev/null ||
        fail "$name: the settings file does not hold the choice: $(cat "$folder/tumanika.INI" 2>&1)"
    ((failures == failures_before)) && echo "ok: $name"
done

echo "quit signals: $failures failed"
finish
