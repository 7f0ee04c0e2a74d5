#!/usr/bin/env python3
"""Writes the editor tests' fixture maps under tests/editor/data/maps:

- "gone.z4m": a map of 2 x 2 floor samples with three objects of the prototype
  "mod:Prototypes/Objects/Misc/gone.z4p" and one of "mod:Prototypes/Objects/Misc/other.z4p",
  neither of which exists, for the missing-prototype replacer.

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


def main():
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "gone.z4m"), "wb") as f:
        f.write(gone_map())


if __name__ == "__main__":
    main()
