#!/usr/bin/env bash
# The export's peak memory (maximum resident set, /usr/bin/time -v) for one
# place over 100 years in every format that takes such a span, and for 50
# places over 100 years, against the goals; writes bench/EXPORT_MEMORY.md.
#   tools/bench_export_memory.sh     (make bench runs it)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BENCH_BUILD:-build-bench}
tools/bench_build.sh export-memory quorvale >&2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for i in $(seq 0 49); do
    awk -v i="$i" 'BEGIN { printf "%.2f, %.2f\n", 30 + i * 0.5, -120 + i }'
done > "$work/fifty.txt"
peak() {  # peak KB and seconds of a command
    /usr/bin/time -v "$@" 2> "$work/time" > /dev/null
    awk -F': ' '/Maximum resident set size/ { kb = $2 } /Elapsed \(wall clock\)/ { t = $2 }
        END { printf "%d KB | %s", kb, t }' "$work/time"
}
{
    echo "# The export's memory"
    echo
    echo "Peak resident memory of whole runs (\`tools/bench_export_memory.sh\`, the"
    echo "Release build; \`/usr/bin/time -v\`), $(date -u +%Y-%m-%d) on $(nproc) cores."
    echo "Each place is computed and written a year of days at a time, and each"
    echo "place being made holds at most about 2 MB of text not yet written."
    echo
    echo "| run | peak | time | goal |"
    echo "|---|---:|---:|---:|"
    for format in table csv json ics; do
        echo "| 1 place x 100 years, $format | $(peak "$build/quorvale" export --lat 41.85 --lon -87.65 \
            --from 1950-01-01 --days 36525 --format "$format" --output "$work/out.$format") | 50 MB |"
    done
    echo "| 50 places x 100 years, csv | $(peak "$build/quorvale" export --cities "$work/fifty.txt" \
        --from 1950-01-01 --days 36525 --format csv --output "$work/fifty.csv") | 200 MB |"
} > bench/EXPORT_MEMORY.md
cat bench/EXPORT_MEMORY.md
