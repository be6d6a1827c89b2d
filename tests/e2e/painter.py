"""Drives the real painter in its own Xvfb: xdotool for mouse and keyboard, X screenshots
read back pixel by pixel. Used by journeys.py; stdlib and python3-xlib only."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

from Xlib import X, display as xdisplay, protocol
from Xlib.ext import xtest
from Xlib.error import ConnectionClosedError, XError

TITLE = "Tessary painter 0.9c"
SCREEN_SIZE = (1024, 768)
TIMEOUT = 15.0

CANVAS_LEFT = 30  # inner x of the canvas
PALETTE_TOP = 385  # inner y of the first palette row, counted like the canvas
WINDOW_SIZE = (640, 480)
STATUS_BAR_HEIGHT = 30


class JourneyFailed(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise JourneyFailed(message)


def wait_until(predicate, what, timeout=TIMEOUT, interval=0.02):
    """Polls predicate until it returns a true value, which is returned."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise JourneyFailed("timed out waiting for " + what)
        time.sleep(interval)


def run_and_report(name, painter, body, context=lambda: ""):
    """Runs body(painter) and closes the painter; on a failure keeps a screenshot and says what
    failed, with context(). Returns the exit code and what body returned."""
    try:
        return 0, body(painter)
    except JourneyFailed as failure:
        painter.save_shot("failure")
        print(f"{name}: {failure}{context()} (screenshot in {painter.artifacts})", file=sys.stderr)
        return 1, None
    except Exception:
        painter.save_shot("failure")
        print(f"{name}: failed{context()}", file=sys.stderr)
        raise
    finally:
        painter.close()


def run_in_fresh_folder(name, binary, artifacts, body, **options):
    """Runs body(painter) on a painter working in a folder of its own, removed afterwards, and
    says so when it holds. Returns the exit code."""
    with tempfile.TemporaryDirectory(prefix="painter-e2e-") as workdir:
        painter = Painter(os.path.abspath(binary), workdir, artifacts, **options)
        code, _ = run_and_report(name, painter, body)
    if code == 0:
        print(f"{name}: ok")
    return code


class Shot:
    """One screenshot of the whole screen as RGB triples."""

    def __init__(self, width, height, bgrx):
        self.width, self.height, self.data = width, height, bgrx

    def pixel(self, x, y):
        i = (y * self.width + x) * 4
        return (self.data[i + 2], self.data[i + 1], self.data[i])

    def region(self, left, top, width, height):
        return [[self.pixel(left + x, top + y) for x in range(width)] for y in range(height)]


class Painter:
    """A fresh X server for painter processes; start() runs one and locates its controls."""

    def __init__(self, binary, workdir, artifacts, window_manager=False, screen_size=SCREEN_SIZE):
        self.binary, self.workdir, self.artifacts = binary, workdir, artifacts
        self.screen_size = screen_size
        os.makedirs(artifacts, exist_ok=True)
        self.xvfb, self.env = self._start_xvfb()
        self.x = xdisplay.Display(self.env["DISPLAY"])
        self.root = self.x.screen().root
        self.process = None
        self.window_manager = self._start_window_manager() if window_manager else None

    # --- processes -----------------------------------------------------------------------
    def _start_xvfb(self):
        read_end, write_end = os.pipe()
        width, height = self.screen_size
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                check(chunk, "Xvfb did not start")
                number += chunk
        env = dict(os.environ, DISPLAY=":" + number.decode().strip())
        env.pop("QT_QPA_PLATFORM", None)
        env["XDG_RUNTIME_DIR"] = tempfile.mkdtemp(prefix="xdg-")
        return xvfb, env

    def _start_window_manager(self):
        """openbox with its stock configuration, ready once it names itself on the root."""
        wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        check_atom = self.x.intern_atom("_NET_SUPPORTING_WM_CHECK")
        wait_until(lambda: self.root.get_full_property(check_atom, X.AnyPropertyType),
                   "the window manager")
        return wm

    def frame_extents(self, window):
        """Left, right, top and bottom of the frame the window manager draws, or None."""
        prop = self.x.create_resource_object("window", window).get_full_property(
            self.x.intern_atom("_NET_FRAME_EXTENTS"), X.AnyPropertyType)
        return tuple(prop.value) if prop else None

    def start(self, args=(), env=None, wrapper=()):
        """Runs the painter, through wrapper (a command that execs it) if given."""
        self.log = open(os.path.join(self.artifacts, "painter.log"), "ab")
        self.process = subprocess.Popen([*wrapper, self.binary, *args], cwd=self.workdir,
                                        env=dict(self.env, **(env or {})),
                                        stdout=self.log, stderr=self.log)
        self.window = self.find_window("^" + TITLE + "$")
        if self.window_manager:
            self._wait_until_settled()
        self._locate_controls()

    def _wait_until_settled(self):
        """A framed window may move once more after mapping; wait for a still position."""
        last = [None]

        def still():
            time.sleep(0.2)
            previous, last[0] = last[0], self.geometry(self.window)
            return previous == last[0] and self.frame_extents(self.window)
        wait_until(still, "the framed window to settle")

    def wait_for_exit(self, timeout=TIMEOUT):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise JourneyFailed("the painter did not end")

    def close(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        if self.window_manager:
            self.window_manager.terminate()
            self.window_manager.wait()
        try:
            self.x.close()
        except ConnectionClosedError:  # the journey took the X server away
            pass
        self.xvfb.terminate()
        self.xvfb.wait()
        shutil.rmtree(self.env["XDG_RUNTIME_DIR"], ignore_errors=True)

    # --- windows -------------------------------------------------------------------------
    def xdotool(self, *args, timeout=TIMEOUT):
        try:
            result = subprocess.run(["xdotool", *args], env=self.env, capture_output=True,
                                    text=True, timeout=timeout)
        except subprocess.TimeoutExpired:
            raise JourneyFailed("xdotool " + " ".join(args) + " timed out")
        return result.stdout

    def _visible_window(self, name_pattern):
        """The first shown window whose title matches, or None. A search can miss a window
        that is being mapped or unmapped just then, so callers poll."""
        found = self.xdotool("search", "--onlyvisible", "--name", name_pattern).split()
        return int(found[0]) if found else None

    def find_window(self, name_pattern):
        return wait_until(lambda: self._visible_window(name_pattern),
                          "a window named " + name_pattern)

    def window_exists(self, name_pattern):
        return self._visible_window(name_pattern) is not None

    def geometry(self, window):
        """Root position and size. (xdotool counts a frame's offset twice under a window
        manager.)"""
        w = self.x.create_resource_object("window", window)
        size = w.get_geometry()
        origin = w.translate_coords(self.root, 0, 0)
        return -origin.x, -origin.y, size.width, size.height

    def size_hints(self, window):
        hints = self.x.create_resource_object("window", window).get_wm_normal_hints()
        return (hints.min_width, hints.min_height, hints.max_width, hints.max_height)

    def request_close(self):
        """What a window manager sends when the close box is clicked."""
        window = self.x.create_resource_object("window", self.window)
        protocols = self.x.intern_atom("WM_PROTOCOLS")
        delete = self.x.intern_atom("WM_DELETE_WINDOW")
        event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                             data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(event, event_mask=X.NoEventMask)
        self.x.flush()

    # --- screen --------------------------------------------------------------------------
    def shot(self):
        width, height = self.screen_size
        image = self.root.get_image(0, 0, width, height, X.ZPixmap, 0xFFFFFFFF)
        return Shot(width, height, image.data)

    def save_shot(self, name):
        subprocess.run(["/usr/bin/import", "-window", "root",
                        os.path.join(self.artifacts, name + ".png")], env=self.env, timeout=TIMEOUT)

    def canvas(self, shot=None):
        """The canvas as rows of RGB triples."""
        shot = shot or self.shot()
        return shot.region(self.canvas_x, self.canvas_y, 512, 384)

    def canvas_pixel(self, x, y, shot=None):
        return (shot or self.shot()).pixel(self.canvas_x + x, self.canvas_y + y)

    def wait_canvas_pixel(self, x, y, colour, what):
        wait_until(lambda: self.canvas_pixel(x, y) == colour,
                   f"{what}: canvas pixel ({x}, {y}) to become {colour}")

    def _locate_controls(self):
        wx, wy, width, height = self.geometry(self.window)
        self.window_x, self.window_y, self.window_size = wx, wy, (width, height)
        # The canvas starts right below the menu bar; at start the white cursor box outlines
        # cell (0, 0), so the canvas's top-left pixel is the first white one in column 30.
        def top_of_box():
            shot = self.shot()
            for y in range(wy, wy + 100):
                if shot.pixel(wx + CANVAS_LEFT, y) == (255, 255, 255):
                    return y
            return None
        self.canvas_x = wx + CANVAS_LEFT
        self.canvas_y = wait_until(top_of_box, "the canvas with its cursor box")
        self.menu_bar_height = self.canvas_y - wy
        self.toolbar_buttons = self._locate_toolbar()
        self.menu_titles = self._menu_titles()

    def _locate_toolbar(self):
        """Centres of the toolbar buttons, top to bottom: rows of icon pixels in the 30 px column."""
        shot = self.shot()
        background = shot.pixel(self.window_x + 28, self.canvas_y + 300)
        rows = []
        for y in range(self.canvas_y, self.canvas_y + 380):
            if any(shot.pixel(self.window_x + x, y) != background for x in range(2, 26)):
                rows.append(y)
        groups = []
        for y in rows:
            if groups and y - groups[-1][-1] <= 4:  # the undo icon has a 3-row gap of its own
                groups[-1].append(y)
            else:
                groups.append([y])
        check(len(groups) == 8, f"expected 8 toolbar icons, found {len(groups)}")
        return [(self.window_x + 13, (g[0] + g[-1]) // 2) for g in groups]

    # --- input ---------------------------------------------------------------------------
    def move(self, x, y):
        pointer = self.root.query_pointer()
        if (pointer.root_x, pointer.root_y) != (x, y):  # --sync would wait for a move forever
            self.xdotool("mousemove", "--sync", str(x), str(y))

    def fake_move(self, x, y):
        """Moves the pointer through XTEST at once, as a mouse reports a movement."""
        xtest.fake_input(self.x, X.MotionNotify, x=x, y=y)
        self.x.flush()

    def fake_button(self, press, button=1):
        xtest.fake_input(self.x, X.ButtonPress if press else X.ButtonRelease, detail=button)
        self.x.flush()

    def sweep(self, points, rate):
        """Moves through points at rate steps a second, on a fixed schedule."""
        start = time.perf_counter()
        for k, (x, y) in enumerate(points):
            while time.perf_counter() < start + k / rate:
                pass
            self.fake_move(x, y)

    def drag(self, points, rate):
        """Presses the left button at the first point and drags through the rest at rate."""
        self.move(*points[0])
        self.fake_button(True)
        self.sweep(points, rate)
        self.fake_button(False)

    def move_canvas(self, x, y):
        self.move(self.canvas_x + x, self.canvas_y + y)

    def click_at(self, x, y, button=1):
        self.move(x, y)
        self.xdotool("click", str(button))

    def click_canvas(self, x, y, button=1):
        self.click_at(self.canvas_x + x, self.canvas_y + y, button)

    def press_canvas(self, x, y, button=1):
        self.move_canvas(x, y)
        self.xdotool("mousedown", str(button))

    def release(self, button=1):
        self.xdotool("mouseup", str(button))

    def palette_centre(self, entry):
        return (self.canvas_x - CANVAS_LEFT + (entry % 36) * 17 + 8,
                self.canvas_y + PALETTE_TOP + (entry // 36) * 17 + 8)

    def click_palette(self, entry, button=1):
        self.click_at(*self.palette_centre(entry), button)

    def colour_field(self, field, shot=None):
        """Centre pixel of status-bar colour field 0 (left) or 1 (right)."""
        return (shot or self.shot()).pixel(*self.status_bar_point(field * 16 + 8))

    def toolbar(self, index):
        self.click_at(*self.toolbar_buttons[index])

    def menu(self, title_index, item_index):
        """Opens menu title_index of the bar and triggers its item_index-th item, separators
        not counted: the keyboard walks the items in the order the menu lists them."""
        self.click_at(*self.menu_titles[title_index])
        wait_until(self.popups, "the menu to open")
        for _ in range(item_index + 1):
            self.xdotool("key", "Down")
        self.xdotool("key", "Return")
        wait_until(lambda: not self.popups(), "the menu to close")

    def menu_by_keys(self, title_index, item_index):
        """The same with the keyboard alone: F10 opens the first menu with no item chosen, Right
        each next menu on its first item, and Down walks on to the item."""
        self.open_menu_by_keys(title_index)
        for _ in range(item_index + (1 if title_index == 0 else 0)):
            self.key("Down")
        self.key("Return")
        wait_until(lambda: not self.popups(), "the menu to close")

    def open_menu_by_keys(self, title_index):
        """Returns the menu's pixels. Each key waits for the menu the one before opened: the
        painter takes a key when it comes to it, so a menu read at once may be one it has not
        yet left."""
        self.window_key("F10")
        image = wait_until(lambda: self.menu_image(0), "the first menu to open")
        for title in range(1, title_index + 1):
            self.key("Right")
            image = wait_until(lambda: self.menu_image(title), f"menu {title} to open")
        return image

    def menu_image(self, title_index):
        """The pixels of the menu of title title_index once it is the one popup shown and it
        is painted (a light ground with dark text, which no window under it shows), or None."""
        g = self._one_popup_geometry()
        if g is None:
            return None
        # A menu opens at the left of its title, past the middle of the title before.
        if sum(x < g.x for x, _ in self.menu_titles) != title_index:
            return None
        image = self.shot().region(g.x, g.y, g.width, g.height)
        pixels = [p for row in image for p in row]
        light = sum(min(p) >= 240 for p in pixels)
        dark = sum(sum(p) < 200 for p in pixels)
        return image if light * 2 > len(pixels) and dark else None

    def _menu_titles(self):
        """Centres of the menu titles: runs of dark text pixels along the menu bar."""
        shot = self.shot()
        y0, y1 = self.window_y, self.canvas_y
        columns = [x for x in range(self.window_x, self.window_x + 300)
                   if any(sum(shot.pixel(x, y)) < 200 for y in range(y0 + 2, y1 - 2))]
        runs = []
        for x in columns:
            if runs and x - runs[-1][-1] <= 6:
                runs[-1].append(x)
            else:
                runs.append([x])
        check(len(runs) >= 3, f"expected 3 menu titles, found {len(runs)}")
        return [((r[0] + r[-1]) // 2, (y0 + y1) // 2) for r in runs[:3]]

    def popups(self):
        """Menus and tooltips: the shown windows that no window manager would place."""
        shown = []
        for child in self.root.query_tree().children:
            try:
                attributes = child.get_attributes()
            except XError:  # gone since the tree was read
                continue
            if attributes.map_state == X.IsViewable and attributes.override_redirect:
                shown.append(child)
        return shown

    def _one_popup_geometry(self):
        """The geometry of the one popup shown, or None where none or several are."""
        shown = self.popups()
        if len(shown) != 1:
            return None
        try:
            return shown[0].get_geometry()
        except XError:  # gone since the tree was read
            return None

    def popup_image(self):
        """The pixels of the one popup shown, or None."""
        g = self._one_popup_geometry()
        return None if g is None else self.shot().region(g.x, g.y, g.width, g.height)

    def status_bar_point(self, x):
        """Screen point at inner x in the middle of the status bar."""
        return self.window_x + x, self.window_y + self.window_size[1] - STATUS_BAR_HEIGHT // 2

    def key(self, *keys):
        self.xdotool("key", "--clearmodifiers", *keys)

    def window_key(self, *keys):
        """Keys for the main window. Without a window manager nothing gives the focus back when
        a dialog closes, so it is given here."""
        self.xdotool("windowfocus", "--sync", str(self.window))
        self.key(*keys)

    def focus_dialog_by_keys(self, title):
        """The dialog given the keyboard, the pointer left where it is."""
        window = self.find_window("^" + title + "$")
        self.xdotool("windowfocus", "--sync", str(window))
        return window

    def focus_dialog(self, title):
        window = self.find_window("^" + title + "$")
        x, y, w, h = self.geometry(window)
        self.move(x + w // 2, y + h // 2)
        self.xdotool("windowfocus", "--sync", str(window))
        return window
