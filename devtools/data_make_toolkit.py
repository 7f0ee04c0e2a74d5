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
  copy and for the viewer and the screenshot test;
- the tool windows' dialogs: "UI/Dialogs/video.xml" (video setup), "particle.xml" (particle editor,
  every control it looks up by name), "message_2b.xml" (message box), "filereq.xml" and
  "filereq_crd.xml" (file requester and its create-directory dialog), "curvedialog.xml" (curve
  dialog), and the curve views' background "Textures/Previews/curveview_nos3tc.tga".

tests/tools/fuzz: seeds of the font fuzzer (xff/), the dialog fuzzer (dialog/), the dialog editor's
fuzzer (dlgedit/) and the effect round-trip fuzzer (effect/).

tests/tools/data: the tool windows' fixtures: effects (a plain one, one with a sub-effect, one whose
sub-effect has a sub-effect again, two that name each other, one with a curve of 12 values, one
with another root element) and dialog files (nested groups, an unknown tag, a menubar element).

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
DATA = os.path.join(ROOT, "tests", "tools", "data")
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


# ---------------------------------------------------------------- the tool windows' dialogs

def control(tag, name, x, y, w=None, h=None, caption=None, active=1):
    """One control element; positions are relative to the window's client area or the group."""
    out = '  <%s name="%s"' % (tag, name)
    if caption is not None:
        out += ' caption="%s"' % caption.replace("&", "&amp;").replace('"', "&quot;")
    out += ' active="%d" x="%d" y="%d"' % (active, x, y)
    if w is not None:
        out += ' w="%d"' % w
    if h is not None:
        out += ' h="%d"' % h
    return out + "/>\n"


def dialog(w, h, help_text, controls):
    return ('<?xml version="1.0"?>\n<dialog version="0.1" w="%d" h="%d" help="%s">\n' % (w, h, help_text) +
            "".join(controls) + "</dialog>\n")


def video_dialog():
    return dialog(290, 230, "Choose the screen mode; Ok applies it.", [
        control("radiogroup", "Resolution", 5, 5, 150, 150, "Resolution"),
        control("radiogroup", "Colordepth", 165, 5, 110, 60, "Colour depth"),
        control("checkbox", "Fullscreen", 165, 75, caption="Full screen"),
        control("button", "Ok", 5, 170, 80, 22, "Ok"),
        control("button", "Cancel", 95, 170, 80, 22, "Cancel"),
    ])


def message_dialog():
    return dialog(332, 130, "", [
        control("label", "Message", 5, 5, 316, 20, ""),
        control("button", "Button1", 5, 70, 90, 22, "Ok"),
        control("button", "Button2", 232, 70, 90, 22, "Cancel"),
    ])


def file_dialog():
    return dialog(440, 320, "Double-click a folder to enter it, a file to take it.", [
        control("listbox", "FileList", 5, 5, 250, 220),
        control("listbox", "DirList", 262, 5, 165, 220),
        control("editbox", "EditName", 5, 232, 422, 18, ""),
        control("button", "Ok", 5, 258, 80, 22, "Ok"),
        control("button", "Cancel", 90, 258, 80, 22, "Cancel"),
        control("button", "CreateDir", 262, 258, 80, 22, "New folder"),
        control("button", "IncName", 347, 258, 80, 22, "Next number"),
    ])


def create_folder_dialog():
    return dialog(260, 90, "", [
        control("editbox", "DirName", 5, 5, 242, 18, ""),
        control("button", "Ok", 5, 32, 80, 22, "Ok"),
        control("button", "Cancel", 90, 32, 80, 22, "Cancel"),
    ])


def curve_dialog():
    # The curve view (5, 5, 305 x 105) and the colour strip (5, 117, 305 x 20) are made by code.
    return dialog(322, 238, "Drag the points; R, G and B choose the colour curve.", [
        control("button", "numM", 5, 145, 22, 20, "-"),
        control("label", "numV", 30, 147, 40, 16, "2"),
        control("button", "numP", 73, 145, 22, 20, "+"),
        control("label", "ScaleLabel", 105, 147, 40, 16, "Scale"),
        control("editbox", "Scale", 145, 145, 60, 18, ""),
        control("radiogroup", "ColorSelection", 215, 140, 95, 56, "Channel"),
        control("button", "OK", 5, 190, 80, 22, "OK"),
        control("button", "Cancel", 90, 190, 80, 22, "Cancel"),
    ])


# The particle editor's numeric fields: (edit box, plus button, minus button); a row is a label and
# its fields. The curve views stand at x 416 to 556 (placed by code); the choices on the right.
PARTICLE_ROWS = [
    ("Birth rate", [("BR", "BR+", "BR-")], "Max.", [("MP", "MP+", "MP-")], "Delay", [("Delay", "DL+", "DL-")]),
    ("Lifetime", [("LT", "LT+", "LT-")], "Variation", [("LV", "LV+", "LV-")], None, []),
    ("Radius", [("RX", "RX+", "RX-"), ("RY", "RY+", "RY-"), ("RZ", "RZ+", "RZ-")], None, [], None, []),
    ("Centre", [("offx", "offx+", "offx-"), ("offy", "offy+", "offy-"), ("offz", "offz+", "offz-")], None, [],
     None, []),
    ("Direction", [("DirX", "DirX+", "DirX-"), ("DirY", "DirY+", "DirY-"), ("DirZ", "DirZ+", "DirZ-")], None, [],
     None, []),
    ("Dir. var.", [("DirVarX", "DVX+", "DVX-"), ("DirVarY", "DVY+", "DVY-"), ("DirVarZ", "DVZ+", "DVZ-")], None,
     [], None, []),
    ("Gravity", [("GX", "GX+", "GX-"), ("GY", "GY+", "GY-"), ("GZ", "GZ+", "GZ-")], None, [], None, []),
    ("Speed", [("SpeedStart", "SS+", "SS-"), ("SpeedEnd", "SE+", "SE-"), ("SpeedVar", "SV+", "SV-")], None, [],
     None, []),
    ("Size", [("SizeStart", "SizeStart+", "SizeStart-"), ("SizeStartVar", "SizeStartVar+", "SizeStartVar-"),
              ("SizeEnd", "SizeEnd+", "SizeEnd-"), ("SizeEndVar", "SizeEndVar+", "SizeEndVar-")], None, [], None,
     []),
    ("Start col.", [("CSR", "CSR+", "CSR-"), ("CSG", "CSG+", "CSG-"), ("CSB", "CSB+", "CSB-"),
                    ("CSA", "CSA+", "CSA-")], None, [], None, []),
    ("End col.", [("CER", "CER+", "CER-"), ("CEG", "CEG+", "CEG-"), ("CEB", "CEB+", "CEB-"),
                  ("CEA", "CEA+", "CEA-")], None, [], None, []),
    ("Rotation", [("RotSt", "RotSt+", "RotSt-"), ("RotStVar", "RotStVar+", "RotStVar-"),
                  ("RotEnd", "RotEnd+", "RotEnd-"), ("RotEndVar", "RotEndVar+", "RotEndVar-")], None, [], None, []),
    ("Dist. start", [("DSX", "DSX+", "DSX-"), ("DSY", "DSY+", "DSY-"), ("DSZ", "DSZ+", "DSZ-")], None, [], None,
     []),
    ("Dist. end", [("DEX", "DEX+", "DEX-"), ("DEY", "DEY+", "DEY-"), ("DEZ", "DEZ+", "DEZ-")], None, [], None,
     []),
]


def number_field(x, y, box, plus, minus):
    """An edit box and its minus and plus buttons, 71 units wide."""
    return [control("editbox", box, x, y, 42, 16, ""),
            control("button", minus, x + 44, y, 13, 16, "-"),
            control("button", plus, x + 58, y, 13, 16, "+")]


def particle_dialog():
    c = []
    # Layers and files.
    c.append(control("listbox", "LayerList", 5, 5, 110, 118))
    for i, (name, caption) in enumerate([("NewLayer", "New layer"), ("DelLayer", "Delete"), ("moveup", "Up"),
                                         ("movedown", "Down"), ("Copy", "Copy"), ("Paste", "Paste")]):
        c.append(control("button", name, 120, 5 + 20 * i, 70, 18, caption))
    for i, (name, caption) in enumerate([("Load", "Load"), ("Save", "Save"), ("Restart", "Restart"),
                                         ("Reset", "Reset"), ("Repos", "To camera"),
                                         ("SelectTexture", "Texture")]):
        c.append(control("button", name, 195, 5 + 20 * i, 70, 18, caption))
    c.append(control("label", "numparticles", 272, 5, 140, 16, "Particle count: 0"))
    c.append(control("checkbox", "EmitEmitter", 272, 24, caption="Sub-effect"))
    c.append(control("label", "EmitterName", 272, 44, 140, 16, ""))
    c.append(control("button", "LoadEmitter", 272, 64, 66, 18, "Choose"))
    c.append(control("button", "EditEmitter", 342, 64, 66, 18, "Edit"))
    c.append(control("button", "BackEmitter", 272, 85, 66, 18, "Back"))
    c.append(control("checkbox", "fullinit", 272, 106, caption="Full init"))
    c.append(control("label", "TexLabel", 5, 130, 55, 16, "Texture"))
    c.append(control("editbox", "TexName", 72, 128, 336, 16, ""))
    c.append(control("checkbox", "UseShader", 5, 148, caption="Shader"))
    c.append(control("editbox", "ShaderName", 72, 148, 336, 16, ""))
    # The numeric fields, a row every 20 units.
    y = 172
    for label, fields, label2, fields2, label3, fields3 in PARTICLE_ROWS:
        c.append(control("label", "Row" + label.replace(" ", "").replace(".", ""), 5, y + 1, 57, 16, label))
        if label2 is None:
            for i, f in enumerate(fields):
                c += number_field(62 + 73 * i, y, *f)
        else:
            c += number_field(62, y, *fields[0])
            for k, (l, fs) in enumerate([(label2, fields2), (label3, fields3)]):
                if l is None:
                    continue
                x = 140 + 135 * k
                c.append(control("label", "Label" + fs[0][0], x, y + 1, 55, 16, l))
                c += number_field(x + 58, y, *fs[0])
        y += 20
    # The switches below the rows.
    c.append(control("checkbox", "Rotate", 5, y, caption="Rotate"))
    c.append(control("checkbox", "randomStart", 80, y, caption="Random start"))
    c.append(control("checkbox", "Distort", 190, y, caption="Distort"))
    c.append(control("checkbox", "DirWorldSpace", 270, y, caption="World space"))
    y += 20
    c.append(control("checkbox", "delayrestart", 5, y, caption="Restart"))
    c.append(control("label", "DelayLabel", 80, y + 1, 40, 16, "Delay"))
    c += number_field(120, y, "rede", "rede+", "rede-")
    c.append(control("label", "DelayVarianceLabel", 200, y + 1, 55, 16, "Variation"))
    c += number_field(258, y, "redev", "redev+", "redev-")
    y += 20
    c.append(control("checkbox", "compalways", 5, y, caption="Compute always"))
    c.append(control("label", "StayLabel", 140, y + 1, 60, 16, "Stay alive"))
    c.append(control("editbox", "invisdelay", 200, y, 42, 16, ""))
    # The curve views' captions (the views are placed by code).
    for name, caption, top in [("ColourCurve", "Colour", 10), ("AlphaCurve", "Alpha", 50),
                               ("SpeedCurve", "Speed", 114), ("SizeCurve", "Size", 191)]:
        c.append(control("label", name, 416, top, 140, 16, caption))
    # The choices.
    # Each group tall enough for its buttons in one column (a second column would run into the next group).
    c.append(control("radiogroup", "BM", 565, 5, 105, 54, "Blending"))
    c.append(control("radiogroup", "Type", 675, 5, 105, 54, "Type"))
    c.append(control("radiogroup", "Shape", 565, 62, 105, 80, "Shape"))
    c.append(control("radiogroup", "Enabled", 675, 62, 105, 54, "Layer"))
    c.append(control("radiogroup", "Collision", 565, 145, 105, 98, "Collision"))
    c.append(control("radiogroup", "Alignment", 675, 120, 105, 98, "Alignment"))
    c.append(control("radiogroup", "DetailGroup", 565, 246, 105, 80, "Detail"))
    c.append(control("checkbox", "flipU", 675, 226, caption="Flip U"))
    c.append(control("checkbox", "flipV", 675, 246, caption="Flip V"))
    c.append(control("checkbox", "HazeEffect", 675, 266, caption="Haze"))
    return dialog(790, 560, "Every field of the current layer; + and - step it, a held button faster.", c)


def curve_view():
    def at(x, y):
        line = x % 8 == 0 or y % 8 == 0
        return (96, 104, 112, 255) if line else (48, 52, 60, 255)
    return picture(32, 32, at)


# ---------------------------------------------------------------- fuzz seeds

def small_font():
    """Two glyphs ("A" and the space) on a 4 x 2 texture."""
    rows = [[(255, 255, 255, 255), (255, 255, 255, 0), (255, 255, 255, 0), (255, 255, 255, 0)],
            [(255, 255, 255, 255), (255, 255, 255, 255), (255, 255, 255, 0), (255, 255, 255, 0)]]
    return xff_bytes(4, 2, [(65, 0, 0, 2, 2), (32, 2, 0, 1, 2)], rows)


# ---------------------------------------------------------------- test fixtures

def effect(*layers):
    return '<?xml version="1.0" ?>\n<effect version="0.1">\n' + "".join(layers) + "</effect>\n"


FIXTURE_EFFECTS = {
    "plain.xml": effect('<layer><birthrate value="30.000000"/><maxparticles count="40"/>'
                        '<lifetime time="1.500000" variation="0.250000"/><Type Type="1"/></layer>\n',
                        '<layer><birthrate value="5.000000"/><startcolor r="200" g="100" b="50" a="255"/>'
                        '<Shape Shape="2"/></layer>\n'),
    "withsub.xml": effect('<layer><emitter name="plain"/><maxparticles count="4"/><birthrate value="2.000000"/>'
                          '</layer>\n'),
    "nesting.xml": effect('<layer><emitter name="withsub"/><maxparticles count="2"/></layer>\n'),
    "cyclea.xml": effect('<layer><emitter name="cycleb"/><maxparticles count="2"/></layer>\n'),
    "cycleb.xml": effect('<layer><emitter name="cyclea"/><maxparticles count="2"/></layer>\n'),
    "values12.xml": effect('<layer><colorAlpha numValues="12" scale="255.000000" ' +
                           " ".join('v%d="%f"' % (i, i / 11.0) for i in range(12)) + '/></layer>\n'),
    "otherroot.xml": '<?xml version="1.0" ?>\n<emitters version="0.1"><layer/></emitters>\n',
}

FIXTURE_DIALOGS = {
    "dlg_nested.xml": '<?xml version="1.0"?>\n<dialog version="0.1" w="400" h="300" help="Nested groups.">\n'
                      '  <button name="ok" caption="&amp;Go[Ctrl+G]" active="1" x="200" y="240" w="70" h="25"/>\n'
                      '  <group name="outer" caption="Outer" active="1" x="10" y="10" w="300" h="200">\n'
                      '    <label name="first" caption="First" active="1" x="5" y="5" w="100" h="20"/>\n'
                      '    <group name="inner" caption="Inner" active="1" x="20" y="40" w="150" h="100">\n'
                      '      <editbox name="deep" caption="" active="0" x="7" y="9" w="60" h="20"/>\n'
                      '    </group>\n'
                      '  </group>\n'
                      '</dialog>\n',
    "dlg_unknown.xml": '<?xml version="1.0"?>\n<dialog w="320" h="240">\n'
                       '  <slider name="odd" x="1" y="2"/>\n'
                       '  <checkbox name="check" caption="Check" active="1" x="10" y="20" w="4" h="4"/>\n'
                       '</dialog>\n',
    "dlg_menubar.xml": '<?xml version="1.0"?>\n<dialog w="320" h="240">\n'
                       '  <menubar name="menus" x="0" y="0"/>\n'
                       '  <button name="b" caption="B" active="1" x="10" y="20" w="50" h="20"/>\n'
                       '</dialog>\n',
}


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
    write(BASE, "UI/Dialogs/video.xml", video_dialog())
    write(BASE, "UI/Dialogs/particle.xml", particle_dialog())
    write(BASE, "UI/Dialogs/message_2b.xml", message_dialog())
    write(BASE, "UI/Dialogs/filereq.xml", file_dialog())
    write(BASE, "UI/Dialogs/filereq_crd.xml", create_folder_dialog())
    write(BASE, "UI/Dialogs/curvedialog.xml", curve_dialog())
    write(BASE, "Textures/Previews/curveview_nos3tc.tga", curve_view())

    write(FUZZ, "xff/small.xff", small_font())
    write(FUZZ, "xff/short.xff", small_font()[:40])
    write(FUZZ, "dialog/gallery.xml", GALLERY)
    write(FUZZ, "dialog/nested.xml",
          '<dialog w="200" h="100"><group x="5" y="5"><group x="5" y="5">'
          '<BUTTON name="b" caption="&amp;Go[Ctrl+G]" x="1" y="2" w="3" h="4"/></group></group>'
          '<listbox name="l" scrollbar="3"/><droplist name="d" caption="a|b"/></dialog>')
    for name, text in FIXTURE_EFFECTS.items():
        write(DATA, "effects/" + name, text)
    for name, text in FIXTURE_DIALOGS.items():
        write(DATA, name, text)
    write(FUZZ, "effect/plain.xml", FIXTURE_EFFECTS["plain.xml"])
    write(FUZZ, "effect/withsub.xml", FIXTURE_EFFECTS["withsub.xml"])
    write(FUZZ, "effect/values12.xml", FIXTURE_EFFECTS["values12.xml"])
    for name in ("dlg_nested.xml", "dlg_unknown.xml", "dlg_menubar.xml"):
        write(FUZZ, "dlgedit/" + name, FIXTURE_DIALOGS[name])
    write(FUZZ, "dialog/sizes.xml",
          '<dialog w="abc" h="1e99"><editbox name="e" w="-5" h="nan"/><label name="l" x="99999"/></dialog>')


if __name__ == "__main__":
    main()
