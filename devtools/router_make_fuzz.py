#!/usr/bin/env python3
"""Writes the seed corpora of the route finder's fuzzers. The save fuzzer
(tests/router/fuzz/save): the forms the round-trip tests write, each file a
reader byte (0 the route finder's block, 1 a path, 2 a target, 3 a box, 4 an
area, 5 an outline polygon) and an archive file (untagged, no header); the
route finder's blocks carry local searches (finished and computing, with
their graph), street searches and helicopter searches. The path-test
fuzzer (tests/router/fuzz/pathtests): the path-test blocks of a map (raw
little-endian bytes). Run from anywhere: python3 devtools/router_make_fuzz.py
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
FUZZ = os.path.join(HERE, "..", "tests", "router", "fuzz", "save")
PATHTESTS = os.path.join(HERE, "..", "tests", "router", "fuzz", "pathtests")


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


def search(kind, owner, target, state, start=(0, 300, 0)):
    """The base part of every search."""
    return (i32(kind) + i32(owner) + vec(*start) + IDENTITY + i32(target[0]) + target[1] + i32(0) + i32(state) +
            i32(3) + path_curves())


def pose(position, heading, direction):
    return vec(*position) + f32(heading) + u8(direction)


def node(node_id, links, position, obstacle=0, corner=-1, walk=0, heading=0.0, has_heading=0, house=-1):
    return (i32(node_id) + i32(len(links)) + b"".join(i32(k) for k in links) + i32(obstacle) + u8(0) + i32(corner) +
            i32(walk) + vec(*position) + f32(heading) + u8(has_heading) + i32(house))


def item(kind, start, parent, from_node, to_node, depth, g0, g, f, direction, curve1, curve2):
    return (i32(kind) + pose(start, 0.0, 0) + i32(parent) + i32(from_node) + i32(to_node) + i32(depth) + f32(g0) +
            f32(g) + f32(f) + u8(direction) + curve1 + curve2)


def key(obstacle, corner, side, house):
    return i32(obstacle) + i32(corner) + u8(side) + i32(house)


def local_search(owner, start, goal, moves=False):
    """A computing local search: the start node linked to the target node,
    one straight candidate between them; with moves one stored move, its
    parent entry and a reached key."""
    target = (1, point_target_at(goal))
    body = search(1, owner, target, 3, start)
    body += i32(1) + i32(1) + i32(2)
    body += i32(2) + node(1, [2], start) + node(2, [], goal)
    body += i32(1)
    length = ((goal[0] - start[0]) ** 2 + (goal[1] - start[1]) ** 2) ** 0.5
    body += i32(1) + item(0, start, 0, 1, 2, 2, 0.0, length + 200.0, 2.5 * length + 200.0, 1, curve([start]),
                          curve([start]))
    body += i32(1) + key(0, -1, 0, -1) + i32(2)
    body += pose(start, 0.0, 0)
    if moves:
        body += i32(1) + i32(1) + u8(1) + curve([start, start, goal]) + pose(start, 0.0, 0) + pose(goal, 0.0, 1)
        body += i32(1) + i32(1) + i32(0)
        body += i32(1) + key(0, -1, 0, -1)
    else:
        body += i32(0) + i32(0) + i32(0)
    body += f32(334.0, 92.0) + i32(0) + f32(length) + i32(0)
    body += u8(1) + u8(0) + u8(1) + u8(1)
    body += f32(250.0, 8.0, 326.0, 355.0)
    body += box(14, owner) + i32(-1) + f32(20.0)
    return body


def point_target_at(p):
    return i32(1) + vec(*p) + u8(0) + f32(0.0) + f32(25.0)


def street_search(owner, state):
    return (search(2, owner, (1, point_target_at((900, 300, 0))), state) + i32(1) + i32(0) + i32(0) + i32(1) +
            i32(1) + i32(0) + vec(0, 0, 0) + i32(0))


def heli_search(owner, state):
    return (search(3, owner, (1, point_target_at((3000, 300, 0))), state) + vec(0, 300, 1000) + f32(0.0) +
            f32(-1.0) + f32(420.0) + u8(0) + f32(1000.0))


def path_test(name, start, targets, selected):
    body = i32(len(name)) + name + b"\0"
    if start is None:
        body += u8(0)
    else:
        body += u8(1) + f32(*start, 0.0) + IDENTITY
    body += i32(len(targets)) + b"".join(f32(*t, 0.0) for t in targets) + i32(selected)
    return body


def write_pathtests(name, body):
    os.makedirs(PATHTESTS, exist_ok=True)
    with open(os.path.join(PATHTESTS, name), "wb") as f:
        f.write(body)


def main():
    write("router_empty.bin", 0, i32(0))
    point = (1, point_target())
    write("router_searches.bin", 0,
          i32(2) + i32(2) + i32(1) + search(1, 2, point, 1) + i32(1) + i32(2) + search(2, 1, (3, object_target(3)), 1) +
          i32(0) * 6 + vec(0, 0, 0) + i32(0))
    write("router_missing_owner.bin", 0, i32(1) + i32(77) + i32(3) + heli_search(77, 3))
    write("router_local_computing.bin", 0, i32(1) + i32(2) + i32(1) + local_search(2, (0, 300, 0), (900, 300, 0)))
    write("router_local_moves.bin", 0, i32(1) + i32(2) + i32(1) + local_search(2, (0, 300, 0), (900, 300, 0), True))
    write("router_street_heli.bin", 0, i32(2) + i32(2) + i32(2) + street_search(2, 3) + i32(3) + i32(3) +
          heli_search(3, 3))
    write("path_curves.bin", 1, path_curves())
    write("path_polyline.bin", 1, path_polyline())
    write("target_point.bin", 2, i32(1) + point_target())
    write("target_multi.bin", 2, i32(2) + multi_target())
    write("target_visible.bin", 2, i32(4) + object_target(4))
    write("box.bin", 3, box(12, 2))
    write("area.bin", 4, shape_base(13, 4, 4, SQUARE) + vec(0, 0, 0) + vec(10, 10, 400))
    write("polygon.bin", 5, polygon(SQUARE))
    write("polygon_limits.bin", 5, i32(3) + vec(0, 0, 0) + vec(9, 0, 0) + vec(0, 9, 0) + i32(2) + f32(1, 2))
    # Path tests; the first block fits the driver's town (open ground near the
    # middle crossing).
    write_pathtests("pathtests_town.bin", i32(2) + path_test(b"Crossing", (100, 100, 0), [(2500, 300, 0), (300, 150, 0)], 0) +
                    path_test(b"", None, [(10, 10, 0)], -2))
    write_pathtests("pathtests_empty.bin", i32(0))
    write_pathtests("pathtests_selected.bin", i32(1) + path_test(b"far", (0, 0, 0), [(5, 5, 0)], 9))
    write_pathtests("pathtests_long_name.bin", i32(1) + i32(1000000) + b"x")


if __name__ == "__main__":
    main()
