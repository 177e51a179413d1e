#!/usr/bin/env bash
# The world batch: every place of the gazetteer of 15,000 people or more
# (some 26,000, by their coordinates, so that places of the same name all
# count) for a year with the accurate engine,
# CSV to /dev/null, on all cores; prints its wall time, CPU time and peak
# memory, the place-years it makes a CPU-second, and the parallel efficiency
# of min(8, CPUs) workers on the first 1,000 places against one worker (the
# two timed in turn, best of three), with the load average. For make bench.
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
read -r load1 load5 load15 _ < /proc/loadavg
awk -v n="$count" -v d="$days" -v u="$user" -v s="$system" -v l="$load1" 'BEGIN {
    printf "world batch: %.0f place-years a CPU-second (goal: >= 250), load average %s\n", n * d / 365 / (u + s), l }'

# Parallel efficiency: the wall time of one worker over N times that of N.
workers=$(nproc)
[ "$workers" -gt 8 ] && workers=8
# 4,000 places, so that the run of many workers lasts a second or more, and
# each run timed to the microsecond: a hundredth of a second on a run of a
# third of one moved the figure by 0.025.
sample=4000
head -n "$sample" "$places" > "$build/world_batch_sample.txt"
run() {
    local start end
    start=$(date +%s%N)
    "$build/quorvale" export --cities "$build/world_batch_sample.txt" \
        --from 2027-01-01 --days "$days" --format csv --output /dev/null --jobs "$1" 2>/dev/null
    end=$(date +%s%N)
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.6f\n", (e - s) / 1e9 }'
}
# Best of three each, in turn: another program's burst on a shared machine
# lengthens a run of 8 workers far more than a run of one.
one=1e9 many=1e9
for round in 1 2 3; do
    one=$(awk -v a="$one" -v b="$(run 1)" 'BEGIN { print (b < a ? b : a) }')
    many=$(awk -v a="$many" -v b="$(run "$workers")" 'BEGIN { print (b < a ? b : a) }')
done
read -r load1 _ < /proc/loadavg
awk -v o="$one" -v m="$many" -v w="$workers" -v l="$load1" -v n="$sample" 'BEGIN {
    printf "world batch, %d places: 1 worker %.3f s, %d workers %.3f s (best of 3): parallel efficiency %.3f (goal: >= 0.9), load average %s\n", n, o, w, m, o / (w * m), l }'
