#!/usr/bin/env python3
"""The real windows under Xvfb, all in one run: the pen stroke test (8-pixel steps across the
canvas at 1000 and 2000 steps a second through XTEST, counting crossed cells left unpainted),
CPU per pointer movement of the painter beside a widget that only counts movements and a minimal
Qt canvas widget (and beside mtPaint and GrafX2 when they are installed), start-up to the first
painted frame and peak resident memory beside an empty Qt main window and that window with the
painter's texts, and CPU per movement at scale factors 2 and 3 beside scale 1. An earlier build
given with --before is measured the same way, in the same rounds.

    window_bench.py --painter PATH --references PATH [--before PATH] [--rounds N]"""

import argparse
import glob
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from painter import TITLE, Painter, wait_until  # noqa: E402
from Xlib import X  # noqa: E402
from Xlib.error import XError  # noqa: E402
from Xlib.ext import xtest  # noqa: E402

ROWS = (2, 6, 10, 14, 18)  # cell rows the strokes cross, 32 cells each
PAINT_ENTRIES = {1000: 30, 2000: 12}  # a left colour of its own for each stroke test


class Session(Painter):
    """An Xvfb of its own; can run the painter and the reference windows in it."""

    def cpu_seconds(self, process):
        """CPU time of all the process's threads, from the scheduler's nanosecond counts."""
        tasks = glob.glob(f"/proc/{process.pid}/task/*/schedstat")
        return sum(int(open(task).read().split()[0]) for task in tasks) / 1e9


def stroke_points(left, top, row):
    y = top + row * 16 + 8
    return [(left + x, y) for x in range(4, 512, 8)]


def stroke_test(session, rate):
    session.click_palette(PAINT_ENTRIES[rate])
    time.sleep(0.2)
    colour = session.colour_field(0)
    for row in ROWS:
        session.drag(stroke_points(session.canvas_x, session.canvas_y, row), rate)
        time.sleep(0.2)
    shot = session.shot()
    unpainted = sum(1 for row in ROWS for cx in range(32)
                    if session.canvas_pixel(cx * 16 + 8, row * 16 + 8, shot) != colour)
    return unpainted, 32 * len(ROWS)


def received_movements(session, references, mode, title, rate):
    """Movements a reference widget received of those the strokes sent, and the crossed cells
    that no received movement fell in."""
    log_path = os.path.join(session.workdir, mode + ".log")
    with open(log_path, "w") as log:
        process = subprocess.Popen([references, mode], env=session.env, stderr=log)
        window = session.find_window("^" + title + "$")
        time.sleep(0.3)
        x, y, _, _ = session.geometry(window)
        sent = 0
        for row in ROWS:
            points = stroke_points(x, y, row)
            session.drag(points, rate)
            sent += len(points) - 1  # the first point is where the button went down
            time.sleep(0.2)
        process.kill()
        process.wait()
    reports = [line.split() for line in open(log_path) if line.startswith("movements")]
    received = sum(int(words[1]) for words in reports)
    missed = sum(32 - int(words[3]) for words in reports)
    return received, sent, missed


# Other paint programs, measured the same way when installed (apt-get install mtpaint grafx2):
# name, command, window title, the canvas's offset in the window, 16-pixel rows it shows, and
# whether a splash box must be dismissed (with Escape) first.
OTHER_PAINTERS = (
    ("mtPaint", ["mtpaint"], "^mtPaint .*", (92, 98), 16, False),
    ("GrafX2", ["grafx2"], "^GrafX2$", (8, 6), 20, True),
)
ESCAPE_KEYCODE = 9


def cpu_per_move(session, process, left, top, moves=4000, rate=1000, rows=24, scale=1):
    """The movements cross the same cells at every scale: canvas pixels times the scale."""
    points = [(left + scale * (4 + 8 * (k % 64)), top + scale * (8 + 16 * ((k // 64) % rows)))
              for k in range(moves)]
    session.fake_move(*points[-1])
    time.sleep(0.5)
    before = session.cpu_seconds(process)
    session.sweep(points, rate)
    time.sleep(0.5)
    return (session.cpu_seconds(process) - before) / moves


def other_painters_cpu(session):
    """CPU per movement of each other paint program that is installed, over its canvas."""
    found = {}
    for name, command, title, (dx, dy), rows, splash in OTHER_PAINTERS:
        if not shutil.which(command[0]):
            continue
        process = subprocess.Popen(command, env=session.env, cwd=session.workdir,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        x, y, _, _ = session.geometry(session.find_window(title))
        time.sleep(1.5)
        if splash:
            session.fake_move(x + dx + 200, y + dy + 200)
            for press in (True, False):
                xtest.fake_input(session.x, X.KeyPress if press else X.KeyRelease,
                                 detail=ESCAPE_KEYCODE)
            session.x.sync()
            time.sleep(0.5)
        found[name] = cpu_per_move(session, process, x + dx, y + dy, rows=rows)
        process.kill()
        process.wait()
    return found


def start_painter(session, binary, scale=1):
    """The painter at a scale factor, and the screen position of its canvas's top-left."""
    process = subprocess.Popen([binary], env=dict(session.env, QT_SCALE_FACTOR=str(scale)),
                               cwd=session.workdir, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    wx, wy, _, _ = session.geometry(session.find_window("^Tessary painter 0.9c$"))
    left = wx + 30 * scale

    def top_of_box():  # the cursor box outlines cell (0, 0) in white at start
        shot = session.shot()
        return next((y for y in range(wy, wy + 100 * scale)
                     if shot.pixel(left, y) == (255, 255, 255)), None)
    return process, left, wait_until(top_of_box, "the canvas with its cursor box")


def painter_cpu(session, binary, scale=1):
    process, left, top = start_painter(session, binary, scale)
    cpu = cpu_per_move(session, process, left, top, scale=scale)
    process.kill()
    process.wait()
    return cpu


def reference_cpu(session, references, mode, title):
    process, window = start_reference(session, references, mode, title)
    x, y, _, _ = session.geometry(window)
    cpu = cpu_per_move(session, process, x, y)
    process.kill()
    process.wait()
    return cpu


def spread(values, unit=1e6):
    """Median and range of values, in microseconds."""
    return (f"{statistics.median(values) * unit:.0f} "
            f"[{min(values) * unit:.0f}-{max(values) * unit:.0f}]")


def ratios(numerators, denominators):
    """The ratio of medians and the range of the ratios of one round each."""
    each = [n / d for n, d in zip(numerators, denominators)]
    return (f"{statistics.median(numerators) / statistics.median(denominators):.2f} "
            f"[{min(each):.2f}-{max(each):.2f}]")


# Room for the window at scale 3.
HIDPI_SCREEN = (2048, 1536)
SCALES = (1, 2, 3)


def hidpi_cpu(painters, workdir, rounds):
    """CPU per movement of each painter at each scale, in alternating rounds in one Xvfb."""
    session = Session(painters[0][1], workdir, os.path.join(workdir, "art-hidpi"),
                      screen_size=HIDPI_SCREEN)
    found = {(name, scale): [] for name, _ in painters for scale in SCALES}
    try:
        for _ in range(rounds):
            for scale in SCALES:
                for name, binary in painters:
                    found[name, scale].append(painter_cpu(session, binary, scale))
    finally:
        session.close()
    for name, _ in painters:
        for scale in SCALES[1:]:
            print(f"CPU per movement at scale {scale} / scale 1, {name}: "
                  f"{ratios(found[name, scale], found[name, 1])} "
                  f"({spread(found[name, scale])} / {spread(found[name, 1])} us)")


def start_reference(session, references, mode, title):
    process = subprocess.Popen([references, mode], env=session.env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    window = session.find_window("^" + title + "$")
    return process, window


def shown_window(session, title):
    """The shown top-level window with this title, or None, asked of the server directly: a
    helper process started on every look would cost more than the starts it times."""
    for child in session.root.query_tree().children:
        try:
            if (child.get_attributes().map_state == X.IsViewable
                    and child.get_wm_name() == title):
                return child
        except XError:  # gone between the listing and the look
            continue
    return None


def first_frame_seconds(session, command, title, painted):
    """Wall time from starting command to the first frame of its window, looked for every half
    millisecond in a few pixels of the window; and the process's peak resident memory then.
    painted(window, width, height) says whether the frame is there."""
    start = time.perf_counter()
    process = subprocess.Popen(command, env=session.env, cwd=session.workdir,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    found = {}

    def shown():
        try:
            if "window" not in found:
                window = shown_window(session, title)
                if not window:
                    return False
                found["window"] = window
                found["size"] = window.get_geometry()
            size = found["size"]
            return painted(found["window"], size.width, size.height)
        except XError:  # unmapped again while being looked at
            found.clear()
            return False
    wait_until(shown, "the first frame", interval=0.0005)
    elapsed = time.perf_counter() - start
    peak = int([line for line in open(f"/proc/{process.pid}/status")
                if line.startswith("VmHWM")][0].split()[1])
    process.kill()
    process.wait()
    return elapsed, peak


def pixels_of(window, x, y, width, height):
    """RGB triples of a small area of a window, row by row."""
    data = window.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF).data
    return [(data[i + 2], data[i + 1], data[i]) for i in range(0, len(data), 4)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--painter", required=True)
    parser.add_argument("--references", required=True)
    parser.add_argument("--starts", type=int, default=7)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--before", help="an earlier build of the painter, measured beside it")
    args = parser.parse_args()
    args.references = os.path.abspath(args.references)
    painters = [("painter", os.path.abspath(args.painter))]
    if args.before:
        painters.append(("before", os.path.abspath(args.before)))
    with tempfile.TemporaryDirectory(prefix="painter-bench-") as workdir:
        session = Session(os.path.abspath(args.painter), workdir, os.path.join(workdir, "art"))
        try:
            session.start()
            for rate in (1000, 2000):
                unpainted, crossed = stroke_test(session, rate)
                print(f"stroke at {rate} steps/s: {unpainted} of {crossed} crossed cells unpainted "
                      f"({100 * unpainted / crossed:.1f}%)")
            for rate in (1000, 2000):
                for mode, title in (("counter", "Counter"), ("canvas", "Minimal canvas")):
                    received, sent, missed = received_movements(session, args.references, mode,
                                                                title, rate)
                    print(f"  {title.lower()} at {rate} steps/s received {received} of {sent} "
                          f"movements ({100 * received / sent:.1f}%); {missed} of 160 crossed "
                          f"cells got none ({100 * missed / 160:.1f}%)")
            session.process.kill()
            session.process.wait()

            # Alternating rounds, so that all see the same machine.
            cpu = {name: [] for name, _ in painters}
            counter_cpu, minimal_cpu = [], []
            for _ in range(args.rounds):
                for name, binary in painters:
                    cpu[name].append(painter_cpu(session, binary))
                counter_cpu.append(reference_cpu(session, args.references, "counter", "Counter"))
                minimal_cpu.append(reference_cpu(session, args.references, "canvas",
                                                 "Minimal canvas"))
            print(f"CPU per movement (median [range] of {args.rounds} rounds, us): counter "
                  f"{spread(counter_cpu)}, minimal canvas {spread(minimal_cpu)}")
            for name, _ in painters:
                print(f"  {name} {spread(cpu[name])}: {ratios(cpu[name], counter_cpu)} x the "
                      f"counter, {ratios(cpu[name], minimal_cpu)} x the minimal canvas")
            if args.before:
                print(f"  painter / before: {ratios(cpu['painter'], cpu['before'])}")
            painter_cpu_median = statistics.median(cpu["painter"])
            for name, other in other_painters_cpu(session).items():
                print(f"  {name}: {other * 1e6:.0f} us, "
                      f"{other / statistics.median(minimal_cpu):.2f}x the minimal "
                      f"canvas (the painter {painter_cpu_median / other:.2f}x it)")

            def painter_painted(window, width, height):
                """The toolbar's first drawing, white, is on the screen."""
                return (255, 255, 255) in pixels_of(window, 30, 15, 1, 25)

            def reference_painted(window, width, height):
                """The reference window has painted its background over the black."""
                return pixels_of(window, width // 2, height // 2, 1, 1)[0] != (0, 0, 0)

            def parts_painted(window, width, height):
                """The parts window's first toolbar drawing, white, is on the screen."""
                return (255, 255, 255) in pixels_of(window, 14, 15, 1, 25)

            starts = {name: [] for name, _ in painters}
            empty_starts, menus_starts, parts_starts = [], [], []
            for _ in range(args.starts):  # interleaved, so that all see the same machine
                for name, binary in painters:
                    starts[name].append(first_frame_seconds(session, [binary], TITLE,
                                                            painter_painted))
                empty_starts.append(first_frame_seconds(session, [args.references, "empty"],
                                                        "Empty window", reference_painted))
                menus_starts.append(first_frame_seconds(session, [args.references, "menus"],
                                                        "Menus window", reference_painted))
                parts_starts.append(first_frame_seconds(session, [args.references, "parts"],
                                                        "Parts window", parts_painted))
            e_time = statistics.median(t for t, _ in empty_starts)
            e_peak = max(m for _, m in empty_starts)
            m_time = statistics.median(t for t, _ in menus_starts)
            m_peak = max(m for _, m in menus_starts)
            print(f"start-up to the first painted frame: empty main window {e_time * 1000:.0f} ms, "
                  f"{e_peak / 1024:.1f} MB; the empty window with menu titles and a status text "
                  f"{m_time * 1000:.0f} ms ({m_time / e_time:.2f}x), {m_peak / 1024:.1f} MB "
                  f"({(m_peak - e_peak) / 1024:+.1f} MB)")
            w_time = statistics.median(t for t, _ in parts_starts)
            print(f"  the window with the painter's parts and no core {w_time * 1000:.0f} ms "
                  f"({w_time / m_time:.2f}x the window with the same texts)")
            for name, _ in painters:
                p_time = statistics.median(t for t, _ in starts[name])
                p_peak = max(m for _, m in starts[name])
                print(f"  {name}: {p_time * 1000:.0f} ms, {p_time / m_time:.2f}x the window with "
                      f"the same texts, {p_time / w_time:.2f}x the window with its parts, "
                      f"{p_time / e_time:.2f}x the empty window; peak resident "
                      f"memory {p_peak / 1024:.1f} MB ({(p_peak - m_peak) / 1024:+.1f} MB beside "
                      f"the window with the same texts, {(p_peak - e_peak) / 1024:+.1f} MB beside "
                      f"the empty window)")
        finally:
            session.process = None
            session.close()
        hidpi_cpu(painters, workdir, args.rounds)


if __name__ == "__main__":
    sys.exit(main())
