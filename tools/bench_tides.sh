#!/usr/bin/env bash
# The tides' benchmark: a year of highs and lows at NOAA's and the world's
# stations beside @neaps/tide-predictor in one run, and the nearest station
# to a point; prints the table with the ratios and writes bench/TIDES.md.
#   tools/bench_tides.sh [--quick]    one run each, nothing written
# BENCH_BUILD names the optimised tree (build-bench). The @neaps packages are
# installed at their pinned versions from tools/neaps's lockfile into that
# tree, never into the source tree; it needs node and npm on PATH.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
tools/setup.sh tools/packages-bench.txt
for tool in node npm; do
    if ! command -v "$tool" > /dev/null; then
        echo "bench_tides: $tool is missing (Debian: apt-get install nodejs npm)" >&2
        exit 1
    fi
done

build=${BENCH_BUILD:-build-bench}
tools/bench_build.sh bench_tides quorvale_tides_bench
modules=$(tools/neaps/install.sh "$build/neaps")
exec python3 bench/tides/run_tides_bench.py "$build" "$modules/node_modules" "$@"
