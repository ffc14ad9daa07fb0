#!/usr/bin/env bash
# tumanika-calc writing where it should and nowhere else, each case a real run in a folder of its
# own beside an old output file "out.csv": a target the shell's ">" could not write, a pipe
# reached as /dev/stdout, a run ended part way by a signal or by the file size limit, a run under
# a memory limit, a full disk, and the smaller failures of the command line. Checked: the exit
# code, the message, the old output intact and no temporary file left.
# Usage: output_safety_test.sh <tumanika-calc> <ON when built with the sanitizers>
set -uo pipefail
source "$(dirname "$(realpath "$0")")/../support/testlib.sh"
tool=$(realpath "$1")
sanitized=${2:-OFF}

readonly RUN_WAIT=60     # seconds a run may take before it counts as hung
readonly TEMP_WAIT=10    # seconds for a run to make its temporary file
readonly OLD_OUTPUT='old output'
# The memory limit of the large-rows case, and the rows: each a million empty cells.
readonly MEMORY_LIMIT_KB=$((1024 * 1024))
readonly LARGE_ROWS=100
readonly CELLS_PER_ROW=1000000
# A hundred million cells take a while on a busy machine, in seconds.
readonly LARGE_RUN_WAIT=400
# A limit that the program starts within and that one row of a million cells exceeds (each cell
# takes tens of bytes while the row is read).
readonly SMALL_MEMORY_LIMIT_KB=$((128 * 1024))
# The file size limit of the SIGXFSZ case, in blocks of 1024 bytes.
readonly FILE_SIZE_LIMIT_BLOCKS=4
# Rows whose output is more than the writer's buffer, and whose input fits into a pipe's.
readonly FULL_DISK_ROWS=5000

new_folder work
chmod 755 "$work" # the link cases run the tool as a plain user in it too
# A plain user cannot run the build's tool where the checkout lies in a folder of the user's own
# (a clone in a private 0700 folder): every case runs a copy in the test's folder.
mkdir "$work/bin"
cp "$tool" "$work/bin/tumanika-calc"
tool=$work/bin/tumanika-calc

# A fresh folder for the case, with the old output in it; the case runs inside it.
new_case() {
    case_name=$1
    fail_context=$case_name
    failures_before=$failures
    dir=$(mktemp -d "$work/case.XXXXXX")
    printf '%s\n' "$OLD_OUTPUT" >"$dir/out.csv"
    cd "$dir" || exit 2
}

end_case() {
    local leftovers
    leftovers=$(find "$dir" -name '.*.tmp' -o -name '*.tmp-*')
    [[ -z $leftovers ]] || fail "temporary files left: $leftovers"
    cd "$work" || exit 2
    ((failures == failures_before)) && echo "ok: $case_name"
}

expect_old_output() {
    [[ $(cat "$dir/out.csv" 2>&1) == "$OLD_OUTPUT" ]] ||
        fail "the old output changed: $(head -c 200 "$dir/out.csv")"
}

expect_status() { # expected actual
    [[ $2 == "$1" ]] || fail "exit status $2, expected $1; stderr: $(head -c 400 "$dir/stderr")"
}

expect_message() { # text that standard error must hold
    grep -qF -- "$1" "$dir/stderr" || fail "no message \"$1\": $(head -c 400 "$dir/stderr")"
}

# Runs the tool with the arguments, stopped if it hangs; sets status.
run() {
    run_limited "$RUN_WAIT" "$tool" "$@" 2>"$dir/stderr"
    status=$?
}

# Whether process $1 holds its new output open in the case's folder: a temporary without a name
# (O_TMPFILE, shown in /proc as "#NUMBER (deleted)"), or else the hidden ".out.csv.*.tmp".
temporary_made() { # pid
    local fd target
    for fd in /proc/"$1"/fd/*; do
        target=$(readlink "$fd" 2>/dev/null) || continue
        [[ $target == "$dir/#"* || $target == "$dir/.out.csv."*.tmp ]] && return 0
    done
    return 1
}

# Waits until the run has made its temporary file beside out.csv.
wait_for_temporary() { # pid
    wait_until "$TEMP_WAIT" temporary_made "$1"
}

ended() { # pid
    ! kill -0 "$1" 2>/dev/null
}

# Waits for a background run; sets status (128 + the signal for a run a signal ended).
wait_run() { # pid
    wait_until "$RUN_WAIT" ended "$1"
    kill -9 "$1" 2>/dev/null
    wait "$1"
    status=$?
}

signal_number() {
    kill -l "$1"
}

# --- A target that ">" could not write -----------------------------------------------------

new_case "a read-only (0444) output file is refused and kept"
chmod 444 out.csv
run psychrometer --dry 20 --wet 15 -o out.csv
expect_status 2 "$status"
expect_message "cannot write out.csv: Permission denied"
expect_old_output
end_case

new_case "a read-only (0555) folder gets no new file"
mkdir closed && chmod 555 closed
run psychrometer --dry 20 --wet 15 -o closed/new.csv
expect_status 2 "$status"
expect_message "closed: Permission denied"
[[ ! -e closed/new.csv ]] || fail "a file was made in the read-only folder"
end_case

# --- Written directly: a pipe ----------------------------------------------------------------

new_case "a PDF streams through a pipe as -o /dev/stdout"
run_limited "$RUN_WAIT" "$tool" table --format pdf --dry 0:1 -o /dev/stdout 2>"$dir/stderr" |
    cat >piped.pdf
status=${PIPESTATUS[0]}
expect_status 0 "$status"
[[ $(head -c 5 piped.pdf) == "%PDF-" ]] || fail "the pipe did not get a PDF: $(head -c 20 piped.pdf)"
[[ $(tail -c 6 piped.pdf | tr -d '\n') == "%%EOF" ]] || fail "the PDF through the pipe is cut short"
expect_old_output
end_case

# /dev/stdout is root's link in a folder only root may change: a plain user's run follows it too.
new_case "a plain user's PDF streams through a pipe as -o /dev/stdout"
if [[ $(id -u) == 0 ]] && command -v setpriv >/dev/null; then
    chown 61000:61000 "$dir"
    # The pipe is the user's own, as the user's shell would make it.
    run_limited "$RUN_WAIT" setpriv --reuid=61000 --regid=61000 --clear-groups bash -c \
        '"$1" table --format pdf --dry 0:1 -o /dev/stdout 2>stderr | cat >piped.pdf
        exit "${PIPESTATUS[0]}"' bash "$tool"
    status=$?
    expect_status 0 "$status"
    [[ $(head -c 5 piped.pdf) == "%PDF-" ]] || fail "the pipe did not get a PDF"
    end_case
else
    echo "skipped: $case_name (only root can run the tool as another user)"
    cd "$work" || exit 2
fi

# --- Ended part way --------------------------------------------------------------------------

# The run reads a table from a pipe that stays open, so that it is part way when the signal comes.
# Every signal that ends a process unless it is caught: from outside, the timers, the limits.
# (SIGQUIT and SIGXCPU would leave a core file: none is made.)
ulimit -c 0
for signal in TERM HUP INT QUIT USR1 USR2 ALRM XCPU PIPE VTALRM PROF; do
    new_case "SIG$signal part way removes the temporary file and ends the run by the signal"
    mkfifo input
    env --default-signal="$signal" "$tool" psychrometer input -o out.csv 2>"$dir/stderr" &
    run_pid=$!
    kill_at_exit "$run_pid"
    exec {feed}<>input # read and write: never waits for the other end
    printf 'dry,wet\n20,15\n' >&"$feed"
    if wait_for_temporary "$run_pid"; then
        kill "-$signal" "$run_pid"
    else
        fail "no temporary file appeared"
    fi
    wait_run "$run_pid"
    exec {feed}>&-
    expect_status $((128 + $(signal_number "$signal"))) "$status"
    expect_old_output
    end_case
done

# SIGKILL cannot be caught: the temporary has no name (O_TMPFILE), or else the next run of the
# same output removes the hidden one that the killed run left.
new_case "SIGKILL part way leaves the old output and, after the next run, nothing else"
mkfifo input
"$tool" psychrometer input -o out.csv 2>"$dir/stderr" &
run_pid=$!
kill_at_exit "$run_pid"
exec {feed}<>input
printf 'dry,wet\n20,15\n' >&"$feed"
wait_for_temporary "$run_pid" || fail "no temporary file appeared"
kill -KILL "$run_pid"
wait_run "$run_pid"
exec {feed}>&-
expect_status $((128 + $(signal_number KILL))) "$status"
expect_old_output
run psychrometer --dry 20 --wet 15 -o out.csv
expect_status 0 "$status"
end_case

new_case "the file size limit part way (SIGXFSZ) removes the temporary file"
(
    ulimit -f "$FILE_SIZE_LIMIT_BLOCKS"
    exec env --default-signal=XFSZ "$tool" table -o out.csv 2>"$dir/stderr"
)
status=$?
expect_status $((128 + $(signal_number XFSZ))) "$status"
expect_old_output
end_case

# --- Links that somebody else could have made ----------------------------------------------

# -o names a link in a folder "shared/" of the mode and owner given, made by the owner given, that
# leads to a file of the user's own elsewhere ("mine/victim.csv"): at the end of the path
# ("shared/out.csv" to the file) or in its middle ("shared/out" to the folder "mine", -o
# "shared/out/victim.csv"). Refused: exit 2, the message naming the link, the file byte for byte
# as it was; followed: the file gets the table and the link stays a link. Every case runs as root
# and, as root can make them, as a plain user; the other users are mere numbers, so that no
# account is made or left behind.
readonly PLAIN_USER=61000
readonly OTHER_USER=61001
readonly PRECIOUS='a file of the user that only the user chooses to overwrite'
# case | folder mode | folder owner | link owner | as root | as a plain user
link_cases=(
    "another user's link in a sticky folder open to all, the user's own|1777|me|other|refused|refused"
    "the user's own link in a sticky folder open to all, the user's own|1777|me|me|followed|followed"
    "another user's link in a sticky folder of root's, as /tmp|1777|root|other|refused|refused"
    "the user's own link in a sticky folder of root's, as /tmp|1777|root|me|followed|refused"
    "the user's own link in a folder another user owns|755|other|me|refused|refused"
    "root's link in a folder only root may change, as /dev|755|root|root|followed|followed"
    "the user's own link in the user's own folder|755|me|me|followed|followed"
)

owner_id() { # me | other | root, for the user number given as "me"
    case $1 in
    me) echo "$2" ;;
    other) echo "$OTHER_USER" ;;
    root) echo 0 ;;
    esac
}

# Runs the tool as the user given (root: as it is) with the arguments; sets status.
run_as() { # user number, arguments...
    local as=$1
    shift
    if [[ $as == 0 ]]; then
        run_limited "$RUN_WAIT" "$tool" "$@" 2>"$dir/stderr"
    else
        run_limited "$RUN_WAIT" setpriv --reuid="$as" --regid="$as" --clear-groups \
            "$tool" "$@" 2>"$dir/stderr"
    fi
    status=$?
}

run_link_case() { # entry, as (root | user), the user's number, where (end | middle)
    local name mode folder_owner link_owner as_root as_user expected as=$2 me=$3 where=$4
    local link output
    IFS='|' read -r name mode folder_owner link_owner as_root as_user <<<"$1"
    expected=$as_root
    [[ $as == user ]] && expected=$as_user
    new_case "-o through $name, at the path's $where, run as $as: $expected"
    chmod 755 "$dir"
    mkdir shared mine
    printf '%s\n' "$PRECIOUS" >mine/victim.csv
    chown -R "$me:$me" mine
    if [[ $where == middle ]]; then
        link=shared/out
        output=shared/out/victim.csv
        ln -s "$dir/mine" "$link"
    else
        link=shared/out.csv
        output=$link
        ln -s "$dir/mine/victim.csv" "$link"
    fi
    chown -h "$(owner_id "$link_owner" "$me")" "$link"
    chown "$(owner_id "$folder_owner" "$me")" shared
    chmod "$mode" shared
    run_as "$me" psychrometer --dry 20 --wet 15 -o "$output"
    if [[ $expected == refused ]]; then
        expect_status 2 "$status"
        expect_message "cannot write $output: the symbolic link $link is not followed"
        [[ $(cat mine/victim.csv) == "$PRECIOUS" ]] ||
            fail "the file the link leads to was written: $(head -c 200 mine/victim.csv)"
    else
        expect_status 0 "$status"
        grep -q '^dry,wet,' mine/victim.csv ||
            fail "the file the link leads to has no table: $(head -c 200 mine/victim.csv)"
    fi
    [[ -L $link ]] || fail "the link is no longer a link"
    end_case
}

can_be_another_user() {
    [[ $(id -u) == 0 ]] && command -v setpriv >/dev/null
}

for where in end middle; do
    if can_be_another_user; then
        for entry in "${link_cases[@]}"; do
            run_link_case "$entry" root 0 "$where"
            run_link_case "$entry" user "$PLAIN_USER" "$where"
        done
    else
        for entry in "${link_cases[@]}"; do
            IFS='|' read -r name _ folder_owner link_owner _ _ <<<"$entry"
            if [[ $folder_owner == me && $link_owner == me ]]; then
                run_link_case "$entry" user "$(id -u)" "$where"
            else
                echo "skipped: -o through $name (only root can give files to another user)"
            fi
        done
    fi
done

# As the attack was made: in a sticky folder open to all ("shared/", as /tmp/shared), a plain
# user's link "out" to a folder only root may enter ("vault/"), in the middle of root's -o path.
# Neither the file there nor a new one, whatever the command or the way the path is written:
# exit 2, the message naming the link, the folder exactly as it was.
readonly ROOT_ONLY='root only'
# command and its arguments | the file named below the link
vault_cases=(
    "psychrometer --dry 20 --wet 15|report.csv"
    "dewpoint --air 20 --humidity 50|new.csv"
    "table --dry 20|table.csv"
)

# Makes vault/ with report.csv in it, shared/ (1777, root's) and the plain user's directory
# entry "out" in it.
make_vault() {
    chmod 755 "$dir"
    mkdir -m 700 vault
    printf '%s\n' "$ROOT_ONLY" >vault/report.csv
    mkdir shared
    chmod 1777 shared
}

expect_vault_untouched() {
    [[ $(ls -A vault) == report.csv ]] || fail "a file was made in the root-only folder: $(ls -A vault)"
    [[ $(cat vault/report.csv) == "$ROOT_ONLY" ]] ||
        fail "the root-only file was written: $(head -c 200 vault/report.csv)"
}

if can_be_another_user; then
    for entry in "${vault_cases[@]}"; do
        IFS='|' read -r command file <<<"$entry"
        for form in relative absolute; do
            new_case "root's $command -o through a plain user's link to a root-only folder, $form"
            make_vault
            ln -s "$dir/vault" shared/out
            chown -h "$PLAIN_USER:$PLAIN_USER" shared/out
            prefix=""
            [[ $form == absolute ]] && prefix="$dir/"
            # shellcheck disable=SC2086 # the command's words
            run_as 0 $command -o "${prefix}shared/out/$file"
            expect_status 2 "$status"
            expect_message "cannot write ${prefix}shared/out/$file: the symbolic link ${prefix}shared/out is not followed"
            expect_vault_untouched
            end_case
        done
    done
else
    echo "skipped: -o through a plain user's link to a root-only folder (needs root)"
fi

# The same user swapping a folder of their own ("out", where root's runs may write) for that
# link, back and forth in one step (renameat2 with RENAME_EXCHANGE) as fast as it can, while root
# runs the tool RACE_RUNS times: each run writes into the user's folder or is refused, and none
# ever reaches the root-only folder.
readonly RACE_RUNS=500
# The system's Python, which every user may run (not a python3 of root's own on the PATH).
readonly SYSTEM_PYTHON=/usr/bin/python3
new_case "a plain user swapping a folder for a link to a root-only folder in a loop, $RACE_RUNS runs of root's"
if can_be_another_user && [[ -x $SYSTEM_PYTHON ]]; then
    make_vault
    mkdir shared/out
    ln -s "$dir/vault" shared/swap
    chown -h "$PLAIN_USER:$PLAIN_USER" shared/out shared/swap
    setpriv --reuid="$PLAIN_USER" --regid="$PLAIN_USER" --clear-groups "$SYSTEM_PYTHON" -c '
import ctypes, os
libc = ctypes.CDLL(None, use_errno=True)
AT_FDCWD, RENAME_EXCHANGE = -100, 2
os.chdir("shared")
while True:
    if libc.renameat2(AT_FDCWD, b"out", AT_FDCWD, b"swap", RENAME_EXCHANGE) != 0:
        raise SystemExit(os.strerror(ctypes.get_errno()))
' 2>"$dir/swapper.stderr" &
    swapper=$!
    kill_at_exit "$swapper"
    written=0
    refused=0
    reached=0
    for ((i = 0; i < RACE_RUNS; i++)); do
        run_as 0 psychrometer --dry 20 --wet 15 -o shared/out/report.csv
        if [[ $(ls -A vault) != report.csv || $(cat vault/report.csv) != "$ROOT_ONLY" ]]; then
            reached=$((reached + 1))
            rm -f vault/*
            printf '%s\n' "$ROOT_ONLY" >vault/report.csv
        elif [[ $status == 0 ]]; then
            written=$((written + 1))
        elif [[ $status == 2 ]] && grep -qF "the symbolic link shared/out is not followed" "$dir/stderr"; then
            refused=$((refused + 1))
        else
            fail "run $i: exit status $status: $(head -c 300 "$dir/stderr")"
        fi
    done
    kill -0 "$swapper" 2>/dev/null || fail "the swapping stopped: $(cat "$dir/swapper.stderr")"
    kill "$swapper" 2>/dev/null
    wait "$swapper" 2>/dev/null
    ((reached == 0)) || fail "$reached of $RACE_RUNS runs wrote into the root-only folder"
    expect_vault_untouched
    echo "    $written runs wrote into the user's folder, $refused were refused"
    end_case
else
    echo "skipped: $case_name (needs root and $SYSTEM_PYTHON)"
    cd "$work" || exit 2
fi

# --- Memory ----------------------------------------------------------------------------------

# Rows of a million cells, all empty but the first (a row of empty cells only would pass through
# untouched), and no decimal mark in sight: what is held back waiting for the mark stays small. (AddressSanitizer reserves terabytes of address space and cannot run under
# RLIMIT_AS: these cases are for the plain build.)
new_case "$LARGE_ROWS rows of a million cells run within 1 GB of address space"
if [[ $sanitized == ON ]]; then
    echo "skipped: $case_name (the sanitizer build cannot run under a memory limit)"
    cd "$work" || exit 2
else
    row=x$(head -c $((CELLS_PER_ROW - 1)) /dev/zero | tr '\0' ',')
    {
        echo "dry,wet"
        for ((i = 0; i < LARGE_ROWS; i++)); do printf '%s\n' "$row"; done
    } | (
        ulimit -v "$MEMORY_LIMIT_KB"
        exec timeout "$LARGE_RUN_WAIT" "$tool" psychrometer -o out.csv 2>"$dir/stderr"
    )
    status=${PIPESTATUS[1]}
    expect_status 1 "$status"
    expect_message "$LARGE_ROWS of $LARGE_ROWS rows flagged"
    lines=$(wc -l <out.csv)
    ((lines == LARGE_ROWS + 1)) || fail "$lines lines written, expected $((LARGE_ROWS + 1))"
    rm -f out.csv
    end_case
fi

new_case "out of memory is exit 2 with a message, the old output kept"
if [[ $sanitized == ON ]]; then
    echo "skipped: $case_name (the sanitizer build cannot run under a memory limit)"
    cd "$work" || exit 2
else
    {
        echo "dry,wet"
        head -c $((CELLS_PER_ROW - 1)) /dev/zero | tr '\0' ','
        echo
    } >huge.csv
    if ! (ulimit -v "$SMALL_MEMORY_LIMIT_KB" && exec "$tool" --version >/dev/null 2>&1); then
        echo "skipped: $case_name (the program does not start within the limit here)"
    else
        (
            ulimit -v "$SMALL_MEMORY_LIMIT_KB"
            exec timeout "$RUN_WAIT" "$tool" psychrometer huge.csv -o out.csv 2>"$dir/stderr"
        )
        status=$?
        expect_status 2 "$status"
        expect_message "out of memory"
        expect_old_output
    fi
    rm -f huge.csv
    end_case
fi

# --- A full disk -----------------------------------------------------------------------------

# /dev/full takes nothing; the run stops at the first failed write, without reading the rest of
# its input (the pipe stays open: a run that read on would never end).
new_case "a full disk names the output and stops reading"
mkfifo input
"$tool" psychrometer input -o /dev/full 2>"$dir/stderr" &
run_pid=$!
kill_at_exit "$run_pid"
exec {feed}<>input # read and write: never waits for the other end
{
    echo "dry,wet"
    for ((i = 0; i < FULL_DISK_ROWS; i++)); do echo "20,15"; done
} >&"$feed"
wait_run "$run_pid"
exec {feed}>&-
expect_status 2 "$status"
expect_message "cannot write /dev/full: No space left on device"
end_case

# --- The command line ------------------------------------------------------------------------

new_case "-o with an empty name is refused before anything is computed"
run table -o ""
expect_status 2 "$status"
expect_message "-o needs a file name"
expect_old_output
end_case

new_case "--help into a full disk is a failure"
run_limited "$RUN_WAIT" "$tool" --help >/dev/full 2>"$dir/stderr"
status=$?
expect_status 2 "$status"
expect_message "cannot write standard output: No space left on device"
end_case

fail_context=""
echo "output safety: $failures failed"
finish
