#!/usr/bin/env python3
"""Draws the images of the shared widgets into resources/.

Plain Python (zlib + struct only): each image is a few filled shapes,
supersampled 4x4 for smooth edges. Run from anywhere:

    python3 widgets/tools/make_images.py

Images are written at two pixels per point ("name@2x.png"), except the
names that already carry a scale ("sport2_gym@3x.png"), which are written
under that exact name at three pixels per point.
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from pngcanvas import RESOURCES, WHITE, Canvas, at2x  # noqa: E402


BLACK = (0, 0, 0, 1)
ORANGE = (236, 120, 40, 1)
DARK = (60, 40, 30, 1)


def basketball(c, cx, cy, r):
    c.circle(cx, cy, r, ORANGE)
    w = max(r * 0.08, 0.6)
    c.line(cx - r, cy, cx + r, cy, w, DARK)
    c.line(cx, cy - r, cx, cy + r, w, DARK)
    c.arc(cx - r * 1.25, cy, r * 0.95, w, -50, 50, DARK)
    c.arc(cx + r * 1.25, cy, r * 0.95, w, 130, 230, DARK)


def football(c, cx, cy, r):
    c.circle(cx, cy, r, WHITE)
    c.ring(cx, cy, r - r * 0.04, r * 0.08, (40, 40, 40, 1))
    pent = [(cx + r * 0.38 * math.cos(math.radians(-90 + 72 * k)),
             cy + r * 0.38 * math.sin(math.radians(-90 + 72 * k))) for k in range(5)]
    c.polygon(pent, (30, 30, 30, 1))
    for k in range(5):
        a = math.radians(-90 + 72 * k)
        c.line(cx + r * 0.38 * math.cos(a), cy + r * 0.38 * math.sin(a),
               cx + r * 0.95 * math.cos(a), cy + r * 0.95 * math.sin(a), r * 0.07, (30, 30, 30, 1))


def draw_all():
    # Share panel: platform buttons, 40 x 40 points, and the close button.
    c = Canvas(40, 40)
    c.circle(20, 20, 20, (26, 173, 25, 1))
    c.ellipse(16, 18, 9, 7.5, WHITE)
    c.ellipse(25, 24, 7.5, 6.2, (230, 245, 230, 1))
    c.circle(13, 16, 1.3, (26, 173, 25, 1)); c.circle(19, 16, 1.3, (26, 173, 25, 1))
    c.save(at2x("微信.png"))

    c = Canvas(40, 40)
    c.circle(20, 20, 20, WHITE)
    cols = [(240, 80, 70, 1), (250, 190, 40, 1), (90, 190, 80, 1), (60, 140, 230, 1)]
    for k, col in enumerate(cols):
        c.arc(20, 20, 10, 7, k * 90, k * 90 + 80, col)
    c.save(at2x("朋友圈.png"))

    c = Canvas(40, 40)
    c.circle(20, 20, 20, (18, 183, 245, 1))
    c.ellipse(20, 19, 8, 10, BLACK)
    c.ellipse(20, 22, 6, 7, WHITE)
    c.circle(17, 14, 1.5, WHITE); c.circle(23, 14, 1.5, WHITE)
    c.ellipse(20, 30, 6, 2, (250, 190, 40, 1))
    c.save(at2x("  qq.png"))

    c = Canvas(40, 40)
    c.circle(20, 20, 20, (250, 200, 40, 1))
    star = []
    for k in range(10):
        rr = 12 if k % 2 == 0 else 5.2
        a = math.radians(-90 + 36 * k)
        star.append((20 + rr * math.cos(a), 21 + rr * math.sin(a)))
    c.polygon(star, WHITE)
    c.save(at2x("空间.png"))

    c = Canvas(40, 40)
    c.circle(20, 20, 20, (230, 22, 45, 1))
    c.ellipse(18, 23, 10, 7, WHITE)
    c.ellipse(17, 24, 4.5, 3.2, BLACK)
    c.circle(18.5, 23.5, 1.2, WHITE)
    c.arc(27, 13, 6, 1.6, 270, 0, (250, 190, 40, 1))
    c.save(at2x("微博.png"))

    c = Canvas(30, 30)
    c.ring(15, 15, 13, 1.5, WHITE)
    c.line(10, 10, 20, 20, 1.6, WHITE)
    c.line(20, 10, 10, 20, 1.6, WHITE)
    c.save(at2x("关闭按钮.png"))

    # Tab menu: the small arrow under the selected item (12 x 12).
    c = Canvas(12, 12)
    c.polygon([(1, 12), (11, 12), (6, 6)], WHITE)
    c.save(at2x("切换箭头.png"))

    # Tab menu icon type: sport and league icons, on and off (24 x 24).
    for sport, drawer in (("basketball", basketball), ("football", football)):
        c = Canvas(24, 24)
        drawer(c, 12, 12, 11)
        c.save(at2x("ico_index_%s_on.png" % sport))
        c = Canvas(24, 24)
        c.circle(12, 12, 11, (136, 136, 136, 1))
        c.ring(12, 12, 7, 1.5, WHITE)
        c.line(1, 12, 23, 12, 1.2, WHITE)
        c.save(at2x("ico_index_%s_off.png" % sport))
    for state, col in (("on", (255, 60, 60, 1)), ("off", (136, 136, 136, 1))):
        c = Canvas(24, 24)
        c.polygon([(4, 3), (20, 3), (20, 14), (12, 21), (4, 14)], col)
        c.polygon([(8, 7), (16, 7), (16, 12), (12, 16), (8, 12)], WHITE)
        c.save(at2x("ico_index_league_%s.png" % state))

    # No-data panel: illustration (100 x 100) and the two contact icons.
    c = Canvas(100, 100)
    c.circle(50, 50, 46, (220, 220, 220, 1))
    c.rect(28, 30, 44, 40, WHITE, radius=4)
    c.line(34, 42, 66, 42, 2, (200, 200, 200, 1))
    c.line(34, 50, 66, 50, 2, (200, 200, 200, 1))
    c.line(34, 58, 54, 58, 2, (200, 200, 200, 1))
    c.save(at2x("ico_无数据_浅色底.png"))
    c = Canvas(20, 20)
    c.ellipse(10, 9, 6, 7.5, (85, 85, 85, 1))
    c.ellipse(10, 11, 4.2, 5.2, WHITE)
    c.ellipse(10, 17.5, 5, 1.6, (250, 170, 40, 1))
    c.save(at2x("icon_QQ.png"))
    c = Canvas(20, 20)
    c.rect(6, 2, 8, 16, (85, 85, 85, 1), radius=2)
    c.rect(7.3, 4, 5.4, 10, WHITE)
    c.circle(10, 16, 0.9, WHITE)
    c.save(at2x("icon_phone.png"))

    # Refresh views: the hidden arrow, the resting image of the loading
    # animation and the football header's still image.
    c = Canvas(15, 40)
    c.line(7.5, 2, 7.5, 32, 2, (150, 150, 150, 1))
    c.polygon([(1.5, 28), (13.5, 28), (7.5, 38)], (150, 150, 150, 1))
    c.save(at2x("QPRefresh.bundle/arrow.png"))
    c = Canvas(40, 40)
    for k in range(12):
        a = math.radians(k * 30 - 90)
        grey = 120 + k * 10
        c.line(20 + 9 * math.cos(a), 20 + 9 * math.sin(a), 20 + 16 * math.cos(a),
               20 + 16 * math.sin(a), 3, (grey, grey, grey, 1))
    c.save(at2x("loading00.png"))
    c = Canvas(104, 114.5)
    # The pull-down header's goal, seen from the front: posts, bar and net
    # below the band of the header's state text (y 45 to 65), no ball (the
    # header's frames bring it).
    net = (200, 200, 200, 1)
    for k in range(9):
        c.line(18 + k * 8.5, 76, 18 + k * 8.5, 106, 0.7, net)
    for k in range(4):
        c.line(18, 76 + k * 10, 86, 76 + k * 10, 0.7, net)
    c.rect(14, 72, 76, 4, WHITE); c.rect(14, 72, 4, 36, WHITE); c.rect(86, 72, 4, 36, WHITE)
    c.rect(0, 108, 104, 2, (120, 190, 90, 1))
    c.save(at2x("射门加载 (0-00-01-13).png"))

    # Drop-down list: arrow and check mark.
    c = Canvas(12, 12)
    c.polygon([(1, 3.5), (11, 3.5), (6, 9.5)], WHITE)
    c.save(at2x("arrow.png"))
    c = Canvas(22, 22)
    c.circle(11, 11, 10, (255, 60, 60, 1))
    c.line(6, 11, 9.5, 15, 2, WHITE)
    c.line(9.5, 15, 16, 7, 2, WHITE)
    c.save(at2x("chosen.png"))

    # Two-image item: background, basketball icon, arrow.
    c = Canvas(69, 30)
    c.rect(0, 0, 69, 30, (0, 0, 0, 0.35), radius=15)
    c.save(at2x("selectbg1.png"))
    c = Canvas(22, 22)
    basketball(c, 11, 11, 10)
    c.save(at2x("篮球.png"))
    c = Canvas(15, 20)
    c.polygon([(3, 7), (12, 7), (7.5, 13)], WHITE)
    c.save(at2x("selectarrow.png"))

    # Sport filter sheet: round sport images (names carry their own scale).
    c = Canvas(54, 54, scale=3)
    c.line(16, 38, 36, 18, 3, WHITE)
    c.polygon([(30, 12), (44, 12), (44, 26), (34, 22)], WHITE)
    c.circle(15, 39, 5, WHITE)
    c.save(os.path.join(RESOURCES, "sport2_badminton@3x.png"))
    c = Canvas(54, 54, scale=3)
    basketball(c, 27, 27, 22)
    c.save(os.path.join(RESOURCES, "sport2_basketball@3x.png"))
    c = Canvas(54, 54, scale=3)
    football(c, 27, 27, 22)
    c.save(os.path.join(RESOURCES, "sport2_football@3x.png"))
    c = Canvas(54, 54, scale=3)
    c.rect(14, 25, 26, 4, WHITE)
    c.rect(8, 16, 6, 22, WHITE, radius=2); c.rect(40, 16, 6, 22, WHITE, radius=2)
    c.rect(3, 20, 5, 14, WHITE, radius=2); c.rect(46, 20, 5, 14, WHITE, radius=2)
    c.save(os.path.join(RESOURCES, "sport2_gym@3x.png"))


if __name__ == "__main__":
    draw_all()
