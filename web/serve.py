#!/usr/bin/env python3
"""Serves the built page (a folder of static files) on 127.0.0.1.

    python3 web/serve.py build-web [PORT]

Takes PORT (8000 unless given) or the next free one, prints the page's
address as its last line and serves until Ctrl+C. Only the standard
library: any static host serves the same files as well. Like such hosts
it sends text and WebAssembly gzipped to a browser that takes gzip, which
on a phone over Wi-Fi is a third of the bytes.
"""

import functools
import gzip
import io
import http.server
import os
import socketserver
import sys
import threading

FIRST_PORT = 8000
PORTS_TRIED = 100


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".mjs": "text/javascript",
        ".js": "text/javascript",
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".woff2": "font/woff2",
        ".wav": "audio/wav",
    }

    # What a static host compresses; pictures, fonts and sounds are already.
    compressed_types = {"text/html", "text/css", "text/javascript", "application/wasm", "application/manifest+json"}
    # Each file's gzipped bytes, made once and again when the file changes.
    gzipped = {}
    gzipped_lock = threading.Lock()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            # A folder's address without its slash is redirected, as before.
            if not self.path.split("?", 1)[0].endswith("/"):
                return super().send_head()
            path = os.path.join(path, "index.html")
        if ("gzip" not in self.headers.get("Accept-Encoding", "") or not os.path.isfile(path)
                or self.guess_type(path) not in self.compressed_types):
            return super().send_head()
        body = self.gzip_of(path)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return io.BytesIO(body)

    def gzip_of(self, path):
        stat = os.stat(path)
        version = (stat.st_size, stat.st_mtime_ns)
        with self.gzipped_lock:
            made = self.gzipped.get(path)
        if made is None or made[0] != version:
            with open(path, "rb") as file:
                made = (version, gzip.compress(file.read(), compresslevel=9, mtime=0))
            with self.gzipped_lock:
                self.gzipped[path] = made
        return made[1]

    def end_headers(self):
        # Always asked again, so that a rebuilt page is seen; the page's
        # service worker keeps its own copy for offline play.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        pass


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = False

    def handle_error(self, request, client_address):
        # A browser that stops reading (a page closed mid-download) is no fault.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__.strip())
    folder = sys.argv[1]
    first = int(sys.argv[2]) if len(sys.argv) == 3 else FIRST_PORT
    handler = functools.partial(Handler, directory=folder)
    for port in range(first, first + PORTS_TRIED):
        try:
            server = Server(("127.0.0.1", port), handler)
            break
        except OSError:
            continue
    else:
        sys.exit(f"No free port from {first} to {first + PORTS_TRIED - 1} on 127.0.0.1.")
    with server:
        print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
