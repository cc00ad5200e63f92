#!/usr/bin/env python3
"""Serves the built page on localhost (make web-run): python3 web/serve.py [folder] [port]."""
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    # Streaming compilation of the WebAssembly needs its own media type.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def end_headers(self):
        # A rebuilt page is picked up on the next load.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "build-web"
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    handler = functools.partial(Handler, directory=folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"vellor is served at http://127.0.0.1:{server.server_address[1]}/ "
              f"(from {folder}; Ctrl-C stops)", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
