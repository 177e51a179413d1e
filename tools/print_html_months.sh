#!/usr/bin/env bash
# Prints the HTML page of each month of a year with headless Chromium, once
# as the page is (Chromium's paper is Letter) and once with @page{size:A4}
# added, and says how many pages each month's grid takes: from the page of
# its heading to the page of its legend. 1 is what the page promises.
#   tools/print_html_months.sh [QUORVALE] [YEAR] [export options...]
# (default: build/quorvale, 2027, --city "Key West"). Needs chromium and
# poppler-utils (tools/packages-test.txt).
set -euo pipefail
quorvale=${1:-build/quorvale}
year=${2:-2027}
shift $(($# < 2 ? $# : 2))
[ $# -gt 0 ] || set -- --city "Key West"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sandbox=()
[ "$(id -u)" -ne 0 ] || sandbox=(--no-sandbox)

# The page of the PDF whose text first holds the words, or 0.
pageWith() {
    local pages i
    pages=$(pdfinfo "$1" | awk '/^Pages:/{print $2}')
    for ((i = 1; i <= pages; i++)); do
        if pdftotext -f "$i" -l "$i" "$1" - | grep -q "$2"; then
            echo "$i"
            return
        fi
    done
    echo 0
}

for month in 01 02 03 04 05 06 07 08 09 10 11 12; do
    last=$(date -d "$year-$month-01 +1 month -1 day" +%d)
    "$quorvale" export "$@" --from "$year-$month-01" --to "$year-$month-$last" --format html \
        >"$work/letter.html"
    sed 's|</style>|@page{size:A4}</style>|' "$work/letter.html" >"$work/a4.html"
    line="$year-$month"
    for paper in letter a4; do
        chromium --headless --disable-gpu --no-first-run "${sandbox[@]}" \
            --user-data-dir="$work/profile" --no-pdf-header-footer \
            --print-to-pdf="$work/$paper.pdf" "file://$work/$paper.html" >/dev/null 2>&1
        name=$(LC_ALL=C date -d "$year-$month-01" +%B)
        heading=$(pageWith "$work/$paper.pdf" "^$name $year ")
        legend=$(pageWith "$work/$paper.pdf" "excellent, from")
        line="$line  $paper: $((legend - heading + 1)) page(s)"
    done
    echo "$line"
done
