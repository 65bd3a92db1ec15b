#!/usr/bin/env python3
"""Draws the pictures of the replay player (play and pause, next, download,
lock, favourite, volume, the definition arrow, the slider thumb, the related
list's row icons, the two first-use tips and the background behind the
video) into resources/.

Run from anywhere (the background is written by the ffmpeg program):

    python3 replay/tools/make_images.py
"""

import math
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from pngcanvas import GREY, RED, RESOURCES, WHITE, Canvas, at2x  # noqa: E402

SOFT_WHITE = (255, 255, 255, 0.85)
LIGHT_GREY = (204, 204, 204, 1)
MARK_RED = (255, 0, 0, 1)
TIP_BG = (0, 0, 0, 0.55)


def save(c, name):
    c.save(at2x(name))


def play_pause():
    c = Canvas(20, 20)
    c.rect(4.5, 3, 3.6, 14, WHITE, radius=1)
    c.rect(11.9, 3, 3.6, 14, WHITE, radius=1)
    save(c, "暂停播放 .png")

    c = Canvas(20, 20)
    c.polygon([(5, 2.5), (17.5, 10), (5, 17.5)], WHITE)
    save(c, "播放按钮.png")


def next_video():
    c = Canvas(20, 20)
    c.polygon([(3, 3), (13.5, 10), (3, 17)], WHITE)
    c.rect(14, 3, 3, 14, WHITE, radius=1)
    save(c, "切换下一个.png")


def download():
    c = Canvas(20, 20)
    c.rect(8.6, 1.5, 2.8, 9.5, WHITE, radius=0.8)
    c.polygon([(4.5, 9), (15.5, 9), (10, 14.5)], WHITE)
    c.rect(2, 15.8, 16, 2.2, WHITE, radius=1)
    c.rect(2, 12.5, 2.2, 5.5, WHITE, radius=1)
    c.rect(15.8, 12.5, 2.2, 5.5, WHITE, radius=1)
    save(c, "下载.png")


def padlock(closed):
    c = Canvas(24, 24)
    colour = RED if closed else WHITE
    if closed:
        c.arc(12, 9.5, 4.8, 2.2, 180, 360, colour)
        c.rect(6.1, 9.4, 2.2, 3, colour)
        c.rect(15.7, 9.4, 2.2, 3, colour)
    else:
        # The shackle swung open to the left.
        c.arc(7.5, 8.5, 4.8, 2.2, 180, 360, colour)
        c.rect(1.6, 8.4, 2.2, 3, colour)
    c.rect(5, 11.5, 14, 10, colour, radius=2)
    c.rect(11, 14.5, 2, 4, (0, 0, 0, 0.6), radius=1)
    return c


def locks():
    save(padlock(False), "开启锁屏.png")
    save(padlock(True), "关闭锁屏.png")


def star_points(cx, cy, outer, inner):
    pts = []
    for k in range(10):
        r = outer if k % 2 == 0 else inner
        a = math.radians(-90 + 36 * k)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def favourites():
    # 1: a favourite (filled red star); 2: not yet (white outline).
    c = Canvas(18, 18)
    c.polygon(star_points(9, 9.6, 8.5, 3.6), RED)
    save(c, "我的-收藏1.png")

    c = Canvas(18, 18)
    c.polygon(star_points(9, 9.6, 8.5, 3.6), WHITE)
    # The hollow: the inner star painted transparent.
    inner = star_points(9, 9.6, 6.0, 2.55)
    hollow = Canvas(18, 18)
    hollow.polygon(inner, WHITE)
    for i, (r, g, b, a) in enumerate(hollow.px):
        if a > 0:
            dr, dg, db, da = c.px[i]
            c.px[i] = (dr, dg, db, da * (1 - a))
    save(c, "我的-收藏2.png")


def speaker(c, colour):
    c.rect(2, 7, 4, 6, colour, radius=0.6)
    c.polygon([(5, 7), (10.5, 2.5), (10.5, 17.5), (5, 13)], colour)


def volume():
    c = Canvas(20, 20)
    speaker(c, WHITE)
    c.arc(11, 10, 3.5, 1.5, 300, 60, WHITE)
    c.arc(11, 10, 6.5, 1.5, 300, 60, WHITE)
    save(c, "音量.png")

    c = Canvas(20, 20)
    speaker(c, WHITE)
    c.line(13, 7, 18, 13, 1.6, WHITE)
    c.line(18, 7, 13, 13, 1.6, WHITE)
    save(c, "无音量 .png")


def small_pictures():
    c = Canvas(12, 12)
    c.polygon([(1.5, 3.5), (10.5, 3.5), (6, 9)], GREY)
    save(c, "高清下拉箭头.png")

    c = Canvas(16, 16)
    c.circle(8, 8, 7.5, (0, 0, 0, 0.25))
    c.circle(8, 8, 7, WHITE)
    c.circle(8, 8, 2.5, RED)
    save(c, "进度圆圈.png")

    for name, colour in (("相关视频icon_1.png", LIGHT_GREY), ("相关视频icon_2.png", MARK_RED)):
        c = Canvas(18, 18)
        c.ring(9, 9, 8, 1.4, colour)
        c.polygon([(7, 5.5), (12.8, 9), (7, 12.5)], colour)
        save(c, name)


def arrow_head(c, tip, back, half, colour):
    """A filled arrow head pointing from `back` to `tip`."""
    dx, dy = tip[0] - back[0], tip[1] - back[1]
    n = math.hypot(dx, dy) or 1
    px, py = -dy / n * half, dx / n * half
    c.polygon([tip, (back[0] + px, back[1] + py), (back[0] - px, back[1] - py)], colour)


def finger(c, cx, cy):
    c.circle(cx, cy, 7, (255, 255, 255, 0.35))
    c.circle(cx, cy, 4.5, SOFT_WHITE)


def tips():
    # Seeking by a sideways pan: a finger and arrows both ways (166 x 148 at 2x).
    w, h = 83, 74
    c = Canvas(w, h)
    c.rect(0, 0, w, h, TIP_BG, radius=8)
    c.line(14, 30, 69, 30, 2.2, SOFT_WHITE)
    arrow_head(c, (7, 30), (16, 30), 5, SOFT_WHITE)
    arrow_head(c, (76, 30), (67, 30), 5, SOFT_WHITE)
    finger(c, 41.5, 30)
    c.rect(14, 52, 55, 3, (255, 255, 255, 0.4), radius=1.5)
    c.rect(14, 52, 30, 3, RED, radius=1.5)
    c.circle(44, 53.5, 3.6, WHITE)
    save(c, "横屏进度指引.png")

    # Volume by an upright pan (61 x 110 at 2x).
    w, h = 30.5, 55
    c = Canvas(w, h)
    c.rect(0, 0, w, h, TIP_BG, radius=6)
    c.line(15.25, 12, 15.25, 36, 2, SOFT_WHITE)
    arrow_head(c, (15.25, 5), (15.25, 13), 4.5, SOFT_WHITE)
    arrow_head(c, (15.25, 43), (15.25, 35), 4.5, SOFT_WHITE)
    finger(c, 15.25, 24)
    speaker(_Offset(c, 5.5, 44, 0.5), WHITE)
    save(c, "横屏音量指引.png")


class _Offset:
    """Draws onto a canvas moved by (dx, dy) and scaled by k."""

    def __init__(self, canvas, dx, dy, k):
        self.c, self.dx, self.dy, self.k = canvas, dx, dy, k

    def rect(self, x, y, w, h, colour, radius=0):
        k = self.k
        self.c.rect(self.dx + x * k, self.dy + y * k, w * k, h * k, colour, radius * k)

    def polygon(self, pts, colour):
        k = self.k
        self.c.polygon([(self.dx + x * k, self.dy + y * k) for x, y in pts], colour)


def background():
    """The dark picture behind the video while it loads (a JPEG, 667 x 375 at 2x)."""
    out = os.path.join(RESOURCES, "video_background@2x.jpg")
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i",
                    "gradients=s=1334x750:c0=0x1c1c1f:c1=0x050506:x0=667:y0=375:x1=0:y1=0:nb_colors=2",
                    "-frames:v", "1", "-q:v", "4", out], check=True)


def draw_all():
    play_pause()
    next_video()
    download()
    locks()
    favourites()
    volume()
    small_pictures()
    tips()
    background()


if __name__ == "__main__":
    draw_all()
