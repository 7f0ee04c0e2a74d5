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


def part_model(size, colour, sequences):
    if not sequences:
        return world.make_box(size, colour)
    return world.make_clip_box(size, colour, sequences)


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
        text = mast_model() if model == "spotlight.v3o" else part_model(size, colour, PART_ANIMATIONS.get(model))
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
