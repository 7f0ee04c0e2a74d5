#!/usr/bin/env python3
"""Writes the game screens' bundled data under data/base: each screen's layout (UI/Game/...)
from a short description with every element id its code looks up, the flat art they use
(panels, four-state buttons, the progress bar, the modal shade), the game's name over the main menu's title scene and the menu video cut from
that scene, the stand-in documents of Specs files that no other
generator writes yet, and, last, the key of the Specs files (Specs/xml.key).

Everything comes out the same on every run; run from anywhere with Debian's Python:
/usr/bin/python3 devtools/data_make_screens.py
"""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))
BASE = os.path.join(ROOT, "data", "base")
sys.path.insert(0, HERE)
import engine_make_fixtures as fx  # noqa: E402
import icon_art  # noqa: E402  (the arrows' pictograms)
import xmlkey  # noqa: E402

ART = "base:UI/Game/Art/"
FONT = "base:Fonts/default"


def write(relative, data):
    fx.write(os.path.join(BASE, relative), data)


# ---------------------------------------------------------------- art

# The skin: dark panels with a thin light border and a slight gradient from top to bottom, opaque so
# that nothing behind them reads through (the modal shade is what dims the screen).
PANEL_TOP, PANEL_BOTTOM = (42, 52, 72), (18, 22, 32)
PANEL_BORDER, PANEL_INNER = (150, 172, 214), (8, 10, 16)
PANEL_ALPHA = 255
FRAME = "base:UI/Game/Art/Frame/"
FRAME_EDGE = 8


def panel_face(t):
    """The panel's colour at height t (0 top, 1 bottom)."""
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(PANEL_TOP, PANEL_BOTTOM))


def frame_piece(width, height, edges, t0, t1):
    """A piece of the nine-part frame: `edges` says which of its sides ("l", "r", "t", "b") are the
    panel's outer edge; a corner piece (two edges) is rounded."""
    def at(x, y):
        d = []
        if "l" in edges:
            d.append(x)
        if "r" in edges:
            d.append(width - 1 - x)
        if "t" in edges:
            d.append(y)
        if "b" in edges:
            d.append(height - 1 - y)
        if len(d) == 2 and all(v < 3 for v in d):
            # The rounded corner: the distance from the corner's centre decides.
            r = ((3 - d[0]) ** 2 + (3 - d[1]) ** 2) ** 0.5
            if r > 3.5:
                return (0, 0, 0, 0)
            if r > 2.5:
                return PANEL_BORDER + (255,)
            if r > 1.5:
                return PANEL_INNER + (255,)
        nearest = min(d) if d else FRAME_EDGE
        if nearest == 0:
            return PANEL_BORDER + (255,)
        if nearest == 1:
            return PANEL_INNER + (255,)
        return panel_face(t0 + (t1 - t0) * (y + 0.5) / height) + (PANEL_ALPHA,)
    return fx.dds_rgba32(width, height, at)


FRAME_PIECES = {
    # name: width, height, outer edges, gradient span
    "tl": (FRAME_EDGE, FRAME_EDGE, "lt", 0.0, 0.02), "t": (4, FRAME_EDGE, "t", 0.0, 0.02),
    "tr": (FRAME_EDGE, FRAME_EDGE, "rt", 0.0, 0.02),
    "bl": (FRAME_EDGE, FRAME_EDGE, "lb", 0.98, 1.0), "b": (4, FRAME_EDGE, "b", 0.98, 1.0),
    "br": (FRAME_EDGE, FRAME_EDGE, "rb", 0.98, 1.0),
    "l": (FRAME_EDGE, 64, "l", 0.0, 1.0), "r": (FRAME_EDGE, 64, "r", 0.0, 1.0), "c": (4, 64, "", 0.0, 1.0),
}


def frame_art():
    for name, (width, height, edges, t0, t1) in FRAME_PIECES.items():
        write("UI/Game/Art/Frame/%s.dds" % name, frame_piece(width, height, edges, t0, t1))


def frame(id_, x, y, width, height):
    """A panel as a nine-part frame: rounded corners and thin borders that keep their size, the edges
    and the gradient background stretched over the rest."""
    f = FRAME
    return ('    <MultiImage id="%s" x="%d" y="%d" width="%d" height="%d">'
            '<topRow><bone image="%stl.dds"/><flesh image="%st.dds"/><bone image="%str.dds"/></topRow>'
            '<bottomRow><bone image="%sbl.dds"/><flesh image="%sb.dds"/><bone image="%sbr.dds"/></bottomRow>'
            '<leftColumn><flesh image="%sl.dds"/></leftColumn><rightColumn><flesh image="%sr.dds"/></rightColumn>'
            '<background image="%sc.dds" fullsize="true"/></MultiImage>\n'
            % ((id_, x, y, width, height) + (f,) * 9))


def panel(width, height):
    """The stretched panel of the elements that the code finds as bitmaps: the gradient face with a
    light rim."""
    def at(x, y):
        if x < 1 or y < 1 or x >= width - 1 or y >= height - 1:
            return PANEL_BORDER + (255,)
        return panel_face(y / float(height - 1)) + (PANEL_ALPHA,)
    return fx.dds_rgba32(width, height, at)


# The four-state button art; its records name this texel size so that the whole picture
# stretches over a button of any size.
BUTTON_WIDTH, BUTTON_HEIGHT = 128, 32
BUTTON_TEXELS = ' imagewidth="%d" imageheight="%d"' % (BUTTON_WIDTH, BUTTON_HEIGHT)


def button(face, edge):
    """A button of the skin: a face lighter at the top than at the bottom, a light line under its top
    edge and a thin rim of the state's colour."""
    def at(x, y):
        if x < 1 or y < 1 or x >= BUTTON_WIDTH - 1 or y >= BUTTON_HEIGHT - 1:
            return edge + (255,)
        if y == 1:
            return tuple(min(255, c + 40) for c in face) + (255,)
        shade = 1.2 - 0.4 * y / float(BUTTON_HEIGHT - 1)
        return tuple(min(255, int(c * shade)) for c in face) + (255,)
    return fx.dds_rgba32(BUTTON_WIDTH, BUTTON_HEIGHT, at)


BUTTON_STATES = {
    "normal": ((44, 62, 96), (128, 150, 196)),
    "highlighted": ((62, 90, 138), (214, 228, 252)),
    "pressed": ((26, 36, 58), (242, 190, 80)),
    "disabled": ((46, 48, 54), (78, 80, 88)),
}


ARROW_SIZE = 32


def arrow_picture(direction, face, edge):
    """A small button of the skin with a light chevron: the scroll, list and choice arrows."""
    look = button(face, edge)
    cover = icon_art.coverage(icon_art.chevron(direction), ARROW_SIZE, ARROW_SIZE, 0.5, 0.5)
    mark = (240, 244, 250) if face != BUTTON_STATES["disabled"][0] else (120, 122, 128)

    def at(x, y):
        # The button's look squeezed from its 128 x 32 texels to the arrow's square.
        k = 128 + 4 * ((y * BUTTON_HEIGHT // ARROW_SIZE) * BUTTON_WIDTH + x * BUTTON_WIDTH // ARROW_SIZE)
        if x == ARROW_SIZE - 1:
            k = 128 + 4 * ((y * BUTTON_HEIGHT // ARROW_SIZE) * BUTTON_WIDTH + BUTTON_WIDTH - 1)
        b, g, r, a = look[k:k + 4]
        c = cover[y][x]
        return tuple(int(round(v + (m - v) * c)) for v, m in zip((r, g, b), mark)) + (a,)
    return fx.dds_rgba32(ARROW_SIZE, ARROW_SIZE, at)


TOGGLE_SIZE = 32
TOGGLE_TEXELS = ' imagewidth="%d" imageheight="%d"' % (TOGGLE_SIZE, TOGGLE_SIZE)


def toggle_picture(checked):
    """A check box of the skin: a dark sunken box with a light rim, a light check mark when on."""
    cover = icon_art.coverage([icon_art.line(16, 34, 27, 46, 8), icon_art.line(27, 46, 48, 18, 8)], TOGGLE_SIZE,
                              TOGGLE_SIZE, 0.5, 0.5) if checked else None
    rim = BUTTON_STATES["pressed"][1] if checked else BUTTON_STATES["normal"][1]

    def at(x, y):
        if x < 1 or y < 1 or x >= TOGGLE_SIZE - 1 or y >= TOGGLE_SIZE - 1:
            return rim + (255,)
        face = tuple(int(c * (0.7 + 0.3 * y / TOGGLE_SIZE)) for c in PANEL_BOTTOM)
        if cover is not None:
            face = tuple(int(round(f + (m - f) * cover[y][x])) for f, m in zip(face, (250, 236, 190)))
        return face + (255,)
    return fx.dds_rgba32(TOGGLE_SIZE, TOGGLE_SIZE, at)


def slider_knob():
    """The slider's knob: a raised light grip with three grooves."""
    def at(x, y):
        if x < 1 or y < 1 or x >= 15 or y >= 23:
            return BUTTON_STATES["highlighted"][1] + (255,)
        if x in (5, 8, 11) and 6 <= y < 18:
            return (40, 50, 70, 255)
        shade = 1.25 - 0.45 * y / 23.0
        return tuple(min(255, int(c * shade)) for c in BUTTON_STATES["highlighted"][0]) + (255,)
    return fx.dds_rgba32(16, 24, at)


def arrow_art():
    for direction in ("up", "down", "left", "right"):
        for state, (face, edge) in BUTTON_STATES.items():
            write("UI/Game/Art/arrow_%s_%s.dds" % (direction, state), arrow_picture(direction, face, edge))


def arrow_button(id_, x, y, direction, width=32, height=32, extra=""):
    """A four-state button that shows an arrow (up, down, left or right) instead of a text."""
    states = "".join('<%s image="%sarrow_%s_%s.dds" imagewidth="%d" imageheight="%d"/>'
                     % (s, ART, direction, s, ARROW_SIZE, ARROW_SIZE)
                     for s in ("normal", "highlighted", "pressed", "disabled"))
    return '    <Vi3Button id="%s"%s%s>%s</Vi3Button>\n' % (id_, attrs(x=x, y=y, width=width, height=height), extra,
                                                          states)


def mod_icon(x, y):
    """The default modification icon: a light square with a dark frame and a cross."""
    if x < 2 or y < 2 or x >= 30 or y >= 30:
        return (40, 50, 70, 255)
    if abs(x - y) < 2 or abs(31 - x - y) < 2:
        return (230, 150, 40, 255)
    return (200, 210, 225, 255)


def art():
    for state, (face, edge) in BUTTON_STATES.items():
        write("UI/Game/Art/button_%s.dds" % state, button(face, edge))
    write("UI/Game/Art/panel.dds", panel(64, 64))
    frame_art()
    arrow_art()
    write("UI/Game/Art/toggle_off.dds", toggle_picture(False))
    write("UI/Game/Art/toggle_on.dds", toggle_picture(True))
    write("UI/Game/Art/slider_knob.dds", slider_knob())
    write("UI/Game/Art/shade.dds", fx.dds_rgba32(4, 4, lambda x, y: (0, 0, 0, 160)))
    # Shades that fade out downwards and upwards: the loading screen's bands under its texts.
    write("UI/Game/Art/shade_down.dds", fx.dds_rgba32(4, 64, lambda x, y: (8, 10, 18, int(200 * min(1.0, (63 - y) / 40.0)))))
    write("UI/Game/Art/shade_up.dds", fx.dds_rgba32(4, 64, lambda x, y: (8, 10, 18, int(200 * min(1.0, y / 40.0)))))
    write("UI/Game/Art/progress_back.dds", fx.dds_rgba32(64, 8, lambda x, y: (30, 30, 36, 255)))
    write("UI/Game/MainMenu/mm_icon_moddefault.dds", fx.dds_rgba32(32, 32, lambda x, y: mod_icon(x, y)))
    write("UI/Game/Art/progress_bar.dds", fx.dds_rgba32(64, 8, lambda x, y: (240, 150 + 8 * (y % 4), 40, 255)))


# The loading backgrounds (UI/Game/loading/bg_*.dds) are views of the campaign's town drawn by the engine
# beside the title scene (devtools/data_make_titlescene.sh writes them).


# ---------------------------------------------------------------- layouts

def attrs(**values):
    return "".join(' %s="%s"' % (k, v) for k, v in values.items())


def menu_button(id_, x, y, text, width=240, height=32, tag="Vi3Button", extra=""):
    states = "".join(
        '<%s image="%sbutton_%s.dds"%s%s/>'
        % (s, ART, s, BUTTON_TEXELS,
           (' font="%s" textHeight="0.7" text="%s" textColor="ffffff"'
            % (FONT, text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;"))) if s == "normal" else "")
        for s in ("normal", "highlighted", "pressed", "disabled"))
    return '    <%s id="%s"%s%s>%s</%s>\n' % (tag, id_, attrs(x=x, y=y, width=width, height=height), extra, states, tag)


def text(id_, x, y, width, height, value="", align="center", size="0.7", colour="e8e8e8"):
    return '    <StaticText id="%s"%s/>\n' % (id_, attrs(x=x, y=y, width=width, height=height, font=FONT,
                                                        textheight=size, color=colour, textHAlign=align,
                                                        text=value))


def bitmap(id_, x, y, width, height, image, extra=""):
    return '    <StaticBitmap id="%s"%s%s/>\n' % (id_, attrs(x=x, y=y, width=width, height=height, image=image), extra)


def stretched(id_, x, y, width, height, image):
    """A bitmap that shows its whole texture over the element (panels, shades, row backgrounds)."""
    return bitmap(id_, x, y, width, height, image, ' fullsize="true"')


def layout(root, id_, body, comment):
    return ('<?xml version="1.0" ?>\n<!-- %s -->\n<%s id="%s" version="1" x="0" y="0" width="1024" height="768">\n'
            '%s</%s>\n' % (comment, root, id_, body, root))


# The first child of a container is drawn on top: backgrounds come last.
def notice_layout():
    body = text("textMessage", 332, 300, 360, 90, align="center")
    body += menu_button("btnOk", 352, 410, "ID_STATIC_OK", width=150, extra=' selectionpriority="1"')
    body += menu_button("btnCancel", 522, 410, "ID_STATIC_CANCEL", width=150, extra=' selectionpriority="2"')
    body += frame("bmpNoticePanel", 312, 280, 400, 180)
    body += stretched("bmpModalDialogBG", 0, 0, 1024, 768, ART + "shade.dds")
    return layout("dialog", "notice", body, "The notice box: a text with OK and, for questions, Cancel.")


MAIN_BUTTONS = [
    ("startgame", "ID_STATIC_CAMPAIGN"), ("freeplay", "ID_STATIC_FREEPLAY"),
    ("multiplayer", "ID_STATIC_MULTIPLAYER"), ("savegames", "ID_STATIC_SAVEGAMES"),
    ("options", "ID_STATIC_OPTIONS"), ("mods", "ID_STATIC_MODS"), ("credits", "ID_STATIC_CREDITS"),
    ("back2game", "ID_STATIC_BACK2GAME"), ("quit", "ID_STATIC_QUIT"),
]


# The title scene: the campaign's town drawn by the engine (devtools/data_make_titlescene.sh writes the
# picture), behind the main menu and its sub-menus, and the game's name over its sky.
TITLE_SCENE = "UI/Game/MainMenu/title.png"
TITLE_NAME = "UI/Game/MainMenu/title_name.dds"
GAME_NAME = "Kovrak 4"  # the program's window title
TITLE_NAME_SIZE = (640, 128)
# The menu video shows the part of the scene under its box; the box stands clear of the name and
# the menu's elements, since its window lies in front of the main menu. The video's last texture row
# is never copied (it stays black): the box reaches past the screen's bottom edge, so that row and
# the rows blended with it are never seen.
VIDEO_BOX = (24, 660, 160, 120)


def title_scene():
    """The title scene over the whole screen: the last child, drawn behind every other."""
    return stretched("bmpTitleScene", 0, 0, 1024, 768, "base:" + TITLE_SCENE)


def title_name_picture():
    """The game's name in DejaVu Sans Bold: white with a soft dark rim, so that it reads over the sky."""
    from PIL import Image, ImageDraw, ImageFilter, ImageFont
    width, height = TITLE_NAME_SIZE
    font = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 84)
    left, top, right, bottom = font.getbbox(GAME_NAME)
    at = ((width - (right - left)) // 2 - left, (height - (bottom - top)) // 2 - top)
    glyphs = Image.new("L", (width, height), 0)
    ImageDraw.Draw(glyphs).text(at, GAME_NAME, font=font, fill=255)
    rim = glyphs.filter(ImageFilter.MaxFilter(7)).filter(ImageFilter.GaussianBlur(3))
    g, r = glyphs.tobytes(), rim.tobytes()

    def colour(x, y):
        k = y * width + x
        cover, shade = g[k] / 255.0, min(1.0, r[k] / 255.0 * 1.4)
        alpha = cover + (1.0 - cover) * shade * 0.85
        if alpha <= 0.0:
            return (0, 0, 0, 0)
        light = cover / alpha
        face = (255, 248, 236)
        return tuple(int(round(c * light + 16 * (1.0 - light))) for c in face) + (int(round(255 * alpha)),)
    return fx.dds_rgba32(width, height, colour)


def video_part():
    """The title scene's part under the video's box (a PIL picture)."""
    from PIL import Image
    x0, y0, width, height = VIDEO_BOX
    scene = Image.open(os.path.join(BASE, TITLE_SCENE)).convert("RGB").resize((1024, 768))
    # Below the screen's edge the scene's last row goes on.
    tall = Image.new("RGB", (1024, max(768, y0 + height)))
    tall.paste(scene, (0, 0))
    for y in range(768, tall.height):
        tall.paste(scene.crop((0, 767, 1024, 768)), (0, y))
    return tall.crop((x0, y0, x0 + width, y0 + height))


def menu_video_clip():
    """The menu video: two frames of the title scene's part under the video's box, in 256 colours."""
    from PIL import Image
    import data_make_gfx as gfx
    width, height = VIDEO_BOX[2], VIDEO_BOX[3]
    part = video_part()
    indexed = part.quantize(colors=256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    colours = indexed.getpalette()[:768]
    colours += [0] * (768 - len(colours))
    pixels = indexed.tobytes()
    palette = [(colours[i * 3 + 2], colours[i * 3 + 1], colours[i * 3]) for i in range(256)]
    frame = gfx.rle8_frame(width, height, lambda x, y: pixels[y * width + x])
    return gfx.rle8_avi(width, height, palette, [frame, frame], 2)


def mainmenu_layout():
    body = ""
    for i, (id_, label) in enumerate(MAIN_BUTTONS):
        # Top to bottom in the tab order of the navigation keys.
        body += menu_button(id_, 392, 200 + 42 * i, label, extra=' selectionpriority="%d"' % (i + 1))
    body += text("helpText", 212, 600, 600, 48)
    body += text("textVersion", 804, 736, 200, 22, align="right", size="0.6", colour="a0a0a0")
    body += frame("bmpMenuPanel", 372, 180, 280, 400)
    body += bitmap("bmpTitleName", (1024 - TITLE_NAME_SIZE[0]) // 2, 36, TITLE_NAME_SIZE[0], TITLE_NAME_SIZE[1],
                   "base:" + TITLE_NAME, ' fullsize="true"')
    body += title_scene()
    return layout("dialog", "mainmenu", body, "The main menu over the title scene: the hub of the other menus.")


def video_layout():
    x, y, width, height = VIDEO_BOX
    body = ('    <StaticVideo id="video" x="%d" y="%d" width="%d" height="%d" source="base:UI/Game/MainMenu/menu.avi"'
            ' buffer="base:UI/Game/MainMenu/menu_buffer.dds"/>\n' % (x, y, width, height))
    return layout("dialog", "mainmenu_video", body, "The looping video of the menu screens: the title scene under"
                  " its box.")


def loading_layout():
    body = text("briefing", 112, 560, 800, 90, align="left")
    body += text("name", 112, 100, 800, 30, align="left", size="0.8")
    body += text("creationTime", 112, 132, 800, 24, align="left", size="0.6")
    body += text("textMessage", 112, 70, 800, 26, value="ID_LOADING_SAVEGAME", align="left", size="0.6")
    body += menu_button("btnContinue", 742, 700, "ID_STATIC_CONTINUE", width=170)
    body += menu_button("btnCancel", 552, 700, "ID_STATIC_CANCEL", width=170)
    body += bitmap("progressbar", 112, 672, 800, 12, ART + "progress_bar.dds")
    body += bitmap("progressback", 112, 672, 800, 12, ART + "progress_back.dds")
    # Dark bands over the picture's top and bottom, under the texts, so that light text reads over a
    # light sky.
    body += stretched("bmpShadeTop", 0, 0, 1024, 190, ART + "shade_down.dds")
    body += stretched("bmpShadeBottom", 0, 520, 1024, 248, ART + "shade_up.dds")
    body += bitmap("background", 0, 0, 1024, 768, "base:UI/Game/loading/bg_freeplay.dds")
    return layout("page", "loading", body, "The loading screen: background, progress bar, briefing, the save's name.")


# The credits in each language: English in base/, the others in their language folder.
CREDITS = {
    "en": ["Rescue services", "", "Design", "The design team", "", "Programming", "The engine team",
           "The game team", "The tools team", "", "Graphics", "The art team", "", "Sound and music",
           "The audio team", "", "Testing", "Everyone who played along", "", "Thank you for playing!"],
    "de": ["Rettungsdienste", "", "Gestaltung", "Das Gestaltungsteam", "", "Programmierung", "Das Engine-Team",
           "Das Spielteam", "Das Werkzeugteam", "", "Grafik", "Das Grafikteam", "", "Ton und Musik",
           "Das Audioteam", "", "Test", "Alle, die mitgespielt haben", "", "Danke fürs Spielen!"],
}


def credits_text(language="en"):
    """UTF-16 little-endian with a byte-order mark and CR LF line ends, no line feed at the end."""
    return ("\ufeff" + "\r\n".join(CREDITS[language])).encode("utf-16-le")


def credits_layout():
    body = menu_button("btnCancel", 412, 700, "ID_STATIC_CANCEL", width=200)
    body += ('    <Vi3CreditsBox id="boxCredits" x="212" y="120" width="600" height="560"'
             ' creditsfile="base:UI/Game/MainMenu/Credits/credits.txt">\n'
             '        <texttemplate height="32" x="0" width="600" font="%s" textheight="0.8" color="e8e8e8"'
             ' textHAlign="center"/>\n    </Vi3CreditsBox>\n' % FONT)
    body += frame("bmpCreditsPanel", 192, 100, 640, 650)
    body += title_scene()
    return layout("dialog", "credits", body, "The credits: the box scrolls upwards in a loop.")


def list_controls(x, height):
    """The list's own previous and next buttons at the right edge; the menu's scroll buttons
    stand beside the list."""
    texels = ' imagewidth="%d" imageheight="%d"' % (ARROW_SIZE, ARROW_SIZE)
    return ('        <prev x="%d" y="0" width="20" height="20"><normal image="%sarrow_up_normal.dds"%s/></prev>\n'
            '        <next x="%d" y="%d" width="20" height="20"><normal image="%sarrow_down_normal.dds"%s/></next>\n'
            % (x, ART, texels, x, height - 20, ART, texels))


def mod_row():
    row = '        <element height="40">\n'
    for line in (text("textNameSelected", 56, 8, 300, 24, align="left", colour="ffd040"),
                 text("textNameNormal", 56, 8, 300, 24, align="left"),
                 bitmap("bmpIcon", 8, 4, 32, 32, "base:UI/Game/MainMenu/mm_icon_moddefault.dds"),
                 menu_button("btnSelect", 0, 0, "", width=380, height=40),
                 stretched("bmpSelectedBG", 0, 0, 380, 40, ART + "button_highlighted.dds")):
        row += "    " + line
    return row + '        </element>\n'


def mods_layout():
    body = text("textAuthor", 262, 470, 500, 24, align="left", size="0.6")
    body += text("textComment", 262, 496, 500, 60, align="left", size="0.6")
    body += menu_button("btnOk", 352, 640, "ID_STATIC_OK", width=150)
    body += menu_button("btnCancel", 522, 640, "ID_STATIC_CANCEL", width=150)
    body += arrow_button("btnScrollUp", 672, 200, "up", width=32, height=32)
    body += arrow_button("btnScrollDown", 672, 408, "down", width=32, height=32)
    body += ('    <Vi3ModList id="listMods" x="262" y="200" width="400" height="240" numDisplayElements="6"'
             ' canselect="true">\n' + list_controls(380, 240) + mod_row() + '    </Vi3ModList>\n')
    body += frame("bmpModsPanel", 242, 180, 480, 500)
    body += title_scene()
    return layout("dialog", "modsmenu", body, "The mods menu: the installed modifications, the selected one's author"
                  " and comment.")


SAVE_ROWS = 6


def toggle(id_, x, y, label, width=180):
    return ('    <ToggleButton id="%s" x="%d" y="%d" width="%d" height="28">\n'
            '        <normal font="%s" textHeight="0.7" text="%s" textHAlign="left" textMarginLeft="34"/>\n'
            '        <false image="%stoggle_off.dds" width="28" height="28"%s/>\n'
            '        <true image="%stoggle_on.dds" width="28" height="28"%s/>\n'
            '    </ToggleButton>\n' % (id_, x, y, width, FONT, label, ART, TOGGLE_TEXELS, ART, TOGGLE_TEXELS))


def save_row():
    row = '        <element height="56">\n'
    lines = []
    for state, colour in (("Selected", "ffd040"), ("Normal", "e8e8e8")):
        lines += [text("textName" + state, 84, 4, 300, 24, align="left", colour=colour),
                  text("textDate" + state, 84, 30, 110, 20, align="left", size="0.55", colour=colour),
                  text("textTime" + state, 200, 30, 70, 20, align="left", size="0.55", colour=colour),
                  text("textGameTime" + state, 280, 30, 100, 20, align="left", size="0.55", colour=colour)]
    lines.append('    <TextEdit id="editName" x="80" y="2" width="300" height="28" font="%s" textHeight="0.7"'
                 ' maxtextlength="255" cursorimage="%sbutton_pressed.dds" cursorwidth="2" cursorheight="18">'
                 '<normal><middle image="%spanel.dds"/></normal></TextEdit>\n' % (FONT, ART, ART))
    lines.append(bitmap("bmpScreenshot", 8, 4, 64, 48, "base:Textures/Buffer/savegame00.dds"))
    lines.append(menu_button("btnSelect", 0, 0, "", width=390, height=56))
    lines.append(stretched("bmpSelectedBG", 0, 0, 390, 56, ART + "button_highlighted.dds"))
    for line in lines:
        row += "    " + line
    return row + '        </element>\n'


def loadsave_layout():
    body = toggle("btnSelectLoad", 262, 160, "ID_STATIC_LOAD")
    body += toggle("btnSelectSave", 462, 160, "ID_STATIC_SAVE")
    body += menu_button("btnOk", 352, 640, "ID_STATIC_OK", width=150)
    body += menu_button("btnCancel", 522, 640, "ID_STATIC_CANCEL", width=150)
    body += arrow_button("btnScrollUp", 672, 200, "up", width=32, height=32)
    body += arrow_button("btnScrollDown", 672, 504, "down", width=32, height=32)
    height = 56 * SAVE_ROWS
    body += ('    <Vi3SaveGameList id="listSavegames" x="262" y="200" width="410" height="%d" numDisplayElements="%d"'
             ' canselect="true">\n' % (height, SAVE_ROWS) + list_controls(390, height) + save_row()
             + '    </Vi3SaveGameList>\n')
    body += frame("bmpLoadSavePanel", 242, 140, 480, 560)
    body += title_scene()
    return layout("dialog", "loadsavemenu", body, "The load/save menu: the saved games, newest first, with their"
                  " thumbnails.")


OPTION_TABS = [
    ("GameOptions", "ID_OPTIONS_TAB_GAME", [("Campaign", "ID_OPTION_CAMPAIGN"), ("Tooltips", "ID_OPTION_TOOLTIPS"),
                                            ("HighlightNewVehicles", "ID_OPTION_HIGHLIGHTNEWVEHICLES"),
                                            ("Scrollspeed", "ID_OPTION_SCROLLSPEED"),
                                            ("Tutorial", "ID_OPTION_TUTORIAL"),
                                            ("Language", "ID_OPTION_LANGUAGE")], []),
    ("GfxOptions", "ID_OPTIONS_TAB_GFX", [("ScreenResolution", "ID_OPTION_RESOLUTION"),
                                          ("ColorDepth", "ID_OPTION_COLORDEPTH"), ("GfxDetails", "ID_OPTION_GFXDETAILS"),
                                          ("ParticleDetails", "ID_OPTION_PARTICLEDETAILS"),
                                          ("ObjectShadows", "ID_OPTION_OBJECTSHADOWS"),
                                          ("FloorShadows", "ID_OPTION_FLOORSHADOWS")],
     [("sliderBrightness", "ID_OPTION_BRIGHTNESS")]),
    ("SoundOptions", "ID_OPTIONS_TAB_SOUND", [], [("sliderVolumeMusic", "ID_OPTION_MUSICVOLUME"),
                                                  ("sliderVolumeFX", "ID_OPTION_FXVOLUME"),
                                                  ("sliderVolumeVideos", "ID_OPTION_VIDEOVOLUME")]),
    ("MultiplayerOptions", "ID_OPTIONS_TAB_MULTIPLAYER", [], []),
]


def slider(id_, x, y, width=240):
    return ('    <Slider id="%s" x="%d" y="%d" width="%d" height="24" knobWidth="16" orientation="horizontal">'
            '<normal image="%sslider_knob.dds" imagewidth="16" imageheight="24" background="%sprogress_back.dds"/>'
            '<highlighted backgroundcolor="ffffc0"/></Slider>\n' % (id_, x, y, width, ART, ART))


def options_layout():
    body = menu_button("btnOk", 352, 660, "ID_STATIC_OK", width=150)
    body += menu_button("btnCancel", 522, 660, "ID_STATIC_CANCEL", width=150)
    for i, (name, label, _, _) in enumerate(OPTION_TABS):
        body += toggle("btnSelect" + name, 232 + 145 * i, 150, label, width=140)
    for name, _, options, sliders in OPTION_TABS:
        inner = ""
        y = 0
        for option, label in options:
            inner += text("label" + option, 0, y, 260, 28, value=label, align="left")
            inner += arrow_button("btn%sLeft" % option, 270, y, "left", width=32, height=28)
            inner += text("text" + option, 306, y, 180, 28)
            inner += arrow_button("btn%sRight" % option, 490, y, "right", width=32, height=28)
            y += 40
        for id_, label in sliders:
            inner += text("label" + id_, 0, y, 260, 28, value=label, align="left")
            inner += slider(id_, 270, y + 2, 252)
            y += 40
        if name == "GameOptions":
            # Under the language: that it changes at the next start.
            inner += text("textLanguageNote", 270, y - 8, 252, 24, size="0.55", colour="ffd040")
        if name == "MultiplayerOptions":
            inner += text("labelServername", 0, 0, 260, 28, value="ID_OPTION_SERVERNAME", align="left")
            inner += ('    <TextEdit id="editServername" x="270" y="0" width="252" height="28" font="%s"'
                      ' textHeight="0.7" maxtextlength="24" cursorimage="%sbutton_pressed.dds" cursorwidth="2"'
                      ' cursorheight="18"><normal><middle image="%spanel.dds"/></normal></TextEdit>\n'
                      % (FONT, ART, ART))
            inner += menu_button("btnVoice", 0, 60, "ID_OPTION_VOICE", width=200, height=28)
            inner += text("textVoiceOnOff", 306, 60, 180, 28)
            inner += arrow_button("btnVoiceOnOffLeft", 270, 60, "left", width=32, height=28)
            inner += arrow_button("btnVoiceOnOffRight", 490, 60, "right", width=32, height=28)
        body += '    <Box id="box%s" x="252" y="200" width="530" height="420">\n' % name
        body += "".join("    " + line + "\n" for line in inner.splitlines())
        body += '    </Box>\n'
    body += frame("bmpOptionsPanel", 222, 130, 590, 580)
    defines = ('    <Define id="defRadioBtnTextColorEnabled" color="ffffffff"/>\n'
               '    <Define id="defRadioBtnTextColorDisabled" color="808080ff"/>\n')
    body += title_scene()
    return layout("dialog", "optionsmenu", defines + body, "The options menu: game, graphics, sound and multiplayer"
                  " settings in four tabs.")


def freeplay_layout():
    body = toggle("btnSelectNeverending", 262, 180, "ID_FREEPLAY_NEVERENDING", width=240)
    body += toggle("btnSelectChallenge", 522, 180, "ID_FREEPLAY_CHALLENGE", width=240)
    for box, textid in (("boxNeverending", "ID_FREEPLAY_NEVERENDING_DESC"), ("boxChallenge", "ID_FREEPLAY_CHALLENGE_DESC")):
        body += '    <Box id="%s" x="262" y="230" width="500" height="300">\n' % box
        body += "    " + text("text" + box[3:], 0, 0, 500, 300, value=textid, align="left", size="0.6")
        body += '    </Box>\n'
    body += menu_button("btnOk", 352, 640, "ID_STATIC_OK", width=150)
    body += menu_button("btnCancel", 522, 640, "ID_STATIC_CANCEL", width=150)
    body += frame("bmpFreeplayPanel", 242, 160, 540, 540)
    body += title_scene()
    return layout("dialog", "freeplaymenu", body, "The free-play menu: endless free play or the challenge.")


def voice_layout():
    body = '    <Box id="boxDisplayText" x="262" y="240" width="500" height="160">\n'
    body += "    " + text("TextDisplay", 0, 0, 500, 160, value="ID_VOICE_CALIBRATE1", align="center", size="0.65")
    body += '    </Box>\n'
    body += bitmap("progressbar", 262, 420, 500, 16, ART + "progress_bar.dds")
    body += bitmap("progressback", 262, 420, 500, 16, ART + "progress_back.dds")
    body += menu_button("btnStart", 437, 480, "ID_STATIC_START", width=150)
    body += menu_button("btnYes", 352, 480, "ID_STATIC_YES", width=150)
    body += menu_button("btnNo", 522, 480, "ID_STATIC_NO", width=150)
    body += menu_button("btnOk", 352, 540, "ID_STATIC_OK", width=150)
    body += menu_button("btnCancel", 522, 540, "ID_STATIC_CANCEL", width=150)
    body += frame("bmpVoicePanel", 242, 220, 540, 380)
    body += title_scene()
    return layout("dialog", "voicemenu", body, "The voice calibration: hold Space while the bar fills.")


def edit_field(id_, x, y, width=300, length=32):
    return ('    <TextEdit id="%s" x="%d" y="%d" width="%d" height="28" font="%s" textHeight="0.7"'
            ' maxtextlength="%d" cursorimage="%sbutton_pressed.dds" cursorwidth="2" cursorheight="18">'
            '<normal><middle image="%spanel.dds"/></normal></TextEdit>\n' % (id_, x, y, width, FONT, length, ART, ART))


def createserver_layout():
    body = menu_button("btnTabClient", 262, 150, "ID_MULTIPLAYER_TAB_CLIENT", width=200, height=32)
    y = 210
    for label, id_ in (("ID_MULTIPLAYER_PLAYERNAME", "editPlayerName"), ("ID_MULTIPLAYER_SERVERNAME", "editServerName"),
                       ("ID_MULTIPLAYER_PASSWORD", "editPassword")):
        body += text("label" + id_[4:], 262, y, 180, 28, value=label, align="left")
        body += edit_field(id_, 452, y)
        y += 44
    for name in ("Visibility", "Mode", "NumPlayers"):
        body += arrow_button("btnPrev" + name, 452, y, "left", width=32, height=28)
        body += text("text" + name, 488, y, 228, 28)
        body += arrow_button("btnNext" + name, 720, y, "right", width=32, height=28)
        y += 44
    body += text("textServerAddress", 262, y, 490, 28, align="left")
    body += menu_button("btnCreate", 352, 600, "ID_MULTIPLAYER_CREATE", width=150)
    body += menu_button("btnCancel", 522, 600, "ID_STATIC_CANCEL", width=150)
    body += frame("bmpCreateServerPanel", 242, 130, 540, 520)
    body += title_scene()
    return layout("dialog", "createserver", body, "The create-server dialog: names, password, visibility, mode and"
                  " players of the hosted game.")


def server_row():
    """A row of the server list: the colours of open and running games, the lock, the texts, the
    two click targets and the highlight of the selected row."""
    row = '        <element height="32">\n'
    row += '            <Define id="colorOpen" value="e8e8e8:ff"/>\n'
    row += '            <Define id="colorRunning" value="909090:ff"/>\n'
    for line in (bitmap("bmpLock", 4, 6, 20, 20, ART + "button_pressed.dds"),
                 menu_button("btnLockHelp", 4, 6, "", width=20, height=20),
                 text("textServerName", 30, 4, 250, 24, align="left", size="0.6"),
                 text("textSlots", 284, 4, 60, 24, size="0.6"),
                 text("textGameMode", 348, 4, 150, 24, size="0.6"),
                 text("textPing", 502, 4, 50, 24, size="0.6"),
                 menu_button("btnSelect", 0, 0, "", width=560, height=32),
                 menu_button("btnDoubleSelect", 0, 0, "", width=560, height=32),
                 stretched("bmpHighlight", 0, 0, 560, 32, ART + "button_highlighted.dds")):
        row += "    " + line
    return row + '        </element>\n'


def matchmaking_layout():
    body = menu_button("btnTabServer", 222, 110, "ID_MULTIPLAYER_TAB_SERVER", width=200, height=32)
    body += arrow_button("btnPrevMode", 452, 110, "left", width=32, height=32)
    body += text("textMode", 488, 110, 228, 32)
    body += arrow_button("btnNextMode", 720, 110, "right", width=32, height=32)
    body += '    <Box id="boxServerList" x="222" y="160" width="590" height="300">\n'
    inner = ""
    for i, (id_, label) in enumerate((("btnSortPwd", "*"), ("btnSortServerName", "ID_MULTIPLAYER_SERVERNAME"),
                                      ("btnSortSlots", "ID_MULTIPLAYER_SLOTS"), ("btnSortMode", "ID_MULTIPLAYER_MODE"),
                                      ("btnSortPing", "ID_MULTIPLAYER_PINGCOLUMN"))):
        inner += ('    <ToggleButton id="%s" x="%d" y="0" width="%d" height="24">%s'
                  '<true image="%sbutton_pressed.dds" width="%d" height="24"/></ToggleButton>\n'
                  % (id_, (0, 30, 284, 348, 502)[i], (26, 250, 60, 150, 56)[i],
                     "".join('<%s image="%sbutton_%s.dds"%s%s/>' % (
                         s, ART, s, BUTTON_TEXELS,
                         (' font="%s" textHeight="0.55" text="%s" textColor="ffffff"' % (FONT, label))
                         if s == "normal" else "") for s in ("normal", "highlighted", "pressed", "disabled")),
                     ART, (26, 250, 60, 150, 56)[i]))
    inner += text("textEmptyList", 0, 120, 560, 28, value="ID_MULTIPLAYER_NOSERVERS")
    inner += ('    <Vi3ServerList id="listServers" x="0" y="30" width="560" height="224" numDisplayElements="7"'
              ' canselect="true">\n' + list_controls(540, 224) + server_row() + '    </Vi3ServerList>\n')
    inner += arrow_button("btnScrollUp", 564, 30, "up", width=24, height=24)
    inner += arrow_button("btnScrollDown", 564, 230, "down", width=24, height=24)
    inner += menu_button("btnRefresh", 0, 262, "ID_MULTIPLAYER_REFRESH", width=150, height=32)
    body += "".join("    " + line + "\n" for line in inner.splitlines())
    body += '    </Box>\n'
    body += '    <Box id="boxDirectIP" x="222" y="160" width="590" height="300">\n'
    body += "    " + text("textLabelIP", 0, 0, 200, 28, value="ID_MULTIPLAYER_ADDRESS", align="left")
    body += "    " + edit_field("editIP", 210, 0, length=64)
    body += '    </Box>\n'
    body += '    <Box id="boxServerDetails" x="222" y="470" width="590" height="110">\n'
    for i, id_ in enumerate(("textTitleServerName", "textRunning", "textPasswordProtected", "textPlayers",
                             "textNationality")):
        value = "ID_MULTIPLAYER_RUNNING" if id_ == "textRunning" else ""
        body += "    " + text(id_, 0, i * 22, 590, 22, value=value, align="left", size="0.55")
    body += '    </Box>\n'
    body += text("textLabelPlayerName", 222, 590, 200, 28, value="ID_MULTIPLAYER_PLAYERNAME", align="left")
    body += edit_field("editPlayerName", 432, 590)
    body += text("textLabelPassword", 222, 624, 200, 28, value="ID_MULTIPLAYER_PASSWORD", align="left")
    body += text("textLabelPasswordDisabled", 222, 624, 200, 28, value="ID_MULTIPLAYER_PASSWORD", align="left",
                 colour="808080")
    body += edit_field("editPassword", 432, 624)
    body += menu_button("btnEnter", 352, 670, "ID_MULTIPLAYER_JOIN", width=150)
    body += menu_button("btnCancel", 522, 670, "ID_STATIC_CANCEL", width=150)
    body += frame("bmpMatchmakingPanel", 202, 90, 620, 630)
    body += title_scene()
    return layout("dialog", "matchmaking", body, "The matchmaking screen: the games of the local network or the"
                  " internet server list, or a typed address, and the join.")


def lobby_layout():
    """The lobby: the connecting box, then the lobby box with the ready colours, the four slots,
    the chat and the buttons of host and client."""
    body = '    <Box id="boxConnecting" x="262" y="300" width="500" height="60">\n'
    body += "    " + text("textConnecting", 0, 0, 500, 60, value="ID_MULTIPLAYER_CONNECTING")
    body += '    </Box>\n'
    body += '    <Box id="boxLobby" x="222" y="110" width="590" height="600">\n'
    inner = '    <Define id="colorReady" value="40ff40:ff"/>\n'
    inner += '    <Define id="colorNotReady" value="ff4040:ff"/>\n'
    inner += text("textWelcome", 0, 0, 590, 28, align="left")
    inner += text("textPassword", 0, 30, 590, 24, align="left", size="0.6")
    inner += text("textLabelKick", 480, 60, 100, 24, value="ID_MULTIPLAYER_KICK", size="0.55")
    for i in range(4):
        y = 90 + i * 40
        if i > 0:
            inner += menu_button("btnReadyState%d" % i, 0, y, "", width=32, height=32)
            inner += menu_button("btnReadyStateHelp%d" % i, 0, y, "", width=32, height=32)
            inner += menu_button("btnKick%d" % i, 500, y, "x", width=32, height=32)
        inner += bitmap("bmpReadyGreen%d" % i, 40, y + 4, 24, 24, ART + "button_highlighted.dds")
        inner += bitmap("bmpReadyRed%d" % i, 40, y + 4, 24, 24, ART + "button_pressed.dds")
        inner += text("textPlayerName%d" % i, 72, y, 400, 32, align="left")
        inner += stretched("bmpHighlight%d" % i, 36, y, 440, 32, ART + "button_highlighted.dds")
    inner += menu_button("btnReadyStateHelpServer", 0, 90, "", width=32, height=32)
    inner += ('    <Vi3ScrollText id="scrollChat" x="0" y="260" width="590" height="200" linespace="2">'
              '<textwindow width="570" height="200"/><texttemplate width="570" font="%s" textheight="0.55"/>'
              '<slider x="574" width="12" height="200" knobWidth="12" orientation="vertical">'
              '<normal image="%sbutton_normal.dds"/></slider></Vi3ScrollText>\n' % (FONT, ART))
    inner += edit_field("editChat", 0, 470, width=470, length=256)
    inner += menu_button("btnSendChat", 480, 470, "ID_MULTIPLAYER_SEND", width=110, height=28)
    inner += menu_button("btnReady", 130, 540, "ID_MULTIPLAYER_READY", width=150)
    inner += menu_button("btnStart", 130, 540, "ID_MULTIPLAYER_START", width=150)
    body += "".join("    " + line + "\n" for line in inner.splitlines())
    body += '    </Box>\n'
    body += menu_button("btnCancel", 522, 650, "ID_STATIC_CANCEL", width=150)
    body += frame("bmpLobbyPanel", 202, 90, 620, 630)
    body += title_scene()
    return layout("dialog", "lobby", body, "The lobby: the four player slots, their ready states, the chat and the"
                  " start of the match.")


def lobby_finish_layout():
    """The lobby finish: the publishing state, the chat and the way back to the menus."""
    body = text("textMessage", 222, 130, 580, 60, value="ID_FREEPLAY_MISSION_FINISHED")
    body += ('    <Vi3ScrollText id="scrollChat" x="222" y="210" width="580" height="320" linespace="2">'
             '<textwindow width="560" height="320"/><texttemplate width="560" font="%s" textheight="0.55"/>'
             '<slider x="564" width="12" height="320" knobWidth="12" orientation="vertical">'
             '<normal image="%sbutton_normal.dds"/></slider></Vi3ScrollText>\n' % (FONT, ART))
    body += edit_field("editChat", 222, 540, width=460, length=256)
    body += menu_button("btnSendChat", 692, 540, "ID_MULTIPLAYER_SEND", width=110, height=28)
    body += menu_button("btnFinish", 437, 640, "ID_MULTIPLAYER_FINISH", width=150)
    body += frame("bmpLobbyFinishPanel", 202, 110, 620, 600)
    body += title_scene()
    return layout("dialog", "lobby_finish", body, "The lobby finish: whether the score is published, the chat, the"
                  " way back to the menus.")


def mp_score_layout():
    """The multiplayer score screen: four rows of rank, name, score and five stars over the
    background of the number of players."""
    body = menu_button("btnContinue", 437, 640, "ID_STATIC_CONTINUE", width=150)
    for i in range(4):
        body += '    <Box id="player%d" x="212" y="%d" width="600" height="60">\n' % (i, 220 + i * 80)
        inner = text("textRank", 0, 14, 40, 32)
        inner += text("textName", 50, 14, 250, 32, align="left")
        inner += text("textStars", 300, 14, 80, 32, align="right")
        for s in range(5):
            inner += bitmap("bmpStar%d" % s, 400 + s * 36, 14, 32, 32, "base:UI/Game/MissionResult/star.dds")
        body += "".join("    " + line + "\n" for line in inner.splitlines())
        body += '    </Box>\n'
    body += stretched("bmpBackground", 0, 0, 1024, 768, "base:UI/Game/MissionResult/background_mp_2.dds")
    return layout("dialog", "freeplaympscore", body, "The multiplayer score screen: the players' ranking with"
                  " their stars.")


def mp_score_art():
    for players in (2, 3, 4):
        shade = 30 + players * 12
        write("UI/Game/MissionResult/background_mp_%d.dds" % players,
              fx.dds_rgba32(64, 48, lambda x, y, shade=shade: (shade, shade, shade + 20, 255)))
    write("UI/Game/MissionResult/star.dds",
          fx.dds_rgba32(32, 32, lambda x, y: (255, 210, 40, 255) if abs(x - 16) + abs(y - 16) < 14 else (0, 0, 0, 0)))


def save_buffers():
    """One 64 x 48 buffer texture per visible row of the save list."""
    for i in range(SAVE_ROWS):
        write("Textures/Buffer/savegame%02d.dds" % i, fx.dds_rgba32(64, 48, lambda x, y: (255, 255, 255, 255)))


LAYOUTS = {
    "UI/Game/MainMenu/Credits/credits.xml": credits_layout,
    "UI/Game/MainMenu/Notice.xml": notice_layout,
    "UI/Game/MainMenu/mainmenu.xml": mainmenu_layout,
    "UI/Game/MainMenu/mainmenu_video.xml": video_layout,
    "UI/Game/MainMenu/mods/modsmenu.xml": mods_layout,
    "UI/Game/MainMenu/LoadSave/loadsavemenu.xml": loadsave_layout,
    "UI/Game/MainMenu/Options/Optionsmenu.xml": options_layout,
    "UI/Game/MainMenu/Freeplay/freeplaymenu.xml": freeplay_layout,
    "UI/Game/MainMenu/Voice/voicemenu.xml": voice_layout,
    "UI/Game/loading/loading.xml": loading_layout,
    "UI/Game/Multiplayer/createserver.xml": createserver_layout,
    "UI/Game/Multiplayer/matchmaking.xml": matchmaking_layout,
    "UI/Game/Multiplayer/lobby.xml": lobby_layout,
    "UI/Game/MissionResult/FreeplayMPScore.xml": mp_score_layout,
    "UI/Game/Multiplayer/lobby_finish.xml": lobby_finish_layout,
}


# ---------------------------------------------------------------- the end of a free play

def end_layout(id_, body, comment):
    """A modal end screen: its elements over a panel and the shade of the game view."""
    return layout("dialog", id_, body, comment)


def freeplay_finished_layout():
    body = text("textTitle", 262, 230, 500, 36, size="0.8")
    body += text("textReason", 262, 272, 500, 48, size="0.6")
    body += text("textInfo", 262, 330, 500, 60)
    body += menu_button("btnContinue", 437, 420, "ID_STATIC_CONTINUE", width=150)
    body += frame("bmpFinishedPanel", 242, 210, 540, 270)
    body += stretched("bmpModalDialogBG", 0, 0, 1024, 768, ART + "shade.dds")
    return end_layout("freeplayfinished", body, "The end of a free play: title, reason, score and play time.")


def freeplay_quit_layout():
    body = text("textQuestion", 312, 210, 400, 36, value="ID_FREEPLAY_QUIT_TITLE", size="0.8")
    body += menu_button("btnContinue", 392, 260, "ID_STATIC_CONTINUE", extra=' selectionpriority="1"')
    # One of the three finish buttons shows, in the same place.
    body += menu_button("btnFinish", 392, 302, "ID_FREEPLAY_FINISH", extra=' selectionpriority="2"')
    body += menu_button("btnFinishMPServer", 392, 302, "ID_FREEPLAY_FINISH_MPSERVER", extra=' selectionpriority="2"')
    body += menu_button("btnFinishMPClient", 392, 302, "ID_FREEPLAY_FINISH_MPCLIENT", extra=' selectionpriority="2"')
    body += menu_button("btnMainMenu", 392, 344, "ID_STATIC_MAINMENU", extra=' selectionpriority="3"')
    body += frame("bmpQuitPanel", 292, 190, 440, 210)
    body += stretched("bmpModalDialogBG", 0, 0, 1024, 768, ART + "shade.dds")
    return end_layout("freeplayquit", body, "The menu key's question during a free play: go on, finish, leave or the"
                      " main menu.")


def new_highscore_layout():
    body = text("textCongratulation", 262, 220, 500, 36, value="ID_CHALLENGE_NEWHIGHSCORE_TITLE", size="0.8")
    body += text("textMessage", 262, 262, 500, 48, value="ID_CHALLENGE_NEWHIGHSCORE_MESSAGE", size="0.6")
    body += text("textEnterName", 262, 318, 500, 28, value="ID_CHALLENGE_NEWHIGHSCORE_ENTERNAME", align="left")
    body += edit_field("editName", 262, 352, width=500, length=32)
    body += menu_button("btnOk", 352, 410, "ID_STATIC_OK", width=150)
    body += menu_button("btnCancel", 522, 410, "ID_STATIC_CANCEL", width=150)
    body += frame("bmpHighscorePanel", 242, 200, 540, 270)
    body += stretched("bmpModalDialogBG", 0, 0, 1024, 768, ART + "shade.dds")
    return end_layout("newhighscore", body, "The name of a score that enters the high scores or is published.")


def publish_score_layout():
    body = text("textQuestion", 262, 270, 500, 60, value="ID_CHALLENGE_PUBLISH_QUESTION")
    body += menu_button("btnYes", 352, 350, "ID_STATIC_YES", width=150)
    body += menu_button("btnNo", 522, 350, "ID_STATIC_NO", width=150)
    body += frame("bmpPublishPanel", 242, 250, 540, 160)
    body += stretched("bmpModalDialogBG", 0, 0, 1024, 768, ART + "shade.dds")
    return end_layout("publishscore", body, "The question whether a challenge's score is published online.")


def local_highscore_layout():
    body = '    <Define id="defHLColor" textcolor="ffd040:ff"/>\n'
    body += '    <Define id="defNormalColor" textcolor="e8e8e8:ff"/>\n'
    body += text("textTitle", 212, 110, 600, 36, value="ID_SINGLEPLAYER_RANKING_CHALLENGE", size="0.8")
    for i in range(10):
        body += '    <Box id="player%d" x="212" y="%d" width="600" height="40">\n' % (i, 160 + i * 44)
        inner = text("textRank", 0, 6, 40, 28, value="%d." % (i + 1))
        inner += text("textName", 50, 6, 250, 28, align="left")
        inner += text("textScore", 300, 6, 90, 28, align="right")
        inner += text("textTime", 400, 6, 90, 28, align="right")
        inner += text("textDate", 500, 6, 100, 28, align="right")
        body += "".join("    " + line + "\n" for line in inner.splitlines())
        body += '    </Box>\n'
    # One of the three ways on shows, in the same place.
    for id_, label in (("btnMainMenu", "ID_STATIC_MAINMENU"), ("btnLobby", "ID_MULTIPLAYER_LOBBY"),
                       ("btnContinue", "ID_STATIC_CONTINUE")):
        body += menu_button(id_, 437, 620, label, width=150)
    body += frame("bmpLocalHighscorePanel", 192, 90, 640, 590)
    body += stretched("bmpModalDialogBG", 0, 0, 1024, 768, ART + "shade.dds")
    return end_layout("showlocalhighscore", body, "The local high scores of a free-play kind with the new entry"
                      " highlighted.")


LAYOUTS.update({
    "UI/Game/MissionResult/FreeplayFinished.xml": freeplay_finished_layout,
    "UI/Game/Freeplay/FreeplayQuit.xml": freeplay_quit_layout,
    "UI/Game/MissionResult/NewHighscore.xml": new_highscore_layout,
    "UI/Game/MissionResult/PublishScore.xml": publish_score_layout,
    "UI/Game/MissionResult/ShowLocalHighscore.xml": local_highscore_layout,
})


# ---------------------------------------------------------------- Specs stand-ins

def stand_ins():
    """Minimal documents for listed Specs files that no generator writes yet."""
    specs = os.path.join(BASE, "Specs")
    for name in xmlkey.FILES:
        if xmlkey.find(specs, name) is None:
            root = os.path.splitext(name)[0]
            fx.write(os.path.join(specs, name), '<?xml version="1.0" encoding="UTF-8"?>\n<%s version="1"/>\n' % root)


def main():
    sys.path.insert(0, HERE)
    import data_make_gfx as gfx  # the video writer
    import data_make_audio as audio  # the sample writer
    art()
    save_buffers()
    mp_score_art()
    for relative, make in LAYOUTS.items():
        write(relative, make())
    write("UI/Game/MainMenu/Credits/credits.txt", credits_text())
    for language in CREDITS:
        if language != "en":
            fx.write(os.path.join(ROOT, "data", "lang", language, "UI", "Game", "MainMenu", "Credits", "credits.txt"),
                     credits_text(language))
    write("UI/Game/MainMenu/menu.avi", menu_video_clip())
    write(TITLE_NAME, title_name_picture())
    # The video's target: as large as the video, so that its whole picture is copied in, and
    # showing the same part of the scene until the video's first frame comes.
    part = video_part().tobytes()
    write("UI/Game/MainMenu/menu_buffer.dds",
          fx.dds_rgba32(VIDEO_BOX[2], VIDEO_BOX[3],
                        lambda x, y: tuple(part[(y * VIDEO_BOX[2] + x) * 3:(y * VIDEO_BOX[2] + x) * 3 + 3]) + (255,)))
    # The options menu's test sound (the folder's letter case as the other effects').
    write("Audio/fx/sirens/kvsiren01.wav", audio.wav_bytes(audio.call(901, 700.0, 0.6, sweep=0.5)))
    # The named fonts of the screens (the tooltips use the one without a shadow). The pages hold
    # alpha only, so both draw the same glyphs.
    glyphs, page = gfx.font_files(22, 256)
    for name in ("mainfont", "mainfont_noshadow"):
        write("Fonts/%s.def" % name, glyphs)
        write("Fonts/%s.dds" % name, page)
    # The voice menu's beep.
    write("Audio/fx/misc/spacebeep.wav", audio.wav_bytes(audio.call(902, 1000.0, 0.12, sweep=0.0, noise=0.0)))
    stand_ins()
    xmlkey.write_key()


if __name__ == "__main__":
    main()
