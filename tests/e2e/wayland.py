#!/usr/bin/env python3
"""The painter in a Wayland session: a headless weston with XWayland.

  - DISPLAY and WAYLAND_DISPLAY both set, as in a GNOME or KDE session: the window is an X11
    one, through XWayland;
  - WAYLAND_DISPLAY alone: a Wayland window, 640 by 480 and no other size, sent with the
    desktop entry's id and title, and shown.

    wayland.py --binary PATH [--artifacts DIR]
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

SKIPPED = 77


def wait_for(predicate, what, timeout=20):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = predicate()
        if value:
            return value
        time.sleep(0.1)
    raise AssertionError("timed out waiting for " + what)


class Weston:
    def __init__(self, runtime):
        self.runtime = runtime
        self.socket = "wayland-tessary"
        self.log = os.path.join(runtime, "weston.log")
        self.process = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", "--use-pixman", "--xwayland", "--debug",
             "--socket=" + self.socket, "--width=1024", "--height=768", "--log=" + self.log],
            env=dict(os.environ, XDG_RUNTIME_DIR=runtime), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        wait_for(lambda: os.path.exists(os.path.join(runtime, self.socket)), "weston's socket")
        self.display = ":" + wait_for(lambda: self._x_display(), "XWayland's display")

    def _x_display(self):
        with open(self.log) as log:
            found = re.search(r"xserver listening on display :(\d+)", log.read())
        return found and found.group(1)

    def env(self, x11, **extra):
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        env.update(XDG_RUNTIME_DIR=self.runtime, WAYLAND_DISPLAY=self.socket, **extra)
        if x11:
            env["DISPLAY"] = self.display
        return env

    def screenshot(self, folder):
        subprocess.run(["weston-screenshooter"], cwd=folder, env=self.env(False), timeout=20,
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        shots = [n for n in os.listdir(folder) if n.startswith("wayland-screenshot")]
        return os.path.join(folder, sorted(shots)[-1])

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=20)


def both_displays(weston, binary, work):
    painter = subprocess.Popen([binary], env=weston.env(True, WAYLAND_DEBUG="client"),
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        wait_for(lambda: subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--name", "^Tessary painter"],
            env=weston.env(True), capture_output=True, text=True).stdout.split(),
            "the painter's X11 window on XWayland")
    finally:
        painter.terminate()
        _, protocol = painter.communicate(timeout=20)
    assert "xdg_toplevel" not in protocol, "with an X display the painter chose Wayland"
    print("DISPLAY and WAYLAND_DISPLAY: an X11 window through XWayland")


def wayland_alone(weston, binary, work):
    painter = subprocess.Popen([binary], env=weston.env(False, WAYLAND_DEBUG="client"),
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        time.sleep(2)  # the first frame
        shot = weston.screenshot(work)
    finally:
        painter.terminate()
        _, protocol = painter.communicate(timeout=20)
    for request in ('set_app_id("net.tessary.painter")', 'set_title("Tessary painter 0.9c")',
                    "set_min_size(640, 480)", "set_max_size(640, 480)"):
        assert request in protocol, "the Wayland window was not sent " + request
    # The palette's first entries, black then dark grey, somewhere on the screen.
    pixels = subprocess.run(["convert", shot, "-depth", "8", "rgb:-"], capture_output=True,
                            check=True).stdout
    yellow = bytes((0xFF, 0xFF, 0x00)) * 16  # a bright yellow palette button, 16 pixels wide
    assert yellow in pixels, "the window does not show its palette (%s)" % shot
    print("WAYLAND_DISPLAY alone: a 640x480 Wayland window with the desktop entry's id, shown")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--artifacts")
    args = parser.parse_args()
    needed = ["weston", "weston-screenshooter", "Xwayland", "xdotool", "convert"]
    missing = [tool for tool in needed if not shutil.which(tool)]
    if missing:
        print("skipped: missing " + ", ".join(missing))
        return SKIPPED
    binary = os.path.abspath(args.binary)
    with tempfile.TemporaryDirectory(prefix="painter-wayland-") as work:
        runtime = os.path.join(work, "runtime")
        os.mkdir(runtime, 0o700)
        weston = Weston(runtime)
        try:
            for case in (both_displays, wayland_alone):
                case(weston, binary, work)
        except AssertionError:
            if args.artifacts:
                os.makedirs(args.artifacts, exist_ok=True)
                for name in os.listdir(work):
                    if name.endswith(".png"):
                        shutil.copy(os.path.join(work, name), args.artifacts)
            raise
        finally:
            weston.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
