#!/usr/bin/env python3
"""Fails when a source folder includes a folder above it.

Usage: check_layers.py SRC_DIR

Every '#include "folder/..."' line of every file under SRC_DIR is checked
against the table below: a folder may include itself and the folders its
entry names, nothing else. The layers, from the top (doc/ARCHITECTURE.md):
app; shell and export side by side; forecast; locations, dates (each only
those after it); console; the classic calculation, which includes only core
and platform; core; platform, whose frontends sit above it. Beside them the
accurate engine: events, zones, places, and tides, with the tides of a
place's days (tidedays) over tides and events. Under all of them text, the
one UTF-8 header.
"""
import os
import re
import sys

CLASSIC = ["forecast", "locations", "dates", "console", "classic", "core", "platform"]


def below(folder):
    """The classic folders under one of them."""
    return set(CLASSIC[CLASSIC.index(folder) + 1:])


FRONTENDS = {"platform/headless", "platform/terminal", "platform/window", "platform/render"}

# folder -> the folders it may include.
ALLOWED = {
    "platform": set(),
    "platform/render": {"platform"},
    "platform/headless": {"platform", "platform/render"},
    "platform/terminal": {"platform"},
    "platform/window": {"platform", "platform/render"},
    "core": below("core"),
    "console": below("console"),
    "classic": below("classic"),
    "dates": below("dates"),
    "locations": below("locations"),
    "forecast": below("forecast"),
    "shell": {"forecast"} | below("forecast"),
    "events": set(),
    "zones": {"events"},
    "places": set(),
    "tides": set(),
    "tidedays": {"tides", "events"},
    "export": {"zones", "events", "places", "classic"} | below("classic"),
}
# The export shows the tides of its places' days.
ALLOWED["export"] = ALLOWED["export"] | {"tidedays"}
# UTF-8, header only, under everything: every folder may include it.
for folder in ALLOWED:
    ALLOWED[folder] = ALLOWED[folder] | {"text"}
ALLOWED["text"] = set()
# The HTTP server stands on the export and what it may include.
ALLOWED["server"] = {"export"} | ALLOWED["export"]
ALL = set(ALLOWED) | {"app"}
ALLOWED["app"] = ALL
ALLOWED[""] = ALL  # main.cpp beside app/

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_of(path):
    """The layer folder of a path relative to src: 'platform/terminal', 'core', ''."""
    parts = path.split("/")[:-1]
    if not parts:
        return ""
    if parts[0] == "platform" and len(parts) > 1:
        return "platform/" + parts[1]
    return parts[0]


def main():
    src = sys.argv[1]
    problems = []
    for root, _, files in os.walk(src):
        for name in sorted(files):
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            if not name.endswith((".h", ".cpp", ".cc")):
                continue
            own = folder_of(rel)
            if own not in ALLOWED:
                problems.append(f"{rel}: folder '{own}' has no place in the layers "
                                "(add it to tools/check_layers.py and doc/ARCHITECTURE.md)")
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m or "/" not in m.group(1):
                        continue
                    target = folder_of(m.group(1))
                    if target == own or target not in ALL:
                        continue
                    if target not in ALLOWED[own]:
                        problems.append(f"{rel}:{number}: {own or 'main'} may not include "
                                        f"{m.group(1)}")
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include(s) against the layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
