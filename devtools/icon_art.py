"""The interface's pictograms: the command icons (64 x 64, a white pictogram on a rounded tile of the
command's service colour, in the four states "disable", "normal", "over" and "mousedown"), the commands'
cursors (an arrow with the pictogram's badge), and the pictogram buttons of the in-game windows.

A pictogram is a list of shapes on a 64 x 64 grid; each shape is a test of a point, and a shape marked
"cut" takes its area away again. Pixels are sampled 3 x 3 for smooth edges.

Used by data_make_sample.py, data_make_commands.py and data_make_ingame.py; writes nothing itself.
"""
import math

import engine_make_fixtures as fx

SIZE = 64
SAMPLES = 3

# The services' tile colour and the pictogram's colour on it.
SERVICES = {
    "fire": ((188, 36, 30), (250, 250, 250)),
    "ambulance": ((236, 236, 238), (206, 28, 34)),
    "police": ((26, 116, 70), (250, 250, 250)),
    "thw": ((30, 62, 150), (250, 250, 250)),
    "common": ((62, 74, 94), (250, 250, 250)),
}


# ---------------------------------------------------------------- shapes

def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def rounded(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        dx = max(x0 + r - x, 0, x - (x1 - r))
        dy = max(y0 + r - y, 0, y - (y1 - r))
        return dx * dx + dy * dy <= r * r
    return inside


def polygon(*points):
    def inside(x, y):
        result = False
        n = len(points)
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                result = not result
        return result
    return inside


def line(x0, y0, x1, y1, width):
    """A stroke with round ends."""
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy or 1.0

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        px, py = x0 + t * dx - x, y0 + t * dy - y
        return px * px + py * py <= width * width / 4.0
    return inside


def arc(cx, cy, r, width, start, end):
    """A stroke along a circle from angle `start` to `end` (degrees, counter-clockwise, y up)."""
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        if abs(d - r) > width / 2.0:
            return False
        a = math.degrees(math.atan2(cy - y, x - cx)) % 360.0
        return (a - start) % 360.0 <= (end - start) % 360.0
    return inside


def cut(shape):
    shape.cut = True
    return shape


def arrow(x0, y0, x1, y1, width=6, head=11):
    """A stroke with a triangular head at its end."""
    length = math.hypot(x1 - x0, y1 - y0)
    ux, uy = (x1 - x0) / length, (y1 - y0) / length
    bx, by = x1 - ux * head, y1 - uy * head
    return [line(x0, y0, bx, by, width),
            polygon((x1, y1), (bx - uy * head * 0.8, by + ux * head * 0.8), (bx + uy * head * 0.8, by - ux * head * 0.8))]


def person(cx, top, scale=1.0):
    """A standing figure: head and body."""
    s = scale
    return [circle(cx, top + 5 * s, 5 * s), rounded(cx - 8 * s, top + 12 * s, cx + 8 * s, top + 30 * s, 4 * s),
            rect(cx - 7 * s, top + 28 * s, cx - 2 * s, top + 42 * s), rect(cx + 2 * s, top + 28 * s, cx + 7 * s,
                                                                           top + 42 * s)]


def house(x0, y0, x1, y1, door=True):
    """A house: walls under a pitched roof, with a door cut out."""
    mid = (x0 + x1) / 2.0
    roof = y0 + (y1 - y0) * 0.42
    shapes = [polygon((x0 - 3, roof), (mid, y0), (x1 + 3, roof)), rect(x0 + 2, roof, x1 - 2, y1)]
    if door:
        shapes.append(cut(rect(mid - 4, y1 - 13, mid + 4, y1)))
    return shapes


def car(x0, y0, x1, y1):
    """A car from the side: body, cabin with windows, wheels."""
    h = y1 - y0
    body = rounded(x0, y0 + h * 0.38, x1, y1 - h * 0.18, 3)
    cabin = polygon((x0 + (x1 - x0) * 0.2, y0 + h * 0.4), (x0 + (x1 - x0) * 0.32, y0),
                    (x0 + (x1 - x0) * 0.7, y0), (x0 + (x1 - x0) * 0.84, y0 + h * 0.4))
    window = cut(polygon((x0 + (x1 - x0) * 0.3, y0 + h * 0.36), (x0 + (x1 - x0) * 0.37, y0 + h * 0.1),
                         (x0 + (x1 - x0) * 0.66, y0 + h * 0.1), (x0 + (x1 - x0) * 0.74, y0 + h * 0.36)))
    r = h * 0.2
    wheels = [circle(x0 + (x1 - x0) * 0.24, y1 - r, r), circle(x0 + (x1 - x0) * 0.76, y1 - r, r)]
    return [body, cabin, window] + wheels


def paw(cx, cy):
    return [ellipse(cx, cy + 5, 9, 7), circle(cx - 11, cy - 4, 3.6), circle(cx - 4, cy - 10, 3.6),
            circle(cx + 4, cy - 10, 3.6), circle(cx + 11, cy - 4, 3.6)]


def crosshair(r):
    return [ring(32, 32, r - 2.5, r + 2.5), rect(30, 8, 34, 22), rect(30, 42, 34, 56), rect(8, 30, 22, 34),
            rect(42, 30, 56, 34)]


def star(cx, cy, r0, r1, points):
    corners = []
    for i in range(points * 2):
        r = r1 if i % 2 == 0 else r0
        a = math.pi * i / points - math.pi / 2
        corners.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(*corners)


def cog(cx, cy, r0, r1, teeth, hole):
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        a = math.atan2(y - cy, x - cx)
        tooth = math.cos(a * teeth) > 0.1
        return hole <= d <= (r1 if tooth else r0)
    return inside


def drop(cx, cy, r):
    return [circle(cx, cy, r), polygon((cx - r * 0.95, cy - r * 0.3), (cx, cy - r * 2.4), (cx + r * 0.95, cy - r * 0.3))]


# ---------------------------------------------------------------- the commands

# name: (service, shapes)
COMMANDS = {
    "MoveTo": ("common", arrow(10, 44, 54, 20, 7, 15) + [ellipse(14, 48, 7, 4)]),
    "FlyTo": ("common", [ellipse(30, 36, 14, 9), rect(8, 24, 56, 27), rect(29, 24, 32, 30), line(40, 36, 58, 32, 4),
                         rect(54, 26, 58, 34), line(22, 47, 40, 47, 3)]),
    "GoHome": ("common", house(12, 10, 52, 54) + [cut(polygon((24, 30), (32, 24), (40, 30), (40, 33), (24, 33)))]),
    "EmptyCar": ("common", car(2, 30, 42, 52) + arrow(34, 20, 60, 8, 6, 10) + person(52, 30, 0.55)),
    "EnterCar": ("common", car(6, 32, 58, 56) + arrow(32, 4, 32, 30, 6, 10)),
    "EnterHouse": ("common", house(24, 12, 58, 54) + arrow(4, 44, 36, 44, 6, 11)),
    "Heal": ("ambulance", [rect(24, 10, 40, 54), rect(10, 24, 54, 40)]),
    "Treat": ("ambulance", [circle(23, 24, 11), circle(41, 24, 11), polygon((12.5, 28), (32, 54), (51.5, 28), (32, 22))]),
    "Pickup": ("ambulance", [rect(6, 34, 58, 38), line(6, 36, 2, 32, 4), line(58, 36, 62, 32, 4), circle(16, 46, 4),
                             circle(48, 46, 4), rect(14, 38, 18, 44), rect(46, 38, 50, 44), circle(14, 27, 5),
                             rounded(21, 23, 54, 33, 4)]),
    "Extinguish": ("fire", drop(18, 44, 8) + drop(40, 30, 10) + drop(24, 18, 5)),
    "AttachFireHose": ("fire", [ring(22, 40, 9, 16), rect(36, 34, 48, 46), arc(48, 22, 14, 7, 250, 100),
                                rect(44, 4, 58, 10)]),
    "GetExtinguisher": ("fire", [rounded(20, 22, 40, 58, 8), rect(26, 12, 34, 22), line(30, 14, 48, 10, 4),
                                 line(48, 10, 54, 16, 4), cut(rect(20, 34, 40, 40))]),
    "GetShears": ("fire", [ring(18, 46, 5, 10), ring(46, 46, 5, 10), line(22, 38, 46, 6, 7), line(42, 38, 18, 6, 7)]),
    "GetChainsaw": ("fire", [rounded(4, 26, 26, 46, 5), rect(26, 30, 60, 40), cut(rect(29, 33, 57, 37)),
                             arc(12, 28, 8, 4, 20, 160)] + [circle(28 + 5 * i, 42, 1.8) for i in range(7)]),
    "GetFireAxe": ("fire", [line(14, 56, 42, 10, 6), polygon((34, 8), (56, 4), (58, 26), (44, 26))]),
    "GetJumppad": ("fire", [rounded(6, 40, 58, 58, 6), cut(rect(6, 48, 58, 50))] + person(32, 2, 0.75)),
    "GetFlashgrenade": ("police", [circle(26, 40, 14), rect(20, 20, 32, 28), line(32, 22, 40, 14, 4),
                                   star(48, 14, 4, 12, 6)]),
    "Dive": ("fire", [arc(12, 14, 6, 4, 200, 340), arc(26, 14, 6, 4, 200, 340), arc(40, 14, 6, 4, 200, 340),
                      arc(54, 14, 6, 4, 200, 340)] + arrow(32, 24, 32, 58, 7, 14)),
    "Lift": ("fire", arrow(32, 56, 32, 8, 7, 14) + [arc(18, 42, 8, 5, 180, 0), line(10, 42, 10, 30, 5)]),
    "Arrest": ("police", [ring(18, 40, 7, 13), ring(46, 40, 7, 13), rect(24, 18, 40, 22), line(18, 27, 24, 20, 5),
                          line(46, 27, 40, 20, 5)]),
    "DriveAwayPerson": ("police", person(18, 10, 1.0) + arrow(32, 32, 60, 32, 6, 12)),
    "Shoot": ("police", [rect(8, 18, 50, 28), rect(8, 28, 22, 52), line(20, 30, 30, 36, 4), rect(52, 20, 58, 26)]),
    "AimedShot": ("police", crosshair(18) + [star(32, 32, 4, 12, 8)]),
    "Aim": ("police", crosshair(18)),
    "Negotiate": ("police", [rounded(6, 8, 58, 42, 10), polygon((16, 38), (12, 56), (30, 40)),
                             cut(circle(20, 25, 3.5)), cut(circle(32, 25, 3.5)), cut(circle(44, 25, 3.5))]),
    "ScoutHouse": ("police", [ellipse(32, 32, 27, 15), cut(ellipse(32, 32, 23, 11)), circle(32, 32, 9),
                              cut(circle(32, 32, 3.5))]),
    "SendDog": ("police", paw(20, 34) + arrow(36, 32, 62, 32, 5, 10)),
    "CallDog": ("police", paw(44, 34) + arrow(28, 32, 2, 32, 5, 10)),
    "Repair": ("thw", [line(18, 46, 40, 24, 8), ring(44, 20, 6, 14), cut(polygon((44, 20), (52, 2), (62, 12))),
                       circle(16, 48, 6), cut(circle(16, 48, 2.5))]),
    "Use": ("thw", [rounded(10, 38, 54, 56, 5), line(32, 42, 46, 10, 6), circle(46, 10, 6), cut(circle(32, 47, 4))]),
    "CutFree": ("fire", car(4, 34, 44, 56) + [ring(44, 22, 4, 8), ring(58, 22, 4, 8), line(46, 28, 30, 44, 5),
                                              line(56, 28, 40, 44, 5)]),
    "Tow": ("thw", car(22, 30, 62, 52) + [line(4, 50, 22, 30, 5), arc(8, 22, 6, 4, 180, 0), line(2, 22, 2, 34, 4)]),
    # The get and stop buttons of the command row.
    "get": ("common", [rounded(10, 30, 54, 56, 4), ring(32, 30, 6, 10), cut(rect(10, 29, 54, 32))] +
            arrow(32, 2, 32, 26, 6, 10)),
    "stop": ("common", [polygon(*[(32 + 24 * math.cos(math.pi * (2 * i + 1) / 8),
                                   32 + 24 * math.sin(math.pi * (2 * i + 1) / 8)) for i in range(8)]),
                        cut(rect(18, 29, 46, 35))]),
}

# The states of a command icon, by the names of their files.
STATES = ("disable", "normal", "over", "mousedown")


def coverage(shapes, width=SIZE, height=SIZE, sx=1.0, sy=1.0):
    """The fraction of each pixel the shapes cover, rows from the top (shapes on the 64 grid, scaled by sx, sy)."""
    step = 1.0 / SAMPLES
    out = []
    for py in range(height):
        row = []
        for px in range(width):
            hits = 0
            for j in range(SAMPLES):
                y = (py + (j + 0.5) * step) / sy
                for i in range(SAMPLES):
                    x = (px + (i + 0.5) * step) / sx
                    inside = False
                    for shape in shapes:
                        if getattr(shape, "cut", False):
                            if inside and shape(x, y):
                                inside = False
                        elif not inside and shape(x, y):
                            inside = True
                    hits += inside
            row.append(hits / float(SAMPLES * SAMPLES))
        out.append(row)
    return out


def mix(a, b, t):
    return tuple(int(round(a[k] + (b[k] - a[k]) * t)) for k in range(3))


def scale(colour, factor):
    return tuple(max(0, min(255, int(c * factor))) for c in colour)


def grey(colour):
    v = int(0.3 * colour[0] + 0.59 * colour[1] + 0.11 * colour[2])
    return (v, v, v)


def tile(face, mark, cover, state, width=SIZE, height=SIZE, radius=10):
    """A rounded tile with a slight gradient, a rim of the state and the pictogram's coverage on it."""
    if state == "disable":
        face, mark = scale(grey(face), 0.55), scale(grey(mark), 0.55)
        rim = scale(face, 0.7)
    elif state == "over":
        face, rim = scale(face, 1.18), (236, 240, 250)
    elif state == "mousedown":
        face, rim = scale(face, 0.68), (250, 196, 70)
    else:
        rim = scale(face, 0.55)
    shift = 1 if state == "mousedown" else 0
    outline = rounded(0, 0, width - 1, height - 1, radius)
    inner = rounded(3, 3, width - 4, height - 4, max(1, radius - 3))

    def at(x, y):
        cx, cy = x + 0.5, y + 0.5
        if not outline(cx - 0.5, cy - 0.5):
            return (0, 0, 0, 0)
        if not inner(cx - 0.5, cy - 0.5):
            return rim + (255,)
        base = scale(face, 1.12 - 0.24 * y / float(height))
        sx, sy = x - shift, y - shift
        c = cover[sy][sx] if 0 <= sx < width and 0 <= sy < height else 0.0
        shadow = cover[sy - 1][sx - 1] if 1 <= sx < width and 1 <= sy < height else 0.0
        base = mix(base, scale(base, 0.6), shadow * (1.0 - c))
        return mix(base, mark, c) + (255,)
    return at


_COVERS = {}


def command_cover(name):
    if name not in _COVERS:
        _COVERS[name] = coverage(COMMANDS[name][1])
    return _COVERS[name]


def command_icon(name, state):
    """The command's icon in one state: 64 x 64, uncompressed 32-bit DDS."""
    face, mark = SERVICES[COMMANDS[name][0]]
    return fx.dds_rgba32(SIZE, SIZE, tile(face, mark, command_cover(name), state))


def command_cursor(name):
    """The command's cursor: a light arrow from the top left corner (the hot spot), rimmed dark, with a
    badge of the command's pictogram at its lower right."""
    face, mark = SERVICES[COMMANDS[name][0]]
    small = [[0.0] * 18 for _ in range(18)]
    cover = command_cover(name)
    for y in range(18):
        for x in range(18):
            # The pictogram's coverage averaged over its 64 / 18 pixel cells.
            x0, x1 = int(x * SIZE / 18.0), int((x + 1) * SIZE / 18.0)
            y0, y1 = int(y * SIZE / 18.0), int((y + 1) * SIZE / 18.0)
            cells = [cover[j][i] for j in range(y0, y1) for i in range(x0, x1)]
            small[y][x] = sum(cells) / len(cells)
    badge = tile(face, mark, small, "normal", 18, 18, 4)

    def at(x, y):
        if x >= 14 and y >= 14:
            return badge(x - 14, y - 14)
        if x <= y and y < 20 and x < 14:
            edge = x == 0 or x == y or y == 19
            return (20, 20, 24, 255) if edge else (246, 246, 246, 255)
        return (0, 0, 0, 0)
    return fx.dds_rgba32(32, 32, at)


# ---------------------------------------------------------------- buttons of the in-game windows

def chevron(direction):
    """A thick chevron pointing "up", "down", "left" or "right"."""
    points = {"up": ((14, 40), (32, 22), (50, 40)), "down": ((14, 24), (32, 42), (50, 24)),
              "left": ((40, 14), (22, 32), (40, 50)), "right": ((24, 14), (42, 32), (24, 50))}[direction]
    (ax, ay), (bx, by), (cx, cy) = points
    return [line(ax, ay, bx, by, 8), line(bx, by, cx, cy, 8)]


def pips(n):
    """n dots in the pattern of a die."""
    spots = {1: [(32, 32)], 2: [(20, 20), (44, 44)], 3: [(18, 18), (32, 32), (46, 46)],
             4: [(20, 20), (44, 20), (20, 44), (44, 44)], 5: [(18, 18), (46, 18), (32, 32), (18, 46), (46, 46)],
             6: [(20, 16), (44, 16), (20, 32), (44, 32), (20, 48), (44, 48)]}[n]
    return [circle(x, y, 6) for x, y in spots]


def speed(level):
    """Speed 0 is the pause bars, speeds 1 to 3 that many arrow heads."""
    if level == 0:
        return [rect(18, 14, 27, 50), rect(37, 14, 46, 50)]
    width = 14
    left = 32 - width * (level + 1) / 2.0
    return [polygon((left + width * i, 14), (left + width * i + 22, 32), (left + width * i, 50)) for i in range(level)]


BUTTONS = {
    "dept_fire": ("fire", [polygon((32, 4), (46, 22), (50, 40), (44, 54), (32, 60), (20, 54), (14, 40), (20, 26),
                                   (26, 34)), cut(polygon((32, 30), (40, 44), (36, 54), (28, 54), (24, 44)))]),
    "dept_police": ("police", [star(32, 32, 12, 26, 5), cut(circle(32, 33, 6))]),
    "dept_ambulance": ("ambulance", [rect(25, 10, 39, 54), rect(10, 25, 54, 39)]),
    "dept_thw": ("thw", [cog(32, 32, 17, 24, 8, 8)]),
    "group": ("common", person(32, 10, 0.9) + person(16, 16, 0.7) + person(48, 16, 0.7)),
    "open_up": ("common", chevron("up")),
    "close_down": ("common", chevron("down")),
    "open_down": ("common", chevron("down")),
    "close_up": ("common", chevron("up")),
    "open_left": ("common", chevron("left")),
    "close_right": ("common", chevron("right")),
    "close_x": ("common", [line(18, 18, 46, 46, 8), line(46, 18, 18, 46, 8)]),
    "scroll_up": ("common", chevron("up")),
    "scroll_down": ("common", chevron("down")),
    "plus": ("common", [rect(28, 12, 36, 52), rect(12, 28, 52, 36)]),
    "minus": ("common", [rect(12, 28, 52, 36)]),
    "info": ("common", [circle(32, 15, 5.5), rounded(27, 25, 37, 52, 2), rect(22, 25, 37, 30), rect(22, 47, 42, 52)]),
    "send": ("common", arrow(8, 32, 40, 32, 7, 14) + [ring(48, 32, 7, 12)]),
    # The info bar's transport icons: by ambulance and by helicopter.
    "transport_ambulance": ("ambulance", car(4, 16, 60, 52) + [cut(rect(35, 30, 39, 44)), cut(rect(30, 35, 44, 39))]),
    "transport_helicopter": ("ambulance", [ellipse(28, 36, 16, 11), line(40, 34, 60, 30, 5), rect(56, 22, 60, 32),
                                           rect(6, 18, 56, 21), rect(26, 20, 30, 26), rect(14, 52, 44, 55),
                                           rect(20, 46, 23, 53), rect(34, 46, 37, 53)]),
    # A stretcher from the side: the mattress on its frame, handles, legs and wheels.
    "stretcher": ("ambulance", [rounded(12, 22, 52, 30, 3), rect(4, 31, 60, 36), rect(16, 36, 20, 47),
                                rect(44, 36, 48, 47), circle(18, 50, 4.5), circle(46, 50, 4.5)]),
}
BUTTONS.update({"group%d" % n: ("common", pips(n)) for n in range(1, 7)})
BUTTONS.update({"speed%d" % n: ("common", speed(n)) for n in range(4)})


def equipment_icon(name, state):
    """An equipment button's 32 x 32 picture in one of the pictogram button states."""
    service, shapes = BUTTONS[name]
    face, mark = SERVICES[service]
    cover = coverage(shapes, 32, 32, 0.5, 0.5)
    kind = {"normal": "normal", "highlighted": "over", "pressed": "mousedown", "disabled": "disable"}[state]
    return fx.dds_rgba32(32, 32, tile(face, mark, cover, kind, 32, 32, 5))


def button_picture(name, state, width, height):
    """A pictogram button's picture in one state ("normal", "highlighted", "pressed", "disabled") at twice
    the button's size; the pictogram keeps its proportions in the middle."""
    service, shapes = BUTTONS[name]
    face, mark = SERVICES[service]
    w, h = 2 * width, 2 * height
    s = min(w, h) / float(SIZE)
    ox, oy = (w - SIZE * s) / 2.0, (h - SIZE * s) / 2.0
    moved = []
    for shape in shapes:
        def placed(x, y, shape=shape):
            return shape((x - ox) / s, (y - oy) / s)
        if getattr(shape, "cut", False):
            placed = cut(placed)
        moved.append(placed)
    cover = coverage(moved, w, h)
    kind = {"normal": "normal", "highlighted": "over", "pressed": "mousedown", "disabled": "disable"}[state]
    return fx.dds_rgba32(w, h, tile(face, mark, cover, kind, w, h, max(3, min(w, h) // 6)))
