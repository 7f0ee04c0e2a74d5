#!/usr/bin/env python3
"""Writes free play's parameter files under data/base/Specs.

"freeplayparameters.xml": every global key with its value, one element per listed event (the six
medical emergencies and the seven fire events enabled, the others present but disabled), the
time zones of the day, the cleanup, the rating and the command scores. The per-kind files
("fp_params_endless.xml", "fp_params_challenge.xml", "fp_params_endless_mp.xml",
"fp_params_challenge_mp.xml") override a few keys; the player-count files
("fp_params_endless_2_mp.xml", "fp_params_endless_3_mp.xml", "fp_params_challenge_2_mp.xml",
"fp_params_challenge_3_mp.xml") one or two more. "campaign_params.xml" holds one mission with a
type-3 quest, its weather and event areas. "freeplaybase.xml" and "freeplaybase_mp.xml" list the
units every free play starts with. The integrity key "xml.key" is written again afterwards.

The maps by the map generator's own writer (data_make_maps.py): "Maps/freeplay.z4m", a small town
of houses along a street loop with walking civilians, parked cars, a wood of "FORESTFIRE" objects,
a "bombexplosion" sewer blast and a gas tank, a "gate" with its trigger, two walkways whose spawn points keep
passers-by coming, the escape and offender paths and the
hidden car accident sets ("ccar1" with its trapped driver, "ccard1" debris and the smoking "ccars1"), and the
road entry and exit of every squad vehicle, and those of the campaign town's trees, hedges and street furniture
and of the hydrants that keep clear of everything the free play uses (freeplay_keep_clear);
"Maps/campaign.z4m" and "Maps/multiplayer.z4m", the same town with fewer persons and with its trees, hedges and
street furniture (data_make_maps.TOWN_FURNITURE). Each town's roads are drawn on the ground
(data_make_maps.TOWN_STREETS), the free-play town's railway with its level crossings and its canal with the quay
and banks too, and each map has its radar picture beside it ("Maps/freeplay.dds" …: the town from above, its
houses, roads, railway, water and wood). Their objects
are written grouped by prototype in the table's order with rising ids, as a saved map writes them,
so that a map read and written again gives the same bytes.

Everything comes out the same on every run; run from anywhere: python3 devtools/data_make_freeplay.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))
SPECS = os.path.join(ROOT, "data", "base", "Specs")
sys.path.insert(0, HERE)
import xmlkey  # noqa: E402
import data_make_maps as maps  # noqa: E402

# The listed events in the scheduler's order.
EVENTS = [
    "EFPEventCigarette", "EFPEventCigaretteNoHouses", "EFPRandomFire", "EFPRandomFireNoHouses",
    "EFPEventHeartAttack", "EFPEventFall", "EFPEventShock", "EFPEventFoodPoisoning",
    "EFPEventCirculatoryCollapse", "EFPEventStroke", "EFPEventFlashStrike", "EFPGasExplosion",
    "EFPPickpocketing", "EFPBecomingMurderer", "EFPRunningAmok", "EFPEventTrafficLightFailure",
    "EFPEventRailwayCrossingFailure", "EFPEventSuicideDrowning", "EFPEventCarAccident", "EFPCarAccidentNoWater",
    "EFPEventShopLifting", "EFPEventCarTheft", "EFPBomber", "EFPRowdy", "EFPHostageTaking", "EFPEarthquake",
    "EFPArsonist", "EFPRabidDog", "EFPEventCivilcarDefect", "EFPEventShortCircuit", "EFPDemonstration",
    "EFPBombExplosion", "EFPForestFire", "EFPRiotMob", "EFPPunchFest", "EFPBankRobbery",
    "EFPEventSuicideTrack", "EFPEventSuicideWindow",
]
MEDICAL = ["EFPEventHeartAttack", "EFPEventFall", "EFPEventShock", "EFPEventFoodPoisoning",
           "EFPEventCirculatoryCollapse", "EFPEventStroke"]
FIRE = ["EFPEventCigarette", "EFPEventCigaretteNoHouses", "EFPRandomFire", "EFPRandomFireNoHouses",
        "EFPEventFlashStrike", "EFPBombExplosion", "EFPForestFire"]
# The fire events' own keys.
FIRE_KEYS = {
    "EFPEventCigarette": [("MaxDropDistance", "50")],
    "EFPEventCigaretteNoHouses": [("MaxDropDistance", "50")],
    # World units: a strike within 8 m of a fire child or a person hits it.
    "EFPEventFlashStrike": [("DamageRadius", "400"), ("SearchDamageRounds", "10")],
    "EFPForestFire": [("BurnRange", "10")],
}
# The incidents' own keys. The suicide attempts' path distance has no default: each needs its own (metres).
INCIDENT_KEYS = {
    "EFPEventSuicideDrowning": [("MaxDistance", "200")],
    "EFPEventSuicideTrack": [("MaxDistance", "200"), ("ChanceChangeMind", "25")],
    # The house crimes' offender-to-building radius (metres): the passers-by walk south of the open houses.
    "EFPHostageTaking": [("MaxDistance", "150"), ("TimeFlightCar", "300")],
    "EFPBankRobbery": [("MaxDistance", "150"), ("TimeInBank", "15")],
    # The other incidents' own keys at their defaults (distances in metres, chances in percent).
    "EFPPickpocketing": [("MaxDistance", "50"), ("Armed", "10")],
    "EFPBecomingMurderer": [("MaxDistanceToVictim", "50")],
    "EFPRunningAmok": [("ReactionRange", "20"), ("ShootRange", "18"), ("Spread", "30"), ("ShootPower", "190"),
                       ("ShotDuration", "1"), ("SightAngle", "120"), ("ResistanceShot", "0.5")],
    "EFPEventCarAccident": [("SafetyRadius", "12"), ("LifeDrain", "2")],
    "EFPCarAccidentNoWater": [("SafetyRadius", "12"), ("LifeDrain", "2")],
    "EFPEventShopLifting": [("IsArmed", "0.5"), ("VictimWaitTime", "5"), ("VictimMoveDistance", "4"),
                            ("VictimWaveTime", "120")],
    "EFPEventCarTheft": [("MaxRadius", "50")],
    "EFPBomber": [("MaxDistance", "30"), ("MaxBombTime", "10"), ("MinBombTime", "10"), ("Armed", "10")],
    "EFPRowdy": [("MaxDistance", "50"), ("Resistance", "3")],
    "EFPEarthquake": [("AverageNumberOfBurningHouses", "3"), ("AverageNumberOfInjuredPersons", "8"),
                      ("CameraShakeDuration", "5"), ("CameraShakeStrength", "20")],
    "EFPArsonist": [("MaxDistance", "50"), ("TimeToNextArson", "45")],
    "EFPRabidDog": [("MaxDistance", "50"), ("Resistance", "100")],
    "EFPEventCivilcarDefect": [("AverageTimeTillExplode", "60")],
    "EFPEventShortCircuit": [("InjureInhousePersons", "50"), ("BurnHouse", "50")],
    "EFPDemonstration": [("MaxDistance", "50"), ("MaxAttractRadius", "100"), ("MaxDemonstrants", "20"),
                         ("MaxMolCockTime", "30"), ("MolCockBurnChance", "25"), ("CalmDownTime", "60")],
    "EFPEventSuicideWindow": [("ChanceChangeMind", "25"), ("WaitingTime", "120"), ("WaitingTimeIncrease", "300")],
}

SCORE_KEYS = [
    "ScoreForestFire", "ScoreBombExplosion", "ScoreCarAccidentNoWater", "ScoreEventMassCarambolage", "ScoreRiotMob",
    "ScorePunchFest", "ScoreRandomFire", "ScoreRandomFireNoHouses", "ScoreCigarette", "ScoreCigaretteNoHouses",
    "ScoreHeartAttack", "ScoreFall", "ScoreShock", "ScoreCirculatoryCollapse", "ScoreFoodPoisoning", "ScoreStroke",
    "ScoreFlashStrike", "ScoreShopLifting", "ScoreCarTheft", "ScorePickpocketing", "ScoreTrafficLightFailure",
    "ScoreRailwayCrossingFailure", "ScoreSuicideDrowning", "ScoreCarAccident", "ScoreBomber", "ScoreRowdy",
    "ScoreHostageTaking", "ScoreArsonist", "ScoreRabidDog", "ScoreDemonstration", "ScoreBankRobbery",
    "ScoreSuicideTrack", "ScoreSuicideWindow", "ScoreGasExplosion", "ScoreRunningAmok", "ScoreBecomingMurderer",
    "ScoreEarthquake", "ScoreCivilcarDefect", "ScoreShortCircuit", "ScoreBirdFlu", "ScoreHail", "ScoreAmokDrive",
    "ScoreTrafficJam", "ScoreHydrantDamaged", "ScoreSaboteur", "ScoreElectricShock", "ScoreSniper",
    "ScoreMissingPerson", "ScoreHomicide", "ScoreRadioactiveCloud", "ScoreZombie", "ScoreSylvester",
]

GLOBAL_KEYS = [
    ("Seed", "0"), ("BuyFactor", "10"), ("SellFactor", "0.5"), ("GlobalEventFrequencyFactor", "1"),
    ("MinDurationBetweenEvents", "15"), ("MaxIdleDuration", "15"), ("TimeSpeedFactor", "1"),
    ("StartBudget", "100000"), ("MaxBudget", "200000"), ("Earnings", "10000"), ("InjuredSavedReward", "10"),
    ("CivilInjuredPenalty", "500"), ("StartTime", "06:00"), ("SquadPriceGrowth", "5"),
    ("InitialEventFrequencyBoost", "10"), ("InitialEventWaitDuration", "5"), ("InitialScorePerMinute", "100"),
    ("InnocentPersonWoundedPermanentPenalty", "50"), ("InnocentPersonKilledPermanentPenalty", "75"),
    ("InnocentVehicleShotPermanentPenalty", "50"), ("RegeneratePermanentPenaltyPerMinute", "0"),
    ("MaxScoreStepPerMinute", "1"), ("CheatPenaltyMinSpawnsBlockedPerMinute", "1000"),
    ("CheatPenaltyMaxSpawnsBlockedPerMinute", "10000"), ("CheatPenaltyMinTrafficJamRatio", "1"),
    ("CheatPenalityScaling", "0"), ("MaxParkingSpace", "30"), ("TimeActivePlayerSwitchMP", "30"),
]


def score_of(key):
    """Points of a solved event: the medical ones 150, the fires 250, the rest 200."""
    name = key[len("Score"):]
    if any(name in e for e in MEDICAL):
        return 150
    if "Fire" in name or "Cigarette" in name or "Flash" in name or "Bomb" in name:
        return 250
    return 200


def event_block(name):
    enabled = 1 if name in MEDICAL or name in FIRE else 0
    frequency = "12" if name in MEDICAL else "8"
    worth = "20" if name in FIRE else "10"
    lines = ["    <%s>" % name,
             '      <Enabled value="%d"/>' % enabled,
             '      <AverageFrequency value="%s"/>' % frequency,
             '      <Worth value="%s"/>' % worth,
             '      <ResolveValue value="10000"/>',
             '      <MinDurationBetweenEventsOffset value="0"/>']
    for key, value in FIRE_KEYS.get(name, []) + INCIDENT_KEYS.get(name, []):
        lines.append('      <%s value="%s"/>' % (key, value))
    lines.append("    </%s>" % name)
    return lines


def global_file():
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<freeplayparameters>", "  <events>"]
    for name in EVENTS:
        lines += event_block(name)
    lines.append("  </events>")
    for key, value in GLOBAL_KEYS:
        lines.append('  <%s value="%s"/>' % (key, value))
    for key in SCORE_KEYS:
        lines.append('  <%s value="%d"/>' % (key, score_of(key)))
    lines.append("  <IndividualScore>")
    for i in range(21):
        lines.append('    <score id="%d" points="%d"/>' % (i, 10 + 5 * (i % 4)))
    for i in range(21):
        lines.append('    <star id="%d" points="%d"/>' % (i, 1000 * (i + 1)))
    lines.append('    <medal stars="3"/>')
    lines.append("  </IndividualScore>")
    lines.append('  <ContaminationRange value="10"/>')
    lines.append('  <TrainCycle value="25"/>')
    lines += ["  <cleanup>",
              '    <wait min="300" max="480"/>',
              '    <choppedtree safetyradius_nopeople="8" safetyradius_nofire="20"/>',
              '    <killedperson safetyradius="10"/>',
              '    <deleteobject safetyradius="10"/>',
              '    <deletewreck safetyradius="10"/>',
              '    <unburnobject safetyradius="10"/>',
              '    <restoreposition safetyradius_source="10" safetyradius_destination="10"/>',
              '    <sliceablecar waitmultiplier="5"/>',
              "  </cleanup>"]
    lines += ["  <timezones>",
              '    <timezone starttime="06:00"><VehicleTraffic factor="1.5"/><PersonTraffic factor="1.2"/></timezone>',
              '    <timezone starttime="18:00"><PickPocketing factor="1.5"/><Rowdy factor="1.5"/></timezone>',
              '    <timezone starttime="22:00"><VehicleTraffic factor="0.5"/><PersonTraffic factor="0.3"/>'
              '<Arsonist factor="2"/></timezone>',
              "  </timezones>"]
    # At the day's clock speed 24 a duration of 240 lasts 10 minutes of play: rain (with its
    # thunderstorms, the flash strikes and the hail) comes twice an hour or so.
    lines += ['  <climate initial="clear">',
              '    <weather name="clear" minduration="240" maxduration="480" changeduration="60">',
              '      <fog intensity="0" color="ffffff"/>',
              '      <transition state="clear" weight="1"/>',
              '      <transition state="rain" weight="2"/>',
              "    </weather>",
              '    <weather name="rain" minduration="240" maxduration="480" changeduration="60">',
              '      <fog intensity="0.2" color="c0c8d0"/>',
              '      <rain intensity="0.5"/>',
              '      <storm intensity="0.2" speed="8"/>',
              '      <flash frequencyfactor="1"/>',
              '      <transition state="clear"/>',
              "    </weather>",
              "  </climate>"]
    lines += ["  <Rating>",
              '    <UpperLimitEasy value="300"/>',
              '    <UpperLimitMedium value="200"/>',
              '    <UpperLimitHard value="150"/>',
              '    <ChallengeAbortRatingDifference value="100"/>',
              '    <TimeFactor value="0.01"/>',
              '    <Factor name="Burnt Houses" value="5"/>',
              '    <Factor name="Dead Persons" value="20"/>',
              "  </Rating>"]
    lines.append('  <MinEventRepeatDistance value="2"/>')
    lines.append("</freeplayparameters>")
    return "\n".join(lines) + "\n"


def small_file(root, keys):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<%s>" % root]
    for key, value in keys:
        lines.append('  <%s value="%s"/>' % (key, value))
    lines.append("</%s>" % root)
    return "\n".join(lines) + "\n"


def challenge_file(root, extra):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<%s>" % root]
    for key, value in extra:
        lines.append('  <%s value="%s"/>' % (key, value))
    lines += ["  <Rating>", '    <TimeFactor value="0.02"/>', "  </Rating>", "</%s>" % root]
    return "\n".join(lines) + "\n"


def campaign_file():
    return "\n".join([
        '<?xml version="1.0" encoding="UTF-8"?>',
        "<campaign_params>",
        "  <Missions>",
        '    <Mission index="0">',
        '      <StartBudget value="60000"/>',
        '      <StartTime hour="9" minute="30"/>',
        '      <IntroText id="ID_CAMP_INTRO_01"/>',
        '      <SolvedText id="ID_CAMP_SOLVED_01"/>',
        '      <MaxConcurrentlyEvents value="1"/>',
        '      <FinalMaxConcurrentlyEvents value="3"/>',
        '      <InjuredSavedReward value="500"/>',
        '      <InitialEventWaitDuration value="10"/>',
        "      <Weather>",
        '        <Fog intensity="0.2" color="c0c8d0"/>',
        '        <Rain intensity="0.3"/>',
        '        <Storm intensity="0.1" speed="2"/>',
        '        <Flash frequencyfactor="0.5"/>',
        '        <Sound name="mod:Audio/FX/weather/rain.wav" volume="0.6"/>',
        "      </Weather>",
        "      <Quest>",
        "        <Task>",
        '          <Type value="3"/>',
        '          <Text id="ID_CAMP_TASK_MEDICAL"/>',
        '          <Event id="EFPEventHeartAttack" number="2"/>',
        "        </Task>",
        "      </Quest>",
        "      <EventAreas>",
        '        <Area name="eventarea_centre"/>',
        "      </EventAreas>",
        "    </Mission>",
        "  </Missions>",
        "</campaign_params>",
    ]) + "\n"


def base_file(root, vehicles):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<%s>" % root]
    for prototype, count in vehicles:
        lines.append('  <vehicle prototype="%s" count="%d"/>' % (prototype, count))
    lines.append("</%s>" % root)
    return "\n".join(lines) + "\n"


SINGLE_BASE = [
    ("mod:Prototypes/Vehicles/Fire Department/lf.z4p", 1),
    ("mod:Prototypes/Vehicles/Fire Department/tlf.z4p", 1),
    ("mod:Prototypes/Vehicles/Ambulance/rtw.z4p", 2),
    ("mod:Prototypes/Vehicles/Police/police.z4p", 1),
]
MP_BASE = SINGLE_BASE + [("mod:Prototypes/Vehicles/Fire Department/dlk.z4p", 1)]


def write(name, text):
    with open(os.path.join(SPECS, name), "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


# ---------------------------------------------------------------- the maps

# The places that explode: a sewer blast (one fire child of the "bombexplosion" material) and a gas tank
# ("gasexplosion") with two boxes beside it that its blast sets alight.
TOWN_HOUSE = "mod:Prototypes/Houses/Residential/townhouse.z4p"
SEWER_BLAST = "mod:Prototypes/Objects/Misc/sewerblast.z4p"
GAS_TANK = "mod:Prototypes/Objects/Misc/gastank.z4p"
GAS_TANK_POSITION = (7000.0, 2600.0, 0.0)
# The junction at the street loop's south-east corner: two lights of group 1 ("traffic_<group>_<light>_<seconds>")
# with the road areas they close, the group's trigger "traffic1" (active while the lights are broken) and the
# control box "trafficobj_1" that repairs them.
TRAFFIC_LIGHT = "mod:Prototypes/Objects/Traffic/trafficlight.z4p"
TRAFFIC_LIGHTS = [("traffic_1_1_20", (6200.0, -1500.0, 0.0), (6000.0, -1400.0, 6300.0, -1000.0)),
                  ("traffic_1_2_20", (6800.0, -900.0, 0.0), (6300.0, -1000.0, 6700.0, -700.0))]
TRAFFIC_BOX = (6900.0, -1600.0, 0.0)
# An upright object's rotation as its axis-aligned placement writes it back.
UPRIGHT = (1, -0.0, 0, 0, 1, 0, 0, 0, 1)
TRAFFIC_TRIGGER = (5800.0, -1800.0, 7100.0, -500.0)

# The railway north of the open houses: train "_1" (a locomotive and two waggons, all named "train_1") runs
# its path "train_1" eastwards across two crossings, each with its gates, warning lights and road areas on
# both sides of the track ("a" south, "b" north) and its trigger.
RAIL_Y = 6600.0
RAIL_WIDTH = 400.0   # the railway's bed on the radar
TRAIN = [(maps.LOCOMOTIVE, (-4000.0, RAIL_Y, 0.0), (1400, 300, 400)),
         (maps.WAGGON, (-5420.0, RAIL_Y, 0.0), (1400, 300, 380)),
         (maps.WAGGON, (-6840.0, RAIL_Y, 0.0), (1400, 300, 380))]
TRAIN_PATH = [(-9000.0 + 4500.0 * k, RAIL_Y, 0.0) for k in range(5)]
CROSSINGS_X = [-2000.0, 3000.0]


def crossing_places(number, x):
    """(name, kind, position) of a crossing's gates and lights: "a" south of the track, "b" north of it."""
    places = []
    for side, sign in (("a", -1.0), ("b", 1.0)):
        places.append(("railgate_%s%d_1" % (side, number), "gate", (x - sign * 250.0, RAIL_Y + sign * 300.0, 0.0)))
        places.append(("railgatelight_%s%d_1" % (side, number), "light",
                       (x - sign * 300.0, RAIL_Y + sign * 400.0, 0.0)))
    return places


def crossing_areas(number, x, ident):
    """A crossing's road areas on both sides of the track and its trigger, from the id given."""
    areas = [maps.virtual_object(ident + k, "railgatearea_%s%d_1" % (side, number),
                                 maps.square(x - 150.0, RAIL_Y + sign * 350.0 - 100.0, x + 150.0,
                                             RAIL_Y + sign * 350.0 + 100.0), "Road")
             for k, (side, sign) in enumerate((("a", -1.0), ("b", 1.0)))]
    trigger = maps.trigger(ident + 2, "railtrigger_%d_1" % number,
                           maps.square(x - 600.0, RAIL_Y - 600.0, x + 600.0, RAIL_Y + 600.0), 4)
    return areas, trigger


TOWN_BOUNDARY = (-10000.0, -7000.0, 10000.0, 9000.0)

# The hidden car accident set, behind the start camera (a template in view is never used).
ACCIDENT = (-4000.0, -3800.0, 0.0)

OF_PERSON_ENCLOSED = 1
HOUSE_ROWS = [(-6000.0 + 2400.0 * i, y) for i in range(6) for y in (-2200.0, 2200.0)]
# The street loop around the town's centre, driven with the clock (its road: data_make_maps.TOWN_STREETS).
STREET_LOOP = [(6500.0, -1200.0, 0.0), (-6500.0, -1200.0, 0.0), (-6500.0, 1200.0, 0.0), (6500.0, 1200.0, 0.0)]
# Where every squad vehicle (type 500) enters the town and leaves it: the street loop's south-west corner.
ROAD_GATE = [maps.entry_exit_point(0, 500, (-6500.0, -1200.0, 0.0), (1.0, 0.0, 0.0)),
             maps.entry_exit_point(1, 500, (-6500.0, -1200.0, 0.0), (-1.0, 0.0, 0.0))]
NAMED_PATHS = [
    ("escapepath1", [(-7000.0, -4000.0, 0.0), (-8500.0, -6000.0, 0.0)]),
    ("escapepath2", [(7000.0, 4000.0, 0.0), (8500.0, 6000.0, 0.0)]),
    ("amokpath1", [(-4000.0, 0.0, 0.0), (0.0, 0.0, 0.0), (4000.0, 0.0, 0.0)]),
    ("carthief1", [(3000.0, -600.0, 0.0), (6000.0, -600.0, 0.0)]),
    ("carescapepath1", [(6000.0, -600.0, 0.0), (8500.0, -3000.0, 0.0)]),
]


def town_vehicle(ident, name, position, enclosed="", flags=0, smoke=2.0, street=""):
    """A civil car of the taxi's prototype (its controller writes no block) with its name, its enclosed person
    and its flags: parked, or driving along the street path named."""
    size = (430, 180, 145)
    out = maps.generic_object(8, ident, 3, "Civil", maps.TAXI, position, (size[0] / 2, size[1] / 2), size[2], 4,
                              maps.VEHICLE_VERSION, flags=flags, name=name)
    out += maps.f32(5000.0, 5000.0) + maps.u8(0) + maps.u8(0 if street else 1) + maps.wide(street) + maps.wide("")
    return out + maps.vehicle_tail(enclosed, smoke)


def town_groups(walkers, places):
    """The town's actors by prototype, in table order: (prototype, [block maker taking the id]). The free-play
    town's houses are town houses, whose walls may burn."""
    house = TOWN_HOUSE if places else maps.HOUSE
    houses = [lambda i, p=p: maps.generic_object(4, i, 2, "Residential", house, (p[0], p[1], 0.0), (400, 300), 700,
                                                 0, 257, name="house%d" % n) for n, p in enumerate(HOUSE_ROWS)]
    boxes = [
             lambda i: maps.generic_object(2, i, 0, "Misc", maps.BOX, (0.0, 6000.0, 0.0), (50, 50), 100, 3, 257,
                                           name="gate1"),
             lambda i: maps.generic_object(2, i, 0, "Misc", maps.BOX, (ACCIDENT[0] + 300.0, ACCIDENT[1], 0.0), (50, 50),
                                           100, 3, 257,
                                           flags=maps.OF_HIDDEN, name="ccard1")]
    crates = [lambda i, k=k: maps.generic_object(2, i, 0, "Misc", maps.PHYSICS_CRATE,
                                                 (-8000.0 + 400.0 * (k % 4), 7000.0 + 400.0 * (k // 4), 0.0), (40, 40),
                                                 80, 3, 257, name="FORESTFIRE") for k in range(8)]
    civilians = [lambda i, k=k: maps.person(i, "Civil", maps.CIVILIAN,
                                            (-6000.0 + 420.0 * (k % 30), -300.0 + 600.0 * (k // 30), 0.0),
                                            maps.ROLE_CIVILIAN, 0) for k in range(walkers)]
    civilians.append(lambda i: maps.person(i, "Civil", maps.CIVILIAN, ACCIDENT, maps.ROLE_CIVILIAN, 0,
                                           state=1, health=600.0, reason=3, flags=maps.OF_HIDDEN, name="ccar1driver"))
    cars = [lambda i, k=k: town_vehicle(i, "parked%d" % k, (-5000.0 + 2500.0 * k, 3500.0, 0.0)) for k in range(4)]
    cars.append(lambda i: town_vehicle(i, "ccar1", ACCIDENT, enclosed="ccar1driver",
                                       flags=OF_PERSON_ENCLOSED | maps.OF_HIDDEN))
    cars.append(lambda i: town_vehicle(i, "ccars1", (ACCIDENT[0], ACCIDENT[1] - 600.0, 0.0), flags=maps.OF_HIDDEN,
                                       smoke=3.0))
    taxi_children = [maps.CAR_WHEEL] * 4 + [maps.CAR_DOOR]
    blasts = [lambda i: maps.generic_object(2, i, 0, "Misc", SEWER_BLAST, (-5000.0, 4200.0, 0.0), (50, 50), 100, 3,
                                            257, name="bombexplosion")]
    # The campaign's and the multiplayer game's town has its trees and street furniture.
    return [(house, houses, []), (maps.BOX, boxes, []), (SEWER_BLAST, blasts, []),
            (maps.PHYSICS_CRATE, crates, []),
            (maps.CIVILIAN, civilians, []), (maps.TAXI, cars, taxi_children)] + ([] if places else
                                                                                 maps.furniture_groups())


# ---------------------------------------------------------------- the incidents' places

PASSER_BY = "mod:Prototypes/Persons/Civil/"
PASSERS_BY = ["civilman01.z4p", "civilwoman03_red.z4p", "civilworker01.z4p", "streetracer03.z4p"]
DOG = "mod:Prototypes/Persons/Animals/dog01.z4p"
CAR_THIEF = "mod:Prototypes/Persons/Gangster/gangster02.z4p"
# The open houses: the "shop" with two customers, the "bank" with its counter place, the "hostages" office
# with two employees and its place, of the shop's prototype (a floor of 1000 x 800 with a ground entrance on
# its south side), and a house of flats whose window a jumper may stand in (a hidden "person_suicide_window").
OPEN_HOUSE_HALF = (500, 400)
OPEN_HOUSES = [("shop", (2500.0, 5000.0, 0.0)), ("bank", (-2500.0, 5000.0, 0.0)),
               ("hostages", (5500.0, 5000.0, 0.0))]
# The house of flats: the shop's building on a floor that persons stand on (the router sees no obstacle there).
FLATS = "mod:Prototypes/OpenHouses/Flats/flats_floor.z4p"
FLATS_POSITION = (-5200.0, 5000.0, 0.0)
HOUSE_PERSON = "house_person"
# The shop's television, which a short circuit in the shop may implode.
TV = "mod:Prototypes/Objects/Misc/tv.z4p"
TV_POSITION = (2800.0, 4750.0, 0.0)
# (open house, prototype, position, name, flags) of the persons inside the open houses.
INSIDE_PERSONS = [
    ("shop", PASSER_BY + "civilman01.z4p", (2300.0, 5000.0, 0.0), "", 0),
    ("shop", PASSER_BY + "civilwoman03_red.z4p", (2750.0, 5150.0, 0.0), "", 0),
    ("bank", maps.CIVILIAN, (-2500.0, 5150.0, 0.0), HOUSE_PERSON, 0),
    ("hostages", maps.CIVILIAN, (5500.0, 5150.0, 0.0), HOUSE_PERSON, 0),
    ("hostages", maps.CIVILIAN, (5250.0, 4900.0, 0.0), "", 0),
    ("hostages", maps.CIVILIAN, (5750.0, 4900.0, 0.0), "", 0),
    ("flats", maps.CIVILIAN, (-5200.0, 5200.0, 0.0), "person_suicide_window", maps.OF_HIDDEN),
]
# The ids the open houses get, filled before the persons inside are written (they name their house).
HOUSE_IDS = {}
PASSERS_BY_COUNT = 12
# The canal south of the town, behind the start camera: its water x0, y0, x1, y1 (clear of the hidden accident set
# to the west), the quay along its north side, banks around the others. The drowning path runs south between two
# houses onto the quay and ends at its edge, so that the jump beyond it lands in the water.
CANAL = (-2600.0, -4300.0, 6000.0, -3500.0)
CANAL_WATER = maps.square(CANAL[0], CANAL[1], CANAL[2], CANAL[3], -50.0)
INCIDENT_PATHS = [
    ("drowning1", [(0.0, -2700.0, 0.0), (0.0, -3460.0, 0.0)]),
    ("path_suicide_track1", [(3000.0, 700.0, 0.0), (3600.0, 700.0, 0.0)]),
]


# The passers-by who keep coming: a walkway each way between the parked cars and the open houses, from one
# end of the town to the other, its spawn point at its start; a walker who reaches the end leaves the town.
# A third walkway runs along the parked cars' kerb: a walker keeps to the lane one path width beside it, which
# passes within a car thief's search of the cars' boxes. It keeps bringing car thieves past the cars, as the one
# standing beside them is soon frightened away or drawn into another incident.
WALKWAYS = [("walkway1", [(-9000.0 + 3000.0 * k, 4000.0, 0.0) for k in range(7)]),
            ("walkway2", [(9000.0 - 3000.0 * k, 3000.0, 0.0) for k in range(7)]),
            ("walkway3", [(-9000.0 + 3000.0 * k, 3420.0, 0.0) for k in range(7)])]
WALKWAY_INTERVAL = (30.0, 10.0)
# Each walkway's walkers, its spawn interval and variation, and its width.
WALKERS = {"walkway1": ([PASSER_BY + name for name in PASSERS_BY], WALKWAY_INTERVAL, 150.0),
           "walkway2": ([PASSER_BY + name for name in PASSERS_BY], WALKWAY_INTERVAL, 150.0),
           "walkway3": ([CAR_THIEF], (60.0, 20.0), 60.0)}


def walkway_spawn_points(ident):
    """The walkways' spawn points from the id given: each sends one of its walkers along its walkway."""
    points_made = []
    for k, (name, points) in enumerate(WALKWAYS):
        walkers, (interval, variation), _ = WALKERS[name]
        entries = [(walker, 1.0) for walker in walkers]
        points_made.append(maps.spawn_point(ident + k, name, points[0], entries, path_name=name, spawn_type=0,
                                            interval=interval, variation=variation))
    return points_made


def passer_by_position(k):
    return (-5500.0 + 1000.0 * k, 300.0, 0.0)


def litter_bin_position(k):
    x, y, z = passer_by_position(k)
    return (x + 90.0, y + 60.0, z)


def incident_groups():
    """The incidents' actors by prototype: the passers-by they choose from (a row north of the walkers),
    a street dog, a car thief beside the first parked car, the persons inside the open houses, the open houses, two
    cars driving the street, the hidden "bomb", the "demotarget_1", two litter bins and the burnable wood of
    "FORESTFIRE" boxes."""
    groups = []
    for n, name in enumerate(PASSERS_BY):
        makers = [lambda i, k=k: maps.person(i, "Civil", PASSER_BY + PASSERS_BY[k % len(PASSERS_BY)],
                                             passer_by_position(k), maps.ROLE_CIVILIAN, 0)
                  for k in range(n, PASSERS_BY_COUNT, len(PASSERS_BY))]
        groups.append((PASSER_BY + name, makers, []))
    groups.append((DOG, [lambda i: maps.person(i, "Animals", DOG, (1000.0, 0.0, 0.0), maps.ROLE_ANIMAL, 0)], []))
    # Beside the first parked car: the search for a car reaches the grid cells its box lies in.
    groups.append((CAR_THIEF, [lambda i: maps.person(i, "Gangster", CAR_THIEF, (-5000.0, 3340.0, 0.0),
                                                     maps.ROLE_CIVILIAN, 0)], []))
    for house, prototype, position, name, flags in INSIDE_PERSONS:
        groups.append((prototype, [lambda i, h=house, p=prototype, x=position, n=name, f=flags:
                                   maps.person(i, "Civil", p, x, maps.ROLE_CIVILIAN, 0, flags=f, name=n,
                                               parent_house=HOUSE_IDS[h])], []))
    groups.append((TV, [lambda i: maps.generic_object(2, i, 0, "Misc", TV, TV_POSITION, (30, 20), 50, 0, 257,
                                                      name="tv1", parent_house=HOUSE_IDS["shop"])], []))
    houses = []
    for name, position in OPEN_HOUSES:
        make = (lambda i, n=name, x=position:
                maps.generic_object(8192, i, 5, "", maps.SHOP, x, OPEN_HOUSE_HALF, 10, 0, 257, name=n))
        make.house_name = name
        houses.append(make)
    groups.append((maps.SHOP, houses, maps.SHOP_PARTS))
    flats = (lambda i: maps.generic_object(8192, i, 5, "", FLATS, FLATS_POSITION, OPEN_HOUSE_HALF, 10, 0, 257,
                                           name="flats"))
    flats.house_name = "flats"
    groups.append((FLATS, [flats], maps.SHOP_PARTS))
    # Two civil cars driving the street loop.
    groups.append((maps.TAXI, [lambda i, k=k: town_vehicle(i, "driving%d" % k, STREET_LOOP[k * 2][:2] + (0.0,),
                                                           street="street") for k in range(2)], []))
    boxes = [lambda i: maps.generic_object(2, i, 0, "Misc", maps.BOX, (0.0, 700.0, 0.0), (50, 50), 100, 3, 257,
                                           flags=maps.OF_HIDDEN, name="bomb"),
             lambda i: maps.generic_object(2, i, 0, "Misc", maps.BOX, (-3000.0, -800.0, 0.0), (50, 50), 100, 3, 257,
                                           name="demotarget_1")]
    # Two litter bins beside the first passers-by: a cigarette dropped into one sets it alight.
    boxes += [lambda i, k=k: maps.generic_object(2, i, 0, "Misc", maps.BOX, litter_bin_position(k), (50, 50), 100, 3,
                                                 257) for k in range(2)]
    boxes += [lambda i, k=k: maps.generic_object(2, i, 0, "Misc", maps.BOX, (-8000.0 + 400.0 * k, 8200.0, 0.0),
                                                 (50, 50), 100, 3, 257, name="FORESTFIRE") for k in range(4)]
    gas_x, gas_y, _ = GAS_TANK_POSITION
    boxes += [lambda i, k=k: maps.generic_object(2, i, 0, "Misc", maps.BOX,
                                                 (gas_x - 150.0 + 300.0 * k, gas_y + 150.0, 0.0), (50, 50), 100, 3, 257)
              for k in range(2)]
    groups.append((maps.BOX, boxes, []))
    boxes_traffic = [lambda i: maps.generic_object(2, i, 0, "Misc", maps.BOX, TRAFFIC_BOX, (50, 50), 100, 3, 257,
                                                   name="trafficobj_1")]
    groups.append((maps.BOX, boxes_traffic, []))
    groups.append((TRAFFIC_LIGHT, [lambda i, n=n, x=x: maps.generic_object(2, i, 0, "Traffic", TRAFFIC_LIGHT, x,
                                                                          (15, 15), 300, 1, 257, name=n,
                                                                          rotation=UPRIGHT)
                                   for n, x, _ in TRAFFIC_LIGHTS], []))
    places = [p for n, x in enumerate(CROSSINGS_X) for p in crossing_places(n, x)]
    groups.append((maps.BOX, [lambda i, n=n, x=x: maps.generic_object(2, i, 0, "Misc", maps.BOX, x, (50, 50), 100, 3,
                                                                      257, name=n)
                              for n, kind, x in places if kind == "gate"], []))
    groups.append((TRAFFIC_LIGHT, [lambda i, n=n, x=x: maps.generic_object(2, i, 0, "Traffic", TRAFFIC_LIGHT, x,
                                                                          (15, 15), 300, 1, 257, name=n,
                                                                          rotation=UPRIGHT)
                                   for n, kind, x in places if kind == "light"], []))
    for prototype, position, size in TRAIN:
        children = dict(maps.VEHICLE_TABLE)[prototype]
        groups.append((prototype, [lambda i, p=prototype, x=position, s=size:
                                   maps.vehicle(i, "Train", p, x, s, smoke=3.0, name="train_1")], children))
    groups.append((GAS_TANK, [lambda i: maps.generic_object(2, i, 0, "Misc", GAS_TANK, GAS_TANK_POSITION, (50, 50),
                                                            100, 3, 257, name="gas1")], []))
    return groups


def incident_areas(ident):
    """The crowds' places, the demonstration's area and the junction's road areas, from the id given."""
    areas = [maps.virtual_object(ident, "MOB", maps.square(-2500.0, 500.0, -1500.0, 1000.0), "Road"),
             maps.virtual_object(ident + 1, "PUNCHFEST", maps.square(1500.0, 500.0, 2500.0, 1000.0), "Road"),
             maps.virtual_object(ident + 2, "demoarea_1", maps.square(-3600.0, -1100.0, -2400.0, -500.0), "Road")]
    for k, (name, _, road) in enumerate(TRAFFIC_LIGHTS):
        areas.append(maps.virtual_object(ident + 3 + k, name[:len("traffic_1_1")], maps.square(*road), "Road"))
    return areas


def town(walkers, places=False):
    objects, prototypes = [], []
    ident = 1
    # The writer keeps the actors of one prototype together: a later group of a prototype joins its first.
    groups = []
    for prototype, makers, children in town_groups(walkers, places) + (incident_groups() if places else []):
        same = [g for g in groups if g[0] == prototype]
        if same:
            same[0][1].extend(makers)
        else:
            groups.append((prototype, list(makers), children))
    first = ident
    for make in (m for g in groups for m in g[1]):
        if hasattr(make, "house_name"):
            HOUSE_IDS[make.house_name] = ident
        ident += 1
    ident = first
    for prototype, makers, children in groups:
        prototypes += [prototype] + children
        for make in makers:
            objects.append(make(ident))
            ident += 1
    paths = [maps.path(ident, STREET_LOOP, name="street", loop=True)]
    ident += 1
    for name, points in NAMED_PATHS + (INCIDENT_PATHS + [("train_1", TRAIN_PATH)] if places else []):
        paths.append(maps.path(ident, points, width=150.0, name=name))
        ident += 1
    if places:
        for name, points in WALKWAYS:
            paths.append(maps.path(ident, points, width=WALKERS[name][2], name=name, delete_at_end=True))
            ident += 1
    areas = {"triggers": [maps.trigger(ident, "gate1trigger", maps.square(-300.0, 5700.0, 300.0, 6300.0), 4)]}
    ident += 1
    if places:
        areas["triggers"].append(maps.trigger(ident, "traffic1", maps.square(*TRAFFIC_TRIGGER), 4))
        ident += 1
        areas["virtual objects"] = incident_areas(ident)
        ident += len(areas["virtual objects"])
        for n, x in enumerate(CROSSINGS_X):
            crossing, trigger = crossing_areas(n, x, ident)
            areas["virtual objects"] += crossing
            areas["triggers"].append(trigger)
            ident += 3
        areas["spawn points"] = walkway_spawn_points(ident)
        ident += len(WALKWAYS)
    # The roads drawn on the ground, and the free-play town's street furniture, after every other block.
    areas["decals"], road_outlines = maps.town_road_decals(ident)
    ident += len(areas["decals"])
    if places:
        furniture = freeplay_furniture()
        for stem, position in furniture:
            objects.append(furniture_block(ident, stem, position))
            ident += 1
        prototypes += [furniture_prototype_of(stem) for stem in dict.fromkeys(stem for stem, _ in furniture)]
        # The railway's track and level crossings, after every other block.
        rail, crossing_outlines = maps.railway_decals(ident, TRAIN_PATH[0][0], TRAIN_PATH[-1][0], RAIL_Y, CROSSINGS_X)
        areas["decals"] += rail
        ident += len(rail)
        water, edges = canal_blocks(ident)
        areas["liquids"] = [water[0]]
        areas["virtual objects"].append(water[1])
        areas["decals"] += edges
        ident += len(water) + len(edges)
    # The radar's picture shows the roads and the railway beside what the blocks note.
    maps.sketch_roads(road_outlines)
    if places:
        maps.sketch(maps.LAYER_RAIL, "Rail", *maps.strip(TRAIN_PATH, [RAIL_WIDTH]))
        maps.sketch(maps.LAYER_RAIL, maps.RADAR_TRACK, *maps.strip(TRAIN_PATH, [RAIL_WIDTH / 3.0]))
        maps.sketch(maps.LAYER_RAIL, "Road", *crossing_outlines)
    cameras = [("start", (0.0, -1500.0, 1800.0), (0.0, 50.0, 0.0))]
    # No water: the grid has no bank, every cell reads as the blocked region a saved map writes.
    # The town's boundary: the incidents happen inside it (the train waits and leaves beyond it).
    boundary = (maps.square(*TOWN_BOUNDARY), ()) if places else ((), ())
    scene = maps.scene_block("mod:/maps/tiny.zft", ident, objects, prototypes, cameras, paths=paths,
                             areas=areas, boundaries=boundary, regions=town_regions() if places else None,
                             entry_exit_points=ROAD_GATE)
    return scene


def canal_blocks(ident):
    """The canal's water (its liquid and the route finder's water area) and its quay and banks, from the id
    given: ([liquid, water area], [edge decals])."""
    x0, y0, x1, y1 = CANAL
    water = [maps.liquid(ident, "canal", maps.square(x0, y0, x1, y1), 0),
             maps.virtual_object(ident + 1, "canal water", CANAL_WATER, "Water", height=maps.WATER_HEIGHT)]
    edges = []
    for k, (name, kind, rect, side) in enumerate(maps.basin_edges(x0, y0, x1, y1, "n")):
        edges.append(maps.water_edge_decal(ident + 2 + k, name, kind, *rect, side))
        maps.sketch(maps.LAYER_ROADS, "Sidewalk" if kind == "quay" else maps.BANK_SAND, maps.square(*rect))
    return water, edges


def freeplay_keep_clear():
    """Where nothing may be placed on the free-play town: the roads' carriageways, every path (the train's its
    bed), the houses and open houses with the ground before their doors, the parked and hidden cars, the
    incidents' areas and triggers, the persons and the objects the incidents use, and the road gate."""
    out = [("line", [(x0, y0), (x1, y1)], maps.ROAD_HALF + maps.KERB) for x0, y0, x1, y1 in maps.TOWN_STREETS]
    # A walker or a car keeps to a lane one path width beside a path's line.
    out += [("line", points, 1.5 * 150.0) for _, points in NAMED_PATHS + INCIDENT_PATHS]
    out.append(("line", TRAIN_PATH, RAIL_WIDTH / 2.0))
    out += [("line", points, 1.5 * WALKERS[name][2]) for name, points in WALKWAYS]

    def around(p, half):
        return ("box", (p[0] - half[0], p[1] - half[1], p[0] + half[0], p[1] + half[1]))
    out += [around(p, (400.0, 300.0)) for p in HOUSE_ROWS]
    out += [("box", (x - 500.0, y - 700.0, x + 500.0, y + 400.0)) for _, (x, y, _) in OPEN_HOUSES]
    out.append(("box", (FLATS_POSITION[0] - 500.0, FLATS_POSITION[1] - 700.0, FLATS_POSITION[0] + 500.0,
                        FLATS_POSITION[1] + 400.0)))
    out += [around((-5000.0 + 2500.0 * k, 3500.0), (300.0, 150.0)) for k in range(4)]
    out.append(around(ACCIDENT, (900.0, 1000.0)))
    out.append(around(GAS_TANK_POSITION, (700.0, 700.0)))
    out.append(around((-5000.0, 4200.0), (400.0, 400.0)))   # the sewer blast
    out += [("box", (-2500.0, 500.0, -1500.0, 1000.0)), ("box", (1500.0, 500.0, 2500.0, 1000.0)),
            ("box", (-3600.0, -1100.0, -2400.0, -500.0)), ("box", TRAFFIC_TRIGGER),
            ("box", (-300.0, 5700.0, 300.0, 6300.0))]
    out += [("box", road) for _, _, road in TRAFFIC_LIGHTS]
    out += [around((x, RAIL_Y), (600.0, 600.0)) for x in CROSSINGS_X]
    # The canal with its quay and banks.
    out.append(("box", (CANAL[0] - maps.BANK_WIDTH, CANAL[1] - maps.BANK_WIDTH, CANAL[2] + maps.BANK_WIDTH,
                        CANAL[3] + maps.QUAY_WIDTH)))
    points = ([p for _, p, _ in TRAFFIC_LIGHTS] + [TRAFFIC_BOX, (0.0, 6000.0), (0.0, 700.0), (-3000.0, -800.0),
                                                   (1000.0, 0.0), (-5000.0, 3340.0), TV_POSITION] +
              [passer_by_position(k) for k in range(PASSERS_BY_COUNT)] +
              [(-6000.0 + 420.0 * k, -300.0) for k in range(30)] + [p for _, _, p, _, _ in INSIDE_PERSONS] +
              [(x, y) for x, y, _ in STREET_LOOP])
    out += [around(p, (250.0, 250.0)) for p in points]
    return out


def freeplay_furniture():
    """The campaign town's trees, hedges and street furniture and the hydrants beside the road, those that keep
    clear of everything the free play uses (freeplay_keep_clear)."""
    keep_clear = freeplay_keep_clear()
    wanted = list(maps.TOWN_FURNITURE) + [("hydrant", p) for p in maps.TOWN_HYDRANTS]
    # Grouped by prototype, as a saved map writes them.
    order = list(maps.furniture.FURNITURE) + ["hydrant"]
    wanted.sort(key=lambda piece: order.index(piece[0]))
    return [(stem, p) for stem, p in wanted if maps.clear_of(p, furniture_half(stem), keep_clear)]


def furniture_half(stem):
    if stem == "hydrant":
        return (15.0, 15.0)
    size = maps.furniture.FURNITURE[stem][3]
    return (size[0] / 2.0, size[1] / 2.0)


def furniture_prototype_of(stem):
    return maps.HYDRANT if stem == "hydrant" else maps.furniture_prototype(stem)


def furniture_block(ident, stem, position):
    if stem == "hydrant":
        return maps.generic_object(2, ident, 0, "Street", maps.HYDRANT, (position[0], position[1], 0.0), (15, 15), 80,
                                   3, 257)
    folder, _, _, size, _ = maps.furniture.FURNITURE[stem]
    return maps.generic_object(2, ident, 0, folder, maps.furniture_prototype(stem), (position[0], position[1], 0.0),
                               (size[0] / 2, size[1] / 2), size[2], 3, 257)


def town_regions():
    """The grid's region bytes as a saved map writes them: a cell whose corner lies outside the boundary is
    outside the map (255), one in the canal's water water (253), the others blocked (254)."""
    x0, y0, x1, y1 = TOWN_BOUNDARY
    cells = bytearray()
    for row in range(maps.GRID):
        for column in range(maps.GRID):
            x, y = -16384.0 + 128.0 * column, -16384.0 + 128.0 * row
            cells.append(maps.REGION_BLOCKED if x0 <= x <= x1 and y0 <= y <= y1 else 255)
    # The canal's cells are water.
    water = maps.grid_regions(maps.REGION_BLOCKED, [(CANAL_WATER, maps.WATER_HEIGHT)])
    return bytes(253 if w == 253 else c for c, w in zip(cells, water))


def write_map(name, walkers, places=False):
    """The map and its radar picture."""
    maps.write_map_and_radar("Maps/" + name, lambda: town(walkers, places), "mod:/maps/tiny.zft",
                             maps.square(*TOWN_BOUNDARY) if places else ())


def main():
    write_map("freeplay.z4m", 30, places=True)
    write_map("campaign.z4m", 12)
    write_map("multiplayer.z4m", 20)
    write("freeplayparameters.xml", global_file())
    write("fp_params_endless.xml", small_file("fp_params_endless", [("Earnings", "10000")]))
    write("fp_params_challenge.xml", challenge_file("fp_params_challenge", [("StartBudget", "80000")]))
    write("fp_params_endless_mp.xml", small_file("fp_params_endless_mp", [("StartBudget", "150000")]))
    write("fp_params_challenge_mp.xml", challenge_file("fp_params_challenge_mp", [("StartBudget", "120000")]))
    write("fp_params_endless_2_mp.xml", small_file("fp_params_endless_2_mp", [("GlobalEventFrequencyFactor", "1.2")]))
    write("fp_params_endless_3_mp.xml", small_file("fp_params_endless_3_mp", [("GlobalEventFrequencyFactor", "1.5")]))
    write("fp_params_challenge_2_mp.xml",
          small_file("fp_params_challenge_2_mp", [("GlobalEventFrequencyFactor", "1.2")]))
    write("fp_params_challenge_3_mp.xml",
          small_file("fp_params_challenge_3_mp", [("GlobalEventFrequencyFactor", "1.5"), ("Earnings", "15000")]))
    write("campaign_params.xml", campaign_file())
    write("freeplaybase.xml", base_file("freeplaybase", SINGLE_BASE))
    write("freeplaybase_mp.xml", base_file("freeplaybase_mp", MP_BASE))
    xmlkey.write_key()


if __name__ == "__main__":
    main()
