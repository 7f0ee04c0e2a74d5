#!/usr/bin/env python3
"""Writes the bundled maps under data/base/Maps: the editor's empty start map
"default/default.z4m" (its floor texture file comes from
data_make_scenelife.py) and the small map "tiny.z4m" with its floor texture
file (".zft": one DXT1 tile shown by every sector), each with its radar
picture beside it ("default/default.dds", "tiny.dds": the map from above,
drawn from the outlines its blocks note, see radar_picture). Behind the small map's
start camera lie a row of five fires, a barrel of fuel beside a crate the
physics moves, a force field of 40 steps and a force volume "vol1" with a
field that names it.

The maps are flat and unrotated, so the values the reader derives (the
objects' boxes from their models, the grid's region bytes) are written here
as the reader finds them, and a map read and written again gives the same
bytes.
Also writes the road decals' textures under Textures/Decals/Roads (the straight street, the zebra
crossing and the junctions the towns of data_make_freeplay.py use, see road_network, and the sample mission's
yard road), the railway's under Textures/Decals/Rail (the track, a level crossing's plate and its road), the
water's edges' under Textures/Decals/Water (the quay and the bank) and the seed
corpora of the map layer's, the conditions', the save stream's and the change record's fuzzers under
tests/world/fuzz.
Run from anywhere: python3 devtools/data_make_maps.py
"""
import math
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
BASE = os.path.join(HERE, "..", "data", "base")
sys.path.insert(0, HERE)
import engine_make_fixtures as fx  # noqa: E402  (pictures)
import data_make_streetfurniture as furniture  # noqa: E402  (the trees' and street furniture's boxes)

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

def polygon(points=(), closed=True):
    """A polygon's map block (version 258) with the box of its points."""
    out = u32(258) + u32(len(points))
    for p in points:
        out += f32(*p)
    if points:
        lo = [min(p[i] for p in points) for i in range(3)]
        hi = [max(p[i] for p in points) for i in range(3)]
    else:
        lo, hi = [FLOAT_MAX] * 3, [-FLOAT_MAX] * 3
    return out + u8(1 if closed else 0) + bytes([255, 255, 255]) + f32(*lo) + f32(*hi)


def actor_part(kind, ident, name, box):
    return u32(259) + i32(kind) + i32(ident) + wide(name) + f32(*box[0]) + f32(*box[1])


def generic_object(kind, ident, category, folder, file_name, position, half, height, placement, object_version,
                   physics=0, flags=0, waiting=0, terrain=0, rotation=(1, 0, 0, 0, 1, 0, 0, 0, 1), name="",
                   parent_house=-1):
    """An object's block: the actor part, the object part (version 280) and
    the kind's own version. The box is the model's, which stands on its
    position: x and y within the half extents, z from the position up."""
    x, y, z = position
    box = ((x - half[0], y - half[1], z), (x + half[0], y + half[1], z + height))
    if kind in (ACTOR_HOUSE, ACTOR_OPEN_HOUSE):
        sketch(LAYER_HOUSES, RADAR_HOUSE, square(box[0][0], box[0][1], box[1][0], box[1][1]))
    elif name == "FORESTFIRE":
        sketch(LAYER_WOOD, "wood", disc((x, y), 350.0))
    out = actor_part(kind, ident, name, box)
    out += u32(280) + i32(category) + wide(folder) + wide(file_name)
    out += i32(terrain)                             # terrain
    out += f32(x, y, z)
    out += f32(*rotation)                           # rotation
    out += i32(placement) + f32(0.0)                # placement, height
    out += i32(0) + i32(0)                          # enabled children, reserved
    out += narrow("none")                           # start animation
    out += i32(0)                                   # assigned commands
    out += i32(parent_house)                        # parent house
    out += i32(0)                                   # contents
    out += i32(1)                                   # burn status: normal
    out += i32(0)                                   # lights switched off
    out += u8(physics)                              # physics
    out += i32(flags)                               # flags
    out += i32(-1)                                  # carrier
    out += u8(1)                                    # start frozen
    out += i32(0)                                   # fire-child states
    out += u8(waiting) + u8(0) + wide("")           # waiting point, blocked person
    return i32(kind) + out + u32(object_version)


ROLE_CIVILIAN, ROLE_SQUAD, ROLE_GANGSTER, ROLE_ANIMAL = 1, 2, 3, 5
OF_SHOOTABLE, OF_HIDDEN = 256, 8192


def person(ident, folder, file_name, position, role, behaviour, state=0, health=1000.0, reason=0, drain=2.0,
           flags=0, gangster=None, terrain=None, shootable=True, ignore_energy=0, name="", parent_house=-1):
    """A person's block (version 268) with its role block (version 257): standing on its position, a model of
    the person's box (40 x 24 x 180), no contamination, no resistances, no paths. A gangster's role block takes
    (warning range, shooting range, spread, power, frequency, sight angle, flight range of civilians)."""
    # A person is shootable (a bird is not) and makes waiting points, and a role other than the first one a
    # person gets sets its terrain (a bird's is the air's, 8; the load does all three; a save writes them).
    if terrain is None:
        terrain = {ROLE_SQUAD: 10, ROLE_GANGSTER: 9, ROLE_ANIMAL: 13}.get(role, 0)
    out = generic_object(16, ident, 1, folder, file_name, position, (20, 12), 180, 6, 268, flags=flags | (OF_SHOOTABLE if shootable else 0),
                         waiting=1, terrain=terrain, name=name, parent_house=parent_house)
    out += i32(0) + i32(state) + f32(health, 1000.0) + i32(reason)   # equipment, state, health, life, reason
    out += i32(3) + b"".join(i32(k) + u8(0) for k in range(3))        # contamination
    out += i32(8) + b"".join(i32(k) + f32(0.0) for k in range(8))     # resistances
    out += f32(drain, 2.0, 10.0) + u8(0)                              # life drain, damage, gain; puddle
    out += wide("") + wide("")                                        # standard and escape path
    out += i32(257) + i32(role) + u8(0)                               # role block, not fleeing
    if role == ROLE_GANGSTER:
        warning, reach, spread, power, frequency, sight, flee = gangster or (20.0, 18.0, 10.0, 190.0, 2000, 360.0,
                                                                             30.0)
        out += f32(warning, reach, spread, power) + i32(frequency) + f32(sight) + i32(behaviour) + f32(flee)
    else:
        out += i32(behaviour)
    out += u8(1) + narrow("") + i32(0) + i32(ignore_energy) + u8(0)   # message group, jumps, energy, switch
    return out


CIVILIAN = "mod:Prototypes/Persons/Civil/civilian.z4p"
GANGSTER = "mod:Prototypes/Persons/Gangster/gangster.z4p"
SHEEP = "mod:Prototypes/Persons/Animals/sheep.z4p"
WOLF = "mod:Prototypes/Persons/Animals/wolf.z4p"
DOCTOR = "mod:Prototypes/Persons/Ambulance/doctor.z4p"
PARAMEDICS = "mod:Prototypes/Persons/Ambulance/paramedics.z4p"
DOG_LEADER = "mod:Prototypes/Persons/Police/dogleader.z4p"
RESCUE_DOG = "mod:Prototypes/Persons/Animals/rescuedog.z4p"
FIREFIGHTER = "mod:Prototypes/Persons/Fire Department/firefighter.z4p"
SEAGULL = "mod:Prototypes/Persons/Animals/seagull.z4p"
HYDRANT = "mod:Prototypes/Objects/Street/hydrant.z4p"


def tiny_persons():
    """The small map's persons, behind its start camera among the areas (ids 34 to 43, then the squad's, grouped by prototype as
    a saved map writes them): civilians for the civil
    wait, the onlookers' point and the bench, a taxi user and a bus user beside their stops, a buried injured
    person (hidden, losing no life) for the dog, a gangster guarding a hostage, and a wolf near the sheep."""
    return [
        person(34, "Civil", CIVILIAN, (-7480.0, -2000.0, 0.0), ROLE_CIVILIAN, 0),
        person(35, "Civil", CIVILIAN, (-6300.0, -2350.0, 0.0), ROLE_CIVILIAN, 1),
        person(36, "Civil", CIVILIAN, (-5520.0, -1960.0, 0.0), ROLE_CIVILIAN, 0),
        person(37, "Civil", CIVILIAN, (-5300.0, -3300.0, 0.0), ROLE_CIVILIAN, 3),
        person(38, "Civil", CIVILIAN, (-6800.0, -3300.0, 0.0), ROLE_CIVILIAN, 4),
        person(39, "Civil", CIVILIAN, (-8500.0, 1500.0, 0.0), ROLE_CIVILIAN, 0, state=1, health=0.0, reason=3,
               drain=0.0, flags=OF_HIDDEN),
        person(40, "Civil", CIVILIAN, (-8940.0, -4500.0, 0.0), ROLE_CIVILIAN, 2),
        person(41, "Gangster", GANGSTER, (-9000.0, -4500.0, 0.0), ROLE_GANGSTER, 2),
        person(42, "Animals", SHEEP, (-8000.0, -6000.0, 0.0), ROLE_ANIMAL, 2),
        person(43, "Animals", WOLF, (-7800.0, -6000.0, 0.0), ROLE_ANIMAL, 4),
    ] + tiny_squad()


def tiny_squad():
    """The squad of the small map and a seagull, in a corner far from the other persons and the fires
    (ids 45 to 49 and 51; the spawn point keeps 50): a doctor, the stretcher team, the rescue dog beside
    its leader, a firefighter beside the hydrant (44), and the seagull."""
    return [
        generic_object(2, 44, 0, "Street", HYDRANT, (3000.0, -7000.0, 0.0), (15, 15), 80, 3, 257),
        person(45, "Ambulance", DOCTOR, (3400.0, -7000.0, 0.0), ROLE_SQUAD, 3),
        person(46, "Ambulance", PARAMEDICS, (3600.0, -7000.0, 0.0), ROLE_SQUAD, 3),
        person(47, "Police", DOG_LEADER, (3800.0, -7000.0, 0.0), ROLE_SQUAD, 2),
        person(48, "Animals", RESCUE_DOG, (3900.0, -7000.0, 0.0), ROLE_SQUAD, 2),
        person(49, "Fire Department", FIREFIGHTER, (3080.0, -7000.0, 0.0), ROLE_SQUAD, 1),
        person(51, "Animals", SEAGULL, (4200.0, -7000.0, 800.0), ROLE_ANIMAL, 9, terrain=8, shootable=False,
               ignore_energy=1),
    ]


def box_of(points):
    lo = tuple(min(p[i] for p in points) for i in range(3))
    hi = tuple(max(p[i] for p in points) for i in range(3))
    return lo, hi


def path(ident, points, width=200.0, speed=5.0, name="path", loop=False, delete_at_end=False):
    """A path (version 261): forward, or a loop that also keeps the width of its closing segment; a width for
    every segment. With delete_at_end an object that reaches the end of the forward path leaves the world."""
    out = actor_part(256, ident, name, box_of(points)) + u32(261) + polygon(points)
    out += i32(2 if loop else 0) + f32(*([width] * (len(points) - 1))) + f32(speed)
    if loop:
        out += f32(width)
    return out + u8(1 if delete_at_end else 0)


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
                paths=(), ambient_polygons=(), bridges=(), entry_exit_points=(), region=REGION_BLOCKED, areas=None,
                fires=(), fields=(), volumes=(), voice_locations=(), regions=None, boundaries=((), ()),
                scoring=(), start_camera=((0.0, 0.0, 1800.0), (0.0, 50.0, 0.0)),
                briefing=((219.0, 70.0), (0.0, 0.0), "")):
    """scoring: the seven (min, max, factor) triples of injuries, deaths, burnt houses, vehicles and
    objects, time (minutes) and budget, then the medal type and score; missing values are 0.
    start_camera: where a game's camera starts, (x, y, height) and (yaw, pitch, roll).
    briefing: the briefing map's base and mission points (x, y in the map picture's units) and the
    mission's label (a string id)."""
    a = areas or {}
    out = u32(292) + u8(0) + u32(next_id)
    out += i32(TERRAIN) + i32(TERRAIN) + struct.pack("<H", GROUND) * (TERRAIN * TERRAIN)
    out += narrow(floor_texture)
    out += polygon(boundaries[0]) + polygon(boundaries[1])   # outer and inner boundaries
    out += i32(len(objects))
    out += i32(len(prototypes)) + b"".join(wide(p) for p in prototypes)
    out += b"".join(objects)
    out += kind_list(a.get("liquids")) + kind_list(a.get("virtual objects"))
    out += i32(len(paths)) + b"".join(paths)
    for kind in (fires, fields, volumes):
        out += i32(len(kind)) + b"".join(kind)
    out += kind_list(a.get("triggers")) + kind_list(a.get("streets"))
    out += kind_list(a.get("spawn points"))
    out += b"".join(i32(t) for t in time)
    out += i32(len(entry_exit_points)) + b"".join(entry_exit_points)
    out += f32(0, 0, 0, 0, 0)                       # rain, fog, storm, snow, second storm value
    out += bytes([128, 128, 128])                   # fog colour
    out += narrow("")                               # shader texture
    out += kind_list(a.get("detail polygons")) + kind_list(a.get("waiting points"))
    out += i32(len(ambient_polygons)) + b"".join(ambient_polygons)
    out += f32(*start_camera[0]) + f32(*start_camera[1])   # start camera
    out += i32(len(camera_locations))
    for name, position, angles in camera_locations:
        out += narrow(name) + f32(*position) + f32(*angles)
    out += i32(0)                                   # message groups
    out += narrow("Default")
    out += i32(len(bridges)) + b"".join(bridges)
    out += kind_list(a.get("stopping points"))
    out += f32(*briefing[0]) + f32(*briefing[1])    # waypoint base and target
    out += i32(3) + i32(0) * 3                      # three empty waypoint lists
    out += narrow(briefing[2])                      # waypoint mission
    out += kind_list(a.get("decals"))
    values = list(scoring) + [0] * (23 - len(scoring))
    out += b"".join(i32(v) for v in values[:23])    # scoring
    out += f32(0.0)                                 # flash
    out += u8(0) + f32(5.0, 0.28, 16.0, 1.7) + i32(1)    # bloom off and its settings
    out += u32(256) + u32(GRID) + (regions or bytes([region]) * (GRID * GRID))  # grid block: region bytes
    out += i32(0)                                   # route finder: path tests
    out += f32(1, 0, 0) + f32(1.0, 1.0)             # water current
    out += f32(0, 0, 0) + f32(1200.0) + i32(26) + i32(26)  # voice grid
    out += i32(len(voice_locations))                # voice locations: name, position, number
    for name, position, number in voice_locations:
        out += narrow(name) + f32(*position) + i32(number)
    return out


def kind_list(blocks):
    blocks = blocks or []
    return i32(len(blocks)) + b"".join(blocks)


# ---------------------------------------------------------------- the map areas

FLT = 3.4028234663852886e38  # the largest float: the box of an actor that has none


def square(x0, y0, x1, y1, z=0.0):
    return [(x0, y0, z), (x1, y0, z), (x1, y1, z), (x0, y1, z)]


def widened(points, by):
    lo, hi = box_of(points)
    return (lo[0] - by, lo[1] - by, lo[2]), (hi[0] + by, hi[1] + by, hi[2])


def liquid(ident, name, points, form, width=150.0, bank=50.0, effect="Liquid0", distortion=375):
    """A liquid (version 261). Its box is the outline's, widened by the bank (a pool) or by the width and the
    bank (a river), as the mesh build leaves it."""
    box = widened(points, bank if form == 0 else width + bank)
    sketch(LAYER_WATER, RADAR_WATER, *([points] if form == 0 else strip(points, [2.0 * width] * len(points))))
    out = actor_part(32, ident, name, box) + u32(261) + polygon(points, closed=form == 0)
    return out + f32(width, bank) + i32(form) + narrow(effect) + u8(1) + i32(distortion) + u8(1)


def virtual_object(ident, name, points, terrain, height=512.0):
    """A virtual object (version 260); its box spans the points and the points raised by the height."""
    lo, hi = box_of(points)
    box = (lo, (hi[0], hi[1], hi[2] + height))
    sketch(LAYER_GROUND, "water" if terrain in WATER_TERRAINS else terrain, points)
    out = actor_part(64, ident, name, box) + u32(260) + f32(height) + narrow(terrain) + polygon(points)
    return out + u8(0) + u8(0) + u8(0) + narrow("")


def trigger(ident, name, points, flags, height=512.0, name_filter=""):
    lo, hi = box_of(points)
    box = (lo, (hi[0], hi[1], hi[2] + height))
    return actor_part(2048, ident, name, box) + u32(258) + f32(height) + i32(flags) + wide(name_filter) + \
        polygon(points)


def street(ident, name, points, widths, street_type=0):
    sketch(LAYER_ROADS, "Road", *strip(points, widths))
    out = actor_part(4096, ident, name, box_of(points)) + u32(257) + polygon(points, closed=False)
    return out + f32(*widths) + i32(street_type)


def waiting_point(ident, name, position, radius, kind, catchment=None, probability=1.0, duration=5.0,
                  variation=3.0, direction=(1.0, 0.0, 0.0)):
    """A waiting point (version 260); its box is the cube of half size max(radius, catchment)."""
    catchment = radius if catchment is None else catchment
    half = max(radius, catchment)
    box = (tuple(c - half for c in position), tuple(c + half for c in position))
    out = actor_part(65536, ident, name, box) + u32(260) + f32(*direction) + f32(*position) + f32(radius)
    return out + u8(1) + i32(kind) + f32(probability, duration, variation, catchment)


def stopping_point(ident, name, position, kind, path_name="none", random_halt=1):
    """A stopping point (version 258) turned by the identity: its trigger area lies on the -y side."""
    x, y, z = position
    cx, cy = x, y - 250.0
    area = [(cx - 500, cy - 125, z), (cx - 500, cy + 125, z), (cx + 500, cy + 125, z), (cx + 500, cy - 125, z)]
    out = actor_part(524288, ident, name, ((FLT, FLT, FLT), (-FLT, -FLT, -FLT))) + u32(258)
    out += f32(*position) + f32(cx, cy, z) + f32(1, 0, 0, 0, 1, 0, 0, 0, 1) + polygon(area)
    return out + wide(path_name) + i32(kind) + u8(random_halt)


def spawn_point(ident, name, position, entries, path_name="", escape_name="", spawn_type=1, interval=10.0,
                variation=5.0, on_path=True, radius=100.0, speed=5.0, behaviour=0):
    """A spawn point (version 259); entries are (prototype file, weight). It keeps no box."""
    out = actor_part(16384, ident, name, ((FLT, FLT, FLT), (-FLT, -FLT, -FLT))) + u32(259)
    out += i32(spawn_type) + f32(interval, variation) + u8(1) + u8(1 if on_path else 0)
    out += wide(path_name) + wide(escape_name) + f32(*position) + f32(radius)
    out += i32(len(entries)) + b"".join(wide(f) + f32(w) for f, w in entries)
    return out + f32(speed) + i32(behaviour)


def decal(ident, name, texture, position, width, height):
    """A decal (version 258) over flat ground at height 0: its grid of 64-unit cells, each vertex 8 above the
    ground, as the editor's mesh build makes it."""
    def steps(length):
        whole, rest = int(length // 64), length % 64
        return [64.0] * whole + ([rest] if rest >= 1 else [])
    columns, rows = steps(width), steps(height)
    nc, nr = len(columns), len(rows)
    vertices = []
    row_start = 0.0
    for r in range(nr + 1):
        column_start = 0.0
        for c in range(nc + 1):
            vx, vy = width / 2 - column_start, height / 2 - row_start
            vertices.append([vx, vy, 8.0 - position[2], 1.0 - column_start / width, row_start / height, 0.0, 0.0,
                             0.0])
            if c < nc:
                column_start += columns[c]
        if r < nr:
            row_start += rows[r]
    stride = nc + 1
    indices = []
    for r in range(nr):
        for c in range(nc):
            v = r * stride + c
            indices += [v, v + 1, v + stride + 1, v, v + stride + 1, v + stride]
    for t in range(0, len(indices), 3):
        a, b, c = (vertices[i] for i in indices[t:t + 3])
        u = [b[k] - a[k] for k in range(3)]
        w = [c[k] - a[k] for k in range(3)]
        n = (u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0])
        for i in indices[t:t + 3]:
            for k in range(3):
                vertices[i][5 + k] += n[k]
    for v in vertices:
        length = sum(x * x for x in v[5:8]) ** 0.5
        if length > 0:
            v[5:8] = [x / length for x in v[5:8]]
    lo = tuple(min(v[k] for v in vertices) for k in range(3))
    hi = tuple(max(v[k] for v in vertices) for k in range(3))
    box = (tuple(lo[k] + position[k] for k in range(3)), tuple(hi[k] + position[k] for k in range(3)))
    out = actor_part(1048576, ident, name, box) + u32(258) + wide(texture) + f32(0.0, width, height)
    out += f32(*position) + u32(len(vertices)) + u32(len(indices)) + i32(2 * nc * nr)
    out += b"".join(f32(*v) for v in vertices) + b"".join(struct.pack("<H", i) for i in indices)
    return out + f32(*lo) + f32(*hi)


def detail_vertex(p, alpha, uv, z_offset=0.0):
    return f32(p[0], p[1], p[2] + z_offset) + bytes([255, 255, 255, alpha]) + f32(*uv) + f32(0.0, 0.0, 1.0)


def detail_polygon(ident, name, points, kind, triangles, width=150.0, border=1.0, texture="detail.tga",
                   offset=1.0):
    """A detail polygon (version 258) with its triangles (three (point, alpha) pairs each, the points already
    raised); its box spans the triangles."""
    flat = [p for t in triangles for p, _ in t]
    lo, hi = box_of(flat)
    out = actor_part(32768, ident, name, (lo, hi)) + u32(258) + polygon(points, closed=kind == 0)
    out += f32(width, border) + i32(kind) + i32(1) + f32(1.0) + narrow(texture) + f32(offset) + u8(0)
    out += i32(len(triangles))
    for t in triangles:
        for p, alpha in t:
            out += detail_vertex(p, alpha, (p[0] / 2048.0, p[1] / 2048.0))
    return out


def detail_area_triangles(x0, y0, x1, y1, z, border):
    """The inside as two triangles and the fading band around it."""
    inner = [(x0, y0, z), (x1, y0, z), (x1, y1, z), (x0, y1, z)]
    outer = [(x0 - border, y0 - border, z), (x1 + border, y0 - border, z), (x1 + border, y1 + border, z),
             (x0 - border, y1 + border, z)]
    tris = [((inner[0], 255), (inner[1], 255), (inner[2], 255)), ((inner[0], 255), (inner[2], 255), (inner[3], 255))]
    for i in range(4):
        j = (i + 1) % 4
        tris.append(((inner[i], 255), (outer[i], 0), (outer[j], 0)))
        tris.append(((inner[i], 255), (outer[j], 0), (inner[j], 255)))
    return tris


def detail_strip_triangles(a, b, width, border, z):
    """One segment along x: the centre band full, the two side bands fading out."""
    (ax, ay), (bx, by) = a, b
    rows = [(ay - width - border, 0), (ay - width, 255), (ay + width, 255), (ay + width + border, 0)]
    tris = []
    for k in range(3):
        (y0, a0), (y1, a1) = rows[k], rows[k + 1]
        p0, p1, p2, p3 = (ax, y0, z), (bx, y0, z), (bx, y1, z), (ax, y1, z)
        tris.append(((p0, a0), (p1, a0), (p2, a1)))
        tris.append(((p0, a0), (p2, a1), (p3, a1)))
    return tris


def open_house(ident, file_name, position, half, height):
    """Open houses are filed without a folder."""
    return generic_object(8192, ident, 5, "", file_name, position, half, height, 0, 257)


SHOP = "mod:Prototypes/OpenHouses/Shop/shop_floor.z4p"
SHOP_PARTS = ["mod:Prototypes/OpenHouses/Shop/shop_ceiling.z4p", "mod:Prototypes/OpenHouses/Shop/shop_wall1.z4p",
              "mod:Prototypes/OpenHouses/Shop/shop_wall2.z4p", "mod:Prototypes/OpenHouses/Shop/shop_door1.z4p",
              "mod:Prototypes/OpenHouses/Shop/shop_door2.z4p", "mod:Prototypes/OpenHouses/Shop/shop_door2.z4p",
              "mod:Prototypes/OpenHouses/Shop/shop_door3.z4p"]
OFFICE = "mod:Prototypes/OpenHouses/Office/office_floor.z4p"
OFFICE_PARTS = ["mod:Prototypes/OpenHouses/Office/office_ceiling.z4p",
                "mod:Prototypes/OpenHouses/Office/office_wall.z4p",
                "mod:Prototypes/OpenHouses/Office/office_door.z4p"]
SEAT = "mod:Prototypes/Objects/Misc/bench_seat.z4p"


def tiny_areas():
    """The small map's areas and buildings, behind its start camera (at the origin, looking along +x): a
    street, a trigger, a pool and a river, a barricade, waiting points of three kinds (the seat beside its
    bench), a bus stop and a taxi stand, a decal, a detail area and a detail strip, the two open houses; and
    the spawn point on the path."""
    areas = {
        "liquids": [liquid(12, "pool", square(-6000.0, 1000.0, -5000.0, 2000.0), 0),
                    liquid(13, "river", [(-8500.0, 2500.0, 0.0), (-6000.0, 3000.0, 0.0), (-3500.0, 2500.0, 0.0)],
                           1, effect="River0")],
        "virtual objects": [virtual_object(14, "barricade", square(-4500.0, -1500.0, -4000.0, -1000.0), "Barricade")],
        "triggers": [trigger(11, "gate", square(-8000.0, -1000.0, -7000.0, 0.0), 4)],
        "streets": [street(10, "main street", [(-9000.0, -2500.0, 0.0), (-5000.0, -2500.0, 0.0),
                                               (-3000.0, -2500.0, 0.0)], [200.0, 200.0])],
        "waiting points": [waiting_point(15, "corner", (-7500.0, -2000.0, 0.0), 100.0, 0),
                           waiting_point(16, "onlookers", (-6500.0, -2000.0, 0.0), 150.0, 1, catchment=600.0),
                           waiting_point(17, "bench", (-5500.0, -2000.0, 0.0), 100.0, 8)],
        "stopping points": [stopping_point(19, "bus stop", (-7000.0, -3000.0, 0.0), 0),
                            stopping_point(20, "taxi stand", (-5500.0, -3000.0, 0.0), 1),
                            # The car halt on the loop's north side, whose path the delivery driver walks.
                            stopping_point(55, "car halt", (-4600.0, -2500.0, 0.0), 2, path_name="delivery walk",
                                           random_halt=0)],
        "decals": [decal(21, "arrow", "mod:Textures/Decals/arrow.tga", (-6500.0, 0.0, 0.0), 128.0, 128.0)],
        # Two entries on the path in front of the start camera.
        "spawn points": [spawn_point(50, "Spawn", (0.0, -600.0, 0.0),
                                     [("mod:Prototypes/Objects/Misc/box.z4p", 1.0),
                                      ("mod:Prototypes/Objects/Misc/barrel.z4p", 1.0)], path_name="path")],
        "detail polygons": [
            detail_polygon(22, "gravel field", square(-8000.0, 500.0, -7000.0, 1500.0), 0,
                           detail_area_triangles(-8000.0, 500.0, -7000.0, 1500.0, 1.0, 50.0), border=50.0),
            detail_polygon(23, "gravel path", [(-8500.0, -500.0, 0.0), (-5500.0, -500.0, 0.0)], 1,
                           detail_strip_triangles((-8500.0, -500.0), (-5500.0, -500.0), 100.0, 30.0, 0.0),
                           width=100.0, border=30.0, texture="gravel.tga"),
        ],
    }
    objects = [
        generic_object(2, 18, 0, "Misc", SEAT, (-5500.0, -2000.0, 0.0), (80, 25), 45, 3, 257),
        open_house(24, SHOP, (-3500.0, 1200.0, 0.0), (500, 400), 10),
        open_house(25, OFFICE, (-3500.0, -500.0, 0.0), (300, 300), 160),
    ]
    prototypes = [SEAT, SHOP] + SHOP_PARTS + [OFFICE] + OFFICE_PARTS
    return areas, objects, prototypes


def map_file(scene):
    return b"VI3M" + u32(259) + scene + conditions() + i32(64) + i32(128)


# ---------------------------------------------------------------- the small map's vehicles

VEHICLE_VERSION = 293
TAXI = "mod:Prototypes/Vehicles/Civil/taxi.z4p"
BUS = "mod:Prototypes/Vehicles/Civil/bus.z4p"
DELIVERY_CAR = "mod:Prototypes/Vehicles/Civil/deliverycar.z4p"
RTW = "mod:Prototypes/Vehicles/Ambulance/rtw.z4p"
POLICE_CAR = "mod:Prototypes/Vehicles/Police/police.z4p"
LOCOMOTIVE = "mod:Prototypes/Vehicles/Train/locomotive.z4p"
WAGGON = "mod:Prototypes/Vehicles/Train/waggon.z4p"
CAR_WHEEL = "mod:Prototypes/Vehicles/Civil/car_wheel01.z4p"
CAR_DOOR = "mod:Prototypes/Vehicles/Civil/car_door01.z4p"
BUS_DOOR = "mod:Prototypes/Vehicles/Civil/bus_door01.z4p"
TRAIN_WHEEL = "mod:Prototypes/Vehicles/Train/train_wheel01.z4p"
# Each vehicle prototype with the child prototypes a map's table lists after it: four wheels, then the doors.
VEHICLE_TABLE = [
    (TAXI, [CAR_WHEEL] * 4 + [CAR_DOOR]),
    (BUS, [CAR_WHEEL] * 4 + [BUS_DOOR] * 2),
    (DELIVERY_CAR, [CAR_WHEEL] * 4 + [CAR_DOOR]),
    (RTW, [CAR_WHEEL] * 4 + [CAR_DOOR] * 3),
    (POLICE_CAR, [CAR_WHEEL] * 4 + [CAR_DOOR]),
    (LOCOMOTIVE, [TRAIN_WHEEL] * 4 + [CAR_DOOR]),
    (WAGGON, [TRAIN_WHEEL] * 4),
]
FACING_WEST = (-1, 0, 0, 0, -1, 0, 0, 0, 1)

# The street loop (driven with the clock: west along its south side past the bus stop and the taxi stand,
# east along its north side past the car halt; its lane lies its width to the right of the drive, at y -3250 and
# -2750) and the railway, both behind the start camera.
LOOP = [(-4200.0, -3450.0, 0.0), (-8200.0, -3450.0, 0.0), (-8200.0, -2550.0, 0.0), (-4200.0, -2550.0, 0.0)]
# The railway in five points, so that a train joining it between two of them drives on along the path.
RAIL = [(-9500.0 + 2000.0 * i, 4500.0, 0.0) for i in range(5)]
DELIVERY_WALK = [(-4600.0, -2600.0, 0.0), (-4600.0, -2200.0, 0.0), (-4800.0, -2200.0, 0.0),
                 (-4800.0, -2600.0, 0.0)]


def vehicle_tail(enclosed="", smoke=2.0, passengers=()):
    """The end of a vehicle's block, after its controller's: the enclosed person's name, shot resistance,
    smoke-level duration, and the ids of the persons seated in it (from version 293)."""
    return wide(enclosed) + f32(0.5, smoke) + i32(len(passengers)) + b"".join(i32(p) for p in passengers)


def vehicle(ident, folder, file_name, position, size, standard_path="", parking=0, smoke=2.0, rotation=None,
            energy=5000.0, placement=4, passengers=(), name="", enclosed=""):
    """A vehicle's block (version 293) on its position: the object part, then energy, maximum energy, wreck
    flag, parking, standard and second path, no enclosed person, shot resistance, smoke-level duration and
    the persons seated in it (the controllers of these types write no block of their own)."""
    out = generic_object(8, ident, 3, folder, file_name, position, (size[0] / 2, size[1] / 2), size[2], placement,
                         VEHICLE_VERSION, rotation=rotation or (1, 0, 0, 0, 1, 0, 0, 0, 1), name=name)
    out += f32(energy, 5000.0) + u8(0) + u8(parking) + wide(standard_path) + wide("")
    return out + vehicle_tail(enclosed=enclosed, smoke=smoke, passengers=passengers)


def tiny_vehicles():
    """The small map's vehicles (ids 56 to 63): the taxi, the bus and the delivery car on the street loop, a
    parked rtw and police car north of the river (squad vehicles, which their type keeps from the parking
    state), and a locomotive with two waggons on the railway."""
    return [
        vehicle(56, "Civil", TAXI, (-4600.0, -3250.0, 0.0), (430, 180, 145), "loop", rotation=FACING_WEST),
        vehicle(57, "Civil", BUS, (-6000.0, -2750.0, 0.0), (1100, 250, 320), "loop"),
        vehicle(58, "Civil", DELIVERY_CAR, (-7600.0, -2750.0, 0.0), (520, 200, 240), "loop"),
        vehicle(59, "Ambulance", RTW, (-5000.0, 3800.0, 0.0), (420, 180, 140)),
        vehicle(60, "Police", POLICE_CAR, (-4300.0, 3800.0, 0.0), (440, 180, 150), smoke=1.5),
        vehicle(61, "Train", LOCOMOTIVE, (-6000.0, 4500.0, 0.0), (1400, 300, 400), "rail", smoke=3.0),
        vehicle(62, "Train", WAGGON, (-7420.0, 4500.0, 0.0), (1400, 300, 380), smoke=3.0),
        vehicle(63, "Train", WAGGON, (-8840.0, 4500.0, 0.0), (1400, 300, 380), smoke=3.0),
    ]


def tiny_vehicle_paths():
    """The loop (52), the railway (53) and the delivery driver's walk from the car halt and back (54)."""
    return [path(52, LOOP, name="loop", loop=True), path(53, RAIL, name="rail"),
            path(54, DELIVERY_WALK, width=100.0, speed=2.0, name="delivery walk")]


def tiny_vehicle_prototypes():
    names = []
    for name, children in VEHICLE_TABLE:
        names += [name] + children
    return names


# ---------------------------------------------------------------- the small map's superstructure vehicles

SUPER = "mod:Prototypes/Vehicles/"
SUPER_PART = "mod:Prototypes/Vehicles/Parts/"
TLF = SUPER + "Fire Department/tlf.z4p"
DLK = SUPER + "Fire Department/dlk.z4p"
BKF = SUPER + "THW/bkf.z4p"
GTF = SUPER + "Fire Department/gtf.z4p"
RW = SUPER + "Fire Department/rw.z4p"
DEKONP = SUPER + "Fire Department/dekonp.z4p"
TRANSEVAC = SUPER + "Ambulance/transevac.z4p"
# Each with its four wheels' and its doors' prototypes (the crew's door, the locker and the rear door), then
# the part prototypes its children name, in their order; the transport evacuation flies and has the crew's door
# alone.
UNIT_WHEELS_AND_DOORS = [CAR_WHEEL] * 4 + [CAR_DOOR] * 3
SUPERSTRUCTURE_TABLE = [
    (TLF, UNIT_WHEELS_AND_DOORS + [SUPER_PART + "cannon.z4p"]),
    (DLK, UNIT_WHEELS_AND_DOORS + [SUPER_PART + p for p in ["ladder_base.z4p"] + ["ladder_segment.z4p"] * 4 +
                                                 ["basket.z4p", "basket_cannon.z4p"]]),
    (BKF, UNIT_WHEELS_AND_DOORS + [SUPER_PART + p for p in ["crane_base.z4p", "crane_arm.z4p", "crane_section.z4p",
                                                 "crane_section.z4p", "crane_arm4.z4p", "crane_hook.z4p"]]),
    (GTF, UNIT_WHEELS_AND_DOORS + [SUPER_PART + "connector.z4p"] * 4),
    (RW, UNIT_WHEELS_AND_DOORS + [SUPER_PART + "spotlight.z4p"]),
    (DEKONP, UNIT_WHEELS_AND_DOORS),
    (TRANSEVAC, [CAR_DOOR, SUPER_PART + "turbine.z4p", SUPER_PART + "dummydoor.z4p"]),
]
SUPERSTRUCTURE_SIZE = (420, 180, 140)   # the car model they all are built on


def tiny_superstructures():
    """The small map's vehicles with superstructures (ids 64 to 70), each out of the start camera's and the
    stored pictures' sight and where no run's fire or spawn reaches it: the roof-cannon truck south of the
    office (out of its cannon's range of the fire row), the turntable ladder behind the house, the crane south
    of the street's east end, the hose-connector truck at the hydrant, and the light mast, the decontamination
    truck and the transport evacuation in the squad's corner."""
    return [
        vehicle(64, "Fire Department", TLF, (-3500.0, -1150.0, 0.0), SUPERSTRUCTURE_SIZE),
        vehicle(65, "Fire Department", DLK, (0.0, 1550.0, 0.0), SUPERSTRUCTURE_SIZE),
        vehicle(66, "THW", BKF, (-1250.0, -3500.0, 0.0), SUPERSTRUCTURE_SIZE),
        vehicle(67, "Fire Department", GTF, (3000.0, -7350.0, 0.0), SUPERSTRUCTURE_SIZE),
        vehicle(68, "Fire Department", RW, (4500.0, -7500.0, 0.0), SUPERSTRUCTURE_SIZE),
        vehicle(69, "Fire Department", DEKONP, (5100.0, -7500.0, 0.0), SUPERSTRUCTURE_SIZE),
        vehicle(70, "Ambulance", TRANSEVAC, (5700.0, -7500.0, 0.0), SUPERSTRUCTURE_SIZE),
    ]


def tiny_superstructure_prototypes():
    names = []
    for name, children in SUPERSTRUCTURE_TABLE:
        names += [name] + children
    return names


# ---------------------------------------------------------------- the small map's harbour and craft

CRAFT = "mod:Prototypes/Vehicles/"
TFMB = CRAFT + "Fire Department/tfmb.z4p"
TRL = CRAFT + "TEC/trl.z4p"
RESCUE_HELI = CRAFT + "Ambulance/rescueheli.z4p"
GETAWAY = CRAFT + "Gangster/getaway.z4p"
BLF = CRAFT + "TEC/blf.z4p"
CRAFT_VEHICLES = [TFMB, TRL, RESCUE_HELI, GETAWAY, BLF]
# The bridge over the channel north of the basin: two pontoons (half length 250), its banks 300 either side of
# the middle along x, two grid cells north of the basin's water; the pontoons come to lie in the basin. The
# pontoon vehicle stands east of it and 300 north, off the bank's cells, its crane's rope hanging over the
# channel.
BRIDGE_CENTRE = (9700.0, -9000.0, 0.0)
BRIDGE_EXTENTS = (250.0, 100.0, 5.0)
# The harbour's water for the route finder: the stage basin only, so that the bridge's banks stay land.
HARBOUR_WATER = square(9150.0, -10800.0, 10500.0, -9300.0, -50.0)
WATER_HEIGHT = 562.0
# Where the divers search: the basin's north-west part, within the crane's reach from the west bank.
DIVER_WATER = square(9200.0, -10300.0, 9700.0, -9400.0, -50.0)


def craft_prototype_children(name):
    """The child prototypes a map's table lists after a vehicle of data_make_craft.py: its wheels, its doors,
    then its other children, each in the order of its prototype file."""
    import xml.etree.ElementTree as ET
    path = os.path.join(BASE, name[len("mod:"):])
    root = ET.parse(path).getroot()
    names = []
    for group in ("Wheels", "Doors", "Children"):
        element = root.find(group)
        names += [] if element is None else [c.get("Filename") for c in element.findall("Child")]
    return names


def tiny_harbour_areas():
    """The harbour south-east of the squad's corner, out of every stored picture's sight: its water (a pool
    over the basin, 71, and one over the channel the bridge crosses, 84), the route finder's water over the
    basin, the landing field, the boat transporter's landing stage (kind 6) on the basin's west bank facing
    into the water and the fire boat's stage (kind 7) at its east bank, and the getaway car's loop. The channel's
    pool has no bank, so that the pontoon vehicle beside it stands on level ground. The divers' area in the
    basin (908) is listed after the unloading areas."""
    return {
        "liquids": [liquid(71, "harbour", square(9150.0, -10800.0, 10500.0, -9300.0), 0),
                    liquid(84, "harbour channel", square(9150.0, -9300.0, 9850.0, -8300.0), 0, bank=0.0)],
        "virtual objects": [virtual_object(72, "harbour water", HARBOUR_WATER, "Water", height=WATER_HEIGHT),
                            virtual_object(73, "landing field", square(7000.0, -9500.0, 8000.0, -8500.0),
                                           "Helipad")],
        "waiting points": [waiting_point(74, "boat stage", (9100.0, -10000.0, 0.0), 800.0, 6),
                           # At the basin's east bank, facing into the water: its crew steps out on the bank.
                           waiting_point(75, "fire boat stage", (10350.0, -10500.0, 0.0), 300.0, 7,
                                         direction=(-1.0, 0.0, 0.0))],
        "paths": [path(76, [(6800.0, -11600.0, 0.0), (7900.0, -11600.0, 0.0), (7900.0, -11000.0, 0.0),
                            (6800.0, -11000.0, 0.0)], name="getaway loop", loop=True)],
    }


def tiny_unloading_areas():
    """The transport's unloading areas (ids 900 to 907, above the map's id counter, so that the objects a game
    makes keep the ids they had before the areas came), north of the squad's corner on open ground: the four
    departments' vehicle areas in a row (ambulance, police, technical relief, fire brigade) and their person
    areas in a row behind them."""
    departments = ("amb", "pol", "tec", "fir")
    areas = []
    for i, department in enumerate(departments):
        x = 1000.0 * i
        areas.append(virtual_object(900 + i, "area_vehicle_" + department, square(x, 6000.0, x + 800.0, 6800.0),
                                    "Road"))
    for i, department in enumerate(departments):
        x = 1000.0 * i
        areas.append(virtual_object(904 + i, "area_person_" + department, square(x, 7200.0, x + 800.0, 7800.0),
                                    "Grass"))
    return areas


def tiny_craft():
    """The harbour's vehicles (ids 77 to 81): the boat transporter at its stage, facing west with its tail to
    the water; the wheel-loader transporter south of it, its tail to open ground; the rescue helicopter on
    the landing field; the getaway car parked at the start of its loop with its two gangsters seated; the
    pontoon vehicle beside the bridge. The transporters make their loaded models in a game. A liquid's mesh
    lifts the floor at the grid corners it covers: every vehicle's corners lie in cells clear of it (the boat transporter's tail short of
    the basin's bank, the pontoon vehicle's end east of the channel), so that the corner placement leaves the
    heights written here."""
    return [
        vehicle(77, "Fire Department", TFMB, (8580.0, -10000.0, 0.0), (1000, 260, 120), rotation=FACING_WEST),
        vehicle(78, "TEC", TRL, (8600.0, -11800.0, 0.0), (900, 250, 120), rotation=FACING_WEST),
        vehicle(79, "Ambulance", RESCUE_HELI, (7500.0, -9000.0, 0.0), (900, 260, 280), placement=0),
        vehicle(80, "Gangster", GETAWAY, (6800.0, -11600.0, 0.0), (440, 180, 140), passengers=(82, 83)),
        vehicle(81, "TEC", BLF, (10310.0, -8700.0, 0.0), (900, 250, 160)),
    ]


def tiny_getaway_gangsters():
    """The getaway car's two gangsters (82, 83), unarmed in plain clothes beside it, seated in it in a game;
    listed with the small map's other gangster, as a saved map groups them."""
    return [person(82, "Gangster", GANGSTER, (6750.0, -11450.0, 0.0), ROLE_GANGSTER, 5),
            person(83, "Gangster", GANGSTER, (6850.0, -11450.0, 0.0), ROLE_GANGSTER, 5)]


def tiny_craft_prototypes():
    names = []
    for name in CRAFT_VEHICLES:
        names += [name] + craft_prototype_children(name)
    return names


def grid_regions(region, water_boxes):
    """The grid's region bytes as a map save builds them: the one bank everywhere, water (253) in the cells
    whose corner lies in a water area's box (the cells the scene files the area in)."""
    cells = bytearray([region]) * (GRID * GRID)
    for points, height in water_boxes:
        lo, hi = box_of(points)
        first = [max(math.ceil((c + 16384.0) / 128.0), 0) for c in lo[:2]]
        last = [min(math.floor((c + 16384.0) / 128.0), GRID - 1) for c in hi[:2]]
        for row in range(first[1], last[1] + 1):
            for column in range(first[0], last[0] + 1):
                cells[row * GRID + column] = 253
    return bytes(cells)


# ---------------------------------------------------------------- the radar's picture

# A map's picture on the radar, "<map name>.dds" beside it: the map from above, north up, its square the
# map's outer boundary (the whole grid without one), as the radar stretches it over its world bounds. The
# blocks note what they show while a map is made (sketch); radar_picture draws the notes, layer by layer.
ACTOR_HOUSE, ACTOR_OPEN_HOUSE = 4, 8192
RADAR_SIZE = 128        # pixels per side
RADAR_SAMPLES = 4       # samples per pixel and side, averaged
RADAR_HOUSE = (52, 40, 36)
RADAR_WATER = (58, 104, 178)
RADAR_TRACK = (60, 52, 46)
RADAR_GRASS = (112, 136, 80)
WATER_TERRAINS = ("Water", "Diver")
LAYER_GROUND, LAYER_WATER, LAYER_ROADS, LAYER_RAIL, LAYER_WOOD, LAYER_HOUSES = range(6)
GRID_HALF = 16384.0     # half the side of the scene grid: a map's bounds without a boundary
SKETCHES = []


def sketch(layer, paint, *outlines):
    """Notes outlines the radar's picture shows on a layer, painted in a colour or a terrain type's."""
    for outline in outlines:
        SKETCHES.append((layer, paint, [(p[0], p[1]) for p in outline]))


def sketched(make):
    """What make() returns, with the outlines its blocks noted."""
    del SKETCHES[:]
    made = make()
    notes = list(SKETCHES)
    del SKETCHES[:]
    return made, notes


def disc(centre, radius, corners=12):
    return [(centre[0] + radius * math.cos(2.0 * math.pi * k / corners),
             centre[1] + radius * math.sin(2.0 * math.pi * k / corners)) for k in range(corners)]


def strip(points, widths):
    """A line's outlines of the widths given per segment: a quad each, a disc at each joint (a closed line's
    first point too)."""
    outlines = []
    for k in range(len(points) - 1):
        (ax, ay), (bx, by) = points[k][:2], points[k + 1][:2]
        length = math.hypot(bx - ax, by - ay)
        if length == 0.0:
            continue
        half = widths[min(k, len(widths) - 1)] / 2.0
        nx, ny = -(by - ay) / length * half, (bx - ax) / length * half
        outlines.append([(ax + nx, ay + ny), (bx + nx, by + ny), (bx - nx, by - ny), (ax - nx, ay - ny)])
        if k > 0 or tuple(points[0][:2]) == tuple(points[-1][:2]):
            outlines.append(disc((ax, ay), half, 8))
    return outlines


def terrain_colours():
    """Each terrain type of "Specs/terrain.xml" with a ground texture: the texture's mean colour."""
    import xml.etree.ElementTree as ElementTree
    colours = {}
    for terrain in ElementTree.parse(os.path.join(BASE, "Specs", "terrain.xml")).getroot():
        texture = terrain.get("groundtexture")
        if texture:
            colours[terrain.get("name")] = tga_mean(os.path.join(BASE, texture))
    return colours


def tga_mean(path):
    with open(path, "rb") as f:
        data = f.read()
    width, height, bits = data[12] | data[13] << 8, data[14] | data[15] << 8, data[16]
    if data[2] != 2 or bits not in (24, 32):
        raise SystemExit("%s: no uncompressed true-colour picture" % path)
    step, start, count = bits // 8, 18 + data[0], width * height
    pixels = data[start:start + count * step]
    return tuple(sum(pixels[c::step]) // count for c in (2, 1, 0))


def floor_colour(floor_texture_name):
    """The colour of the first tile of a map's floor texture ("mod:/maps/<file>.zft", one DXT1 colour)."""
    path = os.path.join(BASE, "Maps", floor_texture_name[len("mod:/maps/"):])
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 1044 or struct.unpack("<i", data[4:8])[0] != 257:
        return RADAR_GRASS
    c = struct.unpack("<H", data[1040:1042])[0]
    r, g, b = c >> 11, (c >> 5) & 63, c & 31
    return ((r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2))


def map_bounds(boundary):
    """The world square the radar shows: the outer boundary's box, or the whole grid."""
    if not boundary:
        return (-GRID_HALF, -GRID_HALF, GRID_HALF, GRID_HALF)
    xs, ys = [p[0] for p in boundary], [p[1] for p in boundary]
    return (min(xs), min(ys), max(xs), max(ys))


def fill(canvas, side, points, colour):
    """Fills the samples whose centres lie inside the polygon (even-odd), in sample coordinates."""
    top = max(int(math.floor(min(p[1] for p in points))), 0)
    bottom = min(int(math.ceil(max(p[1] for p in points))), side - 1)
    for row in range(top, bottom + 1):
        y = row + 0.5
        crossings = []
        for k in range(len(points)):
            (ax, ay), (bx, by) = points[k], points[(k + 1) % len(points)]
            if (ay <= y) != (by <= y):
                crossings.append(ax + (y - ay) * (bx - ax) / (by - ay))
        crossings.sort()
        for a, b in zip(crossings[0::2], crossings[1::2]):
            first, last = max(int(math.ceil(a - 0.5)), 0), min(int(math.ceil(b - 0.5)) - 1, side - 1)
            for column in range(first, last + 1):
                canvas[row * side + column] = colour


def radar_picture(notes, bounds, ground):
    """The picture (RADAR_SIZE square, 32-bit DDS) of the noted outlines over the ground colour."""
    x0, y0, x1, y1 = bounds
    side = RADAR_SIZE * RADAR_SAMPLES
    canvas = [ground] * (side * side)
    colours = dict(terrain_colours(), water=RADAR_WATER, wood=None)
    colours["wood"] = tuple(c * 3 // 4 for c in colours.get("Forest", (68, 78, 42)))
    for layer, paint, outline in sorted(notes, key=lambda n: n[0]):
        colour = colours.get(paint) if isinstance(paint, str) else paint
        if colour is None or len(outline) < 3:
            continue
        fill(canvas, side, [((x - x0) / (x1 - x0) * side, (y1 - y) / (y1 - y0) * side) for x, y in outline],
             colour)
    n = RADAR_SAMPLES * RADAR_SAMPLES
    pixels = []
    for y in range(RADAR_SIZE):
        for x in range(RADAR_SIZE):
            samples = [canvas[(y * RADAR_SAMPLES + j) * side + x * RADAR_SAMPLES + i]
                       for j in range(RADAR_SAMPLES) for i in range(RADAR_SAMPLES)]
            pixels.append(tuple((sum(s[c] for s in samples) + n // 2) // n for c in range(3)) + (255,))
    return fx.dds_rgba32(RADAR_SIZE, RADAR_SIZE, lambda x, y: pixels[y * RADAR_SIZE + x])


def write_map_and_radar(relative, make, floor_texture_name, boundary=()):
    """Writes the map make() returns and its radar picture beside it."""
    scene, notes = sketched(make)
    write(relative, map_file(scene))
    picture = radar_picture(notes, map_bounds(boundary), floor_colour(floor_texture_name))
    write(relative[:-len(".z4m")] + ".dds", picture)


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


def tiny_objects():
    return [
        generic_object(2, 1, 0, "Misc", BOX, (-300.0, 0.0, 0.0), (50, 50), 100, 3, 257),
        generic_object(2, 2, 0, "Misc", BOX, (300.0, 0.0, 0.0), (50, 50), 100, 3, 257),
        generic_object(4, 3, 2, "Residential", HOUSE, (0.0, 900.0, 0.0), (400, 300), 700, 0, 257),
        # A barrel of fuel beside a crate that the physics moves: the barrel's explosion pushes the crate.
        generic_object(2, 7, 0, "Misc", BARREL, (-3000.0, -3000.0, 0.0), (30, 30), 90, 3, 257, physics=1),
        generic_object(2, 8, 0, "Misc", PHYSICS_CRATE, (-2880.0, -3000.0, 0.0), (40, 40), 80, 3, 257, physics=1),
    ]


def tiny_fires():
    """The fire row (ids 26 to 30), the timed force field (31), the force volume "vol1" (32) and the field
    naming it (33)."""
    emitters = ([("fire_small", (0.0, 0.0, 0.0), (0.0, 0.0, 0.0))], [("fire_large", (0.0, 0.0, 20.0), (0.0, 0.0, 0.0))])
    fires = [fire_object(26 + i, "fire%d" % i, p, 50.0, 100.0, "Wood", *emitters) for i, p in enumerate(FIRE_ROW)]
    fields = [force_field(31, "field", (-3500.0, -2500.0, 50.0), 100.0, 10.0, duration=40),
              force_field(33, "named field", (-3600.0, -3100.0, 50.0), 150.0, 200.0, volume="vol1")]
    volumes = [force_volume(32, "vol1", (-3600.0, -3100.0, 0.0),
                            [(-3700.0, -3200.0, 0.0), (-3500.0, -3200.0, 0.0), (-3500.0, -3000.0, 0.0),
                             (-3700.0, -3000.0, 0.0)], 200.0)]
    return fires, fields, volumes


def tiny():
    objects = tiny_objects()
    cameras = [("start", (0.0, -1500.0, 900.0), (0.0, 40.0, 0.0))]
    harbour = tiny_harbour_areas()
    paths = [path(4, [(-1000.0, -400.0, 0.0), (0.0, -400.0, 0.0), (1000.0, -400.0, 0.0)])] + tiny_vehicle_paths() + \
        harbour["paths"]
    # One bank everywhere: the harbour's water does not cut the flat map, so both ends of the bridge lie in the
    # one region the banks' flood gives every cell but the water's.
    bridges = [bridge_install_point(5, BRIDGE_CENTRE, BRIDGE_EXTENTS, 1)]
    ambients = [ambient_polygon(6, [(-800.0, 600.0, 0.0), (800.0, 600.0, 0.0), (800.0, 1400.0, 0.0),
                                    (-800.0, 1400.0, 0.0)], "birds01.wav")]
    points = [entry_exit_point(0, 1, (-2000.0, -400.0, 0.0), (1.0, 0.0, 0.0))]
    areas, more, names = tiny_areas()
    fires, fields, volumes = tiny_fires()
    persons = tiny_persons()
    # The getaway car's gangsters follow the map's first gangster (41).
    at = next(i for i, p in enumerate(persons) if struct.unpack("<i", p[12:16])[0] == 41) + 1
    persons = persons[:at] + tiny_getaway_gangsters() + persons[at:]
    for kind in ("liquids", "virtual objects", "waiting points"):
        areas[kind] = areas.get(kind, []) + harbour[kind]
    # The divers' area follows the unloading areas: a map lists its areas by id.
    areas["virtual objects"] += tiny_unloading_areas() + [
        virtual_object(908, "diver area", DIVER_WATER, "Diver", height=WATER_HEIGHT)]
    regions = grid_regions(1, [(HARBOUR_WATER, WATER_HEIGHT)])
    return scene_block("mod:/maps/tiny.zft", 85, objects + more + persons + tiny_vehicles() + tiny_superstructures() +
                       tiny_craft(),
                       [BOX, HOUSE, BARREL, PHYSICS_CRATE] + names +
                       [CIVILIAN, GANGSTER, SHEEP, WOLF, HYDRANT, DOCTOR, PARAMEDICS, DOG_LEADER, RESCUE_DOG, FIREFIGHTER,
                        SEAGULL] + tiny_vehicle_prototypes() + tiny_superstructure_prototypes() +
                       tiny_craft_prototypes(), cameras,
                       paths=paths, ambient_polygons=ambients, bridges=bridges, entry_exit_points=points, region=1,
                       areas=areas, fires=fires, fields=fields, volumes=volumes, regions=regions)


# ---------------------------------------------------------------- the town

# The town's street loop: a rectangle of four streets 6,000 by 4,000 (20,000 round), its civil cars' path
# on it, the redirect spot on the path's north side, a lake east of the loop with a boat exit, a helicopter
# exit in the south and a road entry and exit in the west.
TOWN_CORNERS = [(-3000.0, -2000.0, 0.0), (3000.0, -2000.0, 0.0), (3000.0, 2000.0, 0.0), (-3000.0, 2000.0, 0.0)]
TOWN_LAKE = square(4500.0, -1500.0, 7500.0, 1500.0)
TOWN_LAKE_WATER = square(4500.0, -1500.0, 7500.0, 1500.0, -50.0)  # the route finder's water under the lake
TOWN_REDIRECT = (0.0, 2000.0, 0.0)


def town_streets():
    names = ["south street", "east street", "north street", "west street"]
    return [street(30 + i, names[i], [TOWN_CORNERS[i], TOWN_CORNERS[(i + 1) % 4]], [400.0]) for i in range(4)]


def town_objects():
    """Houses in the blocks inside the loop, crates along its south side."""
    houses = [generic_object(4, 1 + i, 2, "Residential", HOUSE, (x, y, 0.0), (400, 300), 700, 0, 257)
              for i, (x, y) in enumerate([(-1800.0, -800.0), (0.0, -800.0), (1800.0, -800.0),
                                          (-1800.0, 800.0), (0.0, 800.0), (1800.0, 800.0)])]
    crates = [generic_object(2, 7 + i, 0, "Misc", BOX, (-2000.0 + 1000.0 * i, -2600.0, 0.0), (50, 50), 100, 3, 257)
              for i in range(5)]
    return houses + crates


UPSTAIRS = "mod:Prototypes/OpenHouses/Upstairs/upstairs_floor.z4p"


def town_upstairs_flat():
    """An open house in the loop between the southern and the northern houses, its upper door (at height 150)
    facing south, towards where a turntable ladder stands; with the prototypes the map lists for it."""
    return [open_house(12, UPSTAIRS, (-900.0, 300.0, 0.0), (300, 300), 160)], [UPSTAIRS] + OFFICE_PARTS


def town():
    x0, y0, _ = TOWN_CORNERS[0]
    spot = TOWN_REDIRECT
    areas = {
        "liquids": [liquid(20, "lake", TOWN_LAKE, 0)],
        "virtual objects": [virtual_object(23, "lake water", TOWN_LAKE_WATER, "Water", height=WATER_HEIGHT)],
        "streets": town_streets(),
        # Where a redirect sign turns the path's cars back.
        "triggers": [trigger(21, "redirect spot", square(spot[0] - 200.0, spot[1] - 200.0, spot[0] + 200.0,
                                                         spot[1] + 200.0), 4)],
    }
    paths = [path(22, TOWN_CORNERS, name="town loop", loop=True)]
    points = [entry_exit_point(0, 500, (x0 - 1500.0, 0.0, 0.0), (1.0, 0.0, 0.0)),
              entry_exit_point(1, 500, (x0 - 1500.0, -400.0, 0.0), (-1.0, 0.0, 0.0)),
              entry_exit_point(1, 10, (7000.0, 0.0, 0.0), (1.0, 0.0, 0.0)),
              entry_exit_point(1, 16, (0.0, y0 - 2500.0, 0.0), (0.0, -1.0, 0.0))]
    cameras = [("start", (0.0, y0 - 1500.0, 1500.0), (90.0, 40.0, 0.0))]
    # No bridge banks to flood from: the land stays unlabelled, the lake's cells are water.
    regions = grid_regions(REGION_BLOCKED, [(TOWN_LAKE_WATER, WATER_HEIGHT)])
    flat, flat_prototypes = town_upstairs_flat()
    return scene_block("mod:/maps/town.zft", 34, town_objects() + flat, [HOUSE, BOX] + flat_prototypes, cameras,
                       paths=paths,
                       entry_exit_points=points, areas=areas, regions=regions)


# ---------------------------------------------------------------- greenery and street furniture

# Where the campaign's and the multiplayer game's town (data_make_freeplay.py, its street loop at x +-6500 and
# y +-1200 with a road 700 wide, its house rows at y +-2200 with x from -6000 to 6000 in steps of 2400) has its
# trees, hedges and furniture: lamps, benches, bins, a post box and the bus stop on the pavements between the road
# and the houses, hedges and trees in the gardens behind them, bushes beside the northern houses, conifers and
# birches at the wood's edge, signs at the loop's corners. Nothing stands on the road, a path, the parked cars'
# kerb or the accident set; the benches and the bus stop stand north of the road, facing it.
TOWN_HOUSE_XS = [-6000.0 + 2400.0 * i for i in range(6)]
TOWN_FURNITURE = (
    [("streetlamp01", (x, y * 1650.0)) for y in (-1, 1) for x in (-4800.0, -2400.0, 2400.0, 4800.0)] +
    [("busstop01", (0.0, 1760.0)), ("bench01", (-2150.0, 1760.0)), ("bench01", (2650.0, 1760.0)),
     ("litterbin01", (-2650.0, 1700.0)), ("litterbin01", (2150.0, 1700.0)), ("litterbin01", (220.0, 1680.0)),
     ("litterbin01", (-2150.0, -1700.0)), ("postbox01", (-4550.0, 1700.0))] +
    [("roadsign01", p) for p in ((-6950.0, -1650.0), (-6950.0, 1650.0), (6950.0, 1650.0))] +
    [("hedge01", (x + dx, 2650.0)) for x in TOWN_HOUSE_XS for dx in (-150.0, 150.0)] +
    [("bush02", (x + 650.0, 2350.0)) for x in TOWN_HOUSE_XS] +
    [(stem, (x, 2950.0)) for stem, x in zip(["broadleaf01", "birch01"] * 3, TOWN_HOUSE_XS)] +
    [(stem, (x, -2950.0)) for stem, x in (("conifer01", -6000.0), ("broadleaf01", -1200.0), ("birch01", 3600.0),
                                          ("broadleaf01", 6000.0))] +
    [("conifer01", p) for p in ((-8500.0, 6900.0), (-8500.0, 7500.0), (-8000.0, 7900.0), (-7400.0, 7900.0),
                                (-6800.0, 7900.0))] +
    [("birch01", p) for p in ((-6300.0, 7000.0), (-6300.0, 7500.0), (-8600.0, 8200.0))])


# The town's streets (the street loop of data_make_freeplay.py, driven with the clock, and the road the squad
# vehicles come in by from the west and the one past the traffic lights' junction to the east) and its zebra
# crossings, one on each side of the loop.
TOWN_STREETS = [(-6500.0, -1200.0, 6500.0, -1200.0), (6500.0, -1200.0, 6500.0, 1200.0),
                (6500.0, 1200.0, -6500.0, 1200.0), (-6500.0, 1200.0, -6500.0, -1200.0),
                (-10000.0, -1200.0, -6500.0, -1200.0), (6500.0, -1200.0, 10000.0, -1200.0)]
TOWN_CROSSINGS = [(0.0, -1200.0), (0.0, 1200.0), (-6500.0, 0.0), (6500.0, 0.0)]
# Hydrants on the pavements beside the road (the free-play town's).
TOWN_HYDRANTS = [(-3600.0, 1700.0), (1200.0, 1700.0), (5100.0, 1700.0), (-4500.0, -1700.0), (1200.0, -1700.0),
                 (-7000.0, 600.0), (7000.0, 600.0)]


def town_road_decals(ident):
    """The town's road decals from the id given (one block maker each) and the outlines the radar shows."""
    pieces, _, outlines = road_network(TOWN_STREETS, TOWN_CROSSINGS)
    return [make(ident + k) for k, (_, _, make) in enumerate(pieces)], outlines


def furniture_prototype(stem):
    return "mod:" + furniture.prototype_path(stem)


def furniture_groups(places=TOWN_FURNITURE):
    """The pieces placed by prototype, in the generator's order: (prototype, [block maker taking the id], [])."""
    groups = []
    for stem, (folder, _, _, size, _) in furniture.FURNITURE.items():
        makers = [lambda i, s=stem, p=p, f=folder, z=size: generic_object(2, i, 0, f, furniture_prototype(s),
                                                                          (p[0], p[1], 0.0), (z[0] / 2, z[1] / 2),
                                                                          z[2], 3, 257)
                  for name, p in places if name == stem]
        if makers:
            groups.append((furniture_prototype(stem), makers, []))
    return groups


# ---------------------------------------------------------------- roads drawn on the ground

# A town's streets as the ground shows them: decals laid side by side (none overlaps another, so none fights
# with another for the depth), each 8 above the flat ground. A street's corridor is its carriageway (asphalt
# with a dashed centre line under the street's line and an edge line on each side), a kerb on each side and a
# pavement beyond it; a junction is a square of the corridor's width where its arms meet, a crossing a piece
# of a street with zebra bars across its carriageway. Streets run along x or y.
ROAD_HALF = 350.0        # half the carriageway
KERB = 20.0
CORRIDOR_HALF = 600.0    # half the carriageway, kerbs and pavements
DASH_PERIOD = 600.0      # the centre line's dash and gap
CROSSING_LENGTH = 300.0
ROAD_TEXTURE_FOLDER = "Textures/Decals/Roads/"
ROAD_TEXELS_ACROSS = 256
ROAD_LIFT = 8.0
ASPHALT = (78, 79, 84)
MARKING = (226, 226, 218)
KERB_STONE = (182, 180, 174)
PAVEMENT = (150, 145, 138)
PAVEMENT_JOINT = (122, 118, 112)
SLAB = 150.0


def road_texture_name(kind):
    return "mod:" + ROAD_TEXTURE_FOLDER + "street_%s.tga" % kind


def _grain(x, y):
    h = (x * 374761393 + y * 668265263) & 0xffffffff
    h = ((h ^ (h >> 13)) * 1274126177) & 0xffffffff
    return ((h ^ (h >> 16)) & 0xff) / 255.0 - 0.5


def _shade(colour, x, y, amount=0.10):
    g = 1.0 + amount * _grain(x, y)
    return tuple(max(0, min(255, int(round(c * g)))) for c in colour)


def _asphalt(x, y):
    """Asphalt with a fine grain and soft patches (the patches' grain read at four texels' steps, blended)."""
    fx_, fy_ = (x % 4) / 4.0, (y % 4) / 4.0
    gx, gy = x // 4, y // 4
    patch = ((_grain(gx, gy) * (1 - fx_) + _grain(gx + 1, gy) * fx_) * (1 - fy_) +
             (_grain(gx, gy + 1) * (1 - fx_) + _grain(gx + 1, gy + 1) * fx_) * fy_)
    g = 1.0 + 0.10 * patch + 0.12 * _grain(x + 7919, y)
    return tuple(max(0, min(255, int(round(c * g)))) for c in ASPHALT)


def _pavement(a, b, x, y):
    """A pavement texel at the corridor's coordinates a, b: slabs with joints."""
    joint = (a % SLAB) < 8.0 or (b % SLAB) < 8.0
    return _shade(PAVEMENT_JOINT if joint else PAVEMENT, x, y, 0.08)


def _edge_line(s, half=ROAD_HALF):
    return half - 40.0 <= abs(s) <= half - 25.0


def straight_texel(along, s, x, y, crossing=False, half=ROAD_HALF, corridor=CORRIDOR_HALF, verge=None):
    """The colour at a distance along a street and s across it (0 under its line), on a carriageway of the
    half width given in a corridor of the half width given; beyond the kerbs a pavement, or verge(x, y)."""
    if abs(s) > half + KERB:
        return verge(x, y) if verge else _pavement(along, s + corridor, x, y)
    if abs(s) > half:
        return _shade(KERB_STONE, x, y, 0.06)
    if crossing:
        if 40.0 <= along <= CROSSING_LENGTH - 40.0 and abs(s) <= half - 40.0 and (s + half) % 100.0 < 55.0:
            return _shade(MARKING, x, y, 0.05)
    elif _edge_line(s, half) or (abs(s) <= 8.0 and along % DASH_PERIOD < DASH_PERIOD / 2):
        return _shade(MARKING, x, y, 0.05)
    return _asphalt(x, y)


ARMS = {"e": (1, 0), "n": (0, 1), "w": (-1, 0), "s": (0, -1)}


def junction_texel(arms, a, b, x, y):
    """The colour at (a, b) from a junction's centre (a east, b north) with its arms (a set of "e", "n", "w",
    "s"): the carriageway in the centre and along each arm, kerbs rounded at the corners between two arms."""
    def on_arm(px, py):
        if abs(px) <= ROAD_HALF and abs(py) <= ROAD_HALF:
            return True
        return any((px * dx > 0 and abs(py) <= ROAD_HALF) if dx else (py * dy > 0 and abs(px) <= ROAD_HALF)
                   for dx, dy in (ARMS[k] for k in arms))

    def carriageway(px, py):
        if on_arm(px, py):
            return True
        # The rounded corner between two arms.
        r = 150.0
        cx, cy = math.copysign(ROAD_HALF + r, px), math.copysign(ROAD_HALF + r, py)
        if abs(px) < ROAD_HALF + r and abs(py) < ROAD_HALF + r and on_arm(px, 0.0) and on_arm(0.0, py):
            return math.hypot(px - cx, py - cy) > r
        return False

    if carriageway(a, b):
        # Each arm's edge lines run up to the centre square; its dashes stop short of it.
        for k in arms:
            dx, dy = ARMS[k]
            along, s = (a * dx, b) if dx else (b * dy, a)
            if along > ROAD_HALF + 30.0 and (_edge_line(s) or (abs(s) <= 8.0 and along > ROAD_HALF + 150.0)):
                return _shade(MARKING, x, y, 0.05)
        return _asphalt(x, y)
    near = any(carriageway(a + da, b + db) for da, db in ((KERB, 0), (-KERB, 0), (0, KERB), (0, -KERB),
                                                          (KERB * 0.7, KERB * 0.7), (-KERB * 0.7, KERB * 0.7),
                                                          (KERB * 0.7, -KERB * 0.7), (-KERB * 0.7, -KERB * 0.7)))
    if near:
        return _shade(KERB_STONE, x, y, 0.06)
    return _pavement(a + CORRIDOR_HALF, b + CORRIDOR_HALF, x, y)


def road_textures(junction_kinds):
    """(relative path, TGA bytes) of the street's pieces: the straight (DASH_PERIOD along, the corridor across:
    columns along, rows across from its left side), the crossing (CROSSING_LENGTH along) and the junctions of
    the arm sets given (the corridor square: columns east, rows from its north edge)."""
    n = ROAD_TEXELS_ACROSS
    step = 2.0 * CORRIDOR_HALF / n
    out = []
    for kind, length in (("straight", DASH_PERIOD), ("crossing", CROSSING_LENGTH)):
        columns = int(round(length / step))
        rows = [[straight_texel((c + 0.5) * step, CORRIDOR_HALF - (r + 0.5) * step, c, r, kind == "crossing")
                 for c in range(columns)] for r in range(n)]
        out.append((ROAD_TEXTURE_FOLDER + "street_%s.tga" % kind, fx.tga(columns, n, rows, top_left=True)))
    for arms in junction_kinds:
        rows = [[junction_texel(set(arms), -CORRIDOR_HALF + (c + 0.5) * step, CORRIDOR_HALF - (r + 0.5) * step, c, r)
                 for c in range(n)] for r in range(n)]
        out.append((ROAD_TEXTURE_FOLDER + "street_%s.tga" % arms, fx.tga(n, n, rows, top_left=True)))
    return out


def ground_decal(ident, name, texture, x0, y0, x1, y1, uv, cell=(300.0, 300.0)):
    """A decal (version 258) over the flat ground's rectangle x0..x1, y0..y1 whose texture coordinates are
    uv(x, y) (the texture repeats): its mesh a grid of cells of at most the size given, ROAD_LIFT above the
    ground, its triangles facing up as the editor's build makes them."""
    width, height = x1 - x0, y1 - y0
    position = ((x0 + x1) / 2.0, (y0 + y1) / 2.0, 0.0)
    nc, nr = max(1, int(math.ceil(width / cell[0] - 1e-6))), max(1, int(math.ceil(height / cell[1] - 1e-6)))
    vertices = []
    for r in range(nr + 1):
        for c in range(nc + 1):
            x, y = x1 - width * c / nc, y1 - height * r / nr
            u, v = uv(x, y)
            vertices.append((x - position[0], y - position[1], ROAD_LIFT, u, v, 0.0, 0.0, 1.0))
    stride = nc + 1
    indices = []
    for r in range(nr):
        for c in range(nc):
            k = r * stride + c
            indices += [k, k + 1, k + stride + 1, k, k + stride + 1, k + stride]
    lo = tuple(min(v[k] for v in vertices) for k in range(3))
    hi = tuple(max(v[k] for v in vertices) for k in range(3))
    box = (tuple(lo[k] + position[k] for k in range(3)), tuple(hi[k] + position[k] for k in range(3)))
    out = actor_part(1048576, ident, name, box) + u32(258) + wide(texture) + f32(0.0, width, height)
    out += f32(*position) + u32(len(vertices)) + u32(len(indices)) + i32(2 * nc * nr)
    out += b"".join(f32(*v) for v in vertices) + b"".join(struct.pack("<H", i) for i in indices)
    return out + f32(*lo) + f32(*hi)


def _straight_piece(ident, name, a, b, along_x, texture_kind, period, corridor=CORRIDOR_HALF):
    """A straight piece from the point a to b (both on the street's line, along x or y), its corridor of the half
    width given."""
    h = corridor
    if along_x:
        (xa, y), (xb, _) = a, b
        x0, x1 = min(xa, xb), max(xa, xb)
        return ground_decal(ident, name, road_texture_name(texture_kind), x0, y - h, x1, y + h,
                            lambda px, py: ((px - x0) / period, (y + h - py) / (2 * h)), cell=(period / 2.0, h))
    (x, ya), (_, yb) = a, b
    y0, y1 = min(ya, yb), max(ya, yb)
    return ground_decal(ident, name, road_texture_name(texture_kind), x - h, y0, x + h, y1,
                        lambda px, py: ((py - y0) / period, (px - (x - h)) / (2 * h)), cell=(h, period / 2.0))


# A yard's road, narrower than the town's: two lanes of 300 (its street's lane offset), edge and centre lines,
# kerbs and a gravel verge.
YARD_ROAD_HALF = 300.0
YARD_CORRIDOR_HALF = 400.0
GRAVEL = (132, 124, 110)


def _gravel(x, y):
    return _shade(GRAVEL, x, y, 0.22)


def yard_road_texture():
    """(relative path, TGA bytes) of the yard road's straight piece (DASH_PERIOD along, the corridor across)."""
    n, columns = ROAD_TEXELS_ACROSS, ROAD_TEXELS_ACROSS // 2
    step, step_along = 2.0 * YARD_CORRIDOR_HALF / n, DASH_PERIOD / columns
    rows = [[straight_texel((c + 0.5) * step_along, YARD_CORRIDOR_HALF - (r + 0.5) * step, c, r, half=YARD_ROAD_HALF,
                            corridor=YARD_CORRIDOR_HALF, verge=_gravel) for c in range(columns)] for r in range(n)]
    return ROAD_TEXTURE_FOLDER + "street_yard.tga", fx.tga(columns, n, rows, top_left=True)


def yard_road_decals(ident, x0, x1, y):
    """The decals of a yard road along x from x0 to x1 on the line y, from the id given: pieces of at most
    3000 (a decal's grid stays small)."""
    count = max(1, int(math.ceil((x1 - x0) / 3000.0)))
    cuts = [float(round(x0 + (x1 - x0) * k / count)) for k in range(count + 1)]
    return [_straight_piece(ident + k, "road", (cuts[k], y), (cuts[k + 1], y), True, "yard", DASH_PERIOD,
                            corridor=YARD_CORRIDOR_HALF) for k in range(len(cuts) - 1)]


# ---------------------------------------------------------------- the railway drawn on the ground

# A railway's track as decals on its bed: ballast with sleepers across and two rails along, and at a level
# crossing an asphalt plate with the rails sunk into it between two short stretches of road up to the track.
# The track runs along x.
RAIL_TEXTURE_FOLDER = "Textures/Decals/Rail/"
TRACK_HALF = 250.0       # half the ballast bed
SLEEPER_PERIOD = 62.5
SLEEPER_WIDTH = 25.0
SLEEPER_HALF = 130.0     # half a sleeper's length
GAUGE_HALF = 72.0        # half the distance of the rails' centres
RAIL_HALF = 5.0          # half a rail's head
TRACK_PERIOD = 4 * SLEEPER_PERIOD
BALLAST = (112, 106, 98)
SLEEPER = (92, 70, 52)
RAIL_STEEL = (168, 168, 172)
RAIL_GROOVE = (46, 46, 50)
CROSSING_HALF = 150.0    # half the crossing road's width
CROSSING_APPROACH = 650.0


def rail_texture_name(kind):
    return "mod:" + RAIL_TEXTURE_FOLDER + "%s.tga" % kind


def track_texel(along, s, x, y, plate=False):
    """The colour at a distance along the track and s across it (0 under its line): on the bed or, at a level
    crossing, on its plate."""
    on_rail = abs(abs(s) - GAUGE_HALF) <= RAIL_HALF
    if plate:
        if on_rail:
            return _shade(RAIL_STEEL, x, y, 0.04)
        if abs(abs(s) - GAUGE_HALF) <= RAIL_HALF + 5.0:
            return _shade(RAIL_GROOVE, x, y, 0.05)
        return _asphalt(x, y)
    if on_rail:
        return _shade(RAIL_STEEL, x, y, 0.04)
    if abs(s) <= SLEEPER_HALF and (along % SLEEPER_PERIOD) < SLEEPER_WIDTH:
        return _shade(SLEEPER, x, y, 0.12)
    return _shade(BALLAST, x, y, 0.25)


def crossing_road_texel(along, s, x, y):
    """A crossing's approach: asphalt between kerbs, its edge lines, s across it."""
    if abs(s) > CROSSING_HALF - KERB:
        return _shade(KERB_STONE, x, y, 0.06)
    if _edge_line(s, CROSSING_HALF - KERB):
        return _shade(MARKING, x, y, 0.05)
    return _asphalt(x, y)


def rail_textures():
    """(relative path, TGA bytes) of the track (TRACK_PERIOD along: columns along, rows across from its north
    side), the crossing's plate (the crossing's width along) and its approach road (rows along, columns across
    from its west side)."""
    n, columns = ROAD_TEXELS_ACROSS, ROAD_TEXELS_ACROSS // 2
    step = 2.0 * TRACK_HALF / n
    out = []
    for kind, length in (("track", TRACK_PERIOD), ("track_crossing", 2.0 * CROSSING_HALF)):
        along = length / columns
        rows = [[track_texel((c + 0.5) * along, TRACK_HALF - (r + 0.5) * step, c, r, kind == "track_crossing")
                 for c in range(columns)] for r in range(n)]
        out.append((RAIL_TEXTURE_FOLDER + "%s.tga" % kind, fx.tga(columns, n, rows, top_left=True)))
    across = ROAD_TEXELS_ACROSS // 2
    step = 2.0 * CROSSING_HALF / across
    rows = [[crossing_road_texel((r + 0.5) * step, -CROSSING_HALF + (c + 0.5) * step, c, r) for c in range(across)]
            for r in range(across)]
    out.append((RAIL_TEXTURE_FOLDER + "crossing_road.tga", fx.tga(across, across, rows, top_left=True)))
    return out


def railway_decals(ident, x0, x1, y, crossings_x):
    """The decals of a track along x from x0 to x1 on the line y with level crossings at the xs given, from the id
    given: the track in pieces of at most 3000 between the crossings' plates, and each crossing's approach on
    both sides. Returns (decals, the crossings' outlines for the radar)."""
    makers, outlines = [], []
    cuts = [x0]
    for x in sorted(crossings_x):
        cuts += [x - CROSSING_HALF, x + CROSSING_HALF]
    cuts.append(x1)
    h = TRACK_HALF
    for k in range(len(cuts) - 1):
        a, b = cuts[k], cuts[k + 1]
        if k % 2:
            makers.append(lambda i, a=a, b=b: ground_decal(
                i, "level crossing", rail_texture_name("track_crossing"), a, y - h, b, y + h,
                lambda px, py: ((px - a) / (2.0 * CROSSING_HALF), (y + h - py) / (2 * h)), cell=(b - a, h)))
            continue
        count = max(1, int(math.ceil((b - a) / 3000.0)))
        for m in range(count):
            # Whole cuts: the box the reader derives from the float mesh is the one written.
            p, q = float(round(a + (b - a) * m / count)), float(round(a + (b - a) * (m + 1) / count))
            makers.append(lambda i, p=p, q=q: ground_decal(
                i, "track", rail_texture_name("track"), p, y - h, q, y + h,
                lambda px, py: ((px - x0) / TRACK_PERIOD, (y + h - py) / (2 * h)), cell=(TRACK_PERIOD * 2, h)))
    for x in sorted(crossings_x):
        for sign in (-1.0, 1.0):
            near, far = y + sign * h, y + sign * (h + CROSSING_APPROACH)
            lo, hi = min(near, far), max(near, far)
            makers.append(lambda i, x=x, lo=lo, hi=hi: ground_decal(
                i, "crossing road", rail_texture_name("crossing_road"), x - CROSSING_HALF, lo, x + CROSSING_HALF, hi,
                lambda px, py: ((px - (x - CROSSING_HALF)) / (2.0 * CROSSING_HALF), (hi - py) / (2.0 * CROSSING_HALF)),
                cell=(2.0 * CROSSING_HALF, 2.0 * CROSSING_HALF)))
        outlines.append(square(x - CROSSING_HALF, y - h - CROSSING_APPROACH, x + CROSSING_HALF,
                               y + h + CROSSING_APPROACH))
    return [make(ident + k) for k, make in enumerate(makers)], outlines


# ---------------------------------------------------------------- water's edges drawn on the ground

# The edges of a water: a quay (granite slabs, the coping stone at the water with its dark lip) or a bank (grass
# going over into earth, sand and wet sand at the water), as decals laid along the water's side. Their textures'
# columns run along the edge, their rows from the land to the water.
WATER_TEXTURE_FOLDER = "Textures/Decals/Water/"
QUAY_WIDTH = 200.0
BANK_WIDTH = 150.0
EDGE_PERIOD = 300.0
QUAY_STONE = (150, 146, 138)
COPING = (182, 178, 168)
QUAY_LIP = (58, 56, 54)
BANK_GRASS = (112, 136, 80)
BANK_EARTH = (118, 100, 72)
BANK_SAND = (176, 160, 120)
BANK_WET = (112, 100, 78)


def water_texture_name(kind):
    return "mod:" + WATER_TEXTURE_FOLDER + "%s.tga" % kind


def _mix(a, b, t):
    return tuple(a[k] + (b[k] - a[k]) * t for k in range(3))


def quay_texel(along, d, x, y):
    """The colour along the quay at d from its land side (QUAY_WIDTH at the water)."""
    if d >= QUAY_WIDTH - 8.0:
        return _shade(QUAY_LIP, x, y, 0.06)
    if d >= QUAY_WIDTH - 40.0:
        return _shade(COPING, x, y, 0.05) if along % 100.0 >= 4.0 else _shade(QUAY_LIP, x, y, 0.05)
    joint = (along % SLAB) < 6.0 or (d % SLAB) < 6.0
    return _shade(PAVEMENT_JOINT if joint else QUAY_STONE, x, y, 0.08)


def bank_texel(along, d, x, y):
    """The colour along a bank at d from its land side (BANK_WIDTH at the water)."""
    t = d / BANK_WIDTH + 0.08 * _grain(x // 3, y // 3)
    stops = [(0.0, BANK_GRASS), (0.35, BANK_EARTH), (0.65, BANK_SAND), (0.9, BANK_WET), (1.2, BANK_WET)]
    for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
        if t <= t1:
            return _shade(_mix(c0, c1, max(0.0, (t - t0) / (t1 - t0))), x, y, 0.14)
    return _shade(BANK_WET, x, y, 0.14)


def water_edge_textures():
    """(relative path, TGA bytes) of the quay and the bank: EDGE_PERIOD along, the edge's width across."""
    n = ROAD_TEXELS_ACROSS // 2
    out = []
    for kind, width, texel in (("quay", QUAY_WIDTH, quay_texel), ("bank", BANK_WIDTH, bank_texel)):
        rows = [[texel((c + 0.5) * EDGE_PERIOD / n, (r + 0.5) * width / n, c, r) for c in range(n)] for r in range(n)]
        out.append((WATER_TEXTURE_FOLDER + "%s.tga" % kind, fx.tga(n, n, rows, top_left=True)))
    return out


def water_edge_decal(ident, name, kind, x0, y0, x1, y1, water_side):
    """A quay or bank decal over the rectangle, the water on its side "n", "s", "e" or "w"."""
    w, h = x1 - x0, y1 - y0
    uv = {"s": lambda px, py: ((px - x0) / EDGE_PERIOD, (y1 - py) / h),
          "n": lambda px, py: ((px - x0) / EDGE_PERIOD, (py - y0) / h),
          "e": lambda px, py: ((py - y0) / EDGE_PERIOD, (px - x0) / w),
          "w": lambda px, py: ((py - y0) / EDGE_PERIOD, (x1 - px) / w)}[water_side]
    cell = (EDGE_PERIOD, h) if water_side in "ns" else (w, EDGE_PERIOD)
    return ground_decal(ident, name, water_texture_name(kind), x0, y0, x1, y1, uv, cell=cell)


def basin_edges(x0, y0, x1, y1, quay_side):
    """The edges around the water x0..x1, y0..y1 (none overlapping another): the quay on the side given, the
    banks on the others, the quay's and the banks' strips along x running over the corners. [(name, kind,
    rectangle, water side)]."""
    widths = {side: QUAY_WIDTH if side == quay_side else BANK_WIDTH for side in "nsew"}
    n, s_, e, w = widths["n"], widths["s"], widths["e"], widths["w"]
    edges = [("north edge", (x0 - w, y1, x1 + e, y1 + n), "s"), ("south edge", (x0 - w, y0 - s_, x1 + e, y0), "n"),
             ("west edge", (x0 - w, y0, x0, y1), "e"), ("east edge", (x1, y0, x1 + e, y1), "w")]
    side_of = {"north edge": "n", "south edge": "s", "west edge": "w", "east edge": "e"}
    return [(name, "quay" if side_of[name] == quay_side else "bank", rect, water)
            for name, rect, water in edges]


def road_network(streets, crossings=()):
    """The pieces of a network of streets: streets are (x0, y0, x1, y1) lines along x or y between nodes (a node
    where two or more meet is a junction, a free end runs to its point), crossings the points on a street where a
    zebra crossing lies. Returns ([(name, texture kind, maker taking the id)], junction kinds, [(kind, outline)]
    for the radar: "pavement" the corridors, "road" the carriageways)."""
    ends = {}
    for x0, y0, x1, y1 in streets:
        if x0 != x1 and y0 != y1:
            raise SystemExit("road_network: the street (%g, %g) - (%g, %g) runs along neither x nor y" %
                             (x0, y0, x1, y1))
        for (px, py), (qx, qy) in (((x0, y0), (x1, y1)), ((x1, y1), (x0, y0))):
            dx, dy = (qx > px) - (qx < px), (qy > py) - (qy < py)
            ends.setdefault((px, py), set()).add([k for k, d in ARMS.items() if d == (dx, dy)][0])
    junctions = {p: "".join(sorted(arms, key="enws".index)) for p, arms in ends.items() if len(arms) >= 2}
    pieces, outlines = [], []
    for (x, y), arms in sorted(junctions.items()):
        h = CORRIDOR_HALF
        pieces.append(("junction", arms, lambda i, x=x, y=y, arms=arms: ground_decal(
            i, "junction", road_texture_name(arms), x - h, y - h, x + h, y + h,
            lambda px, py: ((px - (x - h)) / (2 * h), (y + h - py) / (2 * h)), cell=(h, h))))
        outlines.append(("pavement", square(x - h, y - h, x + h, y + h)))
        outlines.append(("road", square(x - ROAD_HALF, y - ROAD_HALF, x + ROAD_HALF, y + ROAD_HALF)))
    for x0, y0, x1, y1 in streets:
        along_x = y0 == y1
        a, b = ((min(x0, x1), y0), (max(x0, x1), y0)) if along_x else ((x0, min(y0, y1)), (x0, max(y0, y1)))
        start = a[0] if along_x else a[1]
        stop = b[0] if along_x else b[1]
        if a in junctions:
            start += CORRIDOR_HALF
        if b in junctions:
            stop -= CORRIDOR_HALF
        line = y0 if along_x else x0
        marks = sorted((c[0] if along_x else c[1]) for c in crossings
                       if (c[1] if along_x else c[0]) == line and start < (c[0] if along_x else c[1]) < stop)
        cuts = [start]
        for m in marks:
            cuts += [m - CROSSING_LENGTH / 2, m + CROSSING_LENGTH / 2]
        cuts.append(stop)

        def point(t):
            return (t, line) if along_x else (line, t)
        for k in range(len(cuts) - 1):
            p, q = cuts[k], cuts[k + 1]
            if q - p < 1.0:
                continue
            kind = "crossing" if k % 2 else "straight"
            period = CROSSING_LENGTH if kind == "crossing" else DASH_PERIOD
            pieces.append((kind, kind, lambda i, p=point(p), q=point(q), ax=along_x, kind=kind, period=period:
                           _straight_piece(i, "street", p, q, ax, kind, period)))
        # The carriageway runs on into the junctions' centres.
        first, last = (a[0], b[0]) if along_x else (a[1], b[1])
        if along_x:
            outlines.append(("pavement", square(start, line - CORRIDOR_HALF, stop, line + CORRIDOR_HALF)))
            outlines.append(("road", square(first, line - ROAD_HALF, last, line + ROAD_HALF)))
        else:
            outlines.append(("pavement", square(line - CORRIDOR_HALF, start, line + CORRIDOR_HALF, stop)))
            outlines.append(("road", square(line - ROAD_HALF, first, line + ROAD_HALF, last)))
    return pieces, sorted(set(junctions.values())), outlines


def sketch_roads(outlines):
    """Notes a network's corridors and carriageways for the radar: pavements, then asphalt over them."""
    for kind, outline in outlines:
        if kind == "pavement":
            sketch(LAYER_ROADS, "Sidewalk", outline)
    for kind, outline in outlines:
        if kind == "road":
            sketch(LAYER_ROADS, "Road", outline)


def clear_of(position, half, keep_clear, margin=50.0):
    """Whether an upright piece's box (position, half extents) keeps the margin from every area of keep_clear:
    ("box", (x0, y0, x1, y1)) rectangles and ("line", points, half width) corridors."""
    x, y = position[:2]
    bx0, by0, bx1, by1 = x - half[0] - margin, y - half[1] - margin, x + half[0] + margin, y + half[1] + margin
    for area in keep_clear:
        if area[0] == "box":
            x0, y0, x1, y1 = area[1]
            if bx0 < x1 and x0 < bx1 and by0 < y1 and y0 < by1:
                return False
        else:
            points, reach = area[1], area[2]
            for k in range(len(points) - 1):
                (ax, ay), (qx, qy) = points[k][:2], points[k + 1][:2]
                # The corridor's box test along x or y; a slanted line by its distance from the box's centre.
                if ax == qx or ay == qy:
                    x0, x1 = min(ax, qx) - reach, max(ax, qx) + reach
                    y0, y1 = min(ay, qy) - reach, max(ay, qy) + reach
                    if bx0 < x1 and x0 < bx1 and by0 < y1 and y0 < by1:
                        return False
                else:
                    dx, dy = qx - ax, qy - ay
                    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
                    if math.hypot(x - ax - t * dx, y - ay - t * dy) < reach + math.hypot(*half) + margin:
                        return False
    return True


# ---------------------------------------------------------------- the editor's map of every kind

def editorall():
    """The editor tools' map: two of every kind of map element (two paths whose names differ only in
    letter case), on flat ground with one bank region."""
    areas, paths, bridges, ambients, fires = editorall_elements()
    return scene_block("mod:/maps/tiny.zft", 40, [], [], paths=paths, ambient_polygons=ambients,
                       bridges=bridges, region=1, areas=areas, fires=fires)


def editorall_elements():
    """The editor tools' map elements: the areas by kind, the paths, bridge install points, ambient
    polygons and fires."""
    box = "mod:Prototypes/Objects/Misc/box.z4p"
    barrel = "mod:Prototypes/Objects/Misc/barrel.z4p"
    areas = {
        "liquids": [liquid(10, "lake", square(-6000.0, 1000.0, -5000.0, 2000.0), 0, effect="Liquid1",
                           distortion=250),
                    liquid(11, "brook", [(-8500.0, 2500.0, 0.0), (-6000.0, 3000.0, 0.0), (-3500.0, 2500.0, 0.0)],
                           1, effect="River1", distortion=250)],
        "virtual objects": [virtual_object(12, "fence", square(-4500.0, -1500.0, -4000.0, -1000.0), "Barricade"),
                            virtual_object(13, "yard", square(-3500.0, -1500.0, -3000.0, -1000.0),
                                           "Freely accessible", height=256.0)],
        "triggers": [trigger(14, "north gate", square(-8000.0, -1000.0, -7000.0, 0.0), 4),
                     trigger(15, "south gate", square(-8000.0, -3000.0, -7000.0, -2000.0), 1, name_filter="car")],
        "streets": [street(16, "high street", [(-9000.0, -2500.0, 0.0), (-5000.0, -2500.0, 0.0),
                                               (-3000.0, -2500.0, 0.0)], [200.0, 200.0]),
                    street(17, "back lane", [(-9000.0, -4500.0, 0.0), (-3000.0, -4500.0, 0.0)], [150.0],
                           street_type=1)],
        "waiting points": [waiting_point(18, "corner", (-7500.0, -2000.0, 0.0), 100.0, 0),
                           waiting_point(19, "onlookers", (-6500.0, -2000.0, 0.0), 150.0, 1, catchment=600.0,
                                         probability=0.995)],
        "stopping points": [stopping_point(20, "bus stop", (-7000.0, -3000.0, 0.0), 0, path_name="Patrol"),
                            stopping_point(21, "taxi stand", (-5500.0, -3000.0, 0.0), 1)],
        "decals": [decal(22, "arrow", "mod:Textures/Decals/Roads/arrow_left.dds", (-6500.0, 0.0, 0.0), 128.0, 128.0),
                   decal(23, "stain", "mod:Textures/Decals/Stains/oil.dds", (-6000.0, 0.0, 0.0), 100.0, 64.0)],
        "spawn points": [spawn_point(24, "cars", (0.0, -600.0, 0.0), [(box, 1.0), (barrel, 2.0)], path_name="Patrol"),
                         spawn_point(25, "walkers", (500.0, -600.0, 0.0), [(box, 1.0)],
                                     spawn_type=0, on_path=False)],
        "detail polygons": [
            detail_polygon(26, "gravel field", square(-8000.0, 500.0, -7000.0, 1500.0), 0,
                           detail_area_triangles(-8000.0, 500.0, -7000.0, 1500.0, 1.0, 50.0), border=50.0,
                           texture="grass512.tga"),
            detail_polygon(27, "gravel path", [(-8500.0, -500.0, 0.0), (-5500.0, -500.0, 0.0)], 1,
                           detail_strip_triangles((-8500.0, -500.0), (-5500.0, -500.0), 100.0, 30.0, 0.0),
                           width=100.0, border=30.0, texture="sand256.tga"),
        ],
    }
    paths = [path(1, [(-1000.0, -400.0, 0.0), (0.0, -400.0, 0.0), (1000.0, -400.0, 0.0)], name="Patrol"),
             path(2, [(-1000.0, 400.0, 0.0), (0.0, 400.0, 0.0), (1000.0, 400.0, 0.0), (1000.0, 1400.0, 0.0)],
                  width=150.0, name="patrol", loop=True)]
    bridges = [bridge_install_point(3, (0.0, -2000.0, 0.0), (300.0, 100.0, 50.0), 1),
               bridge_install_point(4, (2000.0, -2000.0, 0.0), (400.0, 120.0, 60.0), 1)]
    ambients = [ambient_polygon(5, square(-800.0, 600.0, 800.0, 1400.0), "birds01.wav"),
                ambient_polygon(6, square(1200.0, 600.0, 2000.0, 1400.0), "birds01.wav")]
    fires = [fire_object(7, "shed fire", (-3000.0, 2500.0, 50.0), 50.0, 100.0, "Wood",
                         [("fire_small", (0.0, 0.0, 0.0), (0.0, 0.0, 0.0))],
                         [("fire_large", (0.0, 0.0, 20.0), (0.0, 0.0, 0.5))]),
             fire_object(8, "barn fire", (-2500.0, 2500.0, 80.0), 80.0, 240.0, "Wood",
                         [("fire_small", (10.0, 0.0, 0.0), (0.0, 0.0, 0.0)), ("smoke01", (0.0, 0.0, 40.0),
                                                                           (0.0, 0.25, 0.0))], [])]
    return areas, paths, bridges, ambients, fires


# ---------------------------------------------------------------- test fixtures

FIXTURES = os.path.join(HERE, "..", "tests", "main", "fixtures")


def scene_info(objects, drivers=0, connectors=0):
    """The console's "sceneinfo" line of a game on a world holding the objects: every
    object counts among the generic objects, persons (kind 16), vehicles (kind 8),
    houses (kind 4) and open houses (kind 8192) also on their own; the drivers that
    delivery cars bring along in a game are persons too, and the connectors that hose
    trucks make (vehicle parts) are vehicles."""
    kinds = [struct.unpack("<i", o[:4])[0] for o in objects]
    return "GeneriObjects:%d persons:%d vehicles:%d houses:%d openhouses:%d" % (
        len(kinds) + drivers + connectors, kinds.count(16) + drivers, kinds.count(8) + connectors, kinds.count(4),
        kinds.count(8192))


def test_fixtures():
    os.makedirs(FIXTURES, exist_ok=True)
    with open(os.path.join(FIXTURES, "tiny_sceneinfo.txt"), "w") as f:
        # The transporters' loaded models are vehicles of the game too.
        f.write(scene_info(tiny_objects() + tiny_areas()[1] + tiny_persons() + tiny_getaway_gangsters() +
                           tiny_vehicles() + tiny_superstructures() + tiny_craft(),
                           drivers=1, connectors=SUPERSTRUCTURE_TABLE[3][1].count(SUPER_PART + "connector.z4p") + 2) + "\n")


# ---------------------------------------------------------------- fuzz seeds

FUZZ = os.path.join(HERE, "..", "tests", "world", "fuzz")


def write_seed(relative, data):
    path = os.path.join(FUZZ, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


# The parts of the scene block in block order, as the map block fuzzer numbers them.
MAP_PARTS = ["outer boundaries", "inner boundaries", "objects", "liquids", "virtual objects", "paths",
             "fire objects", "force fields", "force volumes", "triggers", "streets", "spawn points", "time of day",
             "entry/exit points", "weather", "shader texture", "detail polygons", "waiting points", "ambient polygons", "start camera",
             "camera locations", "message groups", "default message group", "bridge install points",
             "stopping points", "waypoints", "decals", "scoring", "flash", "bloom", "grid", "path tests",
             "voice control"]


def mapblock_seeds():
    """Seeds of the map block fuzzer: the part's number, the version's byte (256 + byte) and the part,
    one of each part as the editor's test map and the small map hold it (their ids renumbered past the
    test map's, onto which the fuzzer reads them), some of an older version."""
    areas, paths, bridges, ambients, fires = editorall_elements()
    tiny_areas_by_kind = tiny_areas()[0]
    current = 292 - 256

    def seed(name, part, data, version=current):
        write_seed("mapblock/%02d_%s.bin" % (MAP_PARTS.index(part), name), bytes([MAP_PARTS.index(part), version]) + data)

    def renumbered(blocks, offset=1000):
        """Blocks whose actor part (version, kind, id) takes an id past the test map's."""
        out = []
        for b in blocks:
            ident = struct.unpack("<i", b[8:12])[0]
            out.append(b[:8] + i32(ident + offset) + b[12:])
        return out

    square_points = square(-500.0, -500.0, 500.0, 500.0)
    seed("square", "outer boundaries", polygon(square_points))
    seed("square", "inner boundaries", polygon(square(-400.0, -400.0, 400.0, 400.0)))
    seed("none", "objects", i32(0) + i32(0))
    objects = tiny_objects()
    seed("tiny", "objects", i32(len(objects)) + i32(4) + b"".join(wide(p) for p in [BOX, HOUSE, BARREL, PHYSICS_CRATE]) +
         b"".join(renumbered(objects)))
    for kind in ("liquids", "virtual objects", "triggers", "streets", "spawn points", "detail polygons",
                 "waiting points", "stopping points", "decals"):
        seed("none", kind, i32(0))
        seed("two", kind, kind_list(renumbered(areas.get(kind, []))))
    for kind in tiny_areas_by_kind:
        seed("tiny", kind, kind_list(renumbered(tiny_areas_by_kind[kind], 2000)))
    seed("two", "paths", kind_list(renumbered(paths)))
    seed("two", "fire objects", kind_list(renumbered(fires)))
    tiny_fire, tiny_fields, tiny_volumes = tiny_fires()
    seed("tiny", "force fields", kind_list(renumbered(tiny_fields)))
    seed("tiny", "force volumes", kind_list(renumbered(tiny_volumes)))
    seed("two", "bridge install points", kind_list(renumbered(bridges)))
    seed("two", "ambient polygons", kind_list(renumbered(ambients)))
    seed("noon", "time of day", i32(12) + i32(30) + i32(0))
    seed("late", "time of day", i32(24) + i32(0) + i32(0))
    seed("one", "entry/exit points", i32(1) + entry_exit_point(0, 1, (-2000.0, -400.0, 0.0), (1.0, 0.0, 0.0)))
    seed("rain", "weather", f32(0.5, 0.25, 0.0, 0.0, 0.0) + bytes([128, 128, 128]))
    seed("v282", "weather", f32(0.5, 0.25, 0.0) + u8(1) + f32(0.0, 0.0) + bytes([128, 128, 128]), 282 - 256)
    seed("none", "shader texture", narrow(""))
    seed("start", "start camera", f32(0.0, 0.0, 1800.0) + f32(0.0, 50.0, 0.0))
    seed("one", "camera locations", i32(1) + narrow("gate") + f32(0.0, -1500.0, 900.0) + f32(0.0, 40.0, 0.0))
    seed("one", "message groups", i32(1) + narrow("Chief") + i32(1) + wide("Hello"))
    seed("default", "default message group", narrow("Default"))
    seed("one", "waypoints", f32(219.0, 70.0, 0.0, 0.0) + i32(3) + i32(1) + f32(1.0, 2.0) + i32(0) + i32(0) +
         narrow(""))
    seed("v280", "waypoints", f32(219.0, 70.0, 0.0, 0.0) + i32(1) + i32(1) + f32(1.0, 2.0), 280 - 256)
    seed("zero", "scoring", i32(0) * 23)
    seed("half", "flash", f32(0.5))
    seed("on", "bloom", u8(1) + f32(5.0, 0.28, 16.0, 1.7) + i32(1))
    seed("one", "grid", u32(256) + u32(GRID) + bytes([1]) * (GRID * GRID))
    seed("none", "path tests", i32(0))
    seed("one", "voice control", f32(1, 0, 0) + f32(1.0, 1.0) + f32(0, 0, 0) + f32(1200.0) + i32(26) + i32(26) +
         i32(1) + narrow("gate") + f32(0.0, 0.0, 0.0) + i32(1))


def fuzz_seeds():
    """Seeds of the map layer (maps of 2 x 2 samples, the fuzzer's colour map),
    the conditions block, the save stream's head and the change record."""
    global TERRAIN
    full, TERRAIN = TERRAIN, 2
    try:
        write_seed("mapfile/empty.z4m", map_file(scene_block("mod:/maps/x.zft", 0, [], [])))
        write_seed("mapfile/tiny.z4m", map_file(tiny()))
        write_seed("mapfile/editorall.z4m", map_file(editorall()))
        write_seed("mapfile/v258.z4m", b"VI3M" + u32(258) + scene_block("", 0, [], []) + conditions())
    finally:
        TERRAIN = full
    mapblock_seeds()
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
    ground = (road_textures(road_network(TOWN_STREETS, TOWN_CROSSINGS)[1]) + [yard_road_texture()] + rail_textures() +
              water_edge_textures())
    for relative, data in ground:
        write(relative, data)
    write("Maps/tiny.zft", floor_texture((112, 136, 80)))
    write_map_and_radar("Maps/default/default.z4m", lambda: scene_block("mod:/maps/default/default.zft", 0, [], []),
                        "mod:/maps/default/default.zft")
    write_map_and_radar("Maps/tiny.z4m", tiny, "mod:/maps/tiny.zft")
    write("Maps/town.z4m", map_file(town()))
    write("Maps/town.zft", floor_texture((120, 120, 112)))
    write("Maps/editorall.z4m", map_file(editorall()))
    fuzz_seeds()
    test_fixtures()


if __name__ == "__main__":
    main()
