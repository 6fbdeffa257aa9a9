#!/usr/bin/env python3
"""Draws Deepfield's icon (stars streaking out of a dark centre) and writes
savers/deepfield/resources/Deepfield.ico, in the same layout as Skyvane's icon. Run from the
repository root.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_icon  # noqa: E402

# Streaks: angle in degrees, inner and outer radius (in 32-pixel units).
STREAKS = [(a, 3 + (i % 3) * 2, 9 + (i % 4) * 2) for i, a in enumerate(range(0, 360, 30))]


def pixel(x, y, size):
    s = size / 32.0
    u, v = (x + 0.5) / s - 16, (y + 0.5) / s - 16
    r_corner = 5
    dx, dy = max(abs(u) - (16 - r_corner), 0), max(abs(v) - (16 - r_corner), 0)
    if dx * dx + dy * dy > r_corner * r_corner:
        return (0, 0, 0, 0)
    r = math.hypot(u, v)
    angle = math.degrees(math.atan2(v, u)) % 360
    for a, inner, outer in STREAKS:
        off = abs((angle - a + 180) % 360 - 180)
        width = 0.9 / s + r * 0.06  # wider towards the edge, at least a pixel
        if inner <= r <= outer and r * math.radians(off) < width:
            glow = int(150 + 105 * (r - inner) / (outer - inner))
            return (glow, glow, 255, 255)
    return (2, 2, int(12 + 1.5 * r), 255)


if __name__ == "__main__":
    make_icon.main(sys.argv[1] if len(sys.argv) > 1 else "savers/deepfield/resources/Deepfield.ico", pixel)
