"""Many servers, one answer: four `quorvale serve` processes on loopback
ports behind haproxy (its health checks on /readyz, the servers trusting it
for X-Forwarded-For), driven by hey at a stated rate with distinct places
while the four are restarted one by one with SIGTERM. A failed request is
any answer other than 200 or 304, or a socket error: none is allowed. The
four are asked the same requests directly and give the same bodies and tags.

Usage: rolling_restart_test.py QUORVALE_BINARY [--seconds S] [--rounds R]
  --seconds  how long hey drives the load (default 16)
  --rounds   rolling restarts of all four while it does (default 1)
Exits 77 when haproxy or hey is not installed."""
import argparse
import http.client
import json
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "server"))
from serve_client import Server  # noqa: E402

SERVERS = 4
# hey's processes: one a place and a path, each its own client address (the
# servers' token buckets are a client each, 20 a second), each at RATE
# requests a second from WORKERS workers.
WORKERS = 2
RATE_PER_WORKER = 6
# The servers keep nothing computed (--cache-days 0), so that each answer
# takes its time and a server stopped without its drain would be caught
# with requests in flight.
PLACES = [
    "/v1/days?city=Key+West&from=2027-05-01&days=120",
    "/v1/days?city=Chicago&days=7",
    "/v1/days.csv?lat=69.65&lon=18.96&from=2027-06-10&days=90",
    "/v1/days.csv?city=Paris%2C+FR&from=2027-01-01&days=120",
    "/v1/calendar.ics?city=Sydney%2C+AU",
    "/v1/calendar.ics?lat=44.5&lon=-93.25&method=classic",
    "/v1/calendar.ics?city=Tokyo",
    "/v1/days?lat=-33.92&lon=18.42&from=2027-12-20&days=60",
    "/v1/cities?q=Springfield",
    "/v1/cities?near=24.55,-81.78",
]
TIMEOUT = 120


def check_tools():
    missing = [tool for tool in ("haproxy", "hey") if shutil.which(tool) is None]
    if missing:
        print("skipped: not installed: " + ", ".join(missing))
        sys.exit(77)


def quiet_env():
    """The environment without any proxy, so that every request stays on loopback."""
    env = dict(os.environ)
    for name in list(env):
        if name.lower() in ("http_proxy", "https_proxy", "all_proxy", "no_proxy"):
            del env[name]
    return env


class Balancer:
    """haproxy on a listening socket of our own (127.0.0.1, a free port),
    passed to it as fd@; its back ends changed at run time on its admin
    socket, a Unix socket in a temporary folder."""

    def __init__(self, folder):
        self.folder = folder
        self.admin = os.path.join(folder, "admin.sock")
        self.listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(512)
        self.port = self.listener.getsockname()[1]
        self.process = None

    def start(self, ports):
        folder = self.folder
        servers = "\n".join("    server s%d 127.0.0.1:%d" % (i + 1, port)
                            for i, port in enumerate(ports))
        config = os.path.join(folder, "haproxy.cfg")
        with open(config, "w") as f:
            f.write("""global
    maxconn 2000
    stats socket %s mode 600 level admin
defaults
    mode http
    timeout connect 2s
    timeout client 30s
    timeout server 30s
    timeout http-keep-alive 10s
    option forwardfor if-none
frontend front
    bind fd@%d
    default_backend quorvale
backend quorvale
    balance roundrobin
    option httpchk GET /readyz
    # A check waits behind the requests being computed: it is given a
    # second, and a server is down after two 503s (or failures) in a row.
    timeout check 1s
    default-server check inter 100ms fall 2 rise 2
%s
""" % (self.admin, self.listener.fileno(), servers))
        self.process = subprocess.Popen(
            ["haproxy", "-db", "-f", config], pass_fds=[self.listener.fileno()],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        deadline = time.monotonic() + 20
        while not os.path.exists(self.admin):
            if self.process.poll() is not None or time.monotonic() > deadline:
                raise RuntimeError("haproxy did not start: " + self.process.stderr.read().decode())
            time.sleep(0.05)

    def command(self, line):
        with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as s:
            s.settimeout(10)
            s.connect(self.admin)
            s.sendall(line.encode() + b"\n")
            answer = b""
            while chunk := s.recv(65536):
                answer += chunk
        return answer.decode()

    def states(self):
        """Each back end's state from haproxy's statistics: {"s1": "UP", ...}."""
        rows = self.command("show stat").splitlines()
        header = rows[0].lstrip("# ").split(",")
        name, state = header.index("svname"), header.index("status")
        states = {}
        for row in rows[1:]:
            fields = row.split(",")
            if len(fields) > state and fields[0] == "quorvale" and fields[name].startswith("s"):
                states[fields[name]] = fields[state]
        return states

    def wait_for(self, server, wanted, timeout=20):
        deadline = time.monotonic() + timeout
        while self.states().get(server) != wanted:
            if time.monotonic() > deadline:
                raise RuntimeError("%s never %s: %s" % (server, wanted, self.states()))
            time.sleep(0.05)

    def stop(self):
        if self.process is None:
            self.listener.close()
            return
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.listener.close()


def start_server(binary, public_port):
    # The links the servers give lead to the balancer, so that each gives the same.
    return Server(binary, "--threads", "2", "--drain-seconds", "1", "--cache-days", "0",
                  "--public-url", "http://127.0.0.1:%d" % public_port,
                  "--trusted-proxy", "127.0.0.1", "--log-addresses")


def hey_summary(text):
    """(answers by status, socket errors) from hey's summary."""
    statuses = {int(code): int(count) for code, count in
                re.findall(r"^\s*\[(\d{3})\]\s+(\d+) responses", text, re.M)}
    errors = sum(int(count) for count in re.findall(r"^\s*\[(\d+)\]\s+\S", text.split(
        "Error distribution:", 1)[1], re.M)) if "Error distribution:" in text else 0
    return statuses, errors


def same_answers(servers):
    """Every place asked of each server directly: one body and one tag."""
    for target in PLACES:
        answers = set()
        for server in servers:
            status, headers, body = server.get(target)
            if status != 200:
                raise AssertionError("%s on port %d: %d" % (target, server.port, status))
            answers.add((headers.get("etag"), body))
        if len(answers) != 1:
            raise AssertionError("%s: the servers answer differently" % target)


def main():
    check_tools()
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("--seconds", type=int, default=16)
    parser.add_argument("--rounds", type=int, default=1)
    options = parser.parse_args()
    folder = tempfile.mkdtemp(prefix="quorvale-scale-")
    servers = []
    balancer = None
    load = []
    try:
        balancer = Balancer(folder)
        servers = [start_server(options.binary, balancer.port) for _ in range(SERVERS)]
        same_answers(servers)
        balancer.start([s.port for s in servers])
        for i in range(SERVERS):
            balancer.wait_for("s%d" % (i + 1), "UP")
        env = quiet_env()
        for i, target in enumerate(PLACES):
            load.append(subprocess.Popen(
                ["hey", "-z", "%ds" % options.seconds, "-c", str(WORKERS), "-q",
                 str(RATE_PER_WORKER), "-t", "20", "-disable-redirects",
                 "-H", "X-Forwarded-For: 192.0.2.%d" % (i + 1),
                 "http://127.0.0.1:%d%s" % (balancer.port, target)],
                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env))
        started = time.monotonic()
        time.sleep(2)
        restarts = 0
        drains = []
        for _ in range(options.rounds):
            for i in range(SERVERS):
                # Every restart under the load: none begun in its last seconds.
                if restarts >= SERVERS and time.monotonic() - started > options.seconds - 4:
                    break
                name = "s%d" % (i + 1)
                begun = time.monotonic()
                status = servers[i].stop(sig=15, timeout=30)
                if status != 0:
                    raise AssertionError("%s ended with %d after SIGTERM" % (name, status))
                drains.append(time.monotonic() - begun)
                served = [line for line in servers[i].log_lines() if "client" in line]
                if not any(line["client"].startswith("192.0.2.") for line in served):
                    raise AssertionError("%s never named a client behind the proxy" % name)
                servers[i] = start_server(options.binary, balancer.port)
                balancer.command("set server quorvale/%s addr 127.0.0.1 port %d"
                                 % (name, servers[i].port))
                balancer.wait_for(name, "UP")
                restarts += 1
        restarted_by = time.monotonic() - started
        statuses, errors = {}, 0
        for process in load:
            out, _ = process.communicate(timeout=options.seconds + TIMEOUT)
            text = out.decode("utf-8", "replace")
            got, failed = hey_summary(text)
            if not got and not failed:
                raise AssertionError("hey said nothing of its requests:\n" + text)
            for code, count in got.items():
                statuses[code] = statuses.get(code, 0) + count
            errors += failed
        same_answers(servers)
        total = sum(statuses.values()) + errors
        bad = sum(count for code, count in statuses.items() if code not in (200, 304)) + errors
        rate = RATE_PER_WORKER * WORKERS * len(PLACES)
        print("rolling restart: %d servers behind haproxy, %d restarts by SIGTERM in %.1f s "
              "(each drain %.1f-%.1f s); hey %d s at %d requests/s over %d places: "
              "%d requests (%.0f/s), statuses %s, socket errors %d, failed %d"
              % (SERVERS, restarts, restarted_by, min(drains), max(drains), options.seconds, rate,
                 len(PLACES), total, total / options.seconds, json.dumps(statuses), errors, bad))
        if restarts < SERVERS:
            raise AssertionError("only %d of the servers restarted under the load" % restarts)
        if bad:
            raise AssertionError("%d requests failed" % bad)
        return 0
    finally:
        for process in load:
            if process.poll() is None:
                process.kill()
                process.wait()
        if balancer:
            balancer.stop()
        for server in servers:
            if server.process.poll() is None:
                server.stop()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
