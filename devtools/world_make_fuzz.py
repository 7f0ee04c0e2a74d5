#!/usr/bin/env python3
"""Writes the seed corpora of the world's fuzzers (tests/world/fuzz): prototypes
in both forms, soot files, "Specs" files, map blocks, scene events, the
generic object's map blocks, the scene grid's blocks, and the map areas' and
buildings' map blocks, save states and network deltas.
Run from anywhere: python3 devtools/world_make_fuzz.py
"""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import data_make_maps as dm  # noqa: E402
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


class Save:
    """The archive's typed values, each after its type tag when the archive is tagged."""
    TAGS = {"float": 1, "int": 2, "uint": 3, "string": 4, "vector": 5, "bool": 6, "matrix": 7, "uchar": 9,
            "short": 11, "wstring": 13, "data": 14, "quaternion": 15}

    def __init__(self, tagged):
        self.tagged = tagged
        self.out = b""

    def put(self, kind, payload):
        self.out += (u32(self.TAGS[kind]) if self.tagged else b"") + payload

    def float(self, *values):
        for v in values:
            self.put("float", f32(v))

    def int(self, *values):
        for v in values:
            self.put("int", i32(v))

    def uint(self, *values):
        for v in values:
            self.put("uint", u32(v))

    def bool(self, *values):
        for v in values:
            self.put("bool", b"\1" if v else b"\0")

    def vector(self, x, y, z):
        self.put("vector", f32(x, y, z))

    def matrix(self, *values):
        self.put("matrix", f32(*values))

    def quaternion(self, x, y, z, w):
        self.put("quaternion", f32(x, y, z, w))

    def string(self, text):
        self.put("string", u32(len(text)))
        self.out += text.encode()

    def wstring(self, text):
        self.put("wstring", u32(len(text)))
        self.out += text.encode("utf-16-le")

    def file(self):
        """The archive file: its tagging byte, an empty header block, the values."""
        header = Save(self.tagged)
        header.put("data", u32(0))
        return (b"\1" if self.tagged else b"\0") + header.out + self.out


IDENTITY = (1, 0, 0, 0, 1, 0, 0, 0, 1)
ZERO = (0,) * 9
UNSET = (-65500, 65500, -65500)


def object_save(tagged, prototype="fuzz.z4p", actor_type=2):
    """A plain object's save state: the actor part (of the actor type given, a plain object's by
    default), then the generic object's block row by row, naming the prototype (the fuzzers' own
    by default), with two commands, a fire child and a light switched off."""
    a = Save(tagged)
    # The actor: type, id, name, grid cells, query stamp, box, switches, user data, staleness.
    a.int(actor_type, 1)
    a.wstring("Unnamed")
    a.int(127, 127, 128, 128, 0)
    a.vector(-40, -30, 30)
    a.vector(60, 70, 130)
    a.bool(False, False, False)
    a.int(0, 0)
    # Centre, radii, position, height, rotation, container, placement, speed, prototype files.
    a.float(10, 20, 80, 86.6025390625, 70.71067810058594)
    a.vector(10, 20, 30)
    a.float(0)
    a.matrix(*IDENTITY)
    a.int(0, 3)
    a.float(0)
    a.wstring(prototype)
    a.wstring("")
    # Physics pose, offset, lift, contact switch, selection, nine switches, hidden position, hose.
    a.vector(0, 0, 0)
    a.matrix(*ZERO)
    a.vector(0, 0, 0)
    a.float(0)
    a.bool(False)
    a.int(0)
    a.bool(*([False] * 9))
    a.vector(0, 0, 0)
    a.int(-1)
    a.bool(True, False, False, True)
    # The action queue: empty, no head approved.
    a.uint(0)
    a.bool(False)
    # Command groups: group 1 with "Move", group 4 with "Pickup".
    a.uint(2)
    a.uint(1)
    a.int(1)
    a.string("Move")
    a.bool(True)
    a.uint(1)
    a.int(4)
    a.string("Pickup")
    a.bool(True)
    # Carrier, carried objects, fire children (actor 2, fire child 1), child models (none).
    a.int(-1)
    a.uint(0)
    a.uint(1)
    a.int(2, 1)
    a.uint(0)
    # One light, id 3, switched off: type, switches, pattern, blink, the two periods with
    # their phases and counters, the fraction.
    a.uint(1)
    a.int(3, 0)
    a.bool(False, False, False, False, False)
    a.int(0, 0, 7, 41, 0, 19, 47, 0)
    a.float(0)
    # Effect texts, placement switch, start animation, shot, flags.
    a.string("")
    a.string("")
    a.bool(True)
    a.string("")
    a.bool(False)
    a.int(20)
    # Emitter layers, current animation, velocity, moving, interpolation, the pose again, the step.
    a.int(0)
    a.string("wobble")
    a.vector(0, 0, 0)
    a.float(0)
    a.bool(False, False)
    a.vector(0, 0, 0)
    a.matrix(*ZERO)
    a.float(0, 0)
    a.vector(0, 0, 0)
    a.quaternion(0, 0, 0, 1)
    a.quaternion(0, 0, 0, 1)
    a.vector(0, 0, 0)
    a.float(0)
    a.vector(*UNSET)
    # Burn status, burn texture, terrain; parent house, contents, light states, fuel sum.
    a.int(1, 1, 0)
    a.int(-1)
    a.uint(1)
    a.int(1)
    a.uint(1)
    a.int(3)
    a.bool(False)
    a.float(1e30)
    # Carried person, pulled object, linked person, object path; path values; animation name.
    a.int(-1, -1, -1, -1)
    a.bool(True)
    a.float(5, 0, 0)
    a.bool(False)
    a.string("")
    # Physics modes, active switch, counters, contact objects.
    a.uint(0, 0)
    a.bool(False)
    a.uint(0, 0)
    a.uint(0)
    # Route distance, move value and rotation, reversing, the traffic light, occlusion, bridge.
    a.float(0, 0)
    a.matrix(*IDENTITY)
    a.bool(False)
    a.int(0)
    a.bool(False)
    a.float(0)
    a.int(-1, 0)
    a.float(0)
    a.int(-1, 0)
    a.vector(*UNSET)
    # Rigid body (none, so no physics state), pull offset and rotation, pontoon, install point.
    a.bool(False)
    a.vector(0, 0, 0)
    a.matrix(*ZERO)
    a.bool(False)
    a.int(-1)
    # Path repeats and last node, waiting point, four switches, speeds, the blocked person.
    a.int(0)
    a.vector(-1e30, -1e30, -1e30)
    a.bool(False)
    a.int(-1)
    a.bool(False, False, False, False)
    a.float(10, 100)
    a.bool(True)
    a.wstring("Anna")
    # Waiting for the animation, contact, contamination, player, special kinds, highlight.
    a.bool(False, False, False)
    a.float(0)
    a.int(0, -1, 0)
    a.bool(False, False, False, False, False)
    # The route path: type 0, no nodes; route positions; light maps.
    a.put("uchar", b"\0")
    a.put("short", struct.pack("<h", 0))
    a.float(-1, -1)
    a.bool(True)
    return a.file()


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

    def float(self, value):
        for b in struct.pack("<f", value):
            self.byte(b)

    def vector(self, x, y, z):
        for v in (x, y, z):
            self.float(v)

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


# ---------------------------------------------------------------- fire and energy
# The seeds of world_fire_fuzzer (tests/world/fuzz/fireinput.h): the first
# byte is the element (0 fire, 1 materials, 2 force field, 3 force volume,
# 4 blood spot, 5 dirt spot, 6 ground print, 7 blood-spot event) plus the
# form times 16 (0 map block, 1 save state, 2 network stream), 64 for a
# single-player game and 128 for a client of a match.
FIRE, MATERIALS, FIELD, VOLUME, BLOOD, DIRT, PRINT, BLOOD_EVENT = range(8)
FIRE_MAP, FIRE_SAVE, FIRE_STREAM = 0, 16, 32
GAME, CLIENT = 64, 128


def fire_actor_save(a, kind, ident, name, lo, hi, burning=False):
    """The actor part of a save state: type, id, name, grid cells, query stamp, box, switches, user data,
    staleness."""
    a.int(kind, ident)
    a.wstring(name)
    a.int(-1, -1, -1, -1, 0)
    a.vector(*lo)
    a.vector(*hi)
    a.bool(False, False, burning)
    a.int(0, 0)


def fire_save(tagged, burning=True, temperature=120.0, emitters=True):
    """A burning free fire of Wood with one running small emitter (no effect instance)."""
    a = Save(tagged)
    fire_actor_save(a, 128, 9, "fire0", (-3050, -2550, 0), (-2950, -2450, 100), burning)
    a.vector(-3000, -2500, 50)
    a.matrix(*IDENTITY)
    a.float(50, 100)
    a.string("Wood")
    a.bool(False, False)
    a.float(temperature, 2.5, 0.8)
    a.bool(burning)
    a.float(0.3, 0.4)
    a.vector(0, 0, 0)
    a.matrix(*IDENTITY)
    a.bool(False, False)
    # The small group running with one emitter, the large one stopped and empty.
    a.int(2 if emitters else 0)
    a.int(1 if emitters else 0)
    if emitters:
        a.string("fire_small")
        a.vector(0, 0, 0)
        a.vector(0, 0, 0)
        a.bool(False)
    a.int(0, 0)
    # Fire-child id, soot texture, active, follows owner, effects finished, starter, registered.
    a.int(-1)
    a.string("black.dds")
    a.bool(True, False, False)
    a.int(-1)
    a.bool(burning)
    return a.file()


def fire_delta(material=None):
    """A client's change record: the actor part (its burning flag), then temperature, energy, no burning
    item, active off, soot, and the material by name when given."""
    b = Bits()
    b.bool(False)
    b.bool(False)
    b.bool(True)
    b.bool(True)
    b.byte(1)
    b.float(450.0)
    b.byte(1)
    b.float(0.25)
    b.byte(0)
    b.byte(1)
    b.byte(0)
    b.byte(1)
    b.float(0.5)
    b.byte(1 if material else 0)
    if material:
        b.literal(material)
    return b.data()


def field_save(tagged, ticks=12, volume="vol1"):
    a = Save(tagged)
    fire_actor_save(a, 512, 14, "field", (-3600, -2600, -50), (-3400, -2400, 150))
    a.vector(-3500, -2500, 50)
    a.float(100)
    a.int(1)
    a.vector(0, 0, 1)
    a.float(0, 10, 0)
    a.int(2)
    a.float(1)
    a.uint(40)
    a.wstring(volume)
    a.bool(False)
    a.uint(ticks)
    return a.file()


def volume_save(tagged, points=((-3700, -3200, 0), (-3500, -3200, 0), (-3500, -3000, 0), (-3700, -3000, 0))):
    a = Save(tagged)
    fire_actor_save(a, 1024, 15, "vol1", (-3700, -3200, 0), (-3500, -3000, 200))
    a.int(len(points))
    for p in points:
        a.float(*p)
    a.bool(True)
    a.put("uchar", b"\xff")
    a.put("uchar", b"\xff")
    a.put("uchar", b"\xff")
    a.vector(-3700, -3200, 0)
    a.vector(-3500, -3000, 0)
    a.vector(-3600, -3100, 0)
    a.float(200)
    a.vector(0, 0, 1)
    a.float(5)
    a.bool(False)
    return a.file()


def quad(a, centre, half, normal=True):
    """A ground quad's four vertices: position, colour, u and v, and the normal when the quad has one."""
    x, y, z = centre
    for i, (dx, dy) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        a.float(x + dx * half, y + dy * half, z)
        for c in (255, 255, 255, 200):
            a.put("uchar", bytes([c]))
        a.float(float(i & 1), float(i >> 1))
        if normal:
            a.float(0, 0, 1)


def blood_save(tagged, state=2):
    a = Save(tagged)
    a.float(60, 32, 32, 0.7, 5, 2)
    a.int(state)
    a.vector(5, 6, 7)
    a.vector(16, 0, 0)
    a.vector(0, 16, 0)
    quad(a, (5, 6, 7), 16)
    a.int(-1)
    a.bool(True)
    return a.file()


def dirt_save(tagged, state=0, texture="DirtSpots\\oil01.dds"):
    a = Save(tagged)
    a.float(80, 30, 1, 12, 2)
    a.int(state)
    a.vector(50, 60, 0)
    a.matrix(*IDENTITY)
    quad(a, (50, 60, 0), 15)
    a.wstring(texture)
    return a.file()


def print_save(tagged, texture="footsteps.tga"):
    a = Save(tagged)
    a.float(10, 5, 0)
    a.string(texture)
    quad(a, (0, 64, 0), 8, normal=False)
    return a.file()


def blood_event(size=32.0, stay=60.0, owner=-1):
    b = Bits()
    b.int(owner)
    b.vector(1, 2, 3)
    b.float(size)
    b.float(stay)
    b.bool(True)
    return b.data()


def fire_seeds():
    small = [("fire_small", (0.0, 0.0, 0.0), (0.0, 0.0, 0.0))]
    large = [("fire_large", (0.0, 0.0, 20.0), (0.0, 0.0, 0.0))]
    row = (-3000.0, -2500.0, 50.0)
    at = bytes([FIRE | FIRE_MAP])
    write("fire/map260.bin", at + dm.fire_object(9, "fire0", row, 50.0, 100.0, "Wood", small, large))
    write("fire/map260game.bin", bytes([FIRE | FIRE_MAP | GAME]) + dm.fire_object(9, "fire0", row, 50.0, 100.0, "Fuel"))
    head = dm.actor_part(128, 9, "fire0", ((-3050, -2550, 0), (-2950, -2450, 100)))
    old = f32(*row) + f32(50.0, 100.0) + narrow("Wood")
    write("fire/map256.bin", at + head + u32(256) + old)
    write("fire/map257.bin", at + head + u32(257) + old + f32(0.5))
    write("fire/map259.bin", at + head + u32(259) + old + f32(0.0) + narrow("fire_small") + f32(0, 0, 0) +
          narrow("fire_large") + f32(0, 0, 20) + f32(0, 0, 90) + f32(0, 0, 0))
    write("fire/newer.bin", at + head + u32(261) + old)
    write("fire/save.sav", bytes([FIRE | FIRE_SAVE]) + fire_save(False))
    write("fire/savetagged.sav", bytes([FIRE | FIRE_SAVE]) + fire_save(True))
    write("fire/savegame.sav", bytes([FIRE | FIRE_SAVE | GAME]) + fire_save(False, temperature=480.0))
    write("fire/saveidle.sav", bytes([FIRE | FIRE_SAVE]) + fire_save(False, burning=False, temperature=-40.0,
                                                                emitters=False))
    write("fire/delta.bin", bytes([FIRE | FIRE_STREAM]) + fire_delta())
    write("fire/deltamaterial.bin", bytes([FIRE | FIRE_STREAM | GAME]) + fire_delta("Fuel"))
    write("fire/materials.xml", bytes([MATERIALS]) + dw.materials_file().encode())
    write("fire/materialsodd.xml", bytes([MATERIALS | GAME]) +
          b'<Materials><material name="Zero" maxtemp="0" burntime="0" chargetime="0" cooling="-1"/>'
          b'<material name="Huge" combustion="1e38" maxtemp="1e-30" explode="1" force="1e38"/>'
          b'<material name="Zero"/></Materials>')
    write("fire/field257.bin", bytes([FIELD | FIRE_MAP]) +
          dm.force_field(14, "field", (-3500.0, -2500.0, 50.0), 100.0, 10.0, duration=40))
    write("fire/fieldnamed.bin", bytes([FIELD | FIRE_MAP]) +
          dm.force_field(16, "named field", (-3600.0, -3100.0, 50.0), 150.0, 200.0, volume="vol1"))
    field_head = dm.actor_part(512, 14, "field", ((-3600, -2600, -50), (-3400, -2400, 150)))
    field_body = (f32(-3500, -2500, 50) + f32(100) + i32(1) + f32(0, 0, 1) + f32(0, 10, 0) + i32(2) + f32(1) +
                  u32(40))
    write("fire/field256.bin", bytes([FIELD | FIRE_MAP]) + field_head + u32(256) + field_body + narrow("vol1"))
    write("fire/fieldnewer.bin", bytes([FIELD | FIRE_MAP]) + field_head + u32(258) + field_body + wide(""))
    write("fire/field.sav", bytes([FIELD | FIRE_SAVE]) + field_save(False))
    write("fire/fieldtagged.sav", bytes([FIELD | FIRE_SAVE]) + field_save(True, ticks=41, volume=""))
    outline = ((-3700.0, -3200.0, 0.0), (-3500.0, -3200.0, 0.0), (-3500.0, -3000.0, 0.0), (-3700.0, -3000.0, 0.0))
    write("fire/volume256.bin", bytes([VOLUME | FIRE_MAP]) + dm.force_volume(15, "vol1", (-3600.0, -3100.0, 0.0),
                                                                       outline, 200.0))
    volume_head = dm.actor_part(1024, 15, "vol1", ((-3700, -3200, 0), (-3500, -3000, 200)))
    write("fire/volumenewer.bin", bytes([VOLUME | FIRE_MAP]) + volume_head + u32(257) + f32(0, 0, 0))
    write("fire/volume.sav", bytes([VOLUME | FIRE_SAVE]) + volume_save(False))
    write("fire/volumetagged.sav", bytes([VOLUME | FIRE_SAVE]) + volume_save(True))
    write("fire/blood.sav", bytes([BLOOD | FIRE_SAVE]) + blood_save(False))
    write("fire/bloodtagged.sav", bytes([BLOOD | FIRE_SAVE]) + blood_save(True, state=0))
    write("fire/dirt.sav", bytes([DIRT | FIRE_SAVE]) + dirt_save(False))
    write("fire/dirttagged.sav", bytes([DIRT | FIRE_SAVE]) + dirt_save(True, state=1, texture=""))
    write("fire/print.sav", bytes([PRINT | FIRE_SAVE]) + print_save(False))
    write("fire/printtagged.sav", bytes([PRINT | FIRE_SAVE]) + print_save(True, texture="skidmarks.tga"))
    write("fire/bloodevent.bin", bytes([BLOOD_EVENT | FIRE_STREAM | CLIENT]) + blood_event())
    write("fire/bloodeventhost.bin", bytes([BLOOD_EVENT | FIRE_STREAM]) + blood_event(owner=3))
    write("fire/bloodeventnegative.bin", bytes([BLOOD_EVENT | FIRE_STREAM | CLIENT]) + blood_event(size=-1.0))


# ---------------------------------------------------------------- the map areas

AREA_KINDS = {"liquid": 0, "decal": 1, "detail": 2, "trigger": 3, "street": 4, "virtual": 5, "waiting": 6,
              "stopping": 7, "openhouse": 8, "house": 9, "object": 10}
MAP, SAVE, DELTA = 0, 1, 2


def area_seed(name, kind, form, body):
    """A seed of world_area_fuzzer: the element in bits 0-3 and the form in bits 4-5 of the first byte."""
    write("area/" + name, bytes([AREA_KINDS[kind] | (form << 4)]) + body)


def actor_save(a, actor_type, actor_id, lo, hi, name="Unnamed"):
    """The actor part of a save state: type, id, name, grid cells, query stamp, box, switches, user data, staleness."""
    a.int(actor_type, actor_id)
    a.wstring(name)
    a.int(127, 127, 128, 128, 0)
    a.vector(*lo)
    a.vector(*hi)
    a.bool(False, False, False)
    a.int(0, 0)


def polygon_save(a, points, closed=True):
    a.int(len(points))
    for p in points:
        a.float(*p)
    a.bool(closed)
    for c in (16, 32, 48):
        a.put("uchar", bytes([c]))
    a.vector(*[min(p[i] for p in points) for i in range(3)])
    a.vector(*[max(p[i] for p in points) for i in range(3)])


def area_saves():
    square = dm.square(0.0, 0.0, 500.0, 500.0)
    liquid = Save(False)
    actor_save(liquid, 32, 12, (-50, -50, 0), (550, 550, 0), "pool")
    polygon_save(liquid, square)
    liquid.float(150, 50)
    liquid.int(0)
    liquid.string("Liquid0")
    liquid.bool(True)
    liquid.int(1)
    liquid.bool(True)
    liquid.float(0.5, 0.006)
    area_seed("liquid.sav", "liquid", SAVE, liquid.file())
    trigger = Save(False)
    actor_save(trigger, 2048, 11, (0, 0, 0), (500, 500, 512), "gate")
    polygon_save(trigger, square)
    trigger.float(512)
    trigger.int(4)
    trigger.wstring("Hans")
    trigger.bool(True, True, False)
    trigger.int(2, 3, 1)
    area_seed("trigger.sav", "trigger", SAVE, trigger.file())
    waiting = Save(False)
    actor_save(waiting, 65536, 15, (-100, -100, -100), (100, 100, 100), "corner")
    waiting.vector(1, 0, 0)
    waiting.vector(0, 0, 0)
    waiting.float(100, 100)
    waiting.bool(True, True)
    waiting.int(1)
    waiting.uint(2)
    waiting.int(30, 31)
    waiting.float(1, 5, 3)
    waiting.bool(False, False)
    area_seed("waiting.sav", "waiting", SAVE, waiting.file())
    stopping = Save(False)
    actor_save(stopping, 524288, 19, (0, 0, 0), (0, 0, 0), "bus stop")
    stopping.vector(0, 0, 0)
    stopping.vector(0, -250, 0)
    stopping.matrix(*IDENTITY)
    stopping.int(-1)
    polygon_save(stopping, [(-500, -375, 0), (-500, -125, 0), (500, -125, 0), (500, -375, 0)])
    stopping.bool(True)
    stopping.int(-1, 0)
    stopping.bool(True)
    area_seed("stopping.sav", "stopping", SAVE, stopping.file())


def area_deltas():
    # The actor's three absent items, then the virtual object's terrain name.
    bits = Bits()
    for _ in range(3):
        bits.bool(False)
    bits.byte(1)
    bits.literal("Pool water")
    area_seed("virtual.delta", "virtual", DELTA, bits.data())
    # The actor's and the generic object's absent items, then the open house's
    # door list (the entrance opened), its three flags, the jump pad and the light mode.
    bits = Bits()
    for _ in range(3 + 36):
        bits.bool(False)
    bits.bool(True)
    bits.int(1)
    bits.int(203)
    bits.int(2)
    for _ in range(3):
        bits.bool(False)
    bits.bool(True)
    bits.int(1)
    bits.int(7)
    bits.bool(False)
    area_seed("openhouse.delta", "openhouse", DELTA, bits.data())


def area_seeds():
    """The map areas' and buildings' seeds: map blocks of every kind (the current version and old ones),
    save states and network deltas."""
    square = dm.square(0.0, 0.0, 500.0, 500.0)
    area_seed("pool.bin", "liquid", MAP, dm.liquid(12, "pool", square, 0))
    river = [(0.0, 0.0, 0.0), (1000.0, 200.0, 0.0), (2000.0, 0.0, 0.0)]
    area_seed("river.bin", "liquid", MAP, dm.liquid(13, "river", river, 1, effect="River0"))
    # A pool far beyond the integers' range in height: its drawing order stays in range.
    deep = [(x, y, -3.0e10) for (x, y, _) in square]
    area_seed("pooldeep.bin", "liquid", MAP, dm.liquid(18, "deep", deep, 0))
    area_seed("liquid256.bin", "liquid", MAP,
              dm.actor_part(32, 12, "old", dm.box_of(square)) + u32(256) + dm.polygon(square))
    area_seed("decal.bin", "decal", MAP, dm.decal(21, "arrow", "mod:Textures/Decals/arrow.tga", (0, 0, 0), 128, 100))
    area_seed("detail.bin", "detail", MAP,
              dm.detail_polygon(22, "field", square, 0, dm.detail_area_triangles(0, 0, 500, 500, 1, 50), border=50))
    area_seed("strip.bin", "detail", MAP,
              dm.detail_polygon(23, "path", river, 1, dm.detail_strip_triangles((0, 0), (1000, 200), 100, 30, 0),
                                width=100, border=30))
    area_seed("trigger.bin", "trigger", MAP, dm.trigger(11, "gate", square, 4 | 8, name_filter="Hans"))
    area_seed("street.bin", "street", MAP, dm.street(10, "main", river, [200.0, 150.0], 1))
    area_seed("virtual.bin", "virtual", MAP, dm.virtual_object(14, "water", square, "Pool water"))
    area_seed("waiting.bin", "waiting", MAP, dm.waiting_point(16, "gazers", (0, 0, 0), 150.0, 1, catchment=600.0))
    area_seed("seat.bin", "waiting", MAP, dm.waiting_point(17, "seat", (0, 0, 0), 100.0, 8))
    area_seed("stopping.bin", "stopping", MAP, dm.stopping_point(19, "bus stop", (0, 0, 0), 0))
    # The generic kinds, without the kind in front: the open house names the
    # fuzzer's open-house prototype, the house and the object the fuzzers' prototype.
    area_seed("openhouse.bin", "openhouse", MAP,
              dm.generic_object(8192, 24, 5, "", "fuzz_floor.z4p", (0, 0, 0), (500, 400), 10, 0, 257)[4:])
    area_seed("house.bin", "house", MAP,
              dm.generic_object(4, 3, 0, "Fuzz", "fuzz.z4p", (0, 0, 0), (400, 300), 700, 0, 256)[4:] + dm.narrow("old"))
    area_seed("object.bin", "object", MAP,
              dm.generic_object(2, 1, 0, "Misc", "fuzz.z4p", (0, 0, 0), (50, 50), 100, 3, 257)[4:])
    area_saves()
    area_deltas()


# ---------------------------------------------------------------- spawn points

def spawn_block(version, path="road", escape="", entries=(("fuzz.z4p", 1.0),), speed=5.0, behaviour=0):
    """A spawn point's map block of a version: wide texts from 259 on, speed from 257, behaviour from 258."""
    def text(value):
        return wide(value) if version >= 259 else narrow(value)
    b = actor_part(16384, 40, (0, 0, 0, 0, 0, 0), "corner") + u32(version) + i32(0) + f32(10.0, 5.0)
    b += b"\1\1" + text(path) + text(escape) + f32(100, 0, 0) + f32(100)
    b += i32(len(entries)) + b"".join(text(name) + f32(weight) for name, weight in entries)
    if version >= 257:
        b += f32(speed)
    if version >= 258:
        b += i32(behaviour)
    return b


def spawn_save(tagged, entries=(("fuzz.z4p", 1.0), ("fuzz.z4p", 0.0)), last=1, path=-1):
    """A spawn point's save state after its actor part."""
    a = Save(tagged)
    actor_save(a, 16384, 40, (0, 0, 0), (0, 0, 0), "corner")
    a.int(0)
    a.float(10, 5, 0.5)
    a.bool(True, True)
    a.int(path, -1)
    a.vector(100, 0, 0)
    a.float(100)
    a.int(len(entries))
    for name, weight in entries:
        a.wstring(name)
        a.float(weight)
    a.int(last)
    a.float(5)
    a.int(3, 0, 0)
    return a.file()


def spawn_seeds():
    """World_spawnpoint_fuzzer: bit 0 of the first byte the save state, bit 6 a running game."""
    game = 64
    write("spawnpoint/v259.bin", bytes([game]) + spawn_block(259, entries=(("fuzz.z4p", 1.0), ("fuzz.z4p", 0.0))))
    write("spawnpoint/v256.bin", bytes([game]) + spawn_block(256, path="ROAD"))
    write("spawnpoint/v258.bin", bytes([0]) + spawn_block(258, behaviour=6))
    write("spawnpoint/newer.bin", bytes([game]) + spawn_block(260))
    write("spawnpoint/nopath.bin", bytes([game]) + spawn_block(259, path="", entries=(("missing.z4p", 2.0),)))
    write("spawnpoint/badbehaviour.bin", bytes([game]) + spawn_block(259, behaviour=99))
    write("spawnpoint/save.sav", bytes([1 | game]) + spawn_save(False))
    write("spawnpoint/savetagged.sav", bytes([1 | game]) + spawn_save(True, last=7))
    write("spawnpoint/saveempty.sav", bytes([1]) + spawn_save(False, entries=(), last=-1))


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
    # The generic object's save state, untagged and tagged.
    write("objectsave/save.sav", object_save(False))
    write("objectsave/savetagged.sav", object_save(True))
    # The scene grid's blocks: the map block, a newer one, another width, and
    # the save block (width, the region bytes, the query counter).
    regions = bytearray(256 * 256)
    regions[513] = 3
    regions = bytes(regions)
    write("gridblocks/grid.bin", u32(256) + u32(256) + regions)
    write("gridblocks/newer.bin", u32(257) + u32(256))
    write("gridblocks/width.bin", u32(256) + u32(128) + bytes([1]) * 64)
    write("gridblocks/grid.sav", archive_file(i32(256) + i32(len(regions)) + regions + i32(0)))
    area_seeds()
    fire_seeds()
    spawn_seeds()


if __name__ == "__main__":
    main()
