#!/usr/bin/env python3
"""Writes the town's greenery and street furniture under data/base (models as glTF 2.0, see
engine_make_fixtures.py; prototypes as XML): three tree species (broadleaf, conifer, birch), a round bush
and a hedge, each with its half-burnt ("_hbrnd") and burnt-out ("_fbrnd") body, which their prototypes
name; a street lamp whose lantern glows at night and lights a pool of pavement below it; a road sign
without words, a bus stop shelter, a bench, a litter bin and a post box.

None of them has fire children: fire events do not choose them, and a fire does not spread to them.
Every model's box is centred on its origin in x and y and stands on z = 0; FURNITURE gives its size, which
the maps' generator writes as the placed objects' boxes (data_make_freeplay.py places them).
Run from anywhere: python3 devtools/data_make_streetfurniture.py
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import data_make_vehicles as vehicles  # noqa: E402  (bevelled boxes and prisms)

BARK = (0.36, 0.26, 0.17, 1.0)
BARK_DARK = (0.28, 0.2, 0.13, 1.0)
BIRCH_BARK = (0.9, 0.89, 0.84, 1.0)
BIRCH_MARK = (0.16, 0.15, 0.14, 1.0)
LEAF = (0.3, 0.52, 0.2, 1.0)
LEAF_DARK = (0.22, 0.42, 0.16, 1.0)
NEEDLE = (0.13, 0.33, 0.18, 1.0)
NEEDLE_DARK = (0.1, 0.26, 0.14, 1.0)
BIRCH_LEAF = (0.47, 0.63, 0.26, 1.0)
HEDGE = (0.2, 0.42, 0.17, 1.0)
HEDGE_TOP = (0.27, 0.5, 0.2, 1.0)
SCORCHED = (0.3, 0.24, 0.14, 1.0)      # leaves a fire has browned
SCORCHED_DARK = (0.22, 0.18, 0.11, 1.0)
CHAR = (0.09, 0.08, 0.07, 1.0)
CHAR_GREY = (0.18, 0.17, 0.16, 1.0)
POLE = (0.3, 0.32, 0.34, 1.0)
POLE_DARK = (0.2, 0.21, 0.23, 1.0)
LANTERN = (0.97, 0.94, 0.8, 1.0)
SIGN_RED = (0.8, 0.1, 0.08, 1.0)
SIGN_BLUE = (0.12, 0.3, 0.7, 1.0)
SIGN_WHITE = (0.95, 0.95, 0.93, 1.0)
GLASS = (0.55, 0.66, 0.72, 1.0)
SHELTER = (0.42, 0.45, 0.48, 1.0)
SLAT = (0.55, 0.38, 0.22, 1.0)
IRON = (0.16, 0.17, 0.18, 1.0)
BIN_GREEN = (0.2, 0.38, 0.26, 1.0)
POST_YELLOW = (0.95, 0.75, 0.1, 1.0)


def crown(s, layers, colours, x=0.0, y=0.0, sides=12):
    """A crown of stacked prisms about the upright axis: each layer (z0, z1, radius)."""
    for k, (z0, z1, r) in enumerate(layers):
        s.prism((x, y, (z0 + z1) / 2), r, z1 - z0, "z", colours[k % len(colours)], sides=sides)


def trunk(s, radius, height, colour, sides=8):
    s.prism((0, 0, height / 2), radius, height, "z", colour, sides=sides)


def branches(s, z, reach, colour, count=4, thick=8):
    """Bare branches at the height z, reaching out along the axes."""
    for k in range(count):
        dx, dy = [(1, 0), (0, 1), (-1, 0), (0, -1)][k % 4]
        lo = (min(0, dx * reach) - thick, min(0, dy * reach) - thick, z + 30 * (k % 2))
        hi = (max(0, dx * reach) + thick, max(0, dy * reach) + thick, z + 30 * (k % 2) + thick * 2)
        s.box(lo, hi, colour, bevel=2)


def broadleaf(state):
    s = vehicles.Shape()
    if state == "fbrnd":
        trunk(s, 17, 420, CHAR)
        branches(s, 260, 110, CHAR)
        branches(s, 360, 70, CHAR_GREY, count=2)
        return s
    trunk(s, 18, 300, BARK_DARK if state == "hbrnd" else BARK)
    if state == "hbrnd":
        branches(s, 280, 120, CHAR)
        crown(s, [(320, 420, 130), (420, 500, 100)], [SCORCHED, SCORCHED_DARK], sides=10)
        return s
    crown(s, [(220, 300, 140), (300, 420, 190), (420, 500, 155), (500, 540, 90)], [LEAF, LEAF_DARK])
    # Lumps that break the outline.
    for x, y, z in ((110, 60, 380), (-100, -80, 350), (-40, 120, 460), (60, -110, 430)):
        s.box((x - 55, y - 55, z - 45), (x + 55, y + 55, z + 45), LEAF_DARK if x > 0 else LEAF, bevel=18)
    return s


def conifer(state):
    s = vehicles.Shape()
    tiers = [(90, 210, 170), (190, 310, 135), (290, 410, 100), (390, 490, 65), (470, 560, 30)]
    if state == "fbrnd":
        trunk(s, 14, 520, CHAR)
        for z, reach in ((160, 90), (280, 70), (390, 45)):
            branches(s, z, reach, CHAR, thick=6)
        return s
    trunk(s, 14, 160, BARK_DARK if state == "hbrnd" else BARK)
    if state == "hbrnd":
        crown(s, [(z0, z1, r * 0.8) for z0, z1, r in tiers[1:]], [SCORCHED_DARK, SCORCHED], sides=8)
        branches(s, 120, 110, CHAR, thick=6)
        return s
    crown(s, tiers, [NEEDLE, NEEDLE_DARK], sides=10)
    return s


def birch(state):
    s = vehicles.Shape()
    bark = CHAR if state == "fbrnd" else BIRCH_BARK
    trunk(s, 11, 480 if state == "fbrnd" else 360, bark, sides=6)
    if state != "fbrnd":
        for z in (60, 140, 230, 300):
            s.box((-12, -3, z), (12, 3, z + 10), BIRCH_MARK)
    if state == "fbrnd":
        branches(s, 300, 70, CHAR, thick=5)
        return s
    if state == "hbrnd":
        crown(s, [(320, 430, 80), (430, 500, 55)], [SCORCHED, SCORCHED_DARK], sides=8)
        return s
    crown(s, [(230, 330, 95), (330, 450, 115), (450, 540, 80), (540, 580, 40)], [BIRCH_LEAF, LEAF])
    return s


def bush(state):
    s = vehicles.Shape()
    if state == "fbrnd":
        branches(s, 5, 55, CHAR, count=4, thick=5)
        s.prism((0, 0, 20), 30, 40, "z", CHAR_GREY, sides=6)
        return s
    colours = [SCORCHED, SCORCHED_DARK] if state == "hbrnd" else [LEAF_DARK, LEAF]
    crown(s, [(0, 40, 70), (40, 85, 90), (85, 110, 60)], colours, sides=10)
    return s


def hedge(state):
    s = vehicles.Shape()
    if state == "fbrnd":
        for x in (-120, -40, 40, 120):
            s.box((x - 6, -6, 0), (x + 6, 6, 70), CHAR, bevel=2)
        s.box((-150, -20, 0), (150, 20, 15), CHAR_GREY, bevel=4)
        return s
    side, top = (SCORCHED_DARK, SCORCHED) if state == "hbrnd" else (HEDGE, HEDGE_TOP)
    s.box((-150, -30, 0), (150, 30, 95), side, bevel=10)
    s.box((-146, -27, 90), (146, 27, 110), top, bevel=10)
    return s


def street_lamp(state=""):
    """A post lamp: a foot, a slender pole and a lantern under a cap (the light sits in the lantern)."""
    s = vehicles.Shape()
    s.prism((0, 0, 20), 14, 40, "z", POLE_DARK, sides=8)
    s.prism((0, 0, 220), 6, 360, "z", POLE, sides=8)
    s.box((-16, -16, 400), (16, 16, 450), LANTERN, bevel=3)
    s.box((-20, -20, 450), (20, 20, 462), POLE_DARK, bevel=3)
    s.prism((0, 0, 466), 6, 8, "z", POLE_DARK, sides=6)
    return s


def road_sign(state=""):
    """A round sign on a post: a red rim, a white face and a blue bar across it."""
    s = vehicles.Shape()
    s.prism((0, 0, 120), 4, 240, "z", POLE, sides=6)
    s.prism((0, 5, 230), 38, 4, "y", SIGN_RED, sides=16)
    s.prism((0, 7.5, 230), 30, 1, "y", SIGN_WHITE, sides=16)
    s.box((-22, 7.9, 223), (22, 8.4, 237), SIGN_BLUE)
    return s


def bus_stop(state=""):
    """A shelter open to the kerb: two posts, a glass back wall and side panes, a roof, a bench and a
    timetable board without writing."""
    s = vehicles.Shape()
    for x in (-145, 145):
        s.box((x - 5, 45, 0), (x + 5, 55, 240), SHELTER, bevel=1)
        s.box((x - 2, -30, 10), (x + 2, 52, 220), GLASS)
    s.box((-140, 50, 10), (140, 54, 220), GLASS)
    s.box((-150, -60, 240), (150, 60, 250), SHELTER, bevel=3)
    s.box((-100, 20, 40), (100, 48, 46), SLAT, bevel=1)
    s.box((60, 44, 110), (120, 49, 190), SIGN_WHITE)
    return s


def bench(state=""):
    s = vehicles.Shape()
    for x in (-75, 75):
        s.box((x - 4, -30, 0), (x + 4, 30, 42), IRON, bevel=1)
        s.box((x - 4, 22, 42), (x + 4, 30, 80), IRON, bevel=1)
    for k in range(3):
        s.box((-90, -28 + 17 * k, 42), (90, -16 + 17 * k, 46), SLAT, bevel=1)
    for k in range(2):
        s.box((-90, 24, 52 + 14 * k), (90, 30, 62 + 14 * k), SLAT, bevel=1)
    return s


def litter_bin(state=""):
    s = vehicles.Shape()
    s.prism((0, 0, 45), 4, 90, "z", POLE, sides=6)
    s.prism((0, 0, 60), 22, 50, "z", BIN_GREEN, sides=10)
    s.prism((0, 0, 87), 23, 6, "z", POLE_DARK, sides=10)
    return s


def post_box(state=""):
    s = vehicles.Shape()
    s.prism((0, 0, 35), 5, 70, "z", POLE, sides=6)
    s.box((-22, -16, 70), (22, 16, 125), POST_YELLOW, bevel=4)
    s.box((-14, -16.5, 112), (14, -15.5, 116), IRON)
    return s


# file stem: (folder, prototype name, builder, size (x, y, z), burns)
FURNITURE = {
    "broadleaf01": ("Trees", "Broadleaf tree", broadleaf, (380, 380, 540), True),
    "conifer01": ("Trees", "Conifer", conifer, (340, 340, 560), True),
    "birch01": ("Trees", "Birch", birch, (230, 230, 580), True),
    "bush02": ("Bushes", "Round bush", bush, (180, 180, 110), True),
    "hedge01": ("Bushes", "Hedge", hedge, (300, 60, 110), True),
    "streetlamp01": ("Street", "Street lamp", street_lamp, (40, 40, 470), False),
    "roadsign01": ("Street", "Road sign", road_sign, (76, 18, 268), False),
    "busstop01": ("Street", "Bus stop", bus_stop, (300, 120, 250), False),
    "bench01": ("Street", "Bench", bench, (180, 60, 80), False),
    "litterbin01": ("Street", "Litter bin", litter_bin, (46, 46, 90), False),
    "postbox01": ("Street", "Post box", post_box, (44, 33, 125), False),
}
BURNT_STATES = ("hbrnd", "fbrnd")


def model_path(stem, state=""):
    return "Models/Objects/%s/%s%s.v3o" % (FURNITURE[stem][0], stem, "_" + state if state else "")


def prototype_path(stem):
    return "Prototypes/Objects/%s/%s.z4p" % (FURNITURE[stem][0], stem)


def shape(stem, state=""):
    """The body in the state; a day body fills its box exactly, a burnt one stays inside it."""
    _, _, build, size, _ = FURNITURE[stem]
    s = build(state)
    lo, hi = (-size[0] / 2, -size[1] / 2, 0), (size[0] / 2, size[1] / 2, size[2])
    if not state:
        return s.fit(lo, hi)
    points = [p for g in s.groups.values() for p in g[0]]
    assert all(lo[k] - 0.5 <= p[k] <= hi[k] + 0.5 for p in points for k in range(3)), (stem, state)
    return s


def gltf(s):
    """The glTF text; the lantern's glass glows a little (an emissive colour)."""
    doc = json.loads(s.gltf(node="body"))
    for mat in doc.get("materials", []):
        if mat["pbrMetallicRoughness"].get("baseColorFactor") == list(LANTERN):
            mat["emissiveFactor"] = [0.35, 0.3, 0.2]
    return json.dumps(doc, indent=1, sort_keys=True) + "\n"


def models():
    """Every model this generator writes: file below data/base -> the glTF text."""
    out = {}
    for stem, (_, _, _, _, burns) in FURNITURE.items():
        out[model_path(stem)] = gltf(shape(stem))
        if burns:
            for state in BURNT_STATES:
                out[model_path(stem, state)] = gltf(shape(stem, state))
    return out


LAMP_COLOUR = 0xffffe6b0


def lamp_lights(world):
    """The lantern's glow (a corona) and the pool of light it casts on the pavement, both at night only."""
    glow = world.light(1, 0, (0, 0, 425), LAMP_COLOUR, corona=72)
    pool_points = [(-180, -180, 2), (180, -180, 2), (180, 180, 2), (-180, 180, 2)]
    pool = world.light(2, 0, (0, 0, 0), LAMP_COLOUR, polygon=pool_points)
    pool.attrs = [(k, 0 if k in ("radiate", "corona", "billboard") else v) for k, v in pool.attrs]
    return [world.night_only(glow), world.night_only(pool)]


def prototypes(world):
    """(file below data/base, prototype root) of every piece, in the element trees of world (data_make_world)."""
    out = []
    for stem, (folder, name, _, _, burns) in FURNITURE.items():
        half = "mod:" + model_path(stem, "hbrnd") if burns else ""
        full = "mod:" + model_path(stem, "fbrnd") if burns else ""
        terrain = ("Sidewalk",) * 3 if folder == "Street" else ("Barricade",) * 3
        root = world.prototype(name, "mod:" + model_path(stem), placement=0, terrain=terrain, half=half, full=full)
        out.append((prototype_path(stem), world.base_children(root, lights=lamp_lights(world)
                                                              if stem == "streetlamp01" else ())))
    return out


def main():
    import data_make_world as world  # the writer and the element trees
    for path, text in models().items():
        world.write(path, text)
    for path, root in prototypes(world):
        world.write(path, world.xml_document(root))
    for stem in FURNITURE:
        print("%-13s %s" % (stem, " ".join("%5d" % shape(stem, state).triangles()
                                           for state in ("",) + (BURNT_STATES if FURNITURE[stem][4] else ()))))


if __name__ == "__main__":
    main()
