#!/usr/bin/python3
# By hand, not a test: every zone of the installed tz database as src/zones/
# reads it (the zone files' changes, then their own rules past the last)
# against Python's zoneinfo on the same files. An offset at an instant every
# ten days from 1800 to 2200 must agree, and every day of those years must
# start at the first second of its local date.
#
#   cmake --build build --target quorvale_zones && /usr/bin/python3 tools/check_system_zones.py build
#
# Run with Debian's /usr/bin/python3 (zoneinfo reads /usr/share/zoneinfo).
import datetime
import os
import subprocess
import sys
import tempfile
import zoneinfo

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "build"))
names = sorted({line.split()[1] if line.startswith("Z ") else line.split()[2]
                for line in open("/usr/share/zoneinfo/tzdata.zi")
                if line.startswith(("Z ", "L "))})
with tempfile.TemporaryDirectory() as tmp:
    dump = os.path.join(tmp, "dump")
    subprocess.run(["c++", "-std=c++20", "-O2", "-I" + os.path.join(root, "src"),
                    "-DHAS_STRING_VIEW=1", "-DONLY_C_LOCALE=1",
                    os.path.join(root, "tools", "zone_offsets_dump.cpp"),
                    os.path.join(build, "libquorvale_zones.a"), "-o", dump], check=True)
    run = subprocess.run([dump], input="\n".join(names), capture_output=True, text=True,
                         check=True)
epoch = datetime.datetime(1970, 1, 1, tzinfo=datetime.timezone.utc)
zones, checked, wrong = {}, 0, []
for line in run.stdout.splitlines():
    fields = line.split()
    if fields[0] == "MISSING":
        print("not opened:", fields[1])
        continue
    name, at, offset = fields[0], int(fields[1]), int(fields[2])
    zone = zones.setdefault(name, zoneinfo.ZoneInfo(name))
    want = int((epoch + datetime.timedelta(seconds=at)).astimezone(zone).utcoffset().total_seconds())
    checked += 1
    if want != offset:
        wrong.append("%s at %d: %d, zoneinfo %d" % (name, at, offset, want))
print(run.stderr.strip())
print("%d zones, %d offsets checked, %d differ" % (len(zones), checked, len(wrong)))
for w in wrong[:20]:
    print("  " + w)
sys.exit(1 if wrong or " bad 0" not in run.stderr else 0)
