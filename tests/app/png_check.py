#!/usr/bin/env python3
"""Checks a screenshot of the game: it decodes, is not blank, and shows given colours at given
places. Usage: png_check.py FILE MIN_COLOURS [X Y R G B]...  (X, Y from the top left; each
channel may be off by 6)."""
import struct
import sys
import zlib


def load(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG file")
    pos, idat, width, height, kind = 8, b"", 0, 0, 0
    while pos < len(data):
        length = struct.unpack(">I", data[pos:pos + 4])[0]
        tag, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        if tag == b"IHDR":
            width, height, depth, kind = struct.unpack(">IIBB", body[:10])
            if depth != 8 or kind not in (2, 6):
                raise SystemExit(f"{path}: expected 8-bit RGB or RGBA")
        elif tag == b"IDAT":
            idat += body
        pos += 12 + length
    bpp = 3 if kind == 2 else 4
    raw, stride = zlib.decompress(idat), width * bpp
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        kind_of_filter, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if kind_of_filter == 1:
                line[x] = (line[x] + a) & 255
            elif kind_of_filter == 2:
                line[x] = (line[x] + b) & 255
            elif kind_of_filter == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind_of_filter == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, bpp, rows


def main():
    path, min_colours = sys.argv[1], int(sys.argv[2])
    width, height, bpp, rows = load(path)
    colours = set()
    for y in range(0, height, 4):
        for x in range(0, width, 4):
            colours.add(bytes(rows[y][x * bpp:x * bpp + 3]))
    if len(colours) < min_colours:
        raise SystemExit(f"{path}: only {len(colours)} colours, the picture looks blank")
    probes = sys.argv[3:]
    for k in range(0, len(probes), 5):
        x, y, *want = (int(v) for v in probes[k:k + 5])
        got = tuple(rows[y][x * bpp:x * bpp + 3])
        if any(abs(g - w) > 6 for g, w in zip(got, want)):
            raise SystemExit(f"{path}: pixel ({x}, {y}) is {got}, expected about {tuple(want)}")
    print(f"{path}: {width}x{height}, {len(colours)} colours, {len(probes) // 5} probes match")


main()
