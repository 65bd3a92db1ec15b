#!/usr/bin/env python3
"""Draws the pictures of the application shell: tab icons, the error and
empty-state pictures of the base screen, the back arrow, the missing-content
picture and the six guidance pages. Plain shapes, drawn at scale 2 and
written as PNG ("name@2x.png") with the standard library only.

    resources/make_shell_images.py [OUTPUT_DIR]   (default: resources/)
"""

import math
import os
import struct
import sys
import zlib

SCALE = 2


class Canvas:
    def __init__(self, w, h, bg=(0, 0, 0, 0)):
        self.w, self.h = int(w * SCALE), int(h * SCALE)
        self.px = bytearray(bytes(bg) * (self.w * self.h))

    def _blend(self, x, y, c, cover):
        if cover <= 0 or x < 0 or y < 0 or x >= self.w or y >= self.h:
            return
        a = c[3] / 255.0 * min(cover, 1.0)
        i = (y * self.w + x) * 4
        da = self.px[i + 3] / 255.0
        oa = a + da * (1 - a)
        if oa <= 0:
            return
        for k in range(3):
            self.px[i + k] = int(round((c[k] * a + self.px[i + k] * da * (1 - a)) / oa))
        self.px[i + 3] = int(round(oa * 255))

    def shape(self, inside, box, c):
        """Fills the points (in points, not pixels) for which inside(x, y)
        holds, within box = (x0, y0, x1, y1), with 2x2 supersampling."""
        x0, y0, x1, y1 = [int(math.floor(v * SCALE)) for v in box[:2]] + \
                         [int(math.ceil(v * SCALE)) for v in box[2:]]
        for py in range(max(0, y0), min(self.h, y1 + 1)):
            for px in range(max(0, x0), min(self.w, x1 + 1)):
                n = 0
                for sx, sy in ((0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75)):
                    if inside((px + sx) / SCALE, (py + sy) / SCALE):
                        n += 1
                if n:
                    self._blend(px, py, c, n / 4.0)

    def rect(self, x, y, w, h, c, r=0):
        def inside(px, py):
            if px < x or py < y or px > x + w or py > y + h:
                return False
            if r <= 0:
                return True
            cx = min(max(px, x + r), x + w - r)
            cy = min(max(py, y + r), y + h - r)
            return (px - cx) ** 2 + (py - cy) ** 2 <= r * r
        self.shape(inside, (x, y, x + w, y + h), c)

    def circle(self, cx, cy, r, c, ring=0):
        def inside(px, py):
            d = math.hypot(px - cx, py - cy)
            return d <= r and (ring <= 0 or d >= r - ring)
        self.shape(inside, (cx - r, cy - r, cx + r, cy + r), c)

    def line(self, ax, ay, bx, by, width, c):
        def inside(px, py):
            dx, dy = bx - ax, by - ay
            t = ((px - ax) * dx + (py - ay) * dy) / float(dx * dx + dy * dy or 1)
            t = min(max(t, 0), 1)
            return math.hypot(px - (ax + t * dx), py - (ay + t * dy)) <= width / 2.0
        m = width
        self.shape(inside, (min(ax, bx) - m, min(ay, by) - m, max(ax, bx) + m, max(ay, by) + m), c)

    def polygon(self, pts, c):
        def inside(px, py):
            n, j, odd = len(pts), len(pts) - 1, False
            for i in range(n):
                xi, yi = pts[i]
                xj, yj = pts[j]
                if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
                    odd = not odd
                j = i
            return odd
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        self.shape(inside, (min(xs), min(ys), max(xs), max(ys)), c)

    def save(self, path):
        # Drawn at scale 2: "name@2x.png".
        root, ext = os.path.splitext(path)
        path = root + "@2x" + ext
        raw = b"".join(b"\x00" + bytes(self.px[y * self.w * 4:(y + 1) * self.w * 4]) for y in range(self.h))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xffffffff)
        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)) + \
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        tmp = path + ".tmp"
        with open(tmp, "wb") as f:
            f.write(png)
        os.replace(tmp, path)


RED = (255, 77, 77, 255)
GREY = (153, 153, 153, 255)


def tab_icons(out):
    """Tab icons, 25 x 25 points: red when selected, grey otherwise."""
    def game(cv, c):  # a ball with seams
        cv.circle(12.5, 12.5, 10, c, ring=2)
        cv.line(12.5, 3, 12.5, 22, 1.6, c)
        cv.line(3, 12.5, 22, 12.5, 1.6, c)

    def team(cv, c):  # two figures
        cv.circle(9, 8, 3.5, c)
        cv.circle(17, 8, 3.5, c)
        cv.rect(3.5, 13, 11, 9, c, r=3)
        cv.rect(11.5, 13, 11, 9, c, r=3)

    def find(cv, c):  # a compass
        cv.circle(12.5, 12.5, 10, c, ring=2)
        cv.polygon([(16.5, 8.5), (14, 14), (8.5, 16.5), (11, 11)], c)

    def me(cv, c):  # a person
        cv.circle(12.5, 8, 4.5, c, ring=1.8)
        cv.rect(4, 15, 17, 8, c, r=4)

    for name, draw in (("ico_game", game), ("ico_球队", team), ("ico_find", find), ("ico_me", me)):
        for state, colour in (("on", RED), ("off", GREY)):
            cv = Canvas(25, 25)
            draw(cv, colour)
            cv.save(os.path.join(out, "%s_%s.png" % (name, state)))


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
        cv.rect(26, 50, 52, 20, c, r=8)
        cv.line(44, 50, 60, 66, 4, (255, 255, 255, 255))
        cv.line(60, 50, 44, 66, 4, (255, 255, 255, 255))

    def poornet(cv, c):  # signal bars, the last ones faint
        for i, h in enumerate((12, 22, 32, 42)):
            col = c if i < 2 else (c[0], c[1], c[2], 70)
            cv.rect(24 + i * 14, 72 - h, 9, h, col, r=2)

    def loading(cv, c):  # a ring of dots
        for i in range(8):
            a = i * math.pi / 4
            cv.circle(50 + 22 * math.cos(a), 50 + 22 * math.sin(a), 4 + i * 0.4, (c[0], c[1], c[2], 90 + i * 20))

    def nosearch(cv, c):  # a magnifier
        cv.circle(45, 45, 18, c, ring=5)
        cv.line(58, 58, 76, 76, 7, c)

    light, dark = (180, 180, 180, 255), (110, 110, 110, 255)
    # "ico_无数据_浅色底" comes with the common widgets (widgets/tools/make_images.py).
    for name, draw, col in (("bg_无数据_深色底", nodata, dark),
                            ("ico_加载失败_浅色底", failed, light), ("ico_加载失败_深色底", failed, dark),
                            ("ico_网络不流畅_浅色底", poornet, light), ("ico_网络不流畅_深色底", poornet, dark),
                            ("ico_数据加载", loading, light),
                            ("ico_搜索无结果_浅色底", nosearch, light), ("ico_搜索无结果_深色底", nosearch, dark)):
        cv = Canvas(100, 100)
        draw(cv, col)
        cv.save(os.path.join(out, name + ".png"))


def back_and_missing(out):
    cv = Canvas(12, 20)  # a white chevron pointing left
    cv.line(10, 2, 2.5, 10, 2.2, (255, 255, 255, 255))
    cv.line(2.5, 10, 10, 18, 2.2, (255, 255, 255, 255))
    cv.save(os.path.join(out, "icon_back.png"))

    cv = Canvas(110, 110)  # a page with a question mark
    cv.rect(25, 12, 60, 80, (200, 200, 200, 255), r=6)
    cv.rect(31, 18, 48, 68, (240, 240, 240, 255), r=3)
    cv.circle(55, 45, 12, (217, 0, 0, 255), ring=4)
    cv.rect(43, 40, 10, 12, (240, 240, 240, 255))
    cv.rect(53, 55, 4, 9, (217, 0, 0, 255))
    cv.circle(55, 72, 3, (217, 0, 0, 255))
    cv.save(os.path.join(out, "内容不存在.png"))


def guidance(out):
    """The guidance pages: a white court or pitch drawing on clear ground,
    laid over the page colour at run time. 375 points wide, square for short
    screens and 1.3066666 times as high otherwise."""
    w = 375
    white = (255, 255, 255, 255)
    faint = (255, 255, 255, 110)

    def court(cv, h):
        top, bottom = h * 0.18, h * 0.80
        for a, b in (((40, top), (w - 40, top)), ((w - 40, top), (w - 40, bottom)),
                     ((w - 40, bottom), (40, bottom)), ((40, bottom), (40, top))):
            cv.line(a[0], a[1], b[0], b[1], 3, faint)
        cv.line(40, h * 0.49, w - 40, h * 0.49, 3, white)
        cv.circle(w / 2, h * 0.49, 40, white, ring=3)
        cv.circle(w / 2, h * 0.49, 14, white)

    def camera(cv, h):
        cv.rect(w / 2 - 90, h * 0.35, 150, 100, white, r=14)
        cv.polygon([(w / 2 + 60, h * 0.35 + 50), (w / 2 + 105, h * 0.35 + 15), (w / 2 + 105, h * 0.35 + 85)], white)
        cv.circle(w / 2 - 15, h * 0.35 + 50, 28, (0, 0, 0, 60))
        cv.line(60, h * 0.82, w - 60, h * 0.82, 3, faint)

    def trophy(cv, h):
        cv.rect(w / 2 - 55, h * 0.25, 110, 90, white, r=30)
        cv.rect(w / 2 - 10, h * 0.25 + 85, 20, 45, white)
        cv.rect(w / 2 - 45, h * 0.25 + 128, 90, 16, white, r=4)
        cv.circle(w / 2 - 60, h * 0.25 + 35, 22, white, ring=6)
        cv.circle(w / 2 + 60, h * 0.25 + 35, 22, white, ring=6)

    for i, draw in ((1, court), (2, camera), (3, trophy)):
        for suffix, h in (("", w * 1.3066666), ("35", w)):
            cv = Canvas(w, h)
            draw(cv, h)
            cv.save(os.path.join(out, "引导页%d%s.png" % (i, suffix)))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    os.makedirs(out, exist_ok=True)
    tab_icons(out)
    error_pictures(out)
    back_and_missing(out)
    guidance(out)


if __name__ == "__main__":
    main()
