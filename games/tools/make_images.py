#!/usr/bin/env python3
"""Draws the images of the games tab, its rows and the league schedule into
resources/.

Run from anywhere:

    python3 games/tools/make_images.py
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from pngcanvas import GREY, RED, WHITE, Canvas, at2x  # noqa: E402

MAGNIFIER = (160, 160, 160, 1)


def draw_all():
    c = Canvas(50, 20)  # live mark: red pill with a white dot and bars
    c.rect(8, 3, 34, 14, RED, radius=7)
    c.circle(16, 10, 3, WHITE)
    for i, h in enumerate((4, 7, 5)):
        c.rect(23 + i * 5, 10 - h / 2, 3, h, WHITE)
    c.save(at2x("ico_living.png"))

    c = Canvas(28, 28)  # video mark of a finished game: ring with a play sign
    c.ring(14, 14, 12, 1.5, GREY)
    c.polygon([(11, 8.5), (11, 19.5), (20, 14)], GREY)
    c.save(at2x("competitionFinished_living.png"))

    c = Canvas(12, 7)  # will-live mark: a small red chevron
    c.polygon([(0, 0), (12, 0), (6, 7)], RED)
    c.save(at2x("ico_willlive.png"))

    c = Canvas(47, 47)  # up to top: dark disc with an up arrow
    c.circle(23.5, 23.5, 23, (0, 0, 0, 0.6))
    c.line(23.5, 32, 23.5, 15, 2.5, WHITE)
    c.line(23.5, 14, 16, 21.5, 2.5, WHITE)
    c.line(23.5, 14, 31, 21.5, 2.5, WHITE)
    c.save(at2x("top.png"))

    # search: a magnifier, grey so that it shows on the dark bars and in the
    # white search box alike
    c = Canvas(15, 15)
    c.ring(6, 6, 5, 1.6, MAGNIFIER)
    c.line(9.8, 9.8, 14, 14, 1.8, MAGNIFIER)
    c.save(at2x("icon_Search Icon.png"))

    c = Canvas(375, 3)  # shadow under a bar
    for i, a in enumerate((0.35, 0.2, 0.08)):
        c.rect(0, i, 375, 1, (0, 0, 0, a))
    c.save(at2x("bg_主导航阴影.png"))

    c = Canvas(24, 24)  # delete of a favourite row
    c.circle(12, 12, 11, RED)
    c.rect(6, 11, 12, 2.2, WHITE)
    c.save(at2x("我的收藏-删除.png"))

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
