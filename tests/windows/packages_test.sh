#!/usr/bin/env bash
# The two packages as a user gets them, each within its size (the ZIP 12 MiB, the installer
# 10 MB; what each part of the ZIP weighs is printed, the heaviest first). The portable ZIP:
# holding the two programs, the DLLs and plugins they need, the user's guide and nothing of the
# build (no test DLLs), and working when unpacked into a folder of its own, with nothing else on
# Wine's PATH or Qt's plugin path: a reading computed, a handbook drawn with the font inside the
# program, the help naming the guide. Both programs and the installer carry the publisher's
# name, the one version, the copyright and the icon in their resources, the programs their
# manifest. The installer: a silent installation puts the programs, the guide, the Start-menu
# entries and the uninstall entry in place, and its uninstaller takes them away again, leaving
# nothing in the registry; on a Russian system it speaks Russian, on another English (the
# language it keeps for its uninstaller). Its pages, walked through in Russian, are
# tests/windows/installer_test.sh's.
#
#   packages_test.sh BUILD_DIR
#
# Runs in the Wine prefix of $WINEPREFIX. Reads resources with wrestool (icoutils). With
# TUMANIKA_LINUX_CALC naming the Linux build's tumanika-calc, the handbooks of the two are
# compared (pdffonts, pdftoppm).
set -uo pipefail
source "$(dirname "$(realpath "$0")")/../support/testlib.sh"
build_dir=$1
here=$(cd "$(dirname "$0")" && pwd)
# The program's maker, as its About box names it, and the version of the build.
readonly PUBLISHER="ФГУП ТОРВЕЛ Вирсана"
readonly COPYRIGHT="© 2026 $PUBLISHER"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
readonly GUIDE=tumanika-guide.html
readonly START_MENU_FOLDER="Туманика"
readonly SHORTCUTS=("Туманика.lnk" "Руководство пользователя.lnk" "Удалить Туманику.lnk")
readonly PUBLISHER_KEY="HKEY_LOCAL_MACHINE\\Software\\$PUBLISHER"
readonly PROGRAM_KEY="$PUBLISHER_KEY\\Tumanika"
readonly UNINSTALL_KEY='HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tumanika'

# What the observers download must stay small: the ZIP within 12 MiB, the installer within 10 MB.
readonly kMaxZipBytes=$((12 * 1024 * 1024))
readonly kMaxInstallerBytes=10000000
# How long the uninstaller may take, in seconds.
readonly kUninstallWait=60
# How long the silent installer may still be writing its keys once Wine has handed it back.
readonly kInstallerKeysWait=60
wine=/usr/lib/wine/wine64
[[ -x $wine ]] || wine=$(command -v wine64 || command -v wine)

zip=$(ls "$build_dir"/tumanika-*-win64.zip 2>/dev/null | head -n 1)
installer=$(ls "$build_dir"/tumanika-*-win64.exe 2>/dev/null | head -n 1)
[[ -f $zip ]] || { fail "no portable ZIP in $build_dir"; finish; }
[[ -f $installer ]] || fail "no installer in $build_dir"
zip_bytes=$(stat -c %s "$zip")
echo "portable ZIP: $(basename "$zip") $zip_bytes bytes (at most $kMaxZipBytes)"
((zip_bytes <= kMaxZipBytes)) || fail "the ZIP has $zip_bytes bytes, more than $kMaxZipBytes"
# What each part weighs in it, packed, the heaviest first: where to look when it grows.
unzip -v "$zip" | awk '$2 ~ /^(Defl|Stored)/ && $1 > 0 { sub(/^[^\/]*\//, "", $8); print $3, $1, $8 }' |
  sort -rn | awk '{ printf "  %9d bytes packed (%9d unpacked)  %s\n", $1, $2, $3 }'
if [[ -f $installer ]]; then
  installer_bytes=$(stat -c %s "$installer")
  echo "installer: $(basename "$installer") $installer_bytes bytes (at most $kMaxInstallerBytes)"
  ((installer_bytes <= kMaxInstallerBytes)) ||
    fail "the installer has $installer_bytes bytes, more than $kMaxInstallerBytes"
fi

new_folder work
unzip -q "$zip" -d "$work"
folder=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1)

for needed in tumanika.exe tumanika-calc.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll \
              libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll \
              platforms/qwindows.dll platforms/qoffscreen.dll styles/qwindowsvistastyle.dll \
              licences/tumanika.txt licences/tumanika-en.txt licences/liberation-fonts.txt \
              "$GUIDE"; do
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

# The version information of a program or installer, one "key=value" a line.
version_info() { wrestool -x --raw -t 16 "$1" 2>/dev/null | python3 "$here/version_info.py"; }
has_line() { grep -qxF -- "$2" <<<"$1"; } # text, line
# Checks that the version information of the file has every line given.
expect_version_info() { # file, what it is, line...
  local info line what=$2
  info=$(version_info "$1")
  shift 2
  for line in "$@"; do
    has_line "$info" "$line" || fail "$what's version information lacks $line"
  done
}
for program in tumanika.exe tumanika-calc.exe; do
  expect_version_info "$folder/$program" "$program" "041904B0/CompanyName=$PUBLISHER" \
    "041904B0/LegalCopyright=$COPYRIGHT" "041904B0/FileVersion=$version" \
    "041904B0/ProductVersion=$version" "041904B0/OriginalFilename=$program" \
    "FileVersion#=$version"
  manifest=$(wrestool -x --raw -t 24 -n 1 "$folder/$program" 2>/dev/null)
  for setting in '>UTF-8</activeCodePage>' '>PerMonitorV2</dpiAwareness>' \
                 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"'; do
    [[ $manifest == *"$setting"* ]] || fail "$program's manifest lacks $setting"
  done
  wrestool -l -t 14 "$folder/$program" 2>/dev/null | grep -q MAINICON ||
    fail "$program has no icon"
done
echo "resources: both programs name $PUBLISHER, $version, $COPYRIGHT; UTF-8, PerMonitorV2"

# Where the help sends a Windows user: the guide beside the program, not a manual page.
help=$(run tumanika-calc.exe --help 2>&1)
[[ $help == *"$GUIDE beside tumanika-calc.exe"* && $help != *"tumanika-calc(1)"* ]] ||
  fail "tumanika-calc --help does not name the guide: $(tail -n 3 <<<"$help")"
help=$(run tumanika.exe --help 2>&1 | tr -d "\r")
[[ $help == *"$GUIDE"$'\n'"beside tumanika.exe"* && $help != *"tumanika(1)"* ]] ||
  fail "tumanika --help does not name the guide: $(tail -n 3 <<<"$help")"
guide_text=$(cat "$folder/$GUIDE")
for part in "<title>Туманика — руководство пользователя</title>" "%ProgramData%" \
            "tumanika-calc psychrometer" "data:image/png;base64,"; do
  [[ $guide_text == *"$part"* ]] || fail "the guide lacks $part"
done

run tumanika-calc.exe table --dry=0:1 --format=pdf -o handbook.pdf 2> "$work/stderr"
[[ $(head -c 5 "$work/handbook.pdf" 2>/dev/null) == "%PDF-" ]] || fail "no handbook was drawn"
[[ ! -s $work/stderr ]] || fail "drawing the handbook wrote: $(head -c 500 "$work/stderr")"
# The same handbook from the Linux build: the same faces embedded and the same pages.
if [[ -n ${TUMANIKA_LINUX_CALC:-} ]]; then
  "$TUMANIKA_LINUX_CALC" table --dry=0:1 --format=pdf -o "$work/linux-handbook.pdf"
  "$here/../cli/same_pages.sh" "$work/linux-handbook.pdf" "$work/handbook.pdf" \
    LiberationSans LiberationSans-Bold LiberationSans-Italic LiberationSans-BoldItalic ||
    fail "the handbooks of Linux and Windows differ"
else
  echo "skipped: no Linux tumanika-calc to compare the handbook with (TUMANIKA_LINUX_CALC)"
fi

windows_path() { "$wine" winepath -w "$1" 2>/dev/null | tr -d '\r'; }
unix_path() { "$wine" winepath -u "$1" 2>/dev/null | tr -d '\r'; }
# The computer's software keys, as the text of a .reg file (the key names never pass through a
# command line, whose letters depend on the locale), and the values of one key in it.
software_registry() {
  local file
  file=$(mktemp "$work/registry.XXXXXX")
  "$wine" reg export 'HKEY_LOCAL_MACHINE\Software' "$(windows_path "$file")" /y >/dev/null 2>&1 &&
    iconv -f UTF-16LE -t UTF-8 "$file" | tr -d '\r'
}
values_of() { # registry text, key
  awk -v header="[$2]" '$0 == header { inside = 1; next } /^\[/ { inside = 0 } inside' <<<"$1"
}
has_key() { grep -qxF -- "[$2]" <<<"$1"; } # registry text, key

# The installer and the uninstaller, silently, under the system language of the locale given.
# The uninstaller runs from a copy of itself and returns at once, so its work is waited for: the
# folder goes, then the registry's keys. (Its own way of being waited for, "_?=FOLDER", takes the
# folder only unquoted, which the space in "Program Files" does not allow from here.)
install_silently() { # locale
  env -u WINEPATH -u QT_PLUGIN_PATH WINEDEBUG=-all LANG="$1" LC_ALL="$1" "$wine" "$installer" /S \
    > /dev/null 2>&1
}
uninstalled() { [[ ! -e $program_files && ! -e $start_menu ]]; }
registry_cleaned() {
  software=$(software_registry)
  ! has_key "$software" "$PUBLISHER_KEY" && ! has_key "$software" "$UNINSTALL_KEY"
}
uninstall_silently() {
  env -u WINEPATH -u QT_PLUGIN_PATH WINEDEBUG=-all "$wine" "$program_files/Uninstall.exe" /S \
    > /dev/null 2>&1
  wait_until "$kUninstallWait" uninstalled
  wait_until "$kUninstallWait" registry_cleaned
}
# The language the installer spoke, as it keeps it for the uninstaller (a Windows language id),
# once it is written: Wine may hand back the silent installer before it has written its last key.
language_written() {
  language=$(values_of "$(software_registry)" "$PROGRAM_KEY" | sed -n 's/^"Language"=dword:0000//p')
  [[ -n $language ]]
}
installer_language() {
  language=""
  wait_until "$kInstallerKeysWait" language_written
  echo "$language"
}

# The installer, silently, for all users (Wine's user is an administrator).
if [[ -f $installer ]]; then
  expect_version_info "$installer" "the installer" "040904e4/CompanyName=$PUBLISHER" \
    "040904e4/LegalCopyright=$COPYRIGHT" "040904e4/ProductVersion=$version" \
    "FileVersion#=$version" "Translation=0419,1251" "Translation=0409,1252"
  # The largest picture of the program's icon (data/icons/tumanika.ico), not NSIS's own.
  wrestool -l -t 3 "$installer" 2>/dev/null | grep -q 'size=9640' ||
    fail "the installer lacks the program's icon"

  program_files=$(unix_path 'C:\Program Files\Tumanika')
  start_menu=$(unix_path 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs')/$START_MENU_FOLDER
  keys_before=$(software_registry | grep '^\[')
  install_silently C.UTF-8
  [[ -f $program_files/tumanika.exe && -f $program_files/tumanika-calc.exe ]] ||
    fail "the installer put no programs in $program_files"
  [[ -f $program_files/platforms/qwindows.dll ]] || fail "the installer left out the plugins"
  [[ -f $program_files/$GUIDE ]] || fail "the installer left out the guide"
  for shortcut in "${SHORTCUTS[@]}"; do
    [[ -f $start_menu/$shortcut ]] || fail "the installer made no Start-menu entry $shortcut"
  done
  echo "Start menu: $(cd "$start_menu" 2>/dev/null && ls | tr '\n' ' ')"
  software=$(software_registry)
  entry=$(values_of "$software" "$UNINSTALL_KEY")
  for line in '"DisplayName"="Туманика"' "\"DisplayVersion\"=\"$version\"" \
              "\"Publisher\"=\"$PUBLISHER\"" '"InstallLocation"="C:\\Program Files\\Tumanika"'; do
    has_line "$entry" "$line" || fail "the uninstall entry lacks $line"
  done
  has_line "$(values_of "$software" "$PROGRAM_KEY")" '@="C:\\Program Files\\Tumanika"' ||
    fail "the installer wrote no key of its own under the publisher's name"
  installed=$( (cd "$work" && env -u WINEPATH -u QT_PLUGIN_PATH WINEDEBUG=-all "$wine" \
    "$program_files/tumanika-calc.exe" psychrometer --dry 20 --wet 15) 2>&1)
  [[ $installed == *"59,11.8,ok"* ]] || fail "the installed tumanika-calc computed: $installed"
  language=$(installer_language)
  [[ $language == 0409 ]] || fail "on an English system the installer spoke language $language"
  uninstall_silently
  [[ ! -e $program_files ]] || fail "the uninstaller left $program_files: $(ls "$program_files")"
  [[ ! -e $start_menu ]] || fail "the uninstaller left the Start-menu folder"
  [[ -n $software ]] || fail "the registry could not be read after uninstalling"
  ! has_key "$software" "$UNINSTALL_KEY" || fail "the uninstaller left the uninstall entry"
  ! has_key "$software" "$PUBLISHER_KEY" || fail "the uninstaller left the publisher's key"
  # Wine lists the computer's network interfaces under NetworkCards whenever it first looks at
  # them, which may be while the installer runs: Wine's own, not the uninstaller's.
  left=$(comm -13 <(sort <<<"$keys_before") <(grep '^\[' <<<"$software" | sort) |
    grep -v '\\Windows NT\\CurrentVersion\\NetworkCards\\')
  [[ -z $left ]] || fail "the uninstaller left keys in the registry: $left"
  echo "registry after uninstalling: no key of the publisher's, no uninstall entry"
  # On a Russian system the installer speaks Russian. (Without the build machine's Russian
  # locale Wine cannot give files Cyrillic names, so the Start menu is looked at above.)
  install_silently ru_RU.UTF-8
  language=$(installer_language)
  [[ $language == 0419 ]] || fail "on a Russian system the installer spoke language $language"
  uninstall_silently
  ! has_key "$software" "$PUBLISHER_KEY" || fail "the second uninstall left the publisher's key"
  echo "installer's language: Russian ($language) on a Russian system, English (0409) otherwise"
fi

if ((failures == 0)); then
  echo "ok: the portable ZIP and the installer"
fi
finish
