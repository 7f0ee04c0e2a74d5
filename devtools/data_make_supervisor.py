#!/usr/bin/env python3
"""Writes the supervisor's comment videos that the free play, the awards and the campaign missions
name under data/base/Supervisor ("<comment>.mpg"): each the short video of the supervisor's badge
that the house-fire mission's opening comment shows (data_make_campaign.py's comment_video). The
comment's text comes with it in the message ticker from the string tables.

Everything comes out the same on every run; run from anywhere: python3 devtools/data_make_supervisor.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
BASE = os.path.join(os.path.normpath(os.path.join(HERE, "..")), "data", "base")
sys.path.insert(0, HERE)
import engine_make_fixtures as fx  # noqa: E402
from data_make_campaign import comment_video  # noqa: E402

# The comments the free-play events start with, the award comments of the result screen, the
# free play's campaign intro and its solved comment, and the campaign missions' success comments.
COMMENTS = (["ID_SUPERV_EVENT%02d" % n for n in (3, 4, 6, 7, 8, 28, 29, 30, 31, 33, 34, 35, 41, 42)] +
            ["ID_SUPERV_AWARD%02d" % n for n in range(1, 7)] +
            ["ID_CAMP_INTRO_01", "ID_CAMP_SOLVED_01", "M_SAMPLE_SUCCESS", "M_HOUSEFIRE_SUCCESS"])


def main():
    video = comment_video()
    for name in COMMENTS:
        fx.write(os.path.join(BASE, "Supervisor", name + ".mpg"), video)


if __name__ == "__main__":
    main()
