#!/usr/bin/env python3
"""Draws the league screens' pictures into resources/: the six rank badges of
the player rankings (26 points: a shield, gold, silver and bronze for the
first three, red for the fourth and fifth, grey for the sixth and every later
rank) and the delete control's cross ("close", 22 points).

Run from anywhere:

    python3 leagues/tools/make_images.py
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from pngcanvas import Canvas, at2x  # noqa: E402

BADGES = [(232, 180, 40, 1), (170, 176, 186, 1), (196, 120, 64, 1), (255, 60, 60, 1), (255, 110, 90, 1),
          (150, 150, 150, 1)]


def badge(n, colour):
    cv = Canvas(26, 26)
    cv.polygon([(3, 2), (23, 2), (23, 15), (13, 24.5), (3, 15)], colour)
    cv.save(at2x(f"pic_player_top0{n}.png"))


def close():
    cv = Canvas(22, 22)
    cv.circle(11, 11, 10, (0, 0, 0, 0.5))
    cv.line(6.5, 6.5, 15.5, 15.5, 2, (255, 255, 255, 1))
    cv.line(15.5, 6.5, 6.5, 15.5, 2, (255, 255, 255, 1))
    cv.save(at2x("close.png"))


if __name__ == "__main__":
    for i, colour in enumerate(BADGES):
        badge(i + 1, colour)
    close()
