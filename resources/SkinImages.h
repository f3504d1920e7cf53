#pragma once
// Pictures of the skin engine, embedded as PNG files (RGBA, 8 bits a channel). They are drawn
// by make_skin_images.py and turned into these arrays by embed_bytes.py when the program is
// built.

#include "drawing/Types.h"

namespace Resources {

// 191 x 57: the message-box icons in cells 48 apart, each 47 wide: question, information,
// exclamation, clock.
extern const Drawing::ByteArray MessageIconStripPng;
// 138 x 28: push-button faces in cells 14 wide: normal, hover, pressed. In a cell, columns
// 0-4 are the left cap, 6 the body, 8-12 the right cap; 5, 7 and 13 are never drawn.
extern const Drawing::ByteArray PushButtonSpritePng;

} // namespace Resources
