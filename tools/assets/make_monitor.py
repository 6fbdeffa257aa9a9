#!/usr/bin/env python3
"""Draws the monitor picture of the options dialog and writes runtime/resources/ScrMonitor.bmp.

The bitmap is 368 x 170 pixels, 16 colours. Its left half is the monitor (a slim dark bezel
with a chin and a power light, on a silver stand) and its right half the mask: black where
the monitor shows, white where the dialog shows through. Outside the monitor the image half
is black, so that drawing the mask with SRCAND and then the image with SRCPAINT leaves the
dialog's own background there. The screen, which the live preview covers, is the area
16, 17, 15, 40 pixels in from the left, top, right and bottom edges of the 184 x 170 half.
Run from the repository root.
"""
import struct
import sys

WIDTH, HEIGHT = 184, 170
SCREEN = (16, 17, WIDTH - 15, HEIGHT - 40)  # left, top, right, bottom (exclusive)

# The palette; 0 and 1 are the pure black and white the mask needs.
PALETTE = [
    (0, 0, 0),        # 0 black: background in the image half, monitor in the mask half
    (255, 255, 255),  # 1 white: background in the mask half
    (22, 23, 27),     # 2 bezel outline
    (44, 46, 53),     # 3 bezel
    (66, 69, 78),     # 4 bezel top light
    (12, 18, 32),     # 5 screen
    (24, 36, 58),     # 6 screen glare
    (9, 10, 12),      # 7 screen edge
    (108, 112, 120),  # 8 stand shadow
    (150, 154, 162),  # 9 stand dark
    (186, 190, 197),  # 10 stand
    (218, 221, 226),  # 11 stand light
    (70, 190, 255),   # 12 power light
    (52, 55, 63),     # 13 chin
    (86, 90, 100),    # 14 chin edge
    (128, 132, 140),  # 15 stand edge
]
BACKGROUND = 0

BEZEL = (8, 9, 176, 142)  # left, top, right, bottom (exclusive)
BEZEL_RADIUS = 7
NECK = (82, 142, 102, 157)
FOOT = (52, 155, 132, 165)
FOOT_RADIUS = 5


def in_round_rect(x, y, rect, radius):
    left, top, right, bottom = rect
    if not (left <= x < right and top <= y < bottom):
        return False
    cx = min(max(x + 0.5, left + radius), right - radius)
    cy = min(max(y + 0.5, top + radius), bottom - radius)
    return (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= radius * radius


def on_edge(x, y, rect, radius):
    """Inside the shape, with a neighbour outside it."""
    if not in_round_rect(x, y, rect, radius):
        return False
    return not all(in_round_rect(x + dx, y + dy, rect, radius) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))


def screen_pixel(x, y):
    left, top, right, bottom = SCREEN
    if x in (left - 1, right) or y in (top - 1, bottom):
        return 7
    # A faint diagonal glare across the upper left of the glass.
    d = (x - left) + (y - top)
    return 6 if 30 <= d < 52 else 5


def stand_pixel(x, y):
    if in_round_rect(x, y, FOOT, FOOT_RADIUS):
        if on_edge(x, y, FOOT, FOOT_RADIUS):
            return 15
        if y == FOOT[1] + 1:
            return 11
        if y >= FOOT[3] - 3:
            return 9
        return 10
    if NECK[0] <= x < NECK[2] and NECK[1] <= y < NECK[3]:
        if x in (NECK[0], NECK[2] - 1):
            return 15
        if y < NECK[1] + 3:
            return 8  # the bezel's shadow on the neck
        return 11 if x < NECK[0] + 5 else 10 if x < NECK[2] - 5 else 9
    return None


def pixel(x, y):
    """Palette index of the monitor image at (x, y), BACKGROUND outside the monitor."""
    left, top, right, bottom = SCREEN
    if left - 1 <= x <= right and top - 1 <= y <= bottom:
        return screen_pixel(x, y)
    if in_round_rect(x, y, BEZEL, BEZEL_RADIUS):
        if on_edge(x, y, BEZEL, BEZEL_RADIUS):
            return 2
        if y == BEZEL[1] + 1:
            return 4
        if y > bottom:
            # The chin: a faint line below the screen and a power light on the right.
            if y == bottom + 1:
                return 14
            if (x - 160) ** 2 + (y - 136) ** 2 <= 2:
                return 12
            return 13
        return 3
    stand = stand_pixel(x, y)
    return BACKGROUND if stand is None else stand


def rows():
    image = [[pixel(x, y) for x in range(WIDTH)] for y in range(HEIGHT)]
    for line in image:
        mask = [1 if index == BACKGROUND else 0 for index in line]
        yield line + mask


def write_bmp(path):
    width = 2 * WIDTH
    stride = (width * 4 + 31) // 32 * 4
    pixels = bytearray()
    for line in reversed(list(rows())):  # bottom-up
        packed = bytearray(stride)
        for x, index in enumerate(line):
            packed[x // 2] |= index << (0 if x % 2 else 4)
        pixels += packed
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    info = struct.pack("<IiiHHIIiiII", 40, width, HEIGHT, 1, 4, 0, len(pixels), 2835, 2835, 16, 16)
    offset = 14 + len(info) + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    with open(path, "wb") as f:
        f.write(header + info + palette + pixels)


if __name__ == "__main__":
    write_bmp(sys.argv[1] if len(sys.argv) > 1 else "runtime/resources/ScrMonitor.bmp")
