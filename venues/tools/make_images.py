#!/usr/bin/env python3
"""Draws the images of the city picker and the venue screen into resources/
(the venue row's live mark and the filter sheet's arrow come from
game_detail/tools).

Run from anywhere:

    python3 venues/tools/make_images.py
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from pngcanvas import GREEN, GREY, RED, WHITE, Canvas, at2x  # noqa: E402

YELLOW = (255, 196, 0, 1)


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

    # ---- the venue screen
    c = Canvas(30, 30)  # back: a white chevron
    c.line(19, 7, 11, 15, 2.5, WHITE)
    c.line(11, 15, 19, 23, 2.5, WHITE)
    c.save(at2x("返回.png"))

    star = [(15 + 12 * math.cos(math.radians(-90 + k * 36)) * (1 if k % 2 == 0 else 0.45),
             15 + 12 * math.sin(math.radians(-90 + k * 36)) * (1 if k % 2 == 0 else 0.45)) for k in range(10)]
    c = Canvas(30, 30)  # favourite off: a white star outline
    for k in range(10):
        c.line(*star[k], *star[(k + 1) % 10], 1.6, WHITE)
    c.save(at2x("收藏_off.png"))
    c = Canvas(30, 30)  # favourite on: a yellow star
    c.polygon(star, YELLOW)
    c.save(at2x("收藏_on.png"))

    # (The play button's picture comes from replay/tools.)

    # Venue-live badges: pills reading their words in bold white, centred:
    # green "运营中" for an operating venue, red "直播设备" for a venue with
    # live broadcasting equipment.
    for name, color, word in (("ico_秘籍_启用运营.png", GREEN, "运营中"), ("ico_秘籍.png", RED, "直播设备")):
        tw, th = Canvas(60, 20).text(0, 0, word, 11, WHITE, weight="Bold")  # measured
        c = Canvas(60, 20)
        c.rect(0, 0, 60, 20, color, 10)
        c.text((60 - tw) / 2, (20 - th) / 2, word, 11, WHITE, weight="Bold")
        c.save(at2x(name))

    for name, down in (("icon_downarrow.png", True), ("icon_uparrow.png", False)):
        c = Canvas(22, 22)  # the opening hours' arrow
        a, b = (8, 14) if down else (14, 8)
        c.line(5, a, 11, b, 1.5, GREY)
        c.line(11, b, 17, a, 1.5, GREY)
        c.save(at2x(name))

    features = {  # the features' small icons
        "icon-stadium_park.png": (25, 118, 210), "icon-stadium_shower.png": (0, 151, 167),
        "icon-stadium_wardrobe.png": (121, 85, 72), "icon-stadium_rest.png": (56, 142, 60),
        "icon-stadium_drink.png": (245, 124, 0), "icon-stadium_instrument.png": (96, 125, 139),
        "icon-stadium_rent.png": (123, 31, 162)}
    for name, (r, g, b) in features.items():
        c = Canvas(16, 16)
        c.rect(0, 0, 16, 16, (r, g, b, 1), 4)
        c.rect(5, 5, 6, 6, WHITE, 1)
        c.save(at2x(name))


if __name__ == "__main__":
    draw_all()
