#!/usr/bin/env python3
"""Serves the web version of Wedgora on 127.0.0.1 only.

Usage: scripts/serve.py PORT DIRECTORY   (PORT 0: any free port; the first line says which)

A file with a gzip twin (NAME.gz, made by scripts/web.sh) is sent compressed to a browser that
accepts gzip. Every answer says Cache-Control: no-cache: the browser keeps the files but asks
whether they changed (If-Modified-Since), since their names do not change between builds.
"""
import functools
import http.server
import os
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        if accepts and os.path.isfile(path + ".gz"):
            self._encoding = "gzip"
            self._type = self.guess_type(path)
            self.path = self.path.split("?", 1)[0].split("#", 1)[0]
            if self.path.endswith("/"):
                self.path += "index.html"
            self.path += ".gz"
        else:
            self._encoding = None
        return super().send_head()

    def guess_type(self, path):
        if getattr(self, "_encoding", None) and path.endswith(".gz"):
            return self._type
        return super().guess_type(path)

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        if getattr(self, "_encoding", None):
            self.send_header("Content-Encoding", self._encoding)
        self.send_header("Vary", "Accept-Encoding")
        super().end_headers()

    def log_message(self, format, *args):
        pass  # quiet: the journeys fetch many times


class Server(http.server.ThreadingHTTPServer):
    # Room for a browser's parallel connections and a service worker's downloads at once: the
    # default backlog of 5 drops connections on a busy machine, and each costs a retry second.
    request_queue_size = 64


def main():
    if len(sys.argv) != 3 or not sys.argv[1].isdigit() or not os.path.isdir(sys.argv[2]):
        sys.exit("usage: scripts/serve.py PORT DIRECTORY")
    handler = functools.partial(Handler, directory=sys.argv[2])
    with Server(("127.0.0.1", int(sys.argv[1])), handler) as server:
        print(f"Serving HTTP on 127.0.0.1 port {server.server_address[1]}", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
