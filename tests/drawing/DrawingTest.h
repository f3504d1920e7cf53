#pragma once
// What the drawing-object tests share: a status no GDI+ call answers, a few colours, the
// image formats' GUID texts, a graphics context on a small bitmap and its native handle.

#include "drawing/Graphics.h"
#include "drawing/Image.h"
#include "support/ImageFormats.h"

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

using TestSupport::GifFormat;
using TestSupport::JpegFormat;
using TestSupport::MemoryBmpFormat;
using TestSupport::PngFormat;
using TestSupport::TiffFormat;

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
