#pragma once
// Plain types that every part of the program passes around: texts, byte sequences, optional
// arguments and the geometry records of the drawing objects. They need no Windows or GDI+
// header.

#include <cstdint>
#include <string>
#include <vector>

namespace Drawing {

// A text in the ANSI code page, GBK on the machines we ship to. An empty text is "".
using Text = std::string;

// A counted sequence of bytes: embedded PNG images, the window icon, data to be digested.
using ByteArray = std::vector<std::uint8_t>;

// Truncated toward zero to a 32-bit integer, as GDI+'s integer arguments and the skin's
// coordinates are kept; 0 for a value no 32-bit integer holds (NaN included).
inline std::int32_t TruncateToInt(double value)
{
    if (!(value > -2147483649.0 && value < 2147483648.0)) return 0;
    return static_cast<std::int32_t>(value);
}

// An optional argument: its value and whether the caller gave one. Defaults belong to each
// operation (`order.Or(0)`), so that leaving an argument out and passing 0 stay apart.
template<class T>
class Optional {
public:
    constexpr Optional() = default;
    constexpr Optional(T value) : value_(value), given_(true) {}
    constexpr bool Given() const { return given_; }
    constexpr T Or(T fallback) const { return given_ ? value_ : fallback; }

private:
    T value_{};
    bool given_ = false;
};

// The geometry records are laid out as GDI+'s own structures of the same names (4-byte
// members in this order), so that their addresses, and those of arrays of them, go to GDI+
// unchanged.
struct Point {
    std::int32_t X = 0;
    std::int32_t Y = 0;
};

struct PointF {
    float X = 0;
    float Y = 0;
};

struct Rect {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};

struct RectF {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;
};

struct SizeF {
    float Width = 0;
    float Height = 0;
};

} // namespace Drawing
