"""What a screen reader finds in the real window, read over a real accessibility bus:
    dbus-run-session -- atspi.py --binary PATH --artifacts DIR
The painter runs in its own Xvfb with accessibility on; pyatspi reads its tree, presses its
controls through their actions and counts the events a change sends."""

import argparse
import os
import sys
import time

import pyatspi
from gi.repository import GLib

from journeys import ATTRIBUTES, mixed
from painter import JourneyFailed, check, run_in_fresh_folder, wait_until

# Each palette entry in words, the oracle for the buttons and the colour fields.
INK_PAPER = ["black", "blue", "red", "magenta", "green", "cyan", "yellow", "white"]


def in_words(entry):
    a = ATTRIBUTES[entry]
    words = f"ink {INK_PAPER[a & 7]}, paper {INK_PAPER[(a >> 3) & 7]}"
    return words + (", bright" if a & 0x40 else "")


def colour_value(entry):
    return f"color {entry}: {in_words(entry)}"


# The toolbar from the top, (name, description); the menus from the left, (name, description,
# role): an item with a mark is a check box or radio button, as a reader announces those.
# A button without words of its own is described by its tooltip, as Qt describes any widget.
TOOLBAR = [("Draw Line", "Draw Line"), ("Draw Circle", "Draw Circle"), ("Pick Color", "Pick Color"),
           ("Pen Tool", "Pen Tool"), ("Flood Fill", "Flood Fill"), ("Undo", "Undo"),
           ("view ZX", "ZX Spectrum view"), ("view tsy", "Mixed colour view")]
MENUS = {
    "File": [("New", "", "menu item"), ("Open", "", "menu item"), ("Save", "", "menu item"),
             ("Quit", "", "menu item")],
    "View": [("ZX", "ZX Spectrum view", "radio button"), ("tsy", "Mixed colour view", "radio button"),
             ("Grid", "", "check box")],
    "Draw": [("Undo", "", "menu item"), ("Pen", "", "check box"), ("Pick Color", "", "check box"),
             ("Line", "", "check box"), ("Fill", "", "check box"), ("Circle", "", "check box")],
}
# Marked at start: the mixed view and the Pen.
MARKED_AT_START = {"tsy", "Pen"}


def states(accessible):
    return {pyatspi.stateToString(s) for s in accessible.getState().getStates()}


def actions(accessible):
    try:
        action = accessible.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def text_of(accessible):
    try:
        return accessible.queryText().getText(0, -1)
    except NotImplementedError:
        return None


def children(accessible):
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


def find(accessible, role, name=None):
    """Every descendant with that role (and name), depth first."""
    found = []
    for child in children(accessible):
        if child.getRoleName() == role and (name is None or child.name == name):
            found.append(child)
        found += find(child, role, name)
    return found


def the_one(accessible, role, name=None):
    found = find(accessible, role, name)
    check(len(found) == 1, f"{len(found)} {role} {name!r}, not one")
    return found[0]


def press(accessible, name="Press"):
    """Does the named action and returns how long the call took."""
    action = accessible.queryAction()
    names = actions(accessible)
    check(name in names, f"{accessible.name!r} has no action {name!r}: {names}")
    started = time.monotonic()
    try:
        done = action.doAction(names.index(name))
    except GLib.GError as error:  # no answer in time
        raise JourneyFailed(f"{accessible.name!r} {name!r}: {error.message}")
    check(done, f"{accessible.name!r} refused {name!r}")
    return time.monotonic() - started


class Events:
    """The object events the painter sends, gathered while the main loop is turned."""

    KINDS = ["object:property-change", "object:text-changed", "object:state-changed"]

    def __init__(self):
        self.seen = []
        for kind in self.KINDS:
            pyatspi.Registry.registerEventListener(self._heard, kind)

    def _heard(self, event):
        try:
            self.seen.append((event.type, event.source.name))
        except Exception:  # a source gone since
            self.seen.append((event.type, None))

    def gather(self, seconds):
        context = GLib.MainContext.default()
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            while context.pending():
                context.iteration(False)
            time.sleep(0.01)

    def settle(self, sources):
        """Gathers until each source was heard from, and half a second more for any event
        that follows: a slow machine delays events, it does not drop them."""
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            heard = {name for _, name in self.seen}
            if all(source in heard for source in sources):
                break
            self.gather(0.05)
        self.gather(0.5)

    def take(self, source):
        taken = [kind for kind, name in self.seen if name == source]
        self.seen = []
        return taken


def application(painter):
    desktop = pyatspi.Registry.getDesktop(0)

    def found():
        for app in children(desktop):
            if app is not None and find(app, "frame", "Tessary painter 0.9c"):
                return app
        return None
    return wait_until(found, "the painter on the accessibility bus")


def check_tree(app):
    frame = the_one(app, "frame", "Tessary painter 0.9c")
    canvas = the_one(frame, "canvas", "Picture, 32 by 24 cells")
    check({"showing", "visible", "enabled"} <= states(canvas), f"canvas states {states(canvas)}")
    check("focusable" not in states(canvas), "the canvas stays a mouse surface")

    swatches = [b for b in find(frame, "push button") if b.name.startswith("color ")]
    check([b.name for b in swatches] == [f"color {i}" for i in range(72)],
          f"palette names {[b.name for b in swatches]}")
    for entry, button in enumerate(swatches):
        check(button.description == in_words(entry),
              f"color {entry} says {button.description!r}")
        check(actions(button) == ["Press", "Set right colour"],
              f"color {entry} offers {actions(button)}")
    check(sum("focusable" in states(b) for b in swatches) == 1,
          "the palette is one stop of the Tab key")

    toolbar = the_one(frame, "tool bar")
    buttons = children(toolbar)
    check([(b.name, b.description) for b in buttons] == TOOLBAR,
          f"toolbar {[(b.name, b.description) for b in buttons]}")
    for button in buttons:
        check(actions(button) == ["Press", "SetFocus"], f"{button.name!r} offers {actions(button)}")
        check({"showing", "focusable"} <= states(button), f"{button.name!r} states {states(button)}")

    bar = the_one(frame, "menu bar")
    titles = children(bar)
    check([t.name for t in titles] == list(MENUS), f"menu titles {[t.name for t in titles]}")
    for title in titles:
        popup = the_one(title, "popup menu")
        items = [i for i in children(popup) if i.getRoleName() != "separator"]
        seen = [(i.name, i.description, i.getRoleName()) for i in items]
        check(seen == MENUS[title.name], f"{title.name} menu {seen}")
        for item in items:
            check(actions(item) == ["Press"], f"{item.name!r} offers {actions(item)}")
            marked = "checked" in states(item)
            check(marked == (item.name in MARKED_AT_START), f"{item.name!r} checked {marked} at start")

    fields = children(the_one(frame, "status bar"))
    seen = [(f.getRoleName(), f.name, text_of(f), f.description) for f in fields]
    start = colour_value(0)
    check(seen == [("label", "Left colour", start, start), ("label", "Right colour", start, start),
                   ("label", "Cell", "", "")], f"status fields at start {seen}")
    return frame, swatches, titles, fields


def journey(painter):
    painter.fake_move(1, 1)  # the pointer away from the window it opens
    painter.start(env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
    app = application(painter)
    frame, swatches, titles, fields = check_tree(app)
    left, right, cell = fields
    events = Events()
    events.gather(0.5)  # the painter learns that someone listens
    events.take(left.name)

    # Pressing a swatch chooses the left colour, its second action the right one; each
    # change is heard once, and the screen shows it.
    press(swatches[12])
    wait_until(lambda: text_of(left) == colour_value(12), "the left field to say color 12")
    press(swatches[45], "Set right colour")
    wait_until(lambda: text_of(right) == colour_value(45), "the right field to say color 45")
    wait_until(lambda: painter.colour_field(0) == mixed(12) and painter.colour_field(1) == mixed(45),
               "the colour fields to show colours 12 and 45")
    events.settle([left.name, right.name])
    check(left.description == colour_value(12), f"left field described {left.description!r}")
    heard = events.seen
    check(events.take(left.name) == ["object:property-change:accessible-description"],
          f"events for one change of the left colour: {heard}")
    events.seen = heard
    check(events.take(right.name) == ["object:property-change:accessible-description"],
          f"events for one change of the right colour: {heard}")
    check(text_of(left) == colour_value(12), "a right colour leaves the left field")

    # Two cells crossed by the pointer: two changes of the cell field, one event each.
    for x in (40, 56):
        painter.fake_move(painter.canvas_x + x, painter.canvas_y + 8)
        wait_until(lambda: text_of(cell) == f"{x // 16}:0", f"the cell field at {x // 16}:0")
        events.settle([cell.name])
    heard = events.seen
    check(events.take(cell.name) == ["object:property-change:accessible-description"] * 2,
          f"events for two cells: {heard}")

    # The arrows walk the strip, and a reader hears of each button the focus reaches.
    painter.window_key("Right", "Down")
    events.settle(["color 37"])
    heard = events.seen
    check("object:state-changed:focused" in events.take("color 37") and "focused" in states(swatches[37]),
          f"the focus on color 37, heard: {heard}")
    check("focused" not in states(swatches[0]), "the focus gone from color 0")

    # From one open menu to the next by the arrows: the reader's focus ends on the next
    # menu's first item, not on the control that had the keys before the menu bar.
    gains = []

    def gained(event):
        if event.detail1:
            gains.append(event.source.name)
    pyatspi.Registry.registerEventListener(gained, "object:state-changed:focused")
    for key in ("F10", "Down", "Right"):
        painter.key(key)
        events.gather(0.5)
    check(gains[-1:] == ["ZX"], f"the focus heard after Right from the File menu: {gains}")
    for _ in range(2):
        painter.key("Escape")
        events.gather(0.3)
    pyatspi.Registry.deregisterEventListener(gained, "object:state-changed:focused")
    events.seen = []

    # Open and Save through their menu items' actions: the call returns while the dialog it
    # opens is up.
    file_menu = the_one(titles[0], "popup menu")
    for name, title in (("Open", "Please choose file to load"), ("Save", "Please choose file to save")):
        item = [i for i in children(file_menu) if i.name == name][0]
        took = press(item)
        check(took < 5.0, f"the {name} action took {took:.2f} s to return")
        dialog = painter.find_window(f"^{title}$")
        painter.xdotool("windowfocus", "--sync", str(dialog))
        painter.key("Escape")
        wait_until(lambda: not painter.window_exists(f"^{title}$"), f"{name} to close")
        check(painter.process.poll() is None, "the painter still runs")
    painter.window_key("ctrl+q")
    check(painter.wait_for_exit() == 0, "the painter quits")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--artifacts", required=True)
    args = parser.parse_args()
    check("DBUS_SESSION_BUS_ADDRESS" in os.environ, "run under dbus-run-session")
    # The accessibility bus and its registry start with the first client; a Qt program looks
    # for them once, as it starts.
    pyatspi.Registry.getDesktop(0)
    return run_in_fresh_folder("atspi", args.binary, args.artifacts, journey)


if __name__ == "__main__":
    sys.exit(main())
