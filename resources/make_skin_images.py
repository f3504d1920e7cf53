#!/usr/bin/env python3
"""Draws two pictures of the skin engine as RGBA PNG files (8 bits a channel).

message_icons.png, 191 by 57: four message-box icons in cells 48 pixels apart, each 47 wide
with a transparent separator column after it: an orange disc with a question mark, a blue
disc with a small letter i, a red disc with an exclamation mark, and a clock face.

push_button.png, 138 by 28: push-button faces in cells 14 pixels wide, normal, hover,
pressed and disabled from the left. In a cell, columns 0 to 4 are the left cap, column 6 the
body, columns 8 to 12 the right cap; columns 5 and 7 are opaque magenta marker columns and
column 13 a transparent separator. The engine never draws markers or separators, so a
stray magenta pixel on screen shows a slicing fault at once.

Usage: make_skin_images.py OUTPUT_FOLDER
"""
import math
import os
import struct
import sys
import zlib

SAMPLES = 4  # per axis: 16 samples a pixel smooth the edges


# ---------------------------------------------------------------- shapes (y grows downwards)

def in_disc(px, py, cx, cy, r):
    return (px - cx) ** 2 + (py - cy) ** 2 <= r * r


def in_ellipse(px, py, cx, cy, rx, ry):
    return ((px - cx) / rx) ** 2 + ((py - cy) / ry) ** 2 <= 1


def in_capsule(px, py, ax, ay, bx, by, half_width):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0 if length2 == 0 else max(0, min(1, ((px - ax) * dx + (py - ay) * dy) / length2))
    return in_disc(px, py, ax + t * dx, ay + t * dy, half_width)


def in_arc(px, py, cx, cy, r, half_width, start, end):
    """A stroke along the circle from angle `start` down to `end` (degrees, counter-clockwise
    from the right as seen on screen)."""
    if abs(math.hypot(px - cx, py - cy) - r) > half_width:
        return False
    angle = math.degrees(math.atan2(cy - py, px - cx))
    while angle < end:
        angle += 360
    return angle <= start


def in_polygon(px, py, points):
    inside = False
    for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
        if (y1 > py) != (y2 > py) and px < x1 + (py - y1) * (x2 - x1) / (y2 - y1):
            inside = not inside
    return inside


def in_rounded(px, py, left, top, right, bottom, radius):
    if px < left or px > right or py < top or py > bottom:
        return False
    cx = min(max(px, left + radius), right - radius)
    cy = min(max(py, top + radius), bottom - radius)
    return in_disc(px, py, cx, cy, radius)


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


# ---------------------------------------------------------------- rasterising

def render(width, height, scene):
    """scene(x, y) answers the (r, g, b, a) seen at a point; each pixel averages a grid of
    samples, with premultiplied alpha so that edges over transparency keep their colour."""
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            r = g = b = a = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    cr, cg, cb, ca = scene(x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES)
                    r += cr * ca
                    g += cg * ca
                    b += cb * ca
                    a += ca
            if a == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append((round(r / a), round(g / a), round(b / a), round(a / SAMPLES ** 2)))
        rows.append(row)
    return rows


def over(top, bottom):
    """`top` composed over `bottom`, both (r, g, b, a) with straight alpha."""
    ta, ba = top[3] / 255, bottom[3] / 255
    a = ta + ba * (1 - ta)
    if a == 0:
        return (0, 0, 0, 0)
    channels = [(t * ta + b * ba * (1 - ta)) / a for t, b in zip(top[:3], bottom[:3])]
    return tuple(round(c) for c in channels) + (round(a * 255),)


def png_bytes(rows):
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8 bits, RGBA
    # 96 dpi (3780 pixels a metre), so that GDI+ draws the picture one to one on the screen.
    density = struct.pack(">IIB", 3780, 3780, 1)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"pHYs", density) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# ---------------------------------------------------------------- message-box icons

ICON_CELL = 48
ICON_WIDTH = 47
ICON_HEIGHT = 57
CX, CY, RADIUS = 23.5, 24.5, 20.0
CLEAR = (0, 0, 0, 0)
WHITE = (255, 255, 255, 255)


def question_mark(px, py):
    return (in_arc(px, py, CX, 19.5, 6.5, 2.3, 170, -50) or
            in_capsule(px, py, 27.7, 24.5, 23.5, 28.0, 2.3) or
            in_capsule(px, py, 23.5, 28.0, 23.5, 30.5, 2.3) or
            in_disc(px, py, CX, 36.5, 2.7))


def letter_i(px, py):
    return (in_disc(px, py, CX, 14.0, 2.8) or
            in_capsule(px, py, CX, 21.0, CX, 35.5, 2.4) or
            in_capsule(px, py, 20.0, 21.0, CX, 21.0, 1.3) or
            in_capsule(px, py, 19.5, 36.0, 27.5, 36.0, 1.3))


def exclamation_mark(px, py):
    return (in_disc(px, py, CX, 12.5, 2.6) or
            in_polygon(px, py, [(20.9, 12.5), (26.1, 12.5), (24.6, 30.0), (22.4, 30.0)]) or
            in_disc(px, py, CX, 36.0, 2.7))


def glossy_disc(glyph, rim, light, dark):
    def scene(px, py):
        if not in_disc(px, py, CX, CY, RADIUS):
            # A soft shadow on the floor below the disc.
            if in_ellipse(px, py, CX, 50.5, 15, 3.2):
                return (0, 0, 0, 70)
            return CLEAR
        if not in_disc(px, py, CX, CY, RADIUS - 1.5):
            return rim + (255,)
        if glyph(px, py):
            return WHITE
        body = mix(light, dark, (py - (CY - RADIUS)) / (2 * RADIUS)) + (255,)
        if in_ellipse(px, py, CX, CY - 9.5, 14.5, 8.5):
            return over((255, 255, 255, 70), body)
        return body
    return scene


def clock_face(px, py):
    if not in_disc(px, py, CX, CY, RADIUS):
        if in_ellipse(px, py, CX, 50.5, 15, 3.2):
            return (0, 0, 0, 70)
        return CLEAR
    ink = (45, 55, 72, 255)
    if not in_disc(px, py, CX, CY, RADIUS - 2.5):
        return (80, 92, 110, 255)
    for hour in range(12):
        angle = math.radians(hour * 30)
        outer, inner = RADIUS - 4.0, RADIUS - (7.5 if hour % 3 == 0 else 5.5)
        if in_capsule(px, py, CX + inner * math.sin(angle), CY - inner * math.cos(angle),
                      CX + outer * math.sin(angle), CY - outer * math.cos(angle),
                      1.2 if hour % 3 == 0 else 0.7):
            return ink
    if (in_capsule(px, py, CX, CY, CX - 4.5, CY - 8.0, 1.6) or     # hour hand, towards eleven
            in_capsule(px, py, CX, CY, CX + 10.5, CY + 3.0, 1.1) or  # minute hand, about twenty past
            in_disc(px, py, CX, CY, 2.2)):
        return ink
    if in_capsule(px, py, CX - 3.0, CY + 5.0, CX + 5.5, CY - 10.0, 0.5):
        return (210, 40, 30, 255)  # second hand
    return mix((255, 255, 255), (212, 220, 230), (py - (CY - RADIUS)) / (2 * RADIUS)) + (255,)


def icon_strip():
    scenes = [
        glossy_disc(question_mark, (196, 104, 8), (255, 196, 92), (238, 128, 18)),
        glossy_disc(letter_i, (22, 72, 160), (112, 172, 250), (30, 100, 212)),
        glossy_disc(exclamation_mark, (150, 22, 22), (250, 112, 100), (210, 32, 32)),
        clock_face,
    ]

    def scene(px, py):
        cell, x = divmod(px, ICON_CELL)
        if x >= ICON_WIDTH:  # the separator column
            return CLEAR
        return scenes[int(cell)](x, py)
    return render(ICON_CELL * 3 + ICON_WIDTH, ICON_HEIGHT, scene)


# ---------------------------------------------------------------- push-button sprite

BUTTON_CELL = 14
BUTTON_HEIGHT = 28
MAGENTA = (255, 0, 255, 255)
FACE_WIDTH = 11     # left cap, body, right cap, as the engine assembles them
FACE_BOTTOM = 26.0  # the last rows hold the face's shadow

# border, top of the face, bottom of the face, highlight alpha
BUTTON_STATES = [
    ((112, 128, 150), (252, 253, 255), (218, 226, 237), 150),  # normal
    ((58, 128, 208), (240, 248, 255), (186, 218, 250), 150),   # hover
    ((40, 88, 158), (168, 198, 234), (214, 231, 250), 0),      # pressed
    ((172, 172, 172), (246, 246, 246), (228, 228, 228), 90),   # disabled
]
SPRITE_WIDTH = 138


def face(state, fx, py):
    """The face seen at (fx, py), fx counted along the assembled face (0 to 11)."""
    border, top, bottom, highlight = state
    if in_rounded(fx, py, 0, 0, FACE_WIDTH, FACE_BOTTOM, 4):
        if not in_rounded(fx, py, 1, 1, FACE_WIDTH - 1, FACE_BOTTOM - 1, 3):
            return border + (255,)
        fill = mix(top, bottom, (py - 1) / (FACE_BOTTOM - 2)) + (255,)
        if highlight and py < 2.5:
            return over((255, 255, 255, highlight), fill)
        return fill
    if in_rounded(fx, py, 0.5, 1.5, FACE_WIDTH - 0.5, FACE_BOTTOM + 1.5, 4):
        return (0, 0, 0, 36)
    return CLEAR


def push_button_sprite():
    def scene(px, py):
        cell, x = divmod(px, BUTTON_CELL)
        cell, column = int(cell), int(x)
        if cell >= len(BUTTON_STATES) or column == 13:
            return CLEAR
        if column in (5, 7):
            return MAGENTA
        # Sprite columns 0-4, 6 and 8-12 are the face's columns 0-4, 5 and 6-10.
        fx = x if column < 5 else x - 1 if column == 6 else x - 2
        return face(BUTTON_STATES[cell], fx, py)
    return render(SPRITE_WIDTH, BUTTON_HEIGHT, scene)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, rows in (("message_icons.png", icon_strip()), ("push_button.png", push_button_sprite())):
        with open(os.path.join(folder, name), "wb") as out:
            out.write(png_bytes(rows))


if __name__ == "__main__":
    main()
