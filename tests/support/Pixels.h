#pragma once
// Colours read back from pictures, as the skin's tests compare them with the sprites they were
// drawn from: a channel, closeness within a tolerance, a straight-alpha colour over an opaque
// one, and a colour written out for a failure message. Header-only. Each test file names the
// tolerance its pictures allow: antialiasing and alpha rounding differ from picture to picture.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace TestSupport {

inline int Channel(std::uint32_t colour, int shift) { return static_cast<int>((colour >> shift) & 0xFF); }
inline int Alpha(std::uint32_t colour) { return Channel(colour, 24); }

// Every channel, alpha included, within `tolerance` of the other colour's.
inline bool Near(std::uint32_t a, std::uint32_t b, int tolerance)
{
    for (int shift : {0, 8, 16, 24})
        if (std::abs(Channel(a, shift) - Channel(b, shift)) > tolerance) return false;
    return true;
}

// `top` (straight alpha, scaled by `alpha`) over the opaque `bottom`.
inline std::uint32_t Over(std::uint32_t top, std::uint32_t bottom, double alpha = 1.0)
{
    const double a = Channel(top, 24) / 255.0 * alpha;
    std::uint32_t out = 0xFF000000;
    for (int shift : {0, 8, 16})
        out |= static_cast<std::uint32_t>(Channel(top, shift) * a + Channel(bottom, shift) * (1 - a) + 0.5) << shift;
    return out;
}

inline std::string Hex(std::uint32_t colour)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08X", colour);
    return text;
}

} // namespace TestSupport
