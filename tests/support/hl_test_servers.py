#!/usr/bin/python3
"""Local servers for the transfer tests, on loopback only.

    hl_test_servers.py smtp  PORT FOLDER CERT KEY MODE USER PASSWORD   (MODE: starttls, implicit or plain)
    hl_test_servers.py imap  PORT FOLDER CERT KEY USER PASSWORD FOLDERS (FOLDERS: comma-separated mailbox names)
    hl_test_servers.py ftp   PORT FOLDER USER PASSWORD DROP_AFTER [CERT KEY]
                                                                        (DROP_AFTER: bytes of the first upload
                                                                         after which the connection drops; 0: never;
                                                                         with CERT and KEY it offers AUTH TLS)
    hl_test_servers.py https PORT FOLDER CERT KEY

Each server writes "READY" and a line break to its standard output once it accepts connections and runs until it
gets SIGTERM. What the servers receive is kept in FOLDER: the SMTP server writes <n>.eml (the message) and
<n>.json (envelope, TLS and login) for every mail and refuses recipients of the domain "reject.test", the IMAP server <mailbox>-<n>.eml for every appended message,
the FTP server serves FOLDER as the user's home and logs the name of every command it receives, with "tls" or
"plain", in FOLDER/.commands.log, the HTTPS server serves the files of FOLDER and logs the path of every request
in FOLDER/.requests.log.
"""
import json
import os
import re
import signal
import socketserver
import ssl
import sys
import threading


def tls_context(cert, key):
    ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    ctx.minimum_version = ssl.TLSVersion.TLSv1_2
    ctx.load_cert_chain(cert, key)
    return ctx


def ready():
    sys.stdout.write("READY\n")
    sys.stdout.flush()


def wait_for_term():
    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    stop.wait()


def smtp(port, folder, cert, key, mode, user, password):
    import logging
    logging.getLogger("mail.log").setLevel(logging.CRITICAL)
    from aiosmtpd.controller import Controller
    from aiosmtpd.smtp import AuthResult, LoginPassword

    counter = [0]

    class Handler:
        async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
            if address.endswith("@reject.test"):
                return "550 no such user"
            envelope.rcpt_tos.append(address)
            return "250 OK"

        async def handle_DATA(self, server, session, envelope):
            counter[0] += 1
            base = os.path.join(folder, str(counter[0]))
            with open(base + ".eml", "wb") as f:
                f.write(envelope.original_content or envelope.content)
            login = session.auth_data.login.decode() if isinstance(session.auth_data, LoginPassword) else ""
            with open(base + ".json", "w") as f:
                json.dump({"from": envelope.mail_from, "to": envelope.rcpt_tos, "tls": server.transport.get_extra_info("ssl_object") is not None,
                           "login": login}, f)
            return "250 OK"

    def authenticator(server, session, envelope, mechanism, auth_data):
        ok = isinstance(auth_data, LoginPassword) and auth_data.login.decode() == user and \
            auth_data.password.decode() == password
        return AuthResult(success=ok, handled=False, auth_data=auth_data)

    kwargs = {"authenticator": authenticator, "auth_required": bool(user), "auth_require_tls": True}
    if mode == "starttls":
        kwargs.update(tls_context=tls_context(cert, key), require_starttls=True)
        controller = Controller(Handler(), hostname="127.0.0.1", port=port, **kwargs)
    elif mode == "implicit":
        kwargs["auth_require_tls"] = False  # the whole connection is TLS
        controller = Controller(Handler(), hostname="127.0.0.1", port=port, ssl_context=tls_context(cert, key),
                                server_hostname="localhost", **kwargs)
    else:
        kwargs["auth_require_tls"] = False
        controller = Controller(Handler(), hostname="127.0.0.1", port=port, **kwargs)
    controller.start()
    ready()
    wait_for_term()
    controller.stop()


def imap(port, folder, cert, key, user, password, mailboxes):
    names = [n for n in mailboxes.split(",") if n]
    counter = [0]
    ctx = tls_context(cert, key)

    class Handler(socketserver.StreamRequestHandler):
        def send(self, line):
            self.wfile.write(line.encode() + b"\r\n")
            self.wfile.flush()

        def handle(self):
            self.send("* OK IMAP4rev1 test server ready")
            logged_in = False
            while True:
                line = self.rfile.readline()
                if not line:
                    return
                text = line.decode("utf-8", "replace").rstrip("\r\n")
                parts = text.split(" ", 2)
                if len(parts) < 2:
                    continue
                tag, command = parts[0], parts[1].upper()
                rest = parts[2] if len(parts) > 2 else ""
                if command == "CAPABILITY":
                    self.send("* CAPABILITY IMAP4rev1")
                    self.send(tag + " OK CAPABILITY completed")
                elif command == "LOGIN":
                    args = re.findall(r'"((?:[^"\\]|\\.)*)"|(\S+)', rest)
                    values = [a or b for a, b in args]
                    logged_in = len(values) == 2 and values[0] == user and values[1] == password
                    self.send(tag + (" OK LOGIN completed" if logged_in else " NO LOGIN failed"))
                elif command == "AUTHENTICATE":
                    self.send(tag + " NO use LOGIN")
                elif not logged_in and command not in ("LOGOUT", "NOOP"):
                    self.send(tag + " NO not logged in")
                elif command == "LIST":
                    for name in names:
                        self.send('* LIST (\\HasNoChildren) "/" "%s"' % name)
                    self.send(tag + " OK LIST completed")
                elif command in ("SELECT", "EXAMINE"):
                    self.send("* 0 EXISTS")
                    self.send(tag + " OK [READ-WRITE] SELECT completed")
                elif command == "APPEND":
                    match = re.match(r'"?([^"]*?)"?\s.*\{(\d+)\}$', rest)
                    if not match:
                        self.send(tag + " BAD APPEND")
                        continue
                    mailbox, size = match.group(1), int(match.group(2))
                    self.send("+ Ready for literal data")
                    data = self.rfile.read(size)
                    self.rfile.readline()
                    if mailbox not in names:
                        self.send(tag + " NO [TRYCREATE] no such mailbox")
                        continue
                    counter[0] += 1
                    with open(os.path.join(folder, "%s-%d.eml" % (mailbox, counter[0])), "wb") as f:
                        f.write(data)
                    self.send(tag + " OK APPEND completed")
                elif command == "LOGOUT":
                    self.send("* BYE")
                    self.send(tag + " OK LOGOUT completed")
                    return
                else:
                    self.send(tag + " OK " + command + " completed")

    class Server(socketserver.ThreadingTCPServer):
        allow_reuse_address = True
        daemon_threads = True

        def get_request(self):
            sock, address = self.socket.accept()
            return ctx.wrap_socket(sock, server_side=True), address

    server = Server(("127.0.0.1", port), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    ready()
    wait_for_term()
    server.shutdown()


def ftp(port, folder, user, password, drop_after, cert=None, key=None):
    import logging
    logging.basicConfig(level=logging.CRITICAL)
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import DTPHandler, FTPHandler, TLS_DTPHandler, TLS_FTPHandler
    from pyftpdlib.servers import FTPServer

    dropped = [drop_after <= 0]

    class DroppingDTP(DTPHandler):
        def handle_read(self):
            super().handle_read()
            if not dropped[0] and self.receive and self.tot_bytes_received >= drop_after:
                dropped[0] = True
                self.file_obj.flush()
                control = self.cmd_channel
                self.close()
                control.close()

        handle_read_event = handle_read

    base = TLS_FTPHandler if cert else FTPHandler

    class Handler(base):
        # every command's name, and whether it came over TLS, one a line in .commands.log of the folder
        def pre_process_command(self, line, cmd, arg):
            with open(os.path.join(folder, ".commands.log"), "a") as log:
                log.write(cmd + (" tls" if getattr(self, "_ssl_established", False) else " plain") + "\n")
            super().pre_process_command(line, cmd, arg)

    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, folder, perm="elradfmwMT")
    handler = Handler
    handler.authorizer = authorizer
    handler.dtp_handler = TLS_DTPHandler if cert else DroppingDTP
    if cert:
        handler.certfile = cert
        handler.keyfile = key
    handler.passive_ports = None
    handler.banner = "test server ready"
    server = FTPServer(("127.0.0.1", port), handler)
    ready()
    server.serve_forever(handle_exit=False)


def https(port, folder, cert, key):
    from functools import partial
    from http.server import SimpleHTTPRequestHandler, ThreadingHTTPServer

    class Quiet(SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

        def do_GET(self):
            # every request's path, one a line in .requests.log of the folder
            with open(os.path.join(folder, ".requests.log"), "a") as log:
                log.write(self.path + "\n")
            self.path = self.path.split("?", 1)[0]
            super().do_GET()

    server = ThreadingHTTPServer(("127.0.0.1", port), partial(Quiet, directory=folder))
    server.socket = tls_context(cert, key).wrap_socket(server.socket, server_side=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    ready()
    wait_for_term()
    server.shutdown()


def main(argv):
    kind, port, folder = argv[1], int(argv[2]), argv[3]
    if kind == "smtp":
        smtp(port, folder, *argv[4:10])
    elif kind == "imap":
        imap(port, folder, *argv[4:9])
    elif kind == "ftp":
        ftp(port, folder, argv[4], argv[5], int(argv[6]), *argv[7:9])
    elif kind == "https":
        https(port, folder, argv[4], argv[5])
    else:
        sys.exit("unknown server kind " + kind)


if __name__ == "__main__":
    main(sys.argv)
