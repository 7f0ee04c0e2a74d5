#!/usr/bin/env python3
"""Writes the seed corpora of the editor's fuzzers:
- tests/editor/fuzz/map: the small maps of the map file fuzzer's corpus (written by
  world_make_fuzz.py), the empty one cut in half, and the empty one with the versions 260 and
  0xFFFFFFFF in its header;
- tests/editor/fuzz/mapblock: the map block fuzzer's seeds of tests/world/fuzz/mapblock (written by
  data_make_maps.py), a part of a scene block each;
- tests/editor/fuzz/layout: window layouts ("desktop.xml") with moved windows, the tool layer's
  bar, missing and huge coordinates, and a document that is not XML;
- tests/editor/fuzz/prototype_roundtrip: bundled prototypes in XML and binary form, one cut short
  and one of a newer version;
- tests/editor/fuzz/floorfile: a path byte (0 floor file, 1 heightmap import, 2 brush) and the
  file: a whole floor file and a cut one, a 129 x 129 PNG heightmap, 24-bit and 32-bit brushes
  (the heightmap also as tests/editor/data/hill129.png);
- tests/editor/fuzz/smut: a byte 0 with a fire child (centre, target, ray radius) and a triangle
  soup (a plate, a tilted plate, a zero axis, a huge radius), and a byte 1 with ".smu" files of
  the bundled box (one that fits, a short one, an empty one);
- tests/editor/fuzz/undo: edit sequences (pairs of an operation byte and its argument: 0 place,
  1 move, 2 rotate, 3 delete, 4 undo, 5 redo, 6 drop from the world, 7 clear, 8 open a group,
  9 close it, 10 choose a map-object mode by the argument, 11 its tool's New, 12 Delete, 13 Clone,
  14 choose an entry of its list), one seed a kind making, cloning, deleting and undoing.
Run from anywhere with Debian's Python: /usr/bin/python3 devtools/editor_make_fuzz.py
"""
import os
import sys
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))
FUZZ = os.path.join(ROOT, "tests", "editor", "fuzz")
MAPS = os.path.join(ROOT, "tests", "world", "fuzz", "mapfile")
# The map block fuzzer's seeds (one part of a scene block each), written by data_make_maps.py.
MAP_PARTS = os.path.join(ROOT, "tests", "world", "fuzz", "mapblock")


def write(relative, data):
    path = os.path.join(FUZZ, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def with_version(data, version):
    return data[:4] + struct.pack("<I", version) + data[8:]


def layout(windows):
    out = '<?xml version="1.0"?>\n<desktop>\n'
    for attributes in windows:
        out += "  <window" + "".join(' %s="%s"' % kv for kv in attributes) + "/>\n"
    return (out + "</desktop>\n").encode()


def ops(*pairs):
    return bytes(b for pair in pairs for b in pair)


def hill129():
    """The 129 x 129 heightmap picture: grey x + y, white from 255 on."""
    return [[(min(255, (x + y)), min(255, (x + y)), min(255, (x + y)), 255) for x in range(129)] for y in range(129)]


def floorfile_seeds():
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import engine_make_fixtures as fx
    whole = struct.pack("<H", 20000) * (513 * 513)
    hill = hill129()
    white = [[(255, 255, 255)] * 3 for _ in range(3)]
    grey32 = [[(128, 128, 128, 255)] * 4 for _ in range(4)]
    return {
        "floorfile/whole.bin": b"\x00" + whole,
        "floorfile/short.bin": b"\x00" + whole[:1001],
        "floorfile/hill129.bin": b"\x01" + fx.png(129, 129, hill),
        "floorfile/brush24.bin": b"\x02" + fx.tga(3, 3, white),
        "floorfile/brush32.bin": b"\x02" + fx.tga(4, 4, grey32, components=4),
    }


def smut_seeds():
    def soup(centre, target, radius, triangles):
        out = b"\x00" + struct.pack("<7f", *(centre + target + (radius,)))
        for t in triangles:
            out += struct.pack("<9f", *[c for v in t for c in v])
        return out
    plate = [((-128, -128, 0), (128, -128, 0), (128, 128, 0)), ((-128, -128, 0), (128, 128, 0), (-128, 128, 0))]
    tilted = [((-300, -300, -50), (300, -300, 50), (300, 300, 50)), ((-300, -300, -50), (300, 300, 50), (-300, 300, -50))]
    cells = bytes(range(240))
    return {
        "smut/plate.bin": soup((0, 0, 100), (0, 0, 0), 300, plate),
        "smut/tilted.bin": soup((50, 0, 100), (0, 0, 0), 1000, tilted),
        "smut/zeroaxis.bin": soup((5, 5, 5), (5, 5, 5), 300, plate),
        "smut/wide.bin": soup((0, 0, 100), (0, 0, 0), 1e9, tilted),
        "smut/fits.bin": b"\x01" + cells,
        "smut/short.bin": b"\x01" + cells[:100],
        "smut/empty.bin": b"\x01",
    }


def main():
    for name, data in sorted(smut_seeds().items()):
        write(name, data)
    prototypes = os.path.join(ROOT, "data", "base", "Prototypes")
    box = read(os.path.join(prototypes, "Objects", "Misc", "box.z4p"))
    write("prototype_roundtrip/box.z4p", box)
    write("prototype_roundtrip/barrel.z4p", read(os.path.join(prototypes, "Objects", "Misc", "barrel.z4p")))
    write("prototype_roundtrip/car.z4p", read(os.path.join(prototypes, "Vehicles", "Civil", "car.z4p")))
    write("prototype_roundtrip/cut.z4p", box[: len(box) // 2])
    write("prototype_roundtrip/newer.z4p", box.replace(b"<Prototype ", b'<Prototype version="99" ', 1))

    empty = read(os.path.join(MAPS, "empty.z4m"))
    write("map/empty.z4m", empty)
    write("map/tiny.z4m", read(os.path.join(MAPS, "tiny.z4m")))
    write("map/editorall.z4m", read(os.path.join(MAPS, "editorall.z4m")))
    write("map/v258.z4m", read(os.path.join(MAPS, "v258.z4m")))
    write("map/cut.z4m", empty[: len(empty) // 2])
    write("map/v260.z4m", with_version(empty, 260))
    write("map/vffffffff.z4m", with_version(empty, 0xFFFFFFFF))
    for name in sorted(os.listdir(MAP_PARTS)):
        write("mapblock/" + name, read(os.path.join(MAP_PARTS, name)))

    write("layout/moved.xml", layout([(("name", "History"), ("x", 123), ("y", 45), ("w", 330), ("h", 300))]))
    write("layout/menubar.xml", layout([(("name", "_XMenuBar_"), ("x", 300), ("y", 300), ("w", 10), ("h", 10))]))
    write("layout/missing.xml", layout([(("name", "Navigator"),), (("x", 5),)]))
    write("layout/huge.xml", layout([(("name", "Object overview"), ("x", 2147483647), ("y", -2147483648),
                                      ("w", 99999999), ("h", -5))]))
    write("layout/notxml.xml", b"<desktop><window name=")

    # The same heightmap as a file of the terrain tool's import test.
    import engine_make_fixtures as fx
    with open(os.path.join(ROOT, "tests", "editor", "data", "hill129.png"), "wb") as f:
        f.write(fx.png(129, 129, hill129()))
    for name, data in sorted(floorfile_seeds().items()):
        write(name, data)

    # Every map-object kind: made twice, cloned, one chosen and deleted, undone and redone.
    for kind in range(13):
        write("undo/kind%02d.bin" % kind, ops((10, kind), (11, 0), (11, 0), (13, 0), (14, 1), (12, 0), (4, 0),
                                              (4, 0), (5, 0), (14, 0), (12, 0), (7, 0), (4, 0)))
    write("undo/placeundo.bin", ops((0, 1), (0, 2), (4, 0), (5, 0), (4, 0), (0, 3)))
    write("undo/movedrop.bin", ops((0, 1), (1, 0), (2, 0), (6, 0), (4, 0), (4, 0), (5, 0)))
    write("undo/deleteclear.bin", ops((0, 1), (3, 0), (4, 0), (5, 0), (7, 0), (4, 0)))
    write("undo/groups.bin", ops((8, 0), (0, 1), (0, 2), (4, 0), (8, 0), (9, 0), (4, 0), (5, 0)))
    write("undo/limit.bin", ops(*[(0, i) for i in range(20)], (4, 0), (4, 0), (6, 3), (5, 0)))


if __name__ == "__main__":
    main()
