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

Everything comes out the same on every run; run from anywhere: python3 devtools/data_make_freeplay.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))
SPECS = os.path.join(ROOT, "data", "base", "Specs")
sys.path.insert(0, HERE)
import xmlkey  # noqa: E402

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
    "EFPEventFlashStrike": [("DamageRadius", "5"), ("SearchTries", "3")],
    "EFPForestFire": [("BurnRange", "10")],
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
    for key, value in FIRE_KEYS.get(name, []):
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
    lines += ['  <climate initial="clear">',
              '    <weather name="clear" minduration="600" maxduration="1200" changeduration="60">',
              '      <fog intensity="0" color="ffffff"/>',
              '      <transition state="clear" weight="2"/>',
              '      <transition state="rain" weight="1"/>',
              "    </weather>",
              '    <weather name="rain" minduration="300" maxduration="600" changeduration="60">',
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


def main():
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
