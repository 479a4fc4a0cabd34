"""A stroke font drawn with round-capped lines, for the project's own names and
the text page. Glyphs sit on a grid: cap height 0..10, x-height 4..10,
baseline 10, descenders to 13; y runs down."""
import math

import numpy as np

from artlib import raster


def A(cx, cy, rx, ry, a0, a1, n=None):
    """Points of an elliptic arc from angle a0 to a1 (degrees, 0 right, 90 down)."""
    n = n or max(4, int(abs(a1 - a0) / 12))
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def L(*pts):
    return list(pts)


def O(cx, cy, rx, ry):
    return A(cx, cy, rx, ry, 0, 360, 32)


def dot(x, y):
    return [(x, y), (x, y)]


GLYPHS = {
    "A": [L((0, 10), (3, 0), (6, 10)), L((1.1, 6.6), (4.9, 6.6))],
    "B": [L((0, 5), (0, 0), (3.4, 0)) + A(3.4, 2.5, 2.5, 2.5, -90, 90) + L((0, 5), (3.8, 5)) + A(3.8, 7.5, 2.6, 2.5, -90, 90) + L((0, 10), (0, 5))],
    "C": [A(3.4, 5, 3.4, 5, -45, -315)],
    "D": [L((0, 10), (0, 0), (2.4, 0)) + A(2.4, 5, 3.8, 5, -90, 90) + L((0, 10))],
    "E": [L((6, 0), (0, 0), (0, 10), (6, 10)), L((0, 5), (4.6, 5))],
    "F": [L((6, 0), (0, 0), (0, 10)), L((0, 5), (4.6, 5))],
    "G": [A(3.4, 5, 3.4, 5, -45, -360) + L((3.6, 5))],
    "H": [L((0, 0), (0, 10)), L((6, 0), (6, 10)), L((0, 5), (6, 5))],
    "I": [L((1.5, 0), (1.5, 10)), L((0, 0), (3, 0)), L((0, 10), (3, 10))],
    "J": [L((5, 0), (5, 7.5)) + A(2.5, 7.5, 2.5, 2.5, 0, 180)],
    "K": [L((0, 0), (0, 10)), L((6, 0), (0, 6.2)), L((2.2, 4), (6, 10))],
    "L": [L((0, 0), (0, 10), (5.5, 10))],
    "M": [L((0, 10), (0, 0), (3.6, 6.5), (7.2, 0), (7.2, 10))],
    "N": [L((0, 10), (0, 0), (6, 10), (6, 0))],
    "O": [O(3.6, 5, 3.6, 5)],
    "P": [L((0, 10), (0, 0), (3.4, 0)) + A(3.4, 2.75, 2.75, 2.75, -90, 90) + L((0, 5.5))],
    "Q": [O(3.6, 5, 3.6, 5), L((4.4, 7.2), (7.2, 10.6))],
    "R": [L((0, 10), (0, 0), (3.4, 0)) + A(3.4, 2.75, 2.75, 2.75, -90, 90) + L((0, 5.5)), L((3, 5.5), (6.2, 10))],
    "S": [A(3, 2.6, 3, 2.6, -25, -270) + A(3, 7.5, 3.1, 2.5, -90, 155)],
    "T": [L((0, 0), (6.4, 0)), L((3.2, 0), (3.2, 10))],
    "U": [L((0, 0), (0, 6.8)) + A(3, 6.8, 3, 3.2, 180, 0) + L((6, 0))],
    "V": [L((0, 0), (3.2, 10), (6.4, 0))],
    "W": [L((0, 0), (2.1, 10), (4.2, 3), (6.3, 10), (8.4, 0))],
    "X": [L((0, 0), (6, 10)), L((6, 0), (0, 10))],
    "Y": [L((0, 0), (3.2, 5.2), (6.4, 0)), L((3.2, 5.2), (3.2, 10))],
    "Z": [L((0, 0), (6, 0), (0, 10), (6, 10))],
    "0": [O(3, 5, 3, 5)],
    "1": [L((0.6, 2), (3, 0), (3, 10)), L((0.6, 10), (5.4, 10))],
    "2": [A(3, 3, 3, 3, -165, 25) + L((0, 10), (6, 10))],
    "3": [A(3, 2.6, 2.8, 2.6, -160, 90) + A(3, 7.5, 3.1, 2.5, -90, 160)],
    "4": [L((4.8, 10), (4.8, 0), (0, 7), (6.4, 7))],
    "5": [L((5.8, 0), (0.6, 0), (0.2, 4.6)) + A(3, 7, 3, 3, -140, 155)],
    "6": [L((5, 0.2), (0.6, 5.6)), O(3, 7, 3, 3)],
    "7": [L((0, 0), (6, 0), (2, 10))],
    "8": [O(3, 2.5, 2.6, 2.5), O(3, 7.4, 3.1, 2.6)],
    "9": [O(3, 3, 3, 3), L((5.9, 4), (1.2, 10))],
    ":": [dot(0.6, 4), dot(0.6, 9.4)],
    ".": [dot(0.6, 9.4)],
    ",": [L((0.9, 9.2), (0.2, 11.2))],
    "-": [L((0.4, 6), (4.4, 6))],
    "!": [L((0.6, 0), (0.6, 6.6)), dot(0.6, 9.4)],
    "?": [A(3, 2.8, 3, 2.8, -165, 60) + L((3, 7)), dot(3, 9.6)],
    "'": [L((0.6, 0), (0.6, 2.6))],
    "(": [A(3.6, 5, 3.2, 6.2, 125, 235)],
    ")": [A(-0.6, 5, 3.2, 6.2, 55, -55)],
    "/": [L((0, 10.8), (5, -0.8))],
    "a": [O(3, 7, 3, 3), L((6, 4), (6, 10))],
    "b": [L((0, 0), (0, 10)), O(3, 7, 3, 3)],
    "c": [A(3, 7, 3, 3, -40, -320)],
    "d": [O(3, 7, 3, 3), L((6, 0), (6, 10))],
    "e": [L((0.1, 7), (6, 7)) + A(3, 7, 3, 3, 0, -315)],
    "f": [A(4.3, 2.2, 1.9, 1.9, -30, -180) + L((2.4, 10)), L((0.4, 4.4), (4.6, 4.4))],
    "g": [O(3, 7, 3, 3), L((6, 4), (6, 11)) + A(3, 11, 3, 2, 0, 160)],
    "h": [L((0, 0), (0, 10)), A(3, 6.8, 3, 2.8, 180, 360) + L((6, 10))],
    "i": [L((0.8, 4), (0.8, 10)), dot(0.8, 1.5)],
    "j": [L((2.6, 4), (2.6, 11)) + A(0.6, 11, 2, 2, 0, 140), dot(2.6, 1.5)],
    "k": [L((0, 0), (0, 10)), L((5, 4), (0, 8)), L((1.8, 6.6), (5.4, 10))],
    "l": [L((0.8, 0), (0.8, 10))],
    "m": [L((0, 4), (0, 10)), A(2.1, 6.4, 2.1, 2.4, 180, 360) + L((4.2, 10)), A(6.3, 6.4, 2.1, 2.4, 180, 360) + L((8.4, 10))],
    "n": [L((0, 4), (0, 10)), A(3, 6.8, 3, 2.8, 180, 360) + L((6, 10))],
    "o": [O(3, 7, 3, 3)],
    "p": [L((0, 4), (0, 13)), O(3, 7, 3, 3)],
    "q": [O(3, 7, 3, 3), L((6, 4), (6, 13))],
    "r": [L((0, 4), (0, 10)), A(3.6, 7.2, 3.6, 3.2, 180, 290)],
    "s": [A(2.8, 5.6, 2.6, 1.6, -30, -270) + A(2.8, 8.6, 2.9, 1.4, -90, 155)],
    "t": [L((2, 1), (2, 8.4)) + A(4, 8.4, 2, 1.6, 180, 90) + L((5.6, 9.6)), L((0, 4.4), (4.6, 4.4))],
    "u": [L((0, 4), (0, 7.2)) + A(3, 7.2, 3, 2.8, 180, 0), L((6, 4), (6, 10))],
    "v": [L((0, 4), (3, 10), (6, 4))],
    "w": [L((0, 4), (2, 10), (4, 5.2), (6, 10), (8, 4))],
    "x": [L((0, 4), (6, 10)), L((6, 4), (0, 10))],
    "y": [L((0, 4), (3.2, 10)), L((6.2, 4), (1.6, 13))],
    "z": [L((0, 4), (6, 4), (0, 10), (6, 10))],
}

SPACE = 4.0
GAP = 2.2


def _width(ch):
    if ch == " ":
        return SPACE
    xs = [x for stroke in GLYPHS[ch] for x, _ in stroke]
    return max(xs) - min(0.0, min(xs))


def measure(text, size, spacing=1.0):
    """Width in pixels of a line of cap height `size`."""
    k = size / 10.0
    total = sum(_width(ch) + GAP * spacing for ch in text) - GAP * spacing
    return total * k


def strokes(text, x, y, size, spacing=1.0, slant=0.0):
    """The polylines of a line whose cap top-left is (x, y), in pixels."""
    k = size / 10.0
    out = []
    pen = x
    for ch in text:
        if ch != " ":
            for stroke in GLYPHS[ch]:
                out.append([(pen + (gx + slant * (10 - gy)) * k, y + gy * k) for gx, gy in stroke])
        pen += (_width(ch) + GAP * spacing) * k
    return out


def text_sdf(c, text, x, y, size, weight, spacing=1.0, slant=0.0):
    """Distance field of the text drawn with lines `weight` pixels thick."""
    d = np.full((c.h, c.w), 1e9)
    # Only the pixels near the line matter: work on that band for speed.
    top = max(int(y - weight - size * 0.2), 0)
    bottom = min(int(y + size * 1.4 + weight) + 2, c.h)
    if bottom <= top:
        return d
    sub = _Band(c, top, bottom)
    for pts in strokes(text, x, y, size, spacing, slant):
        d[top:bottom] = np.minimum(d[top:bottom], raster.polyline(sub, pts, weight / 2.0))
    return d


def centred_sdf(c, text, cy, size, weight, spacing=1.0, cx=None, slant=0.0):
    cx = c.w / 2 if cx is None else cx
    w = measure(text, size, spacing)
    return text_sdf(c, text, cx - w / 2, cy - size / 2, size, weight, spacing, slant)


class _Band:
    def __init__(self, c, top, bottom):
        self.x = c.x[top:bottom]
        self.y = c.y[top:bottom]
        self.h = bottom - top
        self.w = c.w
