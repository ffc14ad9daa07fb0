#!/usr/bin/env bash
# The two packages as a user gets them. The portable ZIP: under the size limit, holding the two
# programs, the DLLs and plugins they need and nothing of the build (no test DLLs), and working
# when unpacked into a folder of its own, with nothing else on Wine's PATH or Qt's plugin path:
# a reading computed, a handbook drawn with the font inside the program. The installer: a silent
# installation puts the programs and the Start-menu entry in place, and its uninstaller takes
# them away again.
#
#   packages_test.sh BUILD_DIR
#
# Runs in the Wine prefix of $WINEPREFIX.
set -uo pipefail
source "$(dirname "$(realpath "$0")")/../support/testlib.sh"
build_dir=$1
# What the observers download must stay small.
readonly kMaxZipBytes=$((12 * 1024 * 1024))
# How long the uninstaller may take, in seconds.
readonly kUninstallWait=60
wine=/usr/lib/wine/wine64
[[ -x $wine ]] || wine=$(command -v wine64 || command -v wine)

zip=$(ls "$build_dir"/tumanika-*-win64.zip 2>/dev/null | head -n 1)
installer=$(ls "$build_dir"/tumanika-*-win64.exe 2>/dev/null | head -n 1)
[[ -f $zip ]] || { fail "no portable ZIP in $build_dir"; finish; }
[[ -f $installer ]] || fail "no installer in $build_dir"
zip_bytes=$(stat -c %s "$zip")
echo "portable ZIP: $(basename "$zip") $zip_bytes bytes"
[[ -f $installer ]] && echo "installer: $(basename "$installer") $(stat -c %s "$installer") bytes"
((zip_bytes < kMaxZipBytes)) || fail "the ZIP has $zip_bytes bytes, more than $kMaxZipBytes"

new_folder work
unzip -q "$zip" -d "$work"
folder=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1)

for needed in tumanika.exe tumanika-calc.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll \
              libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll \
              platforms/qwindows.dll platforms/qoffscreen.dll styles/qwindowsvistastyle.dll \
              licences/tumanika.txt licences/liberation-fonts.txt; do
  [[ -f $folder/$needed ]] || fail "the ZIP lacks $needed"
done
for unneeded in Qt6Test.dll Qt6PrintSupport.dll; do
  [[ ! -e $folder/$unneeded ]] || fail "the ZIP holds $unneeded, which no program uses"
done

run() { # the unpacked program alone: no build folders on any path
  (cd "$work" && env -u WINEPATH -u QT_PLUGIN_PATH WINEDEBUG=-all "$wine" "$folder/$1" "${@:2}")
}

reading=$(run tumanika-calc.exe psychrometer --dry 20 --wet 15 2> "$work/stderr")
[[ $reading == *"59,11.8,ok"* ]] || fail "the unpacked tumanika-calc computed: $reading"
[[ ! -s $work/stderr ]] || fail "the unpacked tumanika-calc wrote: $(head -c 500 "$work/stderr")"

run tumanika-calc.exe table --dry=0:1 --format=pdf -o handbook.pdf 2> "$work/stderr"
[[ $(head -c 5 "$work/handbook.pdf" 2>/dev/null) == "%PDF-" ]] || fail "no handbook was drawn"
[[ ! -s $work/stderr ]] || fail "drawing the handbook wrote: $(head -c 500 "$work/stderr")"

# The installer, silently, for all users (Wine's user is an administrator).
unix_path() { "$wine" winepath -u "$1" 2>/dev/null | tr -d '\r'; }
if [[ -f $installer ]]; then
  program_files=$(unix_path 'C:\Program Files\Tumanika')
  start_menu=$(unix_path 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Tumanika')
  env -u WINEPATH -u QT_PLUGIN_PATH WINEDEBUG=-all "$wine" "$installer" /S > /dev/null 2>&1
  [[ -f $program_files/tumanika.exe && -f $program_files/tumanika-calc.exe ]] ||
    fail "the installer put no programs in $program_files"
  [[ -f $program_files/platforms/qwindows.dll ]] || fail "the installer left out the plugins"
  [[ -f $start_menu/Tumanika.lnk ]] || fail "the installer made no Start-menu entry in $start_menu"
  installed=$( (cd "$work" && env -u WINEPATH -u QT_PLUGIN_PATH WINEDEBUG=-all "$wine" \
    "$program_files/tumanika-calc.exe" psychrometer --dry 20 --wet 15) 2>&1)
  [[ $installed == *"59,11.8,ok"* ]] || fail "the installed tumanika-calc computed: $installed"
  # The uninstaller runs from a copy of itself and returns at once, so its work is waited for.
  # (Its own way of being waited for, "_?=FOLDER", takes the folder only unquoted, which the
  # space in "Program Files" does not allow from here.)
  env -u WINEPATH -u QT_PLUGIN_PATH WINEDEBUG=-all "$wine" "$program_files/Uninstall.exe" /S \
    > /dev/null 2>&1
  uninstalled() { [[ ! -e $program_files/tumanika.exe && ! -e $start_menu/Tumanika.lnk ]]; }
  wait_until "$kUninstallWait" uninstalled
  [[ ! -e $program_files/tumanika.exe && ! -e $program_files/Qt6Core.dll ]] ||
    fail "the uninstaller left the programs in $program_files"
  [[ ! -e $start_menu/Tumanika.lnk ]] || fail "the uninstaller left the Start-menu entry"
fi

if ((failures == 0)); then
  echo "ok: the portable ZIP and the installer"
fi
finish
