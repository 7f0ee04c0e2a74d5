#!/usr/bin/env python3
"""Writes the tool-window toolkit's bundled data under data/base and the seeds of its fuzzers.

data/base:
- the three .xff fonts the desktop loads, "Fonts/Tahoma 11.xff" (normal), "Fonts/Tahoma 11
  bold.xff" (bold) and "Fonts/Lucida Console 11.xff" (fixed pitch), baked from DejaVu Sans,
  DejaVu Sans Bold and DejaVu Sans Mono (Debian package fonts-dejavu-core, through python3-pil)
  at 11 pixels for the codes 32 to 255;
- the skin's images as TGA with alpha: check boxes ("UI/check_off.tga", "UI/check_on.tga",
  "UI/check_on2.tga"), radio buttons, arrows (white shapes that the toolkit tints), the tree's
  boxes, the blank texture "UI/empty.tga" and the tool cursor "UI/mouse0.tga";
- "UI/Dialogs/gallery.xml": one control of every dialog tag, with nested groups, for modders to
  copy and for the viewer and the screenshot test.

tests/tools/fuzz: seeds of the font fuzzer (xff/) and of the dialog fuzzer (dialog/).

.xff: 7 header bytes, u32 width, u32 height, u32 glyph count, the glyphs' character codes (a
byte each), their rectangles (i32 x, y, w, h), then width x height pixels of four bytes
(b0, b1, b2, b3) that the reader turns into red b3, green b0, blue b1, alpha b2.

Everything comes out the same on every run; run from anywhere with Debian's Python:
/usr/bin/python3 devtools/data_make_toolkit.py
"""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import engine_make_fixtures as fx  # noqa: E402  (pictures)

ROOT = os.path.normpath(os.path.join(HERE, ".."))
BASE = os.path.join(ROOT, "data", "base")
FUZZ = os.path.join(ROOT, "tests", "tools", "fuzz")
FONT_FOLDER = "/usr/share/fonts/truetype/dejavu"
XFF_HEADER = b"XFF1\x00\x00\x00"


def write(relative_root, relative, data):
    fx.write(os.path.join(relative_root, relative), data)


# ---------------------------------------------------------------- fonts

def xff_bytes(width, height, glyphs, rgba_rows):
    """glyphs: (code, x, y, w, h); rgba_rows: rows of (r, g, b, a) from the top."""
    out = bytearray(XFF_HEADER)
    out += struct.pack("<III", width, height, len(glyphs))
    out += bytes(g[0] for g in glyphs)
    for _, x, y, w, h in glyphs:
        out += struct.pack("<iiii", x, y, w, h)
    for row in rgba_rows:
        for r, g, b, a in row:
            # The reader rotates each little-endian word left by 8 bits: red b3, green b0, ...
            out += bytes((g, b, a, r))
    return bytes(out)


def bake_font(file_name, pixel_size, width=256):
    from PIL import Image, ImageDraw, ImageFont
    font = ImageFont.truetype(os.path.join(FONT_FOLDER, file_name), pixel_size)
    ascent, descent = font.getmetrics()
    line = ascent + descent
    codes = list(range(32, 256))
    placed = []
    x, y = 0, 0
    for code in codes:
        advance = max(1, int(round(font.getlength(chr(code)))))
        if x + advance + 1 > width:
            x = 0
            y += line + 1
        placed.append((code, x, y, advance, line))
        x += advance + 1
    height = 1
    while height < y + line + 1:
        height *= 2
    page = Image.new("L", (width, height), 0)
    draw = ImageDraw.Draw(page)
    for code, gx, gy, _, _ in placed:
        if code >= 128 and code < 160:
            continue  # control codes: an empty cell
        draw.text((gx, gy), chr(code), font=font, fill=255)
    alpha = page.tobytes()
    rows = [[(255, 255, 255, alpha[py * width + px]) for px in range(width)] for py in range(height)]
    return xff_bytes(width, height, placed, rows)


# ---------------------------------------------------------------- the skin

def picture(width, height, at):
    rows = [[at(x, y) for x in range(width)] for y in range(height)]
    return fx.tga(width, height, rows, components=4, top_left=True)


CLEAR = (0, 0, 0, 0)


def box(mark):
    """A 13 x 13 box: dark border, light face, and a mark (None, "tick" or "dot")."""
    def at(x, y):
        if x == 0 or y == 0 or x == 12 or y == 12:
            return (60, 70, 90, 255)
        if mark == "tick" and ((3 <= x <= 5 and y == x + 3) or (5 <= x <= 9 and y == 13 - x) or
                               (3 <= x <= 5 and y == x + 2) or (5 <= x <= 9 and y == 12 - x)):
            return (20, 40, 90, 255)
        if mark == "dot" and 4 <= x <= 8 and 4 <= y <= 8:
            return (40, 60, 120, 255)
        shade = 250 - (x + y) * 2
        return (shade, shade, 255, 255)
    return picture(13, 13, at)


def radio(on):
    def at(x, y):
        d = ((x - 6) ** 2 + (y - 6) ** 2) ** 0.5
        if d > 6.4:
            return CLEAR
        if d > 5.2:
            return (60, 70, 90, 255)
        if on and d < 2.8:
            return (20, 40, 90, 255)
        return (245, 248, 255, 255)
    return picture(13, 13, at)


def arrow(direction):
    """White arrow shapes (tinted when drawn): up and down 8 x 4, left and right 4 x 8."""
    if direction in ("up", "dn"):
        def at(x, y):
            row = y if direction == "dn" else 3 - y
            return (255, 255, 255, 255) if row <= x <= 7 - row else CLEAR
        return picture(8, 4, at)

    def at(x, y):
        col = x if direction == "ri" else 3 - x
        return (255, 255, 255, 255) if col <= y <= 7 - col else CLEAR
    return picture(4, 8, at)


def tree_box(open_):
    def at(x, y):
        if x == 0 or y == 0 or x == 10 or y == 10:
            return (255, 255, 255, 255)
        if y == 5 and 2 <= x <= 8:
            return (255, 255, 255, 255)
        if not open_ and x == 5 and 2 <= y <= 8:
            return (255, 255, 255, 255)
        return CLEAR
    return picture(11, 11, at)


def cursor():
    """A white arrow with a black outline, 12 x 19, hotspot at the top left."""
    def at(x, y):
        inside = y < 15 and x <= y * 0.6 and x >= 0
        tail = 12 <= y <= 18 and 3 + (y - 12) // 3 <= x <= 5 + (y - 12) // 3
        edge = y < 16 and x <= y * 0.6 + 1.2
        if (inside and x >= 1 and x < y * 0.6 - 0.5 and y >= 2) or (tail and x > 3 + (y - 12) // 3):
            return (255, 255, 255, 255)
        if inside or edge or tail:
            return (0, 0, 0, 255)
        return CLEAR
    return picture(12, 19, at)


# ---------------------------------------------------------------- the gallery

GALLERY = """<?xml version="1.0" encoding="utf-8"?>
<!-- Every control a dialog file can hold, for copying. Positions are relative to the window's
     client area and to the groups around them; "active" must be set for a control to take
     input. The owner of a dialog fills lists, trees and radio groups in code. -->
<dialog version="0.1" w="620" h="490" help="The gallery shows one control of every kind.">
  <label name="title" caption="Every control of the tool windows, in one dialog." active="1" x="10" y="4" w="400" h="16"/>
  <group name="buttons" caption="Buttons" x="10" y="26" w="290" h="150">
    <button name="ok" caption="&amp;OK" active="1" x="10" y="8" w="80" h="22"/>
    <togglebutton name="toggle" caption="&amp;Toggle" active="1" x="100" y="8" w="80" h="22"/>
    <button name="repeat" caption="Hold[F5]" active="1" x="190" y="8" w="80" h="22"/>
    <checkbox name="check" caption="&amp;Check me" active="1" x="10" y="40"/>
    <statebox name="state" caption="State" active="1" x="10" y="62"/>
    <radiobutton name="radio" caption="Radio" active="1" x="10" y="84"/>
    <checkbox name="inactive" caption="Not active" x="10" y="106"/>
    <group name="nested" caption="Nested" x="140" y="40" w="140" h="100">
      <radiogroup name="choice" caption="Choice" active="1" x="4" y="0" w="130" h="96"/>
    </group>
  </group>
  <group name="texts" caption="Texts" x="310" y="26" w="300" h="150">
    <label name="namelabel" caption="Name:" active="1" x="0" y="10" w="50" h="16"/>
    <editbox name="name" caption="" active="1" x="56" y="8" w="160" h="18"/>
    <label name="pathlabel" caption="Path:" active="1" x="0" y="34" w="50" h="16"/>
    <editbox name="path" caption="data/base" active="1" x="56" y="32" w="160" h="18"/>
    <label name="hint" caption="A label wraps its caption at the last space before a line reaches the label's width; a word longer than the width stays whole." active="1" x="0" y="60" w="290" h="60"/>
  </group>
  <listbox name="list" scrollbar="1" active="1" x="10" y="186" w="180" h="92"/>
  <droplist name="drop" caption="Red|Green|Blue|Cyan|Magenta|Yellow|Black|White|Grey|Orange" active="1" x="200" y="186" w="130" h="20"/>
  <scrollbar name="bar" active="1" x="340" y="186" w="14" h="92"/>
  <menubar name="menus" x="0" y="0"/>
  <columnlist name="table" caption="Name|Kind|Size" active="1" x="10" y="288" w="340" h="140"/>
  <treeview name="tree" active="1" x="364" y="186" w="246" h="242"/>
  <button name="close" caption="Close[Esc]" active="1" x="530" y="436" w="80" h="22"/>
</dialog>
"""


# ---------------------------------------------------------------- fuzz seeds

def small_font():
    """Two glyphs ("A" and the space) on a 4 x 2 texture."""
    rows = [[(255, 255, 255, 255), (255, 255, 255, 0), (255, 255, 255, 0), (255, 255, 255, 0)],
            [(255, 255, 255, 255), (255, 255, 255, 255), (255, 255, 255, 0), (255, 255, 255, 0)]]
    return xff_bytes(4, 2, [(65, 0, 0, 2, 2), (32, 2, 0, 1, 2)], rows)


def main():
    fonts = [("Tahoma 11.xff", "DejaVuSans.ttf"), ("Tahoma 11 bold.xff", "DejaVuSans-Bold.ttf"),
             ("Lucida Console 11.xff", "DejaVuSansMono.ttf")]
    for name, source in fonts:
        write(BASE, os.path.join("Fonts", name), bake_font(source, 11))
    write(BASE, "UI/check_off.tga", box(None))
    write(BASE, "UI/check_on.tga", box("tick"))
    write(BASE, "UI/check_on2.tga", box("dot"))
    write(BASE, "UI/radio_off.tga", radio(False))
    write(BASE, "UI/radio_on.tga", radio(True))
    for direction in ("le", "ri", "up", "dn"):
        write(BASE, "UI/arrow_%s.tga" % direction, arrow(direction))
    write(BASE, "UI/tree_open.tga", tree_box(True))
    write(BASE, "UI/tree_closed.tga", tree_box(False))
    write(BASE, "UI/empty.tga", picture(2, 2, lambda x, y: (255, 255, 255, 255)))
    write(BASE, "UI/mouse0.tga", cursor())
    write(BASE, "UI/Dialogs/gallery.xml", GALLERY)

    write(FUZZ, "xff/small.xff", small_font())
    write(FUZZ, "xff/short.xff", small_font()[:40])
    write(FUZZ, "dialog/gallery.xml", GALLERY)
    write(FUZZ, "dialog/nested.xml",
          '<dialog w="200" h="100"><group x="5" y="5"><group x="5" y="5">'
          '<BUTTON name="b" caption="&amp;Go[Ctrl+G]" x="1" y="2" w="3" h="4"/></group></group>'
          '<listbox name="l" scrollbar="3"/><droplist name="d" caption="a|b"/></dialog>')
    write(FUZZ, "dialog/sizes.xml",
          '<dialog w="abc" h="1e99"><editbox name="e" w="-5" h="nan"/><label name="l" x="99999"/></dialog>')


if __name__ == "__main__":
    main()
