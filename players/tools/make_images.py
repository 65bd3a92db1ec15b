#!/usr/bin/env python3
"""Draws the player list's pictures into resources/: the manager badge of a
row (16 points, a crown on green) and the invitation button's figure with a
plus (18 points, white, drawn on the button's green).

Run from anywhere:

    python3 players/tools/make_images.py
"""

import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
from pngcanvas import Canvas, at2x  # noqa: E402

OUT = os.path.join(ROOT, "resources")
GREEN = (110, 174, 45, 1)
WHITE = (255, 255, 255, 1)


def manager_badge():
    cv = Canvas(16, 16)
    cv.rect(0, 0, 16, 16, GREEN, radius=3)
    cv.polygon([(3, 11.5), (3, 5), (5.8, 8), (8, 4), (10.2, 8), (13, 5), (13, 11.5)], WHITE)
    cv.rect(3, 12.2, 10, 1.3, WHITE)
    cv.save(at2x("ico_admin.png", OUT))


def invite_figure():
    cv = Canvas(18, 18)
    cv.circle(7, 5.5, 3.2, WHITE)
    cv.ellipse(7, 15.5, 6, 5, WHITE)
    cv.rect(12.5, 7.5, 5, 1.6, WHITE)
    cv.rect(14.2, 5.8, 1.6, 5, WHITE)
    cv.save(at2x("ico_btn_邀请球员.png", OUT))


if __name__ == "__main__":
    manager_badge()
    invite_figure()
