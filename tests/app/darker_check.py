#!/usr/bin/env python3
"""Checks that one place of a screenshot is darker than another, as a shadow is darker than the
ground beside it. Usage: darker_check.py FILE X Y X2 Y2 RATIO  (X, Y from the top left): the
brightness at (X, Y) must be below RATIO times the brightness at (X2, Y2)."""
import os
import sys

_source = open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "png_check.py")).read()
exec(_source[:_source.index("def main")])  # the PNG decoder of png_check.py


def brightness(rows, bpp, x, y):
    row = rows[y]
    return sum(row[x * bpp + c] for c in range(3)) / 3.0


def main():
    path = sys.argv[1]
    x, y, x2, y2 = (int(v) for v in sys.argv[2:6])
    ratio = float(sys.argv[6])
    width, height, bpp, rows = load(path)
    for px, py in ((x, y), (x2, y2)):
        if not (0 <= px < width and 0 <= py < height):
            raise SystemExit(f"{path}: ({px}, {py}) lies outside the {width}x{height} picture")
    dark, light = brightness(rows, bpp, x, y), brightness(rows, bpp, x2, y2)
    if not dark < ratio * light:
        raise SystemExit(f"{path}: ({x}, {y}) at {dark:.0f} is not darker than {ratio} x "
                         f"({x2}, {y2}) at {light:.0f}")


main()
