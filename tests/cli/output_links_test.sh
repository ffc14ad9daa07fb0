#!/usr/bin/env bash
# Where tumanika-calc writes through symbolic links, each case a real run in a folder of its own:
# the link rule of every link on the way, at the end of the -o path and in its middle, run as
# root and as a plain user; a plain user's link to a folder only root may enter, in the middle
# of root's path; and such a link swapped back and forth with a folder of the user's own while
# root runs the tool again and again. Checked: the exit code, the message naming the link, the
# files the link leads to intact and no temporary file left.
# Usage: output_links_test.sh <tumanika-calc>
set -uo pipefail
source "$(dirname "$(realpath "$0")")/output_cases.sh"

# -o names a link in a folder "shared/" of the mode and owner given, made by the owner given, that
# leads to a file of the user's own elsewhere ("mine/victim.csv"): at the end of the path
# ("shared/out.csv" to the file) or in its middle ("shared/out" to the folder "mine", -o
# "shared/out/victim.csv"). Refused: exit 2, the message naming the link, the file byte for byte
# as it was; followed: the file gets the table and the link stays a link. Every case runs as root
# and, as root can make them, as a plain user.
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
    set_as_user "$PLAIN_USER" "$work"
    "${as_user[@]}" "$SYSTEM_PYTHON" -c '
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

fail_context=""
echo "output links: $failures failed"
finish
