#!/usr/bin/env python3
"""The digest of the installation's twenty Specs files and their key "xml.key"
(data/base/Specs), as the game's integrity check computes it. Every generator that writes one of
the twenty files calls write_key() after it; run alone it rewrites the key:
/usr/bin/python3 devtools/xmlkey.py
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
SPECS = os.path.normpath(os.path.join(HERE, "..", "data", "base", "Specs"))

FILES = [
    "animationinfo.xml", "audiocommands.xml", "audioscreams.xml", "awards.xml", "campaign.xml",
    "campaign_params.xml", "fp_params_challenge.xml", "fp_params_challenge_mp.xml", "fp_params_endless.xml",
    "fp_params_endless_mp.xml", "freeplaybase.xml", "freeplaybase_mp.xml", "freeplayparameters.xml",
    "materials.xml", "metastrings.xml", "missioninfos.xml", "portraits.xml", "terrain.xml", "transaid.xml",
    "vehicles.xml",
]
END_OF_FILE = 0x100
FINAL = 0x200
M = 0xFFFFFFFF


def mix(state, data):
    t = state[0] ^ ((data * 0x9E3779B1) & M)
    state[0], state[1], state[2] = state[1], state[2], state[3]
    n = (((t ^ 0x5BD1E995) * 0x85EBCA6B) + ((state[1] ^ 0x27D4EB2F) * 0xC2B2AE35) + 0x165667B1) & M
    state[3] = ((n << 1) | (n >> 31)) & M


def digest(contents):
    state = [0, 0, 0, 0]
    for data in contents:
        for b in data:
            mix(state, b)
        mix(state, END_OF_FILE)
    mix(state, FINAL)
    return state[3] ^ state[0]


def find(folder, name):
    """The file of the name in the folder, ignoring case, or None."""
    for entry in sorted(os.listdir(folder)):
        if entry.lower() == name.lower():
            return os.path.join(folder, entry)
    return None


def write_key(folder=SPECS):
    contents = []
    for name in FILES:
        path = find(folder, name)
        if path is None:
            raise SystemExit("xmlkey: %s is missing in %s" % (name, folder))
        with open(path, "rb") as f:
            contents.append(f.read())
    with open(os.path.join(folder, "xml.key"), "wb") as f:
        f.write(struct.pack("<I", digest(contents)))


def key_is_current(folder=SPECS):
    path = find(folder, "xml.key")
    if path is None:
        return False
    with open(path, "rb") as f:
        stored = f.read(4)
    contents = []
    for name in FILES:
        p = find(folder, name)
        if p is None:
            return False
        with open(p, "rb") as f:
            contents.append(f.read())
    return len(stored) == 4 and struct.unpack("<I", stored)[0] == digest(contents)


if __name__ == "__main__":
    write_key()
