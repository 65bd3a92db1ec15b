#!/usr/bin/env python3
"""Draws the pictures of the personal tab (the settings button, the message,
local-video and guest-panel icons, the sport drop-down's icons and the empty
states of the hub's rows) into resources/.

Run from anywhere:

    python3 personal/tools/make_hub_images.py
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from pngcanvas import GREY, LIGHT, RED, WHITE, Canvas, at2x  # noqa: E402

DARK = (85, 85, 85, 1)


def save(c, name):
    c.save(at2x(name))


def gear(c, cx, cy, r, color, hole_bg=(0, 0, 0, 0)):
    for k in range(8):
        a = k * math.pi / 4
        c.line(cx + math.cos(a) * (r - 2), cy + math.sin(a) * (r - 2),
               cx + math.cos(a) * (r + 1.5), cy + math.sin(a) * (r + 1.5), 2.6, color)
    c.ring(cx, cy, r - 1.5, 2.4, color)
    c.ring(cx, cy, 2.2, 1.4, color)


def title_bar():
    c = Canvas(44, 44)  # settings: a gear
    gear(c, 22, 22, 8, WHITE)
    save(c, "S-设置.png")


def entries():
    for name, color, dot in (("message_off.png", GREY, False), ("message_on.png", WHITE, True)):
        c = Canvas(25, 25)  # an envelope
        c.rect(2.5, 6, 20, 14, color, radius=2)
        c.polygon([(3, 6.5), (22, 6.5), (12.5, 14)], (60, 60, 60, 1))
        c.line(3, 7, 12.5, 14, 1.2, color)
        c.line(22, 7, 12.5, 14, 1.2, color)
        if dot:
            c.circle(21, 5, 3, RED)
        save(c, name)
    for name, color in (("我的-本地视频1.png", WHITE), ("我的-本地视频2.png", GREY)):
        c = Canvas(25, 25)  # a phone with a play sign
        c.rect(6, 2, 13, 21, color, radius=2.5)
        c.rect(7.5, 4.5, 10, 15, (50, 50, 50, 1), radius=1)
        c.polygon([(10.5, 8.5), (10.5, 15.5), (15.5, 12)], color)
        save(c, name)


def guest_panel():
    c = Canvas(25, 25)  # record: a trophy
    c.rect(7, 3, 11, 10, GREY, radius=4)
    c.rect(11, 12, 3, 6, GREY)
    c.rect(7, 18, 11, 3, GREY, radius=1)
    c.ring(6, 7, 3, 1.4, GREY)
    c.ring(19, 7, 3, 1.4, GREY)
    save(c, "我的-我的战绩.png")

    c = Canvas(25, 25)  # games: a calendar
    c.rect(3, 5, 19, 17, GREY, radius=2)
    c.rect(5, 10, 15, 10, (40, 40, 40, 1))
    c.rect(7, 2.5, 2, 5, GREY)
    c.rect(16, 2.5, 2, 5, GREY)
    for i in range(3):
        c.rect(7 + 4.5 * i, 13, 2.5, 2.5, GREY)
    save(c, "我的-我的比赛.png")

    c = Canvas(25, 25)  # teams: two heads
    c.circle(9, 8, 3.5, GREY)
    c.ellipse(9, 18, 6, 4.5, GREY)
    c.circle(17, 9, 3, GREY)
    c.ellipse(17.5, 18.5, 5, 4, GREY)
    save(c, "我的-我的球队.png")

    c = Canvas(25, 25)  # videos: a film frame with a play sign
    c.rect(2.5, 5, 20, 15, GREY, radius=2)
    c.rect(4, 6.5, 17, 12, (40, 40, 40, 1), radius=1)
    c.polygon([(10, 9), (10, 16), (16, 12.5)], GREY)
    save(c, "我的-我的视频.png")


def sport_icons():
    for sport, draw in (("basketball", "ball"), ("football", "foot"), ("other", "other")):
        for state, color in (("on", RED), ("off", DARK)):
            c = Canvas(25, 25)
            if draw == "ball":
                c.ring(12.5, 12.5, 10, 1.8, color)
                c.line(2.5, 12.5, 22.5, 12.5, 1.4, color)
                c.line(12.5, 2.5, 12.5, 22.5, 1.4, color)
                c.arc(3, 12.5, 8, 1.4, -57, 57, color)
                c.arc(22, 12.5, 8, 1.4, 123, 237, color)
            elif draw == "foot":
                c.ring(12.5, 12.5, 10, 1.8, color)
                pts = [(12.5 + 4 * math.cos(a), 12.5 + 4 * math.sin(a))
                       for a in [(-math.pi / 2) + k * 2 * math.pi / 5 for k in range(5)]]
                c.polygon(pts, color)
            else:
                for k in range(3):
                    c.circle(6 + 6.5 * k, 12.5, 2.4, color)
            save(c, f"{sport}_{state}_52.png")


def empty_states():
    c = Canvas(21, 29)  # no record
    c.rect(3, 2, 15, 14, GREY, radius=5)
    c.rect(9, 15, 3, 7, GREY)
    c.rect(4, 23, 13, 3, GREY, radius=1)
    save(c, "我的-我的战绩空值.png")
    c = Canvas(21, 29)  # a team's record: a bar chart
    for i, h in enumerate((8, 14, 20)):
        c.rect(2 + 6.5 * i, 26 - h, 4.5, h, GREY, radius=1)
    save(c, "icon-noscore.png")
    c = Canvas(21, 29)  # a team's games: a whistle
    c.circle(8, 17, 6.5, GREY)
    c.rect(8, 10.5, 11, 5, GREY, radius=1.5)
    c.circle(8, 17, 2.5, (230, 230, 230, 1))
    save(c, "icon-nogame.png")
    c = Canvas(40, 8)  # more: three dots
    for i in range(3):
        c.circle(8 + 12 * i, 4, 3, GREY)
    save(c, "icon_more.png")


if __name__ == "__main__":
    title_bar()
    entries()
    guest_panel()
    sport_icons()
    empty_states()
