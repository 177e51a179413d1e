#!/usr/bin/env python3
"""Fails when a format's name is written outside the table of formats.

Usage: check_format_names.py SRC_DIR

The names are read from the table in SRC_DIR/export/formats.cpp (the
entries {Format::x, "name", ...}). Every other source under SRC_DIR may not
hold a string literal that is a name itself ("csv"), nor one that asks for a
format by name ("--format csv"): such texts are built from the table.
"""
import os
import re
import sys

TABLE = "export/formats.cpp"
ENTRY = re.compile(r'\{Format::\w+,\s*"(\w+)"')
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def main():
    src = sys.argv[1]
    with open(os.path.join(src, TABLE), encoding="utf-8") as f:
        names = ENTRY.findall(f.read())
    if not names:
        print(f"{TABLE}: no format entries found")
        return 1
    asked = re.compile(r"--format\s+(%s)\b" % "|".join(names))
    problems = []
    for root, _, files in os.walk(src):
        for name in sorted(files):
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            if rel == TABLE or not name.endswith((".h", ".cpp")):
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    code = line.split("//", 1)[0] if not line.lstrip().startswith('"') else line
                    for text in LITERAL.findall(code):
                        if text in names or asked.search(text):
                            problems.append(f"{rel}:{number}: the format name in \"{text}\" "
                                            f"belongs to {TABLE}")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
