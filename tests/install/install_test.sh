#!/usr/bin/env bash
# Installs the program into a temporary prefix, as a user would into ~/.local, and checks that
# the desktop files validate, that the installed program starts, is found by its window class,
# closes with Esc and leaves its settings file beside itself.
# Usage: install_test.sh <build folder>
set -uo pipefail
build_dir=$1
source "$(dirname "$(realpath "$0")")/../support/testlib.sh"

readonly WINDOW_WAIT=15   # seconds
readonly EXIT_WAIT=10     # seconds

new_folder prefix

cmake --install "$build_dir" --prefix "$prefix" >/dev/null || { fail "install"; finish; }

desktop="$prefix/share/applications/org.example.tumanika.desktop"
metainfo="$prefix/share/metainfo/org.example.tumanika.metainfo.xml"
check "the desktop entry validates" desktop-file-validate "$desktop"
check "the desktop entry starts the installed program" \
    grep -qx "Exec=$prefix/bin/tumanika" "$desktop"
check "the desktop entry names the window class" grep -qx "StartupWMClass=$WINDOW_CLASS" "$desktop"
check "the AppStream metadata validates" appstreamcli validate --no-net "$metainfo"
for size in 16 32 64 128 256; do
    check "a ${size}px icon is installed" \
        test -s "$prefix/share/icons/hicolor/${size}x${size}/apps/tumanika.png"
done
check "the scalable icon is installed" test -s "$prefix/share/icons/hicolor/scalable/apps/tumanika.svg"
check "the man page is installed" test -s "$prefix/share/man/man1/tumanika.1.gz"

start_x_server || { fail "no X server"; finish; }
close_with_esc "$prefix/bin/tumanika" "the installed program's window is found by its class" \
    "Esc ends the program with exit code 0"
check "the settings file is written beside the installed program" \
    grep -q '^\[AutoSave\]' "$prefix/bin/tumanika.INI"

finish
