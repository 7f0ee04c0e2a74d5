#!/usr/bin/env python3
"""Writes the seed corpus of the map-element fuzzer
(tests/world/fuzz/mapelements): each file a selector byte (bits 0-2: 0 a
polygon, 1 a path, 2 a bridge install point, 3 an ambient polygon, 4 an
entry/exit point; bit 3: the save state) and the block, a raw little-endian
map block or an untagged archive without header.
Run from anywhere: python3 devtools/move_make_fuzz.py
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
FUZZ = os.path.join(HERE, "..", "tests", "world", "fuzz", "mapelements")


def i32(v):
    return struct.pack("<i", v)


def u32(v):
    return struct.pack("<I", v)


def f32(*values):
    return b"".join(struct.pack("<f", v) for v in values)


def u8(v):
    return struct.pack("<B", v)


def wide(text):
    return i32(len(text)) + text.encode("utf-16-le") + b"\0\0"


def narrow(text):
    return i32(len(text)) + text.encode() + b"\0"


def actor_map(kind, ident, name):
    return u32(259) + i32(kind) + i32(ident) + wide(name) + f32(0, 0, 0, 1, 1, 1)


def polygon_map(points, version=258):
    out = u32(version) + u32(len(points))
    for p in points:
        out += f32(*p)
    if version >= 258:
        out += u8(1)
    out += bytes([255, 255, 255])
    if version >= 257:
        out += f32(0, 0, 0, 100, 100, 0)
    return out


# Untagged archive values.
def a_int(v):
    return i32(v)


def a_float(v):
    return f32(v)


def a_bool(v):
    return u8(1 if v else 0)


def a_vec(*v):
    return f32(*v)


def a_wstring(text):
    return i32(len(text)) + text.encode("utf-16-le")


def archive(body):
    """An archive file: the tagged byte (untagged), an empty header, the values."""
    return u8(0) + i32(0) + body


def actor_save(kind, ident):
    out = a_int(kind) + a_int(ident) + a_wstring("x")
    out += b"".join(a_int(-1) for _ in range(4)) + a_int(0)
    out += a_vec(0, 0, 0) + a_vec(1, 1, 1) + a_bool(False) + a_bool(False) + a_bool(False)
    return out + a_int(0) + a_int(0)


def polygon_save(points):
    out = a_int(len(points))
    for p in points:
        out += f32(*p)
    return out + a_bool(True) + u8(255) * 3 + a_vec(0, 0, 0) + a_vec(100, 100, 0)


def box_map():
    return f32(300, 100, 50) + f32(0, 0, 0) + f32(1, 0, 0, 0, 1, 0, 0, 0, 1) + f32(-300, -100, -50, 300, 100, 50) + f32(340)


def box_save():
    return (a_vec(300, 100, 50) + a_vec(0, 0, 0) + f32(1, 0, 0, 0, 1, 0, 0, 0, 1) + a_vec(-300, -100, -50)
            + a_vec(300, 100, 50) + a_float(340))


SQUARE = [(0, 0, 0), (100, 0, 0), (100, 100, 0)]
SEEDS = {
    "polygon.bin": u8(0) + polygon_map(SQUARE),
    "polygon256.bin": u8(0) + polygon_map(SQUARE, 256),
    "polygon.sav": u8(8) + archive(polygon_save(SQUARE)),
    "path.bin": u8(1) + actor_map(256, 1, "p") + u32(261) + polygon_map(SQUARE) + i32(2) + f32(10, 20) + f32(5)
    + f32(30) + u8(1),
    "path256.bin": u8(1) + actor_map(256, 1, "p") + u32(256) + polygon_map(SQUARE),
    "path.sav": u8(9) + archive(actor_save(256, 1) + polygon_save(SQUARE) + a_int(0) + a_float(10) + a_float(20)
                                + a_float(5) + a_bool(True)),
    "bridge.bin": u8(2) + u32(258) + actor_map(262144, 2, "b") + box_map() + f32(200) + u8(1) + u8(2),
    "bridge.sav": u8(10) + archive(actor_save(262144, 2) + box_save() + a_bool(False) + a_vec(350, 400, 0)
                                   + a_int(-1) + a_bool(False) + a_float(200) + a_vec(-350, 400, 0) + a_bool(False)
                                   + a_bool(False) + a_bool(False) + u8(1) + u8(2) + a_int(-1)),
    "ambient.bin": u8(3) + actor_map(131072, 3, "a") + u32(257) + polygon_map(SQUARE) + wide("birds.wav"),
    "ambient256.bin": u8(3) + actor_map(131072, 3, "a") + u32(256) + polygon_map(SQUARE) + narrow("birds.wav"),
    "ambient.sav": u8(11) + archive(actor_save(131072, 3) + polygon_save(SQUARE) + a_wstring("birds.wav")),
    "entry.bin": u8(4) + u32(258) + i32(0) + i32(3) + f32(1, 2, 3, 0, 1, 0) + f32(0) + i32(700),
    "entry257.bin": u8(4) + u32(257) + i32(1) + i32(3) + f32(1, 2, 3, 0, 1, 0) + f32(0),
    "entry.sav": u8(12) + archive(u32(0) + u32(3) + a_vec(1, 2, 3) + a_vec(0, 1, 0) + a_float(0) + u32(700)),
}


def main():
    os.makedirs(FUZZ, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(FUZZ, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
