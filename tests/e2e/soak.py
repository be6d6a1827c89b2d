#!/usr/bin/env python3
"""A monkey soak of the real window: random clicks, drags in and out of the window, palette,
toolbar, menus, shortcuts, dialogs opened and cancelled, message boxes. It fails on a crash, a
sanitizer report, a hang (the cursor box no longer follows the pointer) or growing memory.
The seed it prints replays the same actions: soak.py --seed N."""

import argparse
import os
import random
import sys
import tempfile
import time

from painter import SCREEN_SIZE, Painter, check, run_and_report, wait_until

DIALOGS = ["Please choose file to load", "Please choose file to save",
           "File size", "File open", "File error", "Fill"]
SHORTCUTS = ["ctrl+n", "ctrl+z", "ctrl+o", "ctrl+s"]
STRAY_KEYS = ["a", "Escape", "Return", "Tab", "space", "Left", "Down", "Delete", "F1", "alt+f"]
PEN = 3  # toolbar order: line, circle, pick, pen, fill, undo, zx, tsy
MENU_ITEMS = {0: [0, 1, 2], 1: [0, 1, 2], 2: [0, 1, 2, 3, 4, 5]}  # File's Quit left out
SANITIZER_MARKS = [b"ERROR: AddressSanitizer", b"ERROR: LeakSanitizer", b"runtime error:"]
RSS_GROWTH_LIMIT_KB = 64 * 1024


class Monkey:
    def __init__(self, painter, rng):
        self.p, self.rng = painter, rng
        self.actions = 0
        self.dialogs = 0

    def canvas_point(self):
        return self.rng.randrange(512), self.rng.randrange(384)

    def screen_point(self):
        width, height = SCREEN_SIZE
        return self.rng.randrange(width), self.rng.randrange(height)

    def act(self):
        """One random action; returns the title of the dialog it opens for certain, if any."""
        p, rng = self.p, self.rng
        opens = None
        kind = rng.choices(["click", "drag", "palette", "toolbar", "menu", "shortcut", "fill",
                            "keys"], weights=[25, 15, 15, 12, 8, 10, 5, 10])[0]
        if kind == "click":
            p.click_canvas(*self.canvas_point(), button=rng.choice([1, 1, 3]))
        elif kind == "drag":
            button = rng.choice([1, 3])
            p.press_canvas(*self.canvas_point(), button=button)
            for _ in range(rng.randrange(2, 8)):
                p.move(*self.screen_point())  # leaves the window, too
            p.release(button)
        elif kind == "palette":
            p.click_palette(rng.randrange(72), button=rng.choice([1, 3]))
        elif kind == "toolbar":
            p.toolbar(rng.randrange(8))
        elif kind == "menu":
            title = rng.choice(list(MENU_ITEMS))
            item = rng.choice(MENU_ITEMS[title])
            p.menu(title, item)
            opens = {(0, 1): DIALOGS[0], (0, 2): DIALOGS[1]}.get((title, item))
        elif kind == "shortcut":
            key = rng.choice(SHORTCUTS)
            p.window_key(key)
            opens = {"ctrl+o": DIALOGS[0], "ctrl+s": DIALOGS[1]}.get(key)
        elif kind == "fill":  # fill a cell with its own colour: the "Fill" message
            p.toolbar(2)
            x, y = self.canvas_point()
            p.click_canvas(x, y)
            p.toolbar(4)
            p.click_canvas(x, y)
            opens = "Fill"
        else:
            p.window_key(*rng.sample(STRAY_KEYS, rng.randrange(1, 4)))
        self.actions += 1
        self.dismiss_dialogs(opens)

    def dismiss_dialogs(self, expected=None):
        """Closes every dialog shown, once the one the action opens for certain is there. One
        that another action opened later than this check is closed after the next action."""
        if expected:
            self.p.find_window("^" + expected + "$")
        for title in DIALOGS:
            while self.p.window_exists("^" + title + "$"):
                self.p.focus_dialog(title)
                self.p.key("Escape")
                wait_until(lambda: not self.p.window_exists("^" + title + "$"), f"{title} to close")
                self.dialogs += 1

    def check_health(self):
        check(self.p.process.poll() is None, f"the painter ended with {self.p.process.poll()}")
        log = open(os.path.join(self.p.artifacts, "painter.log"), "rb").read()
        for mark in SANITIZER_MARKS:
            check(mark not in log, f"a sanitizer report ({mark.decode()}) in painter.log")
        # On a new black picture the white cursor box must come to the pointer's cell.
        self.p.window_key("ctrl+n")
        self.p.toolbar(PEN)
        cx, cy = self.rng.randrange(32), self.rng.randrange(24)
        self.p.move_canvas(cx * 16 + 8, cy * 16 + 8)
        wait_until(lambda: self.p.canvas_pixel(cx * 16, cy * 16) == (255, 255, 255),
                   f"the cursor box at cell ({cx}, {cy}): the painter hangs")

    def resident_kb(self):
        return int(open(f"/proc/{self.p.process.pid}/statm").read().split()[1]) * \
            (os.sysconf("SC_PAGE_SIZE") // 1024)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--artifacts", required=True)
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--seed", type=int, default=int(os.environ.get("SOAK_SEED", 0)) or
                        random.SystemRandom().randrange(1, 2**31))
    args = parser.parse_args()
    artifacts = os.path.join(args.artifacts, "soak")
    print(f"soak: seed {args.seed}, {args.seconds:.0f} s", flush=True)
    with tempfile.TemporaryDirectory(prefix="painter-soak-") as workdir:
        painter = Painter(os.path.abspath(args.binary), workdir, artifacts)
        monkey = Monkey(painter, random.Random(args.seed))

        def soak(p):
            # A small quarantine, so that freed memory under AddressSanitizer comes back soon
            # and resident memory measures what the painter holds.
            asan = os.environ.get("ASAN_OPTIONS", "")
            p.start(env={"ASAN_OPTIONS": (asan + ":" if asan else "") + "quarantine_size_mb=16"})
            for _ in range(20):  # the first dialogs, menus and fonts settle in
                monkey.act()
            monkey.check_health()
            first_rss = monkey.resident_kb()
            end = time.monotonic() + args.seconds
            while time.monotonic() < end:
                for _ in range(20):
                    monkey.act()
                monkey.check_health()
            growth = monkey.resident_kb() - first_rss
            check(growth < RSS_GROWTH_LIMIT_KB, f"resident memory grew by {growth} KB")
            return growth
        code, growth = run_and_report(
            "soak", painter, soak,
            lambda: f" after {monkey.actions} actions; replay with --seed {args.seed}")
    if code:
        return code
    print(f"soak: ok, {monkey.actions} actions, {monkey.dialogs} dialogs, RSS grew {growth} KB")
    return 0


if __name__ == "__main__":
    sys.exit(main())
