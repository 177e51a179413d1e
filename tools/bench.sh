#!/usr/bin/env bash
# make bench: builds the optimised tree and runs every benchmark, the function
# benchmarks and the whole-process runs; prints the table and writes
# bench/RESULTS.md. Nothing here is a test: the figures depend on the machine.
#   tools/bench.sh [--quick]      fewer repetitions, for a try
#   tools/bench.sh --build-only   only the optimised tree (to repeat one figure)
# BENCH_BUILD names the tree (build-bench).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
tools/setup.sh tools/packages-bench.txt

build=${BENCH_BUILD:-build-bench}
# Release: -O3 -DNDEBUG and the project's own -ffp-contract=off. CXXFLAGS from
# the environment are set aside, so that no flag relaxing float semantics
# slips into the figures.
mkdir -p "$build"
log=$build/bench-build.log
echo "building $build (Release) ..."
if ! { cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS= &&
       cmake --build "$build" -j "$(nproc)" --target quorvale quorvale_bench \
           quorvale_bench_keys quorvale_bench_commands; } > "$log" 2>&1; then
    tail -40 "$log" >&2
    echo "bench: the optimised build failed (the whole log: $log)" >&2
    exit 1
fi
[ "${1:-}" = "--build-only" ] && exit 0
exec python3 bench/run_bench.py "$build" "$@"
