// The skinned window's picture: the title bar, the composition of the back buffer, and putting
// the back buffer on the screen.
#include "skin/window/WindowSkin.h"

#include "drawing/Brush.h"
#include "resources/SkinImages.h"
#include "skin/core/Background.h"
#include "skin/core/FramePiece.h"
#include "skin/core/GlowText.h"
#include "skin/core/Painting.h"
#include "skin/core/Theme.h"
#include "skin/platform/GdiHolders.h"
#include "skin/window/FrameLayout.h"

#include <algorithm>

namespace Skin {

using namespace Drawing;
using namespace FrameLayout;
using namespace FramePiece;

namespace {

constexpr int TitleBandHeight = 30;
constexpr int GlossBandHeight = 15;
constexpr int TitleTextSize = 12;
// The window's right edge: as wide as the corner's clip, from the piece's first column right of
// its guides.
constexpr float RightEdgeWidth = 7;
constexpr float RightEdgeColumn = Resources::Layout::FramePieceWidth - RightCornerWidth;

int ScreenWidth() { return GetSystemMetrics(SM_CXSCREEN); }
int ScreenHeight() { return GetSystemMetrics(SM_CYSCREEN); }

// The caller's icon bytes for "the window's own small icon".
bool IsOwnIconPlaceholder(const ByteArray& bytes) { return bytes.size() == 1 && bytes[0] == 0; }

void FillGloss(Graphics& graphics, float top, float gradientTop, ColorRef colour, int alphaFrom, int alphaTo,
               float width)
{
    LinearGradientBrush brush;
    brush.CreateFromRect(MakeRectF(0, gradientTop, 1, GlossBandHeight), ConvertColorRefToArgb(colour, alphaFrom),
                         ConvertColorRefToArgb(colour, alphaTo), Gdiplus::LinearGradientModeVertical);
    graphics.FillRectangle(brush, 0, top, width, GlossBandHeight);
    brush.Delete();
}

// The image's pixels of the rectangle (as far as the image reaches), one to one at the same
// place: what drawing the whole image at (0, 0) shows through a clip of that rectangle, but
// GDI+ then reads only the pixels it shows, not the whole screen-sized image.
void DrawPart(Graphics& graphics, Image& image, Rect part)
{
    part.Width = std::min<std::int32_t>(part.Width, static_cast<std::int32_t>(image.GetWidth()) - part.X);
    part.Height = std::min<std::int32_t>(part.Height, static_cast<std::int32_t>(image.GetHeight()) - part.Y);
    if (part.Width <= 0 || part.Height <= 0) return;
    const float x = static_cast<float>(part.X), y = static_cast<float>(part.Y);
    graphics.DrawImagePointRect(image, x, y, x, y, static_cast<float>(part.Width), static_cast<float>(part.Height),
                                Gdiplus::UnitPixel);
}

// A corner of the frame piece: the whole piece drawn at `at`, clipped to the corner.
void DrawCorner(Graphics& graphics, Image& piece, float clipX, float clipY, float atX, float atY)
{
    graphics.SetClipRect(clipX, clipY, CornerWidth, CornerHeight);
    graphics.DrawImage(piece, atX, atY);
    graphics.ResetClip();
}

} // namespace

void WindowSkin::BuildTitleBar()
{
    Text title = GetWindowTitle(window_);
    if (title.empty() || hideTitle_) return;

    titleBarImage_.Dispose();
    const int width = ScreenWidth() + BackgroundMargin;
    titleBarImage_.Create(width, TitleBandHeight);
    Graphics graphics;
    graphics.FromImage(titleBarImage_);

    if (!noGloss_) {
        const ColorRef colour = LightenColour(SkinBaseColour, 1);
        const float w = static_cast<float>(width);
        FillGloss(graphics, 0, 0, colour, 40, 80, w);
        // The lower band's gradient starts one row above the band, so within the band the tiled
        // gradient runs one row ahead and starts again on its last row.
        FillGloss(graphics, GlossBandHeight, -1, colour, 80, 140, w);
    }

    title = GetWindowTitle(window_);
    const Rect measured = MeasureText(title);

    Bitmap icon;
    if (IsOwnIconPlaceholder(iconBytes_)) {
        const auto small = reinterpret_cast<HICON>(SendMessageA(window_, WM_GETICON, ICON_SMALL, 1));
        if (!small)
            MessageBoxA(nullptr, "无法获取实例窗口的窗口句柄.", "自界面引擎的错误", MB_ICONSTOP | MB_TASKMODAL);
        else
            icon.CreateFromHICON(small);  // the icon stays the window's
    } else if (!iconBytes_.empty()) {
        icon.FromBytes(iconBytes_);
    }
    if (icon.GetHandle()) graphics.DrawImageRect(icon, 8, 7, 16, 16);
    icon.Dispose();
    // The glowing text draws through a context of its own: two on one image at once lose
    // what the second draws under Wine.
    graphics.Delete();

    const Rect rect = MakeRect(iconBytes_.empty() ? 10 : 28, TruncateToInt(15 - measured.Height / 2.0),
                               TruncateToInt(measured.Width + measured.Width * 0.06), measured.Height);
    DrawGlowTextEx(titleBarImage_, rect, title, SkinTextColour, SkinGlowColour,
                   {TitleTextSize, true, false, false, false, Gdiplus::StringAlignmentNear,
                    Gdiplus::StringAlignmentCenter});
}

void WindowSkin::RenderFrame(Optional<bool> reset)
{
    if (reset.Or(false))
        DropBackBufferGraphics();
    else
        ComposeBackBuffer();
}

void WindowSkin::DropBackBufferGraphics()
{
    backBufferGraphics_.Delete();
    backBufferReady_ = false;
}

void WindowSkin::ComposeBackBuffer()
{
    if (!window_) return;
    MakeBackBufferIfDropped();
    Graphics& g = backBufferGraphics_;
    DrawBackgroundAndTitle(g);
    DrawFrame(g);
    if (animateButtons_) DrawRestingButtons(g);
    if (resizable_) DrawGrip(g);
    // The fade's tick blends its buttons over this, so that it never reads the back buffer
    // while this thread draws on it.
    if (animateButtons_) {
        auto shared = tick_.Lock();
        KeepRestingSlice(*shared);
    }
}

void WindowSkin::MakeBackBufferIfDropped()
{
    if (backBufferReady_) return;
    backBufferReady_ = true;
    backBuffer_.Dispose();
    backBuffer_.Create(ScreenWidth() + BackgroundMargin, ScreenHeight() + BackgroundMargin);
    backBufferGraphics_.FromImage(backBuffer_);
}

// Clipped to the window, in the fast modes; then the caller's paint over them.
void WindowSkin::DrawBackgroundAndTitle(Graphics& g)
{
    const std::int32_t w = clientWidth_, h = clientHeight_;
    g.SetClipRect(0, 0, static_cast<float>(w), static_cast<float>(h));
    g.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
    g.SetSmoothingMode(Gdiplus::SmoothingModeHighSpeed);
    g.SetCompositingQuality(Gdiplus::CompositingQualityHighSpeed);
    // The background is opaque (a gradient of opaque colours, or a JPEG): copied rather than
    // blended, it shows the same and costs GDI+ half as much.
    g.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
    DrawPart(g, *BackgroundImage, MakeRect(0, 0, w, h));
    g.SetCompositingMode(Gdiplus::CompositingModeSourceOver);
    DrawPart(g, titleBarImage_, MakeRect(0, 0, w, h));
    if (paintCallback_)
        CallSubroutinePointer(paintCallback_, static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(g.GetHandle())));
}

// The frame, from the piece's corners and one row or column of it along each edge; the first
// ResetClip lifts the window's clip too.
void WindowSkin::DrawFrame(Graphics& g)
{
    Bitmap piece;
    piece.FromBytes(Resources::FramePiecePng);
    const float W = static_cast<float>(clientWidth_), H = static_cast<float>(clientHeight_);
    const float pw = static_cast<float>(piece.GetWidth());
    const float ph = static_cast<float>(piece.GetHeight());
    const float right = W - RightCornerWidth, bottom = H - CornerHeight;
    const float sideLength = H - 2 * CornerHeight;
    DrawCorner(g, piece, 0, 0, 0, 0);
    DrawRepeatedStrip(g, piece, TopEdgeStrip(), MakeRectF(CornerWidth, 0, EdgeLength(W), CornerHeight));
    DrawCorner(g, piece, right, 0, W - pw, 0);
    DrawRepeatedStrip(g, piece, LeftEdgeStrip(), MakeRectF(0, CornerHeight, LeftEdgeWidth, sideLength));
    DrawCorner(g, piece, 0, bottom, 0, H - ph);
    DrawRepeatedStrip(g, piece, RightEdgeStrip(RightEdgeColumn, RightEdgeWidth),
                      MakeRectF(right, CornerHeight, RightEdgeWidth, sideLength));
    DrawRepeatedStrip(g, piece, BottomEdgeStrip(), MakeRectF(CornerWidth, bottom, EdgeLength(W), CornerHeight));
    DrawCorner(g, piece, right, bottom, W - pw, H - ph);
    piece.Dispose();
}

void WindowSkin::DrawRestingButtons(Graphics& g)
{
    const std::int32_t w = clientWidth_;
    bool maxButton, minButton;
    {
        auto shared = tick_.Lock();
        maxButton = shared->maxButton;
        minButton = shared->minButton;
    }
    const bool lone = !maxButton && !minButton;
    Point close = RestingPoint(CloseButton, w);
    DrawCaptionButton(g, close, lone ? ButtonIdLoneClose : ButtonIdClose, ButtonStateNormal, 100);
    if (lone) return;
    Point minimise = RestingPoint(MinimiseButton, w);
    DrawCaptionButton(g, minimise, ButtonIdMinimise, minButton ? ButtonStateNormal : ButtonStateDisabled, 100);
    Point maximise = RestingPoint(MaximiseButton, w);
    DrawCaptionButton(g, maximise, IsZoomed(window_) ? ButtonIdRestore : ButtonIdMaximise,
                      maxButton ? ButtonStateNormal : ButtonStateDisabled, 100);
}

void WindowSkin::DrawGrip(Graphics& g)
{
    Bitmap grip;
    grip.FromBytes(Resources::ResizeGripPng);
    const float size = GripSize;
    g.DrawImageRect(grip, clientWidth_ - size - GripInset, clientHeight_ - size - GripInset, size, size);
    grip.Dispose();
}

void WindowSkin::Paint(Optional<bool> immediate)
{
    // Nothing without a window: the window's DC of no window is the screen's.
    if (relayout_ || !window_) return;
    if (immediate.Or(false)) {
        ComposeBackBuffer();
        WindowDC dc(window_);
        Graphics screen;
        screen.FromHDC(dc.Get());
        DrawPart(screen, backBuffer_, MakeRect(0, 0, clientWidth_, clientHeight_));
        screen.Delete();
        return;
    }
    PAINTSTRUCT ps;
    BeginPaint(window_, &ps);
    const RECT& r = ps.rcPaint;
    PaintRect(ps.hdc, MakeRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
    EndPaint(window_, &ps);
}

void WindowSkin::PaintRect(HDC dc, Optional<Rect> clip)
{
    Graphics screen;
    screen.FromHDC(dc);
    if (clip.Given()) {
        const Rect r = clip.Or({});
        screen.SetClipRect(static_cast<float>(r.X), static_cast<float>(r.Y), static_cast<float>(r.Width),
                           static_cast<float>(r.Height));
        DrawPart(screen, backBuffer_, r);
    } else {
        screen.DrawImage(backBuffer_, 0, 0);
    }
    screen.Delete();
}

} // namespace Skin
