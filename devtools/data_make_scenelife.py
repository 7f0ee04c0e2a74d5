#!/usr/bin/env python3
"""Writes the bundled data of the scene's frame: the lens texture and its
crosshair, the rain and hail splash effects, the floor colour map "Textures/floor_nos3tc" (513 x 513, the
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


def splash(birthrate, size, colour, texture):
    """A splash effect on the ground before the camera (rain, hail)."""
    r, g, b, a = colour
    return ('<?xml version="1.0" ?>\n<effect version="0.1">\n  <layer>\n'
            f'    <birthrate value="{birthrate}"/>\n    <maxparticles count="{birthrate * 2}"/>\n'
            '    <lifetime time="0.3" variation="0.1"/>\n    <radius x="900" y="900" z="0"/>\n'
            '    <Shape Shape="1"/>\n    <speed start="60" end="0"/>\n'
            '    <direction worldspace="1" x="0" y="0" z="1" vx="0.5" vy="0.5" vz="0"/>\n'
            f'    <size start="{size}" end="{size * 2}" startvariation="1" endvariation="1"/>\n'
            f'    <startcolor r="{r}" g="{g}" b="{b}" a="{a}"/>\n    <endcolor r="{r}" g="{g}" b="{b}" a="0"/>\n'
            f'    <TexName TexName="{texture}"/>\n    <Type Type="1"/>\n    <blending mode="1"/>\n'
            '  </layer>\n</effect>\n')


def main():
    write("Textures/Buffer/SceneLens.dds", lens_texture())
    write("Textures/crosshair.dds", crosshair())
    write("Textures/floor_nos3tc", floor_colour_map())
    write("Emitters/rainsplash.xml", splash(200, 8, (200, 210, 230, 120), "base:/Textures/Particles/drop.dds"))
    write("Emitters/hailsplash.xml", splash(120, 10, (240, 240, 250, 200), "base:/Textures/Particles/drop.dds"))
    write("Emitters/hailsplash_2emit.xml", splash(60, 6, (240, 240, 250, 200), "base:/Textures/Particles/drop.dds"))
    write("Maps/default/default.zft", zft_one_tile((96, 128, 80)))
    fx.write(os.path.join(ROOT, "tests", "world", "data", "climate.xml"), CLIMATE)
    fuzz_seeds()


if __name__ == "__main__":
    main()
