"""A person's work with the painter, one journey per run:
    journeys.py JOURNEY --binary PATH --artifacts DIR
Exits 0 when the journey holds; on failure a screenshot is kept in DIR."""

import argparse
import os
import signal
import subprocess
import sys
import tempfile
import time

from painter import SCREEN_SIZE, check, run_in_fresh_folder, wait_until

BLACK, WHITE, GRID = (0, 0, 0), (255, 255, 255), (127, 127, 127)

# Attribute byte of each palette entry, and the ZX colour rule: the oracle for the swatches,
# stated apart from the code. The tests' only full copy of the palette; the others take rows.
ATTRIBUTES = [
    0x00, 0x40, 0x07, 0x0E, 0x15, 0x1C, 0x47, 0x4E, 0x55, 0x5C, 0x3F, 0x7F,
    0x02, 0x42, 0x12, 0x52, 0x17, 0x1E, 0x57, 0x5E, 0x56, 0x16, 0x06, 0x14,
    0x46, 0x54, 0x36, 0x37, 0x76, 0x77, 0x26, 0x66, 0x04, 0x44, 0x24, 0x64,
    0x27, 0x2E, 0x67, 0x6E, 0x65, 0x25, 0x05, 0x0C, 0x45, 0x4C, 0x2D, 0x2F,
    0x6D, 0x6F, 0x0D, 0x4D, 0x01, 0x41, 0x09, 0x49, 0x0F, 0x1D, 0x4F, 0x5D,
    0x4B, 0x0B, 0x03, 0x0A, 0x43, 0x4A, 0x1B, 0x1F, 0x5B, 0x5F, 0x13, 0x53,
]


def zx_colour(code):
    level = 255 if code & 0x40 else 192
    return (level if code & 2 else 0, level if code & 4 else 0, level if code & 1 else 0)


def ink(entry):
    return zx_colour(ATTRIBUTES[entry] & 0x47)


def paper(entry):
    a = ATTRIBUTES[entry]
    return zx_colour((a & 0x40) | ((a & 0x38) >> 3))


def mixed(entry):
    return tuple((i + p) // 2 for i, p in zip(ink(entry), paper(entry)))


def cell_centre(x, y):
    return x * 16 + 8, y * 16 + 8


def cell_colour(painter, x, y, shot=None):
    """The colour inside a cell, clear of the cursor box's outline."""
    return painter.canvas_pixel(x * 16 + 5, y * 16 + 5, shot)


def wait_cell(painter, x, y, colour, what):
    painter.wait_canvas_pixel(x * 16 + 5, y * 16 + 5, colour, what)


def without_boxes(canvas, cells):
    """The canvas rows with the cells a cursor box may stand on blanked out."""
    rows = [list(row) for row in canvas]
    for bx, by in cells:
        for y in range(by * 16, by * 16 + 16):
            for x in range(bx * 16, bx * 16 + 16):
                rows[y][x] = None
    return rows


def read_rgb_image(path):
    """Decodes a PNG or BMP with ImageMagick into rows of RGB triples."""
    data = subprocess.run(["/usr/bin/convert", path, "-depth", "8", "rgb:-"], capture_output=True,
                          check=True, timeout=30).stdout
    check(len(data) == 512 * 384 * 3, f"{path} decodes to {len(data)} bytes")
    return [[tuple(data[(y * 512 + x) * 3:(y * 512 + x) * 3 + 3]) for x in range(512)]
            for y in range(384)]


def same_except_box(image, canvas, *box_cells):
    a, b = without_boxes(image, box_cells), without_boxes(canvas, box_cells)
    return a == b


def choose_left(painter, entry):
    painter.click_palette(entry)
    wait_until(lambda: painter.colour_field(0) == mixed(entry), f"left colour {entry}")


def choose_right(painter, entry):
    painter.click_palette(entry, button=3)
    wait_until(lambda: painter.colour_field(1) == mixed(entry), f"right colour {entry}")


# Toolbar buttons from the top.
LINE, CIRCLE, PICK, PEN, FILL, UNDO, VIEW_ZX, VIEW_TSY = range(8)
# Menus and their items, separators not counted.
FILE_MENU, VIEW_MENU, DRAW_MENU = range(3)
SAVE_PATTERNS = ["tsy", "atr", "scr", "bmp", "png", "tap"]
SAVE_SIZES = {"tsy": 768, "atr": 768, "scr": 6912, "bmp": 589878, "tap": 944}


def file_dialog(painter, title, name, pattern):
    """Types name into the real Qt file dialog, picks the pattern-th file type and accepts."""
    painter.focus_dialog(title)
    painter.key("ctrl+a")
    painter.xdotool("type", "--delay", "5", name)
    painter.key("Tab")  # from the file name to the file type box
    painter.key("Home")
    for _ in range(pattern):
        painter.key("Down")
    painter.key("Return")
    wait_until(lambda: not painter.window_exists("^" + title + "$"), "the dialog to close")


def save_as(painter, name, pattern):
    painter.window_key("ctrl+s")
    file_dialog(painter, "Please choose file to save", name, pattern)
    path = os.path.join(painter.workdir, name + "." + SAVE_PATTERNS[pattern])
    expected = SAVE_SIZES.get(SAVE_PATTERNS[pattern])
    wait_until(lambda: os.path.exists(path) and (expected is None or os.path.getsize(path) == expected)
               and os.path.getsize(path) > 0, f"{path} to be written")
    return path


def open_file(painter, name, pattern):
    painter.window_key("ctrl+o")
    file_dialog(painter, "Please choose file to load", name, pattern)


def dismiss_message(painter, title):
    painter.focus_dialog(title)
    painter.key("Return")
    wait_until(lambda: not painter.window_exists("^" + title + "$"), f"the {title} box to close")


# --- journeys ------------------------------------------------------------------------------

def journey_start(painter):
    check(painter.window_size == (640, 480), f"inner size {painter.window_size}")
    hints = painter.size_hints(painter.window)
    check(hints == (640, 480, 640, 480), f"size hints {hints}: the window must not resize")
    shot = painter.shot()
    canvas = painter.canvas(shot)
    for y in range(384):
        for x in range(512):
            on_box = x < 16 and y < 16 and (x in (0, 15) or y in (0, 15))
            check(canvas[y][x] == (WHITE if on_box else BLACK), f"start canvas pixel ({x}, {y})")
    for entry in range(72):
        x, y = painter.palette_centre(entry)
        check(shot.pixel(x, y) == mixed(entry), f"palette button {entry + 1} shows {shot.pixel(x, y)}")
    check(painter.colour_field(0, shot) == BLACK and painter.colour_field(1, shot) == BLACK,
          "both colour fields show swatch 0")


def journey_colours(painter):
    choose_left(painter, 20)
    choose_right(painter, 40)
    shot = painter.shot()
    check(painter.colour_field(0, shot) == (255, 127, 0), "left field shows entry 20")
    check(painter.colour_field(1, shot) == (0, 255, 127), "right field shows entry 40")
    # The colour tooltip over the fields: one text over field 0, another over field 1, none
    # past them.
    painter.move(*painter.status_bar_point(8))
    left_tip = wait_until(painter.popup_image, "the tooltip over field 0")
    painter.save_shot("tooltip-left")
    painter.move(*painter.status_bar_point(24))
    wait_until(lambda: painter.popup_image() not in (None, left_tip), "the tooltip over field 1")
    painter.move(*painter.status_bar_point(300))
    wait_until(lambda: not painter.popups(), "no tooltip past field 1")
    # Crossing onto the first column of the next field keeps the text, and a rest there shows
    # it again for its whole second, whichever field is under the pointer. Crossing half a
    # second after the tip appeared, it can last past 1.25 s from its first showing only if the
    # rest showed it again (a slow machine only makes it last longer).
    for before, after in ((8, 16), (24, 32)):
        painter.move(*painter.status_bar_point(before))
        wait_until(painter.popup_image, f"the tooltip at x = {before}")
        appeared = time.monotonic()
        time.sleep(0.5)
        painter.move(*painter.status_bar_point(after))
        wait_until(lambda: not painter.popups(), f"the tooltip at x = {after} to time out",
                   timeout=5)
        check(time.monotonic() - appeared > 1.25,
              f"the rest at x = {after} did not show the tooltip again")


def journey_pen(painter):
    choose_left(painter, 11)
    choose_right(painter, 12)
    painter.press_canvas(*cell_centre(2, 2))
    # A slow stroke: each cell shows its paint before the pointer moves on.
    for x in (3, 4, 5):
        painter.move_canvas(*cell_centre(x, 2))
        wait_cell(painter, x, 2, WHITE, f"the stroke to reach cell ({x}, 2)")
    painter.release()
    painter.press_canvas(*cell_centre(2, 6), button=3)
    painter.move_canvas(*cell_centre(3, 7))
    painter.release(3)
    painter.click_canvas(*cell_centre(9, 9))
    painter.click_canvas(*cell_centre(10, 9), button=3)
    painter.move_canvas(*cell_centre(20, 20))
    wait_cell(painter, 10, 9, mixed(12), "the right click")
    shot = painter.shot()
    # A press alone paints nothing: the cells are those of the moves and the clicks.
    for cell in [(3, 2), (4, 2), (5, 2), (9, 9)]:
        check(cell_colour(painter, *cell, shot) == WHITE, f"cell {cell} painted with the left colour")
    for cell in [(3, 7), (10, 9)]:
        check(cell_colour(painter, *cell, shot) == mixed(12), f"cell {cell} painted with the right colour")
    for cell in [(2, 2), (2, 6), (6, 2), (3, 6), (2, 7), (20, 20)]:
        check(cell_colour(painter, *cell, shot) == BLACK, f"cell {cell} left alone")


def journey_fast_stroke(painter):
    # Fast mice report 1000 movements a second and more; every one reaches the pen, however
    # many queue up while the painter draws, so a quick stroke leaves no cell out.
    for rate, entry, rows in ((1000, 14, (2, 6, 10, 14, 18)), (2000, 15, (4, 8, 12, 16, 20))):
        choose_left(painter, entry)
        for row in rows:
            y = painter.canvas_y + row * 16 + 8
            painter.drag([(painter.canvas_x + x, y) for x in range(4, 512, 8)], rate)
        wait_cell(painter, 31, rows[-1], ink(entry), f"the {rate} steps/s strokes to be drawn")
        shot = painter.shot()
        unpainted = [(x, row) for row in rows for x in range(32)
                     if cell_colour(painter, x, row, shot) != ink(entry)]
        check(not unpainted, f"at {rate} steps/s these crossed cells stayed unpainted: {unpainted}")


def main_thread_sleeps(painter):
    """The times the painter's main thread has gone to sleep of its own accord."""
    pid = painter.process.pid
    with open(f"/proc/{pid}/task/{pid}/status") as status:
        return next(int(line.split()[1]) for line in status
                    if line.startswith("voluntary_ctxt_switches"))


def journey_frame_waits(painter):
    # A movement after a still frame is shown at once, and the frame after it finds nothing
    # more to show: the main thread sleeps twice a movement, waiting for the next event and
    # for the frame's end, never for the X server's answer in between.
    painter.move_canvas(8, 8)
    time.sleep(0.3)
    before, moves = main_thread_sleeps(painter), 100
    for k in range(moves):
        painter.fake_move(painter.canvas_x + 8 + 16 * (k % 32), painter.canvas_y + 8 + 16 * (k // 32))
        time.sleep(0.03)
    time.sleep(0.2)
    sleeps = (main_thread_sleeps(painter) - before) / moves
    check(sleeps < 2.5, f"the main thread slept {sleeps:.2f} times a movement")


def mirrored(offsets, centre):
    cx, cy = centre
    return {(cx + sx * x, cy + sy * y) for x, y in offsets for sx in (1, -1) for sy in (1, -1)}


def draw_save_and_undo(painter, tool, name, first, second, probe, expected):
    """First click, a preview, second click; the saved .tsy holds the shape; Ctrl+Z removes it."""
    painter.toolbar(tool)
    painter.click_canvas(*cell_centre(*first))
    painter.move_canvas(*cell_centre(*second))
    wait_cell(painter, *probe, WHITE, f"the {name} preview")
    painter.save_shot(f"{name}-preview")
    painter.click_canvas(*cell_centre(*second))
    path = save_as(painter, name, 0)
    painted = {(i % 32, i // 32) for i, b in enumerate(open(path, "rb").read()) if b == 11}
    check(painted == expected, f"saved {name} cells {sorted(painted)}")
    painter.window_key("ctrl+z")
    wait_cell(painter, *probe, BLACK, f"the undo of the {name}")


def journey_shapes(painter):
    choose_left(painter, 11)
    line = {(1, 1), (2, 1), (3, 2), (4, 2), (5, 3), (6, 3), (7, 4), (8, 4), (9, 5)}
    draw_save_and_undo(painter, LINE, "line", (1, 1), (9, 5), (5, 3), line)
    radius5 = [(5, 0), (0, 5), (4, 1), (1, 4), (4, 2), (2, 4), (3, 3)]
    draw_save_and_undo(painter, CIRCLE, "circle", (16, 12), (19, 16), (21, 12),
                       mirrored(radius5, (16, 12)))


def journey_fill(painter):
    choose_left(painter, 20)
    painter.toolbar(FILL)
    painter.click_canvas(*cell_centre(7, 7))
    painter.move_canvas(*cell_centre(30, 20))
    wait_cell(painter, 0, 23, mixed(20), "the fill")
    painter.wait_canvas_pixel(30 * 16, 20 * 16, WHITE, "the cursor box to follow the pointer")
    before = painter.canvas()
    painter.click_canvas(*cell_centre(30, 20))
    painter.find_window("^Fill$")
    painter.save_shot("fill-refused")
    dismiss_message(painter, "Fill")
    painter.toolbar(VIEW_TSY)  # a redraw, to see that the picture is unchanged
    painter.wait_canvas_pixel(0, 0, WHITE, "the redraw")
    check(same_except_box(painter.canvas(), before, (0, 0), (30, 20)), "a refused fill changes nothing")


def journey_views(painter):
    choose_left(painter, 3)
    painter.click_canvas(*cell_centre(4, 4))
    painter.toolbar(VIEW_TSY)
    wait_cell(painter, 4, 4, mixed(3), "the painted cell")
    mixed_canvas = painter.canvas()
    painter.toolbar(VIEW_ZX)
    wait_until(lambda: painter.canvas_pixel(64, 64) == paper(3), "the ZX view")
    shot = painter.shot()
    for dx in range(16):
        for dy in range(16):
            expected = ink(3) if (dx // 2 + dy // 2) % 2 else paper(3)
            check(painter.canvas_pixel(64 + dx, 64 + dy, shot) == expected, f"ZX chequer at ({dx}, {dy})")
    painter.toolbar(VIEW_TSY)
    wait_until(lambda: painter.canvas() == mixed_canvas, "the mixed view to come back unchanged")
    painter.menu(VIEW_MENU, 2)  # Grid
    wait_until(lambda: painter.canvas_pixel(96, 370) == GRID, "the grid")
    shot = painter.shot()
    check(painter.canvas_pixel(100, 370, shot) != GRID and painter.canvas_pixel(511, 383, shot) == BLACK,
          "the grid marks only the top and left edge of each cell")
    painter.menu(VIEW_MENU, 2)
    wait_until(lambda: painter.canvas() == mixed_canvas, "the grid toggled twice to leave the canvas as it was")


def journey_files(painter):
    choose_left(painter, 57)
    painter.click_canvas(*cell_centre(0, 5))
    choose_left(painter, 3)
    painter.click_canvas(*cell_centre(31, 23))
    painter.click_canvas(*cell_centre(12, 8))
    painter.toolbar(VIEW_ZX)  # a command: the box goes to cell (0, 0)
    wait_cell(painter, 12, 8, paper(3), "the ZX view")
    zx_canvas = painter.canvas()
    paths = {ext: save_as(painter, "pic", k) for k, ext in enumerate(SAVE_PATTERNS)}
    check(same_except_box(read_rgb_image(paths["png"]), zx_canvas, (0, 0)), "the PNG shows the ZX canvas")
    check(same_except_box(read_rgb_image(paths["bmp"]), zx_canvas, (0, 0)), "the BMP shows the ZX canvas")
    painter.toolbar(VIEW_TSY)
    wait_cell(painter, 12, 8, mixed(3), "the mixed view")
    mixed_canvas = painter.canvas()
    png = save_as(painter, "mixed", 4)
    check(same_except_box(read_rgb_image(png), mixed_canvas, (0, 0)), "the PNG shows the mixed canvas")
    cells = open(paths["tsy"], "rb").read()
    check(cells[5 * 32] == 57 and cells[8 * 32 + 12] == 3 and cells[767] == 3, "the .tsy cells")
    attributes = open(paths["atr"], "rb").read()
    check(attributes[8 * 32 + 12] == 0x0E, "the .atr bytes")
    check(open(paths["scr"], "rb").read()[6144:] == attributes, "the .scr attributes")
    check(open(paths["tap"], "rb").read()[175:943] == attributes, "the .tap attributes")

    for name, pattern in (("pic.tsy", 0), ("pic.atr", 1)):
        choose_left(painter, 0)
        painter.window_key("ctrl+n")
        wait_cell(painter, 12, 8, BLACK, "New")
        open_file(painter, name, pattern)
        wait_cell(painter, 12, 8, mixed(3), f"{name} to load")
        check(same_except_box(painter.canvas(), mixed_canvas, (0, 0)), f"{name} shows the picture")

    # A file with a second name is rewritten in place (by a child process of the window's):
    # both names see the new picture, and nothing else is left.
    linked = os.path.join(painter.workdir, "linked.bmp")
    with open(linked, "wb") as old:
        old.write(bytes(1000))
    os.link(linked, os.path.join(painter.workdir, "linked-too.bmp"))
    before = set(os.listdir(painter.workdir))
    save_as(painter, "linked", 3)
    check(open(linked, "rb").read() == open(os.path.join(painter.workdir, "linked-too.bmp"),
                                            "rb").read() and os.path.getsize(linked) == SAVE_SIZES["bmp"],
          "both names of the linked file hold the new BMP")
    # The new content is whole before the kept copy goes, so the folder is waited for.
    wait_until(lambda: set(os.listdir(painter.workdir)) == before,
               f"the rewrite in place to leave nothing behind, not "
               f"{sorted(set(os.listdir(painter.workdir)) - before)}")

    with open(os.path.join(painter.workdir, "short.tsy"), "wb") as short:
        short.write(bytes(767))
    open_file(painter, "short.tsy", 0)
    painter.find_window("^File size$")
    painter.save_shot("wrong-size")
    dismiss_message(painter, "File size")


def journey_completion(painter):
    """A name the file dialog completed leaves no list behind to swallow the next click."""
    save_as(painter, "landscape", 1)  # the Save dialog now lists .atr files
    save_as(painter, "landscape", 0)  # and Open lists .tsy files
    save_as(painter, "landscape", 1)
    for key, title, entry in (("ctrl+s", "Please choose file to save", 20),
                              ("ctrl+o", "Please choose file to load", 30)):
        painter.window_key(key)
        painter.focus_dialog(title)
        painter.key("ctrl+a")
        painter.xdotool("type", "--delay", "150", "lan")  # a person's speed: the list shows
        wait_until(painter.popups, "the completion list")
        painter.key("Return")
        if painter.window_exists("^" + title + "$"):  # that Return only took the completion
            painter.key("Return")
        wait_until(lambda: not painter.window_exists("^" + title + "$"), "the dialog to close")
        if painter.window_exists("^File (size|open|error)$"):
            dismiss_message(painter, painter.xdotool("getwindowname", str(painter.find_window(
                "^File (size|open|error)$"))).strip())
        check(not painter.popups(), f"nothing of the {title!r} dialog stays on the screen")
        choose_left(painter, entry)  # the first click after the dialog does what it says


def quit_with(painter, how):
    choose_left(painter, 11)
    painter.click_canvas(*cell_centre(3, 3))  # an unsaved edit
    painter.toolbar(LINE)
    painter.click_canvas(*cell_centre(5, 5))
    painter.move_canvas(*cell_centre(9, 9))  # a pending line
    wait_cell(painter, 7, 7, WHITE, "the line preview")
    how(painter)
    code = painter.wait_for_exit()
    check(code == 0, f"exit code {code}")


def journey_placement(painter):
    """Under a window manager the whole frame is centred, not the inner area."""
    extents = wait_until(lambda: painter.frame_extents(painter.window), "the frame extents")
    left, right, top, bottom = extents
    screen_width, screen_height = SCREEN_SIZE
    outer = (640 + left + right, 480 + top + bottom)
    expected = ((screen_width - outer[0]) // 2, (screen_height - outer[1]) // 2)

    def frame_origin():
        x, y, _, _ = painter.geometry(painter.window)
        return x - left, y - top

    wait_until(lambda: frame_origin() == expected,
               f"the frame {outer} at {expected}, not at {frame_origin()}", timeout=3)


def journey_arguments(painter):
    """Qt's own options on the command line change nothing: the program reads no arguments."""
    painter.window_key("ctrl+q")
    painter.wait_for_exit()
    painter.start(args=["-reverse", "-qwindowtitle", "X", "-qwindowgeometry", "300x200+5+5",
                        "picture.tsy"])
    screen_width, screen_height = SCREEN_SIZE
    expected = ((screen_width - 640) // 2, (screen_height - 480) // 2, 640, 480)
    check(painter.geometry(painter.window) == expected,
          f"geometry {painter.geometry(painter.window)}, not {expected}")
    file_title = painter.menu_titles[FILE_MENU]
    check(file_title[0] - painter.window_x < 40, f"the File menu at {file_title}: mirrored")


def journey_settings(painter):
    """Nothing is kept between runs: both dialogs leave the home folder as empty as it was."""
    home = tempfile.mkdtemp(prefix="home-")
    painter.window_key("ctrl+q")
    painter.wait_for_exit()
    painter.start(env={"HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config")})
    painter.window_key("ctrl+o")
    painter.focus_dialog("Please choose file to load")
    painter.key("Escape")
    wait_until(lambda: not painter.window_exists("^Please choose file to load$"), "Open to close")
    save_as(painter, "kept", 0)
    open_file(painter, "kept.tsy", 0)
    painter.window_key("ctrl+q")
    check(painter.wait_for_exit() == 0, "the painter quits")
    left = [os.path.join(d, f) for d, dirs, files in os.walk(home) for f in files + dirs]
    check(not left, f"written outside the saved file: {left}")
    os.rmdir(home)


def journey_size_limit(painter):
    """Under a file-size limit a save too big for it fails and says so; nothing is lost."""
    painter.window_key("ctrl+q")
    painter.wait_for_exit()
    painter.start(wrapper=["prlimit", "--fsize=100000"])
    old = os.path.join(painter.workdir, "old.bmp")
    with open(old, "wb") as f:
        f.write(b"old picture")
    painter.window_key("ctrl+s")
    file_dialog(painter, "Please choose file to save", "old", SAVE_PATTERNS.index("bmp"))
    painter.find_window("^File error$")
    dismiss_message(painter, "File error")
    check(painter.process.poll() is None, f"the painter ended with {painter.process.poll()}")
    check(open(old, "rb").read() == b"old picture", "the old file stays")
    check(sorted(os.listdir(painter.workdir)) == ["old.bmp"],
          f"left behind: {os.listdir(painter.workdir)}")
    save_as(painter, "small", SAVE_PATTERNS.index("tsy"))  # a save within the limit works


def journey_display_lost(painter):
    """Losing the display ends the painter with exit code 0: the window killed by the X
    server, and then the X server itself gone."""
    painter.x.create_resource_object("window", painter.window).kill_client()
    painter.x.sync()
    check(painter.wait_for_exit() == 0, "exit code after the window was killed")
    painter.start()
    painter.xvfb.kill()
    check(painter.wait_for_exit() == 0, "exit code after the X server went")


def journey_quit(painter):
    quit_with(painter, lambda p: p.window_key("ctrl+q"))
    painter.start()
    quit_with(painter, lambda p: p.menu(FILE_MENU, 3))
    painter.start()
    quit_with(painter, lambda p: p.request_close())


def swatch_framed(painter, entry, shot=None):
    """The keyboard's focus frame on a palette button: white around black."""
    x, y = painter.palette_centre(entry)
    shot = shot or painter.shot()
    return shot.pixel(x - 8, y - 8) == WHITE and shot.pixel(x - 7, y - 7) == BLACK


def keys_dialog(painter, title, name):
    """Types a name into a file dialog of the default file type and accepts, by keys alone."""
    painter.focus_dialog_by_keys(title)
    painter.key("ctrl+a")
    painter.xdotool("type", "--delay", "5", name)
    painter.key("Return")
    wait_until(lambda: not painter.window_exists("^" + title + "$"), "the dialog to close")


def draw_menu_marks(painter):
    """The Draw menu as it shows now, opened and closed by keys: its marks tell the tool."""
    image = painter.open_menu_by_keys(DRAW_MENU)
    painter.key("Escape")
    wait_until(lambda: not painter.popups(), "the Draw menu to close")
    painter.key("Escape")  # from the menu bar back to the control that had the keys
    return image


def journey_keyboard(painter):
    """Everything but the canvas without a pointer: the commands from the menus and the
    toolbar, both colours from the palette, a Save of what the status fields show."""
    painter.window_key("ctrl+q")
    painter.wait_for_exit()
    painter.fake_move(0, 0)  # away from where the window opens, and then never moved
    painter.start()
    canvas_at_start = painter.canvas()

    # The strip: the arrows walk it, framing the button they reach, Enter takes the left
    # colour and Shift+Enter the right one.
    painter.window_key("Right", "Right", "Right")
    wait_until(lambda: swatch_framed(painter, 3), "the frame on palette button 4")
    check(not swatch_framed(painter, 0), "the frame left palette button 1")
    painter.key("Return")
    wait_until(lambda: painter.colour_field(0) == mixed(3), "left colour 3 from the keyboard")
    painter.key("Down", "Right", "Right", "shift+Return")
    wait_until(lambda: painter.colour_field(1) == mixed(41), "right colour 41 from the keyboard")
    check(swatch_framed(painter, 41), "the frame on palette button 42")
    painter.save_shot("palette-focus")

    # Keys typed ahead of a busy painter: the second Escape comes while the first is closing
    # the menu, and still takes the keyboard from the menu bar back to the strip.
    painter.open_menu_by_keys(DRAW_MENU)
    painter.process.send_signal(signal.SIGSTOP)
    painter.key("Escape", "Escape", "Left")
    painter.process.send_signal(signal.SIGCONT)
    wait_until(lambda: swatch_framed(painter, 40), "Left after the menu's Escapes")
    painter.key("Right")
    wait_until(lambda: swatch_framed(painter, 41), "the frame back on palette button 42")

    # Every menu item: New fills with the left colour, the views and the grid show it.
    painter.menu_by_keys(FILE_MENU, 0)
    wait_cell(painter, 4, 4, mixed(3), "New in the left colour")
    painter.menu_by_keys(VIEW_MENU, 0)
    wait_until(lambda: painter.canvas_pixel(64, 64) == paper(3)
               and painter.canvas_pixel(66, 64) == ink(3), "the ZX view")
    painter.menu_by_keys(VIEW_MENU, 1)
    wait_cell(painter, 4, 4, mixed(3), "the mixed view")
    painter.menu_by_keys(VIEW_MENU, 2)
    wait_until(lambda: painter.canvas_pixel(96, 370) == GRID, "the grid")
    painter.menu_by_keys(VIEW_MENU, 2)
    wait_until(lambda: painter.canvas_pixel(96, 370) == mixed(3), "the grid gone")
    mixed_canvas = painter.canvas()
    painter.menu_by_keys(DRAW_MENU, 0)  # Undo, with nothing to undo
    marks = {}
    for item, tool in enumerate((PEN, PICK, LINE, FILL, CIRCLE), start=1):
        painter.menu_by_keys(DRAW_MENU, item)
        marks[tool] = draw_menu_marks(painter)
    check(len({str(image) for image in marks.values()}) == 5, "each tool item marks itself")
    check(painter.canvas() == mixed_canvas, "Undo and the tools leave the picture")

    # The toolbar: Tab from the strip to its first button and on, Space presses each.
    for button in (LINE, CIRCLE, PICK, PEN, FILL, UNDO, VIEW_ZX, VIEW_TSY):
        painter.key("Tab", "space")
        if button in marks:
            check(draw_menu_marks(painter) == marks[button], f"toolbar button {button} chose its tool")
        if button == VIEW_ZX:
            wait_until(lambda: painter.canvas_pixel(64, 64) == paper(3), "the ZX view's button")
            painter.save_shot("toolbar-focus")
    wait_until(lambda: painter.canvas() == mixed_canvas, "the mixed view's button")
    painter.key("Tab")  # past the last button, back into the strip where the arrows left it
    wait_until(lambda: swatch_framed(painter, 41), "the strip as the next Tab stop")

    # Save and Open by the menus; the status fields still show the colours chosen.
    painter.menu_by_keys(FILE_MENU, 2)
    keys_dialog(painter, "Please choose file to save", "keys")
    path = os.path.join(painter.workdir, "keys.tsy")
    wait_until(lambda: os.path.exists(path) and os.path.getsize(path) == 768, "keys.tsy")
    check(open(path, "rb").read() == bytes([3]) * 768, "the saved picture is all colour 3")
    shot = painter.shot()
    check(painter.colour_field(0, shot) == mixed(3) and painter.colour_field(1, shot) == mixed(41),
          "the status fields show the colours chosen")
    painter.window_key("Left", "Return")  # colour 40, and a New in it
    painter.menu_by_keys(FILE_MENU, 0)
    wait_cell(painter, 4, 4, mixed(40), "New in colour 40")
    painter.menu_by_keys(FILE_MENU, 1)
    keys_dialog(painter, "Please choose file to load", "keys.tsy")
    wait_cell(painter, 4, 4, mixed(3), "keys.tsy to load")

    # No pointer event reached the canvas: the cell field is as empty as at start.
    field = [painter.shot().pixel(*painter.status_bar_point(x)) for x in range(40, 190)]
    check(len(set(field)) == 1, "the cell field shows nothing")
    check(canvas_at_start != painter.canvas(), "the journey changed the picture")
    painter.menu_by_keys(FILE_MENU, 3)
    check(painter.wait_for_exit() == 0, "Quit from the menu by keys")


JOURNEYS = {name[len("journey_"):]: f for name, f in globals().items() if name.startswith("journey_")}
# Journeys that need a window manager's frames.
FRAMED = {"placement"}


def main():
    if sys.argv[1:] == ["--list"]:  # for the build, which makes a test of each
        print(";".join(JOURNEYS))
        return 0
    parser = argparse.ArgumentParser()
    parser.add_argument("journey", choices=sorted(JOURNEYS))
    parser.add_argument("--binary", required=True)
    parser.add_argument("--artifacts", required=True)
    args = parser.parse_args()

    def journey(painter):
        painter.start()
        JOURNEYS[args.journey](painter)
    artifacts = os.path.join(args.artifacts, args.journey)
    return run_in_fresh_folder(args.journey, args.binary, artifacts, journey,
                               window_manager=args.journey in FRAMED)


if __name__ == "__main__":
    sys.exit(main())
