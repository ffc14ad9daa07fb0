# Sourced by the tests of where tumanika-calc writes (output_safety_test.sh,
# output_links_test.sh): each case is a real run in a folder of its own beside an old output
# file "out.csv", checked for its exit code, its message, the old output and no temporary file
# left. Sets `tool` to a copy of the tool given as $1 in the test's own folder.
source "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/../support/testlib.sh"

readonly RUN_WAIT=60 # seconds a run may take before it counts as hung
readonly OLD_OUTPUT='old output'
# The users the cases run as or give files to, besides root: mere numbers, so that no account is
# made or left behind.
readonly PLAIN_USER=61000
readonly OTHER_USER=61001

new_folder work
chmod 755 "$work" # the link cases run the tool as a plain user in it too
# A plain user cannot run the build's tool where the checkout lies in a folder of the user's own
# (a clone in a private 0700 folder): every case runs a copy in the test's folder.
mkdir "$work/bin"
cp "$(realpath "$1")" "$work/bin/tumanika-calc"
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

# Runs the tool as the user given (the test's own user: as it is) with the arguments; sets status.
run_as() { # user number, arguments...
    local as=$1
    shift
    if [[ $as == "$(id -u)" ]]; then
        run_limited "$RUN_WAIT" "$tool" "$@" 2>"$dir/stderr"
    else
        set_as_user "$as" "$work"
        run_limited "$RUN_WAIT" "${as_user[@]}" "$tool" "$@" 2>"$dir/stderr"
    fi
    status=$?
}

# Whether the cases that need another user can run: as root, with setpriv.
can_be_another_user() {
    [[ $(id -u) == 0 ]] && command -v setpriv >/dev/null
}
