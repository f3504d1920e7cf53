// The message box's face: built once per open box into FaceImage, then drawn with the hover
// or press highlight of the hovered button at the fade's strength.
#include "skin/MessageBox.h"

#include "drawing/Brush.h"
#include "drawing/Graphics.h"
#include "drawing/Pen.h"
#include "resources/SkinImages.h"
#include "skin/Background.h"
#include "skin/GlowText.h"
#include "skin/MessageBoxLayout.h"
#include "skin/Painting.h"
#include "skin/Theme.h"
#include "skin/WindowSkin.h"

#include <cmath>

namespace Skin {

using namespace Drawing;

namespace {

constexpr ColorRef White = 0x00FFFFFF;
constexpr ColorRef Black = 0x00000000;
constexpr std::int32_t GlossAlpha = 220;
constexpr float FooterHeight = 45;
constexpr std::int32_t TextSize = 12;
const char* const OkCaption = "确定";

// A corner of a sliced picture: the whole picture drawn at (x, y), clipped to the corner.
// The clip stays for the caller to replace or reset.
void DrawClippedCorner(Graphics& graphics, Image& picture, RectF clip, float x, float y)
{
    graphics.SetClipRect(clip.X, clip.Y, clip.Width, clip.Height);
    graphics.DrawImage(picture, x, y);
}

// The rounded outline, from the frame piece: its corners whole, its edges stretched from a
// sliver of one row or column.
void DrawOutline(Graphics& g, Image& piece, float W, float H)
{
    const float iw = static_cast<float>(piece.GetWidth());
    const float ih = static_cast<float>(piece.GetHeight());
    DrawClippedCorner(g, piece, {7, 7, 7, 6}, 7, 7);
    g.ResetClip();
    g.DrawImageRectRect(piece, 14, 7, W - 26, 6, 8, 0, 0.01f, 6);
    DrawClippedCorner(g, piece, {W - 13, 7, 7, 6}, W - iw - 7, 7);
    g.ResetClip();
    g.DrawImageRectRect(piece, 7, 13, 2, H - 26, 0, 7, 2, 0.1f);
    DrawClippedCorner(g, piece, {7, H - 13, 7, 6}, 7, H - ih - 7);
    g.ResetClip();
    g.DrawImageRectRect(piece, W - 9, 13, 3, H - 26, 15, 7, 3, 0.1f);
    g.DrawImageRectRect(piece, 14, H - 13, W - 26, 6, 8, ih - 6, 0.01f, 6);
    DrawClippedCorner(g, piece, {W - 13, H - 13, 7, 6}, W - iw - 7, H - ih - 7);
    g.ResetClip();
}

// The drop shadow round the box, from the message-box frame: the four corners, each clip
// replacing the last, then the edges stretched from row and column 14.
void DrawShadow(Graphics& g, Image& frame, float W, float H)
{
    const float iw = static_cast<float>(frame.GetWidth());
    const float ih = static_cast<float>(frame.GetHeight());
    DrawClippedCorner(g, frame, {0, 0, 13, 15}, 0, 0);
    DrawClippedCorner(g, frame, {W - 13, 0, 13, 15}, W - iw, 0);
    DrawClippedCorner(g, frame, {0, H - 14, 13, 14}, 0, H - ih);
    DrawClippedCorner(g, frame, {W - 13, H - 14, 13, 14}, W - iw, H - ih);
    g.ResetClip();
    g.DrawImageRectRect(frame, 13, 0, W - 26, 15, 14, 0, 0.1f, 15, Gdiplus::UnitPixel);
    g.DrawImageRectRect(frame, 13, H - 14, W - 26, 14, 14, 18, 0.1f, 14, Gdiplus::UnitPixel);
    g.DrawImageRectRect(frame, 0, 15, 13, H - 29, 0, 14, 13, 0.1f, Gdiplus::UnitPixel);
    g.DrawImageRectRect(frame, W - 13, 15, 13, H - 29, 16, 14, 13, 0.1f, Gdiplus::UnitPixel);
}

void FillGradient(Graphics& g, PointF from, PointF to, Argb fromColour, Argb toColour, RectF area)
{
    LinearGradientBrush brush;
    brush.Create(from, to, fromColour, toColour);
    g.FillRectangle(brush, area.X, area.Y, area.Width, area.Height);
    brush.Delete();
}

void DrawHorizontalLine(Graphics& g, Argb colour, float y, float width)
{
    Pen pen;
    pen.Create(colour, 1);
    g.DrawLine(pen, 0, y, width, y);
    pen.Delete();
}

// Everything the box shows, into a new FaceImage of its size. What no layer touches stays
// transparent, and the desktop shows through there.
void BuildFace(SkinMessageBox& box)
{
    const double W = box.Width, H = box.Height;
    const float w = static_cast<float>(W), h = static_cast<float>(H);
    Bitmap& face = box.FaceImage;
    face.Create(box.Width, box.Height);
    Graphics g;
    g.FromImage(face);

    // The body: the background, the gloss and the footer, inside the rounded rectangle. The
    // background is drawn opaque, not through the blur's alpha.
    HRGN body = CreateBodyRegion(box.Width, box.Height);
    g.SetClipHrgn(body);
    DeleteObject(body);
    g.DrawImage(*BackgroundImage, 0, 0);

    const float glossEnd = static_cast<float>(H * 0.5 + 10);
    const float footerTop = static_cast<float>(H - FooterHeight);
    FillGradient(g, MakePointF(0, 0), MakePointF(0, glossEnd), ConvertColorRefToArgb(White, 0),
                 ConvertColorRefToArgb(White, GlossAlpha), {0, 0, w, glossEnd});
    // Below the gloss down to the footer; in a box lower than 110 pixels the band lies under
    // the footer's top, and the footer covers it.
    SolidBrush band;
    band.Create(ConvertColorRefToArgb(White, GlossAlpha));
    g.FillRectangle(band, 0, glossEnd, w, static_cast<float>(std::fabs(H * 0.5 + 10 - (H - FooterHeight))));
    band.Delete();
    // The gradient runs up from the footer's top, so that below it the tiled gradient starts
    // over light and darkens downwards.
    FillGradient(g, MakePointF(0, footerTop), MakePointF(0, 40), ConvertColorRefToArgb(SkinBaseColour),
                 ConvertColorRefToArgb(LightenColour(SkinBaseColour, 3)), {0, footerTop, w, FooterHeight});
    DrawHorizontalLine(g, ConvertColorRefToArgb(LightenColour(SkinBaseColour, 2)), footerTop, w);
    DrawHorizontalLine(g, ConvertColorRefToArgb(White), footerTop + 1, w);

    // The icon lifts the body's clip: the rest is not clipped to it.
    DrawMessageIcon(g, MakePoint(30, 40), box.IconCode);

    const Drawing::Text title = GetWindowTitle(box.Window);
    const Rect measured = MeasureText(title);
    DrawGlowText(g, MakeRect(13, TruncateToInt(20 - measured.Height / 2.0), measured.Width, measured.Height), title,
                 SkinTextColour, SkinGlowColour,
                 {TextSize, false, false, false, false, Gdiplus::StringAlignmentNear, Gdiplus::StringAlignmentCenter},
                 {}, false);
    // Wrapped by whole lines, and cut after the last line that fits.
    DrawPlainText(g, MakeRect(90, 50, 280, box.Height - 90), box.Text, Black,
                  {TextSize, false, true, false, false, Gdiplus::StringAlignmentNear, Gdiplus::StringAlignmentNear});

    // The outline's edges are stretched from a sliver between two guide rows (or columns);
    // interpolated, they would take up the guides' magenta.
    g.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
    Image picture;
    picture.FromBytes(Resources::FramePiecePng);
    DrawOutline(g, picture, w, h);
    picture.Dispose();

    picture.FromBytes(Resources::MessageBoxFramePng);
    DrawShadow(g, picture, w, h);

    // The box is never maximised, so the painter does not shift the button.
    Point close = CloseButtonPoint(box.Width);
    DrawSkinButton(box.Window, g, close, ButtonIdLoneClose, ButtonStateNormal, 100);
    DrawPushButton(g, OkButtonArea(box.Width, box.Height), OkCaption, ButtonStateNormal, 100);

    picture.Dispose();
    g.Delete();
}

// The hovered button's highlight at the fade's strength; none without a highlight or a
// hovered button.
void DrawHighlight(SkinMessageBox& box, Graphics& g)
{
    if (box.AnimationState == NoHighlight) return;
    if (box.HoveredButton == BoxCloseButton) {
        Point at = CloseHighlightPoint(box.Width);
        DrawSkinButton(box.Window, g, at, ButtonIdLoneClose, box.AnimationState, box.FadePercent);
    } else if (box.HoveredButton == BoxOkButton) {
        DrawPushButton(g, OkButtonArea(box.Width, box.Height), OkCaption, box.AnimationState, box.FadePercent);
    }
}

} // namespace

void SkinMessageBox::PaintFace(Bitmap* target, Optional<HDC> dc)
{
    if (!FaceImage.GetHandle()) BuildFace(*this);
    Graphics graphics;
    // No context can be made on a device context of 0: the call only builds the face.
    const bool made = target ? graphics.FromImage(*target) : graphics.FromHDC(dc.Or(nullptr));
    if (!made) return;
    graphics.DrawImage(FaceImage, 0, 0);
    DrawHighlight(*this, graphics);
    graphics.Delete();
}

} // namespace Skin
