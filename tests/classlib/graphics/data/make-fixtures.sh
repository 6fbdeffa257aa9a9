#!/usr/bin/env bash
# Makes the small pictures the graphics tests read (committed; run again only to change them).
# Needs ImageMagick's convert and python3.
set -euo pipefail
cd "$(dirname "$0")"

# A baseline JPEG of four 32 x 24 quadrants: red, lime / blue, white. No chroma subsampling,
# so the colours stay true up to the quadrant edges.
convert \( -size 32x24 xc:red xc:lime +append \) \( -size 32x24 xc:blue xc:white +append \) -append \
        -quality 95 -sampling-factor 1x1 -interlace none -strip quadrants.jpg
# The same as a progressive JPEG, and a grey 8 x 8 one.
convert quadrants.jpg -quality 90 -interlace JPEG -strip progressive.jpg
convert -size 8x8 xc:'gray(50%)' -colorspace Gray -quality 95 -strip gray.jpg
# A 16-colour icon, 32 x 32 and 16 x 16, all red.
convert -size 32x32 xc:red \( -size 16x16 xc:red \) -colors 16 icon.ico

# A 16-colour (4 bits per pixel) bitmap of 8 x 4 pixels with the VGA palette: the left half
# red (index 9), the right half blue (index 12), the bottom-left pixel white (index 15).
python3 - <<'PY'
import struct
vga = [(0,0,0),(128,0,0),(0,128,0),(128,128,0),(0,0,128),(128,0,128),(0,128,128),(192,192,192),
       (128,128,128),(255,0,0),(0,255,0),(255,255,0),(0,0,255),(255,0,255),(0,255,255),(255,255,255)]
width, height = 8, 4
rows = []
for y in range(height):              # top row first
    row = [9] * 4 + [12] * 4
    if y == height - 1:
        row[0] = 15
    rows.append(bytes((row[i] << 4) | row[i + 1] for i in range(0, width, 2)))
stride = 4
bits = b''.join(r.ljust(stride, b'\0') for r in reversed(rows))   # bottom-up
palette = b''.join(bytes((b, g, r, 0)) for r, g, b in vga)
info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 4, 0, len(bits), 2835, 2835, 16, 0)
offset = 14 + len(info) + len(palette)
header = struct.pack('<2sIHHI', b'BM', offset + len(bits), 0, 0, offset)
open('sixteen.bmp', 'wb').write(header + info + palette + bits)
PY
