#!/usr/bin/env python3
"""Draws the event icons of the events page into resources/: the basketball
row's 24-point icons (made and missed shots of one, two and three points,
free throws, rebound, steal, foul, turnover, block and the general one) and
the football row's 21-point badges (goal, assist, own goal, cards, penalty,
substitution, corner, hand ball, interception, foul and offside, pass and
the general free kick).

Run from anywhere:

    python3 game_events/tools/make_images.py
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from pngcanvas import ORANGE, WHITE, Canvas, at2x  # noqa: E402

GREY = (150, 150, 150, 1)
RED = (230, 50, 50, 1)
YELLOW = (245, 200, 40, 1)
GREEN = (40, 160, 90, 1)
BLUE = (40, 120, 220, 1)
DARK = (70, 70, 70, 1)


def ball(cv, made, size):
    """A basketball: filled when the shot went in, a ring when it missed."""
    c = 12
    if made:
        cv.circle(c, c, size, ORANGE)
        cv.line(c - size, c, c + size, c, 1, DARK)
        cv.line(c, c - size, c, c + size, 1, DARK)
    else:
        cv.ring(c, c, size, 1.6, GREY)
        cv.line(c - 4, c - 4, c + 4, c + 4, 1.6, GREY)
        cv.line(c + 4, c - 4, c - 4, c + 4, 1.6, GREY)


def dots(cv, n, color):
    for i in range(n):
        cv.circle(6 + i * 6, 21, 1.6, color)


def basketball():
    shots = [("1fmz", True, 1), ("1fwz", False, 1), ("2fmz", True, 2), ("2fwz", False, 2), ("3fmz", True, 3),
             ("3fwz", False, 3), ("fqmz", True, 0), ("fqwz", False, 0)]
    for name, made, points in shots:
        cv = Canvas(24, 24)
        ball(cv, made, 8 if points else 6)
        if points:
            dots(cv, points, ORANGE if made else GREY)
        cv.save(at2x("ico_basketball_%s.png" % name))

    def rebound(cv):
        cv.ring(12, 12, 8, 1.6, ORANGE)
        cv.polygon([(12, 2), (17, 8), (7, 8)], DARK)

    def steal(cv):
        cv.polygon([(3, 12), (14, 4), (14, 9), (21, 9), (21, 15), (14, 15), (14, 20)], BLUE)

    def foul(cv):
        cv.rect(8, 3, 8, 12, YELLOW, radius=1)
        cv.circle(12, 19, 2, YELLOW)

    def turnover(cv):
        cv.arc(12, 12, 8, 2, 0.3, 5.6, GREY)
        cv.polygon([(19, 4), (21, 11), (14, 9)], GREY)

    def block(cv):
        cv.rect(4, 4, 16, 16, RED, radius=3)
        cv.line(7, 12, 17, 12, 2.5, WHITE)

    def general(cv):
        cv.circle(12, 12, 8, ORANGE)
        cv.arc(12, 12, 8, 1, 0, 6.3, DARK)

    for name, draw in (("ico_basketball_hr", rebound), ("ico_basketball_sw", turnover),
                       ("ico_basketball_fg", foul), ("ico_basketball_qd", steal),
                       ("ico_basketball_gm", block), ("篮球通用", general)):
        cv = Canvas(24, 24)
        draw(cv)
        cv.save(at2x(name + ".png"))


def football():
    def goal(cv):
        cv.circle(10.5, 10.5, 8, WHITE)
        cv.ring(10.5, 10.5, 8, 1.4, DARK)
        cv.polygon([(10.5, 7), (14, 9.5), (12.5, 13.5), (8.5, 13.5), (7, 9.5)], DARK)

    def own_goal(cv):
        goal(cv)
        cv.line(3, 18, 18, 3, 2, RED)

    def card(color):
        def draw(cv):
            cv.rect(6, 3, 9, 15, color, radius=1.5)
        return draw

    def penalty(cv, scored):
        cv.rect(2, 3, 17, 10, WHITE)
        cv.rect(2, 3, 17, 1.5, DARK)
        cv.circle(10.5, 17, 3, DARK if scored else GREY)
        if not scored:
            cv.line(6, 13, 15, 21, 1.6, RED)

    def assist(cv):
        cv.line(3, 17, 15, 5, 2, GREEN)
        cv.polygon([(17, 3), (16, 9), (11, 5)], GREEN)

    def substitution(cv):
        cv.polygon([(3, 7), (9, 2), (9, 5), (17, 5), (17, 9), (9, 9), (9, 12)], GREEN)
        cv.polygon([(18, 14), (12, 19), (12, 16), (4, 16), (4, 12), (12, 12), (12, 9)], RED)

    def general(cv):
        cv.circle(10.5, 10.5, 7, GREY)
        cv.line(3, 18, 18, 18, 1.6, GREY)

    def corner(cv):
        cv.line(4, 3, 4, 19, 1.6, DARK)
        cv.polygon([(5, 3), (15, 6), (5, 9)], RED)
        cv.arc(4, 19, 6, 1.4, -1.6, 0, DARK)

    def hand(cv):
        cv.rect(6, 8, 10, 11, ORANGE, radius=3)
        for i in range(4):
            cv.rect(6 + i * 2.6, 3, 2, 7, ORANGE, radius=1)

    def interception(cv):
        cv.circle(10.5, 10.5, 5, DARK)
        cv.line(2, 19, 19, 2, 2, BLUE)

    def foul(cv):
        cv.polygon([(10.5, 2), (19, 18), (2, 18)], YELLOW)
        cv.rect(9.7, 7, 1.6, 6, DARK)
        cv.circle(10.5, 15.5, 1, DARK)

    def passing(cv):
        cv.circle(5, 15, 3, DARK)
        cv.line(8, 13, 17, 6, 1.6, DARK)
        cv.polygon([(19, 4), (18, 9), (14, 6)], DARK)

    for name, draw in (("进球", goal), ("助攻", assist), ("乌龙球", own_goal), ("黄牌", card(YELLOW)),
                       ("红牌", card(RED)), ("点球", lambda cv: penalty(cv, True)),
                       ("点球未进", lambda cv: penalty(cv, False)), ("换人", substitution),
                       ("任意球传球通用", general), ("角球", corner), ("手球", hand), ("拦截抢断", interception),
                       ("犯规越位", foul), ("传球", passing)):
        cv = Canvas(21, 21)
        draw(cv)
        cv.save(at2x(name + ".png"))


if __name__ == "__main__":
    basketball()
    football()
