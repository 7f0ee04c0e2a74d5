#!/usr/bin/env python3
"""Writes the seed corpora of the units' fuzzers.

tests/units/fuzz/person (the persons' fuzzer): the first byte picks the part read, 0 a person's
map block with its role block, 1 a person's save state with its role and received energies, 2 a
person's network record with its role's part, 3 a fire hose's save.

tests/units/fuzz/vehiclesave, vehiclemap, vehiclenet (the vehicles' fuzzers): the first byte
picks the vehicle's prototype, 0 a plain car, 1 a taxi, 2 a bus, 3 a delivery car, 4 a
helicopter, then the vehicles with superstructures (5 the crane truck, 6 the decontamination
truck, 7 the turntable ladder, 8 the light mast, 9 the roof-cannon truck, 10 the aircraft, 11 the
fire boat, 12 the large-pump truck, 13 the water-cannon truck, 14 the hose-connector truck, 15 the
transport evacuation); for the save fuzzer plus 16 for the bits of a memory archive instead of a
file.
Run from anywhere: python3 devtools/units_make_fuzz.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import engine_make_fixtures as fx  # noqa: E402
import world_make_fuzz as wf  # noqa: E402
from world_make_fuzz import Bits, Save, f32, i32, narrow, u32, wide  # noqa: E402

FUZZ = os.path.join(HERE, "..", "tests", "units", "fuzz", "person")
VEHICLE_FUZZ = os.path.join(HERE, "..", "tests", "units", "fuzz")
ACTOR_PERSON = 16
ACTOR_VEHICLE = 8
CAR, TAXI, BUS, DELIVERY, HELI, BKF, DEKONP, DLK, RW, TLF, LF, FLB, LPF, WAW, GTF, TRANSEVAC, \
    LIFTARM, GETAWAY, TFMB, TRL, FMB, RL, BLF = range(23)
VEHICLE_FILES = ("fuzzcar.z4p", "fuzztaxi.z4p", "fuzzbus.z4p", "fuzzdelivery.z4p", "fuzzheli.z4p", "fuzzbkf.z4p",
                 "fuzzdekonp.z4p", "fuzzdlk.z4p", "fuzzrw.z4p", "fuzztlf.z4p", "fuzzlf.z4p", "fuzzflb.z4p",
                 "fuzzlpf.z4p", "fuzzwaw.z4p", "fuzzgtf.z4p", "fuzztransevac.z4p",
                 "fuzzliftarm.z4p", "fuzzgetaway.z4p", "fuzztfmb.z4p", "fuzztrl.z4p", "fuzzfmb.z4p", "fuzzrl.z4p",
                 "fuzzblf.z4p")
VEHICLE_TYPES = (0, 25, 26, 27, 16, 1, 5, 6, 7, 8, 9, 10, 11, 18, 200, 400, 102, 28, 13, 101, 12, 100, 2)
VEHICLE_KINDS = len(VEHICLE_FILES)


def write(relative, data):
    fx.write(os.path.join(FUZZ, relative), data)


def write_vehicle(folder, relative, data):
    fx.write(os.path.join(VEHICLE_FUZZ, folder, relative), data)


def person_map_body(version=268, role=1, role_version=257, behaviour=1):
    """The person's part of the map block (after the generic object's part)."""
    b = i32(version) + i32(2) + i32(1) + f32(0, 400) + i32(2)
    b += i32(3) + i32(0) + b"\0" + i32(1) + b"\1" + i32(2) + b"\0"
    b += i32(8) + b"".join(i32(i) + f32(i * 10) for i in range(8))
    b += f32(2, 2, 10) + b"\1" + wide("stroll") + wide("escape")
    b += i32(role_version) + i32(role)
    if role == 3:
        b += b"\0" + f32(20, 18, 10, 190) + i32(2000) + f32(360) + i32(behaviour) + f32(30)
    elif role == 4:
        b += b"\0"
    else:
        b += b"\0" + i32(behaviour)
    b += b"\0" + narrow("Shy") + i32(1) + i32(0) + b"\0"
    return b


def person_save(tagged, energies=2):
    """A civilian's save state: the equipment, the generic object's state, the person's rows."""
    whole = wf.object_save(tagged, actor_type=ACTOR_PERSON)
    header = 1 + (4 if tagged else 0) + 4
    equipment = Save(tagged)
    equipment.int(256)
    a = Save(tagged)
    a.int(1)
    a.float(900, 1000, 700, 1000)
    a.int(3)
    a.bool(True, False, False)
    a.float(*[float(i) for i in range(8)])
    a.float(2, 2, 10)
    a.bool(True)
    a.int(1)
    # The civilian role: fleeing, waiting point and its origin, then its own values.
    a.bool(False)
    a.int(-1)
    a.vector(0, 0, 0)
    a.int(3)
    a.bool(False)
    a.int(-1, 0, -1, -1, 0)
    # Body fire, paths, arrest, healing, voice timers, vehicle, house, blood, aim, voice, evasion.
    a.int(-1)
    a.wstring("stroll")
    a.wstring("escape")
    a.bool(False, False)
    a.float(1, 5)
    a.int(-1, -1)
    a.bool(False)
    a.int(-1)
    a.string("female")
    a.vector(0, 0, 0)
    a.float(0)
    a.int(energies)
    for i in range(energies):
        a.float(3.5)
        a.vector(1, 0, 0)
        a.int(1, 7 + i)
    a.bool(False)
    a.int(0)
    a.bool(True)
    a.string("")
    a.bool(False, False)
    a.wstring("Equipment/bottle.V3O")
    a.bool(False)
    a.float(0)
    a.bool(False)
    a.int(-1)
    a.float(0)
    a.bool(False, False, False, False)
    a.float(0, 700)
    a.int(0, -1)
    a.bool(False)
    a.int(0, 0)
    a.bool(False, False, True)
    return whole[:header] + equipment.out + whole[header:] + a.out


def person_delta():
    """A network record: every presence bit of the actor, object and person set where it is cheap."""
    bits = Bits()
    for _ in range(3 + 36):
        bits.bool(False)
    bits.bool(True)
    bits.int(-1)  # vehicle
    return bits.data()


def hose_save(tagged, mode=1):
    a = Save(tagged)
    a.int(3)
    a.bool(False)
    for i in range(4):
        a.vector(100 * i, 0, 0)
    a.int(-1, -1)
    a.vector(10, 0, 50)
    for i in range(7 + 90 + 7):
        a.vector(i, 0, 0)
    a.vector(700, 0, 100)
    for _ in range(3):
        a.vector(1, 0, 0)
    for i in range(4):
        a.vector(400 + i, 0, 0)
    a.int(mode)
    for _ in range(3):
        a.vector(0, 0, 0)
        a.matrix(*wf.IDENTITY)
    a.bool(True)
    return a.file()


def superstructure_save(a, kind):
    """A superstructure controller's part of the save block, as its controller writes it (the fuzz
    prototypes have no children, so no part rotations follow)."""
    if kind == BKF:
        for _ in range(5):
            a.matrix(*wf.IDENTITY)
        a.float(12.0)
        a.matrix(*wf.IDENTITY)
        a.float(-40.0, -10.0, 20.0, 60.0, 0.0, 0.0)  # rope, pitch, extension, section offsets
        a.bool(True)
        a.int(-1)
        a.bool(False, False, True)
        a.int(0, 0)
        a.matrix(*wf.IDENTITY)
        a.vector(0, 0, -50)
        a.float(0)
        a.bool(False, True)
        a.float(0, 0, 0, 1, 0, 0, 0, 1)
        a.float(0.5)
    elif kind == DEKONP:
        a.float(3.5)
        a.bool(True)
        a.int(0)
    elif kind == DLK:
        for _ in range(8):
            a.vector(10, 0, 10)
        for _ in range(4):
            a.matrix(*wf.IDENTITY)
        a.float(420, 420, 420, 420, -10, 20, 100)
        a.bool(True, True, False, False)
        a.vector(0, 0, 500)
        a.bool(True)
        a.int(-1, -1, -1)
        a.float(0.5, 0.5, 0.5)  # the animation times of an installed ladder
    elif kind == RW:
        a.bool(True)
        a.float(0.5)
    elif kind in (TLF, FLB, LPF):
        a.float(1500, 10)
        a.vector(0, 0, 150)
        a.matrix(*wf.IDENTITY)
        a.vector(30, 0, 160)
        a.int(-1)
        a.bool(True, True)
        a.int(-1)
        a.float(25)
        a.int(-1)
    elif kind == LF:
        a.bool(False, False)
        a.float(750)
        a.vector(1000, 2000, 0)
        a.bool(False)
    elif kind == WAW:
        a.bool(True)
        a.int(-1)
        a.float(750, 2.5)
        a.vector(0, 0, 150)
        a.matrix(*wf.IDENTITY)
        a.vector(30, 0, 160)
        a.int(-1, 0)
    elif kind == GTF:
        for _ in range(4):
            a.vector(0, 100, 40)
            a.matrix(*wf.IDENTITY)
            a.int(-1)
    elif kind == TRANSEVAC:
        a.int(*([-1] * 20))


def superstructure_delta(bits, kind):
    """A superstructure controller's part of the network record, a value or two present."""
    if kind == BKF:
        for present in (False, True, False, False, True):  # load, pitch, yaw, extension, rope
            bits.bool(present)
            if present:
                bits.float(-5.0)
    elif kind == DEKONP:
        bits.bool(True)
        bits.bool(True)
        bits.bool(True)
        bits.float(2.0)
    elif kind == DLK:
        bits.bool(True)
        bits.bool(True)  # installed
        bits.bool(False)
        bits.bool(False)
        bits.bool(True)
        bits.float(-10.0)  # elevation
        for _ in range(4):
            bits.bool(False)
    elif kind in (TLF, FLB, LPF):
        bits.bool(False)
        bits.bool(True)
        bits.float(40.0)
    elif kind == LF:
        bits.bool(True)
        bits.vector(1000, 2000, 0)
    elif kind == WAW:
        bits.bool(False)
        bits.bool(True)
        bits.bool(True)
    elif kind == GTF:
        bits.byte(0)


def role_save(a, kind, state=1):
    """The controller's part of the save block."""
    superstructure_save(a, kind)
    if kind == TAXI:
        a.bool(True)
        a.int(-1, -1, -1)
    elif kind == BUS:
        a.bool(False)
        a.int(2, state, -1, -1, -1)
    elif kind == DELIVERY:
        a.int(state, -1, -1, -1)
    elif kind in (HELI, LIFTARM):
        # Sound name, loop flag, handle, stretcher person, no dust, the wobble,
        # dust position, rope length, rope top, end, normal and camera offset,
        # rope shown, rope target.
        a.string("mod:Audio/FX/Vehicles/Rotor01.wav")
        a.bool(True)
        a.int(0, -1)
        a.bool(False)
        a.float(1.5, 0.07, -0.4, 0.1)
        a.vector(0, 0, 0)
        a.float(120)
        for i in range(4):
            a.vector(0, 0, 40.0 * i)
        a.bool(True)
        a.vector(0, 0, -80)
        if kind == LIFTARM:
            # Strap out, its length, top, end and target, no hanging persons,
            # the lift arm's rest place.
            a.bool(True)
            a.float(60)
            a.vector(-10, 80, 75)
            a.vector(-10, 80, 15)
            a.vector(0, 0, 100)
            a.int(-1, -1)
            a.vector(20, 60, 30)
            a.matrix(*wf.IDENTITY)
    elif kind == GETAWAY:
        # Stopped, tyres burst, shooting state, rifle offset and rotation, top
        # speed, skid timer, no effects, no rifle, no target, auto-shoot,
        # free play.
        a.bool(False, True)
        a.int(0)
        a.vector(10, -40, 120)
        a.matrix(*wf.IDENTITY)
        a.float(8, 0.25)
        a.bool(False, False, False, False)
        a.int(-1)
        a.bool(True, False)
    elif kind in (TFMB, TRL):
        # Loaded, cargo, unloaded vehicle, model, state, timer, (the landing
        # stage), animation time, then the mover: start, its quaternion,
        # target, its quaternion, speeds, distance, direction, armed,
        # duration, elapsed.
        a.bool(True)
        a.int(-1, 0, -1, state)
        a.float(0.5)
        if kind == TFMB:
            a.int(-1)
        a.float(0)
        a.vector(0, 0, 100)
        a.float(0, 0, 0, 1)
        a.vector(-300, 0, 100)
        a.float(0, 0, 0, 1)
        a.float(1, 5, 300)
        a.vector(-1, 0, 0)
        a.bool(False)
        a.float(0, 0)
    elif kind == FMB:
        a.bool(False)
    elif kind == RL:
        a.bool(False, False)
        a.float(0)
    elif kind == BLF:
        # The boat still on the truck, no pontoon, launch point and rotation,
        # the pontoon prototype, rocking, installed, no splash, no install
        # point, six waypoints, boat state, engine sound, the rope, the hook
        # flag, animation time, the fall.
        a.int(-2, -1)
        a.vector(843, 0, 40)
        a.matrix(*wf.IDENTITY)
        a.string("mod:Prototypes/Vehicles/TEC/fgrb_ponton_super.z4p")
        a.float(0, 0, 1.5, -2)
        a.bool(False, False)
        a.int(-1)
        for i in range(6):
            a.vector(100 * i, 0, 40)
        a.int(0, 0)
        a.bool(True)
        a.float(120)
        a.vector(0, 0, 300)
        a.vector(0, 0, 180)
        a.float(200)
        a.bool(False)
        a.float(0, 0, 0)


def vehicle_save(tagged, kind, passengers=(0, 0), waggons=1, layers=2, siren="mod:Audio/FX/sirens/Kvsiren02.wav"):
    """A vehicle's save state: the generic object's state, then the vehicle's rows in the order
    the vehicle writes them, with its controller's part at its place."""
    a = Save(tagged)
    # Door, wheel and superstructure entities (none), seats and stretcher places, fire object.
    a.uint(0, 0, 0)
    a.int(len(passengers), *passengers)
    a.int(len(passengers))
    a.int(0)
    a.int(0)
    a.int(-1)
    # Energy, maximum, wreck flag, door motions (none), rocking, reserved, type, controller.
    a.float(549, 5000)
    a.bool(False)
    a.uint(0)
    a.bool(False)
    a.float(0)
    a.int(0, VEHICLE_TYPES[kind])
    role_save(a, kind)
    # Parking, paths, burning, smoke, jump, enclosed person, siren.
    a.bool(False)
    a.wstring("loop")
    a.wstring("")
    a.bool(False, True)
    a.float(0, 0)
    a.bool(False)
    a.wstring("")
    a.int(-1)
    # Wheel rolls, effect names and states (none), damage, repair, resistances, brake, smoke.
    a.matrix(*wf.IDENTITY)
    a.matrix(*wf.IDENTITY)
    a.string("SmokeAccidentCar")
    a.string("carburns01")
    a.bool(False, False)
    a.float(0)
    a.bool(False)
    a.float(0)
    a.bool(False)
    a.float(0, 0.5, 1.5)
    a.int(layers)
    a.float(*[10.0 * i for i in range(layers)])
    # Incident flag, waggons, train sound, siren file, incident, unit number.
    a.bool(False)
    a.int(waggons)
    for i in range(waggons):
        a.int(40 + i)
        a.vector(-600.0 * (i + 1), 0, 0)
    a.int(-1)
    a.wstring(siren)
    a.int(-1, -1)
    return wf.object_save(tagged, VEHICLE_FILES[kind], actor_type=ACTOR_VEHICLE) + a.out


def vehicle_map_body(version=264):
    """The vehicle's part of the map block (after the generic object's part)."""
    paths = (wide("loop") + wide("")) if version >= 263 else (narrow("loop") + narrow(""))
    b = u32(version)
    if version < 257:
        return b + narrow("obsolete")
    if version == 257:
        return b
    b += f32(4000, 5000) + b"\0"
    if version <= 260:
        b += u32(0)
    b += b"\0" + paths
    if 260 <= version <= 262:
        b += narrow("")
    elif version >= 263:
        b += wide("")
    if version >= 262:
        b += f32(0)
    if version >= 264:
        b += f32(1.5)
    if version >= 293:
        b += i32(2) + i32(41) + i32(42)
    return b


def vehicle_delta(kind=CAR):
    """A network record: the actor's and object's presence bits clear, then the vehicle's items,
    the wreck flag, the controller's part, the seat count and the energy present, smoking set."""
    bits = Bits()
    for _ in range(3 + 36):
        bits.bool(False)
    bits.bool(True)
    bits.bool(False)
    superstructure_delta(bits, kind)
    bits.bool(True)
    bits.int(4)
    for _ in range(3):
        bits.bool(False)
    bits.bool(True)
    bits.float(2500)
    bits.bool(False)
    bits.bool(False)
    bits.bool(True)
    bits.bool(True)
    for _ in range(6):
        bits.bool(False)
    return bits.data()


def vehicle_seeds():
    for kind in range(VEHICLE_KINDS):
        name = VEHICLE_FILES[kind][4:-4]
        write_vehicle("vehiclesave", name + ".sav", bytes([kind]) + vehicle_save(False, kind))
        write_vehicle("vehiclesave", name + "tagged.sav", bytes([kind]) + vehicle_save(True, kind))
        actor = wf.actor_part(ACTOR_VEHICLE, 7, (-200, -90, 0, 200, 90, 160), "Car")
        for version in (293, 264, 261, 257):
            block = actor + wf.object_block(280, prototype=VEHICLE_FILES[kind]) + vehicle_map_body(version)
            write_vehicle("vehiclemap", "%s%d.bin" % (name, version), bytes([kind]) + block)
        write_vehicle("vehiclenet", name + ".bin", bytes([kind]) + vehicle_delta(kind))
    # The bus's save block as a memory archive's bits: its first bits only.
    memory = Bits()
    for _ in range(3):
        memory.int(0)
    write_vehicle("vehiclesave", "memory.bin", bytes([BUS + VEHICLE_KINDS]) + memory.data())


def main():
    actor = wf.actor_part(ACTOR_PERSON, 5, (-20, -12, 0, 20, 12, 180), "Anna")
    write("map268.bin", b"\0" + actor + wf.object_block(280) + person_map_body())
    write("map268gangster.bin", b"\0" + actor + wf.object_block(280) + person_map_body(role=3))
    write("maprole258.bin", b"\0" + actor + wf.object_block(280) + person_map_body(role_version=258))
    # Each behaviour of each role with behaviours (civilian, squad, gangster, animal).
    for role, name, last in ((1, "civilian", 7), (2, "squad", 4), (3, "gangster", 11), (5, "animal", 13)):
        for behaviour in range(last + 1):
            body = person_map_body(role=role, behaviour=behaviour)
            write("map268%s%02d.bin" % (name, behaviour), b"\0" + actor + wf.object_block(280) + body)
    write("save.sav", b"\1" + person_save(False))
    write("savetagged.sav", b"\1" + person_save(True, energies=0))
    write("delta.bin", b"\2" + person_delta())
    write("hose.sav", b"\3" + hose_save(False))
    write("hosetagged.sav", b"\3" + hose_save(True, mode=2))
    vehicle_seeds()


if __name__ == "__main__":
    main()
