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


def fuzz_seeds():
    """Small seeds of the floor texture, TGA and climate fuzzers."""
    out = os.path.join(ROOT, "tests", "world", "fuzz")
    table = struct.pack("<256i", *[(s // 16) % 2 for s in range(256)])
    c = fx.rgb565(40, 200, 90)
    blocks = struct.pack("<HHI", c, c, 0) * 64
    zft = {
        "dxt1_cut.zft": struct.pack("<iiii", 0, 257, 1, 2) + table + blocks,
        "raw_cut.zft": struct.pack("<iiii", 0, 256, 2, 1) + table + bytes([9, 8, 7]) * 100,
        "big_counts.zft": struct.pack("<iiii", 0, 257, 64, 64) + struct.pack("<256i", *([4095] * 256)),
        "bad_version.zft": struct.pack("<iiii", 0, 258, 1, 1) + table,
    }
    for name, data in zft.items():
        fx.write(os.path.join(out, "zft", name), data)

    def tga_header(width, height, kind=2, bits=24, id_length=0, descriptor=0):
        h = bytearray(18)
        h[0] = id_length
        h[2] = kind
        h[12:14] = struct.pack("<H", width)
        h[14:16] = struct.pack("<H", height)
        h[16] = bits
        h[17] = descriptor
        return bytes(h) + b"id" * (id_length // 2)
    tga = {
        "cut_512.tga": tga_header(512, 512) + bytes(range(256)) * 12,
        "top_down.tga": tga_header(512, 512, descriptor=0x20, id_length=4) + b"\x10" * 3000,
        "zero_width.tga": tga_header(0, 512),
        "packed.tga": tga_header(512, 512, kind=10),
        "huge.tga": tga_header(65024, 65024),
    }
    for name, data in tga.items():
        fx.write(os.path.join(out, "tga", name), data)
    fx.write(os.path.join(out, "climate", "climate.xml"), CLIMATE)
    fx.write(os.path.join(out, "climate", "errors.xml"),
             '<climate initial="b"><weather name="a" minduration="-5" maxduration="1e30" changeduration="-1">'
             '<fog color="zz"/><transition state="b" weight="-1"/></weather>'
             '<weather name="b" minduration="0" maxduration="0"><transition state="a" weight="0"/></weather>'
             '</climate>\n')


def main():
    write("Textures/Buffer/SceneLens.dds", lens_texture())
    write("Textures/crosshair.dds", crosshair())
    write("Textures/floor_nos3tc", floor_colour_map())
    write("Maps/default/default.zft", zft_one_tile((96, 128, 80)))
    fx.write(os.path.join(ROOT, "tests", "world", "data", "climate.xml"), CLIMATE)
    fuzz_seeds()


if __name__ == "__main__":
    main()
