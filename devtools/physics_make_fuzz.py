#!/usr/bin/env python3
"""Writes the seed corpus of the collision manager's fuzzer
(tests/physics/fuzz/collisionmanager). Each file: a flag byte (1 raw float
coordinates, 2 per-face values, 4 a callback mesh, 8 placed by a partner,
16 first-contact mode, 32 a partner without response, 64 final face values,
128 the first trace filter), a 16-bit triangle count, the triangles (nine
coordinates as 16-bit sixteenths, or raw floats, and for array meshes a face
value byte: the value plus one), a partner pose when placed (a point and three
angle bytes), an info-count byte, then shapes, each a non-zero byte, a kind
byte (0 box, 1 sphere, 2 cylinder, 3 capsule geom, 4 object capsule and
sphere, 5 volume counts, 6 the mesh's queries, 7 traces), a point, three
angle bytes, three size bytes (quarters) or raw floats, and a 16-bit room.
Run from anywhere: python3 devtools/physics_make_fuzz.py
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
FUZZ = os.path.join(HERE, "..", "tests", "physics", "fuzz", "collisionmanager")

RAW, VALUES, CALLBACK, PLACED, FIRST, NORESPONSE, DIRECT = 1, 2, 4, 8, 16, 32, 64


def u8(v):
    return struct.pack("<B", v)


def u16(v):
    return struct.pack("<H", v)


def coordinate(v, raw):
    return struct.pack("<f", v) if raw else struct.pack("<h", int(round(v * 16)))


def point(p, raw):
    return b"".join(coordinate(v, raw) for v in p)


def size(v, raw):
    return struct.pack("<f", v) if raw else u8(int(round(v * 4)))


def angle(degrees):
    return u8(int(round(degrees / 360.0 * 256)) % 256)


def mesh(flags, triangles):
    """triangles: (nine coordinates, value) pairs."""
    raw = flags & RAW
    out = u8(flags) + u16(len(triangles))
    for corners, value in triangles:
        out += b"".join(coordinate(v, raw) for v in corners)
        if not flags & CALLBACK:
            out += u8(value + 1)
    return out


def shape(flags, kind, at, angles, sizes, room):
    raw = flags & RAW
    return (u8(1) + u8(kind) + point(at, raw) + b"".join(angle(a) for a in angles)
            + b"".join(size(s, raw) for s in sizes) + u16(room))


def floor(half, z=0.0, value=0):
    return [((-half, -half, z, half, -half, z, half, half, z), value),
            ((-half, -half, z, half, half, z, -half, half, z), value)]


def grid(n, cell, value=0):
    """n by n cells of small ridged triangles around the origin."""
    out = []
    for j in range(n):
        for i in range(n):
            x0, y0 = (i - n / 2) * cell, (j - n / 2) * cell
            x1, y1 = x0 + cell, y0 + cell
            h = 0.5 * ((i + j) % 2)
            out.append(((x0, y0, 0, x1, y0, h, x1, y1, 0), value))
            out.append(((x0, y0, 0, x1, y1, 0, x0, y1, h), value))
    return out


def every_shape(flags, at, sizes, room):
    out = b""
    for kind in range(8):
        out += shape(flags, kind, at, (0, 30, 0), sizes, room)
    return out


def box_volume(lo, hi, value):
    c = [(lo[0], lo[1], lo[2]), (hi[0], lo[1], lo[2]), (hi[0], hi[1], lo[2]), (lo[0], hi[1], lo[2]),
         (lo[0], lo[1], hi[2]), (hi[0], lo[1], hi[2]), (hi[0], hi[1], hi[2]), (lo[0], hi[1], hi[2])]
    faces = [(0, 2, 1), (0, 3, 2), (4, 5, 6), (4, 6, 7), (0, 1, 5), (0, 5, 4),
             (1, 2, 6), (1, 6, 5), (2, 3, 7), (2, 7, 6), (3, 0, 4), (3, 4, 7)]
    return [(tuple(v for k in f for v in c[k]), value) for f in faces]


def seeds():
    yield "floor", mesh(0, floor(50)) + u8(0) + every_shape(0, (0, 0, 1.5), (4, 4, 4), 256)
    # More faces than the candidate buffers take, and a room of three contacts.
    dense = grid(18, 2.0)
    yield "dense", mesh(0, dense) + u8(1) + every_shape(0, (0, 0, 1), (16, 16, 16), 3)
    yield "dense_callback", (mesh(CALLBACK, dense) + u8(0)
                             + every_shape(CALLBACK, (0, 0, 1), (16, 16, 16), 600))
    # Face values of every mode, final and by primitive.
    valued = [(corners, k % 9 - 1) for k, (corners, _) in enumerate(grid(4, 4.0))]
    yield "modes", mesh(VALUES | DIRECT, valued) + u8(0) + every_shape(VALUES | DIRECT, (0, 0, 1), (3, 3, 3), 64)
    yield "primitives", mesh(VALUES, valued) + u8(0) + every_shape(VALUES, (0, 0, 1), (3, 3, 3), 64)
    # A closed water volume placed by a partner without response; first contacts.
    flags = VALUES | DIRECT | PLACED | NORESPONSE | FIRST
    pose = point((5, -3, 2), False) + angle(45) + angle(0) + angle(10)
    yield "water", (mesh(flags, box_volume((-10, -10, -10), (10, 10, 10), 6)) + pose + u8(0)
                    + every_shape(flags, (0, 0, 0), (2, 6, 2), 16))
    # Damaged corners, a sliver and a point triangle in raw floats.
    nan, inf = float("nan"), float("inf")
    damaged = [((0, 0, 0, 1, 0, 0, 0, 1, 0), 0), ((nan, 0, 0, 1, 0, 0, 0, 1, 0), 0),
               ((0, 0, 0, inf, 0, 0, 0, 1, 0), 0), ((-5, 0, 0, 0, 0, 0, 5, 0, 0), 0),
               ((1, 1, 1, 1, 1, 1, 1, 1, 1), 0), ((1e30, 0, 0, 0, 1e30, 0, 0, 0, 1e30), 0)]
    yield "damaged", mesh(RAW, damaged) + u8(0) + every_shape(RAW, (0.2, 0.2, 0.5), (1, 2, 1), 8)
    yield "damaged_sizes", mesh(RAW, damaged) + u8(0) + every_shape(RAW, (0, 0, 0), (nan, 0.0, -1.0), 8)


def main():
    os.makedirs(FUZZ, exist_ok=True)
    for name, data in seeds():
        with open(os.path.join(FUZZ, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
