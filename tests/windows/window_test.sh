#!/usr/bin/env bash
# The Windows program's window under Wine, on an X server of the test's own, as a user meets it.
#
#   window_test.sh prepare  <work folder>
#   window_test.sh <check>  <work folder> <tumanika.exe> <Qt's bin folder> <Qt's plugins folder>
#
# "prepare" makes the Wine prefix that the checks start from, once (about 10 to 30 s); each check
# then runs in a copy of its own (hard links, made in a moment, except for Wine's own files at the
# top of the prefix, which are copied: see copy_prefix), with its own X server, its own folders
# and WINEDEBUG=-all. The program's DLLs are found through WINEPATH and the platform
# plugin through QT_PLUGIN_PATH, so the program can be copied alone into each check's folder.
#
# Checks:
#   copy              typing a reading and copying puts the line of the Linux program on the clipboard
#   copy-menu         the copy button's menu, by a right click and by the Menu key, puts the copy
#                     for a spreadsheet in the desktop's decimal comma and the КН-01 groups on the
#                     clipboard
#   evening           the evening's reading typed dry Tab wet Tab (the dry bulb below the morning's
#                     wet bulb) copies its humidity, with no alarm's balloon
#   balloon-click     a click on the dew-point field while the air temperature's balloon shows
#                     goes into the dew-point field
#   second-start      a second start brings the first window forward and ends with 0, showing nothing
#   esc-settings      Esc ends the program with 0 and writes the settings beside the executable
#   read-only-folder  a copy in a folder it cannot write keeps its settings in %APPDATA%
#   session-end       logging off ends the program with 0 and writes the settings
#   alarm-shown       a refused reading flashes the field twice and a balloon beside the window
#                     says why, with the alarm silenced
#   qt-test           a Qt test of the window given as the program, with the window system of
#                     Windows and the fonts that Wine has (which lack the window's first font):
#                     the scaled-screen test (every text fits), the system fonts test (the pages'
#                     place, the balloon's font)
#   existing-file     a settings file with LF line ends keeps them when the program rewrites it
#   administrator     in a read-only folder, two starts both have the colour that
#                     %ProgramData%\Tumanika\tumanika.INI sets; the user's file gets only what
#                     the program writes, with Windows' line ends
#
# Every wait has a limit and every process started is ended, so that no check can hang. A check
# that cannot run here (no Wine, no way to make a folder read-only) exits with 77, which CTest
# counts as skipped.
set -uo pipefail

readonly SKIP=77
here=$(cd "$(dirname "$0")" && pwd)
# The X server of the test's own, the waits and the named checks of the Linux tests; the check's
# own Wine session.
source "$here/../support/testlib.sh"
source "$here/wine_session.sh"

readonly TITLE="Туманика, 2.2"
readonly PREPARE_WAIT=180 # seconds: a new prefix on a busy machine
readonly WINDOW_WAIT=60   # seconds: Wine and Qt starting from a cold prefix
readonly EXIT_WAIT=30     # seconds
readonly CLIPBOARD_WAIT=10
readonly FOCUS_WAIT=20    # seconds: the first copy takes the focus when its event loop runs
readonly FOCUS_SETTLE=2   # seconds: for a running copy to see that it lost the focus
readonly KEY_DELAY_MS=50
# The alarm seen: how long the window is watched once the flash has begun (it is over within half
# a second), how long the watcher may take to start looking, and the flash's colour.
readonly FLASH_WATCH=1.5 WATCHER_WAIT=10 FLASH_COLOUR=FFC800
readonly QT_TEST_WAIT=150 # seconds for every function of a Qt test
# The window's client area and the middle of the copy button and of the dew-point field (on its
# page, 2 pixels in from the window's edge below the tab row of 24) in it, in pixels.
readonly CLIENT_WIDTH=338 CLIENT_HEIGHT=140
readonly COPY_BUTTON_X=235 COPY_BUTTON_Y=9
readonly DEW_POINT_FIELD_X=298 DEW_POINT_FIELD_Y=47

check_name=${1:?check name}
work=${2:?work folder}
base_prefix="$work/prefix"

for tool in "$WINE" "$WINESERVER"; do
    [[ -x $tool ]] || { echo "skipped: $tool is missing"; exit $SKIP; }
done

if [[ $check_name == prepare ]]; then
    mkdir -p "$work"
    # Made once by whichever test comes first; the others wait for it.
    exec 9>"$work/prepare.lock"
    flock -w "$PREPARE_WAIT" 9 || { fail "the prefix is locked"; finish; }
    [[ -f $base_prefix/ready ]] && exit 0
    rm -rf "$base_prefix"
    # The prefix's user folders link to the folders of HOME: a home of its own keeps them here.
    mkdir -p "$work/home"
    HOME="$work/home" WINEPREFIX="$base_prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
        run_limited "$PREPARE_WAIT" "$WINE" wineboot --init >/dev/null 2>&1
    # Without a window manager (none runs on the test's X server) Wine gives the X input to the
    # windows it activates only when it places them itself: the window coming forward is then
    # seen as the X input moving to it.
    HOME="$work/home" WINEPREFIX="$base_prefix" WINEDEBUG=-all run_limited "$PREPARE_WAIT" "$WINE" \
        reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    HOME="$work/home" WINEPREFIX="$base_prefix" run_limited "$PREPARE_WAIT" "$WINESERVER" --wait
    grep -q '"Managed"="N"' "$base_prefix/user.reg" 2>/dev/null ||
        { fail "wineboot made no prefix"; finish; }
    touch "$base_prefix/ready"
    echo "ok: the Wine prefix is ready"
    exit 0
fi

program=${3:?tumanika.exe}
qt_bin=${4:?Qt bin folder}
qt_plugins=${5:?Qt plugins folder}
[[ -f $base_prefix/ready ]] || { fail "no prepared prefix in $work"; finish; }
for tool in Xvfb xdotool xclip xdpyinfo xwininfo flock unshare; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit $SKIP; }
done

start_wine_session "$base_prefix"
export WINEPATH
WINEPATH=$(windows_path "$qt_bin")
export QT_PLUGIN_PATH
QT_PLUGIN_PATH=$(windows_path "$qt_plugins")

# A folder of the program's own, as a user unpacks the portable copy.
folder="$scratch/Tumanika"
mkdir -p "$folder"
cp "$program" "$folder/tumanika.exe"

# Starts the program in the background; its process id goes into program_pid.
start_program() {
    "$WINE" "$folder/tumanika.exe" >"$scratch/program.log" 2>&1 &
    program_pid=$!
    program_pids+=("$program_pid")
}

# Prints the X windows of the main window, waiting up to $1 seconds for one to appear (Wine
# names X windows after the program, so the window is known by its title).
wait_for_window() {
    wait_until "$1" windows_found --onlyvisible --name "^$TITLE\$"
}

visible_windows() {
    xdotool search --onlyvisible --name "^$TITLE\$" 2>/dev/null | wc -l
}

focus() {
    xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus --sync "$1" >/dev/null 2>&1
}

type_keys() { # window, keys...
    local window=$1
    shift
    focus "$window"
    xdotool key --delay "$KEY_DELAY_MS" "$@" >/dev/null 2>&1
}

# Ends the program with Esc, as a user would, and checks the exit code.
close_window_with_esc() { # window
    type_keys "$1" Escape
    wait_for_exit "$program_pid" "$EXIT_WAIT"
    check "Esc ends the program with exit code 0" test "$exit_status" = 0
}

# Clicks the first button at a point of the window's client area, below the frame and caption
# that Wine draws itself around it.
click_in_client() { # window, x, y[, mouse button: 1 the first (default), 3 the right one]
    eval "$(xdotool getwindowgeometry --shell "$1")"
    local border=$(((WIDTH - CLIENT_WIDTH) / 2))
    local caption=$((HEIGHT - CLIENT_HEIGHT - 2 * border))
    xdotool mousemove --sync --window "$1" $((border + $2)) $((border + caption + $3)) \
        click "${4:-1}" >/dev/null 2>&1
}

# Clicks the copy button and prints what it put on the X clipboard (emptied first, so that
# nothing old is read back).
copy_line() { # window
    xclip -selection clipboard -i /dev/null 2>/dev/null
    click_in_client "$1" "$COPY_BUTTON_X" "$COPY_BUTTON_Y"
    wait_until "$CLIPBOARD_WAIT" clipboard_text
}

# The X windows of the alarm's balloon that are shown: it is known by its title, the sentence.
shown_balloons() { # sentence pattern
    xdotool search --onlyvisible --name "$1" 2>/dev/null
}

# Prints what the X clipboard holds, when it holds anything.
clipboard_text() {
    local text
    text=$(run_limited 5 xclip -selection clipboard -o 2>/dev/null) && [[ -n $text ]] && echo "$text"
}

# Whether the window has the X input.
has_input() { # window
    [[ $(xdotool getwindowfocus 2>/dev/null) == "$1" ]]
}

# The settings a first run writes: the defaults, the bytes of Linux with Windows' line ends.
readonly DEFAULT_SETTINGS=$'[AutoSave]\r\nExpert=0\r\nHumCalc=0\r\nVentilation=1\r\n'
readonly RED=FF0000 # Color=255: 0x00BBGGRR
# A point of the window's own background, right of the buttons (client pixels).
readonly BACKGROUND_X=335 BACKGROUND_Y=3
readonly PAINT_WAIT=20 # seconds for the window to be drawn

same_bytes() { # file, expected text
    [[ -f $1 ]] && cmp -s "$1" <(printf '%s' "$2")
}

# Whether the window's background is red, waiting for it to be drawn: read from the screen,
# inside the frame and caption that Wine draws itself around the client area.
window_is_red() { # window
    eval "$(xdotool getwindowgeometry --shell "$1")"
    local border=$(((WIDTH - CLIENT_WIDTH) / 2))
    wait_for_screen_colour $((X + border + BACKGROUND_X)) \
        $((Y + HEIGHT - CLIENT_HEIGHT - border + BACKGROUND_Y)) "$RED" "$PAINT_WAIT"
}

# Wine has no access rights of its own on files: a folder is read-only for it only where the
# system refuses to create a file there. Root is refused nothing by the permission bits, so the
# folder is made read-only by a read-only bind mount (in a mount namespace of the test's own) or,
# where namespaces are not allowed, by the immutable attribute. Sets ro_wrap, the command that
# starts a program with the folder read-only; exits with SKIP where neither works.
make_folder_read_only() { # folder
    if unshare --mount --map-root-user true 2>/dev/null; then
        ro_wrap=(unshare --mount --map-root-user sh -c
            'mount --bind -o ro "$1" "$1" && shift && exec "$@"' sh "$1")
    elif chattr +i "$1" 2>/dev/null; then
        unlock="chattr -i '$1'"
        ro_wrap=()
    else
        echo "skipped: no way to make a folder read-only here"
        exit $SKIP
    fi
}

# Starts the program from the read-only folder in the background (make_folder_read_only first).
start_read_only_program() {
    "${ro_wrap[@]}" "$WINE" "$folder/tumanika.exe" >"$scratch/program.log" 2>&1 &
    program_pid=$!
    program_pids+=("$program_pid")
}

# The user's settings file in %APPDATA%, when there is one.
appdata_settings() {
    find "$WINEPREFIX/drive_c/users" -path '*/AppData/Roaming/Tumanika/tumanika.INI' 2>/dev/null |
        head -1
}

case $check_name in
copy)
    start_program
    window=$(wait_for_window "$WINDOW_WAIT" | head -1) || { fail "no window"; finish; }
    # On the humidity tab, where the dry-bulb field has the input: Ctrl+A selects its text, 25
    # replaces it, Enter computes; then the copy button is clicked.
    type_keys "$window" End ctrl+a 2 5 Return
    copied=$(copy_line "$window")
    # What the Linux program puts on the clipboard for the same keys and click: the dry bulb as
    # read back, the wet bulb untouched (not typed, so not read), the humidity in whole percent.
    expected=$'25.0\t20\t1000\t\t2 м/с\t 63'
    echo "copied: $(printf '%q' "$copied")"
    check "the copy button puts the Linux program's line on the X clipboard" \
        test "$copied" = "$expected"
    close_window_with_esc "$window"
    ;;
copy-menu)
    # A Russian desktop's numbers: Windows' regional settings give the decimal comma.
    "$WINE" reg add 'HKCU\Control Panel\International' /v sDecimal /d , /f >/dev/null 2>&1
    start_program
    window=$(wait_for_window "$WINDOW_WAIT" | head -1) || { fail "no window"; finish; }
    # The dry bulb 25 typed and left into the wet-bulb field, which is typed and not left: the
    # menu leaves it, and the reading is computed before anything is copied.
    type_keys "$window" End BackSpace BackSpace BackSpace BackSpace BackSpace 2 5 Tab \
        BackSpace BackSpace BackSpace BackSpace 2 0
    xclip -selection clipboard -i /dev/null 2>/dev/null
    click_in_client "$window" "$COPY_BUTTON_X" "$COPY_BUTTON_Y" 3
    sleep 1 # the menu, a window of its own, takes the keys once it shows
    xdotool key --delay "$KEY_DELAY_MS" Down Down Return >/dev/null 2>&1
    copied=$(wait_until "$CLIPBOARD_WAIT" clipboard_text)
    echo "copied for a spreadsheet: $(printf '%q' "$copied")"
    check "a right click's «Копировать для таблицы» copies the numbers with the desktop's comma" \
        test "$copied" = $'25,0\t20,0\t1000\t\t2\t63\t17,5'
    # The button has the focus now: the Menu key opens the menu from the keyboard.
    xclip -selection clipboard -i /dev/null 2>/dev/null
    type_keys "$window" Menu
    sleep 1
    xdotool key --delay "$KEY_DELAY_MS" Up Return >/dev/null 2>&1
    copied=$(wait_until "$CLIPBOARD_WAIT" clipboard_text)
    echo "copied groups: $(printf '%q' "$copied")"
    check "the Menu key's «Копировать группы КН-01» copies the telegram's groups" \
        test "$copied" = "10250 20175"
    close_window_with_esc "$window"
    ;;
evening)
    # The station instrument, the alarm silenced. The morning's 15 and 14, then the evening's 13.2
    # (below the morning's wet bulb) Tab 12.1 Tab: the dry bulb waits for its wet bulb.
    printf '[AutoSave]\r\nVentilation=0\r\n[Opts]\r\nBeep=0\r\n' >"$folder/tumanika.INI"
    start_program
    window=$(wait_for_window "$WINDOW_WAIT" | head -1) || { fail "no window"; finish; }
    type_keys "$window" 1 5 Tab 1 4 Tab shift+Tab shift+Tab 1 3 period 2 Tab 1 2 period 1 Tab
    copied=$(copy_line "$window")
    echo "copied: $(printf '%q' "$copied")"
    check "the evening's reading gives its humidity, as on Linux" \
        test "$copied" = $'13.2\t12.1\t1000\t\t0.8 м/с\t 87'
    check "no balloon tells of a reset between the two readings" \
        test -z "$(shown_balloons '^Смоченный')"
    close_window_with_esc "$window"
    ;;
balloon-click)
    # On the dew-point tab the air temperature has the input: 99 is refused, and its balloon shows
    # beside the window; a click on the dew-point field and 10 typed go into the dew-point field.
    printf '[AutoSave]\r\nHumCalc=1\r\n[Opts]\r\nBeep=0\r\n' >"$folder/tumanika.INI"
    start_program
    window=$(wait_for_window "$WINDOW_WAIT" | head -1) || { fail "no window"; finish; }
    type_keys "$window" ctrl+a 9 9 Return
    sentence="Температура воздуха: 99.0 — вне диапазона −90…55 °C, оставлено 20.0"
    wait_until "$WATCHER_WAIT" shown_balloons "^$sentence\$" >/dev/null
    check "a balloon says why: «$sentence»" test -n "$(shown_balloons "^$sentence\$")"
    click_in_client "$window" "$DEW_POINT_FIELD_X" "$DEW_POINT_FIELD_Y"
    type_keys "$window" ctrl+a 1 0 Return
    copied=$(copy_line "$window")
    echo "copied: $(printf '%q' "$copied")"
    check "the dew point 10 went into the dew-point field, the air temperature kept" \
        test "$copied" = $'20.0\t53\t10.0\t10.0'
    close_window_with_esc "$window"
    ;;
second-start)
    start_program
    first_pid=$program_pid
    window=$(wait_for_window "$WINDOW_WAIT" | head -1) || { fail "no window"; finish; }
    # The input goes elsewhere (the root window), then a second copy is started.
    root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
    xdotool windowfocus "$root" >/dev/null 2>&1
    check "the input has left the first window" test "$(xdotool getwindowfocus 2>/dev/null)" != "$window"
    # Wine learns of the change from X when the first copy's event loop runs next: until then
    # it holds the first window for the foreground still, and bringing it forward does nothing.
    sleep "$FOCUS_SETTLE"
    start_program
    wait_for_exit "$program_pid" "$EXIT_WAIT"
    check "the second start ends with exit code 0" test "$exit_status" = 0
    check "the second start shows no window of its own" test "$(visible_windows)" = 1
    check "the second start writes no settings" test ! -e "$folder/tumanika.INI"
    wait_until "$FOCUS_WAIT" has_input "$window"
    focused=$(xdotool getwindowfocus 2>/dev/null)
    check "the first window has been brought to the front (has the input)" \
        test "$focused" = "$window"
    program_pid=$first_pid
    close_window_with_esc "$window"
    ;;
esc-settings)
    start_program
    window=$(wait_for_window "$WINDOW_WAIT" | head -1) || { fail "no window"; finish; }
    close_window_with_esc "$window"
    check "a new settings file is written beside the executable, with CRLF line ends" \
        same_bytes "$folder/tumanika.INI" "$DEFAULT_SETTINGS"
    ;;
session-end)
    # The user chooses the dew-point tab, then logs off: Wine's end of the session asks every
    # program (WM_QUERYENDSESSION, WM_ENDSESSION) as Windows does.
    start_program
    window=$(wait_for_window "$WINDOW_WAIT" | head -1) || { fail "no window"; finish; }
    type_keys "$window" ctrl+Tab
    run_limited "$EXIT_WAIT" "$WINE" wineboot --end-session >/dev/null 2>&1
    wait_for_exit "$program_pid" "$EXIT_WAIT"
    check "the end of the session ends the program with exit code 0" test "$exit_status" = 0
    check "the end of the session writes the settings, with the tab chosen" \
        same_bytes "$folder/tumanika.INI" \
        $'[AutoSave]\r\nExpert=0\r\nHumCalc=1\r\nVentilation=1\r\n'
    ;;
qt-test)
    # The program given is a Qt test of the window; it runs with the window system of Windows
    # (Wine's, on the test's X server) and the fonts that Wine has. Wine hands no QT_ variable of
    # the environment on, so the platform is named on the command line; the results go to a file.
    run_limited "$QT_TEST_WAIT" "$WINE" "$program" -platform windows \
        -o "$(windows_path "$scratch/qt-test.log"),txt" >/dev/null 2>&1
    test_status=$?
    # (Wine has no non-client DPI scaling, which Qt reports for every window it makes.)
    grep -v -e '^PASS' -e 'EnableNonClientDpiScaling' "$scratch/qt-test.log" | cut -c1-400
    check "$(basename "$program") passes with Wine's fonts" test "$test_status" = 0
    ;;
existing-file)
    printf '[Opts]\nColor=255\n' >"$folder/tumanika.INI"
    start_program
    window=$(wait_for_window "$WINDOW_WAIT" | head -1) || { fail "no window"; finish; }
    close_window_with_esc "$window"
    check "a file with LF line ends keeps them when the program rewrites it" \
        same_bytes "$folder/tumanika.INI" \
        $'[Opts]\nColor=255\n[AutoSave]\nExpert=0\nHumCalc=0\nVentilation=1\n'
    ;;
alarm-shown)
    # Silenced, as on a station computer without speakers: the alarm is seen only.
    printf '[Opts]\r\nBeep=0\r\n' >"$folder/tumanika.INI"
    start_program
    window=$(wait_for_window "$WINDOW_WAIT" | head -1) || { fail "no window"; finish; }
    # At start the dry-bulb field has the input with its text selected: 75 replaces it; Enter
    # reads it, and it is out of range.
    type_keys "$window" 7 5
    # The key only once the watcher is looking, however long it took to start.
    run_limited "$EXIT_WAIT" /usr/bin/python3 "$here/flash_watch.py" "$window" "$FLASH_WATCH" \
        "$FLASH_COLOUR" "$scratch/watching" >"$scratch/flash.txt" &
    watcher=$!
    kill_at_exit "$watcher"
    wait_until "$WATCHER_WAIT" test -e "$scratch/watching" || fail "the watcher did not start"
    type_keys "$window" Return
    wait "$watcher"
    echo "the window over time: $(cat "$scratch/flash.txt")"
    check "the field flashes twice and is as before after it" \
        test "$(cat "$scratch/flash.txt")" = "-#-#-"
    sentence="Сухой: 75.0 — вне диапазона −20…49.9 °C, оставлено 20.0"
    balloon=$(xdotool search --onlyvisible --name "^$sentence\$" 2>/dev/null | head -1)
    check "a balloon says why: «$sentence»" test -n "$balloon"
    if [[ -n $balloon ]]; then
        eval "$(xdotool getwindowgeometry --shell "$balloon")"
        balloon_left=$X balloon_right=$((X + WIDTH)) balloon_y=$Y
        eval "$(xdotool getwindowgeometry --shell "$window")"
        # Right or left of the window's client area, where its controls are, level with a field.
        border=$(((WIDTH - CLIENT_WIDTH) / 2))
        beside() {
            [[ $balloon_left -ge $((X + WIDTH - border)) || $balloon_right -le $((X + border)) ]] &&
                [[ $balloon_y -gt $Y && $balloon_y -lt $((Y + HEIGHT)) ]]
        }
        echo "balloon ${balloon_left}..${balloon_right} at $balloon_y; window $X..$((X + WIDTH))"
        check "the balloon lies beside the window, level with the field, over none of its controls" \
            beside
    fi
    close_window_with_esc "$window"
    ;;
read-only-folder)
    make_folder_read_only "$folder"
    start_read_only_program
    window=$(wait_for_window "$WINDOW_WAIT" | head -1) || { fail "no window"; finish; }
    close_window_with_esc "$window"
    check "nothing is written beside the executable" test ! -e "$folder/tumanika.INI"
    appdata=$(appdata_settings)
    echo "settings: ${appdata#"$WINEPREFIX/"}"
    check "the settings are in %APPDATA%\\Tumanika\\tumanika.INI" \
        same_bytes "$appdata" "$DEFAULT_SETTINGS"
    ;;
administrator)
    program_data="$WINEPREFIX/drive_c/ProgramData/Tumanika"
    mkdir -p "$program_data"
    printf '[Opts]\r\nColor=255\r\nBeep=0\r\n' >"$program_data/tumanika.INI"
    make_folder_read_only "$folder"
    for start in first second; do
        start_read_only_program
        window=$(wait_for_window "$WINDOW_WAIT" | head -1) ||
            { fail "no window at the $start start"; finish; }
        check "the $start start has the administrator's colour" window_is_red "$window"
        close_window_with_esc "$window"
        check "after the $start start the user's file holds only what the program writes" \
            same_bytes "$(appdata_settings)" "$DEFAULT_SETTINGS"
    done
    check "the administrator's file is left as it was" \
        same_bytes "$program_data/tumanika.INI" $'[Opts]\r\nColor=255\r\nBeep=0\r\n'
    ;;
*)
    echo "unknown check: $check_name" >&2
    exit 2
    ;;
esac

finish
