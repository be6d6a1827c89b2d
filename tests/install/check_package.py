#!/usr/bin/env python3
"""Checks the Debian package as a user's system would meet it: dependencies computed from the
binary, no lintian error or warning, and the unpacked program opening its window under Xvfb.
    check_package.py PACKAGE.deb"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "e2e"))
from painter import JourneyFailed, Painter, check  # noqa: E402


def main():
    package = os.path.abspath(sys.argv[1])
    fields = subprocess.run(["dpkg-deb", "--field", package, "Package", "Version", "Depends",
                             "Recommends", "Maintainer", "Description"], capture_output=True, text=True,
                            check=True).stdout
    depends = [line for line in fields.splitlines() if line.startswith("Depends:")]
    try:
        check(depends and "libqt6widgets6" in depends[0] and "libpng16-16" in depends[0],
              f"dependencies not computed from the binary: {depends}")
        check("Recommends: qt6-wayland" in fields, "qt6-wayland is not recommended")
        lintian = subprocess.run(["lintian", "--fail-on", "error,warning", package],
                                 capture_output=True, text=True)
        check(lintian.returncode == 0, "lintian: " + lintian.stdout + lintian.stderr)
        informed = subprocess.run(["lintian", "-I", package], capture_output=True, text=True)
        hardening = [line for line in informed.stdout.splitlines() if "hardening-" in line]
        check(not hardening, "built without Debian's hardening: " + "; ".join(hardening))
        contents = subprocess.run(["dpkg-deb", "--contents", package], capture_output=True,
                                  text=True, check=True).stdout
        check("./usr/share/doc/tessary-painter/guide.md" in contents and
              "./usr/share/doc/tessary-painter/pictures/window.png" in contents,
              "the user guide is not in the package")
        with tempfile.TemporaryDirectory(prefix="painter-package-") as root:
            subprocess.run(["dpkg", "-x", package, root], check=True)
            converter = os.path.join(root, "usr", "bin", "tessary-convert")
            converted = subprocess.run([converter, "--version"], capture_output=True, text=True)
            check(converted.returncode == 0 and converted.stdout.startswith("tessary-convert "),
                  f"the unpacked converter: {converted}")
            check("./usr/share/man/man1/tessary-convert.1.gz" in contents, "no manual of the converter")
            with open(os.path.join(root, "usr", "share", "applications", "net.tessary.painter.desktop")) as entry:
                check("Exec=/usr/bin/tessary-painter\n" in entry.read(), "the launcher's command is not the packaged program")
            binary = os.path.join(root, "usr", "bin", "tessary-painter")
            with tempfile.TemporaryDirectory(prefix="painter-package-run-") as workdir:
                painter = Painter(binary, workdir, os.path.join(workdir, "artifacts"))
                try:
                    painter.start()  # finds the window and its canvas, palette and toolbar
                    painter.window_key("ctrl+q")
                    check(painter.wait_for_exit() == 0, "the unpacked painter did not quit cleanly")
                finally:
                    painter.close()
    except JourneyFailed as failure:
        print(f"package: {failure}", file=sys.stderr)
        return 1
    print(f"package: ok, {os.path.getsize(package)} bytes; {depends[0]}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
