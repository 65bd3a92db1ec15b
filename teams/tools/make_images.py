#!/usr/bin/env python3
"""Draws the teams tab's pictures into resources/: the white arrow beside
the team's name that opens the team switcher ("ico_箭头_向下_白色", a
chevron pointing down, 13 x 8 points) and the header's share picture
("ico_分享_50", an arrow rising out of a tray, 18 points, white), the
header's manage button ("icon_add", a plus, 18 points, white) and the team
page's join bar ("ico_加入球队", a person with a plus, and "ico_等待确认",
a clock, 18 points).

Run from anywhere:

    python3 teams/tools/make_images.py
"""

import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
from pngcanvas import Canvas, at2x  # noqa: E402

OUT = os.path.join(ROOT, "resources")
WHITE = (255, 255, 255, 1)


def switcher_arrow():
    cv = Canvas(13, 8)
    cv.line(1.2, 1.2, 6.5, 6.5, 1.6, WHITE)
    cv.line(6.5, 6.5, 11.8, 1.2, 1.6, WHITE)
    cv.save(at2x("ico_箭头_向下_白色.png", OUT))


def share():
    cv = Canvas(18, 18)
    cv.polygon([(9, 1), (13.5, 6), (10, 6), (10, 11.5), (8, 11.5), (8, 6), (4.5, 6)], WHITE)
    cv.rect(2, 9, 1.6, 8, WHITE)
    cv.rect(14.4, 9, 1.6, 8, WHITE)
    cv.rect(2, 15.4, 14, 1.6, WHITE)
    cv.save(at2x("ico_分享_50.png", OUT))


def add():
    cv = Canvas(18, 18)
    cv.rect(8.1, 1, 1.8, 16, WHITE)
    cv.rect(1, 8.1, 16, 1.8, WHITE)
    cv.save(at2x("icon_add.png", OUT))


def join_bar():
    cv = Canvas(18, 18)  # join: a person with a plus
    cv.circle(7, 5, 3.6, WHITE)
    cv.ellipse(7, 16.5, 6.5, 6, WHITE)
    cv.rect(14, 3, 1.6, 8, WHITE)
    cv.rect(10.8, 6.2, 8, 1.6, WHITE)
    cv.save(at2x("ico_加入球队.png", OUT))

    grey = (204, 204, 204, 1)
    cv = Canvas(18, 18)  # waiting for the answer: a clock
    cv.ring(9, 9, 8, 1.6, grey)
    cv.line(9, 9, 9, 4, 1.6, grey)
    cv.line(9, 9, 12.5, 11, 1.6, grey)
    cv.save(at2x("ico_等待确认.png", OUT))


if __name__ == "__main__":
    switcher_arrow()
    share()
    add()
    join_bar()
