#!/usr/bin/env python3
"""Draws the bundle pictures the program asks for by name (loading
animation frames, default team logos, placeholder and error pictures, the
top background and the teams-tab icons) and writes them as PNG files into
resources/. Simple shapes only; standard library only (zlib + struct). The
output is deterministic and committed:

    python3 scripts/gen_images.py [output-folder]
"""

import math
import os
import sys

# These pictures are drawn at one pixel a point (scale=1), except the
# pull-down header's, drawn at two ("name@2x.png") in the header's own size.
from pngcanvas import ORANGE, WHITE, Canvas


# ---- Colours --------------------------------------------------------------------

DARK = (60, 40, 30, 1)
BLACK = (30, 30, 30, 1)
GREY = (200, 200, 204, 1)
MID_GREY = (150, 150, 156, 1)
LIGHT_GREY = (235, 235, 238, 1)
RED = (217, 0, 0, 1)
BLUE = (40, 110, 220, 1)
GREEN = (60, 170, 90, 1)
FAINT = (120, 120, 120, 90 / 255)


# ---- Pictures -------------------------------------------------------------------


def basketball(c, cx, cy, r, turn):
    c.circle(cx, cy, r, ORANGE)
    w = max(1.0, r / 10)
    c.line(cx - r * math.cos(turn), cy - r * math.sin(turn), cx + r * math.cos(turn), cy + r * math.sin(turn), w, DARK)
    t2 = turn + math.pi / 2
    c.line(cx - r * math.cos(t2), cy - r * math.sin(t2), cx + r * math.cos(t2), cy + r * math.sin(t2), w, DARK)


def football(c, cx, cy, r, turn):
    c.circle(cx, cy, r, WHITE)
    edge = max(1.0, r / 12)
    c.ring(cx, cy, r - edge / 2, edge, BLACK)
    c.circle(cx, cy, r * 0.32, BLACK)
    for k in range(5):
        a = turn + k * 2 * math.pi / 5
        c.circle(cx + r * 0.72 * math.cos(a), cy + r * 0.72 * math.sin(a), r * 0.18, BLACK)


def sport_frame(kind, i, n):
    """One frame of a sport's loading figure: a ball going round a track."""
    size = 100
    c = Canvas(size, size, scale=1)
    phase = 2 * math.pi * i / n
    c.ring(50, 50, 38.5, 3, FAINT)
    bx, by = 50 + 32 * math.cos(phase - math.pi / 2), 50 + 32 * math.sin(phase - math.pi / 2)
    if kind == "b":
        basketball(c, bx, by, 12, phase * 2)
    elif kind == "f":
        football(c, bx, by, 12, phase * 2)
    else:
        c.circle(bx, by, 10, GREEN)
    return c


# The pull-down header (widgets/ULMRefreshTableHeaderView.cpp) shows these
# in its image views at their size: 121 x 112.5 points for basketball, 104 x
# 114.5 for football. Its state text ("加载中...", "加载成功"), 12 points high,
# is centred over them at y 55 (basketball) or 45 (football); what stays on
# screen while the text shows (the hoop, the goal, the ball come to rest)
# stays out of that band. The first picture is also the ball that follows
# the pull, so it holds the ball alone; the last basketball picture is also
# the still and the goal view behind the frames: the hoop alone, the ball
# gone through. The football goal is the widgets' "射门加载 (0-00-01-13)".
BASKET_W, BASKET_H = 121, 112.5
GOAL_W, GOAL_H = 104, 114.5


def hoop(c):
    """The hoop seen from the side, at the top right, clear of the text."""
    c.rect(112, 24, 3, BASKET_H - 24, MID_GREY)        # post
    c.rect(106, 26, 7, 2.5, MID_GREY)                   # arm
    c.rect(103, 10, 3, 30, MID_GREY)                    # board
    for k in range(5):                                  # net
        x0 = 86 + k * 4
        c.line(x0, 35, 89 + k * 2.5, 48, 0.8, GREY)
    c.line(87.5, 41.5, 101.5, 41.5, 0.8, GREY)
    c.line(89, 47.5, 99, 47.5, 0.8, GREY)
    c.rect(84, 33.5, 19, 2.5, RED)                      # rim


def shot_frame(kind, i, first, last):
    """A pull-down header picture: a ball shot at the hoop or the goal."""
    t = (i - first) / float(last - first)
    if kind == "b":
        c = Canvas(BASKET_W, BASKET_H)
        if i == last:
            hoop(c)
            return c
        if t < 0.8:                                     # the flight, up and over the rim
            u = t / 0.8
            x = 20 + 74 * u
            y = (1 - u) * 94 + u * 22 - 4 * 38 * u * (1 - u)
        else:                                           # down through the net
            u = (t - 0.8) / 0.2
            x, y = 94, 22 + 60 * u
        basketball(c, x, y, 9, t * 6)
        if i != first:
            hoop(c)                                     # the net in front of the ball
        return c
    c = Canvas(GOAL_W, GOAL_H)
    if t < 0.7:                                         # the kick into the top corner
        u = t / 0.7
        x = 52 - 24 * u
        y = 100 - 18 * u - 14 * u * (1 - u)
        r = 10 - 4.5 * u
    else:                                               # dropping into the net
        u = min(1.0, (t - 0.7) / 0.2)
        x = 28 + 2 * u
        y = 82 + 20 * u * u
        r = 5.5
    football(c, x, y, r, t * 6)
    return c


def spinner_frame(i, n):
    c = Canvas(60, 60, scale=1)
    for k in range(12):
        a = 2 * math.pi * k / 12
        alpha = int(40 + 215 * (((k - i * 12.0 / n) % 12) / 12.0))
        c.line(30 + 12 * math.cos(a), 30 + 12 * math.sin(a), 30 + 24 * math.cos(a), 30 + 24 * math.sin(a), 4,
               (120, 120, 128, alpha / 255))
    return c


def shield(c, x, y, w, h, color, inner=None):
    pts = [(x, y + h * 0.12), (x + w / 2, y), (x + w, y + h * 0.12), (x + w, y + h * 0.55),
           (x + w / 2, y + h), (x, y + h * 0.55)]
    c.polygon(pts, color)
    if inner:
        m = w * 0.12
        c.polygon([(px + (m if px < x + w / 2 else -m if px > x + w / 2 else 0),
                    py + (m if py < y + h / 2 else -m)) for px, py in pts], inner)


def team_logo(size, color):
    c = Canvas(size, size, scale=1)
    c.circle(size / 2, size / 2, size / 2, LIGHT_GREY)
    shield(c, size * 0.25, size * 0.2, size * 0.5, size * 0.6, color, WHITE)
    c.circle(size / 2, size * 0.47, size * 0.09, color)
    return c


def picture(w, h, failed):
    c = Canvas(w, h, scale=1, background=LIGHT_GREY)
    r = min(w, h) * 0.18
    cx, cy = w / 2, h / 2
    if failed:
        edge = max(2, r / 6)
        c.ring(cx, cy, r - edge / 2, edge, MID_GREY)
        c.line(cx - r * 0.7, cy - r * 0.7, cx + r * 0.7, cy + r * 0.7, max(2, r / 6), MID_GREY)
    else:
        c.polygon([(cx - r, cy + r * 0.7), (cx - r * 0.2, cy - r * 0.5), (cx + r * 0.3, cy + r * 0.2),
                   (cx + r * 0.6, cy - r * 0.1), (cx + r, cy + r * 0.7)], MID_GREY)
        c.circle(cx + r * 0.5, cy - r * 0.6, r * 0.22, MID_GREY)
    return c


def avatar(size):
    c = Canvas(size, size, scale=1)
    c.circle(size / 2, size / 2, size / 2, LIGHT_GREY)
    c.circle(size / 2, size * 0.4, size * 0.18, MID_GREY)
    c.shape(lambda x, y: ((x - size / 2) / (size * 0.32)) ** 2 + ((y - size * 0.95) / (size * 0.3)) ** 2 <= 1
            and (x - size / 2) ** 2 + (y - size / 2) ** 2 <= (size / 2) ** 2,
            (0, size * 0.6, size, size), MID_GREY)
    return c


def venue(w, h):
    c = Canvas(w, h, scale=1, background=LIGHT_GREY)
    c.rect(w * 0.2, h * 0.25, w * 0.6, h * 0.5, GREY)
    c.line(w / 2, h * 0.25, w / 2, h * 0.75, 2, WHITE)
    c.ring(w / 2, h / 2, h * 0.12 - 1, 2, WHITE)
    return c


def background(w, h):
    c = Canvas(w, h, scale=1, background=(46, 46, 48, 1))
    for k in range(0, w + h, 24):
        c.line(k, 0, k - h, h, 6, (60, 60, 64, 1))
    return c


def tab_icon(on):
    c = Canvas(25, 25, scale=1)
    color = RED if on else MID_GREY
    shield(c, 4, 2, 17, 21, color, WHITE if not on else None)
    return c


def pictures():
    for i in range(40):
        yield "o_%02d.png" % i, lambda i=i: sport_frame("o", i, 40)
    for i in range(42):
        yield "b_%02d.png" % i, lambda i=i: sport_frame("b", i, 42)
    for i in range(39):
        yield "f_%02d.png" % i, lambda i=i: sport_frame("f", i, 39)
    for i in range(32, 86):
        yield "投篮加载_%05d@2x.png" % i, lambda i=i: shot_frame("b", i, 32, 85)
    for i in range(38, 93):
        yield "射门加载_%05d@2x.png" % i, lambda i=i: shot_frame("f", i, 38, 92)
    for i in range(1, 30):
        yield "loading_%02d.png" % i, lambda i=i: spinner_frame(i, 29)
    yield "default_140.png", lambda: team_logo(140, MID_GREY)
    yield "default_80.png", lambda: team_logo(80, MID_GREY)
    yield "2_140.png", lambda: team_logo(140, RED)
    yield "2_80.png", lambda: team_logo(80, RED)
    yield "8_140.png", lambda: team_logo(140, BLUE)
    yield "8_80.png", lambda: team_logo(80, BLUE)
    yield "加载中.png", lambda: picture(375, 210, False)
    yield "加载失败.png", lambda: picture(375, 210, True)
    yield "加载中小图.png", lambda: picture(160, 90, False)
    yield "加载失败小图.png", lambda: picture(160, 90, True)
    yield "球员默认头像_男.png", lambda: avatar(120)
    yield "pic_场馆默认图片.png", lambda: venue(375, 210)
    yield "bg.png", lambda: background(375, 127)
    yield "ico_球队_on.png", lambda: tab_icon(True)
    yield "ico_球队_off.png", lambda: tab_icon(False)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "resources")
    os.makedirs(out, exist_ok=True)
    count = 0
    for name, draw in pictures():
        data = draw().png()
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
        count += 1
    print("wrote %d pictures to %s" % (count, out))


if __name__ == "__main__":
    main()
