#!/usr/bin/env bash
# The installer as a user meets it, under Wine on an X server of the test's own.
#
#   installer_test.sh shortcut <work folder> <installer>
#   installer_test.sh pages    <work folder> <installer> <wizard_reader.exe> <wizard picture .bmp>
#
# shortcut  installed, the Start-menu shortcut starts the program under a Wine server that has
#           just started (as the first start of a session does), each time: the window comes
# pages     the installer and its uninstaller as a user on a Russian system walks through them,
#           page by page (wizard_reader.exe presses the buttons and writes down every text
#           shown): each text that names the program declines the name as its sentence needs it
#           («Установка Туманики 2.2», «установит Туманику 2.2», «Удаление Туманики 2.2»), the
#           question that Cancel asks and the title of the folder dialog included, and the first
#           page shows the program's own picture, not the installer maker's
#
# The work folder holds the prefix that window_test.sh prepares. Exits with 77 (skipped) when
# there is no installer (scripts/build-windows.sh makes it) or no Wine.
set -uo pipefail

readonly SKIP=77
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/testlib.sh"
source "$here/wine_session.sh"

check_name=${1:?check name}
work=${2:?work folder}
installer=${3:?installer}
readonly TITLE="Туманика, 2.2"
readonly NAME_SHORT="Туманика 2.2"
readonly COLD_STARTS=3
readonly WINDOW_WAIT=30  # seconds: Wine's server, its desktop and the program, on a busy machine
readonly EXIT_WAIT=30    # seconds
readonly INSTALL_WAIT=120 # seconds for a silent installation or uninstallation
readonly WALK_WAIT=240   # seconds for a whole walk through a wizard, the files copied included

for tool in "$WINE" "$WINESERVER" Xvfb xdpyinfo xdotool; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit $SKIP; }
done
if [[ ! -f $installer ]]; then
    echo "skipped: no installer $installer (scripts/build-windows.sh makes it)"
    exit $SKIP
fi
[[ -f $work/prefix/ready ]] || { fail "no prepared prefix in $work"; finish; }

start_wine_session "$work/prefix"
unix_path() { "$WINE" winepath -u "$1" 2>/dev/null | tr -d '\r'; }
program_files=$(unix_path 'C:\Program Files\Tumanika')

# ---- The Start-menu shortcut under a Wine server just started

program_window() { xdotool search --onlyvisible --name "^$TITLE\$" 2>/dev/null | head -1 | grep .; }
no_program_window() { ! program_window >/dev/null; }

# Starts the program from the shortcut under a new Wine server, checks that its window comes
# and ends it with Esc.
start_cold() { # shortcut, the start's number
    local started window
    run_limited 10 "$WINESERVER" --kill 2>/dev/null
    run_limited "$EXIT_WAIT" "$WINESERVER" --wait 2>/dev/null
    started=$(date +%s%N)
    "$WINE" start /unix "$1" >/dev/null 2>&1 &
    program_pids+=($!)
    if ! window=$(wait_until "$WINDOW_WAIT" program_window); then
        fail "start $2 under a new Wine server brought no window within $WINDOW_WAIT s"
        return
    fi
    echo "ok: start $2 under a new Wine server: the window after" \
        "$((($(date +%s%N) - started) / 1000000)) ms"
    xdotool windowfocus --sync "$window" >/dev/null 2>&1
    xdotool key Escape >/dev/null 2>&1
    wait_until "$EXIT_WAIT" no_program_window || fail "Esc did not end start $2"
}

check_shortcut() {
    local shortcut start
    run_limited "$INSTALL_WAIT" "$WINE" "$installer" /S >/dev/null 2>&1
    shortcut=$(unix_path 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs')
    shortcut+=/Туманика/Туманика.lnk
    [[ -f $shortcut ]] || { fail "the installer made no shortcut $shortcut"; return; }
    for ((start = 1; start <= COLD_STARTS; start++)); do
        start_cold "$shortcut" "$start"
    done
}

# ---- The pages in Russian

# A Russian system. (Without the build machine's own Russian locale Wine cannot give files
# Cyrillic names, so the installer fails to make the Start-menu entries here and says so on its
# copying page; the shortcut check and the silent installation in packages_test.sh look at them.)
in_russian() { env LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 "$@"; }

# Walks the wizard that the command starts in Russian, writing what it showed to the log.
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
    run_limited "$WALK_WAIT" "$WINE" "$reader" "$(windows_path "$log")" "${options[@]}" \
        >/dev/null 2>&1
}

# The sentences that the installer maker's Russian texts write with the name as it stands.
readonly GOVERNING="Установка|установки|установкой|установку|установит|Удаление|удаления|удалит|файлов"
readonly UNDECLINED="($GOVERNING) $NAME_SHORT"

# Checks that the log has every text given and no undeclined name; shows the log when not.
expect_declined() { # log, what it is, text...
    local log=$1 what=$2 text before=$failures
    shift 2
    for text in "$@"; do
        grep -qF -- "$text" "$log" || fail "$what does not say «${text#*: }»"
    done
    ! grep -qE -- "$UNDECLINED" "$log" || fail "$what leaves the name undeclined"
    ((failures == before)) || sed 's/^/    /' "$log" | cut -c1-200
}

check_pages() {
    local install_log="$scratch/install.txt" uninstall_log="$scratch/uninstall.txt"
    walk "$install_log" --picture "$(windows_path "$picture")" --ask-cancel -- "$installer"
    check "the installer's wizard is walked through to its end" test $? = 0
    check "the first page shows the program's own picture" \
        grep -q "^picture: the one given" "$install_log"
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
    [[ -f $program_files/Uninstall.exe ]] || { fail "no uninstaller in $program_files"; return; }
    walk "$uninstall_log" -- "$program_files/Uninstall.exe"
    check "the uninstaller's wizard is walked through to its end" test $? = 0
    expect_declined "$uninstall_log" "the uninstaller" \
        "text: Удаление Туманики 2.2" \
        "text: Удаление Туманики 2.2 из компьютера."
    wait_until "$INSTALL_WAIT" test ! -e "$program_files/tumanika.exe"
    check "the uninstaller has taken the program away" test ! -e "$program_files/tumanika.exe"
}

case $check_name in
shortcut) check_shortcut ;;
pages)
    reader=${4:?wizard_reader.exe}
    picture=${5:?wizard picture}
    check_pages
    ;;
*)
    echo "unknown check: $check_name" >&2
    exit 2
    ;;
esac
finish
