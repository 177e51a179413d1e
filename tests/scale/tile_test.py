"""`quorvale export --tile I/N`: the N outputs of a --cities file joined in
order are the one run's output byte for byte, in every format; a batch run
on GNU parallel with one of its jobs killed and rerun joins the same; a
wrong --tile is one line and status 2.

Usage: tile_test.py QUORVALE_BINARY [unittest arguments]"""
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

BINARY = sys.argv.pop(1)
PARALLEL = shutil.which("parallel")

# 20 distinct places over many zones, a blank and a comment line (not
# counted), a place named twice (written once, where first asked) and a line
# naming no place (skipped under --skip-bad): the tiles must split the places
# the whole run writes, not the lines as typed.
POINTS = [(45.5, -73.57), (24.56, -81.78), (48.86, 2.35), (-33.87, 151.21),
          (35.68, 139.69), (64.15, -21.94), (-22.91, -43.17), (19.43, -99.13),
          (1.29, 103.85), (-41.29, 174.78), (61.22, -149.9), (55.75, 37.62),
          (30.04, 31.24), (-34.6, -58.38), (21.31, -157.86), (69.65, 18.96)]
CITIES = ["# places for the tiles", "Chicago", "Key West", "", "Paris, FR", "Sydney, AU"]
LINES = CITIES[:3] + ["%.2f, %.2f, Point %d" % (lat, lon, i) for i, (lat, lon) in
                      enumerate(POINTS)] + ["Chicago", "Nowhereville Flats"] + CITIES[3:]
PLACES = 20


def run(*arguments):
    return subprocess.run([BINARY, "export", *arguments], capture_output=True, timeout=120)


def without_stamps(body):
    """An iCalendar body without its DTSTAMP lines: the time each run was made."""
    return re.sub(rb"DTSTAMP:[0-9TZ]+\r\n", b"", body)


class Tiles(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.mkdtemp(prefix="quorvale-tiles-")
        cls.cities = os.path.join(cls.dir, "places.txt")
        with open(cls.cities, "w", encoding="utf-8") as f:
            f.write("\n".join(LINES) + "\n")
        cls.common = ["--cities", cls.cities, "--skip-bad", "--from", "2027-05-01", "--days", "3"]

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dir, ignore_errors=True)

    def joined(self, shape, count, *extra):
        parts = []
        for index in range(1, count + 1):
            r = run(*self.common, "--format", shape, "--tile", "%d/%d" % (index, count), *extra)
            self.assertEqual(r.returncode, 0, r.stderr)
            parts.append(r.stdout)
        return parts

    def test_csv_tiles_join_as_one_run_and_split_the_remainder_first(self):
        whole = run(*self.common, "--format", "csv").stdout
        for count, sizes in [(1, [20]), (3, [7, 7, 6]), (7, [3] * 6 + [2]), (20, [1] * 20)]:
            with self.subTest(tiles=count):
                parts = self.joined("csv", count)
                self.assertEqual(b"".join(parts), whole)
                # Three days a place; the header in the first tile only.
                rows = [body.count(b"\n") for body in parts]
                rows[0] -= 1
                self.assertEqual(rows, [3 * size for size in sizes])

    def test_every_format_joins_with_its_beginning_and_end_once(self):
        for shape in ["table", "json", "html"]:
            with self.subTest(shape=shape):
                whole = run(*self.common, "--format", shape).stdout
                joined = b"".join(self.joined(shape, 7))
                self.assertEqual(joined, whole)

    def test_calendar_tiles_write_the_whole_runs_files(self):
        # A calendar holds one place: each tile writes its places' files
        # into the directory, and together they are the whole run's.
        whole_dir = os.path.join(self.dir, "whole")
        tiles_dir = os.path.join(self.dir, "tiles")
        for d in (whole_dir, tiles_dir):
            shutil.rmtree(d, ignore_errors=True)
            os.mkdir(d)
        r = run(*self.common, "--format", "ics", "--output", whole_dir + "/")
        self.assertEqual(r.returncode, 0, r.stderr)
        for index in range(1, 8):
            r = run(*self.common, "--format", "ics", "--tile", "%d/7" % index,
                    "--output", tiles_dir + "/")
            self.assertEqual(r.returncode, 0, r.stderr)
        names = sorted(os.listdir(whole_dir))
        self.assertEqual(len(names), 20)
        self.assertEqual(sorted(os.listdir(tiles_dir)), names)
        for name in names:
            with open(os.path.join(whole_dir, name), "rb") as a, \
                    open(os.path.join(tiles_dir, name), "rb") as b:
                self.assertEqual(without_stamps(b.read()), without_stamps(a.read()), name)

    def test_a_wrong_tile_is_one_line_and_status_two(self):
        cases = [
            (["--tile", "0/3"], "--tile must be I/N"),
            (["--tile", "4/3"], "--tile must be I/N"),
            (["--tile", "1/0"], "--tile must be I/N"),
            (["--tile", "2"], "--tile must be I/N"),
            (["--tile", "1/-3"], "--tile must be I/N"),
            (["--tile", " 1/3"], "--tile must be I/N"),
            (["--tile", "1/3", "--city", "Paris"], "not --city beside it"),
            (["--tile", "21/21"], "names 20 places (each counted once), fewer than the tiles"),
        ]
        target = os.path.join(self.dir, "refused.csv")
        for extra, says in cases:
            with self.subTest(extra=extra):
                r = run(*self.common, "--output", target, *extra)
                self.assertEqual(r.returncode, 2)
                self.assertIn(says, r.stderr.decode())
                self.assertEqual(r.stderr.count(b"\n"), 1, r.stderr)
                self.assertFalse(os.path.exists(target))
        r = run("--city", "Paris", "--tile", "1/2")
        self.assertEqual(r.returncode, 2)
        self.assertIn("--tile splits a --cities file", r.stderr.decode())

    @unittest.skipIf(PARALLEL is None, "GNU parallel is not installed")
    def test_gnu_parallel_with_one_job_killed_and_rerun(self):
        count = 7
        out = os.path.join(self.dir, "parallel")
        os.mkdir(out)
        joblog = os.path.join(out, "jobs.log")
        # Years of days, so that every job runs long enough to be killed.
        span = ["--cities", self.cities, "--skip-bad", "--from", "2027-01-01", "--to",
                "2040-12-31", "--format", "csv", "--jobs", "1"]
        command = [PARALLEL, "--joblog", joblog, "-j", "3", BINARY, "export", *span,
                   "--tile", "{}/%d" % count, "--output", os.path.join(out, "tile{}.csv"),
                   ":::", *[str(i) for i in range(1, count + 1)]]
        victim = random.randint(1, count)
        batch = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        killed = None
        deadline = time.monotonic() + 60
        while killed is None and batch.poll() is None and time.monotonic() < deadline:
            killed = kill_tile(batch.pid, "%d/%d" % (victim, count))
            time.sleep(0.005)
        _, errors = batch.communicate(timeout=120)
        self.assertIsNotNone(killed, "tile %d/%d was never seen running" % (victim, count))
        self.assertNotEqual(batch.returncode, 0, errors)
        # The killed job wrote no output: the file appears whole or not at all.
        files = sorted(f for f in os.listdir(out) if f.endswith(".csv"))
        self.assertNotIn("tile%d.csv" % victim, files)
        self.assertEqual(len(files), count - 1, files)
        again = subprocess.run(command[:1] + ["--retry-failed"] + command[1:], timeout=120,
                               capture_output=True)
        self.assertEqual(again.returncode, 0, again.stderr)
        whole = run(*span).stdout
        joined = b""
        for index in range(1, count + 1):
            with open(os.path.join(out, "tile%d.csv" % index), "rb") as f:
                joined += f.read()
        self.assertEqual(len(joined), len(whole))
        self.assertTrue(joined == whole)
        print("parallel: %d tiles, tile %d killed by SIGKILL and rerun, %d bytes joined as one run"
              % (count, victim, len(joined)))


def kill_tile(ancestor, tile):
    """SIGKILL to the quorvale process below ancestor that runs --tile tile;
    its pid, or None while there is none."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        pid = int(entry)
        try:
            with open("/proc/%d/cmdline" % pid, "rb") as f:
                words = f.read().split(b"\0")
        except OSError:
            continue
        if b"--tile" not in words or words[words.index(b"--tile") + 1] != tile.encode():
            continue
        if not descends_from(pid, ancestor):
            continue
        os.kill(pid, signal.SIGKILL)
        return pid
    return None


def descends_from(pid, ancestor):
    while pid > 1:
        if pid == ancestor:
            return True
        try:
            with open("/proc/%d/stat" % pid) as f:
                pid = int(f.read().rsplit(")", 1)[1].split()[1])
        except (OSError, ValueError, IndexError):
            return False
    return False


if __name__ == "__main__":
    unittest.main(verbosity=2)
