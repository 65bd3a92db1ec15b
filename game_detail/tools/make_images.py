#!/usr/bin/env python3
"""Draws the images of the game detail (top bar buttons, the live and replay
buttons, the praise control, the live area's buttons, the sport strips of the header, the row arrow, the venue's live
badge and the share picture) into resources/.

Run from anywhere:

    python3 game_detail/tools/make_images.py
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from pngcanvas import GREY, RED, RESOURCES, WHITE, Canvas, at2x  # noqa: E402


def heart(c, cx, cy, r, color):
    c.circle(cx - r / 2, cy - r / 3, r / 1.7, color)
    c.circle(cx + r / 2, cy - r / 3, r / 1.7, color)
    c.polygon([(cx - r * 1.05, cy - r / 6), (cx + r * 1.05, cy - r / 6), (cx, cy + r)], color)


def draw_all():
    c = Canvas(44, 44)  # share: a box with an arrow out of it
    c.rect(13, 20, 18, 14, WHITE, radius=2)
    c.rect(15, 22, 14, 10, (0, 0, 0, 0))
    c.rect(21, 10, 2, 16, WHITE)
    c.polygon([(16, 15), (28, 15), (22, 9)], WHITE)
    c.save(at2x("icon_share.png"))
    c.save(at2x("icon_share_white.png"))  # the same, over the playing video

    c = Canvas(12, 20)  # back over the playing video: a white chevron
    c.line(10, 2, 2.5, 10, 2.2, WHITE)
    c.line(2.5, 10, 10, 18, 2.2, WHITE)
    c.save(at2x("icon_back_white.png"))

    for name, fill in (("icon_favorite.png", None), ("icon_favorite_on.png", RED)):
        c = Canvas(44, 44)  # favourite: a heart, hollow or red
        heart(c, 22, 23, 9, WHITE)
        heart(c, 22, 23, 7, fill or (40, 40, 40, 1))
        c.save(at2x(name))

    c = Canvas(32, 32)  # live and replay button: red disc with a play sign
    c.circle(16, 16, 16, RED)
    c.polygon([(12.5, 9), (12.5, 23), (23.5, 16)], WHITE)
    c.save(at2x("直播中.png"))

    for name, line in (("pic_bg_basketball.png", (205, 120, 60, 0.55)), ("pic_bg_football.png", (60, 150, 80, 0.55)),
                       ("球场背景.png", (90, 110, 170, 0.55))):
        # The sport strip at the bottom of a header: a court's side line and
        # the arcs of its two ends. The header's centred texts and entries
        # stand on the strip (the game's state, "全场回放", the my page's
        # three entries from 38 points in), so its middle holds no marks.
        c = Canvas(375, 50)
        c.rect(0, 0, 375, 50, (line[0], line[1], line[2], 0.25))
        c.rect(0, 48, 375, 2, line)
        c.arc(0, 50, 24, 2, 270, 360, line)
        c.arc(375, 50, 24, 2, 180, 270, line)
        c.save(at2x(name))

    c = Canvas(12, 12)  # row arrow
    c.line(4, 2, 9, 6, 1.5, GREY)
    c.line(9, 6, 4, 10, 1.5, GREY)
    c.save(at2x("icon_arrow.png"))

    c = Canvas(23, 22)  # the venue's live badge
    c.rect(0, 0, 23, 22, RED, radius=3)
    c.polygon([(8, 6), (8, 16), (16, 11)], WHITE)
    c.save(at2x("场馆logo.png"))

    for name, fill in (("icon_favorite_white.png", WHITE), ("icon_favorite_red.png", RED)):
        c = Canvas(44, 44)  # favourite over the video: a white or red heart
        heart(c, 22, 23, 9, WHITE)
        heart(c, 22, 23, 7, fill)
        c.save(at2x(name))

    for name, fill in (("赞-白.png", None), ("竖屏已赞.png", (255, 220, 90, 1))):
        c = Canvas(16, 14)  # praise: a small raised thumb, white or golden
        color = fill or WHITE
        c.rect(0, 6, 3, 8, color, radius=1)
        c.rect(4, 5, 10, 9, color, radius=2)
        c.rect(5, 0, 4, 7, color, radius=2)
        c.save(at2x(name))

    c = Canvas(48, 48)  # full screen: four corners
    for x, y, dx, dy in ((14, 14, 1, 1), (34, 14, -1, 1), (14, 34, 1, -1), (34, 34, -1, -1)):
        c.line(x, y, x + 6 * dx, y, 2, WHITE)
        c.line(x, y, x, y + 6 * dy, 2, WHITE)
    c.save(at2x("大屏.png"))

    c = Canvas(44, 44)  # the small start button of the top bar
    c.circle(22, 22, 12, RED)
    c.polygon([(19, 16), (19, 28), (28, 22)], WHITE)
    c.save(at2x("立即播放.png"))

    c = Canvas(15, 15)  # the comment section's arrow
    c.line(3, 5, 7.5, 10, 1.5, GREY)
    c.line(7.5, 10, 12, 5, 1.5, GREY)
    c.save(at2x("arrow_downward.png"))

    c = Canvas(57, 57, scale=1)  # the share picture
    c.rect(0, 0, 57, 57, (46, 46, 48, 1), radius=12)
    c.circle(28.5, 28.5, 16, RED)
    c.polygon([(24, 20), (24, 37), (37, 28.5)], WHITE)
    c.save(os.path.join(RESOURCES, "icon57.png"))


if __name__ == "__main__":
    draw_all()
