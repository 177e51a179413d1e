"""Parses an iCalendar file with python3-icalendar and prints its events as
JSON (times as UTC seconds since 1970), for the C++ test to compare."""
import json
import sys

import icalendar

with open(sys.argv[1], "rb") as f:
    calendar = icalendar.Calendar.from_ical(f.read())

# The parser is lenient: what it had to skip or guess it notes in errors.
errors = [str(error) for component in calendar.walk() for error in component.errors]
out = {"version": str(calendar.get("VERSION")), "prodid": str(calendar.get("PRODID")),
       "name": str(calendar.get("NAME")), "x_wr_calname": str(calendar.get("X-WR-CALNAME")),
       "errors": errors, "events": []}
for event in calendar.walk("VEVENT"):
    geo = event.get("GEO")
    out["events"].append({
        "uid": str(event.get("UID")),
        "dtstamp": event.decoded("DTSTAMP").timestamp(),
        "start": event.decoded("DTSTART").timestamp(),
        "end": event.decoded("DTEND").timestamp(),
        "start_is_utc": event.decoded("DTSTART").utcoffset().total_seconds() == 0,
        "summary": str(event.get("SUMMARY")),
        "description": str(event.get("DESCRIPTION")),
        "location": str(event.get("LOCATION")),
        "geo": [geo.latitude, geo.longitude] if geo is not None else None,
        "transp": str(event.get("TRANSP")),
        # Each alarm: its action, its text and its trigger in seconds from the start.
        "alarms": [{"action": str(alarm.get("ACTION")),
                    "description": str(alarm.get("DESCRIPTION")),
                    "trigger": alarm.decoded("TRIGGER").total_seconds()}
                   for alarm in event.walk("VALARM")],
    })
json.dump(out, sys.stdout)
