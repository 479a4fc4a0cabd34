"""Saving pictures as 8-bit bitmaps, with the marker checks the saver relies on."""
import numpy as np

from artlib import files, palette

BACKGROUND = (8, 8, 115)
RED, GREEN, BLUE = (255, 0, 0), (0, 255, 0), (0, 0, 255)
MARKER_COLOURS = {"red": RED, "green": GREEN, "blue": BLUE}


def scan(marker_pixels, width=256):
    """The saver's marker scan: the outline points per colour, in scan order.

    marker_pixels: {(x, y): colour name}. Returns {name: [(x', y'), ...]}.
    """
    out = {"red": [], "green": [], "blue": []}
    for y in range(256):
        for x in range(128):
            if (x, y) in marker_pixels:
                out[marker_pixels[(x, y)]].append(((x + 1) / 256 - 0.5, 0.5 - y / 256))
    for y in range(255, -1, -1):
        for x in range(128, 256):
            if (x, y) in marker_pixels:
                out[marker_pixels[(x, y)]].append(((x - 1) / 256 - 0.5, 0.5 - y / 256))
    return out


def _cross(o, a, b):
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])


def _segments_cross(p1, p2, q1, q2):
    d1 = _cross(q1, q2, p1)
    d2 = _cross(q1, q2, p2)
    d3 = _cross(p1, p2, q1)
    d4 = _cross(p1, p2, q2)
    if ((d1 > 0) != (d2 > 0)) and d1 != 0 and d2 != 0 and ((d3 > 0) != (d4 > 0)) and d3 != 0 and d4 != 0:
        return True
    # Collinear overlap also spoils the polygon.
    def on(a, b, p):
        return (min(a[0], b[0]) <= p[0] <= max(a[0], b[0]) and min(a[1], b[1]) <= p[1] <= max(a[1], b[1]))
    for d, a, b, p in ((d1, q1, q2, p1), (d2, q1, q2, p2), (d3, p1, p2, q1), (d4, p1, p2, q2)):
        if d == 0 and on(a, b, p):
            return True
    return False


def polygon_problem(points):
    """None for a simple polygon whose fan from the first corner covers it, else why not."""
    n = len(points)
    if n < 3:
        return "fewer than three corners"
    edges = [(points[i], points[(i + 1) % n]) for i in range(n)]
    for i in range(n):
        for j in range(i + 1, n):
            if j == i + 1 or (i == 0 and j == n - 1):
                continue
            if _segments_cross(*edges[i], *edges[j]):
                return "edges %d and %d cross" % (i, j)
    # The projection draws each outline as one GL polygon, which is filled as a
    # fan from its first corner: every fan triangle must turn the same way.
    signs = {np.sign(_cross(points[0], points[i], points[i + 1])) for i in range(1, n - 1)}
    signs.discard(0.0)
    if len(signs) > 1:
        return "a fan from the first corner folds over"
    return None


def save_general(path, rgb):
    pal, idx = palette.quantise(rgb)
    for k in palette.MARKERS:
        assert not np.any(np.all(pal == k, axis=1)), path
    with open(path, "wb") as f:
        f.write(files.bmp_rle8(idx, [tuple(p) for p in pal]))
    return np.asarray(pal)[idx]


def save_marked(path, rgb, outlines, background=BACKGROUND, allowed=("red", "green", "blue")):
    """Writes a picture whose outlines {colour name: [(x, y), ...]} become marker pixels.

    Every corner is checked: inside the picture, on its own pixel, at most 30
    a colour and 90 in all, and the polygon that the scan yields is simple.
    """
    rgb = rgb.copy()
    width = rgb.shape[1]
    pixels = {}
    for name, corners in outlines.items():
        assert name in allowed, (path, name)
        assert len(corners) <= 30, (path, name, len(corners))
        for x, y in corners:
            x, y = int(round(x)), int(round(y))
            assert 0 <= x < width and 0 <= y < 256, (path, name, x, y)
            assert (x, y) not in pixels, (path, "two corners on one pixel", x, y)
            assert (x, y) != (0, 0), path
            pixels[(x, y)] = name
    assert len(pixels) <= 90, path
    assert tuple(rgb[0, 0]) == tuple(background), path
    found = scan(pixels, width)
    for name, pts in found.items():
        if pts:
            problem = polygon_problem(pts)
            assert problem is None, (path, name, problem)
    # Everything else stays clear of the marker colours.
    flat = rgb.reshape(-1, 3)
    for k in palette.MARKERS:
        flat[np.all(flat == k, axis=1)] = (max(k[0] - 3, 0), min(k[1] + 3, 255), min(k[2] + 3, 255))
    for (x, y), name in pixels.items():
        rgb[y, x] = MARKER_COLOURS[name]
    keep = [MARKER_COLOURS[n] for n in ("red", "green", "blue") if any(v == n for v in pixels.values())]
    pal, idx = palette.quantise(rgb, keep=keep)
    with open(path, "wb") as f:
        f.write(files.bmp_rle8(idx, [tuple(p) for p in pal]))
    return np.asarray(pal)[idx], found


def save_16(path, idx, pal):
    with open(path, "wb") as f:
        f.write(files.bmp_4bit(idx, pal))


def _hull(points):
    pts = sorted(set(points))
    if len(pts) < 3:
        return pts

    def half(seq):
        out = []
        for p in seq:
            while len(out) >= 2 and _cross(out[-2], out[-1], p) <= 0:
                out.pop()
            out.append(p)
        return out

    lower = half(pts)
    upper = half(reversed(pts))
    return lower[:-1] + upper[:-1]


def _area2(a, b, c):
    return abs(_cross(a, b, c))


def outline(mask, most=26, pad=2.5, half=None, mirror=False):
    """Corner pixels of a convex outline around the True pixels of `mask`.

    half: None for a shape across the centre line, "left" or "right" for a
    panel that ends on it. mirror makes the outline symmetric about the centre.
    The corners are one per row and half, `pad` pixels outside the shape.
    """
    ys, xs = np.nonzero(mask)
    pts = []
    for dx in (0.0, 1.0):
        for dy in (0.0, 1.0):
            pts += list(zip((xs + dx).tolist(), (ys + dy).tolist()))
    if mirror:
        pts += [(256.0 - x, y) for x, y in pts]
    if half == "left":
        pts = [(min(x, 128.0), y) for x, y in pts]
        pts += [(128.0, float(ys.min())), (128.0, float(ys.max() + 1))]
    elif half == "right":
        pts = [(max(x, 128.0), y) for x, y in pts]
        pts += [(128.0, float(ys.min())), (128.0, float(ys.max() + 1))]
    hull = _hull(pts)
    while len(hull) > most:
        k = min(range(len(hull)), key=lambda i: _area2(hull[i - 1], hull[i], hull[(i + 1) % len(hull)]))
        hull.pop(k)
    cx = sum(p[0] for p in hull) / len(hull)
    cy = sum(p[1] for p in hull) / len(hull)
    grown = []
    for i, (x, y) in enumerate(hull):
        # Move each corner outwards along the bisector of its two edges.
        px, py = hull[i - 1]
        nx, ny = hull[(i + 1) % len(hull)]
        e1 = np.array([x - px, y - py], float)
        e2 = np.array([nx - x, ny - y], float)
        n1 = np.array([e1[1], -e1[0]]) / (np.linalg.norm(e1) + 1e-9)
        n2 = np.array([e2[1], -e2[0]]) / (np.linalg.norm(e2) + 1e-9)
        n = n1 + n2
        n /= np.linalg.norm(n) + 1e-9
        if np.dot(n, [x - cx, y - cy]) < 0:
            n = -n
        gx, gy = x + n[0] * pad, y + n[1] * pad
        if half == "left":
            gx = min(gx, 127.5) if x >= 127.9 else min(gx, 127.0)
        elif half == "right":
            gx = max(gx, 128.5) if x <= 128.1 else max(gx, 129.0)
        grown.append((int(np.clip(np.floor(gx), 0, 255)), int(np.clip(np.floor(gy), 1, 255))))
    # One corner per row and half: the outermost.
    best = {}
    for x, y in grown:
        key = (y, x < 128)
        if key not in best or abs(x - 127.5) > abs(best[key] - 127.5):
            best[key] = x
    keep = set((x, y) for (y, _), x in best.items())
    # Rounding can dent the outline; keep the corners that stay convex where
    # the scan puts them (one pixel towards the centre line).
    placed = {(x + 1 if x < 128 else x - 1, y): (x, y) for x, y in keep}
    keep = set(placed[p] for p in _hull(list(placed)))
    return [p for p in dict.fromkeys(grown) if p in keep]
