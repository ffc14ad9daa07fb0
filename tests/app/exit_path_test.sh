#!/usr/bin/env bash
# The way out of the real program, under an X server of its own: the user closes the window
# while the settings can be written (a plain exit) or while they cannot (the settings folder is
# read-only, so that the "Ошибка записи …" box is up at the end), and then starts the program
# again or ends it with SIGTERM. The first copy never crashes; a second start ends with exactly
# one window; SIGTERM ends the process, box or no box; the settings chosen survive.
# Each case runs a fresh copy with its own files.
# Usage: exit_path_test.sh <the built tumanika>
set -uo pipefail
binary=$1
source "$(dirname "$(realpath "$0")")/../support/testlib.sh"

readonly WINDOW_WAIT=15 # seconds
readonly BOX_WAIT=10    # seconds
readonly EXIT_WAIT=10   # seconds
readonly KEY_DELAY_MS=50
# From the dry bulb (the focus at start) to the ventilation buttons, where Up selects the station
# instrument; its warning is then answered with Return.
readonly CHOOSE_STATION=(Tab Tab Tab Up)
# The message boxes' caption is the program's title alone; the main window's has its version.
readonly BOX_NAME='^Туманика$'

new_folder work
pids=() # the case's copies

# Prints the id of a visible message box once one is on the screen.
wait_for_box() {
    wait_for_named_window "$BOX_NAME" "$BOX_WAIT"
}

no_main_window() {
    (($(visible_main_windows) == 0))
}

# Waits until no main window is visible.
wait_for_no_window() {
    wait_until "$WINDOW_WAIT" no_main_window
}

# Starts a copy of the case's program in the background; its pid is in started_pid.
start_copy() {
    HOME="$folder/home" XDG_CONFIG_HOME="$folder/home/.config" "$folder/bin/tumanika" &
    started_pid=$!
    pids+=("$started_pid")
    kill_at_exit "$started_pid"
}

# Answers the message box on the screen with Return.
answer_box() {
    local box
    box=$(wait_for_box) || return 1
    xdotool windowfocus --sync "$box" key Return >/dev/null 2>&1
}

# Ends a copy: it must end within EXIT_WAIT with exit status 0 (a crash is 128 + its signal).
expect_exit_0() { # pid what
    wait_for_exit "$1" "$EXIT_WAIT"
    if [[ $exit_status == running ]]; then
        fail "$case_name: $2 still running"
        kill -9 "$1" 2>/dev/null
        wait "$1" 2>/dev/null
    elif [[ $exit_status != 0 ]]; then
        fail "$case_name: $2 ended with status $exit_status"
    fi
}

# The settings folder: the user's own (the program's folder is read-only to it), holding the
# aspirated instrument; read-only too when the box is to come up at the end.
prepare() { # exit kind
    mkdir -p "$folder/bin" "$folder/home/.config/tumanika"
    cp "$binary" "$folder/bin/tumanika"
    chmod 555 "$folder/bin"
    settings="$folder/home/.config/tumanika/tumanika.INI"
    printf '[AutoSave]\nExpert=0\nHumCalc=0\nVentilation=1\n' >"$settings"
    if [[ $1 == box ]]; then
        chmod 444 "$settings"
        chmod 555 "$folder/home/.config/tumanika"
    fi
    cp "$settings" "$folder/settings.before"
}

# The user chooses the station instrument and answers its warning.
choose_station() { # window
    xdotool windowfocus --sync "$1"
    xdotool key --delay "$KEY_DELAY_MS" "${CHOOSE_STATION[@]}"
    answer_box || fail "$case_name: the ventilation warning did not come"
}

# exit kind (box: the settings cannot be written; plain) | what follows the closing
cases=("box|second start" "box|SIGTERM" "plain|second start" "plain|SIGTERM")

start_x_server || { fail "no X server"; finish; }
for entry in "${cases[@]}"; do
    IFS='|' read -r kind then <<<"$entry"
    case_name="$kind exit, then $then"
    failures_before=$failures
    folder="$work/${kind}-${then// /-}"
    pids=()
    prepare "$kind"
    start_copy
    first=$started_pid
    if ! window=$(wait_for_main_window "$WINDOW_WAIT" | head -n1); then
        fail "$case_name: no window"
        kill -9 "$first"
        continue
    fi
    choose_station "$window"

    if [[ $then == SIGTERM && $kind == plain ]]; then
        kill -TERM "$first"
        expect_exit_0 "$first" "the copy sent SIGTERM"
    else
        xdotool windowfocus --sync "$window" key Escape >/dev/null 2>&1
        if [[ $kind == box ]]; then
            wait_for_box >/dev/null || fail "$case_name: no write-error box at the end"
        else
            wait_for_no_window || fail "$case_name: the window stayed after Esc"
        fi
        if [[ $then == SIGTERM ]]; then
            kill -TERM "$first"
            expect_exit_0 "$first" "the copy sent SIGTERM during the box"
        else
            start_copy
            second=$started_pid
            if ! second_window=$(wait_for_main_window "$WINDOW_WAIT" | head -n1); then
                fail "$case_name: the second start showed no window"
            fi
            # The closing copy may still be there with its box: it must not have died.
            if [[ $kind == box ]]; then
                kill -0 "$first" 2>/dev/null || {
                    wait "$first"
                    fail "$case_name: the first copy died during its box (status $?)"
                }
                answer_box || fail "$case_name: the first copy's box went away"
            fi
            expect_exit_0 "$first" "the first copy"
            windows=$(visible_main_windows)
            ((windows == 1)) || fail "$case_name: $windows main windows after the second start"
            if [[ -n ${second_window:-} ]]; then
                xdotool windowfocus --sync "$second_window" key Escape >/dev/null 2>&1
                [[ $kind == box ]] && { answer_box || fail "$case_name: no box at the second's end"; }
                expect_exit_0 "$second" "the second copy"
            fi
            second_window=""
        fi
    fi

    if [[ $kind == box ]]; then
        cmp -s "$settings" "$folder/settings.before" ||
            fail "$case_name: the read-only settings changed: $(cat "$settings")"
    else
        grep -qx 'Ventilation=0' "$settings" ||
            fail "$case_name: the station instrument chosen was lost: $(cat "$settings")"
    fi
    leftovers=$(find "$folder/home" -name '.*.tmp' -o -name '*.tmp-*')
    [[ -z $leftovers ]] || fail "$case_name: temporaries left: $leftovers"
    for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null; done
    ((failures == failures_before)) && echo "ok: $case_name"
done

echo "exit path: $failures failed"
finish
