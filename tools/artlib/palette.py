"""Reduces a picture to a 256-colour palette for the 8-bit bitmaps."""
import numpy as np

MARKERS = [(255, 0, 0), (0, 255, 0), (0, 0, 255)]


def _median_cut(colours, counts, n):
    boxes = [(colours, counts)]
    while len(boxes) < n:
        # Split the box with the widest channel spread, weighted by its pixels.
        best = None
        for i, (cs, ws) in enumerate(boxes):
            if len(cs) < 2:
                continue
            spread = cs.max(axis=0) - cs.min(axis=0)
            score = spread.max() * np.sqrt(ws.sum())
            if best is None or score > best[0]:
                best = (score, i, int(spread.argmax()))
        if best is None:
            break
        _, i, ch = best
        cs, ws = boxes.pop(i)
        order = np.argsort(cs[:, ch], kind="stable")
        cs, ws = cs[order], ws[order]
        cum = np.cumsum(ws)
        cut = int(np.searchsorted(cum, cum[-1] / 2))
        cut = min(max(cut, 1), len(cs) - 1)
        boxes.append((cs[:cut], ws[:cut]))
        boxes.append((cs[cut:], ws[cut:]))
    return np.array([np.average(cs, axis=0, weights=ws) for cs, ws in boxes])


def _nearest(pixels, palette):
    out = np.empty(len(pixels), np.int64)
    pal = palette.astype(np.float64)
    for s in range(0, len(pixels), 8192):
        chunk = pixels[s:s + 8192].astype(np.float64)
        d = ((chunk[:, None, :] - pal[None, :, :]) ** 2).sum(axis=2)
        out[s:s + 8192] = d.argmin(axis=1)
    return out


def quantise(rgb, n=256, keep=()):
    """Returns (palette n x 3 uint8, indices H x W) for an H x W x 3 uint8 picture.

    Colours in `keep` are given their own entries and match only themselves.
    No other entry is a pure marker colour.
    """
    h, w, _ = rgb.shape
    flat = rgb.reshape(-1, 3)
    keep = [tuple(k) for k in keep]
    kept_mask = np.zeros(len(flat), bool)
    for k in keep:
        kept_mask |= np.all(flat == k, axis=1)
    rest = flat[~kept_mask]
    colours, counts = np.unique(rest, axis=0, return_counts=True)
    room = n - len(keep)
    if len(colours) <= room:
        pal = colours.astype(np.float64)
    else:
        pal = _median_cut(colours.astype(np.float64), counts.astype(np.float64), room)
        # Two rounds of k-means polish the median-cut averages.
        for _ in range(2):
            idx = _nearest(colours, np.rint(pal))
            for j in range(len(pal)):
                m = idx == j
                if m.any():
                    pal[j] = np.average(colours[m], axis=0, weights=counts[m])
    pal = np.clip(np.rint(pal), 0, 255).astype(np.uint8)
    for j in range(len(pal)):
        if tuple(int(v) for v in pal[j]) in MARKERS:
            pal[j] = [max(int(v) - 1, 0) if v == 255 else int(v) + 1 for v in pal[j]]
    indices = np.zeros(len(flat), np.int64)
    if len(rest):
        indices[~kept_mask] = _nearest(rest, pal) + len(keep)
    for i, k in enumerate(keep):
        indices[np.all(flat == k, axis=1)] = i
    full = np.zeros((n, 3), np.uint8)
    if keep:
        full[:len(keep)] = np.array(keep, np.uint8)
    full[len(keep):len(keep) + len(pal)] = pal
    # Unused entries repeat the first ordinary colour rather than black, harmlessly.
    if len(keep) + len(pal) < n:
        full[len(keep) + len(pal):] = pal[0] if len(pal) else (0, 0, 0)
    return full, indices.reshape(h, w)
