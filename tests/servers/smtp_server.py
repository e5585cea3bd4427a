"""An SMTP server for the tests: listens on 127.0.0.1, refuses recipients whose address holds
"refused", and stores each accepted message in FOLDER as NNNN.eml (as received) and NNNN.json (as
Python's own mail parser reads it), so the tests check what a real mail reader would see.

Usage: /usr/bin/python3 smtp_server.py PORT FOLDER [SECONDS]
It stops on SIGTERM, or by itself after SECONDS (120 by default) should the test never stop it.
"""

import base64
import email
import email.policy
import json
import os
import signal
import sys
import threading
from datetime import datetime, timezone
from email.header import decode_header, make_header

from aiosmtpd.controller import Controller


def header_lines(raw):
    """The raw header block, one entry per physical line, decoded byte for byte."""
    head = raw.split(b"\r\n\r\n", 1)[0]
    return [line.decode("latin-1") for line in head.split(b"\r\n")]


def part_json(part):
    payload = part.get_payload(decode=True) or b""
    return {
        "content_type": part.get_content_type(),
        "charset": part.get_content_charset(),
        "filename": part.get_filename(),
        "disposition": part.get_content_disposition(),
        "transfer_encoding": part.get("Content-Transfer-Encoding"),
        "payload_base64": base64.b64encode(payload).decode("ascii"),
    }


def date_age_seconds(message):
    try:
        sent = message["Date"].datetime
    except (AttributeError, TypeError, ValueError):
        return None
    if sent is None or sent.tzinfo is None:
        return None
    return (datetime.now(timezone.utc) - sent).total_seconds()


def rfc2047_decoded(raw, name):
    """The header as the older decoder reads it, which drops the blanks between encoded-words as RFC
    2047 says; the address parser of Python 3.11 keeps them in display names."""
    value = email.message_from_bytes(raw, policy=email.policy.compat32)[name]
    return None if value is None else str(make_header(decode_header(value)))


def message_json(envelope):
    raw = envelope.original_content or envelope.content
    message = email.message_from_bytes(raw, policy=email.policy.default)
    to = message["To"]
    return {
        "mail_from": envelope.mail_from,
        "rcpt_tos": list(envelope.rcpt_tos),
        "headers": {name: (str(message[name]) if message[name] is not None else None)
                    for name in ("From", "To", "Subject", "Date", "Message-ID")},
        "header_names": list(message.keys()),
        "raw_header_lines": header_lines(raw),
        "to_rfc2047_decoded": rfc2047_decoded(raw, "To"),
        "to_addresses": [{"display_name": a.display_name, "addr_spec": a.addr_spec}
                         for a in (to.addresses if to is not None else ())],
        "date_age_seconds": date_age_seconds(message),
        "defects": [type(d).__name__ for p in message.walk() for d in p.defects],
        "structure": [p.get_content_type() for p in message.walk()],
        "parts": [part_json(p) for p in message.walk() if not p.is_multipart()],
    }


class Handler:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if "refused" in address:
            return "550 5.1.1 No such user"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        stem = os.path.join(self.folder, "%04d" % self.count)
        raw = envelope.original_content or envelope.content
        with open(stem + ".eml", "wb") as out:
            out.write(raw)
        # Written aside and renamed, so a reader never sees half a file.
        with open(stem + ".tmp", "w", encoding="utf-8") as out:
            json.dump(message_json(envelope), out, ensure_ascii=False)
        os.replace(stem + ".tmp", stem + ".json")
        return "250 Message accepted for delivery"


def main():
    port, folder = int(sys.argv[1]), sys.argv[2]
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 120.0
    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    controller = Controller(Handler(folder), hostname="127.0.0.1", port=port)
    controller.start()
    try:
        stop.wait(seconds)
    finally:
        controller.stop()


if __name__ == "__main__":
    main()
