#!/usr/bin/env python3
"""Draws the players screens' pictures into resources/: the manager badge of
a row (16 points, a crown on green), the invitation button's figure with a
plus (18 points, white, drawn on the button's green) and the own record
page's three milestone icons (30 points: a ball, a star, a cup).

Run from anywhere:

    python3 players/tools/make_images.py
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from pngcanvas import GREEN, WHITE, Canvas, at2x  # noqa: E402


def manager_badge():
    cv = Canvas(16, 16)
    cv.rect(0, 0, 16, 16, GREEN, radius=3)
    cv.polygon([(3, 11.5), (3, 5), (5.8, 8), (8, 4), (10.2, 8), (13, 5), (13, 11.5)], WHITE)
    cv.rect(3, 12.2, 10, 1.3, WHITE)
    cv.save(at2x("ico_admin.png"))


def invite_figure():
    cv = Canvas(18, 18)
    cv.circle(7, 5.5, 3.2, WHITE)
    cv.ellipse(7, 15.5, 6, 5, WHITE)
    cv.rect(12.5, 7.5, 5, 1.6, WHITE)
    cv.rect(14.2, 5.8, 1.6, 5, WHITE)
    cv.save(at2x("ico_btn_邀请球员.png"))


ORANGE = (245, 142, 38, 1)
BLUE = (52, 140, 220, 1)
GOLD = (232, 180, 40, 1)


def milestone_icons():
    # "我的战绩-01": a ball on orange.
    cv = Canvas(30, 30)
    cv.circle(15, 15, 15, ORANGE)
    cv.ring(15, 15, 8, 1.6, WHITE)
    cv.rect(14.2, 7, 1.6, 16, WHITE)
    cv.rect(7, 14.2, 16, 1.6, WHITE)
    cv.save(at2x("我的战绩-01.png"))
    # "我的战绩-02": a star on blue.
    import math
    cv = Canvas(30, 30)
    cv.circle(15, 15, 15, BLUE)
    pts = []
    for k in range(10):
        r = 9 if k % 2 == 0 else 3.8
        a = -math.pi / 2 + k * math.pi / 5
        pts.append((15 + r * math.cos(a), 15.8 + r * math.sin(a)))
    cv.polygon(pts, WHITE)
    cv.save(at2x("我的战绩-02.png"))
    # "我的战绩-03": a cup on gold.
    cv = Canvas(30, 30)
    cv.circle(15, 15, 15, GOLD)
    cv.polygon([(9, 8), (21, 8), (19.5, 15), (15, 18), (10.5, 15)], WHITE)
    cv.ring(9.5, 11, 2.6, 1.2, WHITE)
    cv.ring(20.5, 11, 2.6, 1.2, WHITE)
    cv.rect(14.2, 17, 1.6, 4, WHITE)
    cv.rect(11, 21, 8, 1.8, WHITE, radius=0.6)
    cv.save(at2x("我的战绩-03.png"))


if __name__ == "__main__":
    manager_badge()
    invite_figure()
    milestone_icons()
