#!/usr/bin/env python3
"""The persons' low-poly bodies for devtools/data_make_world.py: head, neck, torso, arms, hands, legs
and feet (and the service's helmet, cap, bands or breathing set) as skinned parts over the persons'
skeleton, one part list per colour. Engine units, Z up, the person faces +Y.
Not run on its own: data_make_world.py calls body_parts() for every person model it writes.
"""
import math

SIDES = 8  # the limbs' and the torso's cross-section

# The colours of a kind: jacket, trousers, skin, hair or headgear, boots, bands (None: no bands), and
# the headgear ("hair", "helmet", "cap", "hood") with the breathing set on the back or not.
SKIN = (0.86, 0.68, 0.55, 1.0)
BOOTS = (0.12, 0.1, 0.09, 1.0)
REFLECTIVE = (0.95, 0.85, 0.1, 1.0)
KINDS = {
    "firefighter": dict(jacket=(0.1, 0.14, 0.32, 1.0), trousers=(0.09, 0.12, 0.28, 1.0), head=(0.95, 0.95, 0.92, 1.0),
                        bands=REFLECTIVE, headgear="helmet", tank=True),
    "paramedic": dict(jacket=(0.92, 0.35, 0.08, 1.0), trousers=(0.2, 0.2, 0.25, 1.0), head=(0.3, 0.2, 0.12, 1.0),
                      bands=REFLECTIVE, headgear="hair"),
    "doctor": dict(jacket=(0.8, 0.1, 0.08, 1.0), trousers=(0.9, 0.9, 0.9, 1.0), head=(0.55, 0.55, 0.55, 1.0),
                   bands=REFLECTIVE, headgear="hair"),
    "police": dict(jacket=(0.12, 0.32, 0.18, 1.0), trousers=(0.85, 0.85, 0.8, 1.0), head=(0.1, 0.25, 0.14, 1.0),
                   bands=None, headgear="cap"),
    "engineer": dict(jacket=(0.12, 0.22, 0.62, 1.0), trousers=(0.12, 0.22, 0.62, 1.0), head=(0.95, 0.95, 0.95, 1.0),
                     bands=(0.9, 0.9, 0.9, 1.0), headgear="helmet"),
    "diver": dict(jacket=(0.06, 0.06, 0.07, 1.0), trousers=(0.06, 0.06, 0.07, 1.0), head=(0.06, 0.06, 0.07, 1.0),
                  bands=(0.9, 0.45, 0.05, 1.0), headgear="hood", boots=(0.06, 0.06, 0.07, 1.0)),
    "gangster": dict(jacket=(0.14, 0.12, 0.15, 1.0), trousers=(0.1, 0.1, 0.12, 1.0), head=(0.1, 0.08, 0.06, 1.0),
                     bands=None, headgear="hair"),
    "civilian": dict(jacket=(0.55, 0.42, 0.3, 1.0), trousers=(0.3, 0.32, 0.4, 1.0), head=(0.35, 0.22, 0.12, 1.0),
                     bands=None, headgear="hair"),
}

# The passers-by, each prototype its own look: shirts, pullovers, jackets and coats, dresses and skirts
# (a skirt or coat colour over the legs), short or long hair, grey for the older ones, a shirt front under
# a suit, the workers' helmet, vest or cap; the second gangster in a dark hood.
HAIR = {"brown": (0.35, 0.22, 0.12, 1.0), "black": (0.08, 0.07, 0.06, 1.0), "blond": (0.78, 0.64, 0.36, 1.0),
        "grey": (0.62, 0.62, 0.6, 1.0), "auburn": (0.5, 0.2, 0.1, 1.0), "dark": (0.2, 0.13, 0.08, 1.0)}
JEANS, WHITE = (0.2, 0.27, 0.42, 1.0), (0.9, 0.9, 0.87, 1.0)
TIGHTS = (0.72, 0.58, 0.5, 1.0)


def _civil(jacket, trousers, hair, **more):
    look = dict(jacket=jacket, trousers=trousers, head=HAIR.get(hair, hair), bands=None, headgear="hair")
    look.update(more)
    return look


CIVILIANS = {
    "civilman01": _civil((0.35, 0.45, 0.6, 1.0), (0.28, 0.24, 0.2, 1.0), "brown"),
    "civiliman01_red": _civil((0.62, 0.18, 0.15, 1.0), JEANS, "black"),
    "civiliman01_white": _civil(WHITE, (0.35, 0.35, 0.38, 1.0), "blond"),
    "civiliman01_white2": _civil((0.92, 0.92, 0.9, 1.0), (0.6, 0.52, 0.38, 1.0), "dark"),
    "civiliman02_blue": _civil((0.16, 0.24, 0.45, 1.0), (0.15, 0.15, 0.17, 1.0), "brown", shirt=WHITE),
    "civiliman02_silver": _civil((0.62, 0.63, 0.66, 1.0), (0.1, 0.1, 0.11, 1.0), "grey", shirt=(0.5, 0.6, 0.75, 1.0)),
    "civiliman03_green": _civil((0.25, 0.42, 0.25, 1.0), JEANS, "auburn"),
    "civiliman03_grey": _civil((0.45, 0.45, 0.46, 1.0), (0.4, 0.3, 0.2, 1.0), "grey"),
    "civiliman03_red": _civil((0.5, 0.12, 0.15, 1.0), (0.6, 0.55, 0.4, 1.0), "black"),
    "civiliman04": _civil((0.42, 0.32, 0.22, 1.0), (0.4, 0.4, 0.42, 1.0), "grey", coat=True),
    "civilwoman02_red": _civil((0.75, 0.14, 0.16, 1.0), TIGHTS, "blond", skirt=(0.75, 0.14, 0.16, 1.0),
                               long_hair=True),
    "civilwoman03_blue": _civil((0.3, 0.45, 0.75, 1.0), TIGHTS, "brown", skirt=(0.15, 0.17, 0.28, 1.0),
                                long_hair=True),
    "civilwoman03_grey": _civil((0.55, 0.55, 0.57, 1.0), (0.12, 0.12, 0.13, 1.0), "black",
                                skirt=(0.12, 0.12, 0.13, 1.0), long_hair=True),
    "civilwoman03_red": _civil((0.7, 0.2, 0.2, 1.0), TIGHTS, "auburn", skirt=(0.4, 0.4, 0.42, 1.0), long_hair=True),
    "civilwoman03_white": _civil(WHITE, TIGHTS, "blond", skirt=(0.14, 0.18, 0.35, 1.0), long_hair=True),
    "civilwoman06_red": _civil((0.68, 0.16, 0.12, 1.0), JEANS, "dark", long_hair=True),
    "civilwoman06_yellow": _civil((0.85, 0.7, 0.2, 1.0), (0.12, 0.12, 0.13, 1.0), "black", long_hair=True),
    "civilworker01": _civil((0.95, 0.45, 0.08, 1.0), (0.15, 0.22, 0.45, 1.0), (0.95, 0.95, 0.92, 1.0),
                            headgear="helmet", bands=(0.85, 0.85, 0.8, 1.0)),
    "civildocker01": _civil((0.18, 0.3, 0.5, 1.0), (0.18, 0.3, 0.5, 1.0), (0.12, 0.12, 0.14, 1.0), headgear="cap"),
    "civildeliveryman": _civil((0.5, 0.34, 0.16, 1.0), (0.4, 0.27, 0.13, 1.0), (0.5, 0.34, 0.16, 1.0),
                               headgear="cap", shirt=(0.9, 0.75, 0.2, 1.0)),
    "civilminister01": _civil((0.12, 0.13, 0.18, 1.0), (0.12, 0.13, 0.18, 1.0), "grey", shirt=WHITE),
    "streetracer02": _civil((0.08, 0.08, 0.08, 1.0), JEANS, (0.7, 0.1, 0.1, 1.0), headgear="cap"),
    "streetracer03": _civil((0.55, 0.05, 0.05, 1.0), (0.1, 0.1, 0.1, 1.0), "black"),
    "gangster02": _civil((0.17, 0.17, 0.19, 1.0), (0.08, 0.08, 0.09, 1.0), (0.17, 0.17, 0.19, 1.0), headgear="hood"),
}
KINDS.update(CIVILIANS)


def _ring(centre, rx, ry, start=0.0):
    return [(centre[0] + rx * math.cos(start + 2 * math.pi * k / SIDES),
             centre[1] + ry * math.sin(start + 2 * math.pi * k / SIDES), centre[2]) for k in range(SIDES)]


class Part:
    """Vertices, triangles and each vertex's bones (up to two, name and weight) of one colour."""

    def __init__(self):
        self.pos, self.idx, self.bones = [], [], []

    def vertex(self, p, bones):
        self.pos.append(tuple(float(c) for c in p))
        self.bones.append(bones)
        return len(self.pos) - 1

    def tube(self, rings, bones, caps=(True, True)):
        """A closed tube through the rings (each of the same number of points, first to last), ring i on
        bones[i]."""
        sides = len(rings[0])
        first = len(self.pos)
        for ring, b in zip(rings, bones):
            for p in ring:
                self.vertex(p, b)
        for r in range(len(rings) - 1):
            for k in range(sides):
                a, b = first + r * sides + k, first + r * sides + (k + 1) % sides
                self.idx += [a, b, b + sides, a, b + sides, a + sides]
        for end, on in ((0, caps[0]), (len(rings) - 1, caps[1])):
            if not on:
                continue
            ring = rings[end]
            centre = tuple(sum(p[i] for p in ring) / sides for i in range(3))
            c = self.vertex(centre, bones[end])
            base = first + end * sides
            for k in range(sides):
                a, b = base + k, base + (k + 1) % sides
                self.idx += [c, b, a] if end == 0 else [c, a, b]

    def box(self, lo, hi, bones):
        first = len(self.pos)
        for z in (lo[2], hi[2]):
            for x, y in ((lo[0], lo[1]), (hi[0], lo[1]), (hi[0], hi[1]), (lo[0], hi[1])):
                self.vertex((x, y, z), bones)
        quads = [(0, 3, 2, 1), (4, 5, 6, 7), (0, 1, 5, 4), (1, 2, 6, 5), (2, 3, 7, 6), (3, 0, 4, 7)]
        for a, b, c, d in quads:
            self.idx += [first + a, first + b, first + c, first + a, first + c, first + d]

    def dome(self, centre, radius, bones, rings=4, bottom=0.0, squash=1.0):
        """A sphere cap over the latitudes from bottom (0 the equator, -1 the south pole) to the top."""
        first = len(self.pos)
        lats = [bottom + (1.0 - bottom) * i / rings for i in range(rings)]
        for lat in lats:
            a = lat * math.pi / 2
            for p in _ring((centre[0], centre[1], centre[2] + radius * squash * math.sin(a)),
                           radius * math.cos(a), radius * math.cos(a)):
                self.vertex(p, bones)
        top = self.vertex((centre[0], centre[1], centre[2] + radius * squash), bones)
        for r in range(rings - 1):
            for k in range(SIDES):
                a, b = first + r * SIDES + k, first + r * SIDES + (k + 1) % SIDES
                self.idx += [a, b, b + SIDES, a, b + SIDES, a + SIDES]
        last = first + (rings - 1) * SIDES
        for k in range(SIDES):
            self.idx += [last + k, last + (k + 1) % SIDES, top]
        if bottom > -1.0:
            c = self.vertex((centre[0], centre[1], centre[2] + radius * squash * math.sin(bottom * math.pi / 2)),
                            bones)
            for k in range(SIDES):
                self.idx += [c, first + (k + 1) % SIDES, first + k]

    def normals(self):
        """Area-weighted vertex normals."""
        n = [[0.0, 0.0, 0.0] for _ in self.pos]
        for t in range(0, len(self.idx), 3):
            a, b, c = (self.pos[i] for i in self.idx[t:t + 3])
            u = [b[i] - a[i] for i in range(3)]
            v = [c[i] - a[i] for i in range(3)]
            f = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
            for i in self.idx[t:t + 3]:
                for k in range(3):
                    n[i][k] += f[k]
        out = []
        for v in n:
            length = math.sqrt(sum(c * c for c in v))
            out.append(tuple(c / length for c in v) if length > 1e-9 else (0.0, 0.0, 1.0))
        return out


def _one(name):
    return [(name, 1.0)]


def _two(a, b, f):
    return [(a, 1.0 - f), (b, f)]


def body_parts(kind, bones):
    """The body of a kind (a key of KINDS) as [(colour, Part)], fitted to the bone names present."""
    k = dict(KINDS[kind])
    jacket, trousers, head_colour = k["jacket"], k["trousers"], k["head"]
    boots = k.get("boots", BOOTS)
    skin, clothes, legs, feet, gear, bands = Part(), Part(), Part(), Part(), Part(), Part()
    hand_l = "hand_l" if "hand_l" in bones else "arm_l"
    hand_r = "hand_r" if "hand_r" in bones else "arm_r"
    headgear_bone = "helmet" if "helmet" in bones else "head"

    # Torso: hips on the pelvis, the chest on the spine, blended at the waist.
    torso = [((0, 0, 86), 11.5, 7.5, _one("pelvis")), ((0, 0, 100), 12, 7.5, _one("pelvis")),
             ((0, 0, 115), 12, 7.8, _two("pelvis", "spine", 0.5)), ((0, 0, 135), 13, 8, _one("spine")),
             ((0, 0, 150), 12, 7, _one("spine"))]
    clothes.tube([_ring(c, rx, ry, math.pi / SIDES) for c, rx, ry, _ in torso], [b for *_, b in torso])
    # Neck and head (a face-forward nose tells the way he looks).
    skin.tube([_ring((0, 0, 149), 5, 5), _ring((0, 0, 160), 5, 5)], [_one("spine"), _one("head")], (False, False))
    skin.dome((0, 0, 167), 9, _one("head"), rings=4, bottom=-0.85, squash=1.1)
    skin.box((-1.5, 8, 164), (1.5, 11, 168), _one("head"))
    # Legs from the hip to the ankle, swinging on their bone; boots pointing forward. Standing, they
    # close up in the middle, so that a click or a line at the person's feet meets him.
    for side, bone in ((-1, "leg_l"), (1, "leg_r")):
        x = 5.5 * side
        rings = [_ring((x, 0, 88), 6.3, 6.5), _ring((x, 0, 48), 5.8, 5.2), _ring((x, 0, 10), 5.7, 4.5)]
        legs.tube(rings, [_one(bone)] * 3)
        feet.box((x - 5.8, -5, 0), (x + 5.8, 11, 9), _one(bone))
    # Arms from the shoulder to the wrist on the arm bone, the hands on theirs.
    for side, arm, hand in ((-1, "arm_l", hand_l), (1, "arm_r", hand_r)):
        x = 15.5 * side
        rings = [_ring((x, 0, 153), 4.5, 5), _ring((x + 0.5 * side, 0, 138), 4, 4.3), _ring((x + side, 0, 126), 3.5, 3.8)]
        clothes.tube(rings, [_one(arm), _one(arm), _two(arm, hand, 0.5)])
        skin.dome((x + side, 0, 121), 3.8, _one(hand), rings=3, bottom=-0.9, squash=1.3)
        if k["bands"] is not None:
            bands.tube([_ring((x + 0.8 * side, 0, 130), 3.9, 4.2), _ring((x + 0.9 * side, 0, 133), 4.0, 4.3)],
                       [_one(arm)] * 2, (False, False))
    if k["bands"] is not None:
        for z0, bone, r in ((105, "pelvis", (12.3, 7.9)), (130, "spine", (13.1, 8.2))):
            bands.tube([_ring((0, 0, z0), r[0], r[1], math.pi / SIDES), _ring((0, 0, z0 + 4), r[0], r[1], math.pi / SIDES)],
                       [_one(bone)] * 2, (False, False))
        for side, bone in ((-1, "leg_l"), (1, "leg_r")):
            bands.tube([_ring((5.5 * side, 0, 30), 6.2, 4.9), _ring((5.5 * side, 0, 34), 6.3, 5.0)], [_one(bone)] * 2,
                       (False, False))
    # Headgear: hair, a helmet with a brim, a cap with a peak, a diver's hood.
    if k["headgear"] == "hair":
        gear.dome((0, -1, 169), 9.6, _one("head"), rings=3, bottom=0.05, squash=1.15)
    elif k["headgear"] == "helmet":
        gear.dome((0, 0, 169), 10.5, _one(headgear_bone), rings=3, bottom=0.0, squash=1.05)
        gear.tube([_ring((0, -1, 168), 12, 12.5), _ring((0, -1, 170), 12, 12.5)], [_one(headgear_bone)] * 2)
    elif k["headgear"] == "cap":
        gear.dome((0, 0, 171), 9.7, _one("head"), rings=3, bottom=0.0, squash=0.9)
        gear.box((-7, 5, 170), (7, 12, 172), _one("head"))
    elif k["headgear"] == "hood":
        gear.dome((0, -0.5, 167), 9.6, _one("head"), rings=4, bottom=-0.3, squash=1.15)
    if k.get("shirt") is not None:
        # The shirt's front under an open jacket.
        shirt = Part()
        shirt.box((-3.5, 6.2, 128), (3.5, 8.4, 149), _one("spine"))
    if k.get("skirt") is not None or k.get("coat"):
        # A skirt (or a coat's skirts) from the waist down over the legs.
        skirt = Part()
        skirt.tube([_ring((0, 0, 104), 12.4, 8.1, math.pi / SIDES), _ring((0, 0, 80), 13.8, 9.4, math.pi / SIDES),
                    _ring((0, 0, 62 if k.get("coat") else 58), 14.8, 10.4, math.pi / SIDES)],
                   [_one("pelvis")] * 3, (False, True))
    if k.get("long_hair"):
        gear.box((-8.5, -10.5, 147), (8.5, -3, 171), _one("head"))
    if k.get("tank"):
        # The breathing set on the back.
        gear.tube([_ring((0, -9, 112), 3.5, 3), _ring((0, -9, 146), 3.5, 3)], [_one("spine")] * 2)
    parts = [(skin, SKIN), (clothes, jacket), (legs, trousers), (feet, boots), (gear, head_colour)]
    if k["bands"] is not None:
        parts.append((bands, k["bands"]))
    if k.get("shirt") is not None:
        parts.append((shirt, k["shirt"]))
    if k.get("skirt") is not None or k.get("coat"):
        parts.append((skirt, k.get("skirt") or jacket))
    parts = [(colour, part) for part, colour in parts if part.idx]
    fit(parts, BOX)
    return parts


# Every body fills the same box: 40 across the shoulders, 24 from the back to the toes, 180 tall.
BOX = ((-20, -12, 0), (20, 12, 180))


def fit(parts, box):
    """Stretches the parts along each axis so that together they fill the box exactly."""
    points = [p for _, part in parts for p in part.pos]
    lo = [min(p[i] for p in points) for i in range(3)]
    hi = [max(p[i] for p in points) for i in range(3)]
    for _, part in parts:
        part.pos = [tuple(box[0][i] + (p[i] - lo[i]) * (box[1][i] - box[0][i]) / (hi[i] - lo[i]) for i in range(3))
                    for p in part.pos]


def kind_of_model(path):
    """The body kind of a person model's file."""
    p = path.lower()
    own = p.rsplit("/", 1)[-1].split(".")[0]
    if own in CIVILIANS:
        return own
    for word, kind in (("firefighter", "firefighter"), ("diver", "diver"), ("paramedic", "paramedic"),
                       ("doctor", "doctor"), ("policeman", "police"), ("dogleader", "police"),
                       ("engineer", "engineer"), ("gangster", "gangster")):
        if word in p:
            return kind
    return "civilian"


def triangle_count(parts):
    return sum(len(part.idx) // 3 for _, part in parts)
