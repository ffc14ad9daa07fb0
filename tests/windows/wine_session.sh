# Sourced by the Wine checks (window_test.sh, installer_test.sh) after tests/support/testlib.sh: a
# check's own Wine session, in a copy of the prefix that window_test.sh prepares once, with an X
# server of its own and WINEDEBUG=-all.
#
#   start_wine_session PREPARED_PREFIX  makes the folder $scratch, with the prefix's copy and a
#                                       home; sets HOME, WINEPREFIX and DISPLAY
#   windows_path PATH                   the path as Windows programs under Wine see it
#
# At exit the processes in program_pids are ended, then everything else that still runs in the
# prefix, and the command in $unlock (when set) is run.

readonly WINE=${WINE:-/usr/lib/wine/wine64}
readonly WINESERVER=${WINESERVER:-/usr/lib/wine/wineserver}

windows_path() { local path=$1; echo "Z:${path//\//\\}"; }

program_pids=()
end_programs() {
    local pid
    for pid in "${program_pids[@]}"; do
        kill "$pid" 2>/dev/null
    done
    # The prefix's own server ends everything that still runs in it.
    WINEPREFIX="$scratch/prefix" run_limited 10 "$WINESERVER" --kill 2>/dev/null
    # Removed here, before the folders are made writable to be removed: through its hard links
    # that would change the prepared prefix that the other checks run from.
    rm -rf "$scratch/prefix"
    [[ -z ${unlock:-} ]] || eval "$unlock"
}

# The prefix: hard links to the prepared one, except for Wine's own files at its top, which each
# check gets copies of: Wine rewrites the registry files, and Debian's Wine keeps in "wineserver"
# the name of the folder of the prefix's server under /tmp and, should that file be anything but
# read-only for its owner, replaces it and starts a server of its own in a new folder. Shared, a
# change to it in one check (its mode) would make the next Wine process of another check start a
# second server for the same prefix: a second start would then not see the first copy at all.
# (What runs in the copy only adds files below the top, which stay its own.)
copy_prefix() { # prepared prefix, copy
    local file
    cp -al "$1" "$2" || return 1
    for file in "$2"/* "$2"/.[!.]*; do
        [[ ! -f $file ]] || cp --remove-destination "$1/$(basename "$file")" "$file" || return 1
    done
}

start_wine_session() { # prepared prefix
    new_folder scratch "${TMPDIR:-/tmp}/tumanika-wine.XXXXXX"
    at_exit end_programs
    copy_prefix "$1" "$scratch/prefix" || { fail "no copy of the prefix"; finish; }
    mkdir -p "$scratch/home"
    export X_SCREEN_FOLDER="$scratch/screen"
    mkdir -p "$X_SCREEN_FOLDER"
    start_x_server || { fail "no X server"; finish; }
    export HOME="$scratch/home"
    export WINEPREFIX="$scratch/prefix"
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
}
