#!/usr/bin/env bash
# The Debian package, as an administrator would install it: built with cpack from the build
# folder, checked by lintian (no error, no warning), unpacked into a temporary root whose /usr is
# read-only to the user as it is on a real system, and started from there: the program keeps its
# settings in the user's configuration folder, taking every value its file lacks from the
# administrator's file at each of two starts (the administrator's colour read from the screen),
# and ends with Esc without an error box.
# Usage: deb_package_test.sh <build folder>
set -uo pipefail
build_dir=$(realpath "$1")
source "$(dirname "$(realpath "$0")")/../support/testlib.sh"

readonly WINDOW_WAIT=15   # seconds
readonly EXIT_WAIT=10     # seconds
readonly LINTIAN_LIMIT=300  # seconds
readonly READ_ONLY_FOLDER=0555

new_folder work

(cd "$build_dir" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) ||
    { fail "cpack"; cat "$work/cpack.log"; finish; }
package=$(ls "$work"/package/tumanika_*.deb)
echo "ok: built $(basename "$package")"

check "lintian finds no error and no warning" \
    run_limited "$LINTIAN_LIMIT" lintian --fail-on error,warning "$package"
check "the dependencies come from the linked libraries" \
    sh -c "dpkg-deb -f '$package' Depends | grep -q 'libqt6widgets6'"

root="$work/root"
dpkg-deb -x "$package" "$root" || { fail "dpkg-deb -x"; finish; }
desktop="$root/usr/share/applications/org.example.tumanika.desktop"
metainfo="$root/usr/share/metainfo/org.example.tumanika.metainfo.xml"
check "the desktop entry validates" desktop-file-validate "$desktop"
check "the desktop entry starts /usr/bin/tumanika" grep -qx 'Exec=/usr/bin/tumanika' "$desktop"
check "the AppStream metadata validates" appstreamcli validate --no-net "$metainfo"
check "the AppStream id is the desktop entry's name" \
    grep -q '<launchable type="desktop-id">org.example.tumanika.desktop</launchable>' "$metainfo"
for file in bin/tumanika bin/tumanika-calc share/man/man1/tumanika.1.gz \
    share/man/man1/tumanika-calc.1.gz share/doc/tumanika/copyright \
    share/doc/tumanika/changelog.gz share/doc/tumanika/tumanika-guide.html \
    share/icons/hicolor/scalable/apps/tumanika.svg \
    share/icons/hicolor/256x256/apps/tumanika.png; do
    check "the package holds /usr/$file" test -s "$root/usr/$file"
done
check "the man page is compressed" sh -c "gzip -dc '$root/usr/share/man/man1/tumanika.1.gz' | grep -q '^.TH TUMANIKA'"

# A user of the installed program: /usr is not theirs to write, their home is theirs, and the
# administrator has set a starting value and a red window for everybody.
chmod "$READ_ONLY_FOLDER" "$root/usr/bin"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CONFIG_DIRS="$work/etc/xdg"
mkdir -p "$HOME" "$XDG_CONFIG_DIRS/tumanika"
admin_file="$XDG_CONFIG_DIRS/tumanika/tumanika.INI"
printf '[AutoSave]\nExpert=1\n[Opts]\nColor=255\nBeep=0\n' >"$admin_file"
admin_bytes=$(cat "$admin_file")
user_file="$XDG_CONFIG_HOME/tumanika/tumanika.INI"
readonly RED=FF0000 # Color=255: 0x00BBGGRR
# A point of the window's own background, right of the buttons (client pixels).
readonly BACKGROUND_X=335 BACKGROUND_Y=3
readonly PAINT_WAIT=10 # seconds for the window to be drawn

# Whether the window's background is red, waiting for it to be drawn.
window_is_red() { # window id
    eval "$(xdotool getwindowgeometry --shell "$1")"
    wait_for_screen_colour $((X + BACKGROUND_X)) $((Y + BACKGROUND_Y)) "$RED" "$PAINT_WAIT"
}
check_red() { check "$1" window_is_red "$2"; }

export X_SCREEN_FOLDER="$work/screen"
mkdir -p "$X_SCREEN_FOLDER"
start_x_server || { fail "no X server"; finish; }
# An error box would have kept the program running.
close_with_esc "$root/usr/bin/tumanika" "the unpacked program shows its window" \
    "Esc ends the program with exit code 0 and no error box" \
    check_red "the first start has the administrator's colour"
check "the settings are written in the user's configuration folder" \
    grep -q '^\[AutoSave\]' "$user_file"
check "the administrator's value is the user's starting value" grep -qx 'Expert=1' "$user_file"
check "the user's file gets only what the program writes" \
    test "$(cat "$user_file")" = "$(printf '[AutoSave]\nExpert=1\nHumCalc=0\nVentilation=1')"
first_bytes=$(cat "$user_file")
# The second start reads the user's file, and the administrator's for what it does not have.
close_with_esc "$root/usr/bin/tumanika" "the second start shows its window" \
    "the second start ends with exit code 0 and no error box" \
    check_red "the second start still has the administrator's colour"
check "the second exit leaves the user's file as the first made it" \
    test "$(cat "$user_file")" = "$first_bytes"
check "the administrator's file is left as it was" test "$(cat "$admin_file")" = "$admin_bytes"
check "nothing is written beside the installed program" \
    test "$(ls "$root/usr/bin")" = "$(printf 'tumanika\ntumanika-calc')"

finish
