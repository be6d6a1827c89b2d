#!/usr/bin/env python3
"""Writes an XPM drawing of resources/ as a PNG, each pixel scaled to a square of SCALE.

Usage: xpm_to_png.py DRAWING.xpm OUT.png [SCALE]
Only what the program's own drawings use: one or more characters per pixel, colours as
#RRGGBB or None (transparent)."""
import re
import struct
import sys
import zlib


def read_xpm(path):
    strings = re.findall(r'"((?:[^"\\]|\\.)*)"', open(path, encoding="ascii").read())
    width, height, colours, per_pixel = (int(v) for v in strings[0].split()[:4])
    table = {}
    for line in strings[1:1 + colours]:
        key, value = line[:per_pixel], line[per_pixel:].split()
        colour = value[value.index("c") + 1]
        table[key] = (0, 0, 0, 0) if colour.lower() == "none" else (
            int(colour[1:3], 16), int(colour[3:5], 16), int(colour[5:7], 16), 255)
    rows = [[table[row[x:x + per_pixel]] for x in range(0, width * per_pixel, per_pixel)]
            for row in strings[1 + colours:1 + colours + height]]
    return width, height, rows


def png(width, height, rows):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    raw = b"".join(b"\0" + bytes(c for pixel in row for c in pixel) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    source, target = sys.argv[1], sys.argv[2]
    scale = int(sys.argv[3]) if len(sys.argv) > 3 else 1
    width, height, rows = read_xpm(source)
    scaled = [[pixel for pixel in row for _ in range(scale)] for row in rows for _ in range(scale)]
    with open(target, "wb") as out:
        out.write(png(width * scale, height * scale, scaled))


if __name__ == "__main__":
    main()
