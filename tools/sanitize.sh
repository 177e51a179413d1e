#!/usr/bin/env bash
# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
# Any report fails the run: UB stops the process at its first report
# (-fno-sanitize-recover=all), and every report is also written to a log file,
# so that one raised in a child process whose exit status a test ignores
# (the program run through its command line) still counts.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${SANITIZE_BUILD:-build-asan}
jobs=${JOBS:-$(nproc)}
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"

if [ ! -f "$build/build.ninja" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" ${CMAKE_FLAGS:-}
fi
cmake --build "$build" -j "$jobs"

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:log_path=$logs/asan:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$logs/ubsan:${UBSAN_OPTIONS:-}"
export LSAN_OPTIONS="log_path=$logs/lsan:${LSAN_OPTIONS:-}"

# A test that fails is run once more: the instrumented program is several
# times slower, and the tests that drive it in a real terminal wait for it
# with time limits that a loaded machine can overrun. A sanitizer report
# from either try still fails the run.
status=0
ctest --test-dir "$build" --output-on-failure -j "$jobs" --repeat until-pass:2 || status=$?

reports=$(find "$logs" -type f | sort)
if [ -n "$reports" ]; then
    echo "sanitizer reports:" >&2
    for f in $reports; do
        echo "== $f" >&2
        cat "$f" >&2
    done
    status=1
fi
exit "$status"
