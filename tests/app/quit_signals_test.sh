#!/usr/bin/env bash
# Ending the real program from outside: after the user has chosen the other ventilation (and
# answered its warning), SIGTERM, SIGHUP and SIGINT each end the program as Esc does, with exit
# status 0 and the new choice in the settings file. A signal that comes while the warning is
# still open ends it the same way. So does one that comes while the start-up's read-error box is
# up (a settings file that is a FIFO, a folder, 17 MB, or has no read permission): the box
# closes, no window opens, and the program ends by its own hand, its settings written as at its
# end where they can be and a file it could not read left as it was. Each case runs a fresh copy
# with its own files.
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

# Waits for the copy sent a signal to end; false (the copy ended by force) when it still runs.
# A copy that ended is checked for exit status 0.
ended_with_status_0() {
    wait_for_exit "$program_pid" "$EXIT_WAIT"
    if [[ $exit_status == running ]]; then
        fail "$name: still running"
        abandon
        return 1
    fi
    [[ $exit_status == 0 ]] || fail "$name: exit status $exit_status"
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
    ended_with_status_0 || continue
    grep -qx 'Ventilation=0' "$folder/tumanika.INI" 2>/dev/null ||
        fail "$name: the settings file does not hold the choice: $(cat "$folder/tumanika.INI" 2>&1)"
    ((failures == failures_before)) && echo "ok: $name"
done

# --- During the start-up's read-error box ---------------------------------------------------

readonly BOX_WAIT=10 # seconds
# Above the largest settings file the program reads (16 MiB).
readonly OVERSIZED_MB=17

# Prints the id of a window of process $1 once one is visible.
wait_for_window_of() { # pid
    wait_until "$BOX_WAIT" windows_found --onlyvisible --pid "$1" | head -n1
}

# Makes the file of the case at $1: a FIFO, a folder, 17 MB or without read permission.
make_unreadable() { # path kind
    mkdir -p "$(dirname "$1")"
    case $2 in
    fifo) mkfifo "$1" ;;
    folder) mkdir "$1" ;;
    oversized) head -c $((OVERSIZED_MB * 1024 * 1024)) /dev/zero | tr '\0' ';' >"$1" ;;
    unreadable) printf '[Opts]\nColor=255\n' >"$1" && chmod 000 "$1" ;;
    esac
}

# The kinds of file as the cases' names say them.
declare -A kind_words=([fifo]="is a FIFO" [folder]="is a folder" [oversized]="has $OVERSIZED_MB MB"
    [unreadable]="has no read permission")
# Root reads every file: the case of a file without read permission runs as this plain user
# (a mere number, so that no account is made or left behind).
readonly PLAIN_USER=61000

# whose file (administrator's, user's) | kind | signal
startup_cases=(
    "administrator's|fifo|TERM" "administrator's|folder|HUP" "administrator's|unreadable|INT"
    "user's|oversized|TERM" "user's|folder|INT" "user's|fifo|HUP"
)

for entry in "${startup_cases[@]}"; do
    IFS='|' read -r whose kind signal <<<"$entry"
    failures_before=$failures
    name="SIG$signal during the read-error box: the $whose file ${kind_words[$kind]}"
    as_plain_user=false
    if [[ $kind == unreadable && $(id -u) == 0 ]]; then
        if ! command -v setpriv >/dev/null; then
            echo "skipped: $name (root reads every file, and there is no setpriv)"
            continue
        fi
        as_plain_user=true
    fi
    folder="$work/startup-${whose%"'s"}-$kind"
    # The program in a folder it cannot write: the user's file and the administrator's.
    mkdir -p "$folder/bin" "$folder/home/.config/tumanika" "$folder/etc/tumanika"
    cp "$binary" "$folder/bin/tumanika"
    chmod 555 "$folder/bin"
    user_file="$folder/home/.config/tumanika/tumanika.INI"
    if [[ $whose == administrator\'s ]]; then
        make_unreadable "$folder/etc/tumanika/tumanika.INI" "$kind"
    else
        make_unreadable "$user_file" "$kind"
        [[ -f $user_file ]] && sum_before=$(cksum <"$user_file")
    fi
    run_as=()
    runtime=$XDG_RUNTIME_DIR
    if $as_plain_user; then
        chmod 755 "$work"
        mkdir -m 700 "$folder/runtime"
        runtime=$folder/runtime
        chown -R "$PLAIN_USER:$PLAIN_USER" "$folder/home" "$folder/runtime"
        set_as_user "$PLAIN_USER" "$folder"
        run_as=("${as_user[@]}")
    fi
    HOME="$folder/home" XDG_CONFIG_HOME="$folder/home/.config" XDG_CONFIG_DIRS="$folder/etc" \
        XDG_RUNTIME_DIR="$runtime" "${run_as[@]}" "$folder/bin/tumanika" &
    program_pid=$!
    kill_at_exit "$program_pid"
    if ! wait_for_window_of "$program_pid" >/dev/null; then
        fail "$name: no read-error box"
        abandon
        continue
    fi
    (($(visible_main_windows) == 0)) || fail "$name: the main window came before the box"
    kill "-$signal" "$program_pid"
    # Until it ends, no main window may open.
    tries=$(short_waits_in "$EXIT_WAIT")
    while kill -0 "$program_pid" 2>/dev/null && ((tries-- > 0)); do
        (($(visible_main_windows) == 0)) || { fail "$name: the main window opened" && break; }
        sleep "$SHORT_WAIT"
    done
    ended_with_status_0 || continue
    if [[ $whose == administrator\'s ]]; then
        grep -qx 'Ventilation=1' "$user_file" 2>/dev/null ||
            fail "$name: the settings were not written: $(cat "$user_file" 2>&1)"
    elif [[ $kind == oversized ]]; then
        [[ $(cksum <"$user_file") == "$sum_before" ]] || fail "$name: the unread file changed"
    else
        [[ $kind == folder && -d $user_file && -z $(ls -A "$user_file") ]] ||
            [[ $kind == fifo && -p $user_file ]] || fail "$name: the unread file changed"
    fi
    ((failures == failures_before)) && echo "ok: $name"
done

echo "quit signals: $failures failed"
finish
