#!/usr/bin/env python3
"""Writes the vehicles' models under data/base (glTF 2.0, see engine_make_fixtures.py) and holds what
the vehicle prototypes of the other generators share: the crew's door and the four wheels.
data_make_world.py calls write_models(); running this file alone writes the models too.
Run from anywhere: python3 devtools/data_make_vehicles.py
"""
import itertools
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import engine_make_fixtures as fx  # noqa: E402  (the glTF writer)

BASE = os.path.join(HERE, "..", "data", "base")

CAR_DOOR = "mod:Prototypes/Vehicles/Civil/car_door01.z4p"
CAR_WHEEL = "mod:Prototypes/Vehicles/Civil/car_wheel01.z4p"

# The door action types the crews and the equipment ask for.
EQUIPMENT_DOOR, CREW_DOOR, SPECIAL_DOOR = 1, 2, 3


def crew_door(length, width, cid=110, name="door_l"):
    """The crew's door (action type 2) at the cab on the left side of a body of the length and width centred on
    the origin along x, as (id, name, file, offset, action type) for data_make_world.add_doors."""
    return (cid, name, CAR_DOOR, (length / 4, -(width / 2 + 2), 60), CREW_DOOR)


def wheel_positions(length, width):
    """Four wheels at the corners of a body along x: (x, y, steering), the front ones steering."""
    x, y = length / 2 - 80, width / 2
    return [(wx, wy, 1 if wx > 0 else 0) for wx, wy in [(x, -y), (x, y), (-x, -y), (-x, y)]]


def add_wheels(root, length, width, wheel=CAR_WHEEL):
    """The prototype's wheel list: four wheels of their own (ids 101 to 104, "wheel0" to "wheel3")."""
    import data_make_world as world  # the element trees (that generator imports this one)
    wheels = root.add(world.E("Wheels"))
    for i, (wx, wy, steering) in enumerate(wheel_positions(length, width)):
        wheels.add(world.child(2, 101 + i, "wheel%d" % i, wheel, (wx, wy, 30),
                               world.E("VehicleWheel", [("Steering", steering)])))
    return wheels


# ---------------------------------------------------------------- models

# Livery colours (r, g, b, a).
RED = (0.78, 0.06, 0.05, 1.0)
WHITE = (0.93, 0.93, 0.9, 1.0)
YELLOW = (0.95, 0.78, 0.08, 1.0)
GREEN = (0.05, 0.3, 0.18, 1.0)
NAVY = (0.06, 0.12, 0.38, 1.0)
GLASS = (0.12, 0.16, 0.2, 1.0)
BLACK = (0.06, 0.06, 0.06, 1.0)
GREY = (0.55, 0.56, 0.58, 1.0)
CHROME = (0.75, 0.76, 0.78, 1.0)
BLUE_LIGHT = (0.1, 0.3, 1.0, 1.0)
HEADLIGHT = (1.0, 0.96, 0.8, 1.0)
TAIL_LIGHT = (0.85, 0.05, 0.05, 1.0)


class Shape:
    """Triangles grouped by colour; every part a box with bevelled edges or a prism."""

    def __init__(self):
        self.groups = {}
        self.lamps = []  # (light type, centre): 1 tail, 2 blue, 3 head

    def lamp(self, kind, lo, hi):
        """Notes a light of the kind at the centre of its box, for the prototype's light records."""
        self.lamps.append((kind, tuple((a + b) / 2 for a, b in zip(lo, hi))))

    def _group(self, colour):
        return self.groups.setdefault(tuple(colour), ([], [], [], []))

    def _quad(self, colour, corners, normal):
        pos, nrm, uv, idx = self._group(colour)
        base = len(pos)
        pos += corners
        nrm += [normal] * len(corners)
        uv += [(0, 1), (1, 1), (1, 0), (0, 0)][:len(corners)] + [(0.5, 0.5)] * (len(corners) - 4)
        for i in range(1, len(corners) - 1):
            idx += [base, base + i, base + i + 1]

    def box(self, lo, hi, colour, bevel=0.0):
        """A box from lo to hi; bevel cuts its twelve edges and eight corners (26 faces)."""
        b = min(bevel, *[(h - l) / 2.01 for l, h in zip(lo, hi)])
        if b <= 0:
            pos, nrm, uv, idx = fx.box_geometry(lo, hi)
            for f in range(6):
                self._quad(colour, pos[4 * f:4 * f + 4], nrm[4 * f])
            return
        # The 24 inset corner points p(s, k): corner s, flush on axis k, inset by b on the other two. A face
        # with normal direction d takes the points whose corner agrees with d where d is not 0 and whose
        # flush axis is one of those: the 6 sides, the 12 edge strips and the 8 corner triangles.
        centre = [(l + h) / 2 for l, h in zip(lo, hi)]
        half = [(h - l) / 2 for l, h in zip(lo, hi)]
        for d in itertools.product((-1, 0, 1), repeat=3):
            axes = [k for k in range(3) if d[k] != 0]
            if not axes:
                continue
            face = []
            for corner in itertools.product((-1, 1), repeat=3):
                if any(corner[k] != d[k] for k in axes):
                    continue
                for k in axes:
                    face.append(tuple(centre[j] + corner[j] * (half[j] - (0 if j == k else b)) for j in range(3)))
            length = len(axes) ** 0.5
            n = tuple(d[k] / length for k in range(3))
            self._quad(colour, _ordered(face, n), n)

    def prism(self, centre, radius, length, axis, colour, sides=10):
        """A closed prism of the sides about the axis ("x", "y" or "z") through the centre."""
        a = "xyz".index(axis)
        u, v = [k for k in range(3) if k != a]

        def point(angle, t):
            p = list(centre)
            p[u] += radius * math.cos(angle)
            p[v] += radius * math.sin(angle)
            p[a] += t
            return tuple(p)
        step = 2 * math.pi / sides
        for i in range(sides):
            a0, a1 = i * step, (i + 1) * step
            mid = (a0 + a1) / 2
            n = [0.0, 0.0, 0.0]
            n[u], n[v] = math.cos(mid), math.sin(mid)
            self._quad(colour, [point(a0, -length / 2), point(a1, -length / 2), point(a1, length / 2),
                                point(a0, length / 2)], tuple(n))
        for sign in (-1, 1):
            ring = [point(i * step, sign * length / 2) for i in range(sides)]
            n = [0.0, 0.0, 0.0]
            n[a] = float(sign)
            self._quad(colour, _ordered(ring, tuple(n)), tuple(n))

    def fit(self, lo, hi):
        """Scales and moves every part so that the shape's bounds are lo to hi (the box the vehicle's
        placement, collision and parts were made for)."""
        points = [p for g in self.groups.values() for p in g[0]]
        low = [min(p[k] for p in points) for k in range(3)]
        high = [max(p[k] for p in points) for k in range(3)]
        scale = [(hi[k] - lo[k]) / (high[k] - low[k]) for k in range(3)]
        for pos, _, _, _ in self.groups.values():
            pos[:] = [tuple(round(lo[k] + (p[k] - low[k]) * scale[k], 3) for k in range(3)) for p in pos]
        self.lamps = [(kind, tuple(round(lo[k] + (p[k] - low[k]) * scale[k], 1) for k in range(3)))
                      for kind, p in self.lamps]
        return self

    def triangles(self):
        return sum(len(g[3]) // 3 for g in self.groups.values())

    def gltf(self, node="body", clips=(), double_sided=True):
        """The glTF text: one node of the name with a primitive per colour; clips of one second each play a
        morph target that keeps the shape (the controllers time their steps by them)."""
        g = fx.Gltf()
        primitives = []
        for i, (colour, (pos, nrm, uv, idx)) in enumerate(sorted(self.groups.items())):
            mat = g.add_material("Surface%d" % i, colour=list(colour), double_sided=double_sided)
            attrs = {"POSITION": g.accessor(pos, "VEC3", minmax=True, target=34962),
                     "NORMAL": g.accessor(nrm, "VEC3", target=34962),
                     "TEXCOORD_0": g.accessor(uv, "VEC2", target=34962)}
            prim = {"attributes": attrs, "indices": g.accessor(idx, "SCALAR", 5123, target=34963), "mode": 4,
                    "material": mat}
            if clips:
                prim["targets"] = [{"POSITION": g.accessor([(0, 0, 0)] * len(pos), "VEC3", minmax=True)}]
            primitives.append(prim)
        g.doc["meshes"].append({"primitives": primitives})
        if clips:
            g.doc["meshes"][0]["weights"] = [0.0]
        index = g.add_node({"name": node, "mesh": 0})
        for i, name in enumerate(clips):
            weights = [0.0, 1.0] if i % 2 == 0 else [1.0, 0.0]
            fx.add_animation(g, name, [(index, "weights", [0, 1.0], weights, "SCALAR")])
        return g.text()


def _ordered(points, normal):
    """The points of a convex face ordered counter-clockwise seen along the normal."""
    c = [sum(p[k] for p in points) / len(points) for k in range(3)]
    ref = [0.0, 0.0, 1.0] if abs(normal[2]) < 0.9 else [1.0, 0.0, 0.0]
    u = _cross(ref, normal)
    v = _cross(normal, u)
    return sorted(points, key=lambda p: math.atan2(sum((p[k] - c[k]) * v[k] for k in range(3)),
                                                   sum((p[k] - c[k]) * u[k] for k in range(3))))


def _cross(a, b):
    return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


def lights(s, length, width, height, blue=True, front=None):
    """Headlights and tail lights at the body's ends, a blue light at each front corner of the roof."""
    x = length / 2
    for y in (-1, 1):
        for kind, lo, hi, colour in ((3, (x - 4, y * width * 0.36 - 14, 40), (x, y * width * 0.36 + 14, 56), HEADLIGHT),
                                     (1, (-x, y * width * 0.38 - 10, 44), (-x + 4, y * width * 0.38 + 10, 58),
                                      TAIL_LIGHT)):
            s.box(lo, hi, colour)
            s.lamp(kind, lo, hi)
    if blue:
        fx0 = front if front is not None else x - length * 0.3
        for y in (-1, 1):
            lo, hi = (fx0 - 14, y * width * 0.3 - 12, height - 14), (fx0 + 14, y * width * 0.3 + 12, height)
            s.box(lo, hi, BLUE_LIGHT, 3)
            s.lamp(2, lo, hi)


def car_shape(length, width, height, colour, kind="saloon"):
    """A car: the lower body over the whole length, the cabin with its windows on it, bumpers."""
    s = Shape()
    x, y = length / 2, width / 2
    belt = height * 0.5
    s.box((-x, -y, 14), (x, y, belt), colour, 10)
    s.box((-x, -y + 6, 6), (-x + 12, y - 6, 30), BLACK, 3)
    s.box((x - 12, -y + 6, 6), (x, y - 6, 30), BLACK, 3)
    front, back = {"saloon": (0.2, -0.3), "estate": (0.18, -0.45), "van": (0.32, -0.5)}[kind]
    s.box((length * back, -y + 10, belt - 2), (length * front, y - 10, height - 6), GLASS, 10)
    s.box((length * back + 10, -y + 14, height - 10), (length * front - 14, y - 14, height), colour, 6)
    lights(s, length, width, height, blue=False)
    return s


def truck_shape(length, width, height, colour, cab=0.28, cab_height=None, stripe=WHITE, blue=True):
    """A truck: the cab at the front with its windscreen and side windows, the box body behind it, a stripe
    along the body, the bumpers, the lights and (blue) the blue lights on the cab's roof."""
    s = Shape()
    x, y = length / 2, width / 2
    ch = cab_height or height
    cab_back = x - length * cab
    s.box((cab_back, -y, 14), (x, y, ch), colour, 12)
    s.box((x - 3, -y + 12, ch * 0.55), (x + 0.0, y - 12, ch - 10), GLASS)
    for y0, y1 in ((y - 2, y + 0.5), (-y - 0.5, -y + 2)):
        s.box((cab_back + 14, y0, ch * 0.55), (x - 24, y1, ch - 12), GLASS)
    s.box((x - 10, -y + 4, 4), (x, y - 4, 24), BLACK, 3)
    s.box((-x, -y, 14), (cab_back - 4, y, height), colour, 8)
    if stripe is not None:
        s.box((-x - 0.01, -y - 0.01, height * 0.32), (cab_back - 4, y + 0.01, height * 0.4), stripe)
        s.box((cab_back, -y - 0.01, ch * 0.32), (x + 0.01, y + 0.01, ch * 0.4), stripe)
    s.box((-x, -y + 4, 4), (-x + 8, y - 4, 22), BLACK, 3)
    lights(s, length, width, ch, blue=blue, front=x - length * cab / 2)
    return s, cab_back


def chequer(s, x0, x1, y, z0, z1, colours, cells=10):
    """A band of alternating squares along both sides, in two rows."""
    step = (x1 - x0) / cells
    mid = (z0 + z1) / 2
    for i in range(cells):
        for row, (za, zb) in enumerate(((z0, mid), (mid, z1))):
            colour = colours[(i + row) % 2]
            s.box((x0 + i * step, -y - 0.5, za), (x0 + (i + 1) * step, -y + 0.5, zb), colour)
            s.box((x0 + i * step, y - 0.5, za), (x0 + (i + 1) * step, y + 0.5, zb), colour)


def ladder_on_roof(s, x0, x1, width, z):
    """A ladder lying on the roof: two rails and rungs."""
    for y in (-width / 2, width / 2 - 6):
        s.box((x0, y, z - 8), (x1, y + 6, z), GREY)
    n = int((x1 - x0) // 30)
    for i in range(1, n):
        s.box((x0 + i * 30 - 2, -width / 2, z - 6), (x0 + i * 30 + 2, width / 2, z - 2), GREY)


def shutters(s, x0, x1, y, z0, z1, count, colour=GREY):
    """The roller shutters of the lockers along both sides."""
    step = (x1 - x0) / count
    for i in range(count):
        for side in (-1, 1):
            s.box((x0 + i * step + 4, side * y - 1, z0), (x0 + (i + 1) * step - 4, side * y + 1, z1), colour)


def squad_model(kind):
    """The squad vehicles that were the civilian car's box, each its own shape within the car's 420 x 180 x 140
    (the positions of their parts, doors and crews stay as they were)."""
    L, W, H = 420, 180, 140
    if kind == "fireengine":
        s, back = truck_shape(L, W, H, RED)
        ladder_on_roof(s, -L / 2 + 10, back - 10, 60, H + 0.0)
        shutters(s, -L / 2 + 10, back - 10, W / 2, 30, H * 0.3, 3)
    elif kind == "tlf":
        s, back = truck_shape(L, W, H * 0.86, RED, cab_height=H * 0.86)
        s.prism(((back - L / 2) / 2, 0, H * 0.62), 52, back + L / 2 - 20, "x", RED, 12)
        s.box((-L / 2 + 20, -20, H - 10), (back - 30, 20, H), GREY)
    elif kind == "lpf":
        s, back = truck_shape(L, W, H * 0.8, RED, cab_height=H)
        s.box((-L / 2 + 30, -W / 2 + 20, H * 0.8), (back - 30, W / 2 - 20, H), CHROME, 8)
        shutters(s, -L / 2 + 10, back - 10, W / 2, 30, H * 0.5, 2)
    elif kind == "gtf":
        s, back = truck_shape(L, W, H * 0.5, RED, cab_height=H, stripe=None)
        for i in range(3):
            s.prism((-L / 2 + 50 + i * 70, 0, H * 0.5 + 34), 32, W - 30, "y", YELLOW, 10)
    elif kind == "rw":
        s, back = truck_shape(L, W, H * 0.9, RED)
        s.box((-L / 2 + 60, -30, H * 0.9), (-L / 2 + 120, 30, H), GREY, 6)
    elif kind == "dekonp":
        s, back = truck_shape(L, W, H, WHITE, stripe=RED)
        s.box((-L / 2 - 0.5, -W / 2 + 30, 30), (-L / 2 + 0.5, W / 2 - 30, H - 20), GREY)
    elif kind == "rtw":
        s, back = truck_shape(L, W, H, WHITE, cab=0.3, cab_height=H * 0.85, stripe=None)
        chequer(s, -L / 2, back - 4, W / 2, H * 0.3, H * 0.42, (RED, YELLOW))
        s.box((-L / 2 + 20, -30, H - 4), (-L / 2 + 50, 30, H), BLUE_LIGHT, 2)
    elif kind == "waw":
        s, back = truck_shape(L, W, H * 0.85, WHITE, stripe=GREEN)
        s.box((-L / 2 + 30, -W / 2 + 30, H * 0.85), (back - 20, W / 2 - 30, H), GREEN, 10)
    elif kind == "transevac":
        s = Shape()
        s.box((-L / 2, -W / 2, 20), (L / 2 - 60, W / 2, H), WHITE, 20)
        s.box((L / 2 - 80, -W / 2 + 20, 30), (L / 2, W / 2 - 20, H - 30), GLASS, 20)
        s.box((-L / 2 - 0.5, -W / 2 - 0.5, H * 0.35), (L / 2 - 60, W / 2 + 0.5, H * 0.45), RED)
        # The skids, the turbine's housing and the lights.
        for y0, y1 in ((W / 2 - 14, W / 2), (-W / 2, -W / 2 + 14)):
            s.box((-L / 2 + 40, y0, 0), (L / 2 - 60, y1, 20), GREY, 4)
        s.prism((-L / 2 + 60, 0, H - 20), 30, 80, "x", GREY, 10)
        lights(s, L, W, H, blue=True, front=L / 2 - 120)
    elif kind == "dlk":
        s, back = truck_shape(L, W, H * 0.7, RED, cab_height=H)
        s.box((back - 90, -W / 2 + 20, H * 0.7), (back - 10, W / 2 - 20, H * 0.78), GREY, 4)
    elif kind == "bkf":
        s, back = truck_shape(L, W, H * 0.6, NAVY, cab_height=H)
        for x in (back - 20, -L / 2 + 30):
            s.box((x - 14, -W / 2, 4), (x + 14, W / 2, 30), YELLOW, 4)
        s.box((-L / 2 + 10, -W / 2 + 10, H * 0.6), (back - 10, W / 2 - 10, H * 0.68), GREY)
    else:
        raise ValueError(kind)
    return s


SQUAD_MODELS = {
    "Models/Vehicles/Fire Department/fireengine.v3o": ("fireengine", ()),
    "Models/Vehicles/Fire Department/tlf.v3o": ("tlf", ()),
    "Models/Vehicles/Fire Department/lpf.v3o": ("lpf", ()),
    "Models/Vehicles/Fire Department/gtf.v3o": ("gtf", ()),
    "Models/Vehicles/Fire Department/rw.v3o": ("rw", ()),
    "Models/Vehicles/Fire Department/dekonp.v3o": ("dekonp", ()),
    "Models/Vehicles/Ambulance/rtw.v3o": ("rtw", ()),
    "Models/Vehicles/Ambulance/transevac.v3o": ("transevac", ()),
    "Models/Vehicles/Police/waw.v3o": ("waw", ()),
    # The turntable ladder's and the crane truck's own models carry the supports' clips, which the vehicle
    # plays itself (the basket's are its parts').
    "Models/Vehicles/Superstructures/dlk.v3o": ("dlk", ("dlk_support_out", "dlk_support_in")),
    "Models/Vehicles/Superstructures/bkf.v3o": ("bkf", ("supports_out", "supports_in")),
}


def helicopter(length, width, height, colour, stripe):
    """A helicopter along x: the cabin with its glazed nose, the tail boom and fin, the rotor's mast and two
    blades, the skids."""
    L, W, H = length, width, height
    s = Shape()
    s.box((-0.12 * L, -0.4 * W, 0.14 * H), (0.3 * L, 0.4 * W, 0.64 * H), colour, 0.08 * W)
    s.box((0.2 * L, -0.3 * W, 0.2 * H), (0.38 * L, 0.3 * W, 0.56 * H), GLASS, 0.08 * W)
    s.box((-0.1 * L, -0.41 * W, 0.3 * H), (0.2 * L, 0.41 * W, 0.36 * H), stripe)
    s.box((-0.5 * L, -0.06 * W, 0.42 * H), (-0.1 * L, 0.06 * W, 0.56 * H), colour, 4)
    s.box((-0.5 * L, -0.02 * W, 0.42 * H), (-0.42 * L, 0.02 * W, 0.86 * H), stripe, 2)
    s.box((0.05 * L, -0.06 * W, 0.64 * H), (0.13 * L, 0.06 * W, 0.8 * H), GREY, 3)
    s.box((-0.5 * L, -0.04 * W, 0.8 * H), (0.5 * L, 0.04 * W, 0.84 * H), BLACK)
    s.box((0.06 * L, -0.5 * W, 0.8 * H), (0.12 * L, 0.5 * W, 0.84 * H), BLACK)
    for y in (-0.46 * W, 0.46 * W):
        s.box((-0.16 * L, y - 0.04 * W, 0), (0.34 * L, y + 0.04 * W, 0.04 * H), GREY)
        for x in (-0.05 * L, 0.2 * L):
            s.box((x - 0.01 * L, y - 0.02 * W, 0.04 * H), (x + 0.01 * L, y + 0.02 * W, 0.16 * H), GREY)
    # The blue beacons on the cabin's roof, the landing light under the nose, the tail light on the fin.
    for kind, lo, hi, colour in ((2, (-0.1 * L, -0.3 * W, 0.64 * H), (-0.06 * L, -0.2 * W, 0.68 * H), BLUE_LIGHT),
                                 (2, (-0.1 * L, 0.2 * W, 0.64 * H), (-0.06 * L, 0.3 * W, 0.68 * H), BLUE_LIGHT),
                                 (3, (0.3 * L, -0.06 * W, 0.12 * H), (0.34 * L, 0.06 * W, 0.16 * H), HEADLIGHT),
                                 (1, (-0.5 * L, -0.03 * W, 0.7 * H), (-0.48 * L, 0.03 * W, 0.74 * H), TAIL_LIGHT)):
        s.box(lo, hi, colour)
        s.lamp(kind, lo, hi)
    return s


def low_loader(length, width, height, colour):
    """A low-loader: the cab at the front, the flat bed behind it, the ramps at its tail."""
    L, W, H = length, width, height
    s = Shape()
    s.box((0.28 * L, -0.5 * W, 0.1 * H), (0.5 * L, 0.5 * W, H), colour, 8)
    s.box((0.49 * L, -0.42 * W, 0.6 * H), (0.5 * L, 0.42 * W, 0.92 * H), GLASS)
    s.box((-0.5 * L, -0.48 * W, 0.2 * H), (0.28 * L, 0.48 * W, 0.42 * H), (0.18, 0.18, 0.2, 1.0), 4)
    s.box((-0.46 * L, -0.5 * W, 0.3 * H), (0.26 * L, 0.5 * W, 0.36 * H), colour)
    for y in (-0.4 * W, 0.25 * W):
        s.box((-0.5 * L, y, 0.1 * H), (-0.44 * L, y + 0.15 * W, 0.5 * H), GREY)
    lights(s, L, W, H, blue=True, front=0.39 * L)
    return s


def wheel_loader(length, width, height):
    """A wheel loader: the engine body at the back, the cab on it, the arms and the shovel at the front."""
    L, W, H = length, width, height
    yellow = (0.92, 0.62, 0.08, 1.0)
    s = Shape()
    s.box((-0.5 * L, -0.42 * W, 0.16 * H), (0.06 * L, 0.42 * W, 0.5 * H), yellow, 10)
    s.box((-0.28 * L, -0.34 * W, 0.5 * H), (0.04 * L, 0.34 * W, H), yellow, 8)
    s.box((-0.27 * L, -0.35 * W, 0.62 * H), (0.03 * L, 0.35 * W, 0.94 * H), GLASS)
    for y in (-0.3 * W, 0.22 * W):
        s.box((0.04 * L, y, 0.2 * H), (0.38 * L, y + 0.08 * W, 0.32 * H), yellow, 3)
    s.box((0.36 * L, -0.5 * W, 0), (0.5 * L, 0.5 * W, 0.34 * H), GREY, 4)
    s.box((-0.5 * L, -0.2 * W, 0.5 * H), (-0.44 * L, -0.14 * W, 0.8 * H), BLACK)
    # The headlights on the cab's front, the tail lights at the back, the blue beacons on the cab's roof.
    for y in (-1, 1):
        for kind, lo, hi, colour in ((3, (0.04 * L, y * 0.28 * W - 8, 0.86 * H), (0.05 * L, y * 0.28 * W + 8, 0.92 * H),
                                      HEADLIGHT),
                                     (1, (-0.51 * L, y * 0.34 * W - 8, 0.36 * H), (-0.5 * L, y * 0.34 * W + 8, 0.42 * H),
                                      TAIL_LIGHT),
                                     (2, (-0.14 * L, y * 0.24 * W - 10, H), (-0.08 * L, y * 0.24 * W + 10, 1.04 * H),
                                      BLUE_LIGHT)):
            s.box(lo, hi, colour)
            s.lamp(kind, lo, hi)
    return s


def fire_boat(length, width, height):
    """A fire boat: the red hull, narrower below, the white cabin with its windows, the monitor on its roof."""
    L, W, H = length, width, height
    s = Shape()
    s.box((-0.5 * L, -0.36 * W, 0), (0.42 * L, 0.36 * W, 0.2 * H), RED, 10)
    s.box((-0.5 * L, -0.5 * W, 0.16 * H), (0.5 * L, 0.5 * W, 0.45 * H), RED, 16)
    s.box((-0.5 * L, -0.51 * W, 0.36 * H), (0.5 * L, 0.51 * W, 0.42 * H), WHITE)
    s.box((-0.2 * L, -0.34 * W, 0.45 * H), (0.2 * L, 0.34 * W, 0.85 * H), WHITE, 8)
    s.box((-0.19 * L, -0.35 * W, 0.62 * H), (0.21 * L, 0.35 * W, 0.78 * H), GLASS)
    s.box((0.0, -0.06 * W, 0.85 * H), (0.16 * L, 0.06 * W, H), CHROME, 3)
    s.box((-0.05 * L, -0.25 * W, 0.85 * H), (0.02 * L, 0.25 * W, 0.92 * H), BLUE_LIGHT, 2)
    for y in (-1, 1):
        s.lamp(2, (-0.05 * L, y * 0.25 * W, 0.85 * H), (0.02 * L, y * 0.05 * W, 0.92 * H))
    for kind, lo, hi, colour in ((3, (0.42 * L, -0.05 * W, 0.42 * H), (0.45 * L, 0.05 * W, 0.48 * H), HEADLIGHT),
                                 (1, (-0.51 * L, -0.05 * W, 0.38 * H), (-0.5 * L, 0.05 * W, 0.44 * H), TAIL_LIGHT)):
        s.box(lo, hi, colour)
        s.lamp(kind, lo, hi)
    return s


def aircraft(length, width, height):
    """The fire-fighting aircraft: the fuselage with its cockpit, the high wings with two engines, the tail
    plane and fin, the floats beneath."""
    L, W, H = length, width, height
    s = Shape()
    s.box((-0.5 * L, -0.09 * W, 0.14 * H), (0.46 * L, 0.09 * W, 0.6 * H), YELLOW, 40)
    s.box((0.34 * L, -0.07 * W, 0.42 * H), (0.48 * L, 0.07 * W, 0.58 * H), GLASS, 20)
    s.box((-0.12 * L, -0.5 * W, 0.56 * H), (0.1 * L, 0.5 * W, 0.64 * H), RED, 10)
    for y in (-0.22 * W, 0.22 * W):
        s.prism((0.06 * L, y, 0.56 * H), 0.06 * H * 1.6, 0.2 * L, "x", GREY, 10)
    s.box((-0.5 * L, -0.18 * W, 0.56 * H), (-0.4 * L, 0.18 * W, 0.62 * H), RED, 6)
    s.box((-0.5 * L, -0.01 * W, 0.56 * H), (-0.4 * L, 0.01 * W, H), RED, 4)
    for y in (-0.4 * W, 0.4 * W):
        s.box((-0.1 * L, y - 0.02 * W, 0), (0.1 * L, y + 0.02 * W, 0.08 * H), WHITE, 6)
        s.box((-0.01 * L, y - 0.005 * W, 0.08 * H), (0.01 * L, y + 0.005 * W, 0.56 * H), GREY)
    return s


HELI_CLIPS = ("start", "fly", "stop", "stand")
# The craft's and the aircraft's bodies: file -> (shape, size, clips the body plays).
CRAFT_BODIES = {
    "Models/Vehicles/Craft/heli.v3o": (lambda: helicopter(900, 260, 280, WHITE, GREEN), (900, 260, 280),
                                       HELI_CLIPS),
    "Models/Vehicles/Craft/rescueheli.v3o": (lambda: helicopter(900, 260, 280, (0.95, 0.8, 0.1, 1.0), RED),
                                             (900, 260, 280), HELI_CLIPS),
    "Models/Vehicles/Craft/tvheli.v3o": (lambda: helicopter(800, 240, 260, (0.7, 0.74, 0.8, 1.0), NAVY),
                                         (800, 240, 260), HELI_CLIPS),
    "Models/Vehicles/Craft/bh.v3o": (lambda: helicopter(1000, 280, 300, NAVY, WHITE), (1000, 280, 300),
                                     HELI_CLIPS),
    "Models/Vehicles/Craft/getaway.v3o": (lambda: car_shape(440, 180, 140, (0.12, 0.12, 0.13, 1.0)),
                                          (440, 180, 140), ()),
    "Models/Vehicles/Craft/trl.v3o": (lambda: low_loader(900, 250, 120, NAVY), (900, 250, 120), ()),
    "Models/Vehicles/Craft/tfmb.v3o": (lambda: low_loader(1000, 260, 120, RED), (1000, 260, 120), ()),
    "Models/Vehicles/Craft/rl.v3o": (lambda: wheel_loader(500, 220, 260), (500, 220, 260),
                                     ("pickup", "laydown", "bulldoze")),
    "Models/Vehicles/Craft/fmb.v3o": (lambda: fire_boat(700, 250, 200), (700, 250, 200), ()),
    "Models/Vehicles/Superstructures/lf.v3o": (lambda: aircraft(2800, 2600, 600), (2800, 2600, 600), ()),
}


def wheel_model():
    """A wheel on its axle (y): the tyre and the rim, 60 across and 25 wide."""
    s = Shape()
    s.prism((0, 0, 0), 30, 25, "y", BLACK, 12)
    s.prism((0, 0, 0), 17, 26, "y", CHROME, 8)
    return s


def door_model():
    """A car door 100 x 8 x 90 that every body shares, hung 40 below its hinge point so that it sits in the
    body's side: its window over a dark panel with a handle, which reads as a door on every livery."""
    s = Shape()
    s.box((-50, -4, -40), (50, 4, 6), (0.2, 0.21, 0.23, 1.0), 2)
    s.box((-50, -3.5, 6), (50, 3.5, 50), GLASS, 3)
    s.box((20, -4.5, -6), (36, 4.5, -2), CHROME)
    return s


def bus_door_model():
    """The bus's door 120 x 8 x 220 standing on its sill: two glazed leaves in grey frames, the rubber seal
    between them and a handrail behind the glass."""
    s = Shape()
    for x0 in (-60, 1):
        s.box((x0, -4, 0), (x0 + 59, 4, 220), (0.3, 0.3, 0.35, 1.0), 2)
        s.box((x0 + 6, -4.5, 20), (x0 + 53, 4.5, 100), GLASS)
        s.box((x0 + 6, -4.5, 110), (x0 + 53, 4.5, 210), GLASS)
    s.box((-1, -4.2, 0), (1, 4.2, 220), BLACK)
    s.box((-40, -5, 60), (40, -4, 64), CHROME)
    return s


# The bodies' sizes (length, width, height), as the small map's vehicles were made for.
BODY_SIZES = {
    "Models/Vehicles/Civil/car.v3o": (420, 180, 140),
    "Models/Vehicles/Civil/taxi.v3o": (430, 180, 145),
    "Models/Vehicles/Police/police.v3o": (440, 180, 150),
    "Models/Vehicles/Civil/deliverycar.v3o": (520, 200, 240),
    "Models/Vehicles/Civil/bus.v3o": (1100, 250, 320),
    "Models/Vehicles/TEC/asf.v3o": (700, 250, 300),
    "Models/Vehicles/TEC/asf2": (700, 250, 340),
    "Models/Vehicles/Train/locomotive.v3o": (1400, 300, 400),
    "Models/Vehicles/Train/waggon.v3o": (1400, 300, 380),
    "Models/Objects/Wrecks/wreck01.V3O": (370, 184, 125),
    "Models/Vehicles/Train/train_wheel01.v3o": (90, 20, 90),
}


def civil_models():
    """The civilian and the other bodies of the small map, each in its old size."""
    out = {
        "Models/Vehicles/Civil/car.v3o": car_shape(420, 180, 140, (0.2, 0.3, 0.8, 1.0)),
        "Models/Vehicles/Civil/taxi.v3o": car_shape(430, 180, 130, (0.95, 0.8, 0.1, 1.0), "estate"),
    }
    police = car_shape(440, 180, 138, WHITE)
    police.box((-60, -70, 136), (40, 70, 150), BLUE_LIGHT, 4)
    for y in (-1, 1):
        police.lamp(2, (-60, y * 70, 136), (40, 0, 150))
    police.box((-220.5, -90.5, 40), (220.5, 90.5, 60), GREEN)
    out["Models/Vehicles/Police/police.v3o"] = police
    taxi = out["Models/Vehicles/Civil/taxi.v3o"]
    taxi.box((-30, -20, 130), (10, 20, 145), WHITE, 3)
    van, _ = truck_shape(520, 200, 240, (0.95, 0.95, 0.95, 1.0), cab=0.25, cab_height=170, stripe=None,
                         blue=False)
    out["Models/Vehicles/Civil/deliverycar.v3o"] = van
    bus = Shape()
    bus.box((-550, -125, 20), (550, 125, 320), (0.9, 0.5, 0.1, 1.0), 14)
    bus.box((-540, -126, 150), (540, 126, 290), GLASS)
    bus.box((548, -110, 120), (551, 110, 300), GLASS)
    for x in (-550, 530):
        bus.box((x, -120, 10), (x + 20, 120, 50), BLACK, 6)
    bus.box((-300, -90, 320), (100, 90, 345), (0.8, 0.8, 0.8, 1.0), 8)
    for x in (-300, 150):
        bus.box((x, -126.5, 40), (x + 110, -125, 280), GLASS, 1)
    lights(bus, 1100, 250, 320, blue=False)
    out["Models/Vehicles/Civil/bus.v3o"] = bus
    for path, length, width, height, colour in (("Models/Vehicles/TEC/asf.v3o", 700, 250, 300, NAVY),
                                                ("Models/Vehicles/TEC/asf2", 700, 250, 340, NAVY)):
        s, back = truck_shape(length, width, 300, colour)
        if height > 300:
            s.box((-length / 2 + 40, -width / 2 + 30, 300), (back - 40, width / 2 - 30, height), GREY, 8)
        out[path] = s
    for path, colour, height in (("Models/Vehicles/Train/locomotive.v3o", (0.6, 0.1, 0.1, 1.0), 400),
                                 ("Models/Vehicles/Train/waggon.v3o", (0.3, 0.35, 0.45, 1.0), 380)):
        s = Shape()
        s.box((-700, -150, 40), (700, 150, height), colour, 16)
        s.box((-700, -140, 0), (700, 140, 40), BLACK)
        s.box((-690, -151, height * 0.55), (690, 151, height * 0.75), GLASS if height == 380 else colour)
        if height == 400:
            s.box((600, -151, height * 0.55), (701, 151, height * 0.8), GLASS)
        s.box((-650, -130, height), (650, 130, height + 20), GREY, 10)
        for x in (-520, 520):
            s.box((x - 140, -145, 0), (x + 140, 145, 60), (0.2, 0.2, 0.22, 1.0), 10)
        lights(s, 1400, 300, height, blue=False)
        out[path] = s
    out["Models/Objects/Wrecks/wreck01.V3O"] = wreck_shape()
    train_wheel = Shape()
    train_wheel.prism((0, 0, 45), 45, 20, "y", (0.15, 0.15, 0.15, 1.0), 12)
    out["Models/Vehicles/Train/train_wheel01.v3o"] = train_wheel
    return out


# ---------------------------------------------------------------- wrecks and burnt bodies

SOOT = (0.05, 0.045, 0.04, 1.0)
CHAR = (0.12, 0.1, 0.085, 1.0)
ASH = (0.3, 0.28, 0.26, 1.0)
RUST = (0.32, 0.16, 0.08, 1.0)
SHATTERED = (0.52, 0.58, 0.6, 1.0)
HOLE = (0.015, 0.015, 0.015, 1.0)


def _recompute_normals(shape):
    """Every triangle's points take the triangle's normal (the points of a face are its own)."""
    for pos, nrm, _, idx in shape.groups.values():
        for t in range(0, len(idx), 3):
            a, b, c = (pos[i] for i in idx[t:t + 3])
            n = _cross([b[k] - a[k] for k in range(3)], [c[k] - a[k] for k in range(3)])
            length = math.sqrt(sum(v * v for v in n)) or 1.0
            for i in idx[t:t + 3]:
                nrm[i] = tuple(round(v / length, 4) for v in n)


def _charred(colour):
    """A livery colour burnt: bare metal gone dark, rust where it was light, soot where it was dark."""
    light = 0.3 * colour[0] + 0.59 * colour[1] + 0.11 * colour[2]
    if colour in (BLUE_LIGHT, HEADLIGHT, TAIL_LIGHT, CHROME):
        return SOOT
    if light > 0.6:
        return ASH
    if light > 0.3:
        return RUST
    return CHAR if light > 0.08 else SOOT


def burnt_shape(shape, wheels=None):
    """The burnt-out body of a fitted shape: every colour charred, the windows empty holes, and (wheels: the
    wheel places as (x, y)) the bare rims where the tyres burnt away; the bounds stay the body's."""
    out = Shape()
    for colour, (pos, nrm, uv, idx) in shape.groups.items():
        target = HOLE if colour == GLASS else _charred(colour)
        group = out._group(target)
        base = len(group[0])
        group[0].extend(pos)
        group[1].extend(nrm)
        group[2].extend(uv)
        group[3].extend(i + base for i in idx)
    for x, y in wheels or ():
        out.prism((x, y, 30), 17, 20, "y", ASH, 8)
        out.prism((x, y, 30), 6, 22, "y", SOOT, 6)
    return out


def wreck_shape():
    """The crashed car: its front crumpled back and down with the bonnet bent up, the windscreen and side
    windows shattered, the front bumper hanging, the paint scraped; 420 x 180 x 110 as the old wreck."""
    s = car_shape(420, 180, 140, (0.42, 0.1, 0.08, 1.0))
    glass = s.groups.pop(GLASS)
    shattered = s._group(SHATTERED)
    base = len(shattered[0])
    shattered[0].extend(glass[0])
    shattered[1].extend(glass[1])
    shattered[2].extend(glass[2])
    shattered[3].extend(i + base for i in glass[3])
    # The holes punched through the windscreen and the driver's window.
    s.box((60, -50, 78), (88, 10, 118), HOLE)
    s.box((-10, -91, 80), (50, -89, 112), HOLE)
    # The scrapes along the left side and the bonnet's buckle.
    s.box((-150, -91, 30), (120, -90, 46), (0.55, 0.52, 0.5, 1.0))
    s.box((120, -60, 68), (190, 60, 74), (0.3, 0.08, 0.06, 1.0), 2)
    # The hanging bumper.
    s.box((196, -86, 0), (212, 70, 14), BLACK, 2)
    crumple = 110.0

    def crushed(p):
        x, y, z = p
        if x <= crumple:
            return p
        d = x - crumple
        # The front pushed back to 45 % of its length, sagging to the left, the bonnet's middle bulging up.
        return (crumple + 0.4 * d, y - 0.15 * d + 0.03 * y * d / 100.0,
                z - 0.4 * d * (z / 140.0) + 0.3 * d * max(0.0, 1.0 - abs(y) / 70.0) * (z > 60))
    for pos, _, _, _ in s.groups.values():
        pos[:] = [crushed(p) for p in pos]
    s.lamps = []
    _recompute_normals(s)
    return s


def burnt_name(path):
    """The burnt variant's file of a body's file ("name_burnt" before the extension)."""
    stem, ext = os.path.splitext(path)
    return stem + "_burnt" + ext


# The bodies a fire burns out; the ground vehicles' wheel places as (length, width) of the wheels' layout.
BURNT_WHEELS = {
    "Models/Vehicles/Civil/car.v3o": (420, 180),
    "Models/Vehicles/Civil/taxi.v3o": (430, 180),
    "Models/Vehicles/Police/police.v3o": (440, 180),
    "Models/Vehicles/Civil/deliverycar.v3o": (520, 200),
    "Models/Vehicles/Civil/bus.v3o": (1100, 250),
    "Models/Vehicles/TEC/asf.v3o": (700, 250),
    "Models/Vehicles/Craft/getaway.v3o": (440, 180),
    "Models/Vehicles/Craft/trl.v3o": (900, 250),
    "Models/Vehicles/Craft/tfmb.v3o": (1000, 260),
    "Models/Vehicles/Craft/rl.v3o": (500, 220),
}
NOT_BURNT = {"Models/Objects/Wrecks/wreck01.V3O", "Models/Vehicles/Train/train_wheel01.v3o",
             "Models/Vehicles/TEC/asf2"}


def burnt_bodies(normal):
    """The burnt variant of every body a fire burns out: file -> (shape, clips, double sided), the clips and
    the sides the body's own."""
    out = {}
    for path, (shape, clips, _) in normal.items():
        if path in NOT_BURNT:
            continue
        size = BURNT_WHEELS.get(path, (440, 180) if path in SQUAD_MODELS else None)
        wheels = [(x, y) for x, y, _ in wheel_positions(*size)] if size else None
        out[burnt_name(path)] = (burnt_shape(shape, wheels), clips, True)
    return out


def burnt_model(model):
    """The burnt variant's name of a vehicle's model as a prototype gives it ("" when the fire leaves it as
    it is)."""
    name = model[4:] if model.lower().startswith("mod:") else model
    name = name.lstrip("/")
    for path in list(SQUAD_MODELS) + list(BODY_SIZES) + list(CRAFT_BODIES):
        if path.lower() == name.lower() and path not in NOT_BURNT:
            return "mod:" + burnt_name(path)
    return ""


def bodies():
    """The bodies fitted to their boxes: file below data/base -> (shape, clips, double sided)."""
    out = {}
    for path, (kind, clips) in SQUAD_MODELS.items():
        out[path] = (squad_model(kind).fit((-210, -90, 0), (210, 90, 140)), clips, True)
    for path, shape in civil_models().items():
        size = BODY_SIZES[path]
        out[path] = (shape.fit((-size[0] / 2, -size[1] / 2, 0), (size[0] / 2, size[1] / 2, size[2])), (), True)
    for path, (make, size, clips) in CRAFT_BODIES.items():
        lo, hi = (-size[0] / 2, -size[1] / 2, 0), (size[0] / 2, size[1] / 2, size[2])
        out[path] = (make().fit(lo, hi), clips, False)
    return out


_LAMPS = {}


def lamps(model):
    """The lights modelled on a vehicle's body (a model name as a prototype gives it, any case) as
    (light type, centre) in the order they were made; none for another model."""
    if not _LAMPS:
        _LAMPS.update({path.lower(): shape.lamps for path, (shape, _, _) in bodies().items()})
    name = model.lower()
    if name.startswith("mod:"):
        name = name[4:]
    return list(_LAMPS.get(name.lstrip("/"), []))


def models():
    """Every model this generator writes: file below data/base -> the glTF text."""
    normal = bodies()
    out = {path: shape.gltf(clips=clips, double_sided=double) for path, (shape, clips, double) in normal.items()}
    for path, (shape, clips, double) in burnt_bodies(normal).items():
        out[path] = shape.gltf(clips=clips, double_sided=double)
    out["Models/Vehicles/Civil/car_wheel01.v3o"] = wheel_model().gltf(double_sided=False)
    out["Models/Vehicles/Civil/car_door01.v3o"] = door_model().gltf()
    out["Models/Vehicles/Civil/bus_door01.v3o"] = bus_door_model().fit((-60, -4, 0), (60, 4, 220)).gltf()
    return out


def write_models(write):
    """Writes every model through write(relative path, data)."""
    for path, text in models().items():
        write(path, text)


def main():
    write_models(lambda relative, data: fx.write(os.path.join(BASE, relative), data))


if __name__ == "__main__":
    main()
