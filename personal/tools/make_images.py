#!/usr/bin/env python3
"""Draws the personal tab's pictures into resources/: the photo of a player
in the record's game rows who has none of his own ("默认头像", a grey disc
with a white head and shoulders, 40 points).

Run from anywhere:

    python3 personal/tools/make_images.py
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from pngcanvas import WHITE, Canvas, at2x  # noqa: E402


def default_photo():
    c = Canvas(40, 40)
    c.circle(20, 20, 20, (190, 190, 190, 1))
    c.circle(20, 15, 7, WHITE)
    c.ellipse(20, 34, 13, 9, WHITE)
    c.save(at2x("默认头像.png"))


if __name__ == "__main__":
    default_photo()
