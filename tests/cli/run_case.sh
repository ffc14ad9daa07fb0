#!/bin/bash
# Runs one golden case of tumanika-calc as a real process in a fresh temporary folder, and
# compares what the user sees with the case's files, byte for byte.
#
#   run_case.sh TOOL CASE_FOLDER VERSION
#
# A case folder holds:
#   args               the arguments, one a line (an empty line is an empty argument)
#   stdin              optional: standard input (otherwise the input is empty)
#   files/             optional: copied into the work folder before the run
#   expected.exit      the exit code
#   expected.stdout    optional: standard output exactly (absent: nothing may be written)
#   expected.stdout-lines
#                      optional, instead of expected.stdout: lines that standard output must hold
#   expected.stderr    optional: standard error exactly (absent: nothing may be written)
#   expected.files/    optional: the work folder afterwards, exactly (absent: as files/ left it)
# "@PROJECT_VERSION@" in expected.stdout stands for VERSION.
set -u
source "$(dirname "$(realpath "$0")")/../support/testlib.sh"

if [ $# -ne 3 ]; then
    echo "usage: run_case.sh TOOL CASE_FOLDER VERSION" >&2
    exit 2
fi
tool=$1
case_dir=$2
# The program runs in the work folder: a path given relative to here must still lead to it.
case $tool in
*/*) tool=$(cd "$(dirname "$tool")" && pwd)/$(basename "$tool") ;;
esac
case $case_dir in
/*) ;;
*) case_dir=$(pwd)/$case_dir ;;
esac
version=$3
# A run that takes longer than this has hung.
readonly kTimeoutSeconds=20
if [ ! -f "$case_dir/args" ] || [ ! -f "$case_dir/expected.exit" ]; then
    echo "no case in $case_dir: args and expected.exit are needed" >&2
    exit 2
fi

new_folder root "${TMPDIR:-/tmp}/tumanika-tool-case.XXXXXX"
work=$root/work
mkdir "$work"
if [ -d "$case_dir/files" ]; then
    cp -R "$case_dir/files/." "$work/"
fi
# What the work folder must hold afterwards.
if [ -d "$case_dir/expected.files" ]; then
    after=$case_dir/expected.files
else
    after=$root/before
    cp -R "$work" "$after"
fi

args=()
if [ -s "$case_dir/args" ]; then
    mapfile -t args < "$case_dir/args"
fi
stdin=/dev/null
if [ -f "$case_dir/stdin" ]; then
    stdin=$case_dir/stdin
fi

(cd "$work" && run_limited "$kTimeoutSeconds" "$tool" "${args[@]}") \
    < "$stdin" > "$root/stdout" 2> "$root/stderr"
status=$?

# Shows the difference of two byte strings, line ends and other bytes made visible.
show_difference() {
    diff --text -u --label expected --label actual <(cat -A "$1") <(cat -A "$2") | head -60
}
compare() { # what expected actual
    if ! cmp -s "$2" "$3"; then
        fail "$1 differs"
        show_difference "$2" "$3"
    fi
}

if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    fail "no end within $kTimeoutSeconds seconds"
fi
expected_exit=$(tr -d ' \r\n' < "$case_dir/expected.exit")
if [ "$status" != "$expected_exit" ]; then
    fail "exit code $status, expected $expected_exit"
fi

if [ -f "$case_dir/expected.stdout-lines" ]; then
    while IFS= read -r line; do
        grep -Fxq -- "$line" "$root/stdout" || fail "standard output lacks the line: $line"
    done < "$case_dir/expected.stdout-lines"
else
    expected_stdout=$root/expected.stdout
    : > "$expected_stdout"
    if [ -f "$case_dir/expected.stdout" ]; then
        LC_ALL=C sed "s/@PROJECT_VERSION@/$version/g" "$case_dir/expected.stdout" \
            > "$expected_stdout"
    fi
    compare "standard output" "$expected_stdout" "$root/stdout"
fi

expected_stderr=$case_dir/expected.stderr
[ -f "$expected_stderr" ] || expected_stderr=/dev/null
compare "standard error" "$expected_stderr" "$root/stderr"

if ! diff_output=$(diff --recursive --text --no-dereference "$after" "$work" 2>&1); then
    fail "the work folder is not as expected afterwards"
    echo "$diff_output" | head -60
fi

if ((failures > 0)); then
    echo "--- standard error was:"
    head -c 4000 "$root/stderr"
    finish
fi
echo "ok: $(basename "$case_dir")"
