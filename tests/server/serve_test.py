"""quorvale serve end to end: the real binary on a loopback port, asked by
Python's own HTTP client, its bodies read by json, csv and icalendar and
held against `quorvale export` for the same request; its errors, caching
headers, limits, log, and its ends on SIGTERM and SIGINT.

Usage: serve_test.py QUORVALE_BINARY [unittest arguments]"""
import csv
import io
import json
import os
import signal
import socket
import subprocess
import sys
import threading
import time
import unittest
import urllib.parse

import icalendar

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from serve_client import Server  # noqa: E402

BINARY = sys.argv.pop(1)

# Each query beside the same request on the command line.
REQUESTS = [
    ("city=Chicago&from=2027-03-11&days=5",
     ["--city", "Chicago", "--from", "2027-03-11", "--days", "5"]),
    ("lat=69.65&lon=18.96&from=2027-06-10&to=2027-06-12",
     ["--lat", "69.65", "--lon", "18.96", "--from", "2027-06-10", "--to", "2027-06-12"]),
    ("lat=44.5&lon=-93.25&method=classic&from=2027-04-28&days=3",
     ["--lat", "44.5", "--lon", "-93.25", "--method", "classic", "--from", "2027-04-28",
      "--days", "3"]),
    ("city=Sydney%2C+AU&tz=Australia%2FPerth&from=2027-10-01&days=4&major_minutes=90"
     "&minor_minutes=45",
     ["--city", "Sydney, AU", "--tz", "Australia/Perth", "--from", "2027-10-01", "--days", "4",
      "--major-minutes", "90", "--minor-minutes", "45"]),
]


def export(arguments, shape):
    run = subprocess.run([BINARY, "export", *arguments, "--format", shape],
                         capture_output=True, timeout=120, check=True)
    return run.stdout


def events_of(body):
    calendar = icalendar.Calendar.from_ical(body)
    events = []
    for event in calendar.walk("VEVENT"):
        events.append({key: value.to_ical() for key, value in event.items() if key != "DTSTAMP"})
    return calendar, events


class Answers(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server(BINARY, "--threads", "2", "--rate", "0",
                            "--public-url", "https://fish.example/base/")

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def test_every_body_is_the_exports(self):
        for query, arguments in REQUESTS:
            with self.subTest(query=query):
                status, headers, body = self.server.get("/v1/days?" + query)
                self.assertEqual(status, 200, body)
                self.assertTrue(headers["content-type"].startswith("application/json"))
                expected = export(arguments, "json")
                self.assertEqual(json.loads(body), json.loads(expected))
                self.assertEqual(body, expected)

                status, headers, body = self.server.get("/v1/days.csv?" + query)
                self.assertEqual(status, 200, body)
                self.assertTrue(headers["content-type"].startswith("text/csv"))
                expected = export(arguments, "csv")
                rows = list(csv.reader(io.StringIO(body.decode("utf-8"))))
                self.assertEqual(rows, list(csv.reader(io.StringIO(expected.decode("utf-8")))))
                self.assertGreater(len(rows), 1)
                self.assertEqual(body, expected)

                status, headers, body = self.server.get("/v1/calendar.ics?" + query)
                self.assertEqual(status, 200, body)
                self.assertEqual(headers["content-type"], "text/calendar; charset=utf-8")
                served, served_events = events_of(body)
                _, exported_events = events_of(export(arguments, "ics"))
                self.assertEqual(served_events, exported_events)
                self.assertGreater(len(served_events), 0)
                self.assertEqual(str(served.get("X-PUBLISHED-TTL")), "P1D")
                self.assertIn(b"\r\nREFRESH-INTERVAL;VALUE=DURATION:P1D\r\n", body)

    def test_the_tides_are_the_commands(self):
        days = ["--from", "2027-05-01", "--days", "3"]
        query = "city=Key+West&from=2027-05-01&days=3"
        status, headers, body = self.server.get("/v1/tides?" + query)
        self.assertEqual(status, 200, body)
        self.assertTrue(headers["content-type"].startswith("application/json"))
        command = subprocess.run([BINARY, "tides", "--city", "Key West", *days, "--format",
                                  "json"], capture_output=True, timeout=120, check=True).stdout
        self.assertEqual(body, command)
        self.assertEqual(json.loads(body)["station"]["id"], "noaa/8724580")
        # tides=1: the days, the CSV and the calendar as `quorvale export --tides`.
        arguments = ["--city", "Key West", *days, "--tides"]
        status, _, body = self.server.get("/v1/days?" + query + "&tides=1")
        self.assertEqual(status, 200, body)
        self.assertEqual(body, export(arguments, "json"))
        self.assertEqual(len(json.loads(body)["places"][0]["days"][0]["tides"]), 4)
        status, _, body = self.server.get("/v1/days.csv?" + query + "&tides=1&units=m")
        self.assertEqual((status, body), (200, export([*arguments, "--units", "m"], "csv")))
        status, _, body = self.server.get("/v1/calendar.ics?" + query + "&tides=1")
        self.assertEqual(status, 200, body)
        served, served_events = events_of(body)
        _, exported_events = events_of(export(arguments, "ics"))
        self.assertEqual(served_events, exported_events)
        self.assertIn("not for navigation", str(served.get("X-WR-CALDESC")))
        self.assertTrue(any(event["SUMMARY"].startswith(b"High ") for event in served_events))
        # Without tides=1 the days are as before, from the same cache.
        status, _, body = self.server.get("/v1/days?" + query)
        self.assertEqual(body, export(arguments[:-1], "json"))
        # An inland place: no tides, said in a header, the days all the same.
        status, headers, body = self.server.get("/v1/days?city=Bemidji&days=1&tides=1")
        self.assertEqual(status, 200, body)
        self.assertIn("no tide station within 50 km of Bemidji", headers["x-tides-note"])
        self.assertNotIn("tides", json.loads(body)["places"][0])
        for target, want, said in [
                ("/v1/tides?city=Bemidji&days=1", 404, "no tide station within 50 km of Bemidji"),
                ("/v1/tides?city=Key+West&days=1&units=yards", 400, "units must be m or ft"),
                ("/v1/days?city=Key+West&days=1&tides=yes", 400, "tides must be 1 or 0"),
                ("/v1/tides?city=Key+West&from=2101-01-01&days=1", 404, "cover the years")]:
            with self.subTest(target=target):
                status, _, body = self.server.get(target)
                self.assertEqual(status, want, body)
                self.assertIn(said, json.loads(body)["error"])

    def test_the_feed_is_a_rolling_window_with_a_tag(self):
        status, headers, body = self.server.get("/v1/calendar.ics?city=Chicago")
        self.assertEqual(status, 200)
        tag = headers["etag"]
        self.assertRegex(headers["cache-control"], r"^public, max-age=\d+$")
        self.assertLessEqual(int(headers["cache-control"].split("=")[1]), 25 * 3600)
        _, events = events_of(body)
        days = sorted({event["UID"][:8].decode() for event in events})
        self.assertEqual(days[0], tag[1:9])  # the window starts on the tag's day
        self.assertGreaterEqual(len(days), 97)  # 7 days back, today, 90 ahead
        status, again, body = self.server.get("/v1/calendar.ics?city=Chicago",
                                              {"If-None-Match": tag})
        self.assertEqual((status, body, again["etag"]), (304, b"", tag))
        status, _, _ = self.server.get("/v1/calendar.ics?city=Chicago",
                                       {"If-None-Match": '"stale"'})
        self.assertEqual(status, 200)

    def test_the_gazetteer(self):
        status, _, body = self.server.get("/v1/cities?q=Springfield")
        self.assertEqual(status, 200)
        places = json.loads(body)["places"]
        self.assertGreater(len(places), 3)
        self.assertTrue(all(place["name"].startswith("Springfield") for place in places))
        link = urllib.parse.urlsplit(places[0]["calendar"])
        self.assertEqual(link.netloc, "fish.example")
        self.assertEqual(link.path, "/base/v1/calendar.ics")
        city = urllib.parse.parse_qs(link.query)["city"][0]
        status, _, _ = self.server.get("/v1/calendar.ics?" + urllib.parse.urlencode({"city": city}))
        self.assertEqual(status, 200)
        # The nearest places of a point, nearest first.
        status, _, body = self.server.get("/v1/cities?near=47.545,-94.775")
        self.assertEqual(status, 200)
        near = json.loads(body)["places"]
        self.assertEqual(near[0]["name"], "Bemidji, MN, US")
        distances = [place["distance_km"] for place in near]
        self.assertEqual(distances, sorted(distances))

    def test_errors_are_json_with_the_words(self):
        cases = [
            ("/v1/days?city=Atlantis%20Under", 400, "is called 'Atlantis Under'"),
            ("/v1/days?lat=41&lon=-87&days=999", 400, "days must be"),
            ("/v1/days.csv?lat=41&lon=-87&month=2027-05", 400, "month is not supported yet"),
            ("/v1/days?lat=%ZZ", 400, "percent-encoded"),
            ("/v1/calendar.ics?city=Chicago&method=best", 400, "method must be"),
            ("/v1/cities?near=north", 400, "near must be LAT,LON"),
            ("/v1/day", 404, "no such path"),
            ("/index.html", 404, "no such path"),
        ]
        for target, want, said in cases:
            with self.subTest(target=target):
                status, headers, body = self.server.get(target)
                self.assertEqual(status, want)
                self.assertTrue(headers["content-type"].startswith("application/json"))
                self.assertIn(said, json.loads(body)["error"])

    def test_every_answer_has_its_length_and_cors(self):
        connection = self.server.connection()
        targets = ["/v1/days?city=Chicago&days=1", "/v1/days.csv?city=Chicago&days=1",
                   "/v1/calendar.ics?city=Chicago", "/v1/cities?q=Paris", "/livez", "/readyz",
                   "/metrics", "/nowhere", "/v1/days?bad=1"]
        for target in targets:
            with self.subTest(target=target):
                status, headers, body = self.server.get(target, connection=connection)
                self.assertNotIn("transfer-encoding", headers)
                self.assertEqual(int(headers["content-length"]), len(body))
                self.assertEqual(headers["access-control-allow-origin"], "*")
        connection.close()
        status, headers, _ = self.server.get("/v1/days", method="OPTIONS")
        self.assertEqual(status, 204)
        self.assertIn("GET", headers["access-control-allow-methods"])
        status, headers, _ = self.server.get("/v1/days?city=Chicago", method="POST")
        self.assertEqual((status, headers["allow"]), (405, "GET, OPTIONS"))

    def test_metrics_count_routes_and_the_cache(self):
        self.server.get("/v1/days?lat=10&lon=10&from=2027-01-01&days=2")
        self.server.get("/v1/days?lat=10&lon=10&from=2027-01-01&days=2")
        _, headers, body = self.server.get("/metrics")
        text = body.decode()
        self.assertTrue(headers["content-type"].startswith("text/plain"))
        self.assertRegex(text, r'quorvale_requests_total\{route="/v1/days",status="200"\} \d+')
        self.assertRegex(text, r"quorvale_day_cache_hits_total [1-9]")
        self.assertRegex(text, r'quorvale_request_seconds_bucket\{le="\+Inf"\} \d+')
        self.assertRegex(text, r"quorvale_compute_seconds_total [0-9.e-]+")

    def test_oversized_requests_are_refused_and_the_server_goes_on(self):
        for request in [b"GET /v1/days?city=" + b"x" * 10000 + b" HTTP/1.1\r\nHost: a\r\n\r\n",
                        b"GET /livez HTTP/1.1\r\nHost: a\r\nX-Big: " + b"y" * 10000 + b"\r\n\r\n",
                        b"GET /livez HTTP/1.1\r\n" + b"".join(b"X-%d: 1\r\n" % i
                                                           for i in range(200)) + b"\r\n",
                        b"GARBAGE\r\n\r\n"]:
            with socket.create_connection(("127.0.0.1", self.server.port), timeout=10) as s:
                s.sendall(request)
                answer = b""
                try:
                    while chunk := s.recv(65536):
                        answer += chunk
                except (ConnectionResetError, socket.timeout):
                    pass
                self.assertFalse(answer.startswith(b"HTTP/1.1 200"), answer[:80])
        self.assertEqual(self.server.get("/livez")[0], 200)

    def test_log_lines(self):
        self.server.get("/v1/days?lat=41.8781&lon=-87.6298&days=1")
        lines = self.server.wait_for_log(lambda entry: entry.get("place") == "41.9,-87.6")
        line = [entry for entry in lines if entry.get("place") == "41.9,-87.6"]
        self.assertTrue(line, self.server.log[-3:])
        entry = line[-1]
        self.assertEqual((entry["route"], entry["status"]), ("/v1/days", 200))
        self.assertGreater(entry["bytes"], 100)
        self.assertGreaterEqual(entry["us"], 0)
        self.assertRegex(entry["time"], r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$")
        self.assertNotIn("client", entry)
        self.assertFalse(any("41.8781" in text for text in self.server.log))


class Limits(unittest.TestCase):
    def test_a_client_past_its_bucket_waits(self):
        server = Server(BINARY, "--rate", "1", "--burst", "2", "--log-addresses")
        try:
            statuses = [server.get("/livez", {"X-Forwarded-For": "192.0.2.%d" % i})
                        for i in range(3)]
            self.assertEqual([s for s, _, _ in statuses], [200, 200, 429])
            self.assertGreaterEqual(int(statuses[2][1]["retry-after"]), 1)
            lines = server.wait_for_log(lambda line: line["status"] == 429)
            self.assertEqual(lines[-1]["client"], "127.0.0.1")
        finally:
            server.stop()

    def test_a_trusted_proxy_names_its_clients(self):
        server = Server(BINARY, "--rate", "1", "--burst", "1", "--trusted-proxy", "127.0.0.1")
        try:
            for i in range(3):
                forwarded = {"X-Forwarded-For": "198.51.100.7, 192.0.2.%d" % i}
                self.assertEqual(server.get("/livez", forwarded)[0], 200)
            self.assertEqual(server.get("/livez", {"X-Forwarded-For": "192.0.2.0"})[0], 429)
        finally:
            server.stop()

    def test_a_slow_client_holds_no_worker(self):
        server = Server(BINARY, "--threads", "1", "--rate", "0")
        try:
            trickling = threading.Event()
            sent = []

            def trickle():
                with socket.create_connection(("127.0.0.1", server.port), timeout=10) as s:
                    trickling.set()
                    for byte in b"GET /livez HTTP/1.1\r\nHost: a\r\n\r\n"[:30]:
                        s.send(bytes([byte]))
                        sent.append(byte)
                        time.sleep(0.1)

            thread = threading.Thread(target=trickle)
            thread.start()
            trickling.wait(10)
            answered = [server.get("/v1/days?lat=%d&lon=5&days=1" % i)[0] for i in range(5)]
            sent_by_then = len(sent)
            thread.join(10)
            self.assertEqual(answered, [200] * 5)
            self.assertLess(sent_by_then, 30, "the slow client finished before the answers")
        finally:
            server.stop()


    def test_connections_are_bounded_in_number_and_in_time(self):
        server = Server(BINARY, "--max-connections", "2", "--read-seconds", "2", "--rate", "0")
        try:
            idle = []
            for _ in range(2):
                # Answered once, then left open: taken, and waiting for its next request.
                connection = socket.create_connection(("127.0.0.1", server.port), timeout=10)
                connection.sendall(b"GET /livez HTTP/1.1\r\nHost: a\r\n\r\n")
                self.assertTrue(connection.recv(1000).startswith(b"HTTP/1.1 200"))
                idle.append(connection)
            third = socket.create_connection(("127.0.0.1", server.port), timeout=10)
            third.sendall(b"GET /livez HTTP/1.1\r\nHost: a\r\n\r\n")
            # Not taken while two are open; the idle ones are closed after
            # their two seconds, and then it is answered.
            third.settimeout(0.5)
            with self.assertRaises(socket.timeout):
                third.recv(1)
            for connection in idle:
                connection.settimeout(10)
                self.assertEqual(connection.recv(1), b"")  # closed by the server
            third.settimeout(10)
            self.assertTrue(third.recv(100).startswith(b"HTTP/1.1 200"))
            for connection in idle + [third]:
                connection.close()
        finally:
            server.stop()


class Ends(unittest.TestCase):
    def test_sigterm_drains_with_requests_in_flight(self):
        server = Server(BINARY, "--threads", "2", "--rate", "0", "--drain-seconds", "2")
        failures = []
        answered = []
        refused = []
        stop = threading.Event()

        def client(number):
            connection = server.connection()
            day = 0
            while not stop.is_set():
                day += 1
                target = "/v1/days?lat=%.2f&lon=%.2f&from=2027-01-01&days=30" % (
                    10 + number, day * 0.37 % 180)
                try:
                    status, headers, body = server.get(target, connection=connection)
                except ConnectionRefusedError:
                    refused.append(time.monotonic())
                    return
                except Exception as error:  # a request that was taken and then lost
                    failures.append(repr(error))
                    return
                if status != 200 or len(body) != int(headers["content-length"]):
                    failures.append(status)
                answered.append(time.monotonic())
                if headers.get("connection", "").lower() == "close":
                    connection.close()
                    connection = server.connection()

        threads = [threading.Thread(target=client, args=(i,)) for i in range(4)]
        for thread in threads:
            thread.start()
        time.sleep(0.5)
        signalled = time.monotonic()
        server.process.send_signal(signal.SIGTERM)
        readiness = None
        while readiness != 503 and time.monotonic() < signalled + 1.5:
            try:
                readiness = server.get("/readyz")[0]
            except OSError:
                break
            time.sleep(0.02)
        status = server.stop(None, timeout=30)  # the SIGTERM above ends it
        stop.set()
        for thread in threads:
            thread.join(30)
        self.assertEqual(status, 0)
        self.assertEqual(readiness, 503)
        self.assertEqual(failures, [])
        self.assertTrue(any(t > signalled for t in answered), "no request answered while draining")
        self.assertTrue(all(t > signalled + 1.9 for t in refused), "the listener closed early")

    def test_sigterm_ends_with_idle_connections_still_open(self):
        # A balancer keeps idle connections to its servers: they are closed
        # at the end of the drain, after the server's own state is given back.
        server = Server(BINARY, "--threads", "2", "--drain-seconds", "0")
        idle = [server.connection() for _ in range(3)]
        for connection in idle:
            self.assertEqual(server.get("/livez", connection=connection)[0], 200)
        self.assertEqual(server.stop(signal.SIGTERM, timeout=20), 0)
        for connection in idle:
            connection.sock.settimeout(5)
            self.assertEqual(connection.sock.recv(1), b"")
            connection.close()

    def test_sigint_ends_at_once(self):
        server = Server(BINARY)
        self.assertEqual(server.get("/livez")[0], 200)
        self.assertEqual(server.stop(signal.SIGINT, timeout=5), 130)

    def test_a_bad_option_is_one_line_and_status_2(self):
        for arguments in [["--listen", "0.0.0.0"], ["--threads", "0"], ["--trusted-proxy", "x"],
                          ["--drain-seconds", "-1"]]:
            run = subprocess.run([BINARY, "serve", *arguments], capture_output=True, timeout=10)
            self.assertEqual(run.returncode, 2, arguments)
            self.assertEqual(len(run.stderr.decode().strip().splitlines()), 1, run.stderr)


if __name__ == "__main__":
    unittest.main()
