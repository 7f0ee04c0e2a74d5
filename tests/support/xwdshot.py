#!/usr/bin/env python3
"""Cuts a rectangle out of an X window dump (the screen file of "Xvfb -fbdir"), writes it as a PNG
and compares it with a reference PNG. Small differences of rasterisation pass, a wrong picture does
not: the mean difference per channel must stay under 2, and at most the given share of pixels
(default 0.01) may differ by more than 24 in a channel. KV4_UPDATE_REFERENCE=1 writes the picture
as the new reference instead.
    xwdshot.py <dump> <x> <y> <width> <height> <out.png> <reference.png> [share]
prints "picture <name>: mean difference M, N pixels off" and exits 1 when it differs."""
import os
import struct
import sys
import zlib

from xwdregion import read_rect


def write_png(path, width, height, pixels):
    rows = b"".join(b"\0" + bytes(c for rgb in pixels[y * width:(y + 1) * width] for c in rgb)
                    for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                  chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read_png(path):
    """(width, height, pixels) of an 8-bit RGB or RGBA PNG without interlacing."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s is no PNG" % path)
    at, idat, header = 8, b"", None
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    if header is None or header[2] != 8 or header[3] not in (2, 6) or header[6] != 0:
        raise ValueError("%s is no 8-bit RGB(A) PNG" % path)
    width, height, channels = header[0], header[1], 3 if header[3] == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    pixels, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            line[i] = (line[i] + (0, a, b, (a + b) // 2, paeth(a, b, c))[kind]) & 255
        pixels.extend(tuple(line[i:i + 3]) for i in range(0, stride, channels))
        previous = line
    return width, height, pixels


def main(argv):
    if len(argv) not in (8, 9):
        print(__doc__.strip())
        return 2
    x, y, w, h = (int(v) for v in argv[2:6])
    out, reference = argv[6], argv[7]
    share = float(argv[8]) if len(argv) == 9 else 0.01
    name = os.path.basename(reference)
    try:
        pixels = read_rect(argv[1], x, y, w, h)
    except (OSError, ValueError) as error:
        print("picture %s: %s" % (name, error))
        return 1
    write_png(out, w, h, pixels)
    if os.environ.get("KV4_UPDATE_REFERENCE") == "1":
        write_png(reference, w, h, pixels)
        print("picture %s: reference written" % name)
        return 0
    try:
        rw, rh, ref = read_png(reference)
    except (OSError, ValueError, zlib.error) as error:
        print("picture %s: no reference (%s; KV4_UPDATE_REFERENCE=1 writes it)" % (name, error))
        return 1
    if (rw, rh) != (w, h):
        print("picture %s: the reference is %d x %d, the picture %d x %d" % (name, rw, rh, w, h))
        return 1
    total = off = 0
    for a, b in zip(pixels, ref):
        worst = max(abs(a[0] - b[0]), abs(a[1] - b[1]), abs(a[2] - b[2]))
        total += abs(a[0] - b[0]) + abs(a[1] - b[1]) + abs(a[2] - b[2])
        off += worst > 24
    mean = total / (3.0 * w * h)
    print("picture %s: mean difference %.3f, %d pixels off" % (name, mean, off))
    return 0 if mean < 2.0 and off < int(w * h * share + 0.5) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
