#!/usr/bin/env python3
"""Draws the bundle pictures the program asks for by name (loading
animation frames, default team logos, placeholder and error pictures, the
top background and the teams-tab icons) and writes them as PNG files into
resources/. Simple shapes and digit labels only; standard library only
(zlib + struct). The output is deterministic and committed:

    python3 scripts/gen_images.py [output-folder]
"""

import math
import os
import sys

from pngcanvas import Canvas  # these pictures are drawn at one pixel a point (scale=1)


# ---- Digit labels (3 x 5 cells) -------------------------------------------------

DIGITS = {
    "0": ["111", "101", "101", "101", "111"], "1": ["010", "110", "010", "010", "111"],
    "2": ["111", "001", "111", "100", "111"], "3": ["111", "001", "111", "001", "111"],
    "4": ["101", "101", "111", "001", "001"], "5": ["111", "100", "111", "001", "111"],
    "6": ["111", "100", "111", "101", "111"], "7": ["111", "001", "001", "001", "001"],
    "8": ["111", "101", "111", "101", "111"], "9": ["111", "101", "111", "001", "111"],
}


def label(c, text, x, y, cell, color):
    for k, ch in enumerate(text):
        rows = DIGITS[ch]
        for ry, row in enumerate(rows):
            for rx, bit in enumerate(row):
                if bit == "1":
                    c.rect(x + (k * 4 + rx) * cell, y + ry * cell, cell, cell, color)


# ---- Colours --------------------------------------------------------------------

ORANGE = (240, 120, 40, 1)
DARK = (60, 40, 30, 1)
WHITE = (255, 255, 255, 1)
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
    label(c, "%02d" % i, 40, 44, 2, MID_GREY)
    return c


def shot_frame(kind, i, first, last):
    """A pull-to-refresh frame: a ball flying at the hoop or the goal."""
    w, h = 120, 60
    c = Canvas(w, h, scale=1)
    t = (i - first) / float(last - first)
    if kind == "b":
        c.rect(100, 14, 4, 40, MID_GREY)        # post
        c.rect(88, 10, 18, 3, MID_GREY)         # board
        c.ring(92, 22, 6, 2, RED)               # hoop
        x = 12 + 78 * t
        y = 46 - 60 * t + 48 * t * t
        basketball(c, x, y, 7, t * 6)
    else:
        c.rect(96, 18, 20, 3, GREY)            # crossbar
        c.rect(96, 18, 3, 38, GREY)
        c.rect(113, 18, 3, 38, GREY)
        x = 12 + 92 * t
        y = 50 - 30 * t
        football(c, x, y, 7, t * 6)
    label(c, "%02d" % i, 4, 4, 1, MID_GREY)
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
        yield "投篮加载_%05d.png" % i, lambda i=i: shot_frame("b", i, 32, 85)
    for i in range(38, 93):
        yield "射门加载_%05d.png" % i, lambda i=i: shot_frame("f", i, 38, 92)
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
