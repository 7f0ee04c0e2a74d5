#!/usr/bin/env python3
"""Writes the seed corpus of the host's batch fuzzer (tests/multiplayer/fuzz/netbatch): a first
byte naming the sending player, then a client's batch in the session's bit layout (each value
its little-endian bytes, every byte's bits from the most significant one; a bool is one bit).
Run from anywhere: python3 devtools/multiplayer_make_fuzz.py
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "tests", "multiplayer", "fuzz", "netbatch")


class Bits:
    def __init__(self):
        self.bits = []

    def raw(self, data):
        for byte in data:
            self.bits.extend((byte >> (7 - i)) & 1 for i in range(8))
        return self

    def i32(self, v):
        return self.raw(struct.pack("<i", v))

    def u32(self, v):
        return self.raw(struct.pack("<I", v))

    def f32(self, v):
        return self.raw(struct.pack("<f", v))

    def boolean(self, v):
        self.bits.append(1 if v else 0)
        return self

    def text(self, s):
        return self.u32(len(s)).raw(s.encode())

    def wide(self, s):
        self.u32(len(s))
        return self.raw(s.encode("utf-16-le"))

    def double(self, v):
        low, high = struct.unpack("<II", struct.pack("<d", v))
        return self.u32(low).u32(high)

    def data(self):
        bits = self.bits + [0] * (-len(self.bits) % 8)
        return bytes(sum(bits[i + j] << (7 - j) for j in range(8)) for i in range(0, len(bits), 8))


def hello(b, name, password):
    return b.i32(67).wide(name).wide(password).wide("").u32(0).text("1").text("3").text("f")


def order(b, prototype, crew):
    b.i32(10).i32(2).i32(0).f32(10.0).f32(90.0).i32(500).wide(prototype).i32(len(crew))
    for c in crew:
        b.wide(c)
    return b.boolean(True).f32(100.0).f32(200.0).f32(0.0).i32(3).boolean(False)


SEEDS = {
    "hello": (1, hello(Bits(), "Bob", "")),
    "hello_wrong_password": (2, hello(Bits(), "Eve", "secret")),
    "paused_resumed": (3, Bits().i32(89).i32(90)),
    "ack_ping": (1, Bits().i32(14).double(0.5)),
    "selection": (2, Bits().i32(9).i32(2).i32(5).i32(7)),
    "order": (1, order(Bits(), "mod:Prototypes/Vehicles/Fire Department/fireengine.z4p",
                       ["mod:Prototypes/Persons/Fire Department/firefighter.z4p"])),
    "host_kind_dropped": (1, Bits().i32(84).i32(40).i32(89)),
    "unknown_type": (1, Bits().i32(500).i32(89)),
    "cut_hello": (1, Bits().i32(67).u32(40).raw(b"B\0o\0")),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (player, bits) in SEEDS.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(bytes([player]) + bits.data())


if __name__ == "__main__":
    main()
