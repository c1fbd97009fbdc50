#!/usr/bin/python3
"""An SMTP server on loopback for the mail tests (Debian's python3-aiosmtpd).

    smtp_server.py --dir FOLDER --mode MODE [--cert C --key K] [--user U --password P]

Modes:
  starttls   STARTTLS offered, a login required (after STARTTLS)
  implicit   TLS from the start, a login required
  plain      no TLS; a login offered but not required
  drop-data  like starttls, but the connection is dropped after the message
             data instead of an answer
  drop-connect  every connection is closed at once, before the greeting
  echo-password like starttls, but a refused login is answered with the
             password that was tried (the client must hide it)
  silent     connections are accepted and never answered
  free-port  prints a port nothing listens on and stops

Listens on a free port of 127.0.0.1 and prints "PORT <n>" when it is ready.
Every accepted message is written to FOLDER/<n>/ (n = 1, 2, ...):
  envelope.json  mail_from, rcpt_tos, tls (bool), login (user or null)
  message.eml    the message as received
  parsed.json    headers (raw, unfolded), subject, from_name, from_address,
                 to, date, text, attachments [{filename, content_type, file}]
  the attachments themselves, decoded, as attachment-<i>
Every login attempt adds a line "<user> ok|refused tls|plain" to FOLDER/logins.
Recipients whose local part is "onbekend" are refused with 550.
"""

import argparse
import sqlite3
import asyncio
import email
import email.policy
import json
import os
import socket
import ssl
import sys
import warnings

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def unfolded_headers(raw):
    head = raw.split(b"\r\n\r\n", 1)[0].decode("ascii", "replace")
    headers = []
    for line in head.split("\r\n"):
        if line[:1] in (" ", "\t") and headers:
            headers[-1][1] += line
        elif ":" in line:
            name, value = line.split(":", 1)
            headers.append([name, value.strip()])
    return headers


def uses_tls(server, session):
    return session.ssl is not None or server.transport.get_extra_info("ssl_object") is not None


class Handler:
    def __init__(self, folder, mode, lock_db=None):
        self.folder = folder
        self.mode = mode
        self.lock_db = lock_db
        self.lock = None

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.split("@")[0] == "onbekend":
            return "550 5.1.1 <%s>: mailbox onbekend" % address
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if self.mode == "drop-data":
            server.transport.abort()
            return "451 dropped"
        n = 1
        while os.path.exists(os.path.join(self.folder, str(n))):
            n += 1
        target = os.path.join(self.folder, str(n))
        os.makedirs(target)
        raw = envelope.original_content
        with open(os.path.join(target, "message.eml"), "wb") as f:
            f.write(raw)
        login = session.auth_data.login.decode() if isinstance(session.auth_data, LoginPassword) else None
        with open(os.path.join(target, "envelope.json"), "w") as f:
            json.dump({"mail_from": envelope.mail_from, "rcpt_tos": envelope.rcpt_tos,
                       "tls": uses_tls(server, session), "login": login}, f)
        msg = email.message_from_bytes(raw, policy=email.policy.default)
        body = msg.get_body(("plain",))
        attachments = []
        for i, part in enumerate(msg.iter_attachments(), 1):
            name = "attachment-%d" % i
            with open(os.path.join(target, name), "wb") as f:
                f.write(part.get_payload(decode=True))
            attachments.append({"filename": part.get_filename(), "content_type": part.get_content_type(),
                                "file": name})
        sender = msg["From"].addresses[0]
        parsed = {
            "headers": unfolded_headers(raw),
            "subject": str(msg["Subject"]),
            "from_name": sender.display_name,
            "from_address": sender.addr_spec,
            "to": [a.addr_spec for a in msg["To"].addresses],
            "date": str(msg["Date"]),
            "content_type": msg.get_content_type(),
            "text": body.get_content().replace("\r\n", "\n") if body else None,
            "attachments": attachments,
        }
        with open(os.path.join(target, "parsed.json"), "w") as f:
            json.dump(parsed, f, ensure_ascii=False)
        if self.lock_db and self.lock is None:
            # Another workstation takes the administration's write lock right
            # after the first mail arrived, and keeps it.
            self.lock = sqlite3.connect(self.lock_db, isolation_level=None)
            self.lock.execute("BEGIN IMMEDIATE")
        return "250 OK"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dir", required=True)
    parser.add_argument("--mode", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--user", default="")
    parser.add_argument("--password", default="")
    parser.add_argument("--lock-db")
    args = parser.parse_args()
    warnings.simplefilter("ignore")

    context = None
    if args.cert:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.cert, args.key)

    def authenticate(server, session, envelope, mechanism, auth_data):
        ok = isinstance(auth_data, LoginPassword) and auth_data.login.decode() == args.user \
            and auth_data.password.decode() == args.password
        user = auth_data.login.decode() if isinstance(auth_data, LoginPassword) else "?"
        with open(os.path.join(args.dir, "logins"), "a") as f:
            f.write("%s %s %s\n" % (user, "ok" if ok else "refused", "tls" if uses_tls(server, session) else "plain"))
        if ok:
            return AuthResult(success=True, auth_data=auth_data)
        if args.mode == "echo-password":
            tried = auth_data.password.decode() if isinstance(auth_data, LoginPassword) else ""
            return AuthResult(success=False, handled=False, message="535 5.7.8 wachtwoord %s onjuist" % tried)
        return AuthResult(success=False, handled=False)

    handler = Handler(args.dir, args.mode, args.lock_db)

    def smtp():
        if args.mode == "plain":
            return SMTP(handler, authenticator=authenticate, auth_require_tls=False, hostname="localhost")
        if args.mode == "implicit":
            return SMTP(handler, authenticator=authenticate, auth_required=True, auth_require_tls=False,
                        hostname="localhost")
        return SMTP(handler, authenticator=authenticate, tls_context=context, require_starttls=True,
                    auth_required=True, hostname="localhost")

    class Dropper(asyncio.Protocol):
        def connection_made(self, transport):
            transport.abort()

    if args.mode == "free-port":
        with socket.socket() as s:
            s.bind(("127.0.0.1", 0))
            print("PORT %d" % s.getsockname()[1], flush=True)
        return 0

    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    if args.mode == "drop-connect":
        server = loop.run_until_complete(loop.create_server(Dropper, "127.0.0.1", 0))
    elif args.mode == "silent":
        server = loop.run_until_complete(loop.create_server(asyncio.Protocol, "127.0.0.1", 0))
    else:
        server = loop.run_until_complete(
            loop.create_server(smtp, "127.0.0.1", 0, ssl=context if args.mode == "implicit" else None))
    print("PORT %d" % server.sockets[0].getsockname()[1], flush=True)
    try:
        loop.run_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
