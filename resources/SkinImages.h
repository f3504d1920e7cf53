#pragma once
// Pictures of the skin engine, embedded as PNG files (RGBA, 8 bits a channel). They are drawn
// by make_skin_images.py and turned into these arrays by embed_bytes.py when the program is
// built.

#include "drawing/Types.h"

namespace Resources {

// 191 x 57: the message-box icons in cells 48 apart, each 47 wide: question, information,
// exclamation, clock.
extern const Drawing::ByteArray MessageIconStripPng;
// 138 x 28: four push-button faces in cells 14 wide: normal, hover, pressed and disabled; the
// engine draws the first three. In a cell, columns 0-4 are the left cap, 6 the body, 8-12 the
// right cap; 5, 7 and 13 are never drawn.
extern const Drawing::ByteArray PushButtonSpritePng;
// 561 x 22: caption buttons, four states each in frames at the painter's offsets and clip widths.
extern const Drawing::ByteArray CaptionButtonStripPng;
// 146 x 22: the lone close button, normal, hover, pressed in columns 1-48, 49-96, 98-145.
extern const Drawing::ByteArray LoneCloseSpritePng;
// 17 x 16: the window outline; magenta guides in rows 6, 8 and columns 7, 9; edges row 7, column 8.
extern const Drawing::ByteArray FramePiecePng;
// 12 x 12: the resize grip, three light and dark diagonal ridges in the bottom-right half.
extern const Drawing::ByteArray ResizeGripPng;
// 29 x 32: the message box's shadow; magenta guides in columns 13, 15, rows 15, 17; edges row/column 14.
extern const Drawing::ByteArray MessageBoxFramePng;

} // namespace Resources
