# Sourced by the install tests: named checks that are all run and counted, so that one failed
# check does not hide the others. The test ends with `exit $((failures > 0))`.
failures=0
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
# Usage: close_with_esc <program> <what a shown window proves> <what exit 0 proves>
# Needs xserver.sh, WINDOW_WAIT and EXIT_WAIT; program_pid is cleared once the program has ended.
close_with_esc() {
    local program=$1 shown=$2 ended=$3
    "$program" &
    program_pid=$!
    if wait_for_main_window "$WINDOW_WAIT" >/dev/null; then
        echo "ok: $shown"
        press_esc_in_every_window
        wait_for_exit "$program_pid" "$EXIT_WAIT"
        check "$ended" test "$exit_status" = 0
        [[ $exit_status != running ]] && program_pid=""
    else
        echo "FAILED: no window of class KVLZorva"
        failures=$((failures + 1))
    fi
}
