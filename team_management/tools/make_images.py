#!/usr/bin/env python3
"""Draws the player strip's jerseys into resources/ (21 x 20 points each, the
player's number is written on them in grey 85): "ico_球衣_深色底" for the dark
teams tab, a white shirt; "ico_球衣_浅色底" for the light team page, a white
shirt with a grey edge; the team picker's tick on the chosen team
("ico_勾选_绿色", a green disc with a white tick, 20 points) and the logo
picker's upload tile ("selectphoto_photo", a white camera, 25 points).

Run from anywhere:

    python3 team_management/tools/make_images.py
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from pngcanvas import WHITE, Canvas, at2x  # noqa: E402

EDGE = (187, 187, 187, 1)

# A short-sleeved shirt with a V neck, in the 21 x 20 box.
SHIRT = [(5.5, 0.5), (8.5, 0.5), (10.5, 2.8), (12.5, 0.5), (15.5, 0.5), (20.5, 4.5), (18.3, 8.3),
         (16.3, 7.2), (16.3, 19.5), (4.7, 19.5), (4.7, 7.2), (2.7, 8.3), (0.5, 4.5)]


def jersey(name, edge):
    cv = Canvas(21, 20)
    cv.polygon(SHIRT, WHITE)
    if edge:
        for a, b in zip(SHIRT, SHIRT[1:] + SHIRT[:1]):
            cv.line(a[0], a[1], b[0], b[1], 0.8, EDGE)
    cv.save(at2x(name))


def tick():
    cv = Canvas(20, 20)
    cv.circle(10, 10, 10, (110, 174, 45, 1))
    cv.line(5, 10.5, 8.5, 14, 2, WHITE)
    cv.line(8.5, 14, 15, 6.5, 2, WHITE)
    cv.save(at2x("ico_勾选_绿色.png"))


def camera():
    cv = Canvas(25, 25)
    cv.rect(8, 4, 9, 4, WHITE, radius=1.5)
    cv.rect(1, 6.5, 23, 15, WHITE, radius=3)
    cv.circle(12.5, 14, 5, (0, 0, 0, 0.55))
    cv.circle(12.5, 14, 3.4, WHITE)
    cv.save(at2x("selectphoto_photo.png"))


if __name__ == "__main__":
    jersey("ico_球衣_深色底.png", False)
    jersey("ico_球衣_浅色底.png", True)
    tick()
    camera()
