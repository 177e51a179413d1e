#!/usr/bin/env bash
# Runs every fuzz target (fuzz/*_fuzz.cpp) with libFuzzer for a bounded time.
#   FUZZ_SECONDS   time per target (default 30)
#   FUZZ_TARGETS   the targets to run, e.g. "location_file number_text" (default all)
#   FUZZ_JOBS      libFuzzer processes per target (default 1)
# Each target starts from its seed corpus (fuzz/corpus/<name>) and the kept
# regression cases (fuzz/regressions/<name>); what it learns goes to
# build-fuzz/corpus/<name>, never into the source tree. An input that breaks
# a target is left in build-fuzz/crashes/<name>/ and fails the run: fix the
# fault, then keep the input in fuzz/regressions/<name>/ so the suite runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh tools/packages-fuzz.txt

build=${FUZZ_BUILD:-build-fuzz}
seconds=${FUZZ_SECONDS:-30}
jobs=${JOBS:-$(nproc)}
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"

if [ ! -f "$build/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DQUORVALE_FUZZ=ON -DCMAKE_CXX_FLAGS="$flags" ${CMAKE_FLAGS:-}
fi
cmake --build "$build" -j "$jobs" --target fuzz_targets

targets=${FUZZ_TARGETS:-$(for f in "$build"/fuzz/fuzz_*; do basename "$f" | sed 's/^fuzz_//'; done)}
export ASAN_OPTIONS="detect_leaks=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
failed=()
for name in $targets; do
    corpus="$build/corpus/$name"
    crashes="$build/crashes/$name"
    mkdir -p "$corpus" "$crashes"
    seeds=("fuzz/corpus/$name")
    [ -d "fuzz/regressions/$name" ] && seeds+=("fuzz/regressions/$name")
    echo "== fuzz_$name: ${seconds}s"
    start=$(date +%s)
    parallel=()
    [ "${FUZZ_JOBS:-1}" -gt 1 ] && parallel=(-fork="$FUZZ_JOBS" -ignore_crashes=0)
    if "$build/fuzz/fuzz_$name" "$corpus" "${seeds[@]}" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
        -print_final_stats=1 -artifact_prefix="$crashes/" "${parallel[@]}" \
        > "$build/$name.log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/$name.log" | tail -1)
        echo "   ok in $(( $(date +%s) - start ))s, ${runs:-?} runs, corpus $(ls "$corpus" | wc -l) inputs"
    else
        failed+=("$name")
        echo "   FAILED: see $build/$name.log; inputs in $crashes/" >&2
        grep -E "property failed|ERROR: |runtime error|SUMMARY" "$build/$name.log" | head -5 >&2 || true
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz targets that failed: ${failed[*]}" >&2
    exit 1
fi
