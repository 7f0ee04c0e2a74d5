#!/usr/bin/env python3
"""Writes the seed corpora of the game screens' fuzzers: save-game headers for the save list
(tests/Gui/fuzz/savelist: sound ones of 3 and 4 bytes a pixel, a short thumbnail, a damaged size,
an old version), key and Specs bytes for the integrity check (tests/Gui/fuzz/xmlkey) and credits
files (tests/Gui/fuzz/credits: with and without a byte-order mark,
CR LF and LF, a long line, an odd byte).
Run from anywhere: /usr/bin/python3 devtools/gui_make_fuzz.py
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))
FUZZ = os.path.join(ROOT, "tests", "Gui", "fuzz")
THUMBNAIL = 64 * 48 * 3


def write(relative, data):
    path = os.path.join(FUZZ, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def header(version=2, filetime=133_000_000_000_000_000, seconds=3599, comment="save", width=64, height=48, bpp=3):
    text = comment.encode("utf-16-le")[:510].ljust(512, b"\0")
    pixels = bytes((i * 7) & 0xFF for i in range(THUMBNAIL))
    return (struct.pack("<iIIi", version, filetime & 0xFFFFFFFF, filetime >> 32, seconds) + text
            + struct.pack("<iii", width, height, bpp) + pixels)


def main():
    write("savelist/sound.bin", header())
    write("savelist/four_bytes.bin", header(width=48, height=48, bpp=4))
    write("savelist/small.bin", header(width=16, height=8))
    write("savelist/too_large.bin", header(width=640, height=480, bpp=3))
    write("savelist/old_version.bin", header(version=1))
    write("savelist/with_world.bin", header(comment="x" * 300) + b"\x01\x02\x03\x04")
    doc = b'<?xml version="1.0"?>\n<vehicles version="1"/>\n'
    write("xmlkey/one_file.bin", struct.pack("<I", 0) + bytes([0]) + doc)
    write("xmlkey/four_files.bin", struct.pack("<I", 0x12345678) + bytes([3]) + doc * 4)
    write("xmlkey/empty_files.bin", struct.pack("<I", 0) + bytes([19]))
    write("credits/bom_crlf.txt", ("\ufeff" + "\r\n".join(["Title", "", "Name", "Last"])).encode("utf-16-le"))
    write("credits/lf_end.txt", "one\ntwo\n".encode("utf-16-le"))
    write("credits/long_line.txt", ("a" * 300 + "\r\nb").encode("utf-16-le"))
    write("credits/odd_byte.txt", "abc".encode("utf-16-le") + b"\x41")


if __name__ == "__main__":
    main()
