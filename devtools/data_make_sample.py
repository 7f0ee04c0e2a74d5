#!/usr/bin/env python3
"""Writes the unit commands and the sample mission under data/base, and the sample's line files
under tests/Game/lines.

data/base: the command scripts "MoveTo", "FlyTo", "GoHome", "EmptyCar", and the ambulance crew's "Heal",
"Treat" and "Pickup"
("Scripts/Game/Command/*.script") with their icons in four states
("UI/Game/Icons/Commands/<name>_<state>.dds") and their cursors ("UI/Game/Icons/cursor/<name>.dds"), drawn by
icon_art.py;
the sample mission "m_sample" ("Scripts/Game/Mission/m_sample.script"), its map
("Maps/m_sample.z4m", with its floor texture "Maps/m_sample.zft" and its minimap "Maps/m_sample.dds"),
its texts in English and German ("Specs/strings_sample.xml", listed by data_make_defaults.py's
metastrings), its hint sound ("Audio/fx/misc/sample_hint.wav") and its briefing voice
("Audio/fx/voices/Mission/ID_01.wav") as short tones; the picture of its award ("UI/Game/Awards/fire.dds"). The campaign entry and the award of the
mission are data_make_game.py's (campaign.xml and awards.xml).

tests/Game/lines: the console lines of the sample mission, one step a line: the text the program's
output must show first, a tab, and the line typed then ("m_sample_win.txt", "m_sample_lose.txt",
"m_sample_time.txt" at 20 times the speed, and "m_sample_countdown.txt", the countdown shortened to 3 s).

Everything comes out the same on every run; run from anywhere: python3 devtools/data_make_sample.py
(data_make_game.py and data_make_defaults.py before it; it rewrites the Specs key at its end).
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))
BASE = os.path.join(ROOT, "data", "base")
LANG = os.path.join(ROOT, "data", "lang")
LINES = os.path.join(ROOT, "tests", "Game", "lines")
sys.path.insert(0, HERE)
import engine_make_fixtures as fx  # noqa: E402  (pictures)
import icon_art  # noqa: E402  (the commands' icons and cursors)
import medal_art  # noqa: E402  (the award's medal)
import data_make_maps as maps  # noqa: E402  (map blocks)
import data_make_audio as audio  # noqa: E402  (wave files)
import xmlkey  # noqa: E402

# ---------------------------------------------------------------- texts

STRINGS = [
    # id, English, German
    ("ID_01", "Sample mission: the yard", "Beispielmission: der Hof"),
    ("M01_TIPS", "Send the fire engine to location 1, then let its crew out.",
     "Schicken Sie das Löschfahrzeug zu Ort 1 und lassen Sie dann die Besatzung aussteigen."),
    ("M_SAMPLE_OBJ_ENGINE", "Bring the fire engine into the yard.", "Bringen Sie das Löschfahrzeug in den Hof."),
    ("M_SAMPLE_OBJ_CREW", "Bring both firefighters into the yard.", "Bringen Sie beide Feuerwehrleute in den Hof."),
    ("M_SAMPLE_OBJ_HOME", "Send the fire engine home.", "Schicken Sie das Löschfahrzeug nach Hause."),
    ("M_SAMPLE_HINT", "The yard is location 1. Keep away from location 2.",
     "Der Hof ist Ort 1. Halten Sie sich von Ort 2 fern."),
    ("M_SAMPLE_FAIL_TIME", "The time ran out.", "Die Zeit ist abgelaufen."),
    ("M_SAMPLE_FAIL_DANGER", "The fire engine drove into the danger zone.",
     "Das Löschfahrzeug ist in die Gefahrenzone gefahren."),
    ("M_SAMPLE_FAIL_CREW", "A firefighter died.", "Ein Feuerwehrmann ist gestorben."),
    ("M_SAMPLE_FAIL_ENGINE", "The fire engine was destroyed.", "Das Löschfahrzeug wurde zerstört."),
    ("M_SAMPLE_SUCCESS", "The yard is secured.", "Der Hof ist gesichert."),
    ("ID_AWARD_FIRE", "Fire brigade award", "Feuerwehr-Auszeichnung"),
    # The unit commands' names: their buttons' tooltips and the info bar's hint over a target.
    ("MoveTo", "Move here", "Hierhin bewegen"),
    ("FlyTo", "Fly here", "Hierhin fliegen"),
    ("GoHome", "Send home", "Nach Hause schicken"),
    ("EmptyCar", "Let the crew out", "Besatzung aussteigen lassen"),
    ("Heal", "Treat until healed", "Bis zur Heilung behandeln"),
    ("Treat", "Stabilise", "Stabilisieren"),
    ("Pickup", "Pick up or load", "Aufnehmen oder einladen"),
]


def xml_escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")


def strings_file(column, rows=None):
    """The string table of one language column (1 English, 2 German) of the rows (default: the sample's)."""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<strings version="1">']
    for row in STRINGS if rows is None else rows:
        lines.append('    <string name="%s">%s</string>' % (row[0], xml_escape(row[column])))
    lines.append("</strings>")
    return ("\n".join(lines) + "\n").encode("utf-8")


# ---------------------------------------------------------------- the unit commands

# The moves into, out of and between open houses: the move command's, shared with data_make_commands.py's
# "EnterHouse".
HOUSE_MOVES = """// Pushes the moves of a house move result: out of the house the caller is in, to the
// entrance of the house it goes into and in; false when the result is no house move.
bool PushHouseMoves(GameObject* Caller, MoveResult& result)
{
\tif (result.Mode == MOVE_INTO_HOUSE)
\t{
\t\tCaller->PushActionMove(ACTION_NEWLIST, result.Target);
\t\tCaller->PushActionEnterHouse(ACTION_APPEND, &result.EnterHouse);
\t\treturn true;
\t}
\tif (result.Mode == MOVE_HOUSE_TO_HOUSE)
\t{
\t\tCaller->PushActionLeaveHouse(ACTION_NEWLIST, &result.LeaveHouse);
\t\tCaller->PushActionMove(ACTION_APPEND, result.Intermediate2);
\t\tCaller->PushActionEnterHouse(ACTION_APPEND, &result.EnterHouse);
\t\treturn true;
\t}
\tif (result.Mode == MOVE_HOUSE_TO_POSITION)
\t{
\t\tCaller->PushActionLeaveHouse(ACTION_NEWLIST, &result.LeaveHouse);
\t\tCaller->PushActionMove(ACTION_APPEND, result.Target);
\t\treturn true;
\t}
\treturn false;
}

"""

MOVE_TO = HOUSE_MOVES + """// MoveTo: a unit goes to the clicked point (into or out of a house on the way).
object MoveTo : CommandScript
{
\tMoveTo()
\t{
\t\tSetIcon("MoveTo");
\t\tSetCursor("MoveTo");
\t\tSetValidTargets(ACTOR_FLOOR | ACTOR_OBJECT | ACTOR_OPEN_HOUSE);
\t\tSetPossibleCallers(ACTOR_PERSON | ACTOR_VEHICLE);
\t\tSetDeselectCaller(false);
\t\tSetPriority(200);
\t}
\tbool CheckTarget(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\tMoveResult result = Commands::CheckMoveConditions(Caller, Target, ChildID);
\t\treturn result.Mode != MOVE_ABORT;
\t}
\tvoid PushActions(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\tMoveResult result = Commands::CheckMoveConditions(Caller, Target, ChildID);
\t\tif (result.Mode == MOVE_ABORT || PushHouseMoves(Caller, result)) return;
\t\tCaller->PushActionMove(ACTION_NEWLIST, result.Target);
\t}
};
"""

FLY_TO = """// FlyTo: a helicopter flies to the clicked point and stays in the air.
object FlyTo : CommandScript
{
\tFlyTo()
\t{
\t\tSetIcon("FlyTo");
\t\tSetCursor("FlyTo");
\t\tSetValidTargets(ACTOR_FLOOR | ACTOR_OBJECT | ACTOR_HOUSE);
\t\tSetPossibleCallers(ACTOR_VEHICLE);
\t\tSetDeselectCaller(false);
\t\tSetPriority(200);
\t}
\tbool CheckTarget(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\treturn Caller != 0 && Caller->IsValid();
\t}
\tvoid PushActions(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\tMoveResult result = Commands::CheckMoveConditions(Caller, Target, ChildID);
\t\tCaller->PushActionFlyTo(ACTION_NEWLIST, result.Target, false, -1.0f);
\t}
};
"""

GO_HOME = """// GoHome: a vehicle drives (or flies) off the map through its exit.
object GoHome : CommandScript
{
\tGoHome()
\t{
\t\tSetIcon("GoHome");
\t\tSetCursor("GoHome");
\t\tSetValidTargets(ACTOR_VEHICLE);
\t\tSetPossibleCallers(ACTOR_VEHICLE);
\t\tSetPriority(100);
\t}
\tbool CheckTarget(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\treturn Caller != 0 && Caller->IsValid() && Target != 0 && Target->GetID() == Caller->GetID();
\t}
\tvoid PushActions(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\tCaller->PushActionReturnToBase(ACTION_NEWLIST);
\t}
};
"""

EMPTY_CAR = """// EmptyCar: every passenger of the vehicle gets out.
object EmptyCar : CommandScript
{
\tEmptyCar()
\t{
\t\tSetIcon("EmptyCar");
\t\tSetCursor("EmptyCar");
\t\tSetValidTargets(ACTOR_VEHICLE);
\t\tSetPossibleCallers(ACTOR_VEHICLE);
\t\tSetPriority(100);
\t}
\tbool CheckTarget(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\tif (Caller == 0 || !Caller->IsValid() || Target == 0 || Target->GetID() != Caller->GetID()) return false;
\t\tVehicle v(Caller);
\t\treturn v.GetNumPassengers() > 0;
\t}
\tvoid PushActions(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\tVehicle v(Caller);
\t\tPersonList passengers = v.GetPassengers();
\t\tfor (int i = 0; i < passengers.GetNumPersons(); i++)
\t\t\tpassengers.GetPerson(i)->PushActionLeaveCar(ACTION_NEWLIST, &v);
\t}
};
"""

# The doctor's two treatments: "Heal" until the patient's life is full, "Treat" only to stop it draining.
TREATMENT = """// %(name)s: a doctor %(what)s.
object %(name)s : CommandScript
{
\t%(name)s()
\t{
\t\tSetIcon("%(name)s");
\t\tSetCursor("%(name)s");
\t\tSetValidTargets(ACTOR_PERSON);
\t\tSetPossibleCallers(ACTOR_PERSON);
\t\tSetPriority(%(priority)d);
\t}
\tbool CheckTarget(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\tif (Caller == 0 || !Caller->IsValid() || Target == 0 || Target->GetID() == Caller->GetID()) return false;
\t\tPerson p(Target);
\t\treturn p.IsValid() && p.IsInjured() && !p.IsDead() && !p.IsCarried();
\t}
\tvoid PushActions(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\tif (GoesIntoHouse(Caller, Target))
\t\t\tCaller->PushActionMove(ACTION_APPEND, Target, TARGET_TREATMENT);
\t\telse
\t\t\tCaller->PushActionMove(ACTION_NEWLIST, Target, TARGET_TREATMENT);
\t\tCaller->PushActionTurnTo(ACTION_APPEND, Target);
\t\tCaller->PushActionHeal(ACTION_APPEND, Target, %(stabilize)s);
\t}
};
"""

# Shared by the crew's commands: a person inside an open house is reached through its entrance.
INTO_HOUSE = """// The caller walks to the entrance of the open house the target person is in, and enters it.
bool GoesIntoHouse(GameObject* Caller, Actor* Target)
{
\tPerson p(Target);
\tPerson me(Caller);
\tint house = p.GetEnteredHouseID();
\tif (house == -1 || me.GetEnteredHouseID() == house) return false;
\tCaller->PushActionMove(ACTION_NEWLIST, house, TARGET_ENTRANCEDOOR);
\tCaller->PushActionEnterHouse(ACTION_APPEND, house);
\treturn true;
}

"""
TREATMENT = INTO_HOUSE + TREATMENT
HEAL = TREATMENT % {"name": "Heal", "what": "treats an injured person until his life is full", "priority": 300,
                    "stabilize": "false"}
TREAT = TREATMENT % {"name": "Treat", "what": "keeps an injured person's life from draining away", "priority": 290,
                     "stabilize": "true"}

PICKUP = """// Pickup: the stretcher team lifts an injured person, or carries the one on the stretcher into a vehicle
// with room for him.
object Pickup : CommandScript
{
\tPickup()
\t{
\t\tSetIcon("Pickup");
\t\tSetCursor("Pickup");
\t\tSetValidTargets(ACTOR_PERSON | ACTOR_VEHICLE);
\t\tSetPossibleCallers(ACTOR_PERSON);
\t\tSetPriority(300);
\t}
\tbool CheckTarget(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\tif (Caller == 0 || !Caller->IsValid() || Target == 0 || Target->GetID() == Caller->GetID()) return false;
\t\tPerson team(Caller);
\t\tif (Target->GetType() == ACTOR_VEHICLE)
\t\t{
\t\t\tVehicle v(Target);
\t\t\treturn team.IsCarryingPerson() && v.IsValid() && v.GetFreeTransports() > 0;
\t\t}
\t\tPerson p(Target);
\t\treturn !team.IsCarryingPerson() && p.IsValid() && p.IsInjured() && !p.IsCarried();
\t}
\tvoid PushActions(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\tif (Target->GetType() == ACTOR_VEHICLE)
\t\t{
\t\t\tCaller->PushActionMove(ACTION_NEWLIST, Target, TARGET_REARDOOR);
\t\t\tCaller->PushActionPutInCar(ACTION_APPEND, Target);
\t\t\treturn;
\t\t}
\t\tif (GoesIntoHouse(Caller, Target))
\t\t\tCaller->PushActionMove(ACTION_APPEND, Target, TARGET_ANY);
\t\telse
\t\t\tCaller->PushActionMove(ACTION_NEWLIST, Target, TARGET_ANY);
\t\tCaller->PushActionLift(ACTION_APPEND, Target);
\t}
};
"""
PICKUP = INTO_HOUSE + PICKUP

# The moves and the ambulance crew's commands; their icons and cursors are icon_art's.
COMMANDS = [("MoveTo", MOVE_TO), ("FlyTo", FLY_TO), ("GoHome", GO_HOME), ("EmptyCar", EMPTY_CAR), ("Heal", HEAL),
            ("Treat", TREAT), ("Pickup", PICKUP)]


def award_picture():
    """The fire award: the fire brigade's medal over the trophy window's panel."""
    return medal_art.award_picture("fire")


# ---------------------------------------------------------------- the map

# A straight road from west to east; the engine comes in at its west end and leaves at its east end.
# The yard (location 1) lies north of the road's middle, the danger zone (location 2) south of it.
ENTRY = (-2600.0, 0.0, 0.0)
EXIT = (2600.0, 0.0, 0.0)
YARD = (0.0, 900.0, 0.0)
DANGER = (0.0, -900.0, 0.0)
HOUSE_AT = (1500.0, 1300.0, 0.0)
SQUAD = 16 | 32   # the trigger's squad vehicles and squad persons
FIRE_ENGINE_TYPE = 8
HOUSE = "mod:Prototypes/Houses/Residential/house.z4p"
FLOOR = "mod:/maps/m_sample.zft"
EXTENT = 10000.0  # half the side of the map's outer boundary and of the minimap
# The game starts looking east along the road: the engine's entry below the middle of the view, the
# yard and the house beyond it.
START_CAMERA = ((ENTRY[0] - 1100.0, YARD[1] / 2.0, 2000.0), (0.0, 50.0, 0.0))
# The mission's scoring: (min, max, factor in percent) for injuries, deaths, burnt houses, burnt
# vehicles, burnt objects, time in minutes and money spent; no medal of the map's own.
SCORING = (0, 4, 20,  0, 2, 25,  0, 1, 15,  0, 2, 5,  0, 5, 5,  5, 30, 10,  0, 3000, 20)


def sample_scene():
    areas = {
        "triggers": [maps.trigger(2, "Yard", maps.square(-600.0, 500.0, 600.0, 1300.0), SQUAD),
                     maps.trigger(3, "Danger", maps.square(-600.0, -1300.0, 600.0, -500.0), 2 | 16)],
        "streets": [maps.street(4, "road", [(-3000.0, 0.0, 0.0), (0.0, 0.0, 0.0), (3000.0, 0.0, 0.0)],
                                [300.0, 300.0])],
    }
    # The road drawn on the ground after every other block.
    areas["decals"] = maps.yard_road_decals(5, -3000.0, 3000.0, 0.0)
    objects = [maps.generic_object(4, 1, 2, "Residential", HOUSE, HOUSE_AT, (400, 300), 700, 0, 257, name="house")]
    points = [maps.entry_exit_point(0, FIRE_ENGINE_TYPE, ENTRY, (1.0, 0.0, 0.0)),
              maps.entry_exit_point(1, 500, EXIT, (1.0, 0.0, 0.0))]
    cameras = [("start", (-1500.0, -1500.0, 1200.0), (0.0, 40.0, 0.0))]
    locations = [("yard", YARD, 1), ("danger", DANGER, 2)]
    # The map's outer boundary: the square the minimap shows, which the radar maps onto its picture;
    # the camera keeps the screen's corners inside it.
    return maps.scene_block(FLOOR, 5 + len(areas["decals"]), objects, [HOUSE], cameras, entry_exit_points=points, region=1, areas=areas,
                            voice_locations=locations, boundaries=(maps.square(-EXTENT, -EXTENT, EXTENT, EXTENT), ()),
                            scoring=SCORING, start_camera=START_CAMERA)


def minimap():
    """The map from above: grass, the road grey, the yard green, the danger zone red."""
    def at(x, y):
        wx, wy = (x - 63.5) / 64.0 * EXTENT, (63.5 - y) / 64.0 * EXTENT
        if abs(wx) <= 600.0 and 500.0 <= wy <= 1300.0:
            return (60, 170, 60, 255)
        if abs(wx) <= 600.0 and -1300.0 <= wy <= -500.0:
            return (190, 50, 40, 255)
        if abs(wx) <= 3000.0 and abs(wy) <= maps.YARD_ROAD_HALF:
            return (110, 110, 110, 255)
        if abs(wx) <= 3000.0 and abs(wy) <= maps.YARD_CORRIDOR_HALF:
            return (132, 124, 110, 255)
        return (112, 136, 80, 255)
    return fx.dds_rgba32(128, 128, at)


# ---------------------------------------------------------------- the mission

def mission_outcome(prefix, won_phase, reasons, success):
    """A mission script's ending: Fail (the first reason counts, none after the win), the state the
    game asks for, the failure's text by the reason's number (1, 2 ...) and the success comment."""
    cases = "".join('\t\t\tcase %d: return "%s";\n' % (i + 1, reason) for i, reason in enumerate(reasons))
    return ('\tvoid Fail(int reason)\n\t{\n\t\tif (mFail != 0 || mPhase == %d) return;\n\t\tmFail = reason;\n'
            '\t\tSystem::Log("%s: lost (%%s)", GetFailReason());\n\t}\n\n'
            '\tint GetMissionState()\n\t{\n\t\tif (mFail != 0) return MISSION_FAILED;\n'
            '\t\tif (mPhase == %d && Mission::AllObjectivesAccomplished()) return MISSION_SUCCEEDED;\n'
            '\t\treturn MISSION_RUNNING;\n\t}\n\n'
            '\tconst char* GetFailReason()\n\t{\n\t\tswitch (mFail)\n\t\t{\n%s\t\t}\n\t\treturn "Unknown";\n\t}\n\n'
            '\tconst char* GetSuccessComment(Mission::MissionScoring* scoring)\n\t{\n\t\treturn "%s";\n\t}\n'
            % (won_phase, prefix, won_phase, cases, success))


SAMPLE_OUTCOME = mission_outcome("m_sample", 5, ["M_SAMPLE_FAIL_TIME", "M_SAMPLE_FAIL_DANGER", "M_SAMPLE_FAIL_CREW",
                                                "M_SAMPLE_FAIL_ENGINE"], "M_SAMPLE_SUCCESS")

MISSION = """// The sample mission: the fire engine "Engine1" and its crew of two come in at the
// road's west end; it is won with the engine and both firefighters in the yard and the
// engine sent home afterwards, lost when the time runs out, the engine enters the danger
// zone, a firefighter dies or the engine is destroyed.
// Whether two names are equal.
bool SampleSame(const char* a, const char* b)
{
\tif (a == 0 || b == 0) return false;
\tint i = 0;
\twhile (a[i] != 0 && a[i] == b[i]) i++;
\treturn a[i] == b[i];
}

object MSample : MissionScript
{
\t// 0 opening, 1 playing, 2 engine in the yard, 3 crew in the yard, 4 sent home asked, 5 gone home
\tint mPhase;
\tint mFail;  // 0 none, 1 time, 2 danger, 3 crew, 4 engine
\tint mCrew0;
\tint mCrew1;
\tbool mCrewIn0;
\tbool mCrewIn1;
\tbool mLoaded;  // a saved game was read: the first step tells its state
\tVehicle mEngine;

\tMSample()
\t{
\t\tmPhase = 0;
\t\tmFail = 0;
\t\tmCrew0 = -1;
\t\tmCrew1 = -1;
\t\tmCrewIn0 = false;
\t\tmCrewIn1 = false;
\t\tmLoaded = false;
\t}

\tvoid Update()
\t{
\t\t// The engine counts once it stands in the yard: its crew cannot get out of a moving car.
\t\tif (mPhase == 1 && mFail == 0 && mEngine.IsValid() && mEngine.IsIdle() &&
\t\t    Game::IsInTrigger("Yard", mEngine.GetPosition()))
\t\t{
\t\t\tmPhase = 2;
\t\t\tMission::SetObjectiveAccomplished("M_SAMPLE_OBJ_ENGINE", true);
\t\t\tSystem::Log("m_sample: engine in the yard");
\t\t}
\t\tif (!mLoaded) return;
\t\tmLoaded = false;
\t\tLogState("loaded");
\t}

\tvoid Start()
\t{
\t\tMission::StartCutScene();
\t\tMission::ShowBlackBars();
\t\tMission::StartSingleTimer("opening", 4.0f);
\t\tMission::AddObjective("M_SAMPLE_OBJ_ENGINE");
\t\tMission::AddObjective("M_SAMPLE_OBJ_CREW");
\t\tMission::StartCountDown(240);
\t\tMission::PlayHint("M_SAMPLE_HINT", "mod:/Audio/fx/misc/sample_hint.wav");
\t\tmEngine = Game::CreateVehicle("mod:Prototypes/Vehicles/Fire Department/fireengine.z4p", "Engine1");
\t\tmEngine.SetPosition(Vector(%(entry_x).1ff, %(entry_y).1ff, 0.0f));
\t\tmEngine.AssignCommand("MoveTo");
\t\tmEngine.AssignCommand("GoHome");
\t\tmEngine.AssignCommand("EmptyCar");
\t\tfor (int i = 0; i < 2; i++)
\t\t{
\t\t\tPerson p = Game::CreatePerson("mod:Prototypes/Persons/Fire Department/firefighter.z4p",
\t\t\t                              i == 0 ? "Firefighter1" : "Firefighter2");
\t\t\tp.SetPosition(Vector(%(entry_x).1ff, %(entry_y).1ff, 0.0f));
\t\t\tp.AssignCommand("MoveTo");
\t\t\tmEngine.AddPassenger(p);
\t\t\tif (i == 0) mCrew0 = p.GetID(); else mCrew1 = p.GetID();
\t\t}
\t\tmPhase = 1;
\t\tSystem::Log("m_sample: engine on scene (crew %%d and %%d)", mCrew0, mCrew1);
\t}

\tvoid OnTimer(const char* name, float timeout)
\t{
\t\tif (SampleSame(name, "opening"))
\t\t{
\t\t\tMission::HideBlackBars();
\t\t\tMission::EndCutScene();
\t\t\tSystem::Log("m_sample: opening done");
\t\t}
\t\telse if (SampleSame(name, "home") && mPhase == 3)
\t\t{
\t\t\tmPhase = 4;
\t\t\tMission::AddObjective("M_SAMPLE_OBJ_HOME");
\t\t\tSystem::Log("m_sample: send the engine home");
\t\t}
\t}

\tvoid OnTrigger(const char* name, Actor* actor)
\t{
\t\tif (actor == 0 || mFail != 0) return;
\t\tconst int id = actor->GetID();
\t\tif (SampleSame(name, "Danger"))
\t\t{
\t\t\tif (id == mEngine.GetID()) Fail(2);
\t\t\treturn;
\t\t}
\t\tif (!SampleSame(name, "Yard")) return;
\t\tif (mPhase == 1 && id == mEngine.GetID()) return;  // counted by Update once it stands
\t\tif (mPhase != 2) return;
\t\tPerson p(actor);
\t\tif (!p.IsValid() || p.GetEnteredCarID() != -1) return;
\t\tif (id == mCrew0) mCrewIn0 = true;
\t\tif (id == mCrew1) mCrewIn1 = true;
\t\tif (mCrewIn0 && mCrewIn1)
\t\t{
\t\t\tmPhase = 3;
\t\t\tMission::SetObjectiveAccomplished("M_SAMPLE_OBJ_CREW", true);
\t\t\tMission::StartSingleTimer("home", 10.0f);
\t\t\tSystem::Log("m_sample: crew in the yard");
\t\t}
\t}

\tvoid OnMissionLeft(GameObject* o)
\t{
\t\tif (o == 0 || o->GetID() != mEngine.GetID() || mFail != 0) return;
\t\tif (mPhase == 4)
\t\t{
\t\t\tmPhase = 5;
\t\t\tMission::SetObjectiveAccomplished("M_SAMPLE_OBJ_HOME", true);
\t\t\tSystem::Log("m_sample: engine gone home");
\t\t}
\t}

\tvoid OnCountDownEnded()
\t{
\t\tif (mPhase < 5) Fail(1);
\t}

\tvoid OnPersonKilled(Person* p)
\t{
\t\tif (p != 0 && (p->GetID() == mCrew0 || p->GetID() == mCrew1)) Fail(3);
\t}

\tvoid OnVehicleDestroyed(Vehicle* v)
\t{
\t\tif (v != 0 && v->GetID() == mEngine.GetID()) Fail(4);
\t}

%(outcome)s
\tvoid LogState(const char* what)
\t{
\t\tSystem::Log("m_sample: %%s phase %%d, objectives %%d of %%d, countdown %%d, crew %%d %%d", what, mPhase,
\t\t            Mission::GetNumObjectivesAccomplished(),
\t\t            Mission::GetNumObjectivesAccomplished() + Mission::GetNumObjectivesNotAccomplished(),
\t\t            Mission::GetCountDownSeconds(), mCrewIn0 ? 1 : 0, mCrewIn1 ? 1 : 0);
\t}

\tbool SerializeTo(ScriptSerializer* s)
\t{
\t\ts->Write(mPhase);
\t\ts->Write(mFail);
\t\ts->Write(mCrew0);
\t\ts->Write(mCrew1);
\t\ts->Write(mCrewIn0);
\t\ts->Write(mCrewIn1);
\t\ts->Write(mEngine);
\t\tLogState("saved");
\t\treturn true;
\t}

\tbool SerializeFrom(ScriptSerializer* s)
\t{
\t\tint phase = 0, fail = 0, crew0 = -1, crew1 = -1;
\t\tbool in0 = false, in1 = false;
\t\tVehicle engine;
\t\tif (!s->Read(phase) || !s->Read(fail) || !s->Read(crew0) || !s->Read(crew1) || !s->Read(in0) ||
\t\t    !s->Read(in1) || !s->Read(engine) || phase < 0 || phase > 5 || fail < 0 || fail > 4)
\t\t{
\t\t\tSystem::Log("?m_sample: the saved state is damaged; the mission goes on as it was");
\t\t\treturn false;
\t\t}
\t\tmPhase = phase;
\t\tmFail = fail;
\t\tmCrew0 = crew0;
\t\tmCrew1 = crew1;
\t\tmCrewIn0 = in0;
\t\tmCrewIn1 = in1;
\t\tmEngine = engine;
\t\t// The objectives and the countdown come back after the script's part.
\t\tmLoaded = true;
\t\treturn true;
\t}
};
""" % {"outcome": SAMPLE_OUTCOME, "entry_x": ENTRY[0], "entry_y": ENTRY[1]}


# ---------------------------------------------------------------- sounds

def tone(pitch, seconds):
    rate = 11025
    count = int(rate * seconds)
    samples = [0.3 * math.sin(2.0 * math.pi * pitch * i / rate) * min(1.0, (count - i) / 100.0) for i in range(count)]
    return audio.wav_bytes(samples, rate=rate)


# ---------------------------------------------------------------- line files

# Each step: the text to wait for, then the line typed.
WIN_LINES = [
    ("Campaign: ", "set s_debug 1"),
    ("", "mission 1"),
    ("m_sample: engine on scene", "selecttoken 1"),
    ("", "loctoken 1"),
    ("m_sample: engine in the yard", "serto mid"),
    ("m_sample: saved", "serfrom mid"),
    ("m_sample: loaded", "emptycartoken"),
    ("m_sample: send the engine home", "selecttoken 1"),
    ("", "gohometoken"),
    ("MissionSucceeded.RequestShow", "quit"),
]
LOSE_LINES = [
    ("Campaign: ", "set s_debug 1"),
    ("", "mission m_sample"),
    ("m_sample: engine on scene", "selecttoken 1"),
    ("", "loctoken 2"),
    ("m_sample: lost (M_SAMPLE_FAIL_DANGER)", "echo lost"),
    ("MissionFailed.RequestShow", "quit"),
]
TIME_LINES = [
    ("Campaign: ", "set s_debug 1"),
    ("", "mission 1"),
    # The opening cutscene keeps the speed at 1 until it ends.
    ("m_sample: opening done", "set z4_gamespeed 20"),
    ("m_sample: lost (M_SAMPLE_FAIL_TIME)", "echo lost"),
    ("MissionFailed.RequestShow", "quit"),
]

# The countdown's end without its four minutes: the test's short form of the time path.
COUNTDOWN_LINES = [
    ("Campaign: ", "set s_debug 1"),
    ("", "mission 1"),
    ("m_sample: opening done", "eval Mission::StartCountDown(3)"),
    ("m_sample: lost (M_SAMPLE_FAIL_TIME)", "echo lost"),
    ("MissionFailed.RequestShow", "quit"),
]


def line_file(steps):
    return "".join("%s\t%s\n" % step for step in steps)


def main():
    commands = os.path.join(BASE, "Scripts", "Game", "Command")
    icons = os.path.join(BASE, "UI", "Game", "Icons", "Commands")
    cursors = os.path.join(BASE, "UI", "Game", "Icons", "cursor")
    for name, script in COMMANDS:
        fx.write(os.path.join(commands, name + ".script"), script)
        for state in icon_art.STATES:
            fx.write(os.path.join(icons, "%s_%s.dds" % (name, state)), icon_art.command_icon(name, state))
        fx.write(os.path.join(cursors, name + ".dds"), icon_art.command_cursor(name))
    fx.write(os.path.join(BASE, "Scripts", "Game", "Mission", "m_sample.script"), MISSION)
    fx.write(os.path.join(BASE, "Maps", "m_sample.z4m"), maps.map_file(sample_scene()))
    fx.write(os.path.join(BASE, "Maps", "m_sample.zft"), maps.floor_texture((112, 136, 80)))
    fx.write(os.path.join(BASE, "Maps", "m_sample.dds"), minimap())
    fx.write(os.path.join(BASE, "UI", "Game", "Awards", "fire.dds"), award_picture())
    fx.write(os.path.join(BASE, "Specs", "strings_sample.xml"), strings_file(1))
    fx.write(os.path.join(LANG, "de", "Specs", "strings_sample.xml"), strings_file(2))
    fx.write(os.path.join(BASE, "Audio", "fx", "voices", "Mission", "ID_01.wav"), tone(440.0, 0.3))
    fx.write(os.path.join(BASE, "Audio", "fx", "misc", "sample_hint.wav"), tone(660.0, 0.2))
    fx.write(os.path.join(LINES, "m_sample_win.txt"), line_file(WIN_LINES))
    fx.write(os.path.join(LINES, "m_sample_lose.txt"), line_file(LOSE_LINES))
    fx.write(os.path.join(LINES, "m_sample_time.txt"), line_file(TIME_LINES))
    fx.write(os.path.join(LINES, "m_sample_countdown.txt"), line_file(COUNTDOWN_LINES))
    if all(xmlkey.find(os.path.join(BASE, "Specs"), name) for name in xmlkey.FILES):
        xmlkey.write_key()


if __name__ == "__main__":
    main()
