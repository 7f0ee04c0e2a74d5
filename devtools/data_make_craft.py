#!/usr/bin/env python3
"""Writes the helicopters, the getaway car and the wheel-loader transporter under data/base: the police
helicopter (type 16, its first child the dust-effect child, then a
searchlight), the rescue helicopter (22) with the empty and full stretcher
models, the getaway car (28) with its "rifle" part ("take out", "shoot",
"take in", "none"), the wheel loader (100, "RL") and its transporter (101:
RL, RL1, RL2) with the carried model "Vehicles/TEC/fgr_rb_dozer.z4p", the
rope texture, the effects "helidust01", "wheelburst01", "muzzleflash02",
"watersplash02" and "thud03", and the rotor, shot, tyre, skid and winch samples; the television
helicopter (29) and the lift-arm helicopter (102, its "liftarm" part, its two
stretcher models and the strap "Objects/ObjectChildren/fgr_t_strap01.z4p"); the
fire boat (12, "FMB") and its transporter (13: FMB, FMB1, FMB2, a type-3
tailgate) with the carried model "Vehicles/Fire Department/fmb_anim.z4p"; the
pontoon vehicle (2: boat, support1, support2; "out", "in", "put", "reset"; its model skinned with the
crane's bone "bone05")
and its pontoon "Vehicles/TEC/fgrb_ponton_super.z4p", 212 long; the pontoon
vehicle's crane, splash, motor-boat and bridge samples.
Run from anywhere: python3 devtools/data_make_craft.py
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import data_make_world as world  # noqa: E402  (element trees, models and the prototype writer)
import unit_commands  # noqa: E402  (the commands of the units' trades)
import data_make_vehicles as vehicles  # noqa: E402  (the crew's door and the wheels)
import data_make_superstructures as supers  # noqa: E402  (part models with morph sequences)
import data_make_gfx as gfx  # noqa: E402  (effect layers, the DDS writer)
import data_make_audio as audio  # noqa: E402  (samples)

E, F = world.E, world.F

MODEL = "mod:Models/Vehicles/Craft/"
PART = "mod:Prototypes/Vehicles/Craft/"

RIFLE_SEQUENCES = ["take out", "shoot", "take in", "none"]
PONTOON_SEQUENCES = ["out", "in", "put", "reset"]
# The helicopters' flight: the rotor starts (once), flies (a loop), stops (once) and stands (a loop).
HELI_SEQUENCES = [("start", 0), ("fly", 1), ("stop", 0), ("stand", 1)]
# The wheel loader's shovel: picking up and laying down once, planing in a loop.
LOADER_SEQUENCES = [("pickup", 0), ("laydown", 0), ("bulldoze", 1)]
# The lift arm swings out and back in.
LIFT_ARM_SEQUENCES = [("out", 0), ("in", 0)]

# The bodies' clips (they keep their shape while a clip runs): the helicopters', the loader's and the arm's.
BODY_CLIPS = {"heli.v3o": HELI_SEQUENCES, "rescueheli.v3o": HELI_SEQUENCES, "tvheli.v3o": HELI_SEQUENCES,
              "bh.v3o": HELI_SEQUENCES, "rl.v3o": LOADER_SEQUENCES, "liftarm.v3o": LIFT_ARM_SEQUENCES}

# model file: (size x, y, z, colour, sequences)
CRAFT_MODELS = {
    "heli.v3o": ((900, 260, 280), (0.15, 0.45, 0.2, 1.0), None),
    "rescueheli.v3o": ((900, 260, 280), (0.9, 0.85, 0.1, 1.0), None),
    "getaway.v3o": ((440, 180, 140), (0.15, 0.15, 0.15, 1.0), None),
    "searchlight.v3o": ((30, 30, 30), (0.9, 0.9, 0.8, 1.0), None),
    "dust.v3o": ((10, 10, 10), (0.6, 0.5, 0.4, 1.0), None),
    "rifle.v3o": ((80, 10, 10), (0.2, 0.15, 0.1, 1.0), RIFLE_SEQUENCES),
    "trl.v3o": ((900, 250, 120), (0.1, 0.2, 0.6, 1.0), None),
    "rl.v3o": ((500, 220, 260), (0.9, 0.6, 0.1, 1.0), None),
    "mount.v3o": ((20, 20, 20), (0.5, 0.5, 0.5, 1.0), None),
    "tvheli.v3o": ((800, 240, 260), (0.8, 0.8, 0.85, 1.0), None),
    "bh.v3o": ((1000, 280, 300), (0.85, 0.2, 0.1, 1.0), None),
    "liftarm.v3o": ((200, 20, 20), (0.3, 0.3, 0.3, 1.0), None),
    "fmb.v3o": ((700, 250, 200), (0.8, 0.1, 0.1, 1.0), None),
    "tfmb.v3o": ((1000, 260, 120), (0.7, 0.1, 0.1, 1.0), None),
    "blf_boat.v3o": ((400, 180, 120), (0.9, 0.9, 0.9, 1.0), None),
    "blf_support.v3o": ((60, 60, 100), (0.3, 0.3, 0.3, 1.0), None),
    "ponton.v3o": ((212, 240, 60), (0.2, 0.3, 0.6, 1.0), None),
}

STRETCHERS = {
    "Models/Objects/ObjectChildren/rhc_stretcher_empty.V3O": ((200, 70, 20), (0.9, 0.9, 0.9, 1.0)),
    "Models/Objects/ObjectChildren/rhc_stretcher_full.V3O": ((200, 70, 40), (0.9, 0.3, 0.3, 1.0)),
    "Models/Objects/ObjectChildren/fgr_t_stretcher01.v3o": ((200, 70, 20), (0.8, 0.8, 0.2, 1.0)),
    "Models/Objects/ObjectChildren/fgr_t_stretcher02.v3o": ((200, 70, 40), (0.8, 0.4, 0.2, 1.0)),
    "Models/Objects/ObjectChildren/fgr_t_strap01.v3o": ((60, 60, 10), (0.2, 0.3, 0.8, 1.0)),
}


# The pontoon vehicle's crane: the bone "bone05" 480 behind the truck's middle and 300 up, its x axis
# pointing back; the rope hangs 110 along that axis from it, 590 behind the middle, over the water.
BLF_SIZE = (900, 250, 160)
BLF_CRANE_BONE = (-480.0, 0.0, 300.0)


def crane_pose(pitch):
    """The crane's bone turned half round about z, then pitched about its own y axis by the degrees
    (negative raises its tip): the half turn (0, 0, 1, 0) times (0, sin, 0, cos) of half the angle."""
    half = math.radians(pitch) / 2
    return (-math.sin(half), 0.0, math.cos(half), 0.0)


# The crane's sequences as the bone's pitch over a second: it comes down from its raised stow to the
# rest pose, goes up again, dips while it sets a pontoon down and stays at rest.
CRANE_MOTION = {"out": (-60, 0), "in": (0, -60), "put": (0, 10, 0), "reset": (0, 0)}


THW_BLUE = (0.1, 0.25, 0.7, 1.0)
DARK = (0.18, 0.18, 0.2, 1.0)
STEEL = (0.62, 0.64, 0.67, 1.0)


def blf_shapes():
    """The pontoon vehicle's body in its box (the maps and its placement take the model's box): a low-loader's cab
    and bed in the technical relief's blue with the crane folded down over its tail (column, boom along the bed,
    the pulley at its end); the crane's bone "bone05" carries nothing drawn of its own."""
    L, W, H = BLF_SIZE
    body = vehicles.low_loader(L, W, H, THW_BLUE)
    body.box((-L / 2 + 10, -W / 2, 0.42 * H), (-L / 2 + 60, W / 2, 0.5 * H), DARK, 2)
    body.prism((-L / 2 + 50, 0, 0.68 * H), 16, 0.36 * H, "z", vehicles.YELLOW, 10)
    body.box((-L / 2 + 30, -22, 0.82 * H), (-L / 2 + 70, 22, 0.9 * H), DARK, 3)
    body.box((-L / 2 + 40, -10, 0.9 * H), (0.2 * L, 10, H), vehicles.YELLOW, 3)
    body.box((0.2 * L - 10, -14, 0.86 * H), (0.2 * L + 10, 14, H), STEEL, 2)
    body.box((-L / 2, -6, 0.78 * H), (-L / 2 + 16, 6, 0.96 * H), STEEL, 2)
    body.fit((-L / 2, -W / 2, 0), (L / 2, W / 2, H))
    return body, vehicles.Shape()


def crane_truck_model(bodies, sequences, bone):
    """The pontoon vehicle's model: the body's parts skinned to the root bone "bone01", the boom's to the crane's
    bone "bone05" beneath it (turned half round, so that its x axis points back over the tail); the crane's
    sequences move that bone (CRANE_MOTION), so that the rope hangs from where it is. bodies: (body, boom)."""
    g = world.fx.Gltf()
    root = g.add_node({"name": "bone01", "translation": [0, 0, 0], "children": [1]})
    # A half turn about z: (x, y, z, w) = (0, 0, 1, 0).
    tip = g.add_node({"name": "bone05", "translation": list(bone), "rotation": [0, 0, 1, 0]}, root=False)
    bx, by, bz = bone
    ibm = g.accessor([[1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1],
                      [-1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, bx, by, -bz, 1]], "MAT4")
    g.doc["skins"] = [{"joints": [root, tip], "inverseBindMatrices": ibm, "skeleton": root}]
    primitives = []
    for joint, shape in enumerate(bodies):
        for colour, (pos, nrm, uv, idx) in sorted(shape.groups.items()):
            mat = g.add_material("Surface%d" % len(primitives), colour=list(colour), double_sided=True)
            attrs = {"POSITION": g.accessor(pos, "VEC3", minmax=True, target=34962),
                     "NORMAL": g.accessor(nrm, "VEC3", target=34962),
                     "TEXCOORD_0": g.accessor(uv, "VEC2", target=34962),
                     "JOINTS_0": g.accessor([(joint, 0, 0, 0)] * len(pos), "VEC4", 5121),
                     "WEIGHTS_0": g.accessor([(1, 0, 0, 0)] * len(pos), "VEC4")}
            primitives.append({"attributes": attrs, "indices": g.accessor(idx, "SCALAR", 5123, target=34963),
                               "mode": 4, "material": mat})
    g.doc["meshes"].append({"primitives": primitives})
    g.add_node({"name": "part", "mesh": len(g.doc["meshes"]) - 1, "skin": 0})
    for name in sequences:
        pitches = CRANE_MOTION[name]
        times = [i / (len(pitches) - 1) for i in range(len(pitches))]
        world.fx.add_animation(g, name, [(tip, "rotation", times, [crane_pose(p) for p in pitches], "VEC4")])
    return g.text()


def blf_lights():
    """The light records of the lamps on the pontoon vehicle's body, the blue ones a half beat apart."""
    body, _ = blf_shapes()
    out, blue = [], 0
    for lid, (kind, centre) in enumerate(body.lamps, 1):
        colour, flash, corona = world.VEHICLE_LIGHT_LOOKS[kind]
        if kind == 2:
            flash, blue = (flash[0], 0.5 * (blue % 2)), blue + 1
        out.append(world.light(lid, kind, tuple(int(round(c)) for c in centre), colour, flash=flash, corona=corona))
    return out


def blf_models():
    """The pontoon vehicle's model and its burnt body (charred, its tyres burnt to the rims), file -> text."""
    body, boom = blf_shapes()
    wheels = [(x, y) for x, y, _ in vehicles.wheel_positions(BLF_SIZE[0], BLF_SIZE[1])]
    return {"Models/Vehicles/Craft/blf.v3o": crane_truck_model((body, boom), PONTOON_SEQUENCES, BLF_CRANE_BONE),
            "Models/Vehicles/Craft/blf_burnt.v3o": crane_truck_model(
                (vehicles.burnt_shape(body, wheels), vehicles.burnt_shape(boom)), PONTOON_SEQUENCES, BLF_CRANE_BONE)}


# The craft's parts, each a shape of its own in its model's box.
def work_boat_shape(s):
    """The work boat: its white hull with a blue band, the wheelhouse and the outboard motor."""
    s.box((-200, -90, 20), (170, 90, 70), vehicles.WHITE, 10)
    s.box((-190, -80, 0), (150, 80, 22), THW_BLUE, 8)
    s.box((150, -60, 10), (200, 60, 60), vehicles.WHITE, 14)
    s.box((-201, -91, 50), (171, 91, 58), THW_BLUE)
    s.box((-60, -55, 70), (40, 55, 120), vehicles.WHITE, 6)
    s.box((38, -50, 85), (41, 50, 112), vehicles.GLASS)
    s.box((-200, -15, 30), (-170, 15, 90), DARK, 4)


def support_shape(s):
    """A ground support: its pad, the telescopic leg and its housing."""
    s.box((-30, -30, 0), (30, 30, 8), DARK, 2)
    s.prism((0, 0, 45), 10, 74, "z", STEEL, 10)
    s.box((-18, -18, 70), (18, 18, 100), vehicles.YELLOW, 3)


def pontoon_shape(s):
    """A bridge pontoon: its blue float, the deck's grey planks and the couplings at its ends."""
    s.box((-106, -120, 0), (106, 120, 40), THW_BLUE, 8)
    s.box((-104, -118, 40), (104, 118, 52), (0.45, 0.46, 0.48, 1.0), 2)
    for y in range(-110, 111, 44):
        s.box((-104, y - 2, 52), (104, y + 2, 54), DARK)
    for x in (-106, 98):
        s.box((x, -100, 44), (x + 8, 100, 60), vehicles.YELLOW, 2)


def searchlight_shape(s):
    """The helicopter's searchlight: its bracket, the round housing and the lens."""
    s.box((-5, -5, 20), (5, 5, 30), DARK)
    s.prism((0, 0, 12), 12, 20, "x", DARK, 12)
    s.prism((11, 0, 12), 10, 2, "x", vehicles.HEADLIGHT, 12)


def craft_rifle_shape(s):
    """The getaway car's rifle: its stock, the receiver with the magazine and the barrel."""
    s.box((-40, -4, 0), (-20, 4, 10), (0.35, 0.22, 0.12, 1.0), 1.5)
    s.box((-20, -3, 4), (10, 3, 10), vehicles.BLACK, 1)
    s.box((-8, -2, 0), (-2, 2, 4), vehicles.BLACK)
    s.prism((25, 0, 7.5), 1.6, 30, "x", vehicles.BLACK, 8)


def lift_arm_shape(s):
    """The helicopter's lift arm: its bracket, the arm and the winch's pulley at its end."""
    s.box((-100, -10, 0), (-80, 10, 20), DARK, 2)
    s.box((-85, -6, 5), (90, 6, 17), vehicles.YELLOW, 2)
    s.prism((90, 0, 10), 10, 12, "y", STEEL, 10)


CRAFT_SHAPES = {"blf_boat.v3o": work_boat_shape, "blf_support.v3o": support_shape, "ponton.v3o": pontoon_shape,
                "searchlight.v3o": searchlight_shape, "rifle.v3o": craft_rifle_shape, "liftarm.v3o": lift_arm_shape}


def part(name, model, animations=()):
    root = world.prototype(name, MODEL + model, placement=0)
    return world.base_children(root, animations=[(a, 0, 1.0) for a in animations])


def with_clips(root, clips):
    """The prototype lists the clips its model plays: (name, mode), at speed 1."""
    animations = next(e for e in root.children if e.name == "animations")
    for name, mode in clips:
        animations.add(E("animation", [("name", name), ("mode", mode), ("speed", F(1.0, "%.1f"))]))
    return root


def physics(root, description):
    """A body that the controller hands to the physics (the wreck, the released boat); switched off, so
    that the object is no rigid body while it is placed."""
    root.add(E("PhysicsObject", [("FileRef", "base:Physics/%s.xml" % description), ("Enabled", 0),
                                 ("UseAlwayPhysicsGeometry", 0)]))
    return root


PARTS = {
    "searchlight.z4p": part("Searchlight", "searchlight.v3o"),
    "dust.z4p": part("Dust", "dust.v3o"),
    "rifle.z4p": part("Rifle", "rifle.v3o", RIFLE_SEQUENCES),
    "mount.z4p": part("Mount point", "mount.v3o"),
    "liftarm.z4p": with_clips(part("Lift arm", "liftarm.v3o"), LIFT_ARM_SEQUENCES),
    "blf_boat.z4p": physics(part("Work boat", "blf_boat.v3o"), "work_boat"),
    "blf_support.z4p": part("Support", "blf_support.v3o"),
}


def pontoon_vehicle():
    """The pontoon-bridge vehicle: its work boat on the bed, a support at each side, the crane's sequences."""
    root = world.prototype("BLF", MODEL + "blf.v3o", placement=4, terrain=("Road", "Road", "Road"), terrain_class=2)
    root.attrs = [(k, MODEL + "blf_burnt.v3o" if k == "FullBurnedModelName" else v) for k, v in root.attrs]
    world.base_children(root, children=[world.child(0, 771, "boat", PART + "blf_boat.z4p", (-150, 0, 160)),
                                        world.child(0, 772, "support1", PART + "blf_support.z4p", (250, -140, 0)),
                                        world.child(0, 773, "support2", PART + "blf_support.z4p", (250, 140, 0))],
                        animations=[(a, 0, 1.0) for a in PONTOON_SEQUENCES],
                        commands=unit_commands.vehicle_commands(2), lights=blf_lights())
    root.attrs += [("Sound", 1), ("Gender", 1), ("TaskType", 2), ("Material", "Car"), ("Driver", ""),
                   ("ResistanceShot", F(0.5)), ("NumPassengers", 2), ("NumTransports", 0),
                   ("SmokeLevelDuration", F(2.0))]
    vehicles.add_wheels(root, BLF_SIZE[0], BLF_SIZE[1])
    world.add_doors(root, [vehicles.crew_door(BLF_SIZE[0], BLF_SIZE[1])])
    return root


def pontoon():
    """One pontoon of the bridge, 212 long; the boat tows it into place."""
    root = world.prototype("Pontoon", MODEL + "ponton.v3o", placement=0)
    return world.base_children(root)


def strap():
    """The lift-arm helicopter's strap, which hangs on its second rope."""
    root = world.prototype("Strap", "mod:Models/Objects/ObjectChildren/fgr_t_strap01.v3o", placement=0)
    return world.base_children(root)


def craft(name, model, task_type, children=(), terrain_class=8, passengers=2, transports=0, placement=0,
          wreck=False, doors=None, clips=()):
    """Helicopters keep their height (placement 0) and fall as a wreck; the car follows the ground. Doors
    as the vehicles' (none: no door list); clips as (name, mode) that the model plays."""
    root = world.prototype(name, MODEL + model, placement=placement, terrain=("Road", "Road", "Road"),
                           terrain_class=terrain_class)
    world.base_children(root, children=children, commands=unit_commands.vehicle_commands(task_type),
                        animations=[(a, mode, 1.0) for a, mode in clips])
    root.attrs += [("Sound", 1), ("Gender", 1), ("TaskType", task_type), ("Material", "Car"), ("Driver", ""),
                   ("ResistanceShot", F(0.5)), ("NumPassengers", passengers), ("NumTransports", transports),
                   ("SmokeLevelDuration", F(2.0))]
    if doors is not None:
        world.add_doors(root, doors)
    return physics(root, "helicopter_wreck") if wreck else root


def heli_children():
    return [world.child(0, 701, "dust", PART + "dust.z4p", (0, 0, 0)),
            world.child(0, 702, "searchlight", PART + "searchlight.z4p", (380, 0, 20))]


def getaway():
    """A car with wheels and a door on each side; the rifle rides at the left window."""
    root = world.vehicle("Getaway car", MODEL + "getaway.v3o", 28, (440, 180), passengers=3,
                         doors=[(110, "door_l", world.CAR_DOOR, (60, -92, 40), 2),
                                (111, "door_r", world.CAR_DOOR, (60, 92, 40), 2)])
    next(c for c in root.children if c.name == "Children").add(
        world.child(0, 721, "rifle", PART + "rifle.z4p", (40, -80, 90)))
    return root


def wheel_loader():
    return with_clips(world.vehicle("RL", MODEL + "rl.v3o", 100, (500, 220), passengers=1,
                                    doors=[vehicles.crew_door(500, 220)]), LOADER_SEQUENCES)


def loader_transporter():
    """The wheel-loader transporter: its loader rides at mount 0 on the bed, mount 1 at the bed's end and
    mount 2 on the ground behind it; the tailgate is its door of type 3."""
    root = world.vehicle("TRL", MODEL + "trl.v3o", 101, (900, 250), passengers=2,
                         doors=[(110, "tailgate", world.CAR_DOOR, (-450, 0, 60), 3),
                                vehicles.crew_door(900, 250, cid=113)])
    kids = next(c for c in root.children if c.name == "Children")
    for cid, name, pos in ((731, "RL", (0, 0, 120)), (732, "RL1", (-400, 0, 120)), (733, "RL2", (-800, 0, 0))):
        kids.add(world.child(0, cid, name, PART + "mount.z4p", pos))
    return root


def boat_transporter():
    """The fire-boat transporter: as the loader's, its boat at mount 0 on the bed, mount 1 at the bed's end and
    mount 2 behind it on the landing stage."""
    root = world.vehicle("TFMB", MODEL + "tfmb.v3o", 13, (1000, 260), passengers=2,
                         doors=[(110, "tailgate", world.CAR_DOOR, (-500, 0, 60), 3),
                                vehicles.crew_door(1000, 260, cid=113)])
    kids = next(c for c in root.children if c.name == "Children")
    for cid, name, pos in ((761, "FMB", (0, 0, 120)), (762, "FMB1", (-450, 0, 120)), (763, "FMB2", (-900, 0, 0))):
        kids.add(world.child(0, cid, name, PART + "mount.z4p", pos))
    return root


def dozer_model():
    """The loader as the transporter carries it (the slides place it themselves)."""
    return world.vehicle("RL model", MODEL + "rl.v3o", 100, (500, 220), passengers=0)


VEHICLES = {
    "TEC/rl.z4p": wheel_loader(),
    "TEC/trl.z4p": loader_transporter(),
    "TEC/fgr_rb_dozer.z4p": dozer_model(),
    "Police/heli.z4p": craft("Police helicopter", "heli.v3o", 16, heli_children(), wreck=True,
                             clips=HELI_SEQUENCES, doors=world.unit_doors(rear=False)),
    "Ambulance/rescueheli.z4p": craft("Rescue helicopter", "rescueheli.v3o", 22,
                                      [world.child(0, 711, "dust", PART + "dust.z4p", (0, 0, 0))], transports=1,
                                      wreck=True, clips=HELI_SEQUENCES, doors=world.unit_doors()),
    "Gangster/getaway.z4p": getaway(),
    "Fire Department/fmb.z4p": craft("FMB", "fmb.v3o", 12, terrain_class=5, placement=4,
                                     doors=world.unit_doors(rear=False)),
    "Fire Department/fmb_anim.z4p": craft("FMB model", "fmb.v3o", 12, terrain_class=5, passengers=0, placement=4),
    "Fire Department/tfmb.z4p": boat_transporter(),
    "TEC/blf.z4p": pontoon_vehicle(),
    "TEC/fgrb_ponton_super.z4p": pontoon(),
    "Civil/tvheli.z4p": craft("Television helicopter", "tvheli.v3o", 29,
                              [world.child(0, 741, "dust", PART + "dust.z4p", (0, 0, 0))], wreck=True,
                              clips=HELI_SEQUENCES, doors=[vehicles.crew_door(800, 240)]),
    "TEC/bh.z4p": craft("BH", "bh.v3o", 102, [world.child(0, 751, "dust", PART + "dust.z4p", (0, 0, 0)),
                                              world.child(0, 752, "liftarm", PART + "liftarm.z4p", (100, 150, 220))],
                        transports=1, wreck=True, clips=HELI_SEQUENCES,
                        # The side door by the lift arm, which the engineer leaves by.
                        doors=[(753, "door_r", world.CAR_DOOR, (100, 140, 120), 3),
                               vehicles.crew_door(1000, 280, cid=754)]),
}

EMITTERS = {
    "helidust01": gfx.effect(gfx.layer(
        birthrate={"value": 30}, maxparticles={"count": 60}, lifetime={"time": 1.5, "variation": 0.4},
        radius={"x": 200, "y": 200, "z": 0}, shape={"Shape": 1}, speed={"start": 200, "end": 40, "variation": 40},
        direction={"x": 0, "y": 0, "z": 0.3, "vx": 1, "vy": 1, "vz": 0.1},
        size={"start": 80, "startvariation": 20, "end": 220, "endvariation": 40},
        startcolor={"r": 170, "g": 150, "b": 120, "a": 130}, endcolor={"r": 160, "g": 140, "b": 110, "a": 0},
        texname=gfx.tex("smoke"), type={"Type": 1}, blending={"mode": 1})),
    "wheelburst01": gfx.effect(gfx.layer(
        birthrate={"value": 80}, maxparticles={"count": 30}, lifetime={"time": 0.6, "variation": 0.2},
        speed={"start": 300, "end": 50, "variation": 80}, direction={"x": 0, "y": 0, "z": 1, "vx": 1, "vy": 1,
                                                                    "vz": 0.4},
        size={"start": 30, "end": 90}, startcolor={"r": 90, "g": 90, "b": 90, "a": 200},
        endcolor={"r": 60, "g": 60, "b": 60, "a": 0}, texname=gfx.tex("smoke"), type={"Type": 1})),
    "muzzleflash02": gfx.effect(gfx.layer(
        birthrate={"value": 200}, maxparticles={"count": 10}, lifetime={"time": 0.1, "variation": 0.02},
        speed={"start": 200, "end": 50}, direction={"x": 1, "y": 0, "z": 0, "vx": 0.1, "vy": 0.1, "vz": 0.1},
        size={"start": 30, "end": 10}, startcolor={"r": 255, "g": 230, "b": 120, "a": 255},
        endcolor={"r": 255, "g": 120, "b": 0, "a": 0}, texname=gfx.tex("spark"), type={"Type": 1})),
    "watersplash02": gfx.effect(gfx.layer(
        birthrate={"value": 120}, maxparticles={"count": 40}, lifetime={"time": 0.9, "variation": 0.2},
        radius={"x": 60, "y": 60, "z": 0}, shape={"Shape": 1}, speed={"start": 260, "end": 40, "variation": 60},
        direction={"x": 0, "y": 0, "z": 1, "vx": 0.5, "vy": 0.5, "vz": 0.2},
        size={"start": 40, "end": 110}, startcolor={"r": 220, "g": 235, "b": 255, "a": 200},
        endcolor={"r": 200, "g": 220, "b": 255, "a": 0}, texname=gfx.tex("smoke"), type={"Type": 1})),
    "thud03": gfx.effect(gfx.layer(
        birthrate={"value": 60}, maxparticles={"count": 20}, lifetime={"time": 0.8, "variation": 0.2},
        radius={"x": 80, "y": 80, "z": 0}, shape={"Shape": 1}, speed={"start": 120, "end": 20, "variation": 30},
        size={"start": 60, "end": 140}, startcolor={"r": 150, "g": 130, "b": 100, "a": 150},
        endcolor={"r": 140, "g": 120, "b": 90, "a": 0}, texname=gfx.tex("smoke"), type={"Type": 1})),
}


def rope_texture():
    """A light grey strand, opaque along its middle."""
    return gfx.dds_alpha8(8, 32, lambda x, y: 255 if 2 <= x <= 5 else 0)


def main():
    for model, (size, colour, sequences) in CRAFT_MODELS.items():
        if "Models/Vehicles/Craft/" + model in vehicles.CRAFT_BODIES:
            continue  # the vehicles' generator shapes the bodies
        if model in BODY_CLIPS:
            clips = [name for name, _ in BODY_CLIPS[model]]
            text = supers.part_model(size, colour, clips, CRAFT_SHAPES.get(model), rise=0.0) \
                if model in CRAFT_SHAPES else world.make_clip_box(size, colour, clips, rise=0.0)
        else:
            text = supers.part_model(size, colour, sequences, CRAFT_SHAPES.get(model))
        world.write("Models/Vehicles/Craft/" + model, text)
    for path, text in blf_models().items():
        world.write(path, text)
    for path, (size, colour) in STRETCHERS.items():
        world.write(path, world.make_box(size, colour))
    for filename, root in PARTS.items():
        world.write("Prototypes/Vehicles/Craft/" + filename, world.xml_document(root))
    for filename, root in VEHICLES.items():
        world.write("Prototypes/Vehicles/" + filename, world.xml_document(root))
    world.write("Prototypes/Objects/ObjectChildren/fgr_t_strap01.z4p", world.xml_document(strap()))
    for name, text in EMITTERS.items():
        gfx.fx.write(os.path.join(gfx.BASE, "Emitters", name + ".xml"), text)
    gfx.fx.write(os.path.join(gfx.BASE, "Textures", "helirope.dds"), rope_texture())
    rate = audio.RATE
    audio.write("Audio/fx/vehicles/Rotor01.wav",
                audio.wav_bytes(audio.loop_crossfade(audio.rumble(721, 2.0, 0.08, 0.5), rate // 50)))
    audio.write("Audio/fx/vehicles/Thwrotor01.wav",
                audio.wav_bytes(audio.loop_crossfade(audio.rumble(722, 2.0, 0.1, 0.55), rate // 50)))
    audio.write("Audio/fx/vehicles/winch01.wav", audio.wav_bytes(audio.rumble(726, 1.0, 0.05, 0.4)))
    audio.write("Audio/fx/equipment/Shot02.wav", audio.wav_bytes(audio.rumble(723, 0.3, 0.3, 0.9)))
    audio.write("Audio/fx/destruction/tiredamage01.wav", audio.wav_bytes(audio.rumble(724, 0.4, 0.4, 0.9)))
    audio.write("Audio/fx/vehicles/tyresqueal02.wav", audio.wav_bytes(audio.squeal(725, 1.0)))
    # The pontoon vehicle: its crane, the boat's splash and its engine's two loops, a pontoon laid.
    audio.write("Audio/fx/vehicles/crane01.wav", audio.wav_bytes(audio.rumble(727, 1.5, 0.06, 0.45)))
    audio.write("Audio/fx/misc/splashponton.wav", audio.wav_bytes(audio.rumble(728, 0.8, 0.4, 0.8)))
    for seed, name in ((729, "Motorboat01.wav"), (730, "Motorboat02.wav")):
        audio.write("Audio/fx/vehicles/" + name,
                    audio.wav_bytes(audio.loop_crossfade(audio.rumble(seed, 2.0, 0.07, 0.5), rate // 50)))
    audio.write("Audio/fx/vehicles/Thwbridge01.wav", audio.wav_bytes(audio.rumble(731, 0.6, 0.3, 0.85)))


if __name__ == "__main__":
    main()
