#!/usr/bin/python3
"""Reference tables of moon and sun events from python3-ephem (PyEphem).

Run with Debian's own interpreter, which has the python3-ephem package:
    /usr/bin/python3 tools/make_event_references_ephem.py [NAME ...]
It writes tests/events/reference/ephem_*.tsv (only the named tables when
names are given); the output is committed and the
suite reads only that.

Conventions, chosen to be the engine's:
- pressure 0, so that ephem adds no refraction of its own, and the horizon at
  -0:34 with use_center=False: rise and set when the upper limb touches the
  horizon under the standard refraction of 34 arc minutes, with the body's
  own semidiameter (ephem's, from its distance);
- topocentric apparent positions of date (ephem's alt and az always are);
- transits from next_transit (hour angle 0) and next_antitransit (hour
  angle 180) of the moon, solar noon from next_transit of the sun;
- an eye above a sea horizon (the tables with a height) lowers that horizon
  by its dip, 1.76' x sqrt(height in metres), as the engine does;
- ephem's own Delta T, within a second or two of the Espenak-Meeus
  polynomial from 1950 to 2035, which is why the tables stay in those years
  and at latitudes up to 50 degrees (ephem hangs near the poles).
Instants are UT seconds since 1970-01-01 00:00, to a millisecond.
"""
import calendar
import math
import os
import sys

import ephem

# name, latitude, longitude, elevation (m), first day, days, height above
# a sea horizon (m)
TABLES = [
    ("green_bay_2024", 44.5, -88.0, 0.0, (2024, 1, 1), 366, 0.0),
    ("sydney_1955", -33.87, 151.21, 0.0, (1955, 3, 1), 120, 0.0),
    ("quito_2035", -0.18, -78.47, 2850.0, (2035, 6, 1), 90, 0.0),
    ("near_50n_1990", 49.9, 8.0, 0.0, (1990, 10, 1), 120, 0.0),
    ("honolulu_2027_bridge_30m", 21.3, -157.86, 0.0, (2027, 1, 1), 120, 30.0),
    ("cape_town_2031_cliff_400m", -33.93, 18.42, 400.0, (2031, 6, 1), 120, 400.0),
]

EPOCH = ephem.Date("1970/1/1 00:00:00")


def unix(d):
    return (float(d) - float(EPOCH)) * 86400.0


def events(lat, lon, elev, start, end, height=0.0):
    obs = ephem.Observer()
    obs.lat = str(lat)
    obs.lon = str(lon)
    obs.elevation = elev
    obs.pressure = 0
    obs.horizon = -math.radians((34.0 + 1.76 * math.sqrt(height)) / 60.0)
    found = []
    searches = [
        (ephem.Moon(), "moonOverhead", lambda o, b, t: o.next_transit(b, start=t)),
        (ephem.Moon(), "moonUnderfoot", lambda o, b, t: o.next_antitransit(b, start=t)),
        (ephem.Moon(), "moonrise", lambda o, b, t: o.next_rising(b, start=t, use_center=False)),
        (ephem.Moon(), "moonset", lambda o, b, t: o.next_setting(b, start=t, use_center=False)),
        (ephem.Sun(), "sunrise", lambda o, b, t: o.next_rising(b, start=t, use_center=False)),
        (ephem.Sun(), "sunset", lambda o, b, t: o.next_setting(b, start=t, use_center=False)),
        (ephem.Sun(), "solarNoon", lambda o, b, t: o.next_transit(b, start=t)),
    ]
    for body, kind, search in searches:
        t = ephem.Date(start)
        while True:
            try:
                at = search(obs, body, t)
            except (ephem.AlwaysUpError, ephem.NeverUpError):
                t = ephem.Date(t + 1)
                if t >= end:
                    break
                continue
            if at >= end:
                break
            found.append((unix(at), kind))
            # An hour on: the next event of a kind comes hours later.
            t = ephem.Date(at + 1.0 / 24)
    found.sort()
    return found


# Phases: instants of the principal phases from ephem's next_new_moon and
# its kin (geocentric ecliptic longitudes of the moon and the sun), and the
# illuminated fraction (ephem's moon_phase, geocentric) at 00:00 UT every
# 5 days.
PHASE_SPANS = [((1950, 1, 1), 400), ((2024, 1, 1), 400)]


def phases(out_dir):
    finders = [("newMoon", ephem.next_new_moon), ("firstQuarter", ephem.next_first_quarter_moon),
               ("fullMoon", ephem.next_full_moon), ("lastQuarter", ephem.next_last_quarter_moon)]
    rows = []
    for first, days in PHASE_SPANS:
        start_unix = calendar.timegm((first[0], first[1], first[2], 0, 0, 0))
        end = ephem.Date(EPOCH + (start_unix + days * 86400) / 86400.0)
        for kind, finder in finders:
            t = ephem.Date(EPOCH + start_unix / 86400.0)
            while True:
                at = finder(t)
                if at >= end:
                    break
                rows.append((unix(at), kind))
                t = ephem.Date(at + 1)
        for day in range(0, days, 5):
            at = start_unix + day * 86400
            moon = ephem.Moon(ephem.Date(EPOCH + at / 86400.0))
            rows.append((float(at), "fraction\t%.6f" % moon.moon_phase))
    rows.sort()
    with open(os.path.join(out_dir, "ephem_phases.tsv"), "w") as f:
        f.write("# python3-ephem %s, tools/make_event_references_ephem.py\n" % ephem.__version__)
        for at, what in rows:
            kind, _, value = what.partition("\t")
            f.write("%s\t%.3f%s\n" % (kind, at, "\t" + value if value else ""))
    print("phases", len(rows))


def main():
    out_dir = os.path.join(os.path.dirname(__file__), "..", "tests", "events", "reference")
    wanted = sys.argv[1:]
    for name, lat, lon, elev, first, days, height in TABLES:
        if wanted and name not in wanted:
            continue
        start_unix = calendar.timegm((first[0], first[1], first[2], 0, 0, 0))
        end_unix = start_unix + days * 86400
        start = ephem.Date(EPOCH + start_unix / 86400.0)
        end = ephem.Date(EPOCH + end_unix / 86400.0)
        rows = events(lat, lon, elev, start, end, height)
        with open(os.path.join(out_dir, "ephem_%s.tsv" % name), "w") as f:
            f.write("# python3-ephem %s, tools/make_event_references_ephem.py\n" % ephem.__version__)
            f.write("place\t%.4f\t%.4f\t%.1f\n" % (lat, lon, elev))
            if height:
                f.write("height_above_horizon\t%.1f\n" % height)
            f.write("span\t%d\t%d\n" % (start_unix, end_unix))
            for at, kind in rows:
                f.write("%s\t%.3f\n" % (kind, at))
        print(name, len(rows))
    if not wanted:
        phases(out_dir)


if __name__ == "__main__":
    main()
