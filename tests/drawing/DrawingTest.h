#pragma once
// What the drawing-object tests share: a status no GDI+ call answers, a few colours, the
// image formats' GUID texts, a graphics context on a small bitmap and its native handle.

#include "drawing/Graphics.h"
#include "drawing/Image.h"

#include <cstdint>

namespace DrawingTest {

namespace G = Gdiplus;

// Stored in LastStatus before a call that must leave it alone.
constexpr std::int32_t Untouched = 77;

constexpr G::ARGB Red = 0xFFFF0000;
constexpr G::ARGB Green = 0xFF00FF00;
constexpr G::ARGB Blue = 0xFF0000FF;
constexpr G::ARGB Black = 0xFF000000;
constexpr G::ARGB White = 0xFFFFFFFF;

const Drawing::Text MemoryBmpFormat = "{B96B3CAA-0728-11D3-9D7B-0000F81EF32E}";
const Drawing::Text JpegFormat = "{B96B3CAE-0728-11D3-9D7B-0000F81EF32E}";
const Drawing::Text PngFormat = "{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}";
const Drawing::Text GifFormat = "{B96B3CB0-0728-11D3-9D7B-0000F81EF32E}";
const Drawing::Text TiffFormat = "{B96B3CB1-0728-11D3-9D7B-0000F81EF32E}";

// A context on a square 32-bit bitmap; the context goes before its bitmap.
struct Surface {
    explicit Surface(int size)
    {
        bitmap.Create(size, size);
        graphics.FromImage(bitmap);
    }
    Drawing::Bitmap bitmap;
    Drawing::Graphics graphics;
};

// The native context behind a Graphics, for fixtures painted through the flat API.
inline G::GpGraphics* NativeOf(const Drawing::Graphics& graphics)
{
    return static_cast<G::GpGraphics*>(graphics.GetHandle());
}

} // namespace DrawingTest
