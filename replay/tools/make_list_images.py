#!/usr/bin/env python3
"""Draws the pictures of the video lists (the play mark over a thumbnail,
the play-count mark, the edge above a pack of videos and the rank badges of
the charts) into resources/.

Run from anywhere:

    python3 replay/tools/make_list_images.py
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from pngcanvas import WHITE, Canvas, at2x  # noqa: E402


def draw_all():
    c = Canvas(34, 34)  # play mark: a light ring with a play sign
    c.circle(17, 17, 17, (0, 0, 0, 0.35))
    c.ring(17, 17, 16, 1.5, WHITE)
    c.polygon([(13, 10), (13, 24), (25, 17)], WHITE)
    c.save(at2x("icon_videotop_play.png"))

    c = Canvas(7, 7)  # play count: a small play sign
    c.polygon([(1, 0.5), (1, 6.5), (6.5, 3.5)], (136, 136, 136, 1))
    c.save(at2x("icon_playnumber.png"))

    c = Canvas(150, 4)  # the edge above a pack: a shorter card behind the thumbnail
    c.rect(6, 0, 138, 4, (160, 160, 160, 1), radius=1)
    c.save(at2x("bg_视频_集锦层.png"))

    # Rank badges: a ribbon, gold, silver, bronze, then red, then the common one.
    colours = [(230, 170, 30, 1), (160, 170, 180, 1), (190, 120, 60, 1), (220, 60, 60, 1), (220, 60, 60, 1),
               (90, 90, 90, 0.85)]
    for k, colour in enumerate(colours, start=1):
        c = Canvas(33, 33)
        c.polygon([(0, 0), (33, 0), (33, 33), (16.5, 26), (0, 33)], colour)
        c.save(at2x(f"pic_video_top0{k}.png"))


if __name__ == "__main__":
    draw_all()
