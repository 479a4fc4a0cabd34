"""Seven invented portraits on the plain background, each cut into three
shapes: head with its hat or hair (red), shoulders (green) and the thing the
person holds (blue)."""
import math

import numpy as np

from artlib import common, raster as r
from artlib.raster import Canvas

CX = 128.0


def _face(c, skin, cy=92, rx=32, ry=38, eyes=(40, 30, 30), smile=True, beard=None, glasses=None):
    head = r.ellipse(c, CX, cy, rx, ry)
    ears = r.union(r.ellipse(c, CX - rx, cy + 4, 6, 9), r.ellipse(c, CX + rx, cy + 4, 6, 9))
    shade = tuple(v * 0.82 for v in skin)
    c.paint(ears, shade)
    c.paint(head, skin)
    c.paint(r.inter(head, r.circle(c, CX - 14, cy - 18, ry * 1.05) * -1), shade, 0.45)
    for s in (-1, 1):
        c.paint(r.ellipse(c, CX + s * 12, cy + 2, 4.2, 5), (250, 250, 245))
        c.paint(r.circle(c, CX + s * 12 + 0.8, cy + 3, 2.8), eyes)
        c.paint(r.circle(c, CX + s * 12 + 1.6, cy + 1.8, 0.9), (255, 255, 255))
        c.paint(r.segment(c, CX + s * 7, cy - 8, CX + s * 17, cy - 10, 1.3), tuple(v * 0.5 for v in skin))
        c.paint(r.circle(c, CX + s * 19, cy + 14, 5), (240, 130, 120), 0.3)
    c.paint(r.polyline(c, [(CX, cy + 2), (CX - 3, cy + 13), (CX + 1, cy + 14)], 1.2), tuple(v * 0.7 for v in skin))
    if beard:
        c.paint(r.inter(r.ellipse(c, CX, cy + 12, rx + 1, ry - 2), (cy + 10) - c.y), beard)
        c.paint(r.ellipse(c, CX, cy + 22, 8, 3.5), (120, 50, 50))
    elif smile:
        c.paint(r.inter(r.ring(r.circle(c, CX, cy + 14, 10), 2.2), cy + 16 - c.y), (150, 60, 60))
    if glasses:
        for s in (-1, 1):
            c.paint(r.ring(r.circle(c, CX + s * 12, cy + 2, 8), 1.6), glasses)
        c.paint(r.segment(c, CX - 4, cy, CX + 4, cy, 1), glasses)
    return r.union(head, ears)


def _torso(c, colour, top=150, bottom=256, half_top=30, half_bottom=78, collar=None):
    torso = r.union(
        r.polygon(c, [(CX - half_top, top), (CX + half_top, top), (CX + half_bottom, bottom - 30), (CX + half_bottom, bottom - 6),
                      (CX - half_bottom, bottom - 6), (CX - half_bottom, bottom - 30)]),
        r.circle(c, CX - half_top - 4, top + 18, 20), r.circle(c, CX + half_top + 4, top + 18, 20))
    c.paint(torso, colour)
    c.paint(r.inter(torso, r.box(c, CX + 10, 0, 256, 256)), tuple(v * 0.82 for v in colour))
    if collar:
        c.paint(r.polygon(c, [(CX - 16, top - 2), (CX, top + 22), (CX + 16, top - 2)]), collar)
    return torso


def _neck(c, skin, cy=128):
    d = r.box(c, CX - 11, cy, CX + 11, 156, 4)
    c.paint(d, tuple(v * 0.85 for v in skin))
    return d


def _hands(c, skin, y, spread=34):
    d = r.union(r.ellipse(c, CX - spread, y, 9, 8), r.ellipse(c, CX + spread, y, 9, 8))
    c.paint(d, skin)
    return d


def _finish(c, head, torso, thing):
    masks = {"red": head < 0, "green": torso < 0, "blue": thing < 0}
    outlines = {
        "red": common.outline(masks["red"], most=22, mirror=True),
        "green": common.outline(masks["green"], most=16, mirror=True),
        "blue": common.outline(masks["blue"], most=18, mirror=True),
    }
    return c.result(), outlines


def astronomer():
    c = Canvas(colour=common.BACKGROUND)
    skin = (236, 190, 160)
    torso = _torso(c, (60, 50, 120), collar=(230, 220, 240))
    for k in range(7):
        x, y = CX - 60 + (k * 37) % 120, 180 + (k * 23) % 60
        c.paint(r.polygon(c, r.star_pts(x, y, 5, 2, 5)), (250, 220, 110))
    neck = _neck(c, skin)
    head = _face(c, skin, eyes=(40, 60, 110), glasses=(200, 170, 90))
    hat = r.union(r.polygon(c, [(CX - 30, 64), (CX + 2, -2 + 14), (CX + 30, 64)]), r.ellipse(c, CX, 64, 44, 8))
    c.paint(hat, (50, 40, 110))
    c.paint(r.polygon(c, r.star_pts(CX - 2, 44, 7, 3, 5)), (250, 220, 110))
    c.paint(r.circle(c, CX + 12, 30, 3), (250, 220, 110))
    scope = r.union(r.polygon(c, [(CX - 62, 206), (CX + 60, 190), (CX + 62, 202), (CX - 60, 218)]),
                    r.box(c, CX + 52, 186, CX + 66, 206, 2))
    c.paint(scope, (200, 160, 70))
    c.paint(r.box(c, CX - 10, 196, CX + 4, 212, 1), (150, 110, 50))
    hands = _hands(c, skin, 206, 28)
    return _finish(c, r.union(head, hat), r.union(torso, neck), r.union(scope, hands))


def gardener():
    c = Canvas(colour=common.BACKGROUND)
    skin = (180, 120, 90)
    torso = _torso(c, (80, 140, 80))
    c.paint(r.box(c, CX - 40, 170, CX + 40, 256), (140, 100, 60))
    c.paint(r.box(c, CX - 36, 160, CX - 30, 176), (140, 100, 60))
    c.paint(r.box(c, CX + 30, 160, CX + 36, 176), (140, 100, 60))
    neck = _neck(c, skin)
    head = _face(c, skin, eyes=(60, 40, 20))
    brim = r.ellipse(c, CX, 66, 58, 11)
    crown = r.inter(r.ellipse(c, CX, 62, 34, 26), c.y - 66)
    hat = r.union(brim, crown)
    c.paint(hat, (230, 200, 120))
    c.paint(r.inter(crown, r.box(c, 0, 54, 256, 60)), (200, 80, 70))
    pot = r.polygon(c, [(CX - 24, 196), (CX + 24, 196), (CX + 18, 236), (CX - 18, 236)])
    plant = r.union(*[r.ellipse(c, CX + dx, 180 + dy, 9, 6) for dx, dy in ((-14, 0), (14, 0), (0, -10), (-6, -20), (8, -22))])
    bloom = r.circle(c, CX, 166, 9)
    c.paint(plant, (70, 160, 70))
    c.paint(r.polygon(c, r.star_pts(CX, 166, 12, 6, 6)), (250, 150, 180))
    c.paint(bloom, (250, 210, 90))
    c.paint(pot, (200, 100, 60))
    c.paint(r.box(c, CX - 27, 192, CX + 27, 202, 2), (220, 120, 70))
    hands = _hands(c, skin, 214, 26)
    return _finish(c, r.union(head, hat), r.union(torso, neck), r.union(pot, plant, r.circle(c, CX, 166, 13), hands))


def clockmaker():
    c = Canvas(colour=common.BACKGROUND)
    skin = (230, 196, 170)
    torso = _torso(c, (110, 70, 50), collar=(240, 236, 220))
    c.paint(r.box(c, CX - 26, 168, CX + 26, 256), (70, 90, 70))
    neck = _neck(c, skin)
    head = _face(c, skin, eyes=(70, 50, 30))
    hair = r.inter(r.ellipse(c, CX, 80, 36, 34), c.y - 72)
    c.paint(hair, (90, 60, 40))
    loupe = r.circle(c, CX + 12, 94, 9)
    c.paint(r.ring(loupe, 4), (60, 50, 50))
    c.paint(loupe, (180, 220, 230), 0.5)
    watch = r.circle(c, CX, 206, 26)
    c.paint(r.segment(c, CX, 180, CX + 10, 150, 1.2), (230, 200, 110))
    c.paint(watch, (230, 190, 90))
    c.paint(r.circle(c, CX, 206, 21), (250, 246, 230))
    for k in range(12):
        a = k * math.pi / 6
        c.paint(r.circle(c, CX + 17 * math.cos(a), 206 + 17 * math.sin(a), 1.3), (60, 50, 40))
    c.paint(r.segment(c, CX, 206, CX + 8, 196, 1.4), (60, 50, 40))
    c.paint(r.segment(c, CX, 206, CX - 4, 218, 1.0), (60, 50, 40))
    c.paint(r.box(c, CX - 4, 174, CX + 4, 182, 1), (230, 190, 90))
    hands = _hands(c, skin, 222, 26)
    return _finish(c, r.union(head, hair), r.union(torso, neck), r.union(watch, hands, r.box(c, CX - 4, 174, CX + 4, 182)))


def pilot():
    c = Canvas(colour=common.BACKGROUND)
    skin = (220, 170, 130)
    torso = _torso(c, (130, 90, 60))
    c.paint(r.polygon(c, [(CX - 40, 156), (CX - 8, 200), (CX - 20, 256), (CX - 60, 256)]), (230, 220, 200))
    c.paint(r.polygon(c, [(CX + 40, 156), (CX + 8, 200), (CX + 20, 256), (CX + 60, 256)]), (230, 220, 200))
    neck = _neck(c, skin)
    head = _face(c, skin, eyes=(40, 80, 60))
    cap = r.union(r.inter(r.ellipse(c, CX, 84, 36, 44), c.y - 78), r.ellipse(c, CX - 33, 100, 8, 16), r.ellipse(c, CX + 33, 100, 8, 16))
    c.paint(cap, (120, 80, 50))
    goggles = r.union(r.circle(c, CX - 13, 60, 10), r.circle(c, CX + 13, 60, 10))
    c.paint(r.box(c, CX - 36, 57, CX + 36, 63), (60, 50, 50))
    c.paint(goggles, (90, 70, 60))
    c.paint(r.circle(c, CX - 13, 60, 7), (150, 210, 230))
    c.paint(r.circle(c, CX + 13, 60, 7), (150, 210, 230))
    plane = r.polygon(c, [(CX - 50, 214), (CX + 54, 190), (CX - 6, 232)])
    c.paint(plane, (250, 250, 245))
    c.paint(r.polygon(c, [(CX - 50, 214), (CX + 54, 190), (CX - 12, 212)]), (210, 220, 230))
    hands = _hands(c, skin, 220, 30)
    return _finish(c, r.union(head, cap), r.union(torso, neck), r.union(plane, hands))


def baker():
    c = Canvas(colour=common.BACKGROUND)
    skin = (250, 210, 180)
    torso = _torso(c, (245, 245, 240))
    for y in (180, 204, 228):
        c.paint(r.circle(c, CX, y, 3), (200, 190, 190))
    neck = _neck(c, skin)
    head = _face(c, skin, eyes=(80, 50, 40))
    hat = r.union(r.box(c, CX - 28, 34, CX + 28, 62, 3), r.circle(c, CX - 20, 30, 14), r.circle(c, CX, 22, 16), r.circle(c, CX + 20, 30, 14))
    c.paint(hat, (252, 252, 250))
    c.paint(r.box(c, CX - 28, 54, CX + 28, 62, 2), (220, 220, 225))
    loaf = r.ellipse(c, CX, 206, 50, 20)
    c.paint(loaf, (210, 140, 70))
    for k in range(-2, 3):
        c.paint(r.segment(c, CX + k * 16 - 5, 198, CX + k * 16 + 5, 210, 2), (250, 210, 140))
    c.paint(r.ellipse(c, CX - 10, 198, 24, 6), (240, 180, 110), 0.5)
    hands = _hands(c, skin, 222, 40)
    return _finish(c, r.union(head, hat), r.union(torso, neck), r.union(loaf, hands))


def sailor():
    c = Canvas(colour=common.BACKGROUND)
    skin = (200, 150, 110)
    torso = _torso(c, (40, 60, 110))
    for y in range(168, 256, 12):
        c.paint(r.inter(torso, r.box(c, 0, y, 256, y + 5)), (240, 240, 245))
    neck = _neck(c, skin)
    head = _face(c, skin, eyes=(40, 70, 110), beard=(200, 180, 150))
    cap = r.union(r.box(c, CX - 34, 46, CX + 34, 62, 6), r.ellipse(c, CX, 62, 40, 6))
    c.paint(cap, (245, 245, 245))
    c.paint(r.box(c, CX - 34, 56, CX + 34, 62), (30, 40, 70))
    c.paint(r.circle(c, CX, 52, 4), (240, 200, 90))
    wheel = r.circle(c, CX, 204, 34)
    c.paint(r.ring(r.circle(c, CX, 204, 26), 6), (170, 110, 60))
    for k in range(8):
        a = k * math.pi / 4
        c.paint(r.segment(c, CX, 204, CX + 34 * math.cos(a), 204 + 34 * math.sin(a), 2.4), (170, 110, 60))
        c.paint(r.circle(c, CX + 36 * math.cos(a), 204 + 36 * math.sin(a), 3.5), (190, 130, 70))
    c.paint(r.circle(c, CX, 204, 6), (240, 200, 90))
    return _finish(c, r.union(head, cap), r.union(torso, neck), r.circle(c, CX, 204, 40))


def inventor():
    c = Canvas(colour=common.BACKGROUND)
    skin = (236, 200, 180)
    torso = _torso(c, (200, 200, 190), collar=(90, 60, 50))
    c.paint(r.box(c, CX - 6, 160, CX + 6, 200, 2), (170, 60, 60))
    neck = _neck(c, skin)
    hair = r.union(r.circle(c, CX - 34, 76, 14), r.circle(c, CX + 34, 76, 14), r.circle(c, CX - 26, 62, 12), r.circle(c, CX + 26, 62, 12))
    c.paint(hair, (236, 236, 240))
    head = _face(c, skin, eyes=(60, 60, 60), beard=(236, 236, 240), glasses=(90, 80, 70))
    c.paint(r.inter(r.ellipse(c, CX, 92, 32, 38), c.y - 66), (250, 220, 200))
    orb = r.circle(c, CX, 202, 22)
    c.glow(orb, (150, 240, 250), 26, 0.6)
    c.paint(orb, (170, 240, 250))
    c.paint(r.ring(r.ellipse(c, CX, 202, 22, 8), 2), (230, 160, 60))
    c.paint(r.ring(r.ellipse(c, CX, 202, 8, 22), 2), (230, 160, 60))
    c.paint(r.circle(c, CX - 7, 194, 5), (255, 255, 255), 0.7)
    c.paint(r.box(c, CX - 12, 224, CX + 12, 236, 2), (120, 90, 60))
    hands = _hands(c, skin, 232, 22)
    return _finish(c, r.union(head, hair), r.union(torso, neck), r.union(r.circle(c, CX, 202, 30), hands, r.box(c, CX - 12, 224, CX + 12, 236)))


PICTURES = [
    ("H_FACE1", astronomer), ("H_FACE2", gardener), ("H_FACE3", clockmaker), ("H_FACE4", pilot),
    ("H_FACE5", baker), ("H_FACE6", sailor), ("H_FACE7", inventor),
]
