#!/usr/bin/env python3
"""Makes the saver's built-in resources from code.

    tools/make_resources.py [--only NAME ...] [--preview DIR] [--no-sounds] [--no-pictures]

Writes resources/bitmaps/NAME.bmp and resources/sounds/NAME.wav. Needs Python 3
with NumPy (Debian: python3 python3-numpy). --preview also writes each picture
as a PNG into DIR, for looking at while drawing.
"""
import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from artlib import cards, common, faces, files, general, preview, rival  # noqa: E402
import soundlib  # noqa: E402

ROOT = os.path.dirname(HERE)


def project_version():
    with open(os.path.join(ROOT, "CMakeLists.txt")) as f:
        m = re.search(r"project\(\s*\S+\s+VERSION\s+([0-9.]+)", f.read())
    return m.group(1) if m else "1.0"


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--only", nargs="*", default=None)
    ap.add_argument("--preview", default=None)
    ap.add_argument("--no-sounds", action="store_true")
    ap.add_argument("--no-pictures", action="store_true")
    args = ap.parse_args()
    wanted = set(args.only) if args.only else None
    bitmaps = os.path.join(ROOT, "resources", "bitmaps")
    sounds = os.path.join(ROOT, "resources", "sounds")
    os.makedirs(bitmaps, exist_ok=True)
    os.makedirs(sounds, exist_ok=True)

    def want(name):
        return wanted is None or name in wanted

    def show(name, rgb):
        if args.preview:
            os.makedirs(args.preview, exist_ok=True)
            h, w, _ = rgb.shape
            with open(os.path.join(args.preview, name + ".png"), "wb") as f:
                f.write(files.png(rgb.astype("uint8").tobytes(), w, h))

    if not args.no_pictures:
        for name, draw in general.PICTURES + [(n, d) for n, d in [("TITLE", general.title)]]:
            if want(name):
                show(name, common.save_general(os.path.join(bitmaps, name + ".bmp"), draw()))
        for name, draw in faces.PICTURES + cards.PICTURES + [("RIVALFACE", rival.face)]:
            if want(name):
                rgb, outlines = draw()
                allowed = ("red", "blue") if name == "RIVALFACE" else ("red", "green", "blue")
                bg = (0, 0, 0) if name == "RIVALFACE" else common.BACKGROUND
                out, _ = common.save_marked(os.path.join(bitmaps, name + ".bmp"), rgb, outlines, bg, allowed)
                show(name, out)
        if want("LOGOTYPE"):
            idx, pal = preview.logotype()
            common.save_16(os.path.join(bitmaps, "LOGOTYPE.bmp"), idx, pal)
        if want("SCROLLY"):
            idx, pal = preview.text_page(project_version())
            common.save_16(os.path.join(bitmaps, "SCROLLY.bmp"), idx, pal)
    if not args.no_sounds:
        for name, make, rate, bits in soundlib.CUES:
            if want(name):
                with open(os.path.join(sounds, name + ".wav"), "wb") as f:
                    f.write(files.wave(soundlib.encode(make(rate), bits, rate), rate, bits))


if __name__ == "__main__":
    main()
