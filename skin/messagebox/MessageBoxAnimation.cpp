// The message box's animations: the hover and press fades, the zoom it pops in with, the slide
// above the taskbar and the close. Each is a blocking loop on the UI thread, paced with
// GetTickCount and Sleep.
#include "skin/messagebox/MessageBoxAnimation.h"

#include "drawing/Graphics.h"
#include "skin/core/Painting.h"
#include "skin/messagebox/LayeredCanvas.h"
#include "skin/platform/SystemLookups.h"

#include <algorithm>
#include <array>
#include <vector>

namespace Skin {

using namespace Drawing;

namespace {

constexpr int FadeFrames = 5;
constexpr std::int32_t FadeStep = 20;
constexpr double FadeBudget = 40;   // ms a fade frame
constexpr double SlideBudget = 5;   // ms a slide frame
constexpr std::int32_t SlideStep = 2;  // rows the face moves down a slide frame
constexpr int CanvasMargin = 20;    // round the box, on each side, for the zoom and the close

// The zoom's and the close's frames on the window: the face painted once; then for each frame
// the canvas cleared, the face drawn centred on it at the frame's size and the canvas put on
// the window at the canvas position; the window shown after the first when asked to.
void PlayCanvas(SkinMessageBox& box, POINT position, SIZE size, const std::vector<CanvasFrame>& frames,
                bool showAfterFirst)
{
    const LayeredCanvas canvas(size.cx, size.cy);
    Bitmap face;
    face.Create(box.Width, box.Height);
    box.PaintFace(&face);
    Graphics graphics;
    graphics.FromHDC(canvas.Dc());

    bool first = true;
    for (const CanvasFrame& frame : frames) {
        const DWORD start = GetTickCount();
        DrawCanvasFrame(graphics, face, size, frame);
        canvas.Update(box.Window, position, frame.alpha);
        if (first && showAfterFirst) ShowWindow(box.Window, SW_SHOWNORMAL);
        first = false;
        WaitClamped(start, frame.budget);
    }
    graphics.Delete();
    face.Dispose();
}

} // namespace

void WaitClamped(DWORD start, double budget)
{
    const double rest = budget - static_cast<double>(GetTickCount() - start);
    Sleep(rest < 0 ? 0 : static_cast<DWORD>(rest));
}

void WaitConditional(DWORD start, double budget)
{
    if (budget - static_cast<double>(GetTickCount() - start) <= 0.0000001) return;
    const double rest = budget - static_cast<double>(GetTickCount() - start);
    Sleep(rest < 0 ? 0 : static_cast<DWORD>(rest));
}

void DrawCanvasFrame(Graphics& graphics, Bitmap& face, SIZE canvas, const CanvasFrame& frame)
{
    graphics.Clear(0u);
    graphics.DrawImageRect(face, static_cast<float>(canvas.cx * 0.5 - frame.width * 0.5),
                           static_cast<float>(canvas.cy * 0.5 - frame.height * 0.5), static_cast<float>(frame.width),
                           static_cast<float>(frame.height));
    // What GDI holds for the DIB goes to it before the window or anyone else takes its pixels.
    GdiFlush();
}

void FadeHighlight(SkinMessageBox& box, std::int32_t state, bool in)
{
    // The loop dispatches no messages; it stops at the first frame where the highlight's state
    // has changed or the box has closed, which a Present (virtual) or a message sent to the
    // window from inside one can do. A present after the close would build a face from a box
    // that has no window any more, and the next show would find that face cached.
    box.AnimationState = state;
    for (int i = 1; i <= FadeFrames; ++i) {
        if (box.AnimationState != state || !box.Window) return;
        const DWORD start = GetTickCount();
        box.FadePercent = in ? FadeStep * i : 100 - FadeStep * i;
        box.Present();
        WaitConditional(start, FadeBudget);
    }
}

void SkinMessageBox::ShowZoom()
{
    MovePending = 1;
    const POINT position = {X - CanvasMargin, Y - CanvasMargin};
    PlayCanvas(*this, position, {Width + 2 * CanvasMargin, Height + 2 * CanvasMargin}, ZoomFrames(Width, Height), true);
    X = position.x + CanvasMargin;
    Y = position.y + CanvasMargin;
    Present();
}

void SkinMessageBox::AnimateClose()
{
    SetBlurBehind(Window, true);
    AnimationState = NoHighlight;  // the face is painted without a highlight
    MovePending = 1;
    RECT r = {};
    GetWindowRect(Window, &r);
    // The window keeps the last frame until it is destroyed.
    PlayCanvas(*this, {r.left - CanvasMargin, r.top - CanvasMargin},
               {Width + 2 * CanvasMargin, Height + 2 * CanvasMargin}, CloseFrames(Width, Height), false);
}

void SkinMessageBox::ShowSlideDown()
{
    // The canvas, twice the box's height, stands right-aligned on the taskbar's top edge; the
    // face moves down it from its top while fading in.
    const std::array<std::int32_t, 4> taskbar = GetTaskbarRect();
    const POINT position = {TruncateToInt(taskbar[2] - static_cast<double>(Width)),
                            TruncateToInt(taskbar[3] - 2.0 * Height)};
    const LayeredCanvas canvas(Width, TruncateToInt(2.0 * Height));
    Bitmap face;
    face.Create(Width, Height);
    PaintFace(&face);
    // Drawn unscaled at whole rows, the face's pixels only move from frame to frame: drawn
    // once, they are moved, which spares each frame a clear and a draw under its short budget.
    const Picture picture =
        DrawOnCanvas(face, Width, Height, {0, 0, static_cast<float>(Width), static_cast<float>(Height)});

    MovePending = 1;
    bool first = true;
    for (const SlideFrame& frame : SlideFrames(Height)) {
        const DWORD start = GetTickCount();
        canvas.Place(picture, frame.offset);
        canvas.Update(Window, position, frame.alpha);
        if (first) ShowWindow(Window, SW_SHOWNORMAL);
        first = false;
        WaitConditional(start, SlideBudget);
    }

    X = position.x;
    Y = TruncateToInt(position.y + static_cast<double>(Height));
    Present();
}

std::vector<CanvasFrame> ZoomFrames(std::int32_t width, std::int32_t height)
{
    // Pops in a little small and faint, grows past its size while it firms up, and settles
    // back towards it; the final present shows it at its size. The first frame draws on the
    // fresh, transparent canvas, which needs no clearing.
    std::vector<CanvasFrame> frames = {{width - 20, height - 20, 130, 20}};
    for (int i = 1; i <= 8; ++i)
        frames.push_back({width - 20 + 6 * i, height - 20 + 6 * i, static_cast<std::uint8_t>(130 + 10 * i), 30});
    for (int i = 1; i <= 4; ++i)
        frames.push_back({width + 28 - 6 * i, height + 28 - 6 * i, static_cast<std::uint8_t>(210 + 10 * i), 20});
    return frames;
}

std::vector<CanvasFrame> CloseFrames(std::int32_t width, std::int32_t height)
{
    // Shrinks a little, then grows past its size while it fades out; the last frames are wider
    // than the canvas, whose edges cut them off.
    std::vector<CanvasFrame> frames;
    for (int i = 1; i <= 3; ++i)
        frames.push_back({width - 5 * i, height - 5 * i, static_cast<std::uint8_t>(255 - 10 * i), 25});
    for (int i = 1; i <= 6; ++i)
        frames.push_back({width - 15 + 5 * i, height - 15 + 5 * i, static_cast<std::uint8_t>(225 - 30 * i), 25});
    for (int i = 1; i <= 4; ++i)
        frames.push_back({width + 15 + 8 * i, height + 15 + 8 * i, static_cast<std::uint8_t>(45 - 10 * i), 25});
    return frames;
}

std::vector<SlideFrame> SlideFrames(std::int32_t height)
{
    std::vector<SlideFrame> frames;
    const std::int32_t count = TruncateToInt(height * 0.5 - 1);
    for (std::int32_t i = 1; i <= count; ++i) {
        // 2 a frame would wrap round the 8-bit alpha in boxes taller than 257 pixels and turn
        // the box transparent again: it stops at opaque.
        frames.push_back({SlideStep * (i - 1), static_cast<std::uint8_t>(std::min(2 * i, 255))});
    }
    return frames;
}

} // namespace Skin
