"""An FTP server on 127.0.0.1 for the tests: it prints its port, lets the user given write
into its home folder, lets "reader" (password "reader") only read it, and stops by itself
after the lifetime given."""
import logging
import sys
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

home, user, password, lifetime = sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4])
logging.basicConfig(level=logging.CRITICAL)

authorizer = DummyAuthorizer()
authorizer.add_user(user, password, home, perm="elradfmw")
authorizer.add_user("reader", "reader", home, perm="elr")
FTPHandler.authorizer = authorizer
FTPHandler.banner = "loopback ready"
server = FTPServer(("127.0.0.1", 0), FTPHandler)
print(server.socket.getsockname()[1], flush=True)
end = time.monotonic() + lifetime
while time.monotonic() < end:
    server.serve_forever(timeout=0.2, blocking=False)
server.close_all()
