#!/usr/bin/env python3
"""Draws the pictures of the cache rows (the selection marks and the
start/pause buttons, in their normal and editing colours) into resources/.

Run from anywhere:

    python3 cache/tools/make_images.py
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from pngcanvas import RED, WHITE, Canvas, at2x  # noqa: E402

GREY = (170, 170, 170, 1)


def select_marks():
    c = Canvas(52, 52)
    c.ring(26, 26, 10, 1.5, GREY)
    c.save(at2x("选择1.png"))
    c = Canvas(52, 52)
    c.circle(26, 26, 10.5, RED)
    c.line(20.5, 26, 24.5, 30.5, 2, WHITE)
    c.line(24.5, 30.5, 32, 21.5, 2, WHITE)
    c.save(at2x("选择2.png"))


def buttons(colour, suffix):
    # Pause: two bars in a ring; download: an arrow onto a tray, in a ring.
    c = Canvas(32, 32)
    c.ring(16, 16, 13, 1.5, colour)
    c.rect(11.5, 10, 3, 12, colour, radius=0.8)
    c.rect(17.5, 10, 3, 12, colour, radius=0.8)
    c.save(at2x("我的-本地视频-暂停%s.png" % suffix))
    c = Canvas(32, 32)
    c.ring(16, 16, 13, 1.5, colour)
    c.rect(14.6, 8, 2.8, 9, colour, radius=0.8)
    c.polygon([(10.5, 15), (21.5, 15), (16, 20.5)], colour)
    c.rect(10, 22, 12, 2, colour, radius=0.8)
    c.save(at2x("我的-本地视频-下载%s.png" % suffix))


if __name__ == "__main__":
    select_marks()
    buttons(RED, "")
    buttons(GREY, "2")
