#!/usr/bin/env python3
"""Writes the supervisor's comment videos that the free play, the awards and the campaign missions
name under data/base/Supervisor ("<comment>.mpg"): the supervisor in his cap and uniform with the
service's star on his chest, speaking, over a dark blue ground; a run-length AVI in 16 colours at
the size of the supervisor window's video box and of its target texture, which the game fills
from the top-left corner (data_make_game.py's "Textures/Buffer/supervisor.dds"). The comment's
text comes with it in the message ticker from the string tables.

Everything comes out the same on every run; run from anywhere: python3 devtools/data_make_supervisor.py
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
BASE = os.path.join(os.path.normpath(os.path.join(HERE, "..")), "data", "base")
sys.path.insert(0, HERE)
import engine_make_fixtures as fx  # noqa: E402
import data_make_gfx as gfx  # noqa: E402  (run-length frames, AVI chunks)

# The supervisor window's video box, and the video's size.
SIZE = (200, 112)
FRAMES, RATE = 12, 4

# The comments the free-play events start with, the award comments of the result screen, the
# free play's campaign intro and its solved comment, and the campaign missions' comments.
COMMENTS = (["ID_SUPERV_EVENT%02d" % n for n in (3, 4, 6, 7, 8, 28, 29, 30, 31, 33, 34, 35, 41, 42)] +
            ["ID_SUPERV_AWARD%02d" % n for n in range(1, 7)] +
            ["ID_CAMP_INTRO_01", "ID_CAMP_SOLVED_01", "M_SAMPLE_SUCCESS", "M_HOUSEFIRE_SUCCESS"])

# Palette: blue, green, red.
PALETTE = [
    (70, 30, 20),     # 0 the ground, dark blue
    (95, 45, 30),     # 1 the ground's lighter band
    (70, 45, 35),     # 2 the uniform, navy
    (110, 140, 200),  # 3 the face
    (80, 105, 160),   # 4 the face's shade
    (40, 30, 30),     # 5 the mouth
    (30, 200, 240),   # 6 the star, gold
    (230, 230, 230),  # 7 the shirt's collar
    (40, 25, 20),     # 8 the cap
    (30, 170, 210),   # 9 the cap's band, gold
    (30, 30, 30),     # 10 the eyes
]


def pixel(x, y, frame):
    """The palette index at a point (y from the top) of a frame: the mouth opens and closes as he speaks."""
    w, h = SIZE
    cx = w / 2.0
    # Head and cap.
    hx, hy, hr = cx, 46.0, 19.0
    dx, dy = (x - hx) / hr, (y - hy) / (hr * 1.15)
    if -1.45 < (x - hx) / hr < 1.45 and hy - 30 <= y < hy - 14:
        return 9 if y >= hy - 18 else 8
    if dx * dx + dy * dy <= 1.0:
        open_by = (0, 2, 4, 2, 1, 3)[frame % 6]
        if abs(x - hx) < 6 and hy + 9 <= y <= hy + 9 + open_by:
            return 5
        if abs(abs(x - hx) - 7) < 2 and hy - 3 <= y <= hy:
            return 10
        return 4 if x > hx + hr * 0.55 else 3
    # Shoulders with the collar and the star.
    sy = 74.0
    if y >= sy - 6:
        spread = 22 + (y - (sy - 6)) * 1.6
        if abs(x - cx) <= spread:
            if abs(x - cx) < 8 and y < sy + 4:
                return 7
            sx, st = cx - 22, sy + 14
            a, r = math.atan2(y - st, x - sx), math.hypot(x - sx, y - st)
            if r < 4.0 + 4.0 * (0.5 + 0.5 * math.cos(5.0 * (a + math.pi / 2))):
                return 6
            return 2
    # The ground: a lighter band behind the head.
    return 1 if 18 <= y <= 70 and abs(x - cx) < 60 else 0


def comment_video():
    """The comment video, an AVI of run-length frames in the palette's colours."""
    w, h = SIZE
    frames = [gfx.rle8_frame(w, h, lambda x, y, f=f: pixel(x, h - 1 - y, f)) for f in range(FRAMES)]
    return gfx.rle8_avi(w, h, PALETTE, frames, RATE)


def main():
    video = comment_video()
    for name in COMMENTS:
        fx.write(os.path.join(BASE, "Supervisor", name + ".mpg"), video)


if __name__ == "__main__":
    main()
