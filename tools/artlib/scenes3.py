"""General pictures 23 to 35."""
import math

import numpy as np

from artlib import raster as r
from artlib.raster import Canvas


def workshop():
    c = Canvas()
    c.rgb = r.sky(c, [(0, (60, 70, 80)), (1, (100, 110, 110))], bottom=170, n=6)
    for y in range(12, 170, 14):
        for x in range(12, 256, 14):
            c.paint(r.circle(c, x, y, 1.4), (40, 46, 54))
    tools = (200, 205, 210)
    c.paint(r.segment(c, 30, 30, 30, 100, 2.5), (170, 90, 50))
    c.paint(r.box(c, 20, 22, 40, 34, 2), tools)
    c.paint(r.segment(c, 58, 30, 58, 96, 2), tools)
    c.paint(r.ring(r.circle(c, 58, 26, 7), 3), tools)
    c.paint(r.segment(c, 80, 26, 80, 70, 1.4), tools)
    c.paint(r.box(c, 76, 70, 84, 100, 3), (220, 170, 50))
    c.paint(r.ring(r.circle(c, 206, 60, 26), 3), (200, 150, 60))
    for k in range(10):
        a = k * math.pi / 5
        c.paint(r.box(c, 206 + 28 * math.cos(a) - 3, 60 + 28 * math.sin(a) - 3, 206 + 28 * math.cos(a) + 3, 60 + 28 * math.sin(a) + 3, 1), (200, 150, 60))
    c.paint(r.circle(c, 206, 60, 6), (200, 150, 60))
    c.paint(r.polygon(c, [(110, 20), (150, 20), (140, 34), (120, 34)]), (70, 160, 150))
    c.paint(r.segment(c, 130, 34, 134, 110, 1.2), (30, 30, 36))
    c.paint(r.polygon(c, [(118, 110), (150, 110), (142, 124), (126, 124)]), (70, 160, 150))
    c.glow(r.box(c, 110, 124, 160, 180), (255, 230, 160), 10, 0.35)
    c.paint(r.polygon(c, [(126, 124), (142, 124), (190, 176), (80, 176)]), (255, 240, 190), 0.25)
    c.paint(r.box(c, 0, 170, 256, 184), (150, 100, 60))
    c.paint(r.box(c, 0, 184, 256, 256), (110, 70, 44))
    c.paint(r.box(c, 20, 190, 36, 256), (80, 50, 30))
    c.paint(r.box(c, 220, 190, 236, 256), (80, 50, 30))
    # The robot's spare head on the bench.
    head = r.inter(r.ellipse(c, 120, 170, 36, 30), r.above(c, 170))
    c.paint(head, (236, 130, 52))
    c.paint(r.circle(c, 110, 154, 8), (40, 30, 40))
    c.paint(r.circle(c, 110, 154, 4.5), (120, 230, 250))
    c.paint(r.box(c, 84, 166, 156, 171, 1), (60, 40, 40))
    c.paint(r.segment(c, 170, 170, 200, 156, 1.2), (220, 60, 60))
    c.paint(r.segment(c, 170, 170, 196, 150, 1.2), (60, 120, 220))
    c.paint(r.box(c, 180, 158, 210, 170, 2), (60, 70, 80))
    for x in (188, 196, 204):
        c.paint(r.circle(c, x, 164, 1.5), (120, 250, 140))
    return c.result()


def chess():
    c = Canvas()
    c.rgb = r.sky(c, [(0, (40, 30, 40)), (1, (90, 60, 50))], bottom=110, n=6)
    def proj(u, v):
        z = 1.0 + v * 1.8
        return 128 + (u - 0.5) * 300 / z, 250 - (1 - 1 / z) * 250 * 0.78
    for i in range(8):
        for j in range(8):
            quad = [proj(i / 8, j / 8), proj((i + 1) / 8, j / 8), proj((i + 1) / 8, (j + 1) / 8), proj(i / 8, (j + 1) / 8)]
            col = (236, 220, 190) if (i + j) % 2 == 0 else (120, 70, 50)
            c.paint(r.polygon(c, quad), col)
    pieces = [(2.5, 1.5, "pawn", 1), (5.5, 2.5, "king", 0), (3.5, 4.5, "rook", 1), (1.5, 5.5, "pawn", 0),
              (6.5, 5.5, "queen", 1), (4.5, 1.5, "pawn", 0), (2.5, 3.5, "knight", 0)]
    pieces.sort(key=lambda p: -p[1])
    for u, v, kind, white in pieces:
        x, y = proj(u / 8, v / 8)
        s = 1.0 / (1.0 + v / 8 * 1.8) * 1.3
        col = (245, 240, 230) if white else (40, 34, 40)
        edge = (150, 140, 130) if white else (90, 80, 90)
        c.paint(r.ellipse(c, x, y, 13 * s, 4 * s), edge)
        c.paint(r.box(c, x - 11 * s, y - 8 * s, x + 11 * s, y, 2 * s), col)
        if kind == "pawn":
            c.paint(r.polygon(c, [(x - 7 * s, y - 8 * s), (x + 7 * s, y - 8 * s), (x + 3 * s, y - 24 * s), (x - 3 * s, y - 24 * s)]), col)
            c.paint(r.circle(c, x, y - 28 * s, 7 * s), col)
        elif kind == "rook":
            c.paint(r.box(c, x - 8 * s, y - 34 * s, x + 8 * s, y - 8 * s), col)
            for k in (-1, 0, 1):
                c.paint(r.box(c, x + k * 7 * s - 3 * s, y - 42 * s, x + k * 7 * s + 3 * s, y - 32 * s), col)
        elif kind == "knight":
            c.paint(r.polygon(c, [(x - 9 * s, y - 8 * s), (x + 9 * s, y - 8 * s), (x + 7 * s, y - 30 * s), (x - 2 * s, y - 44 * s),
                                   (x - 14 * s, y - 32 * s), (x - 12 * s, y - 26 * s), (x - 2 * s, y - 28 * s)]), col)
        else:
            c.paint(r.polygon(c, [(x - 9 * s, y - 8 * s), (x + 9 * s, y - 8 * s), (x + 4 * s, y - 40 * s), (x - 4 * s, y - 40 * s)]), col)
            c.paint(r.ellipse(c, x, y - 42 * s, 8 * s, 4 * s), col)
            if kind == "king":
                c.paint(r.box(c, x - 1.5 * s, y - 58 * s, x + 1.5 * s, y - 44 * s), col)
                c.paint(r.box(c, x - 6 * s, y - 54 * s, x + 6 * s, y - 51 * s), col)
            else:
                c.paint(r.polygon(c, r.star_pts(x, y - 50 * s, 8 * s, 4 * s, 5)), col)
        c.paint(r.segment(c, x - 6 * s, y - 10 * s, x - 4 * s, y - 30 * s, 1.2 * s), (255, 255, 255), 0.25)
    return c.result()


def carousel():
    c = Canvas()
    c.rgb = r.sky(c, [(0, (16, 10, 40)), (1, (60, 30, 80))], n=8)
    r.stars(c, 60, 25, region=lambda x, y: y < 80)
    c.paint(r.ellipse(c, 128, 222, 120, 22), (90, 40, 70))
    c.paint(r.ellipse(c, 128, 214, 116, 20), (200, 120, 150))
    roof = r.polygon(c, [(20, 96), (128, 40), (236, 96)])
    c.paint(roof, (230, 80, 90))
    for k in range(6):
        x0 = 20 + k * 36
        c.paint(r.polygon(c, [(128, 40), (x0, 96), (x0 + 18, 96)]), (250, 230, 200))
    c.paint(r.box(c, 14, 94, 242, 108, 2), (240, 200, 90))
    for k in range(12):
        x = 22 + k * 19
        c.paint(r.circle(c, x, 112, 5), (240, 200, 90))
        c.glow(r.circle(c, x, 101, 1.6), (255, 240, 170), 6, 0.9)
        c.paint(r.circle(c, x, 101, 1.6), (255, 250, 220))
    c.paint(r.segment(c, 128, 40, 128, 24, 1.2), (240, 200, 90))
    c.paint(r.circle(c, 128, 22, 3), (255, 230, 150))
    c.paint(r.box(c, 112, 108, 144, 214), (150, 60, 80))
    for x, y, col in ((56, 150, (250, 250, 240)), (128, 158, (240, 200, 120)), (200, 146, (180, 220, 250))):
        c.paint(r.segment(c, x, 108, x, 214, 1.6), (240, 210, 120))
        body = r.ellipse(c, x, y, 22, 10)
        neck = r.polygon(c, [(x + 12, y - 4), (x + 22, y - 24), (x + 30, y - 22), (x + 22, y + 2)])
        headd = r.ellipse(c, x + 28, y - 22, 8, 5)
        legs = r.union(r.segment(c, x - 14, y + 6, x - 20, y + 24, 2.5), r.segment(c, x + 12, y + 6, x + 20, y + 22, 2.5))
        tail = r.segment(c, x - 22, y - 2, x - 30, y + 12, 2)
        c.paint(r.union(body, neck, headd, legs, tail), col)
        c.paint(r.ellipse(c, x - 2, y - 8, 8, 4), (200, 60, 90))
    return c.result()


def canyon_falls():
    c = Canvas()
    c.rgb = r.sky(c, [(0, (120, 180, 230)), (1, (230, 220, 200))], bottom=120, n=7)
    back = r.ridge(c, [(0, 60), (60, 50), (100, 70), (156, 70), (200, 44), (256, 56)])
    c.paint(back, (170, 90, 70))
    for k, (pts, col) in enumerate((([(0, 40), (40, 60), (80, 100), (96, 256), (0, 256)], (200, 100, 70)),
                                    ([(256, 30), (214, 64), (170, 110), (158, 256), (256, 256)], (180, 80, 60)))):
        c.paint(r.polygon(c, pts), col)
        for y in range(60, 256, 22):
            c.paint(r.inter(r.polygon(c, pts), r.box(c, 0, y, 256, y + 3)), (150, 60, 50), 0.6)
    falls = r.box(c, 104, 70, 150, 230)
    streak = 0.6 + 0.4 * np.sin(c.x * 1.3) * np.sin(c.x * 0.37)
    c.paint(falls, r.lerp((160, 210, 240), (250, 252, 255), np.clip(streak, 0, 1)))
    c.paint(r.box(c, 100, 66, 154, 74, 3), (250, 252, 255))
    c.paint(r.below(c, 226), (60, 120, 150))
    for i in range(10):
        c.paint(r.circle(c, 100 + i * 6, 226 + (i % 3) * 3, 10 + (i % 4) * 3), (240, 248, 255), 0.55)
    for i in range(6):
        c.paint(r.box(c, 70 + i * 20, 240 + (i % 2) * 6, 90 + i * 20, 241.5 + (i % 2) * 6), (200, 230, 240), 0.6)
    c.paint(r.ring(r.circle(c, 128, 240, 60), 2), (250, 120, 120), 0.18)
    c.paint(r.ring(r.circle(c, 128, 240, 56), 2), (250, 230, 120), 0.18)
    c.paint(r.ring(r.circle(c, 128, 240, 52), 2), (120, 200, 250), 0.18)
    return c.result()


def autumn_path():
    c = Canvas()
    c.rgb = r.sky(c, [(0, (250, 220, 160)), (1, (240, 170, 110))], bottom=150, n=7)
    rng = np.random.default_rng(27)
    c.paint(r.below(c, 150), (190, 110, 60))
    c.paint(r.polygon(c, [(118, 150), (138, 150), (210, 256), (60, 256)]), (230, 190, 130))
    for depth, (n, size) in enumerate(((9, 0.5), (7, 0.75), (5, 1.1))):
        for k in range(n):
            side = -1 if k % 2 == 0 else 1
            x = 128 + side * (30 + depth * 35 + rng.uniform(0, 40)) * (1 + depth * 0.3)
            base = 150 + depth * 40 + rng.uniform(0, 10)
            w = 6 * size
            c.paint(r.box(c, x - w, base - 160 * size, x + w, base), (80 - depth * 10, 50, 40))
            col = [(240, 140, 50), (220, 90, 40), (250, 190, 70), (190, 70, 50)][(k + depth) % 4]
            for j in range(4):
                c.paint(r.circle(c, x + rng.uniform(-24, 24) * size, base - 160 * size + rng.uniform(-20, 30) * size, (26 + rng.uniform(0, 12)) * size), col)
    for _ in range(70):
        x, y = rng.uniform(0, 256), rng.uniform(150, 256)
        col = [(240, 140, 50), (220, 90, 40), (250, 190, 70)][int(rng.integers(0, 3))]
        c.paint(r.ellipse(c, x, y, 3, 1.6), col, 0.9)
    for _ in range(12):
        x, y = rng.uniform(0, 256), rng.uniform(20, 150)
        c.paint(r.ellipse(c, x, y, 2.4, 1.4), (240, 130, 50))
    return c.result()


def ice_cave():
    c = Canvas()
    c.rgb[:] = (10, 40, 80)
    c.paint(r.ellipse(c, 128, 150, 70, 60), (230, 250, 255))
    c.glow(r.ellipse(c, 128, 150, 70, 60), (180, 240, 255), 40, 0.5)
    c.paint(r.ridge(c, [(58, 190), (100, 170), (150, 180), (200, 168)]), (190, 220, 240), 0.6)
    rng = np.random.default_rng(28)
    shades = [(20, 70, 130), (40, 110, 170), (70, 150, 200), (110, 190, 230), (30, 90, 150)]
    for k in range(40):
        a = k / 40 * 2 * math.pi
        x0 = 128 + 90 * math.cos(a)
        y0 = 150 + 80 * math.sin(a)
        x1 = 128 + 200 * math.cos(a + 0.1)
        y1 = 150 + 200 * math.sin(a + 0.1)
        x2 = 128 + 200 * math.cos(a + 0.25)
        y2 = 150 + 200 * math.sin(a + 0.25)
        c.paint(r.polygon(c, [(x0, y0), (x1, y1), (x2, y2)]), shades[k % 5])
    for k in range(9):
        x = 70 + k * 14 + rng.uniform(-3, 3)
        ln = 20 + rng.uniform(0, 30)
        c.paint(r.polygon(c, [(x - 5, 80), (x + 5, 80), (x, 80 + ln)]), (170, 220, 250))
    c.paint(r.polygon(c, [(0, 256), (0, 220), (80, 200), (128, 210), (190, 198), (256, 222), (256, 256)]), (60, 130, 190))
    c.paint(r.polygon(c, [(0, 256), (0, 236), (90, 224), (200, 230), (256, 240), (256, 256)]), (120, 180, 220))
    c.paint(r.ellipse(c, 128, 200, 5, 9), (30, 40, 70))
    c.paint(r.circle(c, 128, 186, 4), (30, 40, 70))
    return c.result()


def sailboat():
    c = Canvas()
    c.rgb = r.sky(c, [(0, (60, 30, 90)), (0.5, (220, 90, 90)), (1, (255, 200, 110))], bottom=160, n=10)
    sun = r.circle(c, 128, 150, 40)
    c.paint(sun, (255, 226, 140))
    for k, y in enumerate(range(120, 160, 8)):
        c.paint(r.inter(sun, r.box(c, 0, y, 256, y + 2 + k * 0.6)), r.sky(c, [(0, (230, 110, 100)), (1, (240, 140, 100))], top=110, bottom=160))
    sea = r.below(c, 160)
    c.paint(sea, r.sky(c, [(0, (200, 90, 90)), (1, (50, 20, 60))], top=160, n=7))
    for i, y in enumerate(range(164, 256, 6)):
        w = 40 - i * 1.5
        c.paint(r.box(c, 128 - w, y, 128 + w, y + 1.6), (255, 210, 130), 0.6)
    dark = (40, 16, 40)
    c.paint(r.polygon(c, [(70, 176), (170, 176), (156, 188), (80, 188)]), dark)
    c.paint(r.segment(c, 112, 176, 112, 62, 1.5), dark)
    c.paint(r.polygon(c, [(115, 66), (168, 170), (115, 170)]), dark)
    c.paint(r.polygon(c, [(109, 76), (72, 170), (109, 170)]), dark)
    for x, y in ((40, 60), (56, 50), (200, 80)):
        c.paint(r.polyline(c, [(x - 6, y), (x, y - 3), (x + 6, y)], 0.8), dark)
    return c.result()


def stilt_city():
    c = Canvas()
    c.rgb = r.sky(c, [(0, (150, 210, 230)), (1, (250, 230, 200))], bottom=150, n=8)
    c.paint(r.circle(c, 200, 60, 16), (255, 250, 220))
    water = r.below(c, 170)
    c.paint(water, r.sky(c, [(0, (90, 180, 190)), (1, (40, 110, 140))], top=170, n=6))
    houses = [(18, 120, 36, 30, (240, 150, 120)), (62, 100, 34, 40, (250, 210, 120)), (104, 116, 40, 30, (140, 200, 180)),
              (152, 94, 32, 44, (230, 120, 140)), (192, 112, 42, 34, (170, 160, 220))]
    for x, y, w, h, col in houses:
        for sx in (x + 4, x + w - 4, x + w / 2):
            c.paint(r.box(c, sx - 1.5, y + h, sx + 1.5, 186), (90, 60, 50))
            c.paint(r.box(c, sx - 1.5, 190, sx + 1.5, 200), (90, 60, 50), 0.35)
        c.paint(r.box(c, x, y, x + w, y + h), col)
        c.paint(r.polygon(c, [(x - 4, y), (x + w / 2, y - 16), (x + w + 4, y)]), (160, 80, 70))
        c.paint(r.box(c, x + 6, y + 8, x + 14, y + 18, 1), (60, 80, 110))
        c.paint(r.box(c, x + w - 14, y + 12, x + w - 6, y + h), (110, 70, 60))
        c.paint(r.box(c, x, 186 + (y + h - 186) * -1 * 0, x + w, 186 + 0.01), col, 0)
        c.paint(r.box(c, x, 174 + (174 - y - h) * 0, x + w, 178), col, 0.0)
        c.paint(r.box(c, x + 2, 178 + (178 - (y + h)) * 0.0, x + w - 2, 178 + 0.5 * h), col, 0.25)
    for x0, x1 in ((54, 62), (96, 104), (144, 152), (184, 192)):
        c.paint(r.polyline(c, [(x0, 146), ((x0 + x1) / 2, 150), (x1, 146)], 1.0), (110, 70, 50))
    c.paint(r.box(c, 0, 164, 256, 167), (120, 80, 60))
    c.paint(r.polygon(c, [(60, 220), (110, 220), (100, 230), (70, 230)]), (120, 70, 50))
    c.paint(r.segment(c, 100, 222, 126, 206, 0.8), (90, 60, 40))
    for i in range(10):
        c.paint(r.box(c, (i * 53) % 230, 200 + i * 5, (i * 53) % 230 + 24, 201 + i * 5), (230, 250, 250), 0.5)
    return c.result()


def comet():
    c = Canvas()
    c.rgb = r.sky(c, [(0, (6, 10, 34)), (1, (40, 50, 100))], bottom=210, n=9)
    r.stars(c, 150, 31)
    hx, hy = 90, 70
    ang = math.atan2(-40, 150)
    for k in range(18):
        t = k / 17
        length = 190 * (1 - t * 0.3)
        spread = 0.18 * (1 - t)
        tail = r.polygon(c, [(hx, hy), (hx + length * math.cos(ang - spread), hy - length * math.sin(ang - spread) * -1),
                             (hx + length * math.cos(ang + spread), hy - length * math.sin(ang + spread) * -1)])
        c.paint(tail, (200, 230, 255), 0.05 + 0.02 * k)
    c.glow(r.circle(c, hx, hy, 5), (220, 240, 255), 20, 0.8)
    c.paint(r.circle(c, hx, hy, 5), (255, 255, 255))
    c.paint(r.ridge(c, [(0, 200), (50, 186), (120, 196), (190, 176), (256, 190)]), (30, 40, 70))
    c.paint(r.ridge(c, [(0, 228), (70, 214), (160, 230), (256, 216)]), (20, 24, 46))
    c.paint(r.box(c, 180, 196, 204, 214), (50, 40, 60))
    c.paint(r.polygon(c, [(176, 196), (192, 184), (208, 196)]), (70, 40, 60))
    c.paint(r.box(c, 186, 200, 192, 206), (255, 220, 130))
    return c.result()


def music_box():
    c = Canvas()
    c.rgb = r.ramp([(0, (250, 220, 230)), (1, (200, 160, 190))], r.bands(np.hypot(c.x - 128, c.y - 100) / 190, 7))
    c.paint(r.ellipse(c, 128, 232, 100, 12), (170, 120, 150), 0.6)
    c.paint(r.polygon(c, [(40, 150), (216, 150), (216, 226), (40, 226)]), (150, 70, 60))
    c.paint(r.polygon(c, [(40, 150), (216, 150), (196, 132), (60, 132)]), (190, 100, 80))
    c.paint(r.polygon(c, [(60, 132), (196, 132), (200, 50), (64, 50)]), (170, 84, 70))
    c.paint(r.polygon(c, [(70, 124), (188, 124), (191, 58), (73, 58)]), (240, 220, 200))
    c.paint(r.ellipse(c, 131, 90, 34, 20), (210, 180, 160))
    c.paint(r.box(c, 52, 156, 204, 220, 3), (120, 50, 46))
    for x in range(60, 200, 22):
        c.paint(r.polygon(c, r.star_pts(x + 10, 188, 6, 2.8, 4)), (240, 200, 110))
    c.paint(r.box(c, 216, 180, 232, 184), (220, 190, 110))
    c.paint(r.box(c, 228, 170, 234, 196, 2), (220, 190, 110))
    c.paint(r.ellipse(c, 128, 136, 30, 6), (220, 190, 110))
    c.paint(r.box(c, 126, 104, 130, 136), (220, 190, 110))
    c.paint(r.polygon(c, [(114, 116), (142, 116), (134, 94), (122, 94)]), (120, 200, 220))
    c.paint(r.circle(c, 128, 88, 7), (250, 220, 200))
    c.paint(r.segment(c, 122, 98, 108, 84, 2), (250, 220, 200))
    c.paint(r.segment(c, 134, 98, 148, 84, 2), (250, 220, 200))
    for k, (x, y) in enumerate(((176, 40), (196, 24), (78, 30))):
        c.paint(r.circle(c, x, y, 4), (120, 60, 90))
        c.paint(r.segment(c, x + 3.5, y, x + 3.5, y - 16, 0.9), (120, 60, 90))
        c.paint(r.segment(c, x + 3.5, y - 16, x + 9, y - 12, 0.9), (120, 60, 90))
    return c.result()


def fog_bridge():
    c = Canvas()
    c.rgb = r.sky(c, [(0, (190, 200, 210)), (1, (230, 230, 225))], n=8)
    def layer(shift, col, alpha):
        for tx in (60 + shift, 196 + shift):
            c.paint(r.box(c, tx - 7, 40, tx + 7, 200), col, alpha)
            c.paint(r.box(c, tx - 10, 60, tx + 10, 66), col, alpha)
            c.paint(r.box(c, tx - 10, 110, tx + 10, 116), col, alpha)
        xs = np.linspace(-20, 280, 60)
        for k in range(2):
            pts = []
            for x in xs:
                if x < 60 + shift:
                    y = 40 + (60 + shift - x) * 0.9
                elif x > 196 + shift:
                    y = 40 + (x - 196 - shift) * 0.9
                else:
                    u = (x - 60 - shift) / 136
                    y = 40 + 100 * 4 * u * (1 - u)
                pts.append((x, y + k * 3))
            c.paint(r.polyline(c, pts, 1.2), col, alpha)
        for x in range(70 + shift, 196 + shift, 9):
            u = (x - 60 - shift) / 136
            y = 40 + 100 * 4 * u * (1 - u)
            c.paint(r.segment(c, x, y, x, 158, 0.5), col, alpha)
        c.paint(r.box(c, -10, 156, 270, 164), col, alpha)
    layer(0, (78, 104, 112), 1.0)
    for k in range(5):
        y = 120 + k * 22
        band = r.box(c, -20, y, 276, y + 40, 18)
        c.paint(band, (236, 236, 232), 0.35)
    c.paint(r.below(c, 200), r.sky(c, [(0, (170, 180, 190)), (1, (120, 130, 150))], top=200, n=5))
    for i in range(8):
        c.paint(r.box(c, 20 + i * 30, 210 + i * 5, 60 + i * 30, 211 + i * 5), (220, 225, 230), 0.6)
    c.paint(r.box(c, -20, 180, 276, 214, 12), (240, 240, 236), 0.5)
    return c.result()


def window_cat():
    c = Canvas()
    c.rgb[:] = (60, 40, 60)
    win = r.box(c, 40, 20, 216, 190, 4)
    c.paint(win, r.sky(c, [(0, (20, 20, 60)), (1, (70, 60, 120))], top=20, bottom=190, n=7))
    r.stars(c, 60, 33, region=lambda x, y: 44 < x < 212 and 24 < y < 120)
    c.paint(r.circle(c, 170, 60, 16), (250, 240, 200))
    c.paint(r.ridge(c, [(40, 170), (80, 150), (130, 160), (180, 140), (216, 156)]), (40, 40, 80))
    for x, h in ((60, 40), (100, 30), (170, 44)):
        c.paint(r.box(c, x, 190 - h, x + 22, 190), (30, 30, 60))
        c.paint(r.box(c, x + 6, 190 - h + 8, x + 12, 190 - h + 14), (250, 210, 120))
    frame = (200, 170, 140)
    c.paint(r.ring(win, 8), frame)
    c.paint(r.box(c, 124, 20, 132, 190), frame)
    c.paint(r.box(c, 40, 100, 216, 106), frame)
    c.paint(r.box(c, 28, 190, 228, 204, 2), (220, 190, 160))
    c.paint(r.box(c, 36, 204, 220, 212), (160, 130, 110))
    cat = (24, 20, 30)
    c.paint(r.ellipse(c, 150, 176, 30, 16), cat)
    c.paint(r.circle(c, 124, 160, 14), cat)
    c.paint(r.polygon(c, [(112, 154), (114, 136), (124, 148)]), cat)
    c.paint(r.polygon(c, [(126, 148), (136, 136), (137, 154)]), cat)
    c.paint(r.polyline(c, [(178, 184), (196, 190), (206, 196), (208, 210), (202, 222)], 3.2), cat)
    c.paint(r.ellipse(c, 119, 160, 2.6, 1.6), (200, 230, 120))
    c.paint(r.ellipse(c, 130, 160, 2.6, 1.6), (200, 230, 120))
    c.paint(r.box(c, 0, 212, 256, 256), (90, 60, 70))
    c.paint(r.polygon(c, [(40, 190), (216, 190), (250, 256), (6, 256)]), (120, 100, 150), 0.25)
    return c.result()


def blueprint():
    c = Canvas()
    c.rgb[:] = (24, 70, 140)
    for k in range(0, 256, 8):
        a = 0.35 if k % 32 == 0 else 0.12
        c.paint(r.box(c, k, 0, k + 0.8, 256), (200, 220, 250), a)
        c.paint(r.box(c, 0, k, 256, k + 0.8), (200, 220, 250), a)
    line = (240, 246, 255)
    w = 0.8
    def outline(d):
        c.paint(r.ring(d, 1.4), line)
    cx, base = 90, 200
    outline(r.box(c, cx - 34, base - 86, cx + 34, base - 20, 10))
    outline(r.inter(r.ellipse(c, cx, base - 86, 38, 32), r.above(c, base - 86)))
    outline(r.circle(c, cx - 12, base - 100, 8))
    outline(r.circle(c, cx - 12, base - 100, 4))
    outline(r.box(c, cx + 10, base - 126, cx + 18, base - 112, 2))
    outline(r.polygon(c, [(cx - 42, base - 60), (cx - 30, base - 60), (cx - 28, base), (cx - 50, base)]))
    outline(r.polygon(c, [(cx + 30, base - 60), (cx + 42, base - 60), (cx + 50, base), (cx + 28, base)]))
    outline(r.box(c, cx - 8, base - 22, cx + 8, base, 3))
    outline(r.box(c, cx - 26, base - 72, cx + 26, base - 64, 2))
    sx = 196
    outline(r.box(c, sx - 26, base - 86, sx + 26, base - 20, 10))
    outline(r.inter(r.ellipse(c, sx, base - 86, 30, 32), r.above(c, base - 86)))
    outline(r.polygon(c, [(sx - 8, base - 60), (sx + 8, base - 60), (sx + 12, base), (sx - 12, base)]))
    outline(r.polygon(c, [(sx - 30, base - 30), (sx - 22, base - 36), (sx - 40, base), (sx - 50, base)]))
    for x0, x1, y in ((cx - 50, cx + 50, 222), (sx - 30, sx + 30, 222)):
        c.paint(r.segment(c, x0, y, x1, y, w * 0.6), line)
        c.paint(r.segment(c, x0, y - 5, x0, y + 5, w * 0.6), line)
        c.paint(r.segment(c, x1, y - 5, x1, y + 5, w * 0.6), line)
        c.paint(r.polygon(c, [(x0, y), (x0 + 6, y - 2.5), (x0 + 6, y + 2.5)]), line)
        c.paint(r.polygon(c, [(x1, y), (x1 - 6, y - 2.5), (x1 - 6, y + 2.5)]), line)
    c.paint(r.segment(c, 30, base - 126, 30, base, w * 0.6), line)
    c.paint(r.segment(c, 25, base - 126, 35, base - 126, w * 0.6), line)
    c.paint(r.segment(c, 25, base, 35, base, w * 0.6), line)
    c.paint(r.ring(r.circle(c, 226, 34, 16), 1.2), line)
    c.paint(r.segment(c, 226, 16, 226, 52, 0.5), line)
    c.paint(r.segment(c, 208, 34, 244, 34, 0.5), line)
    c.paint(r.box(c, 12, 12, 244, 244), (240, 246, 255), 0)
    c.paint(r.ring(r.box(c, 8, 8, 248, 248), 1.6), line)
    return c.result()


PICTURES = [
    ("PIC23", workshop), ("PIC24", chess), ("PIC25", carousel), ("PIC26", canyon_falls),
    ("PIC27", autumn_path), ("PIC28", ice_cave), ("PIC29", sailboat), ("PIC30", stilt_city),
    ("PIC31", comet), ("PIC32", music_box), ("PIC33", fog_bridge), ("PIC34", window_cat),
    ("PIC35", blueprint),
]
