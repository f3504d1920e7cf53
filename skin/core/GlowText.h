#pragma once
// Glowing texts: a crisp text over a soft halo in the glow colour. The halo is the text's
// outline, widened with a thin pen, stroked into a transparent bitmap 5 % wider than the
// rectangle and blurred; it is made only while TextGlowEnabled is set, the text is drawn
// either way. Colours are COLORREF values; the text options are those of Painting.h.

#include "drawing/Graphics.h"
#include "drawing/Image.h"
#include "skin/core/Painting.h"

#include <cstdint>

namespace Skin {

// 1: the glowing texts get their blurred halo; 0 until start-up.
extern std::int32_t TextGlowEnabled;

// Onto the caller's context, in the rectangle, the halo moved by glowOffset (left out: none),
// the font slanted when italic. An empty text changes nothing; otherwise the context is left
// with the identity transform and the hint AntiAlias.
void DrawGlowText(Drawing::Graphics& target, const Drawing::Rect& rect, const Drawing::Text& text,
                  ColorRef textColour, ColorRef glowColour, const TextOptions& options = {},
                  Drawing::Optional<Drawing::Point> glowOffset = {}, Drawing::Optional<bool> italic = {});

// Halo and text composed in one bitmap, then drawn into the rectangle of the caller's image;
// with clipBelowTop, nothing lands in the image's top 30 rows.
void DrawGlowTextEx(Drawing::Image& target, const Drawing::Rect& rect, const Drawing::Text& text,
                    ColorRef textColour, ColorRef glowColour, const TextOptions& options = {},
                    Drawing::Optional<bool> clipBelowTop = {});

// Shrinks the image to 1 / (factor x 1.5) of its size and stretches it back over itself. An
// image too small to shrink to a pixel (4 pixels or less with factor 3) is left transparent.
void BlurImage(Drawing::Image& image, std::int32_t factor);

} // namespace Skin
