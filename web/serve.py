#!/usr/bin/env python3
"""Serves the browser edition's folder on 127.0.0.1 and prints its address.

Usage: serve.py SITE_FOLDER [PORT]   (port 0 or none: a free one)"""
import functools
import http.server
import os
import sys

# The precompressed copies beside a file, in the order they are preferred.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted_encodings(header):
    """The codings an Accept-Encoding header takes (those not given q=0)."""
    taken = set()
    for item in header.split(","):
        name, *params = [part.strip() for part in item.split(";")]
        refused = any(param.replace(" ", "") in ("q=0", "q=0.0", "q=0.00", "q=0.000") for param in params)
        if name and not refused:
            taken.add(name.lower())
    return taken


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
        ".css": "text/css",
        ".html": "text/html; charset=utf-8",
        ".png": "image/png",
    }

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?")[0].endswith("/"):
            path = os.path.join(path, "index.html")
        taken = accepted_encodings(self.headers.get("Accept-Encoding", ""))
        for encoding, suffix in ENCODINGS:
            if encoding in taken and os.path.isfile(path) and os.path.isfile(path + suffix):
                body = open(path + suffix, "rb")
                self.send_response(200)
                self.send_header("Content-Type", self.guess_type(path))
                self.send_header("Content-Encoding", encoding)
                self.send_header("Content-Length", str(os.fstat(body.fileno()).st_size))
                self.end_headers()
                return body
        return super().send_head()

    def end_headers(self):
        # Always asked again, so that a rebuilt site is what the next start gets; the service
        # worker, which says whether there is a new build, never kept at all.
        kept = "no-store" if self.path.split("?")[0].endswith("/sw.js") else "no-cache"
        self.send_header("Cache-Control", kept)
        self.send_header("Vary", "Accept-Encoding")
        super().end_headers()

    def log_message(self, format, *args):
        pass


def main():
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 0
    handler = functools.partial(SiteHandler, directory=folder)
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    except OSError as error:
        print(f"cannot serve on 127.0.0.1:{port}: {error.strerror} (another port: make web WEB_PORT=N)",
              file=sys.stderr)
        return 1
    with server:
        print(f"Tessary painter: http://127.0.0.1:{server.server_address[1]}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    sys.exit(main())
