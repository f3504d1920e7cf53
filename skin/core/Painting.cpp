#include "skin/core/Painting.h"

#include "drawing/Brush.h"
#include "drawing/Image.h"
#include "drawing/ImageAttributes.h"
#include "resources/SkinImageLayout.h"
#include "resources/SkinImages.h"
#include "skin/platform/GdiHolders.h"

#include <algorithm>
#include <vector>

namespace Skin {

using namespace Drawing;

Text DefaultFontName;

namespace {

constexpr std::int32_t DefaultTextSize = 12;
constexpr std::int32_t SmallestTextSize = 10;

namespace Layout = Resources::Layout;

// Message-box icons: one a cell in the strip.
constexpr float IconWidth = Layout::MessageIconWidth;

// Push-button faces: one a cell; in a cell the left cap, the body's column (repeated over the
// middle, never reaching the marker columns beside it) and the right cap.
constexpr int ButtonHeight = Layout::PushButtonHeight;
constexpr int ButtonCell = Layout::PushButtonCell;
constexpr int CapWidth = Layout::PushButtonCapWidth;
constexpr int BodyColumn = Layout::PushButtonBodyColumn;
constexpr int RightCapColumn = Layout::PushButtonRightCapColumn;
constexpr int CaptionHeight = 25;
constexpr int CaptionInset = 4;

// Where the icon of a MessageBox icon code starts in the strip; -1: no icon.
int IconOffset(std::int32_t iconCode)
{
    switch (iconCode) {
    case MB_ICONQUESTION: return 0;
    case MB_ICONASTERISK: return Layout::MessageIconCell;
    case MB_ICONEXCLAMATION: return 2 * Layout::MessageIconCell;
    case MB_ICONHAND: return 3 * Layout::MessageIconCell;
    default: return -1;
    }
}

} // namespace

std::int32_t TextOptions::EmSize() const
{
    const std::int32_t given = size.Or(DefaultTextSize);
    return given < SmallestTextSize ? DefaultTextSize : given;
}

std::int32_t TextOptions::Style() const { return bold.Or(false) ? Gdiplus::FontStyleBold : Gdiplus::FontStyleRegular; }

std::int32_t TextOptions::FormatFlags() const
{
    std::int32_t flags = wrapLines.Or(false) ? Gdiplus::StringFormatFlagsLineLimit : Gdiplus::StringFormatFlagsNoWrap;
    if (vertical.Or(false)) flags |= Gdiplus::StringFormatFlagsDirectionVertical;
    if (rightToLeft.Or(false)) flags |= Gdiplus::StringFormatFlagsDirectionRightToLeft;
    return flags;
}

Rect MakeRect(std::int32_t x, std::int32_t y, Optional<std::int32_t> width, Optional<std::int32_t> height)
{
    return {x, y, width.Or(0), height.Or(0)};
}

RectF MakeRectF(float x, float y, Optional<float> width, Optional<float> height)
{
    return {x, y, width.Or(0), height.Or(0)};
}

Point MakePoint(std::int32_t x, std::int32_t y) { return {x, y}; }

PointF MakePointF(float x, float y) { return {x, y}; }

Rect ConvertRectFToRect(const RectF& rect)
{
    return {TruncateToInt(rect.X), TruncateToInt(rect.Y), TruncateToInt(rect.Width), TruncateToInt(rect.Height)};
}

bool IsPointInRect(const Rect& rect, std::int32_t x, std::int32_t y)
{
    // In 64 bits, so that a rectangle reaching the end of the 32-bit range cannot overflow.
    const std::int64_t right = std::int64_t{rect.X} + rect.Width;
    const std::int64_t bottom = std::int64_t{rect.Y} + rect.Height;
    return rect.X < x && x < right && rect.Y < y && y < bottom;
}

Text GetWindowTitle(HWND window)
{
    char buffer[255] = {};
    const int length = GetWindowTextA(window, buffer, sizeof buffer);
    return Text(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
}

Rect MeasureText(const Text& text, const TextOptions& options)
{
    Font font;
    StringFormat format;
    SetUpText(options, options.Style(), font, format);

    const WindowDC screen(nullptr);
    Graphics graphics;
    graphics.FromHDC(screen.Get());
    graphics.SetTextRenderingHint(MeasuringHint());
    RectF box;
    graphics.MeasureString(text.c_str(), font, RectF{}, &format, box);

    format.Delete();
    graphics.Delete();
    font.Delete();
    return ConvertRectFToRect(box);
}

int MeasuringHint()
{
    return DefaultFontName == "宋体" ? Gdiplus::TextRenderingHintClearTypeGridFit : Gdiplus::TextRenderingHintAntiAlias;
}

void DrawPlainText(Graphics& graphics, const Rect& rect, const Text& text, ColorRef colour,
                   const TextOptions& options, Optional<GdipObject::Handle> brushHandle)
{
    if (text.empty()) return;
    const std::int32_t width = LayoutWidth(rect.Width);
    graphics.TranslateTransform(static_cast<float>(rect.X), static_cast<float>(rect.Y));

    Font font;
    StringFormat format;
    SetUpText(options, options.Style(), font, format);
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);

    SolidBrush brush;
    if (brushHandle.Given())
        brush.SetHandle(brushHandle.Or(nullptr));
    else
        brush.Create(ConvertColorRefToArgb(colour, TextAlpha));
    graphics.DrawString(text.c_str(), font, brush,
                        RectF{1, 0, static_cast<float>(width), static_cast<float>(rect.Height)}, &format);
    // The caller's native brush stays the caller's.
    if (brushHandle.Given()) brush.SetHandle(nullptr);
    brush.Delete();

    graphics.ResetTransform();
}

void DrawMessageIcon(Graphics& graphics, const Point& position, std::int32_t iconCode)
{
    Image strip;
    strip.FromBytes(Resources::MessageIconStripPng);
    graphics.SetClipRect(static_cast<float>(position.X), static_cast<float>(position.Y), IconWidth,
                         static_cast<float>(strip.GetHeight()));
    const int offset = IconOffset(iconCode);
    if (offset >= 0)
        graphics.DrawImage(strip, static_cast<float>(position.X - offset), static_cast<float>(position.Y));
    strip.Dispose();
    graphics.ResetClip();
}

void DrawRepeatedStrip(Graphics& graphics, Image& image, const Rect& strip, const RectF& area)
{
    // Where the strip reaches past the image, the area is cut with it: a stretch shows nothing
    // there either.
    const std::int32_t width = std::min<std::int32_t>(strip.Width, static_cast<std::int32_t>(image.GetWidth()) - strip.X);
    const std::int32_t height =
        std::min<std::int32_t>(strip.Height, static_cast<std::int32_t>(image.GetHeight()) - strip.Y);
    if (width <= 0 || height <= 0) return;
    TextureBrush tile;
    tile.CreateFromRectI(image, strip.X, strip.Y, width, height);
    tile.TranslateTransform(area.X, area.Y);
    graphics.FillRectangle(tile, area.X, area.Y, area.Width - static_cast<float>(strip.Width - width),
                           area.Height - static_cast<float>(strip.Height - height));
    tile.Delete();
}

void DrawPushButton(Graphics& graphics, const Rect& rect, const Text& caption, std::int32_t state,
                    std::int32_t alphaPercent)
{
    Bitmap face;
    face.Create(rect.Width, ButtonHeight);
    Graphics onFace;
    onFace.FromImage(face);
    Image sprite;
    sprite.FromBytes(Resources::PushButtonSpritePng);
    onFace.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);

    if (state >= 1 && state <= 3) {
        const float x0 = static_cast<float>((state - 1) * ButtonCell);
        const float height = ButtonHeight;
        onFace.SetClipRect(0, 0, CapWidth, height);
        onFace.DrawImage(sprite, -x0, 0);
        onFace.ResetClip();
        DrawRepeatedStrip(onFace, sprite, MakeRect(static_cast<std::int32_t>(x0 + BodyColumn), 0, 1, ButtonHeight),
                          MakeRectF(CapWidth, 0, static_cast<float>(rect.Width - 2 * CapWidth), height));
        onFace.DrawImageRectRect(sprite, static_cast<float>(rect.Width - CapWidth), 0, CapWidth, height,
                                 x0 + RightCapColumn, 0, CapWidth, height, Gdiplus::UnitPixel);
    }
    onFace.Delete();
    sprite.Dispose();

    ImageAttributes fade;
    fade.Create();
    fade.SetColorMatrix(AlphaScaleMatrix(static_cast<float>(alphaPercent * 0.01)));
    const float faceWidth = static_cast<float>(face.GetWidth());
    const float faceHeight = static_cast<float>(face.GetHeight());
    graphics.DrawImageRectRect(face, static_cast<float>(rect.X), static_cast<float>(rect.Y), faceWidth, faceHeight,
                               0, 0, faceWidth, faceHeight, Gdiplus::UnitPixel, &fade);

    DrawPlainText(graphics, MakeRect(rect.X, rect.Y, rect.Width - CaptionInset, CaptionHeight), caption, 0,
                  {{}, {}, {}, {}, {}, Gdiplus::StringAlignmentCenter, Gdiplus::StringAlignmentCenter});
}

std::vector<float> AlphaScaleMatrix(float scale)
{
    std::vector<float> matrix(25, 0.0f);
    for (int i = 0; i < 5; ++i) matrix[i * 5 + i] = 1.0f;
    matrix[3 * 5 + 3] = scale;
    return matrix;
}

std::int32_t LayoutWidth(std::int32_t width) { return TruncateToInt(width + width * 0.05); }

void SetUpText(const TextOptions& options, std::int32_t style, Font& font, StringFormat& format)
{
    font.CreateByName(DefaultFontName.c_str(), static_cast<float>(options.EmSize()), style);
    format.Create();
    format.SetLineAlignment(options.lineAlignment.Or(0));
    format.SetAlignment(options.alignment.Or(0));
    format.SetFormatFlags(options.FormatFlags());
}

} // namespace Skin
