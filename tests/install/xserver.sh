# Sourced by the tests here: starts an X server of the test's own on a free display, and a
# private runtime folder so that no copy of the program the user runs is ever seen.
# Sets DISPLAY and XDG_RUNTIME_DIR; the caller's EXIT trap calls stop_x_server. With
# X_SCREEN_FOLDER set, the server keeps its screen in that folder's Xvfb_screen0, where
# screen_pixel.py reads the colours on it.

readonly FIRST_DISPLAY=200
readonly LAST_DISPLAY=299
readonly SERVER_START_TRIES=100   # of SHORT_WAIT each
readonly SHORT_WAIT=0.1           # seconds

x_server_pid=""

start_x_server() {
    local n
    for ((n = FIRST_DISPLAY; n <= LAST_DISPLAY; n++)); do
        [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
        Xvfb ":$n" -noreset -nolisten tcp -screen 0 1024x768x24 \
            ${X_SCREEN_FOLDER:+-fbdir "$X_SCREEN_FOLDER"} >/dev/null 2>&1 &
        x_server_pid=$!
        local try
        for ((try = 0; try < SERVER_START_TRIES; try++)); do
            # Two tests may pick the same number at once; the display is ours only when our
            # server holds its lock (the other server gives up, and we try the next number).
            if [[ $({ tr -d ' \n' <"/tmp/.X$n-lock"; } 2>/dev/null) == "$x_server_pid" ]] &&
                DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then
                export DISPLAY=":$n"
                XDG_RUNTIME_DIR=$(mktemp -d)
                chmod 700 "$XDG_RUNTIME_DIR"
                export XDG_RUNTIME_DIR
                return 0
            fi
            kill -0 "$x_server_pid" 2>/dev/null || break
            sleep "$SHORT_WAIT"
        done
        kill "$x_server_pid" 2>/dev/null
        wait "$x_server_pid" 2>/dev/null
        x_server_pid=""
    done
    echo "no free display for Xvfb" >&2
    return 1
}

stop_x_server() {
    if [[ -n $x_server_pid ]]; then
        kill "$x_server_pid" 2>/dev/null
        wait "$x_server_pid" 2>/dev/null
    fi
    [[ -n ${XDG_RUNTIME_DIR:-} && $XDG_RUNTIME_DIR == /tmp/* ]] && rm -rf "$XDG_RUNTIME_DIR"
}

# How many waits of SHORT_WAIT make up $1 seconds.
short_waits_in() {
    awk -v s="$1" -v w="$SHORT_WAIT" 'BEGIN { print int(s / w) }'
}

# Prints the ids of the windows of class KVLZorva, waiting up to $1 seconds for one to appear.
wait_for_main_window() {
    local seconds=$1 ids
    local tries
    tries=$(short_waits_in "$seconds")
    for ((; tries > 0; tries--)); do
        ids=$(xdotool search --class '^KVLZorva$' 2>/dev/null) && [[ -n $ids ]] && {
            echo "$ids"
            return 0
        }
        sleep "$SHORT_WAIT"
    done
    return 1
}

# Prints the id of a visible window whose name matches the pattern $1 (a message box by its
# caption), waiting up to $2 seconds for one to appear.
wait_for_named_window() {
    local pattern=$1 seconds=$2 tries ids
    tries=$(short_waits_in "$seconds")
    for ((; tries > 0; tries--)); do
        ids=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null) && [[ -n $ids ]] && {
            echo "$ids" | head -n1
            return 0
        }
        sleep "$SHORT_WAIT"
    done
    return 1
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

# Presses Esc in every main window on the display.
press_esc_in_every_window() {
    local window
    for window in $(xdotool search --class '^KVLZorva$' 2>/dev/null); do
        xdotool windowactivate --sync "$window" >/dev/null 2>&1 ||
            xdotool windowfocus --sync "$window" >/dev/null 2>&1
        xdotool key --window "$window" Escape >/dev/null 2>&1
    done
}
