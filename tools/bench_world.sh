#!/usr/bin/env bash
# The world batch: every place of the gazetteer of 15,000 people or more
# (some 26,000, by their coordinates, so that places of the same name all
# count) for a year with the accurate engine,
# CSV to /dev/null, on all cores; prints its wall time, CPU time and peak
# memory. For make bench.
#   tools/bench_world.sh [--quick]    --quick: 30 days instead of 365
# BENCH_BUILD names the optimised tree (build-bench).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
tools/setup.sh tools/packages-bench.txt

build=${BENCH_BUILD:-build-bench}
days=365
[ "${1:-}" = "--quick" ] && days=30
tools/bench_build.sh bench_world quorvale

places=$build/world_batch_places.txt
# P rows: P name region country latitude longitude population zone others.
gzip -dc data/world_places.tsv.gz | awk -F'\t' '$1 == "P" && $7 >= 15000 { print $5 ", " $6 }' \
    > "$places"
count=$(wc -l < "$places")
times=$build/world_batch_time.txt
/usr/bin/time -f '%e %U %S %M' -o "$times" \
    "$build/quorvale" export --cities "$places" --from 2027-01-01 --days "$days" \
    --format csv --output /dev/null
read -r wall user system peak < "$times"
printf 'world batch: %s places x %s days, CSV to /dev/null, %s cores: %s s wall, %s s CPU, peak memory %s MB\n' \
    "$count" "$days" "$(nproc)" "$wall" "$(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }')" "$((peak / 1024))"
