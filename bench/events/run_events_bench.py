"""The table of tools/bench_events.sh: the engine beside its floor and its
peers, the export beside the engine, its memory over a century of days and
the classic estimate's error; printed and written to bench/EVENTS.md.
    run_events_bench.py BUILD NODE_MODULES [--quick]

Every ratio is taken in one run, its two sides timed in turn (interleaved)
and repeated, so that the machine's other work weighs on both alike: the
figure printed is the median of the rounds' ratios, with their range.
"""
import datetime
import json
import os
import platform
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

# The span: 3,650 days from 2020-01-01, at 88 W on the equator, at 45 N and
# at 65 N; the batch: 100 places for 2027.
FIRST, DAYS = "1577836800", "3650"
LATITUDES = ("0", "45", "65")
# python3-ephem's searches at 65 N, where the moon stays up or down for days,
# run for minutes: it is timed on the first two.
EPHEM_LATITUDES = ("0", "45")
LON = "-88"
BATCH_FIRST, BATCH_DAYS = "1798761600", "365"

ZONE_SECTION = "## A point's zone"


def run_json(cmd, env=None):
    out = subprocess.run(cmd, check=True, capture_output=True, text=True, env=env).stdout
    return json.loads(out.strip().splitlines()[-1])


def wall(cmd):
    t0 = time.perf_counter()
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - t0


def spread(ratios):
    return statistics.median(ratios), min(ratios), max(ratios)


def fmt(ratios, digits=0):
    m, lo, hi = spread(ratios)
    f = "%%.%df" % digits
    return (f + "x (" + f + "-" + f + ")") % (m, lo, hi)


def batch_places():
    # 100 places from 60 S to 70 N, their longitudes round the earth.
    return ["%.3f %.3f" % (-60 + 130.0 * i / 99, -180 + (i * 137.508) % 360) for i in range(100)]


def loadavg():
    return "%.1f %.1f %.1f" % os.getloadavg()


def main():
    build, modules = sys.argv[1], sys.argv[2]
    quick = "--quick" in sys.argv[3:]
    rounds = 1 if quick else 3
    engine = os.path.join(build, "bench", "events", "quorvale_events_bench")
    program = os.path.join(build, "quorvale")
    node_env = dict(os.environ, NODE_PATH=os.path.join(modules, "node_modules"))
    ae_js = os.path.join(HERE, "bench_ae.js")
    ephem_py = os.path.join(HERE, "bench_ephem.py")
    have_skyfield = subprocess.run(["/usr/bin/python3", "-c", "import skyfield"],
                                   capture_output=True).returncode == 0
    load_start = loadavg()

    print("the search beside its floor ...")
    floor = {}
    for lat in LATITUDES:
        floor[lat] = run_json([engine, "floor", lat, LON, FIRST, DAYS, "5" if quick else "15"])

    print("the engine and its peers in turn, %d rounds at %s ..." % (rounds, ", ".join(LATITUDES)))
    peers = {"astronomy-engine": [], "python3-ephem": []}
    counts = {}
    for _ in range(rounds):
        for lat in LATITUDES:
            ours = run_json([engine, "events", lat, LON, FIRST, DAYS, "5"])
            ae = run_json(["node", ae_js, lat, LON, FIRST, DAYS, "1"], env=node_env)
            ours2 = run_json([engine, "events", lat, LON, FIRST, DAYS, "5"])
            per_event = min(ours["seconds"], ours2["seconds"]) / ours["events"]
            peers["astronomy-engine"].append(ae["seconds"] / ae["events"] / per_event)
            ep = {"events": 0}
            if lat in EPHEM_LATITUDES:
                ep = run_json(["/usr/bin/python3", ephem_py, lat, LON, FIRST, DAYS, "1"])
                peers["python3-ephem"].append(ep["seconds"] / ep["events"] / per_event)
            counts[lat] = (ours["events"], ae["events"], ep["events"], per_event)

    print("a batch of 100 places x 1 year, the sky shared, beside astronomy-engine ...")
    places = os.path.join(build, "events_batch_places.txt")
    with open(places, "w") as f:
        f.write("\n".join(batch_places()) + "\n")
    ae_places = os.path.join(build, "events_batch_places_ae.txt")
    with open(ae_places, "w") as f:
        f.write("\n".join(batch_places()[::5]) + "\n")  # 20 of them: astronomy-engine is slow
    batch = []
    batch_run = None
    for _ in range(rounds):
        ours = run_json([engine, "batch", places, BATCH_FIRST, BATCH_DAYS, "3"])
        ae = run_json(["node", ae_js, "--places", ae_places, BATCH_FIRST, BATCH_DAYS], env=node_env)
        batch.append((ae["seconds"] / ae["events"]) / (ours["seconds"] / ours["events"]))
        batch_run = (ours, ae)

    print("a 10-year CSV export beside the engine's own search ...")
    export_cmd = [program, "export", "--lat", "44.5", "--lon", LON, "--tz", "America/Chicago",
                  "--from", "2020-01-01", "--days", DAYS, "--format", "csv", "--output",
                  "/dev/null"]
    export_ratios, export_days_ratios, export_times, engine_times = [], [], [], []
    for _ in range(rounds):
        e = min(wall(export_cmd) for _ in range(3))
        ours = run_json([engine, "events", "44.5", LON, FIRST, DAYS, "5"])
        days = run_json([engine, "export-span", "44.5", LON, FIRST, DAYS, "5"])
        export_ratios.append(e / ours["seconds"])
        export_days_ratios.append(days["seconds"] / ours["seconds"])
        export_times.append(e)
        engine_times.append(ours["seconds"])

    print("a one-day export beside quorvale --version ...")
    one_day = [program, "export", "--lat", "41.85", "--lon", "-87.65", "--from", "2027-05-01",
               "--days", "1", "--format", "csv"]
    version = [program, "--version"]
    for _ in range(5):
        wall(one_day)
        wall(version)
    runs = 10 if quick else 40
    a, b = [], []
    for _ in range(runs):
        a.append(wall(one_day))
        b.append(wall(version))
    start_ratio = statistics.median(a) / statistics.median(b)
    pair_ratios = sorted(x / y for x, y in zip(a, b))

    print("memory over 3,650 and 36,525 days ...")
    mem10 = run_json([engine, "memory", "44.5", LON, FIRST, "3650"])
    mem100 = run_json([engine, "memory", "44.5", LON, "-946771200", "36525"])
    print("the classic estimate against the true transit, 1980-2079 ...")
    classic = run_json([engine, "classic"])
    load_end = loadavg()

    lines = []
    add = lines.append
    add("# The accurate engine: speed, memory and the classic estimate's error")
    add("")
    add("Made by `tools/bench_events.sh` on %s (%s, %d cores), %s; load average %s at the" % (
        platform.node(), platform.machine(), os.cpu_count() or 0,
        datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC"), load_start))
    add("start, %s at the end. Every ratio is taken in one run, its two sides timed in" % load_end)
    add("turn and repeated, so that the machine's other work weighs on both alike: the")
    add("median of the rounds' ratios, and their range.")
    add("")
    add("| goal | measured | target |")
    add("|---|---:|---:|")
    add("| one place: the search against its floor | %s | <= 1.1x |" % fmt(
        [floor[l]["ratio_median"] for l in LATITUDES], 2))
    add("| one place: astronomy-engine's time an event over the engine's | %s | >= 60x |" % fmt(
        peers["astronomy-engine"]))
    add("| one place: python3-ephem's time an event over the engine's | %s | - |" % fmt(
        peers["python3-ephem"]))
    add("| 100 places x 1 year, one sky: astronomy-engine's time an event over the engine's | %s | >= 150x |"
        % fmt(batch))
    add("| a 10-year CSV export over the engine's search for its events | %s | <= 1.5x |" % fmt(
        export_ratios, 2))
    add("| a one-day `--lat/--lon` export over `quorvale --version` | %.2fx | <= 2x |" % start_ratio)
    add("")
    add("## The search and its floor")
    add("")
    add("`quorvale_events_bench floor LAT -88 1577836800 3650 15`: all events of 3,650")
    add("days, `findEvents` timed in turn with its floor, 15 times. The floor makes each")
    add("node of the grid the interpolation's accuracy needs straight from ERFA, once")
    add("(`eraMoon98` every 32 hours, `eraEpv00` every 24 days, the precession-nutation")
    add("every 8: 2,737, 152 and 456 a decade), and evaluates a body's interpolated")
    add("place and its rate seen from the place twice an event; nothing else.")
    add("")
    add("| latitude | events | search evaluations an event | engine | floor | ratio (median, range) |")
    add("|---:|---:|---:|---:|---:|---:|")
    for lat in LATITUDES:
        r = floor[lat]
        add("| %s | %d | %.2f | %.1f ms | %.1f ms | %.3f (%.3f-%.3f) |" % (
            lat, r["events"], r["evaluations"] / r["events"], r["engine_seconds"] * 1e3,
            r["floor_seconds"] * 1e3, r["ratio_median"], r["ratio_low"], r["ratio_high"]))
    add("")
    add("## Speed against the peers: the same events, 3,650 days from 2020-01-01 at 88 W")
    add("")
    add("Moon overhead and underfoot, moonrise, moonset, sunrise, sunset and solar noon.")
    add("Each round runs, for each latitude, the engine (best of 5), astronomy-engine")
    add("(`SearchHourAngle`, `SearchRiseSet`), the engine again and python3-ephem")
    add("(`next_transit`, `next_rising`, `next_setting`; at 0 and 45 only: at 65 N its")
    add("searches, failing for days on end where the moon stays up or down, run for")
    add("minutes), each timed inside its own process around the search alone; the ratio")
    add("is the peer's time an event over the engine's in the same round (%d rounds)." % rounds)
    if not have_skyfield:
        add("Skyfield is not installed here: no figure for it.")
    add("")
    add("| latitude | engine events | astronomy-engine events | python3-ephem events | engine an event |")
    add("|---:|---:|---:|---:|---:|")
    for lat in LATITUDES:
        n, a_n, e_n, per = counts[lat]
        add("| %s | %d | %d | %s | %.2f us |" % (lat, n, a_n, e_n or "-", per * 1e6))
    add("")
    add("| peer | slower an event than the engine (median, range) |")
    add("|---|---:|")
    for name, ratios in peers.items():
        add("| %s | %s |" % (name, fmt(ratios)))
    add("")
    add("The figures of 87x and 140x formerly here were taken with each program timed")
    add("alone on a loaded machine, not in turn with the engine.")
    add("")
    add("## A batch: 100 places x 2027, one sky")
    add("")
    ours, ae = batch_run
    add("`quorvale_events_bench batch`: one sky made for the year (in the time) and")
    add("read by every place's search, best of 3: %d events in %.1f ms, %.2f us an" % (
        ours["events"], ours["seconds"] * 1e3, ours["seconds"] / ours["events"] * 1e6))
    add("event. astronomy-engine, which has no sky to share, on every fifth of the places")
    add("in turn (%d events in %.1f s). Its time an event over the engine's: %s." % (
        ae["events"], ae["seconds"], fmt(batch)))
    add("")
    add("## The export beside the engine")
    add("")
    add("`quorvale export --lat 44.5 --lon -88 --tz America/Chicago --from 2020-01-01")
    add("--days 3650 --format csv --output /dev/null` (the whole process, best of 3)")
    add("against `findEvents` for the same place and span (best of 5), in turn:")
    add("%.0f ms against %.1f ms, %s. The engine's days alone (`findLocalDays`, the" % (
        statistics.median(export_times) * 1e3, statistics.median(engine_times) * 1e3,
        fmt(export_ratios, 2)))
    add("events grouped by date with the phases and the moon at noon) take %s of the" % fmt(
        export_days_ratios, 2))
    add("search; the rest is the periods, the rating curve and the writer's text.")
    add("")
    add("One day, `quorvale export --lat 41.85 --lon -87.65 --from 2027-05-01 --days 1")
    add("--format csv` against `quorvale --version`, %d runs of each in turn: medians %.1f ms" % (
        runs, statistics.median(a) * 1e3))
    add("and %.1f ms, %.2fx (the pairs' ratios %.2f-%.2f)." % (
        statistics.median(b) * 1e3, start_ratio, pair_ratios[len(pair_ratios) // 10],
        pair_ratios[-1 - len(pair_ratios) // 10]))
    add("")
    add("## Memory: peak resident set")
    add("")
    add("| days | events | at start | findEvents done | findLocalDays done |")
    add("|---:|---:|---:|---:|---:|")
    for m in (mem10, mem100):
        add("| %d | %d | %.1f MB | %.1f MB | %.1f MB |" % (
            m["days"], m["events"], m["rss_start_kb"] / 1024.0,
            m["rss_after_events_kb"] / 1024.0, m["rss_after_local_days_kb"] / 1024.0))
    add("")
    add("The search keeps a window of a few days of positions (some 20 nodes); what grows")
    add("with the span is the answer itself (16 bytes an event, and the days holding them)")
    add("and, for the local days, their sky (some 20 KB a year).")
    add("")
    add("## The classic estimate against the true moon overhead, 1980-2079")
    add("")
    add("Every date at Philadelphia, Chicago, Oklahoma City, Phoenix and San Francisco;")
    add("the classic time on its own clock (the zone's standard hours from the longitude")
    add("band, daylight off) turned into UT and set beside the nearest true upper transit.")
    add("")
    add("| dates | median | 95th percentile | worst |")
    add("|---:|---:|---:|---:|")
    add("| %d | %.1f min | %.1f min | %.1f min |" % (
        classic["dates"], classic["median_min"], classic["p95_min"], classic["worst_min"]))
    text = "\n".join(lines) + "\n"
    print()
    print(text)
    if not quick:
        path = os.path.join(ROOT, "bench", "EVENTS.md")
        # The zone lookup's section, measured by its own tools, is kept.
        kept = ""
        if os.path.exists(path):
            old = open(path).read()
            at = old.find("\n" + ZONE_SECTION)
            if at >= 0:
                kept = old[at:]
        with open(path, "w") as f:
            f.write(text + kept)
        print("written to bench/EVENTS.md")


main()
