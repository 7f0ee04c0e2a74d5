#!/usr/bin/env python3
"""Writes the vehicles with superstructures under data/base: their part models
(Models/Vehicles/Superstructures/), the part prototypes
(Prototypes/Vehicles/Parts/), the vehicles (roof-cannon truck TLF, type 8;
large-pump truck LPF, 11; water-cannon truck WAW, 18; fire-fighting aircraft
LF, 9; hose-connector truck GTF, 200, with "connector0" to "connector3";
light-mast truck RW, 7, whose "spotlight" plays "Light_on" and "Light_off"
and carries special lights; decontamination truck DekonP, 5; transport
evacuation TransEvac, 400, with its "turbine" and "dummydoor"; the crane truck
BKF, 1, with arm, arm2 to arm4, base and hook and "supports_out" /
"supports_in" on its own model, as the turntable ladder's "dlk_support_out" /
"dlk_support_in") and three crane loads: a beam along x (350 x 80), one across
(80 x 350) and a pallet (250 x 120). The turntable ladder's prototype is
data_make_router.py's, which takes its parts from here.
Run from anywhere: python3 devtools/data_make_superstructures.py
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import data_make_world as world  # noqa: E402  (element trees, models and the prototype writer)
import unit_commands  # noqa: E402  (the commands of the units' trades)
import data_make_vehicles as vehicles  # noqa: E402  (the crew's door and the wheels)

E, F, T = world.E, world.F, world.T

MODEL = "mod:Models/Vehicles/Superstructures/"
PART = "mod:Prototypes/Vehicles/Parts/"

# model file: (size x, y, z, colour)
PART_MODELS = {
    "ladder_base.v3o": ((140, 140, 50), (0.7, 0.1, 0.1, 1.0)),
    "ladder_segment.v3o": ((420, 60, 30), (0.8, 0.8, 0.8, 1.0)),
    "basket.v3o": ((80, 100, 100), (0.8, 0.1, 0.1, 1.0)),
    "cannon.v3o": ((60, 20, 20), (0.6, 0.6, 0.6, 1.0)),
    "connector.v3o": ((20, 20, 20), (0.9, 0.8, 0.1, 1.0)),
    "spotlight.v3o": ((112, 40, 70), (0.9, 0.9, 0.9, 1.0)),  # shaped by mast_model()
    "turbine.v3o": ((80, 80, 80), (0.3, 0.3, 0.3, 1.0)),
    "dummydoor.v3o": ((10, 100, 200), (0.8, 0.8, 0.8, 1.0)),
    "crane_base.v3o": ((150, 150, 80), (0.1, 0.2, 0.7, 1.0)),
    "crane_arm.v3o": ((420, 50, 50), (0.9, 0.7, 0.1, 1.0)),
    "crane_section.v3o": ((100, 40, 40), (0.9, 0.7, 0.1, 1.0)),
    "crane_arm4.v3o": ((80, 30, 30), (0.9, 0.7, 0.1, 1.0)),
    "crane_hook.v3o": ((30, 30, 40), (0.2, 0.2, 0.2, 1.0)),
}

# The fire-fighting aircraft: 28 m long with a 26 m span, so that its flight over the map ends
# beyond the boundary by more than the 1800 it flies on before it turns home (data_make_vehicles.py shapes it).
AIRCRAFT_MODEL = ("lf.v3o", (2800, 2600, 600), (0.9, 0.75, 0.1, 1.0))

LOAD_MODELS = {
    "beam": ((350, 80, 40), (0.6, 0.45, 0.3, 1.0)),
    "beam_across": ((80, 350, 40), (0.6, 0.45, 0.3, 1.0)),
    "pallet": ((250, 120, 30), (0.65, 0.5, 0.35, 1.0)),
}

# The animations a part's model plays (a morph each).
PART_ANIMATIONS = {
    "basket.v3o": ["dlk_basket_up", "dlk_basket_down"],
    "cannon.v3o": ["dlk_basket_up", "dlk_basket_down"],
    "spotlight.v3o": ["Light_on", "Light_off"],
}


# The light mast: folded it stands MAST_FOLDED high on the roof; "Light_on" runs its three tubes out so that the
# lamp head rises by MAST_RISE, "Light_off" brings it back. Its lamps are the special lights at the raised head.
MAST_FOLDED, MAST_RISE = 70, 300
MAST_HEAD = (MAST_FOLDED - 24, MAST_FOLDED)
MAST_LAMPS = [(10, y, MAST_RISE + (MAST_HEAD[0] + MAST_HEAD[1]) // 2) for y in (-42, -16, 16, 42)]


def mast_shape():
    """The mast's parts as (shape, how far each point rises when the mast is out, as a fraction of MAST_RISE)."""
    grey, dark = (0.55, 0.56, 0.58, 1.0), (0.2, 0.2, 0.22, 1.0)
    s = vehicles.Shape()
    rises = []

    def part(rise, make):
        before = {c: len(g[0]) for c, g in s.groups.items()}
        make()
        for colour, group in s.groups.items():
            rises.extend((colour, i, rise) for i in range(before.get(colour, 0), len(group[0])))
    # The mount on the roof, the three tubes nested in it (each rises a third further), the head with its bar.
    part(0.0, lambda: s.box((-20, -20, 0), (20, 20, 14), dark, 3))
    for k, radius in enumerate((9, 7, 5)):
        part((k + 1) / 3.0, lambda r=radius, k=k: s.prism((0, 0, 14 + (MAST_HEAD[0] - 14) / 2), r,
                                                         MAST_HEAD[0] - 14, "z", grey if k % 2 == 0 else vehicles.CHROME,
                                                         8))
    part(1.0, lambda: s.box((-6, -56, MAST_HEAD[0]), (6, 56, MAST_HEAD[0] + 6), dark, 1))
    for _, y, _ in MAST_LAMPS:
        part(1.0, lambda y=y: s.box((-8, y - 11, MAST_HEAD[0] + 2), (6, y + 11, MAST_HEAD[1]), dark, 2))
        part(1.0, lambda y=y: s.box((6, y - 9, MAST_HEAD[0] + 4), (8, y + 9, MAST_HEAD[1] - 2), vehicles.HEADLIGHT))
    return s, {(colour, i): rise for colour, i, rise in rises}


def mast_model():
    """The light mast's glTF: node "part" with a morph target that runs the tubes and the head out; "Light_on"
    plays it out and "Light_off" back, a second each."""
    s, rises = mast_shape()
    g = world.fx.Gltf()
    primitives = []
    for i, (colour, (pos, nrm, uv, idx)) in enumerate(sorted(s.groups.items())):
        mat = g.add_material("Surface%d" % i, colour=list(colour), double_sided=True)
        out = [(0, 0, round(MAST_RISE * rises[(colour, k)], 3)) for k in range(len(pos))]
        primitives.append({"attributes": {"POSITION": g.accessor(pos, "VEC3", minmax=True, target=34962),
                                          "NORMAL": g.accessor(nrm, "VEC3", target=34962),
                                          "TEXCOORD_0": g.accessor(uv, "VEC2", target=34962)},
                           "indices": g.accessor(idx, "SCALAR", 5123, target=34963), "mode": 4, "material": mat,
                           "targets": [{"POSITION": g.accessor(out, "VEC3", minmax=True)}]})
    g.doc["meshes"].append({"primitives": primitives, "weights": [0.0]})
    node = g.add_node({"name": "part", "mesh": 0})
    for i, name in enumerate(PART_ANIMATIONS["spotlight.v3o"]):
        weights = [0.0, 1.0] if i % 2 == 0 else [1.0, 0.0]
        world.fx.add_animation(g, name, [(node, "weights", [0, 1.0], weights, "SCALAR")])
    return g.text()


# The parts' shapes (each fitted to its model's box): bevelled boxes and prisms of data_make_vehicles.Shape.
STEEL, DARK = (0.62, 0.64, 0.67, 1.0), (0.18, 0.18, 0.2, 1.0)
LADDER_RED, CRANE_BLUE, CRANE_YELLOW = (0.78, 0.06, 0.05, 1.0), (0.1, 0.2, 0.7, 1.0), (0.95, 0.72, 0.08, 1.0)


def ladder_base_shape(s):
    """The turntable: a round plate, the housing with the operator's stand and the two brackets of the pivot."""
    s.prism((0, 0, 5), 70, 10, "z", DARK, 16)
    s.box((-55, -45, 10), (40, 45, 34), LADDER_RED, 4)
    s.box((-50, -44.5, 16), (35, 44.5, 20), vehicles.WHITE)
    s.box((40, -30, 10), (68, 30, 30), STEEL, 2)
    for y in (-38, 30):
        s.box((-40, y, 30), (-10, y + 8, 50), LADDER_RED, 2)
    s.prism((-25, 0, 44), 5, 84, "y", STEEL, 8)


def ladder_segment_shape(s):
    """A ladder's section: two rails with their top chords and the rungs between them."""
    for y in (-30, 24):
        s.box((-210, y, 0), (210, y + 6, 12), STEEL, 1.5)
        s.box((-210, y, 24), (210, y + 6, 30), STEEL, 1)
        for x in range(-200, 211, 60):
            s.box((x, y + 1, 12), (x + 4, y + 5, 24), STEEL)
    for x in range(-195, 200, 30):
        s.box((x, -24, 3), (x + 4, 24, 8), vehicles.CHROME)
    s.box((-210, -30.5, 4), (-190, 30.5, 10), LADDER_RED)


def basket_shape(s):
    """The rescue basket: its floor, a solid lower wall in red with a white band, posts and the hand rail."""
    s.box((-40, -50, 0), (40, 50, 6), DARK, 1)
    for lo, hi in (((-40, -50, 6), (-36, 50, 55)), ((36, -50, 6), (40, 50, 55)),
                   ((-40, -50, 6), (40, -46, 55)), ((-40, 46, 6), (40, 50, 55))):
        s.box(lo, hi, LADDER_RED, 1)
    s.box((36.5, -46, 38), (40.5, 46, 46), vehicles.WHITE)
    for x in (-40, 36):
        for y in (-50, 46):
            s.box((x, y, 55), (x + 4, y + 4, 96), STEEL)
    for lo, hi in (((-40, -50, 96), (40, -46, 100)), ((-40, 46, 96), (40, 50, 100)),
                   ((-40, -50, 96), (-36, 50, 100)), ((36, -50, 96), (40, 50, 100))):
        s.box(lo, hi, vehicles.CHROME)


def cannon_shape(s):
    """A water cannon: its swivel, the barrel and the nozzle's tip."""
    s.box((-30, -10, 0), (-14, 10, 10), DARK, 2)
    s.prism((-22, 0, 12), 6, 10, "z", STEEL, 10)
    s.prism((4, 0, 14), 4.5, 44, "x", STEEL, 10)
    s.prism((27, 0, 14), 6, 6, "x", vehicles.CHROME, 10)
    s.box((-26, -2, 14), (-18, 2, 20), LADDER_RED)


def connector_shape(s):
    """A hose distributor: its body on feet, the inlet and two outlets with their couplings."""
    s.prism((0, 0, 10), 5, 14, "z", CRANE_YELLOW, 10)
    s.box((-8, -8, 0), (8, 8, 3), DARK, 1)
    for angle in (0, 2.2, 4.1):
        x, y = 7 * math.cos(angle), 7 * math.sin(angle)
        s.prism((x, y, 9), 2.4, 3, "x" if abs(x) > abs(y) else "y", vehicles.CHROME, 8)
    s.box((-2, -2, 17), (2, 2, 20), LADDER_RED)


def turbine_shape(s):
    """The turbine on the transport's roof: its round housing, the fan's hub and blades, the stand."""
    s.prism((0, 0, 48), 32, 60, "x", DARK, 16)
    s.prism((0, 0, 48), 27, 61, "x", (0.32, 0.33, 0.35, 1.0), 16)
    s.prism((31, 0, 48), 8, 4, "x", STEEL, 10)
    for k in range(6):
        a = k * math.pi / 3
        s.box((30, -3 + 14 * math.cos(a), 45 + 14 * math.sin(a)), (32, 3 + 14 * math.cos(a), 51 + 14 * math.sin(a)),
              STEEL)
    s.box((-25, -20, 0), (25, 20, 16), DARK, 3)


def dummydoor_shape(s):
    """A rear door: its white panel, a window and the handle."""
    s.box((-5, -50, 0), (5, 50, 200), vehicles.WHITE, 2)
    s.box((4.5, -36, 120), (5.5, 36, 180), vehicles.GLASS)
    s.box((4.5, -50, 80), (5.5, 50, 92), vehicles.RED)
    s.box((5, 30, 100), (7, 42, 104), DARK)


def crane_base_shape(s):
    """The crane's turntable with the operator's cab and the boom's pivot."""
    s.prism((0, 0, 6), 74, 12, "z", DARK, 16)
    s.box((-70, -60, 12), (50, 60, 50), CRANE_BLUE, 4)
    s.box((10, -75, 12), (70, -30, 80), CRANE_BLUE, 4)
    s.box((66, -72, 40), (70.5, -34, 74), vehicles.GLASS)
    s.box((12, -75.5, 40), (64, -74, 74), vehicles.GLASS)
    for y in (-28, 18):
        s.box((-50, y, 50), (-10, y + 10, 75), CRANE_YELLOW, 2)
    s.prism((-30, 0, 66), 6, 60, "y", STEEL, 8)


def boom_shape(s, length, width, height, holes=3):
    """A telescopic boom section: its yellow box with darker edges and the guide blocks at its end."""
    s.box((-length / 2, -width / 2, 0), (length / 2, width / 2, height), CRANE_YELLOW, min(width, height) * 0.12)
    s.box((length / 2 - 10, -width / 2 - 1, 2), (length / 2, width / 2 + 1, height - 2), DARK)
    for k in range(holes):
        x = -length / 2 + (k + 1) * length / (holes + 1)
        s.box((x - 4, -width / 2 - 0.5, height * 0.3), (x + 4, width / 2 + 0.5, height * 0.7), DARK)


def crane_arm_shape(s):
    boom_shape(s, 420, 50, 50, 4)
    s.prism((-200, 0, 25), 10, 54, "y", STEEL, 10)


def crane_section_shape(s):
    boom_shape(s, 100, 40, 40, 1)


def crane_arm4_shape(s):
    """The boom's tip with the rope's pulley."""
    boom_shape(s, 60, 30, 30, 0)
    s.prism((32, 0, 15), 12, 10, "y", STEEL, 12)
    s.prism((32, 0, 15), 4, 30, "y", DARK, 8)


def crane_hook_shape(s):
    """The hook's block with its pulley and the hook beneath."""
    s.box((-12, -8, 18), (12, 8, 40), CRANE_YELLOW, 2)
    s.prism((0, 0, 32), 7, 17, "y", STEEL, 10)
    s.box((-2, -2, 10), (2, 2, 18), STEEL)
    s.box((-2, -2, 0), (8, 2, 4), STEEL)
    s.box((6, -2, 2), (10, 2, 10), STEEL)
    s.box((-6, -2, 2), (-2, 2, 12), STEEL)


PART_SHAPES = {"ladder_base.v3o": ladder_base_shape, "ladder_segment.v3o": ladder_segment_shape,
               "basket.v3o": basket_shape, "cannon.v3o": cannon_shape, "connector.v3o": connector_shape,
               "turbine.v3o": turbine_shape, "dummydoor.v3o": dummydoor_shape, "crane_base.v3o": crane_base_shape,
               "crane_arm.v3o": crane_arm_shape, "crane_section.v3o": crane_section_shape,
               "crane_arm4.v3o": crane_arm4_shape, "crane_hook.v3o": crane_hook_shape}


def part_model(size, colour, sequences, make=None, rise=0.5):
    """A part's model in its box: its shape (make) or a box of the colour; with sequences, clips of a morph that
    raises its top by the fraction rise of its height and back."""
    if make is None:
        if not sequences:
            return world.make_box(size, colour)
        return world.make_clip_box(size, colour, sequences)
    s = vehicles.Shape()
    make(s)
    s.fit((-size[0] / 2, -size[1] / 2, 0), (size[0] / 2, size[1] / 2, size[2]))
    return world.equipment.gltf(s, "part" if sequences else "box", sequences or (), rise)


def part(name, model, animations=(), lights=()):
    root = world.prototype(name, MODEL + model, placement=0)
    return world.base_children(root, animations=[(a, 0, 1.0) for a in animations], lights=lights)


PARTS = {
    "ladder_base.z4p": part("Ladder base", "ladder_base.v3o"),
    "ladder_segment.z4p": part("Ladder segment", "ladder_segment.v3o"),
    "basket.z4p": part("Basket", "basket.v3o", PART_ANIMATIONS["basket.v3o"]),
    "basket_cannon.z4p": part("Basket cannon", "cannon.v3o", PART_ANIMATIONS["cannon.v3o"]),
    "cannon.z4p": part("Roof cannon", "cannon.v3o"),
    "connector.z4p": part("Hose connector", "connector.v3o"),
    "spotlight.z4p": part("Light mast", "spotlight.v3o", PART_ANIMATIONS["spotlight.v3o"],
                          lights=[world.light(1 + i, 4, at, 0xfffff4dc, corona=160) for i, at in enumerate(MAST_LAMPS)]),
    "turbine.z4p": part("Turbine", "turbine.v3o"),
    "dummydoor.z4p": part("Dummy door", "dummydoor.v3o"),
    "crane_base.z4p": part("Crane base", "crane_base.v3o"),
    "crane_arm.z4p": part("Crane arm", "crane_arm.v3o"),
    "crane_section.z4p": part("Crane section", "crane_section.v3o"),
    "crane_arm4.z4p": part("Crane tip", "crane_arm4.v3o"),
    "crane_hook.z4p": part("Crane hook", "crane_hook.v3o"),
}


def parts(*entries):
    """Plain children: (id, name, part file, position)."""
    return [world.child(0, cid, name, PART + filename, pos) for cid, name, filename, pos in entries]


def vehicle(name, task_type, children=(), animations=(), lights=(), passengers=2, transports=0, terrain_class=2,
            model="mod:Models/Vehicles/Civil/car.v3o", doors=True):
    root = world.prototype(name, model, placement=4,
                           terrain=("Road", "Road", "Road"), terrain_class=terrain_class)
    world.base_children(root, children=children, animations=[(a, 0, 1.0) for a in animations],
                        commands=unit_commands.vehicle_commands(task_type), lights=lights)
    root.attrs += [("Sound", 1), ("Gender", 1), ("TaskType", task_type), ("Material", "Car"), ("Driver", ""),
                   ("ResistanceShot", F(0.5)), ("NumPassengers", passengers), ("NumTransports", transports),
                   ("SmokeLevelDuration", F(2.0))]
    # Four wheels on the ground; the crew's door, the equipment locker and the rear door (the aircraft the
    # crew's door alone).
    if terrain_class != 8:
        vehicles.add_wheels(root, 440, 180)
    world.add_doors(root, world.unit_doors() if doors else [vehicles.crew_door(440, 180)])
    return root


def ladder_children():
    """The turntable ladder's seven parts: turntable, four segments stepping 10 along and up, basket and cannon."""
    return parts((401, "base", "ladder_base.z4p", (-150, 0, 150)),
                 (402, "l1", "ladder_segment.z4p", (-200, 0, 200)),
                 (403, "l2", "ladder_segment.z4p", (-190, 0, 210)),
                 (404, "l3", "ladder_segment.z4p", (-180, 0, 220)),
                 (405, "l4", "ladder_segment.z4p", (-170, 0, 230)),
                 (406, "basket", "basket.z4p", (270, 0, 230)),
                 (407, "cannon", "basket_cannon.z4p", (290, 10, 260)))


# The turntable ladder's and the crane truck's own models: the car's body with the supports' clips, which
# the vehicle plays itself (the basket's are its parts'); the body keeps its shape while they run.
LADDER_ANIMATIONS = ["dlk_support_out", "dlk_support_in"]
CRANE_ANIMATIONS = ["supports_out", "supports_in"]
# data_make_vehicles.py writes both models ("dlk.v3o", "bkf.v3o") and those of the vehicles below.
SQUAD = "mod:Models/Vehicles/"


def crane():
    """The crane truck: the turntable behind the cab, the boom of 420 hinged 60 above it, sections of 100, 100
    and 80 nested in it and the hook at the boom's end, 60 below it (maximum extension 232)."""
    return vehicle("BKF", 1, parts((501, "base", "crane_base.z4p", (-100, 0, 140)),
                                   (502, "arm", "crane_arm.z4p", (-100, 0, 200)),
                                   (503, "arm2", "crane_section.z4p", (-60, 0, 200)),
                                   (504, "arm3", "crane_section.z4p", (-40, 0, 200)),
                                   (505, "arm4", "crane_arm4.z4p", (-20, 0, 200)),
                                   (506, "hook", "crane_hook.z4p", (320, 0, 140))),
                   animations=CRANE_ANIMATIONS, model=MODEL + "bkf.v3o")


VEHICLES = {
    "Fire Department/tlf.z4p": vehicle("TLF", 8, parts((601, "cannon", "cannon.z4p", (60, 0, 150))),
                                       model=SQUAD + "Fire Department/tlf.v3o"),
    "Fire Department/lpf.z4p": vehicle("LPF", 11, parts((611, "cannon", "cannon.z4p", (60, 0, 150))),
                                       model=SQUAD + "Fire Department/lpf.v3o"),
    "Fire Department/lf.z4p": vehicle("LF", 9, terrain_class=8, model=MODEL + AIRCRAFT_MODEL[0], doors=False),
    "Fire Department/gtf.z4p": vehicle("GTF", 200, parts(*[(621 + i, "connector%d" % i, "connector.z4p",
                                                            (-150 + 100 * (i // 2), 100 if i % 2 else -100, 40))
                                                           for i in range(4)]),
                                       model=SQUAD + "Fire Department/gtf.v3o"),
    "Fire Department/rw.z4p": vehicle("RW", 7, parts((631, "spotlight", "spotlight.z4p", (-120, 0, 140))),
                                      lights=[world.light(1, 4, (0, 0, 160), 0xffffffee)],
                                      model=SQUAD + "Fire Department/rw.v3o"),
    "Fire Department/dekonp.z4p": vehicle("DekonP", 5, passengers=6, transports=6,
                                          model=SQUAD + "Fire Department/dekonp.v3o"),
    "Police/waw.z4p": vehicle("WAW", 18, parts((641, "cannon", "cannon.z4p", (80, 0, 150))),
                              model=SQUAD + "Police/waw.v3o"),
    "Ambulance/transevac.z4p": vehicle("TransEvac", 400, parts((651, "turbine", "turbine.z4p", (-100, 0, 150)),
                                                               (652, "dummydoor", "dummydoor.z4p", (-210, 0, 0))),
                                       passengers=20, terrain_class=8, doors=False,
                                       model=SQUAD + "Ambulance/transevac.v3o"),
    "THW/bkf.z4p": crane(),
}


def load(name, model):
    root = world.prototype(name, "mod:Models/Objects/Misc/%s.v3o" % model, flags=32)
    return world.base_children(root)


def main():
    for model, (size, colour) in PART_MODELS.items():
        text = mast_model() if model == "spotlight.v3o" else part_model(size, colour, PART_ANIMATIONS.get(model),
                                                                         PART_SHAPES.get(model))
        world.write("Models/Vehicles/Superstructures/" + model, text)
    for model, (size, colour) in LOAD_MODELS.items():
        world.write("Models/Objects/Misc/%s.v3o" % model, world.make_box(size, colour))
    for filename, root in PARTS.items():
        world.write("Prototypes/Vehicles/Parts/" + filename, world.xml_document(root))
    for filename, root in VEHICLES.items():
        world.write("Prototypes/Vehicles/" + filename, world.xml_document(root))
    for name, model in (("Beam", "beam"), ("Beam across", "beam_across"), ("Pallet", "pallet")):
        world.write("Prototypes/Objects/Misc/%s.z4p" % model, world.xml_document(load(name, model)))


if __name__ == "__main__":
    main()
