#!/usr/bin/python3
"""The measuring side of tools/bench_serve.sh: BUILD_DIR [--quick].

Every address is loopback and every run bounded in time or count. The
server's CPU is read from /proc around each run, so a figure a core counts
the server's own seconds, not the load generator's."""
import gzip
import json
import os
import queue
import re
import subprocess
import sys
import threading
import time
import urllib.request

build = sys.argv[1]
quick = "--quick" in sys.argv
seconds = 3 if quick else 6
soak_requests = int(os.environ.get("SOAK_REQUESTS", "1000000"))
threads = max(1, os.cpu_count() // 2)
ticks = os.sysconf("SC_CLK_TCK")
binary = os.path.join(build, "quorvale")


def places(count):
    rows = []
    with gzip.open("data/world_places.tsv.gz", "rt", encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if fields[0] == "P":
                rows.append((float(fields[4]), float(fields[5])))
    step = max(1, len(rows) // count)
    return rows[::step][:count]


PLACES = places(1000)
places_file = os.path.join(build, "serve_places.txt")
with open(places_file, "w") as f:
    for lat, lon in PLACES:
        f.write(f"{lat:.4f} {lon:.4f}\n")


class Server:
    def __init__(self, *arguments):
        self.process = subprocess.Popen(
            [binary, "serve", "--listen", "127.0.0.1:0", "--threads", str(threads), "--rate", "0",
             "--max-connections", "4096", *arguments],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        lines = queue.Queue()

        def read():
            # The log lines are read and dropped, so that the pipe never fills.
            for raw in self.process.stderr:
                if lines.qsize() < 1:
                    lines.put(raw)
        threading.Thread(target=read, daemon=True).start()
        self.port = int(json.loads(lines.get(timeout=30))["listening"].rsplit(":", 1)[1])
        self.base = f"http://127.0.0.1:{self.port}"

    def cpu(self):
        with open(f"/proc/{self.process.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / ticks

    def rss_mb(self):
        with open(f"/proc/{self.process.pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024
        return 0

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=60)


def write_paths(name, paths):
    path = os.path.join(build, name)
    with open(path, "w") as f:
        f.write("\n".join(paths) + "\n")
    return path


LUA = os.path.join(build, "serve_paths.lua")
with open(LUA, "w") as f:
    f.write("""
local lines = {}
local n = 0
init = function(args)
  for line in io.lines(args[1]) do
    local path, tag = line:match("^([^\\t]+)\\t?(.*)$")
    lines[#lines + 1] = {path, tag}
  end
  n = math.random(#lines)
end
request = function()
  n = n % #lines + 1
  local headers = {}
  if lines[n][2] ~= "" then headers["If-None-Match"] = lines[n][2] end
  return wrk.format("GET", lines[n][1], headers)
end
""")


def seconds_of(text):
    value, unit = re.match(r"([\d.]+)(us|ms|s)", text).groups()
    return float(value) * {"us": 1e-6, "ms": 1e-3, "s": 1}[unit]


def wrk(server, paths_file, connections):
    cpu = server.cpu()
    run = subprocess.run(
        ["wrk", "-t", str(min(4, connections)), "-c", str(connections), "-d", f"{seconds}s",
         "--latency", "-s", LUA, server.base, "--", paths_file],
        capture_output=True, text=True, timeout=seconds + 60)
    used = server.cpu() - cpu
    out = run.stdout
    count = int(re.search(r"(\d+) requests in", out).group(1))
    bad = re.search(r"Non-2xx or 3xx responses: (\d+)", out)
    errors = re.search(r"Socket errors: (.*)", out)
    return {"requests": count, "rps": float(re.search(r"Requests/sec:\s+([\d.]+)", out).group(1)),
            "cpu_us": used * 1e6 / max(1, count), "rps_core": count / max(used, 1e-9),
            "p50": seconds_of(re.search(r"50%\s+(\S+)", out).group(1)),
            "p99": seconds_of(re.search(r"99%\s+(\S+)", out).group(1)),
            "bad": int(bad.group(1)) if bad else 0, "errors": errors.group(1) if errors else ""}


def hey(server, url, connections, rate, header=None):
    cpu = server.cpu()
    command = ["hey", "-z", f"{seconds}s", "-c", str(connections), "-q", f"{rate:.2f}"]
    if header:
        command += ["-H", header]
    run = subprocess.run(command + [url], capture_output=True, text=True, timeout=seconds + 60)
    used = server.cpu() - cpu
    out = run.stdout
    count = sum(int(n) for n in re.findall(r"\[\d+\]\s+(\d+) responses", out))
    p50 = float(re.search(r"50% in ([\d.]+) secs", out).group(1))
    p99 = float(re.search(r"99% in ([\d.]+) secs", out).group(1))
    return {"requests": count, "rps": count / seconds, "cpu_us": used * 1e6 / max(1, count),
            "p50": p50, "p99": p99}


def in_process(shape, days, count):
    run = subprocess.run([os.path.join(build, "bench", "serve", "quorvale_bench_serve_in_process"), places_file,
                          shape, str(days), str(count)],
                         capture_output=True, text=True, timeout=600, check=True)
    return json.loads(run.stdout)["cpu_us_per_request"]


def etag(url):
    with urllib.request.urlopen(url, timeout=60) as response:
        response.read()
        return response.headers["ETag"]


def ms(value):
    return f"{value * 1e3:.2f}"


rows = []
# Every request computes: the day cache is off, so that the places' figure
# is the export's work and not the cache's.
server = Server("--cache-days", "0")
try:
    day_paths = [f"/v1/days?lat={lat:.4f}&lon={lon:.4f}&from=2027-05-01&days=1" for lat, lon in PLACES]
    month_paths = [p.replace("days=1", "days=30") for p in day_paths]
    feed_paths = [f"/v1/calendar.ics?lat={lat:.4f}&lon={lon:.4f}" for lat, lon in PLACES]
    tagged = [p + "\t" + etag(server.base + p) for p in feed_paths[:200]]
    cases = [
        ("/v1/days, 1 day", write_paths("serve_day.txt", day_paths), in_process("json", 1, 3000)),
        ("/v1/days, 30 days", write_paths("serve_month.txt", month_paths),
         in_process("json", 30, 300)),
        ("/v1/calendar.ics, fresh (98 days)", write_paths("serve_feed.txt", feed_paths),
         in_process("ics", 98, 100)),
        ("/v1/calendar.ics, 304", write_paths("serve_304.txt", tagged), None),
    ]
    for name, paths_file, inner in cases:
        for connections in (1, 64, 256):
            result = wrk(server, paths_file, connections)
            overhead = "" if inner is None else f"{(result['cpu_us'] / inner - 1) * 100:+.0f}%"
            rows.append((name, "wrk", connections, result, inner, overhead))
            print(name, connections, json.dumps(result), inner, overhead, flush=True)
    # Fixed rates: half of what wrk reached at 64 connections, spread over the workers.
    for (name, _, inner), url in zip(cases, [day_paths[0], month_paths[0], feed_paths[0],
                                             tagged[0].split("\t")[0]]):
        full = next(r for n, tool, c, r, _, _ in rows if n == name and c == 64)
        rate = full["rps"] * 0.5 / 64
        header = None if inner is not None else "If-None-Match: " + tagged[0].split("\t")[1]
        result = hey(server, server.base + url, 64, rate, header)
        overhead = "" if inner is None else f"{(result['cpu_us'] / inner - 1) * 100:+.0f}%"
        rows.append((name, f"hey -q {rate:.1f}", 64, result, inner, overhead))
        print(name, "hey", json.dumps(result), flush=True)
finally:
    server.stop()

service_304 = json.loads(subprocess.run(
    [os.path.join(build, "bench", "serve", "quorvale_bench_serve_304"), places_file, "200000"],
    capture_output=True, text=True, timeout=600, check=True).stdout)["cpu_us_per_304"]

print()
print(f"server threads: {threads}; cores: {os.cpu_count()}; runs of {seconds} s")
print(f"a 304 answered by the service in process, without HTTP: {service_304:.2f} µs CPU")
print("| request | load | conns | req/s | req/s a server core | server CPU µs/req "
      "| in process µs/req | server over in process | p50 ms | p99 ms |")
print("|---|---|---:|---:|---:|---:|---:|---:|---:|---:|")
for name, tool, connections, r, inner, overhead in rows:
    per_core = r.get("rps_core", r["requests"] / max(1e-9, r["cpu_us"] * r["requests"] / 1e6))
    print(f"| {name} | {tool} | {connections} | {r['rps']:.0f} | {per_core:.0f} | "
          f"{r['cpu_us']:.1f} | {'' if inner is None else f'{inner:.1f}'} | {overhead} | "
          f"{ms(r['p50'])} | {ms(r['p99'])} |")

# Memory: the day cache on (its bound churned by 1,000 places x 365 dates),
# requests at full speed until the count or a time bound.
server = Server()
try:
    soak = [f"/v1/days?lat={lat:.4f}&lon={lon:.4f}&from=2027-{1 + d % 12:02d}-{1 + d % 28:02d}"
            f"&days=1" for d in range(12 * 28) for lat, lon in PLACES[d % 10::10]]
    soak_file = write_paths("serve_soak.txt", soak)
    start = time.monotonic()
    limit = 120 if quick else 900
    process = subprocess.Popen(["wrk", "-t", "4", "-c", "64", "-d", f"{limit}s", "-s", LUA,
                                server.base, "--", soak_file],
                               stdout=subprocess.PIPE, text=True)
    samples = []

    def served():
        with urllib.request.urlopen(server.base + "/metrics", timeout=30) as response:
            text = response.read().decode()
        return sum(int(n) for n in re.findall(r'route="/v1/days",status="200"\} (\d+)', text))

    while process.poll() is None:
        time.sleep(2)
        count = served()
        samples.append((count, server.rss_mb()))
        if count >= soak_requests:
            process.terminate()
            break
    process.wait(timeout=60)
    count = served()
    first = next((s for s in samples if s[0] >= count * 0.1), samples[0])
    print()
    print(f"memory: {count} requests of /v1/days (1 day, {len(soak)} distinct) in "
          f"{time.monotonic() - start:.0f} s: RSS {first[1]:.1f} MB after {first[0]}, "
          f"{samples[-1][1]:.1f} MB after {samples[-1][0]}, peak {max(s[1] for s in samples):.1f} MB")
finally:
    server.stop()
