"""The rival's stern mask on black, outlined as a left (red) and a right
(blue) panel that fold about the centre line."""
import numpy as np

from artlib import common, raster as r
from artlib.raster import Canvas

CX = 128.0


def face():
    c = Canvas(colour=(0, 0, 0))
    mask = r.polygon(c, [(CX, 22), (CX + 56, 40), (CX + 72, 96), (CX + 60, 170), (CX + 26, 224), (CX, 236),
                         (CX - 26, 224), (CX - 60, 170), (CX - 72, 96), (CX - 56, 40)])
    tone = r.ramp([(0, (200, 204, 214)), (0.5, (140, 146, 160)), (1, (70, 74, 90))], r.bands(np.hypot(c.x - 100, c.y - 60) / 200, 6))
    c.paint(mask, tone)
    c.paint(r.inter(mask, r.box(c, CX, 0, 256, 256)), (0, 0, 0), 0.18)
    c.paint(r.segment(c, CX, 30, CX, 228, 1.0), (50, 54, 66))
    brow = r.polygon(c, [(CX - 62, 92), (CX - 8, 104), (CX, 96), (CX + 8, 104), (CX + 62, 92), (CX + 60, 80), (CX, 84), (CX - 60, 80)])
    c.paint(brow, (50, 52, 64))
    for s in (-1, 1):
        slit = r.polygon(c, [(CX + s * 12, 110), (CX + s * 52, 100), (CX + s * 50, 112), (CX + s * 14, 118)])
        c.glow(slit, (255, 170, 40), 10, 0.6)
        c.paint(slit, (255, 190, 60))
        c.paint(r.polygon(c, [(CX + s * 40, 140), (CX + s * 60, 150), (CX + s * 40, 186), (CX + s * 22, 170)]), (90, 94, 110))
        c.paint(r.segment(c, CX + s * 30, 40, CX + s * 40, 76, 1.2), (90, 94, 110))
    c.paint(r.polygon(c, [(CX - 6, 120), (CX + 6, 120), (CX + 10, 160), (CX - 10, 160)]), (110, 114, 130))
    grille = r.box(c, CX - 26, 184, CX + 26, 208, 5)
    c.paint(grille, (40, 42, 52))
    for k in range(-2, 3):
        c.paint(r.box(c, CX + k * 9 - 2, 188, CX + k * 9 + 2, 204), (120, 30, 40))
    inside = mask < 0
    return c.result(), {
        "red": common.outline(inside, most=14, pad=2.0, half="left"),
        "blue": common.outline(inside, most=14, pad=2.0, half="right"),
    }
