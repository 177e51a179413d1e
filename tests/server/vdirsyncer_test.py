"""vdirsyncer's http storage syncs the Chicago feed into a filesystem
calendar: one file an event; a second sync finds nothing changed.

Usage: vdirsyncer_test.py QUORVALE_BINARY (exit 77 without vdirsyncer)"""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from serve_client import Server  # noqa: E402

import icalendar  # noqa: E402

VDIRSYNCER = shutil.which("vdirsyncer")
if not VDIRSYNCER:
    print("vdirsyncer is not installed (tools/packages-test.txt)")
    sys.exit(77)

server = Server(sys.argv[1], "--rate", "0")
try:
    with tempfile.TemporaryDirectory() as scratch:
        calendar = os.path.join(scratch, "calendar")
        os.makedirs(calendar)
        config = os.path.join(scratch, "config")
        feed = "http://127.0.0.1:%d/v1/calendar.ics?city=Chicago" % server.port
        with open(config, "w") as f:
            f.write(f"""[general]
status_path = "{scratch}/status/"

[pair fishing]
a = "fishing_feed"
b = "fishing_local"
collections = null
conflict_resolution = "a wins"

[storage fishing_feed]
type = "http"
url = "{feed}"

[storage fishing_local]
type = "filesystem"
path = "{calendar}/"
fileext = ".ics"
""")
        environment = dict(os.environ, HOME=scratch, XDG_CONFIG_HOME=scratch)

        def vdirsyncer(*words):
            run = subprocess.run([VDIRSYNCER, "-c", config, *words], capture_output=True,
                                 timeout=120, env=environment, stdin=subprocess.DEVNULL)
            assert run.returncode == 0, run.stderr.decode()
            return run.stderr.decode() + run.stdout.decode()

        vdirsyncer("discover")
        vdirsyncer("sync")
        files = sorted(os.listdir(calendar))
        status, _, body = server.get("/v1/calendar.ics?city=Chicago")
        assert status == 200
        served = icalendar.Calendar.from_ical(body).walk("VEVENT")
        assert len(files) == len(served) > 90, (len(files), len(served))
        synced = set()
        for name in files:
            with open(os.path.join(calendar, name), "rb") as f:
                for event in icalendar.Calendar.from_ical(f.read()).walk("VEVENT"):
                    synced.add((event.decoded("DTSTART"), str(event.get("SUMMARY"))))
        assert synced == {(e.decoded("DTSTART"), str(e.get("SUMMARY"))) for e in served}
        before = {name: os.stat(os.path.join(calendar, name)).st_mtime_ns for name in files}
        said = vdirsyncer("sync")
        after = {name: os.stat(os.path.join(calendar, name)).st_mtime_ns
                 for name in os.listdir(calendar)}
        assert after == before, said
        assert "Copying" not in said and "Deleting" not in said, said
finally:
    server.stop()
print("synced", len(files), "events; the second sync changed nothing")
