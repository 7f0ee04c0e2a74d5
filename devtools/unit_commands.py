"""The commands each bundled unit's trade gives it: the names its prototype lists. Every name is a command
script of data_make_sample.py or data_make_commands.py ("Scripts/Game/Command/<name>.script").

The generators of the prototypes (data_make_world.py, data_make_superstructures.py, data_make_router.py,
data_make_craft.py, data_make_game.py) take their lists from here; data_make_commands.py checks that each
name has its script.
"""

# Every person of a squad walks, boards a squad vehicle and enters open houses.
_ON_FOOT = ["MoveTo", "EnterCar", "EnterHouse"]

FIREFIGHTER = _ON_FOOT + ["Extinguish", "AttachFireHose", "GetExtinguisher", "GetShears", "GetChainsaw",
                          "GetFireAxe", "GetJumppad", "CutFree"]
DIVER = ["MoveTo", "EnterCar", "Dive", "Lift"]
DOCTOR = _ON_FOOT + ["Heal", "Treat"]
# The stretcher team boards its ambulance through "Pickup" with the patient; the single paramedic walks.
PARAMEDICS = ["MoveTo", "Pickup"]
PARAMEDICS_WITH_INJURED = ["MoveTo", "Pickup"]
PARAMEDIC = ["MoveTo", "EnterCar"]
POLICE_OFFICER = _ON_FOOT + ["Arrest", "DriveAwayPerson"]
DOG_LEADER = ["MoveTo", "EnterCar", "SendDog", "CallDog"]
ENGINEER = _ON_FOOT + ["Repair", "Use", "CutFree"]
# Trades no bundled prototype has yet; a mission gives them to its units by AssignCommand.
SHOOTER = _ON_FOOT + ["Arrest", "Shoot", "GetFlashgrenade"]
SHARPSHOOTER = _ON_FOOT + ["Aim", "AimedShot"]
PSYCHOLOGIST = _ON_FOOT + ["Negotiate"]
SCOUT = _ON_FOOT + ["ScoutHouse"]

# Vehicles by their type (the prototype's "TaskType"): the helicopters fly, the civil vehicles and the trains
# take no orders.
_VEHICLE = ["MoveTo", "GoHome", "EmptyCar"]
_HELICOPTER = ["FlyTo", "GoHome", "EmptyCar"]
_HELICOPTER_TYPES = (16, 22, 102)
_CIVIL_TYPES = (0, 25, 26, 27, 28, 29)
# The tow truck loads wrecks.
_TOW_TRUCK_TYPES = (4,)


def vehicle_commands(task_type):
    if task_type in _CIVIL_TYPES:
        return []
    if task_type in _TOW_TRUCK_TYPES:
        return _VEHICLE + ["Tow"]
    return list(_HELICOPTER if task_type in _HELICOPTER_TYPES else _VEHICLE)


TRADES = [FIREFIGHTER, DIVER, DOCTOR, PARAMEDICS, PARAMEDICS_WITH_INJURED, PARAMEDIC, POLICE_OFFICER, DOG_LEADER,
          ENGINEER, SHOOTER, SHARPSHOOTER, PSYCHOLOGIST, SCOUT, _VEHICLE, _HELICOPTER, vehicle_commands(4)]
