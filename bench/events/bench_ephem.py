"""python3-ephem's side of tools/bench_events.sh: the same events as the
engine's for DAYS days at one place, each kind by its own search from an hour
after the last one found, timed around the searches alone. Run with
/usr/bin/python3 (Debian's python3-ephem).
    bench_ephem.py LAT LON FIRST_UT DAYS REPEATS
"""
import json
import sys
import time

import ephem


def run(lat, lon, first, days):
    obs = ephem.Observer()
    obs.lat = str(lat)
    obs.lon = str(lon)
    obs.pressure = 0
    obs.horizon = "-0:34"
    epoch = ephem.Date("1970/1/1")
    start = ephem.Date(epoch + first / 86400.0)
    end = ephem.Date(start + days)
    searches = [
        (ephem.Moon(), lambda b, t: obs.next_transit(b, start=t)),
        (ephem.Moon(), lambda b, t: obs.next_antitransit(b, start=t)),
        (ephem.Moon(), lambda b, t: obs.next_rising(b, start=t, use_center=False)),
        (ephem.Moon(), lambda b, t: obs.next_setting(b, start=t, use_center=False)),
        (ephem.Sun(), lambda b, t: obs.next_rising(b, start=t, use_center=False)),
        (ephem.Sun(), lambda b, t: obs.next_setting(b, start=t, use_center=False)),
        (ephem.Sun(), lambda b, t: obs.next_transit(b, start=t)),
    ]
    count = 0
    for body, search in searches:
        t = start
        while True:
            try:
                at = search(body, t)
            except (ephem.AlwaysUpError, ephem.NeverUpError):
                t = ephem.Date(t + 1)
                if t >= end:
                    break
                continue
            if at >= end:
                break
            count += 1
            t = ephem.Date(at + 1.0 / 24)
    return count


def main():
    lat, lon, first, days, repeats = (float(a) for a in sys.argv[1:6])
    best, count = float("inf"), 0
    for _ in range(int(repeats)):
        t0 = time.perf_counter()
        count = run(lat, lon, first, int(days))
        best = min(best, time.perf_counter() - t0)
    print(json.dumps({"tool": "python3-ephem", "seconds": best, "events": count}))


main()
