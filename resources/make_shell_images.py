#!/usr/bin/env python3
"""Draws the pictures of the application shell: tab icons, the error and
empty-state pictures of the base screen, the back arrow, the missing-content
picture and the six guidance pages. Plain shapes, drawn at scale 2 and
written as PNG ("name@2x.png") with the standard library only.

    resources/make_shell_images.py [OUTPUT_DIR]   (default: resources/)
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "scripts"))
from pngcanvas import Canvas, at2x  # noqa: E402


RED = (255, 77, 77, 1)
GREY = (153, 153, 153, 1)


def tab_icons(out):
    """Tab icons, 25 x 25 points: red when selected, grey otherwise."""
    def game(cv, c):  # a ball with seams
        cv.ring(12.5, 12.5, 9, 2, c)
        cv.line(12.5, 3, 12.5, 22, 1.6, c)
        cv.line(3, 12.5, 22, 12.5, 1.6, c)

    def team(cv, c):  # two figures
        cv.circle(9, 8, 3.5, c)
        cv.circle(17, 8, 3.5, c)
        cv.rect(3.5, 13, 11, 9, c, radius=3)
        cv.rect(11.5, 13, 11, 9, c, radius=3)

    def find(cv, c):  # a compass
        cv.ring(12.5, 12.5, 9, 2, c)
        cv.polygon([(16.5, 8.5), (14, 14), (8.5, 16.5), (11, 11)], c)

    def me(cv, c):  # a person
        cv.ring(12.5, 8, 3.6, 1.8, c)
        cv.rect(4, 15, 17, 8, c, radius=4)

    for name, draw in (("ico_game", game), ("ico_球队", team), ("ico_find", find), ("ico_me", me)):
        for state, colour in (("on", RED), ("off", GREY)):
            cv = Canvas(25, 25)
            draw(cv, colour)
            cv.save(at2x("%s_%s.png" % (name, state), out))


def error_pictures(out):
    """The base screen's pictures, 100 x 100 points, for light and dark
    backgrounds."""
    def nodata(cv, c):  # an empty box
        cv.polygon([(20, 45), (50, 30), (80, 45), (50, 60)], c)
        cv.polygon([(20, 50), (48, 64), (48, 85), (20, 71)], c)
        cv.polygon([(52, 64), (80, 50), (80, 71), (52, 85)], c)

    def failed(cv, c):  # a cloud with a cross
        cv.circle(40, 50, 16, c)
        cv.circle(60, 46, 20, c)
        cv.rect(26, 50, 52, 20, c, radius=8)
        cv.line(44, 50, 60, 66, 4, (255, 255, 255, 1))
        cv.line(60, 50, 44, 66, 4, (255, 255, 255, 1))

    def poornet(cv, c):  # signal bars, the last ones faint
        for i, h in enumerate((12, 22, 32, 42 / 255)):
            col = c if i < 2 else (c[0], c[1], c[2], 70 / 255)
            cv.rect(24 + i * 14, 72 - h, 9, h, col, radius=2)

    def loading(cv, c):  # a ring of dots
        for i in range(8):
            a = i * math.pi / 4
            cv.circle(50 + 22 * math.cos(a), 50 + 22 * math.sin(a), 4 + i * 0.4, (c[0], c[1], c[2], (90 + i * 20) / 255))

    def nosearch(cv, c):  # a magnifier
        cv.ring(45, 45, 15.5, 5, c)
        cv.line(58, 58, 76, 76, 7, c)

    light, dark = (180, 180, 180, 1), (110, 110, 110, 1)
    # "ico_无数据_浅色底" comes with the common widgets (widgets/tools/make_images.py).
    for name, draw, col in (("bg_无数据_深色底", nodata, dark),
                            ("ico_加载失败_浅色底", failed, light), ("ico_加载失败_深色底", failed, dark),
                            ("ico_网络不流畅_浅色底", poornet, light), ("ico_网络不流畅_深色底", poornet, dark),
                            ("ico_数据加载", loading, light),
                            ("ico_搜索无结果_浅色底", nosearch, light), ("ico_搜索无结果_深色底", nosearch, dark)):
        cv = Canvas(100, 100)
        draw(cv, col)
        cv.save(at2x(name + ".png", out))


def back_and_missing(out):
    cv = Canvas(12, 20)  # a white chevron pointing left
    cv.line(10, 2, 2.5, 10, 2.2, (255, 255, 255, 1))
    cv.line(2.5, 10, 10, 18, 2.2, (255, 255, 255, 1))
    cv.save(at2x("icon_back.png", out))

    cv = Canvas(110, 110)  # a page with a question mark
    cv.rect(25, 12, 60, 80, (200, 200, 200, 1), radius=6)
    cv.rect(31, 18, 48, 68, (240, 240, 240, 1), radius=3)
    cv.ring(55, 45, 10, 4, (217, 0, 0, 1))
    cv.rect(43, 40, 10, 12, (240, 240, 240, 1))
    cv.rect(53, 55, 4, 9, (217, 0, 0, 1))
    cv.circle(55, 72, 3, (217, 0, 0, 1))
    cv.save(at2x("内容不存在.png", out))


def guidance(out):
    """The guidance pages: a white court or pitch drawing on clear ground,
    laid over the page colour at run time. 375 points wide, square for short
    screens and 1.3066666 times as high otherwise."""
    w = 375
    white = (255, 255, 255, 1)
    faint = (255, 255, 255, 110 / 255)

    def court(cv, h):
        top, bottom = h * 0.18, h * 0.80
        for a, b in (((40, top), (w - 40, top)), ((w - 40, top), (w - 40, bottom)),
                     ((w - 40, bottom), (40, bottom)), ((40, bottom), (40, top))):
            cv.line(a[0], a[1], b[0], b[1], 3, faint)
        cv.line(40, h * 0.49, w - 40, h * 0.49, 3, white)
        cv.ring(w / 2, h * 0.49, 38.5, 3, white)
        cv.circle(w / 2, h * 0.49, 14, white)

    def camera(cv, h):
        cv.rect(w / 2 - 90, h * 0.35, 150, 100, white, radius=14)
        cv.polygon([(w / 2 + 60, h * 0.35 + 50), (w / 2 + 105, h * 0.35 + 15), (w / 2 + 105, h * 0.35 + 85)], white)
        cv.circle(w / 2 - 15, h * 0.35 + 50, 28, (0, 0, 0, 60 / 255))
        cv.line(60, h * 0.82, w - 60, h * 0.82, 3, faint)

    def trophy(cv, h):
        cv.rect(w / 2 - 55, h * 0.25, 110, 90, white, radius=30)
        cv.rect(w / 2 - 10, h * 0.25 + 85, 20, 45, white)
        cv.rect(w / 2 - 45, h * 0.25 + 128, 90, 16, white, radius=4)
        cv.ring(w / 2 - 60, h * 0.25 + 35, 19, 6, white)
        cv.ring(w / 2 + 60, h * 0.25 + 35, 19, 6, white)

    for i, draw in ((1, court), (2, camera), (3, trophy)):
        for suffix, h in (("", w * 1.3066666), ("35", w)):
            cv = Canvas(w, h)
            draw(cv, h)
            cv.save(at2x("引导页%d%s.png" % (i, suffix), out))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    os.makedirs(out, exist_ok=True)
    tab_icons(out)
    error_pictures(out)
    back_and_missing(out)
    guidance(out)


if __name__ == "__main__":
    main()
