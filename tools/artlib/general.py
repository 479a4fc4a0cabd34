"""The title card and the 35 general pictures: scenes from the robot's world."""
import math

import numpy as np

from artlib import font, raster as r
from artlib.raster import Canvas


def _mirror_into(c, d_fn, horizon, colour, alpha=0.5):
    """Paints a darker reflection of d_fn(canvas) below `horizon`."""
    shape = d_fn(c)
    flipped = np.flipud(shape)
    shift = int(round(2 * horizon - c.h))
    refl = np.roll(flipped, shift, axis=0)
    refl = np.where(c.y > horizon, refl, 1e9)
    c.paint(refl, colour, alpha)


def robot_silhouette(c, cx, base, scale, body, dome, dark, glow=None):
    """The saver's robot: a squat barrel body, a broad dome with a lens, two side legs and a tail leg."""
    s = scale
    legs = r.union(
        r.polygon(c, [(cx - 30 * s, base - 44 * s), (cx - 22 * s, base - 44 * s), (cx - 20 * s, base), (cx - 36 * s, base)]),
        r.polygon(c, [(cx + 22 * s, base - 44 * s), (cx + 30 * s, base - 44 * s), (cx + 36 * s, base), (cx + 20 * s, base)]),
        r.box(c, cx - 6 * s, base - 16 * s, cx + 6 * s, base, 2 * s),
    )
    c.paint(legs, dark)
    torso = r.box(c, cx - 24 * s, base - 62 * s, cx + 24 * s, base - 14 * s, 8 * s)
    c.paint(torso, body)
    c.paint(r.box(c, cx - 18 * s, base - 52 * s, cx + 18 * s, base - 46 * s, 2 * s), dark)
    c.paint(r.box(c, cx - 18 * s, base - 38 * s, cx - 2 * s, base - 24 * s, 2 * s), dark)
    c.paint(r.circle(c, cx + 10 * s, base - 31 * s, 5 * s), dark)
    head = r.inter(r.ellipse(c, cx, base - 62 * s, 27 * s, 22 * s), r.above(c, base - 63 * s))
    c.paint(head, dome)
    c.paint(r.box(c, cx - 27 * s, base - 66 * s, cx + 27 * s, base - 61 * s, 2 * s), dark)
    c.paint(r.circle(c, cx - 8 * s, base - 73 * s, 6 * s), dark)
    c.paint(r.circle(c, cx - 8 * s, base - 73 * s, 3.5 * s), glow or body)
    c.paint(r.box(c, cx + 8 * s, base - 90 * s, cx + 13 * s, base - 78 * s, 1.5 * s), dark)


def title():
    c = Canvas()
    c.rgb = r.sky(c, [(0, (18, 12, 52)), (0.55, (70, 30, 96)), (0.8, (180, 72, 88)), (1, (250, 170, 90))], n=9)
    r.stars(c, 90, 11, region=lambda x, y: y < 130)
    c.paint(r.circle(c, 206, 128, 20), (250, 226, 170))
    c.paint(r.circle(c, 198, 122, 17), (120, 50, 100), 0.35)
    c.paint(r.ridge(c, [(0, 206), (40, 196), (90, 204), (150, 190), (210, 200), (256, 192)]), (44, 22, 58))
    c.paint(r.ridge(c, [(0, 224), (70, 218), (140, 226), (200, 216), (256, 222)]), (26, 14, 38))
    robot_silhouette(c, 118, 226, 1.2, (236, 130, 52), (250, 200, 120), (30, 16, 40), glow=(120, 230, 250))
    title = font.centred_sdf(c, "KX:ORB", 38, 34, 7.5, spacing=1.3)
    c.glow(title, (255, 170, 60), 9, 0.55)
    c.paint(title + 1.2, (255, 236, 150))
    c.paint(r.ring(title, 1.4), (120, 50, 30))
    name = font.centred_sdf(c, "Rarerivude", 84, 20, 3.4, spacing=1.15)
    c.paint(name - 1.0, (60, 24, 60))
    c.paint(name, (255, 214, 170))
    return c.result()


def lighthouse():
    c = Canvas()
    c.rgb = r.sky(c, [(0, (34, 26, 78)), (0.35, (120, 52, 110)), (0.6, (236, 110, 84)), (0.75, (252, 196, 120))], bottom=190, n=10)
    c.paint(r.circle(c, 70, 150, 16), (255, 226, 160))
    sea = r.below(c, 168)
    c.paint(sea, r.sky(c, [(0, (40, 40, 96)), (1, (14, 16, 48))], top=168, n=5))
    for i, y in enumerate(range(172, 256, 7)):
        w = 10 + i * 4
        c.paint(r.box(c, 70 - w, y, 70 + w, y + 1.4), (250, 170, 110), 0.45 - i * 0.03)
    cliff = r.polygon(c, [(140, 256), (150, 170), (176, 150), (256, 146), (256, 256)])
    c.paint(cliff, (30, 20, 40))
    c.paint(r.polygon(c, [(150, 170), (176, 150), (256, 146), (256, 154), (178, 158)]), (70, 40, 62))
    beam = r.polygon(c, [(204, 78), (30, 40), (30, 96)])
    c.paint(beam, (255, 240, 190), 0.28)
    c.paint(r.polygon(c, [(204, 78), (256, 60), (256, 88)]), (255, 240, 190), 0.18)
    tower = r.polygon(c, [(194, 150), (198, 84), (210, 84), (214, 150)])
    c.paint(tower, (240, 232, 220))
    for y0 in (100, 124):
        c.paint(r.inter(tower, y0 - c.y, c.y - (y0 + 10)), (200, 46, 56))
    c.paint(r.box(c, 196, 72, 212, 84, 1), (255, 236, 150))
    c.glow(r.circle(c, 204, 78, 4), (255, 240, 180), 18, 0.8)
    c.paint(r.polygon(c, [(192, 72), (204, 62), (216, 72)]), (40, 28, 50))
    c.paint(r.box(c, 190, 84, 218, 87), (40, 28, 50))
    return c.result()


def balloon():
    c = Canvas()
    c.rgb = r.sky(c, [(0, (90, 160, 230)), (1, (200, 230, 250))], bottom=180, n=8)
    for cx, cy, s in ((50, 50, 1.0), (200, 30, 0.7), (170, 120, 0.8)):
        cloud = r.union(r.circle(c, cx, cy, 14 * s), r.circle(c, cx + 16 * s, cy + 4 * s, 11 * s),
                        r.circle(c, cx - 16 * s, cy + 5 * s, 10 * s), r.box(c, cx - 24 * s, cy + 2 * s, cx + 26 * s, cy + 14 * s, 6 * s))
        c.paint(cloud, (250, 252, 255), 0.9)
    hills = [((0, 190), (60, 170), (130, 186), (200, 160), (256, 176)), ((0, 214), (80, 196), (160, 214), (256, 192)),
             ((0, 238), (90, 222), (180, 236), (256, 226))]
    for pts, col in zip(hills, [(120, 170, 80), (80, 146, 62), (50, 112, 50)]):
        c.paint(r.ridge(c, list(pts)), col)
    for x, y in ((40, 222), (58, 226), (210, 206)):
        c.paint(r.circle(c, x, y - 6, 6), (34, 84, 40))
        c.paint(r.box(c, x - 1, y - 2, x + 1, y + 4), (70, 50, 30))
    cx, cy = 120, 86
    env = r.union(r.circle(c, cx, cy, 46), r.polygon(c, [(cx - 42, cy + 18), (cx + 42, cy + 18), (cx + 12, cy + 66), (cx - 12, cy + 66)]))
    gores = [(230, 70, 60), (250, 200, 70), (240, 130, 50), (90, 150, 220)]
    ang = np.arctan2(c.x - cx, 60.0)
    k = np.floor((c.x - cx) / (46 * np.cos(np.clip((c.y - cy) / 70, -1.2, 1.2)) + 1e-6) * 3.5 + 10).astype(int) % 4
    field = np.array(gores, float)[k]
    c.paint(env, field)
    shade = np.clip((c.x - cx) / 46, 0, 1) * 0.35
    c.rgb = np.where((env < 0)[..., None], c.rgb * (1 - shade[..., None]), c.rgb)
    c.paint(r.ellipse(c, cx - 16, cy - 20, 10, 14), (255, 255, 240), 0.25)
    for dx in (-10, 10):
        c.paint(r.segment(c, cx + dx, cy + 64, cx + dx * 0.8, cy + 80, 0.6), (60, 40, 30))
    c.paint(r.box(c, cx - 9, cy + 78, cx + 9, cy + 90, 2), (140, 90, 50))
    c.paint(r.box(c, cx - 9, cy + 78, cx + 9, cy + 81, 1), (90, 56, 34))
    return c.result()


def ringed_planet():
    c = Canvas()
    c.rgb = r.sky(c, [(0, (6, 6, 24)), (0.7, (30, 20, 70)), (1, (90, 50, 110))], bottom=176, n=9)
    r.stars(c, 160, 3, region=lambda x, y: y < 160)
    px, py, pr = 128, 176, 78
    planet = r.circle(c, px, py, pr)
    t = (c.y - (py - pr)) / (2 * pr)
    stripes = r.ramp([(0, (240, 200, 140)), (0.2, (220, 140, 80)), (0.35, (250, 220, 170)), (0.5, (200, 110, 70)),
                      (0.7, (240, 180, 120)), (1, (160, 80, 60))], r.bands(t + 0.02 * np.sin(c.x / 9), 14))
    back_ring = r.inter(r.ring(r.ellipse(c, px, py - 6, 130, 26), 9), -(c.y - (py - 6)))
    c.paint(back_ring, (200, 170, 150), 0.8)
    c.paint(planet, stripes)
    light = np.clip(((c.x - px) * -0.6 + (c.y - py) * -0.8) / pr, -1, 1)
    dark = np.clip(0.55 - light * 0.6, 0, 0.8)
    c.rgb = np.where((planet < 0)[..., None], c.rgb * (1 - dark[..., None] * 0.8), c.rgb)
    front = r.inter(r.ring(r.ellipse(c, px, py - 6, 130, 26), 9), c.y - (py - 6))
    c.paint(front, (230, 200, 170), 0.9)
    c.paint(r.inter(r.ring(r.ellipse(c, px, py - 6, 124, 23), 2), c.y - (py - 6)), (120, 90, 80), 0.6)
    sea = r.below(c, 200)
    c.paint(sea, r.sky(c, [(0, (30, 26, 70)), (1, (8, 8, 30))], top=200, n=5))
    for i, y in enumerate(range(203, 256, 6)):
        c.paint(r.box(c, 128 - 60 + i * 3, y, 128 + 60 - i * 3, y + 1.5), (240, 180, 120), 0.4 - i * 0.03)
    return c.result()


def glass_city():
    c = Canvas()
    c.rgb = r.sky(c, [(0, (8, 20, 40)), (0.6, (20, 60, 90)), (1, (60, 120, 140))], n=8)
    r.stars(c, 60, 21, region=lambda x, y: y < 90)
    c.paint(r.circle(c, 60, 50, 14), (230, 240, 220))
    c.glow(r.circle(c, 60, 50, 14), (120, 200, 210), 30, 0.3)
    rng = np.random.default_rng(4)
    towers = [(10, 150, 40), (44, 96, 30), (70, 130, 36), (102, 60, 34), (132, 110, 30), (160, 76, 40), (196, 126, 26), (220, 90, 36)]
    for i, (x, top, w) in enumerate(towers):
        body = r.box(c, x, top, x + w, 260)
        col = np.array([20, 50 + i * 6, 70 + i * 5], float)
        c.paint(body, r.sky(c, [(0, col * 1.6), (1, col * 0.6)], top=top, bottom=256, n=6))
        c.paint(r.box(c, x, top, x + 3, 260), (150, 230, 240), 0.35)
        if i % 3 == 1:
            c.paint(r.polygon(c, [(x, top), (x + w / 2, top - 18), (x + w, top)]), col * 1.2)
            c.paint(r.segment(c, x + w / 2, top - 18, x + w / 2, top - 30, 0.8), (200, 230, 240))
            c.paint(r.circle(c, x + w / 2, top - 31, 1.6), (250, 120, 90))
        for wy in range(int(top) + 8, 256, 9):
            for wx in range(int(x) + 5, int(x + w) - 4, 7):
                if rng.random() < 0.55:
                    lit = (250, 220, 130) if rng.random() < 0.6 else (140, 230, 250)
                    c.paint(r.box(c, wx, wy, wx + 3, wy + 4), lit, 0.9)
    c.paint(r.below(c, 236), (10, 24, 36))
    for x in range(0, 256, 20):
        c.paint(r.box(c, x, 240, x + 10, 241.5), (250, 210, 120), 0.6)
    return c.result()


def mountain_lake():
    c = Canvas()
    c.rgb = r.sky(c, [(0, (120, 170, 220)), (1, (226, 236, 246))], bottom=150, n=8)
    def peaks(cc):
        return r.ridge(cc, [(0, 120), (40, 86), (70, 104), (110, 46), (150, 96), (180, 70), (220, 100), (256, 84)])
    def snow(cc):
        return r.inter(peaks(cc), r.ridge(cc, [(0, 96), (40, 92), (70, 110), (100, 66), (110, 70), (120, 62), (150, 104), (180, 82), (220, 110), (256, 94)]) * -1)
    def base(cc):
        return r.ridge(cc, [(0, 140), (60, 126), (130, 138), (200, 124), (256, 134)])
    c.paint(r.inter(peaks(c), c.y - 150), r.sky(c, [(0, (90, 100, 140)), (1, (60, 70, 110))], top=40, bottom=150, n=5))
    c.paint(r.inter(snow(c), c.y - 150), (245, 248, 255))
    c.paint(r.inter(r.polygon(c, [(110, 46), (150, 96), (130, 96)]), c.y - 150), (200, 210, 235), 0.7)
    c.paint(r.inter(base(c), c.y - 150), (40, 90, 70))
    lake = r.below(c, 150)
    c.paint(lake, r.sky(c, [(0, (140, 180, 220)), (1, (50, 90, 140))], top=150, n=6))
    _mirror_into(c, lambda cc: r.inter(peaks(cc), cc.y - 150), 150, (70, 90, 130), 0.6)
    _mirror_into(c, lambda cc: r.inter(snow(cc), cc.y - 150), 150, (200, 215, 235), 0.45)
    _mirror_into(c, lambda cc: r.inter(base(cc), cc.y - 150), 150, (30, 70, 60), 0.7)
    for i, y in enumerate(range(156, 256, 9)):
        c.paint(r.box(c, 20 + (i * 37) % 160, y, 60 + (i * 37) % 160, y + 1), (230, 240, 250), 0.35)
    for x, h in ((14, 60), (30, 44), (226, 56), (244, 70), (206, 40)):
        tree = r.polygon(c, [(x, 150 - h), (x - h * 0.24, 152), (x + h * 0.24, 152)])
        c.paint(tree, (20, 50, 40))
    return c.result()


def windmill():
    c = Canvas()
    c.rgb = r.sky(c, [(0, (70, 130, 210)), (1, (190, 220, 240))], bottom=170, n=8)
    field = r.below(c, 160)
    c.paint(field, r.sky(c, [(0, (230, 190, 80)), (1, (190, 120, 40))], top=160, n=7))
    for i in range(14):
        x0 = -40 + i * 26
        c.paint(r.segment(c, 128 + (x0 - 128) * 0.2, 162, x0, 256, 0.7), (160, 100, 30), 0.5)
    c.paint(r.polygon(c, [(150, 164), (160, 80), (192, 80), (202, 164)]), (230, 220, 200))
    c.paint(r.polygon(c, [(176, 164), (186, 80), (192, 80), (202, 164)]), (190, 176, 160))
    c.paint(r.polygon(c, [(154, 80), (176, 58), (198, 80)]), (150, 70, 60))
    c.paint(r.box(c, 170, 140, 182, 164, 5), (90, 60, 50))
    hub = (176, 82)
    for a in (20, 110, 200, 290):
        pts = [(0, -4), (84, -4), (84, 12), (14, 12), (14, 4), (0, 4)]
        ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
        rot = [(hub[0] + x * ca - y * sa, hub[1] + x * sa + y * ca) for x, y in pts]
        c.paint(r.polygon(c, rot), (250, 244, 230))
        c.paint(r.polyline(c, rot + [rot[0]], 0.8), (110, 80, 60))
    c.paint(r.circle(c, *hub, 6), (80, 50, 40))
    for x, y in ((40, 40), (110, 30)):
        c.paint(r.segment(c, x, y, x + 6, y - 3, 0.8), (40, 40, 60))
        c.paint(r.segment(c, x + 6, y - 3, x + 12, y, 0.8), (40, 40, 60))
    return c.result()


def observatory():
    c = Canvas()
    c.rgb = r.sky(c, [(0, (10, 8, 30)), (0.7, (40, 24, 80)), (1, (90, 50, 110))], bottom=200, n=9)
    band = np.exp(-((c.y - (40 + c.x * 0.5)) / 26) ** 2) * r.value_noise(c, 24, 7)
    c.rgb += (band * 70)[..., None] * np.array([0.8, 0.7, 1.0])
    r.stars(c, 200, 5, region=lambda x, y: y < 190)
    c.paint(r.ridge(c, [(0, 196), (70, 180), (140, 188), (256, 168)]), (30, 24, 50))
    c.paint(r.below(c, 210), (22, 18, 36))
    c.paint(r.box(c, 120, 150, 204, 200, 2), (210, 206, 220))
    c.paint(r.box(c, 162, 150, 204, 200, 2), (170, 166, 190))
    dome = r.inter(r.circle(c, 162, 150, 42), c.y - 150)
    c.paint(dome, (230, 230, 240))
    c.paint(r.inter(dome, r.circle(c, 176, 138, 40) * -1), (190, 190, 210))
    slit = r.inter(r.box(c, 152, 100, 166, 151), dome)
    c.paint(slit, (30, 24, 50))
    c.paint(r.segment(c, 158, 140, 138, 104, 4.5), (120, 120, 140))
    c.paint(r.box(c, 150, 176, 162, 200, 2), (60, 50, 80))
    c.paint(r.box(c, 126, 160, 140, 172, 1), (250, 210, 120))
    c.paint(r.segment(c, 144, 200, 110, 256, 5), (50, 40, 70))
    return c.result()


def rocket():
    c = Canvas()
    c.rgb = r.sky(c, [(0, (40, 50, 110)), (0.45, (200, 110, 150)), (0.75, (250, 170, 110)), (1, (255, 220, 150))], bottom=210, n=11)
    c.paint(r.circle(c, 56, 204, 28), (255, 236, 170))
    c.paint(r.below(c, 206), (50, 36, 60))
    c.paint(r.ridge(c, [(0, 210), (256, 204)]), (70, 50, 80))
    for x in (98, 152):
        c.paint(r.box(c, x, 40, x + 6, 206), (60, 40, 70))
    for y in range(46, 206, 16):
        c.paint(r.segment(c, 98, y, 158, y + 16, 1.0), (60, 40, 70))
        c.paint(r.segment(c, 158, y, 98, y + 16, 1.0), (60, 40, 70))
    c.paint(r.box(c, 156, 80, 176, 84), (60, 40, 70))
    body = r.union(r.box(c, 116, 72, 140, 186, 2), r.inter(r.ellipse(c, 128, 72, 12, 40), c.y - 74))
    c.paint(body, (240, 236, 232))
    c.paint(r.inter(body, r.box(c, 131, 0, 150, 256)), (200, 190, 200))
    c.paint(r.inter(body, r.box(c, 100, 120, 160, 128)), (60, 90, 160))
    c.paint(r.circle(c, 128, 100, 5), (70, 120, 180))
    c.paint(r.ring(r.circle(c, 128, 100, 5), 1.6), (90, 80, 100))
    for side in (-1, 1):
        fin = r.polygon(c, [(128 + side * 12, 156), (128 + side * 26, 186), (128 + side * 26, 196), (128 + side * 12, 186)])
        c.paint(fin, (200, 60, 70))
    c.paint(r.box(c, 120, 186, 136, 194, 1), (90, 80, 100))
    c.paint(r.box(c, 90, 194, 166, 206, 1), (90, 70, 90))
    for i in range(6):
        c.paint(r.circle(c, 100 + i * 12, 208, 8 + (i % 2) * 3), (240, 230, 230), 0.55)
    return c.result()


def coral_reef():
    c = Canvas()
    c.rgb = r.sky(c, [(0, (40, 170, 190)), (0.6, (20, 100, 150)), (1, (10, 50, 100))], n=9)
    for i in range(5):
        x = 30 + i * 50
        c.paint(r.polygon(c, [(x, 0), (x + 18, 0), (x + 60, 256), (x + 30, 256)]), (200, 250, 240), 0.08)
    c.paint(r.ridge(c, [(0, 226), (80, 216), (170, 228), (256, 214)]), (210, 190, 130))
    rng = np.random.default_rng(9)
    for bx, col in ((40, (240, 110, 120)), (110, (250, 160, 80)), (190, (200, 90, 190)), (236, (250, 120, 100))):
        def branch(x, y, a, length, depth):
            x2 = x + length * math.cos(a)
            y2 = y + length * math.sin(a)
            c.paint(r.segment(c, x, y, x2, y2, 2.6 + depth * 0.9), col)
            if depth > 0:
                branch(x2, y2, a - 0.45 + rng.uniform(-0.1, 0.1), length * 0.75, depth - 1)
                branch(x2, y2, a + 0.45 + rng.uniform(-0.1, 0.1), length * 0.75, depth - 1)
        branch(bx, 228, -math.pi / 2, 26, 3)
    for x in (76, 150):
        c.paint(r.ellipse(c, x, 220, 16, 12), (130, 190, 90))
        for k in range(-2, 3):
            c.paint(r.segment(c, x + k * 5, 214, x + k * 7, 206, 1.2), (100, 170, 80))
    fish = [(60, 90, 1, (250, 170, 40)), (100, 120, 1, (250, 210, 60)), (170, 70, -1, (250, 120, 60)),
            (200, 140, -1, (250, 230, 120)), (140, 160, 1, (250, 150, 50))]
    for x, y, dr, col in fish:
        c.paint(r.ellipse(c, x, y, 13, 7), col)
        c.paint(r.polygon(c, [(x - dr * 10, y), (x - dr * 22, y - 8), (x - dr * 22, y + 8)]), col)
        c.paint(r.inter(r.ellipse(c, x, y, 13, 7), r.box(c, x - 3, y - 9, x + 1, y + 9)), (255, 250, 240))
        c.paint(r.circle(c, x + dr * 7, y - 1.5, 1.6), (20, 20, 40))
    for i in range(14):
        c.paint(r.ring(r.circle(c, 30 + (i * 53) % 200, 40 + (i * 29) % 150, 1.5 + (i % 3)), 0.8), (220, 250, 255), 0.6)
    return c.result()


def paper_crane():
    c = Canvas()
    c.rgb = r.ramp([(0, (250, 236, 220)), (1, (240, 190, 170))], r.bands(np.hypot(c.x - 128, c.y - 120) / 180, 7))
    c.paint(r.ellipse(c, 128, 210, 80, 10), (200, 150, 140), 0.5)
    facets = [
        ([(40, 150), (128, 140), (100, 110)], (200, 60, 70)),
        ([(128, 140), (100, 110), (150, 60), (160, 120)], (230, 90, 90)),
        ([(160, 120), (150, 60), (200, 30)], (250, 130, 120)),
        ([(128, 140), (160, 120), (190, 150)], (170, 40, 60)),
        ([(190, 150), (160, 120), (214, 110)], (210, 80, 80)),
        ([(214, 110), (226, 70), (236, 76), (222, 114)], (180, 50, 66)),
        ([(40, 150), (20, 120), (60, 140)], (160, 40, 56)),
        ([(226, 70), (240, 66), (236, 76)], (140, 30, 50)),
        ([(100, 110), (70, 40), (150, 60)], (240, 150, 140)),
        ([(128, 140), (190, 150), (150, 190), (110, 160)], (190, 56, 70)),
    ]
    for pts, col in facets:
        c.paint(r.polygon(c, pts), col)
    for pts, _ in facets:
        c.paint(r.polyline(c, pts + [pts[0]], 0.5), (120, 30, 50), 0.5)
    return c.result()


PICTURES = [
    ("PIC01", lighthouse), ("PIC02", balloon), ("PIC03", ringed_planet), ("PIC04", glass_city),
    ("PIC05", mountain_lake), ("PIC06", windmill), ("PIC07", observatory), ("PIC08", rocket),
    ("PIC09", coral_reef), ("PIC10", paper_crane),
]


from artlib import scenes2, scenes3  # noqa: E402

PICTURES = PICTURES + scenes2.PICTURES + scenes3.PICTURES
