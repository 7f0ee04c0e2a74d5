#!/usr/bin/env python3
"""Writes the seed corpus of the action list's fuzzer (tests/actions/fuzz/list): saved action
lists in archive files, untagged and tagged, in stream version 276: one list per action class with one
action of it, a list of three with the head approved, and an empty list.
Run from anywhere: python3 devtools/actions_make_fuzz.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import engine_make_fixtures as fx  # noqa: E402
from world_make_fuzz import Save  # noqa: E402

FUZZ = os.path.join(HERE, "..", "tests", "actions", "fuzz", "list")


def base(a, tag="", owner=-1, interruptible=True, started=False):
    """The base block every action writes first."""
    a.string(tag)
    a.int(owner)
    a.bool(interruptible, started)


def wait(a):
    base(a, started=True)
    a.float(2.5, 0.75)


def nop(a):
    base(a, tag="try_path")


def delete_owner(a):
    base(a)


def execute_command(a):
    base(a)
    a.string("Extinguish")
    a.bool(True)
    a.int(2, 17)
    a.vector(100, 200, 0)
    a.bool(False)


def rotate_target(a):
    base(a, started=True)
    a.int(17)
    a.float(1.0, 0.625, 0.0, 90.0, 0.0)


def switch_anim(a):
    base(a)
    a.string("walk")


def interrupt_anim(a):
    base(a, started=True)
    a.string("wave")
    a.string("idle")
    a.bool(False, True)
    a.float(2.0, 0.5)


def show_hide(a):
    base(a)
    a.bool(True)


def appear(a):
    base(a)
    a.float(100.0)


def disappear(a):
    base(a, started=True)
    a.float(2.0, -0.05)
    a.int(2)
    a.float(-12.0)
    a.bool(False)
    a.float(-6.0)


def enable_effect(a):
    base(a)
    a.bool(True)


def emit_particles(a):
    base(a, started=True)
    a.string("dust")
    a.float(1.0, 0.25)


def light_on(a):
    base(a, interruptible=False, started=True)
    a.bool(True, True)


def cross_bridge(a):
    """The bridge crossing's block of the streams before 282: no base part,
    the bridge's id and the route (count, next point, arrival distance, points)."""
    a.int(3)
    a.uint(1, 0)
    a.float(0.0)
    a.vector(-600.0, 0.0, 0.0)


def enter_house(a):
    """The entry's block of the streams before 283: the house's id and a walk (no base part)."""
    a.int(5)
    a.uint(1, 0)
    a.float(0.0)
    a.vector(120.0, 0.0, 0.0)


def leave_house(a):
    """The leaving's block of the streams before 283, as the entry's."""
    enter_house(a)


def leave_house_by_jumppad(a):
    """The block of the streams before 283: the house, the pad and the energy switch."""
    a.int(5, 7)
    a.bool(True)


def update_entered_house(a):
    base(a, interruptible=False)
    a.int(5)
    a.vector(120.0, 0.0, 0.0)


def open_door(a):
    base(a)
    a.int(5, 203)


def door_splinter(a):
    base(a, started=True)
    a.int(203)
    a.float(0.5)
    a.bool(False)


def jump(a):
    base(a, interruptible=False, started=True)
    a.int(1)
    a.float(0.0, 0.0, 600.0, 400.0, 0.0, 100.0)
    a.int(0)
    a.bool(False)


def jump_on_pad(a):
    base(a, interruptible=False, started=True)
    a.int(2, 7)
    a.float(0.0, 0.0, 0.0, 600.0)
    a.int(0)
    a.float(400.0, 0.0, 20.0, 1.5, 3.0)


def evacuate(a):
    base(a)
    a.int(5)


def jumppad_blowup(a):
    """Before 278 the inflation's time is not stored."""
    base(a, started=True)
    a.int(7, 1, 5)


def scout(a):
    base(a, started=True)
    a.int(-2, 4, -1)
    a.float(1.0)
    a.bool(False)


# The police, gangster and technical unit actions (these streams are of 276:
# the shot and the fist fight in their earlier blocks, turning gangster
# without the follow-path flag).
def shoot(a):
    a.float(190.0)
    a.int(7)


def fist_fight(a):
    a.int(1)
    a.float(1.0)
    a.int(7)


def become_gangster(a):
    base(a)
    a.int(5)
    a.bool(True)


def bomb(a):
    base(a, started=True)
    a.float(10.0, 2.5)
    a.int(-1)


def tag(a):
    base(a, tag="loadup_wreck")


def load_up(a):
    base(a, interruptible=False, started=True)
    a.int(7, 1)
    a.float(0.5)
    a.bool(False)


def negotiate(a):
    base(a, started=True)
    a.int(7)
    a.bool(False)
    a.float(1.25)



# The basket cannon and the water-cannon truck.
def cannon_extinguish(a):
    """The block of the streams before 284: no base part, the target, the
    energy (then called a duration), a time run and the cooling flag."""
    a.int(7)
    a.float(25.0, 0.5)
    a.int(0)


def use_cannon(a):
    base(a)


def stop_use_cannon(a):
    base(a, started=True)


def water_on(a):
    base(a)


def water_off(a):
    base(a, interruptible=False)


# The civilians' seat check and the bus wait (the streams before 284: no base part).
def check_seat(a):
    a.int(3)


def bus_wait(a):
    a.int(4)


# Entering and leaving vehicles (the streams before 284: the vehicle's id alone).
def enter_car(a):
    a.int(9)


def leave_car(a):
    a.int(9)


# Handing persons over: into a vehicle, at a base.
def put_in_car(a):
    base(a, started=True)
    a.int(9)
    a.uint(2)
    a.float(0.25)
    a.uint(3)


def put_in_base(a):
    base(a)

# Linking, arresting and throwing.
def link_person(a):
    base(a, interruptible=False)
    a.int(7)


def unlink_person(a):
    base(a)


def arrest_person(a):
    base(a, started=True)
    a.int(7)
    a.bool(True)
    a.int(1)


def throw(a):
    base(a, started=True)
    a.vector(400, 0, 0)
    a.int(1)
    a.float(0.5)
    a.int(-1)


def flash_explosion(a):
    base(a, started=True)
    a.float(4.0, 1.25)
    a.bool(False)


def check_molotov(a):
    base(a)
    a.float(4000.0, 250.0)
    a.bool(False)
    a.int(0, -1)


def throw_molotov(a):
    a.vector(300, 0, 0)
    a.int(0)
    a.float(4000.0, 250.0)
    a.int(-1)


def throw_stone(a):
    a.vector(300, 0, 0)
    a.float(10.0)


def wolfpack_wait(a):
    base(a, started=True)
    a.int(7, 3)
    a.bool(False, False)


def halt(a):
    base(a, started=True)
    a.float(800.0)
    a.vector(100, 200, 0)
    a.bool(True)
    a.uint(1)


def examine_vehicle(a):
    base(a)
    a.int(7)


def zombie_bite(a):
    a.int(7)
    a.float(2.5)
    a.bool(False, False)


def pull(a):
    base(a, interruptible=False, started=True)
    a.int(7, 1)


def stop_pulling(a):
    base(a)
    a.bool(True)
    a.int(7)


def push(a):
    base(a)
    a.int(7)
    a.float(200.0)


def start_flight_with_car(a):
    base(a)
    a.int(7, 8)



def set_stunned(a):
    base(a, started=True)
    a.string("idle")
    a.float(0.5, 1.25)
    a.int(2)


def pick_up(a):
    # Stream version 276: the target's animation time does not follow.
    base(a, interruptible=False, started=True)
    a.int(7, 1)
    a.float(3.0)
    a.bool(False, True, False)


def drop(a):
    base(a, interruptible=False)
    a.int(1, 1)
    a.float(2.0)


def repair(a):
    base(a, started=True)
    a.float(0.0, 0.0)
    a.int(3)
    a.bool(False)
    a.int(5, 7)
    a.bool(False)


def lift_with_crane(a):
    base(a, interruptible=False)
    a.int(7)
    a.uint(3)
    a.int(-1)
    a.bool(False, False)
    a.float(0.0)
    a.vector(100, 200, 220)
    a.int(0)


def drop_with_crane(a):
    base(a)
    a.uint(1)
    a.vector(300, 200, 0)


def contamination(a):
    base(a)
    a.int(-1, 1)
    a.float(250.0)
    a.bool(True)


def dive(a):
    base(a, interruptible=False, started=True)
    a.float(10.0)
    a.int(2, -1, -1)
    a.float(10.0, 3.5)


def let_down_engineer(a):
    base(a, started=True)
    a.int(4)
    a.float(1.5)
    a.int(-1, 0)


def lift_with_rope(a):
    base(a, started=True)
    a.int(7, 4)
    a.float(0.5)
    a.int(0, -1, 0, 0)


def evacuate_person(a):
    base(a, started=True)
    a.int(7, 3)
    a.float(0.5)
    a.int(-1, 0, 0)


def let_down_on_rope(a):
    base(a, started=True)
    a.int(2)
    a.float(0.75)
    a.vector(100, 0, 0)
    a.int(0)


def unfasten_person(a):
    base(a)


CLASSES = [
    ("EActionWait", wait), ("EActionNOP", nop), ("EActionDeleteOwner", delete_owner),
    ("EActionExecuteCommand", execute_command), ("EActionRotateTarget", rotate_target),
    ("EActionSwitchAnim", switch_anim), ("EActionInterruptAnim", interrupt_anim), ("EActionShowHide", show_hide),
    ("EActionAppear", appear), ("EActionDisappear", disappear), ("EActionEnableEffect", enable_effect),
    ("EActionEmitParticles", emit_particles), ("EActionLightOn", light_on),
    ("EActionCrossBridge", cross_bridge),
    ("EActionShoot", shoot), ("EActionFistFight", fist_fight), ("EActionBecomeGangster", become_gangster),
    ("EActionBomb", bomb), ("EActionTag", tag), ("EActionLoadUp", load_up), ("EActionNegotiate", negotiate),
    ("EActionEnterHouse", enter_house), ("EActionLeaveHouse", leave_house),
    ("EActionLeaveHouseByJumppad", leave_house_by_jumppad), ("EActionUpdateEnteredHouse", update_entered_house),
    ("EActionOpenDoor", open_door), ("EActionDoorSplinter", door_splinter), ("EActionJump", jump),
    ("EActionJumpOnPad", jump_on_pad), ("EActionEvacuate", evacuate), ("EActionJumppadBlowup", jumppad_blowup),
    ("EActionScout", scout),
    ("EActionCannonExtinguish", cannon_extinguish), ("EActionUseCannon", use_cannon),
    ("EActionStopUseCannon", stop_use_cannon), ("EActionWaterOn", water_on), ("EActionWaterOff", water_off),
    ("EActionCheckSeat", check_seat), ("EActionBusWait", bus_wait),
    ("EActionEnterCar", enter_car), ("EActionLeaveCar", leave_car),
    ("EActionPutInCar", put_in_car), ("EActionPutInBase", put_in_base),
    ("EActionLinkPerson", link_person), ("EActionUnlinkPerson", unlink_person), ("EActionArrestPerson", arrest_person),
    ("EActionThrow", throw), ("EActionFlashExplosion", flash_explosion), ("EActionCheckMolotov", check_molotov),
    ("EActionThrowMolotov", throw_molotov), ("EActionThrowStone", throw_stone),
    ("EActionWolfpackWait", wolfpack_wait), ("EActionHalt", halt), ("EActionExamineVehicle", examine_vehicle),
    ("EActionZombieBite", zombie_bite), ("EActionPull", pull), ("EActionStopPulling", stop_pulling),
    ("EActionPush", push), ("EActionStartFlightWithCar", start_flight_with_car),
    ("EActionSetStunned", set_stunned), ("EActionPickUp", pick_up), ("EActionDrop", drop),
    ("EActionRepair", repair), ("EActionLiftWithCrane", lift_with_crane), ("EActionDropWithCrane", drop_with_crane),
    ("EActionContaminationByObject", contamination), ("EActionContaminationByVehicle", contamination),
    ("EActionDive", dive), ("EActionLetDownEngineer", let_down_engineer), ("EActionLiftWithRope", lift_with_rope),
    ("EActionEvacuatePerson", evacuate_person), ("EActionLetDownOnRope", let_down_on_rope),
    ("EActionUnfastenPerson", unfasten_person),
]



# Rescue dogs, treating and reviving, putting a carried person down (streams of 276: the dog's
# digging is its time alone, the treatment the patient and two flags, the put-down the base part).
def get_dog(a):
    base(a, interruptible=True, started=True)
    a.int(7)
    a.float(0.35)
    a.int(1)
    a.bool(False)


def call_dog(a):
    base(a)
    a.int(7)
    a.bool(True)


def move_with_dog(a):
    base(a, started=True)
    a.float(100.0, 200.0, 0.0)
    a.int(1)
    a.vector(60, 165, 0)


def dog_search(a):
    base(a)
    a.int(0, 0)


def dog_dig(a):
    a.float(3.0)


def unload_person(a):
    base(a, interruptible=False)


def treat_person(a):
    a.int(7)
    a.bool(False, True)


def check_victim(a):
    base(a, interruptible=False, started=True)
    a.int(7)
    a.float(5.0)
    a.int(2)
    a.float(1.5)


def wave_help(a):
    base(a, started=True)
    a.float(2.0)
    a.bool(False)


CLASSES += [
    ("EActionGetDog", get_dog), ("EActionCallDog", call_dog), ("EActionMoveWithDog", move_with_dog),
    ("EActionDogSearch", dog_search), ("EActionDogDig", dog_dig), ("EActionUnloadPerson", unload_person),
    ("EActionTreatPerson", treat_person), ("EActionCheckVictim", check_victim), ("EActionWaveHelp", wave_help),
]


# Lifting persons and platforms, and the equipment's handling.
def lift_person(a):
    base(a, interruptible=False, started=True)
    a.int(7)
    a.uint(1)
    a.bool(True)


def lift_down(a):
    base(a, started=True)
    a.float(50.0, 80.0)
    a.bool(True)


def get_equipment(a):
    base(a, interruptible=False, started=True)
    a.int(7)
    a.uint(512)
    a.float(0.45)
    a.int(1)
    a.bool(False)


def remove_equipment(a):
    base(a, started=True)
    a.int(1)
    a.uint(16)


def equipment_to_object(a):
    base(a, started=True)
    a.int(1, 7)


CLASSES += [
    ("EActionLiftPerson", lift_person), ("EActionLiftDown", lift_down), ("EActionGetEquipment", get_equipment),
    ("EActionRemoveEquipment", remove_equipment), ("EActionEquipmentToObject", equipment_to_object),
]


# The wheel loader's planing.
def planate(a):
    base(a, interruptible=False, started=True)
    a.int(7, 1)
    a.float(1.25)


CLASSES += [("EActionPlanate", planate)]

# The superstructures' set-up and take-down, the ladder's basket, the loader's bucket.
def install(a):
    base(a, interruptible=False, started=True)
    a.int(7, 3)
    a.float(0.5)
    a.int(2)


def deinstall(a):
    base(a, interruptible=False, started=True)
    a.int(1)
    a.float(0.25)


def enter_basket(a):
    base(a)
    a.int(7)


def basket_up(a):
    base(a, interruptible=False, started=True)
    a.int(2)
    a.bool(False)
    a.float(-30.0, 12.0, 50.0, 30.0)
    a.int(0)


def turn_base(a):
    base(a, started=True)
    a.int(7, 1)
    a.bool(False)
    a.float(-20.0, 44.0, 180.0, 30.0)
    a.bool(True)
    a.int(0)


def basket_down(a):
    base(a, interruptible=False, started=True)
    a.int(1, 0)
    a.bool(False)
    a.vector(100, 200, 0)


def move_bucket(a):
    base(a, interruptible=False, started=True)
    a.uint(1)
    a.float(0.0)
    a.bool(True)


# The felled tree (no log, no dust yet) and the work with equipment and on objects.
def tree_chopped(a):
    base(a, started=True)
    a.vector(500, 500, 0)
    a.vector(0, 1, 0)
    a.float(1, 0, 0, 0, 1, 0, 0, 0, 1)
    a.vector(500, 500, 0)
    a.float(3.5, 1.0)
    a.bool(False)
    a.float(0.0)
    a.int(-1)
    a.bool(False, False)


def use_equipment(a):
    base(a, started=True)
    a.float(5.0, 1.5)
    a.bool(False)
    a.int(7, 0, 0, -1, -1, 0)
    a.bool(False, False, True)
    a.uint(4, 0)
    a.vector(0, 0, 0)
    a.bool(False)


def use(a):
    base(a, started=True)
    a.int(7)
    a.bool(False)
    a.float(1.0, 5.0)
    a.bool(False)
    a.int(3)
    a.bool(False)


def cool(a):
    base(a, started=True)
    a.int(7)
    a.bool(True)
    a.int(-1, 0)


def check_free_connector(a):
    base(a)
    a.int(7)


CLASSES += [("EActionInstall", install), ("EActionDeinstall", deinstall), ("EActionEnterBasket", enter_basket),
            ("EActionBasketUp", basket_up), ("EActionTurnBase", turn_base), ("EActionBasketDown", basket_down),
            ("EActionMoveBucket", move_bucket), ("EActionTreeChopped", tree_chopped),
            ("EActionUseEquipment", use_equipment), ("EActionUse", use), ("EActionCool", cool),
            ("EActionCheckFreeConnector", check_free_connector)]


# The police's aiming and weapons, questioning, the gangsters' fights, thefts and bombs, the crowd's
# dispersal and the wolf (its block before the base part came).
def prepare_aim(a):
    base(a, started=True)
    a.int(1)


def aim(a):
    base(a, started=True)
    a.int(7, 2)
    a.float(2500.0)


def aim_end(a):
    base(a)
    a.int(0)


def equip_weapon(a):
    a.bool(True)


def ask_person(a):
    base(a, started=True)
    a.int(7)
    a.bool(False)
    a.int(12)


def fight_person(a):
    base(a, started=True)
    a.int(7)
    a.bool(False)
    a.int(30)
    a.bool(True, False)
    a.float(0.5, 1.0)


def pickpocketing(a):
    base(a, started=True)
    a.int(2, 7)
    a.vector(100, 200, 0)
    a.wstring("flee")
    a.bool(False)


def plant_bomb(a):
    base(a, started=True)
    a.int(1, 8)
    a.vector(100, 200, 0)
    a.wstring("flee")
    a.bool(True)
    a.vector(160, 200, 0)
    a.float(10.0)
    a.int(-1)


def send_people(a):
    base(a, started=True)
    a.vector(3000, 4500, 0)
    a.float(500.0, 1.5)


def wolf_attack(a):
    a.int(0, 7)


CLASSES += [("EActionPrepareAim", prepare_aim), ("EActionAim", aim), ("EActionAimEnd", aim_end),
            ("EActionEquipWeapon", equip_weapon), ("EActionAskPerson", ask_person),
            ("EActionFightPerson", fight_person), ("EActionPickpocketing", pickpocketing),
            ("EActionPlantBomb", plant_bomb), ("EActionSendPeople", send_people), ("EActionWolfAttack", wolf_attack)]


# Moving, turning, evading and standing up; the paths' and the street's redirections and the way home.
def route(a, kind=1):
    """An empty route of the kind: its type byte and node count."""
    a.put("uchar", bytes([kind]))
    a.put("short", (0).to_bytes(2, "little"))


def move(a):
    base(a, started=True)
    a.float(300.0, 5000.0, 5.0)
    a.bool(False)
    a.matrix(1, 0, 0, 0, 1, 0, 0, 0, 1)
    a.float(10.0, 25.0, 100.0, 45.0, 20.0)
    a.vector(0, 5000, 0)
    a.bool(True, False)
    a.float(0.0)
    a.vector(1, 0, 0)
    a.float(0.0)
    a.bool(False, False)
    a.int(-1, -1)
    a.float(12.0, 0.0)
    a.uint(0, 0)
    a.bool(False)
    a.string("")


def evade(a):
    base(a, started=True)
    a.int(7)
    a.bool(True, False)
    a.float(1.5)


def turn_to(a):
    base(a, started=True)
    a.vector(100, 0, 0)
    a.int(-1)
    a.bool(False)
    a.float(0, 0, 0, 1)
    a.float(0, 0, 0.7071, 0.7071)
    a.float(0.5, 0.25)


def move_to_point(a):
    base(a, started=True)
    a.vector(0, 0, 0)
    a.float(0, 0, 0, 1)
    a.vector(100, 0, 0)
    a.float(0, 0, 0, 1)
    a.float(2.0, 1.0, 100.0)
    a.vector(1, 0, 0)
    a.bool(False)
    a.float(2.0, 0.5)


def stand_up(a):
    a.float(1.0, 0.25)
    a.bool(False)


def use_path(a):
    base(a, started=True)
    a.int(4)
    a.bool(True)
    a.float(5.0)
    a.bool(True, False)


def redirect(a):
    base(a, started=True)
    a.bool(False)
    a.int(-1)
    a.uint(2)
    a.int(30, 31)


def redirect_car(a):
    base(a, started=True)
    a.bool(True, False)
    a.int(3)


def return_to_base(a):
    base(a, started=True)
    a.bool(False)
    a.float(100.0, 200.0, 0.0)


def fly_to(a):
    base(a, started=True)
    a.bool(False)
    a.vector(1500, 5500, 0)
    a.uint(0)
    a.bool(False)
    a.float(0.0, 0.0, 20.0, 20.0)
    a.int(4)
    route(a)
    a.float(0.0, 0.0)
    a.bool(False)
    a.float(0.0)
    a.bool(False)
    a.float(0.0)
    a.int(-1, -1, -1)
    a.bool(False)
    a.vector(1500, 5500, 0)
    a.float(500.0)
    a.bool(False)
    a.float(0.0, 0.0)
    a.vector(0, 0, 0)


def heli_follow(a):
    fly_to(a)
    a.int(7)


def find_path(a):
    """A search prepared for a point, before the route finder's shapes were saved with it."""
    base(a, started=True)
    a.float(0.0)
    a.bool(False, False, False, False, False, False)
    a.float(0.0, 0.0)
    a.vector(0, 0, 0)
    a.vector(1000, 2000, 0)
    a.int(-1)
    a.bool(False)
    a.float(0.0)
    a.uint(0)
    a.float(0.0)
    a.uint(0, 0)
    a.bool(False)
    a.uint(0)
    a.int(0, -1)
    a.float(5.0, 0.0, 0.0)
    a.int(0)
    a.bool(False, False)
    route(a)
    route(a)
    route(a)
    a.int(0)
    a.bool(False)
    a.put("uchar", bytes([0]))
    a.bool(False)
    a.float(0.0)
    a.int(0)
    a.uint(0)
    a.int(0)
    a.float(0.0, 0.0)
    a.bool(False)
    a.int(0, 0, 0)
    a.bool(False)
    a.float(0.0)
    a.uint(0, 0)
    a.bool(False)
    a.string("")


CLASSES += [("EActionFindPath", find_path), ("EActionMove", move), ("EActionEvade", evade), ("EActionTurnTo", turn_to),
            ("EActionMoveToPoint", move_to_point), ("EActionStandUp", stand_up), ("EActionUsePath", use_path),
            ("EActionRedirect", redirect), ("EActionRedirectCar", redirect_car),
            ("EActionReturnToBase", return_to_base), ("EActionFlyTo", fly_to), ("EActionHeliFollow", heli_follow)]


# The transports' unloading (the transport evacuation's block came with the base part), the boat's emptying
# and the aerial drop (its block before the base part).
def unload(a):
    base(a, started=True)
    a.int(1)
    a.float(0.5)
    a.int(-1)


def unload_trans_evac(a):
    pass


def empty_boat(a):
    base(a)


def air_extinguish(a):
    a.int(0)
    a.vector(5600, 5000, 0)


CLASSES += [("EActionUnload", unload), ("EActionUnloadTransEvac", unload_trans_evac),
            ("EActionEmptyBoat", empty_boat), ("EActionAirExtinguish", air_extinguish)]


def action_list(tagged, entries, approved):
    a = Save(tagged)
    a.uint(len(entries))
    for name, write in entries:
        a.string(name)
        write(a)
    a.bool(approved)
    return a.file()


def main():
    for tagged in (False, True):
        suffix = "tagged" if tagged else ""
        for name, write in CLASSES:
            fx.write(os.path.join(FUZZ, name[len("EAction"):].lower() + suffix + ".sav"),
                     action_list(tagged, [(name, write)], False))
        fx.write(os.path.join(FUZZ, "three" + suffix + ".sav"), action_list(tagged, CLASSES[:3], True))
        fx.write(os.path.join(FUZZ, "empty" + suffix + ".sav"), action_list(tagged, [], False))


if __name__ == "__main__":
    main()
