#!/usr/bin/env python3
"""Writes the game session's bundled data under data/ and its test fixtures under tests/Game/data.

data/base: the black picture of the fades and the cutscene's black ("Textures/black.dds"), the
supervisor window's video target ("Textures/Buffer/supervisor.dds"), the unit commands' missing
icon ("UI/Game/Icons/Commands/missing.dds"; the missing cursor is the interface's
"UI/Game/Icons/cursor/missing.dds"), the move markers "Emitters/unitmove.xml" and
"Emitters/unitmove_b.xml" with their ring picture, the empty mission script
("Scripts/Game/Mission/empty.script"), every default key binding ("Specs/keys.xml"), the campaign of the sample
and the house fire ("Specs/campaign.xml"), the awards with the special award ("Specs/awards.xml") and the special award's
picture ("UI/Game/Awards/special.dds"; the fire award's is data_make_sample.py's), the
edge-scroll, default, selection and send-to cursors ("UI/Game/Icons/cursor/"), and the session's texts in English ("Specs/strings_game.xml")
and German (data/lang/de/Specs/strings_game.xml), named by the string list of
data_make_defaults.py. The unit catalogue's tree under "Units/": the stretcher as equipment,
the firefighters (level 0 and, in the campaign, level 2 prototypes), the ambulance's doctor and stretcher team, and the fire engine (a two-seat vehicle of
type 8 with a voice that carries fire extinguishers, "Prototypes/Vehicles/Fire Department/fireengine.z4p"), the ambulance and the
turntable ladder of data_make_router.py, the fire boat "FMB" and the wheel loader "RL" of
data_make_craft.py (the vehicles their transporters unload). The voice recogniser's grammars ("Specs/voicecommands.gram",
"Specs/voiceother.gram") and its replies as short tones ("Audio/fx/voices/Speech/",
"Audio/fx/misc/error.wav").

tests/Game/data: mission scripts (one logging every hook, one without hooks, one that faults in
its OnTimer, one with a syntax error) and command scripts (two of one name, and the vehicles' "Drive") under
"scripts/game/", and the map "Maps/m_test.z4m", a copy of the small map "tiny"; the spoken voice commands and sentences of
other words under "voice/" (espeak-ng and sox; kept as they are without them).

Everything comes out the same on every run; run from anywhere: python3 devtools/data_make_game.py
"""
import math
import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))
BASE = os.path.join(ROOT, "data", "base")
LANG = os.path.join(ROOT, "data", "lang")
FIXTURES = os.path.join(ROOT, "tests", "Game", "data")
sys.path.insert(0, HERE)
import engine_make_fixtures as fx  # noqa: E402  (pictures)
import medal_art  # noqa: E402  (the award's medal)
import data_make_world as world  # noqa: E402  (prototypes)
import unit_commands  # noqa: E402  (the commands of the units' trades)
import data_make_vehicles as vehicles  # noqa: E402  (the wheels)

# ---------------------------------------------------------------- texts

STRINGS = [
    # id, English, German
    ("Unknown", "Unknown", "Unbekannt"),
    ("ID_TOOLTIP_SEND_TARGET", "Click the place to send the units to", "Klicken Sie auf den Ort, zu dem die Einheiten fahren sollen"),
    ("ID_LOADING_FREEPLAY_NEVERENDING", "Loading the endless free play...", "Das endlose freie Spiel wird geladen..."),
    ("ID_LOADING_FREEPLAY_CHALLENGE", "Loading the challenge...", "Die Herausforderung wird geladen..."),
    ("ID_LOADING_CAMPAIGN", "Loading the campaign...", "Die Kampagne wird geladen..."),
    ("ID_LOADING_FREEPLAY_NEVERENDING_MP", "Loading the endless free play (multiplayer)...",
     "Das endlose freie Spiel (Mehrspieler) wird geladen..."),
    ("ID_LOADING_FREEPLAY_CHALLENGE_MP", "Loading the challenge (multiplayer)...",
     "Die Herausforderung (Mehrspieler) wird geladen..."),
    ("ID_MULTIPLAYER_WAITINGFORPLAYERS", "Waiting for the other players...", "Warten auf die anderen Spieler..."),
    ("ID_STATIC_PATCH", "Installing the update", "Das Update wird installiert"),
    ("ID_AWARD_SPECIAL", "Special award for the whole campaign", "Sonderauszeichnung für die ganze Kampagne"),
    # the bundled units' names and tooltips
    ("ID_NAME_FIRE ENGINE", "Fire engine", "Löschfahrzeug"),
    ("ID_NAME_TURNTABLE LADDER", "Turntable ladder", "Drehleiter"),
    ("ID_NAME_AMBULANCE", "Ambulance", "Rettungswagen"),
    ("ID_NAME_FMB", "Fire boat", "Feuerlöschboot"),
    ("ID_NAME_RL", "Recovery vehicle", "Rüstwagen"),
    ("ID_NAME_FIREFIGHTER", "Firefighter", "Feuerwehrmann"),
    ("ID_NAME_DOCTOR", "Emergency doctor", "Notarzt"),
    ("ID_NAME_PARAMEDICS", "Stretcher team", "Sanitäter mit Trage"),
    ("ID_TOOLTIP_FIRE ENGINE", "Fire engine: two firefighters and a stretcher",
     "Löschfahrzeug: zwei Feuerwehrleute und eine Trage"),
    ("ID_TOOLTIP_TURNTABLE LADDER", "Turntable ladder", "Drehleiter"),
    ("ID_TOOLTIP_AMBULANCE", "Ambulance: an emergency doctor and a stretcher team",
     "Rettungswagen: ein Notarzt und Sanitäter mit Trage"),
    ("ID_TOOLTIP_FMB", "Fire boat", "Feuerlöschboot"),
    ("ID_TOOLTIP_RL", "Recovery vehicle", "Rüstwagen"),
    ("ID_TOOLTIP_FIREFIGHTER", "Firefighter", "Feuerwehrmann"),
    ("ID_TOOLTIP_DOCTOR", "Emergency doctor: treats the injured", "Notarzt: versorgt Verletzte"),
    ("ID_TOOLTIP_PARAMEDICS", "Stretcher team: carry the injured to the ambulance",
     "Sanitäter mit Trage: bringen Verletzte in den Rettungswagen"),
    # what the add-info dialog tells of them
    ("ID_PURPOSE_FIRE ENGINE", "The first vehicle at a fire: it carries water, hoses and a crew of up to six.",
     "Das erste Fahrzeug am Brand: es bringt Wasser, Schläuche und bis zu sechs Einsatzkräfte."),
    ("ID_PURPOSE_TURNTABLE LADDER", "Reaches upper floors and roofs with its ladder.",
     "Erreicht mit ihrer Leiter obere Stockwerke und Dächer."),
    ("ID_PURPOSE_AMBULANCE", "Takes the injured to hospital.", "Bringt Verletzte ins Krankenhaus."),
    ("ID_PURPOSE_FMB", "Fights fires from the water.", "Bekämpft Brände vom Wasser aus."),
    ("ID_PURPOSE_RL", "Tows away vehicles that block the way.", "Schleppt Fahrzeuge ab, die den Weg versperren."),
    ("ID_PURPOSE_FIREFIGHTER", "Puts out fires and rescues people.", "Löscht Brände und rettet Menschen."),
    ("ID_PURPOSE_DOCTOR", "Treats the injured on the spot.", "Versorgt Verletzte vor Ort."),
    ("ID_PURPOSE_PARAMEDICS", "Carry the injured to the ambulance.", "Tragen Verletzte zum Rettungswagen."),
    ("SUPERV_RES01A", "Outstanding work.", "Hervorragende Arbeit."),
    ("SUPERV_RES01B", "Excellent, well done.", "Ausgezeichnet, gut gemacht."),
    ("SUPERV_RES02A", "Good work.", "Gute Arbeit."),
    ("SUPERV_RES02B", "Well done.", "Gut gemacht."),
    ("SUPERV_RES03A", "That was all right.", "Das war in Ordnung."),
    ("SUPERV_RES03B", "Acceptable.", "Annehmbar."),
    ("SUPERV_RES04A", "That could have gone better.", "Das hätte besser laufen können."),
    ("SUPERV_RES04B", "Not good enough.", "Nicht gut genug."),
    ("SUPERV_RES05A", "That was a disaster.", "Das war eine Katastrophe."),
    ("SUPERV_RES05B", "We have to talk about this.", "Darüber müssen wir reden."),
    # the stretcher, the equipment of the fire engine
    ("ID_TOOLTIP_STRETCHER", "Stretcher", "Trage"),
    ("ID_PURPOSE_STRETCHER", "Carries an injured person to the ambulance.", "Trägt einen Verletzten zum Rettungswagen."),
    # the info bar's names of the portraits (Specs/portraits.xml)
    ("ID_PORTRAIT_FIREENGINE", "Fire engine", "Löschfahrzeug"),
    ("ID_PORTRAIT_LADDER", "Turntable ladder", "Drehleiter"),
    ("ID_PORTRAIT_AMBULANCE", "Ambulance", "Rettungswagen"),
    ("ID_PORTRAIT_FIREFIGHTER", "Firefighter", "Feuerwehrmann"),
    ("ID_PORTRAIT_DOCTOR", "Emergency doctor", "Notarzt"),
    ("ID_PORTRAIT_PARAMEDICS", "Stretcher team", "Sanitäter mit Trage"),
    ("ID_PORTRAIT_FIREEXTINGUISHER", "Fire extinguisher", "Feuerlöscher"),
    ("ID_PORTRAIT_FIREHOSE", "Fire hose", "Feuerwehrschlauch"),
    # the command buttons' tooltips: each command by its name
    ("Aim", "Aim", "Zielen"),
    ("AimedShot", "Aimed shot", "Gezielter Schuss"),
    ("Arrest", "Arrest", "Festnehmen"),
    ("AttachFireHose", "Connect the hose", "Schlauch anschließen"),
    ("CallDog", "Call the dog back", "Hund zurückrufen"),
    ("Dive", "Dive", "Tauchen"),
    ("DriveAwayPerson", "Send onlookers away", "Schaulustige wegschicken"),
    ("EmptyCar", "Let the crew out", "Besatzung aussteigen lassen"),
    ("EnterCar", "Get in", "Einsteigen"),
    ("EnterHouse", "Enter the building", "Gebäude betreten"),
    ("Extinguish", "Extinguish", "Löschen"),
    ("FlyTo", "Fly there", "Hinfliegen"),
    ("GetChainsaw", "Take the chainsaw", "Kettensäge nehmen"),
    ("GetExtinguisher", "Take the fire extinguisher", "Feuerlöscher nehmen"),
    ("GetFireAxe", "Take the fire axe", "Feuerwehraxt nehmen"),
    ("GetFlashgrenade", "Take a flash grenade", "Blendgranate nehmen"),
    ("GetJumppad", "Take the jump cushion", "Sprungpolster nehmen"),
    ("GetShears", "Take the rescue shears", "Rettungsschere nehmen"),
    ("GoHome", "Back to base", "Zurück zur Wache"),
    ("Heal", "Heal", "Heilen"),
    ("Lift", "Lift", "Anheben"),
    ("MoveTo", "Move", "Bewegen"),
    ("Negotiate", "Negotiate", "Verhandeln"),
    ("Pickup", "Pick up", "Aufnehmen"),
    ("Repair", "Repair", "Reparieren"),
    ("ScoutHouse", "Search the building", "Gebäude durchsuchen"),
    ("SendDog", "Send the dog", "Hund schicken"),
    ("Shoot", "Shoot", "Schießen"),
    ("Treat", "Treat", "Behandeln"),
    ("Use", "Use", "Benutzen"),
    ("CutFree", "Cut free", "Befreien"),
    ("Tow", "Tow away", "Abschleppen"),
    ("Stop", "Stop", "Anhalten"),
    ("GetEquipment", "Take equipment", "Ausrüstung nehmen"),
    # a vehicle clearing a building
    ("ID_EVACUATE", "The building is being evacuated.", "Das Gebäude wird geräumt."),
    # the campaign's missions by name (Specs/campaign.xml)
    ("ID_CAMPAIGN_YARD", "The yard", "Der Hof"),
    ("ID_CAMPAIGN_HOUSEFIRE", "A house fire", "Ein Wohnhausbrand"),
    ("ID_CAMPAIGN_ACCIDENT", "A traffic accident", "Ein Verkehrsunfall"),
]


def xml_escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")


def strings_file(column):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<strings version="1">']
    for row in STRINGS:
        lines.append('    <string name="%s">%s</string>' % (row[0], xml_escape(row[column])))
    lines.append("</strings>")
    return "\n".join(lines) + "\n"


# ---------------------------------------------------------------- pictures

def black():
    return fx.dds_rgba32(4, 4, lambda x, y: (0, 0, 0, 255))


def supervisor_target():
    # The supervisor window's video box (data_make_ingame.py), which its comment videos fill.
    return fx.dds_rgba32(200, 112, lambda x, y: (0, 0, 0, 255))


def missing_icon():
    """A grey square with a red cross: a command whose icon is missing (64 x 64, as the command icons)."""
    def at(x, y):
        if abs(x - y) <= 2 or abs(x - (63 - y)) <= 2:
            return (200, 30, 30, 255)
        edge = x < 4 or y < 4 or x > 59 or y > 59
        return (60, 60, 60, 255) if edge else (140, 140, 140, 255)
    return fx.dds_rgba32(64, 64, at)


def ring():
    """A soft ring: the move marker's particle."""
    def at(x, y):
        c = 15.5
        d = ((x - c) ** 2 + (y - c) ** 2) ** 0.5 / c
        a = max(0.0, 1.0 - abs(d - 0.75) / 0.2)
        return (255, 255, 255, int(round(a * 255)))
    return fx.dds_rgba32(32, 32, at)


# ---------------------------------------------------------------- key bindings and cursors

# Every default binding of the game's input actions, in their order.
DEFAULT_BINDINGS = [
    ("Mouse0.Button0", "LeftClick"), ("Mouse0.Button1", "RightClick"), ("Keyboard0.PgUp", "TiltCamDown"),
    ("Keyboard0.PgDown", "TiltCamUp"), ("Keyboard0.Right", "Right"), ("Keyboard0.Left", "Left"),
    ("Keyboard0.Up", "Up"), ("Keyboard0.Down", "Down"), ("Keyboard0.Home", "Entry"),
    ("Keyboard0.NP+", "ZoomIn"), ("Keyboard0.NP-", "ZoomOut"), ("Keyboard0.N", "JumpToSquad"),
    ("Keyboard0.Enter", "CenterCamZ"), ("Keyboard0.Return", "CenterCamZ"), ("Keyboard0.LCtrl", "ToggleRotate"),
    ("Keyboard0.RCtrl", "ToggleRotate"), ("Keyboard0.NP0", "SendHome"), ("Keyboard0.NP1", "SpeedOne"),
    ("Keyboard0.NP2", "SpeedTwo"), ("Keyboard0.NP3", "SpeedThree"), ("Keyboard0.1", "GroupOne"),
    ("Keyboard0.2", "GroupTwo"), ("Keyboard0.3", "GroupThree"), ("Keyboard0.4", "GroupFour"),
    ("Keyboard0.5", "GroupFive"), ("Keyboard0.6", "GroupSix"), ("Keyboard0.7", "OnKey7"),
    ("Keyboard0.8", "OnKey8"), ("Keyboard0.9", "OnKey9"), ("Keyboard0.0", "OnKey0"),
    ("Keyboard0.Space", "JumpToIdleSquad"), ("Keyboard0.Tab", "SwitchObjectives"),
    ("Keyboard0.F1", "SwitchBaseFireDept"), ("Keyboard0.F2", "SwitchBasePolice"),
    ("Keyboard0.F3", "SwitchBaseAmbulance"), ("Keyboard0.F4", "SwitchBaseTHW"), ("Keyboard0.NP4", "Kill"),
    ("Keyboard0.NP5", "Burn"), ("Keyboard0.B", "ToggleBL"), ("Keyboard0.P", "SwitchPause"),
    ("Mouse0.Z0+", "ScrollUp"), ("Mouse0.Z0-", "ScrollDown"), ("Keyboard0.F5", "SaveGame"),
    ("Keyboard0.F9", "LoadGame"), ("Keyboard0.T", "Chat"),
]


def keys_file():
    lines = ['<?xml version="1.0" ?>', '<keys version="1">']
    for key, action in DEFAULT_BINDINGS:
        lines.append('    <binding key="%s" action="%s" />' % (xml_escape(key), action))
    lines.append("</keys>")
    return ("\n".join(lines) + "\n").encode("utf-8")


# The cursors of the edge scrolling: an arrow towards the edge, with its hot spot.
DIRECTION_CURSORS = [
    ("northwest", (-1, -1)), ("southwest", (-1, 1)), ("west", (-1, 0)), ("northeast", (1, -1)),
    ("southeast", (1, 1)), ("east", (1, 0)), ("north", (0, -1)), ("south", (0, 1)),
]


def direction_cursor(dx, dy):
    """A white arrow with a dark rim pointing along (dx, dy) on a clear 32 x 32 square."""
    def at(x, y):
        cx, cy = x - 15.5, y - 15.5
        along = (cx * dx + cy * dy) / max(1.0, (dx * dx + dy * dy) ** 0.5)
        across = abs(cx * dy - cy * dx) / max(1.0, (dx * dx + dy * dy) ** 0.5)
        if along > -12 and across < (12 - along) * 0.6 and along < 12:
            rim = across > (12 - along) * 0.6 - 1.5
            return (30, 30, 30, 255) if rim else (255, 255, 255, 255)
        return (0, 0, 0, 0)
    return fx.dds_rgba32(32, 32, at)


def default_cursor():
    """The default pointer: a white triangle from the top left corner."""
    def at(x, y):
        if x <= y and y < 24 and x < 16:
            return (30, 30, 30, 255) if x == 0 or x == y or y == 23 else (255, 255, 255, 255)
        return (0, 0, 0, 0)
    return fx.dds_rgba32(32, 32, at)


def selection_cursor(group):
    """The pointer over a selectable unit: the default pointer with a green corner bracket at its
    lower right (one unit), or with a green frame there (a drag that selects a group)."""
    def at(x, y):
        if x <= y and y < 24 and x < 16:
            return (30, 30, 30, 255) if x == 0 or x == y or y == 23 else (255, 255, 255, 255)
        inside = 16 <= x <= 30 and 16 <= y <= 30
        edge = inside and (x in (16, 30) or y in (16, 30))
        if edge and (group or (x <= 21 or y <= 21)):
            return (50, 255, 50, 255)
        return (0, 0, 0, 0)
    return fx.dds_rgba32(32, 32, at)


def send_to_cursor():
    """The pointer of a target point: the default pointer with a yellow cross at its lower right."""
    def at(x, y):
        if x <= y and y < 24 and x < 16:
            return (30, 30, 30, 255) if x == 0 or x == y or y == 23 else (255, 255, 255, 255)
        if (22 <= x <= 24 and 14 <= y <= 31) or (22 <= y <= 24 and 14 <= x <= 31):
            return (240, 220, 60, 255)
        return (0, 0, 0, 0)
    return fx.dds_rgba32(32, 32, at)


# ---------------------------------------------------------------- campaign and awards

# Mission 1 is the sample mission of data_make_sample.py, missions 2 and 3 (the house fire, the traffic accident)
# are data_make_campaign.py's.
CAMPAIGN = """<?xml version="1.0" ?>
<campaign version="1">
    <mission index="1" name="ID_CAMPAIGN_YARD" script="mod:/Scripts/Game/Mission/m_sample.script" map="mod:/Maps/m_sample.z4m"
             budget="5000" />
    <mission index="2" name="ID_CAMPAIGN_HOUSEFIRE" script="mod:/Scripts/Game/Mission/m_housefire.script"
             map="mod:/Maps/m_housefire.z4m" budget="4000" />
    <mission index="3" name="ID_CAMPAIGN_ACCIDENT" script="mod:/Scripts/Game/Mission/m_accident.script"
             map="mod:/Maps/m_accident.z4m" budget="4500" />
</campaign>
"""

# The test modification's campaign: one mission on the test map with the all-hooks script.
FIXTURE_CAMPAIGN = """<?xml version="1.0" ?>
<campaign version="1">
    <mission index="1" name="Harbour fire" script="mod:/scripts/game/mission/m_test.script" map="mod:/Maps/m_test.z4m"
             budget="5000" />
</campaign>
"""

AWARDS = """<?xml version="1.0" ?>
<awards version="1">
    <award id="special" text="ID_AWARD_SPECIAL" image="mod:UI/Game/Awards/special.dds" />
    <award id="fire" text="ID_AWARD_FIRE" image="mod:UI/Game/Awards/fire.dds">
        <condition missionindex="1" minefficiency="50" />
    </award>
    <award id="ambulance" text="ID_AWARD_AMBULANCE" image="mod:UI/Game/Awards/ambulance.dds">
        <condition missionindex="2" minefficiency="60" />
    </award>
    <award id="technical" text="ID_AWARD_TECHNICAL" image="mod:UI/Game/Awards/technical.dds">
        <condition missionindex="3" minefficiency="65" />
    </award>
</awards>
"""


def special_award():
    """The special award: the special medal over the trophy window's panel."""
    return medal_art.award_picture("special")


# ---------------------------------------------------------------- the move markers

def move_marker(r, g, b):
    """One layer: a ring that grows and fades on the ground, half a second long."""
    return ('<?xml version="1.0" ?>\n<effect version="0.1">\n  <layer>\n'
            '    <birthrate value="100"/>\n'
            '    <maxparticles count="1"/>\n'
            '    <lifetime time="0.5" variation="0"/>\n'
            '    <speed start="0" end="0" variation="0"/>\n'
            '    <size start="40" startvariation="0" end="120" endvariation="0"/>\n'
            '    <startcolor r="%d" g="%d" b="%d" a="255"/>\n'
            '    <endcolor r="%d" g="%d" b="%d" a="0"/>\n'
            '    <TexName TexName="base:/Textures/Particles/ring.dds"/>\n'
            '    <Type Type="0"/>\n'
            '    <alignment type="1"/>\n'
            '  </layer>\n</effect>\n') % (r, g, b, r, g, b)


EMPTY_MISSION = """// A mission without hooks: the game runs with the mission's defaults.
object EmptyMission : MissionScript
{
};
"""

# ---------------------------------------------------------------- test fixtures

# Every hook of the mission, each logging its name; the mission succeeds
# when the counter "Win" is set.
HOOKS = [
    ("void", "Update", ""),
    ("const char*", "GetFailReason", ""),
    ("const char*", "GetFailComment", ""),
    ("float", "GetRating", ""),
    ("void", "OnTrigger", "const char* name, Actor* actor"),
    ("void", "OnCollision", "GameObject* a, GameObject* b"),
    ("void", "OnContact", "GameObject* a, GameObject* b, float x, float y, float z, float value"),
    ("void", "OnPhysicsEvent", "GameObject* o"),
    ("int", "OnCheckMoveCollision", "GameObject* o, Actor* a"),
    ("int", "OnPathFinished", "const char* path, GameObject* o"),
    ("void", "OnCameraTransitionFinished", ""),
    ("int", "OnPreAction", "const char* action, ActionCallback* info"),
    ("int", "OnPostAction", "const char* action, ActionCallback* info"),
    ("int", "OnAbortAction", "const char* action, ActionCallback* info"),
    ("int", "OnActionTag", "const char* tag"),
    ("void", "UpdateCutScene", ""),
    ("void", "OnCountDownEnded", ""),
    ("void", "OnPreCommand", "const char* command, GameObject* caller, Actor* target"),
    ("void", "OnPostCommand", "const char* command, GameObject* caller, Actor* target"),
    ("bool", "OnCheckCommand", "const char* command, GameObject* caller, Actor* target"),
    ("bool", "OnCheckSendToTarget", "Vector* point"),
    ("void", "OnTimer", "const char* name, float timeout"),
    ("void", "OnMissionLeft", "GameObject* o"),
    ("void", "OnSquadVehicleArrived", "Vehicle* v"),
    ("void", "OnSquadArrived", "Person* p"),
    ("void", "OnPersonArrived", "Person* p, const char* name"),
    ("void", "OnVehicleArrived", "Vehicle* v, const char* name"),
    ("bool", "OnRedirectVehicle", "Person* p, Vehicle* v"),
    ("bool", "OnHalt", "Person* p, GameObject* o"),
    ("bool", "OnGangsterWarning", "Person* p"),
    ("bool", "OnCommandPopup", "bool open, Actor* a"),
    ("bool", "OnLFExtinguish", "float x, float y, float z, float value"),
    ("bool", "OnExplode", "GameObject* o"),
    ("bool", "OnStartBurning", "GameObject* o"),
    ("bool", "OnStopBurning", "GameObject* o"),
    ("void", "OnJumpToEntryPoint", ""),
    ("bool", "OnUnitSelected", "GameObject* o"),
    ("void", "OnVehicleBrowserOpened", "int group"),
    ("void", "OnVehicleBrowserClicked", "int type"),
    ("bool", "OnHit", "GameObject* a, GameObject* b, Vector* position"),
    ("bool", "OnDummyRifleShoot", "GameObject* a, GameObject* b"),
    ("void", "OnClickedElement", "const char* dialog, const char* element"),
    ("void", "OnTextEditFinished", "const char* dialog, const char* element"),
    ("void", "OnTreeChopped", "GameObject* o"),
    ("void", "OnTreeLogCreated", "GameObject* o"),
    ("void", "OnPersonKilled", "Person* p"),
    ("void", "OnPersonInjured", "Person* p"),
    ("void", "OnStretcherCreated", "GameObject* o"),
    ("void", "OnVehicleDestroyed", "Vehicle* v"),
    ("void", "OnVehicleStolen", "Vehicle* v"),
    ("void", "OnObjectFullburned", "GameObject* o"),
    ("void", "OnLoadUp", "GameObject* o"),
    ("void", "OnStartPhysicsMovement", "GameObject* o"),
    ("void", "OnStartPull", "GameObject* o"),
    ("void", "OnStartLiftWithCrane", "GameObject* o"),
    ("void", "OnHeliHasReachedFollowTarget", "GameObject* a, GameObject* b"),
    ("void", "OnGangsterLeaveGetwayCar", "Person* p, Vehicle* v"),
    ("bool", "IsTutorial", ""),
    ("void", "Start", ""),
    ("bool", "SerializeTo", "ScriptSerializer* s"),
    ("bool", "SerializeFrom", "ScriptSerializer* s"),
    ("void", "OnKey7", "bool down, bool repeat"),
    ("void", "OnKey8", "bool down, bool repeat"),
    ("void", "OnKey9", "bool down, bool repeat"),
    ("void", "OnKey0", "bool down, bool repeat"),
]

RESULTS = {"void": "", "int": " return 0;", "bool": " return true;", "float": " return 1.0f;",
           "const char*": ' return "Unknown";'}


def all_hooks_mission():
    lines = ["// Every hook of a mission, each logging its name at its first call; the",
             "// mission is won when the counter \"Win\" is above 0.",
             "object MTest : MissionScript", "{"]
    for result, name, params in HOOKS:
        body = ('\t\tstatic bool once = false;\n\t\tif (!once) System::Log("hook %s");\n\t\tonce = true;%s'
                % (name, RESULTS[result]))
        if name == "IsTutorial":
            # A tutorial's state is never asked: this mission is none.
            body = body.replace("return true;", "return false;")
        if name == "Update":
            # Also tells the 30th step, for a test that waits for steps.
            body = ('\t\tstatic int steps = 0;\n\t\tif (++steps == 1) System::Log("hook Update");\n'
                    '\t\tif (steps == 30) System::Log("mission step 30");')
        lines.append("\t%s %s(%s)\n\t{\n%s\n\t}" % (result, name, params, body))
    lines.append("\tint GetMissionState()\n\t{\n\t\treturn Mission::GetCounter(\"Win\") > 0 ? MISSION_SUCCEEDED : "
                 "MISSION_RUNNING;\n\t}")
    lines.append("\tconst char* GetSuccessComment(Mission::MissionScoring* scoring)\n\t{\n"
                 "\t\tSystem::Log(\"hook GetSuccessComment\");\n\t\treturn \"SUPERV_RES01A\";\n\t}")
    lines.append("};")
    return "\n".join(lines) + "\n"


NO_HOOKS = """// A mission that defines no hook.
object MNone : MissionScript
{
};
"""

FAULTING = """// A mission whose timer hook faults: the game goes on with the defaults.
object MFault : MissionScript
{
\tvoid Start()
\t{
\t\tMission::StartSingleTimer("boom", 0.5f);
\t}
\tvoid OnTimer(const char* name, float timeout)
\t{
\t\tint* nowhere = 0;
\t\t*nowhere = 1;
\t}
};
"""

SYNTAX_ERROR = """// A mission that does not compile.
object MBroken : MissionScript
{
\tvoid Start()
\t{
\t\tint x = ;
\t}
};
"""

COMMAND_A = """// The first command named "TestCommand".
object TestCommand : CommandScript
{
\tTestCommand()
\t{
\t\tSetValidTargets(ACTOR_FLOOR | ACTOR_OBJECT);
\t\tSetRestrictions(RESTRICT_USABLE);
\t}
\tbool CheckTarget(GameObject* caller, Actor* target, int child)
\t{
\t\treturn true;
\t}
\tvoid PushActions(GameObject* caller, Actor* target, int child)
\t{
\t\tSystem::Log("first TestCommand for %s", caller->GetName());
\t}
};
"""

COMMAND_B = """// A second command named "TestCommand": it shadows the first while it runs.
object TestCommand : CommandScript
{
\tTestCommand()
\t{
\t\tSetValidTargets(ACTOR_FLOOR);
\t}
\tbool CheckTarget(GameObject* caller, Actor* target, int child)
\t{
\t\treturn true;
\t}
\tvoid PushActions(GameObject* caller, Actor* target, int child)
\t{
\t\tSystem::Log("second TestCommand for %s", caller->GetName());
\t}
};
"""

# The vehicles' command that their prototypes name: the transporters of the small map make their models in a game,
# which takes the prototype's commands.
COMMAND_DRIVE = """// The vehicles' "Drive".
object Drive : CommandScript
{
\tDrive()
\t{
\t\tSetValidTargets(ACTOR_FLOOR);
\t}
\tbool CheckTarget(GameObject* caller, Actor* target, int child)
\t{
\t\treturn true;
\t}
\tvoid PushActions(GameObject* caller, Actor* target, int child)
\t{
\t\tSystem::Log("Drive for %s", caller->GetName());
\t}
};
"""


# The campaign missions a bundled unit lists: a campaign mission takes the variant listed for its own
# number (0 stands for no campaign mission), so each mission of "campaign.xml" is listed.
CAMPAIGN_MISSIONS = "0 1 2 3"

UNIT_STRETCHER = """<?xml version="1.0" ?>
<unit id="STRETCHER" prototype="mod:Prototypes/Objects/Equipment/stretcher.z4p" />
"""

# The firefighter's level 2 (the diver) is a campaign upgrade; free play, which orders every unit at
# its top level, sends firefighters who fight fires.
UNIT_FIREFIGHTER = """<?xml version="1.0" ?>
<unit id="FIREFIGHTER">
	<campaign>
		<missions value="%s">
			<prototype name="mod:Prototypes/Persons/Fire Department/firefighter.z4p" alternative="" />
			<prototypes>
				<prototype name="mod:Prototypes/Persons/Fire Department/diver.z4p" alternative="" level="2" />
			</prototypes>
			<price value="100" />
			<space value="1" />
		</missions>
	</campaign>
	<freeplay>
		<missions value="22">
			<prototype name="mod:Prototypes/Persons/Fire Department/firefighter.z4p" alternative="" />
			<price value="100" />
			<space value="1" />
		</missions>
	</freeplay>
</unit>
"""


# The ambulance's crew: a doctor who treats and the stretcher team who carry the patient in.
UNIT_PERSON = """<?xml version="1.0" ?>
<unit id="%(id)s">
	<campaign>
		<missions value="%(missions)s">
			<prototype name="%(prototype)s" alternative="" />
			<price value="%(price)d" />
			<space value="1" />
		</missions>
	</campaign>
	<freeplay>
		<missions value="22">
			<prototype name="%(prototype)s" alternative="" />
			<price value="%(price)d" />
			<space value="1" />
		</missions>
	</freeplay>
</unit>
"""

UNIT_PERSONNEL = [
    ("Ambulance/Doctor", "DOCTOR", "mod:Prototypes/Persons/Ambulance/doctor.z4p", 150),
    ("Ambulance/Paramedics", "PARAMEDICS", "mod:Prototypes/Persons/Ambulance/paramedics.z4p", 150),
]


def vehicle_unit(unit_id, prototype, price, speed, crew, equipment, loadspace=0):
    block = ['\t\t<missions value="%s">' % "%s",
             '\t\t\t<prototype name="%s" alternative="" />' % prototype,
             '\t\t\t<price value="%d" />' % price, '\t\t\t<space value="%d" />' % sum(c[1] for c in crew),
             '\t\t\t<loadspace value="%d" />' % loadspace, '\t\t\t<speed value="%d" />' % speed,
             # Ordered straight to the base and to a point of the map.
             '\t\t\t<sendmode value="3" />', '\t\t\t<personnel>']
    block += ['\t\t\t\t<unit id="%s"><defaultcount value="%d" /></unit>' % c for c in crew]
    block += ['\t\t\t</personnel>', '\t\t\t<equipment>']
    block += ['\t\t\t\t<unit id="%s" />' % e for e in equipment]
    block += ['\t\t\t</equipment>', '\t\t</missions>']
    text = "\n".join(block)
    return ('<?xml version="1.0" ?>\n<unit id="%s">\n\t<campaign>\n%s\n\t</campaign>\n\t<freeplay>\n%s\n'
            '\t</freeplay>\n</unit>\n') % (unit_id, text % CAMPAIGN_MISSIONS, text % "22")


UNIT_VEHICLES = [
    ("Fire Department/FireEngine", "FIRE ENGINE", "mod:Prototypes/Vehicles/Fire Department/fireengine.z4p", 500, 90,
     [("FIREFIGHTER", 2)], ["STRETCHER"], 0),
    ("Fire Department/Ladder", "TURNTABLE LADDER", "mod:Prototypes/Vehicles/Fire Department/dlk.z4p", 700, 135,
     [("FIREFIGHTER", 2)], [], 0),
    ("Ambulance/Ambulance", "AMBULANCE", "mod:Prototypes/Vehicles/Ambulance/rtw.z4p", 400, 135,
     [("DOCTOR", 1), ("PARAMEDICS", 1)], ["STRETCHER"], 1),
    # The vehicles the transporters carry: an unload makes the unit's vehicle ("FMB", "RL").
    ("Fire Department/FMB", "FMB", "mod:Prototypes/Vehicles/Fire Department/fmb.z4p", 600, 90,
     [("FIREFIGHTER", 2)], [], 0),
    ("TEC/RL", "RL", "mod:Prototypes/Vehicles/TEC/rl.z4p", 500, 45, [], [], 0),
]


# The fire extinguishers its crew takes out (OF_HAS_FIRE_EXTINGUISHER).
FIRE_ENGINE_FLAGS = 65536


def fire_engine():
    root = world.prototype("Fire Engine", "mod:Models/Vehicles/Fire Department/fireengine.v3o", placement=4,
                           terrain=("Road", "Road", "Road"), terrain_class=1, flags=FIRE_ENGINE_FLAGS)
    world.base_children(root, commands=unit_commands.vehicle_commands(8))
    root.attrs += [("Sound", 1), ("Gender", 1), ("TaskType", 8), ("Material", "Car"), ("Driver", ""),
                   ("ResistanceShot", world.F(0.5)), ("NumPassengers", 2), ("NumTransports", 0),
                   ("SmokeLevelDuration", world.F(2.0))]
    vehicles.add_wheels(root, 440, 180)
    world.add_doors(root, world.unit_doors())
    return root


def write_units():
    units = os.path.join(BASE, "Units")
    fx.write(os.path.join(units, "Equipment", "Stretcher", "unit.xml"), UNIT_STRETCHER.encode("utf-8"))
    fx.write(os.path.join(units, "Personnel", "Fire Department", "Firefighter", "unit.xml"),
             (UNIT_FIREFIGHTER % CAMPAIGN_MISSIONS).encode("utf-8"))
    for folder, unit_id, prototype, price in UNIT_PERSONNEL:
        fx.write(os.path.join(units, "Personnel", *folder.split("/"), "unit.xml"),
                 (UNIT_PERSON % {"id": unit_id, "missions": CAMPAIGN_MISSIONS, "prototype": prototype,
                                 "price": price}).encode("utf-8"))
    for folder, unit_id, prototype, price, speed, crew, equipment, loadspace in UNIT_VEHICLES:
        fx.write(os.path.join(units, "Vehicles", *folder.split("/"), "unit.xml"),
                 vehicle_unit(unit_id, prototype, price, speed, crew, equipment, loadspace).encode("utf-8"))
    world.write("Prototypes/Vehicles/Fire Department/fireengine.z4p", world.xml_document(fire_engine()))


# The voice grid's column letters A to Z: a white 3 x 5 glyph on a clear 8 x 16 ground, as the
# digits of data_make_world.py.
LETTERS = ["010101111101101", "110101110101110", "011100100100011", "110101101101110", "111100110100111",
           "111100110100100", "011100101101011", "101101111101101", "111010010010111", "001001001101010",
           "101101110101101", "100100100100111", "101111111101101", "110101101101101", "010101101101010",
           "110101110100100", "010101101110011", "110101110101101", "011100010001110", "111010010010010",
           "101101101101111", "101101101101010", "101101111111101", "101101010101101", "101101010010010",
           "111001010100111"]


def letter(pattern):
    return fx.dds_rgba32(8, 16, lambda x, y: (
        255, 255, 255, 255 if 1 <= x <= 6 and 3 <= y <= 12 and pattern[(y - 3) // 2 * 3 + (x - 1) // 2] == "1" else 0))


# ---------------------------------------------------------------- voice control
# The recogniser's grammars: the command sentences ("Specs/voicecommands.gram") and a loop of
# everyday words ("Specs/voiceother.gram") that an utterance of other words matches better.
# The command words must agree with Game/voicewords.cpp.

VOICE_NUMBERS = """<unit> = one | two | three | four | five | six | seven | eight | nine;
<digit> = zero | <unit>;
<teen> = ten | eleven | twelve | thirteen | fourteen | fifteen | sixteen | seventeen | eighteen | nineteen;
<tens> = twenty | thirty | forty | fifty | sixty | seventy | eighty | ninety;
<number> = <digit> | <teen> | <tens> [<unit>];
<letter> = alpha | bravo | charlie | delta | echo | foxtrot | golf | hotel | india | juliet | kilo | lima | mike
  | november | oscar | papa | quebec | romeo | sierra | tango | uniform | victor | whiskey | x-ray | yankee | zulu;
"""

VOICE_COMMANDS = ("#JSGF V1.0;\ngrammar voicecommands;\n" + VOICE_NUMBERS + """public <command> = <number> select | select <number> | go home | empty car | release
  | switch to (fire | police | ambulance | technical) | close lists
  | vehicle <number> | send | send to | send to <number> | send to grid <letter> <number> | grid <letter> <number>
  | location <number> | person <number> | add person | remove person | add vehicle | remove vehicle
  | briefing | objectives | map | tips | quest | main menu
  | camera | camera <number> | camera store <number> | camera delete <number>;
""")

VOICE_OTHER_WORDS = (
    "the a is it and of you what how are we have this that please good morning nice today bring me where "
    "time day night very well thank yes no water house street people lunch later think about something else "
    "really maybe could would should can will just like know want need make take look come get give find tell "
    "ask work call try leave feel seem keep begin help talk turn start show hear play run live believe hold "
    "happen write sit stand lose pay meet include continue learn change lead understand watch follow stop "
    "create speak read spend grow open walk win offer remember love consider appear buy wait serve die build "
    "stay fall cut reach kill raise pass sell decide return explain hope develop carry break receive agree "
    "support hit produce eat cover catch draw choose friend mother father school book table chair door dog cat "
    "tree garden city country money year week month evening music movie game phone computer paper letter "
    "picture child children man woman boy girl family my your his her our their").split()

VOICE_OTHER = ("#JSGF V1.0;\ngrammar voiceother;\n<other> = " + " | ".join(VOICE_OTHER_WORDS) +
               ";\npublic <utterance> = <other>+;\n")

# The spoken fixtures of tests/Game/data/voice: a sentence per file, named by its words.
VOICE_FIXTURES = [
    "two select", "select three", "twelve select", "send to one", "send to grid charlie seven",
    "grid delta four", "go home", "empty car", "release", "switch to police", "switch to fire",
    "close lists", "vehicle five", "vehicle twenty seven", "send", "location twelve", "location three",
    "person three", "add person", "remove vehicle", "briefing", "objectives", "main menu", "camera two",
    "camera store two",
    # other words
    "the weather is really nice today", "my brother plays the guitar on sunday",
    "could you bring me a cup of coffee please", "hello there",
]


def voice_fixtures():
    """Speaks the fixtures with espeak-ng at 16 kHz (sox resamples); kept as they are without the tools."""
    import subprocess
    import tempfile
    if shutil.which("espeak-ng") is None or shutil.which("sox") is None:
        print("espeak-ng or sox missing: the voice fixtures stay as they are")
        return
    folder = os.path.join(FIXTURES, "voice")
    os.makedirs(folder, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        spoken = os.path.join(tmp, "spoken.wav")
        for sentence in VOICE_FIXTURES:
            target = os.path.join(folder, sentence.replace(" ", "_") + ".wav")
            subprocess.run(["espeak-ng", "-v", "en-us", "-s", "140", "-w", spoken, sentence], check=True)
            # -D: no dither, so that every run writes the same samples.
            subprocess.run(["sox", "-D", spoken, "-r", "16000", "-c", "1", "-b", "16", target], check=True)


# ---------------------------------------------------------------- recording fixture
# "m_record": the small map's ground with two named boxes, and a mission that tells its 30th,
# 130th and 260th step: a program test records the 100 steps between the first two and plays
# them back before the third.

RECORD_MISSION = """// Tells the steps between which a recording runs.
object MRecord : MissionScript
{
\tvoid Update()
\t{
\t\tstatic int steps = 0;
\t\t++steps;
\t\tif (steps == 30) System::Log("mission step 30");
\t\tif (steps == 130) System::Log("mission step 130");
\t\tif (steps == 260) System::Log("mission step 260");
\t}
};
"""


def record_map():
    import data_make_maps as maps
    boxes = [maps.generic_object(2, 1, 0, "Misc", maps.BOX, (-300.0, 0.0, 0.0), (50, 50), 100, 3, 257, name="Box1"),
             maps.generic_object(2, 2, 0, "Misc", maps.BOX, (300.0, 0.0, 0.0), (50, 50), 100, 3, 257, name="Box2")]
    cameras = [("start", (0.0, -1500.0, 900.0), (0.0, 40.0, 0.0))]
    return maps.map_file(maps.scene_block("mod:/maps/tiny.zft", 3, boxes, [maps.BOX], cameras))



# The voice control's replies as short tones, each of its own pitch: the error sound, the speech
# samples by number (both spellings, "speech7" and "speech07") and the call for a voice number
# that no vehicle carries.
def reply_tone(number):
    import math
    import data_make_audio as audio
    rate = 11025
    pitch = 300.0 + 7.0 * number
    count = rate // 20
    samples = [0.3 * math.sin(2.0 * math.pi * pitch * i / rate) * min(1.0, (count - i) / 100.0) for i in range(count)]
    return audio.wav_bytes(samples, rate=rate)


def reply_samples():
    # The sound data's folders are spelt "Audio/fx/voices"; the game's names resolve to them.
    speech = os.path.join(BASE, "Audio", "fx", "voices", "Speech")
    for number in range(1, 231):
        fx.write(os.path.join(speech, "speech%d.wav" % number), reply_tone(number))
    for number in range(1, 29):
        fx.write(os.path.join(speech, "speech%02d.wav" % number), reply_tone(number))
    fx.write(os.path.join(speech, "Woman", "call161.wav"), reply_tone(161))
    fx.write(os.path.join(BASE, "Audio", "fx", "misc", "error.wav"), reply_tone(0))


def main():
    write_units()
    for index, pattern in enumerate(LETTERS):
        fx.write(os.path.join(BASE, "Textures", "letter%d.dds" % (index + 1)), letter(pattern))
    fx.write(os.path.join(BASE, "Textures", "black.dds"), black())
    fx.write(os.path.join(BASE, "Textures", "Buffer", "supervisor.dds"), supervisor_target())
    fx.write(os.path.join(BASE, "Textures", "Particles", "ring.dds"), ring())
    fx.write(os.path.join(BASE, "UI", "Game", "Icons", "Commands", "missing.dds"), missing_icon())
    fx.write(os.path.join(BASE, "Emitters", "unitmove.xml"), move_marker(120, 220, 120))
    fx.write(os.path.join(BASE, "Emitters", "unitmove_b.xml"), move_marker(120, 160, 255))
    fx.write(os.path.join(BASE, "Scripts", "Game", "Mission", "empty.script"), EMPTY_MISSION)
    fx.write(os.path.join(BASE, "Specs", "strings_game.xml"), strings_file(1))
    fx.write(os.path.join(BASE, "Specs", "keys.xml"), keys_file())
    fx.write(os.path.join(BASE, "Specs", "campaign.xml"), CAMPAIGN.encode("utf-8"))
    fx.write(os.path.join(BASE, "Specs", "awards.xml"), AWARDS.encode("utf-8"))
    fx.write(os.path.join(BASE, "UI", "Game", "Awards", "special.dds"), special_award())
    fx.write(os.path.join(BASE, "Specs", "voicecommands.gram"), VOICE_COMMANDS.encode("utf-8"))
    fx.write(os.path.join(BASE, "Specs", "voiceother.gram"), VOICE_OTHER.encode("utf-8"))
    reply_samples()
    cursors = os.path.join(BASE, "UI", "Game", "Icons", "cursor")
    for name, (dx, dy) in DIRECTION_CURSORS:
        fx.write(os.path.join(cursors, "cursor_direction_%s01.dds" % name), direction_cursor(dx, dy))
    fx.write(os.path.join(cursors, "default.dds"), default_cursor())
    fx.write(os.path.join(cursors, "cursor_selectionsingle01.dds"), selection_cursor(False))
    fx.write(os.path.join(cursors, "cursor_selectiongroup01.dds"), selection_cursor(True))
    fx.write(os.path.join(cursors, "sendto.dds"), send_to_cursor())
    fx.write(os.path.join(LANG, "de", "Specs", "strings_game.xml"), strings_file(2))

    missions = os.path.join(FIXTURES, "scripts", "game", "mission")
    fx.write(os.path.join(missions, "m_test.script"), all_hooks_mission())
    fx.write(os.path.join(missions, "m_nohooks.script"), NO_HOOKS)
    fx.write(os.path.join(missions, "m_fault.script"), FAULTING)
    fx.write(os.path.join(missions, "m_broken.script"), SYNTAX_ERROR)
    commands = os.path.join(FIXTURES, "scripts", "game", "command")
    fx.write(os.path.join(commands, "testcommand.script"), COMMAND_A)
    fx.write(os.path.join(commands, "testcommand2.script"), COMMAND_B)
    fx.write(os.path.join(commands, "drive.script"), COMMAND_DRIVE)
    fx.write(os.path.join(FIXTURES, "Specs", "campaign.xml"), FIXTURE_CAMPAIGN.encode("utf-8"))
    maps = os.path.join(FIXTURES, "Maps")
    os.makedirs(maps, exist_ok=True)
    shutil.copyfile(os.path.join(BASE, "Maps", "tiny.z4m"), os.path.join(maps, "m_test.z4m"))
    fx.write(os.path.join(missions, "m_record.script"), RECORD_MISSION)
    fx.write(os.path.join(maps, "m_record.z4m"), record_map())
    voice_fixtures()


if __name__ == "__main__":
    main()
