#!/usr/bin/env python3
"""Writes the seed corpora of the world's fuzzers (tests/world/fuzz): prototypes
in both forms, soot files, specification files, map blocks, scene events, the
generic object's map blocks and the scene grid's blocks.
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


def f32(*values):
    return b"".join(struct.pack("<f", v) for v in values)


def actor_part(actor_type, actor_id, box, name="Unnamed"):
    """The actor's map block, version 259."""
    return u32(259) + i32(actor_type) + i32(actor_id) + wide(name) + f32(*box)


def object_block(version, prototype="fuzz.z4p", position=(10, 20, 30), angles=(0, 0, 0), placement=3,
                 animation="wobble", commands=("Move", "Pickup"), children=(), contents=(1,), lights_off=(3,),
                 flags=20, blocked="Anna"):
    """The generic object's map block of a version, field by field as the versions hold them."""
    def text(value):
        return wide(value) if version >= 280 else narrow(value)
    b = u32(version)
    if version > 257:
        b += i32(0) + text("Misc") + text(prototype)
    if version > 265:
        b += i32(0)
    b += f32(*position)
    b += f32(1, 0, 0, 0, 1, 0, 0, 0, 1) if version > 261 else f32(*angles)
    b += i32(placement)
    if version > 256:
        b += f32(5 if version < 280 else 0)
    if version > 258:
        b += i32(len(children)) + b"".join(i32(c) for c in children) + i32(0)
    if version >= 260:
        b += narrow(animation)
    if version > 260:
        b += i32(len(commands)) + b"".join(narrow(c) for c in commands)
    if 262 <= version <= 264:
        b += i32(1) + i32(3)
    if version > 262:
        b += i32(-1) + i32(len(contents)) + b"".join(i32(c) for c in contents)
    if version > 263:
        b += i32(1)
    if version > 264:
        b += i32(len(lights_off)) + b"".join(i32(i) for i in lights_off)
    if version > 266:
        b += b"\0"
    if 268 <= version <= 276:
        b += b"\0"
    if version > 268:
        b += i32(flags)
    if 270 <= version <= 275:
        b += b"\0\0"
    if version > 271:
        b += i32(-1)
    if version > 272:
        b += b"\1"
    if version == 274:
        b += i32(0)
    if version > 276:
        b += i32(0)
    if version > 277:
        b += b"\0"
    if version > 278:
        b += (b"\1" if blocked else b"\0") + text(blocked)
    return b


def archive_file(body):
    """An untagged archive file with an empty header."""
    return b"\0" + i32(0) + body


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
    # The generic object's map blocks: an object and a house of version 280
    # each followed by its own block version, old versions, a newer one.
    crate = (0, 0, 0, 1, 1, 1)
    write("objectmap/object280.bin", actor_part(2, 1, (-40, -30, 30, 60, 70, 130)) + object_block(280) + u32(257))
    write("objectmap/house280.bin", actor_part(4, -1, (0, 0, 0, 0, 0, 0)) +
          object_block(280, position=(-65500, 65500, -65500), animation="none", commands=("Pickup",), contents=(),
                       lights_off=(), blocked="") + u32(257))
    write("objectmap/v256.bin", actor_part(2, 7, crate, "crate") +
          object_block(256, position=(1, 2, 3), angles=(0, 0, 90), placement=0) + u32(257))
    write("objectmap/v262.bin", actor_part(2, 7, crate, "crate") +
          object_block(262, position=(1, 2, 3), animation="none", commands=("Move",), children=(9,)) + u32(257))
    write("objectmap/newer.bin", actor_part(2, 7, crate, "crate") + u32(281))
    # The scene grid's blocks: the map block, a newer one, another width, and
    # the save block (width, the region bytes, the query counter).
    regions = bytearray(256 * 256)
    regions[513] = 3
    regions = bytes(regions)
    write("gridblocks/grid.bin", u32(256) + u32(256) + regions)
    write("gridblocks/newer.bin", u32(257) + u32(256))
    write("gridblocks/width.bin", u32(256) + u32(128) + bytes([1]) * 64)
    write("gridblocks/grid.sav", archive_file(i32(256) + i32(len(regions)) + regions + i32(0)))


if __name__ == "__main__":
    main()
