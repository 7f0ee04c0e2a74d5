#!/usr/bin/env python3
"""Writes the bundled maps under data/base/Maps: the editor's empty start map
"default/default.z4m" (its floor texture file comes from
data_make_scenelife.py) and the small map "tiny.z4m" with its floor texture
file (".zft": one DXT1 tile shown by every sector). Behind the small map's
start camera lie a row of five fires, a barrel of fuel beside a crate the
physics moves, a force field of 40 steps and a force volume "vol1" with a
field that names it.

The maps are flat and unrotated, so the values the reader derives (the
objects' boxes from their models, the grid's region bytes) are written here
as the reader finds them, and a map read and written again gives the same
bytes.
Also writes the seed corpora of the map layer's, the conditions', the save
stream's and the change record's fuzzers under tests/world/fuzz.
Run from anywhere: python3 devtools/data_make_maps.py
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
BASE = os.path.join(HERE, "..", "data", "base")

TERRAIN = 513          # samples per side of the floor colour map
GRID = 256             # cells per side of the scene grid
FLOAT_MAX = 1e30
# The sample of ground at height 0: heights are (sample - 20000) / 16 - 782.
GROUND = 20000 + 782 * 16
# Region bytes of the grid: a bank's label, or a blocked cell.
REGION_BLOCKED = 254


def write(relative, data):
    path = os.path.join(BASE, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


# ---------------------------------------------------------------- raw values

def u8(v):
    return struct.pack("<B", v)


def i32(v):
    return struct.pack("<i", v)


def u32(v):
    return struct.pack("<I", v)


def f32(*values):
    return b"".join(struct.pack("<f", v) for v in values)


def narrow(text):
    data = text.encode("utf-8")
    return i32(len(data)) + data + b"\0"


def wide(text):
    data = text.encode("utf-16-le")
    return i32(len(data) // 2) + data + b"\0\0"


# ---------------------------------------------------------------- blocks

def polygon(points=()):
    """A polygon's map block (version 258) with the box of its points."""
    out = u32(258) + u32(len(points))
    for p in points:
        out += f32(*p)
    if points:
        lo = [min(p[i] for p in points) for i in range(3)]
        hi = [max(p[i] for p in points) for i in range(3)]
    else:
        lo, hi = [FLOAT_MAX] * 3, [-FLOAT_MAX] * 3
    return out + u8(1) + bytes([255, 255, 255]) + f32(*lo) + f32(*hi)


def actor_part(kind, ident, name, box):
    return u32(259) + i32(kind) + i32(ident) + wide(name) + f32(*box[0]) + f32(*box[1])


def generic_object(kind, ident, category, folder, file_name, position, half, height, placement, object_version,
                   physics=0):
    """An object's block: the actor part, the object part (version 280) and
    the kind's own version. The box is the model's, which stands on its
    position: x and y within the half extents, z from the position up."""
    x, y, z = position
    box = ((x - half[0], y - half[1], z), (x + half[0], y + half[1], z + height))
    out = actor_part(kind, ident, "", box)
    out += u32(280) + i32(category) + wide(folder) + wide(file_name)
    out += i32(0)                                   # terrain
    out += f32(x, y, z)
    out += f32(1, 0, 0, 0, 1, 0, 0, 0, 1)           # rotation
    out += i32(placement) + f32(0.0)                # placement, height
    out += i32(0) + i32(0)                          # enabled children, reserved
    out += narrow("none")                           # start animation
    out += i32(0)                                   # assigned commands
    out += i32(-1)                                  # parent house
    out += i32(0)                                   # contents
    out += i32(1)                                   # burn status: normal
    out += i32(0)                                   # lights switched off
    out += u8(physics)                              # physics
    out += i32(0)                                   # flags
    out += i32(-1)                                  # carrier
    out += u8(1)                                    # start frozen
    out += i32(0)                                   # fire-child states
    out += u8(0) + u8(0) + wide("")                 # waiting point, blocked person
    return i32(kind) + out + u32(object_version)


def box_of(points):
    lo = tuple(min(p[i] for p in points) for i in range(3))
    hi = tuple(max(p[i] for p in points) for i in range(3))
    return lo, hi


def path(ident, points, width=200.0, speed=5.0):
    """A path (version 261): open, forward, a width for every segment."""
    out = actor_part(256, ident, "path", box_of(points)) + u32(261) + polygon(points)
    out += i32(0) + f32(*([width] * (len(points) - 1))) + f32(speed) + u8(0)
    return out


def bridge_install_point(ident, centre, extents, region):
    """A bridge install point (version 258) over an unrotated area; its box
    and the area's world box are the area's corners, its banks the region."""
    lo = tuple(c - e for c, e in zip(centre, extents))
    hi = tuple(c + e for c, e in zip(centre, extents))
    radius = sum(e * e for e in extents) ** 0.5
    out = u32(258) + actor_part(262144, ident, "bridge", (lo, hi))
    out += f32(*extents) + f32(*centre) + f32(1, 0, 0, 0, 1, 0, 0, 0, 1) + f32(*lo) + f32(*hi) + f32(radius)
    return out + f32(200.0) + u8(region) + u8(region)


def fire_object(ident, name, position, inner, outer, material, small=(), large=()):
    """A free fire object (version 260): its box is the position plus/minus the inner radius; each emitter
    is (effect, offset, angles)."""
    box = (tuple(c - inner for c in position), tuple(c + inner for c in position))
    out = actor_part(128, ident, name, box) + u32(260) + f32(*position) + f32(inner) + f32(outer) + narrow(material)
    out += f32(0.0)                                 # soot intensity
    for group in (small, large):
        out += i32(len(group))
        for effect, offset, angles in group:
            out += narrow(effect) + f32(*offset) + f32(*angles)
    return out


def force_field(ident, name, position, radius, force, duration=0, volume="", force_type=2):
    """A radial force field (version 257); its box is the cube around its sphere."""
    box = (tuple(c - radius for c in position), tuple(c + radius for c in position))
    out = actor_part(512, ident, name, box) + u32(257) + f32(*position) + f32(radius) + i32(1)
    out += f32(0, 0, 1) + f32(0.0) + f32(force) + f32(0.0) + i32(force_type) + f32(1.0) + u32(duration)
    return out + wide(volume)


def force_volume(ident, name, position, points, height, force=0.0):
    """A force volume (version 256) over its outline; its box spans the points up to the height."""
    lo = tuple(min(p[i] for p in points) for i in range(3))
    hi = tuple(max(p[i] for p in points) + (height if i == 2 else 0) for i in range(3))
    out = actor_part(1024, ident, name, (lo, hi)) + u32(256) + f32(*position) + polygon(points)
    return out + f32(height) + f32(0, 0, 1) + f32(force)


def ambient_polygon(ident, points, sound):
    return actor_part(131072, ident, "ambient", box_of(points)) + u32(257) + polygon(points) + wide(sound)


def entry_exit_point(kind, vehicle_type, position, direction, value=0.0, length=500):
    return u32(258) + i32(kind) + i32(vehicle_type) + f32(*position) + f32(*direction) + f32(value) + i32(length)


def conditions():
    return u32(256) + u32(0)


def scene_block(floor_texture, next_id, objects, prototypes, camera_locations=(), time=(12, 0, 0),
                paths=(), ambient_polygons=(), bridges=(), entry_exit_points=(), region=REGION_BLOCKED,
                fires=(), fields=(), volumes=()):
    out = u32(292) + u8(0) + u32(next_id)
    out += i32(TERRAIN) + i32(TERRAIN) + struct.pack("<H", GROUND) * (TERRAIN * TERRAIN)
    out += narrow(floor_texture)
    out += polygon() + polygon()                    # outer and inner boundaries
    out += i32(len(objects))
    out += i32(len(prototypes)) + b"".join(wide(p) for p in prototypes)
    out += b"".join(objects)
    out += i32(0) * 2                               # liquids, virtual objects
    out += i32(len(paths)) + b"".join(paths)
    for kind in (fires, fields, volumes):
        out += i32(len(kind)) + b"".join(kind)
    out += i32(0) * 3                               # triggers, streets, spawn points
    out += b"".join(i32(t) for t in time)
    out += i32(len(entry_exit_points)) + b"".join(entry_exit_points)
    out += f32(0, 0, 0, 0, 0)                       # rain, fog, storm, snow, second storm value
    out += bytes([128, 128, 128])                   # fog colour
    out += narrow("")                               # shader texture
    out += i32(0) * 2                               # detail polygons, waiting points
    out += i32(len(ambient_polygons)) + b"".join(ambient_polygons)
    out += f32(0.0, 0.0, 1800.0) + f32(0.0, 50.0, 0.0)   # start camera
    out += i32(len(camera_locations))
    for name, position, angles in camera_locations:
        out += narrow(name) + f32(*position) + f32(*angles)
    out += i32(0)                                   # message groups
    out += narrow("Default")
    out += i32(len(bridges)) + b"".join(bridges)
    out += i32(0)                                   # stopping points
    out += f32(219.0, 70.0, 0.0, 0.0)               # waypoint base and target
    out += i32(3) + i32(0) * 3                      # three empty waypoint lists
    out += narrow("")                               # waypoint mission
    out += i32(0)                                   # decals
    out += i32(0) * 23                              # scoring
    out += f32(0.0)                                 # flash
    out += u8(0) + f32(5.0, 0.28, 16.0, 1.7) + i32(1)    # bloom off and its settings
    out += u32(256) + u32(GRID) + bytes([region]) * (GRID * GRID)  # grid block: region bytes
    out += i32(0)                                   # route finder: path tests
    out += f32(1, 0, 0) + f32(1.0, 1.0)             # water current
    out += f32(0, 0, 0) + f32(1200.0) + i32(26) + i32(26)  # voice grid
    out += i32(0)                                   # voice locations
    return out


def map_file(scene):
    return b"VI3M" + u32(259) + scene + conditions() + i32(64) + i32(128)


# ---------------------------------------------------------------- floor texture

def dxt1_solid(r, g, b):
    """A DXT1 block of one colour: both end points the colour, every texel 0."""
    c = ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)
    return struct.pack("<HHI", c, c, 0)


def floor_texture(colour):
    header = i32(0) + i32(257) + i32(1) + i32(1) + i32(0) * 256
    return header + dxt1_solid(*colour) * (128 * 128)


# ---------------------------------------------------------------- the maps

BOX = "mod:Prototypes/Objects/Misc/box.z4p"
HOUSE = "mod:Prototypes/Houses/Residential/house.z4p"
BARREL = "mod:Prototypes/Objects/Misc/barrel.z4p"
PHYSICS_CRATE = "mod:Prototypes/Objects/Misc/physicscrate.z4p"

# The fire row of the small map, behind its start camera: five fires 80 apart.
FIRE_ROW = [(-3000.0 + 80.0 * i, -2500.0, 50.0) for i in range(5)]


def tiny():
    objects = [
        generic_object(2, 1, 0, "Misc", BOX, (-300.0, 0.0, 0.0), (50, 50), 100, 3, 257),
        generic_object(2, 2, 0, "Misc", BOX, (300.0, 0.0, 0.0), (50, 50), 100, 3, 257),
        generic_object(4, 3, 2, "Residential", HOUSE, (0.0, 900.0, 0.0), (400, 300), 700, 0, 257),
        # A barrel of fuel beside a crate that the physics moves: the barrel's explosion pushes the crate.
        generic_object(2, 7, 0, "Misc", BARREL, (-3000.0, -3000.0, 0.0), (30, 30), 90, 3, 257, physics=1),
        generic_object(2, 8, 0, "Misc", PHYSICS_CRATE, (-2880.0, -3000.0, 0.0), (40, 40), 80, 3, 257, physics=1),
    ]
    emitters = ([("fire_small", (0.0, 0.0, 0.0), (0.0, 0.0, 0.0))], [("fire_large", (0.0, 0.0, 20.0), (0.0, 0.0, 0.0))])
    fires = [fire_object(9 + i, "fire%d" % i, p, 50.0, 100.0, "Wood", *emitters) for i, p in enumerate(FIRE_ROW)]
    fields = [force_field(14, "field", (-3500.0, -2500.0, 50.0), 100.0, 10.0, duration=40),
              force_field(16, "named field", (-3600.0, -3100.0, 50.0), 150.0, 200.0, volume="vol1")]
    volumes = [force_volume(15, "vol1", (-3600.0, -3100.0, 0.0),
                            [(-3700.0, -3200.0, 0.0), (-3500.0, -3200.0, 0.0), (-3500.0, -3000.0, 0.0),
                             (-3700.0, -3000.0, 0.0)], 200.0)]
    cameras = [("start", (0.0, -1500.0, 900.0), (0.0, 40.0, 0.0))]
    paths = [path(4, [(-1000.0, -400.0, 0.0), (0.0, -400.0, 0.0), (1000.0, -400.0, 0.0)])]
    # One bank everywhere: the flat map has no water, so both ends of the
    # bridge lie in the one region the banks' flood gives every cell.
    bridges = [bridge_install_point(5, (0.0, -2000.0, 0.0), (300.0, 100.0, 50.0), 1)]
    ambients = [ambient_polygon(6, [(-800.0, 600.0, 0.0), (800.0, 600.0, 0.0), (800.0, 1400.0, 0.0),
                                    (-800.0, 1400.0, 0.0)], "birds01.wav")]
    points = [entry_exit_point(0, 1, (-2000.0, -400.0, 0.0), (1.0, 0.0, 0.0))]
    return scene_block("mod:/maps/tiny.zft", 16, objects, [BOX, HOUSE, BARREL, PHYSICS_CRATE], cameras, paths=paths,
                       ambient_polygons=ambients, bridges=bridges, entry_exit_points=points, region=1, fires=fires,
                       fields=fields, volumes=volumes)


# ---------------------------------------------------------------- fuzz seeds

FUZZ = os.path.join(HERE, "..", "tests", "world", "fuzz")


def write_seed(relative, data):
    path = os.path.join(FUZZ, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def fuzz_seeds():
    """Seeds of the map layer (maps of 2 x 2 samples, the fuzzer's colour map),
    the conditions block, the save stream's head and the change record."""
    global TERRAIN
    full, TERRAIN = TERRAIN, 2
    try:
        write_seed("mapfile/empty.z4m", map_file(scene_block("mod:/maps/x.zft", 0, [], [])))
        write_seed("mapfile/tiny.z4m", map_file(tiny()))
        write_seed("mapfile/v258.z4m", b"VI3M" + u32(258) + scene_block("", 0, [], []) + conditions())
    finally:
        TERRAIN = full
    record = u32(260) + narrow("won") + i32(1) + wide("hits") + i32(0) + i32(5) + i32(1) + narrow("OBJ") + u8(1)
    write_seed("conditions/one.bin", u32(256) + u32(1) + record)
    write_seed("conditions/old.bin", u32(256) + u32(1) + u32(256) + i32(3) + narrow("hits") + i32(0) + i32(2))
    # An untagged archive: the flag byte, an empty header block, then values.
    head = b"\0" + i32(0) + u32(280) + i32(0) + u32(1) + i32(0) + i32(0) + i32(0) + i32(0) + i32(0)
    write_seed("savestream/head.sav", head + u32(0) + u32(0))
    write_seed("savestream/newer.sav", b"\0" + i32(0) + u32(281))
    write_seed("objectnetwork/absent.bin", bytes(8))
    write_seed("objectnetwork/some.bin", bytes([0x93, 0x00, 0x10, 0x00, 0x00, 0x00, 0x80, 0x24, 0x00, 0x01]))


def main():
    write("Maps/default/default.z4m", map_file(scene_block("mod:/maps/default/default.zft", 0, [], [])))
    write("Maps/tiny.z4m", map_file(tiny()))
    write("Maps/tiny.zft", floor_texture((112, 136, 80)))
    fuzz_seeds()


if __name__ == "__main__":
    main()
