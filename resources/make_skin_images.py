#!/usr/bin/env python3
"""Draws the pictures of the skin engine as RGBA PNG files (8 bits a channel).

message_icons.png, 191 by 57: four message-box icons in cells 48 pixels apart, each 47 wide
with a transparent separator column after it: an orange disc with a question mark, a blue
disc with a small letter i, a red disc with an exclamation mark, and a clock face.

push_button.png, 138 by 28: push-button faces in cells 14 pixels wide, normal, hover,
pressed and disabled from the left. In a cell, columns 0 to 4 are the left cap, column 6 the
body, columns 8 to 12 the right cap; columns 5 and 7 are opaque magenta marker columns and
column 13 a transparent separator. The engine never draws markers or separators, so a
stray magenta pixel on screen shows a slicing fault at once.

caption_buttons.png, 561 by 22: minimise, close, maximise and restore, each in the states
normal, hover, pressed and disabled, in frames at the columns of CAPTION_BUTTONS; the
columns between frames are transparent. A normal or disabled frame shows the glyph faded
on a transparent ground with a faint line along the bottom row and down column 0; a hover
or pressed frame shows it on a panel that covers the button's hit width, with its glyph one
column further right, because the engine draws those frames one column further left.

lone_close.png, 146 by 22: the close button of a window with no other caption button,
normal, hover and pressed in columns 1 to 48, 49 to 96 and 98 to 145; columns 0 and 97 are
transparent.

frame_piece.png, 17 by 16: the window's rounded outline, an opaque dark blue outer line
and a faint white inner line. Rows 6 and 8 and columns 7 and 9 are magenta guides; the
engine draws the corners (columns 0-6 and 11-16, rows 0-5 and 10-15) and stretches row 7
and column 8 along the edges.

resize_grip.png, 12 by 12: three diagonal ridges in the bottom-right half, each a light
line above a darker one.

message_box_frame.png, 29 by 32: the message box's drop shadow around a box whose pixels
are columns 7 to 21 and rows 7 to 24; magenta guides in columns 13 and 15 and rows 15 and
17. The engine draws the corners (columns 0-12 and 16-28, rows 0-14 and 18-31) and
stretches column 14 and row 14 along the edges, so row 14 holds the full side profile.

The layout header (resources/SkinImageLayout.h) gives the painters the numbers these pictures
are drawn by: the frames' columns, the cells, the corners and the rows and columns stretched.

Usage: make_skin_images.py OUTPUT_FOLDER LAYOUT_HEADER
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


def in_box(px, py, left, top, right, bottom):
    return left <= px < right and top <= py < bottom


def in_ring(px, py, left, top, right, bottom, width, top_width):
    """The border of a box, `width` thick and `top_width` thick along its top."""
    return (in_box(px, py, left, top, right, bottom) and
            not in_box(px, py, left + width, top + top_width, right - width, bottom - width))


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
BUTTON_CAP_WIDTH = 5        # columns 0-4: the left cap
BUTTON_BODY_COLUMN = 6
BUTTON_RIGHT_CAP_COLUMN = 8  # columns 8-12: the right cap
BUTTON_MARKERS = (BUTTON_CAP_WIDTH, BUTTON_BODY_COLUMN + 1)
BUTTON_SEPARATOR = BUTTON_CELL - 1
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
        if cell >= len(BUTTON_STATES) or column == BUTTON_SEPARATOR:
            return CLEAR
        if column in BUTTON_MARKERS:
            return MAGENTA
        # Sprite columns 0-4, 6 and 8-12 are the face's columns 0-4, 5 and 6-10.
        fx = x if column < BUTTON_CAP_WIDTH else x - 1 if column == BUTTON_BODY_COLUMN else x - 2
        return face(BUTTON_STATES[cell], fx, py)
    return render(SPRITE_WIDTH, BUTTON_HEIGHT, scene)


# ---------------------------------------------------------------- caption buttons

CAPTION_HEIGHT = 22
GLYPH_Y = 11.0
GLYPH_EDGE = (28, 40, 62)
CAPTION_LINE = (20, 50, 110, 40)  # the faint bottom line and separator of a resting button
PANEL_BLUE = (92, 158, 242)
PANEL_RED = (218, 102, 84)
# Glyph opacity in the states normal, hover, pressed, disabled.
GLYPH_ALPHA = {1: 0.5, 2: 1.0, 3: 0.7, 4: 0.2}


def outlined(core, edge):
    """The glyph's ink at a point: white on the core, dark on the pixel-wide edge round it."""
    if core:
        return WHITE
    if edge:
        return GLYPH_EDGE + (255,)
    return None


def minimise_glyph(gx, gy):
    return outlined(in_box(gx, gy, -5, 2, 5, 4), in_box(gx, gy, -6, 1, 6, 5))


def close_glyph(gx, gy):
    arms = ((-4, -4, 4, 4), (-4, 4, 4, -4))
    return outlined(any(in_capsule(gx, gy, *arm, 1.1) for arm in arms),
                    any(in_capsule(gx, gy, *arm, 2.1) for arm in arms))


def square_glyph(gx, gy, left, top, right, bottom):
    """A window outline with a heavier top, edged outside and inside."""
    return outlined(in_ring(gx, gy, left, top, right, bottom, 1, 2),
                    in_ring(gx, gy, left - 1, top - 1, right + 1, bottom + 1, 3, 4))


def maximise_glyph(gx, gy):
    return square_glyph(gx, gy, -5.5, -5, 5.5, 5)


def restore_glyph(gx, gy):
    # The front window hides the back one wherever its edged outline or inside lies.
    if in_box(gx, gy, -6.5, -3, 3.5, 6):
        return square_glyph(gx, gy, -5.5, -2, 2.5, 5)
    return square_glyph(gx, gy, -2.5, -5, 5.5, 2)


def panel(colour, py, pressed):
    """The filled ground of a hover or pressed button: light at the top, the colour itself
    from the middle down."""
    light = mix(colour, (255, 255, 255), 0.35)
    fill = mix(light, colour, py / GLYPH_Y)
    if pressed:
        fill = mix(fill, (0, 0, 0), 0.18)
    return fill + (255,)


def caption_button(glyph, colour, hit_width, state):
    """The scene of one caption-button frame in `state` (1 normal, 2 hover, 3 pressed,
    4 disabled). Hover and pressed frames are drawn one column left of the resting ones and
    cover the hit rectangle; the glyph moves one column right in them to stay in place."""
    resting = state in (1, 4)
    glyph_x = hit_width / 2 - (1 if resting else 0)
    alpha = GLYPH_ALPHA[state]

    def scene(x, py):
        if resting:
            edge = int(x) == 0 or int(py) == CAPTION_HEIGHT - 1
            ground = CAPTION_LINE if edge else CLEAR
        elif in_rounded(x, py, 0, 0, hit_width, CAPTION_HEIGHT + 3, 3):
            ground = panel(colour, py, state == 3)
        else:
            ground = CLEAR
        ink = glyph(x - glyph_x, py - GLYPH_Y)
        if ink is None:
            return ground
        return over(ink[:3] + (round(ink[3] * alpha),), ground)
    return scene


def sprite(width, frames):
    """A strip of `frames`, each (offset, width, scene); other columns are transparent."""
    def scene(px, py):
        for offset, frame_width, frame in frames:
            if offset <= px < offset + frame_width:
                return frame(px - offset, py)
        return CLEAR
    return render(width, CAPTION_HEIGHT, scene)


# glyph, panel colour, hit width, and the (offset, width) of the frames of states 1 to 4
CAPTION_BUTTONS = [
    (minimise_glyph, PANEL_BLUE, 30, [(0, 30), (31, 31), (63, 31), (95, 30)]),
    (close_glyph, PANEL_RED, 48, [(126, 48), (175, 48), (224, 48), (273, 48)]),
    (maximise_glyph, PANEL_BLUE, 29, [(322, 29), (352, 29), (382, 29), (412, 29)]),
    (restore_glyph, PANEL_BLUE, 29, [(442, 29), (472, 29), (502, 29), (532, 29)]),
]
# normal, hover, pressed
LONE_CLOSE_FRAMES = [(1, 48), (49, 48), (98, 48)]
CAPTION_STRIP_WIDTH = 561
LONE_CLOSE_WIDTH = 146


def caption_button_strip():
    return sprite(CAPTION_STRIP_WIDTH, [(offset, width, caption_button(glyph, colour, hit_width, state))
                        for glyph, colour, hit_width, frames in CAPTION_BUTTONS
                        for state, (offset, width) in enumerate(frames, 1)])


def lone_close_sprite():
    return sprite(LONE_CLOSE_WIDTH, [(offset, width, caption_button(close_glyph, PANEL_RED, 48, state))
                        for state, (offset, width) in enumerate(LONE_CLOSE_FRAMES, 1)])


# ---------------------------------------------------------------- window frame and grip

FRAME_PIECE_WIDTH, FRAME_PIECE_HEIGHT = 17, 16
# The corners: columns 0-6 on the left, 11-16 on the right; rows 0-5 and 10-15.
FRAME_CORNER_WIDTH, FRAME_RIGHT_CORNER_WIDTH, FRAME_CORNER_HEIGHT = 7, 6, 6
FRAME_EDGE_COLUMN, FRAME_EDGE_ROW = 8, 7  # stretched along the edges, between two guides
FRAME_OUTER = (67, 96, 144, 255)
FRAME_INNER = (255, 255, 255, 77)


def frame_piece():
    def scene(px, py):
        if (int(px) in (FRAME_EDGE_COLUMN - 1, FRAME_EDGE_COLUMN + 1) or
                int(py) in (FRAME_EDGE_ROW - 1, FRAME_EDGE_ROW + 1)):
            return MAGENTA
        w, h = FRAME_PIECE_WIDTH, FRAME_PIECE_HEIGHT
        if not in_rounded(px, py, 0, 0, w, h, 6):
            return CLEAR
        if not in_rounded(px, py, 1, 1, w - 1, h - 1, 5):
            return FRAME_OUTER
        if not in_rounded(px, py, 2, 2, w - 2, h - 2, 4):
            return FRAME_INNER
        return CLEAR
    return render(FRAME_PIECE_WIDTH, FRAME_PIECE_HEIGHT, scene)


RESIZE_GRIP_SIZE = 12
GRIP_LIGHT = (228, 237, 249, 255)
GRIP_DARK = (147, 166, 189, 255)


def resize_grip():
    # Pixels whose column and row add up to the same number lie on one diagonal.
    def scene(px, py):
        diagonal = int(px) + int(py)
        if diagonal in (12, 16, 20):
            return GRIP_LIGHT
        if diagonal in (13, 17, 21):
            return GRIP_DARK
        return CLEAR
    return render(RESIZE_GRIP_SIZE, RESIZE_GRIP_SIZE, scene)


# ---------------------------------------------------------------- message-box shadow

SHADOW_WIDTH, SHADOW_HEIGHT = 29, 32
# The corners: columns 0-12 and 16-28, rows 0-14 and 18-31.
SHADOW_CORNER_WIDTH, SHADOW_TOP_HEIGHT, SHADOW_BOTTOM_HEIGHT = 13, 15, 14
SHADOW_EDGE_COLUMN, SHADOW_EDGE_ROW = 14, 14  # stretched along the edges
SHADOW_GUIDE_COLUMNS = (SHADOW_CORNER_WIDTH, SHADOW_EDGE_COLUMN + 1)
SHADOW_GUIDE_ROWS = (SHADOW_TOP_HEIGHT, SHADOW_HEIGHT - SHADOW_BOTTOM_HEIGHT - 1)
SHADOW = (41, 42, 43)
SHADOW_BOX = (7, 7, 22, 25)  # left, top, right, bottom of the box, whose corners round by 6
SHADOW_REACH = 7             # from the box to the picture's border
SHADOW_SIDE, SHADOW_TOP, SHADOW_BOTTOM = 74, 52, 99  # alpha next to the box


def shadow_alpha(px, py):
    left, top, right, bottom = SHADOW_BOX
    radius = 6
    dx = px - min(max(px, left + radius), right - radius)
    dy = py - min(max(py, top + radius), bottom - radius)
    distance = math.hypot(dx, dy) - radius
    if distance <= 0:
        return 0
    # Full strength over the pixel next to the box, none over the border pixel.
    strength = max(0.0, 1 - (distance - 0.5) / (SHADOW_REACH - 1)) ** 2
    upright = dy * dy / (dx * dx + dy * dy)  # 0 beside the box, 1 above or below it
    peak = SHADOW_SIDE + ((SHADOW_TOP if dy < 0 else SHADOW_BOTTOM) - SHADOW_SIDE) * upright
    return peak * strength


def message_box_frame():
    def scene(px, py):
        if int(px) in SHADOW_GUIDE_COLUMNS or int(py) in SHADOW_GUIDE_ROWS:
            return MAGENTA
        return SHADOW + (shadow_alpha(px, py),)
    return render(SHADOW_WIDTH, SHADOW_HEIGHT, scene)


PICTURES = [
    ("message_icons.png", icon_strip),
    ("push_button.png", push_button_sprite),
    ("caption_buttons.png", caption_button_strip),
    ("lone_close.png", lone_close_sprite),
    ("frame_piece.png", frame_piece),
    ("resize_grip.png", resize_grip),
    ("message_box_frame.png", message_box_frame),
]


def frames(name, pairs):
    rows = ", ".join("{%d, %d}" % pair for pair in pairs)
    return "constexpr Frame %s[%d] = {%s};" % (name, len(pairs), rows)


def constants(pairs):
    return "\n".join("constexpr int %s = %d;" % pair for pair in pairs)


def layout_header():
    """The C++ header with the numbers the pictures are drawn by."""
    strip_frames = {glyph: pairs for glyph, _, _, pairs in CAPTION_BUTTONS}
    parts = [
        "// Written by make_skin_images.py with the pictures it draws; edit the script, not this.",
        "#pragma once",
        "",
        "namespace Resources::Layout {",
        "",
        "// The columns of one frame in a strip: where it starts and how wide it is.",
        "struct Frame {\n    int offset;\n    int width;\n};",
        "",
        "// message_icons.png: one icon a cell, question, information, exclamation, clock.",
        constants([("MessageIconCell", ICON_CELL), ("MessageIconWidth", ICON_WIDTH),
                   ("MessageIconHeight", ICON_HEIGHT)]),
        "",
        "// push_button.png: a face a cell; in a cell the left cap from column 0, the body's",
        "// column and the right cap from its column, each cap as wide as the left one.",
        constants([("PushButtonCell", BUTTON_CELL), ("PushButtonHeight", BUTTON_HEIGHT),
                   ("PushButtonCapWidth", BUTTON_CAP_WIDTH), ("PushButtonBodyColumn", BUTTON_BODY_COLUMN),
                   ("PushButtonRightCapColumn", BUTTON_RIGHT_CAP_COLUMN)]),
        "",
        "// caption_buttons.png and lone_close.png: the frames of the states normal, hover,",
        "// pressed and disabled (the lone close has no disabled frame).",
        constants([("CaptionButtonHeight", CAPTION_HEIGHT), ("CaptionStripWidth", CAPTION_STRIP_WIDTH),
                   ("LoneCloseWidth", LONE_CLOSE_WIDTH)]),
        frames("MinimiseFrames", strip_frames[minimise_glyph]),
        frames("CloseFrames", strip_frames[close_glyph]),
        frames("MaximiseFrames", strip_frames[maximise_glyph]),
        frames("RestoreFrames", strip_frames[restore_glyph]),
        frames("LoneCloseFrames", LONE_CLOSE_FRAMES),
        "",
        "// frame_piece.png: the corners whole (the left ones, and every corner's height, as",
        "// clipped), each edge one row or column repeated.",
        constants([("FramePieceWidth", FRAME_PIECE_WIDTH), ("FramePieceHeight", FRAME_PIECE_HEIGHT),
                   ("FrameCornerWidth", FRAME_CORNER_WIDTH), ("FrameRightCornerWidth", FRAME_RIGHT_CORNER_WIDTH),
                   ("FrameCornerHeight", FRAME_CORNER_HEIGHT),
                   ("FrameEdgeColumn", FRAME_EDGE_COLUMN), ("FrameEdgeRow", FRAME_EDGE_ROW)]),
        "",
        "// resize_grip.png: square.",
        constants([("ResizeGripSize", RESIZE_GRIP_SIZE)]),
        "",
        "// message_box_frame.png: the corners whole, as wide as the left one and as high as the",
        "// top or bottom one; each edge one row or column repeated.",
        constants([("ShadowWidth", SHADOW_WIDTH), ("ShadowHeight", SHADOW_HEIGHT),
                   ("ShadowCornerWidth", SHADOW_CORNER_WIDTH), ("ShadowTopHeight", SHADOW_TOP_HEIGHT),
                   ("ShadowBottomHeight", SHADOW_BOTTOM_HEIGHT), ("ShadowEdgeColumn", SHADOW_EDGE_COLUMN),
                   ("ShadowEdgeRow", SHADOW_EDGE_ROW)]),
        "",
        "} // namespace Resources::Layout",
        "",
    ]
    return "\n".join(parts)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    folder, header = sys.argv[1], sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    for name, draw in PICTURES:
        with open(os.path.join(folder, name), "wb") as out:
            out.write(png_bytes(draw()))
    os.makedirs(os.path.dirname(os.path.abspath(header)), exist_ok=True)
    with open(header, "w", newline="\n") as out:
        out.write(layout_header())


if __name__ == "__main__":
    main()
