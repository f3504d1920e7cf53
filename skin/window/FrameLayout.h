#pragma once
// Where the window skin puts its caption buttons, resize borders and grip: one table for the
// hit tests, the fade's tick and the composition.

#include "drawing/Types.h"
#include "resources/SkinImageLayout.h"

#include <cstdint>

namespace Skin::FrameLayout {

// Where each caption button sits, as a distance from the window's right edge, and its width;
// counted from 1 (close, maximise/restore, minimise), as the skin numbers its buttons.
struct ButtonPlace {
    int fromRight;
    int width;
};
constexpr ButtonPlace CaptionButtonPlaces[] = {{48, 48}, {77, 29}, {107, 30}};
constexpr const ButtonPlace& PlaceOf(std::int32_t button) { return CaptionButtonPlaces[button - 1]; }

// The strip the fade draws its buttons on: the window's top right corner, this size; inside it
// the buttons sit at StripWidth - fromRight.
constexpr int StripWidth = 109;
constexpr int StripHeight = 27;
// The composition draws the buttons at rest one pixel right of where the fade draws them.
constexpr int RestingShift = 1;

// A button's hit rectangle in a window `width` wide.
constexpr Drawing::Rect ButtonRect(std::int32_t button, std::int32_t width)
{
    return {width - PlaceOf(button).fromRight, 0, PlaceOf(button).width, Resources::Layout::CaptionButtonHeight};
}
// Where the composition draws a button at rest, and where the fade draws it in its strip.
constexpr Drawing::Point RestingPoint(std::int32_t button, std::int32_t width)
{
    return {width - PlaceOf(button).fromRight + RestingShift, 0};
}
constexpr Drawing::Point StripPoint(std::int32_t button) { return {StripWidth - PlaceOf(button).fromRight, 0}; }

// The resize borders' thickness, and the grip: its picture's size, this far from the bottom
// right corner each way.
constexpr int Border = 8;
constexpr int GripSize = Resources::Layout::ResizeGripSize;
constexpr int GripInset = 6;

} // namespace Skin::FrameLayout
