#!/usr/bin/env python3
"""Draws the program's icon: a 32 by 32, 32 bits per pixel Windows icon (one image).

A rounded television screen in the theme blue with a white play mark and a small stand.
Usage: make_icon.py OUTPUT.ico
"""
import struct
import sys

SIZE = 32


def inside_rounded(x, y, left, top, right, bottom, radius):
    if x < left or x > right or y < top or y > bottom:
        return False
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def inside_triangle(x, y, a, b, c):
    def side(p, q, r):
        return (p[0] - r[0]) * (q[1] - r[1]) - (q[0] - r[0]) * (p[1] - r[1])
    d1, d2, d3 = side((x, y), a, b), side((x, y), b, c), side((x, y), c, a)
    negative = d1 < 0 or d2 < 0 or d3 < 0
    positive = d1 > 0 or d2 > 0 or d3 > 0
    return not (negative and positive)


def pixel(x, y):
    """Answers (b, g, r, a) of the pixel whose centre is at x + 0.5, y + 0.5."""
    px, py = x + 0.5, y + 0.5
    if inside_triangle(px, py, (12.5, 8.5), (12.5, 21.5), (22.5, 15)):
        return (255, 255, 255, 255)
    if inside_rounded(px, py, 2, 3, 30, 26, 4):
        # Screen: lighter towards the top, like the skin's gloss.
        shade = int(40 * (26 - py) / 23)
        return (min(255, 0xC0 + shade), min(255, 0x60 + shade), 0x10, 255)
    if 13 <= px <= 19 and 26 < py <= 28:
        return (0x70, 0x40, 0x10, 255)
    if 8 <= px <= 24 and 28 < py <= 30:
        return (0x90, 0x50, 0x10, 255)
    return (0, 0, 0, 0)


def icon_bytes():
    rows = [[pixel(x, y) for x in range(SIZE)] for y in range(SIZE)]
    colour = b"".join(bytes(p) for row in reversed(rows) for p in row)  # bottom-up
    mask_row_bytes = ((SIZE + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_row_bytes)
        for x, p in enumerate(row):
            if p[3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0,
                         len(colour) + len(mask), 0, 0, 0, 0)
    image = header + colour + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 6 + 16)
    return directory + entry + image


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as out:
        out.write(icon_bytes())
