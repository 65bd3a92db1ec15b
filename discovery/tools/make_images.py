#!/usr/bin/env python3
"""Draws the images of the discovery tab, its forum page and the combined
search into resources/.

Run from anywhere:

    python3 discovery/tools/make_images.py
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from pngcanvas import GREY, LIGHT, RED, WHITE, Canvas, at2x  # noqa: E402


def draw_all():
    c = Canvas(38, 38)  # back to the board's start: dark disc with a house
    c.circle(19, 19, 19, (0, 0, 0, 0.6))
    c.polygon([(19, 9), (29, 18), (9, 18)], WHITE)
    c.rect(12, 18, 14, 10, WHITE)
    c.rect(17, 22, 4, 6, (0, 0, 0, 0.6))
    c.save(at2x("backtohome.png"))

    c = Canvas(15, 15)  # the city button's filter: a funnel
    c.polygon([(1, 2), (14, 2), (9, 8), (6, 8)], GREY)
    c.rect(6, 8, 3, 5, GREY)
    c.save(at2x("icon_filter.png"))

    c = Canvas(15, 15)  # clear the search field: a grey disc with a cross
    c.circle(7.5, 7.5, 7.5, LIGHT)
    c.line(4.5, 4.5, 10.5, 10.5, 1.5, WHITE)
    c.line(10.5, 4.5, 4.5, 10.5, 1.5, WHITE)
    c.save(at2x("icon_searchClear.png"))


if __name__ == "__main__":
    draw_all()
