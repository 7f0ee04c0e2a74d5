#!/usr/bin/env python3
"""Writes the engine's test fixtures (tests/engine/data) and fuzz corpora (tests/engine/fuzz).

Models (.v3o), animation sets (.v3a) and worlds (.v3d) are glTF 2.0 JSON files with their
buffers embedded; positions are engine units with Z up. Pictures: TGA, DXT1 DDS and PNG.
Run from anywhere: python3 devtools/engine_make_fixtures.py
"""
import base64
import json
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
DATA = os.path.join(ROOT, "tests", "engine", "data")
FUZZ = os.path.join(ROOT, "tests", "engine", "fuzz")


# ---------------------------------------------------------------- pictures

def tga(width, height, pixels, components=3, top_left=False, image_type=2):
    """pixels: rows from the top, tuples (r, g, b[, a])."""
    header = bytearray(18)
    header[2] = image_type
    header[12:14] = struct.pack("<H", width)
    header[14:16] = struct.pack("<H", height)
    header[16] = components * 8
    header[17] = (8 if components == 4 else 0) | (0x20 if top_left else 0)
    rows = pixels if top_left else list(reversed(pixels))
    body = bytearray()
    for row in rows:
        for p in row:
            body += bytes([p[2], p[1], p[0]] + ([p[3]] if components == 4 else []))
    return bytes(header) + bytes(body)


def tga_rle24(width, height, pixels):
    header = bytearray(18)
    header[2] = 10
    header[12:14] = struct.pack("<H", width)
    header[14:16] = struct.pack("<H", height)
    header[16] = 24
    header[17] = 0x20
    body = bytearray()
    for row in pixels:
        x = 0
        while x < width:
            run = 1
            while x + run < width and run < 128 and row[x + run] == row[x]:
                run += 1
            p = row[x]
            body += bytes([0x80 | (run - 1), p[2], p[1], p[0]])
            x += run
    return bytes(header) + bytes(body)


def tga_gray(width, height, values, rle=False):
    header = bytearray(18)
    header[2] = 11 if rle else 3
    header[12:14] = struct.pack("<H", width)
    header[14:16] = struct.pack("<H", height)
    header[16] = 8
    header[17] = 0x20
    body = bytearray()
    for row in values:
        for v in row:
            body += bytes([0x80, v]) if rle else bytes([v])
    return bytes(header) + bytes(body)


def tga_mapped(width, height, palette, indices):
    header = bytearray(18)
    header[1] = 1
    header[2] = 1
    header[5:7] = struct.pack("<H", len(palette))
    header[7] = 24
    header[12:14] = struct.pack("<H", width)
    header[14:16] = struct.pack("<H", height)
    header[16] = 8
    header[17] = 0x20
    body = bytearray()
    for c in palette:
        body += bytes([c[2], c[1], c[0]])
    for row in indices:
        body += bytes(row)
    return bytes(header) + bytes(body)


def rgb565(r, g, b):
    return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)


DDPF_ALPHAPIXELS, DDPF_FOURCC, DDPF_RGB, DDPF_LUMINANCE = 0x1, 0x4, 0x40, 0x20000


def dds_header(width, height, pf_flags, fourcc=b"\0\0\0\0", bits=0, masks=(0, 0, 0, 0), linear_size=0):
    h = struct.pack("<4sIIIIIII", b"DDS ", 124, 0x1007, height, width, linear_size, 0, 1)
    h += b"\0" * 44
    h += struct.pack("<II4sIIIII", 32, pf_flags, fourcc, bits, *masks)
    h += struct.pack("<IIIII", 0x1000, 0, 0, 0, 0)
    assert len(h) == 128
    return h


def dds_dxt1_blocks(width, height, colour_at):
    """Solid 4x4 blocks, each the colour of its top-left pixel."""
    out = bytearray()
    for by in range(0, height, 4):
        for bx in range(0, width, 4):
            r, g, b = colour_at(bx, by)
            c = rgb565(r, g, b)
            out += struct.pack("<HHI", c, 0, 0) if c else struct.pack("<HHI", 0, 0, 0x55555555)
    return dds_header(width, height, DDPF_FOURCC, b"DXT1", linear_size=len(out)) + bytes(out)


def dds_dxt5_solid(width, height, rgb, alpha):
    out = bytearray()
    for _ in range(((width + 3) // 4) * ((height + 3) // 4)):
        out += bytes([alpha, alpha]) + b"\0" * 6
        out += struct.pack("<HHI", rgb565(*rgb), 0, 0)
    return dds_header(width, height, DDPF_FOURCC, b"DXT5", linear_size=len(out)) + bytes(out)


def dds_rgba32(width, height, colour_at):
    body = bytearray()
    for y in range(height):
        for x in range(width):
            r, g, b, a = colour_at(x, y)
            body += bytes([b, g, r, a])
    return dds_header(width, height, DDPF_RGB | DDPF_ALPHAPIXELS, bits=32,
                      masks=(0xff0000, 0xff00, 0xff, 0xff000000)) + bytes(body)


def dds_rgb565(width, height, colour_at):
    body = bytearray()
    for y in range(height):
        for x in range(width):
            body += struct.pack("<H", rgb565(*colour_at(x, y)))
    return dds_header(width, height, DDPF_RGB, bits=16, masks=(0xf800, 0x07e0, 0x001f, 0)) + bytes(body)


def dds_luminance(width, height, value_at):
    body = bytes(value_at(x, y) for y in range(height) for x in range(width))
    return dds_header(width, height, DDPF_LUMINANCE, bits=8, masks=(0xff, 0, 0, 0)) + body


def png(width, height, rows_rgba):
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in rows_rgba)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# ---------------------------------------------------------------- glTF

class Gltf:
    def __init__(self):
        self.doc = {"asset": {"version": "2.0", "generator": "engine_make_fixtures"},
                    "scene": 0, "scenes": [{"nodes": []}], "nodes": [], "meshes": [], "buffers": [],
                    "bufferViews": [], "accessors": []}
        self.bin = bytearray()

    def _view(self, data, target=None):
        while len(self.bin) % 4:
            self.bin += b"\0"
        view = {"buffer": 0, "byteOffset": len(self.bin), "byteLength": len(data)}
        if target:
            view["target"] = target
        self.bin += data
        self.doc["bufferViews"].append(view)
        return len(self.doc["bufferViews"]) - 1

    def accessor(self, values, kind, component=5126, minmax=False, target=None):
        comps = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}[kind]
        fmt = {5126: "f", 5125: "I", 5123: "H", 5121: "B"}[component]
        flat = [v for item in values for v in (item if isinstance(item, (list, tuple)) else [item])]
        view = self._view(struct.pack("<%d%s" % (len(flat), fmt), *flat), target)
        acc = {"bufferView": view, "componentType": component, "count": len(values), "type": kind}
        if minmax:
            acc["min"] = [min(v[i] for v in values) for i in range(comps)]
            acc["max"] = [max(v[i] for v in values) for i in range(comps)]
        self.doc["accessors"].append(acc)
        return len(self.doc["accessors"]) - 1

    def add_node(self, node, root=True):
        self.doc["nodes"].append(node)
        index = len(self.doc["nodes"]) - 1
        if root:
            self.doc["scenes"][0]["nodes"].append(index)
        return index

    def add_mesh(self, positions, normals, uvs, indices, material=None, extra_attributes=None, targets=None):
        attrs = {"POSITION": self.accessor(positions, "VEC3", minmax=True, target=34962),
                 "NORMAL": self.accessor(normals, "VEC3", target=34962),
                 "TEXCOORD_0": self.accessor(uvs, "VEC2", target=34962)}
        attrs.update(extra_attributes or {})
        prim = {"attributes": attrs, "indices": self.accessor(indices, "SCALAR", 5123, target=34963), "mode": 4}
        if material is not None:
            prim["material"] = material
        if targets:
            prim["targets"] = [{"POSITION": self.accessor(t, "VEC3", minmax=True)} for t in targets]
        self.doc["meshes"].append({"primitives": [prim]})
        return len(self.doc["meshes"]) - 1

    def add_material(self, name, texture_uri=None, double_sided=False, colour=None, userdata=None):
        mat = {"name": name, "pbrMetallicRoughness": {"metallicFactor": 0.0, "roughnessFactor": 1.0}}
        if colour:
            mat["pbrMetallicRoughness"]["baseColorFactor"] = colour
        if texture_uri:
            self.doc.setdefault("images", []).append({"uri": texture_uri})
            self.doc.setdefault("textures", []).append({"source": len(self.doc["images"]) - 1})
            mat["pbrMetallicRoughness"]["baseColorTexture"] = {"index": len(self.doc["textures"]) - 1}
        if double_sided:
            mat["doubleSided"] = True
        if userdata:
            mat["extras"] = {"userdata": userdata}
        self.doc.setdefault("materials", []).append(mat)
        return len(self.doc["materials"]) - 1

    def text(self):
        doc = dict(self.doc)
        doc["buffers"] = [{"byteLength": len(self.bin),
                           "uri": "data:application/octet-stream;base64," + base64.b64encode(bytes(self.bin)).decode()}]
        for key in ("meshes", "bufferViews", "accessors"):
            if not doc[key]:
                del doc[key]
        if not self.bin:
            del doc["buffers"]
        return json.dumps(doc, indent=1, sort_keys=True) + "\n"


def quat_x(degrees):
    h = math.radians(degrees) / 2
    return [math.sin(h), 0.0, 0.0, math.cos(h)]


def box_geometry(lo, hi):
    """24 vertices (4 per face) with face normals and 0..1 uvs, 12 counter-clockwise triangles."""
    faces = [((1, 0, 0), [(hi[0], lo[1], lo[2]), (hi[0], hi[1], lo[2]), (hi[0], hi[1], hi[2]), (hi[0], lo[1], hi[2])]),
             ((-1, 0, 0), [(lo[0], hi[1], lo[2]), (lo[0], lo[1], lo[2]), (lo[0], lo[1], hi[2]), (lo[0], hi[1], hi[2])]),
             ((0, 1, 0), [(hi[0], hi[1], lo[2]), (lo[0], hi[1], lo[2]), (lo[0], hi[1], hi[2]), (hi[0], hi[1], hi[2])]),
             ((0, -1, 0), [(lo[0], lo[1], lo[2]), (hi[0], lo[1], lo[2]), (hi[0], lo[1], hi[2]), (lo[0], lo[1], hi[2])]),
             ((0, 0, 1), [(lo[0], lo[1], hi[2]), (hi[0], lo[1], hi[2]), (hi[0], hi[1], hi[2]), (lo[0], hi[1], hi[2])]),
             ((0, 0, -1), [(lo[0], hi[1], lo[2]), (hi[0], hi[1], lo[2]), (hi[0], lo[1], lo[2]), (lo[0], lo[1], lo[2])])]
    pos, nrm, uv, idx = [], [], [], []
    for normal, corners in faces:
        base = len(pos)
        pos += corners
        nrm += [normal] * 4
        uv += [(0, 1), (1, 1), (1, 0), (0, 0)]
        idx += [base, base + 1, base + 2, base, base + 2, base + 3]
    return pos, nrm, uv, idx


def ground_grid(g, material, half, cells, z=0.0):
    """A flat square from -half to half in x and y at height z, cells x cells squares, uvs every 250 units."""
    pos, nrm, uv, idx = [], [], [], []
    for j in range(cells + 1):
        for i in range(cells + 1):
            x, y = -half + 2 * half * i / cells, -half + 2 * half * j / cells
            pos.append((x, y, z))
            nrm.append((0, 0, 1))
            uv.append((x / 250, y / 250))
    for j in range(cells):
        for i in range(cells):
            a = j * (cells + 1) + i
            idx += [a, a + 1, a + cells + 2, a, a + cells + 2, a + cells + 1]
    return g.add_mesh(pos, nrm, uv, idx, material)


def make_box_model():
    g = Gltf()
    mat = g.add_material("BoxSurface", "box.dds")
    pos, nrm, uv, idx = box_geometry((-50, -50, 0), (50, 50, 100))
    g.add_node({"name": "box", "mesh": g.add_mesh(pos, nrm, uv, idx, mat)})
    return g.text()


def walker_skeleton(g, root_name="root", arm_name="arm"):
    root = g.add_node({"name": root_name, "translation": [0, 0, 0], "children": [1]})
    arm = g.add_node({"name": arm_name, "translation": [0, 0, 100]}, root=False)
    ibm = g.accessor([[1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1],
                      [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -100, 1]], "MAT4")
    g.doc["skins"] = [{"joints": [root, arm], "inverseBindMatrices": ibm, "skeleton": root}]
    return root, arm


def add_animation(g, name, channels):
    anim = {"name": name, "samplers": [], "channels": []}
    for node, path, times, values, kind in channels:
        anim["samplers"].append({"input": g.accessor(times, "SCALAR", minmax=False),
                                 "output": g.accessor(values, kind), "interpolation": "LINEAR"})
        g.doc["accessors"][anim["samplers"][-1]["input"]]["min"] = [min(times)]
        g.doc["accessors"][anim["samplers"][-1]["input"]]["max"] = [max(times)]
        anim["channels"].append({"sampler": len(anim["samplers"]) - 1, "target": {"node": node, "path": path}})
    g.doc.setdefault("animations", []).append(anim)


def make_walker_model():
    """A bar 200 units high on two bones; the upper half bends with "walk"."""
    g = Gltf()
    root, arm = walker_skeleton(g)
    mat = g.add_material("WalkerSurface", colour=[0.9, 0.6, 0.2, 1.0])
    ring = [(-10, -10), (10, -10), (10, 10), (-10, 10)]
    pos, nrm, uv, joints, weights = [], [], [], [], []
    for level, z in enumerate((0, 100, 200)):
        for x, y in ring:
            pos.append((x, y, z))
            nrm.append((x / 14.142, y / 14.142, 0))
            uv.append((0, z / 200))
            joints.append((0, 1, 0, 0))
            weights.append(((1, 0, 0, 0), (0.5, 0.5, 0, 0), (0, 1, 0, 0))[level])
    idx = []
    for level in range(2):
        for i in range(4):
            a, b = level * 4 + i, level * 4 + (i + 1) % 4
            idx += [a, b, b + 4, a, b + 4, a + 4]
    morph = [(0, 0, 20) if p[2] == 200 else (0, 0, 0) for p in pos]
    mesh = g.add_mesh(pos, nrm, uv, idx, mat,
                      {"JOINTS_0": g.accessor(joints, "VEC4", 5121), "WEIGHTS_0": g.accessor(weights, "VEC4")},
                      targets=[morph])
    g.doc["meshes"][mesh]["weights"] = [0.0]
    body = g.add_node({"name": "body", "mesh": mesh, "skin": 0})
    add_animation(g, "walk", [(arm, "rotation", [0, 0.25, 0.5, 0.75, 1.0],
                               [quat_x(a) for a in (0, 45, 90, 45, 0)], "VEC4")])
    add_animation(g, "idle", [(root, "translation", [0, 1, 2], [(0, 0, 0), (0, 0, 10), (0, 0, 0)], "VEC3")])
    add_animation(g, "blink", [(body, "weights", [0, 0.25, 0.5], [0.0, 1.0, 0.0], "SCALAR")])
    return g.text()


def make_animation_set(root_name="root", arm_name="arm"):
    g = Gltf()
    root, arm = walker_skeleton(g, root_name, arm_name)
    add_animation(g, "wave", [(arm, "rotation", [0, 0.75, 1.5], [quat_x(a) for a in (0, -60, 0)], "VEC4")])
    add_animation(g, "walk", [(arm, "rotation", [0, 0.4, 0.8], [quat_x(a) for a in (0, 30, 0)], "VEC4")])
    return g.text()


def make_world():
    """A 2000 x 2000 textured ground at z = 0 (a 4 x 4 grid), a stone wall at x = 300, the sun, a
    lamp and a crate entity."""
    g = Gltf()
    grass = g.add_material("Grass", "ground.tga", userdata="grass")
    stone = g.add_material("Stone", colour=[0.6, 0.6, 0.65, 1.0], double_sided=True)
    # The stored fixture has the integer height 0.
    g.add_node({"name": "ground", "mesh": ground_grid(g, grass, 1000, 4, z=0)})
    wall = [(300, -200, 0), (300, 200, 0), (300, 200, 200), (300, -200, 200)]
    g.add_node({"name": "wall", "mesh": g.add_mesh(wall, [(-1, 0, 0)] * 4, [(0, 0), (1, 0), (1, 1), (0, 1)],
                                                   [0, 2, 1, 0, 3, 2], stone)})
    g.doc["extensionsUsed"] = ["KHR_lights_punctual"]
    g.doc["extensions"] = {"KHR_lights_punctual": {"lights": [
        {"type": "directional", "color": [1.0, 0.95, 0.85], "intensity": 1.0},
        {"type": "point", "color": [1.0, 0.8, 0.5], "intensity": 1.0, "range": 400.0}]}}
    g.add_node({"name": "sun", "rotation": quat_x(30), "extensions": {"KHR_lights_punctual": {"light": 0}}})
    g.add_node({"name": "lamp", "translation": [0, 400, 150], "extensions": {"KHR_lights_punctual": {"light": 1}}})
    g.add_node({"name": "crate", "translation": [-300, 0, 0],
                "extras": {"entity": {"class": "VisBaseEntity_cl", "model": "box.v3o", "key": "crate"}}})
    return g.text()


def make_empty_model():
    g = Gltf()
    g.add_node({"name": "nothing"})
    return g.text()


def make_damaged_model():
    """A box whose index accessor reaches past the end of its buffer."""
    doc = json.loads(make_box_model())
    for acc in doc["accessors"]:
        if acc["componentType"] == 5123:
            acc["count"] = 100000
    return json.dumps(doc, indent=1, sort_keys=True) + "\n"


# ---------------------------------------------------------------- main

def checker(x, y, size, a, b):
    return a if ((x // size) + (y // size)) % 2 == 0 else b


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    mode = "w" if isinstance(data, str) else "wb"
    with open(path, mode) as f:
        f.write(data)


def main():
    green, dark = (70, 150, 60), (40, 110, 40)
    write(os.path.join(DATA, "ground.tga"),
          tga(64, 64, [[checker(x, y, 16, green, dark) for x in range(64)] for y in range(64)]))
    red, white = (220, 40, 30), (240, 240, 240)
    write(os.path.join(DATA, "box.dds"), dds_dxt1_blocks(32, 32, lambda x, y: checker(x, y, 8, red, white)))
    write(os.path.join(DATA, "mask.png"),
          png(64, 32, [[(40 + 3 * x, 80, 200 - 2 * y, 200) for x in range(64)] for y in range(32)]))
    write(os.path.join(DATA, "box.v3o"), make_box_model())
    write(os.path.join(DATA, "walker.v3o"), make_walker_model())
    write(os.path.join(DATA, "walker_anim.v3a"), make_animation_set())
    write(os.path.join(DATA, "other_anim.v3a"), make_animation_set("hip", "leg"))
    write(os.path.join(DATA, "ground.v3d"), make_world())
    write(os.path.join(DATA, "empty.v3o"), make_empty_model())
    write(os.path.join(DATA, "damaged.v3o"), make_damaged_model())

    px = [[(x * 60, y * 60, 100, 255) for x in range(4)] for y in range(4)]
    write(os.path.join(FUZZ, "dds", "dxt1_8x8.dds"), dds_dxt1_blocks(8, 8, lambda x, y: checker(x, y, 4, red, white)))
    write(os.path.join(FUZZ, "dds", "dxt5_6x6.dds"), dds_dxt5_solid(6, 6, (10, 200, 30), 128))
    write(os.path.join(FUZZ, "dds", "rgba32_4x4.dds"), dds_rgba32(4, 4, lambda x, y: px[y][x]))
    write(os.path.join(FUZZ, "dds", "rgb565_4x4.dds"), dds_rgb565(4, 4, lambda x, y: px[y][x][:3]))
    write(os.path.join(FUZZ, "dds", "lum8_4x4.dds"), dds_luminance(4, 4, lambda x, y: x * 50 + y))
    write(os.path.join(FUZZ, "tga", "rgb24_bottomup.tga"), tga(4, 4, [[p[:3] for p in row] for row in px]))
    write(os.path.join(FUZZ, "tga", "rgba32_topleft.tga"), tga(4, 4, px, components=4, top_left=True))
    write(os.path.join(FUZZ, "tga", "rle24.tga"), tga_rle24(4, 4, [[p[:3] for p in row] for row in px]))
    write(os.path.join(FUZZ, "tga", "gray8.tga"), tga_gray(4, 4, [[x * 60 + y for x in range(4)] for y in range(4)]))
    write(os.path.join(FUZZ, "tga", "gray8_rle.tga"), tga_gray(4, 4, [[x * 60 for x in range(4)] for y in range(4)], True))
    write(os.path.join(FUZZ, "tga", "mapped8.tga"),
          tga_mapped(4, 4, [(255, 0, 0), (0, 255, 0), (0, 0, 255)], [[(x + y) % 3 for x in range(4)] for y in range(4)]))


if __name__ == "__main__":
    main()
