#!/usr/bin/env python3
"""Writes the in-game interface's bundled data under data/base: the layouts of the in-game page,
the pause page, the navigator with the command row, the popup menu and the other in-game windows,
each with every element id its code looks up, and the flat art they use (command icons, the get
and stop buttons, the cursor of a ready command).

Everything comes out the same on every run; run from anywhere with Debian's Python:
/usr/bin/python3 devtools/data_make_ingame.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import data_make_screens as screens  # noqa: E402
import engine_make_fixtures as fx  # noqa: E402
import icon_art  # noqa: E402  (the get and stop icons, the pictogram buttons)
import xmlkey  # noqa: E402

ART = screens.ART
FONT = screens.FONT
attrs = screens.attrs
bitmap = screens.bitmap
stretched = screens.stretched
text = screens.text
layout = screens.layout
write = screens.write
ICONS = "mod:UI/Game/Icons/Commands/"
MAP = "base:UI/Game/Map/"


# ---------------------------------------------------------------- art

def icon(face, mark, edge):
    """A 32 x 32 command icon: a face with a frame and a mark in the middle."""
    def at(x, y):
        if x < 2 or y < 2 or x >= 30 or y >= 30:
            return edge + (255,)
        if mark(x, y):
            return (240, 240, 240, 255)
        return face + (255,)
    return fx.dds_rgba32(32, 32, at)


def command_icons():
    for name in ("get", "stop"):
        for state in icon_art.STATES:
            write("UI/Game/Icons/Commands/%s_%s.dds" % (name, state), icon_art.command_icon(name, state))


def cursor_art():
    ring = lambda x, y: 64 <= (x - 15.5) ** 2 + (y - 15.5) ** 2 < 144
    write("UI/Game/Icons/cursor/cursor_ready01.dds",
          fx.dds_rgba32(32, 32, lambda x, y: (120, 230, 90, 255) if ring(x, y) else (0, 0, 0, 0)))


RADAR = "base:UI/Game/radar/"
RADAR_STYLES = [
    ("teammatevehicle", (120, 120, 255)), ("teammateperson", (160, 160, 255)),
    ("ambulanceVehicle", (255, 255, 255)), ("ambulancePerson", (230, 230, 230)),
    ("fireDeptVehicle", (255, 60, 40)), ("fireDeptPerson", (255, 120, 100)),
    ("policeVehicle", (40, 200, 90)), ("policePerson", (100, 230, 140)),
    ("civilProtectionVehicle", (60, 100, 255)), ("civilProtectionPerson", (110, 150, 255)),
    ("missionSpot", (255, 230, 0)), ("tfmbSpot", (0, 220, 220)), ("fgrbSpot", (220, 120, 0)),
    ("fire", (255, 140, 0)), ("injured", (255, 0, 200)), ("gangster", (20, 20, 20)),
    ("border", (200, 200, 200)), ("mark", (255, 255, 120)), ("ping", (255, 40, 255)),
]


def dot(colour):
    return fx.dds_rgba32(8, 8, lambda x, y: colour + (255,) if (x - 3.5) ** 2 + (y - 3.5) ** 2 < 14 else (0, 0, 0, 0))


def radar_art():
    for name, colour in RADAR_STYLES:
        write("UI/Game/radar/blip_%s.dds" % name.lower(), dot(colour))
    ia = icon_art
    filters = {"person": ia.person(32, 8, 1.15), "vehicles": ia.car(4, 16, 60, 48), "fire": ia.BUTTONS["dept_fire"][1],
               "injuries": [ia.rect(25, 10, 39, 54), ia.rect(10, 25, 54, 39)]}
    for name, colour in (("person", (150, 110, 70)), ("vehicles", (60, 100, 150)), ("fire", (190, 70, 30)),
                         ("injuries", (170, 40, 110))):
        cover = ia.coverage(filters[name], 32, 32, 0.5, 0.5)
        for suffix, shade in (("_cl", 1.0), ("_cl_ov", 1.2), ("_on", 0.5), ("_ov", 0.7)):
            c = tuple(min(255, int(v * shade)) for v in colour)
            write("UI/Game/radar/%s%s.dds" % (name, suffix), fx.dds_rgba32(32, 32, ia.tile(c, (245, 245, 245), cover,
                                                                                           "normal", 32, 32, 5)))
    for n in range(1, 4):
        camera = [ia.rounded(6, 22, 58, 52, 5), ia.rect(18, 14, 34, 22), ia.cut(ia.circle(32, 37, 10)),
                  ia.circle(32, 37, 6)] + [ia.circle(44 + 7 * i, 14, 3) for i in range(n)]
        cover = ia.coverage(camera, 32, 32, 0.5, 0.5)
        for kind, face in (("", (60, 64, 76)), ("_set", (50, 120, 60))):
            for suffix, shade in (("_cl", 0.7), ("_on", 1.0), ("_ov", 1.3)):
                c = tuple(min(255, int(v * shade)) for v in face)
                write("UI/Game/radar/cam%d%s%s.dds" % (n, kind, suffix),
                      fx.dds_rgba32(32, 32, ia.tile(c, (245, 245, 245), cover, "normal", 32, 32, 5)))
    write("UI/Game/radar/marker.dds",
          fx.dds_rgba32(32, 32, lambda x, y: (255, 255, 255, 200) if abs(x - 16) <= y // 2 and y < 30 else (0, 0, 0, 0)))
    write("UI/Game/radar/square.dds",
          fx.dds_rgba32(16, 16, lambda x, y: (255, 255, 255, 255) if x in (0, 15) or y in (0, 15) else (0, 0, 0, 0)))
    write("UI/Game/radar/radar_default.dds", fx.dds_rgba32(64, 64, lambda x, y: (30 + (x ^ y) % 16, 70, 40, 255)))


def speed_icons():
    for level in range(3):
        def at(x, y, level=level):
            arrow = any(0 <= x - (6 + 18 * i) - (abs(y - 16) // 2) < 6 and 6 <= y < 26 for i in range(level + 1))
            return (240, 240, 240, 255) if arrow else (30, 40, 60, 200)
        write("UI/Game/GameSpeedWindow/speed%d.dds" % level, fx.dds_rgba32(64, 32, at))


def map_art():
    for name, colour in (("thw", (40, 80, 220)), ("fire", (220, 40, 40)), ("police", (40, 180, 60)),
                         ("ambulance", (240, 240, 240))):
        pixels = [[colour + (255,) if (x - 5.5) ** 2 + (y - 5.5) ** 2 < 30 else (0, 0, 0, 0) for x in range(12)]
                  for y in range(12)]
        write("UI/Game/Map/map_icon%s01_nos3tc.tga" % name, fx.tga(12, 12, pixels, components=4, top_left=True))
    for name, colour in (("boxpoint", (255, 255, 255)), ("basis", (60, 120, 255)), ("mission", (255, 60, 60))):
        write("UI/Game/Map/%s.dds" % name, dot(colour))
    # The mission points at the size of their buttons: a disc with a dark rim.
    for name, colour in (("point_nos3tc", (200, 200, 60)), ("point2_nos3tc", (255, 230, 0))):
        def at(x, y, colour=colour):
            d = (x - 7.5) ** 2 + (y - 7.5) ** 2
            return colour + (255,) if d < 25 else (30, 30, 30, 255) if d < 42 else (0, 0, 0, 0)
        write("UI/Game/Map/%s.dds" % name, fx.dds_rgba32(16, 16, at))
    write("UI/Game/Map/box.dds", fx.dds_rgba32(16, 16, lambda x, y: (230, 230, 230, 255) if x in (0, 15) or y in (0, 15)
                                               else (20, 30, 40, 200)))
    write("UI/Game/Map/line.dds", fx.dds_rgba32(4, 4, lambda x, y: (230, 230, 230, 255)))
    write("UI/Game/Map/background.dds", fx.dds_rgba32(64, 32, lambda x, y: (40 + (x * 3 + y) % 24, 80 + (x ^ y) % 20, 50, 255)))


def art():
    map_art()
    command_icons()
    speed_icons()
    radar_art()
    cursor_art()
    write("UI/Game/Art/black.dds", fx.dds_rgba32(4, 4, lambda x, y: (0, 0, 0, 255)))
    write("UI/Game/Art/countdown_bg.dds", fx.dds_rgba32(16, 16, lambda x, y: (90, 20, 20, 220)))


# ---------------------------------------------------------------- layouts

def button(id_, x, y, width, height, label="", tag="Button", tooltip="", extra=""):
    """A four-state button of the flat art, with an optional label."""
    states = ""
    for s in ("normal", "highlighted", "pressed", "disabled"):
        label_attrs = (' font="%s" textHeight="0.6" text="%s" textColor="ffffff"' % (FONT, label)
                       if s == "normal" and label else "")
        states += '<%s image="%sbutton_%s.dds"%s%s/>' % (s, ART, s, screens.BUTTON_TEXELS, label_attrs)
    tip = ' tooltip="%s"' % tooltip if tooltip else ""
    return '    <%s id="%s"%s%s%s>%s</%s>\n' % (tag, id_, attrs(x=x, y=y, width=width, height=height), tip, extra,
                                             states, tag)


def toggle_button(id_, x, y, width, height, label="", tooltip=""):
    """A four-state toggle button whose checked state draws the pressed art over it."""
    states = ""
    for s in ("normal", "highlighted", "pressed", "disabled"):
        label_attrs = (' font="%s" textHeight="0.6" text="%s" textColor="ffffff"' % (FONT, label)
                       if s == "normal" and label else "")
        states += '<%s image="%sbutton_%s.dds"%s%s/>' % (s, ART, s, screens.BUTTON_TEXELS, label_attrs)
    states += '<true image="%sbutton_pressed.dds" width="%d" height="%d"%s/>' % (ART, width, height,
                                                                                   screens.BUTTON_TEXELS)
    tip = ' tooltip="%s"' % tooltip if tooltip else ""
    return '    <ToggleButton id="%s"%s%s>%s</ToggleButton>\n' % (id_, attrs(x=x, y=y, width=width, height=height), tip,
                                                               states)


def tick(id_, x, y, size):
    """A toggle used as a tick: the skin's check box, empty or checked."""
    texels = screens.TOGGLE_TEXELS
    return ('<ToggleButton id="%s"%s><false image="%stoggle_off.dds" width="%d" height="%d"%s/>'
            '<true image="%stoggle_on.dds" width="%d" height="%d"%s/></ToggleButton>\n'
            % (id_, attrs(x=x, y=y, width=size, height=size), ART, size, size, texels, ART, size, size, texels))


def tooltip_area(id_, x, y, width, height, tooltip):
    """A button without a picture over a text: it only carries the text's tooltip."""
    return '    <Button id="%s"%s tooltip="%s"/>\n' % (id_, attrs(x=x, y=y, width=width, height=height), tooltip)


def picture_button(id_, x, y, width, height, picture, tooltip="", toggle=False):
    """A four-state button showing one of icon_art's pictograms (its pictures drawn at twice its size); a
    toggle's checked state shows the pressed picture."""
    states = ""
    for s in ("normal", "highlighted", "pressed", "disabled"):
        name = "UI/Game/Art/Buttons/%s_%dx%d_%s.dds" % (picture, width, height, s)
        write(name, icon_art.button_picture(picture, s, width, height))
        states += '<%s image="base:%s" imagewidth="%d" imageheight="%d"/>' % (s, name, 2 * width, 2 * height)
    if toggle:
        states += ('<true image="base:UI/Game/Art/Buttons/%s_%dx%d_pressed.dds" width="%d" height="%d"'
                   ' imagewidth="%d" imageheight="%d"/>' % (picture, width, height, width, height, 2 * width, 2 * height))
    tag = "ToggleButton" if toggle else "Button"
    tip = ' tooltip="%s"' % tooltip if tooltip else ""
    return '    <%s id="%s"%s%s>%s</%s>\n' % (tag, id_, attrs(x=x, y=y, width=width, height=height), tip, states, tag)


def command_button(id_, x, y):
    """A command slot of the row: the panel gives it the command's icons (64 x 64 over its 32 x 32)."""
    states = "".join('<%s image="base:UI/Game/Icons/Commands/missing.dds" imagewidth="64" imageheight="64"/>' % s
                     for s in ("normal", "highlighted", "pressed", "disabled"))
    return '    <ToggleButton id="%s"%s>%s</ToggleButton>\n' % (id_, attrs(x=x, y=y, width=32, height=32), states)


def ingame_page():
    return layout("page", "ingamepage", "", "The in-game page: the root the in-game windows lie over.")


def pause_page():
    # The chat window lends its lines here while paused.
    body = '    <Box id="chatBox" x="10" y="60" width="420" height="200"/>\n'
    body += text("click", 312, 360, 400, 48, value="ID_STATIC_PAUSED_CLIENT")
    body += text("textPaused", 312, 300, 400, 48, value="ID_STATIC_PAUSED", size="1.0")
    body += '    <Button id="btnClickDetector" x="0" y="0" width="1024" height="768"/>\n'
    body += bitmap("bmpPitchBlack", 0, 0, 1024, 768, ART + "black.dds")
    return layout("dialog", "pausepage", body, "The pause page: a click anywhere resumes the game.")


COMMAND_ROWS = 2
COMMANDS_PER_ROW = 25


def navigator():
    """The navigator at the bottom (shown at y 396): departments, groups, speeds, texts and the
    command row of the command panel (50 buttons in two rows, the ten equipment buttons above)."""
    body = ""
    # The command row first: drawn on top of the panel art.
    body += '    <Box id="boxCommands" x="200" y="250" width="%d" height="%d"/>\n' % (
        COMMANDS_PER_ROW * 34, COMMAND_ROWS * 34)
    for i in range(COMMAND_ROWS * COMMANDS_PER_ROW):
        body += command_button("button%d" % i, 200 + 34 * (i % COMMANDS_PER_ROW), 250 + 34 * (i // COMMANDS_PER_ROW))
    for i in range(10):
        body += command_button("buttonEqu%d" % i, 200 + 34 * i, 214)
    for i, id_ in enumerate(("btnFireDept", "btnPolice", "btnAmbulance", "btnTHW")):
        body += picture_button(id_, 10 + 46 * i, 250, 44, 44, ("dept_fire", "dept_police", "dept_ambulance",
                                                                "dept_thw")[i],
                               tooltip="ID_TOOLTIP_" + id_[3:].upper(), toggle=True)
    body += picture_button("btnOpen", 584, 186, 40, 24, "open_up")
    body += picture_button("btnClose", 584, 186, 40, 24, "close_down")
    body += picture_button("btnGroup", 10, 302, 44, 28, "group", tooltip="ID_TOOLTIP_GROUP", toggle=True)
    for n in range(1, 7):
        body += picture_button("btnGroup%d" % n, 56 + 24 * (n - 1), 302, 22, 28, "group%d" % n)
    for i in range(4):
        body += picture_button("btnSpeed%d" % i, 10 + 30 * i, 336, 28, 28, "speed%d" % i,
                               tooltip="ID_TOOLTIP_SPEED%d" % i, toggle=True)
    # The mission's texts in two rows under the command row, left of the info bar (x 629 on).
    body += ('    <Vi3BlinkText id="Budget"%s/>\n'
             % attrs(x=210, y=320, width=200, height=24, font=FONT, textheight="0.7", color="ffffff",
                     textHAlign="right", text=""))
    body += text("timeofday", 420, 320, 200, 24, align="right", colour="ffffff")
    body += tooltip_area("btnTimeOfDay", 420, 320, 200, 24, "ID_TOOLTIP_TIME_CAMPAIGN")
    body += ('    <Vi3BlinkText id="Countdown"%s/>\n'
             % attrs(x=210, y=345, width=200, height=24, font=FONT, textheight="0.7", color="ffffff",
                     textHAlign="right", text=""))
    body += tooltip_area("btnCountdown", 210, 345, 200, 24, "ID_TOOLTIP_COUNTDOWN")
    body += bitmap("bmpCountdownBG", 210, 345, 200, 24, ART + "countdown_bg.dds")
    body += text("Survivors", 420, 345, 200, 24, align="right", colour="ffffff")
    body += screens.frame("bmpNavigatorPanel", 0, 210, 1024, 162)
    return ('<?xml version="1.0" ?>\n<!-- The navigator: departments, groups, speeds, the mission texts and the'
            ' command row. -->\n<dialog id="navigator" version="1" x="0" y="396" width="1024" height="372">\n'
            '%s</dialog>\n' % body)


def popup_dialog():
    body = ""
    for i in range(10):
        body += command_button("button%d" % i, 10 + 36 * i, 10)
        body += bitmap("bmpButton%d" % i, 10 + 36 * i, 10, 32, 32, ART + "button_normal.dds")
    body += screens.frame("bmpPopupPanel", 0, 0, 380, 52)
    return ('<?xml version="1.0" ?>\n<!-- The popup command menu: ten command slots. -->\n'
            '<dialog id="popupdialog" version="1" x="322" y="300" width="380" height="52">\n%s</dialog>\n' % body)


def radar():
    """The radar at the top right (shown at x 774, y 0): the map, its clip for the blips, the
    camera marker, filters, camera slots and the icon styles."""
    body = ""
    for name, _ in RADAR_STYLES:
        body += '    <%s image="%sblip_%s.dds" width="8" height="8" imagewidth="8" imageheight="8"/>\n' % (
            name, RADAR, name.lower())
    body += picture_button("btnOpen", 200, 190, 40, 20, "open_down")
    body += picture_button("btnClose", 200, 190, 40, 20, "close_up")
    body += '    <Box id="radar_clip" x="20" y="10" width="200" height="160">\n'
    body += '        <StaticBitmap id="radar_square"%s/>\n' % attrs(x=0, y=0, width=16, height=16,
                                                                  image=RADAR + "square.dds")
    body += '    </Box>\n'
    body += '    <StaticBitmap id="radardisplay"%s/>\n' % attrs(x=0, y=0, width=32, height=32, image=RADAR + "marker.dds")
    body += '    <Button id="radar_map_button" x="20" y="10" width="200" height="160"/>\n'
    body += ('    <Button id="radar_map" x="20" y="10" width="200" height="160">'
             '<normal image="%sradar_default.dds" imagewidth="200" imageheight="160"/></Button>\n' % RADAR)
    for i, name in enumerate(("radar_men", "radar_vehicles", "radar_fires", "radar_injuries")):
        body += '    <Button id="%s" x="%d" y="174" width="32" height="32"/>\n' % (name, 20 + 36 * i)
    for n in range(1, 4):
        body += ('    <Button id="radar_position%d" x="%d" y="174" width="32" height="32">'
                 '<normal image="%scam%d_on.dds"/></Button>\n' % (n, 170 + 0 * n, RADAR, n)).replace(
                     'x="170"', 'x="%d"' % (130 + 30 * n))
    body += stretched("radarbox", 10, 0, 220, 176, ART + "panel.dds")
    body += stretched("radarbackground", 0, 0, 250, 212, ART + "panel.dds")
    return ('<?xml version="1.0" ?>\n<!-- The radar: the map with its blips, filters and camera slots. -->\n'
            '<dialog id="radar" version="1" x="774" y="0" width="250" height="212">\n%s</dialog>\n' % body)


def game_speed_window():
    body = bitmap("speedicon", 0, 0, 64, 32, "base:UI/Game/GameSpeedWindow/speed0.dds")
    return ('<?xml version="1.0" ?>\n<!-- The game speed window: the icon of speed 1, 2 or 3. -->\n'
            '<dialog id="gamespeed" version="1" x="480" y="60" width="64" height="32">\n%s</dialog>\n' % body)


def helptext_window():
    body = text("helptext", 10, 6, 480, 36, size="0.65")
    body += screens.frame("bmpHelptextPanel", 0, 0, 500, 48)
    return ('<?xml version="1.0" ?>\n<!-- The help-text window: one text. -->\n'
            '<dialog id="helptextwindow" version="1" x="262" y="110" width="500" height="48">\n%s</dialog>\n' % body)


def supervisor():
    body = picture_button("btnOpenClose", 190, 4, 20, 20, "close_x")
    # The comment videos play into this texture.
    body += stretched("bmpSupervisorVideo", 8, 28, 200, 112, "base:Textures/Buffer/supervisor.dds")
    body += screens.frame("bmpSupervisorPanel", 0, 0, 216, 148)
    return ('<?xml version="1.0" ?>\n<!-- The supervisor window: the video comments. -->\n'
            '<dialog id="supervisor" version="1" x="1024" y="436" width="216" height="148">\n%s</dialog>\n' % body)


def briefing_map():
    """The map page: base and mission symbols with their labels, 30 vehicle icons, 25 mission
    points, the next mission's name and five vehicle boxes, all in map units of map_box."""
    body = '    <Box id="map_box" x="40" y="44" width="944" height="420">\n'
    for n in range(5):
        body += '    ' + text("vh_name%d" % n, 4, 2, 92, 18, size="0.55")
        body += '    ' + text("vh_content%d" % n, 4, 20, 40, 18, size="0.55", align="left")
        body += '    ' + text("vh_staticremainarrivaltime%d" % n, 44, 20, 20, 18, value="ID_STATIC_ETA", size="0.5")
        body += '    ' + text("vh_remainarrivaltime%d" % n, 60, 20, 36, 18, size="0.55", align="right")
        body += '    ' + stretched("vh_Box%d" % n, 0, 0, 100, 40, MAP + "box.dds")
        body += '    ' + bitmap("vh_point%d" % n, 0, 0, 8, 8, MAP + "boxpoint.dds")
        body += '    ' + bitmap("vh_conection%d" % n, 0, 0, 10, 2, MAP + "line.dds")
        body += '    ' + stretched("vh_background%d" % n, 0, 0, 100, 40, ART + "panel.dds")
    for i in range(30):
        body += '    ' + bitmap("point%d" % i, 0, 0, 12, 12, MAP + "map_iconfire01_nos3tc.tga")
    body += '    ' + text("textMissionName", 0, 0, 200, 20, size="0.6")
    # A bare button over the next mission's name.
    body += '    <Button id="btnNextMissionText" x="0" y="0" width="200" height="20"/>\n'
    # The points: the point picture at the left, the mission's name beside it.
    for i in range(25):
        states = "".join('<%s image="%spoint_nos3tc.dds" width="16" height="16" imagewidth="16" imageheight="16"'
                         ' font="%s" textHeight="0.5" textColor="ffffff" textHAlign="left" textMarginLeft="20"/>'
                         % (s, MAP, FONT) for s in ("normal", "highlighted", "pressed", "disabled"))
        body += '        <Button id="btnStartMission%d" x="0" y="0" width="180" height="16">%s</Button>\n' % (i, states)
    body += '    ' + stretched("map_basis", 40, 360, 24, 24, MAP + "basis.dds")
    body += '    ' + stretched("map_mission", 800, 60, 24, 24, MAP + "mission.dds")
    body += '    ' + text("map_basistext", 0, 0, 120, 20, value="ID_STATIC_BASE", size="0.55")
    body += '    ' + text("map_missiontext", 0, 0, 160, 20, size="0.55")
    body += '    ' + bitmap("bmpMapBackground", 0, 0, 944, 420, MAP + "background.dds")
    body += '    </Box>\n'
    return body


def base_window():
    """The base window at the top (open at y 0, the ticker line at -447, collapsed at -499): the
    tabs, the page boxes, the ticker line and the open and close buttons at the bottom edge."""
    body = picture_button("btnOpen", 472, 499, 80, 20, "open_down")
    body += picture_button("btnClose", 472, 499, 80, 20, "close_up")
    body += ('    <Box id="boxMessageTicker" x="40" y="474" width="944" height="22">\n'
             '    %s    </Box>\n' % text("messagetext", 0, 0, 2000, 22, align="left", size="0.6"))
    for i in range(1, 6):
        body += toggle_button("btn%d" % i, 40 + 150 * (i - 1), 10, 146, 28, label="TAB")
    body += briefing_map()
    body += '    <Box id="boxObjectives" x="40" y="44" width="944" height="420">\n'
    body += '    ' + text("ob_maintext", 0, 0, 944, 420, align="left", size="0.6")
    for i in range(10):
        y = 10 + 40 * i
        body += '    ' + tick("ob_button%d" % i, 0, y, 24)
        body += '    ' + text("ob_text%d" % i, 30, y, 640, 24, align="left", size="0.6")
        body += '    ' + text("ob_status%d" % i, 680, y, 120, 24, size="0.6")
        body += '    ' + text("ob_score%d" % i, 810, y, 120, 24, size="0.6")
        body += '    ' + button("btnSelect%d" % i, 30, y, 640, 24)
    body += '    </Box>\n'
    body += '    <Box id="boxTipps" x="40" y="44" width="944" height="420">\n'
    body += '    ' + bitmap("bmpScrollbar", 924, 0, 16, 420, ART + "button_normal.dds")
    body += ('        <Vi3ScrollText id="scrollTipps" x="0" y="0" width="920" height="420" linespace="4">'
             '<textwindow width="900" height="420"/><texttemplate width="900" font="%s" textheight="0.6"/>'
             '<slider x="904" width="12" height="420" knobWidth="12" orientation="vertical">'
             '<normal image="%sbutton_normal.dds"/></slider></Vi3ScrollText>\n' % (FONT, ART))
    body += '    </Box>\n'
    body += '    <Box id="boxQuests" x="40" y="44" width="944" height="420">\n'
    # The buy buttons stay left of the radar, which lies over the window's right end.
    for i in range(10):
        body += '    ' + tick("q_button%d" % i, 0, 5 + 40 * i, 24)
        body += '    ' + text("q_text%d" % i, 30, 5 + 40 * i, 560, 24, align="left", size="0.6")
        body += '    ' + button("q_buy%d" % i, 600, 5 + 40 * i, 120, 24, label="ID_CAMP_QUESTBUY")
    body += '    </Box>\n'
    body += '    <Box id="boxScores" x="40" y="44" width="944" height="420">\n'
    for i in range(4):
        body += '        <Box id="player%d" x="0" y="%d" width="944" height="40">\n' % (i, 20 + 50 * i)
        body += '        ' + text("textName", 0, 0, 600, 40, align="left")
        body += '        ' + text("textScore", 620, 0, 300, 40, align="right")
        body += '        </Box>\n'
    body += '    </Box>\n'
    body += screens.frame("bmpBaseWindowPanel", 0, 0, 1024, 500)
    return ('<?xml version="1.0" ?>\n<!-- The base window: the mission\'s pages, the ticker line, the open'
            ' and close buttons. -->\n<dialog id="basewindow" version="1" x="0" y="-499" width="1024"'
            ' height="520">\n%s</dialog>\n' % body)


def infobar_place(portrait):
    body = '    ' + bitmap(portrait, 4, 4, 64, 64, ART + "button_normal.dds")
    body += '    ' + bitmap("selstate", 70, 4, 6, 64, ART + "black.dds", ' fullsize="true"')
    # The transport icons (possible or not) under areas that only carry their tooltips.
    for n, x, picture in (("transprtwon", 80, "transport_ambulance"), ("transprtwoff", 80, "transport_ambulance"),
                          ("transprhcon", 104, "transport_helicopter"), ("transprhcoff", 104, "transport_helicopter")):
        state = "normal" if n.endswith("on") else "disabled"
        name = "UI/Game/Art/Buttons/%s_22x22_%s.dds" % (picture, state)
        write(name, icon_art.button_picture(picture, state, 22, 22))
        body += '    ' + bitmap(n, x, 4, 22, 22, "base:" + name, ' fullsize="true"')
    body += '    <Button id="transprtw"%s/>\n' % attrs(x=80, y=4, width=22, height=22)
    body += '    <Button id="transprhc"%s/>\n' % attrs(x=104, y=4, width=22, height=22)
    body += '    ' + bitmap("contam", 10, 44, 22, 22, ART + "button_normal.dds")
    return body


def infobar():
    """The info bar at the bottom right (shown at 629, 596): the selection's place, twelve passenger
    and twelve transport seats with their bars, the work target's place with the ECG strip."""
    body = picture_button("btnOpen", 350, 0, 40, 16, "open_up")
    body += picture_button("btnClose", 350, 0, 40, 16, "close_down")
    body += text("Infotext", 4, 0, 340, 18, align="left", size="0.55")
    body += '    <Box id="dlg" x="0" y="18" width="395" height="154">\n'
    body += '    <Box id="selection" x="0" y="0" width="140" height="72">\n'
    body += infobar_place("selected")
    body += '    ' + bitmap("transrep", 80, 30, 22, 22, ART + "button_disabled.dds")
    body += '    ' + bitmap("transrepon", 104, 30, 22, 22, ART + "button_pressed.dds")
    body += '    </Box>\n'
    for box, y in (("passengers", 76), ("transports", 114)):
        body += '    <Box id="%s" x="0" y="%d" width="395" height="36">\n' % (box, y)
        for i in range(12):
            body += '    ' + button("seat%d" % i, 2 + 32 * i, 0, 26, 32)
            body += '    ' + bitmap("seat%dstate" % i, 28 + 32 * i, 0, 3, 32, ART + "black.dds", ' fullsize="true"')
        body += '    </Box>\n'
    body += '    <Box id="info" x="150" y="0" width="240" height="72">\n'
    body += infobar_place("selectedinfo")
    body += '    ' + bitmap("repair", 130, 4, 22, 22, ART + "button_pressed.dds")
    body += '    <Box id="ekg" x="130" y="30" width="100" height="30">\n'
    body += '    ' + bitmap("0", 0, 0, 484, 30, ART + "black.dds", ' fullsize="true"')
    body += '    ' + bitmap("1", 0, 0, 484, 30, ART + "panel.dds", ' fullsize="true"')
    body += '    </Box>\n'
    body += '    </Box>\n'
    body += '    </Box>\n'
    body += screens.frame("bmpInfobarPanel", 0, 0, 395, 172)
    return ('<?xml version="1.0" ?>\n<!-- The info bar: the shown object, its seats and its work target. -->\n'
            '<dialog id="infobar" version="1" x="629" y="596" width="395" height="172">\n%s</dialog>\n' % body)


def chat_window():
    """The chat window: the lines in textBox inside chatBoxContent (which the pause page borrows),
    the input line below them, the background in the two define colours."""
    body = '    <Define id="defColorActive" color="203048:c0"/>\n'
    body += '    <Define id="defColorInactive" color="203048:60"/>\n'
    body += '    <Box id="chatBox" x="0" y="0" width="420" height="200">\n'
    body += '        <Box id="chatBoxContent" x="0" y="0" width="420" height="200">\n'
    body += '            <Box id="textBox" x="6" y="4" width="408" height="192"/>\n'
    body += '        </Box>\n'
    body += '    </Box>\n'
    body += ('    <TextEdit id="input" x="6" y="204" width="408" height="24" font="%s" textHeight="0.6"'
             ' maxtextlength="256" cursorimage="%sbutton_pressed.dds" cursorwidth="2" cursorheight="16">'
             '<normal><middle image="%spanel.dds"/></normal></TextEdit>\n' % (FONT, ART, ART))
    body += screens.stretched("background", 0, 0, 420, 232, ART + "panel.dds")
    return ('<?xml version="1.0" ?>\n<!-- The chat window: the last chat lines and the input line. -->\n'
            '<dialog id="chatwindow" version="1" x="10" y="60" width="420" height="232">\n%s</dialog>\n' % body)


def mp_alarm():
    """The multiplayer alarm window: the open and close tabs, the alarm box with the countdown and
    the pass-on button, the players box with four names."""
    body = picture_button("btnOpen", 0, 0, 16, 120, "open_left")
    body += picture_button("btnClose", 0, 0, 16, 120, "close_right")
    body += '    <Box id="boxMPAlarm" x="16" y="0" width="200" height="120">\n'
    body += "    " + text("textCountdown", 0, 10, 200, 40, value="01m : 00s", size="0.9")
    body += "    " + button("btnNext", 40, 70, 120, 32, label="ID_MULTIPLAYER_NEXT")
    body += '    </Box>\n'
    body += '    <Box id="boxMP" x="16" y="0" width="200" height="120">\n'
    for i in range(4):
        body += "    " + text("player%d" % i, 6, 6 + i * 26, 188, 24, size="0.6", align="left")
    body += '    </Box>\n'
    body += screens.frame("bmpMPAlarmPanel", 0, 0, 216, 120)
    return ('<?xml version="1.0" ?>\n<!-- The multiplayer alarm window: the turn\'s countdown or the players. -->\n'
            '<dialog id="mpalarm" version="1" x="1010" y="436" width="216" height="120">\n%s</dialog>\n' % body)


LAYOUTS = {
    "UI/Game/Supervisor/MPAlarm.xml": mp_alarm,
    "UI/Game/ChatWindow/ChatWindow.xml": chat_window,
    "UI/Game/GameSpeedWindow/GameSpeedWindow.xml": game_speed_window,
    "UI/Game/HelptextWindow/HelptextWindow.xml": helptext_window,
    "UI/Game/Supervisor/Supervisor.xml": supervisor,
    "UI/Game/radar/radar.xml": radar,
    "UI/Game/IngamePage.xml": ingame_page,
    "UI/Game/PausePage.xml": pause_page,
    "UI/Game/Navigator/navigator.xml": navigator,
    "UI/Game/popupdialog.xml": popup_dialog,
    "UI/Game/BaseWindow/BaseWindow.xml": base_window,
    "UI/Game/infobar/infobar.xml": infobar,
}


# The bundled units' portraits: prototype, unit (catalogue name), text, folder, the portrait's own
# name ("big", which names the person's pictures in its folder: big_, portr_, icon_, browser_).
PORTRAITS = [
    ("mod:Prototypes/Vehicles/Fire Department/fireengine.z4p", "FIRE ENGINE", "FIREENGINE",
     "Vehicles/Fire Department/FireEngine", None),
    ("mod:Prototypes/Vehicles/Fire Department/dlk.z4p", "TURNTABLE LADDER", "LADDER", "Vehicles/Fire Department/Ladder",
     None),
    ("mod:Prototypes/Vehicles/Ambulance/rtw.z4p", "AMBULANCE", "AMBULANCE", "Vehicles/Ambulance/Ambulance", None),
    ("mod:Prototypes/Persons/Fire Department/firefighter.z4p", "FIREFIGHTER", "FIREFIGHTER",
     "Personnel/Fire Department/Firefighter", "firefighter"),
    ("mod:Prototypes/Persons/Ambulance/doctor.z4p", "DOCTOR", "DOCTOR", "Personnel/Ambulance/Doctor", "doctor"),
    ("mod:Prototypes/Persons/Ambulance/paramedics.z4p", "PARAMEDICS", "PARAMEDICS", "Personnel/Ambulance/Paramedics",
     "paramedics"),
    ("FIREEXTINGUISHER", None, "FIREEXTINGUISHER", None, None),
    ("FIREHOSE", None, "FIREHOSE", None, None),
]


def portraits():
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<portraits version="1">']
    # The portraits themselves ("big*.dds", the info bar's civilians) are drawn by the engine:
    # devtools/data_make_unitpictures.sh writes them.
    for prototype, unit, text_id, _folder, big in PORTRAITS:
        unit_attr = ' unit="%s"' % unit if unit else ""
        big_attr = ' big="%s"' % big if big else ""
        lines.append('    <portrait prototype="%s"%s%s text="%s"/>' % (prototype, unit_attr, big_attr, text_id))
    lines.append("</portraits>")
    write("Specs/portraits.xml", ("\n".join(lines) + "\n").encode("utf-8"))
    write("UI/Game/Infobar/infoscreen_ico_leer.dds", fx.dds_rgba32(32, 32, lambda x, y: (40, 40, 48, 255)))
    for suffix, shade in (("on", 1.0), ("ov", 1.3), ("cl", 0.7)):
        c = tuple(min(255, int(v * shade)) for v in (120, 130, 150))
        write("UI/Game/Infobar/icon_civil_%s.dds" % suffix, icon(c, lambda x, y: (x - 16) ** 2 + (y - 12) ** 2 < 30,
                                                                  (20, 20, 30)))


def chat_font():
    """The chat lines' font (the same glyphs as the screens' fonts)."""
    import data_make_gfx as gfx  # the font writer
    glyphs, page = gfx.font_files(22, 256)
    write("Fonts/arial_8_noshadow.def", glyphs)
    write("Fonts/arial_8_noshadow.dds", page)


def main():
    art()
    chat_font()
    portraits()
    for relative, make in LAYOUTS.items():
        write(relative, make())
    # The Specs files changed: their key follows.
    xmlkey.write_key()


if __name__ == "__main__":
    main()
