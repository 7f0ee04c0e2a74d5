#!/usr/bin/env python3
"""Writes the seed corpus of the batch fuzzer (tests/multiplayer/fuzz/netbatch): a first byte
naming the side and the sender (below 0x80 a client's batch on the host from player
1 + (byte & 0x3f) % 3, whose hello was admitted when 0x40 is set; from 0x80 on the host's batch
on a client), then the batch in the session's bit layout (each value its little-endian bytes,
every byte's bits from the most significant one; a bool is one bit).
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

    def u8(self, v):
        return self.raw(bytes([v & 0xff]))

    def u16(self, v):
        return self.raw(struct.pack("<H", v))

    def vec(self, x, y, z):
        return self.f32(x).f32(y).f32(z)

    def dict_new(self, s):
        """A dictionary text sent for the first time: 1, its characters, a zero."""
        self.boolean(True)
        return self.raw(s.encode() + b"\0")

    def dict_known(self, index):
        return self.boolean(False).i32(index)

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


ADMITTED = 0x40
ON_CLIENT = 0x80

SEEDS = {
    "hello": (1, hello(Bits(), "Bob", "")),
    "hello_wrong_password": (2, hello(Bits(), "Eve", "secret")),
    "paused_resumed": (ADMITTED | 3, Bits().i32(89).i32(90)),
    "before_hello": (3, Bits().i32(89).i32(90)),
    "ack_ping": (1, Bits().i32(14).double(0.5)),
    "selection": (ADMITTED | 2, Bits().i32(9).i32(2).i32(5).i32(7)),
    "order": (ADMITTED | 1, order(Bits(), "mod:Prototypes/Vehicles/Fire Department/fireengine.z4p",
                                  ["mod:Prototypes/Persons/Fire Department/firefighter.z4p"])),
    "host_kind_dropped": (ADMITTED | 1, Bits().i32(84).i32(40).i32(89)),
    "unknown_type": (ADMITTED | 1, Bits().i32(500).i32(89)),
    "cut_hello": (1, Bits().i32(67).u32(40).raw(b"B\0o\0")),
    "command_chat_leavecar": (ADMITTED | 2, Bits().i32(8).text("Move").i32(-1).vec(10.0, 20.0, 0.0).i32(-1)
                              .i32(76).wide("hi all").i32(91).i32(5).f32(-1.0)),
    "buy_sell_radar": (ADMITTED | 1, Bits().i32(61).wide("Fire Dept").i32(0).i32(62).wide("Police").i32(1)
                       .i32(92).f32(100.0).f32(200.0)),
    # The host's batches on a client.
    "client_sync_ping": (ON_CLIENT | 1, Bits().i32(84).i32(40).i32(13).double(12.5).u16(10).u16(20).u16(30)
                         .u16(40)),
    "client_chat_message": (ON_CLIENT | 2, Bits().i32(77).wide("Alice").wide("hello").i32(15).u8(0xff)
                            .raw(bytes([255, 200, 100, 255])).dict_new("ID_FREEPLAY_POINTS")
                            .i32(15).u8(2).raw(bytes([1, 2, 3, 4])).dict_known(0)),
    "client_sounds": (ON_CLIENT | 1, Bits().i32(16).dict_new("mod:Audio/FX/misc/points.wav").boolean(False)
                      .i32(3).i32(17).dict_known(0).vec(1.0, 2.0, 3.0).boolean(True).i32(4).i32(20).i32(4)),
    "client_freeplay": (ON_CLIENT | 3, Bits().i32(5).i32(1).vec(5.0, 6.0, 0.0).dict_new("ID_EVENT_FIRE")
                        .i32(25).i32(12000).i32(26).i32(500).i32(100).dict_known(0).i32(7).i32(1)
                        .boolean(True).i32(100).i32(24).f32(0.5)),
    "client_match_end": (ON_CLIENT | 1, Bits().i32(56).i32(900).wide("ID_FREEPLAY_FINISHED_BY_USER")
                         .wide("").i32(88).i32(87).text("abc-123")),
    "client_object_data": (ON_CLIENT | 1, Bits().i32(1).u32(6).raw(bytes([7, 0, 0, 0, 1, 2]))),
    "client_bad_name": (ON_CLIENT | 1, Bits().i32(21).dict_new("../../etc/passwd")),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (player, bits) in SEEDS.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(bytes([player]) + bits.data())


if __name__ == "__main__":
    main()
