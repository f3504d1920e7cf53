#pragma once
// Where the message box's buttons and body lie, relative to the box: the window procedure
// tests the pointer against the same areas the face paints, and the blur behind covers the
// body the face clips to. Only the box's own files include this.

#include "resources/SkinImageLayout.h"
#include "skin/core/Painting.h"

#include <windows.h>

#include <cstdint>

namespace Skin {

// The lone close button in the top right corner, as large as its sprite's frame: where the
// pointer hovers and presses it, and where its highlight is drawn.
inline Drawing::Rect CloseHitArea(std::int32_t width)
{
    return MakeRect(width - 55, 7, Resources::Layout::LoneCloseFrames[0].width,
                    Resources::Layout::CaptionButtonHeight);
}
inline Drawing::Point CloseHighlightPoint(std::int32_t width) { return MakePoint(width - 55, 7); }
// The face's own close button sits one pixel right of its highlight.
inline Drawing::Point CloseButtonPoint(std::int32_t width) { return MakePoint(width - 54, 7); }

// The OK button in the bottom right corner, as high as the push button's face: its hit area,
// and the rectangle it is painted in.
inline Drawing::Rect OkButtonArea(std::int32_t width, std::int32_t height)
{
    return MakeRect(width - 91, height - 38, 75, Resources::Layout::PushButtonHeight);
}

// The body's rounded rectangle, inside the shadow: the face's clip and the blur's region.
// The caller deletes it.
inline HRGN CreateBodyRegion(std::int32_t width, std::int32_t height)
{
    return CreateRoundRectRgn(8, 8, width - 7, height - 7, 8, 8);
}

} // namespace Skin
