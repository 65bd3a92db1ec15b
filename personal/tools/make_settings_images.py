#!/usr/bin/env python3
"""Draws the images of the message list (the icons of the message kinds)
and the about page's logo into resources/.

Run from anywhere:

    python3 personal/tools/make_settings_images.py
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from pngcanvas import GREEN, RED, WHITE, Canvas, at2x  # noqa: E402

BLUE = (18, 140, 245, 1)
ORANGE = (250, 150, 40, 1)
GREY = (150, 150, 150, 1)


def kind_icon(name, colour, draw):
    """A 40-point round icon in the kind's colour with a white mark."""
    c = Canvas(40, 40)
    c.circle(20, 20, 20, colour)
    draw(c)
    c.save(at2x(name))


def game(c):
    # A ball: a ring with its seams.
    c.ring(20, 20, 10, 2, WHITE)
    c.line(10, 20, 30, 20, 1.8, WHITE)
    c.line(20, 10, 20, 30, 1.8, WHITE)


def video(c):
    # A screen with a play mark.
    c.rect(9, 12, 22, 16, WHITE, radius=3)
    c.polygon([(17, 15.5), (17, 24.5), (24.5, 20)], BLUE)


def team(c):
    # Two people side by side.
    c.circle(15, 15, 4, WHITE)
    c.circle(25, 15, 4, WHITE)
    c.rect(9, 21, 12, 9, WHITE, radius=4)
    c.rect(19, 21, 12, 9, WHITE, radius=4)


def system(c):
    # A bell.
    c.circle(20, 18, 7.5, WHITE)
    c.rect(12.5, 18, 15, 7, WHITE)
    c.rect(10, 24, 20, 2.5, WHITE, radius=1)
    c.circle(20, 29, 2.2, WHITE)


def logo():
    """The application's logo: a court in a rounded square."""
    c = Canvas(70, 70)
    c.rect(0, 0, 70, 70, (45, 46, 48, 1), radius=14)
    c.ring(35, 35, 20, 3, RED)
    c.line(35, 13, 35, 57, 3, RED)
    c.circle(35, 35, 6, GREEN)
    c.save(at2x("icon120.png"))


def main():
    kind_icon("message_game.png", RED, game)
    kind_icon("message_vedio.png", BLUE, video)
    kind_icon("message_team.png", GREEN, team)
    kind_icon("message_system.png", ORANGE, system)
    logo()


if __name__ == "__main__":
    main()
