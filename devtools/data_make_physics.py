#!/usr/bin/env python3
"""Writes the bundled physics descriptions and the physics test tables.

The descriptions ("PhysicsObject" elements) of a crate, a barrel, a door
(a post fixed to the world and a leaf on a hinge, once with the full joint
form and once compact) and a ragdoll (bodies on ball joints with their bone
points), each as an XML physics file and as a BinaryXML file written by the
writer below, under data/base/Physics/; and the text forms of floats that
descriptions use, under tests/physics/data/; the model properties of the
default props (data/base/Models/...v3o.xml); and the collision fixtures of the
physics tests under tests/physics/data/: a model of five quads of different
surfaces, a model of see-through quads only, a two-bone skeleton model and a
small world with a wall, a ramp drawn as fans, a double-sided face, a water
box and several surfaces. Run from anywhere:
python3 devtools/data_make_physics.py
"""
import math
import os
import struct
import sys

HERE_ = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE_)
import engine_make_fixtures as fx  # noqa: E402  (the glTF helpers)

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..")
PHYSICS = os.path.join(ROOT, "data", "base", "Physics")
TESTDATA = os.path.join(ROOT, "tests", "physics", "data")
FUZZ = os.path.join(ROOT, "tests", "physics", "fuzz")

IDENTITY = (1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0)


def f32(value):
    """The value rounded to single precision, as the game stores it."""
    return struct.unpack("<f", struct.pack("<f", value))[0]


def format_float(value, decimals=8):
    """Fixed point with the decimals, or as many as the digits before the point from 10^8 on."""
    v = f32(value)
    digits = 1
    m = abs(v)
    while m >= 10.0 and digits < 40:
        m /= 10.0
        digits += 1
    if digits >= 9 and digits > decimals:
        decimals = digits
    return "%.*f" % (decimals, v)


# ---------------------------------------------------------------- descriptions
#
# An element is (name, [(attribute, kind, value)], [children]) with the kinds
# "int", "float" and "text".

def element(name, attributes, children=()):
    return (name, list(attributes), list(children))


def vector(prefix_x, prefix_y, prefix_z, v):
    return [(prefix_x, "float", v[0]), (prefix_y, "float", v[1]), (prefix_z, "float", v[2])]


def matrix(prefix, m):
    return [("%s%d" % (prefix, i), "float", m[i]) for i in range(9)]


def physics_object(name, bodies, frozen=0, static=0, coll_mode=4, model_translation=(0, 0, 0)):
    attributes = [("version", "text", "0.1"), ("name", "text", name), ("collMode", "int", coll_mode),
                  ("noMulti", "int", 1), ("freezed", "int", frozen), ("static", "int", static),
                  ("refBody", "int", 0)] + vector("x", "y", "z", (0, 0, 0)) + \
        vector("modelTransX", "modelTransY", "modelTransZ", model_translation)
    return element("PhysicsObject", attributes, bodies)


def rigid_body(name, position, geoms, joints=(), bone_joints=(), rolling=None):
    attributes = [("name", "text", name), ("collMode", "int", 4)] + vector("x", "y", "z", position) + \
        matrix("R", IDENTITY)
    if rolling is not None:
        attributes += [("rollfrict", "float", rolling), ("rollfriction", "float", rolling)]
    children = [element("BoneJoint", vector("boneJointX", "boneJointY", "boneJointZ", p)) for p in bone_joints]
    return element("RigidBody", attributes, children + list(geoms) + list(joints))


def geom(kind, mass, sizes, position=(0, 0, 0), friction=None):
    attributes = [("class", "int", kind), ("mass", "float", mass), ("density", "float", 1.0)]
    if friction is not None:
        attributes.append(("friction", "float", friction))
    attributes += [("bounce", "float", 0.2), ("bounceVel", "float", 0.1)] + vector("x", "y", "z", position)
    attributes += matrix("R", IDENTITY)
    if kind == 1:
        attributes += [("width", "float", sizes[0]), ("height", "float", sizes[1]), ("length", "float", sizes[2])]
    elif kind == 2:
        attributes += [("radius", "float", sizes[0])]
    else:
        attributes += [("radius", "float", sizes[0]), ("length", "float", sizes[1])]
    return element("Geom", attributes)


def joint(kind, stops, full, anchor=(0, 0, 0), body=None, first=(0, 0, 0), second=(0, 0, 0), axis=None):
    attributes = [("class", "int", kind)]
    if axis is not None:
        attributes += vector("ax", "ay", "az", axis)
    if full:
        attributes += vector("x", "y", "z", anchor)
    attributes += [("stopLo", "float", stops[0]), ("stopHi", "float", stops[1])]
    if body is not None:
        attributes.append(("body", "int", body))
    if full:
        attributes += vector("body0X", "body0Y", "body0Z", first) + matrix("R0", IDENTITY)
        if body is not None:
            attributes += vector("body1X", "body1Y", "body1Z", second) + matrix("R1", IDENTITY)
    return element("Joint", attributes)


def crate():
    return physics_object("crate", [rigid_body("crate", (0, 0, 0), [geom(1, 10.0, (10, 10, 10))], rolling=0.25)])


def barrel():
    return physics_object("barrel", [rigid_body("barrel", (0, 0, 0), [geom(3, 8.0, (4, 12))], rolling=0.2)])


def door(full):
    # Both bodies stand on the hinge line, so the compact form (bodies at the
    # origin while attached) gives the same anchors as the full one.
    hinge = (0.0, 0.0, 0.0)
    post = rigid_body("post", hinge, [geom(1, 20.0, (2, 2, 20), (0, 0, 10))],
                      joints=[joint(6, (0, 0), full, hinge, None, hinge)])
    leaf_joints = [joint(2, (-1.5, 1.5), full, hinge, 0, hinge, hinge, axis=(0, 0, 1))]
    leaf = rigid_body("leaf", hinge, [geom(1, 20.0, (10, 1, 20), (6, 0, 10))], joints=leaf_joints)
    # The writer lists a joint under both of its bodies: the post names the leaf too.
    post[2].append(joint(2, (-1.5, 1.5), full, hinge, 1, hinge, hinge, axis=(0, 0, 1)))
    return physics_object("door_full" if full else "door_compact", [post, leaf], coll_mode=4)


def ragdoll():
    # pelvis 0, torso 1, head 2, left leg 3, right leg 4; point 0 of each body is its joint towards its parent.
    parts = [
        ("pelvis", (0, 0, 40), (12, 8, 8), None, (0, 0, 40)),
        ("torso", (0, 0, 56), (12, 8, 20), 0, (0, 0, 45)),
        ("head", (0, 0, 72), (7, 7, 8), 1, (0, 0, 67)),
        ("leg_l", (-4, 0, 22), (5, 5, 28), 0, (-4, 0, 36)),
        ("leg_r", (4, 0, 22), (5, 5, 28), 0, (4, 0, 36)),
    ]
    bodies = []
    for index, (name, position, size, parent, point) in enumerate(parts):
        local = tuple(point[i] - position[i] for i in range(3))
        joints = []
        if parent is not None:
            joints.append(joint(1, (0, 0), True, point, parent, parts[parent][1], position))
        for child_index, child in enumerate(parts):
            if child[3] == index:
                joints.append(joint(1, (0, 0), True, child[4], child_index, position, child[1]))
        bodies.append(rigid_body(name, position, [geom(1, 5.0, size)], joints, [local]))
    return physics_object("ragdoll", bodies, coll_mode=4)


def crate_prop():
    """The crate and the barrel at the size of the bundled props' models, whose origin is the middle of
    their base: the body's centre lies half their height above it."""
    return physics_object("crate", [rigid_body("crate", (0, 0, 0), [geom(1, 60.0, (80, 80, 80))], rolling=0.25)],
                          model_translation=(0, 0, 40))


def barrel_prop():
    return physics_object("barrel", [rigid_body("barrel", (0, 0, 0), [geom(3, 40.0, (30, 90))], rolling=0.2)],
                          model_translation=(0, 0, 45))


def craft_wreck(name, size, mass):
    """A body of the craft's size whose model origin lies in the middle of its base: what a destroyed
    helicopter falls as, and the pontoon vehicle's work boat once it is released into the water."""
    return physics_object(name, [rigid_body(name, (0, 0, 0), [geom(1, mass, size)], rolling=0.3)],
                          model_translation=(0, 0, size[2] / 2))


DESCRIPTIONS = {
    "crate": crate(),
    "barrel": barrel(),
    "crate_prop": crate_prop(),
    "barrel_prop": barrel_prop(),
    "door": door(True),
    "door_compact": door(False),
    "ragdoll": ragdoll(),
    "helicopter_wreck": craft_wreck("helicopter_wreck", (900, 260, 280), 2000.0),
    "work_boat": craft_wreck("work_boat", (400, 180, 120), 400.0),
}

# ---------------------------------------------------------------- XML


def xml_value(kind, value):
    if kind == "int":
        return "%d" % value
    if kind == "float":
        return format_float(value)
    return value.replace("&", "&amp;").replace("<", "&lt;").replace('"', "&quot;")


def xml_element(node, depth):
    name, attributes, children = node
    pad = "    " * depth
    text = pad + "<" + name
    for attribute, kind, value in attributes:
        text += ' %s="%s"' % (attribute, xml_value(kind, value))
    if not children:
        return text + " />\n"
    text += ">\n"
    for child in children:
        text += xml_element(child, depth + 1)
    return text + pad + "</" + name + ">\n"


def xml_file(description):
    return ('<?xml version="1.0" encoding="UTF-8" ?>\n<PhysicsFile version="1">\n' + xml_element(description, 1) +
            "</PhysicsFile>\n")


# ---------------------------------------------------------------- BinaryXML
#
# Little-endian 32-bit integers; a text is its count of UTF-16 units and the
# units. A node: its name, its child count, then each child's kind (0
# document, 1 element) and node; an element ends with its attribute count and
# the attributes (name, type 1 int / 2 float / 4 text, value).

def u32(value):
    return struct.pack("<I", value & 0xffffffff)


def text(value):
    units = value.encode("utf-16-le")
    return u32(len(units) // 2) + units


def binary_attribute(attribute, kind, value):
    if kind == "int":
        return text(attribute) + u32(1) + struct.pack("<i", value)
    if kind == "float":
        return text(attribute) + u32(2) + struct.pack("<f", value)
    return text(attribute) + u32(4) + text(value)


def binary_element(node):
    name, attributes, children = node
    data = text(name) + u32(len(children))
    for child in children:
        data += u32(1) + binary_element(child)
    data += u32(len(attributes))
    for attribute in attributes:
        data += binary_attribute(*attribute)
    return data


def binary_file(description):
    # The document: its name, one element child, no attributes.
    return text("PhysicsFile") + u32(1) + u32(1) + binary_element(description)


# ---------------------------------------------------------------- float texts

FLOAT_CASES = [0.0, 0.05, -0.05, 0.5, 1.0, -1.5, 2.0, 10.0, 0.03, 3.14159, -273.15, 1e-9, 1e-10, 123456.789,
               99999999.0, 100000000.0, 123456789.0, -987654321.0, 1e10, 0.1, 0.025, 300.0]


def float_table():
    lines = ["# value bits (hex), the value, and its text with 8 decimals"]
    for value in FLOAT_CASES:
        bits = struct.unpack("<I", struct.pack("<f", value))[0]
        lines.append("%08x %r %s" % (bits, f32(value), format_float(value)))
    return "\n".join(lines) + "\n"


# ---------------------------------------------------------------- save-game blocks
#
# The memory archive is a bit stream: bits go into each byte from its high
# end; a value of n bits is written in pieces of 8 from its low end; a bool
# is one bit, integers and floats 32, shorts 16; a text is its 32-bit length
# and its bytes; vectors and matrices are their floats.

class Bits:
    def __init__(self):
        self.bits = []

    def put(self, value, count):
        for i in range(count - 1, -1, -1):
            self.bits.append((value >> i) & 1)

    def uint(self, value, count=32):
        value &= (1 << count) - 1
        shift = 0
        while shift < count:
            k = min(8, count - shift)
            self.put((value >> shift) & ((1 << k) - 1), k)
            shift += 8

    def int(self, value):
        self.uint(value & 0xffffffff, 32)

    def short(self, value):
        self.uint(value & 0xffff, 16)

    def bool(self, value):
        self.put(1 if value else 0, 1)

    def float(self, value):
        self.uint(struct.unpack("<I", struct.pack("<f", value))[0], 32)

    def vector(self, v):
        for x in v:
            self.float(x)

    def matrix(self, m):
        for x in m:
            self.float(x)

    def text(self, value):
        data = value.encode("utf-8")
        self.uint(len(data), 32)
        for b in data:
            self.put(b, 8)

    def data(self):
        out = bytearray((len(self.bits) + 7) // 8)
        for i, bit in enumerate(self.bits):
            if bit:
                out[i // 8] |= 0x80 >> (i % 8)
        return bytes(out)


def state_block(name, bodies):
    """bodies: (name, position, [(class, sizes, mass)], [(class, axis, anchor, link, index)])."""
    b = Bits()
    b.int(1)
    b.text(name)
    b.bool(True)
    b.int(0)
    b.vector((0, 0, 0))
    b.uint(0)
    b.uint(0)
    b.bool(False)
    b.uint(0)
    b.int(0)
    b.bool(True)
    b.int(0)
    b.int(4)
    b.float(sum(g[2] for body in bodies for g in body[2]))
    b.bool(False)
    b.vector((0, 0, 0))
    b.bool(True)
    b.int(len(bodies))
    for body_name, position, geoms, joints in bodies:
        b.text(body_name)
        b.int(4)
        b.float(0.25)
        b.float(0.5)
        b.uint(0)
        b.uint(0)
        b.vector(position)
        b.matrix(IDENTITY)
        b.vector((0, 0, -3))
        b.vector((0, 0.1, 0))
        b.vector((0, 0, 0))
        b.bool(False)
        b.int(len(geoms))
        b.int(len(joints))
        for kind, sizes, mass in geoms:
            b.short(kind)
            for size in sizes:
                b.float(size)
            b.bool(False)
            b.matrix(IDENTITY)
            b.vector((0, 0, 0))
            for value in (mass, 1.0, 2 * mass, 0.2, 0.1):
                b.float(value)
        for kind, axis, anchor, link, index in joints:
            b.short(kind)
            if kind == 2:
                b.vector(axis)
            b.vector(anchor)
            b.float(-1.0)
            b.float(1.0)
            b.text(link)
            b.int(0)
            b.int(index)
            b.vector((0, 0, 0))
            b.matrix(IDENTITY)
            b.vector(position)
            b.matrix(IDENTITY)
        b.vector((0, 0, 0))
    return b.data()


STATES = {
    "crate": state_block("crate", [("crate", (0, 0, 50), [(1, (10, 10, 10), 10.0)], [])]),
    "pair": state_block("pair", [
        ("a", (0, 0, 50), [(1, (10, 2, 10), 10.0), (2, (3,), 2.0)], [(6, None, (0, 0, 50), "World", 0)]),
        ("b", (11, 0, 50), [(3, (4, 12), 8.0), (4, (2, 6), 3.0)], [(2, (0, 1, 0), (5.5, 0, 50), "Self", 0)]),
    ]),
}


# ---------------------------------------------------------------- model properties

# Collision mode, friction, bounce, bounce velocity of the default props.
MODEL_PROPERTIES = {
    "Models/Objects/Misc/box.v3o": (1, 350.0, 0.2, 0.1),
    "Models/Objects/Misc/park_bench.v3o": (2, 300.0, 0.1, 0.1),
    "Models/Objects/Street/hydrant.v3o": (1, 300.0, 0.1, 0.1),
    "Models/Objects/Traffic/trafficlight.v3o": (1, 300.0, 0.1, 0.1),
    "Models/Vehicles/Civil/car.v3o": (3, 250.0, 0.2, 0.1),
}
# The squad vehicles that had the car's body keep its properties on their own.
for _model in ("Fire Department/fireengine", "Fire Department/tlf", "Fire Department/lpf", "Fire Department/gtf",
               "Fire Department/rw", "Fire Department/dekonp", "Ambulance/rtw", "Ambulance/transevac", "Police/waw"):
    MODEL_PROPERTIES["Models/Vehicles/%s.v3o" % _model] = MODEL_PROPERTIES["Models/Vehicles/Civil/car.v3o"]


def model_properties(mode, friction, bounce, velocity):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<modelproperties version="1">\n'
            '    <physics collision_mode="%d" friction="%g" bounce="%g" bounce_velocity="%g"/>\n'
            '</modelproperties>\n' % (mode, friction, bounce, velocity))


# ---------------------------------------------------------------- collision fixtures

def quad(x0, y0, x1, y1, z=0.0, normal=(0, 0, 1)):
    """A quad facing up (counter-clockwise seen from above) with the given vertex normals."""
    pos = [(x0, y0, z), (x1, y0, z), (x1, y1, z), (x0, y1, z)]
    return pos, [normal] * 4, [(0, 0), (1, 0), (1, 1), (0, 1)], [0, 1, 2, 0, 2, 3]


def glass_material(g, name, double_sided):
    mat = g.add_material(name, colour=[0.6, 0.8, 0.9, 0.4], double_sided=double_sided)
    g.doc["materials"][mat]["alphaMode"] = "BLEND"
    return mat


def make_surfaces_model():
    """Five quads side by side (10 triangles): plain, double-sided, see-through, double-sided and
    see-through, and plain with vertex normals pointing down (its triangles turn round)."""
    g = fx.Gltf()
    mats = [g.add_material("Plain"), g.add_material("TwoSided", double_sided=True),
            glass_material(g, "Glass", False), glass_material(g, "TwoSidedGlass", True), g.add_material("Flipped")]
    for i, mat in enumerate(mats):
        normal = (0, 0, -1) if i == 4 else (0, 0, 1)
        pos, nrm, uv, idx = quad(20 * i, 0, 20 * i + 10, 10, 0, normal)
        g.add_node({"name": "quad%d" % i, "mesh": g.add_mesh(pos, nrm, uv, idx, mat)})
    return g.text()


def make_glass_model():
    """Two see-through quads only: collision mode 4 leaves nothing of it."""
    g = fx.Gltf()
    mat = glass_material(g, "Glass", False)
    for i in range(2):
        pos, nrm, uv, idx = quad(20 * i, 0, 20 * i + 10, 10)
        g.add_node({"name": "pane%d" % i, "mesh": g.add_mesh(pos, nrm, uv, idx, mat)})
    return g.text()


def make_two_bone_model():
    """A bar 30 long along x on the bones "root" (at the origin) and "tip" (20 along x)."""
    g = fx.Gltf()
    root = g.add_node({"name": "root", "translation": [0, 0, 0], "children": [1]})
    tip = g.add_node({"name": "tip", "translation": [20, 0, 0]}, root=False)
    ibm = g.accessor([[1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1],
                      [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -20, 0, 0, 1]], "MAT4")
    g.doc["skins"] = [{"joints": [root, tip], "inverseBindMatrices": ibm, "skeleton": root}]
    mat = g.add_material("Bar", colour=[0.8, 0.6, 0.3, 1.0])
    pos, nrm, uv, idx = fx.box_geometry((0, -2, -2), (30, 2, 2))
    joints = [(0 if p[0] < 15 else 1, 0, 0, 0) for p in pos]
    weights = [(1, 0, 0, 0)] * len(pos)
    mesh = g.add_mesh(pos, nrm, uv, idx, mat,
                      {"JOINTS_0": g.accessor(joints, "VEC4", 5121), "WEIGHTS_0": g.accessor(weights, "VEC4")})
    g.add_node({"name": "bar", "mesh": mesh, "skin": 0})
    return g.text()


def make_collision_world():
    """Ground of grass (x < 0) and road (x >= 0) from -500 to 500; a stone wall facing -x at
    x 200; a 30 degree ramp up along +y drawn as a fan; a double-sided glass pane drawn as a fan;
    a closed water box."""
    g = fx.Gltf()
    grass = g.add_material("Grass", userdata="grass")
    road = g.add_material("Road", userdata="road")
    stone = g.add_material("Stone", userdata="stone")
    pane = g.add_material("Pane", double_sided=True)
    water = g.add_material("Water", userdata="water")
    for name, mat, x0, x1 in (("grass", grass, -500, 0), ("road", road, 0, 500)):
        pos, nrm, uv, idx = quad(x0, -500, x1, 500)
        g.add_node({"name": name, "mesh": g.add_mesh(pos, nrm, uv, idx, mat)})
    wall = [(200, -100, 0), (200, 100, 0), (200, 100, 100), (200, -100, 100)]
    g.add_node({"name": "wall", "mesh": g.add_mesh(wall, [(-1, 0, 0)] * 4, [(0, 0)] * 4, [0, 2, 1, 0, 3, 2], stone)})
    h = 100 * math.tan(math.radians(30))
    ramp = [(-300, 0, 0), (-200, 0, 0), (-200, 100, h), (-300, 100, h)]
    n = (0, -math.sin(math.radians(30)), math.cos(math.radians(30)))
    mesh = g.add_mesh(ramp, [n] * 4, [(0, 0)] * 4, [0, 1, 2, 3], stone)
    g.doc["meshes"][mesh]["primitives"][0]["mode"] = 6
    g.add_node({"name": "ramp", "mesh": mesh})
    glass = [(-100, 200, 0), (100, 200, 0), (100, 200, 50), (-100, 200, 50)]
    mesh = g.add_mesh(glass, [(0, -1, 0)] * 4, [(0, 0)] * 4, [0, 1, 2, 3], pane)
    g.doc["meshes"][mesh]["primitives"][0]["mode"] = 6
    g.add_node({"name": "pane", "mesh": mesh})
    pos, nrm, uv, idx = fx.box_geometry((300, 300, 0), (400, 400, 40))
    g.add_node({"name": "water", "mesh": g.add_mesh(pos, nrm, uv, idx, water)})
    return g.text()


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    mode = "wb" if isinstance(data, bytes) else "w"
    with open(path, mode) as f:
        f.write(data)


def main():
    for name, description in DESCRIPTIONS.items():
        write(os.path.join(PHYSICS, name + ".xml"), xml_file(description))
        write(os.path.join(PHYSICS, name + ".bxml"), binary_file(description))
    write(os.path.join(TESTDATA, "formatfloat.txt"), float_table())
    for name, description in DESCRIPTIONS.items():
        write(os.path.join(FUZZ, "description", name + "_xml"), b"\x00" + xml_file(description).encode("utf-8"))
        write(os.path.join(FUZZ, "description", name + "_binary"), b"\x01" + binary_file(description))
    for name, block in STATES.items():
        write(os.path.join(FUZZ, "state", name), block)
    for model, values in MODEL_PROPERTIES.items():
        write(os.path.join(ROOT, "data", "base", model + ".xml"), model_properties(*values))
    write(os.path.join(TESTDATA, "surfaces.v3o"), make_surfaces_model())
    write(os.path.join(TESTDATA, "glass.v3o"), make_glass_model())
    write(os.path.join(TESTDATA, "twobone.v3o"), make_two_bone_model())
    write(os.path.join(TESTDATA, "collision.v3d"), make_collision_world())


if __name__ == "__main__":
    main()
