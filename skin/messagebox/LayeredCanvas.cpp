#include "skin/messagebox/LayeredCanvas.h"

#include "drawing/Graphics.h"

#include <algorithm>
#include <cstring>

namespace Skin {

using namespace Drawing;

namespace {

// Copies a block of whole rows into the target with the block's top row at row `top` of the
// target, rows counted from the top: bottom-up, the block's rows lie together there.
void PlaceRows(std::uint32_t* target, std::int32_t targetRows, const Picture& block, std::int32_t top,
               std::int32_t width)
{
    const std::int32_t blockRows = width > 0 ? static_cast<std::int32_t>(block.size() / width) : 0;
    if (!target || top < 0 || top + blockRows > targetRows) return;
    std::memcpy(target + static_cast<std::size_t>(targetRows - top - blockRows) * width, block.data(),
                block.size() * sizeof block[0]);
}

// A 32-bit DIB section of the size, bottom-up, for the DC; its pixels' address into `bits`.
HBITMAP CreateCanvasSection(HDC dc, std::int32_t width, std::int32_t height, void** bits)
{
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[1];
    } info = {};
    info.header.biSize = sizeof info.header;
    info.header.biWidth = width;
    info.header.biHeight = height;  // positive: bottom-up
    info.header.biPlanes = 1;
    info.header.biBitCount = 32;
    info.header.biCompression = BI_RGB;
    info.header.biSizeImage = static_cast<DWORD>(width) * static_cast<DWORD>(height) * 32 / 8;
    return CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, bits, nullptr, 0);
}

} // namespace

LayeredCanvas::LayeredCanvas(std::int32_t width, std::int32_t height)
    : width_(width), height_(height), screen_(nullptr), memory_(screen_.Get()),
      dib_(CreateCanvasSection(memory_.Get(), width, height, &bits_)), selected_(memory_.Get(), dib_.Get())
{
}

Picture LayeredCanvas::Pixels() const
{
    const auto* first = static_cast<const std::uint32_t*>(bits_);
    return first ? Picture(first, first + static_cast<std::size_t>(width_) * height_) : Picture();
}

void LayeredCanvas::Place(const Picture& block, std::int32_t top) const
{
    if (!bits_) return;
    std::memset(bits_, 0, static_cast<std::size_t>(width_) * height_ * sizeof(std::uint32_t));
    PlaceRows(static_cast<std::uint32_t*>(bits_), height_, block, top, width_);
}

void LayeredCanvas::Update(HWND window, POINT position, std::uint8_t alpha) const
{
    SIZE size = {width_, height_};
    POINT source = {0, 0};
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
    UpdateLayeredWindow(window, nullptr, &position, &size, memory_.Get(), &source, 0, &blend, ULW_ALPHA);
}

Picture DrawOnCanvas(Bitmap& image, std::int32_t width, std::int32_t height, const RectF& place)
{
    const LayeredCanvas canvas(width, height);
    Graphics graphics;
    graphics.FromHDC(canvas.Dc());
    graphics.Clear(0u);
    graphics.DrawImageRect(image, place.X, place.Y, place.Width, place.Height);
    graphics.Delete();
    // What GDI still holds for the DIB goes to it before its bits are read.
    GdiFlush();
    return canvas.Pixels();
}

} // namespace Skin
