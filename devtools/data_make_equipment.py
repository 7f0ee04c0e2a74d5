#!/usr/bin/env python3
"""Writes the models of the equipment the persons carry or lay (Models/Objects/Equipment under data/base,
glTF 2.0, see engine_make_fixtures.py): each piece its own low-poly shape of bevelled boxes and prisms
(data_make_vehicles.Shape), fitted to the box its placement, grip and collision were made for.
data_make_world.py calls write_models(); running this file alone writes the models too.
Run from anywhere: python3 devtools/data_make_equipment.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import engine_make_fixtures as fx  # noqa: E402  (the glTF writer)
import data_make_vehicles as vehicles  # noqa: E402  (the shapes of bevelled boxes and prisms)
from data_make_vehicles import BLACK, CHROME, GLASS, GREY, NAVY, RED, WHITE, YELLOW  # noqa: E402

BASE = os.path.join(HERE, "..", "data", "base")
FOLDER = "Models/Objects/Equipment/"

ORANGE = (0.92, 0.42, 0.06, 1.0)
AMBER = (1.0, 0.62, 0.05, 1.0)
DARK = (0.16, 0.17, 0.19, 1.0)
STEEL = (0.62, 0.64, 0.67, 1.0)
WOOD = (0.55, 0.36, 0.18, 1.0)
HOSE = (0.86, 0.82, 0.68, 1.0)
OLIVE = (0.22, 0.3, 0.2, 1.0)
LEATHER = (0.27, 0.17, 0.1, 1.0)
BRICK = (0.62, 0.3, 0.2, 1.0)
BOTTLE_GREEN = (0.12, 0.42, 0.2, 1.0)
SIGN_BLUE = (0.1, 0.3, 0.72, 1.0)
CASE_GREEN = (0.08, 0.52, 0.3, 1.0)

# The clips the actions start on laid equipment: the jump pads' inflating, landing and packing up, the
# case's lid, the laptop's unfolding and the road block's rolling out.
CLIPS = {"jumppad01.V3O": ["blowup"], "jumppad02.V3O": ["fall", "blownup", "packup"],
         "kvcase.V3O": ["opening", "closing"], "scoutlaptop01.V3O": ["open"], "roadblock.V3O": ["rollout"]}


def extinguisher(s):
    s.prism((0, 0, 1), 6, 2, "z", BLACK, 12)
    s.prism((0, 0, 17), 5.6, 30, "z", RED, 12)
    s.prism((0, 0, 20), 5.7, 7, "z", WHITE, 12)
    s.prism((0, 0, 33), 3.6, 2, "z", RED, 10)
    s.box((-2, -2, 34), (2, 2, 37), BLACK, 0.5)
    s.box((-1, -5, 37), (1, 1.5, 38.2), STEEL)
    s.box((-1, -1, 38), (1, 4, 40), BLACK, 0.4)
    s.box((5, -1, 12), (6, 1, 35), BLACK)
    s.box((4.8, -1.3, 9), (6, 1.3, 12.5), STEEL)


def shears(s):
    s.prism((-5, 0, 5), 4, 26, "x", YELLOW, 10)
    s.box((-25, -2.5, 2), (-18, 2.5, 8), BLACK, 1)
    s.box((-12, -1, 8.5), (0, 1, 10), BLACK)
    for x in (-12, -2):
        s.box((x, -1, 7), (x + 2, 1, 9), BLACK)
    s.prism((9, 0, 5), 2.6, 6, "y", BLACK, 8)
    s.box((9, -2, 5.6), (25, 2, 8.6), STEEL, 1)
    s.box((9, -2, 1.4), (25, 2, 4.4), STEEL, 1)
    s.box((21, -2.3, 4.4), (24, 2.3, 5.6), DARK)


def chainsaw(s):
    s.box((-25, -6, 0), (-3, 6, 11), ORANGE, 2)
    s.box((-20, -6.2, 3), (-8, -5.6, 9), DARK)
    s.box((-22, -1.5, 13), (-8, 1.5, 15), BLACK, 0.5)
    for x in (-22, -10):
        s.box((x, -1.5, 10), (x + 2, 1.5, 14), BLACK)
    s.box((-6, -6, 1), (-4, 6, 13), BLACK, 0.5)
    s.box((-3, -0.8, 3.2), (25, 0.8, 7.8), STEEL, 0.7)
    s.box((-3, -1, 2.5), (25, 1, 3.2), BLACK)
    s.box((-3, -1, 7.8), (25, 1, 8.5), BLACK)


def folded_pad(s):
    s.box((-30, -30, 0), (30, 30, 17), RED, 4)
    s.box((-26, -26, 16), (26, 26, 19), YELLOW, 2)
    for x in (-14, 10):
        s.box((x, -30.3, 0.5), (x + 4, 30.3, 19.3), BLACK)
    s.box((-6, -1, 19), (6, 1, 20.5), BLACK)


def cushion(s):
    s.box((-80, -80, 0), (80, 80, 44), RED, 10)
    s.box((-72, -72, 42), (72, 72, 54), YELLOW, 8)
    for y in (-70, 70):
        s.prism((0, y, 50), 8, 150, "x", RED, 10)
    for x in (-70, 70):
        s.prism((x, 0, 50), 8, 150, "y", RED, 10)
    s.box((-30, -30, 54), (30, 30, 56), WHITE)
    s.box((-18, -18, 55), (18, 18, 57), RED)


def barrier(s):
    for x in (-40, 30):
        s.box((x, -5, 0), (x + 10, 5, 3), DARK, 1)
        s.box((x + 3.5, -1.5, 2), (x + 6.5, 1.5, 30), GREY)
    for i in range(8):
        s.box((-40 + 10 * i, -1, 21), (-30 + 10 * i, 1, 33), RED if i % 2 == 0 else WHITE)
    for x in (-38, 32):
        s.box((x, -2, 33), (x + 6, 2, 39), AMBER, 1)


def traffic_cone(s):
    """A traffic cone: its square black foot and the orange cone in steps narrowing upwards, two white bands."""
    s.box((-20, -20, 0), (20, 20, 4), BLACK, 1.5)
    for k in range(8):
        z = 4 + 8 * k
        colour = WHITE if k in (3, 5) else ORANGE
        s.prism((0, 0, z + 4), 14 - 1.4 * k, 8, "z", colour, 12)


def flash_grenade(s):
    s.prism((0, 0, 3.5), 3, 7, "z", OLIVE, 10)
    s.prism((0, 0, 8), 1.8, 2, "z", GREY, 8)
    s.box((1.4, -0.6, 4), (3, 0.6, 9.4), STEEL)
    s.box((-2.8, -0.3, 8.2), (-1.2, 0.3, 10), CHROME)


def pistol(s):
    s.box((-8, -1.5, 6), (10, 1.5, 9.6), BLACK, 0.5)
    s.box((-8, -1.3, 4.5), (8, 1.3, 6.2), DARK, 0.3)
    s.box((-9, -2, 0), (-3, 2, 6), LEATHER, 0.6)
    s.box((-3, -0.6, 2.4), (1, 0.6, 3.2), BLACK)
    s.box((-2, -0.4, 3), (-1, 0.4, 5), GREY)
    s.box((8, -0.4, 9.6), (9, 0.4, 10), BLACK)


def rifle(s):
    s.box((-40, -2, 1), (-18, 2, 8), WOOD, 1)
    s.box((-40, -2.2, 0.5), (-39, 2.2, 8.5), BLACK)
    s.box((-18, -2, 4), (8, 2, 8), BLACK, 0.7)
    s.box((-18, -1.5, 0), (-13, 1.5, 5), WOOD, 0.5)
    s.box((-6, -1.3, 0.5), (-1, 1.3, 4.5), BLACK)
    s.box((8, -2, 4.5), (22, 2, 7.5), WOOD, 0.7)
    s.prism((31, 0, 6), 0.9, 18, "x", BLACK, 8)
    s.prism((-4, 0, 9), 1.5, 16, "x", DARK, 8)


def hose_length(s):
    s.prism((0, 0, 3), 2.6, 24, "x", HOSE, 10)
    for x in (-13.5, 13.5):
        s.prism((x, 0, 3), 3, 3, "x", CHROME, 10)
        s.box((x - 0.8, -1, 5.2), (x + 0.8, 1, 6), STEEL)
    s.box((-2, -2.8, 0.4), (2, 2.8, 5.6), RED)


def nozzle(s):
    s.prism((-13, 0, 3), 3, 4, "x", CHROME, 10)
    s.prism((-8, 0, 3), 2.2, 6, "x", HOSE, 10)
    s.prism((2, 0, 3), 2.5, 14, "x", STEEL, 10)
    s.prism((12, 0, 3), 1.7, 6, "x", BLACK, 10)
    s.box((-2, -0.6, 4.8), (4, 0.6, 6), RED)
    s.box((-5, -1, 0), (-2, 1, 1.2), BLACK)


def axe(s):
    s.box((-30, -1.2, 5), (20, 1.2, 8), WOOD, 0.5)
    s.box((-30, -1.4, 4.7), (-18, 1.4, 8.3), BLACK, 0.4)
    s.box((18, -1.6, 4), (26, 1.6, 9), RED, 0.5)
    s.box((19, -0.8, 9), (27, 0.8, 15), STEEL, 0.3)
    s.box((26, -0.5, 10), (30, 0.5, 15), CHROME)
    s.box((20, -0.8, 0), (25, 0.8, 4), STEEL, 0.3)


def medical_case(s):
    s.box((-20, -7.5, 0), (20, 7.5, 26), ORANGE, 2)
    s.box((-20.2, -7.7, 18), (20.2, 7.7, 19), DARK)
    s.box((-2, -7.9, 5), (2, 7.9, 16), WHITE)
    s.box((-6.5, -7.9, 8.5), (6.5, 7.9, 12.5), WHITE)
    for x in (-14, 11):
        s.box((x, -8, 17), (x + 3, 8, 21), CHROME)
    s.box((-8, -1.5, 28.5), (8, 1.5, 30), BLACK)
    for x in (-8, 6):
        s.box((x, -1.5, 26), (x + 2, 1.5, 29), BLACK)


def flag(s):
    s.box((-2, -2, 0), (2, 2, 1.5), DARK)
    s.prism((-1.4, 0, 30), 0.6, 57, "z", GREY, 6)
    for i, colour in enumerate((RED, WHITE, RED)):
        s.box((-0.8, -0.3, 46 + 4 * i), (2, 0.3, 50 + 4 * i), colour)


def redirect_sign(s):
    s.box((-1.5, -1, 0), (1.5, 1, 13), BLACK, 0.4)
    s.box((-15, -1.5, 12), (15, 1.5, 30), SIGN_BLUE, 1)
    s.box((-13.5, -1.7, 13.5), (13.5, 1.7, 14.5), WHITE)
    s.box((-9, -2, 19.5), (4, 2, 22.5), WHITE)
    for x, h in ((4, 4.5), (6, 3.0), (8, 1.5)):
        s.box((x, -2, 21 - h), (x + 2, 2, 21 + h), WHITE)


def tool_bag(s):
    s.box((-20, -7.5, 0), (20, 7.5, 22), NAVY, 3)
    s.box((-20.3, -7.8, 0), (20.3, 7.8, 3), BLACK, 1)
    s.box((-20.2, -7.7, 12), (20.2, 7.7, 14), WHITE)
    s.box((-12, -8.2, 4), (12, -7.4, 11), (0.04, 0.08, 0.26, 1.0))
    s.box((-19, -1, 21), (19, 1, 23.5), GREY)
    s.box((-10, -1, 28), (10, 1, 30), BLACK)
    for x in (-10, 8):
        s.box((x, -1, 23), (x + 2, 1, 29), BLACK)


def megaphone(s):
    s.box((-1, -1, 0), (1, 1, 5), BLACK, 0.3)
    s.box((1, -0.6, 2), (2.2, 0.6, 4.5), RED)
    s.prism((0, 0, 7), 2.5, 6, "z", WHITE, 10)
    s.prism((0, 0, 12), 3, 4, "z", WHITE, 10)
    s.prism((0, 0, 15), 3.8, 2, "z", RED, 12)
    s.prism((0, 0, 18.5), 4.6, 5, "z", WHITE, 12)
    s.prism((0, 0, 23), 6, 4, "z", WHITE, 12)
    s.prism((0, 0, 24.6), 5, 1, "z", DARK, 12)


def jackhammer(s):
    s.box((-5, -1.5, 74), (5, 1.5, 78), DARK, 0.7)
    for x in (-6, 6):
        s.prism((x, 0, 76), 2, 4, "x", BLACK, 8)
    s.box((-4, -4, 71), (4, 4, 75), DARK, 1)
    s.prism((0, 0, 54), 5, 34, "z", GREY, 10)
    s.prism((0, 0, 62), 5.2, 3, "z", YELLOW, 10)
    s.box((4, -1, 62), (7.5, 1, 65), YELLOW)
    s.prism((0, 0, 30), 3.5, 14, "z", DARK, 10)
    s.prism((0, 0, 12), 1.2, 22, "z", STEEL, 6)
    s.box((-0.5, -1, 0), (0.5, 1, 2), STEEL)


def bottle(s):
    s.prism((0, 0, 9), 3, 18, "z", BOTTLE_GREEN, 10)
    s.prism((0, 0, 10), 3.1, 5, "z", (0.85, 0.8, 0.65, 1.0), 10)
    s.prism((0, 0, 19), 2, 2, "z", BOTTLE_GREEN, 8)
    s.prism((0, 0, 21.5), 1.1, 3, "z", BOTTLE_GREEN, 8)
    s.box((-1.2, -1.2, 22.5), (1.2, 1.2, 25), (0.9, 0.86, 0.75, 1.0))
    s.box((1, -0.6, 18.5), (1.8, 0.6, 24), (0.9, 0.86, 0.75, 1.0))


def laptop(s):
    s.box((-15, -11, 0), (15, 11, 2), GREY, 0.6)
    s.box((-15, -11, 2), (15, 11, 3.8), DARK, 0.6)
    s.prism((0, 10.4, 2), 0.8, 24, "x", BLACK, 6)
    s.box((-3, -3, 3.8), (3, 3, 4), STEEL)
    s.box((15, -6, 0.5), (15.2, -2, 1.5), BLACK)


def briefcase(s):
    s.box((-20, -6, 0), (20, 6, 26), LEATHER, 1.5)
    s.box((-20.2, -6.2, 19), (20.2, 6.2, 20), BLACK)
    for x in (-13, 10):
        s.box((x, -6.4, 21), (x + 3, 6.4, 24), CHROME)
    s.box((-6, -1.2, 28.5), (6, 1.2, 30), BLACK)
    for x in (-6, 4):
        s.box((x, -1.2, 26), (x + 2, 1.2, 29), BLACK)


def tv_camera(s):
    s.box((-20, -5, 3), (6, 5, 15), DARK, 1.5)
    s.box((-19, 5, 5), (4, 5.3, 13), GREY)
    s.prism((12, 0, 9), 4, 12, "x", BLACK, 12)
    s.prism((19, 0, 9), 3.2, 2, "x", GLASS, 12)
    s.box((-14, -4, 0), (-2, 4, 3), BLACK, 1)
    s.box((-10, -1.5, 18), (4, 1.5, 20), BLACK)
    for x in (-10, 2):
        s.box((x, -1.5, 15), (x + 2, 1.5, 19), BLACK)
    s.box((0, -7.5, 11), (8, -5, 14), BLACK)
    s.prism((8, 2.5, 17), 1, 10, "x", GREY, 6)
    s.box((-20.2, -1, 12), (-20, 1, 14), RED)


def distributor(s):
    s.box((-6, -6, 3), (6, 6, 14), RED, 1.5)
    for x, y in ((-5, -5), (3, -5), (-5, 3), (3, 3)):
        s.box((x, y, 0), (x + 2, y + 2, 3), DARK)
    for centre, axis in (((-8, 0, 8), "x"), ((8, 0, 8), "x"), ((0, -8, 8), "y"), ((0, 8, 8), "y")):
        s.prism(centre, 3.2, 4, axis, CHROME, 10)
    s.box((-5, -1, 16), (5, 1, 17.5), BLACK)
    for x in (-5, 3):
        s.box((x, -1, 14), (x + 2, 1, 17), BLACK)
    s.prism((0, 0, 19), 3, 2, "z", BLACK, 8)


def coupling(s):
    s.prism((0, 0, 6), 5, 10, "x", CHROME, 12)
    s.prism((1, 0, 6), 6, 3, "x", STEEL, 12)
    for z in (0, 10.5):
        s.box((4, -1, z), (6, 1, z + 1.5), STEEL)
    s.prism((-5.5, 0, 6), 3.5, 1, "x", HOSE, 10)


def defibrillator(s):
    s.box((-15, -10, 0), (15, 10, 8), CASE_GREEN, 2)
    s.box((-12, -8, 7.5), (0, 2, 8.6), GLASS)
    s.box((3, -7, 7.5), (6, -4, 9), RED)
    s.box((8, -7, 7.5), (11, -4, 9), WHITE)
    s.box((2, -1, 7.5), (13, 6, 8.8), (0.9, 0.9, 0.88, 1.0))
    s.box((-10, 8, 7.5), (10, 9.5, 10), BLACK)


def stretcher(s):
    for y in (-27, 27):
        s.prism((0, y, 30), 3, 190, "x", CHROME, 8)
        for x in (-98, 98):
            s.prism((x, y, 30), 3.2, 10, "x", BLACK, 8)
    s.box((-88, -24, 28), (88, 24, 36), ORANGE, 4)
    s.box((58, -22, 34), (86, 22, 40), WHITE, 4)
    for x in (-20, 20):
        s.box((x, -25, 35.5), (x + 6, 25, 36.6), BLACK)
    for x in (-80, 76):
        s.box((x, -27, 26), (x + 4, 27, 30), GREY)
        for y in (-25, 21):
            s.box((x, y, 6), (x + 4, y + 4, 27), GREY)
            s.prism((x + 2, y + 2, 3), 3, 3, "y", BLACK, 8)


def brick(s):
    s.box((-6, -4, 0), (6, 4, 5.2), BRICK, 1.2)
    s.box((0.5, -3.6, 4.4), (5, 0, 6), (0.5, 0.25, 0.17, 1.0), 0.6)


# Every piece: file, the box it was made for (x, y, z; centred in x and y, standing on z 0), its shape.
MODELS = [
    ("fireextinguisher.V3O", (12, 12, 40), extinguisher),
    ("jawsoflife.V3O", (50, 10, 10), shears),
    ("chainsaw.V3O", (50, 12, 15), chainsaw),
    ("jumppad01.V3O", (60, 60, 20), folded_pad),
    ("jumppad02.V3O", (160, 160, 60), cushion),
    ("roadblock.V3O", (80, 10, 40), barrier),
    ("trafficcone.V3O", (40, 40, 70), traffic_cone),
    ("flashgrenade.V3O", (6, 6, 10), flash_grenade),
    ("gun.V3O", (20, 4, 10), pistol),
    ("rifle.V3O", (80, 5, 10), rifle),
    ("firehose01.V3O", (30, 6, 6), hose_length),
    ("firehose02.V3O", (30, 6, 6), nozzle),
    ("fireaxe.V3O", (60, 4, 15), axe),
    ("kvcase.V3O", (40, 15, 30), medical_case),
    ("starterflag.V3O", (4, 4, 60), flag),
    ("scoop.v3o", (30, 4, 30), redirect_sign),
    ("thwbag.V3O", (40, 15, 30), tool_bag),
    ("megaphone.V3O", (12, 12, 25), megaphone),
    ("jackhammer.V3O", (15, 15, 80), jackhammer),
    ("bottle.V3O", (6, 6, 25), bottle),
    ("scoutlaptop01.V3O", (30, 22, 4), laptop),
    ("dealerbag.V3O", (40, 12, 30), briefcase),
    ("tvcamera.V3O", (40, 15, 20), tv_camera),
    ("firehose_connector01.V3O", (20, 20, 20), distributor),
    ("firehose_connector02.V3O", (12, 12, 12), coupling),
    ("defib.v3o", (30, 20, 10), defibrillator),
    ("stretcher.v3o", (200, 60, 40), stretcher),
    ("demonstr_brick01.v3o", (12, 8, 6), brick),
]


def shape(make, size):
    """The piece's shape fitted to its box."""
    s = vehicles.Shape()
    make(s)
    return s.fit((-size[0] / 2, -size[1] / 2, 0), (size[0] / 2, size[1] / 2, size[2]))


def gltf(s, node, clips=(), rise=0.5):
    """The glTF text: one node of the name with a primitive per colour. With clips, a morph target raises
    every point by the fraction rise of its height; the even clips play its weight from 0 to 1 and the odd
    ones back, one second each."""
    g = fx.Gltf()
    primitives = []
    for i, (colour, (pos, nrm, uv, idx)) in enumerate(sorted(s.groups.items())):
        mat = g.add_material("Surface%d" % i, colour=list(colour), double_sided=True)
        attrs = {"POSITION": g.accessor(pos, "VEC3", minmax=True, target=34962),
                 "NORMAL": g.accessor(nrm, "VEC3", target=34962),
                 "TEXCOORD_0": g.accessor(uv, "VEC2", target=34962)}
        prim = {"attributes": attrs, "indices": g.accessor(idx, "SCALAR", 5123, target=34963), "mode": 4,
                "material": mat}
        if clips:
            rised = [(0, 0, round(rise * p[2], 3)) for p in pos]
            prim["targets"] = [{"POSITION": g.accessor(rised, "VEC3", minmax=True)}]
        primitives.append(prim)
    g.doc["meshes"].append({"primitives": primitives})
    if clips:
        g.doc["meshes"][0]["weights"] = [0.0]
    index = g.add_node({"name": node, "mesh": 0})
    for i, name in enumerate(clips):
        weights = [0.0, 1.0] if i % 2 == 0 else [1.0, 0.0]
        fx.add_animation(g, name, [(index, "weights", [0, 1.0], weights, "SCALAR")])
    return g.text()


def models():
    """Every model this generator writes: file below data/base -> the glTF text. A piece with clips keeps
    its node "part", the others "box"."""
    out = {}
    for name, size, make in MODELS:
        clips = CLIPS.get(name, [])
        out[FOLDER + name] = gltf(shape(make, size), "part" if clips else "box", clips)
    return out


def write_models(write):
    """Writes every model through write(relative path, data)."""
    for path, text in models().items():
        write(path, text)


def main():
    write_models(lambda relative, data: fx.write(os.path.join(BASE, relative), data))


if __name__ == "__main__":
    main()
