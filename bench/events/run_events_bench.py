"""The table of tools/bench_events.sh: the engine beside astronomy-engine and
python3-ephem on the same events, its memory over a century of days and the
classic estimate's error; printed and written to bench/EVENTS.md.
    run_events_bench.py BUILD NODE_MODULES [--quick]
"""
import datetime
import json
import os
import platform
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

# The place and the span: 44.5 N 88 W, 3,650 days from 2020-01-01.
LAT, LON, FIRST, DAYS = "44.5", "-88.0", "1577836800", "3650"


ZONE_SECTION = "## A point's zone"

def run_json(cmd, env=None):
    out = subprocess.run(cmd, check=True, capture_output=True, text=True, env=env).stdout
    return json.loads(out.strip().splitlines()[-1])


def main():
    build, modules = sys.argv[1], sys.argv[2]
    quick = "--quick" in sys.argv[3:]
    repeats = "1" if quick else "3"
    engine = os.path.join(build, "bench", "events", "quorvale_events_bench")
    node_env = dict(os.environ, NODE_PATH=os.path.join(modules, "node_modules"))

    print("timing the engine, astronomy-engine and python3-ephem on %s days ..." % DAYS)
    ours = run_json([engine, "events", LAT, LON, FIRST, DAYS, "15" if not quick else "1"])
    ae = run_json(["node", os.path.join(HERE, "bench_ae.js"), LAT, LON, FIRST, DAYS, repeats],
                  env=node_env)
    ep = run_json(["/usr/bin/python3", os.path.join(HERE, "bench_ephem.py"), LAT, LON, FIRST,
                   DAYS, repeats])
    print("memory over 3,650 and 36,525 days ...")
    mem10 = run_json([engine, "memory", LAT, LON, FIRST, "3650"])
    mem100 = run_json([engine, "memory", LAT, LON, "-946771200", "36525"])
    print("the classic estimate against the true transit, 1980-2079 ...")
    classic = run_json([engine, "classic"])

    rows = [ours, ae, ep]
    lines = []
    lines.append("# The accurate engine: speed, memory and the classic estimate's error")
    lines.append("")
    lines.append("Made by `tools/bench_events.sh` on %s (%s, %d cores), %s." % (
        platform.node(), platform.machine(), os.cpu_count() or 0,
        datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")))
    lines.append("The figures depend on the machine and its load; the ratios less so.")
    lines.append("")
    lines.append("## Speed: the same events, %s consecutive days at 44.5 N 88 W from 2020-01-01" % DAYS)
    lines.append("")
    lines.append("Moon overhead and underfoot, moonrise, moonset, sunrise, sunset and solar noon;")
    lines.append("each program timed inside its own process around the computation alone (best of")
    lines.append("%s runs for the references, of %s for the engine, whose runs are short enough for" % (
        repeats, "1" if quick else "15"))
    lines.append("the machine's other work to blur any one of them).")
    lines.append("")
    lines.append("| program | events | seconds | engine faster by |")
    lines.append("|---|---:|---:|---:|")
    for r in rows:
        ratio = r["seconds"] / ours["seconds"]
        lines.append("| %s | %d | %.3f | %s |" % (r["tool"], r["events"], r["seconds"],
                                                "-" if r is ours else "%.0fx" % ratio))
    lines.append("")
    lines.append("Goals: at least 20x astronomy-engine (`SearchHourAngle`, `SearchRiseSet`) and")
    lines.append("100x python3-ephem (`next_transit`, `next_rising`, `next_setting`).")
    if len({r["events"] for r in rows}) != 1:
        lines.append("")
        lines.append("Note: the programs found different numbers of events.")
    lines.append("")
    lines.append("## Memory: peak resident set")
    lines.append("")
    lines.append("| days | events | at start | findEvents done | findLocalDays done |")
    lines.append("|---:|---:|---:|---:|---:|")
    for m in (mem10, mem100):
        lines.append("| %d | %d | %.1f MB | %.1f MB | %.1f MB |" % (
            m["days"], m["events"], m["rss_start_kb"] / 1024.0,
            m["rss_after_events_kb"] / 1024.0, m["rss_after_local_days_kb"] / 1024.0))
    lines.append("")
    lines.append("The search keeps a window of some weeks of positions (about 50 nodes); what grows")
    lines.append("with the span is the answer itself (16 bytes an event, and the days holding them).")
    lines.append("")
    lines.append("## The classic estimate against the true moon overhead, 1980-2079")
    lines.append("")
    lines.append("Every date at Philadelphia, Chicago, Oklahoma City, Phoenix and San Francisco;")
    lines.append("the classic time on its own clock (the zone's standard hours from the longitude")
    lines.append("band, daylight off) turned into UT and set beside the nearest true upper transit.")
    lines.append("")
    lines.append("| dates | median | 95th percentile | worst |")
    lines.append("|---:|---:|---:|---:|")
    lines.append("| %d | %.1f min | %.1f min | %.1f min |" % (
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
