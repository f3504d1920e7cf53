// The message box's face: built once per open box into FaceImage, then drawn with the hover
// or press highlight of the hovered button at the fade's strength.
#include "skin/messagebox/MessageBox.h"

#include "drawing/Brush.h"
#include "drawing/Graphics.h"
#include "drawing/Pen.h"
#include "resources/SkinImageLayout.h"
#include "resources/SkinImages.h"
#include "skin/core/Background.h"
#include "skin/core/CaptionButtonPainter.h"
#include "skin/core/FramePiece.h"
#include "skin/core/GlowText.h"
#include "skin/core/Painting.h"
#include "skin/core/Theme.h"
#include "skin/messagebox/MessageBoxLayout.h"
#include "skin/platform/GdiHolders.h"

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

// The outline lies this far inside the face, within the shadow's reach.
constexpr float OutlineInset = 7;
// The box's right edge: the piece's last columns but one, 3 wide, 2 inside the outline's right.
constexpr float RightEdgeWidth = 3;
constexpr float RightEdgeColumn = Resources::Layout::FramePieceWidth - 2;

// The rounded outline, from the frame piece: its corners whole, each edge one row or column of
// it repeated.
void DrawOutline(Graphics& g, Image& piece, float W, float H)
{
    using namespace FramePiece;
    const float iw = static_cast<float>(piece.GetWidth());
    const float ih = static_cast<float>(piece.GetHeight());
    const float left = OutlineInset, top = OutlineInset;
    const float right = W - OutlineInset - RightCornerWidth, bottom = H - OutlineInset - CornerHeight;
    const float edgeLength = EdgeLength(W - 2 * OutlineInset);
    const float sideLength = H - 2 * OutlineInset - 2 * CornerHeight;
    DrawClippedCorner(g, piece, {left, top, CornerWidth, CornerHeight}, left, top);
    g.ResetClip();
    DrawRepeatedStrip(g, piece, TopEdgeStrip(), {left + CornerWidth, top, edgeLength, CornerHeight});
    DrawClippedCorner(g, piece, {right, top, CornerWidth, CornerHeight}, W - iw - OutlineInset, top);
    g.ResetClip();
    DrawRepeatedStrip(g, piece, LeftEdgeStrip(), {left, top + CornerHeight, LeftEdgeWidth, sideLength});
    DrawClippedCorner(g, piece, {left, bottom, CornerWidth, CornerHeight}, left, H - ih - OutlineInset);
    g.ResetClip();
    DrawRepeatedStrip(g, piece, RightEdgeStrip(RightEdgeColumn, RightEdgeWidth),
                      {W - OutlineInset - 2, top + CornerHeight, RightEdgeWidth, sideLength});
    DrawRepeatedStrip(g, piece, BottomEdgeStrip(), {left + CornerWidth, bottom, edgeLength, CornerHeight});
    DrawClippedCorner(g, piece, {right, bottom, CornerWidth, CornerHeight}, W - iw - OutlineInset,
                      H - ih - OutlineInset);
    g.ResetClip();
}

// The drop shadow round the box, from the message-box frame: the four corners, each clip
// replacing the last, then each edge one row or column of the frame repeated.
void DrawShadow(Graphics& g, Image& frame, float W, float H)
{
    using namespace Resources::Layout;
    constexpr float Corner = ShadowCornerWidth, Top = ShadowTopHeight, Bottom = ShadowBottomHeight;
    constexpr int RightColumn = ShadowWidth - ShadowCornerWidth, BottomRow = ShadowHeight - ShadowBottomHeight;
    const float iw = static_cast<float>(frame.GetWidth());
    const float ih = static_cast<float>(frame.GetHeight());
    DrawClippedCorner(g, frame, {0, 0, Corner, Top}, 0, 0);
    DrawClippedCorner(g, frame, {W - Corner, 0, Corner, Top}, W - iw, 0);
    DrawClippedCorner(g, frame, {0, H - Bottom, Corner, Bottom}, 0, H - ih);
    DrawClippedCorner(g, frame, {W - Corner, H - Bottom, Corner, Bottom}, W - iw, H - ih);
    g.ResetClip();
    const float edgeLength = W - 2 * Corner, sideLength = H - Top - Bottom;
    DrawRepeatedStrip(g, frame, MakeRect(ShadowEdgeColumn, 0, 1, ShadowTopHeight), {Corner, 0, edgeLength, Top});
    DrawRepeatedStrip(g, frame, MakeRect(ShadowEdgeColumn, BottomRow, 1, ShadowBottomHeight),
                      {Corner, H - Bottom, edgeLength, Bottom});
    DrawRepeatedStrip(g, frame, MakeRect(0, ShadowEdgeRow, ShadowCornerWidth, 1), {0, Top, Corner, sideLength});
    DrawRepeatedStrip(g, frame, MakeRect(RightColumn, ShadowEdgeRow, ShadowCornerWidth, 1),
                      {W - Corner, Top, Corner, sideLength});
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
    // The clip keeps a copy: the region goes right after.
    g.SetClipHrgn(GdiObject<HRGN>(CreateBodyRegion(box.Width, box.Height)).Get());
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
// hovered button, and none at strength 0: the push button's caption is not faded with it, and
// drawn a second time over the face's own it would leave "确定" darker after a fade-out.
void DrawHighlight(SkinMessageBox& box, Graphics& g)
{
    if (box.AnimationState == NoHighlight || box.FadePercent <= 0) return;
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
