#!/usr/bin/env bash
# tumanika-calc writing where it should and nowhere else, each case a real run in a folder of its
# own beside an old output file "out.csv": a target the shell's ">" could not write, a pipe
# reached as /dev/stdout, a run ended part way by a signal or by the file size limit, a run under
# a memory limit, a full disk, and the smaller failures of the command line. Checked: the exit
# code, the message, the old output intact and no temporary file left. (Links on the way:
# output_links_test.sh.)
# Usage: output_safety_test.sh <tumanika-calc> <ON when built with the sanitizers>
set -uo pipefail
sanitized=${2:-OFF}

readonly TEMP_WAIT=10 # seconds for a run to make its temporary file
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

source "$(dirname "$(realpath "$0")")/output_cases.sh"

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
if can_be_another_user; then
    chown "$PLAIN_USER:$PLAIN_USER" "$dir"
    # The pipe is the user's own, as the user's shell would make it.
    set_as_user "$PLAIN_USER" "$work"
    run_limited "$RUN_WAIT" "${as_user[@]}" bash -c \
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
