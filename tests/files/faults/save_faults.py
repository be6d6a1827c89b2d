#!/usr/bin/env python3
"""Saves under faults, through the real Save command of save_driver.

Every trial ends with the old file or the new one, whole, under every name of the file, and
nothing else left beside it; where a failed rewrite could not put the old bytes back, the
message names a copy that holds them whole.

  kills        SIGKILL before each file call of a save, in each branch and format, and before
               each call of its child, alone or with the save
  signals      SIGTERM, SIGHUP and SIGINT during a slow save end the program after it, also
               sent to its whole process group; a save started with SIGCHLD ignored
  failures     writes that fail at a chosen byte, once or for good, short writes, calls that
               file systems refuse
  filesystems  a FAT image through fusefat, killed saves on it and the next save, an overlay
               mount, nearly full ext4 and btrfs images (root only)
  race         another user swaps the name in a sticky folder while root saves, for --seconds
  stress       kills from outside at random moments on ext4 and btrfs images, of the save, its
               child or both, for --seconds
"""
import argparse
import contextlib
import errno
import fcntl
import os
import random
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

FORMATS = ["tsy", "atr", "scr", "bmp", "png", "tap"]
OLD, NEW = 1, 2  # seeds of the old and the new picture
SKIPPED = 77
KEPT = "The old file is kept as\r\n"
HIDDEN = re.compile(r"\.tessary-\w{6}")  # the name of a save's temporary


class Driver:
    def __init__(self, driver, shim):
        self.driver = driver
        self.shim = shim
        self.state = tempfile.mkdtemp(prefix="tessary-state-")
        self.reference = {}
        with tempfile.TemporaryDirectory() as folder:
            for pattern, ext in enumerate(FORMATS):
                for seed in (OLD, NEW):
                    path = os.path.join(folder, "ref." + ext)
                    code, out, _ = self.run(pattern, path, seed, shim=False)
                    assert code == 0, out
                    self.reference[ext, seed] = read(path)
                    os.remove(path)
        for ext in FORMATS:
            assert self.reference[ext, OLD] != self.reference[ext, NEW]

    def run(self, pattern, path, seed, faults=None, shim=True, while_saving=None,
            ignore_children=False, own_group=False, without_proc=False):
        """Runs one save; returns its exit code, what it printed and its error output, once
        every process of the save has ended (a rewrite's child included). ignore_children
        starts it with SIGCHLD ignored, as some launchers leave it; own_group in a process
        group of its own, as a terminal starts a program; without_proc with no /proc, in a
        mount namespace of its own, where temporaries need names."""
        env = dict(os.environ, XDG_STATE_HOME=self.state)
        if shim:
            env["LD_PRELOAD"] = self.shim
            env.update({"TESSARY_FAULT_" + k: str(v) for k, v in (faults or {}).items()})
        done_read, done_write = os.pipe()
        hiding = ["unshare", "-m", "sh", "-c", 'umount -l /proc && exec "$@"', "sh"] if without_proc else []
        process = subprocess.Popen([*hiding, self.driver, str(pattern), path, str(seed)], env=env,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                   pass_fds=(done_write,),
                                   preexec_fn=ignore_sigchld if ignore_children else None,
                                   start_new_session=own_group)
        os.close(done_write)
        if while_saving:
            process.stdout.readline()  # "saving"
            while_saving(process)
        out, err = (b.decode() for b in process.communicate(timeout=120))
        ready, _, _ = select.select([done_read], [], [], 120)
        assert ready, "a process of the save is still running"
        os.read(done_read, 1)
        os.close(done_read)
        return process.returncode, out.removeprefix("saving\n"), err

    def calls(self, pattern, path, seed, counted="calls"):
        """How many file calls the save makes, or its children with counted="child-calls"."""
        code, out, err = self.run(pattern, path, seed, {"REPORT": 1})
        assert code == 0, out + err
        return int(err.split("fault-shim: ")[1].split(counted + " ")[1].split()[0])

    def copies_left(self):
        return [os.path.join(self.state, "tessary-painter", n)
                for n in listdir(os.path.join(self.state, "tessary-painter"))]


def ignore_sigchld():
    signal.signal(signal.SIGCHLD, signal.SIG_IGN)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def listdir(folder):
    return sorted(os.listdir(folder)) if os.path.isdir(folder) else []


FOLDERS = []  # of every trial, removed at the end even where a trial failed


class Trial:
    """A folder with the old file in it, under one name or two; seeds picks the old and the
    new picture."""

    def __init__(self, driver, ext, branch, parent=None, seeds=(OLD, NEW)):
        self.driver = driver
        self.ext = ext
        self.folder = tempfile.mkdtemp(prefix="tessary-fault-", dir=parent)
        FOLDERS.append(self.folder)
        self.path = os.path.join(self.folder, "pic." + ext)
        self.names = [self.path]
        self.old = driver.reference[ext, seeds[0]]
        self.new = driver.reference[ext, seeds[1]]
        self.new_seed = seeds[1]
        if branch in ("rename", "inplace"):
            with open(self.path, "wb") as f:
                f.write(self.old)
        if branch == "inplace":  # a second name: the file is rewritten in place
            self.names.append(os.path.join(self.folder, "other-name"))
            os.link(self.path, self.names[1])
        self.branch = branch

    def save(self, **kwargs):
        return self.driver.run(FORMATS.index(self.ext), self.path, self.new_seed, **kwargs)

    def check(self, what, out="", may_be_old=True, may_be_new=True, named_leftovers=False,
              hidden_leftovers=False):
        """Raises unless every name holds the old or the new file whole and nothing is left.
        named_leftovers: what a save killed together with its child may leave, named after the
        file as holding its old or new bytes, and then each holding them whole, an old copy
        being there whenever the names hold neither. hidden_leftovers: the save's own hidden
        temporaries, which a later save removes; their names are returned."""
        problems = []
        kept = out.split(KEPT)[1].strip() if KEPT in out else None
        contents = {read(n) if os.path.exists(n) else None for n in self.names}
        allowed = set()
        if may_be_old:
            allowed.add(None if self.branch == "new" else self.old)
        if may_be_new:
            allowed.add(self.new)
        if named_leftovers:
            problems = self.named_leftovers()
        elif kept:
            if read(kept) != self.old:
                problems.append("the kept copy is not the old file")
            os.remove(kept)
        elif len(contents) != 1 or not contents <= allowed:
            problems.append("the names hold " + ", ".join(describe(c, self) for c in contents))
        extra = [n for n in listdir(self.folder)
                 if os.path.join(self.folder, n) not in self.names]
        hidden = [n for n in extra if hidden_leftovers and HIDDEN.fullmatch(n)]
        for name in sorted(set(extra) - set(hidden)):
            problems.append("left %s (%s)" % (name, describe(read(os.path.join(self.folder, name)), self)))
        for copy in self.driver.copies_left():
            problems.append("left copy " + copy)
            os.remove(copy)
        if problems:
            raise AssertionError("%s: %s" % (what, "; ".join(problems)))
        return hidden

    def named_leftovers(self):
        """Checks and removes what a save may leave named beside the file or in the state
        folder; returns the problems found. The names must then hold either file whole."""
        problems = []
        holds = {"old": self.old, "new": self.new}
        stem = re.escape(os.path.basename(self.path))
        found = []
        for folder in (self.folder, os.path.join(self.driver.state, "tessary-painter")):
            for name in listdir(folder):
                match = re.fullmatch(stem + r"\.(old|new)-\w{6}", name)
                if not match:
                    continue
                path = os.path.join(folder, name)
                if read(path) != holds[match.group(1)]:
                    problems.append("%s holds %s" % (name, describe(read(path), self)))
                found.append(match.group(1))
                os.remove(path)
        contents = {read(n) for n in self.names if os.path.exists(n)}
        if "old" in found and contents - {self.old, self.new}:
            contents = {self.old}  # torn, with the old bytes kept whole beside
        for content in contents - {self.old, self.new}:
            problems.append("the names hold %s and no copy of the old file is left"
                            % describe(content, self))
        self.named_found = found
        return problems

    def remove(self):
        for name in listdir(self.folder):
            os.remove(os.path.join(self.folder, name))
        os.rmdir(self.folder)


def describe(content, trial):
    if content is None:
        return "nothing"
    if content == trial.old:
        return "the old file"
    if content == trial.new:
        return "the new file"
    return "%d bytes of neither" % len(content)


def trial_kills(driver, args):
    runs = 0
    for branch in ("new", "rename", "inplace"):
        for ext in FORMATS:
            probe = Trial(driver, ext, branch)
            calls = driver.calls(FORMATS.index(ext), probe.path, NEW)
            probe.remove()
            for n in range(1, calls + 1):
                trial = Trial(driver, ext, branch)
                code, out, err = trial.save(faults={"KILL_AT": n})
                assert code == -signal.SIGKILL, (branch, ext, n, code, out, err)
                trial.check("%s %s killed at call %d of %d" % (branch, ext, n, calls))
                trial.remove()
                runs += 1
    print("%d kills: every name held the old or the new file, and nothing else was left" % runs)
    # The save's child killed at each of its calls, alone or with the painter. Alone, the
    # painter reads the file back and says what it holds; with it, what is left is named.
    runs = kept = named = 0
    # The new PNG of the old seed is shorter than the old one of the new seed: a rewrite killed
    # before it cuts the file to length leaves it torn.
    cases = [(branch, ext, (OLD, NEW)) for branch in ("rename", "inplace") for ext in FORMATS]
    cases.append(("inplace", "png", (NEW, OLD)))
    assert len(driver.reference["png", OLD]) < len(driver.reference["png", NEW])
    for branch, ext, seeds in cases:
        probe = Trial(driver, ext, branch, seeds=seeds)
        calls = driver.calls(FORMATS.index(ext), probe.path, seeds[1], counted="child-calls")
        probe.remove()
        for n in range(1, calls + 1):
            for both in (0, 1):
                trial = Trial(driver, ext, branch, seeds=seeds)
                code, out, err = trial.save(faults={"KILL_CHILD_AT": n, "KILL_BOTH": both})
                what = "%s %s, the child killed at its call %d of %d%s" % (
                    branch, ext, n, calls, " with the painter" if both else "")
                if both:
                    assert code == -signal.SIGKILL, (what, code, out, err)
                    trial.check(what, named_leftovers=True)
                    named += len(trial.named_found)
                else:
                    assert code in (0, 3), (what, code, out, err)
                    if KEPT in out:
                        held = {read(name) for name in trial.names}
                        assert not held & {trial.old, trial.new}, what + ": a copy was kept" \
                            " though the file holds a whole picture"
                        kept += 1
                    trial.check(what, out, may_be_old=code != 0, may_be_new=code == 0)
                trial.remove()
                runs += 1
    assert kept > 0, "no kill of the child left the file torn"
    print("%d kills of the save's child: each message told what the file holds (%d named the "
          "kept copy); killed with the painter, %d copies were left under names that say so"
          % (runs, kept, named))


def trial_signals(driver, args):
    rng = random.Random(args.seed)
    runs = 0
    for branch in ("new", "rename", "inplace"):
        for ext in ("bmp", "tsy"):
            for sig in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
                trial = Trial(driver, ext, branch)
                # About 100 ms of writes in either format, after the picture is made.
                delay = rng.uniform(0.005, 0.08)
                code, out, _ = trial.save(
                    faults={"DELAY_US": 2000, "SHORT": 16 if ext == "tsy" else 8192},
                    while_saving=lambda p: (time.sleep(delay), p.send_signal(sig)))
                what = "%s %s, %s after %.0f ms" % (branch, ext, sig.name, delay * 1000)
                assert code == -sig, "%s: ended with %s (%s)" % (what, code, out)
                trial.check(what, may_be_old=False)
                trial.remove()
                runs += 1
    print("%d signals held until the save was done" % runs)
    # The painter's whole process group ended, as a logout or a terminal's Ctrl+C does: the
    # save's child finishes alone.
    runs = 0
    for branch in ("rename", "inplace"):
        for ext in ("bmp", "tsy"):
            for sig in (signal.SIGKILL, signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
                trial = Trial(driver, ext, branch)
                # The copy of the old bytes, then the new ones: about 200 ms of writes.
                delay = rng.uniform(0.005, 0.25)
                code, out, _ = trial.save(
                    faults={"DELAY_US": 2000, "SHORT": 16 if ext == "tsy" else 8192},
                    own_group=True,
                    while_saving=lambda p: (time.sleep(delay), os.killpg(p.pid, sig)))
                what = "%s %s, %s to the group after %.0f ms" % (branch, ext, sig.name,
                                                                delay * 1000)
                # 0: the save was done before the signal came.
                assert code in (0, -sig), "%s: ended with %s (%s)" % (what, code, out)
                trial.check(what, may_be_old=code == -signal.SIGKILL)
                trial.remove()
                runs += 1
    print("%d signals to the painter's process group: every save was whole" % runs)
    # Children that are never waited for: the save still knows how its child ended.
    for branch in ("new", "rename", "inplace"):
        for ext in FORMATS:
            trial = Trial(driver, ext, branch)
            code, out, _ = trial.save(ignore_children=True)
            what = "%s %s with SIGCHLD ignored" % (branch, ext)
            assert code == 0, "%s: %r" % (what, out)
            trial.check(what, may_be_old=False)
            trial.remove()
    print("every branch and format saved with SIGCHLD ignored")


def trial_failures(driver, args):
    runs = kept = 0
    for branch in ("rename", "inplace"):
        for ext in FORMATS:
            size = len(driver.reference[ext, NEW])
            copy = len(driver.reference[ext, OLD]) if branch == "inplace" else 0
            for limit in sorted({0, 100, size // 2, copy, copy + 100, copy + size // 2}):
                for error in (errno.ENOSPC, errno.EIO):
                    for once in (0, 1):
                        trial = Trial(driver, ext, branch)
                        code, out, _ = trial.save(
                            faults={"WRITE_LIMIT": limit, "ERRNO": error, "FAIL_ONCE": once})
                        what = "%s %s, writes fail at byte %d with %s%s" % (
                            branch, ext, limit, errno.errorcode[error], " once" if once else "")
                        if once and code == 0:  # tried again, for instance in another place
                            trial.check(what, may_be_old=False)
                        else:
                            assert code == 3 and out.startswith(
                                "cannot write\r\n" + trial.path), "%s: %r" % (what, out)
                            if once:
                                assert KEPT not in out, what + ": the old bytes were not put back"
                            kept += KEPT in out
                            trial.check(what, out, may_be_new=False)
                        trial.remove()
                        runs += 1
            for faults, what in (({"SHORT": 100}, "every write short"),
                                 ({"FAIL": "fchmod:%d" % errno.ENOSYS}, "no mode bits"),
                                 ({"FAIL": "fchmod:%d" % errno.EPERM}, "mode bits refused"),
                                 ({"FAIL": "renameat:%d" % errno.EPERM}, "renaming refused"),
                                 ({"FAIL": "clone:%d" % errno.ENOMEM}, "no child process")):
                trial = Trial(driver, ext, branch)
                code, out, _ = trial.save(faults=faults)
                assert code == 0, "%s %s, %s: %r" % (branch, ext, what, out)
                trial.check("%s %s, %s" % (branch, ext, what), may_be_old=False)
                trial.remove()
                runs += 1
            trial = Trial(driver, ext, branch)
            code, out, _ = trial.save(faults={"FAIL": "fsync:%d" % errno.EIO})
            assert code == 3, "%s %s: a failed flush was reported as success" % (branch, ext)
            trial.check("%s %s, flush fails" % (branch, ext), out)
            trial.remove()
            runs += 1
    # Where temporaries need names, another hand swaps the one being written for a FIFO: the
    # save reads its bytes back through the name, and says it cannot write at once; it waits
    # for no writer of the FIFO.
    for branch in ("new", "rename"):
        trial = Trial(driver, "scr", branch)
        fifo = {}

        def swap(process):
            deadline = time.monotonic() + 10
            while not fifo and time.monotonic() < deadline:
                for name in listdir(trial.folder):
                    if HIDDEN.fullmatch(name):
                        temporary = os.path.join(trial.folder, name)
                        os.rename(temporary, os.path.join(trial.folder, "swapped"))
                        os.mkfifo(temporary)
                        fifo["path"] = temporary
                        break
            assert fifo, "no named temporary to swap"
            try:
                process.wait(timeout=3)
            except subprocess.TimeoutExpired:
                fifo["waited"] = True
                os.close(os.open(fifo["path"], os.O_WRONLY))  # lets it go on
        code, out, _ = driver.run(FORMATS.index("scr"), trial.path, NEW, faults={"DELAY_US": 300000},
                                  while_saving=swap, without_proc=True)
        what = "%s scr, its named temporary swapped for a FIFO" % branch
        assert "waited" not in fifo, what + ": the save waited for a writer of the FIFO"
        assert code == 3 and out.startswith("cannot write"), "%s: %r" % (what, out)
        for name in (fifo["path"], os.path.join(trial.folder, "swapped")):
            if os.path.lexists(name):
                os.remove(name)
        trial.check(what, out, may_be_new=False)
        trial.remove()
    # Writes that fail for good after the copy: the old bytes cannot be put back either.
    assert kept > 0, "no failure was left to the kept copy"
    print("%d failing, short or refused calls: each save was whole or reported; %d named the "
          "kept copy of the old file" % (runs, kept))
    # A rewrite done in the painter itself (no child to be had) closes what it opened.
    def open_at_end(branch, faults):
        trial = Trial(driver, "bmp", branch)
        code, out, err = trial.save(faults=dict(faults, REPORT=1))
        assert code == 0, out
        trial.remove()
        return int(err.split(" fds ")[1].split()[0])
    plain = open_at_end("new", {})
    inline = open_at_end("inplace", {"FAIL": "clone:%d" % errno.ENOMEM})
    assert inline == plain, "a rewrite in the painter left %d descriptors open" % (inline - plain)


@contextlib.contextmanager
def mounted(kind, size_mb):
    """A file system of its own in an image, mounted for the trial and taken down after."""
    work = tempfile.mkdtemp(prefix="tessary-fs-")
    image, point = os.path.join(work, "image"), os.path.join(work, "mnt")
    os.mkdir(point)
    with open(image, "wb") as f:
        f.truncate(size_mb << 20)
    mkfs = {"fat": ["mkfs.vfat", "-F", "32"], "btrfs": ["mkfs.btrfs", "-q"],
            "ext4": ["mkfs.ext4", "-q", "-m", "0"]}[kind]
    subprocess.run(mkfs + [image], check=True, stdout=subprocess.DEVNULL)
    if kind == "fat":
        subprocess.run(["fusefat", "-o", "rw+", image, point], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    else:
        subprocess.run(["mount", "-o", "loop", image, point], check=True)
    try:
        yield point
    finally:
        for _ in range(50):
            unmount = ["fusermount", "-u", point] if kind == "fat" else ["umount", point]
            if subprocess.run(unmount, stderr=subprocess.DEVNULL).returncode == 0:
                break
            time.sleep(0.1)
        os.remove(image)
        os.rmdir(point)
        os.rmdir(work)


@contextlib.contextmanager
def overlay(fill_lower):
    """An overlay mount whose lower folder fill_lower(folder) fills before it is mounted."""
    work = tempfile.mkdtemp(prefix="tessary-overlay-")
    lower, upper, scratch, point = (os.path.join(work, n) for n in ("lower", "upper", "work", "mnt"))
    for folder in (lower, upper, scratch, point):
        os.mkdir(folder)
    fill_lower(lower)
    options = "lowerdir=%s,upperdir=%s,workdir=%s" % (lower, upper, scratch)
    subprocess.run(["mount", "-t", "overlay", "overlay", "-o", options, point], check=True)
    try:
        yield point
    finally:
        subprocess.run(["umount", point], check=True)
        shutil.rmtree(work)


def can_mount():
    needed = ["mkfs.vfat", "fusefat", "fusermount", "mkfs.btrfs", "mkfs.ext4"]
    return os.geteuid() == 0 and all(
        subprocess.run(["which", t], stdout=subprocess.DEVNULL).returncode == 0 for t in needed)


def leave_free(folder, free_bytes):
    """Fills the file system of folder until about free_bytes are left."""
    filler = os.path.join(folder, "filler")
    chunk = b"\xa5" * 65536
    fd = os.open(filler, os.O_WRONLY | os.O_CREAT, 0o600)
    with contextlib.suppress(OSError):
        while True:
            os.write(fd, chunk)
    os.close(fd)
    os.sync()
    stat = os.statvfs(folder)
    have = stat.f_bavail * stat.f_frsize
    size = os.path.getsize(filler)
    os.truncate(filler, max(0, size - max(0, free_bytes - have)))
    os.sync()
    return filler


def check_stale_removal(driver, trial, hidden, what):
    """Ages what a killed save left, puts things beside it that are not the painter's stale
    temporaries, saves again and checks that only the stale temporaries went."""
    hour_ago = time.time() - 3600
    for name in hidden:
        os.utime(os.path.join(trial.folder, name), (hour_ago, hour_ago))
    kept = {".tessary-Fresh1": False, ".tessary-short": True, "tessary-Aged12": True}
    for name, aged in kept.items():
        path = os.path.join(trial.folder, name)
        with open(path, "wb") as f:
            f.write(b"not the painter's")
        if aged:
            os.utime(path, (hour_ago, hour_ago))
    folder = os.path.join(trial.folder, ".tessary-Dir123")
    os.mkdir(folder)
    os.utime(folder, (hour_ago, hour_ago))
    code, out, _ = trial.save(shim=False)
    assert code == 0, "%s, saved again: %r" % (what, out)
    left = set(listdir(trial.folder)) - {os.path.basename(n) for n in trial.names}
    assert left == set(kept) | {".tessary-Dir123"}, "%s, saved again: left %s" % (what, left)
    for name in kept:
        os.remove(os.path.join(trial.folder, name))
    os.rmdir(folder)


def trial_filesystems(driver, args):
    if not can_mount():
        print("skipped: mounting images needs root and the file system tools")
        return SKIPPED
    with mounted("fat", 32) as point:
        for branch in ("new", "rename"):
            for ext in FORMATS:
                trial = Trial(driver, ext, branch, parent=point)
                code, out, _ = trial.save(shim=False)
                assert code == 0, "FAT %s %s: %r" % (branch, ext, out)
                trial.check("FAT %s %s" % (branch, ext), may_be_old=False)
                trial.remove()
        # Kills where temporaries need names: what they leave is hidden, and a later save into
        # the folder removes it once it is older than a save can take, and nothing else.
        runs = removed = 0
        for branch in ("new", "rename"):
            for ext in ("tsy", "bmp"):
                probe = Trial(driver, ext, branch, parent=point)
                calls = driver.calls(FORMATS.index(ext), probe.path, NEW)
                probe.remove()
                for n in range(1, calls + 1):
                    trial = Trial(driver, ext, branch, parent=point)
                    code, out, err = trial.save(faults={"KILL_AT": n})
                    what = "FAT %s %s killed at call %d of %d" % (branch, ext, n, calls)
                    assert code == -signal.SIGKILL, (what, code, out, err)
                    hidden = trial.check(what, hidden_leftovers=True)
                    removed += len(hidden)
                    runs += 1
                    check_stale_removal(driver, trial, hidden, what)
                    trial.remove()
        # Room for all but the last part of a cluster: fusefat takes the bytes that do not fit
        # and says they were written. A save is said written only when its file holds them.
        for branch in ("new", "rename"):
            trial = Trial(driver, "bmp", branch, parent=point)
            filler = leave_free(point, len(trial.new))
            code, out, _ = trial.save(shim=False)
            what = "FAT %s bmp with room for all but its last bytes" % branch
            trial.check(what, out, may_be_new=code == 0, may_be_old=code != 0)
            trial.remove()
            os.remove(filler)
    print("FAT: every format saved new and over an old file; %d kills left %d hidden "
          "temporaries, each removed by the next save once stale" % (runs, removed))
    for ext in FORMATS:
        def two_names(lower):
            with open(os.path.join(lower, "pic." + ext), "wb") as f:
                f.write(driver.reference[ext, OLD])
            os.link(os.path.join(lower, "pic." + ext), os.path.join(lower, "other-name"))
        with overlay(two_names) as point:
            path = os.path.join(point, "pic." + ext)
            code, out, _ = driver.run(FORMATS.index(ext), path, NEW, shim=False)
            assert code == 0, "overlay %s, a lower file with two names: %r" % (ext, out)
            assert read(path) == driver.reference[ext, NEW], "overlay %s: not the new file" % ext
            # Copied up, the name is a file of its own, as a shell's `>` makes it.
            assert listdir(point) == sorted(["pic." + ext, "other-name"]), listdir(point)
            assert read(os.path.join(point, "other-name")) == driver.reference[ext, OLD]
    print("overlay: a lower file with two names saved the first time, in every format")
    # A rewrite in place claims no new blocks here: the copy is the only room it needs.
    with mounted("ext4", 64) as point:
        trial = Trial(driver, "bmp", "inplace", parent=point)
        filler = leave_free(point, 2300 << 10)
        code, out, _ = trial.save(shim=False)
        assert code == 0, "ext4 with 2300 KB free, a BMP with two names: %r" % out
        trial.check("ext4 with 2300 KB free", may_be_old=False)
        trial.remove()
        os.remove(filler)
    print("nearly full ext4: a BMP with two names saved with 2300 KB free")
    outcomes = {}
    for free_kb in (64, 400, 1200, 2000, 2600, 4000):
        with mounted("btrfs", 128) as point:
            trial = Trial(driver, "bmp", "inplace", parent=point)
            filler = leave_free(point, free_kb << 10)
            code, out, _ = trial.save(shim=False)
            outcome = "saved" if code == 0 else ("kept a copy" if KEPT in out else "refused")
            outcomes[free_kb] = outcome
            trial.check("btrfs with %d KB free: %s" % (free_kb, outcome), out)
            trial.remove()
            os.remove(filler)
    print("nearly full btrfs, a BMP with two names: " +
          ", ".join("%d KB free %s" % kv for kv in outcomes.items()))


def trial_stress(driver, args):
    if not can_mount():
        print("skipped: mounting images needs root and the file system tools")
        return SKIPPED
    rng = random.Random(args.seed)
    end = time.monotonic() + args.seconds
    runs = children = named = 0
    with mounted("ext4", 64) as ext4, mounted("btrfs", 128) as btrfs:
        while time.monotonic() < end:
            point = rng.choice([ext4, btrfs])
            ext = rng.choice(FORMATS)
            branch = rng.choice(["new", "rename", "inplace"])
            sig = rng.choice([signal.SIGKILL, signal.SIGKILL, signal.SIGTERM, signal.SIGHUP,
                              "child", "child and painter"])
            delay = rng.uniform(0, 0.004)
            trial = Trial(driver, ext, branch, parent=point)
            if isinstance(sig, str):
                hit = []
                code, out, _ = trial.save(shim=False, while_saving=lambda p: hit.extend(
                    kill_child(p, delay, with_painter=sig != "child")))
                children += len(hit)
            else:
                code, out, _ = trial.save(
                    shim=False, while_saving=lambda p: (time.sleep(delay), p.send_signal(sig)))
            what = "%s on %s, %s after %.2f ms" % (branch + " " + ext, os.path.basename(point),
                                                   "SIGKILL to the " + sig if isinstance(sig, str)
                                                   else sig.name,
                                                   delay * 1000)
            if sig == "child and painter":
                trial.check(what, named_leftovers=True)
                named += len(trial.named_found)
            elif sig == "child":
                assert code in (0, 3), (what, code, out)
                trial.check(what, out, may_be_old=code != 0, may_be_new=code == 0)
            else:
                trial.check(what, out)
            trial.remove()
            runs += 1
    print("%d random kills and signals (seed %d), %d of them of the save's child: every name held "
          "the old or the new file, and nothing else was left but %d copies named as such"
          % (runs, args.seed, children, named))


def kill_child(process, delay, with_painter):
    """SIGKILL, delay after it starts, to the save's child, and to the painter too if asked;
    returns the children killed."""
    children = "/proc/%d/task/%d/children" % (process.pid, process.pid)
    deadline = time.monotonic() + 1
    while time.monotonic() < deadline and process.poll() is None:
        try:
            with open(children) as f:
                found = [int(pid) for pid in f.read().split()]
        except OSError:
            return []
        if found:
            time.sleep(delay)
            for pid in found:
                with contextlib.suppress(ProcessLookupError):
                    os.kill(pid, signal.SIGKILL)
            if with_painter:
                process.kill()
            return found
    return []


ATTACKER = 4242
ATTACKERS = 3  # processes of that user swapping the name, for swaps often enough to race


@contextlib.contextmanager
def sysctls(**values):
    """Sets the kernel's fs.* settings for the trial and puts the old values back. A lock on
    the first of them keeps other tests that set them (the sticky-folder test) out meanwhile."""
    saved = {}
    lock = os.open("/proc/sys/fs/" + next(iter(values)), os.O_RDONLY)
    fcntl.flock(lock, fcntl.LOCK_EX)
    try:
        for name, value in values.items():
            path = "/proc/sys/fs/" + name
            with open(path) as f:
                saved[path] = f.read().strip()
            with open(path, "w") as f:
                f.write(str(value))
        yield
    finally:
        for path, value in saved.items():
            with open(path, "w") as f:
                f.write(value)
        os.close(lock)


def sysctls_hold(**values):
    for name, value in values.items():
        with open("/proc/sys/fs/" + name) as f:
            if f.read().strip() != str(value):
                return False
    return True


def attack(sticky, secret, seed, tag, own_files):
    """As another user, swaps sticky/pic.tsy for ever between no file, a link into a folder
    only root may enter, and with own_files an own writable file with one name or two."""
    os.setgroups([])
    os.setresgid(ATTACKER, ATTACKER, ATTACKER)
    os.setresuid(ATTACKER, ATTACKER, ATTACKER)
    rng = random.Random(seed)
    name = os.path.join(sticky, "pic.tsy")
    link, own, second = (os.path.join(sticky, tag + n) for n in ("link", "own", "own-2"))
    while True:
        with contextlib.suppress(OSError):
            move = rng.randrange(3 if own_files else 2)
            if move == 0:
                os.unlink(name)
            elif move == 1:
                with contextlib.suppress(FileExistsError):
                    os.symlink(os.path.join(secret, "pic.tsy"), link)
                os.rename(link, name)
            else:
                with contextlib.suppress(FileNotFoundError):
                    os.unlink(second)
                fd = os.open(own, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o666)
                os.write(fd, b"theirs")
                os.fchmod(fd, 0o666)
                os.close(fd)
                if rng.randrange(2):
                    os.link(own, second)  # two names: the file is rewritten in place
                os.rename(own, name)


def trial_race(driver, args):
    if os.geteuid() != 0 or not os.path.exists("/proc/sys/fs/protected_symlinks"):
        print("skipped: another user and the kernel's link protections need root")
        return SKIPPED
    work = tempfile.mkdtemp(prefix="tessary-race-")
    os.chmod(work, 0o755)
    sticky, secret = os.path.join(work, "sticky"), os.path.join(work, "secret")
    os.mkdir(sticky)
    os.chmod(sticky, 0o1777)
    os.mkdir(secret, 0o700)
    name = os.path.join(sticky, "pic.tsy")
    new = driver.reference["tsy", NEW]
    rounds, outcomes, problems = 0, {}, []
    end = time.monotonic() + args.seconds
    try:
        # Half the time the kernel refuses to open another user's file here with O_CREAT, and
        # the name is only ever missing or a link; half the time the kernel lets root write
        # another user's file, as a shell's `>` would, and the name is one too at times.
        for part, regular in enumerate((1, 0)):
            settings = {"protected_symlinks": 1, "protected_regular": regular}
            half = time.monotonic() + (end - time.monotonic()) / (2 - part)
            with sysctls(**settings):
                attackers = []
                for n in range(ATTACKERS):
                    attackers.append(os.fork())
                    if attackers[-1] == 0:
                        try:
                            attack(sticky, secret, args.seed + n, "x%d-" % n, regular == 0)
                        finally:
                            os._exit(1)
                try:
                    while time.monotonic() < half:
                        code, out, err = driver.run(0, name, NEW, shim=False)
                        if not sysctls_hold(**settings):
                            continue  # someone else changed the settings meanwhile
                        rounds += 1
                        outcome = "written" if code == 0 else out.split("\r\n")[0]
                        outcomes[outcome] = outcomes.get(outcome, 0) + 1
                        if code not in (0, 3):
                            problems.append("the save ended with %s: %s" % (code, err))
                        for entry in listdir(secret):
                            problems.append("root's save put %s into the folder a link led to "
                                            "(%s)" % (entry, outcome))
                            os.remove(os.path.join(secret, entry))
                        for entry in listdir(sticky):
                            path = os.path.join(sticky, entry)
                            with contextlib.suppress(FileNotFoundError):
                                if os.lstat(path).st_uid != 0:
                                    continue
                                if entry != "pic.tsy":
                                    problems.append("root's save left %s" % entry)
                                elif read(path) != new:
                                    problems.append("root's file holds %d bytes of neither picture (%s)" % (len(read(path)), outcome))
                                os.remove(path)
                finally:
                    for attacker in attackers:
                        os.kill(attacker, signal.SIGKILL)
                        os.waitpid(attacker, 0)
    finally:
        shutil.rmtree(work)
    assert not problems, "%d faults in %d saves: %s" % (len(problems), rounds,
                                                         "; ".join(sorted(set(problems))[:5]))
    print("%d saves while another user swapped the name (seed %d): %s" % (
        rounds, args.seed, ", ".join("%s %d" % kv for kv in sorted(outcomes.items()))))


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("trial", choices=["kills", "signals", "failures", "filesystems", "stress",
                                          "race"])
    parser.add_argument("--driver", required=True)
    parser.add_argument("--shim", required=True)
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--seed", type=int, default=int(time.time()))
    args = parser.parse_args()
    driver = Driver(args.driver, args.shim)
    try:
        return globals()["trial_" + args.trial](driver, args) or 0
    finally:
        shutil.rmtree(driver.state)  # every trial has checked it holds no kept copy
        for folder in FOLDERS:
            shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
