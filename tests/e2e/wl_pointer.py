#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""A pointer for a wlroots compositor that has none (sway's headless seat):
a virtual pointer held open while the test runs, so that the seat keeps a
pointer. It reads commands from standard input, one a line, and answers
each with "ok" once the compositor has taken it:
    click X Y [COUNT]   move there and click the left button
    press X Y           move there and hold the left button
    move X Y            move there
    release             let the left button go
X and Y are pixels of the output layout, whose size the arguments give.
Usage: wl_pointer.py WIDTH HEIGHT
It speaks the Wayland wire protocol itself: Debian packages no client
library for Python."""

import os
import socket
import struct
import sys
import time

BTN_LEFT = 0x110


class Connection:
    def __init__(self):
        runtime = os.environ["XDG_RUNTIME_DIR"]
        name = os.environ.get("WAYLAND_DISPLAY", "wayland-0")
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(name if name.startswith("/") else os.path.join(runtime, name))
        self.next_id = 2  # 1 is wl_display
        self.buffer = b""
        self.globals = {}

    def new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def send(self, obj, opcode, payload=b""):
        self.sock.sendall(struct.pack("<II", obj, (8 + len(payload)) << 16 | opcode) + payload)

    def events(self):
        while True:
            while len(self.buffer) >= 8:
                obj, word = struct.unpack_from("<II", self.buffer)
                size = word >> 16
                if len(self.buffer) < size:
                    break
                payload = self.buffer[8:size]
                self.buffer = self.buffer[size:]
                yield obj, word & 0xFFFF, payload
            data = self.sock.recv(65536)
            if not data:
                raise SystemExit("wl_pointer: the compositor closed the connection")
            self.buffer += data

    def roundtrip(self, registry=None):
        callback = self.new_id()
        self.send(1, 0, struct.pack("<I", callback))  # wl_display.sync
        for obj, opcode, payload in self.events():
            if obj == 1 and opcode == 0:  # wl_display.error
                _, code, length = struct.unpack_from("<III", payload)
                raise SystemExit("wl_pointer: protocol error %d: %s" % (code, payload[12:12 + length - 1].decode()))
            if obj == registry and opcode == 0:  # wl_registry.global
                name, length = struct.unpack_from("<II", payload)
                interface = payload[8:8 + length - 1].decode()
                version = struct.unpack_from("<I", payload, 8 + (length + 3) // 4 * 4)[0]
                self.globals[interface] = (name, version)
            if obj == callback and opcode == 0:  # wl_callback.done
                return


def string(text):
    data = text.encode() + b"\0"
    return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)


def main():
    width, height = int(sys.argv[1]), int(sys.argv[2])
    wl = Connection()
    registry = wl.new_id()
    wl.send(1, 1, struct.pack("<I", registry))  # wl_display.get_registry
    wl.roundtrip(registry)
    interface = "zwlr_virtual_pointer_manager_v1"
    if interface not in wl.globals:
        raise SystemExit("wl_pointer: the compositor offers no " + interface)
    manager = wl.new_id()
    wl.send(registry, 0, struct.pack("<I", wl.globals[interface][0]) + string(interface) +
            struct.pack("<II", 1, manager))  # wl_registry.bind
    pointer = wl.new_id()
    wl.send(manager, 0, struct.pack("<II", 0, pointer))  # create_virtual_pointer, default seat
    wl.roundtrip()

    def now():
        return int(time.monotonic() * 1000) & 0xFFFFFFFF

    def move(x, y):
        wl.send(pointer, 1, struct.pack("<IIIII", now(), x, y, width, height))  # motion_absolute
        wl.send(pointer, 4, struct.pack("<I", now()))  # frame

    def button(pressed):
        wl.send(pointer, 2, struct.pack("<III", now(), BTN_LEFT, 1 if pressed else 0))
        wl.send(pointer, 4, struct.pack("<I", now()))

    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        command, numbers = words[0], [int(w) for w in words[1:]]
        if command in ("click", "press", "move"):
            move(numbers[0], numbers[1])
            wl.roundtrip()
            time.sleep(0.05)
        if command == "click":
            for _ in range(numbers[2] if len(numbers) > 2 else 1):
                button(True)
                button(False)
                time.sleep(0.08)
        elif command == "press":
            button(True)
        elif command == "release":
            button(False)
        wl.roundtrip()
        print("ok", flush=True)


if __name__ == "__main__":
    main()
