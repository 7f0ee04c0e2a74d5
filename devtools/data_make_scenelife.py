#!/usr/bin/env python3
"""Writes the bundled data of the scene's frame: the lens texture and its
crosshair, the floor colour map "Textures/floor_nos3tc" (513 x 513, the
terrain height map's size), the default map's floor texture file (".zft",
one DXT1 tile), and the "climate" fixture of the weather tests.
Run from anywhere: python3 devtools/data_make_scenelife.py
"""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import engine_make_fixtures as fx  # noqa: E402  (pictures)

ROOT = os.path.join(HERE, "..")
BASE = os.path.join(ROOT, "data", "base")


def write(relative, data):
    fx.write(os.path.join(BASE, relative), data)


def lens_texture():
    # A neutral square; the frame copies the screen into it while the lens is on.
    return fx.dds_dxt1_blocks(128, 128, lambda x, y: (128, 128, 128))


def crosshair():
    # A thin cross on black (drawn additively).
    def colour(x, y):
        return (255, 255, 255) if 60 <= x < 68 or 60 <= y < 68 else (0, 0, 0)
    return fx.dds_dxt1_blocks(128, 128, colour)


def floor_colour_map():
    size = 513
    row = [(96, 128, 80)] * size
    return fx.tga(size, size, [row] * size)


def zft_one_tile(rgb):
    """Version 257 (DXT1): one tile across and down, every sector showing it,
    then the tile as 128 x 128 solid blocks."""
    header = struct.pack("<iiii", 0, 257, 1, 1) + struct.pack("<256i", *([0] * 256))
    c = fx.rgb565(*rgb)
    block = struct.pack("<HHI", c, c, 0)
    return header + block * (128 * 128)


CLIMATE = """<?xml version="1.0" encoding="utf-8"?>
<climate initial="clear">
  <weather name="clear" minduration="60" maxduration="120" changeduration="10">
    <fog intensity="0" color="ffffff"/>
    <transition state="clear" weight="1"/>
    <transition state="drizzle" weight="1"/>
    <transition state="storm" weight="2"/>
  </weather>
  <weather name="drizzle" minduration="30" maxduration="30" changeduration="20">
    <fog intensity="0.2" color="c0c8d0:80"/>
    <rain intensity="0.4"/>
    <storm intensity="0.2" speed="10"/>
    <sound name="Audio/FX/ambient/rain.ogg"/>
    <transition state="clear"/>
  </weather>
  <weather name="storm" minduration="20" maxduration="40" changeduration="0">
    <fog intensity="0.6" color="808890"/>
    <rain intensity="1.5"/>
    <storm intensity="0.9" speed="20"/>
    <flash frequencyfactor="3"/>
    <sound name="Audio/FX/ambient/rain.ogg"/>
    <sound2 name="Audio/FX/ambient/wind.ogg"/>
    <transition state="drizzle" weight="3"/>
    <transition state="Clear" weight="1"/>
  </weather>
</climate>
"""


def main():
    write("Textures/Buffer/SceneLens.dds", lens_texture())
    write("Textures/crosshair.dds", crosshair())
    write("Textures/floor_nos3tc", floor_colour_map())
    write("Maps/default/default.zft", zft_one_tile((96, 128, 80)))
    fx.write(os.path.join(ROOT, "tests", "world", "data", "climate.xml"), CLIMATE)


if __name__ == "__main__":
    main()
