#!/usr/bin/env bash
# The accurate engine's benchmark: the engine beside astronomy-engine and
# python3-ephem on the same events, its memory over a century of days, and
# the classic estimate's error; prints the table with the ratios and writes
# bench/EVENTS.md.
#   tools/bench_events.sh [--quick]    one run each, nothing written
# BENCH_BUILD names the optimised tree (build-bench). astronomy-engine is
# installed at its pinned version from tools/astronomy_engine's lockfile into
# that tree, never into the source tree; it needs node and npm on PATH.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
tools/setup.sh tools/packages-bench.txt
tools/setup.sh tools/packages-test.txt
for tool in node npm; do
    if ! command -v "$tool" > /dev/null; then
        echo "bench_events: $tool is missing (Debian: apt-get install nodejs npm)" >&2
        exit 1
    fi
done

build=${BENCH_BUILD:-build-bench}
tools/bench_build.sh bench_events quorvale_events_bench quorvale
modules=$(tools/astronomy_engine/install.sh "$build/astronomy-engine")
exec python3 bench/events/run_events_bench.py "$build" "$modules" "$@"
