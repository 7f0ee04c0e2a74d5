"""The campaign's medals and awards: over a dark translucent backdrop, a medal on a ribbon of its
service's colours, its emblem in white on enamel. A medal takes the place of the mission result
screen's 1024 x 500 background (stretched over it), so it is drawn in that shape at 512 x 256; an
award takes the place of the trophy window's 300 x 270 panel. Both are written as DXT5 DDS files.

Used by data_make_orders.py (the medals), data_make_game.py, data_make_sample.py and
data_make_campaign.py (the awards); writes nothing itself.
"""
import struct

import engine_make_fixtures as fx
import icon_art as art

WIDTH, HEIGHT = 512, 256
BACKDROP = (28, 36, 56)   # the result screen's background colour
BACKDROP_ALPHA = 235

# A flame: tongues rising from a round base, a drop-shaped hollow in its heart.
FLAME = [art.polygon((32, 6), (39, 19), (41, 27), (45, 20), (48, 31), (48, 42), (43, 51), (32, 56), (21, 51),
                     (16, 42), (16, 32), (20, 22), (24, 30), (27, 18)),
         art.cut(art.polygon((32, 30), (37, 40), (38, 46), (32, 51), (26, 46), (27, 40)))]

# name: (ribbon colours, enamel colour, emblem shapes on the 64 grid)
MEDALS = {
    "ambulance": (((236, 236, 238), (206, 28, 34)), (206, 28, 34),
                  [art.rect(26, 12, 38, 52), art.rect(12, 26, 52, 38)]),
    "police": (((26, 116, 70), (236, 236, 238)), (26, 116, 70), [art.star(32, 33, 9, 22, 6)]),
    "firedep": (((188, 36, 30), (250, 250, 250)), (188, 36, 30), FLAME),
    "dog": (((26, 116, 70), (120, 84, 50)), (110, 76, 46), art.paw(32, 34)),
    "civil": (((30, 62, 150), (250, 250, 250)), (30, 62, 150), [art.cog(32, 32, 15, 21, 8, 7)]),
    "final": (((188, 36, 30), (236, 236, 238), (26, 116, 70), (30, 62, 150)), (150, 112, 30),
              [art.star(32, 33, 9, 24, 5)]),
}
GOLD = (222, 178, 72)


def medal_image(name, width=WIDTH, height=HEIGHT, shown=(1024, 500), centre=0.40, radius=56.0, rim=False):
    """The medal as a PIL RGBA picture of width x height, stretched over `shown` screen pixels, its
    middle at `centre` of the height, its radius in picture pixels; with `rim` the backdrop has the
    panels' thin light border."""
    from PIL import Image, ImageDraw, ImageFilter
    ribbon, enamel, emblem = MEDALS[name]
    k = 2  # drawn at twice the size, then halved
    w, h = width * k, height * k
    # A circle on the screen stays round.
    sy = (shown[1] / float(height)) / (shown[0] / float(width))
    cx, cy, r = w / 2.0, h * centre, radius * k

    def box(x, y, rx):
        return (x - rx, y - rx / sy, x + rx, y + rx / sy)

    picture = Image.new("RGBA", (w, h), BACKDROP + (BACKDROP_ALPHA,))
    draw = ImageDraw.Draw(picture)
    # A soft light behind the medal.
    glow = Image.new("L", (w, h), 0)
    ImageDraw.Draw(glow).ellipse(box(cx, cy, r * 2.0), fill=90)
    glow = glow.filter(ImageFilter.GaussianBlur(30 * k))
    picture = Image.composite(Image.new("RGBA", (w, h), (70, 80, 110, BACKDROP_ALPHA)), picture, glow)
    draw = ImageDraw.Draw(picture)
    if rim:
        draw.rectangle((0, 0, w - 1, h - 1), outline=(150, 164, 196, 255), width=2 * k)
    # The ribbon: a band from the top edge to the medal, in stripes of the service's colours.
    top, bottom = 6 * k, cy - r * 0.6 / sy
    x0, x1 = cx - r * 0.61, cx + r * 0.61
    stripes = len(ribbon) * 2 + 1
    for i in range(stripes):
        colour = ribbon[i % len(ribbon)]
        a = x0 + (x1 - x0) * i / stripes
        b = x0 + (x1 - x0) * (i + 1) / stripes
        draw.polygon([(a, top), (b, top), (b - (b - cx) * 0.35, bottom), (a - (a - cx) * 0.35, bottom)],
                     fill=colour + (255,))
    draw.rectangle((x0 - 4 * k, top, x1 + 4 * k, top + 7 * k), fill=art.scale(GOLD, 0.8) + (255,))
    # The medal: a gold rim, a darker groove, the enamel face.
    shadow = Image.new("L", (w, h), 0)
    ImageDraw.Draw(shadow).ellipse(box(cx + 4 * k, cy + 6 * k, r), fill=150)
    shadow = shadow.filter(ImageFilter.GaussianBlur(5 * k))
    picture = Image.composite(Image.new("RGBA", (w, h), (8, 10, 16, 255)), picture, shadow)
    draw = ImageDraw.Draw(picture)
    steps = 24
    for i in range(steps):
        t = i / float(steps - 1)
        draw.ellipse(box(cx - r * 0.25 * t, cy - r * 0.25 * t / sy, r * (1.0 - 0.22 * t)),
                     fill=art.scale(GOLD, 0.78 + 0.45 * t) + (255,))
    draw.ellipse(box(cx, cy, r * 0.80), fill=art.scale(GOLD, 0.6) + (255,))
    for i in range(steps):
        t = i / float(steps - 1)
        draw.ellipse(box(cx - r * 0.1 * t, cy - r * 0.1 * t / sy, r * (0.74 - 0.12 * t)),
                     fill=art.scale(enamel, 0.8 + 0.35 * t) + (255,))
    # The emblem in white, a little shadow under it.
    size = int(r * 1.16)
    cover = art.coverage(emblem, size, size, size / 64.0, size / 64.0)
    mark = Image.new("L", (size, size), 0)
    mark.putdata([int(255 * c) for row in cover for c in row])
    mark = mark.resize((size, int(size / sy)), Image.LANCZOS)
    at = (int(cx - size / 2.0), int(cy - mark.height / 2.0))
    under = Image.new("L", (w, h), 0)
    under.paste(mark, (at[0] + 2 * k, at[1] + 2 * k))
    picture = Image.composite(Image.new("RGBA", (w, h), art.scale(enamel, 0.45) + (255,)), picture, under)
    over = Image.new("L", (w, h), 0)
    over.paste(mark, at)
    picture = Image.composite(Image.new("RGBA", (w, h), (250, 250, 246, 255)), picture, over)
    return picture.resize((width, height), Image.LANCZOS)


def medal_picture(name):
    """The medal's DDS file (DXT5) for the mission result screen."""
    return dds_dxt5(medal_image(name))


# The campaign's awards (Specs/awards.xml) by the medal they show.
AWARD_MEDALS = {"fire": "firedep", "ambulance": "ambulance", "special": "final"}


def award_picture(award):
    """An award's DDS file (DXT5): its medal over the trophy window's 300 x 270 panel, above the text."""
    return dds_dxt5(medal_image(AWARD_MEDALS[award], 300, 272, (300, 270), 0.36, 62.0, rim=True))


# ---------------------------------------------------------------- DXT5

def _colour_block(texels):
    """The colour half of a block: the texels' darkest and lightest as end points, each texel its
    nearest of the four colours."""
    def lum(c):
        return 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]
    lo = min(texels, key=lum)
    hi = max(texels, key=lum)
    c0, c1 = fx.rgb565(*hi), fx.rgb565(*lo)
    if c0 == c1:
        return struct.pack("<HHI", c0, c1, 0)
    if c0 < c1:
        c0, c1 = c1, c0
        hi, lo = lo, hi

    def unpack(c):
        return ((c >> 11) * 255 // 31, ((c >> 5) & 63) * 255 // 63, (c & 31) * 255 // 31)
    p0, p1 = unpack(c0), unpack(c1)
    palette = [p0, p1, tuple((2 * a + b) // 3 for a, b in zip(p0, p1)), tuple((a + 2 * b) // 3 for a, b in zip(p0, p1))]
    bits = 0
    for i, t in enumerate(texels):
        best = min(range(4), key=lambda j: sum((t[c] - palette[j][c]) ** 2 for c in range(3)))
        bits |= best << (2 * i)
    return struct.pack("<HHI", c0, c1, bits)


def _alpha_block(alphas):
    a0, a1 = max(alphas), min(alphas)
    if a0 == a1:
        return bytes([a0, a1]) + b"\0" * 6
    levels = [a0, a1] + [((7 - i) * a0 + i * a1) // 7 for i in range(1, 7)]
    bits = 0
    for i, a in enumerate(alphas):
        best = min(range(8), key=lambda j: abs(a - levels[j]))
        bits |= best << (3 * i)
    return bytes([a0, a1]) + bits.to_bytes(6, "little")


def dds_dxt5(image):
    """A PIL RGBA picture (sides multiples of 4) as a DXT5 DDS, one level."""
    width, height = image.size
    pixels = image.load()
    out = bytearray()
    for by in range(0, height, 4):
        for bx in range(0, width, 4):
            block = [pixels[bx + i, by + j] for j in range(4) for i in range(4)]
            out += _alpha_block([p[3] for p in block])
            out += _colour_block([p[:3] for p in block])
    return fx.dds_header(width, height, fx.DDPF_FOURCC, b"DXT5", linear_size=len(out)) + bytes(out)


def medal_button(name, state):
    """A campaign menu award button's picture (120 x 80, shown at 60 x 40) in one state ("normal",
    "highlighted", "pressed", "disabled"): the medal on a small panel, DXT5."""
    from PIL import Image, ImageEnhance
    picture = medal_image(name, 120, 80, (60, 40), 0.56, 26.0, rim=True)
    if state == "highlighted":
        picture = ImageEnhance.Brightness(picture).enhance(1.25)
    elif state == "pressed":
        picture = ImageEnhance.Brightness(picture).enhance(0.75)
    elif state == "disabled":
        grey = ImageEnhance.Color(picture).enhance(0.0)
        picture = Image.blend(ImageEnhance.Brightness(grey).enhance(0.6), picture, 0.15)
    return dds_dxt5(picture)
