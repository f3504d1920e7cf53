#include "skin/core/CaptionButtonPainter.h"

#include "drawing/Image.h"
#include "drawing/ImageAttributes.h"
#include "resources/SkinImageLayout.h"
#include "resources/SkinImages.h"
#include "skin/core/Painting.h"

namespace Skin {

using namespace Drawing;
namespace Layout = Resources::Layout;

namespace {

// How far a maximised window's buttons move left and down.
constexpr int ZoomedShift = 5;

// The frames of one identifier's states, from normal on.
struct SpriteFrames {
    std::int32_t identifier;
    const Layout::Frame* frames;
    int count;
};
constexpr SpriteFrames Frames[] = {
    {ButtonIdMinimise, Layout::MinimiseFrames, 4},
    {ButtonIdClose, Layout::CloseFrames, 4},
    {ButtonIdMaximise, Layout::MaximiseFrames, 4},
    {ButtonIdRestore, Layout::RestoreFrames, 4},
    {ButtonIdLoneClose, Layout::LoneCloseFrames, 3},
};

const SpriteFrames* FramesOf(std::int32_t identifier)
{
    for (const SpriteFrames& f : Frames)
        if (f.identifier == identifier) return &f;
    return nullptr;
}

// The painter of both forms; `skinButton` is the free function's form, whose resting lone close
// shows one sprite column further left.
void PaintButton(HWND window, Graphics& graphics, Point& point, std::int32_t identifier, std::int32_t state,
                 Optional<std::int32_t> alphaPercent, bool skinButton)
{
    if (IsZoomed(window)) {
        point.X -= ZoomedShift;
        point.Y += ZoomedShift;
    }
    const bool loneClose = identifier == ButtonIdLoneClose;
    // Decoded at every call: the sprites are small, and nothing is kept between calls.
    Bitmap sprite;
    sprite.FromBytes(loneClose ? Resources::LoneCloseSpritePng : Resources::CaptionButtonStripPng);
    const float width = static_cast<float>(sprite.GetWidth());
    const float height = static_cast<float>(sprite.GetHeight());
    ImageAttributes attributes;
    attributes.Create();
    attributes.SetColorMatrix(
        AlphaScaleMatrix(alphaPercent.Given() ? static_cast<float>(alphaPercent.Or(100) / 100.0) : 1.0f));

    const SpriteFrames* frames = FramesOf(identifier);
    const bool known = frames && state >= ButtonStateNormal && state <= ButtonStateDisabled;
    const bool hasFrame = known && state <= frames->count;
    // The lone close's frames lie one column left of the point. It has no disabled frame: that
    // state clips as wide as the others and draws nothing.
    const int left = loneClose ? point.X - 1 : point.X;
    const int clipWidth = !known ? 0 : hasFrame ? frames->frames[state - 1].width : frames->frames[0].width;
    graphics.SetClipRect(static_cast<float>(left), static_cast<float>(point.Y), static_cast<float>(clipWidth),
                         Layout::CaptionButtonHeight);
    if (hasFrame) {
        const Layout::Frame& frame = frames->frames[state - 1];
        const float x = static_cast<float>(left - frame.offset);
        const float y = static_cast<float>(point.Y);
        if (state == ButtonStateHover || state == ButtonStatePressed) {
            graphics.DrawImageRectRect(sprite, x, y, width, height, 0, 0, width, height, Gdiplus::UnitPixel, &attributes);
        } else {
            if (skinButton && loneClose && state == ButtonStateNormal)
                graphics.SetClipRect(static_cast<float>(left - 1), y, static_cast<float>(frame.width),
                                     Layout::CaptionButtonHeight);
            graphics.DrawImageRect(sprite, x, y, width, height);
        }
    }
    graphics.ResetClip();
}

} // namespace

void DrawSkinButton(HWND window, Graphics& graphics, Point& point, std::int32_t identifier, std::int32_t state,
                    Optional<std::int32_t> alphaPercent)
{
    PaintButton(window, graphics, point, identifier, state, alphaPercent, true);
}

void DrawCaptionButtonFrame(HWND window, Graphics& graphics, Point& point, std::int32_t identifier,
                            std::int32_t state, Optional<std::int32_t> alphaPercent)
{
    PaintButton(window, graphics, point, identifier, state, alphaPercent, false);
}

} // namespace Skin
