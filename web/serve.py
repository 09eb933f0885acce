#!/usr/bin/env python3
"""Serves the built page (a folder of static files) on 127.0.0.1.

    python3 web/serve.py build-web [PORT]

Takes PORT (8000 unless given) or the next free one, prints the page's
address as its last line and serves until Ctrl+C. Only the standard
library: any static host serves the same files as well.
"""

import functools
import http.server
import socketserver
import sys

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
