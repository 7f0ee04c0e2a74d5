#!/usr/bin/env python3
"""Writes the campaign's second mission, the house fire "m_housefire", under data/base, and its line files
under tests/Game/lines.

data/base: the mission script ("Scripts/Game/Mission/m_housefire.script"), its map ("Maps/m_housefire.z4m",
with the sample's floor texture and its own minimap "Maps/m_housefire.dds"), its texts in English and German
("Specs/strings_campaign.xml", listed by data_make_defaults.py's metastrings), its briefing voice
("Audio/fx/voices/Mission/ID_02.wav") and its hint sound ("Audio/fx/misc/housefire_hint.wav") as short tones,
the supervisor's comment at the start ("Supervisor/M02_COMMENT_START.mpg", data_make_supervisor.py's video of
the supervisor speaking) and the picture of its award ("UI/Game/Awards/ambulance.dds"). The campaign entry and the
award are data_make_game.py's (campaign.xml and awards.xml).

tests/Game/lines: the lines a player's orders come as, one step a line: the text the program's output must show
first, a tab, and the line typed then ("m_housefire_win.txt", "m_housefire_lose.txt").

Everything comes out the same on every run; run from anywhere: python3 devtools/data_make_campaign.py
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
import data_make_maps as maps  # noqa: E402  (map blocks)
import medal_art  # noqa: E402  (the award's medal)
import data_make_sample as sample  # noqa: E402  (string tables, tones, line files)
import data_make_supervisor as supervisor  # noqa: E402  (comment videos)
import data_make_audio as audio  # noqa: E402  (the tow truck's winch)
import xmlkey  # noqa: E402

# ---------------------------------------------------------------- texts

STRINGS = [
    # id, English, German
    ("ID_02", "A house fire: a detached house in Linden Road is burning. A resident got out but is hurt. Put "
              "the fire out, treat the injured woman and take her to hospital.",
     "Ein Wohnhausbrand: In der Lindenstraße brennt ein Einfamilienhaus. Eine Bewohnerin ist herausgekommen, "
     "aber verletzt. Löschen Sie das Feuer, versorgen Sie die Verletzte und bringen Sie sie ins Krankenhaus."),
    ("M02_TIPS", "Send the fire engine to location 1 and the ambulance to location 2. Firefighters take "
                 "extinguishers from the engine; the doctor treats, the stretcher team carries the patient into "
                 "the ambulance.",
     "Schicken Sie das Löschfahrzeug zu Ort 1 und den Rettungswagen zu Ort 2. Die Feuerwehrleute holen "
     "Feuerlöscher aus dem Löschfahrzeug; der Notarzt behandelt, die Trage bringt die Patientin in den "
     "Rettungswagen."),
    ("M_HOUSEFIRE_OBJ_FIRE", "Put out the fire in the house.", "Löschen Sie das Feuer im Haus."),
    ("M_HOUSEFIRE_OBJ_TREAT", "Treat the injured woman.", "Versorgen Sie die Verletzte."),
    ("M_HOUSEFIRE_OBJ_CARRY", "Carry her into the ambulance.", "Bringen Sie sie in den Rettungswagen."),
    ("M_HOUSEFIRE_OBJ_HOSPITAL", "Send the ambulance with her to hospital.",
     "Schicken Sie den Rettungswagen mit ihr ins Krankenhaus."),
    ("M_HOUSEFIRE_HINT", "The injured woman lies in front of the house. She will not last long untreated.",
     "Die Verletzte liegt vor dem Haus. Ohne Behandlung hält sie nicht lange durch."),
    ("M02_COMMENT_START", "Supervisor: fire in Linden Road, one person injured. Hurry!",
     "Einsatzleiter: Feuer in der Lindenstraße, eine Person verletzt. Beeilung!"),
    ("M_HOUSEFIRE_FAIL_PATIENT", "The injured woman died.", "Die Verletzte ist gestorben."),
    ("M_HOUSEFIRE_FAIL_HOUSE", "The house burnt down.", "Das Haus ist niedergebrannt."),
    ("M_HOUSEFIRE_FAIL_CREW", "A member of the crew died.", "Ein Mitglied der Besatzung ist gestorben."),
    ("M_HOUSEFIRE_FAIL_VEHICLE", "A vehicle was destroyed.", "Ein Fahrzeug wurde zerstört."),
    ("M_HOUSEFIRE_SUCCESS", "The fire is out and the woman is on her way to hospital.",
     "Das Feuer ist gelöscht und die Frau ist auf dem Weg ins Krankenhaus."),
    ("M_HOUSEFIRE_ON_SCENE", "Linden Road", "Lindenstraße"),
    ("ID_AWARD_AMBULANCE", "Rescue service award", "Rettungsdienst-Auszeichnung"),
]


# ---------------------------------------------------------------- the map

# A road from west to east; the units come in at its west end and leave at its east end. North of the road
# a row of three houses; the middle one, the detached house, burns. The injured woman lies in its front
# garden; the fire engine stands on the road before the house (location 1), the ambulance east of it
# (location 2).
ENTRY = (-2600.0, 0.0, 0.0)
AMBULANCE_ENTRY = (-3000.0, 0.0, 0.0)
EXIT = (2600.0, 0.0, 0.0)
BURNING_AT = (0.0, 950.0, 0.0)
PATIENT_AT = (250.0, 380.0, 0.0)
# The injured woman's full life, the life she is found with, the life she loses a second untreated
# (comatose after 100 s, dead 30 s later) and the life a doctor's treatment gives her a second.
PATIENT_LIFE = (500.0, 150.0, 1.5, 25.0)
ENGINE_STAND = (-450.0, 120.0, 0.0)
AMBULANCE_STAND = (650.0, 120.0, 0.0)
FIRE_ENGINE_TYPE = 8
DETACHED = "mod:Prototypes/Houses/Residential/detached.z4p"
HOUSE = "mod:Prototypes/Houses/Residential/house.z4p"
TERRACED = "mod:Prototypes/Houses/Residential/terraced.z4p"
FLOOR = "mod:/maps/m_sample.zft"
EXTENT = 10000.0  # half the side of the map's outer boundary and of the minimap
# The game starts looking north-east at the house from the road's west part.
START_CAMERA = ((-1400.0, -900.0, 1600.0), (40.0, 45.0, 0.0))
# Where the opening flight starts and ends (at the one height it keeps, within the player's), the
# point it looks at from its end (the view is the player's once it ends: pitched within his 40 to
# 70 degrees) and its seconds. Camera::Move's third value is the distance flown a game step, of
# which the game makes 20 a second (z4_tickspersecond).
FLIGHT_FROM = (-2400.0, -1800.0, 2200.0)
FLIGHT_TO = (-700.0, -700.0, 2200.0)
LOOK_AT = (0.0, 800.0, 300.0)
FLIGHT_SECONDS = 5.0
FLIGHT_SPEED = ((FLIGHT_TO[0] - FLIGHT_FROM[0]) ** 2 + (FLIGHT_TO[1] - FLIGHT_FROM[1]) ** 2) ** 0.5 / (FLIGHT_SECONDS * 20)
# The scoring: (min, max, factor in percent) for injuries, deaths, burnt houses, burnt vehicles, burnt
# objects, time in minutes and money spent.
SCORING = (0, 2, 15,  0, 1, 35,  0, 1, 20,  0, 2, 5,  0, 5, 5,  4, 20, 10,  0, 2000, 10)
# The briefing map: the base and the mission in the map picture's units, and the mission's label.
BRIEFING = ((219.0, 70.0), (330.0, 200.0), "M_HOUSEFIRE_ON_SCENE")


def housefire_scene():
    areas = {
        "streets": [maps.street(5, "Linden Road", [(-3400.0, 0.0, 0.0), (0.0, 0.0, 0.0), (3400.0, 0.0, 0.0)],
                                [300.0, 300.0])],
    }
    objects = [maps.generic_object(4, 1, 2, "Residential", HOUSE, (-1500.0, 1000.0, 0.0), (400, 300), 700, 0, 257,
                                   name="neighbour west"),
               maps.generic_object(4, 2, 2, "Residential", DETACHED, BURNING_AT, (400, 300), 750, 0, 257,
                                   name="burning house"),
               maps.generic_object(4, 3, 2, "Residential", TERRACED, (1500.0, 1000.0, 0.0), (400, 300), 700, 0, 257,
                                   name="neighbour east")]
    points = [maps.entry_exit_point(0, FIRE_ENGINE_TYPE, ENTRY, (1.0, 0.0, 0.0)),
              maps.entry_exit_point(0, 24, AMBULANCE_ENTRY, (1.0, 0.0, 0.0)),
              maps.entry_exit_point(1, 500, EXIT, (1.0, 0.0, 0.0))]
    cameras = [("house", (-700.0, -700.0, 1100.0), (40.0, 40.0, 0.0))]
    locations = [("house", ENGINE_STAND, 1), ("ambulance", AMBULANCE_STAND, 2)]
    return maps.scene_block(FLOOR, 6, objects, [HOUSE, DETACHED, TERRACED], cameras, entry_exit_points=points,
                            region=1, areas=areas, voice_locations=locations,
                            boundaries=(maps.square(-EXTENT, -EXTENT, EXTENT, EXTENT), ()), scoring=SCORING,
                            start_camera=START_CAMERA, briefing=BRIEFING)


def minimap():
    """The map from above: grass, the road grey, the houses' roofs, the burning one red."""
    def at(x, y):
        wx, wy = (x - 63.5) / 64.0 * EXTENT, (63.5 - y) / 64.0 * EXTENT
        for cx, colour in ((-1500.0, (150, 70, 50, 255)), (0.0, (220, 60, 30, 255)), (1500.0, (150, 70, 50, 255))):
            if abs(wx - cx) <= 400.0 and 650.0 <= wy <= 1300.0:
                return colour
        if abs(wy) <= 150.0:
            return (110, 110, 110, 255)
        return (112, 136, 80, 255)
    return fx.dds_rgba32(128, 128, at)


def award_picture():
    """The rescue service award: the ambulance medal over the trophy window's panel."""
    return medal_art.award_picture("ambulance")


# ---------------------------------------------------------------- the supervisor's comment

# ---------------------------------------------------------------- the mission

HOUSEFIRE_OUTCOME = sample.mission_outcome("m_housefire", 3, ["M_HOUSEFIRE_FAIL_PATIENT", "M_HOUSEFIRE_FAIL_HOUSE",
                                                              "M_HOUSEFIRE_FAIL_CREW", "M_HOUSEFIRE_FAIL_VEHICLE"], "M_HOUSEFIRE_SUCCESS")

MISSION = """// The house fire: the detached house "burning house" burns and the injured resident lies in
// its front garden. The fire engine "Engine1" (two firefighters) and the ambulance "Ambulance1"
// (a doctor and the stretcher team) come in at the road's west end. Won with the fire out, the
// woman treated, carried into the ambulance and the ambulance gone home with her; lost when she
// dies, the house burns down, a member of the crew dies or a vehicle is destroyed.
// Whether two names are equal.
bool FireSame(const char* a, const char* b)
{
\tif (a == 0 || b == 0) return false;
\tint i = 0;
\twhile (a[i] != 0 && a[i] == b[i]) i++;
\treturn a[i] == b[i];
}

// The steps the units take on the way, each logged once.
const int ARRIVED_ENGINE = 1;
const int ARRIVED_AMBULANCE = 2;
const int ARRIVED_FIREFIGHTERS_OUT = 4;
const int ARRIVED_AMBULANCE_CREW_OUT = 8;
const int ARRIVED_CARRIED = 16;

object MHouseFire : MissionScript
{
\t// 0 opening, 1 playing, 2 fire out, treated and aboard: send home asked, 3 gone to hospital
\tint mPhase;
\tint mFail;  // 0 none, 1 patient, 2 house, 3 crew, 4 vehicle
\tbool mFireOut;
\tbool mTreated;
\tbool mAboard;
\tbool mLoaded;  // a saved game was read: the first step tells its state
\tint mArrived;  // what the units have done on the way, for the log: bits of ARRIVED_*
\tint mCrew[4];
\tVehicle mEngine;
\tVehicle mAmbulance;
\tPerson mPatient;
\tGameObject mHouse;

\tMHouseFire()
\t{
\t\tmPhase = 0;
\t\tmFail = 0;
\t\tmFireOut = false;
\t\tmTreated = false;
\t\tmAboard = false;
\t\tmLoaded = false;
\t\tmArrived = 0;
\t\tfor (int i = 0; i < 4; i++) mCrew[i] = -1;
\t}

\tvoid Start()
\t{
\t\t// The opening: a flight towards the burning house between black bars, %(flight).0f seconds at the
\t\t// flight's height, ending looking at the house.
\t\tMission::StartCutScene();
\t\tMission::ShowBlackBars();
\t\tCamera::LookAt(Vector(%(to_x).1ff, %(to_y).1ff, %(to_z).1ff), Vector(%(look_x).1ff, %(look_y).1ff, %(look_z).1ff));
\t\tCamera::Set(Vector(%(from_x).1ff, %(from_y).1ff, %(from_z).1ff));
\t\tCamera::Move(Vector(%(from_x).1ff, %(from_y).1ff, %(from_z).1ff), Vector(%(to_x).1ff, %(to_y).1ff, %(to_z).1ff), %(speed).3ff);
\t\tMission::StartSingleTimer("opening", %(opening).1ff);
\t\tMission::PlayComment("M02_COMMENT_START");
\t\tMission::AddObjective("M_HOUSEFIRE_OBJ_FIRE");
\t\tMission::AddObjective("M_HOUSEFIRE_OBJ_TREAT");
\t\tMission::AddObjective("M_HOUSEFIRE_OBJ_CARRY");
\t\tGameObjectList houses = Game::GetGameObjects("burning house");
\t\tif (houses.GetNumObjects() > 0)
\t\t{
\t\t\tGameObject house(houses.GetObject(0));
\t\t\tmHouse = house;
\t\t\tmHouse.Burn();
\t\t}
\t\tmPatient = Game::CreatePerson("mod:Prototypes/Persons/Civil/civilwoman03_blue.z4p", "Resident");
\t\tmPatient.SetPosition(Vector(%(patient_x).1ff, %(patient_y).1ff, 0.0f));
\t\tmPatient.Injure(INJUREREASON_FIRE, false);
\t\tmPatient.SetMaxLife(%(full).1ff);
\t\tmPatient.SetLife(%(life).1ff);
\t\tmPatient.SetInjuredLifeDrain(%(drain).1ff);
\t\tmPatient.SetMedicalLifeGain(%(gain).1ff);
\t\tmEngine = Game::CreateVehicle("mod:Prototypes/Vehicles/Fire Department/fireengine.z4p", "Engine1");
\t\tmEngine.SetPosition(Vector(%(entry_x).1ff, %(entry_y).1ff, 0.0f));
\t\tmAmbulance = Game::CreateVehicle("mod:Prototypes/Vehicles/Ambulance/rtw.z4p", "Ambulance1");
\t\tmAmbulance.SetPosition(Vector(%(amb_x).1ff, %(amb_y).1ff, 0.0f));
\t\tAddCrew(mEngine, 0, "mod:Prototypes/Persons/Fire Department/firefighter.z4p", "Firefighter1");
\t\tAddCrew(mEngine, 1, "mod:Prototypes/Persons/Fire Department/firefighter.z4p", "Firefighter2");
\t\tAddCrew(mAmbulance, 2, "mod:Prototypes/Persons/Ambulance/doctor.z4p", "Doctor1");
\t\tAddCrew(mAmbulance, 3, "mod:Prototypes/Persons/Ambulance/paramedics.z4p", "Paramedics1");
\t\tmPhase = 1;
\t\tSystem::Log("m_housefire: on scene (house %%d burning %%d, patient %%d, engine %%d, ambulance %%d)", mHouse.GetID(),
\t\t            mHouse.IsBurning() ? 1 : 0, mPatient.GetID(), mEngine.GetID(), mAmbulance.GetID());
\t}

\tvoid AddCrew(Vehicle& v, int slot, const char* prototype, const char* name)
\t{
\t\tPerson p = Game::CreatePerson(prototype, name);
\t\tp.SetPosition(v.GetPosition());
\t\tv.AddPassenger(p);
\t\tmCrew[slot] = p.GetID();
\t}

\t// The vehicle stands still near the point.
\tbool StandsAt(Vehicle& v, float x, float y)
\t{
\t\tif (!v.IsValid() || !v.IsIdle()) return false;
\t\tVector at = v.GetPosition();
\t\treturn (at.x - x) * (at.x - x) + (at.y - y) * (at.y - y) < 600.0f * 600.0f;
\t}

\t// The crew of the two slots has left its vehicle.
\tbool CrewOut(int first)
\t{
\t\tfor (int i = first; i < first + 2; i++)
\t\t{
\t\t\tActor a = Game::GetActor(mCrew[i]);
\t\t\tPerson p(&a);
\t\t\tif (!p.IsValid() || p.GetEnteredCarID() != -1) return false;
\t\t}
\t\treturn true;
\t}

\t// The stretcher team holds the patient and stands ready for the next order.
\tbool Carried()
\t{
\t\tActor a = Game::GetActor(mCrew[3]);
\t\tPerson team(&a);
\t\treturn team.IsValid() && team.IsCarryingPerson() && team.IsIdle() && mPatient.IsValid() && mPatient.IsCarried();
\t}

\tvoid Arrive(int step, bool done, const char* what)
\t{
\t\tif ((mArrived & step) != 0 || !done) return;
\t\tmArrived = mArrived | step;
\t\tSystem::Log("m_housefire: %%s", what);
\t}

\tvoid Update()
\t{
\t\tif (mPhase == 1 && mFail == 0)
\t\t{
\t\t\tArrive(ARRIVED_ENGINE, StandsAt(mEngine, %(engine_x).1ff, %(engine_y).1ff), "engine at the house");
\t\t\tArrive(ARRIVED_AMBULANCE, StandsAt(mAmbulance, %(stand_x).1ff, %(stand_y).1ff), "ambulance at the house");
\t\t\tArrive(ARRIVED_FIREFIGHTERS_OUT, CrewOut(0), "firefighters out");
\t\t\tArrive(ARRIVED_AMBULANCE_CREW_OUT, CrewOut(2), "ambulance crew out");
\t\t\tArrive(ARRIVED_CARRIED, Carried(), "patient on the stretcher");
\t\t\tif (!mFireOut && mHouse.IsValid() && !mHouse.IsBurning())
\t\t\t{
\t\t\t\tmFireOut = true;
\t\t\t\tMission::SetObjectiveAccomplished("M_HOUSEFIRE_OBJ_FIRE", true);
\t\t\t\tSystem::Log("m_housefire: fire out");
\t\t\t}
\t\t\t// Full life less a second's drain: she bleeds on between the doctor's steps.
\t\t\tif (!mTreated && mPatient.IsValid() && !mPatient.IsDead() &&
\t\t\t    mPatient.GetLife() + mPatient.GetInjuredLifeDrain() >= mPatient.GetMaxLife())
\t\t\t{
\t\t\t\tmTreated = true;
\t\t\t\tMission::SetObjectiveAccomplished("M_HOUSEFIRE_OBJ_TREAT", true);
\t\t\t\tSystem::Log("m_housefire: patient treated");
\t\t\t}
\t\t\tif (!mAboard && mPatient.IsValid() && mPatient.GetEnteredCarID() == mAmbulance.GetID())
\t\t\t{
\t\t\t\tmAboard = true;
\t\t\t\tMission::SetObjectiveAccomplished("M_HOUSEFIRE_OBJ_CARRY", true);
\t\t\t\tSystem::Log("m_housefire: patient in the ambulance");
\t\t\t}
\t\t\tif (mFireOut && mTreated && mAboard)
\t\t\t{
\t\t\t\tmPhase = 2;
\t\t\t\tMission::AddObjective("M_HOUSEFIRE_OBJ_HOSPITAL");
\t\t\t\tSystem::Log("m_housefire: send the ambulance to hospital");
\t\t\t}
\t\t}
\t\tif (!mLoaded) return;
\t\tmLoaded = false;
\t\tLogState("loaded");
\t}

\tvoid OnTimer(const char* name, float timeout)
\t{
\t\tif (!FireSame(name, "opening")) return;
\t\tMission::HideBlackBars();
\t\tMission::EndCutScene();
\t\tMission::PlayHint("M_HOUSEFIRE_HINT", "mod:/Audio/fx/misc/housefire_hint.wav");
\t\tSystem::Log("m_housefire: opening done");
\t}

\tvoid OnMissionLeft(GameObject* o)
\t{
\t\tif (o == 0 || mFail != 0 || o->GetID() != mAmbulance.GetID() || mPhase != 2) return;
\t\tmPhase = 3;
\t\tMission::SetObjectiveAccomplished("M_HOUSEFIRE_OBJ_HOSPITAL", true);
\t\tSystem::Log("m_housefire: ambulance gone to hospital");
\t}

\tvoid OnPersonKilled(Person* p)
\t{
\t\tif (p == 0) return;
\t\tconst int id = p->GetID();
\t\tif (id == mPatient.GetID()) Fail(1);
\t\tfor (int i = 0; i < 4; i++)
\t\t\tif (id == mCrew[i]) Fail(3);
\t}

\tvoid OnObjectFullburned(GameObject* o)
\t{
\t\tif (o != 0 && o->GetID() == mHouse.GetID()) Fail(2);
\t}

\tvoid OnVehicleDestroyed(Vehicle* v)
\t{
\t\tif (v != 0 && (v->GetID() == mEngine.GetID() || v->GetID() == mAmbulance.GetID())) Fail(4);
\t}

%(outcome)s
\tvoid LogState(const char* what)
\t{
\t\tSystem::Log("m_housefire: %%s phase %%d, objectives %%d of %%d, fire out %%d, treated %%d, aboard %%d, "
\t\t            "patient %%d", what, mPhase, Mission::GetNumObjectivesAccomplished(),
\t\t            Mission::GetNumObjectivesAccomplished() + Mission::GetNumObjectivesNotAccomplished(),
\t\t            mFireOut ? 1 : 0, mTreated ? 1 : 0, mAboard ? 1 : 0, mPatient.GetID());
\t}

\tbool SerializeTo(ScriptSerializer* s)
\t{
\t\ts->Write(mPhase);
\t\ts->Write(mFail);
\t\ts->Write(mFireOut);
\t\ts->Write(mTreated);
\t\ts->Write(mAboard);
\t\ts->Write(mArrived);
\t\tfor (int i = 0; i < 4; i++) s->Write(mCrew[i]);
\t\ts->Write(mEngine);
\t\ts->Write(mAmbulance);
\t\ts->Write(mPatient);
\t\ts->Write(mHouse);
\t\tLogState("saved");
\t\treturn true;
\t}

\tbool SerializeFrom(ScriptSerializer* s)
\t{
\t\tint phase = 0, fail = 0;
\t\tbool fireOut = false, treated = false, aboard = false;
\t\tint arrived = 0;
\t\tint crew[4];
\t\tVehicle engine;
\t\tVehicle ambulance;
\t\tPerson patient;
\t\tGameObject house;
\t\tbool read = s->Read(phase) && s->Read(fail) && s->Read(fireOut) && s->Read(treated) && s->Read(aboard) &&
\t\t            s->Read(arrived);
\t\tfor (int i = 0; i < 4; i++) read = read && s->Read(crew[i]);
\t\tread = read && s->Read(engine) && s->Read(ambulance) && s->Read(patient) && s->Read(house);
\t\tif (!read || phase < 0 || phase > 3 || fail < 0 || fail > 4)
\t\t{
\t\t\tSystem::Log("?m_housefire: the saved state is damaged; the mission goes on as it was");
\t\t\treturn false;
\t\t}
\t\tmPhase = phase;
\t\tmFail = fail;
\t\tmFireOut = fireOut;
\t\tmTreated = treated;
\t\tmAboard = aboard;
\t\tmArrived = arrived;
\t\tfor (int i = 0; i < 4; i++) mCrew[i] = crew[i];
\t\tmEngine = engine;
\t\tmAmbulance = ambulance;
\t\tmPatient = patient;
\t\tmHouse = house;
\t\t// The objectives come back after the script's part.
\t\tmLoaded = true;
\t\treturn true;
\t}
};
""" % {"outcome": HOUSEFIRE_OUTCOME, "entry_x": ENTRY[0], "entry_y": ENTRY[1], "amb_x": AMBULANCE_ENTRY[0], "amb_y": AMBULANCE_ENTRY[1],
       "patient_x": PATIENT_AT[0], "patient_y": PATIENT_AT[1], "full": PATIENT_LIFE[0], "life": PATIENT_LIFE[1],
       "drain": PATIENT_LIFE[2], "gain": PATIENT_LIFE[3],
       "engine_x": ENGINE_STAND[0], "engine_y": ENGINE_STAND[1], "stand_x": AMBULANCE_STAND[0],
       "stand_y": AMBULANCE_STAND[1],
       "from_x": FLIGHT_FROM[0], "from_y": FLIGHT_FROM[1], "from_z": FLIGHT_FROM[2],
       "to_x": FLIGHT_TO[0], "to_y": FLIGHT_TO[1], "to_z": FLIGHT_TO[2],
       "look_x": LOOK_AT[0], "look_y": LOOK_AT[1], "look_z": LOOK_AT[2],
       "flight": FLIGHT_SECONDS, "speed": FLIGHT_SPEED, "opening": FLIGHT_SECONDS + 1.0}


# ---------------------------------------------------------------- sounds

# ---------------------------------------------------------------- line files

# The orders a player gives: the vehicles by voice ("select 2", "location 2", "empty car", "go home"), the
# crew's trades by the mouse as the mission driver's hand clicks (tests/main/missiondriver.cpp): the unit
# selected by a click on it, the target right-clicked (the command its cursor offers there). A save and a
# load once the woman is treated.
WIN_LINES = [
    ("Campaign: ", "set s_debug 1"),
    ("", "mission 2"),
    ("m_housefire: opening done", "selecttoken 2"),
    ("", "loctoken 2"),
    ("m_housefire: ambulance at the house", "selecttoken 1"),
    ("", "loctoken 1"),
    ("", "selecttoken 2"),
    ("", "emptycartoken"),
    ("m_housefire: ambulance crew out", "clickon Doctor1"),
    ("missiondriver: clicked Doctor1", "clickon Resident right"),
    ("m_housefire: fire out", "echo fire out"),
    ("m_housefire: patient treated", "serto mid"),
    ("m_housefire: saved", "serfrom mid"),
    ("m_housefire: loaded", "clickon Paramedics1"),
    ("missiondriver: clicked Paramedics1", "clickon Resident right"),
    ("m_housefire: patient on the stretcher", "clickon Ambulance1 right"),
    ("m_housefire: send the ambulance to hospital", "selecttoken 2"),
    ("", "gohometoken"),
    ("MissionSucceeded.RequestShow", "quit"),
]
# Nobody comes to help: the woman dies.
LOSE_LINES = [
    ("Campaign: ", "set s_debug 1"),
    ("", "mission 2"),
    ("m_housefire: lost (M_HOUSEFIRE_FAIL_PATIENT)", "echo lost"),
    ("MissionFailed.RequestShow", "quit"),
]


# ---------------------------------------------------------------- mission 3: the traffic accident

ACCIDENT_STRINGS = [
    ("ID_03", "A traffic accident: a car crashed into the verge of Mill Road and its driver is trapped inside. Cut "
              "him free, treat him, take him to hospital and tow the wreck away.",
     "Ein Verkehrsunfall: In der Mühlenstraße ist ein Auto von der Fahrbahn abgekommen, der Fahrer ist im Wrack "
     "eingeklemmt. Befreien Sie ihn, versorgen Sie ihn, bringen Sie ihn ins Krankenhaus und schleppen Sie das "
     "Wrack ab."),
    ("M03_TIPS", "Send the fire engine to location 1: its firefighter carries the hydraulic shears and cuts the "
                 "driver free. The ambulance waits at location 2; the tow truck comes to location 3 and loads the "
                 "wreck once the driver is out.",
     "Schicken Sie das Löschfahrzeug zu Ort 1: Sein Feuerwehrmann trägt die Rettungsschere und befreit den Fahrer. "
     "Der Rettungswagen wartet an Ort 2; der Abschleppwagen fährt zu Ort 3 und lädt das Wrack auf, sobald der "
     "Fahrer draußen ist."),
    ("M_ACCIDENT_OBJ_FREE", "Cut the trapped driver free.", "Befreien Sie den eingeklemmten Fahrer."),
    ("M_ACCIDENT_OBJ_TREAT", "Treat the driver.", "Versorgen Sie den Fahrer."),
    ("M_ACCIDENT_OBJ_HOSPITAL", "Take the driver to hospital in the ambulance.",
     "Bringen Sie den Fahrer mit dem Rettungswagen ins Krankenhaus."),
    ("M_ACCIDENT_OBJ_TOW", "Tow the wreck away.", "Schleppen Sie das Wrack ab."),
    ("M_ACCIDENT_HINT", "The driver is badly hurt. The longer he stays trapped, the weaker he gets.",
     "Der Fahrer ist schwer verletzt. Je länger er eingeklemmt bleibt, desto schwächer wird er."),
    ("M03_COMMENT_START", "Supervisor: a car crash in Mill Road, the driver is trapped. Get him out!",
     "Einsatzleiter: Verkehrsunfall in der Mühlenstraße, der Fahrer ist eingeklemmt. Holen Sie ihn raus!"),
    ("M_ACCIDENT_FAIL_DRIVER", "The driver died.", "Der Fahrer ist gestorben."),
    ("M_ACCIDENT_FAIL_CREW", "A member of the crew died.", "Ein Mitglied der Besatzung ist gestorben."),
    ("M_ACCIDENT_FAIL_VEHICLE", "A vehicle was destroyed.", "Ein Fahrzeug wurde zerstört."),
    ("M_ACCIDENT_SUCCESS", "The driver is on his way to hospital and the road is clear again.",
     "Der Fahrer ist auf dem Weg ins Krankenhaus und die Straße ist wieder frei."),
    ("M_ACCIDENT_ON_SCENE", "Mill Road", "Mühlenstraße"),
    ("ID_AWARD_TECHNICAL", "Technical rescue award", "Auszeichnung für technische Hilfe"),
]

# A road from east to west; the units come in at its east end (their left side, where the crew gets out, to
# the camera in the south) and leave at its west end. The crashed car lies on the road's north verge; the fire
# engine stands east of it (location 1), the ambulance west of it (location 2); the tow truck comes to
# location 3 beside the wreck once the driver is out.
ACC_ENTRY = (2600.0, 0.0, 0.0)
ACC_AMBULANCE_ENTRY = (3000.0, 0.0, 0.0)
ACC_TOW_ENTRY = (3400.0, 0.0, 0.0)
ACC_EXIT = (-3200.0, 0.0, 0.0)
WRECK_AT = (0.0, 260.0, 0.0)
ACC_ENGINE_STAND = (650.0, 0.0, 0.0)
ACC_AMBULANCE_STAND = (-650.0, -20.0, 0.0)
ACC_TOW_STAND = (420.0, 40.0, 0.0)
TOW_TRUCK_TYPE = 4
# The driver's full life, the life he is found with, the life he loses a second (dead after 135 s) and the
# life a doctor's treatment gives him a second.
DRIVER_LIFE = (500.0, 270.0, 2.0, 25.0)
# The opening flight: straight down the line of sight onto the crash, in five seconds (the camera keeps the
# rotation that looks from the flight's start at the crash; its move takes a speed, the way's length a second).
ACC_LOOK_AT = (0.0, 200.0, 0.0)
ACC_FLIGHT_TO = (0.0, -300.0, 1800.0)
ACC_FLIGHT_FROM = tuple(2.0 * t - a for t, a in zip(ACC_FLIGHT_TO, ACC_LOOK_AT))
# The game starts looking north at the crash from the road's south side, where the opening flight ends.
ACC_START_CAMERA = (ACC_FLIGHT_TO, (0.0, 74.0, 0.0))
ACC_FLIGHT_SECONDS = 5.0
# Camera::Move's third value is the distance flown a game step (20 a second).
ACC_FLIGHT_SPEED = sum((a - b) ** 2 for a, b in zip(ACC_FLIGHT_FROM, ACC_FLIGHT_TO)) ** 0.5 / (ACC_FLIGHT_SECONDS * 20)
# The scoring: (min, max, factor in percent) for injuries, deaths, burnt houses, burnt vehicles, burnt
# objects, time in minutes and money spent.
ACC_SCORING = (0, 2, 15,  0, 1, 40,  0, 1, 5,  0, 2, 10,  0, 5, 5,  4, 20, 15,  0, 2500, 10)
ACC_BRIEFING = ((219.0, 70.0), (150.0, 230.0), "M_ACCIDENT_ON_SCENE")
ACC_HOUSES = ((-1400.0, 1300.0, HOUSE), (1400.0, 1300.0, TERRACED))


def accident_scene():
    areas = {
        "streets": [maps.street(5, "Mill Road", [(-3800.0, 0.0, 0.0), (0.0, 0.0, 0.0), (3800.0, 0.0, 0.0)],
                                [300.0, 300.0])],
    }
    objects = [maps.generic_object(4, 1 + i, 2, "Residential", prototype, (x, y, 0.0), (400, 300), 700, 0, 257,
                                   name="house %d" % (i + 1))
               for i, (x, y, prototype) in enumerate(ACC_HOUSES)]
    points = [maps.entry_exit_point(0, FIRE_ENGINE_TYPE, ACC_ENTRY, (-1.0, 0.0, 0.0)),
              maps.entry_exit_point(0, 24, ACC_AMBULANCE_ENTRY, (-1.0, 0.0, 0.0)),
              maps.entry_exit_point(0, TOW_TRUCK_TYPE, ACC_TOW_ENTRY, (-1.0, 0.0, 0.0)),
              maps.entry_exit_point(1, 500, ACC_EXIT, (-1.0, 0.0, 0.0))]
    cameras = [("crash", ACC_FLIGHT_TO, (0.0, 56.0, 0.0))]
    locations = [("engine", ACC_ENGINE_STAND, 1), ("ambulance", ACC_AMBULANCE_STAND, 2),
                 ("tow truck", ACC_TOW_STAND, 3)]
    return maps.scene_block(FLOOR, 3, objects, [HOUSE, TERRACED], cameras, entry_exit_points=points,
                            region=1, areas=areas, voice_locations=locations,
                            boundaries=(maps.square(-EXTENT, -EXTENT, EXTENT, EXTENT), ()), scoring=ACC_SCORING,
                            start_camera=ACC_START_CAMERA, briefing=ACC_BRIEFING)


def accident_minimap():
    """The map from above: grass, the road grey, the two houses' roofs, the wreck a dark red spot on the verge."""
    def at(x, y):
        wx, wy = (x - 63.5) / 64.0 * EXTENT, (63.5 - y) / 64.0 * EXTENT
        if abs(wx - WRECK_AT[0]) <= 250.0 and abs(wy - WRECK_AT[1]) <= 180.0:
            return (120, 20, 20, 255)
        for cx, cy, _ in ACC_HOUSES:
            if abs(wx - cx) <= 400.0 and abs(wy - cy) <= 320.0:
                return (150, 70, 50, 255)
        if abs(wy) <= 150.0:
            return (110, 110, 110, 255)
        return (112, 136, 80, 255)
    return fx.dds_rgba32(128, 128, at)


def technical_award_picture():
    """The technical rescue award: a white cog on a blue disc, on a clear ground."""
    def at(x, y):
        dx, dy = x - 31.5, y - 31.5
        d = (dx * dx + dy * dy) ** 0.5
        if d >= 28:
            return (0, 0, 0, 0)
        angle = math.atan2(dy, dx)
        tooth = math.cos(8 * angle) > 0.3
        if 6 <= d <= (20 if tooth else 16):
            return (250, 250, 250, 255)
        return (30, 62, 150, 255)
    return fx.dds_rgba32(64, 64, at)


ACCIDENT_OUTCOME = sample.mission_outcome("m_accident", 3, ["M_ACCIDENT_FAIL_DRIVER", "M_ACCIDENT_FAIL_CREW",
                                                            "M_ACCIDENT_FAIL_VEHICLE"], "M_ACCIDENT_SUCCESS")

ACCIDENT_MISSION = """// The traffic accident: the car "Wreck1" crashed on the verge of Mill Road; its driver is trapped
// inside. The fire engine "Engine1" (a firefighter with the hydraulic shears), the
// ambulance "Ambulance1" (a doctor and the stretcher team) and the tow truck "Tow1" come in at the road's
// east end. Won with the driver cut free, treated, carried into the ambulance and taken to hospital and
// the wreck towed away; lost when the driver dies, a member of the crew dies or a vehicle is destroyed.
// Whether two names are equal.
bool AccidentSame(const char* a, const char* b)
{
\tif (a == 0 || b == 0) return false;
\tint i = 0;
\twhile (a[i] != 0 && a[i] == b[i]) i++;
\treturn a[i] == b[i];
}

// The steps the units take on the way, each logged once.
const int ACC_ENGINE = 1;
const int ACC_AMBULANCE = 2;
const int ACC_TOW = 4;
const int ACC_FIREFIGHTER_OUT = 8;
const int ACC_AMBULANCE_CREW_OUT = 16;
const int ACC_CARRIED = 32;

object MAccident : MissionScript
{
\t// 0 opening, 1 playing, 3 driver in hospital and wreck gone
\tint mPhase;
\tint mFail;  // 0 none, 1 driver, 2 crew, 3 vehicle
\tbool mFreed;
\tbool mTreated;
\tbool mAboard;
\tbool mHospital;
\tbool mLoadedUp;
\tbool mTowed;
\tbool mLoaded;  // a saved game was read: the first step tells its state
\tint mArrived;  // bits of ACC_*
\tint mCrew[3];
\tVehicle mEngine;
\tVehicle mAmbulance;
\tVehicle mTow;
\tVehicle mWreck;
\tPerson mDriver;

\tMAccident()
\t{
\t\tmPhase = 0;
\t\tmFail = 0;
\t\tmFreed = false;
\t\tmTreated = false;
\t\tmAboard = false;
\t\tmHospital = false;
\t\tmLoadedUp = false;
\t\tmTowed = false;
\t\tmLoaded = false;
\t\tmArrived = 0;
\t\tfor (int i = 0; i < 3; i++) mCrew[i] = -1;
\t}

\tvoid Start()
\t{
\t\t// The opening: a flight down to the crash between black bars.
\t\tMission::StartCutScene();
\t\tMission::ShowBlackBars();
\t\tCamera::LookAt(Vector(%(from_x).1ff, %(from_y).1ff, %(from_z).1ff), Vector(%(look_x).1ff, %(look_y).1ff, %(look_z).1ff));
\t\tCamera::Move(Vector(%(from_x).1ff, %(from_y).1ff, %(from_z).1ff), Vector(%(to_x).1ff, %(to_y).1ff, %(to_z).1ff), %(speed).1ff);
\t\tMission::StartSingleTimer("opening", %(opening).1ff);
\t\tMission::PlayComment("M03_COMMENT_START");
\t\tMission::AddObjective("M_ACCIDENT_OBJ_FREE");
\t\tMission::AddObjective("M_ACCIDENT_OBJ_TREAT");
\t\tMission::AddObjective("M_ACCIDENT_OBJ_HOSPITAL");
\t\tMission::AddObjective("M_ACCIDENT_OBJ_TOW");
\t\tmEngine = Game::CreateVehicle("mod:Prototypes/Vehicles/Fire Department/fireengine.z4p", "Engine1");
\t\tmEngine.SetPosition(Vector(%(entry_x).1ff, %(entry_y).1ff, 0.0f));
\t\tmAmbulance = Game::CreateVehicle("mod:Prototypes/Vehicles/Ambulance/rtw.z4p", "Ambulance1");
\t\tmAmbulance.SetPosition(Vector(%(amb_x).1ff, %(amb_y).1ff, 0.0f));
\t\tmTow = Game::CreateVehicle("mod:Prototypes/Vehicles/Fire Department/asf.z4p", "Tow1");
\t\tmTow.SetPosition(Vector(%(tow_x).1ff, %(tow_y).1ff, 0.0f));
\t\tAddCrew(mEngine, 0, "mod:Prototypes/Persons/Fire Department/firefighter.z4p", "Firefighter1");
\t\tAddCrew(mAmbulance, 1, "mod:Prototypes/Persons/Ambulance/doctor.z4p", "Doctor1");
\t\tAddCrew(mAmbulance, 2, "mod:Prototypes/Persons/Ambulance/paramedics.z4p", "Paramedics1");
\t\t// The first firefighter brings the hydraulic shears.
\t\tActor a = Game::GetActor(mCrew[0]);
\t\tPerson shears(&a);
\t\tshears.SetEquipment(EQUIP_SHEARS);
\t\t// The crashed car, a wreck across the verge, and its trapped driver.
\t\tmWreck = Game::CreateVehicle("mod:Prototypes/Vehicles/Civil/car.z4p", "Wreck1");
\t\tmWreck.SetPosition(Vector(%(wreck_x).1ff, %(wreck_y).1ff, 0.0f));
\t\tmWreck.Destroy();
\t\tmDriver = Game::CreatePerson("mod:Prototypes/Persons/Civil/civilman01.z4p", "Driver");
\t\tmDriver.SetPosition(Vector(%(wreck_x).1ff, %(wreck_y).1ff, 0.0f));
\t\tbool enclosed = mWreck.SetEnclosedPerson("Driver");
\t\tmDriver.SetMaxLife(%(full).1ff);
\t\tmDriver.SetLife(%(life).1ff);
\t\tmDriver.SetInjuredLifeDrain(%(drain).1ff);
\t\tmDriver.SetMedicalLifeGain(%(gain).1ff);
\t\tmPhase = 1;
\t\tSystem::Log("m_accident: on scene (wreck %%d destroyed %%d enclosed %%d, driver %%d, engine %%d, ambulance %%d, "
\t\t            "tow truck %%d)", mWreck.GetID(), mWreck.IsDestroyed() ? 1 : 0, enclosed ? 1 : 0, mDriver.GetID(),
\t\t            mEngine.GetID(), mAmbulance.GetID(), mTow.GetID());
\t}

\tvoid AddCrew(Vehicle& v, int slot, const char* prototype, const char* name)
\t{
\t\tPerson p = Game::CreatePerson(prototype, name);
\t\tp.SetPosition(v.GetPosition());
\t\tv.AddPassenger(p);
\t\tmCrew[slot] = p.GetID();
\t}

\t// The vehicle stands still near the point.
\tbool StandsAt(Vehicle& v, float x, float y)
\t{
\t\tif (!v.IsValid() || !v.IsIdle()) return false;
\t\tVector at = v.GetPosition();
\t\treturn (at.x - x) * (at.x - x) + (at.y - y) * (at.y - y) < 600.0f * 600.0f;
\t}

\t// The crew of the slots has left its vehicle and stands ready.
\tbool CrewOut(int first, int count)
\t{
\t\tfor (int i = first; i < first + count; i++)
\t\t{
\t\t\tActor a = Game::GetActor(mCrew[i]);
\t\t\tPerson p(&a);
\t\t\tif (!p.IsValid() || p.GetEnteredCarID() != -1 || !p.IsIdle()) return false;
\t\t}
\t\treturn true;
\t}

\t// The stretcher team holds the driver and stands ready for the next order.
\tbool Carried()
\t{
\t\tActor a = Game::GetActor(mCrew[2]);
\t\tPerson team(&a);
\t\treturn team.IsValid() && team.IsCarryingPerson() && team.IsIdle() && mDriver.IsValid() && mDriver.IsCarried();
\t}

\tvoid Arrive(int step, bool done, const char* what)
\t{
\t\tif ((mArrived & step) != 0 || !done) return;
\t\tmArrived = mArrived | step;
\t\tSystem::Log("m_accident: %%s", what);
\t}

\tvoid Update()
\t{
\t\tif (mPhase == 1 && mFail == 0)
\t\t{
\t\t\tArrive(ACC_ENGINE, StandsAt(mEngine, %(engine_x).1ff, %(engine_y).1ff), "engine at the crash");
\t\t\tArrive(ACC_AMBULANCE, StandsAt(mAmbulance, %(stand_x).1ff, %(stand_y).1ff), "ambulance at the crash");
\t\t\tArrive(ACC_TOW, StandsAt(mTow, %(towstand_x).1ff, %(towstand_y).1ff), "tow truck at the crash");
\t\t\tArrive(ACC_FIREFIGHTER_OUT, CrewOut(0, 1), "firefighter out");
\t\t\tArrive(ACC_AMBULANCE_CREW_OUT, CrewOut(1, 2), "ambulance crew out");
\t\t\tArrive(ACC_CARRIED, Carried(), "driver on the stretcher");
\t\t\tif (!mFreed && mWreck.IsValid() && !mWreck.HasEnclosedPerson() && mDriver.IsValid() && !mDriver.IsDead())
\t\t\t{
\t\t\t\tmFreed = true;
\t\t\t\tMission::SetObjectiveAccomplished("M_ACCIDENT_OBJ_FREE", true);
\t\t\t\tSystem::Log("m_accident: driver cut free");
\t\t\t}
\t\t\t// Full life less a second's drain: he bleeds on between the doctor's steps.
\t\t\tif (mFreed && !mTreated && mDriver.IsValid() && !mDriver.IsDead() &&
\t\t\t    mDriver.GetLife() + mDriver.GetInjuredLifeDrain() >= mDriver.GetMaxLife())
\t\t\t{
\t\t\t\tmTreated = true;
\t\t\t\tMission::SetObjectiveAccomplished("M_ACCIDENT_OBJ_TREAT", true);
\t\t\t\tSystem::Log("m_accident: driver treated");
\t\t\t}
\t\t\tif (!mAboard && mDriver.IsValid() && mDriver.GetEnteredCarID() == mAmbulance.GetID())
\t\t\t{
\t\t\t\tmAboard = true;
\t\t\t\tSystem::Log("m_accident: driver in the ambulance");
\t\t\t}
\t\t\tif (mLoadedUp && !mTowed && mTow.IsValid() && mTow.IsIdle())
\t\t\t{
\t\t\t\tmTowed = true;
\t\t\t\tSystem::Log("m_accident: wreck on the tow truck");
\t\t\t}
\t\t}
\t\tif (!mLoaded) return;
\t\tmLoaded = false;
\t\tLogState("loaded");
\t}

\tvoid OnTimer(const char* name, float timeout)
\t{
\t\tif (!AccidentSame(name, "opening")) return;
\t\tMission::HideBlackBars();
\t\tMission::EndCutScene();
\t\tMission::PlayHint("M_ACCIDENT_HINT", "mod:/Audio/fx/misc/accident_hint.wav");
\t\tSystem::Log("m_accident: opening done");
\t}

\tvoid OnLoadUp(GameObject* o)
\t{
\t\tif (o == 0 || mFail != 0 || o->GetID() != mWreck.GetID() || mLoadedUp) return;
\t\tmLoadedUp = true;
\t\tSystem::Log("m_accident: wreck loaded");
\t}

\tvoid OnMissionLeft(GameObject* o)
\t{
\t\tif (o == 0 || mFail != 0 || mPhase != 1) return;
\t\tif (o->GetID() == mAmbulance.GetID() && mAboard && mTreated && !mHospital)
\t\t{
\t\t\tmHospital = true;
\t\t\tMission::SetObjectiveAccomplished("M_ACCIDENT_OBJ_HOSPITAL", true);
\t\t\tSystem::Log("m_accident: ambulance gone to hospital");
\t\t}
\t\tif (o->GetID() == mTow.GetID() && mLoadedUp)
\t\t{
\t\t\tMission::SetObjectiveAccomplished("M_ACCIDENT_OBJ_TOW", true);
\t\t\tSystem::Log("m_accident: wreck towed away");
\t\t\tmTowed = true;
\t\t\tmLoadedUp = false;
\t\t\tmArrived = mArrived | 64;
\t\t}
\t\tif (mHospital && (mArrived & 64) != 0)
\t\t{
\t\t\tmPhase = 3;
\t\t\tSystem::Log("m_accident: road clear");
\t\t}
\t}

\tvoid OnPersonKilled(Person* p)
\t{
\t\tif (p == 0) return;
\t\tconst int id = p->GetID();
\t\tif (id == mDriver.GetID()) Fail(1);
\t\tfor (int i = 0; i < 3; i++)
\t\t\tif (id == mCrew[i]) Fail(2);
\t}

\tvoid OnVehicleDestroyed(Vehicle* v)
\t{
\t\tif (v == 0) return;
\t\tconst int id = v->GetID();
\t\tif (id == mEngine.GetID() || id == mAmbulance.GetID() || id == mTow.GetID()) Fail(3);
\t}

%(outcome)s
\tvoid LogState(const char* what)
\t{
\t\tSystem::Log("m_accident: %%s phase %%d, objectives %%d of %%d, freed %%d, treated %%d, aboard %%d, "
\t\t            "loaded up %%d, trapped %%d, driver %%d", what, mPhase, Mission::GetNumObjectivesAccomplished(),
\t\t            Mission::GetNumObjectivesAccomplished() + Mission::GetNumObjectivesNotAccomplished(),
\t\t            mFreed ? 1 : 0, mTreated ? 1 : 0, mAboard ? 1 : 0, mLoadedUp ? 1 : 0,
\t\t            mWreck.HasEnclosedPerson() ? 1 : 0, mDriver.GetID());
\t}

\tbool SerializeTo(ScriptSerializer* s)
\t{
\t\ts->Write(mPhase);
\t\ts->Write(mFail);
\t\ts->Write(mFreed);
\t\ts->Write(mTreated);
\t\ts->Write(mAboard);
\t\ts->Write(mHospital);
\t\ts->Write(mLoadedUp);
\t\ts->Write(mTowed);
\t\ts->Write(mArrived);
\t\tfor (int i = 0; i < 3; i++) s->Write(mCrew[i]);
\t\ts->Write(mEngine);
\t\ts->Write(mAmbulance);
\t\ts->Write(mTow);
\t\ts->Write(mWreck);
\t\ts->Write(mDriver);
\t\tLogState("saved");
\t\treturn true;
\t}

\tbool SerializeFrom(ScriptSerializer* s)
\t{
\t\tint phase = 0, fail = 0, arrived = 0;
\t\tbool freed = false, treated = false, aboard = false, hospital = false, loadedUp = false, towed = false;
\t\tint crew[3];
\t\tVehicle engine;
\t\tVehicle ambulance;
\t\tVehicle tow;
\t\tVehicle wreck;
\t\tPerson driver;
\t\tbool read = s->Read(phase) && s->Read(fail) && s->Read(freed) && s->Read(treated) && s->Read(aboard) &&
\t\t            s->Read(hospital) && s->Read(loadedUp) && s->Read(towed) && s->Read(arrived);
\t\tfor (int i = 0; i < 3; i++) read = read && s->Read(crew[i]);
\t\tread = read && s->Read(engine) && s->Read(ambulance) && s->Read(tow) && s->Read(wreck) && s->Read(driver);
\t\tif (!read || phase < 0 || phase > 3 || fail < 0 || fail > 3)
\t\t{
\t\t\tSystem::Log("?m_accident: the saved state is damaged; the mission goes on as it was");
\t\t\treturn false;
\t\t}
\t\tmPhase = phase;
\t\tmFail = fail;
\t\tmFreed = freed;
\t\tmTreated = treated;
\t\tmAboard = aboard;
\t\tmHospital = hospital;
\t\tmLoadedUp = loadedUp;
\t\tmTowed = towed;
\t\tmArrived = arrived;
\t\tfor (int i = 0; i < 3; i++) mCrew[i] = crew[i];
\t\tmEngine = engine;
\t\tmAmbulance = ambulance;
\t\tmTow = tow;
\t\tmWreck = wreck;
\t\tmDriver = driver;
\t\tmLoaded = true;
\t\treturn true;
\t}
};
""" % {"outcome": ACCIDENT_OUTCOME, "entry_x": ACC_ENTRY[0], "entry_y": ACC_ENTRY[1], "amb_x": ACC_AMBULANCE_ENTRY[0],
       "amb_y": ACC_AMBULANCE_ENTRY[1], "tow_x": ACC_TOW_ENTRY[0], "tow_y": ACC_TOW_ENTRY[1],
       "wreck_x": WRECK_AT[0], "wreck_y": WRECK_AT[1], "full": DRIVER_LIFE[0], "life": DRIVER_LIFE[1],
       "drain": DRIVER_LIFE[2], "gain": DRIVER_LIFE[3],
       "engine_x": ACC_ENGINE_STAND[0], "engine_y": ACC_ENGINE_STAND[1], "stand_x": ACC_AMBULANCE_STAND[0],
       "stand_y": ACC_AMBULANCE_STAND[1], "towstand_x": ACC_TOW_STAND[0], "towstand_y": ACC_TOW_STAND[1],
       "from_x": ACC_FLIGHT_FROM[0], "from_y": ACC_FLIGHT_FROM[1], "from_z": ACC_FLIGHT_FROM[2],
       "to_x": ACC_FLIGHT_TO[0], "to_y": ACC_FLIGHT_TO[1], "to_z": ACC_FLIGHT_TO[2],
       "look_x": ACC_LOOK_AT[0], "look_y": ACC_LOOK_AT[1], "look_z": ACC_LOOK_AT[2],
       "speed": ACC_FLIGHT_SPEED, "opening": ACC_FLIGHT_SECONDS + 1.0}

# The orders: the vehicles by voice, the crew's trades and the tow by the mouse (the unit selected by a
# click or by voice, the target right-clicked; the firefighter back into his engine once the
# driver is out, out of the way of the clicks on the driver lying beside the wreck). A save and a load once the driver is treated.
ACCIDENT_WIN_LINES = [
    ("Campaign: ", "set s_debug 1"),
    ("", "mission 3"),
    ("m_accident: opening done", "selecttoken 1"),
    ("", "loctoken 1"),
    ("", "selecttoken 2"),
    ("", "loctoken 2"),
    ("m_accident: engine at the crash", "selecttoken 1"),
    ("", "emptycartoken"),
    ("m_accident: firefighter out", "clickon Firefighter1"),
    ("missiondriver: clicked Firefighter1", "clickon Wreck1 right"),
    ("m_accident: driver cut free", "clickon Engine1 right"),
    ("missiondriver: clicked Engine1", "selecttoken 2"),
    ("", "emptycartoken"),
    ("m_accident: ambulance crew out", "clickon Doctor1"),
    ("missiondriver: clicked Doctor1", "clickon Driver right"),
    ("m_accident: driver treated", "serto mid"),
    ("m_accident: saved", "serfrom mid"),
    ("m_accident: loaded", "clickon Paramedics1"),
    ("missiondriver: clicked Paramedics1", "clickon Driver right"),
    ("m_accident: driver on the stretcher", "clickon Ambulance1 right"),
    ("m_accident: driver in the ambulance", "selecttoken 2"),
    ("", "gohometoken"),
    ("m_accident: ambulance gone to hospital", "selecttoken 3"),
    ("", "loctoken 3"),
    ("m_accident: tow truck at the crash", "clickon Wreck1 right"),
    ("m_accident: wreck on the tow truck", "selecttoken 3"),
    ("", "gohometoken"),
    ("MissionSucceeded.RequestShow", "quit"),
]
# Nobody comes to help: the trapped driver dies.
ACCIDENT_LOSE_LINES = [
    ("Campaign: ", "set s_debug 1"),
    ("", "mission 3"),
    ("m_accident: lost (M_ACCIDENT_FAIL_DRIVER)", "echo lost"),
    ("MissionFailed.RequestShow", "quit"),
]


def write_accident():
    fx.write(os.path.join(BASE, "Scripts", "Game", "Mission", "m_accident.script"), ACCIDENT_MISSION)
    fx.write(os.path.join(BASE, "Maps", "m_accident.z4m"), maps.map_file(accident_scene()))
    fx.write(os.path.join(BASE, "Maps", "m_accident.dds"), accident_minimap())
    fx.write(os.path.join(BASE, "UI", "Game", "Awards", "technical.dds"), technical_award_picture())
    fx.write(os.path.join(BASE, "Supervisor", "M03_COMMENT_START.mpg"), supervisor.comment_video())
    fx.write(os.path.join(BASE, "Audio", "fx", "voices", "Mission", "ID_03.wav"), sample.tone(440.0, 0.3))
    fx.write(os.path.join(BASE, "Audio", "fx", "misc", "accident_hint.wav"), sample.tone(659.0, 0.2))
    # The winch the tow truck plays while it loads the wreck up.
    audio.write("Audio/fx/vehicles/towtruck01.wav", audio.wav_bytes(audio.rumble(741, 1.5, 0.05, 0.45)))
    fx.write(os.path.join(LINES, "m_accident_win.txt"), sample.line_file(ACCIDENT_WIN_LINES))
    fx.write(os.path.join(LINES, "m_accident_lose.txt"), sample.line_file(ACCIDENT_LOSE_LINES))


def main():
    fx.write(os.path.join(BASE, "Scripts", "Game", "Mission", "m_housefire.script"), MISSION)
    fx.write(os.path.join(BASE, "Maps", "m_housefire.z4m"), maps.map_file(housefire_scene()))
    fx.write(os.path.join(BASE, "Maps", "m_housefire.dds"), minimap())
    fx.write(os.path.join(BASE, "UI", "Game", "Awards", "ambulance.dds"), award_picture())
    fx.write(os.path.join(BASE, "Supervisor", "M02_COMMENT_START.mpg"), supervisor.comment_video())
    fx.write(os.path.join(BASE, "Specs", "strings_campaign.xml"), sample.strings_file(1, STRINGS + ACCIDENT_STRINGS))
    fx.write(os.path.join(LANG, "de", "Specs", "strings_campaign.xml"), sample.strings_file(2, STRINGS + ACCIDENT_STRINGS))
    fx.write(os.path.join(BASE, "Audio", "fx", "voices", "Mission", "ID_02.wav"), sample.tone(392.0, 0.3))
    fx.write(os.path.join(BASE, "Audio", "fx", "misc", "housefire_hint.wav"), sample.tone(587.0, 0.2))
    fx.write(os.path.join(LINES, "m_housefire_win.txt"), sample.line_file(WIN_LINES))
    fx.write(os.path.join(LINES, "m_housefire_lose.txt"), sample.line_file(LOSE_LINES))
    write_accident()
    if all(xmlkey.find(os.path.join(BASE, "Specs"), name) for name in xmlkey.FILES):
        xmlkey.write_key()


if __name__ == "__main__":
    main()
