"""An FTP server on 127.0.0.1 for the tests: it prints its port, lets the user given write
into its home folder, lets "reader" (password "reader") only read it, and stops by itself
after the lifetime given. It offers no TLS. Optional arguments: a file to which the name of
every command received is appended, one a line; then "refuse-auth", which makes the server
know AUTH and refuse it (534) instead of not knowing it (500)."""
import logging
import sys
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, proto_cmds
from pyftpdlib.servers import FTPServer

home, user, password, lifetime = sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4])
command_log = sys.argv[5] if len(sys.argv) > 5 else ""
refuse_auth = len(sys.argv) > 6 and sys.argv[6] == "refuse-auth"
logging.basicConfig(level=logging.CRITICAL)


class Handler(FTPHandler):
    def pre_process_command(self, line, cmd, arg):
        if command_log:
            with open(command_log, "a", encoding="utf-8") as log:
                log.write(cmd + "\n")
        return super().pre_process_command(line, cmd, arg)

    def ftp_AUTH(self, line):
        self.respond("534 Request denied for policy reasons.")


if refuse_auth:
    Handler.proto_cmds = dict(proto_cmds)
    Handler.proto_cmds["AUTH"] = dict(perm=None, auth=False, arg=True, help="Syntax: AUTH <SP> TLS|SSL.")

authorizer = DummyAuthorizer()
authorizer.add_user(user, password, home, perm="elradfmw")
authorizer.add_user("reader", "reader", home, perm="elr")
Handler.authorizer = authorizer
Handler.banner = "loopback ready"
server = FTPServer(("127.0.0.1", 0), Handler)
print(server.socket.getsockname()[1], flush=True)
end = time.monotonic() + lifetime
while time.monotonic() < end:
    server.serve_forever(timeout=0.2, blocking=False)
server.close_all()
