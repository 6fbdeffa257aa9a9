#!/usr/bin/env python3
"""Draws the corner-action symbols of the hot-corners picker and writes runtime/resources/ScrCorners.bmp.

The bitmap is 48 x 66 pixels, 16 colours: two columns of 24 x 22 cells, the images on the left
and their masks on the right, and one row per action: "Y" (start the saver now: a green disc
with a start triangle), "N" (never start it: a red no-entry disc) and "-" (no action: a plain
grey ring). A mask is black where its image shows and white where the background shows
through; the image is black there, so that the picker can AND the mask and OR the image onto
any background. Run from the repository root.
"""
import math
import struct
import sys

CELL_W, CELL_H = 24, 22
ROWS = ("Y", "N", "-")

# The 16 colours every Windows display has, in their usual order.
PALETTE = (
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
)
BLACK, GREEN, SILVER, GREY, RED, WHITE = 0, 2, 7, 8, 9, 15

CX, CY = 12.0, 11.0  # centre of a cell's disc


def in_triangle(px, py, a, b, c):
    def side(p, q, r):
        return (p[0] - r[0]) * (q[1] - r[1]) - (q[0] - r[0]) * (p[1] - r[1])
    p = (px, py)
    d1, d2, d3 = side(p, a, b), side(p, b, c), side(p, c, a)
    return not ((d1 < 0 or d2 < 0 or d3 < 0) and (d1 > 0 or d2 > 0 or d3 > 0))


def disc(u, v, radius, fill):
    """A disc with a black rim, so that it stands out on any background; None outside it."""
    d = math.hypot(u - CX, v - CY)
    if d > radius:
        return None
    return BLACK if d > radius - 1.5 else fill


def symbol(action, x, y):
    """Palette index of a cell pixel, or None where the background shows."""
    u, v = x + 0.5, y + 0.5
    if action == "Y":
        colour = disc(u, v, 9.4, GREEN)
        if colour not in (None, BLACK) and in_triangle(u, v, (9.0, 5.5), (9.0, 16.5), (17.5, 11.0)):
            return WHITE
        return colour
    if action == "N":
        colour = disc(u, v, 9.4, RED)
        if colour not in (None, BLACK) and abs(v - CY) <= 2.0 and abs(u - CX) <= 6.5:
            return WHITE
        return colour
    # No action: a quiet grey ring.
    d = math.hypot(u - CX, v - CY)
    if d > 7.2:
        return None
    if d > 5.6:
        return GREY
    if d > 4.4:
        return SILVER
    return None


def pixels():
    """Rows of palette indices, top row first."""
    rows = []
    for row, action in enumerate(ROWS):
        for y in range(CELL_H):
            line = []
            for x in range(CELL_W):
                line.append(symbol(action, x, y))
            image = [BLACK if c is None else c for c in line]
            mask = [WHITE if c is None else BLACK for c in line]
            rows.append(image + mask)
    return rows


def bmp(rows):
    width, height = len(rows[0]), len(rows)
    stride = ((width * 4 + 31) // 32) * 4
    data = bytearray()
    for line in reversed(rows):  # bottom-up
        packed = bytearray(stride)
        for x, index in enumerate(line):
            packed[x // 2] |= index << (4 if x % 2 == 0 else 0)
        data += packed
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(data), 2835, 2835, 16, 16)
    offset = 14 + len(info) + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    return header + info + palette + bytes(data)


def main(path):
    with open(path, "wb") as f:
        f.write(bmp(pixels()))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "runtime/resources/ScrCorners.bmp")
