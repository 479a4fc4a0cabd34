"""Fifteen cards of an invented deck on the plain background: suns, moons,
keys, gears and leaves, ranks one to three. Each card is cut into its frame
(red), its emblem (green) and the plate with its pips (blue)."""
import math

import numpy as np

from artlib import common, raster as r
from artlib.raster import Canvas

CX = 128.0

SUITS = {
    "sun": dict(card=(252, 240, 214), border=(214, 120, 40), ink=(240, 150, 40), ink2=(250, 210, 80), field=(250, 226, 180)),
    "moon": dict(card=(40, 44, 100), border=(190, 196, 230), ink=(226, 230, 250), ink2=(150, 160, 220), field=(60, 64, 130)),
    "key": dict(card=(30, 110, 110), border=(230, 190, 100), ink=(240, 200, 100), ink2=(180, 130, 60), field=(40, 130, 126)),
    "gear": dict(card=(70, 80, 96), border=(220, 130, 80), ink=(220, 140, 90), ink2=(170, 90, 60), field=(90, 100, 118)),
    "leaf": dict(card=(240, 236, 210), border=(90, 140, 60), ink=(90, 160, 70), ink2=(60, 110, 50), field=(226, 230, 196)),
}


def _sun(c, x, y, s, p):
    rays = r.polygon(c, r.star_pts(x, y, 1.0 * s, 0.62 * s, 12))
    c.paint(rays, p["ink"])
    disc = r.circle(c, x, y, 0.5 * s)
    c.paint(disc, p["ink2"])
    c.paint(r.circle(c, x, y, 0.32 * s), (255, 236, 160))
    return r.union(rays, disc)


def _moon(c, x, y, s, p):
    cres = r.minus(r.circle(c, x, y, s * 0.9), r.circle(c, x + s * 0.38, y - s * 0.2, s * 0.75))
    c.paint(cres, p["ink"])
    c.paint(r.inter(cres, r.circle(c, x - s * 0.3, y + s * 0.3, s * 0.5)), p["ink2"], 0.6)
    for k in range(3):
        c.paint(r.polygon(c, r.star_pts(x + s * (0.2 + 0.28 * k), y - s * (0.55 - 0.45 * k), s * 0.13, s * 0.05, 4)), p["ink"])
    return r.circle(c, x, y, s * 0.95)


def _key(c, x, y, s, p):
    bow = r.ring(r.circle(c, x, y - 0.55 * s, 0.32 * s), 0.14 * s)
    shaft = r.box(c, x - 0.07 * s, y - 0.25 * s, x + 0.07 * s, y + 0.95 * s, 0.03 * s)
    teeth = r.union(r.box(c, x, y + 0.55 * s, x + 0.3 * s, y + 0.68 * s), r.box(c, x, y + 0.78 * s, x + 0.24 * s, y + 0.92 * s))
    key = r.union(bow, shaft, teeth)
    c.paint(key, p["ink"])
    c.paint(r.circle(c, x, y - 0.55 * s, 0.12 * s), p["ink2"])
    return r.union(r.circle(c, x, y - 0.55 * s, 0.4 * s), shaft, teeth)


def _gear(c, x, y, s, p):
    teeth = []
    for k in range(10):
        a = k * math.pi / 5
        teeth.append(r.polygon(c, r.rotate_pts([(x - 0.12 * s, y - 0.98 * s), (x + 0.12 * s, y - 0.98 * s), (x + 0.17 * s, y - 0.6 * s), (x - 0.17 * s, y - 0.6 * s)], x, y, math.degrees(a))))
    wheel = r.union(r.circle(c, x, y, 0.72 * s), *teeth)
    c.paint(wheel, p["ink"])
    c.paint(r.circle(c, x, y, 0.45 * s), p["ink2"])
    for k in range(5):
        a = k * 2 * math.pi / 5
        c.paint(r.circle(c, x + 0.3 * s * math.cos(a), y + 0.3 * s * math.sin(a), 0.09 * s), p["field"])
    c.paint(r.circle(c, x, y, 0.14 * s), p["ink"])
    return wheel


def _leaf(c, x, y, s, p):
    leaf = r.inter(r.circle(c, x - 0.55 * s, y, 1.0 * s), r.circle(c, x + 0.55 * s, y, 1.0 * s))
    leaf = r.polygon(c, [(x + 0.8 * s * math.sin(t) * math.sin(t / 2) * 0 + 0.62 * s * math.sin(t), y - 0.95 * s * math.cos(t)) for t in np.linspace(0, 2 * math.pi, 40)])
    c.paint(leaf, p["ink"])
    c.paint(r.segment(c, x, y - 0.85 * s, x, y + 1.1 * s, 0.05 * s + 0.5), p["ink2"])
    for k in range(-3, 4):
        yy = y + k * 0.22 * s
        c.paint(r.segment(c, x, yy, x - 0.38 * s, yy - 0.22 * s, 0.03 * s + 0.4), p["ink2"])
        c.paint(r.segment(c, x, yy, x + 0.38 * s, yy - 0.22 * s, 0.03 * s + 0.4), p["ink2"])
    return r.union(leaf, r.box(c, x - 1, y, x + 1, y + 1.1 * s))


EMBLEMS = {"sun": _sun, "moon": _moon, "key": _key, "gear": _gear, "leaf": _leaf}


def card(suit, rank, width=256, autumn=False):
    p = dict(SUITS[suit])
    if autumn:
        p.update(ink=(230, 130, 50), ink2=(170, 70, 40))
    c = Canvas(width, 256, common.BACKGROUND)
    x0, x1, y0, y1 = CX - 80, CX + 80, 10, 246
    frame = r.box(c, x0, y0, x1, y1, 12)
    c.paint(frame, p["border"])
    c.paint(r.box(c, x0 + 5, y0 + 5, x1 - 5, y1 - 5, 8), p["card"])
    c.paint(r.ring(r.box(c, x0 + 11, y0 + 11, x1 - 11, y1 - 11, 5), 1.4), p["border"])
    for sx in (x0 + 22, x1 - 22):
        for sy in (y0 + 22, y1 - 22):
            c.paint(r.polygon(c, r.regular(sx, sy, 6, 4)), p["border"])
    c.paint(r.circle(c, CX, 104, 62), p["field"])
    emblem = EMBLEMS[suit](c, CX, 104, 52, p)
    emblem = r.union(emblem, r.circle(c, CX, 104, 62))
    plate = r.box(c, CX - 18 - rank * 16, 184, CX + 18 + rank * 16, 224, 10)
    c.paint(plate, p["border"])
    c.paint(r.box(c, CX - 14 - rank * 16, 188, CX + 14 + rank * 16, 220, 7), p["field"])
    for k in range(rank):
        EMBLEMS[suit](c, CX + (k - (rank - 1) / 2) * 34, 204, 12, p)
    rgb = c.result()
    outlines = {
        "red": common.outline(frame < 0, most=12, pad=2.0, mirror=True),
        "green": common.outline(emblem < 0, most=22, pad=2.0, mirror=True),
        "blue": common.outline(plate < 0, most=12, pad=2.0, mirror=True),
    }
    return rgb, outlines


def _make(suit, rank, width=256, autumn=False):
    return lambda: card(suit, rank, width, autumn)


PICTURES = []
for n, (suit, rank) in enumerate([(s, k) for s in ("sun", "moon", "key", "gear", "leaf") for k in (1, 2, 3)], start=1):
    PICTURES.append(("3_CARD%02d" % n, _make(suit, rank, 242 if n == 15 else 256, autumn=(n == 15))))
