#!/usr/bin/env python3
"""Writes the houses' and the open houses' models under data/base (glTF 2.0, see engine_make_fixtures.py) and
the house prototypes of each type: plastered walls, tiled roofs, windows, doors and chimneys, each type in its
day, half-burnt ("_hbrnd") and lit-windows ("_lit") variant, with fire children on its roofs and windows.
data_make_world.py calls models() and prototypes(); running this file alone writes the models and the prototypes.
Run from anywhere: python3 devtools/data_make_houses.py
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import data_make_vehicles as vehicles  # noqa: E402  (the shapes of bevelled boxes and prisms)

# ---------------------------------------------------------------- colours (r, g, b, a)

CREAM = (0.9, 0.85, 0.72, 1.0)
OCHRE = (0.88, 0.74, 0.48, 1.0)
PINK = (0.9, 0.74, 0.68, 1.0)
WHITE = (0.93, 0.92, 0.88, 1.0)
PALE_GREY = (0.78, 0.78, 0.76, 1.0)
SAGE = (0.72, 0.78, 0.66, 1.0)
STONE = (0.66, 0.64, 0.6, 1.0)
PLINTH = (0.45, 0.43, 0.4, 1.0)
BRICK = (0.62, 0.28, 0.2, 1.0)
ROOF_RED = (0.63, 0.22, 0.13, 1.0)
ROOF_RED_DARK = (0.5, 0.16, 0.1, 1.0)
ROOF_GREY = (0.33, 0.34, 0.37, 1.0)
ROOF_GREY_DARK = (0.25, 0.26, 0.29, 1.0)
FLAT_ROOF = (0.42, 0.42, 0.4, 1.0)
GLASS = (0.16, 0.22, 0.3, 1.0)
FRAME = (0.96, 0.96, 0.94, 1.0)
WOOD = (0.4, 0.25, 0.13, 1.0)
BARN_RED = (0.55, 0.18, 0.12, 1.0)
METAL = (0.62, 0.64, 0.66, 1.0)
DARK_METAL = (0.3, 0.31, 0.33, 1.0)
FIRE_RED = (0.78, 0.08, 0.06, 1.0)
POLICE_GREEN = (0.08, 0.35, 0.22, 1.0)
HOSPITAL_BLUE = (0.2, 0.42, 0.7, 1.0)
AWNING_A = (0.16, 0.45, 0.32, 1.0)
AWNING_B = (0.94, 0.92, 0.86, 1.0)
PUMP_YELLOW = (0.95, 0.75, 0.1, 1.0)
GOLD = (0.85, 0.68, 0.2, 1.0)
# The lit variant's windows: warm lamplight that glows at night.
LAMPLIGHT = (1.0, 0.84, 0.5, 1.0)
# The burnt variant: soot over everything, the windows black holes.
SOOT = (0.1, 0.09, 0.08, 1.0)


class Body:
    """A house's shape in one of its three states ("day", "burnt", "lit"): the parts take their day colours
    and the state turns them into soot or lamplight; it collects the fire children's points as it goes."""

    def __init__(self, state="day"):
        self.s = vehicles.Shape()
        self.state = state
        self.fires = []  # (name kind, position): "roof" or "window"
        self.windows = []  # (face, u, z, width, height) of every window

    def colour(self, c, glass=False):
        if self.state == "burnt":
            if glass:
                return SOOT
            return tuple(round(0.08 + 0.28 * k, 3) for k in c[:3]) + (1.0,)
        if self.state == "lit" and glass:
            return LAMPLIGHT
        return c

    def box(self, lo, hi, c, bevel=0.0, glass=False):
        self.s.box(lo, hi, self.colour(c, glass), bevel)

    def poly(self, c, points, away):
        """A flat face through the points (convex), its normal pointing away from the point away."""
        p0, p1, p2 = points[0], points[1], points[2]
        n = vehicles._cross([p1[k] - p0[k] for k in range(3)], [p2[k] - p0[k] for k in range(3)])
        length = math.sqrt(sum(v * v for v in n)) or 1.0
        n = [v / length for v in n]
        centre = [sum(p[k] for p in points) / len(points) for k in range(3)]
        if sum(n[k] * (centre[k] - away[k]) for k in range(3)) < 0:
            n = [-v for v in n]
        self.s._quad(self.colour(c), vehicles._ordered(points, tuple(n)), tuple(n))

    def fire(self, kind, position):
        self.fires.append((kind, tuple(float(v) for v in position)))

    def triangles(self):
        return self.s.triangles()


def face_box(face, u0, u1, z0, z1, proud, inset=1.0):
    """The box of a part on a wall: face is (axis, coordinate, outward sign) with the wall's plane at the
    coordinate; the part runs from u0 to u1 along the wall and stands proud of it."""
    axis, c, sign = face
    a, b = c - inset * sign, c + proud * sign
    if axis == "y":
        return (u0, min(a, b), z0), (u1, max(a, b), z1)
    return (min(a, b), u0, z0), (max(a, b), u1, z1)


def window(h, face, u, z, w, tall, sill=True, fire=False):
    """A window centred at u along the wall with its bottom at z: a white frame, the glass, a sill."""
    h.box(*face_box(face, u - w / 2 - 6, u + w / 2 + 6, z - 6, z + tall + 6, 1.5), FRAME)
    h.box(*face_box(face, u - w / 2, u + w / 2, z, z + tall, 3.0), GLASS, glass=True)
    h.windows.append((face, u, z, w, tall))
    if sill:
        h.box(*face_box(face, u - w / 2 - 10, u + w / 2 + 10, z - 12, z - 5, 8.0), STONE)
    if fire:
        axis, c, sign = face
        p = (u, c + 10 * sign, z + tall / 2) if axis == "y" else (c + 10 * sign, u, z + tall / 2)
        h.fire("window", p)


def window_row(h, face, u0, u1, count, z, w=90, tall=130, sill=True, fire_at=()):
    step = (u1 - u0) / count
    for i in range(count):
        window(h, face, u0 + step * (i + 0.5), z, w, tall, sill, fire=i in fire_at)


def door(h, face, u, w=110, tall=220, colour=WOOD, step=True):
    """A door with its frame and a step before it."""
    h.box(*face_box(face, u - w / 2 - 8, u + w / 2 + 8, 0, tall + 8, 1.5), FRAME)
    h.box(*face_box(face, u - w / 2, u + w / 2, 0, tall, 3.5), colour)
    if step:
        h.box(*face_box(face, u - w / 2 - 20, u + w / 2 + 20, 0, 14, 30.0), STONE)


def gate(h, face, u, w, tall, colour):
    """A wide gate (a garage's, a barn's, the fire station's) in its frame."""
    h.box(*face_box(face, u - w / 2 - 10, u + w / 2 + 10, 0, tall + 10, 1.5), PLINTH)
    h.box(*face_box(face, u - w / 2, u + w / 2, 0, tall, 3.0), colour)
    for k in range(1, 4):
        z = tall * k / 4
        h.box(*face_box(face, u - w / 2, u + w / 2, z - 3, z + 3, 4.0), DARK_METAL)


def walls(h, x0, x1, y0, y1, z0, z1, colour, plinth=True):
    h.box((x0, y0, z0), (x1, y1, z1), colour, 4)
    if plinth and z0 == 0:
        h.box((x0 - 2, y0 - 2, 0), (x1 + 2, y1 + 2, 40), PLINTH)


def gable_roof(h, x0, x1, y0, y1, z, rise, colour, dark, gable, overhang=30, rows=5):
    """A roof whose ridge runs along x from x0 to x1 over the walls y0 to y1 at height z: two tiled slopes
    (rows of darker tile courses), the gable ends in the wall's colour. Burnt, the slopes are broken open."""
    yc = (y0 + y1) / 2
    ridge = z + rise
    inside = ((x0 + x1) / 2, yc, z)
    xa, xb = x0 - overhang, x1 + overhang
    ya, yb = y0 - overhang, y1 + overhang
    drop = rise * overhang / ((y1 - y0) / 2)
    for end in (x0, x1):
        h.poly(gable, [(end, y0, z), (end, y1, z), (end, yc, ridge)], inside)
    for y_eave in (ya, yb):
        eave = (y_eave, z - drop)
        if h.state == "burnt":
            # What is left: the lower courses and a few beams up to the ridge.
            pieces = 4
            for i in range(pieces):
                u0 = xa + (xb - xa) * i / pieces
                u1 = u0 + (xb - xa) / pieces * 0.55
                mid = (eave[0] + (yc - eave[0]) * 0.45, eave[1] + (ridge - eave[1]) * 0.45)
                top = (yc, ridge) if i % 2 == 0 else mid
                h.poly(dark, [(u0, eave[0], eave[1]), (u1, eave[0], eave[1]), (u1, top[0], top[1]),
                              (u0, top[0], top[1])], inside)
            continue
        h.poly(colour, [(xa, eave[0], eave[1]), (xb, eave[0], eave[1]), (xb, yc, ridge), (xa, yc, ridge)], inside)
        for r in range(rows):
            t0, t1 = (r + 0.72) / rows, (r + 0.9) / rows
            p0 = (eave[0] + (yc - eave[0]) * t0, eave[1] + (ridge - eave[1]) * t0)
            p1 = (eave[0] + (yc - eave[0]) * t1, eave[1] + (ridge - eave[1]) * t1)
            lift = 1.5
            h.poly(dark, [(xa, p0[0], p0[1] + lift), (xb, p0[0], p0[1] + lift), (xb, p1[0], p1[1] + lift),
                          (xa, p1[0], p1[1] + lift)], inside)
    h.box((xa, yc - 8, ridge - 6), (xb, yc + 8, ridge + 4), dark)
    for x in ((x0 + x1) / 2 - (x1 - x0) / 4, (x0 + x1) / 2 + (x1 - x0) / 4):
        h.fire("roof", (x, (y0 + yc) / 2, z + rise / 2))


def hip_point(h, cx, cy, half, z, rise, colour):
    """A pyramid roof (a tower's spire or a hipped cap) over the square of half side at height z."""
    apex = (cx, cy, z + rise)
    corners = [(cx - half, cy - half, z), (cx + half, cy - half, z), (cx + half, cy + half, z),
               (cx - half, cy + half, z)]
    inside = (cx, cy, z)
    if h.state == "burnt":
        rise *= 0.5
        apex = (cx, cy, z + rise)
    for i in range(4):
        h.poly(colour, [corners[i], corners[(i + 1) % 4], apex], inside)


def flat_roof(h, x0, x1, y0, y1, z, colour=FLAT_ROOF, parapet=30, rim=WHITE):
    h.box((x0 + 10, y0 + 10, z), (x1 - 10, y1 - 10, z + 6), colour)
    for lo, hi in (((x0, y0, z), (x1, y0 + 14, z + parapet)), ((x0, y1 - 14, z), (x1, y1, z + parapet)),
                   ((x0, y0, z), (x0 + 14, y1, z + parapet)), ((x1 - 14, y0, z), (x1, y1, z + parapet))):
        h.box(lo, hi, rim)
    h.fire("roof", ((x0 + x1) / 2, (y0 + y1) / 2, z + 10))


def chimney(h, x, y, z0, z1, half=30):
    h.box((x - half, y - half, z0), (x + half, y + half, z1), BRICK)
    h.box((x - half - 5, y - half - 5, z1), (x + half + 5, y + half + 5, z1 + 10), STONE)


def awning(h, x0, x1, y, z, depth, stripes=6):
    """A striped awning over a shop window on the front (y is the wall's plane, the front faces -y)."""
    step = (x1 - x0) / stripes
    inside = ((x0 + x1) / 2, y + 100, z)
    for i in range(stripes):
        c = AWNING_A if i % 2 == 0 else AWNING_B
        a, b = x0 + i * step, x0 + (i + 1) * step
        h.poly(c, [(a, y, z), (b, y, z), (b, y - depth, z - depth * 0.45), (a, y - depth, z - depth * 0.45)], inside)
        h.box((a, y - depth - 1, z - depth * 0.45 - 22), (b, y - depth + 1, z - depth * 0.45), c)


# ---------------------------------------------------------------- the house types

def front(y):
    return ("y", y, -1)


def back(y):
    return ("y", y, 1)


def detached(h, L=800, D=600, colour=CREAM, roof=(ROOF_RED, ROOF_RED_DARK)):
    """A detached family house: two floors, a gable roof along its length, a chimney, the door in front."""
    x, y = L / 2, D / 2
    storey = 230
    walls(h, -x, x, -y, y, 0, 2 * storey, colour)
    h.box((-x - 1, -y - 1, storey - 8), (x + 1, y + 1, storey), WHITE)
    door(h, front(-y), -L * 0.18)
    window(h, front(-y), L * 0.22, 80, 110, 120)
    window(h, front(-y), -L * 0.38, 80, 70, 120)
    window_row(h, front(-y), -x + 40, x - 40, 3, storey + 50, 90, 120, fire_at=(1,))
    window_row(h, back(y), -x + 40, x - 40, 3, 80, 90, 120)
    window_row(h, back(y), -x + 40, x - 40, 3, storey + 50, 90, 120, fire_at=(1,))
    for side in (-1, 1):
        window(h, ("x", side * x, side), 0, storey + 50, 80, 110)
    gable_roof(h, -x, x, -y, y, 2 * storey, D * 0.4, roof[0], roof[1], colour, rows=4)
    chimney(h, L * 0.25, y * 0.45, 2 * storey + D * 0.1, 2 * storey + D * 0.4 + 40)


def terraced(h, L=1800, D=800):
    """A row of three terraced houses, each its own colour, door and chimney, under one long roof."""
    x, y = L / 2, D / 2
    storey = 250
    colours = (PINK, CREAM, SAGE)
    unit = L / 3
    for i, c in enumerate(colours):
        u0 = -x + i * unit
        walls(h, u0, u0 + unit, -y, y, 0, 2 * storey, c)
        door(h, front(-y), u0 + unit * 0.3)
        window(h, front(-y), u0 + unit * 0.72, 80, 100, 120, fire=False)
        window_row(h, front(-y), u0 + 20, u0 + unit - 20, 2, storey + 50, 90, 120, fire_at=(0,) if i != 1 else ())
        window_row(h, back(y), u0 + 20, u0 + unit - 20, 2, 80, 90, 120, sill=False)
        window_row(h, back(y), u0 + 20, u0 + unit - 20, 2, storey + 50, 90, 120, sill=False,
                   fire_at=(1,) if i == 1 else ())
        chimney(h, u0 + unit * 0.5, y * 0.5, 2 * storey + D * 0.12, 2 * storey + D * 0.38 + 30, 26)
    gable_roof(h, -x, x, -y, y, 2 * storey, D * 0.38, ROOF_RED, ROOF_RED_DARK, CREAM, rows=4)


def flats(h, L=1400, D=1000):
    """A block of flats: four floors with balconies, a stair tower's strip of windows, a flat roof."""
    x, y = L / 2, D / 2
    storey = 280
    walls(h, -x, x, -y, y, 0, 4 * storey, OCHRE)
    door(h, front(-y), 0, 160, 230)
    h.box((-120, -y - 80, 240), (120, -y, 254), WHITE)
    for f in range(4):
        z = f * storey + 80
        fires = (1, 4) if f == 2 else ()
        window_row(h, front(-y), -x + 30, -150, 3, z, 100, 140, sill=False, fire_at=fires)
        window_row(h, front(-y), 150, x - 30, 3, z, 100, 140, sill=False, fire_at=(1,) if f == 1 else ())
        window_row(h, back(y), -x + 30, x - 30, 6, z, 100, 140, sill=False, fire_at=(2,) if f == 3 else ())
        if f > 0:
            for u in (-x + 120, x - 120):
                h.box((u - 110, -y - 90, f * storey), (u + 110, -y, f * storey + 14), WHITE)
                h.box((u - 110, -y - 90, f * storey + 14), (u + 110, -y - 84, f * storey + 100), PALE_GREY)
        if f > 0:
            window(h, front(-y), 0, f * storey + 40, 60, 200, sill=False)
    flat_roof(h, -x, x, -y, y, 4 * storey)
    h.box((-x + 200, y - 300, 4 * storey), (-x + 400, y - 100, 4 * storey + 120), PALE_GREY)


def shop_house(h, L=1000, D=800):
    """A shop on the ground floor with its big window and a striped awning, a flat above, a gable roof."""
    x, y = L / 2, D / 2
    storey = 270
    walls(h, -x, x, -y, y, 0, 2 * storey, PALE_GREY)
    h.box(*face_box(front(-y), -x + 60, x * 0.35, 40, storey - 40, 1.5), FRAME)
    h.box(*face_box(front(-y), -x + 70, x * 0.35 - 10, 50, storey - 50, 3.0), GLASS, glass=True)
    h.fire("window", (-x * 0.4, -y - 10, storey / 2))
    door(h, front(-y), x * 0.62, 140, 230, GLASS, step=False)
    awning(h, -x + 40, x - 40, -y, storey, 130)
    window_row(h, front(-y), -x + 40, x - 40, 4, storey + 60, 90, 130, fire_at=(2,))
    window_row(h, back(y), -x + 40, x - 40, 4, storey + 60, 90, 130)
    gable_roof(h, -x, x, -y, y, 2 * storey, D * 0.35, ROOF_GREY, ROOF_GREY_DARK, PALE_GREY, rows=4)
    chimney(h, -L * 0.3, y * 0.4, 2 * storey + D * 0.1, 2 * storey + D * 0.35 + 40)


def bank(h, L=1200, D=1000):
    """A bank: stone walls, columns beside the entrance under a pediment, tall windows, a cornice."""
    x, y = L / 2, D / 2
    storey = 340
    walls(h, -x, x, -y, y, 0, 2 * storey, STONE)
    h.box((-x - 12, -y - 12, 2 * storey - 30), (x + 12, y + 12, 2 * storey), WHITE)
    door(h, front(-y), 0, 180, 280, WOOD)
    for u in (-250, -130, 130, 250):
        h.s.prism((u, -y - 60, storey), 26, 2 * storey - 40, "z", h.colour(WHITE), 8)
    h.box((-310, -y - 100, 2 * storey - 70), (310, -y, 2 * storey - 30), WHITE)
    h.box((-320, -y - 110, 0), (320, -y, 20), STONE)
    for f in range(2):
        window_row(h, front(-y), -x + 30, -330, 2, f * storey + 80, 80, 200, fire_at=(1,) if f == 1 else ())
        window_row(h, front(-y), 330, x - 30, 2, f * storey + 80, 80, 200)
        window_row(h, back(y), -x + 30, x - 30, 5, f * storey + 80, 80, 200, fire_at=(2,) if f == 0 else ())
    hip_point(h, 0, 0, min(x, y) - 20, 2 * storey, 160, ROOF_GREY)
    flat_roof(h, -x, x, -y, y, 2 * storey, parapet=24, rim=STONE)


def petrol_station(h, L=1400, D=900):
    """A petrol station: the canopy on four pillars over two pumps, the kiosk with its glass front behind."""
    x, y = L / 2, D / 2
    canopy = 440
    for u in (-x + 100, x - 500):
        for v in (-y + 60, -y + 360):
            h.box((u - 16, v - 16, 0), (u + 16, v + 16, canopy), WHITE)
    h.box((-x + 40, -y, canopy), (x - 440, -y + 420, canopy + 60), WHITE, 6)
    h.box((-x + 38, -y - 2, canopy + 16), (x - 438, -y + 422, canopy + 40), FIRE_RED)
    for u in (-x + 220, -x + 480):
        h.box((u - 30, -y + 190, 0), (u + 30, -y + 230, 150), PUMP_YELLOW, 4)
        h.box((u - 20, -y + 185, 90), (u + 20, -y + 190, 130), GLASS, glass=True)
    h.box((-x + 150, -y + 170, 0), (-x + 560, -y + 250, 14), STONE)
    k0 = x - 420
    walls(h, k0, x, -y + 200, y, 0, 320, WHITE)
    h.box(*face_box(front(-y + 200), k0 + 20, x - 20, 40, 280, 3.0), GLASS, glass=True)
    door(h, front(-y + 200), k0 + 120, 120, 230, GLASS, step=False)
    window_row(h, ("x", x, 1), -y + 260, y - 60, 2, 100, 90, 120, sill=False)
    flat_roof(h, k0, x, -y + 200, y, 320, rim=FIRE_RED)
    h.fire("window", (k0 + 260, -y + 190, 160))
    h.fire("roof", ((-x + 40 + x - 440) / 2, -y + 210, canopy + 60))


def church(h, L=1800, D=800):
    """A church: a tall nave with arched windows, the tower at its west end with its spire and clock."""
    x, y = L / 2, D / 2
    nave = 700
    tower = 400
    t0 = -x + tower
    walls(h, t0, x, -y, y, 0, nave, WHITE)
    for face in (front(-y), back(y)):
        window_row(h, face, t0 + 60, x - 60, 5, 200, 90, 360, sill=False, fire_at=(2,))
    window(h, ("x", x, 1), 0, 260, 160, 300, sill=False)
    gable_roof(h, t0, x, -y, y, nave, D * 0.55, ROOF_RED, ROOF_RED_DARK, WHITE, overhang=20, rows=6)
    walls(h, -x, t0, -tower / 2, tower / 2, 0, 1400, CREAM)
    door(h, ("x", -x, -1), 0, 140, 300, WOOD)
    for face in (front(-tower / 2), back(tower / 2), ("x", -x, -1)):
        window(h, face, (t0 - x) / 2 if face[0] == "y" else 0, 1080, 70, 160, sill=False)
        u = (t0 - x) / 2 if face[0] == "y" else 0
        centre = (u, face[1] + 3 * face[2], 1320) if face[0] == "y" else (face[1] + 3 * face[2], u, 1320)
        h.s.prism(centre, 50, 6, face[0], h.colour(WHITE), 12)
    hip_point(h, (t0 - x) / 2, 0, tower / 2 + 10, 1400, 900, ROOF_GREY)
    h.box(((t0 - x) / 2 - 4, -4, 2300), ((t0 - x) / 2 + 4, 4, 2400), GOLD)
    h.fire("roof", ((t0 - x) / 2, -tower / 2 - 10, 1150))


def school(h, L=2400, D=1000):
    """A school: three floors of long window bands, the entrance under a canopy, a low hipped roof."""
    x, y = L / 2, D / 2
    storey = 320
    walls(h, -x, x, -y, y, 0, 3 * storey, OCHRE)
    door(h, front(-y), 0, 220, 260, GLASS)
    h.box((-220, -y - 160, 280), (220, -y, 296), WHITE)
    for f in range(3):
        z = f * storey + 90
        for face in (front(-y), back(y)):
            h.box(*face_box(face, -x + 40, x - 40, z - 20, z - 10, 2.0), WHITE)
            if face[2] < 0:
                window_row(h, face, -x + 40, -200, 5, z, 130, 160, sill=False, fire_at=(2,) if f == 1 else ())
                window_row(h, face, 200, x - 40, 5, z, 130, 160, sill=False)
            else:
                window_row(h, face, -x + 40, x - 40, 10, z, 130, 160, sill=False, fire_at=(7,) if f == 2 else ())
    gable_roof(h, -x, x, -y, y, 3 * storey, D * 0.25, ROOF_RED, ROOF_RED_DARK, OCHRE, rows=3)
    h.box((x - 500, -y - 2, 3 * storey - 120), (x - 300, -y + 2, 3 * storey - 40), WHITE)


def town_hall(h, L=2000, D=1000):
    """The town hall: three floors under a steep grey roof, a clock tower over the entrance, a balcony."""
    x, y = L / 2, D / 2
    storey = 330
    walls(h, -x, x, -y, y, 0, 3 * storey, PINK)
    h.box((-x - 2, -y - 2, storey - 12), (x + 2, y + 2, storey), WHITE)
    door(h, front(-y), 0, 200, 280)
    h.box((-200, -y - 100, storey + 20), (200, -y, storey + 34), WHITE)
    h.box((-200, -y - 100, storey + 34), (200, -y - 94, storey + 110), WHITE)
    for f in range(3):
        z = f * storey + 90
        window_row(h, front(-y), -x + 40, -260, 4, z, 100, 170, fire_at=(1,) if f == 2 else ())
        window_row(h, front(-y), 260, x - 40, 4, z, 100, 170)
        window_row(h, back(y), -x + 40, x - 40, 8, z, 100, 170, fire_at=(5,) if f == 1 else ())
    gable_roof(h, -x, x, -y, y, 3 * storey, D * 0.45, ROOF_GREY, ROOF_GREY_DARK, PINK, rows=5)
    walls(h, -150, 150, -y - 10, -y + 290, 3 * storey, 3 * storey + 520, PINK, plinth=False)
    h.s.prism((0, -y - 14, 3 * storey + 360), 70, 8, "y", h.colour(WHITE), 12)
    h.box((-4, -y - 20, 3 * storey + 330), (4, -y - 16, 3 * storey + 400), h.colour(DARK_METAL))
    hip_point(h, 0, -y + 140, 160, 3 * storey + 520, 300, ROOF_GREY)


def fire_station(h, L=1600, D=1000):
    """The fire station: three tall red gates for the engines, offices above, the hose tower at its end."""
    x, y = L / 2, D / 2
    hall = 460
    t0 = x - 300
    walls(h, -x, t0, -y, y, 0, hall + 280, WHITE)
    for i in range(3):
        gate(h, front(-y), -x + 200 + i * 380, 320, 400, FIRE_RED)
    h.box((-x - 1, -y - 1, hall), (t0 + 1, y + 1, hall + 30), FIRE_RED)
    window_row(h, front(-y), -x + 30, t0 - 30, 5, hall + 80, 110, 130, sill=False, fire_at=(2,))
    window_row(h, back(y), -x + 30, t0 - 30, 5, hall + 80, 110, 130, sill=False)
    window_row(h, back(y), -x + 30, t0 - 30, 4, 120, 110, 150, sill=False, fire_at=(1,))
    flat_roof(h, -x, t0, -y, y, hall + 280)
    walls(h, t0, x, -y + 200, y - 200, 0, 1300, BRICK)
    for f in range(4):
        window(h, front(-y + 200), (t0 + x) / 2, 200 + f * 260, 60, 120, sill=False)
    door(h, front(-y + 200), (t0 + x) / 2, 100, 220, WOOD, step=False)
    flat_roof(h, t0, x, -y + 200, y - 200, 1300, rim=FIRE_RED)


def police_station(h, L=1400, D=900):
    """The police station: three floors, a green band under the roof and over the entrance, a flat roof."""
    x, y = L / 2, D / 2
    storey = 300
    walls(h, -x, x, -y, y, 0, 3 * storey, WHITE)
    h.box((-x - 2, -y - 2, 3 * storey - 70), (x + 2, y + 2, 3 * storey - 20), POLICE_GREEN)
    door(h, front(-y), 0, 180, 240, GLASS)
    h.box((-220, -y - 140, 260), (220, -y, 290), POLICE_GREEN)
    for f in range(3):
        z = f * storey + 80
        window_row(h, front(-y), -x + 30, -240, 3, z, 110, 150, sill=False, fire_at=(1,) if f == 1 else ())
        window_row(h, front(-y), 240, x - 30, 3, z, 110, 150, sill=False)
        window_row(h, back(y), -x + 30, x - 30, 6, z, 110, 150, sill=False, fire_at=(3,) if f == 2 else ())
    flat_roof(h, -x, x, -y, y, 3 * storey)
    h.box((x - 200, y - 200, 3 * storey), (x - 180, y - 180, 3 * storey + 300), DARK_METAL)


def hospital(h, L=2000, D=1200):
    """The hospital: four white floors with a blue band, a wide entrance under its canopy, the plant on the
    roof and the landing square."""
    x, y = L / 2, D / 2
    storey = 300
    walls(h, -x, x, -y, y, 0, 4 * storey, WHITE)
    for f in range(1, 4):
        h.box((-x - 2, -y - 2, f * storey - 10), (x + 2, y + 2, f * storey + 6), HOSPITAL_BLUE)
    door(h, front(-y), 0, 260, 250, GLASS)
    h.box((-360, -y - 260, 300), (360, -y, 330), WHITE, 6)
    for u in (-330, 330):
        h.box((u - 14, -y - 250, 0), (u + 14, -y - 222, 300), PALE_GREY)
    for f in range(4):
        z = f * storey + 80
        window_row(h, front(-y), -x + 30, -380, 4, z, 130, 150, sill=False, fire_at=(1,) if f == 2 else ())
        window_row(h, front(-y), 380, x - 30, 4, z, 130, 150, sill=False)
        window_row(h, back(y), -x + 30, x - 30, 8, z, 130, 150, sill=False, fire_at=(4,) if f == 1 else ())
    flat_roof(h, -x, x, -y, y, 4 * storey)
    h.box((-x + 200, -200, 4 * storey), (-x + 600, 200, 4 * storey + 150), PALE_GREY, 6)
    h.box((x - 700, -300, 4 * storey + 6), (x - 100, 300, 4 * storey + 14), DARK_METAL)
    h.box((x - 420, -200, 4 * storey + 14), (x - 380, 200, 4 * storey + 16), WHITE)


def garage(h, L=1000, D=700):
    """A row of two garages: roller doors, a flat roof with its rim, a small side window."""
    x, y = L / 2, D / 2
    walls(h, -x, x, -y, y, 0, 300, PALE_GREY)
    for u in (-x / 2, x / 2):
        gate(h, front(-y), u, 340, 230, METAL)
    window(h, ("x", x, 1), 0, 140, 100, 80, fire=True)
    door(h, ("x", -x, -1), 0, 100, 210, WOOD, step=False)
    for u in (-x + 10, x - 10):
        h.box((u - 6, -y - 12, 0), (u + 6, -y - 2, 300), DARK_METAL)
    flat_roof(h, -x, x, -y, y, 300, parapet=16, rim=WHITE)


def barn(h, L=1400, D=900):
    """A barn: red-brown boards, a big double door under a hay loft's hatch, a steep roof."""
    x, y = L / 2, D / 2
    walls(h, -x, x, -y, y, 0, 420, BARN_RED)
    for i in range(1, 14):
        u = -x + i * L / 14
        h.box(*face_box(front(-y), u - 3, u + 3, 40, 420, 2.0), WOOD)
        h.box(*face_box(back(y), u - 3, u + 3, 40, 420, 2.0), WOOD)
    gate(h, ("x", -x, -1), 0, 360, 340, WOOD)
    h.box(*face_box(("x", -x, -1), -60, 60, 470, 560, 3.0), WOOD)
    window_row(h, front(-y), -x + 100, x - 100, 3, 220, 80, 80, sill=False, fire_at=(1,))
    gable_roof(h, -x, x, -y, y, 420, D * 0.6, ROOF_GREY, ROOF_GREY_DARK, BARN_RED, rows=4)


def factory_hall(h, L=3000, D=1800):
    """A factory hall: corrugated grey walls, two big gates, a band of high windows, a saw-tooth roof of
    north lights, the brick stack beside it."""
    x, y = L / 2, D / 2
    wall = 650
    walls(h, -x, x, -y, y, 0, wall, METAL)
    for i in range(1, 20):
        u = -x + i * L / 20
        h.box(*face_box(front(-y), u - 4, u + 4, 40, wall, 2.0), PALE_GREY)
    for u in (-x / 2, x / 3):
        gate(h, front(-y), u, 500, 480, DARK_METAL)
    door(h, front(-y), -x + 200, 110, 220, DARK_METAL, step=False)
    h.box(*face_box(back(y), -x + 60, x - 60, 420, 560, 3.0), GLASS, glass=True)
    h.fire("window", (0, y + 10, 490))
    for side in (-1, 1):
        window_row(h, ("x", side * x, side), -y + 100, y - 100, 5, 420, 140, 140, sill=False)
    h.fire("window", (-x / 2, -y - 10, 560))
    teeth = 5
    step = L / teeth
    inside = (0, 0, wall)
    for i in range(teeth):
        a, b = -x + i * step, -x + (i + 1) * step
        h.poly(ROOF_GREY, [(a, -y, wall), (a, y, wall), (b, y, wall + 260), (b, -y, wall + 260)], inside)
        h.poly(GLASS, [(b, -y, wall), (b, y, wall), (b, y, wall + 260), (b, -y, wall + 260)], (b - 1, 0, wall))
        for side in (-y, y):
            h.poly(METAL, [(a, side, wall), (b, side, wall), (b, side, wall + 260)], inside)
        if i in (1, 3):
            h.fire("roof", ((a + b) / 2, 0, wall + 130))
    h.s.prism((x - 150, y + 150, 800), 70, 1600, "z", h.colour(BRICK), 10)
    h.box((x - 230, y + 80, 1590), (x - 70, y + 220, 1610), h.colour(STONE))


# type name -> (folder, builder, display name)
TYPES = {
    "terraced": ("Residential", terraced, "Terraced houses"),
    "detached": ("Residential", detached, "Detached house"),
    "flats": ("Residential", flats, "Block of flats"),
    "shophouse": ("Commercial", shop_house, "Shop with awning"),
    "bank": ("Commercial", bank, "Bank"),
    "petrolstation": ("Commercial", petrol_station, "Petrol station"),
    "church": ("Public", church, "Church"),
    "school": ("Public", school, "School"),
    "townhall": ("Public", town_hall, "Town hall"),
    "firestation": ("Public", fire_station, "Fire station"),
    "policestation": ("Public", police_station, "Police station"),
    "hospital": ("Public", hospital, "Hospital"),
    "garage": ("Industrial", garage, "Garage"),
    "barn": ("Industrial", barn, "Barn"),
    "factoryhall": ("Industrial", factory_hall, "Factory hall"),
}

STATES = {"": "day", "_hbrnd": "burnt", "_lit": "lit"}


def build(kind, state):
    h = Body(state)
    TYPES[kind][1](h)
    return h


def gltf(shape, node="body"):
    """The glTF text of a shape; the lamplight of lit windows glows (an emissive colour)."""
    doc = json.loads(shape.gltf(node=node))
    for mat in doc.get("materials", []):
        if mat["pbrMetallicRoughness"].get("baseColorFactor") == list(LAMPLIGHT):
            mat["emissiveFactor"] = [0.95, 0.78, 0.42]
    return json.dumps(doc, indent=1, sort_keys=True) + "\n"


def model_path(kind, suffix=""):
    return "Models/Houses/%s/%s%s.v3o" % (TYPES[kind][0], kind, suffix)


# The plain house the bundled maps place ("house", "Lit house", "Town house") keeps its files and each file
# its old box: the day and burnt bodies 800 x 600 (700 and 650 high), the lit one 600 x 500 x 500.
OLD_HOUSE = {
    "Models/Houses/Residential/house.v3o": ("day", (800, 600, 700)),
    "Models/Houses/Residential/house_hbrnd.v3o": ("burnt", (800, 600, 650)),
    "Models/Houses/Residential/house_lit.v3o": ("lit", (600, 500, 500)),
}


def chimney_model():
    """The chimney child of the lit house: brick with a stone cap, 60 x 60 x 150."""
    h = Body()
    chimney(h, 0, 0, 0, 140)
    return h.s.fit((-30, -30, 0), (30, 30, 150))


def models():
    """Every model this generator writes: file below data/base -> the glTF text."""
    out = {}
    for kind in TYPES:
        for suffix, state in STATES.items():
            out[model_path(kind, suffix)] = gltf(build(kind, state).s)
    for path, (state, size) in OLD_HOUSE.items():
        body = build("detached", state).s
        out[path] = gltf(body.fit((-size[0] / 2, -size[1] / 2, 0), (size[0] / 2, size[1] / 2, size[2])), "box")
    out["Models/Houses/Residential/chimney.v3o"] = gltf(chimney_model(), "box")
    out.update(open_house_models())
    return out


# ---------------------------------------------------------------- the open houses' parts
# Seen from above when the ceiling is hidden: tiled and boarded floors, walls plastered outside and painted
# inside with their windows, the furniture standing against them, ceilings with their lamps, the doors.
# Floors, ceilings and doors keep their old boxes; a wall keeps its outer face and its height and reaches
# into the room as far as what stands against it.

TILE_LIGHT = (0.82, 0.8, 0.74, 1.0)
TILE_DARK = (0.56, 0.55, 0.52, 1.0)
BOARDS = (0.62, 0.45, 0.28, 1.0)
BOARDS_DARK = (0.52, 0.36, 0.22, 1.0)
PAINT = (0.94, 0.92, 0.84, 1.0)
SHELF = (0.7, 0.6, 0.46, 1.0)
GOODS = [(0.8, 0.25, 0.2, 1.0), (0.25, 0.45, 0.75, 1.0), (0.9, 0.75, 0.2, 1.0), (0.3, 0.6, 0.35, 1.0)]
DESK = (0.55, 0.42, 0.3, 1.0)
CHAIR = (0.2, 0.22, 0.26, 1.0)
LAMP = (1.0, 0.97, 0.88, 1.0)


def band(h, colour, L, D, z0, z1, proud=0.3):
    """A band of upright faces around a slab L x D between the heights z0 and z1, standing proud of its sides:
    only faces that look sideways or down, so that the slab's top stays the one floor persons walk on."""
    x, y = L / 2 + proud, D / 2 + proud
    corners = [(-x, -y), (x, -y), (x, y), (-x, y)]
    for i in range(4):
        (ax, ay), (bx, by) = corners[i], corners[(i + 1) % 4]
        h.poly(colour, [(ax, ay, z0), (bx, by, z0), (bx, by, z1), (ax, ay, z1)], (0, 0, (z0 + z1) / 2))


def slab(L, D, z, colour, edge, lamps=False):
    """A floor or ceiling slab: its top the one upward face (the scene reads a floor model's upward faces as
    the floor), an edge band around it; a ceiling's lamp panels face down into the room."""
    h = Body()
    h.box((-L / 2, -D / 2, 0), (L / 2, D / 2, z), colour)
    band(h, edge, L, D, z * 0.55, z)
    if lamps:
        for i in range(3):
            for j in range(2):
                cx, cy = -L / 3 + i * L / 3, -D / 4 + j * D / 2
                h.poly(LAMP, [(cx - 50, cy - 20, -0.4), (cx + 50, cy - 20, -0.4), (cx + 50, cy + 20, -0.4),
                              (cx - 50, cy + 20, -0.4)], (0, 0, 1))
    # The maps keep the floor's box: the band and the lamps stay within it.
    return h.s.fit((-L / 2, -D / 2, 0), (L / 2, D / 2, z))


def shop_floor():
    return slab(1000, 800, 10, TILE_LIGHT, TILE_DARK)


def ceiling(L, D):
    """A ceiling 10 thick: the flat roof above with a light rim, the lamp panels below."""
    return slab(L, D, 10, FLAT_ROOF, WHITE, lamps=True)


def inner_wall(h, L, height, windows, along="x"):
    """A wall 20 thick centred on its plane with the room on its -y side (along x) or its -x side (along y):
    plaster outside, paint and a skirting board inside, its windows through both faces."""
    def box(lo, hi, colour, glass=False):
        if along == "y":
            lo, hi = (lo[1], lo[0], lo[2]), (hi[1], hi[0], hi[2])
        h.box(lo, hi, colour, glass=glass)
    box((-L / 2, -8, 0), (L / 2, 10, height), CREAM)
    box((-L / 2, -10, 0), (L / 2, -8, height), PAINT)
    box((-L / 2, -11, 0), (L / 2, -10, 14), WOOD)
    for u, z, w, tall in windows:
        box((u - w / 2 - 5, -12, z - 5), (u + w / 2 + 5, 12, z + tall + 5), FRAME)
        box((u - w / 2, -13, z), (u + w / 2, 13, z + tall), GLASS, glass=True)


def shelves(h, x0, x1, depth, height, along="x", seed=0):
    """A shelf unit against the wall, reaching depth into the room, its boards stocked with goods."""
    def box(lo, hi, colour):
        if along == "y":
            lo, hi = (lo[1], lo[0], lo[2]), (hi[1], hi[0], hi[2])
        h.box(lo, hi, colour)
    y0 = -10 - depth
    for x in (x0, x1 - 6):
        box((x, y0, 0), (x + 6, -10, height), SHELF)
    box((x0, -12, 0), (x1, -10, height), SHELF)
    boards = 4
    for k in range(boards):
        z = 10 + k * (height - 20) / (boards - 1)
        box((x0, y0, z), (x1, -10, z + 4), SHELF)
        if k < boards - 1:
            step = (x1 - x0 - 12) / 4
            for g in range(4):
                colour = GOODS[(g + k + seed) % len(GOODS)]
                gx = x0 + 6 + g * step
                box((gx + 4, y0 + 6, z + 4), (gx + step - 4, -16, z + 4 + (height - 20) / (boards - 1) * 0.6),
                    colour)


def shop_wall1():
    """The shop's back wall: two windows high up, three stocked shelf units against it."""
    h = Body()
    inner_wall(h, 1000, 400, [(-250, 260, 160, 90), (250, 260, 160, 90)])
    for x0 in (-460, -140, 180):
        shelves(h, x0, x0 + 280, 50, 200, seed=x0 // 100)
    return h.s


def shop_wall2():
    """The shop's side wall: a window, the counter with its till and a display stand against it."""
    h = Body()
    inner_wall(h, 800, 400, [(150, 220, 200, 120)], along="y")
    h.box((-10 - 80, -300, 0), (-10, 0, 100), DESK)
    h.box((-10 - 84, -304, 100), (-10, 4, 106), STONE)
    h.box((-10 - 60, -150, 106), (-10 - 20, -100, 140), DARK_METAL)
    h.box((-10 - 58, -148, 126), (-10 - 22, -102, 138), GLASS, glass=True)
    shelves(h, 40, 360, 60, 160, along="y", seed=2)
    return h.s


def panel_door(L, W, H, glass_top=True, hinge=None):
    """A door W wide, H high and L thick: its frame of wood, a panel, a glass pane at the top, the handle
    on both faces. hinge "left" puts its hinge edge at y = 0 with the door along +y; None centres it."""
    h = Body()
    y0 = 0 if hinge == "left" else -W / 2
    y1 = y0 + W
    h.box((-L / 2, y0, 0), (L / 2, y1, H), WOOD)
    h.box((-L / 2 - 0.5, y0 + 12, 30), (L / 2 + 0.5, y1 - 12, H * 0.55), BOARDS_DARK)
    if glass_top:
        h.box((-L / 2 - 1, y0 + 14, H * 0.62), (L / 2 + 1, y1 - 14, H - 14), GLASS, glass=True)
    handle_y = y1 - 14 if hinge == "left" else y0 + 14
    h.box((-L / 2 - 4, handle_y - 4, H * 0.45), (L / 2 + 4, handle_y + 4, H * 0.45 + 6), METAL)
    return h.s.fit((-L / 2, y0, 0), (L / 2, y1, H))


def glass_door(L, W, H):
    """The shop's revolving entrance: a glass leaf in a metal frame turning about its middle."""
    h = Body()
    h.box((-L / 2, -W / 2, 0), (L / 2, W / 2, H), DARK_METAL)
    h.box((-L / 2 - 0.5, -W / 2 + 8, 8), (L / 2 + 0.5, W / 2 - 8, H - 8), GLASS, glass=True)
    h.box((-L / 2 - 3, -4, H * 0.4), (L / 2 + 3, 4, H * 0.6), METAL)
    return h.s.fit((-L / 2, -W / 2, 0), (L / 2, W / 2, H))


def office_floor():
    """The office's raised floor, 160 high: a stone plinth with a darker foot and the boards' edge at the top
    (its top stays the one flat floor)."""
    h = Body()
    h.box((-300, -300, 0), (300, 300, 160), STONE)
    band(h, PLINTH, 600, 600, 0, 24)
    band(h, BOARDS, 600, 600, 148, 160)
    for u in (-200, 0, 200):
        for side in (-1, 1):
            h.poly(PLINTH, [(u - 4, side * 300.3, 24), (u + 4, side * 300.3, 24), (u + 4, side * 300.3, 148),
                            (u - 4, side * 300.3, 148)], (u, 0, 80))
    return h.s.fit((-300, -300, 0), (300, 300, 160))


def office_wall():
    """The office's back wall: two windows, two desks with their chairs and screens, a cabinet."""
    h = Body()
    inner_wall(h, 600, 300, [(-150, 120, 140, 120), (150, 120, 140, 120)])
    for x in (-150, 150):
        h.box((x - 70, -10 - 70, 70), (x + 70, -10, 76), DESK)
        for leg in (x - 66, x + 62):
            h.box((leg, -10 - 66, 0), (leg + 4, -14, 70), DARK_METAL)
        h.box((x - 25, -10 - 30, 76), (x + 25, -10 - 24, 110), CHAIR)
        h.box((x - 22, -10 - 31, 80), (x + 22, -10 - 30, 106), GLASS, glass=True)
        h.box((x - 22, -10 - 110, 0), (x + 22, -10 - 80, 45), CHAIR)
        h.box((x - 22, -10 - 112, 45), (x + 22, -10 - 106, 90), CHAIR)
    h.box((260, -10 - 40, 0), (295, -10, 180), PALE_GREY)
    return h.s


def open_house_models():
    """The open houses' parts: file below data/base -> the glTF text (the shop's sliding door is
    data_make_world.py's, with its morph)."""
    return {
        "Models/OpenHouses/Shop/shop_floor.v3o": gltf(shop_floor(), "box"),
        "Models/OpenHouses/Shop/shop_ceiling.v3o": gltf(ceiling(1000, 800), "box"),
        "Models/OpenHouses/Shop/shop_wall1.v3o": gltf(shop_wall1(), "box"),
        "Models/OpenHouses/Shop/shop_wall2.v3o": gltf(shop_wall2(), "box"),
        "Models/OpenHouses/Shop/shop_door1.v3o": gltf(glass_door(10, 120, 220), "box"),
        "Models/OpenHouses/Shop/shop_door2.v3o": gltf(panel_door(10, 100, 220), "box"),
        "Models/OpenHouses/Office/office_floor.v3o": gltf(office_floor(), "box"),
        "Models/OpenHouses/Office/office_ceiling.v3o": gltf(ceiling(600, 600), "box"),
        "Models/OpenHouses/Office/office_wall.v3o": gltf(office_wall(), "box"),
        "Models/OpenHouses/Office/office_door.v3o": gltf(panel_door(10, 100, 200, hinge="left"), "box"),
    }


# ---------------------------------------------------------------- prototypes

def fire_child(world, k, kind, pos):
    """A fire child of the house's material at a window or on a roof; a roof's fire sends up smoke."""
    E, F = world.E, world.F

    def effect(tag, name, z):
        return E(tag, [("Effect", name), ("PosX", F(0, "%.4f")), ("PosY", F(0, "%.4f")), ("PosZ", F(z, "%.4f")),
                       ("RotX", F(0, "%.4f")), ("RotY", F(0, "%.4f")), ("RotZ", F(0, "%.4f"))])
    effects = [effect("SmallFire", "fire_small", 0), effect("LargeFire", "fire_large", 60 if kind == "roof" else 40)]
    if kind == "roof":
        effects.append(effect("LargeFire", "smoke01", 200))
    return E("FireChild", [("Name", "%s%d" % (kind, k)), ("PosX", F(pos[0])), ("PosY", F(pos[1])),
                           ("PosZ", F(pos[2])), ("InnerRadius", F(100, "%.1f")), ("OuterRadius", F(300, "%.1f")),
                           ("Material", "House"), ("ID", k + 1), ("Inhouse", 0), ("Unlink", 0)], effects)


def house_prototype(world, kind, lit=False):
    folder, _, display = TYPES[kind]
    body = build(kind, "lit" if lit else "day")
    root = world.prototype(display + (" (lit)" if lit else ""), "mod:" + model_path(kind, "_lit" if lit else ""),
                           placement=0, terrain=("Building", "Building", "Building"),
                           half="mod:" + model_path(kind, "_hbrnd"))
    fires = [fire_child(world, k, kind_, pos) for k, (kind_, pos) in enumerate(body.fires)]
    lights = []
    if lit:
        lights = [e for e in (window_light(world, 10, body.windows),) if e is not None]
        front_windows = [p for k, p in body.fires if k == "window" and p[1] < 0][:1]
        for p in front_windows:
            lights.append(world.light(11, 0, (int(p[0]), int(p[1] - 80), int(p[2])), 0xffffe0a0))
    return world.base_children(root, fires=fires, lights=lights)


def window_light(world, lid, windows):
    """The lamplight falling out of the lit ground-floor windows at night: a light at the house's origin
    without corona or glow of its own whose lit polygons lie on the ground before each such window."""
    E, F = world.E, world.F
    polygons = []
    for face, u, z, w, tall in windows:
        if z > 200:
            continue
        axis, c, sign = face
        pool = [(u - w / 2, c + 4 * sign), (u + w / 2, c + 4 * sign), (u + w / 2 + 40, c + 160 * sign),
                (u - w / 2 - 40, c + 160 * sign)]
        polygons.append([(a, b, 2) if axis == "y" else (b, a, 2) for a, b in pool])
    if not polygons:
        return None
    e = world.light(lid, 0, (0, 0, 0), 0xffffd890, polygon=polygons[0])
    e.attrs = [(k, 0 if k in ("radiate", "corona", "billboard") else v) for k, v in e.attrs]
    pd = next(c for c in e.children if c.name == "polydata")
    for points in polygons[1:]:
        lp = pd.add(E("litpolygon", [("litpolycolor", world.T("%08x" % 0xffffd890)), ("textured", 1),
                                     ("texture", "rectangle2.tga")]))
        for x, y, z in points:
            lp.add(E("point", [("x", F(x, "%.1f")), ("y", F(y, "%.1f")), ("z", F(z, "%.1f"))]))
    return e


def prototypes(world):
    """The prototypes of every house type and of its night variant: (file below Prototypes/, root, binary), in
    the element trees of world (data_make_world, which calls this generator)."""
    out = []
    for kind, (folder, _, _) in TYPES.items():
        out.append(("Houses/%s/%s.z4p" % (folder, kind), house_prototype(world, kind), False))
        out.append(("Houses/%s/%s_lit.z4p" % (folder, kind), house_prototype(world, kind, lit=True), False))
    return out


def main():
    import data_make_world as world  # the writer and the element trees (that generator imports this one)
    for path, text in models().items():
        world.write(path, text)
    for path, root, binary in prototypes(world):
        world.write("Prototypes/" + path, world.xml_document(root))
    for kind in TYPES:
        print("%-14s %s" % (kind, " ".join("%5d" % build(kind, s).triangles() for s in STATES.values())))


if __name__ == "__main__":
    main()
