#!/usr/bin/env python3
"""Writes the seed corpora of the mission, Specs and script-serializer fuzzers
(tests/Game/fuzz/mission, tests/Game/fuzz/specs, tests/Scripting/fuzz/serializer): save streams in
the archive's untagged and tagged forms.
Run from anywhere: python3 devtools/game_make_fuzz.py
"""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import engine_make_fixtures as fx  # noqa: E402

ROOT = os.path.join(HERE, "..")
TAGS = {"char": 0, "float": 1, "int": 2, "uint": 3, "string": 4, "bool": 6, "uchar": 9, "ushort": 10, "long": 12,
        "wstring": 13, "data": 14}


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


def mission(tagged):
    s = Stream(tagged)
    s.u32(2).string("Win").i32(3).string("Burnt Houses").i32(1)
    s.u32(2).i32(0x1234).i32(3).i32(0x5678).i32(1)
    s.u32(1).string("o1").boolean(True).string("o1").wide("Rescue").string("open").string("done")
    s.u32(1).string("t").string("t").i32(40).f32(2.0).i32(1).boolean(True).i32(3).boolean(False).i32(0)
    s.boolean(False)
    s.i32(-1).i32(0).i32(50000).i32(200).boolean(True)
    s.i32(41).string("north")
    return s.data()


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


def main():
    for tagged in (False, True):
        name = "tagged" if tagged else "untagged"
        fx.write(os.path.join(ROOT, "tests", "Game", "fuzz", "mission", name), mission(tagged))
        fx.write(os.path.join(ROOT, "tests", "Scripting", "fuzz", "serializer", name), serializer(tagged))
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
