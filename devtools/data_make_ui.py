#!/usr/bin/env python3
"""Writes the user-interface framework's bundled assets and the sample layout under data/base,
the small pictures of the interface tests under tests/ui/data, and the seeds of the layout
fuzzer (tests/ui/fuzz/layout: the layouts of the gallery and the tests, and a few corners).

data/base: the software cursor and its overlay ("UI/Game/Icons/cursor/"), the white 4 x 4 of the
tooltip background ("UI/Game/white4x4.dds"), a click and a hover sound ("Audio/fx/UI/"), the
effect library of the blinking buttons ("Shaders/ui.fxlib" with its fragment program), and the
gallery ("UI/Samples/gallery.xml": one element of each class, a style sheet and defines) with
its pictures and a short video (made by data_make_gfx.py's writer).

Pictures whose red channel serves as a mask are authored grey. Everything comes out the same on
every run; run from anywhere: python3 devtools/data_make_ui.py
"""
import math
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))
BASE = os.path.join(ROOT, "data", "base")
TESTS = os.path.join(ROOT, "tests", "ui", "data")
sys.path.insert(0, HERE)
import engine_make_fixtures as fx  # noqa: E402  (pictures)

RATE = 22050


def write(root, relative, data):
    fx.write(os.path.join(root, relative), data)


def grey(v, a=255):
    return (v, v, v, a)


def dds(width, height, colour_at):
    return fx.dds_rgba32(width, height, colour_at)


def solid(width, height, v, a=255):
    return dds(width, height, lambda x, y: grey(v, a))


def bevel(width, height, face, light, dark, border=2):
    """A raised panel: light top and left edges, dark bottom and right edges, a face inside."""
    def at(x, y):
        if x < border or y < border:
            return grey(light)
        if x >= width - border or y >= height - border:
            return grey(dark)
        return grey(face)
    return dds(width, height, at)


# ---------------------------------------------------------------- the framework's assets

def cursor_arrow():
    """A white arrow with a dark outline, hotspot at the top left."""
    size = 32

    def at(x, y):
        inside = x <= y * 0.55 and y < 22 or (y >= 16 and y < 28 and 4 <= x <= 8 + (y - 16) // 3 and x >= (y - 16) // 2)
        edge = x <= y * 0.55 + 1.5 and y < 23
        if inside:
            return (250, 250, 250, 255)
        if edge:
            return (20, 20, 20, 255)
        return (0, 0, 0, 0)
    return dds(size, size, at)


def cursor_missing():
    """A red ring with a bar: the overlay that shows that nothing can be done here."""
    size = 32

    def at(x, y):
        d = math.hypot(x - 15.5, y - 15.5)
        bar = abs((x - 15.5) - (y - 15.5)) < 2.5 and d < 12
        if 10 <= d <= 13.5 or bar:
            return (220, 40, 30, 255)
        return (0, 0, 0, 0)
    return dds(size, size, at)


def wav(samples):
    data = struct.pack("<%dh" % len(samples), *samples)
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE * 2, 2, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def tone(frequency, seconds, decay, volume):
    n = int(RATE * seconds)
    return [int(volume * math.exp(-decay * i / RATE) * math.sin(2 * math.pi * frequency * i / RATE)) for i in range(n)]


UI_FXLIB = """kv4fxlib 1
# The user interface's effects: screen masks drawn through them.

program blinkbutton mask.vert blinkbutton.frag

# A blinking button's images, brightened by the colour constant that the
# per-scene callback "BlinkButtonShaderUpdate" sets from the interface's clock.
effect "BlinkButton"
  pass
    program blinkbutton
    blend alpha
    cull none
    depthtest off
    depthwrite off
    stage 0 base
    perscene BlinkButtonShaderUpdate
end
"""

BLINK_FRAG = """#version 120
// A blinking button: the mask's picture in its colour, brightened by the effect's colour constant.
uniform sampler2D s_stage0;
uniform vec4 u_color;
varying vec2 v_uv;
varying vec4 v_colour;

void main() {
  vec4 c = texture2D(s_stage0, v_uv) * v_colour;
  gl_FragColor = vec4(min(c.rgb + u_color.rgb, vec3(1.0)), c.a);
}
"""


# ---------------------------------------------------------------- the gallery

GALLERY = "UI/Samples/"

STYLES = """<?xml version="1.0" ?>
<!-- The gallery's style sheet: defines that its elements call. A layout reads a style sheet once
     along its chain of containers; the defines are visible below the container that holds it. -->
<stylesheet version="1">
    <Define id="Label" font="base:Fonts/default" textheight="0.8" color="e8e8e8"/>
    <Define id="Caption" call="Label" textheight="0.7" color="a0c0ff" textHAlign="left"/>
    <Define id="ButtonLook" width="160" height="36" hotspot="base:UI/Samples/button_mask.dds"/>
    <Define id="ButtonText" font="base:Fonts/default" textHeight="0.75" textColor="ffffff"/>
</stylesheet>
"""


def button(bid, x, y, text, extra=""):
    states = ""
    for state, picture, colour in (("disabled", "button_disabled", "808080"), ("normal", "button_normal", "ffffff"),
                                   ("highlighted", "button_highlighted", "ffff80"),
                                   ("pressed", "button_pressed", "ffffff")):
        sound = ""
        if state == "highlighted":
            sound = ' sound="base:Audio/fx/UI/hover.wav"'
        elif state == "pressed":
            sound = ' sound="base:Audio/fx/UI/click.wav"'
        label = ' call="ButtonText" text="%s"' % text if state == "normal" else ""
        # The image's own size in texels: the whole picture is stretched over the button.
        states += ('                <%s image="base:UI/Samples/%s.dds" imagewidth="64" imageheight="32"%s textColor="%s"%s/>\n'
                   % (state, picture, label, colour, sound))
    return ('            <Button id="%s" call="ButtonLook" x="%d" y="%d" tooltip="Buttons show a tooltip"%s>\n%s'
            '            </Button>\n' % (bid, x, y, extra, states))


def frame(fid, x, y, width, height, contents=""):
    """A nine-part frame: the contents first (drawn on top), then the pieces, the background last."""
    p = "base:UI/Samples/frame_"
    return ("""    <MultiImage id="%s" x="%d" y="%d" width="%d" height="%d">
        <contents topOffset="12" leftOffset="12" bottomOffset="12" rightOffset="12">
%s        </contents>
        <topRow>
            <bone image="%scorner.dds"/>
            <flesh image="%sedge_h.dds" amount="100"/>
            <bone image="%scorner.dds"/>
        </topRow>
        <bottomRow>
            <bone image="%scorner.dds"/>
            <flesh image="%sedge_h.dds"/>
            <bone image="%scorner.dds"/>
        </bottomRow>
        <leftColumn>
            <flesh image="%sedge_v.dds"/>
        </leftColumn>
        <rightColumn>
            <flesh image="%sedge_v.dds"/>
        </rightColumn>
        <background image="%scentre.dds" fullsize="true" imagecolor="ffffff:e0"/>
    </MultiImage>
""" % ((fid, x, y, width, height, contents) + (p,) * 9))


CONTROLS = """    <ToggleButton id="toggle" x="540" y="290" width="180" height="28" selectionpriority="1">
        <normal font="base:Fonts/default" textHeight="0.7" text="Toggle" textHAlign="left" textMarginLeft="34"/>
        <false image="base:UI/Samples/toggle_off.dds" width="28" height="28"/>
        <true image="base:UI/Samples/toggle_on.dds" width="28" height="28"/>
    </ToggleButton>
    <Slider id="slider" x="540" y="336" width="220" height="24" knobWidth="16" orientation="horizontal"
            selectionpriority="2">
        <normal image="base:UI/Samples/slider_knob.dds" background="base:UI/Samples/slider_track.dds">
            <left image="base:UI/Samples/slider_end.dds" width="8"/>
            <right image="base:UI/Samples/slider_end.dds" width="8"/>
        </normal>
        <highlighted backgroundcolor="ffffc0"/>
    </Slider>
    <TextEdit id="edit" x="540" y="380" width="220" height="32" font="base:Fonts/default" textHeight="0.75"
              prompt="Name: " textMarginX="10" maxtextlength="24" cursorimage="base:UI/Samples/caret.dds"
              cursorwidth="2" cursorheight="16" selectionpriority="3" tabbing="true">
        <normal>
            <left image="base:UI/Samples/edit_left.dds" width="8"/>
            <middle image="base:UI/Samples/edit_middle.dds"/>
            <right image="base:UI/Samples/edit_right.dds" width="8"/>
        </normal>
    </TextEdit>
    <StaticText id="left" call="Label" x="540" y="430" width="220" height="22" textHAlign="left" text="Left"/>
    <StaticText id="centre" call="Label" x="540" y="452" width="220" height="22" textHAlign="center" text="Centre"/>
    <StaticText id="right" call="Label" x="540" y="474" width="220" height="22" textHAlign="right" text="Right"/>
    <StaticText id="wrapped" call="Label" x="540" y="504" width="220" height="80" textHAlign="left" textVAlign="top"
                text="A longer text wraps within the width of its element, line by line."/>
    <StaticVideo id="video" x="540" y="70" width="160" height="120" source="base:UI/Samples/gallery.avi"
                 buffer="base:UI/Samples/video_buffer.dds"/>
    <StaticText id="video_caption" call="Caption" x="540" y="194" width="160" height="20" text="Video"/>
    <ModelPreview id="preview" x="740" y="70" width="240" height="180" renderwidth="256" renderheight="192"/>
    <StaticText id="preview_caption" call="Caption" x="740" y="254" width="240" height="20" text="Model preview"/>
    <if platform="xbox">
        <StaticText id="console_only" call="Label" x="0" y="0" text="Never shown on this platform"/>
    </if>
"""


def gallery():
    buttons = '            <StaticText id="buttons_caption" call="Caption;Column" x="0" y="0" text="Buttons"/>\n'
    for i, (bid, text, extra) in enumerate((("button_normal", "Normal", ""), ("button_highlighted", "Highlighted", ""),
                                            ("button_pressed", "Pressed", ""),
                                            ("button_disabled", "Disabled", ' enable="false"'))):
        buttons += button(bid, 0, 30 + i * 46, text, extra)
    small = ('            <StaticBitmap id="picture" x="0" y="0" width="64" height="64"'
             ' image="base:UI/Samples/picture.dds" fullsize="true"/>\n'
             '            <StaticText id="picture_caption" call="Caption" x="76" y="20" width="110" height="24"'
             ' text="Bitmap"/>\n')
    return ("""<?xml version="1.0" ?>
<!-- One element of each class of the interface framework, to copy from: a style sheet with defines,
     texts, a bitmap, buttons in their states, a toggle, a slider, a text edit, two nine-part frames,
     a video and a model preview. The first child of a container is drawn on top, so backgrounds
     come last. "bgimage" and "bgcolor" are read by modal dialogs, as the layout viewer opens it. -->
<dialog id="gallery" version="1" x="0" y="0" width="1024" height="768" bgimage="base:UI/Game/white4x4.dds"
        bgcolor="000000:a0">
    <StyleSheet file="base:UI/Samples/gallery_styles.xml"/>
    <Define id="Column" width="200" height="24"/>
    <StaticText id="title" call="Label" x="0" y="16" width="1024" height="40" textheight="1.2" text="Interface gallery"/>
""" + CONTROLS + frame("frame_large", 24, 60, 480, 300, buttons) + frame("frame_small", 24, 380, 220, 110, small) +
            "</dialog>\n")


def gallery_pictures():
    pics = {
        "button_normal": bevel(64, 32, 120, 200, 60),
        "button_highlighted": bevel(64, 32, 160, 230, 90),
        "button_pressed": bevel(64, 32, 90, 50, 170),
        "button_disabled": bevel(64, 32, 100, 130, 80),
        # The button's pickable part, at the button's size (masks are not scaled): the rectangle
        # less one pixel round it.
        "button_mask": dds(160, 36, lambda x, y: grey(255 if 1 <= x < 159 and 1 <= y < 35 else 0)),
        "frame_corner": bevel(16, 16, 110, 210, 50, border=3),
        "frame_edge_h": dds(16, 16, lambda x, y: grey(210 if y < 3 else (50 if y >= 13 else 110))),
        "frame_edge_v": dds(16, 16, lambda x, y: grey(210 if x < 3 else (50 if x >= 13 else 110))),
        "frame_centre": dds(16, 16, lambda x, y: (40, 48, 64, 255)),
        "slider_track": dds(256, 24, lambda x, y: grey(70 if 9 <= y < 15 else 30, 255)),
        "slider_end": dds(8, 16, lambda x, y: grey(150)),
        "slider_knob": bevel(16, 24, 180, 240, 90),
        "edit_left": dds(8, 32, lambda x, y: grey(200 if x < 2 else 30)),
        "edit_middle": dds(16, 32, lambda x, y: grey(200 if y < 2 else (120 if y >= 30 else 30))),
        "edit_right": dds(8, 32, lambda x, y: grey(120 if x >= 6 else 30)),
        "caret": solid(2, 16, 255),
        "toggle_off": bevel(24, 24, 60, 160, 30),
        "toggle_on": dds(24, 24, lambda x, y: (90, 200, 90, 255) if 5 <= x < 19 and 5 <= y < 19 else grey(60)),
        "picture": dds(64, 64, lambda x, y: (4 * x, 4 * y, 128, 255) if (x // 8 + y // 8) % 2 == 0 else (30, 30, 30, 255)),
        "video_buffer": solid(160, 120, 0),
    }
    return pics


# ---------------------------------------------------------------- the tests' pictures

def test_pictures():
    return {
        # Four greys of one size: the states of a test button.
        "grey64x32": solid(64, 32, 128),
        "light64x32": solid(64, 32, 192),
        "dark64x32": solid(64, 32, 64),
        "dim64x32": solid(64, 32, 96),
        # A mask: the left half set, the right half clear.
        "lefthalf16x8": dds(16, 8, lambda x, y: grey(255 if x < 8 else 0)),
        # A mask: the top half set.
        "tophalf16x8": dds(16, 8, lambda x, y: grey(255 if y < 4 else 0)),
        # A pixel of 127 and one of 128 at the threshold, the rest clear.
        "threshold4x1": dds(4, 1, lambda x, y: grey([127, 128, 0, 255][x])),
        "square8": solid(8, 8, 200),
        "square16": solid(16, 16, 160),
        "wide32x8": solid(32, 8, 180),
        "tall8x32": solid(8, 32, 180),
        "caret2x16": solid(2, 16, 255),
        "buffer64x48": solid(64, 48, 0),
    }


# ---------------------------------------------------------------- the layout fuzzer's corpus

FUZZ = os.path.join(ROOT, "tests", "ui", "fuzz", "layout")

# Small layouts of the protocol's corners; the first byte chooses dialog (0), page (1) or
# style sheet (2).
FUZZ_SEEDS = {
    "defines": (0, '<dialog id="d" version="1"><Define id="a" x="1" call="b"/><Define id="b" call="a"/>'
                   '<Define id="c" width="5"/><Box id="x" call="c;;a"/><Box id="y" call="c;"/></dialog>'),
    "ifs": (0, '<dialog id="d" version="1"><if platform="win"><if platform="xbox"><Box id="n"/></if>'
               '<Box id="w"/></if><if platform="mac"/><if/></dialog>'),
    "page": (1, '<page id="p" version="1"><Button id="b" selectionpriority="1"><normal text="T" '
                'font="base:Fonts/default"/><pressed><StaticText id="t" font="base:Fonts/default"/></pressed>'
                '</Button></page>'),
    "sheet": (2, '<stylesheet version="1"><Define id="style" width="1e40"/><Box id="child"/></stylesheet>'),
    "list": (0, '<dialog id="d" version="1"><FuzzList id="l" width="200" height="100" canselect="true"'
                ' enforceSelectionInDisplay="true"><prev width="20" height="20"><normal image="base:UI/Game/white4x4.dds"/>'
                '</prev><next y="80" width="20" height="20"><normal image="base:UI/Game/white4x4.dds"/></next>'
                '<slider x="180" width="20" height="100" orientation="vertical" knobHeight="10"><normal '
                'image="base:UI/Game/white4x4.dds"/></slider><element height="20"><Box id="c" width="180" height="20"/>'
                '</element></FuzzList><FuzzList id="m" elementHeight="0.5" numDisplayElements="2000"><element/>'
                '</FuzzList></dialog>'),
    "numbers": (0, '<dialog id="d" version="1"><Box id="a" x="nan" y="-inf"/><TextEdit id="e" maxtextlength="9999999999"'
                   ' font="f" cursorimage="base:UI/Game/white4x4.dds"/><ModelPreview id="m" renderwidth="4097"/></dialog>'),
}


def fuzz_corpus():
    seeds = {}
    for folder, kinds in ((os.path.join(BASE, GALLERY), {"gallery_styles.xml": 2}), (TESTS, {})):
        for name in sorted(os.listdir(folder)):
            if name.endswith(".xml"):
                with open(os.path.join(folder, name), "rb") as f:
                    seeds[name[:-4]] = bytes([kinds.get(name, 0)]) + f.read()
    for name, (kind, text) in FUZZ_SEEDS.items():
        seeds[name] = bytes([kind]) + text.encode()
    return seeds


def main():
    write(BASE, "UI/Game/Icons/cursor/cursor_default01.dds", cursor_arrow())
    write(BASE, "UI/Game/Icons/cursor/missing.dds", cursor_missing())
    write(BASE, "UI/Game/white4x4.dds", solid(4, 4, 255))
    write(BASE, "Audio/fx/UI/click.wav", wav(tone(1800, 0.05, 90, 9000)))
    write(BASE, "Audio/fx/UI/hover.wav", wav(tone(900, 0.04, 120, 4000)))
    write(BASE, "Shaders/ui.fxlib", UI_FXLIB)
    write(BASE, "Shaders/blinkbutton.frag", BLINK_FRAG)
    write(BASE, GALLERY + "gallery.xml", gallery())
    write(BASE, GALLERY + "gallery_styles.xml", STYLES)
    for name, data in gallery_pictures().items():
        write(BASE, GALLERY + name + ".dds", data)
    import data_make_gfx  # noqa: E402  (its video writer)
    write(BASE, GALLERY + "gallery.avi", data_make_gfx.avi_clip(160, 120, 10, 10, False))
    for name, data in test_pictures().items():
        write(TESTS, name + ".dds", data)
    for name, data in fuzz_corpus().items():
        write(FUZZ, name, data)


if __name__ == "__main__":
    main()
