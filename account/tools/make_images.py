#!/usr/bin/env python3
"""Draws the images of the account screens (the form icons, the password
mark, the agreement checkbox, the login entries, the close button, the
login logo, the favourite-sport buttons and the guest photo) into
resources/.

Run from anywhere:

    python3 account/tools/make_images.py
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from pngcanvas import GREEN, RED, WHITE, Canvas, at2x  # noqa: E402

GREY = (170, 170, 170, 1)
BLUE = (18, 183, 245, 1)
WECHAT = (46, 190, 60, 1)


def icon(name, draw):
    """An 18-point form icon, grey and in its selected (red) look."""
    for suffix, colour in (("", GREY), ("-选中", RED)):
        c = Canvas(18, 18)
        draw(c, colour)
        c.save(at2x("%s%s.png" % (name, suffix)))


def phone(c, col):
    c.rect(4.5, 1, 9, 16, col, radius=2)
    c.rect(6, 3, 6, 10, (0, 0, 0, 0.5))
    c.circle(9, 15, 0.9, (0, 0, 0, 0.5))


def code(c, col):
    c.rect(1.5, 4, 15, 11, col, radius=2)
    c.polygon([(1.5, 4.5), (16.5, 4.5), (9, 10.5)], (0, 0, 0, 0.35))


def lock(c, col):
    c.ring(9, 7, 4, 1.6, col)
    c.rect(3, 8, 12, 9, col, radius=2)
    c.circle(9, 12.5, 1.4, (0, 0, 0, 0.5))


def heart(c, col):
    c.circle(6, 6.5, 4, col)
    c.circle(12, 6.5, 4, col)
    c.polygon([(2.2, 8), (15.8, 8), (9, 16)], col)


def user(c, col):
    c.circle(9, 6, 3.6, col)
    c.rect(3, 10.5, 12, 6.5, col, radius=3)


def basketball(c, col, cx, cy, r):
    c.ring(cx, cy, r - 1, 1.6, col)
    c.line(cx - r + 1, cy, cx + r - 1, cy, 1.4, col)
    c.line(cx, cy - r + 1, cx, cy + r - 1, 1.4, col)
    c.arc(cx - r, cy, r * 0.75, 1.4, -60, 60, col)
    c.arc(cx + r, cy, r * 0.75, 1.4, 120, 240, col)


def football(c, col, cx, cy, r):
    c.ring(cx, cy, r - 1, 1.6, col)
    pts = []
    import math
    for k in range(5):
        a = math.radians(-90 + 72 * k)
        pts.append((cx + r * 0.38 * math.cos(a), cy + r * 0.38 * math.sin(a)))
    c.polygon(pts, col)
    for (x, y) in pts:
        c.line(x, y, cx + (x - cx) * 2.3, cy + (y - cy) * 2.3, 1.2, col)


def draw_login_extras():
    icon("登录-用户", user)

    # The logo over the login and chooser screens: a ball in a red badge.
    c = Canvas(75, 53)
    c.rect(11, 0, 53, 53, RED, radius=12)
    basketball(c, WHITE, 37.5, 26.5, 17)
    c.save(at2x("登录-logo.png"))

    # The chooser's sport buttons: 2 chosen (white on red), 3 plain.
    for name, draw in (("篮球", basketball), ("足球", football)):
        for suffix, chosen in (("2", True), ("3", False)):
            c = Canvas(50, 50)
            if chosen:
                c.circle(25, 25, 24, RED)
                draw(c, WHITE, 25, 25, 15)
            else:
                c.ring(25, 25, 23.5, 1.2, GREY)
                draw(c, GREY, 25, 25, 15)
            c.save(at2x("选择喜好-%s%s.png" % (name, suffix)))

    # The photo of a user who is no player and has none of his own.
    c = Canvas(40, 40)
    c.circle(20, 20, 20, (205, 210, 216, 1))
    c.circle(20, 15, 7, WHITE)
    c.ellipse(20, 34, 13, 9, WHITE)
    c.save(at2x("游客默认头像_男.png"))


def draw_all():
    draw_login_extras()
    icon("登录-手机号", phone)
    icon("登录-验证码", code)
    icon("登录-密码", lock)
    icon("登录-喜好", heart)

    # The password-length mark: an empty ring, a green tick when long enough.
    for name, done in (("登录-密码格式正确1", False), ("登录-密码格式正确2", True)):
        c = Canvas(20, 20)
        if done:
            c.circle(10, 10, 9, GREEN)
            c.line(5.5, 10, 8.7, 13.4, 2, WHITE)
            c.line(8.7, 13.4, 14.5, 6.8, 2, WHITE)
        else:
            c.ring(10, 10, 8.5, 1.2, GREY)
        c.save(at2x(name + ".png"))

    # The agreement checkbox.
    for name, checked in (("服务协议-未选中", False), ("服务协议-选中", True)):
        c = Canvas(44, 44)
        if checked:
            c.rect(15, 15, 14, 14, RED, radius=3)
            c.line(18, 22, 21, 25.5, 1.8, WHITE)
            c.line(21, 25.5, 26.5, 18.5, 1.8, WHITE)
        else:
            c.rect(15, 15, 14, 14, GREY, radius=3)
            c.rect(16.2, 16.2, 11.6, 11.6, (0, 0, 0, 0.6), radius=2)
        c.save(at2x(name + ".png"))

    # The three login entries, 36 points.
    c = Canvas(36, 36)
    c.ring(18, 18, 17, 1.2, WHITE)
    c.circle(18, 14, 5, WHITE)
    c.rect(10, 21, 16, 8, WHITE, radius=4)
    c.save(at2x("登录-账号.png"))

    c = Canvas(36, 36)
    c.circle(18, 18, 17, BLUE)
    c.ellipse(18, 16, 7, 8, WHITE)
    c.ellipse(18, 24, 9, 4, WHITE)
    c.save(at2x("登录-qq.png"))

    c = Canvas(36, 36)
    c.circle(18, 18, 17, WECHAT)
    c.ellipse(15, 16, 8, 6.5, WHITE)
    c.ellipse(22, 21, 6.5, 5.2, (230, 255, 230, 1))
    c.save(at2x("登录-微信.png"))

    # The close cross.
    c = Canvas(44, 44)
    c.line(15, 15, 29, 29, 2, WHITE)
    c.line(29, 15, 15, 29, 2, WHITE)
    c.save(at2x("icon_close.png"))


if __name__ == "__main__":
    draw_all()
