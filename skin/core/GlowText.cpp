#include "skin/core/GlowText.h"

#include "drawing/Brush.h"
#include "drawing/FontFamily.h"
#include "drawing/GraphicsPath.h"
#include "drawing/Matrix.h"
#include "drawing/Pen.h"

namespace Skin {

using namespace Drawing;

std::int32_t TextGlowEnabled = 0;

namespace {

constexpr std::int32_t GlowAlpha = 200;
constexpr std::int32_t GlowAlphaEx = 150;
constexpr float GlowPenWidth = 1.0f;
constexpr float GlowFlatness = 1.0f;
constexpr std::int32_t BlurFactor = 3;
constexpr int TopBand = 30;

// What both glowing texts share: the glow bitmap W x Height, made transparent, W the
// rectangle's width + 5 %, and the font and format of the text set-up.
struct GlowLayout {
    GlowLayout(const Rect& rect, const TextOptions& options, std::int32_t style)
        : width(LayoutWidth(rect.Width)), height(rect.Height), style(style), emSize(options.EmSize())
    {
        glow.Create(width, height);
    }

    void SetUpText(const TextOptions& options) { Skin::SetUpText(options, style, font, format); }

    // The halo's outline sits at the bitmap's corner, the text one pixel right of it.
    RectF HaloRect() const { return {0, 0, static_cast<float>(width), static_cast<float>(height)}; }
    RectF TextRect() const { return {1, 0, static_cast<float>(width), static_cast<float>(height)}; }

    const std::int32_t width;
    const std::int32_t height;
    const std::int32_t style;
    const std::int32_t emSize;
    Bitmap glow;
    Font font;
    StringFormat format;
};

// Strokes the widened outline of the text into the glow bitmap and blurs it.
void DrawHalo(GlowLayout& layout, Graphics& onGlow, const Text& text, ColorRef glowColour, std::int32_t penAlpha,
              Optional<float> flatness)
{
    GraphicsPath path;
    path.Create();
    FontFamily family;
    family.CreateFromName(DefaultFontName.c_str());
    Matrix identity;
    identity.Create();
    Pen pen;
    pen.Create(ConvertColorRefToArgb(glowColour, penAlpha), GlowPenWidth);

    path.AddString(text.c_str(), family, layout.emSize, layout.HaloRect(), layout.style, &layout.format);
    path.Widen(pen, &identity, flatness);
    onGlow.DrawPath(pen, path);

    pen.Delete();
    family.Delete();
    path.Delete();
    BlurImage(layout.glow, BlurFactor);
}

void DrawTextOver(GlowLayout& layout, Graphics& graphics, const Text& text, ColorRef textColour)
{
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    SolidBrush brush;
    brush.Create(ConvertColorRefToArgb(textColour, TextAlpha));
    graphics.DrawString(text.c_str(), layout.font, brush, layout.TextRect(), &layout.format);
    brush.Delete();
}

} // namespace

void DrawGlowText(Graphics& target, const Rect& rect, const Text& text, ColorRef textColour, ColorRef glowColour,
                  const TextOptions& options, Optional<Point> glowOffset, Optional<bool> italic)
{
    if (text.empty()) return;
    const std::int32_t style = options.Style() | (italic.Or(false) ? Gdiplus::FontStyleItalic : 0);
    GlowLayout layout(rect, options, style);
    target.TranslateTransform(static_cast<float>(rect.X), static_cast<float>(rect.Y));

    Graphics onGlow;
    onGlow.FromImage(layout.glow);
    layout.SetUpText(options);
    if (TextGlowEnabled) DrawHalo(layout, onGlow, text, glowColour, GlowAlpha, GlowFlatness);
    onGlow.Delete();

    // Without a halo the bitmap is still drawn, transparent.
    const Point offset = glowOffset.Or({});
    target.DrawImage(layout.glow, static_cast<float>(offset.X), static_cast<float>(offset.Y));
    DrawTextOver(layout, target, text, textColour);
    target.ResetTransform();
}

void DrawGlowTextEx(Image& target, const Rect& rect, const Text& text, ColorRef textColour, ColorRef glowColour,
                    const TextOptions& options, Optional<bool> clipBelowTop)
{
    if (text.empty()) return;
    GlowLayout layout(rect, options, options.Style());

    Graphics onGlow;
    onGlow.FromImage(layout.glow);
    layout.SetUpText(options);
    if (TextGlowEnabled) DrawHalo(layout, onGlow, text, glowColour, GlowAlphaEx, {});
    DrawTextOver(layout, onGlow, text, textColour);
    onGlow.Delete();

    Graphics onTarget;
    onTarget.FromImage(target);
    if (clipBelowTop.Or(false)) {
        const int height = static_cast<int>(target.GetHeight());
        onTarget.SetClipRect(0, TopBand, static_cast<float>(target.GetWidth()), static_cast<float>(height - TopBand));
    }
    onTarget.DrawImage(layout.glow, static_cast<float>(rect.X), static_cast<float>(rect.Y));
    onTarget.Delete();
    layout.font.Delete();
}

void BlurImage(Image& image, std::int32_t factor)
{
    Graphics whole;
    whole.FromImage(image);
    whole.SetSmoothingMode(Gdiplus::SmoothingModeNone);
    whole.SetCompositingQuality(Gdiplus::CompositingQualityAssumeLinear);
    whole.SetInterpolationMode(Gdiplus::InterpolationModeHighQuality);

    const float width = static_cast<float>(image.GetWidth());
    const float height = static_cast<float>(image.GetHeight());
    const std::int32_t reducedWidth = TruncateToInt(width / static_cast<double>(factor) / 1.5);
    const std::int32_t reducedHeight = TruncateToInt(height / static_cast<double>(factor) / 1.5);
    // Too small to shrink to a pixel, the reduced bitmap cannot be made, and the image is
    // only cleared.
    Bitmap reduced;
    reduced.Create(reducedWidth, reducedHeight, image.GetPixelFormat());
    Graphics small;
    small.FromImage(reduced);
    small.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    small.SetPixelOffsetMode(Gdiplus::PixelOffsetModeNone);

    small.DrawImageRect(image, 0, 0, static_cast<float>(reducedWidth), static_cast<float>(reducedHeight));
    whole.Clear(0u);
    // The stretch back, interpolated, is the blur.
    whole.DrawImageRect(reduced, 0, 0, width, height);

    small.Delete();
    reduced.Dispose();
    whole.Delete();
}

} // namespace Skin
