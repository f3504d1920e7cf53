#pragma once
// Colour helpers of the skin engine. Settings and the theme hold COLORREF values
// (0x00BBGGRR); every drawing call takes ARGB (0xAARRGGBB).

#include <cstdint>
#include <vector>

#include "drawing/Types.h"

namespace Skin {

using ColorRef = std::uint32_t;
using Argb = std::uint32_t;

// The top byte of the COLORREF is ignored; alpha & 0xFF becomes the ARGB's alpha.
Argb ConvertColorRefToArgb(ColorRef colour, Drawing::Optional<std::int32_t> alpha = {});
// The alpha is dropped, or handed to `alpha` when one is given.
ColorRef ConvertArgbToColorRef(Argb colour, std::uint8_t* alpha = nullptr);
// The array becomes [R, G, B].
void SplitColourToRgb(ColorRef colour, std::vector<std::int32_t>& channels);
// Each channel the floor of the two channels' mean.
ColorRef MixColours(ColorRef a, ColorRef b);
// Mixed with white `steps` times (twice when left out); 0 or fewer steps change nothing.
ColorRef LightenColour(ColorRef colour, Drawing::Optional<std::int32_t> steps = {});
ColorRef InvertColour(ColorRef colour);
// Black on backgrounds whose channels add up to 383 or more, white below.
ColorRef PickContrastTextColour(ColorRef background);

} // namespace Skin
