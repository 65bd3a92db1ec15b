#!/usr/bin/env python3
"""Draws the teams tab's pictures into resources/: the white arrow beside
the team's name that opens the team switcher ("ico_箭头_向下_白色", a
chevron pointing down, 13 x 8 points) and the header's share picture
("ico_分享_50", an arrow rising out of a tray, 18 points, white), the
header's manage button ("icon_add", a plus, 18 points, white) and the team
page's join bar ("ico_加入球队", a person with a plus, and "ico_等待确认",
a clock, 18 points) and the manage button's menu: a white panel hanging
from a pointer under the plus ("pop" with two items, 88 x 97.5 points;
"pop2" with one, 88 x 55) and the light grey of a pressed item, each in its
item's place and shape ("pop_up_on" the upper item with the pointer,
"pop_down_on" the lower one, "pop2_on" the only one).

Run from anywhere:

    python3 teams/tools/make_images.py
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from pngcanvas import WHITE, Canvas, at2x  # noqa: E402


def switcher_arrow():
    cv = Canvas(13, 8)
    cv.line(1.2, 1.2, 6.5, 6.5, 1.6, WHITE)
    cv.line(6.5, 6.5, 11.8, 1.2, 1.6, WHITE)
    cv.save(at2x("ico_箭头_向下_白色.png"))


def share():
    cv = Canvas(18, 18)
    cv.polygon([(9, 1), (13.5, 6), (10, 6), (10, 11.5), (8, 11.5), (8, 6), (4.5, 6)], WHITE)
    cv.rect(2, 9, 1.6, 8, WHITE)
    cv.rect(14.4, 9, 1.6, 8, WHITE)
    cv.rect(2, 15.4, 14, 1.6, WHITE)
    cv.save(at2x("ico_分享_50.png"))


def add():
    cv = Canvas(18, 18)
    cv.rect(8.1, 1, 1.8, 16, WHITE)
    cv.rect(1, 8.1, 16, 1.8, WHITE)
    cv.save(at2x("icon_add.png"))


def join_bar():
    cv = Canvas(18, 18)  # join: a person with a plus
    cv.circle(7, 5, 3.6, WHITE)
    cv.ellipse(7, 16.5, 6.5, 6, WHITE)
    cv.rect(14, 3, 1.6, 8, WHITE)
    cv.rect(10.8, 6.2, 8, 1.6, WHITE)
    cv.save(at2x("ico_加入球队.png"))

    grey = (204, 204, 204, 1)
    cv = Canvas(18, 18)  # waiting for the answer: a clock
    cv.ring(9, 9, 8, 1.6, grey)
    cv.line(9, 9, 9, 4, 1.6, grey)
    cv.line(9, 9, 12.5, 11, 1.6, grey)
    cv.save(at2x("ico_等待确认.png"))


# The menu opens under the plus: its right edge on the screen's, 88 points
# wide, the plus's centre 22 points from the right edge.
MENU_W = 88
POINTER_X = MENU_W - 22
POINTER_H = 6
MENU_RADIUS = 4
MENU_WHITE = (255, 255, 255, 1)
MENU_PRESSED = (232, 232, 232, 1)
MENU_EDGE = (0, 0, 0, 0.12)


def menu_piece(h, color, pointer, round_top, round_bottom, grow=0.0):
    """A canvas MENU_W x h with the menu's shape (or the part an item
    covers): the pointer on top when `pointer`, rounded top or bottom
    corners. `grow` widens the shape on every side (for its edge)."""
    cv = Canvas(MENU_W, h)
    top = POINTER_H if pointer else 0
    x0, y0, x1, y1 = -grow, top - grow, MENU_W + grow, h + grow
    r = MENU_RADIUS + grow

    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        corners = []
        if round_top:
            corners += [(x0 + r, y0 + r, x < x0 + r and y < y0 + r), (x1 - r, y0 + r, x > x1 - r and y < y0 + r)]
        if round_bottom:
            corners += [(x0 + r, y1 - r, x < x0 + r and y > y1 - r), (x1 - r, y1 - r, x > x1 - r and y > y1 - r)]
        for cx, cy, near in corners:
            if near:
                return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
        return True
    return cv, inside, (x0, y0, x1, y1), top


def menu_picture(name, h, color, pointer, round_top, round_bottom):
    cv, _, _, top = menu_piece(h, color, pointer, round_top, round_bottom)
    if color == MENU_WHITE:
        # A hairline edge so that the white panel holds against light pages.
        _, edge, box, _ = menu_piece(h, color, pointer, round_top, round_bottom, grow=0.5)
        cv.shape(edge, box, MENU_EDGE)
        if pointer:
            cv.polygon([(POINTER_X - POINTER_H - 0.7, top + 0.2), (POINTER_X, -0.2),
                        (POINTER_X + POINTER_H + 0.7, top + 0.2)], MENU_EDGE)
    _, inside, box, _ = menu_piece(h, color, pointer, round_top, round_bottom)
    cv.shape(inside, box, color)
    if pointer:
        cv.polygon([(POINTER_X - POINTER_H, top + 0.5), (POINTER_X, 0.6), (POINTER_X + POINTER_H, top + 0.5)], color)
    cv.save(at2x(name))


def manage_menu():
    menu_picture("pop.png", 97.5, MENU_WHITE, True, True, True)
    menu_picture("pop2.png", 55, MENU_WHITE, True, True, True)
    menu_picture("pop_up_on.png", 50.5, MENU_PRESSED, True, True, False)
    menu_picture("pop_down_on.png", 47, MENU_PRESSED, False, False, True)
    menu_picture("pop2_on.png", 55, MENU_PRESSED, True, True, True)


if __name__ == "__main__":
    switcher_arrow()
    share()
    add()
    join_bar()
    manage_menu()
