"""A web server on 127.0.0.1 for the tests: it prints its port, keeps each POST it receives
(address, headers, body) in the record folder as N.json and N.body, answers with the status
given, and stops by itself after the lifetime given."""
import json
import os
import sys
import time
from http.server import BaseHTTPRequestHandler, HTTPServer

record, status, lifetime = sys.argv[1], int(sys.argv[2]), float(sys.argv[3])


class Handler(BaseHTTPRequestHandler):
    count = 0

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        Handler.count += 1
        base = os.path.join(record, str(Handler.count))
        with open(base + ".body", "wb") as f:
            f.write(body)
        with open(base + ".json.part", "w") as f:
            json.dump({"path": self.path, "headers": dict(self.headers.items())}, f)
        os.replace(base + ".json.part", base + ".json")
        answer = b"merci\r\n"
        self.send_response(status)
        self.send_header("Content-Length", str(len(answer)))
        self.end_headers()
        self.wfile.write(answer)

    def log_message(self, *args):
        pass


server = HTTPServer(("127.0.0.1", 0), Handler)
server.timeout = 0.2
print(server.server_address[1], flush=True)
end = time.monotonic() + lifetime
while time.monotonic() < end:
    server.handle_request()
