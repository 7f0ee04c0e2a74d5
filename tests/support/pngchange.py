#!/usr/bin/env python3
"""Compares two pictures of the same place taken a moment apart: they must differ inside the given
rectangle (at least the given number of pixels by more than 24 in a channel) and stay the same
outside it (at most 0.2 % of the pixels there off, for rasterisation). "take" writes a rectangle of
an X window dump as a PNG, for such a comparison.
    pngchange.py take <dump> <x> <y> <width> <height> <out.png>
    pngchange.py <first.png> <second.png> <x> <y> <width> <height> [least]
prints "change <second>: N pixels inside, M outside" and exits 1 when the rule does not hold."""
import os
import sys
import zlib

from xwdregion import read_rect
from xwdshot import read_png, write_png


def take(argv):
    x, y, w, h = (int(v) for v in argv[3:7])
    try:
        write_png(argv[7], w, h, read_rect(argv[2], x, y, w, h))
    except (OSError, ValueError) as error:
        print("take %s: %s" % (os.path.basename(argv[7]), error))
        return 1
    return 0


def main(argv):
    if len(argv) == 8 and argv[1] == "take":
        return take(argv)
    if len(argv) not in (7, 8):
        print(__doc__.strip())
        return 2
    x, y, w, h = (int(v) for v in argv[3:7])
    least = int(argv[7]) if len(argv) == 8 else 50
    name = os.path.basename(argv[2])
    try:
        fw, fh, first = read_png(argv[1])
        sw, sh, second = read_png(argv[2])
    except (OSError, ValueError, zlib.error) as error:
        print("change %s: %s" % (name, error))
        return 1
    if (fw, fh) != (sw, sh):
        print("change %s: the pictures are %d x %d and %d x %d" % (name, fw, fh, sw, sh))
        return 1
    inside = outside = 0
    for i, (a, b) in enumerate(zip(first, second)):
        if max(abs(a[0] - b[0]), abs(a[1] - b[1]), abs(a[2] - b[2])) <= 24:
            continue
        px, py = i % fw, i // fw
        if x <= px < x + w and y <= py < y + h:
            inside += 1
        else:
            outside += 1
    print("change %s: %d pixels inside, %d outside" % (name, inside, outside))
    allowed = int((fw * fh - w * h) * 0.002 + 0.5)
    return 0 if inside >= least and outside <= allowed else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
