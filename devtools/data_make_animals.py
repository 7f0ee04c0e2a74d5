#!/usr/bin/env python3
"""The animals' low-poly bodies and their own clips for devtools/data_make_world.py: the dog, the wolf,
the sheep, the polar bear (on four legs) and the seagull (on two, its wings spread), each skinned to
the persons' bone names so that the shared set's idle, walk and run move them: the pelvis carries the
hindquarters, the spine the chest, the legs the hind legs, the arms and hands the forelegs (the gull's
wings and wing tips), the head the head. Engine units, Z up, the animal faces +Y.
Not run on its own: data_make_world.py calls bones(), body_parts() and clips() for every animal model.
"""
import math

import data_make_persons as persons

SIDES = 10  # the cross-section of the bodies and limbs
EYE = (0.05, 0.04, 0.04, 1.0)
NOSE = (0.08, 0.06, 0.06, 1.0)

# Quadrupeds: body length (rump to chest), shoulder height, the trunk's half width and half height, the
# legs' radius, head length, the colours of the coat, the legs, the head's muzzle and the ears, the tail's
# length and thickness, and whether the ears stand up.
QUADRUPEDS = {
    "rescuedog": dict(length=80, height=58, half=(12, 14), leg=4.2, head=24, coat=(0.55, 0.38, 0.2, 1.0),
                      legs=(0.5, 0.34, 0.18, 1.0), muzzle=(0.16, 0.12, 0.1, 1.0), ears=(0.16, 0.12, 0.1, 1.0),
                      back=(0.14, 0.11, 0.1, 1.0), tail=(34, 3.5), pricked=True),
    "wolf": dict(length=95, height=72, half=(13, 17), leg=4.8, head=28, coat=(0.46, 0.46, 0.48, 1.0),
                 legs=(0.55, 0.54, 0.52, 1.0), muzzle=(0.78, 0.76, 0.72, 1.0), ears=(0.3, 0.3, 0.32, 1.0),
                 back=(0.3, 0.3, 0.32, 1.0), tail=(42, 5.5), pricked=True),
    "sheep": dict(length=90, height=78, half=(22, 24), leg=3.6, head=24, coat=(0.93, 0.91, 0.84, 1.0),
                  legs=(0.18, 0.16, 0.15, 1.0), muzzle=(0.2, 0.18, 0.17, 1.0), ears=(0.2, 0.18, 0.17, 1.0),
                  back=None, tail=(12, 5), pricked=False),
    "polarbear": dict(length=170, height=125, half=(40, 44), leg=12, head=45, coat=(0.95, 0.93, 0.86, 1.0),
                      legs=(0.92, 0.9, 0.82, 1.0), muzzle=(0.88, 0.85, 0.76, 1.0), ears=(0.9, 0.88, 0.8, 1.0),
                      back=None, tail=(10, 6), pricked=False),
}
KINDS = list(QUADRUPEDS) + ["seagull"]


def animal_of_model(path):
    """The animal kind of an animal model's file, or None."""
    p = path.lower()
    if "/animals/" not in p:
        return None
    return next((kind for kind in KINDS if kind in p), None)


def _ring_y(centre, rx, rz, sides=SIDES):
    """A ring across the forward axis (in the x-z plane), turning so that tubes along +Y face out."""
    return [(centre[0] + rx * math.cos(2 * math.pi * k / sides), centre[1],
             centre[2] - rz * math.sin(2 * math.pi * k / sides)) for k in range(sides)]


def _ring_z(centre, rx, ry, sides=SIDES):
    """A level ring, turning so that tubes going up face out."""
    return [(centre[0] + rx * math.cos(2 * math.pi * k / sides), centre[1] + ry * math.sin(2 * math.pi * k / sides),
             centre[2]) for k in range(sides)]


def tube(part, rings, bones, caps=(True, True)):
    """A closed tube through the rings (each of the same number of points, first to last), ring i on bones[i]."""
    part.tube(rings, bones, caps)


def _one(name):
    return [(name, 1.0)]


def _two(a, b, f):
    return [(a, 1.0 - f), (b, f)]


def _quadruped_joints(q):
    """The drawn places of the bones: the hips, the chest, the head, the tops of the four legs and the
    forelegs' knees."""
    length, height = q["length"], q["height"]
    rx, rz = q["half"]
    trunk = height - rz * 0.8
    hip, chest = -0.36 * length, 0.34 * length
    skull = (0, chest + 0.2 * length + q["head"] * 0.2, trunk + rz * 0.9)
    side = rx * 0.55
    # The head bone turns the neck and the head at the neck's root.
    return {"pelvis": (0, hip, trunk), "spine": (0, chest, trunk), "skull": skull,
            "head": (0, 0.38 * length, trunk + rz * 0.3),
            "leg_l": (-side, hip, trunk - rz * 0.4), "leg_r": (side, hip, trunk - rz * 0.4),
            "arm_l": (-side, chest, trunk - rz * 0.4), "arm_r": (side, chest, trunk - rz * 0.4),
            "hand_l": (-side, chest, height * 0.3), "hand_r": (side, chest, height * 0.3)}


def _seagull_joints():
    return {"pelvis": (0, -8, 22), "spine": (0, 8, 24), "head": (0, 20, 31), "leg_l": (-4, -3, 17),
            "leg_r": (4, -3, 17), "arm_l": (-6, 4, 27), "arm_r": (6, 4, 27), "hand_l": (-34, 0, 27),
            "hand_r": (34, 0, 27)}


def _joints(kind):
    return _seagull_joints() if kind == "seagull" else _quadruped_joints(QUADRUPEDS[kind])


# The persons' bone names and parents, which the shared set animates.
PARENTS = [("pelvis", None), ("spine", "pelvis"), ("head", "spine"), ("arm_l", "spine"), ("arm_r", "spine"),
           ("leg_l", "pelvis"), ("leg_r", "pelvis"), ("hand_l", "arm_l"), ("hand_r", "arm_r")]


def bones(kind):
    """The skeleton as (name, parent, offset from the parent) records, the persons' names in their order."""
    at = _joints(kind)
    out = []
    for name, parent in PARENTS:
        base = at[parent] if parent else (0, 0, 0)
        out.append((name, parent, tuple(float(a - b) for a, b in zip(at[name], base))))
    return out


def _quadruped(kind):
    q = QUADRUPEDS[kind]
    at = _quadruped_joints(q)
    length, height = q["length"], q["height"]
    rx, rz = q["half"]
    trunk = at["pelvis"][2]
    coat, legs, face, ears, eyes, back = (persons.Part() for _ in range(6))
    # The trunk from the rump to the chest: the hindquarters on the pelvis, the chest on the spine.
    rump, front = -0.5 * length, 0.5 * length
    profile = [(0.0, 0.45, 0.55, _one("pelvis")), (0.08, 0.85, 0.88, _one("pelvis")),
               (0.25, 1.0, 1.0, _one("pelvis")), (0.5, 0.96, 0.94, _two("pelvis", "spine", 0.5)),
               (0.75, 1.0, 1.02, _one("spine")), (0.93, 0.88, 0.92, _one("spine")), (1.0, 0.5, 0.6, _one("spine"))]
    tube(coat, [_ring_y((0, rump + f * (front - rump), trunk), rx * sx, rz * sz) for f, sx, sz, _ in profile],
         [b for *_, b in profile])
    if back is not None and q["back"] is not None:
        # A darker saddle over the back.
        saddle = [(0.15, _one("pelvis")), (0.5, _two("pelvis", "spine", 0.5)), (0.8, _one("spine"))]
        tube(back, [_ring_y((0, rump + f * (front - rump), trunk + rz * 0.55), rx * 0.7, rz * 0.5, 8)
                    for f, _ in saddle], [b for _, b in saddle])
    # The legs: the hind ones on their bones, the forelegs on the arm above the knee, the hand below.
    r = q["leg"]
    for side, hind, fore, paw in ((-1, "leg_l", "arm_l", "hand_l"), (1, "leg_r", "arm_r", "hand_r")):
        x = side * rx * 0.55
        for y, top, low in ((at["pelvis"][1], _one(hind), _one(hind)), (at["spine"][1], _one(fore), _one(paw))):
            rings = [_ring_z((x, y, trunk), r * 1.7, r * 2.0), _ring_z((x, y, height * 0.3), r, r * 1.1),
                     _ring_z((x, y, 4), r * 0.9, r * 0.9)]
            tube(legs, rings, [top, low if low != top else top, low])
            legs.box((x - r * 1.1, y - r, 0), (x + r * 1.1, y + r * 2.2, 4), low)
    # The neck and the head: a skull, a muzzle with the nose, eyes and ears.
    hx, hy, hz = at["skull"]
    hl = q["head"]
    tube(coat, [_ring_y((0, front - 0.12 * length, trunk + rz * 0.2), rx * 0.6, rz * 0.6),
                _ring_y((0, hy - hl * 0.15, hz - hl * 0.05), hl * 0.32, hl * 0.35)],
         [_one("spine"), _one("head")], (False, False))
    skull = [(-0.2, 0.3, 0.32), (0.0, 0.42, 0.42), (0.3, 0.4, 0.38), (0.5, 0.3, 0.28)]
    tube(coat, [_ring_y((0, hy + f * hl, hz), hl * sx, hl * sz) for f, sx, sz in skull], [_one("head")] * 4,
         (True, False))
    muzzle = [(0.5, 0.22, 0.2), (0.8, 0.18, 0.15), (0.95, 0.14, 0.12)]
    tube(face, [_ring_y((0, hy + f * hl, hz - hl * 0.1), hl * sx, hl * sz) for f, sx, sz in muzzle],
         [_one("head")] * 3)
    eyes.box((-hl * 0.08, hy + hl * 0.93, hz - hl * 0.04), (hl * 0.08, hy + hl * 1.0, hz + hl * 0.05), _one("head"))
    for side in (-1, 1):
        ex = side * hl * 0.3
        eyes.box((ex - hl * 0.05, hy + hl * 0.3, hz + hl * 0.08), (ex + hl * 0.05, hy + hl * 0.38, hz + hl * 0.16),
                 _one("head"))
        if q["pricked"]:
            tube(ears, [_ring_z((side * hl * 0.22, hy - hl * 0.05, hz + hl * 0.28), hl * 0.12, hl * 0.07, 6),
                        _ring_z((side * hl * 0.24, hy - hl * 0.05, hz + hl * 0.6), hl * 0.02, hl * 0.02, 6)],
                 [_one("head")] * 2)
        else:
            ears.box((side * hl * 0.36, hy - hl * 0.05, hz + hl * 0.05),
                     (side * hl * 0.36 + side * hl * 0.3, hy + hl * 0.1, hz + hl * 0.15), _one("head"))
    # The tail, hanging from the rump.
    tl, tr = q["tail"]
    tube(coat if kind != "wolf" else back, [_ring_y((0, rump + 2, trunk + rz * 0.5), tr, tr, 8),
                                            _ring_y((0, rump - tl * 0.5, trunk - tl * 0.1), tr * 1.2, tr * 1.1, 8),
                                            _ring_y((0, rump - tl * 0.8, trunk - tl * 0.6), tr * 0.5, tr * 0.5, 8)],
         [_one("pelvis")] * 3)
    colours = [(coat, q["coat"]), (legs, q["legs"]), (face, q["muzzle"]), (ears, q["ears"]), (eyes, EYE)]
    if q["back"] is not None:
        colours.append((back, q["back"]))
    return [(colour, part) for part, colour in colours if part.idx]


def _seagull():
    white, grey, black, beak = (0.96, 0.96, 0.95, 1.0), (0.62, 0.65, 0.7, 1.0), (0.08, 0.08, 0.09, 1.0), \
        (0.95, 0.72, 0.12, 1.0)
    body, wings, tips, feet, eyes = (persons.Part() for _ in range(5))
    profile = [(-22, 2, 1.5, _one("pelvis")), (-12, 6, 5, _one("pelvis")), (0, 8, 7.5, _two("pelvis", "spine", 0.5)),
               (10, 7.5, 7, _one("spine")), (17, 5, 5, _one("spine"))]
    tube(body, [_ring_y((0, y, 24 + 0.1 * y), sx, sz) for y, sx, sz, _ in profile], [b for *_, b in profile])
    # The head on a short neck, the beak forward.
    tube(body, [_ring_y((0, 15, 27), 4.5, 4.5), _ring_y((0, 19, 31), 4.5, 4.5), _ring_y((0, 23, 32), 4, 3.8),
                _ring_y((0, 25, 31.5), 2.4, 2.4)], [_one("spine"), _one("head"), _one("head"), _one("head")])
    tube(feet, [_ring_y((0, 25, 31.3), 1.6, 1.3, 6), _ring_y((0, 31, 30.6), 0.3, 0.3, 6)], [_one("head")] * 2)
    for side in (-1, 1):
        eyes.box((side * 3.6 - 0.6, 22, 32.5), (side * 3.6 + 0.6, 23.2, 33.7), _one("head"))
    # The wings spread across: grey on the arm bones, black tips on the hands.
    for side, arm, hand in ((-1, "arm_l", "hand_l"), (1, "arm_r", "hand_r")):
        wing = [(5, 12, _one(arm)), (18, 13, _one(arm)), (32, 10, _two(arm, hand, 0.5)), (40, 7, _one(hand))]
        rings = [[(side * x, 9 - 0.6 * w, 27 + 1.2), (side * x, 9, 27 + 0.6), (side * x, 9 - w, 27),
                  (side * x, 9 - 0.6 * w, 27 - 0.6)] for x, w, _ in wing]
        if side > 0:
            rings = [list(reversed(ring)) for ring in rings]
        tube(wings, rings[:3], [b for *_, b in wing[:3]], (True, False))
        tip = [rings[2], rings[3], [(side * 50, 6, 27), (side * 50, 6.5, 27.3), (side * 50, 4, 27),
                                    (side * 50, 5.5, 26.8)]]
        if side > 0:
            tip[2] = list(reversed(tip[2]))
        tube(tips, tip, [_two(arm, hand, 0.5), _one(hand), _one(hand)], (False, True))
        # The legs and the webbed feet.
        tube(feet, [_ring_z((side * 4, -3, 17), 1.0, 1.0, 6), _ring_z((side * 4, -3, 2), 0.7, 0.7, 6)],
             [_one("leg_l" if side < 0 else "leg_r")] * 2)
        feet.box((side * 4 - 2.2, -4, 0), (side * 4 + 2.2, 1.5, 2), _one("leg_l" if side < 0 else "leg_r"))
    # The tail fanned behind.
    tube(wings, [_ring_y((0, -20, 22), 3, 1.2, 6), _ring_y((0, -30, 21), 5.5, 0.6, 6)], [_one("pelvis")] * 2)
    parts = [(body, white), (wings, grey), (tips, black), (feet, beak), (eyes, EYE)]
    return [(colour, part) for part, colour in parts if part.idx]


def body_parts(kind):
    """The body of an animal kind as [(colour, persons.Part)], on the bones of bones(kind)."""
    return _seagull() if kind == "seagull" else _quadruped(kind)


def fit_to_box(parts, box):
    """Stores the parts' vertices stretched into the box (each axis on its own) and answers the per-axis
    (scale, shift) that draws them again as built: drawn = scale * stored + shift."""
    points = [p for _, part in parts for p in part.pos]
    lo = [min(p[i] for p in points) for i in range(3)]
    hi = [max(p[i] for p in points) for i in range(3)]
    scale = tuple((hi[i] - lo[i]) / (box[1][i] - box[0][i]) for i in range(3))
    shift = tuple(lo[i] - box[0][i] * scale[i] for i in range(3))
    for _, part in parts:
        part.built = list(part.pos)
        part.normals_built = part.normals()
        part.pos = [tuple((p[i] - shift[i]) / scale[i] for i in range(3)) for p in part.pos]
    return scale, shift


def stored_normals(part, bind):
    """The normals of the shape as built, for the stored vertices: the skin's stretch gives them back."""
    scale = bind[0]
    out = []
    for n in part.normals_built:
        v = [n[i] / scale[i] for i in range(3)]
        length = math.sqrt(sum(c * c for c in v))
        out.append(tuple(c / length for c in v))
    return out


def jaw(kind, p, bone_names, bind):
    """The bark's morph of a stored vertex: the muzzle below its middle drops a little (the mouth opens)."""
    if kind == "seagull" or "head" not in bone_names:
        return (0.0, 0.0, 0.0)
    scale, shift = bind
    built = [scale[i] * p[i] + shift[i] for i in range(3)]
    q = QUADRUPEDS[kind]
    hx, hy, hz = _quadruped_joints(q)["skull"]
    if built[1] > hy + 0.45 * q["head"] and built[2] < hz - 0.1 * q["head"]:
        return (0.0, 0.0, -0.12 * q["head"] / scale[2])
    return (0.0, 0.0, 0.0)


def _quat(axis, degrees):
    h = math.radians(degrees) / 2
    return [math.sin(h) if axis == "x" else 0.0, math.sin(h) if axis == "y" else 0.0,
            math.sin(h) if axis == "z" else 0.0, math.cos(h)]


def _spread(length, values):
    return [length * i / (len(values) - 1) for i in range(len(values))]


# The animals' own clips: length in seconds, the bone tracks as (bone, axis, angles spread over the
# length), and "laid" when the animal lies on its side.
_LYING_LEGS = [("leg_l", "x", [-20, -20]), ("leg_r", "x", [-25, -25]), ("arm_l", "x", [25, 25]),
               ("arm_r", "x", [30, 30])]
CLIPS = {
    "die": (1.0, _LYING_LEGS + [("head", "x", [0, 10, 0])], "laid"),
    "dead": (1.0, _LYING_LEGS + [("head", "x", [-15, -15])], "laid"),
    "attack": (0.8, [("spine", "x", [0, 18, -8, 0]), ("head", "x", [0, -15, 15, 0]), ("arm_l", "x", [0, 60, -20, 0]),
                     ("arm_r", "x", [0, 55, -25, 0]), ("leg_l", "x", [0, -15, 20, 0]), ("leg_r", "x", [0, -15, 20, 0])],
               None),
    "idle2": (2.0, [("head", "x", [-78, -86, -78, -86, -78]), ("spine", "x", [-10, -10])], None),
    "snif": (1.0, [("leg_l", "x", [0, 20, 0, -20, 0]), ("leg_r", "x", [0, -20, 0, 20, 0]),
                   ("arm_l", "x", [0, -20, 0, 20, 0]), ("arm_r", "x", [0, 20, 0, -20, 0]),
                   ("head", "x", [-35, -40, -35, -40, -35])], None),
    "flying": (0.6, [("arm_l", "y", [35, -30, 35]), ("arm_r", "y", [-35, 30, -35]), ("hand_l", "y", [10, -20, 10]),
                     ("hand_r", "y", [-10, 20, -10]), ("leg_l", "x", [-70, -70]), ("leg_r", "x", [-70, -70])], None),
    "gliding": (2.0, [("arm_l", "y", [8, 5, 8]), ("arm_r", "y", [-8, -5, -8]), ("spine", "y", [0, 6, 0, -6, 0]),
                      ("leg_l", "x", [-70, -70]), ("leg_r", "x", [-70, -70])], None),
}


def clips(kind, names):
    """The clips of the names that are the animals' own, as (name, [(bone, path, times, values, type)])."""
    out = []
    rest = {name: offset for name, _, offset in bones(kind)}
    for name in names:
        if name not in CLIPS:
            continue
        length, tracks, pose = CLIPS[name]
        channels = [(bone, "rotation", _spread(length, angles), [_quat(axis, a) for a in angles], "VEC4")
                    for bone, axis, angles in tracks]
        if pose == "laid" and kind == "seagull":
            # The gull lies on its belly, its wings drooping to the ground.
            px, py, pz = rest["pelvis"]
            channels = [("pelvis", "translation", [0, length], [(px, py, pz - 16)] * 2, "VEC3"),
                        ("arm_l", "rotation", [0, length], [_quat("y", -12)] * 2, "VEC4"),
                        ("arm_r", "rotation", [0, length], [_quat("y", 12)] * 2, "VEC4"),
                        ("head", "rotation", [0, length], [_quat("x", -30)] * 2, "VEC4")]
        elif pose == "laid":
            # On its side: the hips roll about the forward axis down to the trunk's half width.
            half = float(QUADRUPEDS[kind]["half"][0])
            px, py, _ = rest["pelvis"]
            channels += [("pelvis", "translation", [0, length], [(px, py, half)] * 2, "VEC3"),
                         ("pelvis", "rotation", [0, length], [_quat("y", 90)] * 2, "VEC4")]
        out.append((name, channels))
    return out


def triangle_count(parts):
    return sum(len(part.idx) // 3 for _, part in parts)
