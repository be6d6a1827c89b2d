#!/usr/bin/env python3
"""tessary-convert as a user runs it: its help and version, every type it writes checked with
pngcheck, ImageMagick and tzxlist and byte for byte against the Save command's own files
(save_driver), each view cell by cell against the guide's swatches, and its failures, which
name the file, end with a non-zero code and leave nothing partial behind.

  convert_test.py --binary tessary-convert [--driver save_driver]

Without save_driver (a sanitized build has none) the comparison with Save's files is left out.
"""
import argparse
import resource
import os
import shutil
import stat
import subprocess
import sys
import tempfile

SOURCE = os.path.realpath(os.path.join(os.path.dirname(__file__), "..", ".."))
SAMPLE = os.path.join(SOURCE, "packaging", "samples", "rainbow.tsy")
SWATCHES = os.path.join(SOURCE, "docs", "pictures", "swatches")
TYPES = ["tsy", "atr", "scr", "bmp", "png", "tap"]  # the Save dialog's order, save_driver's numbers
NOBODY = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"]


class Failed(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failed(what)


def run(command):
    return subprocess.run(command, capture_output=True, text=True, timeout=60)


def read(path):
    with open(path, "rb") as f:
        return f.read()


class Trials:
    def __init__(self, binary, driver, folder):
        self.binary = binary
        self.driver = driver
        self.folder = folder

    def path(self, name):
        return os.path.join(self.folder, name)

    def convert(self, *words, user=()):
        return run([*user, self.binary, *words])

    def listed(self):
        return sorted(os.listdir(self.folder))

    def empty(self):
        for name in os.listdir(self.folder):
            path = self.path(name)
            shutil.rmtree(path) if os.path.isdir(path) else os.unlink(path)

    def help_and_version(self):
        for flag in ["--help", "-h"]:
            done = self.convert(flag)
            check(done.returncode == 0 and done.stdout.startswith("Usage: tessary-convert [--view zx|mixed] IN OUT...")
                  and ".tsy .atr .scr .bmp .png .tap" in done.stdout and not done.stderr, f"{flag}: {done}")
        done = self.convert("--version")
        check(done.returncode == 0 and done.stdout == "tessary-convert 0.9c\n", f"--version: {done}")
        # What could not be printed is no success for a script that reads it.
        for flag in ["--help", "--version"]:
            with open("/dev/full", "w") as full:
                done = subprocess.run([self.binary, flag], stdout=full, stderr=subprocess.PIPE,
                                      text=True, timeout=60)
            check(done.returncode == 1, f"{flag} onto a full device ended with {done.returncode}")

    def wrong_use(self):
        shutil.copy(SAMPLE, self.path("in.tsy"))
        for words, said in [([], "no picture to open"), ([self.path("in.tsy")], "no file to save"),
                            (["--view", "blue", self.path("in.tsy"), self.path("out.png")], "--view takes zx or mixed"),
                            (["--view"], "--view takes zx or mixed"),
                            (["--colour", self.path("in.tsy"), self.path("out.png")], "unknown option --colour")]:
            done = self.convert(*words)
            check(done.returncode == 2 and done.stderr.startswith(f"tessary-convert: {said}\nUsage: ") and not done.stdout,
                  f"{words}: {done}")
        check(self.listed() == ["in.tsy"], f"a wrong command line wrote {self.listed()}")

    def same_bytes_as_save(self):
        # save_driver saves a picture of its seed in each type, as the window's Save does.
        for seed in [1, 2]:
            self.empty()
            for number, kind in enumerate(TYPES):
                done = run([self.driver, str(number), self.path(f"saved.{kind}"), str(seed)])
                check(done.returncode == 0, f"save_driver {kind}: {done}")
            outs = [self.path(f"out.{kind}") for kind in TYPES]
            done = self.convert(self.path("saved.tsy"), *outs)
            check(done.returncode == 0 and not done.stderr and not done.stdout, f"tsy to all: {done}")
            for kind in TYPES:
                check(read(self.path(f"out.{kind}")) == read(self.path(f"saved.{kind}")), f"seed {seed}: .{kind} differs from Save's")
            # An attribute picture keeps its attributes through each type that holds them.
            done = self.convert(self.path("saved.atr"), *[self.path(f"again.{k}") for k in ["atr", "scr", "tap"]])
            check(done.returncode == 0, f"atr: {done}")
            for kind in ["atr", "scr", "tap"]:
                check(read(self.path(f"again.{kind}")) == read(self.path(f"saved.{kind}")), f"atr to .{kind} differs")

    def tools_read_the_files(self):
        self.empty()
        outs = {kind: self.path(f"RAINBOW.{kind.upper()}") for kind in TYPES}
        done = self.convert(SAMPLE, *outs.values())
        check(done.returncode == 0, f"upper-case extensions: {done}")
        check(self.listed() == sorted(os.path.basename(p) for p in outs.values()), f"names kept as given: {self.listed()}")
        check(read(outs["TSY"] if "TSY" in outs else outs["tsy"]) == read(SAMPLE), "the .tsy is the sample")
        check(run(["pngcheck", "-q", outs["png"]]).returncode == 0, "pngcheck")
        for kind in ["png", "bmp"]:
            size = run(["identify", "-format", "%wx%h", outs[kind]]).stdout
            check(size == "512x384", f".{kind} is {size}")
        differing = run(["compare", "-metric", "AE", outs["png"], outs["bmp"], "null:"])
        check(differing.stderr.strip() == "0", f".png and .bmp differ in {differing.stderr} pixels")
        check(os.path.getsize(outs["scr"]) == 6912, "a .scr is 6912 bytes")
        listing = run(["tzxlist", outs["tap"]])
        check(listing.returncode == 0 and "Block #3" in listing.stdout and "Block #4" not in listing.stdout,
              f"tzxlist: {listing.stdout}{listing.stderr}")

    def views_show_the_swatches(self):
        self.empty()
        cells = read(SAMPLE)
        for view, swatch in [(None, "tsy"), ("mixed", "tsy"), ("zx", "zx")]:
            out = self.path(f"{view}.png")
            done = self.convert(*(["--view", view] if view else []), SAMPLE, out)
            check(done.returncode == 0, f"--view {view}: {done}")
            for cell in [0, 33, 100, 383, 500, 767]:
                x, y = cell % 32 * 16, cell // 32 * 16
                differing = run(["compare", "-metric", "AE", f"{out}[16x16+{x}+{y}]",
                                 os.path.join(SWATCHES, f"{swatch}-{cells[cell]:02d}.png"), "null:"])
                check(differing.stderr.strip() == "0", f"{view} cell {cell} is not the {swatch} swatch of {cells[cell]}")
        check(read(self.path("None.png")) == read(self.path("mixed.png")), "the mixed view is the one without --view")
        check(read(self.path("zx.png")) != read(self.path("mixed.png")), "the views look alike")

    def failures_write_nothing(self):
        self.empty()
        with open(self.path("short.tsy"), "wb") as f:
            f.write(bytes(767))
        with open(self.path("bad.tsy"), "wb") as f:
            f.write(bytes([3] * 700 + [72] + [3] * 67))
        shutil.copy(SAMPLE, self.path("pic.png"))
        shutil.copy(SAMPLE, self.path("in.tsy"))
        before = self.listed()
        out = self.path("out.png")
        for words, said in [
            ([self.path("missing.tsy"), out], [f"{self.path('missing.tsy')}: File size: Wrong size!"]),
            ([self.path("short.tsy"), out], [f"{self.path('short.tsy')}: File size: Wrong size!"]),
            ([self.path("bad.tsy"), out], [f"{self.path('bad.tsy')}: File open: not a tsy picture: {self.path('bad.tsy')}"]),
            ([self.path("pic.png"), out], [f"{self.path('pic.png')}: opens only .tsy .atr"]),
            ([self.path("in.tsy"), out, self.path("out.gif"), self.path("out")],
             [f"{self.path('out.gif')}: saves only .tsy .atr .scr .bmp .png .tap",
              f"{self.path('out')}: saves only .tsy .atr .scr .bmp .png .tap"]),
        ]:
            done = self.convert(*words)
            expected = "".join(f"tessary-convert: {line}\n" for line in said)
            check(done.returncode == 1 and done.stderr == expected and not done.stdout, f"{words}: {done}")
            check(self.listed() == before, f"{words} wrote {sorted(set(self.listed()) - set(before))}")

        # A file that cannot be written is said and the others are written whole.
        done = self.convert(self.path("in.tsy"), self.path("no-folder/x.scr"), self.path("x.atr"))
        check(done.returncode == 1 and done.stderr ==
              f"tessary-convert: {self.path('no-folder/x.scr')}: File error: cannot write {self.path('no-folder/x.scr')}\n",
              f"missing folder: {done}")
        check(read(self.path("x.atr")) and os.path.getsize(self.path("x.atr")) == 768, "the other file")

        # Past the file-size limit a file is one that cannot be written, the next is still
        # written: the limit's signal does not end the converter.
        hard = resource.getrlimit(resource.RLIMIT_FSIZE)[1]
        done = subprocess.run([self.binary, self.path("in.tsy"), self.path("big.bmp"), self.path("small.atr")],
                              capture_output=True, text=True, timeout=60,
                              preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (1000, hard)))
        check(done.returncode == 1 and done.stderr ==
              f"tessary-convert: {self.path('big.bmp')}: File error: cannot write {self.path('big.bmp')}\n",
              f"past the file-size limit: {done}")
        check(not os.path.exists(self.path("big.bmp")) and os.path.getsize(self.path("small.atr")) == 768,
              "the file within the limit")
        os.remove(self.path("small.atr"))

        # Messages into a log at the file-size limit: a message is lost, not the files after it.
        log = self.path("log")
        with open(log, "wb") as f:
            f.write(b"\0" * 1000)
        with open(log, "ab") as f:
            done = subprocess.run([self.binary, self.path("in.tsy"), self.path("big.bmp"),
                                   self.path("after.atr")], stderr=f, timeout=60,
                                  preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (1000, hard)))
        check(done.returncode == 1 and os.path.exists(self.path("after.atr")),
              f"messages into a log at the file-size limit: ended with {done.returncode}, after.atr "
              f"{'written' if os.path.exists(self.path('after.atr')) else 'never written'}")
        os.remove(self.path("after.atr"))
        os.remove(log)

        # With nobody reading its messages a message is lost, not the files after it.
        reading, writing = os.pipe()
        os.close(reading)
        done = subprocess.run([self.binary, self.path("in.tsy"), self.path("no-folder/y.scr"),
                               self.path("after.atr")], stderr=writing, timeout=60)
        os.close(writing)
        check(done.returncode == 1 and os.path.exists(self.path("after.atr")),
              f"with no reader of its messages: ended with {done.returncode}, after.atr "
              f"{'written' if os.path.exists(self.path('after.atr')) else 'never written'}")
        os.remove(self.path("after.atr"))

        # A file named like an option comes after "--"; an existing file is replaced whole.
        shutil.copy(SAMPLE, self.path("-dash.tsy"))
        with open(self.path("old.tsy"), "wb") as f:
            f.write(b"old" * 1000)
        os.chdir(self.folder)
        done = self.convert("--", "-dash.tsy", "old.tsy")
        check(done.returncode == 0 and read(self.path("old.tsy")) == read(SAMPLE), f"--: {done}")
        check(sorted(set(self.listed()) - set(before)) == ["-dash.tsy", "old.tsy", "x.atr"],
              f"left beside the files: {self.listed()}")

    def as_another_user(self):
        self.empty()
        os.chmod(self.folder, 0o755)
        shutil.copy(SAMPLE, self.path("in.tsy"))
        shutil.copy(SAMPLE, self.path("locked.tsy"))
        os.chmod(self.path("locked.tsy"), 0)
        with open(self.path("kept.png"), "wb") as f:
            f.write(b"kept")
        done = self.convert(self.path("in.tsy"), self.path("kept.png"), user=NOBODY)
        check(done.returncode == 1 and done.stderr ==
              f"tessary-convert: {self.path('kept.png')}: File error: cannot write {self.path('kept.png')}\n",
              f"a folder the user may not write: {done}")
        check(read(self.path("kept.png")) == b"kept" and self.listed() == ["in.tsy", "kept.png", "locked.tsy"],
              "the old file stands alone")
        done = self.convert(self.path("locked.tsy"), "/tmp/never-written.png", user=NOBODY)
        check(done.returncode == 1 and done.stderr ==
              f"tessary-convert: {self.path('locked.tsy')}: File open: cannot read: {self.path('locked.tsy')}\n",
              f"a file the user may not read: {done}")
        check(not os.path.exists("/tmp/never-written.png"), "written after a failed open")
        # Where temporaries need names (here no /proc, in a mount namespace of the run's own), a
        # new file is written under a umask that leaves its owner no right to read it. A
        # sanitized build reads its options from /proc and cannot end well without it.
        if b"__asan_init" in read(self.binary):
            return
        shared = self.path("shared")
        os.mkdir(shared)
        os.chmod(shared, 0o777)
        out = os.path.join(shared, "out.scr")
        done = run(["unshare", "-m", "sh", "-c", 'umount -l /proc && exec "$@"', "sh", *NOBODY,
                    "sh", "-c", 'umask 0466 && exec "$@"', "sh", self.binary, self.path("in.tsy"), out])
        check(done.returncode == 0 and os.path.getsize(out) == 6912 and stat.S_IMODE(os.stat(out).st_mode) == 0o200,
              f"a new file without the owner's right to read it, temporaries named: {done}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--driver")
    args = parser.parse_args()
    folder = tempfile.mkdtemp(prefix="tessary-convert-")
    trials = Trials(os.path.realpath(args.binary), args.driver and os.path.realpath(args.driver), folder)
    names = ["help_and_version", "wrong_use", "tools_read_the_files", "views_show_the_swatches",
             "failures_write_nothing"]
    if args.driver:
        names.insert(2, "same_bytes_as_save")
    if os.geteuid() == 0:
        names.append("as_another_user")
    try:
        for name in names:
            trials.empty()
            getattr(trials, name)()
            print(f"{name}: ok")
    except Failed as failure:
        print(f"{name}: {failure}", file=sys.stderr)
        return 1
    finally:
        os.chdir("/")
        for root, dirs, files in os.walk(folder):
            for name in dirs + files:
                os.chmod(os.path.join(root, name), stat.S_IRWXU)
        shutil.rmtree(folder)
    return 0


if __name__ == "__main__":
    sys.exit(main())
