#!/usr/bin/env bash
# Builds the benchmarks' optimised tree: tools/bench_build.sh NAME TARGET...
# NAME names the log (BENCH_BUILD/NAME-build.log) and the messages. The tree
# is BENCH_BUILD (build-bench), built with JOBS processes (default: all cores).
# Release: -O3 -DNDEBUG and the project's own -ffp-contract=off. CXXFLAGS from
# the environment are set aside, so that no flag relaxing float semantics
# slips into the figures.
set -euo pipefail
cd "$(dirname "$0")/.."
name=$1
shift
build=${BENCH_BUILD:-build-bench}
mkdir -p "$build"
log=$build/$name-build.log
echo "building $build (Release) ..."
if ! { cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS= &&
       cmake --build "$build" -j "${JOBS:-$(nproc)}" --target "$@"; } > "$log" 2>&1; then
    tail -40 "$log" >&2
    echo "$name: the optimised build failed (the whole log: $log)" >&2
    exit 1
fi
