# Sourced by the install tests: named checks that are all run and counted, so that one failed
# check does not hide the others. The test ends with `exit $((failures > 0))`.
failures=0
readonly ESC_TRIES=5
readonly ESC_WAIT=2 # seconds for the program to end after an Esc
check() { # description, command...
    local what=$1
    shift
    if "$@"; then
        echo "ok: $what"
    else
        echo "FAILED: $what"
        failures=$((failures + 1))
    fi
}

# Starts the program under the test's X server, waits for its window and closes it with Esc, as
# a user would; checks that it shows its window and ends with exit code 0.
# Usage: close_with_esc <program> <what a shown window proves> <what exit 0 proves> [command...]
# The command, when given, runs with the window's id added before Esc is pressed.
# Needs xserver.sh, WINDOW_WAIT and EXIT_WAIT; program_pid is cleared once the program has ended.
close_with_esc() {
    local program=$1 shown=$2 ended=$3 window
    shift 3
    "$program" &
    program_pid=$!
    if window=$(wait_for_main_window "$WINDOW_WAIT"); then
        echo "ok: $shown"
        [[ $# -gt 0 ]] && "$@" "$(echo "$window" | head -n1)"
        # A window shown moments ago may not take keys yet (the toolkit gives it the input only
        # once it has seen the window mapped and focused): Esc is pressed again while the window
        # is the program's only one, never once a message box has come up.
        local tries
        for ((tries = ESC_TRIES; tries > 0; tries--)); do
            press_esc_in_every_window
            wait_for_exit "$program_pid" "$ESC_WAIT"
            [[ $exit_status == running ]] || break
            [[ $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | wc -l) -le 1 ]] ||
                break
        done
        [[ $exit_status == running ]] && wait_for_exit "$program_pid" "$EXIT_WAIT"
        check "$ended" test "$exit_status" = 0
        [[ $exit_status != running ]] && program_pid=""
    else
        echo "FAILED: no window of class KVLZorva"
        failures=$((failures + 1))
    fi
}
