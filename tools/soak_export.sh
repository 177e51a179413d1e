#!/usr/bin/env bash
# The export under random signals and memory limits (a part of make soak):
#   runs of a few decades to a file, each ended by a random signal after a
#   random wait, or run to its end; after each the file is the old one or a
#   whole new document, and no temporary file stays (a SIGKILL's goes with
#   the next run writing the same file). Then runs under several `ulimit -v`
#   limits, which end done or with status 4, never an abort.
#   SOAK_EXPORT_RUNS  signalled runs (default 200)
#   usage: tools/soak_export.sh BUILD_DIR
set -euo pipefail
binary=$1/quorvale
runs=${SOAK_EXPORT_RUNS:-200}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
target=$work/times.json
temporaries() { find "$work" -maxdepth 1 -name 'tim~??????' | wc -l; }
whole() { /usr/bin/python3 -c 'import json,sys; json.load(open(sys.argv[1]))' "$1" 2>/dev/null; }

printf 'old\n' > "$target"
signals=(INT TERM HUP QUIT KILL)
killed=0 done_runs=0
for ((i = 0; i < runs; i++)); do
    "$binary" export --lat 41.85 --lon -87.65 --from 1950-01-01 --days $((3650 + RANDOM % 7300)) \
        --format json --output "$target" 2>/dev/null &
    pid=$!
    sleep "0.$((RANDOM % 900 + 50))"
    signal=${signals[RANDOM % ${#signals[@]}]}
    if kill -"$signal" "$pid" 2>/dev/null; then killed=$((killed + 1)); fi
    wait "$pid" 2>/dev/null || true
    if [ "$(head -c 4 "$target")" != "old" ] && ! whole "$target"; then
        echo "soak_export: run $i ($signal): $target is neither the old file nor a whole document" >&2
        exit 1
    fi
    if [ "$signal" != KILL ] && [ "$(temporaries)" -ne 0 ]; then
        echo "soak_export: run $i ($signal): a temporary file stayed" >&2
        exit 1
    fi
done
# A last run to its end takes any SIGKILL's temporary with it.
"$binary" export --lat 41.85 --lon -87.65 --from 2027-01-01 --days 2 --format json --output "$target"
[ "$(temporaries)" -eq 0 ] || { echo "soak_export: a killed run's temporary stayed" >&2; exit 1; }
whole "$target" || { echo "soak_export: the last run's document is not whole" >&2; exit 1; }
done_runs=$runs

limits=0
for limit in 60000 90000 120000 160000 220000 300000; do
    status=0
    (ulimit -v "$limit"; "$binary" export --lat 41.85 --lon -87.65 --from 1950-01-01 --days 36525 \
        --format json --output "$target" 2>/dev/null) || status=$?
    case $status in
        0|4) ;;
        *) echo "soak_export: under ulimit -v $limit the export ended with status $status" >&2; exit 1 ;;
    esac
    [ "$(temporaries)" -eq 0 ] || { echo "soak_export: ulimit -v $limit left a temporary" >&2; exit 1; }
    limits=$((limits + 1))
done
echo "export: $done_runs runs ($killed signalled), $limits memory limits: files whole, no temporaries"
