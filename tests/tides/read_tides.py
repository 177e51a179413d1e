"""Reads a document of `quorvale tides` with a real reader of its format and
prints what it holds as JSON, for the C++ test to compare with the others.

read_tides.py csv FILE    the rows, by Python's csv module
read_tides.py ics FILE    the calendar's description and events, by
                          python3-icalendar (times as UTC seconds since 1970)
read_tides.py html FILE   the page's title and head, and each section (a
                          day's, or a month's on the export's page): its
                          class, tide curves (the export's as points), marks
                          (with their centres) and listed highs and lows, by
                          Python's html.parser
"""
import csv
import json
import sys
from html.parser import HTMLParser


def read_csv(path):
    with open(path, newline="", encoding="utf-8") as f:
        return {"rows": list(csv.DictReader(f))}


def read_ics(path):
    import icalendar

    with open(path, "rb") as f:
        calendar = icalendar.Calendar.from_ical(f.read())
    errors = [str(e) for component in calendar.walk() for e in component.errors]
    events = []
    for event in calendar.walk("VEVENT"):
        events.append({
            "uid": str(event.get("UID")),
            "start": event.decoded("DTSTART").timestamp(),
            "start_is_utc": event.decoded("DTSTART").utcoffset().total_seconds() == 0,
            "has_end": "DTEND" in event or "DURATION" in event,
            "summary": str(event.get("SUMMARY")),
        })
    return {"version": str(calendar.get("VERSION")), "errors": errors,
            "description": str(calendar.get("X-WR-CALDESC")), "events": events}


# The marks of highs and lows: the tides page's, and the export page's
# (whose rating charts and periods the counts leave out).
TIDE_MARKS = ("hi", "lo", "th", "tl")


def path_points(d):
    """The points of an SVG path of M and l (x y pairs, each from the one
    before after the l), absolute."""
    words = d.replace("M", " M ").replace("l", " l ").split()
    points, relative, numbers = [], False, []
    for word in words:
        if word in ("M", "l"):
            relative = word == "l"
            continue
        numbers.append(float(word))
        if len(numbers) == 2:
            if relative:
                numbers = [points[-1][0] + numbers[0], points[-1][1] + numbers[1]]
            points.append(numbers)
            numbers = []
    return points


class Page(HTMLParser):
    def __init__(self):
        super().__init__()
        self.title = ""
        self.header = ""
        self.days = []
        self.open = []
        self.day = None
        self.item = None

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag not in ("meta", "path", "circle", "br"):
            self.open.append(tag)
        if tag == "section":
            self.day = {"id": a.get("id"), "class": a.get("class"), "svgs": 0, "curves": 0,
                        "marks": 0, "items": [], "points": [], "at": []}
        elif self.day is not None and tag == "svg":
            self.day["svgs"] += 1
        elif self.day is not None and tag == "path" and a.get("class") in ("c", "tk"):
            self.day["curves"] += 1
            if a.get("class") == "tk":
                self.day["points"] = path_points(a.get("d", ""))
        elif self.day is not None and tag == "circle" and a.get("class") in TIDE_MARKS:
            self.day["marks"] += 1
            self.day["at"].append([float(a["cx"]), float(a["cy"])])
        elif self.day is not None and tag == "li" and a.get("class") in ("high", "low"):
            self.item = {"class": a.get("class"), "text": ""}
        elif self.item is not None and tag == "time":
            self.item["datetime"] = a.get("datetime")
        elif self.item is not None and tag == "data":
            self.item["value"] = a.get("value")

    def handle_endtag(self, tag):
        while self.open and self.open.pop() != tag:
            pass
        if tag == "li" and self.item is not None:
            self.day["items"].append(self.item)
            self.item = None
        elif tag == "section" and self.day is not None:
            self.days.append(self.day)
            self.day = None

    def handle_data(self, data):
        if "title" in self.open and "head" in self.open:
            self.title += data
        elif "header" in self.open:
            self.header += data
        if self.item is not None:
            self.item["text"] += data


def read_html(path):
    page = Page()
    with open(path, encoding="utf-8") as f:
        page.feed(f.read())
    page.close()
    return {"title": page.title, "header": page.header, "days": page.days,
            "unclosed": page.open}


if __name__ == "__main__":
    mode, path = sys.argv[1], sys.argv[2]
    json.dump({"csv": read_csv, "ics": read_ics, "html": read_html}[mode](path), sys.stdout)
