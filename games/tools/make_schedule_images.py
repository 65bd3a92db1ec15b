#!/usr/bin/env python3
"""Draws the fold and unfold arrows of the league schedule's introduction
into resources/.

Uses the canvas of the widgets' image script. Run from anywhere:

    python3 games/tools/make_schedule_images.py
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "widgets", "tools"))
from make_images import Canvas, at2x  # noqa: E402

GREY = (136, 136, 136, 1)


def draw_all():
    c = Canvas(18, 10)  # unfold: a thin chevron pointing down
    c.line(2, 2.5, 9, 8, 1.5, GREY)
    c.line(9, 8, 16, 2.5, 1.5, GREY)
    c.save(at2x("向下箭头.png"))

    c = Canvas(18, 10)  # fold: the same chevron pointing up
    c.line(2, 7.5, 9, 2, 1.5, GREY)
    c.line(9, 2, 16, 7.5, 1.5, GREY)
    c.save(at2x("向上箭头.png"))


if __name__ == "__main__":
    draw_all()
