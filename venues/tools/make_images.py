#!/usr/bin/env python3
"""Draws the images of the city picker into resources/ (the venue row's live
mark and the filter sheet's arrow come from game_detail/tools).

Run from anywhere:

    python3 venues/tools/make_images.py
"""

import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
from pngcanvas import Canvas, at2x  # noqa: E402

RED = (255, 60, 60, 1)
WHITE = (255, 255, 255, 1)
GREY = (136, 136, 136, 1)
GREEN = (110, 174, 45, 1)


def draw_all():
    c = Canvas(44, 44)  # close of the city picker: a white cross
    c.line(15, 15, 29, 29, 2, WHITE)
    c.line(29, 15, 15, 29, 2, WHITE)
    c.save(at2x("icon_close.png"))

    c = Canvas(22, 22)  # tick of the chosen city
    c.circle(11, 11, 10, GREEN)
    c.line(6, 11.5, 9.5, 15, 2, WHITE)
    c.line(9.5, 15, 16, 7.5, 2, WHITE)
    c.save(at2x("icon_selected.png"))


if __name__ == "__main__":
    draw_all()
