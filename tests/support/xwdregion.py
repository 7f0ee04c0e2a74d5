#!/usr/bin/env python3
"""Reads a rectangle of an X window dump (the screen file of "Xvfb -fbdir") and prints its mean
colour, the count of bright pixels (every channel above 200) and of pixels within 10 of a given colour in every channel.
    xwdregion.py <file> <x> <y> <width> <height> [rrggbb]
prints "mean R G B bright N near N of N"; exits 1 when the file is not a 24/32-bit dump or the
rectangle leaves the screen."""
import struct
import sys

FIELDS = 25


def shift_of(mask):
    shift = 0
    while mask and not mask & 1:
        mask >>= 1
        shift += 1
    return shift


def read_rect(path, x, y, w, h):
    """The rectangle's pixels as (r, g, b) tuples, row by row from the top; ValueError with the
    reason when the file is no 32-bit dump or the rectangle leaves the screen."""
    with open(path, "rb") as dump:
        data = dump.read()
    if len(data) < FIELDS * 4:
        raise ValueError("too short for a dump header")
    head = struct.unpack(">%dI" % FIELDS, data[:FIELDS * 4])
    header_size, width, height = head[0], head[4], head[5]
    byte_order, bits_per_pixel, bytes_per_line = head[7], head[11], head[12]
    masks = head[14:17]
    colours = head[19]
    if bits_per_pixel != 32:
        raise ValueError("%d bits a pixel, 32 expected" % bits_per_pixel)
    if x < 0 or y < 0 or w <= 0 or h <= 0 or x + w > width or y + h > height:
        raise ValueError("the rectangle leaves the %d x %d screen" % (width, height))
    start = header_size + colours * 12
    order = "<" if byte_order == 0 else ">"
    shifts = [shift_of(m) for m in masks]
    pixels = []
    for row in range(y, y + h):
        offset = start + row * bytes_per_line + x * 4
        line = data[offset:offset + w * 4]
        if len(line) < w * 4:
            raise ValueError("the dump ends inside the rectangle")
        for (value,) in struct.iter_unpack(order + "I", line):
            pixels.append(tuple((value & m) >> s for m, s in zip(masks, shifts)))
    return pixels


def main(argv):
    if len(argv) not in (6, 7):
        print(__doc__.strip())
        return 2
    x, y, w, h = (int(v) for v in argv[2:6])
    try:
        pixels = read_rect(argv[1], x, y, w, h)
    except (OSError, ValueError) as error:
        print("xwdregion: %s" % error)
        return 1
    target = None
    if len(argv) == 7:
        target = tuple(int(argv[6][i:i + 2], 16) for i in (0, 2, 4))
    total = [0, 0, 0]
    bright = near = 0
    for rgb in pixels:
        for i in range(3):
            total[i] += rgb[i]
        if min(rgb) > 200:
            bright += 1
        if target is not None and all(abs(a - b) <= 10 for a, b in zip(rgb, target)):
            near += 1
    count = w * h
    print("mean %d %d %d bright %d near %d of %d" % (total[0] // count, total[1] // count, total[2] // count,
                                                     bright, near, count))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
