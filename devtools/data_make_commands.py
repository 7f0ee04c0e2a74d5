#!/usr/bin/env python3
"""Writes the units' trade commands under data/base: a command script for every command a bundled prototype
lists (devtools/unit_commands.py) or the game asks a unit about by name, beside the moves, the vehicles' and
the ambulance crew's commands of data_make_sample.py (run before it). Each has its icons in four states
("UI/Game/Icons/Commands/<name>_<state>.dds") and its cursor ("UI/Game/Icons/cursor/<name>.dds"), drawn by
icon_art.py.

Each script tests what it can in CheckTarget (the caller, the target's kind and state, the equipment carried)
and pushes the actions of its trade in PushActions: a path-finding move to the target point the action needs,
then the action itself.

Everything comes out the same on every run; run from anywhere: python3 devtools/data_make_commands.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import data_make_sample as sample  # noqa: E402  (the bundled moves)
import engine_make_fixtures as fx  # noqa: E402
import icon_art  # noqa: E402  (the commands' icons and cursors)
import unit_commands  # noqa: E402


def command(name, what, targets, callers, priority, body, settings="", helpers=""):
    """A command script: the comment, the shared helpers, the constructor's settings and the two hooks."""
    return ("// %(name)s: %(what)s\n%(helpers)sobject %(name)s : CommandScript\n{\n\t%(name)s()\n\t{\n"
            "\t\tSetIcon(\"%(name)s\");\n\t\tSetCursor(\"%(name)s\");\n\t\tSetValidTargets(%(targets)s);\n"
            "\t\tSetPossibleCallers(%(callers)s);\n%(settings)s\t\tSetPriority(%(priority)d);\n\t}\n%(body)s};\n"
            % {"name": name, "what": what, "helpers": helpers, "targets": targets, "callers": callers,
               "settings": settings, "priority": priority, "body": body})


# A person that stands free: valid, on foot and in no vehicle.
ON_FOOT = """// The caller is a person on foot, in no vehicle.
bool OnFoot(GameObject* Caller)
{
\tif (Caller == 0 || !Caller->IsValid()) return false;
\tPerson me(Caller);
\treturn me.IsValid() && me.GetEnteredCarID() == -1 && !me.IsCarried();
}

// The target is another valid actor than the caller.
bool OtherTarget(GameObject* Caller, Actor* Target)
{
\treturn Target != 0 && Target->IsValid() && Target->GetID() != Caller->GetID();
}

"""

# ---------------------------------------------------------------- the moves

ENTER_HOUSE = command("EnterHouse", "a person walks to the entrance of an open house and goes in (out of the "
                      "house it is in first).", "ACTOR_OPEN_HOUSE", "ACTOR_PERSON", 190, """\
\tbool CheckTarget(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\tif (!OnFoot(Caller) || !OtherTarget(Caller, Target) || Target->GetType() != ACTOR_OPEN_HOUSE) return false;
\t\tMoveResult result = Commands::CheckMoveConditions(Caller, Target, ChildID);
\t\treturn result.Mode == MOVE_INTO_HOUSE || result.Mode == MOVE_HOUSE_TO_HOUSE;
\t}
\tvoid PushActions(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\tMoveResult result = Commands::CheckMoveConditions(Caller, Target, ChildID);
\t\tif (result.Mode == MOVE_INTO_HOUSE || result.Mode == MOVE_HOUSE_TO_HOUSE) PushHouseMoves(Caller, result);
\t}
""", helpers=ON_FOOT + sample.HOUSE_MOVES)

ENTER_CAR = command("EnterCar", "a person boards a squad vehicle with a free seat through its passenger door.",
                    "ACTOR_VEHICLE", "ACTOR_PERSON", 180, """\
\tbool CheckPossible(GameObject* Caller)
\t{
\t\treturn Commands::IsEnterCarPossible(Caller);
\t}
\tbool CheckTarget(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\tif (!OnFoot(Caller) || !OtherTarget(Caller, Target) || Target->GetType() != ACTOR_VEHICLE) return false;
\t\tVehicle v(Target);
\t\treturn v.IsValid() && !v.IsDestroyed() && !v.IsCivilCar() && v.GetFreePassengers() > 0;
\t}
\tvoid PushActions(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\tCaller->PushActionMove(ACTION_NEWLIST, Target, TARGET_PASSENGERDOOR);
\t\tCaller->PushActionEnterCar(ACTION_APPEND, Target);
\t}
""", helpers=ON_FOOT)

# ---------------------------------------------------------------- fire fighting

EXTINGUISH = command("Extinguish", "a firefighter puts out a burning thing with the extinguisher he carries "
                     "(walking into reach first) or with the hose he holds.",
                     "ACTOR_OBJECT | ACTOR_HOUSE | ACTOR_VEHICLE | ACTOR_PERSON | ACTOR_OPEN_HOUSE", "ACTOR_PERSON",
                     300, """\
\tbool CheckTarget(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\tif (!OnFoot(Caller) || !OtherTarget(Caller, Target)) return false;
\t\tEquipmentType held = Caller->GetEquipment();
\t\tif (held != EQUIP_FIRE_EXTINGUISHER && held != EQUIP_FIREHOSE) return false;
\t\tGameObject t(Target);
\t\treturn t.IsValid() && t.IsBurning();
\t}
\tvoid PushActions(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\t// The water of each step: as much as the firefighters' own extinguishing gives.
\t\tif (Caller->GetEquipment() == EQUIP_FIREHOSE)
\t\t{
\t\t\tCaller->PushActionTurnTo(ACTION_NEWLIST, Target);
\t\t\tCaller->PushActionExtinguish(ACTION_APPEND, Target, 20.0f);
\t\t\treturn;
\t\t}
\t\tCaller->PushActionMove(ACTION_NEWLIST, Target, TARGET_EXTINGUISH);
\t\tCaller->PushActionExtinguish(ACTION_APPEND, Target, 12.5f);
\t}
""", settings="\t\tSetPossibleEquipment(EQUIP_FIRE_EXTINGUISHER | EQUIP_FIREHOSE);\n\t\tAddRestriction(RESTRICT_BURNING);\n",
                     helpers=ON_FOOT)

ATTACH_FIRE_HOSE = command("AttachFireHose", "a firefighter takes a hose from a free connector of a squad "
                           "vehicle, and couples the hose he holds to a hydrant.",
                           "ACTOR_VEHICLE | ACTOR_OBJECT", "ACTOR_PERSON", 250, """\
\tbool CheckTarget(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\tif (!OnFoot(Caller) || !OtherTarget(Caller, Target)) return false;
\t\tbool holdsHose = Caller->GetEquipment() == EQUIP_FIREHOSE;
\t\tif (Target->GetType() == ACTOR_VEHICLE)
\t\t{
\t\t\tVehicle v(Target);
\t\t\treturn !holdsHose && v.IsValid() && !v.IsDestroyed() && !v.IsCivilCar() && v.IsConnectorFree();
\t\t}
\t\tGameObject t(Target);
\t\treturn holdsHose && t.IsValid() && t.IsHydrant() && !t.IsHydrantInUse();
\t}
\tvoid PushActions(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\tCaller->PushActionMove(ACTION_NEWLIST, Target, TARGET_FIREHOSE_HOOKUP);
\t\tif (Target->GetType() == ACTOR_VEHICLE)
\t\t\tCaller->PushActionGetEquipment(ACTION_APPEND, Target, EQUIP_FIREHOSE);
\t\telse
\t\t\tCaller->PushActionUseEquipment(ACTION_APPEND, Target, ChildID, 1.0f);
\t}
""", settings="\t\tSetGroupID(CGROUP_FIREHOSE);\n", helpers=ON_FOOT)


def get_equipment(name, equipment, flag, what):
    """A person takes a piece of equipment from the nearest vehicle or object that holds it."""
    return command(name, "a person takes %s from a vehicle (or an object) that holds one." % what,
                   "ACTOR_VEHICLE | ACTOR_OBJECT", "ACTOR_PERSON", 150, """\
\tbool CheckTarget(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\tif (!OnFoot(Caller) || !OtherTarget(Caller, Target) || Caller->GetEquipment() == %(equipment)s) return false;
\t\tGameObject holder(Target);
\t\treturn holder.IsValid() && holder.IsFlagSet(%(flag)s);
\t}
\tvoid PushActions(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\tCaller->PushActionMove(ACTION_NEWLIST, Target, TARGET_EQUIPMENTDOOR);
\t\tCaller->PushActionGetEquipment(ACTION_APPEND, Target, %(equipment)s);
\t}
""" % {"equipment": equipment, "flag": flag},
                   settings="\t\tSetGroupID(CGROUP_GETEQUIPMENT);\n\t\tSetNeedsCarWithFlagSet(%s);\n" % flag,
                   helpers=ON_FOOT)


# name, equipment, the holder's flag, what it is
EQUIPMENT = [("GetExtinguisher", "EQUIP_FIRE_EXTINGUISHER", "OF_HAS_FIRE_EXTINGUISHER", "a fire extinguisher"),
             ("GetShears", "EQUIP_SHEARS", "OF_HAS_SHEARS", "the shears"),
             ("GetChainsaw", "EQUIP_CHAINSAW", "OF_HAS_CHAINSAW", "a chainsaw"),
             ("GetFireAxe", "EQUIP_FIREAXE", "OF_HAS_FIREAXE", "a fire axe"),
             ("GetJumppad", "EQUIP_JUMPPAD", "OF_HAS_JUMPPAD", "a jump pad"),
             ("GetFlashgrenade", "EQUIP_FLASHGRENADE", "OF_HAS_FLASHGRENADE", "a flash grenade")]

# ---------------------------------------------------------------- water rescue

DIVE = command("Dive", "a diver standing in the water goes down for a while (and marks sunken debris with a "
               "buoy).", "ACTOR_PERSON", "ACTOR_PERSON", 250, """\
\tbool CheckTarget(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\tif (!OnFoot(Caller) || Target == 0 || Target->GetID() != Caller->GetID()) return false;
\t\tPerson me(Caller);
\t\treturn me.CanDive() && Caller->IsInsideWater() && !me.IsCarryingPerson();
\t}
\tvoid PushActions(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\tCaller->PushActionDive(ACTION_NEWLIST, 5.0f);
\t}
""", settings="\t\tSetSelfClickActivation(true);\n", helpers=ON_FOOT)

LIFT = command("Lift", "a diver swims to a drowning person and takes him in his arms.", "ACTOR_PERSON",
               "ACTOR_PERSON", 300, """\
\tbool CheckTarget(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\tif (!OnFoot(Caller) || !OtherTarget(Caller, Target)) return false;
\t\tPerson me(Caller);
\t\tPerson p(Target);
\t\treturn me.CanDive() && !me.IsCarryingPerson() && p.IsValid() && p.IsDrowning() && !p.IsCarried();
\t}
\tvoid PushActions(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\tCaller->PushActionLift(ACTION_NEWLIST, Target);
\t}
""", helpers=ON_FOOT)

# ---------------------------------------------------------------- police

ARREST = command("Arrest", "a policeman arrests a gangster (overpowering him in a fist fight) or a civilian, "
                 "and puts the arrested person he leads into a police vehicle with room.",
                 "ACTOR_PERSON | ACTOR_VEHICLE", "ACTOR_PERSON", 300, """\
\tbool CheckTarget(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\tif (!OnFoot(Caller) || !OtherTarget(Caller, Target)) return false;
\t\tPerson me(Caller);
\t\tif (Target->GetType() == ACTOR_VEHICLE)
\t\t{
\t\t\tVehicle v(Target);
\t\t\treturn me.IsLinkedWithPerson() && v.IsValid() && v.IsPolice() && !v.IsDestroyed() && v.GetFreeTransports() > 0;
\t\t}
\t\tPerson p(Target);
\t\tif (me.IsLinkedWithPerson() || !p.IsValid() || p.IsArrested() || p.IsCarried() || p.IsDead()) return false;
\t\treturn p.GetRole() == ROLE_GANGSTER || p.GetRole() == ROLE_CIVILIAN;
\t}
\tvoid PushActions(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\tif (Target->GetType() == ACTOR_VEHICLE)
\t\t{
\t\t\tCaller->PushActionMove(ACTION_NEWLIST, Target, TARGET_REARDOOR);
\t\t\tCaller->PushActionPutInCar(ACTION_APPEND, Target);
\t\t\treturn;
\t\t}
\t\tPerson p(Target);
\t\tCaller->PushActionArrest(ACTION_NEWLIST, Target, p.GetRole() == ROLE_GANGSTER && !p.IsInjured());
\t}
""", settings="\t\tSetGroupID(CGROUP_ARREST);\n", helpers=ON_FOOT)

DRIVE_AWAY_PERSON = command("DriveAwayPerson", "a policeman waves the civilians in front of him away to the "
                            "clicked point.", "ACTOR_FLOOR", "ACTOR_PERSON", 120, """\
\tbool CheckTarget(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\tif (!OnFoot(Caller)) return false;
\t\tPerson me(Caller);
\t\treturn me.GetEnteredHouseID() == -1 && !me.IsLinkedWithPerson();
\t}
\tvoid PushActions(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\tMoveResult result = Commands::CheckMoveConditions(Caller, Target, ChildID);
\t\tCaller->PushActionSendPeople(ACTION_NEWLIST, 400.0f, result.Target);
\t}
""", helpers=ON_FOOT)


def shot(name, what, weapon):
    """A shot with the weapon: drawn first when the person holds another, then fired at the target."""
    return command(name, what, "ACTOR_PERSON | ACTOR_VEHICLE | ACTOR_OBJECT", "ACTOR_PERSON", 280, """\
\tbool CheckTarget(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\tif (!OnFoot(Caller) || !OtherTarget(Caller, Target)) return false;
\t\tif (Target->GetType() != ACTOR_PERSON) return GameObject(Target).IsFlagSet(OF_SHOOTABLE);
\t\tPerson p(Target);
\t\treturn p.IsValid() && p.GetRole() != ROLE_SQUAD && !p.IsDead() && !p.IsArrested();
\t}
\tvoid PushActions(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\tif (Caller->GetEquipment() != %s)
\t\t{
\t\t\tCaller->PushActionEquipWeapon(ACTION_NEWLIST, true);
\t\t\tCaller->PushActionShoot(ACTION_APPEND, Target);
\t\t\treturn;
\t\t}
\t\tCaller->PushActionShoot(ACTION_NEWLIST, Target);
\t}
""" % weapon, settings="\t\tSetGroupID(CGROUP_DRAW_WEAPON);\n", helpers=ON_FOOT)


SHOOT = shot("Shoot", "a police shooter draws his pistol and fires at a person or a shootable thing.",
             "EQUIP_PISTOL")
AIMED_SHOT = shot("AimedShot", "a sharpshooter draws his rifle and fires at a person or a shootable thing.",
                  "EQUIP_RIFLE")

AIM = command("Aim", "a sharpshooter kneels and keeps his rifle on a person or a vehicle within 3,000.",
              "ACTOR_PERSON | ACTOR_VEHICLE", "ACTOR_PERSON", 260, """\
\tbool CheckTarget(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\tif (!OnFoot(Caller) || !OtherTarget(Caller, Target) || Caller->IsAiming()) return false;
\t\tif (Target->GetType() == ACTOR_VEHICLE) return !Vehicle(Target).IsDestroyed();
\t\tPerson p(Target);
\t\treturn p.IsValid() && p.GetRole() != ROLE_SQUAD && !p.IsDead();
\t}
\tvoid PushActions(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\tCaller->PushActionPrepareAim(ACTION_NEWLIST);
\t\tCaller->PushActionAim(ACTION_APPEND, Target, 3000.0f);
\t}
""", helpers=ON_FOOT)

NEGOTIATE = command("Negotiate", "a psychologist talks to a person, or speaks through the megaphone towards a "
                    "house or a vehicle.", "ACTOR_PERSON | ACTOR_HOUSE | ACTOR_OPEN_HOUSE | ACTOR_VEHICLE",
                    "ACTOR_PERSON", 270, """\
\tbool CheckTarget(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\tif (!OnFoot(Caller) || !OtherTarget(Caller, Target)) return false;
\t\tif (Target->GetType() != ACTOR_PERSON) return true;
\t\tPerson p(Target);
\t\treturn p.IsValid() && p.GetRole() != ROLE_SQUAD && !p.IsDead() && !p.IsArrested();
\t}
\tvoid PushActions(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\tCaller->PushActionMove(ACTION_NEWLIST, Target, TARGET_MEGAPHONE_DISTANCE);
\t\tCaller->PushActionTurnTo(ACTION_APPEND, Target);
\t\tCaller->PushActionNegotiate(ACTION_APPEND, Target);
\t}
""", helpers=ON_FOOT)

SCOUT_HOUSE = command("ScoutHouse", "a scout sets up his laptop at the entrance of an open house and looks "
                      "inside.", "ACTOR_OPEN_HOUSE", "ACTOR_PERSON", 260, """\
\tbool CheckTarget(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\tif (!OnFoot(Caller) || !OtherTarget(Caller, Target) || Target->GetType() != ACTOR_OPEN_HOUSE) return false;
\t\tPerson me(Caller);
\t\treturn me.GetEnteredHouseID() == -1;
\t}
\tvoid PushActions(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\tCaller->PushActionMove(ACTION_NEWLIST, Target, TARGET_ENTRANCEDOOR);
\t\tCaller->PushActionScoutHouse(ACTION_APPEND, Target);
\t}
""", helpers=ON_FOOT)

# ---------------------------------------------------------------- rescue dogs

SEND_DOG = command("SendDog", "the dog leader lets his dog off the lead towards the clicked point, where it "
                   "searches.", "ACTOR_FLOOR", "ACTOR_PERSON", 250, """\
\tbool CheckTarget(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\tif (!OnFoot(Caller)) return false;
\t\tPerson me(Caller);
\t\treturn me.IsLinkedWithPerson();
\t}
\tvoid PushActions(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\tMoveResult result = Commands::CheckMoveConditions(Caller, Target, ChildID);
\t\tCaller->PushActionTurnTo(ACTION_NEWLIST, result.Target);
\t\tCaller->PushActionRelease(ACTION_APPEND);
\t}
""", settings="\t\tSetGroupID(CGROUP_DOG);\n", helpers=ON_FOOT)

CALL_DOG = command("CallDog", "the dog leader calls a rescue dog (clicked on himself: the nearest free one) to "
                   "him on the lead.", "ACTOR_PERSON", "ACTOR_PERSON", 240, """\
\tbool CheckTarget(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\tif (!OnFoot(Caller) || Target == 0 || !Target->IsValid()) return false;
\t\tPerson me(Caller);
\t\tif (me.IsLinkedWithPerson()) return false;
\t\tif (Target->GetID() == Caller->GetID()) return true;
\t\tPerson dog(Target);
\t\treturn dog.IsValid() && dog.IsRescueDog() && !dog.IsArrested() && !dog.IsInjured();
\t}
\tvoid PushActions(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\tCaller->PushActionCallDog(ACTION_NEWLIST, Target);
\t}
""", settings="\t\tSetGroupID(CGROUP_DOG);\n\t\tSetSelfClickActivation(true);\n", helpers=ON_FOOT)

# ---------------------------------------------------------------- technical relief

REPAIR = command("Repair", "an engineer walks to the engine of a damaged vehicle and repairs it.",
                 "ACTOR_VEHICLE", "ACTOR_PERSON", 280, """\
\tbool CheckTarget(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\tif (!OnFoot(Caller) || !OtherTarget(Caller, Target) || Target->GetType() != ACTOR_VEHICLE) return false;
\t\tVehicle v(Target);
\t\treturn v.IsValid() && !v.IsDestroyed() && v.GetEnergy() < v.GetMaxEnergy();
\t}
\tvoid PushActions(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\tCaller->PushActionMove(ACTION_NEWLIST, Target, TARGET_ENGINE);
\t\tCaller->PushActionRepair(ACTION_APPEND, Target);
\t}
""", helpers=ON_FOOT)

USE = command("Use", "an engineer works on a usable object (switches it off, disarms it).", "ACTOR_OBJECT",
              "ACTOR_PERSON", 270, """\
\tbool CheckTarget(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\tif (!OnFoot(Caller) || !OtherTarget(Caller, Target)) return false;
\t\tGameObject t(Target);
\t\treturn t.IsValid() && t.IsFlagSet(OF_USABLE);
\t}
\tvoid PushActions(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\tCaller->PushActionMove(ACTION_NEWLIST, Target, TARGET_USE);
\t\tCaller->PushActionUse(ACTION_APPEND, Target);
\t}
""", settings="\t\tAddRestriction(RESTRICT_USABLE);\n", helpers=ON_FOOT)

# ---------------------------------------------------------------- the traffic accident

CUT_FREE = command("CutFree", "a firefighter or an engineer with the hydraulic shears cuts a crashed vehicle open "
                   "and frees the person trapped inside.", "ACTOR_VEHICLE", "ACTOR_PERSON", 320, """\
\tbool CheckTarget(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\tif (!OnFoot(Caller) || !OtherTarget(Caller, Target) || Target->GetType() != ACTOR_VEHICLE) return false;
\t\tif (Caller->GetEquipment() != EQUIP_SHEARS) return false;
\t\tVehicle v(Target);
\t\treturn v.IsValid() && v.HasEnclosedPerson();
\t}
\tvoid PushActions(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\tCaller->PushActionMove(ACTION_NEWLIST, Target, TARGET_SHEARSDOOR);
\t\tCaller->PushActionUseEquipment(ACTION_APPEND, Target, ChildID, 6.0f);
\t}
""", settings="\t\tSetPossibleEquipment(EQUIP_SHEARS);\n", helpers=ON_FOOT)

TOW = command("Tow", "a tow truck drives up to a wreck (or another transportable thing) and loads it onto itself.",
              "ACTOR_VEHICLE | ACTOR_OBJECT", "ACTOR_VEHICLE", 260, """\
\tbool CheckTarget(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\tif (Caller == 0 || !Caller->IsValid() || Target == 0 || !Target->IsValid()) return false;
\t\tif (Target->GetID() == Caller->GetID()) return false;
\t\tVehicle me(Caller);
\t\tif (!me.IsValid() || me.IsDestroyed() || me.GetCarriedObjects().GetNumObjects() > 0) return false;
\t\tGameObject t(Target);
\t\treturn t.IsValid() && t.IsFlagSet(OF_TRANSPORTABLE) && !t.IsCarried();
\t}
\tvoid PushActions(GameObject* Caller, Actor* Target, int ChildID)
\t{
\t\tCaller->PushActionMove(ACTION_NEWLIST, Target, TARGET_LOADUP);
\t\tCaller->PushActionLoadUp(ACTION_APPEND, Target);
\t}
""", settings="\t\tAddRestriction(RESTRICT_TRANSPORTABLE);\n")

# name, script
COMMANDS = ([("EnterHouse", ENTER_HOUSE), ("EnterCar", ENTER_CAR), ("Extinguish", EXTINGUISH),
             ("AttachFireHose", ATTACH_FIRE_HOSE)] +
            [(name, get_equipment(name, equipment, flag, what)) for name, equipment, flag, what in EQUIPMENT] +
            [("Dive", DIVE), ("Lift", LIFT), ("Arrest", ARREST), ("DriveAwayPerson", DRIVE_AWAY_PERSON),
             ("Shoot", SHOOT), ("AimedShot", AIMED_SHOT), ("Aim", AIM), ("Negotiate", NEGOTIATE),
             ("ScoutHouse", SCOUT_HOUSE), ("SendDog", SEND_DOG), ("CallDog", CALL_DOG), ("Repair", REPAIR),
             ("Use", USE), ("CutFree", CUT_FREE), ("Tow", TOW)])


def check_every_listed_command():
    """Every name a trade lists is a bundled command script."""
    known = {name for name, _ in COMMANDS} | {name for name, _ in sample.COMMANDS}
    missing = sorted({name for trade in unit_commands.TRADES for name in trade} - known)
    if missing:
        sys.exit("data_make_commands: no command script for " + ", ".join(missing))


def main():
    check_every_listed_command()
    commands = os.path.join(sample.BASE, "Scripts", "Game", "Command")
    icons = os.path.join(sample.BASE, "UI", "Game", "Icons", "Commands")
    cursors = os.path.join(sample.BASE, "UI", "Game", "Icons", "cursor")
    for name, script in COMMANDS:
        fx.write(os.path.join(commands, name + ".script"), script)
        for state in icon_art.STATES:
            fx.write(os.path.join(icons, "%s_%s.dds" % (name, state)), icon_art.command_icon(name, state))
        fx.write(os.path.join(cursors, name + ".dds"), icon_art.command_cursor(name))


if __name__ == "__main__":
    main()
