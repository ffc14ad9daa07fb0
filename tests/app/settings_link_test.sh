#!/usr/bin/env bash
# A symbolic link where the real program keeps its settings file, under an X server of its own:
# a link that another user planted in a sticky folder open to everybody, or a link in a folder
# that another user owns, is not followed at the end (the file it leads to stays exactly as it
# was, and the "Ошибка записи …" box names the settings file); the user's own link to a file in
# a dotfiles folder is followed, and that file gets the settings. Another user's link on the way
# to the user's configuration folder leads the settings neither into the file nor into a new
# folder there.
# The cases with another user create one (and remove it afterwards) when run as root, and are
# skipped otherwise. Each case runs a fresh copy with its own files.
# Usage: settings_link_test.sh <the built tumanika>
set -uo pipefail
binary=$1
source "$(dirname "$(realpath "$0")")/../support/testlib.sh"

readonly WINDOW_WAIT=15 # seconds
readonly BOX_WAIT=10    # seconds
readonly EXIT_WAIT=10   # seconds
readonly BOX_NAME='^Туманика$'
readonly PRECIOUS='a file of the user that the settings must never touch'

new_folder work
chmod 755 "$work"
other_user=""

if [[ $(id -u) == 0 ]] && command -v useradd >/dev/null; then
    other_user="tmk-link-$$"
    if useradd --system --no-create-home --shell /usr/sbin/nologin "$other_user"; then
        at_exit userdel "$other_user"
    else
        other_user=""
    fi
fi

wait_for_box() {
    wait_for_named_window "$BOX_NAME" "$BOX_WAIT"
}

# Prints the main window's id once it is there. A read-error box before it is answered: the
# kernel refuses to follow another user's link in a sticky folder for reading too.
wait_for_window_past_boxes() {
    local tries box
    tries=$(short_waits_in "$WINDOW_WAIT")
    for ((; tries > 0; tries--)); do
        wait_for_main_window "$SHORT_WAIT" | head -n1 | grep . && return 0
        box=$(xdotool search --onlyvisible --name "$BOX_NAME" 2>/dev/null | head -n1)
        [[ -n $box ]] && xdotool windowfocus --sync "$box" key Return >/dev/null 2>&1
    done
    return 1
}

# Starts the program at $1 with the user's configuration folder $2, waits for its window (past a
# read-error box) and closes it with Esc; false when no window came (the copy is then killed).
start_and_close() { # program configuration-folder
    HOME="$case_dir/home" XDG_CONFIG_HOME="$2" "$1" &
    program_pid=$!
    kill_at_exit "$program_pid"
    if ! window=$(wait_for_window_past_boxes); then
        fail "$name: no window"
        kill -9 "$program_pid"
        return 1
    fi
    xdotool windowfocus --sync "$window" key Escape >/dev/null 2>&1
}

# Answers the box that reports at the end that the settings could not be written.
answer_write_error_box() {
    if box=$(wait_for_box); then
        xdotool windowfocus --sync "$box" key Return >/dev/null 2>&1
    else
        fail "$name: no write-error box"
    fi
}

# The program copied into a folder of the case; its settings file beside it is a link to
# `target`, made by the owner given; the folder has the mode and owner given.
# case | folder mode | folder owner | link owner | the target (relative to the case)
cases=(
    "a link another user planted in a sticky folder|1777|me|other|victim.txt"
    "a link in a folder another user owns|777|other|me|victim.txt"
    "the user's own link to a dotfiles folder|755|me|me|dotfiles/tumanika.INI"
)

start_x_server || { fail "no X server"; finish; }
for entry in "${cases[@]}"; do
    IFS='|' read -r name mode folder_owner link_owner target <<<"$entry"
    if [[ ($folder_owner == other || $link_owner == other) && -z $other_user ]]; then
        echo "skipped: $name (needs root to make another user)"
        continue
    fi
    failures_before=$failures
    case_dir=$(mktemp -d "$work/case.XXXXXX")
    chmod 755 "$case_dir"
    mkdir -p "$case_dir/folder" "$case_dir/dotfiles" "$case_dir/home"
    cp "$binary" "$case_dir/folder/tumanika"
    printf '%s\n' "$PRECIOUS" >"$case_dir/victim.txt"
    printf '[Opts]\nColor=255\n' >"$case_dir/dotfiles/tumanika.INI"
    ln -s "../$target" "$case_dir/folder/tumanika.INI"
    cp "$case_dir/$target" "$case_dir/target.before"
    [[ $link_owner == other ]] && chown -h "$other_user" "$case_dir/folder/tumanika.INI"
    [[ $folder_owner == other ]] && chown "$other_user" "$case_dir/folder"
    chmod "$mode" "$case_dir/folder"

    start_and_close "$case_dir/folder/tumanika" "$case_dir/home/.config" || continue
    if [[ $target == victim.txt ]]; then
        answer_write_error_box
        cmp -s "$case_dir/victim.txt" "$case_dir/target.before" ||
            fail "$name: the file the link leads to was written: $(cat "$case_dir/victim.txt")"
    fi
    wait_for_exit "$program_pid" "$EXIT_WAIT"
    if [[ $exit_status == running ]]; then
        fail "$name: still running"
        kill -9 "$program_pid"
        wait "$program_pid" 2>/dev/null
    elif [[ $exit_status != 0 ]]; then
        fail "$name: exit status $exit_status"
    fi
    [[ -L $case_dir/folder/tumanika.INI ]] || fail "$name: the link is no longer a link"
    if [[ $target != victim.txt ]]; then
        grep -qx 'Color=255' "$case_dir/$target" && grep -qx 'Ventilation=1' "$case_dir/$target" ||
            fail "$name: the dotfiles file did not get the settings: $(cat "$case_dir/$target")"
        cmp -s "$case_dir/victim.txt" <(printf '%s\n' "$PRECIOUS") || fail "$name: victim changed"
    fi
    leftovers=$(find "$case_dir" -name '.*.tmp' -o -name '*.tmp-*')
    [[ -z $leftovers ]] || fail "$name: temporaries left: $leftovers"
    ((failures == failures_before)) && echo "ok: $name"
done

# A link another user planted on the way to the user's settings file: the program installed
# where it cannot write keeps the file in $XDG_CONFIG_HOME/tumanika, and XDG_CONFIG_HOME names a
# folder "config" in a sticky folder open to everybody, which another user made a link to a
# folder of the user's ("dotfiles", with the file in it or without its folder "tumanika").
# Neither the file there is written nor a folder made: the "Ошибка записи …" box at the end.
for existing in file folder-missing; do
    what="the file there"
    [[ $existing == folder-missing ]] && what="no folder for the file there"
    name="another user's link on the way to the configuration folder, $what"
    if [[ -z $other_user ]]; then
        echo "skipped: $name (needs root to make another user)"
        continue
    fi
    failures_before=$failures
    case_dir=$(mktemp -d "$work/case.XXXXXX")
    chmod 755 "$case_dir"
    mkdir -p "$case_dir/bin" "$case_dir/shared" "$case_dir/dotfiles" "$case_dir/home"
    cp "$binary" "$case_dir/bin/tumanika"
    chmod 555 "$case_dir/bin"
    if [[ $existing == file ]]; then
        mkdir "$case_dir/dotfiles/tumanika"
        printf '%s\n' "$PRECIOUS" >"$case_dir/dotfiles/tumanika/tumanika.INI"
    fi
    chmod 1777 "$case_dir/shared"
    ln -s "$case_dir/dotfiles" "$case_dir/shared/config"
    chown -h "$other_user" "$case_dir/shared/config"
    before=$(cd "$case_dir/dotfiles" && find . -printf '%p %s\n' | sort)

    start_and_close "$case_dir/bin/tumanika" "$case_dir/shared/config" || continue
    answer_write_error_box
    wait_for_exit "$program_pid" "$EXIT_WAIT"
    [[ $exit_status == 0 ]] || fail "$name: exit status $exit_status"
    [[ $(cd "$case_dir/dotfiles" && find . -printf '%p %s\n' | sort) == "$before" ]] ||
        fail "$name: the folder the link leads to changed: $(find "$case_dir/dotfiles")"
    ((failures == failures_before)) && echo "ok: $name"
done

echo "settings links: $failures failed"
finish
