#!/usr/bin/env python3
"""Writes the ordering screens' bundled data under data/base: the layouts of the vehicle browser
with its list rows, the vehicle information window (children with the suffix p, the mission and
free-play boxes) and the add-info window beside it, the TransEvac menu with its squad rows, the campaign menu with its mission rows and the transport-aid file, and their art: the equipment buttons, the seat images slots_01 to slots_08, the information
window's backgrounds and the empty seat. The units' browser buttons and crew icons are drawn by the
engine: devtools/data_make_unitpictures.sh writes them.

Everything comes out the same on every run; run from anywhere with Debian's Python:
/usr/bin/python3 devtools/data_make_orders.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import data_make_ingame as ingame  # noqa: E402
import data_make_screens as screens  # noqa: E402
import engine_make_fixtures as fx  # noqa: E402
import icon_art  # noqa: E402
import medal_art  # noqa: E402
import xmlkey  # noqa: E402

ART = screens.ART
FONT = screens.FONT
attrs = screens.attrs
bitmap = screens.bitmap
text = screens.text
write = screens.write
button = ingame.button
picture_button = ingame.picture_button
BROWSER = "UI/Game/VehicleBrowser/"

# The equipment buttons of the vehicle information window: "icon", "icon_active", "icon_down".
EQUIPMENT_FOLDERS = {"Equipment/Stretcher": "stretcher"}  # folder: its pictogram (icon_art.BUTTONS)
SUFFIX = "p"


# ---------------------------------------------------------------- art


def equipment_art():
    for state, name in (("normal", "icon"), ("highlighted", "icon_active"), ("pressed", "icon_down")):
        for folder, picture in EQUIPMENT_FOLDERS.items():
            write("Units/%s/%s.dds" % (folder, name), icon_art.equipment_icon(picture, state))


def seat_art():
    for n in range(1, 9):
        def at(x, y, n=n):
            slot = x // 8
            if slot < n and 1 <= x % 8 < 7 and 2 <= y < 14:
                return (230, 200, 80, 255)
            return (0, 0, 0, 0)
        write(BROWSER + "slots_%02d.dds" % n, fx.dds_rgba32(64, 16, at))
    write(BROWSER + "empty.dds", fx.dds_rgba32(32, 32, lambda x, y: (24, 24, 28, 255)))
    write(BROWSER + "info_background.dds", fx.dds_rgba32(16, 16, lambda x, y: (30, 40, 60, 230)))
    write(BROWSER + "info_background_fp.dds", fx.dds_rgba32(16, 16, lambda x, y: (40, 55, 40, 230)))
    write(BROWSER + "black4x4.dds", fx.dds_rgba32(4, 4, lambda x, y: (0, 0, 0, 160)))
    # The click area over the turning preview: see-through, a faint frame while the pointer is on it.
    write(BROWSER + "clear4x4.dds", fx.dds_rgba32(4, 4, lambda x, y: (0, 0, 0, 0)))
    write(BROWSER + "preview_hover.dds", fx.dds_rgba32(
        32, 32, lambda x, y: (120, 150, 210, 200) if x in (0, 31) or y in (0, 31) else (0, 0, 0, 0)))
    write(BROWSER + "count_bg.dds", fx.dds_rgba32(16, 16, lambda x, y: (20, 20, 20, 200)))


# ---------------------------------------------------------------- layouts

def simple_button(id_, x, y, width, height, image=ART + "button_normal.dds", tooltip=""):
    """A button that carries a value; the window gives it its pictures."""
    tip = ' tooltip="%s"' % tooltip if tooltip else ""
    states = "".join('<%s image="%s" imagewidth="%d" imageheight="%d"/>' % (s, image, width, height)
                     for s in ("normal", "highlighted", "pressed", "disabled"))
    return '    <Vi3SimpleButton id="%s"%s%s>%s</Vi3SimpleButton>\n' % (
        id_, attrs(x=x, y=y, width=width, height=height), tip, states)


def preview_button(id_, x, y, width, height):
    """A button lying over a model preview, which shows through it."""
    faces = {"normal": "clear4x4.dds", "highlighted": "preview_hover.dds", "pressed": "preview_hover.dds",
             "disabled": "clear4x4.dds"}
    states = "".join('<%s image="base:%s%s" imagewidth="%d" imageheight="%d"/>' % (s, BROWSER, faces[s], width, height)
                     for s in ("normal", "highlighted", "pressed", "disabled"))
    return '    <Button id="%s"%s>%s</Button>\n' % (id_, attrs(x=x, y=y, width=width, height=height), states)


def unit_button(id_, x, y, width, height):
    """A list row's select button: the unit's pictures drawn at their own size, a texel a pixel."""
    return button(id_, x, y, width, height).replace(
        screens.BUTTON_TEXELS, ' imagewidth="%d" imageheight="%d"' % (width, height))


def vehicle_row():
    row = '        <element height="56">\n'
    for line in (text("textCount", 122, 4, 28, 18, size="0.55"),
                 bitmap("imgCountBG", 120, 2, 32, 22, "base:" + BROWSER + "count_bg.dds"),
                 text("textRemainingTime", 4, 18, 140, 20, size="0.6", colour="ffd040"),
                 text("textPrice", 4, 38, 140, 16, size="0.55", align="right"),
                 bitmap("imgSlots", 4, 38, 64, 16, "base:" + BROWSER + "slots_01.dds"),
                 unit_button("btnSelect", 0, 0, 156, 54)):
        row += "    " + line
    return row + '        </element>\n'


def vehicle_browser():
    body = picture_button("btnClose", 136, 4, 24, 20, "close_x")
    body += ('    <Vi3VehicleList id="listVehicles" x="4" y="28" width="160" height="448" numDisplayElements="8"'
             ' canselect="true">\n' + screens.list_controls(140, 448) + vehicle_row() + '    </Vi3VehicleList>\n')
    body += screens.frame("bmpBrowserPanel", 0, 0, 165, 480)
    return ('<?xml version="1.0" ?>\n<!-- A vehicle browser: the department\'s units that can be ordered. -->\n'
            '<dialog id="vehiclebrowser" version="1" x="0" y="0" width="165" height="480">\n%s</dialog>\n' % body)


def budget_text(id_, x, y):
    return ('    <Vi3BlinkText id="%s"%s/>\n'
            % (id_, attrs(x=x, y=y, width=180, height=22, font=FONT, textheight="0.6", color="e8e8e8",
                          textHAlign="right", text="", blinkcolor="ff3020:ff")))


def vehicle_info():
    s = SUFFIX
    body = text("textHelp", 20, 440, 430, 24, size="0.55")
    body += '    <Box id="boxMission" x="240" y="300" width="220" height="100">\n'
    body += "    " + text("textRemainingBudgetTitle", 0, 0, 100, 22, value="ID_STATIC_REMAINING_BUDGET", size="0.55")
    body += '    </Box>\n'
    body += '    <Box id="boxFreeplay" x="240" y="300" width="220" height="100">\n'
    body += "    " + text("textFreeplayTitle", 0, 0, 100, 22, value="ID_STATIC_REMAINING_BUDGET", size="0.55")
    body += '    </Box>\n'
    body += budget_text("textRemainingBudget", 270, 330)
    body += budget_text("textRemainingBudget_FP", 270, 330)
    body += text("budget_%s" % s, 270, 300, 180, 22, size="0.6", align="right")
    body += text("budget_%s_FP" % s, 270, 300, 180, 22, size="0.6", align="right")
    # Free play's rows between the budget and the order buttons, clear of both.
    body += text("textRemainingParkingSpaceTitle", 240, 354, 120, 22, value="ID_STATIC_PARKING", size="0.55")
    body += text("textRemainingParkingSpace", 370, 354, 80, 22, size="0.6", align="right")
    body += picture_button("btnFreeplayBuy", 240, 378, 100, 28, "plus")
    body += picture_button("btnFreeplaySell", 350, 378, 100, 28, "minus")
    body += text("textPrice", 20, 300, 200, 24, size="0.7", align="left")
    body += text("textVehicleCounter", 20, 330, 100, 22, size="0.6", align="left")
    body += text("textCount", 150, 360, 40, 24, size="0.7")
    body += picture_button("btnCountDown", 120, 360, 28, 24, "minus")
    body += picture_button("btnCountUp", 192, 360, 28, 24, "plus")
    body += button("btnOk", 240, 410, 100, 28, label="OK")
    body += picture_button("btnTargetOk", 350, 410, 100, 28, "send")
    body += picture_button("btnCancel", 430, 4, 32, 24, "close_x")
    body += picture_button("btnInfo", 396, 4, 32, 24, "info")
    body += preview_button("btnIcon", 20, 40, 200, 150)
    body += text("v_name_%s" % s, 20, 8, 300, 28, size="0.8", align="left")
    for i in range(6):
        body += simple_button("bntPotCrew%s%d" % (s, i), 240 + 36 * (i % 3), 40 + 36 * (i // 3), 32, 32)
        body += simple_button("bntActCrew%s%d" % (s, i), 240 + 36 * (i % 3), 130 + 36 * (i // 3), 32, 32)
        body += simple_button("bntEquip%s%d" % (s, i), 20 + 36 * i, 200, 32, 32)
    body += bitmap("overlay", 20, 40, 200, 150, "base:" + BROWSER + "black4x4.dds")
    body += ('    <ModelPreview id="v_bitmap_%s" x="20" y="40" width="200" height="150" renderwidth="256"'
             ' renderheight="192"/>\n' % s)
    body += bitmap("bmpPauseOverlay", 0, 0, 470, 480, "base:" + BROWSER + "black4x4.dds")
    body += bitmap("bmpWndBackground", 0, 0, 470, 480, "mod:" + BROWSER + "info_background.dds",
                   extra=' fullsize="true"')
    return ('<?xml version="1.0" ?>\n<!-- The vehicle information window: the unit, its crew, its price and the'
            ' order buttons. -->\n<dialog id="vehicleinfo" version="1" x="3" y="0" width="470" height="480">\n'
            '%s</dialog>\n' % body)


def add_info():
    body = picture_button("btnCloseAddInfo", 300, 4, 24, 20, "close_x")
    body += picture_button("btnScrollUp", 300, 200, 24, 20, "scroll_up")
    body += picture_button("btnScrollDown", 300, 380, 24, 20, "scroll_down")
    body += ('    <Vi3ScrollText id="scrollText" x="10" y="200" width="286" height="200" linespace="4">'
             '<textwindow width="270" height="200"/><texttemplate width="270" font="%s" textheight="0.55"/>'
             '<slider x="272" width="12" height="200" knobWidth="12" orientation="vertical">'
             '<normal image="%sbutton_normal.dds"/></slider></Vi3ScrollText>\n' % (FONT, ART))
    body += ('    <ModelPreview id="bmpAddInfoModel" x="10" y="30" width="200" height="150" renderwidth="256"'
             ' renderheight="192"/>\n')
    body += bitmap("bmpAddInfoIcon", 10, 30, 64, 64, ART + "button_normal.dds")
    body += text("textAddInfoPrice", 220, 30, 100, 22, size="0.6", align="right")
    body += text("textAddInfoCounter", 220, 60, 100, 22, size="0.6", align="right")
    body += '    <Box id="boxAddInfoName" x="10" y="4" width="280" height="24">\n'
    body += "    " + text("textAddInfoName", 0, 0, 280, 24, size="0.7", align="left")
    body += '    </Box>\n'
    body += screens.frame("bmpAddInfoPanel", 0, 0, 330, 420)
    return ('<?xml version="1.0" ?>\n<!-- The add-info window: the description, preview, price and name of the'
            ' vehicle, a crew member or a piece of equipment. -->\n'
            '<dialog id="addinfo" version="1" x="478" y="0" width="330" height="420">\n%s</dialog>\n' % body)


TRANSEVAC = "UI/Game/TransEvacMenu/"


def squad_row():
    row = '        <element height="56">\n'
    for line in (text("textPrice", 4, 38, 140, 16, size="0.55", align="right"),
                 bitmap("imgSlots", 4, 38, 64, 16, "base:" + BROWSER + "slots_01.dds"),
                 unit_button("btnSelect", 0, 0, 156, 54)):
        row += "    " + line
    return row + '        </element>\n'


def transevac_menu():
    """The full-screen squad menu: department buttons, the squad list, 8 vehicle and 12 crew slots,
    the budgets and the send button over the mission's picture."""
    body = '    <Box id="transevac_menu" x="0" y="0" width="1024" height="768">\n'
    body += ('        <Define id="defButtonImgSlot" image="base:%sslot_crew.dds"/>\n'
             '        <Define id="defButtonImgSlotVehicle" image="base:%sslot_vehicle.dds"/>\n' % (TRANSEVAC, TRANSEVAC))
    for i, picture in enumerate(("dept_fire", "dept_thw", "dept_police", "dept_ambulance")):
        body += "    " + picture_button("group%d" % i, 60 + 50 * i, 120, 44, 44, picture, toggle=True)
    body += ('        <Vi3SquadList id="listSquads" x="60" y="180" width="160" height="448" numDisplayElements="8"'
             ' canselect="true">\n' + screens.list_controls(140, 448) + squad_row() + '        </Vi3SquadList>\n')
    for i in range(8):
        body += "    " + simple_button("vehicle%d" % i, 300 + 70 * (i % 4), 180 + 60 * (i // 4), 64, 48,
                                       image="base:%sslot_vehicle.dds" % TRANSEVAC)
    for i in range(12):
        body += "    " + simple_button("crew%d" % i, 300 + 40 * (i % 6), 320 + 40 * (i // 6), 32, 32,
                                       image="base:%sslot_crew.dds" % TRANSEVAC)
    body += "    " + text("currentBudget", 600, 120, 200, 24, size="0.7", align="right")
    body += ('        <Vi3BlinkText id="remainingBudget"%s/>\n'
             % attrs(x=600, y=150, width=200, height=24, font=FONT, textheight="0.7", color="e8e8e8",
                     textHAlign="right", text="", blinkcolor="ff3020:ff"))
    body += "    " + text("info", 300, 440, 500, 60, value="ID_STATIC_TRANSEVAC_INFO", size="0.55", align="left")
    body += "    " + button("btnSend", 800, 680, 160, 36, label="OK")
    body += "    " + screens.frame("bmpTransevacPanel", 40, 100, 944, 640)
    body += '    </Box>\n'
    body += bitmap("background", 0, 0, 1024, 768, "base:UI/Game/black4x4.dds", extra=' fullsize="true"')
    return ('<?xml version="1.0" ?>\n<!-- The TransEvac menu: the squad of a transport mission within its budget. -->\n'
            '<dialog id="transevacmenu" version="1" x="0" y="0" width="1024" height="768">\n%s</dialog>\n' % body)


def transaid():
    """One preset mission (two fire engines) with one unit left out (the ambulance)."""
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<transaid>\n'
            '    <mission id="1">\n'
            '        <vehicle id="FIRE ENGINE" count="2"/>\n'
            '        <vehicle id="AMBULANCE" count="-1"/>\n'
            '        <person id="FIREFIGHTER" count="2"/>\n'
            '    </mission>\n</transaid>\n')


def transevac_art():
    write(TRANSEVAC + "slot_crew.dds", fx.dds_rgba32(32, 32, lambda x, y: (40, 40, 48, 255)))
    write(TRANSEVAC + "slot_vehicle.dds", fx.dds_rgba32(64, 48, lambda x, y: (40, 40, 48, 255)))
    write("UI/Game/black4x4.dds", fx.dds_rgba32(4, 4, lambda x, y: (0, 0, 0, 255)))


def mission_row():
    row = '        <element height="40">\n'
    for line in (text("textIndexSelected", 8, 8, 90, 24, align="left", colour="ffd040"),
                 text("textIndexNormal", 8, 8, 90, 24, align="left"),
                 text("textNameSelected", 100, 8, 220, 24, align="left", colour="ffd040"),
                 text("textNameNormal", 100, 8, 220, 24, align="left"),
                 text("textEfficiencySelected", 320, 8, 60, 24, align="right", colour="ffd040"),
                 text("textEfficiencyNormal", 320, 8, 60, 24, align="right"),
                 screens.menu_button("btnSelect", 0, 0, "", width=400, height=40),
                 bitmap("bmpSelectedBG", 0, 0, 400, 40, ART + "button_highlighted.dds")):
        row += "    " + line
    return row + '        </element>\n'


AWARDS = ("btnAwardAmbulance", "btnAwardPolice", "btnAwardFire", "btnAwardDog", "btnAwardCivilProtection",
          "btnAwardSpecial")


def award_button(id_, x, y, medal):
    """An award category's button: its medal in four states (pictures at twice the button's size)."""
    states = ""
    for s in ("normal", "highlighted", "pressed", "disabled"):
        name = "UI/Game/MainMenu/Campaign/award_%s_%s.dds" % (medal, s)
        write(name, medal_art.medal_button(medal, s))
        states += '<%s image="base:%s" imagewidth="120" imageheight="80"/>' % (s, name)
    return '    <Vi3Button id="%s"%s>%s</Vi3Button>\n' % (id_, attrs(x=x, y=y, width=60, height=40), states)


def campaign_menu():
    body = screens.menu_button("btnNewCampaign", 262, 140, "ID_STATIC_NEW_CAMPAIGN", width=240)
    body += screens.menu_button("btnContinueCampaign", 522, 140, "ID_STATIC_CONTINUE_CAMPAIGN", width=240)
    body += screens.menu_button("btnPeluneMissions", 522, 180, "", width=240)
    body += screens.menu_button("btnOk", 352, 640, "ID_STATIC_OK", width=150)
    body += screens.menu_button("btnCancel", 522, 640, "ID_STATIC_CANCEL", width=150)
    body += screens.arrow_button("btnScrollUp", 672, 200, "up", width=32, height=32)
    body += screens.arrow_button("btnScrollDown", 672, 528, "down", width=32, height=32)
    for i, award in enumerate(AWARDS):
        body += award_button(award, 262 + 70 * i, 580, MEDALS[i])
    body += ('    <Vi3MissionList id="listMissions" x="262" y="200" width="400" height="360" numDisplayElements="9"'
             ' canselect="true">\n' + screens.list_controls(380, 360) + mission_row() + '    </Vi3MissionList>\n')
    body += screens.frame("bmpCampaignPanel", 242, 120, 540, 580)
    body += screens.title_scene()
    return screens.layout("dialog", "campaignmenu", body, "The campaign menu: a new campaign, the next mission, the"
                          " finished missions and the awards won.")


FREEPLAY = "UI/Game/Freeplay/"


def earning():
    body = text("textMessage", 20, 20, 260, 60, size="0.6")
    body += button("btnClose", 110, 90, 80, 26, label="OK")
    body += screens.frame("bmpEarningPanel", 0, 0, 300, 130)
    return ('<?xml version="1.0" ?>\n<!-- Free play\'s income: how much arrived. -->\n'
            '<dialog id="earning" version="1" x="362" y="200" width="300" height="130">\n%s</dialog>\n' % body)


def freeplay_buysell():
    body = text("textObjectTitle", 20, 16, 140, 22, size="0.55", align="left")
    body += text("textObjectName", 160, 16, 200, 22, size="0.6", align="right")
    body += text("textPriceTitle", 20, 46, 140, 22, size="0.55", align="left")
    body += text("textPriceValue", 160, 46, 200, 22, size="0.6", align="right")
    body += text("textBudgetTitle", 20, 76, 140, 22, size="0.55", align="left")
    body += text("textBudgetValue", 160, 76, 200, 22, size="0.6", align="right")
    body += text("textParkingTitle", 20, 106, 140, 22, value="ID_STATIC_PARKING", size="0.55", align="left")
    body += text("textParking", 160, 106, 200, 22, size="0.6", align="right")
    body += text("textMessage", 20, 136, 340, 40, size="0.55")
    body += button("btnOk", 90, 186, 100, 28, label="OK")
    body += picture_button("btnClose", 200, 186, 100, 28, "close_x")
    body += screens.frame("bmpBuySellPanel", 0, 0, 380, 230)
    return ('<?xml version="1.0" ?>\n<!-- Free play: confirming a purchase or a sale. -->\n'
            '<dialog id="freeplaybuysell" version="1" x="322" y="220" width="380" height="230">\n%s</dialog>\n'
            % body)


NOTICE = "UI/Game/Notice/"


def ingame_notice():
    body = '    <Box id="boxButtons" x="312" y="280" width="400" height="180">\n'
    body += "    " + text("textMessage", 20, 20, 360, 90)
    body += "    " + screens.menu_button("btnOk", 40, 130, "ID_STATIC_OK", width=150)
    body += "    " + screens.menu_button("btnCancel", 210, 130, "ID_STATIC_CANCEL", width=150)
    body += '    </Box>\n'
    body += '    <Box id="boxNoButtons" x="312" y="280" width="400" height="180">\n'
    body += "    " + text("textMessage", 20, 45, 360, 90)
    body += '    </Box>\n'
    body += screens.frame("bmpNoticePanel", 312, 280, 400, 180)
    body += screens.stretched("bmpModalDialogBG", 0, 0, 1024, 768, ART + "shade.dds")
    return screens.layout("dialog", "ingamenotice", body, "A notice during a game: a text with OK or without"
                          " buttons, optionally over a darkened screen.")


def notice_award_mp():
    body = text("textAwardMessage", 20, 16, 260, 50, value="ID_MULTIPLAY_REPORTAWARD", size="0.6")
    body += button("btnOk", 110, 76, 80, 26, label="OK")
    body += screens.frame("bmpAwardPanel", 0, 0, 300, 112)
    return ('<?xml version="1.0" ?>\n<!-- A multiplayer award: closes on OK or by itself. -->\n'
            '<dialog id="noticeawardmp" version="1" x="362" y="120" width="300" height="112">\n%s</dialog>\n' % body)


def trophy():
    body = text("textAward", 20, 200, 260, 60, size="0.6")
    body += picture_button("btnClose", 256, 4, 40, 24, "close_x")
    body += bitmap("bmpAwardBackground", 0, 0, 300, 270, ART + "panel.dds", extra=' fullsize="true"')
    return ('<?xml version="1.0" ?>\n<!-- One award of the campaign over its picture. -->\n'
            '<dialog id="trophy" version="1" x="362" y="249" width="300" height="270">\n%s</dialog>\n' % body)


# ---------------------------------------------------------------- mission results and tutorial windows

RESULT = "UI/Game/MissionResult/"
TUTORIAL = "UI/Game/Tutorial/"
MEDALS = ("ambulance", "police", "firedep", "dog", "civil", "final")


def result_art():
    """The result backgrounds, the medals over them, the three marks and the rating bar."""
    write(RESULT + "background.dds", fx.dds_rgba32(16, 16, lambda x, y: (28, 36, 56, 235)))
    write(RESULT + "background_awards.dds", fx.dds_rgba32(16, 16, lambda x, y: (56, 46, 24, 235)))
    for name in MEDALS:
        write(RESULT + "medal_%s.dds" % name, medal_art.medal_picture(name))
    for name, colour in (("bad", (200, 50, 40)), ("medium", (220, 180, 40)), ("good", (60, 190, 70))):
        write(RESULT + "%s.dds" % name, fx.dds_rgba32(16, 16, lambda x, y, c=colour: c + (255,)))
    write(RESULT + "scale.dds", fx.dds_rgba32(256, 10, lambda x, y: (60 + x // 2, 120 + x // 4, 200, 255)))
    write(TUTORIAL + "overlay.dds", fx.dds_rgba32(4, 4, lambda x, y: (0, 0, 0, 90)))


def ticker_box(y):
    return ('    <Box id="boxMessageTicker" x="40" y="%d" width="944" height="22">\n'
            '    %s    </Box>\n' % (y, text("messagetext", 0, 0, 2000, 22, align="left", size="0.6")))


def mission_failed():
    body = text("textTitle", 212, 40, 600, 40, value="ID_STATIC_MISSION_FAILED", size="1.0")
    body += text("textReason", 212, 120, 600, 200, size="0.7")
    body += screens.menu_button("btnRepeat", 262, 400, "ID_STATIC_REPEAT_MISSION", width=240)
    body += screens.menu_button("btnMainMenu", 522, 400, "ID_STATIC_MAINMENU", width=240)
    body += ticker_box(472)
    body += screens.stretched("bmpBackground", 0, 0, 1024, 500, "base:" + RESULT + "background.dds")
    return ('<?xml version="1.0" ?>\n<!-- A lost mission: why, and the ways on. -->\n'
            '<dialog id="missionfailed" version="1" x="0" y="0" width="1024" height="500">\n%s</dialog>\n' % body)


def result_row(name, y, title, value=True, bar=True):
    row = text("text%sTitle" % name, 212, y, 200, 26, value=title, align="left", size="0.6")
    if value:
        row += text("text%s" % name, 420, y, 150, 26, align="right", size="0.6")
    if bar:
        row += bitmap("bmp%sScale" % name, 580, y + 8, 200, 10, "base:" + RESULT + "scale.dds")
        row += bitmap("bmp%sEval" % name, 790, y + 3, 20, 20, "base:" + RESULT + "medium.dds", ' fullsize="true"')
    return row


def mission_succeeded():
    body = text("textTitle", 212, 40, 600, 40, value="ID_STATIC_MISSION_SUCCEEDED", size="1.0")
    body += text("textMedal", 212, 300, 600, 60, size="0.7")
    body += result_row("Time", 120, "ID_STATIC_RESULT_TIME")
    body += result_row("Budget", 160, "ID_STATIC_RESULT_BUDGET")
    body += result_row("PersonDmg", 200, "ID_STATIC_RESULT_PERSONS", value=False)
    body += result_row("PropertyDmg", 240, "ID_STATIC_RESULT_PROPERTY", value=False)
    body += result_row("Efficiency", 280, "ID_STATIC_RESULT_EFFICIENCY", bar=False)
    body += screens.menu_button("btnRepeat", 132, 400, "ID_STATIC_REPEAT_MISSION", width=180)
    body += screens.menu_button("btnMainMenu", 322, 400, "ID_STATIC_MAINMENU", width=180)
    body += screens.menu_button("btnNextMission", 512, 400, "ID_STATIC_NEXT_MISSION", width=180)
    body += screens.menu_button("btnContinue", 702, 400, "ID_STATIC_CONTINUE", width=180)
    body += screens.menu_button("btnBack", 702, 440, "ID_STATIC_BACK", width=180)
    body += ticker_box(472)
    body += screens.stretched("bmpBackground", 0, 0, 1024, 500, "base:" + RESULT + "background.dds")
    return ('<?xml version="1.0" ?>\n<!-- A won mission: its rating, a medal earned and the ways on. -->\n'
            '<dialog id="missionsucceeded" version="1" x="0" y="0" width="1024" height="500">\n%s</dialog>\n'
            % body)


def top_text(id_, x, y, width, height, **kw):
    """A text from its element's top left corner: the window is sized around the text it shows."""
    return text(id_, x, y, width, height, **kw).replace("/>", ' textVAlign="top"/>', 1)


def tutorial_instruction():
    body = top_text("textInstruction", 10, 10, 300, 40, align="left", size="0.6")
    body += screens.frame("bmpInstructionPanel", 0, 0, 320, 60)
    return ('<?xml version="1.0" ?>\n<!-- A tutorial instruction where the mission script places it. -->\n'
            '<dialog id="tutorialinstruction" version="1" x="692" y="120" width="320" height="60">\n%s</dialog>\n'
            % body)


def tutorial_message():
    body = '    <Box id="boxContents" x="312" y="334" width="400" height="100">\n'
    body += "    " + top_text("textMessage", 20, 20, 360, 60, align="left", size="0.7")
    body += "    " + picture_button("btnAbort", 372, 4, 24, 20, "close_x")
    body += "    " + screens.stretched("bmpBackground", 0, 0, 400, 100, ART + "panel.dds")
    body += '    </Box>\n'
    return screens.layout("dialog", "tutorialmessage", body, "A spoken tutorial message in the middle of the"
                          " screen; it fades out when its voice has ended.")


def tutorial_notice():
    body = text("textMessage", 332, 300, 360, 90)
    body += screens.menu_button("btnOk", 352, 410, "ID_STATIC_OK", width=150)
    body += screens.menu_button("btnCancel", 522, 410, "ID_STATIC_CANCEL", width=150)
    body += screens.frame("bmpNoticePanel", 312, 280, 400, 180)
    body += screens.stretched("bmpModalDialogBG", 0, 0, 1024, 768, ART + "shade.dds")
    return screens.layout("dialog", "tutorialnotice", body, "A tutorial question with OK and Cancel, whose answer"
                          " the mission script reads.")


def tutorial_overlay():
    body = screens.stretched("bmpVisibleOverlay", 0, 0, 1024, 768, "base:" + TUTORIAL + "overlay.dds")
    return screens.layout("dialog", "tutorialoverlay", body, "The layer over the world while a tutorial restricts"
                          " the input.")


RESULT_LAYOUTS = {
    RESULT + "MissionFailed.xml": mission_failed,
    RESULT + "MissionSucceeded.xml": mission_succeeded,
    TUTORIAL + "TutorialInstruction.xml": tutorial_instruction,
    TUTORIAL + "tutorialmessage.xml": tutorial_message,
    TUTORIAL + "TutorialNotice.xml": tutorial_notice,
    TUTORIAL + "tutorialoverlay.xml": tutorial_overlay,
}


LAYOUTS = {
    BROWSER + "VehicleBrowser.xml": vehicle_browser,
    BROWSER + "VehicleInfo.xml": vehicle_info,
    BROWSER + "AddInfo.xml": add_info,
    TRANSEVAC + "TransEvacMenu.xml": transevac_menu,
    "UI/Game/MainMenu/Campaign/campaignmenu.xml": campaign_menu,
    FREEPLAY + "Earning.xml": earning,
    FREEPLAY + "FreeplayBuySell.xml": freeplay_buysell,
    NOTICE + "Notice.xml": ingame_notice,
    NOTICE + "NoticeAwardMP.xml": notice_award_mp,
    "UI/Game/Awards/trophy.xml": trophy,
}
LAYOUTS.update(RESULT_LAYOUTS)


def main():
    equipment_art()
    seat_art()
    transevac_art()
    result_art()
    for relative, make in LAYOUTS.items():
        write(relative, make())
    write("Specs/transaid.xml", transaid().encode("utf-8"))
    # transaid.xml is one of the files the integrity key covers.
    xmlkey.write_key()


if __name__ == "__main__":
    main()
