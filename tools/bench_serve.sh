#!/usr/bin/env bash
# quorvale serve measured on loopback (bench/SERVE.md): requests a second a
# core, p50 and p99 latency for /v1/days (1 day, 30 days) and
# /v1/calendar.ics (fresh and 304) at 1, 64 and 256 keep-alive connections
# under wrk at full speed and hey at fixed rates, beside the same work done
# in process by the export API; then memory over a long bounded run.
#   tools/bench_serve.sh [--quick]    --quick: shorter runs
# BENCH_BUILD names the optimised tree (build-bench); SOAK_REQUESTS bounds
# the memory run (1000000).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
tools/setup.sh tools/packages-bench.txt
tools/bench_build.sh bench_serve quorvale quorvale_bench_serve_in_process quorvale_bench_serve_304
exec /usr/bin/python3 tools/bench_serve.py "${BENCH_BUILD:-build-bench}" "$@"
