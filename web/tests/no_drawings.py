"""painter.wasm holds none of the given XPM drawings: the page shows their PNGs and takes only
their file names from the core.
    no_drawings.py PAINTER_WASM DRAWING.xpm..."""
import re
import sys

wasm = open(sys.argv[1], "rb").read()
# A drawing is there when every one of its strings is, each as a C string.
held = [path for path in sys.argv[2:]
        if all(text + b"\0" in wasm for text in re.findall(rb'"([^"]*)"', open(path, "rb").read()))]
if held:
    sys.exit("painter.wasm holds the drawings of " + ", ".join(held))
