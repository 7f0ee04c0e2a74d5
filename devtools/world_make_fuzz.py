#!/usr/bin/env python3
"""Writes the seed corpora of the world's fuzzers (tests/world/fuzz): prototypes
in both forms, soot files, specification files, map blocks and scene events.
Run from anywhere: python3 devtools/world_make_fuzz.py
"""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import data_make_world as dw  # noqa: E402
import engine_make_fixtures as fx  # noqa: E402

FUZZ = os.path.join(HERE, "..", "tests", "world", "fuzz")


def write(relative, data):
    fx.write(os.path.join(FUZZ, relative), data)


def u32(v):
    return struct.pack("<I", v)


def i32(v):
    return struct.pack("<i", v)


def narrow(text):
    return i32(len(text)) + text.encode() + b"\0"


def wide(text):
    return i32(len(text)) + text.encode("utf-16-le") + b"\0\0"


class Bits:
    """The network stream's bit order: each value's bytes little-endian, each byte from its top bit."""

    def __init__(self):
        self.bits = []

    def byte(self, value):
        self.bits += [(value >> (7 - i)) & 1 for i in range(8)]

    def int(self, value):
        for b in struct.pack("<i", value):
            self.byte(b)

    def bool(self, value):
        self.bits.append(1 if value else 0)

    def literal(self, text):
        self.bool(True)
        for c in text.encode():
            self.byte(c)
        self.byte(0)

    def data(self):
        out = bytearray()
        for i in range(0, len(self.bits), 8):
            chunk = self.bits[i:i + 8] + [0] * (8 - len(self.bits[i:i + 8]))
            out.append(sum(b << (7 - k) for k, b in enumerate(chunk)))
        return bytes(out)


def main():
    # Prototypes: the first byte picks the class (0 base, 1 person, 2 vehicle, 3 open house).
    write("prototype/box.xml", b"\0" + dw.xml_document(dw.box_prototype()).encode())
    write("prototype/car.bin", b"\2" + dw.binary_document("mod:car.z4p", dw.car()))
    write("prototype/civilian.xml", b"\1" + dw.xml_document(dw.civilian()).encode())
    write("prototype/shop.xml", b"\3" + dw.xml_document(dw.shop()).encode())
    write("prototype/light.bin", b"\0" + dw.binary_document("mod:t.z4p", dw.traffic_light()))
    write("prototype/old.xml", b"\0" + b'<Prototype Coolable="1"><Child RotX="90"/><FireChild SmallFire="s"/>'
                                      b'<light id="5"><litpolygon polygon="1"/></light></Prototype>')
    # Soot files: the sizes of two fire children, then the cells.
    write("smu/fits.bin", bytes([2, 1, 1, 1]) + bytes(range(120)))
    write("smu/short.bin", bytes([2, 2, 1, 1]) + bytes(100))
    write("smu/negative.bin", bytes([255, 1, 0, 0]) + bytes(8))
    write("specs/terrain.xml", dw.terrain_file())
    write("specs/materials.xml", dw.materials_file())
    write("specs/odd.xml", '<m><material name="x" maxtemp="1e39" force="nan"/><terrain><car value="-"/></terrain></m>')
    box = b"".join(struct.pack("<f", v) for v in (0, 0, 0, 1, 1, 1))
    write("actormap/v259.bin", u32(259) + i32(2) + i32(7) + wide("crate") + box + u32(257))
    write("actormap/v256.bin", u32(256) + i32(1) + i32(3) + narrow("old") + u32(256) + narrow("name"))
    write("actormap/newer.bin", u32(260) + i32(2))
    write("actormap/box.bin", u32(258) + i32(2) + i32(1) + narrow("b") + box +
          b"".join(struct.pack("<f", v) for v in [1, 2, 3, 0, 0, 0] + [1, 0, 0, 0, 1, 0, 0, 0, 1] + [0] * 7))
    # Scene events in turn from the first byte: create object, create actor, remove, time.
    bits = Bits()
    bits.int(40)
    bits.literal("mod:Prototypes/Objects/Misc/box.z4p")
    bits.int(1048576)
    bits.int(1000001)
    bits.bool(True)
    bits.int(40)
    bits.int(8)
    bits.int(30)
    bits.int(0)
    write("sceneevents/sequence.bin", b"\0" + bits.data())
    bits = Bits()
    for t in (2, 1, 128, 3, 64, 9999):
        bits.int(t)
        bits.int(t + 1)
        bits.bool(False)
    write("sceneevents/actors.bin", b"\1" + bits.data())


if __name__ == "__main__":
    main()
