#!/usr/bin/env python3
"""Writes the seed corpus of the route finder's save fuzzer
(tests/router/fuzz/save): the forms the round-trip tests write, each file a
reader byte (0 the route finder's block, 1 a path, 2 a target, 3 a box, 4 an
area, 5 an outline polygon) and an archive file (untagged, no header).
Run from anywhere: python3 devtools/router_make_fuzz.py
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
FUZZ = os.path.join(HERE, "..", "tests", "router", "fuzz", "save")


def i32(v):
    return struct.pack("<i", v)


def u32(v):
    return struct.pack("<I", v)


def i16(v):
    return struct.pack("<h", v)


def u8(v):
    return struct.pack("<B", v)


def f32(*values):
    return b"".join(struct.pack("<f", v) for v in values)


def vec(x, y, z):
    return f32(x, y, z)


IDENTITY = f32(1, 0, 0, 0, 1, 0, 0, 0, 1)


def compact(x, y, z):
    return i16(int(z)) + i16(int(y)) + i16(int(x))


def archive(body):
    """An untagged archive file without header."""
    return u8(0) + i32(0) + body


def write(name, reader, body):
    os.makedirs(FUZZ, exist_ok=True)
    with open(os.path.join(FUZZ, name), "wb") as f:
        f.write(u8(reader) + archive(body))


def polygon(corners):
    return i32(len(corners)) + b"".join(vec(*c) for c in corners) + i32(len(corners)) + f32(*([0.0] * len(corners)))


SQUARE = [(0, 0, 5), (10, 0, 5), (10, 10, 5), (0, 10, 5)]


def shape_base(shape_id, kind, owner, corners):
    return i32(shape_id) + i32(kind) + i32(owner) + polygon(corners) + f32(*([0.0] * 16)) + u8(0)


def box(shape_id, owner):
    oriented = vec(40, 40, 40) + vec(100, 0, 40) + IDENTITY + vec(60, -40, 0) + vec(140, 40, 80) + f32(69.28)
    return (shape_base(shape_id, 0, owner, [(60, -40, 40), (140, -40, 40), (140, 40, 40), (60, 40, 40)]) + oriented +
            vec(0, 0, 0) + IDENTITY + u32(7) + u8(0) + i32(0))


def curve(points):
    return u8(len(points) - 1) + b"".join(compact(*p) for p in points)


def path_curves():
    nodes = [((0, 0, 0), 0, 0.0, 0), ((100, 0, 0), 0, 100.0, 1)]
    body = u8(4) + i16(len(nodes))
    for position, heading, distance, move in nodes:
        body += compact(*position) + i16(heading) + f32(distance) + u8(move)
    body += i16(2) + curve([(0, 0, 0)] * 3) + curve([(0, 0, 0), (50, 0, 0), (100, 0, 0)])
    return body


def path_polyline():
    body = u8(1) + i16(3)
    for position, distance, move in [((0, 0, 0), 0.0, 0), ((30, 40, 0), 50.0, 1), ((30, 40, 100), 50.0, 2)]:
        body += compact(*position) + i16(123) + f32(distance) + u8(move)
    return body


def point_target():
    return i32(1) + vec(7, 8, 9) + u8(1) + f32(2.0) + f32(25.0)


def multi_target():
    return i32(2) + i32(2) + vec(1, 2, 3) + vec(4, 5, 6) + i32(2) + f32(0.5, 1.5) + i32(2) + u8(1) + u8(0) + f32(25.0)


def object_target(kind):
    return i32(kind) + i32(1) + box(901, 1) + vec(100, 0, 40) + f32(20.0) + i32(1)


def search(kind, owner, target, state):
    return (i32(kind) + i32(owner) + vec(0, 300, 0) + IDENTITY + i32(target[0]) + target[1] + i32(0) + i32(state) +
            i32(3) + path_curves() + i32(1))


def main():
    write("router_empty.bin", 0, i32(0))
    point = (1, point_target())
    write("router_searches.bin", 0,
          i32(2) + i32(2) + i32(1) + search(1, 2, point, 3) + i32(1) + i32(2) + search(2, 1, (3, object_target(3)), 1))
    write("router_missing_owner.bin", 0, i32(1) + i32(77) + i32(3) + search(3, 77, (0, b""), 3))
    write("path_curves.bin", 1, path_curves())
    write("path_polyline.bin", 1, path_polyline())
    write("target_point.bin", 2, i32(1) + point_target())
    write("target_multi.bin", 2, i32(2) + multi_target())
    write("target_visible.bin", 2, i32(4) + object_target(4))
    write("box.bin", 3, box(12, 2))
    write("area.bin", 4, shape_base(13, 4, 4, SQUARE) + vec(0, 0, 0) + vec(10, 10, 400))
    write("polygon.bin", 5, polygon(SQUARE))
    write("polygon_limits.bin", 5, i32(3) + vec(0, 0, 0) + vec(9, 0, 0) + vec(0, 9, 0) + i32(2) + f32(1, 2))


if __name__ == "__main__":
    main()
