#pragma once
// The picture of a layered window: a 32-bit DIB section for UpdateLayeredWindow.

#include "drawing/Image.h"
#include "drawing/Types.h"
#include "skin/platform/GdiHolders.h"

#include <windows.h>

#include <cstdint>
#include <vector>

namespace Skin {

// Pixels as the DIB sections keep them: 32-bit premultiplied ARGB, rows bottom-up.
using Picture = std::vector<std::uint32_t>;

// A 32-bit DIB section, bottom-up, selected into a memory DC compatible with the screen: the
// picture UpdateLayeredWindow takes. GDI+ draws into it in premultiplied ARGB, as the window
// wants it. Released with the object.
class LayeredCanvas {
public:
    LayeredCanvas(std::int32_t width, std::int32_t height);
    LayeredCanvas(const LayeredCanvas&) = delete;
    LayeredCanvas& operator=(const LayeredCanvas&) = delete;

    HDC Dc() const { return memory_.Get(); }
    Picture Pixels() const;
    // Transparent, with a block of whole rows placed from row `top` (counted from the top) down.
    void Place(const Picture& block, std::int32_t top) const;
    // The picture on the window at the position and size of the canvas, its per-pixel alpha
    // scaled by the constant alpha.
    void Update(HWND window, POINT position, std::uint8_t alpha) const;

private:
    std::int32_t width_;
    std::int32_t height_;
    void* bits_ = nullptr;  // the DIB section's pixels, set as it is made
    // Given back in the reverse order: the DIB section selected out, then deleted, then the
    // memory DC, then the screen's DC.
    WindowDC screen_;
    MemoryDC memory_;
    GdiObject<HBITMAP> dib_;
    SelectedObject selected_;
};

// A fresh canvas of the size, cleared, with the image drawn into the rectangle (DrawImageRect
// through a context on the canvas's DC): its pixels.
Picture DrawOnCanvas(Drawing::Bitmap& image, std::int32_t width, std::int32_t height, const Drawing::RectF& place);

} // namespace Skin
