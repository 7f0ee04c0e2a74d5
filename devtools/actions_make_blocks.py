#!/usr/bin/env python3
"""Writes the byte fixtures of the action blocks whose form changed with the stream version
(tests/actions/blocks): each an untagged saved list of one action, named after the class and the
version it is read at. The treatment of the earlier game's streams (257: no reanimation time, 258
and 263: no flags, 264: the whole block), and the blocks that turn at 277 and 278: the pick-up's
animation time, the jump pad's inflation time and the redirected car's skip flag.
Run from anywhere: python3 devtools/actions_make_blocks.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import engine_make_fixtures as fx  # noqa: E402
from actions_make_fuzz import action_list, base  # noqa: E402

BLOCKS = os.path.join(HERE, "..", "tests", "actions", "blocks")

# The ids the reading test gives its patient and its picked-up object.
PATIENT = 7
OBJECT = 7


def treatment(time=None, flags=None):
    def write(a):
        base(a, interruptible=False, started=True)
        a.int(PATIENT, 2, 11)
        if time is not None:
            a.float(time)
        if flags is not None:
            a.bool(*flags)
    return write


def pick_up(animation=None):
    def write(a):
        base(a, interruptible=False, started=True)
        a.int(OBJECT, 1)
        a.float(3.0)
        a.bool(False, True, False)
        if animation is not None:
            a.float(animation)
    return write


def jumppad_blowup(time=None):
    def write(a):
        base(a, started=True)
        a.int(12, 1, 5)
        if time is not None:
            a.float(time)
    return write


def redirect_car(skip=None):
    def write(a):
        base(a, started=True)
        a.bool(True, False)
        a.int(3)
        if skip is not None:
            a.bool(skip)
    return write


FIXTURES = [
    ("treatperson257", "EActionTreatPerson", treatment()),
    ("treatperson258", "EActionTreatPerson", treatment(time=12.5)),
    ("treatperson263", "EActionTreatPerson", treatment(time=6.0)),
    ("treatperson264", "EActionTreatPerson", treatment(time=6.0, flags=(True, True))),
    ("pickup277", "EActionPickUp", pick_up()),
    ("pickup278", "EActionPickUp", pick_up(animation=1.25)),
    ("jumppadblowup277", "EActionJumppadBlowup", jumppad_blowup()),
    ("jumppadblowup278", "EActionJumppadBlowup", jumppad_blowup(time=0.75)),
    ("redirectcar276", "EActionRedirectCar", redirect_car()),
    ("redirectcar277", "EActionRedirectCar", redirect_car(skip=True)),
]


def main():
    for stem, name, write in FIXTURES:
        fx.write(os.path.join(BLOCKS, stem + ".sav"), action_list(False, [(name, write)], False))


if __name__ == "__main__":
    main()
