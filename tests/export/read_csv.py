"""Reads an export CSV file with Python's own csv module and prints what it
found as JSON: the rows as lists of fields, and every time field turned into
UTC, so that the C++ test can compare them with the records."""
import csv
import datetime
import json
import sys

with open(sys.argv[1], newline="", encoding="utf-8") as f:
    rows = list(csv.reader(f, strict=True))

header = rows[0] if rows else []
time_columns = [i for i, name in enumerate(header)
                if name in ("moon_overhead", "moon_underfoot", "moonrise_1", "moonrise_2",
                            "moonset_1", "moonset_2", "sunrise", "sunset", "start", "peak", "end")]
utc = []
for row in rows[1:]:
    times = {}
    for i in time_columns:
        if row[i]:
            times[header[i]] = [
                datetime.datetime.fromisoformat(text).astimezone(datetime.timezone.utc).timestamp()
                for text in row[i].split(" ")]
    utc.append(times)
json.dump({"rows": rows, "utc": utc}, sys.stdout)
