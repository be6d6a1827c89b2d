#!/usr/bin/env python3
"""Writes the toolbar's drawings as an ES module the page's bundle takes in, each a PNG in a
data: address by its name, so that the toolbar needs nothing more from the server.

Usage: icons_module.py OUT.js DRAWING.xpm..."""
import base64
import json
import os
import sys

from xpm_to_png import png, read_xpm


def main():
    target, drawings = sys.argv[1], sys.argv[2:]
    icons = {}
    for drawing in drawings:
        name = os.path.splitext(os.path.basename(drawing))[0]
        icons[name] = "data:image/png;base64," + base64.b64encode(png(*read_xpm(drawing))).decode("ascii")
    with open(target, "w", encoding="ascii") as out:
        out.write("// Written by icons_module.py from the toolbar's drawings.\n")
        out.write(f"export const ICONS = {json.dumps(icons, indent=0)};\n")


if __name__ == "__main__":
    main()
