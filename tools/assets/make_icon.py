#!/usr/bin/env python3
"""Draws Skyvane's icon (a ringed planet on a night sky) and writes savers/skyvane/resources/Skyvane.ico.

The icon holds 16x16, 32x32 and 48x48 images, 32-bit with alpha, in the classic
BMP-in-ICO layout that every Windows version reads. Run from the repository root.
"""
import math
import struct
import sys


def pixel(x, y, size):
    """RGBA of one pixel of the icon at the given size."""
    s = size / 32.0
    cx, cy = 16 * s, 16 * s
    u, v = x + 0.5 - cx, y + 0.5 - cy
    # Rounded-square sky with a vertical gradient.
    r_corner = 5 * s
    dx = max(abs(u) - (16 * s - r_corner), 0)
    dy = max(abs(v) - (16 * s - r_corner), 0)
    if dx * dx + dy * dy > r_corner * r_corner:
        return (0, 0, 0, 0)
    t = (y + 0.5) / size
    sky = (int(10 + 20 * t), int(14 + 30 * t), int(60 + 70 * t))
    # A few stars.
    for sx, sy in ((6, 6), (25, 5), (27, 24), (5, 26), (12, 3)):
        if abs(x - sx * s) < 0.6 * s + 0.5 and abs(y - sy * s) < 0.6 * s + 0.5:
            return (255, 255, 230, 255)
    # The ring: an ellipse band tilted by 20 degrees.
    a = math.radians(-20)
    ru = u * math.cos(a) - v * math.sin(a)
    rv = u * math.sin(a) + v * math.cos(a)
    ring = (ru / (14 * s)) ** 2 + (rv / (4.5 * s)) ** 2
    planet = u * u + v * v <= (8.5 * s) ** 2
    in_ring = 0.62 <= ring <= 1.0
    if in_ring and (rv > 0 or not planet):
        return (230, 200, 140, 255)
    if planet:
        shade = max(0.35, 1 - ((u + 3 * s) ** 2 + (v + 3 * s) ** 2) / (14 * s) ** 2)
        band = 1.0 if int((v / s + 20) / 3) % 2 else 0.85
        return (int(240 * shade * band), int(150 * shade * band), int(70 * shade * band), 255)
    return sky + (255,)


def image(size, pixel=pixel):
    rows = []
    for y in reversed(range(size)):  # bottom-up, as in a BMP
        row = bytearray()
        for x in range(size):
            r, g, b, a = pixel(x, y, size)
            row += bytes((b, g, r, a))
        rows.append(bytes(row))
    xor = b"".join(rows)
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for y in reversed(range(size)):
        bits = bytearray(mask_stride)
        for x in range(size):
            if pixel(x, y, size)[3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return header + xor + bytes(mask)


def main(path, pixel=pixel):
    """Writes an icon whose images `pixel(x, y, size)` draws (other savers' icons use this too)."""
    sizes = (16, 32, 48)
    images = [image(s, pixel) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for s, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s, s, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(path, "wb") as f:
        f.write(out + b"".join(images))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "savers/skyvane/resources/Skyvane.ico")
