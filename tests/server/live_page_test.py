"""The live page in a real browser: headless Chromium driven over its
DevTools protocol on a phone-sized screen (360 x 740). "Key West" typed into
the search (the script lists it from /v1/cities), its calendar opened for
May 2027 with the month field, then June with the next-month link; no
horizontal scroll and every control at least 44 px on each page; the
subscribe link's feed read back by icalendar and the downloads by their
readers; the same search with script disabled; typed markup shown as text.

Usage: live_page_test.py QUORVALE_BINARY [--screenshot PNG] [unittest arguments]
Skipped (77) without chromium or python3-websocket."""
import base64
import csv
import http.client
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from serve_client import Server  # noqa: E402

BINARY = sys.argv.pop(1)
SCREENSHOT = None
if len(sys.argv) > 2 and sys.argv[1] == "--screenshot":
    SCREENSHOT = sys.argv[2]
    del sys.argv[1:3]
CHROMIUM = shutil.which("chromium")
try:
    import icalendar
    import websocket
except ImportError:
    websocket = None

WAIT_SECONDS = 30

# Every element a finger may press, visible, at least 44 x 44 CSS px; and the
# page no wider than the screen.
LAYOUT = """(function () {
  var small = [];
  var controls = document.querySelectorAll("a[href], button, input, select, summary");
  controls.forEach(function (e) {
    var r = e.getBoundingClientRect();
    if (r.width === 0 && r.height === 0) return;
    if (r.width < 44 || r.height < 44)
      small.push(e.tagName + "#" + e.id + " '" + e.textContent.trim().slice(0, 24) + "' " +
                 Math.round(r.width) + "x" + Math.round(r.height));
  });
  return JSON.stringify({scroll: document.documentElement.scrollWidth,
                         width: window.innerWidth, controls: controls.length, small: small});
})()"""


class Browser:
    """Chromium with a profile of its own, reached on a loopback DevTools
    port; every name but 127.0.0.1 resolves to nothing, so the browser
    reaches nothing else."""

    def __init__(self, folder):
        arguments = [CHROMIUM, "--headless", "--disable-gpu", "--no-first-run",
                     "--no-default-browser-check", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--disable-default-apps",
                     "--disable-extensions", "--hide-scrollbars",
                     "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
                     "--remote-debugging-address=127.0.0.1", "--remote-debugging-port=0",
                     "--user-data-dir=" + os.path.join(folder, "profile"), "about:blank"]
        if os.geteuid() == 0:
            arguments.insert(1, "--no-sandbox")  # Chromium refuses its sandbox as root
        self.process = subprocess.Popen(arguments, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        browser_url = None
        deadline = time.monotonic() + WAIT_SECONDS
        while browser_url is None and time.monotonic() < deadline:
            line = self.process.stderr.readline().decode("utf-8", "replace")
            if not line and self.process.poll() is not None:
                break
            if line.startswith("DevTools listening on "):
                browser_url = line.split(" ", 3)[3].strip()
        if browser_url is None:
            self.close()
            raise RuntimeError("chromium did not start")
        port = urllib.parse.urlsplit(browser_url).port
        connection = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
        connection.request("GET", "/json/list")
        pages = [t for t in json.loads(connection.getresponse().read()) if t["type"] == "page"]
        connection.close()
        self.socket = websocket.create_connection(pages[0]["webSocketDebuggerUrl"],
                                                  timeout=WAIT_SECONDS, suppress_origin=True)
        self.next_id = 0
        self.events = []

    def send(self, method, **params):
        self.next_id += 1
        asked = self.next_id
        self.socket.send(json.dumps({"id": asked, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == asked:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            self.events.append(message)

    def wait_for_load(self, action):
        """Runs action (a navigation) and waits for the new page's load event."""
        self.events = [e for e in self.events if e.get("method") != "Page.loadEventFired"]
        action()
        deadline = time.monotonic() + WAIT_SECONDS
        while time.monotonic() < deadline:
            if any(e.get("method") == "Page.loadEventFired" for e in self.events):
                return
            self.events.append(json.loads(self.socket.recv()))
        raise RuntimeError("the page did not load")

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True)
        if "exceptionDetails" in result:
            raise RuntimeError("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def wait_until(self, expression):
        deadline = time.monotonic() + WAIT_SECONDS
        while time.monotonic() < deadline:
            value = self.evaluate(expression)
            if value:
                return value
            time.sleep(0.1)
        raise RuntimeError("never true: " + expression)

    def tap(self, selector):
        """A mouse press and release at the middle of the element."""
        box = self.evaluate("(function(){var r=document.querySelector(%s)"
                            ".getBoundingClientRect();return [r.x+r.width/2,r.y+r.height/2];})()"
                            % json.dumps(selector))
        self.send("DOM.scrollIntoViewIfNeeded", objectId=self.send(
            "Runtime.evaluate", expression="document.querySelector(%s)" % json.dumps(selector)
        )["result"]["objectId"])
        box = self.evaluate("(function(){var r=document.querySelector(%s)"
                            ".getBoundingClientRect();return [r.x+r.width/2,r.y+r.height/2];})()"
                            % json.dumps(selector))
        for kind in ("mousePressed", "mouseReleased"):
            self.send("Input.dispatchMouseEvent", type=kind, x=box[0], y=box[1],
                      button="left", clickCount=1)

    def type_into(self, selector, text):
        self.tap(selector)
        self.send("Input.insertText", text=text)

    def close(self):
        if getattr(self, "socket", None):
            self.socket.close()
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.process.stderr.close()


@unittest.skipIf(CHROMIUM is None or websocket is None,
                 "needs chromium and python3-websocket (tools/packages-test.txt)")
class LivePage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="quorvale-live-")
        cls.server = Server(BINARY, "--threads", "2", "--rate", "0")
        cls.base = "http://127.0.0.1:%d" % cls.server.port
        cls.browser = Browser(cls.folder)
        for domain in ("Page.enable", "Runtime.enable", "DOM.enable"):
            cls.browser.send(domain)
        cls.browser.send("Emulation.setDeviceMetricsOverride", width=360, height=740,
                         deviceScaleFactor=2, mobile=True)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.stop()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def open(self, target):
        self.browser.wait_for_load(lambda: self.browser.send("Page.navigate",
                                                             url=self.base + target))

    def assert_fits_a_phone(self, where):
        layout = json.loads(self.browser.evaluate(LAYOUT))
        self.assertLessEqual(layout["scroll"], layout["width"], where + ": scrolls sideways")
        self.assertEqual(layout["small"], [], where + ": controls under 44 px")
        self.assertGreaterEqual(layout["controls"], 3, where)

    def heading(self):
        return self.browser.evaluate("document.querySelector('h3') ? "
                                     "document.querySelector('h3').textContent : ''")

    def get(self, url):
        """(status, content type, body) of an address the page links to."""
        parts = urllib.parse.urlsplit(urllib.parse.urljoin(self.browser.evaluate(
            "location.href"), url))
        self.assertEqual(parts.hostname, "127.0.0.1")
        status, headers, body = self.server.get(parts.path + "?" + parts.query)
        return status, headers.get("content-type", ""), body

    def test_search_by_script_then_may_then_june_then_subscribe(self):
        b = self.browser
        self.open("/")
        self.assert_fits_a_phone("the search page")
        b.type_into("#city", "Key West")
        b.wait_until("Array.from(document.querySelectorAll('#found a')).some("
                     "function(a){return a.textContent === 'Key West, FL, US';})")
        self.assert_fits_a_phone("the search page with its list")
        b.wait_for_load(lambda: b.tap("#found li:first-child a"))
        self.assertIn("Key West, FL, US", self.heading())

        # May 2027 by the month field and the Show button.
        b.evaluate("document.getElementById('month').value = '2027-05'")
        b.wait_for_load(lambda: b.tap("button[type=submit]"))
        self.assertEqual(self.heading(), "May 2027 \u00b7 Key West, FL, US")
        self.assertEqual(b.evaluate("document.querySelectorAll('.wk > .c').length"), 31)
        # Key West has a tide station: a tide curve under each day's chart.
        self.assertEqual(b.evaluate("document.querySelectorAll('svg.tc path.tk').length"), 31)
        self.assert_fits_a_phone("May 2027")
        if SCREENSHOT:
            shot = b.send("Page.captureScreenshot", format="png")
            with open(SCREENSHOT, "wb") as f:
                f.write(base64.b64decode(shot["data"]))

        b.wait_for_load(lambda: b.tap("#next"))
        self.assertEqual(self.heading(), "June 2027 \u00b7 Key West, FL, US")
        self.assertEqual(b.evaluate("document.querySelectorAll('.wk > .c').length"), 30)
        self.assert_fits_a_phone("June 2027")
        self.assertIn("month=2027-05", b.evaluate("document.getElementById('prev').href"))

        # The feed behind the subscribe link, read back as a calendar.
        webcal = b.evaluate("document.getElementById('subscribe').href")
        feed = b.evaluate("document.getElementById('feed').href")
        self.assertTrue(webcal.startswith("webcal://127.0.0.1:%d/" % self.server.port), webcal)
        self.assertEqual("http" + webcal[len("webcal"):], feed)
        status, kind, body = self.get(feed)
        self.assertEqual((status, kind.split(";")[0]), (200, "text/calendar"))
        calendar = icalendar.Calendar.from_ical(body)
        self.assertGreater(len(calendar.walk("VEVENT")), 20)
        self.assertIn("Key West", body.decode())

        # June's downloads, each read by its reader.
        status, _, body = self.get(b.evaluate("document.getElementById('csv').href"))
        rows = list(csv.DictReader(io.StringIO(body.decode())))
        self.assertEqual((status, rows[0]["date"], rows[-1]["date"]),
                         (200, "2027-06-01", "2027-06-30"))
        status, _, body = self.get(b.evaluate("document.getElementById('json').href"))
        self.assertEqual(status, 200)
        self.assertEqual(len(json.loads(body)["places"][0]["days"]), 30)
        status, _, body = self.get(b.evaluate("document.getElementById('ics').href"))
        dates = sorted(str(e.decoded("DTSTART"))[:10] for e in
                       icalendar.Calendar.from_ical(body).walk("VEVENT"))
        # In UT: a period of the evening of June 30 at Key West is in July there.
        self.assertEqual(status, 200)
        self.assertGreaterEqual(len(dates), 30)
        self.assertTrue("2027-06-01" <= dates[0] and dates[-1] <= "2027-07-01", dates)

        # The manifest the page names, as the browser reads it.
        manifest = b.send("Page.getAppManifest")
        self.assertEqual(manifest.get("errors"), [], manifest)
        self.assertIn('"display":"standalone"', manifest["data"])

    def test_the_plain_form_works_without_script(self):
        b = self.browser
        b.send("Emulation.setScriptExecutionDisabled", value=True)
        try:
            self.open("/")
            b.type_into("#city", "Key West")
            b.wait_for_load(lambda: b.send("Input.dispatchKeyEvent", type="keyDown",
                                           key="Enter", code="Enter", text="\r",
                                           windowsVirtualKeyCode=13))
        finally:
            b.send("Emulation.setScriptExecutionDisabled", value=False)
        self.assertIn("Key West, FL, US", self.heading())
        self.assertEqual(b.evaluate("document.querySelectorAll('#found li').length"), 0)
        self.assert_fits_a_phone("the calendar reached without script")

    def test_typed_markup_is_shown_as_text(self):
        typed = "<img src=x id=injected>\"'&"
        for target, field, says in [
                ("/calendar?city=" + urllib.parse.quote(typed), typed, typed),
                ("/calendar?city=Key+West&month=" + urllib.parse.quote(typed), "Key West",
                 "the month must be year-month")]:
            with self.subTest(target=target):
                status, headers, _ = self.server.get(target)
                self.assertEqual(status, 400)
                self.assertIn("script-src 'self'", headers["content-security-policy"])
                self.open(target)
                b = self.browser
                self.assertEqual(b.evaluate("document.querySelectorAll('#injected').length"), 0)
                self.assertEqual(b.evaluate("document.getElementById('city').value"), field)
                self.assertIn(says, b.evaluate("document.getElementById('refusal').textContent"))


class PageAnswers(unittest.TestCase):
    """The page's answers as HTTP gives them, without a browser."""

    @classmethod
    def setUpClass(cls):
        cls.server = Server(BINARY, "--threads", "2", "--rate", "0",
                            "--public-url", "https://fish.example/")

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def test_the_months_around_a_year_end_and_the_feed_from_the_public_url(self):
        for month, before, after in [("2027-12", "2027-11", "2028-01"),
                                     ("2028-01", "2027-12", "2028-02"),
                                     ("2028-02", "2028-01", "2028-03")]:
            with self.subTest(month=month):
                status, _, body = self.server.get("/calendar?city=Key+West&month=" + month)
                page = body.decode()
                self.assertEqual(status, 200)
                self.assertIn("month=%s\">&#8592;" % before, page.split('id="prev"', 1)[1])
                self.assertIn("month=%s\">" % after, page.split('id="next"', 1)[1])
        # February of a leap year has its 29 days.
        self.assertEqual(page.count('<a class="c '), 29)
        self.assertIn('href="webcal://fish.example/v1/calendar.ics?city=Key%20West%2C%20FL'
                      '%2C%20US"', page)
        self.assertIn('href="https://fish.example/v1/calendar.ics?city=Key%20West', page)

    def test_refusals_are_pages_saying_what_is_wrong(self):
        cases = [("/calendar?city=Key+West&month=2027-13", "the month must be year-month"),
                 ("/calendar?city=Key+West&month=2027-5", "the month must be year-month"),
                 ("/calendar?city=Key+West&month=1700-01", "dates must lie between"),
                 ("/calendar?city=Key+West&days=3", "unknown parameter 'days'"),
                 ("/calendar?city=+", "type a place's name"),
                 ("/calendar?city=Nowhereville+Flats", "no place of 500 people or more"),
                 ("/calendar?city=%FF", "the address is not well-formed")]
        for target, says in cases:
            with self.subTest(target=target):
                status, headers, body = self.server.get(target)
                self.assertEqual(status, 400)
                self.assertTrue(headers["content-type"].startswith("text/html"))
                self.assertIn(says, body.decode().replace("&#39;", "'"))

    def test_the_search_page_and_what_it_fetches(self):
        for target, kind in [("/", "text/html"), ("/calendar", "text/html"),
                             ("/app.js", "text/javascript"),
                             ("/manifest.webmanifest", "application/manifest+json"),
                             ("/icon.svg", "image/svg+xml"), ("/icon-256.png", "image/png")]:
            with self.subTest(target=target):
                status, headers, body = self.server.get(target)
                self.assertEqual((status, headers["content-type"].split(";")[0]), (200, kind))
        manifest = json.loads(self.server.get("/manifest.webmanifest")[2])
        for icon in manifest["icons"]:
            status, headers, _ = self.server.get("/" + icon["src"])
            self.assertEqual((status, headers["content-type"]), (200, icon["type"]))
        self.assertEqual(self.server.get("/icon-256.png")[2][:8], b"\x89PNG\r\n\x1a\n")


if __name__ == "__main__":
    unittest.main(verbosity=2)
