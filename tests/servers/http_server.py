"""An HTTP server for the tests: Python's own http.server serving FOLDER on 127.0.0.1, except that a
request for a path whose file PATH.location exists is answered "302 Found" to the address written in
that file, so the tests can check where redirects may lead.

Usage: /usr/bin/python3 http_server.py PORT FOLDER [SECONDS]
It stops on SIGTERM, or by itself after SECONDS (120 by default) should the test never stop it.
"""

import functools
import http.server
import os
import signal
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        location = self.translate_path(self.path) + ".location"
        if not os.path.isfile(location):
            return super().send_head()
        with open(location, encoding="utf-8") as target:
            self.send_response(302)
            self.send_header("Location", target.read().strip())
        self.send_header("Content-Length", "0")
        self.end_headers()
        return None


def main():
    port, folder = int(sys.argv[1]), sys.argv[2]
    signal.alarm(int(sys.argv[3]) if len(sys.argv) > 3 else 120)
    handler = functools.partial(Handler, directory=folder)
    http.server.ThreadingHTTPServer(("127.0.0.1", port), handler).serve_forever()


if __name__ == "__main__":
    main()
