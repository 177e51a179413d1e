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
tools/bench_build.sh bench quorvale quorvale_bench quorvale_bench_keys quorvale_bench_commands \
    quorvale_bench_places
[ "${1:-}" = "--build-only" ] && exit 0
exec python3 bench/run_bench.py "$build" "$@"
