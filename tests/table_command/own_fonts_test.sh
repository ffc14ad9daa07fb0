#!/usr/bin/env bash
# The handbook's fonts are the program's own: drawn where the system has no font at all (an
# empty fontconfig), the handbook embeds the same four faces and has the same pages as where
# the system has Liberation Sans installed.
#
#   own_fonts_test.sh TUMANIKA_CALC
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><cachedir>$work/cache</cachedir></fontconfig>
CONF
# Dry-bulb readings below 6 °C, so that the ice blocks and their italics are on the pages.
"$tool" table --dry=0:1 --format=pdf -o "$work/system.pdf" || exit 1
FONTCONFIG_FILE="$work/fonts.conf" "$tool" table --dry=0:1 --format=pdf -o "$work/alone.pdf" ||
    exit 1
"$here/same_pages.sh" "$work/system.pdf" "$work/alone.pdf" LiberationSans \
    LiberationSans-Bold LiberationSans-Italic LiberationSans-BoldItalic
