#!/usr/bin/env bash
# Instruction counts of the whole program on each key script of bench/keys,
# under callgrind: repeatable for the same binary and inputs whatever else
# the machine is doing, so a change to the classic program can be held to
# the counts in bench/CALLGRIND.md.
#   tools/callgrind_keys.sh            # builds build-bench, prints a table
# Each run starts from a fresh data directory holding the benchmark location.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BENCH_BUILD:-build-bench}
tools/bench_build.sh callgrind quorvale >&2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '| key script | instructions |\n|---|---|\n'
for keys in bench/keys/*.keys; do
    dir=$work/data
    rm -rf "$dir"
    mkdir -p "$dir"
    printf 'Lakeside\r\n 44.5 \r\n-93.25 \r\nY\r\nYes\r\n' > "$dir/LOCFILE.DAT"
    out=$work/callgrind.out
    valgrind --tool=callgrind --callgrind-out-file="$out" \
        "$build/quorvale" --headless --keys "$keys" --dir "$dir" --printer "$dir/PRINTER.TXT" \
        > /dev/null 2> "$work/log" || true
    total=$(sed -n 's/^summary: //p;s/^totals: //p' "$out" | head -1)
    printf '| %s | %s |\n' "$(basename "$keys")" "$total"
done
