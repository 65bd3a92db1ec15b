#!/usr/bin/env python3
"""Draws the pictures of the live overlays, head-to-head panels and the
bullet-comment bar into resources/.

Run from anywhere:

    python3 live/tools/make_images.py
"""

import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
from pngcanvas import Canvas, at2x  # noqa: E402

WHITE = (255, 255, 255, 1)
GREY = (153, 153, 153, 1)
DARK = (20, 20, 20, 1)
RED = (230, 40, 40, 1)
BLUE = (29, 143, 242, 1)


def draw_all():
    c = Canvas(315, 46)  # board header: dark band with blue and red ends
    c.rect(0, 0, 315, 46, (16, 16, 16, 0.95), radius=4)
    c.rect(0, 0, 90, 46, (29, 143, 242, 0.35), radius=4)
    c.rect(225, 0, 90, 46, (248, 45, 45, 0.35), radius=4)
    c.save(at2x("对战数据.png"))

    c = Canvas(32, 32)  # close button: grey ring with a cross
    c.circle(16, 16, 14, (0, 0, 0, 0.6))
    c.ring(16, 16, 14, 1.5, GREY)
    c.line(10, 10, 22, 22, 2, WHITE)
    c.line(22, 10, 10, 22, 2, WHITE)
    c.save(at2x("对战数据关闭按钮.png"))

    c = Canvas(40, 40)  # football panel gradient: dark green fading down
    for i in range(40):
        c.rect(0, i, 40, 1, (20, 60 - i, 30, 0.9 - i * 0.01))
    c.save(at2x("足球渐变弹层切图.png"))

    c = Canvas(22, 22)  # colour button: four coloured quarters
    for (x, y, col) in ((0, 0, RED), (11, 0, (0, 200, 200, 1)), (0, 11, BLUE), (11, 11, (255, 160, 0, 1))):
        c.rect(x, y, 11, 11, col)
    c.ring(11, 11, 10.5, 1, WHITE)
    c.save(at2x("color.png"))

    c = Canvas(22, 22)  # keyboard button: keys on a white outline
    c.rect(1, 5, 20, 12, WHITE, radius=2)
    for row in range(2):
        for col in range(4):
            c.rect(3 + col * 4.5, 7 + row * 4, 3, 2.5, DARK)
    c.save(at2x("keyboard.png"))

    c = Canvas(50, 40)  # statistics button of the live badge: three bars
    for i, h in enumerate((10, 18, 14)):
        c.rect(15 + i * 8, 28 - h, 5, h, WHITE)
    c.save(at2x("battleinfo.png"))

    c = Canvas(143, 20)  # live badge: red pill with a white dot
    c.rect(0, 0, 143, 20, RED, radius=10)
    c.circle(12, 10, 4, WHITE)
    c.save(at2x("直播标签.png"))

    for name, color in (("足球贴片_01.png", (29, 143, 242, 0.9)), ("足球贴片_03.png", (248, 45, 45, 0.9))):
        c = Canvas(10, 21)  # football strip ends: stretched
        c.rect(0, 0, 10, 21, color, radius=3)
        c.save(at2x(name))
    c = Canvas(30, 25)  # football strip score box
    c.rect(0, 0, 30, 25, (0, 0, 0, 0.85), radius=2)
    c.save(at2x("足球贴片_02.png"))

    c = Canvas(131, 54)  # basketball strip: dark plate, score column
    c.rect(0, 0, 131, 54, (0, 0, 0, 0.75))
    c.rect(98, 0, 33, 54, (40, 40, 40, 0.9))
    c.save(at2x("篮球贴片.png"))


if __name__ == "__main__":
    draw_all()
