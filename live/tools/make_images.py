#!/usr/bin/env python3
"""Draws the pictures of the live overlays, head-to-head panels and the
bullet-comment bar into resources/.

Run from anywhere:

    python3 live/tools/make_images.py
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from pngcanvas import WHITE, Canvas, at2x  # noqa: E402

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

    # Live badge: a red pill reading "直播" after a white dot, the two
    # centred together. It is drawn as small as 71 x 10 points in the half
    # screen, so the word is bold and fills most of the pill's height.
    word, size = "直播", 13
    tw, th = Canvas(60, 20).text(0, 0, word, size, WHITE, weight="Bold")  # measured
    dot, gap = 7, 4
    left = (143 - (dot + gap + tw)) / 2
    c = Canvas(143, 20)
    c.rect(0, 0, 143, 20, RED, radius=10)
    c.circle(left + dot / 2, 10, dot / 2, WHITE)
    c.text(left + dot + gap, (20 - th) / 2, word, size, WHITE, weight="Bold")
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

    # The live player and the discussion page.
    c = Canvas(64, 64)  # visitor's avatar: grey head and shoulders
    c.circle(32, 32, 32, (210, 210, 210, 1))
    c.circle(32, 24, 11, WHITE)
    c.circle(32, 62, 22, WHITE)
    c.save(at2x("游客默认头像_男.png"))

    c = Canvas(13, 10)  # the "comment" speech bubble
    c.rect(0, 0, 13, 8, WHITE, radius=2)
    c.rect(3, 7, 3, 3, WHITE)
    c.save(at2x("ico_talk.png"))

    c = Canvas(15, 15)  # upward arrow of the folding bar
    c.line(2, 10, 7.5, 4, 1.5, GREY)
    c.line(7.5, 4, 13, 10, 1.5, GREY)
    c.save(at2x("arrow_upward.png"))

    c = Canvas(24, 24)  # back to the small player: a frame in a frame
    c.ring(12, 12, 10, 1.5, WHITE)
    c.rect(6, 8, 12, 8, WHITE, radius=1)
    c.save(at2x("小屏.png"))

    c = Canvas(30, 30)  # head-to-head statistics button: two facing bars
    c.rect(5, 8, 8, 14, BLUE, radius=2)
    c.rect(17, 8, 8, 14, RED, radius=2)
    c.save(at2x("对战双方icon.png"))

    for name, color in (("横屏已赞-红.png", (255, 60, 60, 1)), ("赞-灰.png", (136, 136, 136, 1))):
        c = Canvas(22, 22)  # praise: a raised thumb
        c.rect(3, 10, 4, 10, color, radius=1)
        c.rect(8, 9, 11, 11, color, radius=3)
        c.rect(10, 3, 4, 8, color, radius=2)
        c.save(at2x(name))

    # First-use guide of the full-screen player, shown 102 points left of
    # the screen's right end and 15 down, over the statistics button (which
    # is hidden meanwhile): its top right corner lies under that button, at
    # x 272 to 322 and y -13 to 27 of the picture. The guide draws the
    # button there, ringed, with an arrow from its words.
    c = Canvas(320, 142)
    c.rect(0, 0, 320, 142, (255, 255, 255, 0.15), radius=10)
    c.ring(297, 12, 17, 2, WHITE)
    c.rect(287, 5, 8, 14, BLUE, radius=2)  # the button's picture ("对战双方icon.png")
    c.rect(299, 5, 8, 14, RED, radius=2)
    c.line(232, 62, 276, 30, 2, WHITE)
    c.polygon([(282, 25), (268, 27), (276, 37)], WHITE)
    c.text(18, 34, "点这个按钮", 20, WHITE)
    c.text(18, 64, "查看对战双方数据", 20, WHITE)
    c.text(18, 108, "点一下这张提示就关闭", 12, (220, 220, 220, 1))
    c.save(at2x("新手指引.png"))


if __name__ == "__main__":
    draw_all()
