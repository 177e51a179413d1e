"""Reads what Chromium made of an HTML calendar and prints it as JSON.

read_page.py dom FILE     the DOM that --dump-dom printed: the grid's day
                          cells, and for every day chart its pictures and
                          the times it shows (datetime and visible text)
read_page.py png FILE RRGGBB...
                          a --screenshot: its size, how much of it is not
                          white, and how many pixels have each colour given
"""
import json
import struct
import sys
import zlib
from html.parser import HTMLParser


class Page(HTMLParser):
    def __init__(self):
        super().__init__()
        self.cells = []
        self.days = []
        self.symbols = 0
        self.svgs = 0
        self.svgs_titled = 0
        self.stack = []
        self.cell = None
        self.day = None
        self.item = None  # the times of one period's line, or of the sun's line
        self.time = None
        self.svg_first_child = False

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        classes = (a.get("class") or "").split()
        if tag not in ("br", "use", "circle", "path", "rect", "meta"):
            self.stack.append(tag)
        if self.svg_first_child:
            self.svg_first_child = False
            if tag == "title":
                self.svgs_titled += 1
        if tag == "symbol":
            self.symbols += 1
        elif tag == "svg":
            self.svgs += 1
            self.svg_first_child = True
            if self.day is not None and "m" not in classes:
                self.day["charts"] += 1
        elif tag == "a" and "c" in classes:
            self.cell = {"href": a.get("href"), "classes": classes, "text": ""}
        elif tag == "section" and "d" in classes:
            self.day = {"id": a.get("id"), "charts": 0, "periods": [], "sun": [], "text": ""}
        elif self.day is not None and tag in ("li", "p"):
            self.item = []
        elif tag == "time" and self.item is not None:
            self.time = [a.get("datetime"), ""]

    def handle_endtag(self, tag):
        if tag in self.stack:
            while self.stack and self.stack.pop() != tag:
                pass
        if tag == "a" and self.cell is not None:
            self.cells.append(self.cell)
            self.cell = None
        elif tag == "time" and self.time is not None:
            self.item.append(self.time)
            self.time = None
        elif tag == "li" and self.item is not None:
            self.day["periods"].append(self.item)
            self.item = None
        elif tag == "p" and self.item is not None:
            self.day["sun"].extend(self.item)
            self.item = None
        elif tag == "section" and self.day is not None:
            self.days.append(self.day)
            self.day = None

    def handle_data(self, data):
        if "title" in self.stack:
            return  # a picture's title is read by itself, not as the cell's text
        if self.cell is not None:
            self.cell["text"] += data
        if self.day is not None:
            self.day["text"] += data
        if self.time is not None:
            self.time[1] += data


def read_dom(path):
    page = Page()
    with open(path, encoding="utf-8") as f:
        page.feed(f.read())
    return {"cells": page.cells, "days": page.days, "symbols": page.symbols,
            "svgs": page.svgs, "svgs_titled": page.svgs_titled}


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit("not a PNG file")
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour_type not in (2, 6) or interlace:
                raise SystemExit("only 8-bit RGB or RGBA PNG files are read")
        elif kind == b"IDAT":
            idat += body
    bpp = 3 if colour_type == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * bpp
    previous = bytearray(stride)
    rows = []
    at = 0
    for _ in range(height):
        kind = raw[at]
        line = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        # The five filters of the PNG format, undone in place.
        if kind == 1:
            for x in range(bpp, stride):
                line[x] = (line[x] + line[x - bpp]) & 255
        elif kind == 2:
            for x in range(stride):
                line[x] = (line[x] + previous[x]) & 255
        elif kind == 3:
            for x in range(stride):
                left = line[x - bpp] if x >= bpp else 0
                line[x] = (line[x] + (left + previous[x]) // 2) & 255
        elif kind == 4:
            for x in range(stride):
                a = line[x - bpp] if x >= bpp else 0
                b = previous[x]
                c = previous[x - bpp] if x >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, bpp, rows


def read_screenshot(path, colours):
    width, height, bpp, rows = read_png(path)
    wanted = {bytes.fromhex(c): c for c in colours}
    counts = {c: 0 for c in colours}
    white = 0
    for row in rows:
        for x in range(0, len(row), bpp):
            rgb = row[x:x + 3]
            if rgb == b"\xff\xff\xff":
                white += 1
            elif rgb in wanted:
                counts[wanted[rgb]] += 1
    return {"width": width, "height": height, "not_white": 1 - white / (width * height),
            "colours": counts}


if __name__ == "__main__":
    if sys.argv[1] == "dom":
        json.dump(read_dom(sys.argv[2]), sys.stdout)
    else:
        json.dump(read_screenshot(sys.argv[2], sys.argv[3:]), sys.stdout)
