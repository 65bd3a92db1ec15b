#!/usr/bin/env python3
"""Draws the pictures of the venue camera viewer into resources/: the
switch button, the court buttons by sport, the page tip cells and arrows.
Simple shapes only; run from anywhere:

    python3 playback/tools/make_images.py
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from pngcanvas import ORANGE, WHITE, Canvas, at2x  # noqa: E402

GREY = (153, 153, 153, 1)
DARK = (60, 40, 30, 1)
GREEN = (60, 170, 90, 1)
BLUE = (40, 110, 220, 1)
PANEL = (60, 60, 64, 0.9)
PANEL_ON = (240, 120, 40, 0.95)


def camera_icon(c, x, y, s, color):
    """A small video camera: a body and a lens cone, s points wide."""
    c.rect(x, y + s * 0.2, s * 0.62, s * 0.6, color, radius=s * 0.08)
    c.polygon([(x + s * 0.66, y + s * 0.5), (x + s, y + s * 0.25), (x + s, y + s * 0.75)], color)


def switch_button(on):
    c = Canvas(40, 40)
    c.circle(20, 20, 19, ORANGE if on else (0, 0, 0, 0.6))
    c.ring(20, 20, 18.5, 1.5, WHITE)
    camera_icon(c, 9, 9, 22, WHITE)
    c.save(at2x(f"icon_直播_{1 if on else 0}.png"))


def sport_mark(c, sport, cx, cy, r, on):
    ink = WHITE if on else GREY
    if sport == "篮球":
        c.circle(cx, cy, r, ORANGE if on else (120, 90, 60, 1))
        c.line(cx - r, cy, cx + r, cy, 1, DARK)
        c.line(cx, cy - r, cx, cy + r, 1, DARK)
    elif sport == "足球":
        c.circle(cx, cy, r, ink)
        c.circle(cx, cy, r * 0.35, (30, 30, 30, 1))
    elif sport == "羽毛球":
        c.polygon([(cx - r * 0.5, cy - r), (cx + r * 0.5, cy - r), (cx + r * 0.2, cy + r * 0.3),
                   (cx - r * 0.2, cy + r * 0.3)], ink)
        c.circle(cx, cy + r * 0.6, r * 0.4, ink)
    else:
        c.ring(cx, cy, r * 0.8, 2, ink)


def court_button(sport, on):
    c = Canvas(121, 41)
    c.rect(0, 0, 121, 41, PANEL_ON if on else PANEL, radius=6)
    sport_mark(c, sport, 104, 20.5, 9, on)
    word = {"篮球": "篮球", "足球": "足球", "羽毛球": "羽毛球"}.get(sport, "默认")
    c.save(at2x(f"icon_场馆_{word}_{1 if on else 0}.png"))


def tip_cell(on):
    c = Canvas(121, 41)
    c.rect(0, 0, 121, 41, (240, 120, 40, 0.9) if on else (0, 0, 0, 0.55), radius=20)
    camera_icon(c, 14, 12, 17, WHITE)
    c.save(at2x(f"btn_摄像头_{1 if on else 0}.png"))


def arrow(left):
    c = Canvas(14, 25)
    if left:
        c.polygon([(12, 2), (2, 12.5), (12, 23)], WHITE)
    else:
        c.polygon([(2, 2), (12, 12.5), (2, 23)], WHITE)
    c.save(at2x("icon_left.png" if left else "icon_right.png"))


def draw_all():
    for on in (False, True):
        switch_button(on)
        tip_cell(on)
        for sport in ("篮球", "足球", "羽毛球", "默认"):
            court_button(sport, on)
    arrow(True)
    arrow(False)


if __name__ == "__main__":
    draw_all()
