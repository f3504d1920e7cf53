#pragma once
// Painting helpers of the skin engine: makers of the geometry records, a point-in-rectangle
// test, a window's title, and texts, message-box icons and push buttons drawn through the
// drawing objects. Nothing is kept between calls: every call makes the drawing objects it
// needs and releases them; only a caller's Graphics keeps the changes stated below.

#include "drawing/Font.h"
#include "drawing/Graphics.h"
#include "drawing/StringFormat.h"
#include "skin/core/Colours.h"

#include <windows.h>

#include <cstdint>
#include <vector>

namespace Skin {

// The UI font's family name (GBK); empty until start-up chooses one.
extern Drawing::Text DefaultFontName;

// The options every text operation takes, in this order. Only `size` cares whether it was
// given (left out: 12; below 10: 12 as well); the others left out are 0, and a truth value is
// true when not 0. `alignment` and `lineAlignment` are GDI+ StringAlignment values.
//   DrawPlainText(graphics, rect, caption, 0, {{}, {}, {}, {}, {}, 1, 1});  // centred, size 12
struct TextOptions {
    Drawing::Optional<std::int32_t> size = {};
    Drawing::Optional<bool> bold = {};
    Drawing::Optional<bool> wrapLines = {};   // line limit instead of no wrap
    Drawing::Optional<bool> vertical = {};
    Drawing::Optional<bool> rightToLeft = {};
    Drawing::Optional<std::int32_t> alignment = {};
    Drawing::Optional<std::int32_t> lineAlignment = {};

    std::int32_t EmSize() const;
    // FontStyleBold or FontStyleRegular.
    std::int32_t Style() const;
    // Exactly one of NoWrap (0x1000) and LineLimit (0x2000), plus the directions chosen.
    std::int32_t FormatFlags() const;
};

Drawing::Rect MakeRect(std::int32_t x, std::int32_t y, Drawing::Optional<std::int32_t> width = {},
                       Drawing::Optional<std::int32_t> height = {});
Drawing::RectF MakeRectF(float x, float y, Drawing::Optional<float> width = {}, Drawing::Optional<float> height = {});
Drawing::Point MakePoint(std::int32_t x, std::int32_t y);
Drawing::PointF MakePointF(float x, float y);
// Each member truncated toward zero.
Drawing::Rect ConvertRectFToRect(const Drawing::RectF& rect);
// Strictly inside: a point on any of the four edges is outside.
bool IsPointInRect(const Drawing::Rect& rect, std::int32_t x, std::int32_t y);

// At most 254 bytes of the window's text; "" when it has none.
Drawing::Text GetWindowTitle(HWND window);

// The text's bounding box in the UI font on the screen, unlimited in extent; all zeros when
// the UI font cannot be made.
Drawing::Rect MeasureText(const Drawing::Text& text, const TextOptions& options = {});

// The text rendering hint MeasureText measures with: ClearTypeGridFit when DefaultFontName is
// exactly "宋体", AntiAlias for any other font.
int MeasuringHint();

// Draws the text one pixel right of the rectangle's corner, laid out 5 % wider than the
// rectangle, in the colour at alpha 230 or with the caller's native brush, which stays the
// caller's. Leaves `graphics` with the identity transform and ClearTypeGridFit; an empty text
// changes nothing.
void DrawPlainText(Drawing::Graphics& graphics, const Drawing::Rect& rect, const Drawing::Text& text,
                   ColorRef colour, const TextOptions& options = {},
                   Drawing::Optional<Drawing::GdipObject::Handle> brushHandle = {});

// The icon of an MB_ICONQUESTION, MB_ICONASTERISK, MB_ICONEXCLAMATION or MB_ICONHAND code,
// 47 pixels wide, at the position; any other code draws nothing. Leaves `graphics` unclipped.
void DrawMessageIcon(Drawing::Graphics& graphics, const Drawing::Point& position, std::int32_t iconCode);

// A face 28 pixels high at the rectangle's corner, for state 1 normal, 2 hover, 3 pressed
// (none for another state), faded to alphaPercent (0 to 100), with the caption centred in
// black in the top 25 pixels, not faded. Leaves `graphics` as DrawPlainText does.
void DrawPushButton(Drawing::Graphics& graphics, const Drawing::Rect& rect, const Drawing::Text& caption,
                    std::int32_t state, std::int32_t alphaPercent);

// Repeats a strip of the image, whole pixels one row high or one column wide, along the area:
// each row (or column) of the area shows the strip's, as stretching the strip from a sliver
// thinner than a pixel means to. Drawn by a texture brush tiled from the area's corner, not
// stretched: under Wine, GDI+'s nearest-neighbour sampling of such a stretch loses the first or
// last line on some lengths, and that line comes out transparent.
void DrawRepeatedStrip(Drawing::Graphics& graphics, Drawing::Image& image, const Drawing::Rect& strip,
                       const Drawing::RectF& area);

// Shared with the glowing texts.

// The alpha of every text the skin draws in a colour of its own.
constexpr std::int32_t TextAlpha = 230;

using Drawing::TruncateToInt;
// The 5 x 5 colour matrix that leaves colours as they are and scales alpha.
std::vector<float> AlphaScaleMatrix(float scale);
// Width + 5 %: the room a text gets beyond its rectangle.
std::int32_t LayoutWidth(std::int32_t width);
// The font in DefaultFontName at the options' size, in `style` and world units, and the
// format with the options' alignments and flags.
void SetUpText(const TextOptions& options, std::int32_t style, Drawing::Font& font, Drawing::StringFormat& format);

} // namespace Skin
