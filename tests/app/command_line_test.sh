#!/usr/bin/env bash
# The program's command line, through the real program: --help and --version answer on standard
# output with status 0 and no window, also without any display; an unknown option or an
# argument is refused on standard error with status 2. With a copy running, none of them reaches
# that copy: its window keeps no input focus that it did not have, which a plain second start
# does take (the check can see a touch).
# Usage: command_line_test.sh <the built tumanika>
set -uo pipefail
binary=$1
source "$(dirname "$(realpath "$0")")/../support/testlib.sh"

readonly WINDOW_WAIT=15   # seconds
readonly EXIT_WAIT=10     # seconds
readonly RUN_LIMIT=10     # seconds for one answer of the program

new_folder folder

cp "$binary" "$folder/tumanika"
program="$folder/tumanika"
export HOME="$folder/home" XDG_CONFIG_HOME="$folder/config"
mkdir -p "$HOME"

# arguments | status | what standard output starts with | what standard error holds
cases=(
    "--help|0|Usage: tumanika [OPTION]...|"
    "-h|0|Usage: tumanika [OPTION]...|"
    "--version|0|tumanika 2.|"
    "-v|0|tumanika 2.|"
    "--bogus|2||Unknown option 'bogus'"
    "-x --help|2||Unknown option 'x'"
    "journal.csv|2||unexpected argument 'journal.csv'"
)

# Runs every case once; $1 says where (for the messages).
run_cases() {
    local where=$1 entry args status out err
    for entry in "${cases[@]}"; do
        IFS='|' read -r args status out err <<<"$entry"
        # shellcheck disable=SC2086 # the arguments are split on purpose
        run_limited "$RUN_LIMIT" "$program" $args >"$folder/out" 2>"$folder/err"
        local got=$?
        [[ $got == "$status" ]] || fail "$where: '$args' ended with $got, not $status"
        if [[ -n $out ]]; then
            [[ $(head -n1 "$folder/out") == "$out"* ]] ||
                fail "$where: '$args' printed '$(head -n1 "$folder/out")'"
            [[ ! -s $folder/err ]] || fail "$where: '$args' wrote to standard error: $(cat "$folder/err")"
        else
            [[ ! -s $folder/out ]] || fail "$where: '$args' wrote to standard output"
            grep -qF -- "$err" "$folder/err" || fail "$where: '$args' said '$(cat "$folder/err")'"
        fi
    done
}

# No display at all, and a runtime folder of our own: nothing here may need either.
unset DISPLAY WAYLAND_DISPLAY
export XDG_RUNTIME_DIR="$folder/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
run_cases "without a display"
((failures == 0)) && echo "ok: the command line is answered without a display"

start_x_server || { fail "no X server"; finish; }
"$program" &
running_pid=$!
kill_at_exit "$running_pid"
window=$(wait_for_main_window "$WINDOW_WAIT" | head -n1) || { fail "no window"; finish; }

# The input focus goes to the root window; a copy asked to come forward would take it.
root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
xdotool windowfocus --sync "$root"
focus_before=$(xdotool getwindowfocus)
failures_before=$failures
run_cases "with a running copy"
[[ $(xdotool getwindowfocus) == "$focus_before" ]] || fail "an option brought the running copy forward"
kill -0 "$running_pid" 2>/dev/null || fail "the running copy ended"
[[ $(xdotool search --class "^$WINDOW_CLASS\$" | wc -l) == 1 ]] || fail "another window appeared"
((failures == failures_before)) && echo "ok: the options leave the running copy alone"

run_limited "$RUN_LIMIT" "$program"
[[ $(xdotool getwindowfocus) == "$window" ]] || fail "a plain second start did not bring the copy forward"

press_esc_in_every_window
wait_for_exit "$running_pid" "$EXIT_WAIT"
[[ $exit_status == 0 ]] || fail "the running copy ended with $exit_status"

echo "command line: $failures failed"
finish
