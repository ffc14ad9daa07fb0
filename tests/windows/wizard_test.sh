#!/usr/bin/env bash
# The installer and its uninstaller as a user on a Russian system walks through them, page by
# page, under Wine on an X server of the test's own (wizard_reader.exe presses the buttons and
# writes down every text shown): each text that names the program declines the name as its
# sentence needs it («Установка Туманики 2.2», «установит Туманику 2.2», «Удаление Туманики 2.2»),
# the question that Cancel asks and the title of the folder dialog included, and the first page
# shows the program's own picture, not the installer maker's.
#
#   wizard_test.sh <work folder> <installer> <wizard_reader.exe> <wizard picture .bmp>
#
# The work folder holds the prefix that window_test.sh prepares. Exits with 77 (skipped) when
# there is no installer (scripts/build-windows.sh makes it) or no Wine.
set -uo pipefail

readonly SKIP=77
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/testlib.sh"
source "$here/wine_session.sh"

work=${1:?work folder}
installer=${2:?installer}
reader=${3:?wizard_reader.exe}
picture=${4:?wizard picture}
readonly WALK_WAIT=240 # seconds for a whole walk, the files copied included
readonly NAME_SHORT="Туманика 2.2"

for tool in "$WINE" "$WINESERVER" Xvfb xdpyinfo; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit $SKIP; }
done
[[ -f $installer ]] || { echo "skipped: no installer $installer (scripts/build-windows.sh)"; exit $SKIP; }
[[ -f $work/prefix/ready ]] || { fail "no prepared prefix in $work"; finish; }

start_wine_session "$work/prefix"

# A Russian system. (Without the build machine's own Russian locale Wine cannot give files
# Cyrillic names, so the installer fails to make the Start-menu entries here and says so on its
# copying page; the silent installation in packages_test.sh checks them.)
in_russian() { env LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 "$@"; }

# Walks the wizard that the command starts, writing what it showed to the log.
walk() { # log, reader's options, --, command...
    local log=$1 options=()
    shift
    while [[ $1 != -- ]]; do
        options+=("$1")
        shift
    done
    shift
    in_russian "$WINE" "$@" >/dev/null 2>&1 &
    program_pids+=($!)
    run_limited "$WALK_WAIT" "$WINE" "$reader" "$(windows_path "$log")" "${options[@]}" >/dev/null 2>&1
}

shown() { grep -qF -- "$2" "$1"; } # log, text

# The texts of the log, with the pages' numbers, for the reader of a failure.
show_log() { sed 's/^/    /' "$1" | cut -c1-200; }

# The sentences that the installer maker's Russian texts write with the name as it stands.
readonly UNDECLINED="(Установка|установки|установкой|установку|установит|Удаление|удаления|удалит|файлов) $NAME_SHORT"

expect_declined() { # log, what it is, text...
    local log=$1 what=$2 text
    shift 2
    for text in "$@"; do
        shown "$log" "$text" || fail "$what does not say «$text»"
    done
    if grep -E -- "$UNDECLINED" "$log"; then
        fail "$what leaves the name undeclined"
    fi
}

install_log="$scratch/install.txt"
walk "$install_log" --picture "$(windows_path "$picture")" --ask-cancel -- "$installer"
check "the installer's wizard is walked through to its end" test $? = 0
expect_declined "$install_log" "the installer" \
    "text: Установка Туманики 2.2" \
    "text: Вас приветствует мастер установки Туманики 2.2" \
    "text: Эта программа установит Туманику 2.2 на ваш компьютер." \
    "dialog: Вы действительно хотите отменить установку Туманики 2.2?" \
    "text: Перед установкой Туманики 2.2 ознакомьтесь с лицензионным соглашением." \
    "text: Выберите папку для установки Туманики 2.2." \
    "text: Программа установит Туманику 2.2 в указанную папку." \
    "dialog: Укажите папку для установки Туманики 2.2:" \
    "text: Завершение работы мастера установки Туманики 2.2" \
    "text: Установка Туманики 2.2 выполнена." \
    "text: Запустить Туманику"
check "the first page shows the program's own picture" shown "$install_log" "picture: the one given"
((failures == 0)) || show_log "$install_log"

program_files=$("$WINE" winepath -u 'C:\Program Files\Tumanika' 2>/dev/null | tr -d '\r')
if [[ -f $program_files/Uninstall.exe ]]; then
    uninstall_log="$scratch/uninstall.txt"
    walk "$uninstall_log" -- "$program_files/Uninstall.exe"
    check "the uninstaller's wizard is walked through to its end" test $? = 0
    before=$failures
    expect_declined "$uninstall_log" "the uninstaller" \
        "text: Удаление Туманики 2.2" \
        "text: Удаление Туманики 2.2 из компьютера."
    ((failures == before)) || show_log "$uninstall_log"
    wait_until 30 test ! -e "$program_files/tumanika.exe"
    check "the uninstaller has taken the program away" test ! -e "$program_files/tumanika.exe"
else
    fail "the installer put no uninstaller in $program_files"
fi

finish
