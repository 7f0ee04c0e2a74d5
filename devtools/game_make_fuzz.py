#!/usr/bin/env python3
"""Writes the seed corpora of the mission, Specs, orders and script-serializer fuzzers
(tests/Game/fuzz/mission, tests/Game/fuzz/specs, tests/Game/fuzz/orders, tests/Game/fuzz/block,
tests/Game/fuzz/recording,
tests/Scripting/fuzz/serializer): save streams in the archive's untagged and tagged forms.
Run from anywhere: python3 devtools/game_make_fuzz.py
"""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import engine_make_fixtures as fx  # noqa: E402

ROOT = os.path.join(HERE, "..")
TAGS = {"char": 0, "float": 1, "int": 2, "uint": 3, "string": 4, "vector": 5, "bool": 6, "uchar": 9, "ushort": 10,
        "long": 12, "wstring": 13, "data": 14}


class Stream:
    """An archive file: the tagged byte, an empty header, then the values."""

    def __init__(self, tagged):
        self.tagged = tagged
        self.body = b""

    def value(self, tag, raw):
        self.body += (struct.pack("<I", TAGS[tag]) if self.tagged else b"") + raw
        return self

    def i32(self, v):
        return self.value("int", struct.pack("<i", v))

    def u32(self, v):
        return self.value("uint", struct.pack("<I", v))

    def f32(self, v):
        return self.value("float", struct.pack("<f", v))

    def boolean(self, v):
        return self.value("bool", b"\1" if v else b"\0")

    def uchar(self, v):
        return self.value("uchar", bytes([v]))

    def string(self, s):
        self.value("string", struct.pack("<I", len(s)))
        self.body += s.encode()
        return self

    def wide(self, s):
        self.value("wstring", struct.pack("<I", len(s)))
        self.body += s.encode("utf-16-le")
        return self

    def data(self):
        header = (struct.pack("<I", TAGS["data"]) if self.tagged else b"") + struct.pack("<I", 0)
        return (b"\1" if self.tagged else b"\0") + header + self.body


# The stream version from which the mission block holds the start money.
START_MONEY_VERSION = 336
# From these on the game block ends with the fires' share phase, then the camera shake.
FIRE_PHASE_VERSION = 379
CAMERA_SHAKE_VERSION = 383
# The versions the game block fuzzer's first byte picks, in its table's order.
BLOCK_VERSIONS = (264, 265, 271, 272, 280, START_MONEY_VERSION, FIRE_PHASE_VERSION, CAMERA_SHAKE_VERSION)


def mission(tagged, version=0, hooks=True):
    """The mission block; with hooks the script's own part (an int and a text) closes it."""
    s = Stream(tagged)
    s.u32(2).string("Win").i32(3).string("Burnt Houses").i32(1)
    s.u32(2).i32(0x1234).i32(3).i32(0x5678).i32(1)
    s.u32(1).string("o1").boolean(True).string("o1").wide("Rescue").string("open").string("done")
    s.u32(1).string("t").string("t").i32(40).f32(2.0).i32(1).boolean(True).i32(3).boolean(False).i32(0)
    s.boolean(False)
    s.i32(-1).i32(0).i32(50000).i32(200).boolean(True)
    if version >= START_MONEY_VERSION:
        s.i32(60000)
    if hooks:
        s.i32(41).string("north")
    return s.data()


def order(s, prototype, crew, target):
    s.i32(2).i32(1).f32(12.5).f32(90.0).i32(700).wide(prototype).i32(len(crew))
    for name in crew:
        s.wide(name)
    s.boolean(target is not None)
    # The target is one vector value: a tagged stream tags its three floats once.
    s.value("vector", struct.pack("<fff", *(target or (0.0, 0.0, 0.0))))
    return s.i32(1).boolean(False)


def orders(tagged):
    """The order stack's block: two orders on their way, a plane waiting, a cooldown."""
    s = Stream(tagged)
    s.i32(2)
    order(s, "mod:Prototypes/Vehicles/Fire Department/fireengine.z4p",
          ["mod:Prototypes/Persons/Fire Department/firefighter.z4p"] * 2, None)
    order(s, "mod:Prototypes/Vehicles/Ambulance/rtw.z4p", [], (100.0, 200.0, 0.0))
    s.i32(1)
    order(s, "mod:Prototypes/Vehicles/Fire Department/lf.z4p", [], None)
    s.f32(12.0)
    return s.data()


def order_event_bits(prototype, crew):
    """The order event's fields in the session's bit layout (a bool is one bit)."""
    bits = []

    def raw(data):
        for byte in data:
            bits.extend((byte >> (7 - i)) & 1 for i in range(8))

    def wide(text):
        raw(struct.pack("<I", len(text)) + text.encode("utf-16-le"))

    raw(struct.pack("<iiffi", 2, 0, 10.0, 90.0, 500))
    wide(prototype)
    raw(struct.pack("<i", len(crew)))
    for name in crew:
        wide(name)
    bits.append(1)
    raw(struct.pack("<fffi", 100.0, 200.0, 0.0, 3))
    bits.append(0)
    bits += [0] * (-len(bits) % 8)
    return bytes(sum(bits[i + j] << (7 - j) for j in range(8)) for i in range(0, len(bits), 8))


def clock(s):
    """The game clock record: steps, game time, step length, the physics' steps, real time."""
    return s.u32(140).f32(7.0).f32(0.05).value("long", struct.pack("<i", 140)).f32(0.0)


def block_head(tagged, version):
    """The block's fade, frames, flags and fire cursor, with the clock record first from 272 on
    and after the fade and frames before."""
    s = Stream(tagged)
    if version >= 272:
        clock(s)
    s.i32(0).i32(0)
    if version < 272:
        clock(s)
    s.i32(12).f32(0.05).boolean(False).boolean(False).boolean(False).i32(-1)
    return s


def block(tagged, version):
    """The game block's head (fade, frames, flags, fire cursor, the mission's name and block,
    the campaign entry, the order stack), with the clock record first from 272 on and inside
    the block below; the rest of the block is left to the fuzzer."""
    s = block_head(tagged, version)
    s.wide("mod:/scripts/game/mission/m01.cpp")
    s.body += mission(tagged)[9 if tagged else 5:]
    s.i32(-1)
    s.body += orders(tagged)[9 if tagged else 5:]
    s.i32(0).i32(0).i32(140).i32(1).i32(1)
    return s.data()


def whole_block(tagged, version):
    """A whole game block of a mission without a script (an empty name, so that the reader goes
    past it), each field as the version holds it, up to the fire phase and the camera shake."""
    s = block_head(tagged, version)
    s.wide("")
    s.body += mission(tagged, version, hooks=False)[9 if tagged else 5:]
    s.i32(-1)
    s.body += orders(tagged)[9 if tagged else 5:]
    s.i32(0).i32(0).i32(140).i32(1).i32(1)
    # The map conditions: none negative, none positive, their two results.
    s.u32(0).u32(0).boolean(False).boolean(False)
    # The order-target mode, the minimap, the camera's four switches, the jump target, the input
    # lock and the camera movement.
    s.boolean(False).wide("").boolean(True).boolean(True).boolean(True).boolean(False).i32(-1).boolean(False)
    s.value("vector", struct.pack("<fff", 0.0, 0.0, 0.0))
    # The six windows' blocks: the ticker's holds a value, the others are empty.
    for window in range(6):
        payload = struct.pack("<i", 7) if window == 2 else b""
        s.value("data", struct.pack("<I", len(payload)))
        s.body += payload
    s.boolean(False).boolean(True).wide("").f32(0.0).i32(0)
    # The game mode, the local and the active player, two send-to targets.
    s.i32(1).i32(0).i32(-1).i32(2).i32(12).i32(40)
    if version >= 265:
        s.boolean(True)
    s.string("Burning Houses")
    if version >= FIRE_PHASE_VERSION:
        s.i32(2)
    if version >= CAMERA_SHAKE_VERSION:
        # Shaking since step 100, last moved at step 120: 2 s of strength 0.5 and the generator.
        s.boolean(True).boolean(True).f32(2.0).f32(0.5).i32(100).i32(120).u32(0x2545F491)
    return s.data()


def recording(rec_body, reca_body):
    """A recording's two files behind the length of the first: each an untagged archive with
    the recorder's 9,756-byte header (its first byte 1)."""
    header = bytes([1]) + bytes(9755)

    def archive(body):
        return b"\0" + struct.pack("<I", len(header)) + header + body

    rec = archive(rec_body)
    return struct.pack("<I", len(rec)) + rec + archive(reca_body)


def serializer(tagged):
    s = Stream(tagged)
    s.uchar(0).i32(-12)
    s.uchar(3).f32(2.5)
    s.uchar(8).string("hello")
    s.uchar(9).f32(1.0).f32(2.0).f32(3.0)
    s.uchar(10).i32(5)
    s.uchar(16).u32(3).i32(1).i32(-1).i32(2)
    s.uchar(18).u32(100000)
    return s.data()


def serializer_kinds(tagged):
    """The spawn point, path, person list, fire list and open-house list reads."""
    s = Stream(tagged)
    s.uchar(19).i32(4)
    s.uchar(20).i32(7)
    s.uchar(21).u32(2).i32(1).i32(-1)
    s.uchar(22).u32(1).i32(3)
    s.uchar(23).u32(70000)
    return s.data()


def main():
    for tagged in (False, True):
        name = "tagged" if tagged else "untagged"
        fx.write(os.path.join(ROOT, "tests", "Game", "fuzz", "mission", name), mission(tagged))
        fx.write(os.path.join(ROOT, "tests", "Scripting", "fuzz", "serializer", name), serializer(tagged))
        fx.write(os.path.join(ROOT, "tests", "Scripting", "fuzz", "serializer", "kinds_" + name),
                 serializer_kinds(tagged))
    folder = os.path.join(ROOT, "tests", "Game", "fuzz", "orders")
    for tagged in (False, True):
        fx.write(os.path.join(folder, "block_tagged" if tagged else "block_untagged"), b"\0" + orders(tagged))
    fx.write(os.path.join(folder, "block_cut"), b"\0" + orders(False)[:70])
    fx.write(os.path.join(folder, "event"), b"\1" + order_event_bits(
        "mod:Prototypes/Vehicles/Fire Department/fireengine.z4p",
        ["mod:Prototypes/Persons/Fire Department/firefighter.z4p"]))
    fx.write(os.path.join(folder, "event_many_crew"), b"\2" + order_event_bits(
        "mod:Prototypes/Vehicles/Fire Department/fireengine.z4p", ["x"] * 70))
    folder = os.path.join(ROOT, "tests", "Game", "fuzz", "block")
    for index, version in enumerate(BLOCK_VERSIONS):
        for tagged in (False, True):
            form = "tagged" if tagged else "untagged"
            # The block's head naming a mission script (refused without the script), for the
            # versions before the start money.
            if version < START_MONEY_VERSION:
                fx.write(os.path.join(folder, "v%d_%s" % (version, form)), bytes([index]) + block(tagged, version))
            fx.write(os.path.join(folder, "v%d_whole_%s" % (version, form)),
                     bytes([index]) + whole_block(tagged, version))
    folder = os.path.join(ROOT, "tests", "Game", "fuzz", "recording")
    endstep = struct.pack("<I", 7) + b"endstep"
    fx.write(os.path.join(folder, "empty"), recording(struct.pack("<I", 0), endstep * 3))
    fx.write(os.path.join(folder, "one_object"),
             recording(struct.pack("<IiiI", 1, 5, 1, 0) + bytes(40), endstep))
    fx.write(os.path.join(folder, "action"),
             recording(struct.pack("<I", 0), struct.pack("<I", 6) + b"action" + struct.pack("<I", 11) +
                       b"EActionWait" + struct.pack("<ii", 0, 5) +
                       # The wait's block: no tag, owner 5, interruptible, not started; 1 s, none waited.
                       struct.pack("<Ii??ff", 0, 5, True, False, 1.0, 0.0) + endstep))
    # A stream cut in the middle of the objectives.
    fx.write(os.path.join(ROOT, "tests", "Game", "fuzz", "mission", "cut"), mission(False)[:60])
    specs = os.path.join(ROOT, "tests", "Game", "fuzz", "specs")
    for name, data in SPECS:
        fx.write(os.path.join(specs, name), data)


# The Specs fuzzer's seeds: the first byte picks the reader.
SPECS = [
    ("campaign", b"\x00<campaign version=\"1\"><mission index=\"1\" order=\"0\" final=\"1\" />"
                 b"<mission name=\"M2\" budget=\"-1\" /></campaign>"),
    ("progress", b"\x01<progress><missions><mission index=\"1\" score=\"50\" questSolved=\"1\" /></missions>"
                 b"<medals><medal type=\"0\" /></medals><TutorialDone value=\"1\" />"
                 b"<unitupgrades><unitupgrade id=\"Medic\" level=\"2\" /></unitupgrades></progress>"),
    ("score", b"\x02" + bytes(range(12))),
    ("awards", b"\x03<awards><award id=\"fire\" text=\"T\" image=\"i.dds\">"
               b"<condition missionindex=\"1\" minefficiency=\"75\" /></award>"
               b"<award id=\"special\" text=\"S\" image=\"s.dds\" /></awards>"),
    ("keys", b"\x04<keys version=\"1\"><binding key=\"Keyboard0.F5\" action=\"SaveGame\" /></keys>"),
]


if __name__ == "__main__":
    main()
