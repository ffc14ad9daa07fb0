# Sourced by every shell test: counted failures and named checks, the clean-up at exit, runs and
# waits with a time limit, and an X server of the test's own with the program's windows on it.
#
#   source "$(dirname "$(realpath "$0")")/../support/testlib.sh"
#
# A test reports each fault with `fail` (or `check`) and goes on, so that one fault does not hide
# the others; it ends with `finish`, whose status is 1 when anything failed. The processes it
# starts it hands to `kill_at_exit`, what else it must undo at exit to `at_exit`; its folders come
# from `new_folder`. Nothing here waits without a limit.

readonly TESTLIB_SOURCE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# The window class by which the desktop and a second start find the main window, read from its
# one home in the program's sources.
WINDOW_CLASS=$(sed -n 's/^inline constexpr char kWindowClass\[\] = "\(.*\)";$/\1/p' \
    "$TESTLIB_SOURCE_ROOT/ui/identity.h")
readonly WINDOW_CLASS
[[ -n $WINDOW_CLASS ]] || { echo "FAILED: no window class in ui/identity.h" >&2; exit 2; }

# ---- Failures and checks

failures=0
# Set by a test to name, in every failure, what it is checking (a case's name).
fail_context=""

fail() {
    echo "FAILED: ${fail_context:+$fail_context: }$*"
    failures=$((failures + 1))
}

check() { # description, command...
    local what=$1
    shift
    if "$@"; then
        echo "ok: $what"
    else
        fail "$what"
    fi
}

# Ends the test: status 1 when anything failed, else 0.
finish() {
    exit $((failures > 0))
}

# ---- Clean-up at exit: the processes the test started that still run, the test's own commands
# (last given first), the X server, the folders.

testlib_pids=()
testlib_cleanups=()
testlib_folders=()

# Process $1, started by the test, is killed at exit if it still runs.
kill_at_exit() {
    testlib_pids+=("$1")
}

at_exit() { # command, arguments...
    testlib_cleanups+=("$(printf '%q ' "$@")")
}

testlib_clean_up() {
    local i pid folder
    for pid in "${testlib_pids[@]}"; do
        kill -9 "$pid" 2>/dev/null || true
    done
    for ((i = ${#testlib_cleanups[@]} - 1; i >= 0; i--)); do
        eval "${testlib_cleanups[i]}" || true
    done
    stop_x_server
    for folder in "${testlib_folders[@]}"; do
        chmod -R u+w "$folder" 2>/dev/null || true
        rm -rf "$folder"
    done
}
trap testlib_clean_up EXIT

# Makes a temporary folder, removed at exit (also when the test made it read-only), and sets the
# variable named $1 to its path; $2, when given, is mktemp's template.
new_folder() { # variable [template]
    local testlib_made # named so as not to hide the caller's variable
    testlib_made=$(mktemp -d ${2:+"$2"}) || { echo "FAILED: mktemp" >&2; exit 2; }
    testlib_folders+=("$testlib_made")
    printf -v "$1" '%s' "$testlib_made"
}

# ---- Time limits

readonly SHORT_WAIT=0.1 # seconds between two looks
readonly KILL_GRACE=5   # seconds from the polite end of a hung run to its SIGKILL

# Runs the command for at most $1 seconds, then ends it (SIGTERM, SIGKILL KILL_GRACE later);
# the status is the command's, or 124 when it hung.
run_limited() { # seconds, command...
    timeout --kill-after="$KILL_GRACE" "$@"
}

# How many waits of SHORT_WAIT make up $1 seconds.
short_waits_in() {
    awk -v s="$1" -v w="$SHORT_WAIT" 'BEGIN { print int(s / w) }'
}

# Looks every SHORT_WAIT whether the command succeeds, for up to $1 seconds; fails when it never
# did.
wait_until() { # seconds, command...
    local tries
    tries=$(short_waits_in "$1")
    shift
    until "$@"; do
        ((tries-- > 0)) || return 1
        sleep "$SHORT_WAIT"
    done
}

# Waits up to $2 seconds for process $1, a child of this shell, to end; sets exit_status to its
# exit code, or to "running". (Not for a command substitution: a subshell cannot wait for it.)
exit_status=""
wait_for_exit() {
    local pid=$1 seconds=$2 tries
    tries=$(short_waits_in "$seconds")
    while true; do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid"
            exit_status=$?
            return 0
        fi
        ((tries-- > 0)) || break
        sleep "$SHORT_WAIT"
    done
    exit_status=running
}

# ---- Another user

# Sets the array as_user to the words that run a command as the user numbered $1 (which only
# root can do), the command's process the same as theirs, with a copy in the folder $2 of what
# the sanitizers read: the checkout may lie in a folder of root's own (a clone in a private 0700
# folder), where that user cannot read the leak suppressions a sanitizer build names. The folder
# must be one the user can enter.
as_user=()
set_as_user() { # user folder
    local leaks=${LSAN_OPTIONS:-} suppressions
    if [[ $leaks =~ suppressions=([^:]*) ]]; then
        suppressions=${BASH_REMATCH[1]}
        cp "$suppressions" "$2/lsan.supp" && chmod 644 "$2/lsan.supp"
        leaks=${leaks/"suppressions=$suppressions"/"suppressions=$2/lsan.supp"}
    fi
    as_user=(env "LSAN_OPTIONS=$leaks" setpriv --reuid="$1" --regid="$1" --clear-groups)
}

# ---- An X server of the test's own, on a free display, with a private runtime folder so that no
# copy of the program the user runs is ever seen. Stopped at exit. With X_SCREEN_FOLDER set, the
# server keeps its screen in that folder, where the colours on it are read (screen_colour_at).

readonly FIRST_DISPLAY=200
readonly LAST_DISPLAY=299
readonly SERVER_START_TRIES=100 # of SHORT_WAIT each

x_server_pid=""
x_runtime_folder=""

# Sets DISPLAY and XDG_RUNTIME_DIR.
start_x_server() {
    local n try
    for ((n = FIRST_DISPLAY; n <= LAST_DISPLAY; n++)); do
        [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
        Xvfb ":$n" -noreset -nolisten tcp -screen 0 1024x768x24 \
            ${X_SCREEN_FOLDER:+-fbdir "$X_SCREEN_FOLDER"} >/dev/null 2>&1 &
        x_server_pid=$!
        for ((try = 0; try < SERVER_START_TRIES; try++)); do
            # Two tests may pick the same number at once; the display is ours only when our
            # server holds its lock (the other server gives up, and we try the next number).
            if [[ $({ tr -d ' \n' <"/tmp/.X$n-lock"; } 2>/dev/null) == "$x_server_pid" ]] &&
                DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then
                export DISPLAY=":$n"
                x_runtime_folder=$(mktemp -d)
                chmod 700 "$x_runtime_folder"
                export XDG_RUNTIME_DIR=$x_runtime_folder
                return 0
            fi
            kill -0 "$x_server_pid" 2>/dev/null || break
            sleep "$SHORT_WAIT"
        done
        kill "$x_server_pid" 2>/dev/null || true
        wait "$x_server_pid" 2>/dev/null || true
        x_server_pid=""
    done
    echo "no free display for Xvfb" >&2
    return 1
}

stop_x_server() {
    if [[ -n $x_server_pid ]]; then
        kill "$x_server_pid" 2>/dev/null || true
        wait "$x_server_pid" 2>/dev/null || true
        x_server_pid=""
    fi
    if [[ -n $x_runtime_folder ]]; then
        rm -rf "$x_runtime_folder"
        x_runtime_folder=""
    fi
}

# The colour of the screen's pixel at $1, $2 as RRGGBB (X_SCREEN_FOLDER must be set).
screen_colour_at() { # x, y
    python3 "$TESTLIB_SOURCE_ROOT/tests/support/screen_pixel.py" \
        "$X_SCREEN_FOLDER/Xvfb_screen0" "$1" "$2"
}

# Waits up to $4 seconds for the screen's pixel at $1, $2 to take the colour $3 (RRGGBB), as a
# window is drawn; says what colour it has when it never does.
wait_for_screen_colour() { # x, y, colour, seconds
    local tries colour
    tries=$(short_waits_in "$4")
    for ((; tries >= 0; tries--)); do
        colour=$(screen_colour_at "$1" "$2")
        [[ $colour == "$3" ]] && return 0
        sleep "$SHORT_WAIT"
    done
    echo "the pixel at $1, $2 is $colour, not $3"
    return 1
}

# Prints the ids of the windows found by `xdotool search` with the arguments, once there is one.
windows_found() { # xdotool search arguments...
    local ids
    ids=$(xdotool search "$@" 2>/dev/null) && [[ -n $ids ]] && echo "$ids"
}

# Prints the ids of the main windows, waiting up to $1 seconds for one to appear.
wait_for_main_window() {
    wait_until "$1" windows_found --class "^$WINDOW_CLASS\$"
}

# Prints the id of a visible window whose name matches the pattern $1 (a message box by its
# caption), waiting up to $2 seconds for one to appear.
wait_for_named_window() {
    local ids
    ids=$(wait_until "$2" windows_found --onlyvisible --name "$1") || return 1
    echo "$ids" | head -n1
}

# The number of main windows on the display that are shown.
visible_main_windows() {
    xdotool search --onlyvisible --class "^$WINDOW_CLASS\$" 2>/dev/null | wc -l
}

# Presses Esc in every main window on the display.
press_esc_in_every_window() {
    local window
    for window in $(xdotool search --class "^$WINDOW_CLASS\$" 2>/dev/null); do
        xdotool windowactivate --sync "$window" >/dev/null 2>&1 ||
            xdotool windowfocus --sync "$window" >/dev/null 2>&1
        xdotool key --window "$window" Escape >/dev/null 2>&1
    done
}

readonly ESC_TRIES=5
readonly ESC_WAIT=2 # seconds for the program to end after an Esc

# Starts the program under the test's X server, waits for its window and closes it with Esc, as
# a user would; checks that it shows its window and ends with exit code 0.
# Usage: close_with_esc <program> <what a shown window proves> <what exit 0 proves> [command...]
# The command, when given, runs with the window's id added before Esc is pressed.
# Needs WINDOW_WAIT and EXIT_WAIT.
close_with_esc() {
    local program=$1 shown=$2 ended=$3 pid window tries
    shift 3
    "$program" &
    pid=$!
    kill_at_exit "$pid"
    if window=$(wait_for_main_window "$WINDOW_WAIT"); then
        echo "ok: $shown"
        [[ $# -gt 0 ]] && "$@" "$(echo "$window" | head -n1)"
        # A window shown moments ago may not take keys yet (the toolkit gives it the input only
        # once it has seen the window mapped and focused): Esc is pressed again while the window
        # is the program's only one, never once a message box has come up.
        for ((tries = ESC_TRIES; tries > 0; tries--)); do
            press_esc_in_every_window
            wait_for_exit "$pid" "$ESC_WAIT"
            [[ $exit_status == running ]] || break
            [[ $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l) -le 1 ]] || break
        done
        [[ $exit_status == running ]] && wait_for_exit "$pid" "$EXIT_WAIT"
        check "$ended" test "$exit_status" = 0
    else
        fail "no window of class $WINDOW_CLASS"
    fi
}
