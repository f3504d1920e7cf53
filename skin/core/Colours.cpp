#include "skin/core/Colours.h"

namespace Skin {

namespace {

std::uint32_t Red(ColorRef c) { return c & 0xFF; }
std::uint32_t Green(ColorRef c) { return (c >> 8) & 0xFF; }
std::uint32_t Blue(ColorRef c) { return (c >> 16) & 0xFF; }
ColorRef Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return r | g << 8 | b << 16; }

} // namespace

Argb ConvertColorRefToArgb(ColorRef colour, Drawing::Optional<std::int32_t> alpha)
{
    const std::uint32_t a = static_cast<std::uint32_t>(alpha.Or(255)) & 0xFF;
    return a << 24 | Red(colour) << 16 | Green(colour) << 8 | Blue(colour);
}

ColorRef ConvertArgbToColorRef(Argb colour, std::uint8_t* alpha)
{
    if (alpha) *alpha = static_cast<std::uint8_t>(colour >> 24);
    return Rgb((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
}

void SplitColourToRgb(ColorRef colour, std::vector<std::int32_t>& channels)
{
    channels = {static_cast<std::int32_t>(Red(colour)), static_cast<std::int32_t>(Green(colour)),
                static_cast<std::int32_t>(Blue(colour))};
}

ColorRef MixColours(ColorRef a, ColorRef b)
{
    // The channels are non-negative, so halving the sum truncates exactly as the real mean would.
    return Rgb((Red(a) + Red(b)) / 2, (Green(a) + Green(b)) / 2, (Blue(a) + Blue(b)) / 2);
}

ColorRef LightenColour(ColorRef colour, Drawing::Optional<std::int32_t> steps)
{
    ColorRef result = colour;
    // The floor of the mean stops short of white (254 stays 254); once a step changes
    // nothing, no further step will, so a huge count need not spin on.
    for (std::int32_t i = 0; i < steps.Or(2); ++i) {
        const ColorRef next = MixColours(result, 0x00FFFFFF);
        if (next == result) break;
        result = next;
    }
    return result;
}

ColorRef InvertColour(ColorRef colour)
{
    return Rgb(255 - Red(colour), 255 - Green(colour), 255 - Blue(colour));
}

ColorRef PickContrastTextColour(ColorRef background)
{
    const double sum = Red(background) + Green(background) + Blue(background);
    return sum - 382.5 > 0.0000001 ? 0x00000000 : 0x00FFFFFF;
}

} // namespace Skin
