"""The dialog preview's two 16-colour bitmaps: the logotype and the text page."""
import numpy as np

from artlib import font, raster

# Black, then fifteen steps of yellow from a dim amber to full yellow.
YELLOWS = [(0, 0, 0)] + [
    (int(round(40 + 215 * k)), int(round(22 + 208 * k)), int(round(0 + 40 * k)))
    for k in [i / 14 for i in range(15)]
]


def _levels(light):
    """Maps 0..1 brightness to palette indices 0..15 (0 is black)."""
    return np.clip(np.rint(light * 15), 0, 15).astype(np.int64)


def _bevel(c, d, depth):
    """Lighting of a raised letter: bright facing the top-left, dark facing the bottom-right."""
    gy, gx = np.gradient(d)
    n = np.hypot(gx, gy) + 1e-9
    facing = (-gx - gy) / (n * np.sqrt(2.0))  # the outward normal towards the light, -1..1
    edge = np.clip(1.0 + d / depth, 0.0, 1.0)  # 1 at the rim, 0 deeper than `depth`
    return facing * edge


def logotype():
    c = raster.Canvas(256, 128)
    big = font.centred_sdf(c, "KX:ORB", 46, 50, 10.5, spacing=1.35)
    small = font.centred_sdf(c, "Rarerivude", 101, 26, 4.2, spacing=1.1)
    light = np.zeros((c.h, c.w))
    for d, depth, base in ((big, 4.5, 0.9), (small, 2.0, 0.93)):
        cover = np.clip(0.5 - d, 0.0, 1.0)
        rim = np.clip(0.5 - np.abs(d + 0.25) * 1.0, 0.0, 1.0)
        face = base + 0.45 * _bevel(c, d, depth)
        face = np.where(d < -depth, base + 0.08 * np.clip((64 - c.y) / 64, -1, 1), face)
        value = cover * face
        # A thin dark line at the letter's edge makes the bevel read on black.
        value = np.where((d > -1.4) & (d < 0), np.minimum(value, 0.35 * cover + 0.1), value)
        light = np.maximum(light, value)
        del rim
    # A rule between the two words.
    rule = raster.box(c, 34, 79, 222, 81)
    light = np.maximum(light, np.clip(0.5 - rule, 0, 1) * 0.55)
    idx = _levels(np.clip(light, 0, 1))
    idx[0, :] = 0
    idx[-1, :] = 0
    return idx, YELLOWS


def text_page(version):
    lines = [
        ("VERSION " + version, 9),
        ("", 4),
        ("KX:ORB", 22),
        ("Rarerivude", 15),
        ("SCREEN SAVER", 9),
        ("", 8),
        ("A squat little robot", 9),
        ("walks in, looks about,", 9),
        ("beeps, and projects", 9),
        ("its pictures on a", 9),
        ("rippling sheet of light.", 9),
        ("Now and then a hooded", 9),
        ("band or a tall rival", 9),
        ("comes calling.", 9),
        ("", 8),
        ("MADE BY", 9),
        ("the KX:ORB Rarerivude", 9),
        ("project", 9),
        ("", 6),
        ("Pictures, sounds and", 9),
        ("code are all its own.", 9),
        ("", 8),
        ("The dialog's links lead", 9),
        ("to the project's page", 9),
        ("and its mail address.", 9),
        ("", 8),
        ("Any key or a move of", 9),
        ("the mouse ends the saver.", 9),
        ("", 8),
        ("Thank you for watching!", 10),
    ]
    c = raster.Canvas(256, 512)
    heights = sum(s * 1.85 if t else s for t, s in lines) - 0.85 * lines[-1][1]
    y = (512 - heights) / 2
    light = np.zeros((c.h, c.w))
    for t, s in lines:
        if not t:
            y += s
            continue
        weight = 1.7 if s <= 10 else 2.4 if s < 20 else 3.6
        d = font.text_sdf(c, t, (256 - font.measure(t, s)) / 2, y, s, weight)
        light = np.maximum(light, np.clip(0.5 - d, 0.0, 1.0))
        y += s * 1.85
    idx = _levels(light)
    idx[0, :] = 0
    idx[-1, :] = 0
    return idx, YELLOWS
