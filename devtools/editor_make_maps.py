#!/usr/bin/env python3
"""Writes the editor tests' fixture maps under tests/editor/data/maps:

- "gone.z4m": a map of 2 x 2 floor samples with three objects of the prototype
  "mod:Prototypes/Objects/Misc/gone.z4p" and one of "mod:Prototypes/Objects/Misc/other.z4p",
  neither of which exists, for the missing-prototype replacer;
- "objects.z4m": a map of one placed object of each kind for the placed objects' dialogs: two
  boxes, a house with a chimney and two lamps, a car with a person enclosed in it, an injured
  person of that name, and two paths and two pools.

The blocks come from the map generator's own writers; everything comes out the same on every
run. Run from anywhere with Debian's Python: /usr/bin/python3 devtools/editor_make_maps.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "tests", "editor", "data", "maps"))
sys.path.insert(0, HERE)
import data_make_maps as maps  # noqa: E402

GONE = "mod:Prototypes/Objects/Misc/gone.z4p"
OTHER = "mod:Prototypes/Objects/Misc/other.z4p"


def gone_map():
    maps.TERRAIN = 2
    objects = [maps.generic_object(2, 10 + i, 0, "Misc", GONE, (300.0 * i, 0.0, 0.0), (45, 45), 90, 3, 257)
               for i in range(3)]
    objects.append(maps.generic_object(2, 13, 0, "Misc", OTHER, (0.0, 600.0, 0.0), (45, 45), 90, 3, 257))
    return maps.map_file(maps.scene_block("mod:/maps/gone.zft", 14, objects, [GONE, OTHER]))


LIT_HOUSE = "mod:Prototypes/Houses/Residential/house_lit.z4p"
CAR = "mod:Prototypes/Vehicles/Civil/car.z4p"


def objects_map():
    maps.TERRAIN = 2
    objects = [maps.generic_object(2, 10, 0, "Misc", maps.BOX, (0.0, 600.0, 0.0), (50, 50), 100, 3, 257),
               maps.generic_object(2, 11, 0, "Misc", maps.BOX, (200.0, 600.0, 0.0), (50, 50), 100, 3, 257),
               maps.generic_object(4, 12, 2, "Residential", LIT_HOUSE, (0.0, 1600.0, 0.0), (300, 250), 500, 0, 257),
               maps.person(13, "Civil", maps.CIVILIAN, (-400.0, 800.0, 0.0), maps.ROLE_CIVILIAN, 0, state=1,
                           health=400.0, reason=3, name="Anna"),
               maps.vehicle(14, "Civil", CAR, (600.0, 800.0, 0.0), (420, 180, 140), name="blue car",
                            enclosed="Anna")]
    paths = [maps.path(1, [(-1000.0, -400.0, 0.0), (1000.0, -400.0, 0.0)], name="east"),
             maps.path(2, [(-1000.0, -800.0, 0.0), (1000.0, -800.0, 0.0), (1000.0, -1600.0, 0.0)], name="south")]
    areas = {"liquids": [maps.liquid(3, "pond", maps.square(-2000.0, 1000.0, -1500.0, 1500.0), 0),
                         maps.liquid(4, "pool", maps.square(-2000.0, -1500.0, -1600.0, -1100.0), 0)]}
    return maps.map_file(maps.scene_block("mod:/maps/tiny.zft", 15, objects,
                                          [maps.BOX, LIT_HOUSE, maps.CIVILIAN, CAR], paths=paths, areas=areas))


def main():
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "gone.z4m"), "wb") as f:
        f.write(gone_map())
    with open(os.path.join(OUT, "objects.z4m"), "wb") as f:
        f.write(objects_map())


if __name__ == "__main__":
    main()
