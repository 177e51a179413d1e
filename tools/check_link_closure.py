#!/usr/bin/env python3
"""Fails when a library's link closure holds a library it may not reach.

Usage: check_link_closure.py CLOSURE_FILE FORBIDDEN...

CLOSURE_FILE lists, one a line, every library a target links directly or
through others (written at configure time by cmake/LinkClosure.cmake); each
FORBIDDEN name found in it is reported on a line of its own.
"""
import sys


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        closure = {line.strip() for line in f if line.strip()}
    found = [name for name in sys.argv[2:] if name in closure]
    for name in found:
        print(f"{sys.argv[1]}: links {name}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
