#!/usr/bin/env python3
"""Makes the user guide's pictures from the real program under Xvfb, and the guide's palette
table from the program's attribute table:
    make_guide.py --binary PATH            writes docs/pictures/ and the table in docs/guide.md
    make_guide.py --binary PATH --check    fails unless the committed pictures' canvas and
                                           palette areas are what the program draws now"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
from journeys import VIEW_ZX, open_file  # noqa: E402
from painter import CANVAS_LEFT, PALETTE_TOP, Painter, wait_until  # noqa: E402

PICTURES = os.path.join(HERE, "pictures")
GUIDE = os.path.join(HERE, "guide.md")
COLOURS = ["black", "blue", "red", "magenta", "green", "cyan", "yellow", "white"]
TABLE_START, TABLE_END = "<!-- palette table: made by make_guide.py -->", "<!-- end of palette table -->"


def rgb_bytes(rows):
    return bytes(channel for row in rows for pixel in row for channel in pixel)


def write_png(path, rows):
    subprocess.run(["convert", "-size", f"{len(rows[0])}x{len(rows)}", "-depth", "8", "rgb:-",
                    "-strip", "-define", "png:exclude-chunks=date,time", "png:" + path],
                   input=rgb_bytes(rows), check=True)


def read_png(path):
    """Rows of RGB triples of a PNG file."""
    size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True,
                          check=True).stdout.split()
    width, height = int(size[0]), int(size[1])
    data = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True,
                          check=True).stdout
    return [[tuple(data[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
            for y in range(height)]


def attribute_table():
    source = open(os.path.join(ROOT, "picture", "palette.h")).read()
    body = source[source.index("AttributeTable = {"):].split("};")[0]
    return [int(v, 16) for v in re.findall(r"0x([0-9A-Fa-f]{2})", body)]


def capture(binary):
    """The window in the mixed and in the ZX view with a sample picture loaded."""
    with tempfile.TemporaryDirectory(prefix="painter-guide-") as workdir:
        shutil.copy(os.path.join(ROOT, "packaging", "samples", "landscape.atr"), workdir)
        painter = Painter(os.path.abspath(binary), workdir, os.path.join(workdir, "artifacts"))
        try:
            painter.start()
            open_file(painter, "landscape.atr", 1)
            painter.move(0, 0)  # the pointer off the window: the cursor box stays on (0, 0)
            inner = (painter.window_x, painter.window_y, 640, 480)
            mixed = painter.shot().region(*inner)
            painter.toolbar(VIEW_ZX)
            painter.move(0, 0)
            zx = wait_until(lambda: (lambda now: now if now != mixed else None)(
                painter.shot().region(*inner)), "the ZX view")
            offset = painter.canvas_y - painter.window_y  # the menu bar's height
        finally:
            painter.close()
    return {"mixed": mixed, "zx": zx}, offset


def areas(window, offset):
    """The canvas and palette areas of a window picture, as they are compared."""
    canvas = [row[CANVAS_LEFT:CANVAS_LEFT + 512] for row in window[offset:offset + 384]]
    palette = [row[0:36 * 17] for row in window[offset + PALETTE_TOP:offset + PALETTE_TOP + 2 * 17]]
    return canvas, palette


def swatch(window, offset, entry):
    left = (entry % 36) * 17
    top = offset + PALETTE_TOP + (entry // 36) * 17
    return [row[left:left + 16] for row in window[top:top + 16]]


def palette_table(table):
    lines = ["| Entry | Ink | Paper | Bright | Attribute | ZX view | tsy view |",
             "|---:|---|---|---|---|---|---|"]
    for entry, attribute in enumerate(table):
        lines.append(f"| {entry} | {COLOURS[attribute & 7]} | {COLOURS[(attribute >> 3) & 7]} | "
                     f"{'yes' if attribute & 0x40 else 'no'} | `0x{attribute:02X}` | "
                     f"![ZX swatch {entry}](pictures/swatches/zx-{entry:02d}.png) | "
                     f"![tsy swatch {entry}](pictures/swatches/tsy-{entry:02d}.png) |")
    return "\n".join(lines)


def write(windows, offset):
    os.makedirs(os.path.join(PICTURES, "swatches"), exist_ok=True)
    write_png(os.path.join(PICTURES, "window.png"), windows["mixed"])
    write_png(os.path.join(PICTURES, "window-zx.png"), windows["zx"])
    for entry in range(72):
        write_png(os.path.join(PICTURES, "swatches", f"zx-{entry:02d}.png"),
                  swatch(windows["zx"], offset, entry))
        write_png(os.path.join(PICTURES, "swatches", f"tsy-{entry:02d}.png"),
                  swatch(windows["mixed"], offset, entry))
    guide = open(GUIDE).read()
    start, end = guide.index(TABLE_START) + len(TABLE_START), guide.index(TABLE_END)
    open(GUIDE, "w").write(guide[:start] + "\n" + palette_table(attribute_table()) + "\n" + guide[end:])


def compare(windows, offset):
    differences = []
    for name, view in (("window.png", "mixed"), ("window-zx.png", "zx")):
        committed = read_png(os.path.join(PICTURES, name))
        if areas(committed, offset) != areas(windows[view], offset):
            differences.append(name)
    for entry in range(72):
        for prefix, view in (("zx", "zx"), ("tsy", "mixed")):
            path = os.path.join(PICTURES, "swatches", f"{prefix}-{entry:02d}.png")
            if read_png(path) != swatch(windows[view], offset, entry):
                differences.append(os.path.basename(path))
    guide = open(GUIDE).read()
    if palette_table(attribute_table()) not in guide:
        differences.append("the palette table in guide.md")
    return differences


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    windows, offset = capture(args.binary)
    if not args.check:
        write(windows, offset)
        print(f"guide: pictures written to {PICTURES}")
        return 0
    differences = compare(windows, offset)
    if differences:
        print("guide: out of date (run `make guide`): " + ", ".join(differences), file=sys.stderr)
        return 1
    print("guide: pictures match the program")
    return 0


if __name__ == "__main__":
    sys.exit(main())
