#!/usr/bin/env python3
"""Runs every benchmark of quorvale and writes bench/RESULTS.md.

The function benchmarks (Google Benchmark) and the in-process key and command
runs are programs of the optimised build; the whole-process runs start the
real program, headless on key scripts or in a pseudo-terminal of 80 x 25 that
answers like a terminal emulator. Every figure is a median.

Usage: run_bench.py BUILD_DIR [--quick] [--only NAME ...]
"""
import argparse
import fcntl
import json
import os
import platform
import re
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time
import tty

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
KEYS = os.path.join(HERE, "keys")
LOCATION = b"River\r\n 40 \r\n-90 \r\nY\r\nYes\r\n"

# Targets: (figure key, limit, unit)
TARGETS = {
    "startup": (20.0, "ms"),
    "key": (0.5, "ms"),
    "chart": (5.0, "ms"),
    "table": (0.5, "s"),
    "memory": (10.0, "MB"),
}

# What the terminal's keys send (xterm).
DOWN, UP, LEFT, RIGHT = b"\x1b[B", b"\x1b[A", b"\x1b[D", b"\x1b[C"
ENTER, BACKSPACE, SPACE = b"\r", b"\x7f", b" "
# The first screen is complete when the cursor is shown for the menu.
CURSOR_SHOWN = b"\x1b[?25h"
QUIET_S = 0.03  # no output for this long: the answer to a key is complete


def repeat_python(call):
    """The command that repeats a figure of one of the functions below."""
    return ("python3 -B -c 'import sys; sys.path.insert(0, \"bench\"); import run_bench as r; "
            "print(r.%s)'" % call)


def rel(path):
    return os.path.relpath(path, ROOT)


def data_dir():
    d = tempfile.mkdtemp(prefix="quorvale-bench-")
    with open(os.path.join(d, "LOCFILE.DAT"), "wb") as f:
        f.write(LOCATION)
    return d


# ---------------------------------------------------------------- headless runs

def run_measured(argv):
    """Runs a command to its end; (seconds, peak resident KiB, exit status)."""
    start = time.perf_counter()
    proc = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(proc.pid, 0)
    elapsed = time.perf_counter() - start
    proc.returncode = os.waitstatus_to_exitcode(status)
    return elapsed, usage.ru_maxrss, proc.returncode


def timed(argv, runs, warmup):
    """Median seconds of a command: hyperfine when it is there, else our own loop."""
    if shutil.which("hyperfine"):
        with tempfile.NamedTemporaryFile(suffix=".json") as out:
            # -i: a start-up run ends at its first key wait with status 3.
            subprocess.run(["hyperfine", "-N", "-i", "--style", "none", "--warmup", str(warmup),
                            "--runs", str(runs), "--export-json", out.name,
                            " ".join(argv)], check=True, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
            return json.load(open(out.name))["results"][0]["median"]
    for _ in range(warmup):
        run_measured(argv)
    return statistics.median(run_measured(argv)[0] for _ in range(runs))


def peak_kib(argv, runs=3):
    """Median peak resident memory of a command, in KiB, as GNU time reports it.
    (The rusage of a child spawned from here would count this Python too: a
    vfork child's peak includes the parent's pages up to its exec.)"""
    values = []
    for _ in range(runs):
        done = subprocess.run(["/usr/bin/time", "-f", "%M", *argv], stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE, text=True)
        values.append(int(done.stderr.strip().splitlines()[-1]))
    return statistics.median(values)


def headless(binary, keys, directory, printer=None):
    argv = [binary, "--headless", "--keys", os.path.join(KEYS, keys), "--dir", directory]
    if printer:
        argv += ["--printer", printer]
    return argv


def repeat_headless(keys, printer=False, hyperfine=True):
    cmd = f"build-bench/quorvale --headless --keys bench/keys/{keys} --dir $D"
    if printer:
        cmd += " --printer $D/PRINTER.TXT"
    if hyperfine:
        return f'hyperfine -N -i --warmup 5 --runs 50 "{cmd}"'
    return f"/usr/bin/time -f %M {cmd}"


# ------------------------------------------------------------ pseudo-terminal

class PtyProgram:
    """The program in a pseudo-terminal of 25 x 80, as a terminal emulator runs it."""

    def __init__(self, binary, directory, argv=None, raw=False):
        # posix_spawn (a vfork underneath) rather than pty.fork: a fork of
        # this Python would add its own milliseconds and its memory to the
        # program's start.
        master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        if raw:
            tty.setraw(slave)
        env = {"PATH": "/usr/bin:/bin", "HOME": directory, "TERM": "xterm-256color",
               "COLORTERM": "truecolor", "LANG": "C.UTF-8"}
        argv = argv or [binary, "--dir", directory,
                        "--printer", os.path.join(directory, "PRINTER.TXT")]
        actions = [(os.POSIX_SPAWN_OPEN, 0, os.ttyname(slave), os.O_RDWR, 0),
                   (os.POSIX_SPAWN_DUP2, 0, 1), (os.POSIX_SPAWN_DUP2, 0, 2)]
        self.started = time.perf_counter()
        # setsid comes first: the terminal opened after it becomes the
        # program's controlling terminal, as under a terminal emulator.
        self.pid = os.posix_spawn(binary, argv, env, file_actions=actions, setsid=True)
        os.close(slave)
        self.fd = master
        self.output = bytearray()

    def _answer_queries(self, chunk):
        # What a terminal emulator would answer: primary device attributes
        # (a VT220 without images) and the cursor position.
        if b"\x1b[c" in chunk or b"\x1b[0c" in chunk:
            os.write(self.fd, b"\x1b[?62;22c")
        if b"\x1b[6n" in chunk:
            os.write(self.fd, b"\x1b[1;1R")

    def read_some(self, timeout):
        ready, _, _ = select.select([self.fd], [], [], timeout)
        if not ready:
            return None
        try:
            chunk = os.read(self.fd, 65536)
        except OSError:
            return b""
        self._answer_queries(chunk)
        self.output += chunk
        return chunk

    def wait_for(self, marker, timeout=5.0):
        """Seconds from the start until marker has been written."""
        deadline = time.perf_counter() + timeout
        while marker not in self.output:
            if time.perf_counter() > deadline:
                raise RuntimeError("no %r from the program" % marker)
            self.read_some(0.1)
        return time.perf_counter() - self.started

    def answer(self, key):
        """Sends a key; (seconds to the last byte of its answer, bytes of it)."""
        self.drain()
        sent = time.perf_counter()
        os.write(self.fd, key)
        total, last = 0, sent
        while True:
            chunk = self.read_some(QUIET_S if total else 2.0)
            if not chunk:
                break
            total += len(chunk)
            last = time.perf_counter()
        return last - sent, total

    def drain(self):
        while self.read_some(0):
            pass

    def until_exit(self, timeout=30.0):
        deadline = time.perf_counter() + timeout
        while time.perf_counter() < deadline:
            done, status = os.waitpid(self.pid, os.WNOHANG)
            if done:
                return time.perf_counter()
            self.read_some(0.01)
        raise RuntimeError("the program did not end")

    def stop(self):
        try:
            os.kill(self.pid, signal.SIGTERM)
            self.until_exit(5.0)
        except (ProcessLookupError, ChildProcessError, RuntimeError):
            pass
        os.close(self.fd)


def pty_startup(binary, runs):
    times = []
    for _ in range(runs):
        d = data_dir()
        p = PtyProgram(binary, d)
        times.append(p.wait_for(CURSOR_SHOWN))
        p.answer(UP)
        os.write(p.fd, ENTER)  # EXIT TO DOS
        p.until_exit()
        os.close(p.fd)
        shutil.rmtree(d)
    return statistics.median(times)


def pty_keys(binary, rounds):
    """Medians of (seconds, bytes) for menu keys, field keys, the chart and the restart."""
    d = data_dir()
    p = PtyProgram(binary, d)
    p.wait_for(CURSOR_SHOWN)
    menu = [p.answer(DOWN) for _ in range(rounds)]
    # Back at the first entry: six Downs go round the menu.
    for _ in range((-rounds) % 6):
        p.answer(DOWN)
    p.answer(ENTER)  # BEGIN EXECUTION: the date field
    field = []
    for _ in range(max(1, rounds // 6)):
        for key in (b"1", b"2", LEFT, RIGHT, BACKSPACE, BACKSPACE):
            field.append(p.answer(key))
    chart, restart = [], []
    for i in range(max(3, rounds // 20)):
        if i:
            p.answer(ENTER)
        p.answer(b"10/6/90" + ENTER)
        chart.append(p.answer(ENTER))
        restart.append(p.answer(SPACE))
    p.stop()
    shutil.rmtree(d)

    def med(samples):
        return (statistics.median(s[0] for s in samples),
                statistics.median(s[1] for s in samples))
    return {"menu": med(menu), "field": med(field), "chart": med(chart), "restart": med(restart)}


def pty_round_trip(runs):
    """Seconds for a byte to go through cat in a raw pseudo-terminal and back:
    the share of a key's time that is the pty and this harness, not the program."""
    d = tempfile.mkdtemp(prefix="quorvale-bench-")
    cat = shutil.which("cat")
    p = PtyProgram(cat, d, argv=[cat], raw=True)
    times = [p.answer(b"x")[0] for _ in range(runs)]
    p.stop()
    shutil.rmtree(d)
    return statistics.median(times)


def pty_table(binary, runs):
    """Seconds from the keys of the 100-year table with hard copy to the program's end."""
    keys = (DOWN * 3 + ENTER + b"y" + ENTER + b"y" + ENTER + SPACE + b"1/1/80" + ENTER + ENTER +
            b"12/31/79" + ENTER + ENTER + SPACE + UP + ENTER)
    times = []
    for _ in range(runs):
        d = data_dir()
        p = PtyProgram(binary, d)
        p.wait_for(CURSOR_SHOWN)
        sent = time.perf_counter()
        os.write(p.fd, keys)
        times.append(p.until_exit() - sent)
        os.close(p.fd)
        shutil.rmtree(d)
    return statistics.median(times)


# --------------------------------------------------------------- the report

def machine():
    model = platform.processor() or "unknown"
    try:
        out = subprocess.run(["lscpu"], capture_output=True, text=True).stdout
        fields = dict((k.strip(), v.strip()) for k, v in
                      (l.split(":", 1) for l in out.splitlines() if ":" in l))
        model = fields.get("Model name", model)
    except FileNotFoundError:
        pass
    compiler = subprocess.run(["c++", "--version"], capture_output=True, text=True).stdout.splitlines()
    return {"cpu": model, "cores": os.cpu_count(), "kernel": platform.release(),
            "compiler": compiler[0] if compiler else "?",
            "load": "%.1f" % os.getloadavg()[0]}


def google_benchmarks(build, quick):
    out = os.path.join(build, "bench", "functions.json")
    argv = [os.path.join(build, "bench", "quorvale_bench"), "--benchmark_out=" + out,
            "--benchmark_out_format=json", "--benchmark_repetitions=%d" % (3 if quick else 7),
            # Repetitions of the benchmarks interleaved: a chain and its floor
            # meet the same load on a shared machine, so their ratio holds.
            "--benchmark_enable_random_interleaving=true",
            "--benchmark_report_aggregates_only=true"]
    done = subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        sys.exit("bench: quorvale_bench failed:\n" + done.stderr)
    results = {}
    for b in json.load(open(out))["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        results[b["run_name"]] = b
    return results


def places_benchmarks(build, quick):
    """The gazetteer's Google Benchmarks (quorvale_bench_places): median seconds by name."""
    out = os.path.join(build, "bench", "places.json")
    argv = [os.path.join(build, "bench", "quorvale_bench_places"), "--benchmark_out=" + out,
            "--benchmark_out_format=json", "--benchmark_repetitions=%d" % (3 if quick else 7),
            "--benchmark_report_aggregates_only=true"]
    done = subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        sys.exit("bench: quorvale_bench_places failed:\n" + done.stderr)
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
    return dict((re.sub(r"/iterations:\d+$", "", b["run_name"]), b["real_time"] * scale[b["time_unit"]])
                for b in json.load(open(out))["benchmarks"] if b.get("aggregate_name") == "median")


def evicted(path):
    """The file dropped from the page cache (this file only), as after a reboot."""
    fd = os.open(path, os.O_RDONLY)
    try:
        os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
    finally:
        os.close(fd)


def cold_cities(build="build-bench", runs=15):
    """Median seconds of `quorvale cities Geneva` with the index out of the page cache."""
    index = os.path.join(build, "world_places.idx")
    times = []
    for _ in range(runs):
        evicted(index)
        times.append(run_measured([os.path.join(build, "quorvale"), "cities", "Geneva"])[0])
    return statistics.median(times)


def in_process(build, program, *args):
    out = subprocess.run([os.path.join(build, "bench", program), *map(str, args)],
                         check=True, capture_output=True, text=True).stdout
    return [json.loads(line) for line in out.splitlines() if line.strip()]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--quick", action="store_true", help="fewer runs, for a try")
    parser.add_argument("--results", default=os.path.join(HERE, "RESULTS.md"))
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    binary = os.path.join(build, "quorvale")
    runs = 20 if args.quick else 100
    rows = []  # (figure, value, target text, ok, command)

    def row(figure, value, target=None, ok=None, command=""):
        rows.append((figure, value, target or "", "" if ok is None else ("yes" if ok else "**no**"),
                     command))
        print("  %-58s %s" % (figure, value), flush=True)

    def ms(seconds):
        return "%.3f ms" % (seconds * 1000)

    print("functions (Google Benchmark) ...", flush=True)
    gb = google_benchmarks(build, args.quick)
    gbcmd = ("build-bench/bench/quorvale_bench --benchmark_filter='^%s$' --benchmark_repetitions=7 "
             "--benchmark_enable_random_interleaving=true")
    per_date = gb["perDateChain"]
    row("per-date chain (zone, overhead, declination, prime times), per date",
        "%.0f ns" % (per_date["ns_per_date"] * 1e9), command=gbcmd % "perDateChain")
    stepping = gb["perDateChainWithStepping"]
    row("  the same with the step to the next date (dateFromDayNumber)",
        "%.0f ns" % (stepping["ns_per_date"] * 1e9), command=gbcmd % "perDateChainWithStepping")
    floor = gb["perDateChainFloor"]
    row("  floor of the chain: the same arithmetic and clock texts in a tight loop "
        "(checked bit for bit), per date", "%.0f ns" % (floor["ns_per_date"] * 1e9),
        command=gbcmd % "perDateChainFloor")
    pair = gb["perDateChainAgainstFloor"]
    row("  the chain against its floor, a pass of each in every iteration",
        "%.2fx (%.0f ns / %.0f ns)" % (pair["ratio"], pair["first_ns"], pair["second_ns"]),
        "< 1.1x", pair["ratio"] < 1.1, gbcmd % "perDateChainAgainstFloor")
    table = gb["tableInProcess"]
    row("prime-times table, 36,525 dates to the screen and the printer, in process "
        "(data directory on tmpfs), per date", "%.0f ns" % (table["ns_per_date"] * 1e9),
        command=gbcmd % "tableInProcess")
    line_floor = gb["tableLineFloor"]
    row("  floor of a table line: date, zone, overhead, prime times, texts, screen and printer "
        "line in a tight loop (checked byte for byte), per date",
        "%.0f ns" % (line_floor["ns_per_date"] * 1e9), command=gbcmd % "tableLineFloor")
    pair = gb["tableAgainstFloor"]
    row("  the table in process against the floor of its lines, one of each in every iteration",
        "%.2fx (%.0f ns / %.0f ns)" % (pair["ratio"], pair["first_ns"], pair["second_ns"]),
        "< 1.5x", pair["ratio"] < 1.5, gbcmd % "tableAgainstFloor")

    def gb_seconds(name):
        b = gb[name]
        scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b["time_unit"]]
        return b["real_time"] * scale

    for name, label, nbytes in (
            ("chartIntoModel/manual_time", "one chart: drawn into the model (to its key wait)", False),
            ("chartCommandStep", "  the whole chart step, with the text screen set up after it", False),
            ("chartIntoTerminal/manual_time",
             "one chart: shown in the terminal (frame, escape bytes, write to a pty)", True),
            ("chartAsPng", "one chart: as a PNG snapshot (render, compress, write the file)", True)):
        t = gb_seconds(name)
        value = ms(t) + (", %d bytes" % gb[name]["bytes"] if nbytes else "")
        row(label, value, "< 5 ms", t < 0.005, gbcmd % name)
    row("  of which the rendering to 704 x 440 RGB", ms(gb_seconds("chartRendered")),
        command=gbcmd % "chartRendered")

    print("start-up ...", flush=True)
    d = data_dir()
    t = timed(headless(binary, "startup.keys", d), runs, 10)
    row("start-up to the first key wait, headless (process start to exit)", ms(t), "< 20 ms",
        t < 0.020, repeat_headless("startup.keys"))
    t = pty_startup(binary, max(10, runs // 4))
    row("start-up to the first key wait, in a pty (spawn to the menu on screen)", ms(t),
        "< 20 ms", t < 0.020, repeat_python('pty_startup("build-bench/quorvale", 25)'))

    print("keys ...", flush=True)
    nkeys = 2000 if args.quick else 10000
    keys = {k["scenario"]: k for k in in_process(build, "quorvale_bench_keys", nkeys)}
    kcmd = "build-bench/bench/quorvale_bench_keys %d %s" % (nkeys, "%s")
    for name, label in (("menu", "key press in the menu (Down)"),
                        ("field", "key press in the field editor (typing, moving, Backspace)")):
        k = keys[name]
        row(label + ": key to flushed screen, in process",
            "%.3f ms, %d bytes (max %d)" % (k["median_us"] / 1000, k["median_bytes"], k["max_bytes"]),
            "< 0.5 ms", k["median_us"] < 500, kcmd % name)
    k = keys["chart"]
    row("the key that brings up a chart: to the flushed chart, in process",
        "%.3f ms, %d bytes" % (k["median_us"] / 1000, k["median_bytes"]), "< 5 ms",
        k["median_us"] < 5000, kcmd % "chart")
    k = keys["restart"]
    row("the key that leaves a chart: restart to the flushed menu, in process",
        "%.3f ms, %d bytes" % (k["median_us"] / 1000, k["median_bytes"]), command=kcmd % "restart")
    for name, what in (("restart-nosync", "without the fsync of LOCFILE.DAT"),
                       ("restart-nowrite", "without the write-back of LOCFILE.DAT")):
        row("  the same %s (analysis only)" % what, "%.3f ms" % (keys[name]["median_us"] / 1000),
            command=kcmd % name)
    t = pty_round_trip(100 if args.quick else 300)
    row("a byte through cat in a raw pty and back (the pty's and harness's share)", ms(t),
        command=repeat_python("pty_round_trip(300)"))
    pk = pty_keys(binary, 120 if args.quick else 300)
    pcmd = repeat_python('pty_keys("build-bench/quorvale", 300)')
    for name, label in (("menu", "key press in the menu, in a pty (key to last byte)"),
                        ("field", "key press in the field editor, in a pty"),
                        ("chart", "the key that brings up a chart, in a pty"),
                        ("restart", "the key that leaves a chart, in a pty")):
        limit = 0.005 if name == "chart" else 0.0005
        seconds, nbytes = pk[name]
        row(label, "%s, %d bytes" % (ms(seconds), nbytes),
            "" if name == "restart" else ("< 5 ms" if name == "chart" else "< 0.5 ms"),
            None if name == "restart" else seconds < limit, pcmd)

    print("100-year table ...", flush=True)
    table_runs = 5 if args.quick else 15
    for keys_file, printer, label in (
            ("table-100-years-printer.keys", True, "to the screen and the printer file"),
            ("table-100-years-screen.keys", False, "to the screen only")):
        argv = headless(binary, keys_file, d, os.path.join(d, "PRINTER.TXT") if printer else None)
        t = timed(argv, table_runs, 2)
        row("prime-times table, 36,525 dates %s: whole run, headless" % label, "%.3f s" % t,
            "< 0.5 s", t < 0.5, repeat_headless(keys_file, printer))
        kib = peak_kib(argv)
        row("  peak memory (maxrss)", "%.1f MB" % (kib / 1024), "< 10 MB", kib / 1024 < 10,
            repeat_headless(keys_file, printer, hyperfine=False))
        if os.path.exists(os.path.join(d, "PRINTER.TXT")):
            os.remove(os.path.join(d, "PRINTER.TXT"))
    t = pty_table(binary, 3 if args.quick else 7)
    row("prime-times table, 36,525 dates, screen and printer, in a pty: keys to exit",
        "%.3f s" % t, "< 0.5 s", t < 0.5, repeat_python('pty_table("build-bench/quorvale", 7)'))

    print("growth ...", flush=True)
    small = peak_kib(headless(binary, "table-1-year-printer.keys", d, os.path.join(d, "P1.TXT")))
    large = peak_kib(headless(binary, "table-100-years-printer.keys", d, os.path.join(d, "P2.TXT")))
    row("peak memory, 365 dates against 36,525 dates (table with hard copy)",
        "%.1f MB / %.1f MB" % (small / 1024, large / 1024), "no growth",
        large - small < 512, repeat_headless("table-1-year-printer.keys", True, False))
    for name, label in (("menu", "menu keys"), ("field", "field-editor keys")):
        k = keys[name]
        row("resident memory after the first and the last of %d %s" % (nkeys, label),
            "%.2f MB / %.2f MB" % (k["rss_first_kib"] / 1024, k["rss_last_kib"] / 1024),
            "no growth", k["rss_last_kib"] - k["rss_first_kib"] < 256, kcmd % name)
    ncommands = 2000 if args.quick else 10000
    print("%d commands ..." % ncommands, flush=True)
    c = in_process(build, "quorvale_bench_commands", ncommands)[0]
    rss = dict((done, kib) for done, kib in c["rss_kib"])
    first, last = rss[1], rss[ncommands]
    row("resident memory after the first and the last of %d commands (%d keys, %.1f s)"
        % (ncommands, c["keys"], c["seconds"]),
        "%.2f MB / %.2f MB" % (first / 1024, last / 1024), "no growth", last - first < 256,
        "build-bench/bench/quorvale_bench_commands %d" % ncommands)
    shutil.rmtree(d)

    print("places ...", flush=True)
    pb = places_benchmarks(build, args.quick)
    pcmd = "build-bench/bench/quorvale_bench_places --benchmark_filter='^%s$'"
    index = os.path.join(build, "world_places.idx")
    row("world places index: opened (mapped, its header checked)", ms(pb["openWorldPlaces"]),
        command=pcmd % "openWorldPlaces")
    for name, label in (("coldLookUp/name", "Geneva"),
                        ("coldLookUp/name_and_region", "Springfield, IL")):
        row("  look-up from a cold start (index out of the page cache, mapped, looked up): "
            + label, ms(pb[name]), "< 5 ms", pb[name] < 0.005, pcmd % name)
    for name, label in (("findPlace/name", "a name (Chicago)"),
                        ("findPlace/name_and_region", "a name and a region (Springfield, IL)"),
                        ("findPlace/name_and_country", "a name and a country (Paris, France)"),
                        ("findPlace/alternate_name", "another name of a place (Geneva)"),
                        ("findPlace/beginning_only", "the beginning of a name (Chicag)")):
        row("  look-up, index mapped and read before: " + label, ms(pb[name]), "< 0.5 ms",
            pb[name] < 0.0005, pcmd % name)
    for name, label in (("nearestPlace", "points all over the world, land and sea"),
                        ("nearestPlaceOnAlake", "a point beside a town")):
        row("  nearest place of a point: " + label, "%.1f us" % (pb[name] * 1e6), "< 50 us",
            pb[name] < 50e-6, pcmd % name)
    cities = [binary, "cities", "Geneva"]
    base = timed([binary, "--version"], runs, 5)
    warm = timed(cities, runs, 5)
    row("quorvale cities Geneva, whole process, index in the page cache (quorvale --version: %s)"
        % ms(base), ms(warm), "< 5 ms more", warm - base < 0.005,
        "hyperfine -N 'build-bench/quorvale cities Geneva' 'build-bench/quorvale --version'")
    cold = cold_cities(build, 5 if args.quick else 15)
    row("  the same with the index dropped from the page cache first", ms(cold),
        "< 5 ms more", cold - base < 0.005, repeat_python('cold_cities("build-bench", 15)'))
    kib = peak_kib(cities)
    row("  peak memory (maxrss; the index's pages are the page cache's, shared)",
        "%.1f MB" % (kib / 1024), "< 30 MB", kib / 1024 < 30, "/usr/bin/time -f %M " +
        " ".join(["build-bench/quorvale", "cities", "Geneva"]))
    row("  size of the index / of its compressed source in git",
        "%.1f MB / %.1f MB" % (os.path.getsize(index) / 2**20,
                               os.path.getsize(os.path.join(ROOT, "data", "world_places.tsv.gz"))
                               / 2**20))

    write_results(args.results, rows, c["rss_kib"], args.quick)
    print("\nwritten to", rel(args.results))


def write_results(path, rows, rss_series, quick):
    m = machine()
    lines = [
        "# Benchmark results",
        "",
        "Written by `make bench` (tools/bench.sh, bench/run_bench.py) on %s." % time.strftime("%Y-%m-%d"),
        "Every figure is a median; figures are noisy, compare medians of the same machine.",
        "%s" % ("(A quick run: fewer repetitions.)" if quick else ""),
        "",
        "Machine: %s, %s cores, Linux %s; %s; build type Release (-O3, -ffp-contract=off, no "
        "float-relaxing flags). Load average at the end of the run: %s."
        % (m["cpu"], m["cores"], m["kernel"], m["compiler"], m["load"]),
        "",
        "| figure | median | target | met |",
        "|---|---|---|---|",
    ]
    for figure, value, target, ok, _ in rows:
        lines.append("| %s | %s | %s | %s |" % (figure.strip(), value, target, ok))
    lines += ["", "Resident memory at the menu, by commands done (10,000 commands: blocks of charts, "
              "tables with hard copy, charts left with Esc, restarts): " +
              ", ".join("%d: %.2f MB" % (done, kib / 1024) for done, kib in rss_series) + ".",
              "", "Where a figure misses its target, the cause and the change that fixes it, "
              "measured: bench/PROFILE.md.",
              "", "## Repeating a figure", "",
              "Build the optimised tree first (`tools/bench.sh --build-only`), and make a data "
              "directory for the whole-process runs:", "", "```",
              "D=$(mktemp -d); printf 'River\\r\\n 40 \\r\\n-90 \\r\\nY\\r\\nYes\\r\\n' > \"$D/LOCFILE.DAT\"",
              "```", "", "| figure | command |", "|---|---|"]
    for figure, _, _, _, command in rows:
        if command:
            lines.append("| %s | `%s` |" % (figure.strip(), command.replace("|", "\\|")))
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    sys.exit(main())
