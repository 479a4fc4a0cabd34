"""General pictures 11 to 22."""
import math

import numpy as np

from artlib import raster as r
from artlib.raster import Canvas


def orrery():
    c = Canvas()
    c.rgb = r.ramp([(0, (70, 40, 30)), (1, (24, 12, 12))], r.bands(np.hypot(c.x - 128, c.y - 128) / 180, 8))
    cx, cy = 128, 132
    for rx, ry, a in ((110, 36, 0.9), (84, 27, 0.9), (58, 19, 0.9), (34, 11, 0.9)):
        c.paint(r.ring(r.ellipse(c, cx, cy, rx, ry), 2.2), (210, 170, 80), a)
    c.paint(r.box(c, 124, 132, 132, 226, 2), (170, 120, 50))
    c.paint(r.polygon(c, [(96, 240), (160, 240), (142, 222), (114, 222)]), (150, 100, 40))
    c.glow(r.circle(c, cx, cy, 18), (255, 200, 90), 26, 0.5)
    c.paint(r.circle(c, cx, cy, 18), (255, 210, 100))
    c.paint(r.circle(c, cx - 5, cy - 5, 7), (255, 240, 180), 0.6)
    planets = [(34, 11, 200, 5, (170, 190, 210)), (58, 19, 330, 7, (90, 140, 220)), (84, 27, 60, 6, (220, 110, 80)),
               (110, 36, 150, 11, (230, 190, 130))]
    for rx, ry, deg, pr, col in planets:
        px = cx + rx * math.cos(math.radians(deg))
        py = cy + ry * math.sin(math.radians(deg))
        c.paint(r.segment(c, cx, cy, px, py, 0.9), (190, 150, 70), 0.8)
        c.paint(r.circle(c, px, py, pr), col)
        c.paint(r.circle(c, px - pr * 0.35, py - pr * 0.35, pr * 0.45), (255, 255, 255), 0.35)
    for k in range(12):
        a = math.radians(k * 30)
        c.paint(r.segment(c, cx + 20 * math.cos(a), cy + 20 * math.sin(a), cx + 24 * math.cos(a), cy + 24 * math.sin(a), 1.4), (200, 150, 60))
    return c.result()


def greenhouse():
    c = Canvas()
    c.rgb = r.sky(c, [(0, (200, 236, 230)), (1, (140, 200, 170))], n=7)
    roof = r.polygon(c, [(20, 90), (128, 20), (236, 90)])
    c.paint(roof, (220, 245, 240))
    c.paint(r.box(c, 20, 90, 236, 236), (200, 236, 226))
    rng = np.random.default_rng(12)
    for k in range(26):
        x = 24 + (k * 41) % 210
        y = 236 - (k % 4) * 10
        n = 7
        for i in range(n):
            a = -math.pi / 2 + (i - (n - 1) / 2) * 0.32 + rng.uniform(-0.05, 0.05)
            ln = 40 + rng.uniform(0, 30)
            pts = [(x + ln * t * math.cos(a) + 10 * t * t * math.copysign(1, math.cos(a)), y + ln * t * math.sin(a) + 14 * t * t) for t in np.linspace(0, 1, 8)]
            green = (40 + (k * 13) % 60, 120 + (k * 29) % 80, 50 + (k * 7) % 40)
            c.paint(r.polyline(c, pts, 2.4 - 0.05 * i), green)
            for t in np.linspace(0.2, 0.9, 5):
                px = x + ln * t * math.cos(a) + 10 * t * t * math.copysign(1, math.cos(a))
                py = y + ln * t * math.sin(a) + 14 * t * t
                c.paint(r.segment(c, px, py, px + 6 * math.cos(a + 1.1), py + 6 * math.sin(a + 1.1), 1.2), green)
                c.paint(r.segment(c, px, py, px + 6 * math.cos(a - 1.1), py + 6 * math.sin(a - 1.1), 1.2), green)
    c.paint(r.box(c, 10, 236, 246, 256), (120, 80, 60))
    for i in range(7):
        c.paint(r.box(c, 22 + i * 30, 230, 44 + i * 30, 246, 2), (190, 100, 70))
    frame = (250, 252, 250)
    c.paint(r.polyline(c, [(20, 236), (20, 90), (128, 20), (236, 90), (236, 236)], 2.2), frame)
    c.paint(r.segment(c, 20, 90, 236, 90, 1.6), frame)
    for x in (56, 92, 128, 164, 200):
        top = 90 - (64 - abs(x - 128) * 64 / 108) if x != 128 else 20
        c.paint(r.segment(c, x, 236, x, top + 2, 1.2), frame)
    for y in (140, 190):
        c.paint(r.segment(c, 20, y, 236, y, 1.0), frame, 0.8)
    c.paint(r.polygon(c, [(30, 100), (60, 100), (40, 160), (24, 160)]), (255, 255, 255), 0.18)
    return c.result()


def locomotive():
    c = Canvas()
    c.rgb = r.sky(c, [(0, (250, 200, 120)), (0.6, (240, 130, 90)), (1, (150, 60, 90))], bottom=200, n=9)
    c.paint(r.circle(c, 200, 120, 30), (255, 236, 180), 0.9)
    c.paint(r.ridge(c, [(0, 176), (80, 160), (170, 172), (256, 156)]), (150, 70, 90))
    c.paint(r.below(c, 200), (70, 36, 56))
    c.paint(r.box(c, 0, 206, 256, 209), (40, 20, 30))
    for x in range(0, 256, 12):
        c.paint(r.box(c, x, 209, x + 7, 214), (50, 26, 38))
    dark = (30, 40, 40)
    c.paint(r.box(c, 60, 140, 170, 184, 6), (30, 80, 60))
    c.paint(r.box(c, 150, 104, 200, 186, 3), (24, 64, 48))
    c.paint(r.box(c, 144, 98, 206, 106, 2), dark)
    c.paint(r.box(c, 160, 114, 190, 136, 2), (250, 210, 120))
    c.paint(r.box(c, 76, 112, 92, 140), dark)
    c.paint(r.polygon(c, [(70, 104), (98, 104), (92, 114), (76, 114)]), dark)
    c.paint(r.ellipse(c, 118, 138, 10, 8), dark)
    c.paint(r.polygon(c, [(36, 196), (60, 170), (60, 196)]), dark)
    c.paint(r.box(c, 56, 184, 210, 192), dark)
    for x, rr in ((80, 12), (112, 12), (144, 12), (186, 8)):
        c.paint(r.circle(c, x, 194, rr), (170, 40, 50))
        c.paint(r.circle(c, x, 194, rr * 0.4), dark)
        for k in range(6):
            a = k * math.pi / 3
            c.paint(r.segment(c, x, 194, x + rr * 0.9 * math.cos(a), 194 + rr * 0.9 * math.sin(a), 0.9), dark)
    c.paint(r.segment(c, 80, 194, 144, 194, 2), (200, 200, 190))
    c.paint(r.circle(c, 62, 152, 5), (255, 230, 150))
    c.glow(r.circle(c, 62, 152, 5), (255, 230, 150), 16, 0.6)
    for i, (x, y, rr) in enumerate(((84, 92, 10), (98, 76, 14), (122, 60, 18), (152, 46, 22), (190, 36, 24), (230, 30, 26))):
        c.paint(r.circle(c, x, y, rr), (250, 240, 230), 0.85 - i * 0.1)
    return c.result()


def harbour():
    c = Canvas()
    c.rgb = r.sky(c, [(0, (10, 14, 40)), (1, (40, 40, 90))], bottom=140, n=8)
    r.stars(c, 70, 14, region=lambda x, y: y < 110)
    c.paint(r.circle(c, 200, 40, 12), (240, 240, 210))
    c.paint(r.ridge(c, [(0, 120), (60, 110), (120, 124), (180, 108), (256, 118)]), (24, 26, 56))
    for x, w, h in ((10, 30, 36), (44, 24, 46), (70, 34, 30), (150, 28, 40), (182, 36, 34), (222, 30, 44)):
        c.paint(r.box(c, x, 140 - h, x + w, 141), (40, 34, 60))
        c.paint(r.polygon(c, [(x - 2, 140 - h), (x + w / 2, 140 - h - 12), (x + w + 2, 140 - h)]), (60, 36, 56))
        c.paint(r.box(c, x + 6, 140 - h + 8, x + 12, 140 - h + 16), (250, 200, 110))
    water = r.below(c, 140)
    c.paint(water, r.sky(c, [(0, (30, 36, 80)), (1, (10, 12, 34))], top=140, n=6))
    for i in range(18):
        y = 146 + i * 6
        x = (i * 47) % 220
        c.paint(r.box(c, x, y, x + 30, y + 1.2), (250, 190, 100), 0.35)
    for bx, by, col in ((70, 190, (160, 70, 60)), (160, 170, (60, 110, 140)), (210, 214, (170, 140, 60))):
        hull = r.polygon(c, [(bx - 34, by), (bx + 34, by), (bx + 24, by + 14), (bx - 24, by + 14)])
        c.paint(hull, col)
        c.paint(r.box(c, bx - 34, by - 2, bx + 34, by + 1), (230, 220, 200))
        c.paint(r.segment(c, bx, by, bx, by - 56, 1.2), (200, 190, 170))
        c.paint(r.polygon(c, [(bx + 2, by - 52), (bx + 28, by - 6), (bx + 2, by - 6)]), (230, 220, 190), 0.9)
        c.paint(r.segment(c, bx - 20, by - 10, bx, by - 40, 0.6), (200, 190, 170))
        lx, ly = bx - 20, by - 12
        c.glow(r.circle(c, lx, ly, 2.5), (255, 200, 90), 18, 0.7)
        c.paint(r.circle(c, lx, ly, 2.5), (255, 230, 150))
        c.paint(r.box(c, lx - 1, ly + 14, lx + 1, ly + 40), (255, 200, 100), 0.35)
    for x in range(0, 256, 46):
        c.paint(r.box(c, x + 10, 120, x + 14, 150), (50, 40, 50))
        c.glow(r.circle(c, x + 12, 118, 3), (255, 210, 120), 14, 0.8)
        c.paint(r.circle(c, x + 12, 118, 3), (255, 236, 170))
    return c.result()


def volcano():
    c = Canvas()
    c.rgb = r.sky(c, [(0, (6, 10, 30)), (1, (30, 30, 70))], bottom=200, n=8)
    r.stars(c, 120, 15, region=lambda x, y: y < 170)
    for k, (col, off) in enumerate((((60, 240, 150), 0), ((200, 90, 220), 30), ((80, 220, 200), 60))):
        curve = 50 + off + 22 * np.sin(c.x / 30 + k) + 10 * np.sin(c.x / 11 + 2 * k)
        streak = 0.5 + 0.5 * np.sin(c.x / 3.1 + k * 2 + np.sin(c.x / 17) * 3)
        a = np.clip(1 - (curve - c.y) / 60, 0, 1) * (c.y < curve) * (0.35 + 0.45 * streak) * 0.8
        a = np.floor(a * 5) / 5
        c.rgb = c.rgb * (1 - a[..., None]) + np.array(col, float) * a[..., None]
    cone = r.polygon(c, [(20, 256), (104, 120), (152, 120), (236, 256)])
    c.paint(cone, r.sky(c, [(0, (60, 36, 40)), (1, (30, 20, 26))], top=120, bottom=256, n=6))
    c.paint(r.ellipse(c, 128, 121, 24, 5), (255, 140, 50))
    c.glow(r.ellipse(c, 128, 121, 24, 5), (255, 110, 40), 30, 0.6)
    lava = r.polyline(c, [(120, 124), (112, 150), (118, 176), (104, 210), (96, 256)], 3)
    c.paint(lava, (255, 120, 40))
    c.paint(r.polyline(c, [(138, 124), (146, 160), (140, 196), (158, 240)], 2.2), (250, 90, 40))
    for i, (x, y, rr) in enumerate(((128, 100, 14), (138, 76, 20), (124, 50, 24), (146, 24, 30))):
        c.paint(r.circle(c, x, y, rr), (70, 50, 60), 0.8 - i * 0.15)
    c.paint(r.ridge(c, [(0, 236), (60, 226), (130, 240), (200, 230), (256, 240)]), (14, 12, 20))
    return c.result()


def sunflowers():
    c = Canvas()
    c.rgb = r.sky(c, [(0, (60, 140, 230)), (1, (180, 220, 250))], bottom=130, n=8)
    c.paint(r.ridge(c, [(0, 130), (90, 118), (180, 132), (256, 120)]), (90, 150, 90))
    c.paint(r.below(c, 136), (60, 120, 50))
    rng = np.random.default_rng(16)
    flowers = []
    for row, (y, size) in enumerate(((140, 6), (152, 9), (170, 13), (196, 19), (232, 27))):
        step = size * 2.6
        x = rng.uniform(0, step)
        while x < 256 + size:
            flowers.append((x + rng.uniform(-3, 3), y + rng.uniform(-3, 3), size))
            x += step
    for x, y, s in flowers:
        c.paint(r.segment(c, x, y, x + 1, y + s * 4, s * 0.12 + 0.5), (50, 110, 40))
        c.paint(r.ellipse(c, x + s * 0.6, y + s * 1.8, s * 0.5, s * 0.22), (70, 140, 50))
        petals = r.star_pts(x, y, s, s * 0.55, 12)
        c.paint(r.polygon(c, petals), (250, 200, 40))
        c.paint(r.polygon(c, r.star_pts(x, y, s * 0.75, s * 0.5, 12, start=-75)), (250, 170, 30))
        c.paint(r.circle(c, x, y, s * 0.42), (110, 60, 30))
        c.paint(r.circle(c, x - s * 0.1, y - s * 0.1, s * 0.2), (150, 90, 40), 0.6)
    return c.result()


def diver_helmet():
    c = Canvas()
    c.rgb = r.ramp([(0, (20, 90, 100)), (1, (6, 30, 44))], r.bands(np.hypot(c.x - 128, c.y - 90) / 200, 8))
    for i in range(9):
        c.paint(r.ring(r.circle(c, 40 + (i * 67) % 190, 30 + (i * 43) % 110, 2 + i % 3), 1), (200, 250, 250), 0.5)
    cx, cy = 128, 118
    c.paint(r.box(c, 58, 176, 198, 230, 12), (190, 130, 60))
    c.paint(r.box(c, 58, 176, 198, 184, 4), (230, 180, 100))
    for x in range(70, 196, 18):
        c.paint(r.circle(c, x, 206, 3), (240, 210, 140))
    helmet = r.circle(c, cx, cy, 66)
    shade = r.ramp([(0, (250, 210, 120)), (0.5, (210, 150, 60)), (1, (120, 70, 30))], r.bands(np.hypot(c.x - (cx - 30), c.y - (cy - 30)) / 130, 7))
    c.paint(helmet, shade)
    for px, py, pr in ((cx, cy + 4, 28), (cx - 50, cy + 8, 12), (cx + 50, cy + 8, 12), (cx, cy - 50, 10)):
        c.paint(r.circle(c, px, py, pr + 6), (150, 100, 40))
        c.paint(r.circle(c, px, py, pr + 3), (230, 190, 110))
        c.paint(r.circle(c, px, py, pr), (30, 60, 70))
        c.paint(r.ellipse(c, px - pr * 0.35, py - pr * 0.35, pr * 0.35, pr * 0.22), (180, 240, 240), 0.5)
    for k in range(-1, 2):
        c.paint(r.segment(c, cx - 28, cy + 4 + k * 10, cx + 28, cy + 4 + k * 10, 1.4), (120, 80, 30))
    for a in range(0, 360, 30):
        x = cx + 34 * math.cos(math.radians(a))
        y = cy + 4 + 34 * math.sin(math.radians(a))
        c.paint(r.circle(c, x, y, 2.2), (250, 220, 150))
    c.paint(r.box(c, 176, 60, 196, 74, 3), (150, 100, 40))
    return c.result()


def rainy_tram():
    c = Canvas()
    c.rgb = r.sky(c, [(0, (60, 70, 100)), (1, (120, 130, 150))], bottom=170, n=7)
    for x, w, h in ((0, 50, 120), (46, 40, 90), (82, 56, 130), (136, 44, 100), (176, 80, 140)):
        c.paint(r.box(c, x, 170 - h, x + w, 171), (70, 70, 96))
        for wy in range(int(180 - h), 160, 14):
            for wx in range(x + 6, x + w - 6, 12):
                c.paint(r.box(c, wx, wy, wx + 5, wy + 7), (230, 200, 130) if (wx + wy) % 3 else (90, 90, 120))
    c.paint(r.below(c, 170), r.sky(c, [(0, (70, 70, 90)), (1, (40, 40, 56))], top=170, n=5))
    c.paint(r.segment(c, 0, 40, 256, 30, 0.8), (30, 30, 40))
    c.paint(r.polyline(c, [(110, 96), (122, 70), (136, 36)], 1.0), (30, 30, 40))
    body = r.box(c, 46, 96, 206, 186, 10)
    c.paint(body, (220, 170, 60))
    c.paint(r.box(c, 46, 150, 206, 186, 6), (180, 60, 50))
    for x in range(56, 196, 26):
        c.paint(r.box(c, x, 106, x + 20, 138, 2), (255, 230, 160))
        c.paint(r.box(c, x, 106, x + 20, 110), (255, 250, 220))
    c.paint(r.box(c, 90, 90, 160, 98, 2), (60, 50, 60))
    c.paint(r.circle(c, 200, 164, 4), (255, 250, 210))
    for x in (76, 176):
        c.paint(r.circle(c, x, 188, 8), (30, 30, 40))
    refl = r.box(c, 46, 192, 206, 240)
    c.paint(refl, (220, 170, 60), 0.25)
    for x in range(56, 196, 26):
        c.paint(r.box(c, x + 2, 196, x + 18, 212), (255, 230, 160), 0.25)
    rng = np.random.default_rng(18)
    for _ in range(160):
        x, y = rng.uniform(0, 256), rng.uniform(0, 256)
        c.paint(r.segment(c, x, y, x - 3, y + 10, 0.35), (210, 220, 240), 0.5)
    return c.result()


def dunes():
    c = Canvas()
    c.rgb = r.sky(c, [(0, (20, 20, 60)), (0.7, (70, 50, 110)), (1, (150, 90, 120))], bottom=150, n=9)
    r.stars(c, 110, 19, region=lambda x, y: y < 140)
    c.glow(r.circle(c, 170, 70, 30), (250, 240, 210), 30, 0.3)
    c.paint(r.circle(c, 170, 70, 30), (250, 240, 215))
    c.paint(r.circle(c, 160, 62, 6), (220, 210, 190), 0.6)
    c.paint(r.circle(c, 180, 80, 4), (220, 210, 190), 0.6)
    layers = [
        ([(0, 150), (60, 130), (120, 152), (180, 134), (256, 150)], (150, 90, 100)),
        ([(0, 178), (50, 170), (110, 150), (170, 176), (256, 160)], (190, 120, 100)),
        ([(0, 196), (80, 174), (150, 200), (256, 182)], (220, 150, 100)),
        ([(0, 236), (60, 206), (140, 226), (200, 210), (256, 226)], (240, 180, 120)),
    ]
    for pts, col in layers:
        c.paint(r.ridge(c, pts), col)
        crest = r.ridge(c, pts)
        c.paint(r.inter(crest, -crest - 5, r.ridge(c, [(x + 14, y + 6) for x, y in pts]) * -1), tuple(v * 0.75 for v in col))
    for i in range(4):
        x = 40 + i * 14
        c.paint(r.ellipse(c, x, 200 - i * 2, 4, 5), (80, 50, 60))
        c.paint(r.segment(c, x, 204 - i * 2, x, 214 - i * 2, 1.4), (80, 50, 60))
    return c.result()


def tree_house():
    c = Canvas()
    c.rgb = r.sky(c, [(0, (250, 200, 150)), (1, (250, 240, 200))], bottom=200, n=8)
    c.paint(r.below(c, 224), (110, 150, 70))
    trunk = r.polygon(c, [(104, 256), (116, 120), (142, 120), (158, 256)])
    c.paint(trunk, (110, 70, 50))
    c.paint(r.polyline(c, [(140, 140), (176, 110), (200, 104)], 5), (110, 70, 50))
    c.paint(r.polyline(c, [(118, 150), (84, 120), (66, 116)], 5), (110, 70, 50))
    foliage = [(128, 70, 60), (70, 96, 36), (190, 90, 40), (100, 40, 36), (160, 36, 38), (128, 110, 40)]
    for k, (x, y, rr) in enumerate(foliage):
        c.paint(r.circle(c, x, y, rr), (60 + k * 8, 130 + k * 6, 60))
    for k, (x, y, rr) in enumerate(foliage):
        c.paint(r.circle(c, x - rr * 0.3, y - rr * 0.3, rr * 0.5), (120, 180, 80), 0.5)
    c.paint(r.box(c, 86, 124, 176, 130), (90, 60, 40))
    c.paint(r.box(c, 96, 92, 166, 124), (190, 120, 70))
    c.paint(r.polygon(c, [(88, 94), (131, 64), (174, 94)]), (170, 60, 50))
    c.paint(r.box(c, 106, 100, 122, 116, 2), (255, 230, 150))
    c.paint(r.box(c, 140, 102, 156, 124), (120, 70, 50))
    for y in range(132, 224, 10):
        c.paint(r.segment(c, 182, y, 196, y, 1.2), (150, 110, 70))
    c.paint(r.segment(c, 182, 128, 182, 224, 1.2), (150, 110, 70))
    c.paint(r.segment(c, 196, 128, 196, 224, 1.2), (150, 110, 70))
    c.paint(r.segment(c, 66, 118, 60, 170, 0.6), (80, 60, 40))
    c.paint(r.box(c, 52, 170, 68, 174, 1), (150, 110, 70))
    return c.result()


def kites():
    c = Canvas()
    c.rgb = r.sky(c, [(0, (40, 150, 230)), (1, (200, 236, 250))], bottom=200, n=9)
    c.paint(r.ridge(c, [(0, 214), (100, 196), (190, 214), (256, 204)]), (90, 170, 80))
    c.paint(r.ridge(c, [(0, 240), (120, 226), (256, 238)]), (60, 140, 60))
    kites = [(60, 60, 20, 0, (250, 90, 80)), (150, 40, 16, 10, (250, 200, 60)), (210, 90, 18, -12, (120, 90, 220)),
             (100, 120, 14, 6, (60, 200, 160)), (180, 150, 12, -8, (250, 140, 40))]
    for x, y, s, tilt, col in kites:
        pts = r.rotate_pts([(x, y - s * 1.3), (x + s, y), (x, y + s * 1.6), (x - s, y)], x, y, tilt)
        c.paint(r.polygon(c, pts), col)
        c.paint(r.polygon(c, [pts[0], pts[1], (x, y)]), (255, 255, 255), 0.25)
        c.paint(r.polygon(c, [pts[2], pts[3], (x, y)]), (0, 0, 0), 0.15)
        c.paint(r.segment(c, pts[0][0], pts[0][1], pts[2][0], pts[2][1], 0.5), (60, 40, 40), 0.6)
        tail = [(pts[2][0] + 3 * math.sin(t * 1.5), pts[2][1] + t * 5) for t in range(8)]
        c.paint(r.polyline(c, tail, 0.6), (60, 40, 40))
        for k in range(1, 8, 2):
            c.paint(r.circle(c, tail[k][0], tail[k][1], 1.8), col)
        c.paint(r.segment(c, pts[2][0], pts[2][1], 128 + (x - 128) * 0.2, 230, 0.4), (250, 250, 250), 0.7)
    for x in (118, 130, 142):
        c.paint(r.circle(c, x, 222, 3), (60, 50, 70))
        c.paint(r.box(c, x - 2, 224, x + 2, 234, 1), (60, 50, 70))
    return c.result()


def satellite():
    c = Canvas()
    c.rgb[:] = (4, 4, 14)
    r.stars(c, 180, 22)
    planet = r.circle(c, 128, 470, 290)
    c.glow(planet, (90, 170, 250), 22, 0.7)
    t = r.value_noise(c, 40, 3)
    land = t > 0.56
    col = np.where(land[..., None], np.array([70, 150, 90], float), np.array([30, 80, 170], float))
    clouds = r.value_noise(c, 20, 8) > 0.62
    col = np.where(clouds[..., None], np.array([230, 240, 250], float), col)
    c.paint(planet, col)
    dark = np.clip((c.x - 40) / 300, 0, 0.6)
    c.rgb = np.where((planet < 0)[..., None], c.rgb * (1 - dark[..., None]), c.rgb)
    sx, sy = 128, 96
    body = r.rotate_pts([(sx - 14, sy - 18), (sx + 14, sy - 18), (sx + 14, sy + 18), (sx - 14, sy + 18)], sx, sy, -20)
    for side in (-1, 1):
        panel = r.rotate_pts([(sx + side * 20, sy - 10), (sx + side * 86, sy - 10), (sx + side * 86, sy + 10), (sx + side * 20, sy + 10)], sx, sy, -20)
        c.paint(r.polygon(c, panel), (40, 60, 140))
        for k in range(1, 6):
            a = r.rotate_pts([(sx + side * (20 + k * 11), sy - 10), (sx + side * (20 + k * 11), sy + 10)], sx, sy, -20)
            c.paint(r.segment(c, *a[0], *a[1], 0.5), (150, 180, 230))
        arm = r.rotate_pts([(sx + side * 12, sy), (sx + side * 22, sy)], sx, sy, -20)
        c.paint(r.segment(c, *arm[0], *arm[1], 1.5), (200, 200, 210))
    c.paint(r.polygon(c, body), (230, 200, 110))
    c.paint(r.polygon(c, body[1:3] + [(sx, sy)]), (180, 150, 70))
    dish = r.rotate_pts([(sx, sy - 18), (sx, sy - 32)], sx, sy, -20)
    c.paint(r.segment(c, *dish[0], *dish[1], 1.2), (220, 220, 230))
    c.paint(r.ellipse(c, dish[1][0], dish[1][1], 10, 4), (240, 240, 250))
    c.paint(r.circle(c, sx + 4, sy + 4, 2), (250, 120, 90))
    return c.result()


PICTURES = [
    ("PIC11", orrery), ("PIC12", greenhouse), ("PIC13", locomotive), ("PIC14", harbour),
    ("PIC15", volcano), ("PIC16", sunflowers), ("PIC17", diver_helmet), ("PIC18", rainy_tram),
    ("PIC19", dunes), ("PIC20", tree_house), ("PIC21", kites), ("PIC22", satellite),
]
