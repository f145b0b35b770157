#!/usr/bin/env python3
"""Serves the browser build's page (BUILD_DIR/web) over HTTP.

  tools/web/serve.py DIR [--host] [--port N]

On 127.0.0.1 by default; --host listens on every interface so a phone on the same network can
open the printed address. Only the page's own files are served (no directory listings), each
with its proper type, no caching (a rebuilt game is picked up by a reload), and cross-origin
isolation (the page embeds nothing from elsewhere).
"""
import argparse
import functools
import http.server
import os
import socket
import sys

PAGE_FILES = {
    "/": "index.html",
    "/index.html": "index.html",
    "/loolevels.js": "loolevels.js",
    "/loolevels.wasm": "loolevels.wasm",
    "/loolevels.data": "loolevels.data",
}
TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
         ".data": "application/octet-stream"}


class PageHandler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        name = PAGE_FILES.get(self.path.split("?", 1)[0])
        if name is None:
            self.send_error(404, "not part of the game's page")
            return None
        path = os.path.join(self.directory, name)
        try:
            f = open(path, "rb")
        except OSError:
            self.send_error(404, "not built yet")
            return None
        size = os.fstat(f.fileno()).st_size
        self.send_response(200)
        self.send_header("Content-Type", TYPES[os.path.splitext(name)[1]])
        self.send_header("Content-Length", str(size))
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("X-Content-Type-Options", "nosniff")
        self.end_headers()
        return f

    def log_message(self, fmt, *args):
        sys.stderr.write("web: %s %s\n" % (self.address_string(), fmt % args))


def local_addresses():
    """The machine's addresses on its networks, as a phone beside it would reach them."""
    found = set()
    try:
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
            s.connect(("192.0.2.1", 9))  # no packet is sent: this only picks the outgoing interface
            found.add(s.getsockname()[0])
    except OSError:
        pass
    try:
        for info in socket.getaddrinfo(socket.gethostname(), None, socket.AF_INET):
            found.add(info[4][0])
    except OSError:
        pass
    return sorted(a for a in found if not a.startswith("127."))


def main():
    parser = argparse.ArgumentParser(description="Serve the web build of Loo Levels")
    parser.add_argument("directory")
    parser.add_argument("--host", action="store_true", help="listen on the local network too")
    parser.add_argument("--port", type=int, default=8035)
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.directory, "index.html")):
        sys.exit("web: no page in %s (build it with ./run web)" % args.directory)
    bind = "0.0.0.0" if args.host else "127.0.0.1"
    handler = functools.partial(PageHandler, directory=os.path.abspath(args.directory))
    server = http.server.ThreadingHTTPServer((bind, args.port), handler)
    port = server.server_address[1]
    print("web: open http://127.0.0.1:%d/ in a browser" % port, flush=True)
    if args.host:
        for address in local_addresses():
            print("web: on a phone on the same network: http://%s:%d/" % (address, port), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
