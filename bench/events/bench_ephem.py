"""python3-ephem's side of tools/bench_events.sh: the same events as the
engine's for DAYS days at one place, found by the search of
tools/make_event_references_ephem.py, timed around the searches alone. Run with
/usr/bin/python3 (Debian's python3-ephem).
    bench_ephem.py LAT LON FIRST_UT DAYS REPEATS
"""
import json
import os
import sys
import time

import ephem

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from make_event_references_ephem import events  # noqa: E402


def run(lat, lon, first, days):
    epoch = ephem.Date("1970/1/1")
    start = ephem.Date(epoch + first / 86400.0)
    end = ephem.Date(start + days)
    return len(events(lat, lon, 0.0, start, end))


def main():
    lat, lon, first, days, repeats = (float(a) for a in sys.argv[1:6])
    best, count = float("inf"), 0
    for _ in range(int(repeats)):
        t0 = time.perf_counter()
        count = run(lat, lon, first, int(days))
        best = min(best, time.perf_counter() - t0)
    print(json.dumps({"tool": "python3-ephem", "seconds": best, "events": count}))


main()
