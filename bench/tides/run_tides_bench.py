"""The table of tools/bench_tides.sh: a year of highs and lows at six
stations, ours beside @neaps/tide-predictor, and the nearest station to a
point; printed and written to bench/TIDES.md.
    run_tides_bench.py BUILD NODE_MODULES [--quick]
"""
import datetime
import json
import os
import platform
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
TCD = "/usr/share/xtide/harmonics-dwf-20191229-free.tcd"
STATIONS = os.path.join(ROOT, "data", "tide_stations.tsv.gz")

# The year 2026.
START, DAYS = "1767225600", "365"
CASES = [
    ("Key West (NOAA)", "noaa/8724580"),
    ("Seattle (NOAA)", "noaa/9447130"),
    ("Anchorage (NOAA)", "noaa/9455920"),
    ("Brest (TICON-4)", "ticon/brest-822-fra-uhslc_fd"),
    ("Hong Kong (TICON-4)", "ticon/hong_kong-329-hkg-uhslc_fd"),
    ("Bergen (Kartverket)", "kartverket/BGO"),
]


def run_json(cmd):
    out = subprocess.run(cmd, check=True, capture_output=True, text=True).stdout
    return json.loads(out.strip().splitlines()[-1])


def main():
    build, modules = sys.argv[1], sys.argv[2]
    quick = "--quick" in sys.argv[3:]
    ours_repeats, theirs_repeats = ("1", "1") if quick else ("30", "5")
    bench = os.path.join(build, "bench", "tides", "quorvale_tides_bench")
    rows = []
    for label, station in CASES:
        print("a year at %s ..." % label)
        ours = run_json([bench, "extremes", TCD, STATIONS, station, START, DAYS, ours_repeats])
        theirs = run_json(["node", os.path.join(HERE, "bench_neaps.js"), modules, station, START,
                           DAYS, theirs_repeats])
        rows.append((label, station, ours, theirs))
    print("the nearest station ...")
    nearest = run_json([bench, "nearest", TCD, STATIONS, "100000"])

    lines = []
    lines.append("# The tides: a year of highs and lows, and the nearest station")
    lines.append("")
    lines.append("Made by `tools/bench_tides.sh` on %s (%s, %d cores), %s." % (
        platform.node(), platform.machine(), os.cpu_count() or 0,
        datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")))
    lines.append("The figures depend on the machine and its load; the ratios less so.")
    lines.append("")
    lines.append("## A year of highs and lows (2026) beside @neaps/tide-predictor")
    lines.append("")
    lines.append("Each program timed inside its own process around the prediction alone: ours")
    lines.append("`predictExtremes` (best of %s), @neaps/tide-predictor 0.11.0's" % ours_repeats)
    lines.append("`getExtremesPrediction` with Schureman's node corrections (best of %s)." % theirs_repeats)
    lines.append("A TICON-4 or Kartverket station is given the same constants on both sides (as")
    lines.append("`tools/make_tide_references.js` does); a NOAA one is ours from xtide-data's TCD")
    lines.append("file and theirs from @neaps/tide-database, so the constants and counts differ a")
    lines.append("little.")
    lines.append("")
    lines.append("| station | constants (ours) | extremes ours / theirs | ours ms | theirs ms | ours faster by |")
    lines.append("|---|---:|---:|---:|---:|---:|")
    for label, station, ours, theirs in rows:
        lines.append("| %s | %d | %d / %d | %.2f | %.1f | %.0fx |" % (
            label, ours["constants"], ours["extremes"], theirs["extremes"],
            ours["seconds"] * 1000, theirs["seconds"] * 1000, theirs["seconds"] / ours["seconds"]))
    lines.append("")
    lines.append("Goals: a year at one station under 5 ms; at least 20x @neaps/tide-predictor.")
    lines.append("")
    lines.append("## The nearest station to a point")
    lines.append("")
    lines.append("All %d stations (NOAA's and our file's), 100,000 points spread evenly over the" %
                 nearest["stations"])
    lines.append("globe: %.2f microseconds a point (goal: under 50); the nearest is %.0f km" % (
        nearest["seconds_each"] * 1e6, nearest["mean_km"]))
    lines.append("away on average (most of the globe is open sea).")
    lines.append("")
    lines.append("## Accuracy")
    lines.append("")
    lines.append("Not measured here but by the suite (`ctest --test-dir build -R 'TcdAccuracy|NeapsReference|AstronomicalArguments' -V`")
    lines.append("prints each station's worst case): twenty NOAA stations a year each against a")
    lines.append("reference sum written in the test (every extreme, within 1 s and 0.1 mm), twelve")
    lines.append("stations outside the United States against @neaps/tide-predictor (within 102 s")
    lines.append("and 8.1 mm), Schureman's f and V0 + u against the TCD file's tables 1970-2037.")
    lines.append("")
    lines.append("## Commands")
    lines.append("")
    lines.append("    tools/bench_tides.sh")
    lines.append("    %s extremes %s data/tide_stations.tsv.gz noaa/8724580 %s %s 30" % (
        "build-bench/bench/tides/quorvale_tides_bench", TCD, START, DAYS))
    lines.append("    node bench/tides/bench_neaps.js build-bench/neaps/node_modules noaa/8724580 %s %s 5" % (
        START, DAYS))
    text = "\n".join(lines) + "\n"
    print(text)
    if not quick:
        with open(os.path.join(ROOT, "bench", "TIDES.md"), "w") as out:
            out.write(text)


main()
