#!/usr/bin/env bash
# tumanika-calc given input made to hurt its messages, and an output name that promises what the
# command does not write: each case a real run in a folder of its own. Checked: the exit code,
# a text the message must hold, and that the messages stay short (a message quotes at most a few
# names and a few bytes of each, whatever the input holds) and show what cannot be seen escaped.
# Usage: hostile_input_test.sh <tumanika-calc>
set -uo pipefail
source "$(dirname "$(realpath "$0")")/../support/testlib.sh"
tool=$(realpath "$1")

readonly RUN_WAIT=60 # seconds a run may take before it counts as hung
readonly MOST_MESSAGE_BYTES=4096
readonly MANY=1000000 # names in a header, bytes in a cell or a name

new_folder work

# The inputs, each written to in.csv by a function of its own.
empty_names() { head -c "$MANY" /dev/zero | tr '\0' ','; echo; }
long_cell() { echo "dry,wet"; printf '%*s,15\n' "$MANY" '' | tr ' ' 'x'; }
long_name() { printf '%*s,wet\n' "$MANY" '' | tr ' ' 'n'; echo "20,15"; }
russian_utf16le() { printf 'Сухой,Смоченный\r\n20,15\r\n' | iconv -f UTF-8 -t UTF-16LE; }
russian_utf16be() { printf 'Сухой,Смоченный\r\n20,15\r\n' | iconv -f UTF-8 -t UTF-16BE; }
stray_byte() { printf 'сухой\xff,влажный\n20,15\n'; }
mark_inside() { printf 'dry,\xef\xbb\xbfwet\n20,15\n'; }
terminal_codes() { printf 'dr\x1b[2Jy,wet\n20,15\n'; }
table_rows() { printf 'dry,wet\n20,15\n'; }

# case | input | arguments after the command (in.csv the input) | exit | text the message holds
cases=(
    "a header of a million empty names|empty_names|psychrometer in.csv|2|and 999981 more"
    "a cell of a million bytes|long_cell|psychrometer in.csv|1|... ($MANY bytes) is not a number"
    "a header name of a million bytes|long_name|psychrometer in.csv|2|... ($MANY bytes)"
    "Russian UTF-16 without a byte order mark|russian_utf16le|psychrometer in.csv|2|iconv -f UTF-16"
    "big-endian Russian UTF-16 without a mark|russian_utf16be|psychrometer in.csv|2|iconv -f UTF-16"
    "a UTF-8 header with a stray byte|stray_byte|psychrometer in.csv|2|\"сухой\\xFF\", \"влажный\""
    "a byte order mark inside a header|mark_inside|psychrometer in.csv|2|\"\\u{FEFF}wet\""
    "terminal codes in a header|terminal_codes|psychrometer in.csv|2|\"dr\\x1B[2Jy\""
    "psychrometer -o x.pdf|table_rows|psychrometer in.csv -o x.pdf|2|psychrometer writes a text table, not a PDF"
    "dewpoint -o X.PDF|table_rows|dewpoint --air 20 --humidity 50 -o X.PDF|2|dewpoint writes a text table, not a PDF"
)

for entry in "${cases[@]}"; do
    IFS='|' read -r name input arguments expected_exit text <<<"$entry"
    dir=$(mktemp -d "$work/case.XXXXXX")
    cd "$dir" || exit 2
    fail_context=$name
    failures_before=$failures
    "$input" >in.csv
    # shellcheck disable=SC2086 # the arguments are words
    run_limited "$RUN_WAIT" "$tool" $arguments >stdout 2>stderr
    status=$?
    [[ $status == "$expected_exit" ]] ||
        fail "exit status $status, expected $expected_exit: $(head -c 300 stderr)"
    grep -qF -- "$text" stderr || fail "no \"$text\" in: $(head -c 300 stderr)"
    size=$(wc -c <stderr)
    ((size <= MOST_MESSAGE_BYTES)) || fail "$size bytes of messages"
    if LC_ALL=C grep -q $'[\x01-\x08\x0b-\x1f\x7f]\|\xef\xbb\xbf' stderr; then
        fail "a message shows invisible characters unescaped"
    fi
    [[ ! -e x.pdf && ! -e X.PDF ]] || fail "a file named .pdf was written"
    cd "$work" || exit 2
    ((failures == failures_before)) && echo "ok: $name"
done

echo "hostile input: $failures failed"
finish
