#!/usr/bin/env bash
# Whether two handbooks are the same on paper: the same fonts, each embedded (poppler's
# pdffonts: name, encoding, embedded), and every page the same picture (pdftoppm at
# PAGE_DPI). The files' bytes differ anyway (the writer's dates and ids).
#
#   same_pages.sh FIRST.pdf SECOND.pdf [FACE...]
#
# FACEs are font names that both must embed (LiberationSans-BoldItalic). Prints what differs
# and exits 1 then; exits 0 when the two are the same.
set -uo pipefail
readonly PAGE_DPI=100
first=$1 second=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

fonts() { pdffonts "$1" | awk 'NR > 2 { print $1, $(NF - 5), $(NF - 4) }' | sort; }
fonts "$first" > "$work/first.fonts"
fonts "$second" > "$work/second.fonts"
if ! cmp -s "$work/first.fonts" "$work/second.fonts"; then
    echo "the fonts differ:"
    diff "$work/first.fonts" "$work/second.fonts"
    status=1
fi
while read -r name _ embedded; do
    [[ $embedded == yes ]] || { echo "$name is not embedded"; status=1; }
done < "$work/first.fonts"
for face in "$@"; do
    grep -q "^$face " "$work/first.fonts" || { echo "$face is not in the handbook"; status=1; }
done

mkdir "$work/first" "$work/second"
pdftoppm -r "$PAGE_DPI" "$first" "$work/first/page"
pdftoppm -r "$PAGE_DPI" "$second" "$work/second/page"
pages=$(ls "$work/first" | wc -l)
[[ $pages == $(ls "$work/second" | wc -l) && $pages -gt 0 ]] ||
    { echo "the page counts differ"; status=1; }
for page in "$work"/first/*; do
    cmp -s "$page" "$work/second/$(basename "$page")" ||
        { echo "$(basename "$page" .ppm) differs"; status=1; }
done
[[ $status == 0 ]] && echo "same: $pages pages, fonts: $(cut -d' ' -f1 "$work/first.fonts" | tr '\n' ' ')"
exit "$status"
