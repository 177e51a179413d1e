#!/usr/bin/env bash
# The long soak: random keys through the whole program over random data
# files, checked after every key (tests/soak/soak_test.cpp).
#   SOAK_KEYS   keys per run (default 500000)
#   SOAK_SEEDS  the seeds to run, one run each, side by side (default: two
#               seeds taken from the clock); a failing run names its seed, and
#               the same seed runs the same keys over the same files again.
#   SOAK_COPIES_GROUPS  groups of two or three copies on one data directory,
#               killed at random (tests/faults/concurrent_copies_test.cpp;
#               default 3000)
#   SOAK_EXPORT_RUNS  export runs ended by random signals (tools/soak_export.sh;
#               default 200)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
keys=${SOAK_KEYS:-500000}
seeds=${SOAK_SEEDS:-"$(date +%s) $(( $(date +%s) + 1 ))"}

[ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja ${CMAKE_FLAGS:-}
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target quorvale_tests

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
pids=()
for seed in $seeds; do
    echo "soak: seed $seed, $keys keys"
    QUORVALE_SOAK_SEED=$seed QUORVALE_SOAK_KEYS=$keys \
        "$build/tests/quorvale_tests" --gtest_filter='Soak.*' --gtest_brief=1 \
        > "$logs/$seed.log" 2>&1 &
    pids+=("$!:$seed")
done
failed=()
for entry in "${pids[@]}"; do
    pid=${entry%%:*}
    seed=${entry#*:}
    if wait "$pid"; then
        echo "== seed $seed: passed"
        grep -E '^soak:|key waits' "$logs/$seed.log" || true
    else
        failed+=("$seed")
        echo "== seed $seed: FAILED (rerun: make soak SOAK_SEEDS=$seed SOAK_KEYS=$keys)" >&2
        cat "$logs/$seed.log" >&2
    fi
done
[ ${#failed[@]} -eq 0 ] || { echo "failing soak seeds: ${failed[*]}" >&2; exit 1; }

echo "soak: ${SOAK_COPIES_GROUPS:-3000} groups of copies on one data directory"
QUORVALE_COPIES_GROUPS=${SOAK_COPIES_GROUPS:-3000} "$build/tests/quorvale_tests" \
    --gtest_filter='ConcurrentCopies.*' --gtest_brief=1 | grep -E '^copies:|FAILED' 

cmake --build "$build" -j "${JOBS:-$(nproc)}" --target quorvale
tools/soak_export.sh "$build"

# Four servers behind haproxy restarted one by one, round after round, under
# hey's load for SOAK_SCALE_SECONDS (default 120; tests/scale/).
status=0
/usr/bin/python3 tests/scale/rolling_restart_test.py "$build/quorvale" \
    --seconds "${SOAK_SCALE_SECONDS:-120}" --rounds 1000 || status=$?
[ "$status" -eq 0 ] || [ "$status" -eq 77 ] || exit "$status"
