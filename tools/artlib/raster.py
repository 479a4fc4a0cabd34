"""Anti-aliased shapes as signed distance fields on a float RGB canvas.

Distances are in pixels, negative inside a shape; a pixel's coverage is
clip(0.5 - d, 0, 1), which gives one-pixel soft edges. Colours are 0..255.
"""
import math

import numpy as np


class Canvas:
    def __init__(self, width=256, height=256, colour=(0, 0, 0)):
        self.w = width
        self.h = height
        ys, xs = np.mgrid[0:height, 0:width].astype(np.float64)
        self.x = xs + 0.5
        self.y = ys + 0.5
        self.rgb = np.empty((height, width, 3), np.float64)
        self.rgb[:] = colour

    # Painting -----------------------------------------------------------
    def paint(self, d, colour, alpha=1.0):
        """Paints where d < 0; colour is an RGB triple or an H x W x 3 field."""
        cov = np.clip(0.5 - d, 0.0, 1.0) * alpha
        cov = cov[..., None]
        self.rgb = self.rgb * (1.0 - cov) + np.asarray(colour, np.float64) * cov

    def fill(self, colour, alpha=1.0):
        self.paint(np.full((self.h, self.w), -10.0), colour, alpha)

    def glow(self, d, colour, radius, strength=1.0):
        """A soft halo that fades over `radius` pixels outside a shape."""
        a = np.clip(1.0 - np.maximum(d, 0.0) / radius, 0.0, 1.0) ** 2 * strength
        a = a[..., None]
        self.rgb = self.rgb * (1.0 - a) + np.asarray(colour, np.float64) * a

    def result(self):
        return np.clip(np.rint(self.rgb), 0, 255).astype(np.uint8)


# Colour fields ------------------------------------------------------------
def lerp(a, b, t):
    a = np.asarray(a, np.float64)
    b = np.asarray(b, np.float64)
    t = np.asarray(t, np.float64)
    return a + (b - a) * t[..., None]


def ramp(stops, t):
    """Colour along stops [(t0, colour), ...] for a field t."""
    t = np.clip(np.asarray(t, np.float64), stops[0][0], stops[-1][0])
    out = np.zeros(t.shape + (3,))
    for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
        m = (t >= t0) & (t <= t1)
        k = (t[m] - t0) / max(t1 - t0, 1e-9)
        out[m] = np.asarray(c0, np.float64) + (np.asarray(c1, np.float64) - np.asarray(c0, np.float64)) * k[:, None]
    return out


def bands(t, n):
    """Posterises a 0..1 field into n flat steps, still 0..1."""
    return np.floor(np.clip(t, 0.0, 0.99999) * n) / max(n - 1, 1)


def sky(c, stops, top=0.0, bottom=None, n=None):
    """A vertical gradient from `top` to `bottom` (pixel rows), banded into n steps."""
    bottom = c.h if bottom is None else bottom
    t = (c.y - top) / (bottom - top)
    if n:
        t = bands(t, n)
    return ramp(stops, t)


# Shapes -------------------------------------------------------------------
def circle(c, cx, cy, r):
    return np.hypot(c.x - cx, c.y - cy) - r


def ellipse(c, cx, cy, rx, ry):
    # Scaled-circle approximation, good for the soft edge.
    k = np.hypot((c.x - cx) / rx, (c.y - cy) / ry)
    return (k - 1.0) * min(rx, ry)


def box(c, x0, y0, x1, y1, r=0.0):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = abs(x1 - x0) / 2 - r, abs(y1 - y0) / 2 - r
    qx = np.abs(c.x - cx) - hx
    qy = np.abs(c.y - cy) - hy
    return np.hypot(np.maximum(qx, 0), np.maximum(qy, 0)) + np.minimum(np.maximum(qx, qy), 0) - r


def segment(c, x0, y0, x1, y1, r):
    px, py = c.x - x0, c.y - y0
    dx, dy = x1 - x0, y1 - y0
    h = np.clip((px * dx + py * dy) / max(dx * dx + dy * dy, 1e-9), 0, 1)
    return np.hypot(px - dx * h, py - dy * h) - r


def polyline(c, pts, r):
    d = np.full((c.h, c.w), 1e9)
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        d = np.minimum(d, segment(c, x0, y0, x1, y1, r))
    return d


def polygon(c, pts):
    """Exact signed distance to a closed polygon (any winding)."""
    pts = [(float(x), float(y)) for x, y in pts]
    d = (c.x - pts[0][0]) ** 2 + (c.y - pts[0][1]) ** 2
    s = np.ones_like(d)
    n = len(pts)
    for i in range(n):
        (xi, yi), (xj, yj) = pts[i], pts[i - 1]
        ex, ey = xj - xi, yj - yi
        wx, wy = c.x - xi, c.y - yi
        h = np.clip((wx * ex + wy * ey) / max(ex * ex + ey * ey, 1e-12), 0, 1)
        bx, by = wx - ex * h, wy - ey * h
        d = np.minimum(d, bx * bx + by * by)
        c1 = c.y >= yi
        c2 = c.y < yj
        c3 = ex * wy > ey * wx
        flip = (c1 & c2 & c3) | (~c1 & ~c2 & ~c3)
        s = np.where(flip, -s, s)
    return s * np.sqrt(d)


def ring(d, width):
    """The band of `width` pixels around a shape's edge."""
    return np.abs(d) - width / 2


def union(*ds):
    out = ds[0]
    for d in ds[1:]:
        out = np.minimum(out, d)
    return out


def inter(*ds):
    out = ds[0]
    for d in ds[1:]:
        out = np.maximum(out, d)
    return out


def minus(a, b):
    return np.maximum(a, -b)


def below(c, y):
    """Everything below row y (a half plane)."""
    return y - c.y


def above(c, y):
    return c.y - y


def wave_line(c, base, amp, freq, phase=0.0):
    """The area below a sine curve y = base + amp * sin(freq * x + phase)."""
    return (base + amp * np.sin(freq * c.x + phase)) - c.y


def ridge(c, heights):
    """The area below a skyline through points [(x, y), ...] (x increasing)."""
    xs = [p[0] for p in heights]
    ys = [p[1] for p in heights]
    line = np.interp(c.x, xs, ys)
    return line - c.y


# Texture ------------------------------------------------------------------
def value_noise(c, scale, seed, octaves=3):
    """Smooth noise 0..1 with features about `scale` pixels across."""
    rng = np.random.default_rng(seed)
    total = np.zeros((c.h, c.w))
    amp = 1.0
    norm = 0.0
    for o in range(octaves):
        s = scale / (2 ** o)
        gw = int(c.w / s) + 3
        gh = int(c.h / s) + 3
        grid = rng.random((gh, gw))
        fx = c.x / s
        fy = c.y / s
        ix = np.floor(fx).astype(int)
        iy = np.floor(fy).astype(int)
        tx = fx - ix
        ty = fy - iy
        tx = tx * tx * (3 - 2 * tx)
        ty = ty * ty * (3 - 2 * ty)
        a = grid[iy, ix]
        b = grid[iy, ix + 1]
        cc = grid[iy + 1, ix]
        dd = grid[iy + 1, ix + 1]
        total += amp * ((a * (1 - tx) + b * tx) * (1 - ty) + (cc * (1 - tx) + dd * tx) * ty)
        norm += amp
        amp *= 0.5
    return total / norm


def stars(c, count, seed, region=None, colour=(255, 250, 230), big=0.1):
    """Scatters small soft stars; region(x, y) -> bool limits where."""
    rng = np.random.default_rng(seed)
    for _ in range(count):
        x = rng.uniform(0, c.w)
        y = rng.uniform(0, c.h)
        if region is not None and not region(x, y):
            continue
        r = 1.4 if rng.random() < big else 0.55 + 0.3 * rng.random()
        c.paint(circle(c, x, y, r), colour, 0.55 + 0.45 * rng.random())


def rotate_pts(pts, cx, cy, deg):
    a = math.radians(deg)
    ca, sa = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * ca - (y - cy) * sa, cy + (x - cx) * sa + (y - cy) * ca) for x, y in pts]


def regular(cx, cy, r, n, start=-90.0, ry=None):
    ry = r if ry is None else ry
    return [(cx + r * math.cos(math.radians(start + 360.0 * i / n)),
             cy + ry * math.sin(math.radians(start + 360.0 * i / n))) for i in range(n)]


def star_pts(cx, cy, r_out, r_in, n, start=-90.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(start + 180.0 * i / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts
