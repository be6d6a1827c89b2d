#!/usr/bin/env python3
"""Writes the toolbar's drawings as JSON for the page's markup (window_markup.js), each a PNG in
a data: address by its name, so that the toolbar needs nothing more from the server.

Usage: toolbar_icons.py OUT.json DRAWING.xpm..."""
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
        json.dump(icons, out, indent=0)


if __name__ == "__main__":
    main()
