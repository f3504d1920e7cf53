#include "skin/core/GlowText.h"

#include "drawing/Brush.h"
#include "drawing/FontFamily.h"
#include "drawing/GraphicsPath.h"
#include "drawing/Matrix.h"
#include "drawing/Pen.h"
#include "skin/Engine.h"
#include "support/EngineGlobals.h"
#include "support/Pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

using namespace Skin;
using Drawing::Bitmap;

namespace {

// Text in red, glow in blue (COLORREF), so that each shows in a channel of its own.
constexpr ColorRef Red = 0x000000FF;
constexpr ColorRef Blue = 0x00FF0000;

// What a picture holds, channel by channel.
struct Ink {
    std::uint32_t alpha = 0;  // the strongest alpha
    bool red = false;         // a pixel of the text colour
    bool blue = false;        // a pixel of the glow colour
};

Ink InkIn(Bitmap& bitmap, int left, int top, int right, int bottom)
{
    Ink ink;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const std::uint32_t pixel = bitmap.GetPixel(x, y);
            ink.alpha = std::max(ink.alpha, pixel >> 24);
            ink.red = ink.red || (pixel >> 16 & 0xFF) > 0;
            ink.blue = ink.blue || (pixel & 0xFF) > 0;
        }
    }
    return ink;
}

Ink InkIn(Bitmap& bitmap) { return InkIn(bitmap, 0, 0, bitmap.GetWidth(), bitmap.GetHeight()); }

// The leftmost column holding a pixel of that colour; -1 for none.
int FirstColumnWith(bool Ink::*colour, Bitmap& bitmap)
{
    for (UINT x = 0; x < bitmap.GetWidth(); ++x)
        if (InkIn(bitmap, x, 0, x + 1, bitmap.GetHeight()).*colour) return static_cast<int>(x);
    return -1;
}

// The topmost row holding a pixel of that colour; -1 for none.
int FirstRowWith(bool Ink::*colour, Bitmap& bitmap)
{
    for (UINT y = 0; y < bitmap.GetHeight(); ++y)
        if (InkIn(bitmap, 0, y, bitmap.GetWidth(), y + 1).*colour) return static_cast<int>(y);
    return -1;
}

int ColumnsWithInk(Bitmap& bitmap)
{
    int columns = 0;
    for (UINT x = 0; x < bitmap.GetWidth(); ++x) columns += InkIn(bitmap, x, 0, x + 1, bitmap.GetHeight()).alpha > 0;
    return columns;
}

int RowsWithInk(Bitmap& bitmap)
{
    int rows = 0;
    for (UINT y = 0; y < bitmap.GetHeight(); ++y) rows += InkIn(bitmap, 0, y, bitmap.GetWidth(), y + 1).alpha > 0;
    return rows;
}

// An opaque blue rectangle in the bitmap.
void FillBlue(Bitmap& bitmap, int x, int y, int width, int height)
{
    Drawing::SolidBrush brush;
    brush.Create(0xFF0000FF);
    Drawing::Graphics graphics;
    graphics.FromImage(bitmap);
    graphics.FillRectangleI(brush, x, y, width, height);
}

class GlowText : public testing::Test {
protected:
    void SetUp() override
    {
        DefaultFontName = "宋体";
        TextGlowEnabled = 1;
        picture.Create(200, 40);
    }
    void TearDown() override { TestSupport::ResetEngineGlobals(); }

    Bitmap picture;
};

// Onto a context on the picture, as the message box draws its title.
void OntoContext(Bitmap& picture, const Drawing::Rect& rect, const char* text)
{
    Drawing::Graphics graphics;
    graphics.FromImage(picture);
    DrawGlowText(graphics, rect, text, Red, Blue, {12, {}, {}, {}, {}, {}, 1});
}

// The same, slanted and larger.
void OntoContextItalic(Bitmap& picture, const Drawing::Rect& rect, const char* text)
{
    Drawing::Graphics graphics;
    graphics.FromImage(picture);
    DrawGlowText(graphics, rect, text, Red, Blue, {14, {}, {}, {}, {}, {}, 1}, {}, true);
}

// Into the picture itself, as the title bar is drawn.
void IntoImage(Bitmap& picture, const Drawing::Rect& rect, const char* text)
{
    DrawGlowTextEx(picture, rect, text, Red, Blue, {12, true, {}, {}, {}, {}, 1});
}

const struct {
    const char* name;
    std::function<void(Bitmap&, const Drawing::Rect&, const char*)> draw;
    int style;
    float size;
} Operations[] = {{"DrawGlowText", OntoContext, Gdiplus::FontStyleRegular, 12},
                  {"DrawGlowText, italic", OntoContextItalic, Gdiplus::FontStyleItalic, 14},
                  {"DrawGlowTextEx", IntoImage, Gdiplus::FontStyleBold, 12}};

// The text alone, drawn by hand as both operations draw it: one pixel right of the corner,
// 5 % wider than the rectangle, centred across the lines, at alpha 230.
void DrawReference(Bitmap& picture, const Drawing::Rect& rect, const char* text, int style, float size)
{
    Drawing::Graphics graphics;
    graphics.FromImage(picture);
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    Drawing::Font font;
    font.CreateByName("宋体", size, style);
    Drawing::StringFormat format;
    format.Create();
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
    Drawing::SolidBrush brush;
    brush.Create(0xE6FF0000);
    const float width = static_cast<float>(rect.Width + rect.Width / 20);
    graphics.DrawString(text, font, brush, Drawing::RectF{rect.X + 1.0f, float(rect.Y), width, float(rect.Height)},
                        &format);
}

// Channel by channel within `tolerance`: composing through the glow bitmap may round.
bool SamePicture(Bitmap& a, Bitmap& b, int tolerance)
{
    for (UINT y = 0; y < a.GetHeight(); ++y)
        for (UINT x = 0; x < a.GetWidth(); ++x)
            if (!TestSupport::Near(a.GetPixel(x, y), b.GetPixel(x, y), tolerance)) return false;
    return true;
}

// Wide enough to run past any rectangle of these tests.
const char* const LongText = "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW";
// Longer than the rectangles of these tests, in words.
const char* const WordyText = "Quovex网络电视 Q6 By:Orvik 避免误操作";

} // namespace

TEST_F(GlowText, WithoutTheGlowOnlyTheTextIsDrawnOnePixelRight)
{
    TextGlowEnabled = 0;
    const Drawing::Rect rect = Skin::MakeRect(10, 5, 100, 30);
    for (const auto& operation : Operations) {
        Bitmap drawn, expected;
        drawn.Create(200, 40);
        expected.Create(200, 40);
        operation.draw(drawn, rect, WordyText);
        DrawReference(expected, rect, WordyText, operation.style, operation.size);
        EXPECT_TRUE(InkIn(drawn).red) << operation.name;
        EXPECT_TRUE(SamePicture(drawn, expected, 2)) << operation.name;
    }
}

TEST_F(GlowText, TheGlowAddsAHaloInTheGlowColour)
{
    for (const auto& operation : Operations) {
        Bitmap drawn;
        drawn.Create(200, 40);
        operation.draw(drawn, Skin::MakeRect(10, 5, 150, 30), "Quovex网络电视");
        const Ink ink = InkIn(drawn);
        EXPECT_TRUE(ink.red) << operation.name;
        EXPECT_TRUE(ink.blue) << operation.name;
    }
}

TEST_F(GlowText, AnEmptyTextDrawsNothing)
{
    for (const auto& operation : Operations) {
        operation.draw(picture, Skin::MakeRect(10, 5, 150, 30), "");
        EXPECT_EQ(0u, InkIn(picture).alpha) << operation.name;
    }
}

// Halo and text alike: below 10 the size is 12, as when it is left out.
TEST_F(GlowText, SizesBelowTenDrawAsTwelve)
{
    const Drawing::Rect rect = Skin::MakeRect(10, 5, 150, 30);
    const struct {
        const char* name;
        std::function<void(Bitmap&, const TextOptions&)> draw;
    } operations[] = {
        {"DrawGlowText",
         [&](Bitmap& picture, const TextOptions& options) {
             Drawing::Graphics graphics;
             graphics.FromImage(picture);
             DrawGlowText(graphics, rect, "Quovex网络", Red, Blue, options);
         }},
        {"DrawGlowTextEx",
         [&](Bitmap& picture, const TextOptions& options) {
             DrawGlowTextEx(picture, rect, "Quovex网络", Red, Blue, options);
         }},
    };
    for (const auto& operation : operations) {
        Bitmap leftOut, nine, fourteen;
        for (Bitmap* picture : {&leftOut, &nine, &fourteen}) picture->Create(200, 40);
        operation.draw(leftOut, {});
        operation.draw(nine, {9});
        operation.draw(fourteen, {14});
        EXPECT_TRUE(InkIn(nine).blue) << operation.name;
        EXPECT_TRUE(SamePicture(leftOut, nine, 0)) << operation.name;
        EXPECT_FALSE(SamePicture(leftOut, fourteen, 0)) << operation.name;
    }
}

// Where neither text covers the picture, only the halos show: slanted, the halo differs there.
TEST_F(GlowText, ItalicSlantsTheHaloAsWellAsTheText)
{
    auto draw = [](Bitmap& picture, bool italic) {
        picture.Create(200, 40);
        Drawing::Graphics graphics;
        graphics.FromImage(picture);
        DrawGlowText(graphics, Skin::MakeRect(10, 5, 150, 30), "Quovex", Red, Blue, {14, {}, {}, {}, {}, {}, 1}, {},
                     italic);
    };
    Bitmap upright, slanted, uprightText, slantedText;
    draw(upright, false);
    draw(slanted, true);
    TextGlowEnabled = 0;
    draw(uprightText, false);
    draw(slantedText, true);
    int halo = 0, differing = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 200; ++x) {
            if (uprightText.GetPixel(x, y) != 0 || slantedText.GetPixel(x, y) != 0) continue;
            halo += upright.GetPixel(x, y) != 0;
            differing += !TestSupport::Near(upright.GetPixel(x, y), slanted.GetPixel(x, y), 8);
        }
    }
    // Measured under Wine: about 180 of 470. An upright halo under a slanted text differs in none.
    ASSERT_GT(halo, 100);
    EXPECT_GT(differing, 40) << "of " << halo;
}

TEST_F(GlowText, HaloBitmapIsFivePercentWiderThanTheRectangle)
{
    IntoImage(picture, Skin::MakeRect(0, 0, 100, 40), LongText);
    EXPECT_GT(InkIn(picture, 100, 0, 105, 40).alpha, 0u);
    EXPECT_EQ(0u, InkIn(picture, 105, 0, 200, 40).alpha);
}

TEST_F(GlowText, OntoAContextLeavesIdentityAndAntiAliasButAnEmptyTextNothing)
{
    Drawing::Graphics graphics;
    graphics.FromImage(picture);
    Drawing::Matrix matrix;
    matrix.Create();

    graphics.TranslateTransform(7, 3);
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintSingleBitPerPixel);
    DrawGlowText(graphics, Skin::MakeRect(0, 0, 100, 20), "", Red, Blue);
    graphics.GetTransform(matrix);
    EXPECT_FALSE(matrix.IsIdentity());
    EXPECT_EQ(Gdiplus::TextRenderingHintSingleBitPerPixel, graphics.GetTextRenderingHint());

    DrawGlowText(graphics, Skin::MakeRect(0, 0, 100, 20), "Q", Red, Blue);
    graphics.GetTransform(matrix);
    EXPECT_TRUE(matrix.IsIdentity());
    EXPECT_EQ(Gdiplus::TextRenderingHintAntiAlias, graphics.GetTextRenderingHint());
}

TEST_F(GlowText, GlowOffsetMovesTheHaloAlone)
{
    // Unequal, so that the two axes cannot stand in for each other.
    const Drawing::Point offsets[] = {Skin::MakePoint(3, 1), Skin::MakePoint(1, 3)};
    Drawing::Graphics graphics;
    graphics.FromImage(picture);
    DrawGlowText(graphics, Skin::MakeRect(10, 5, 150, 30), "Quovex", Red, Blue);
    for (const Drawing::Point& offset : offsets) {
        Bitmap moved;
        moved.Create(200, 40);
        Drawing::Graphics onMoved;
        onMoved.FromImage(moved);
        DrawGlowText(onMoved, Skin::MakeRect(10, 5, 150, 30), "Quovex", Red, Blue, {}, offset);
        EXPECT_EQ(FirstColumnWith(&Ink::blue, picture) + offset.X, FirstColumnWith(&Ink::blue, moved));
        EXPECT_EQ(FirstRowWith(&Ink::blue, picture) + offset.Y, FirstRowWith(&Ink::blue, moved));
        EXPECT_EQ(FirstColumnWith(&Ink::red, picture), FirstColumnWith(&Ink::red, moved));
        EXPECT_EQ(FirstRowWith(&Ink::red, picture), FirstRowWith(&Ink::red, moved));
    }
}

TEST_F(GlowText, ClipBelowTopKeepsTheTopThirtyRowsClear)
{
    const struct {
        int height;
        int top;  // of the text's rectangle, 20 high
        bool clip;
        bool drawn;
    } cases[] = {{30, 0, false, true}, {30, 0, true, false}, {20, 0, true, false}, {60, 0, true, false},
                 {60, 32, true, true}};
    for (const auto& c : cases) {
        Bitmap image;
        image.Create(200, c.height);
        DrawGlowTextEx(image, Skin::MakeRect(0, c.top, 150, 20), "Quovex", Red, Blue, {}, c.clip);
        EXPECT_EQ(c.drawn, InkIn(image).alpha > 0) << c.height << " " << c.top << " " << c.clip;
    }
}

// The halo alone, where the text leaves the picture clear: DrawGlowText strokes it at alpha
// 200, DrawGlowTextEx at 150, and the blur keeps that ratio.
TEST_F(GlowText, TheHaloOntoAContextIsAThirdStrongerThanTheOneIntoAnImage)
{
    const Drawing::Rect rect = Skin::MakeRect(10, 5, 150, 30);
    auto haloAlpha = [&](const std::function<void(Bitmap&)>& draw) {
        Bitmap text, both;
        text.Create(200, 40);
        both.Create(200, 40);
        TextGlowEnabled = 0;
        draw(text);
        TextGlowEnabled = 1;
        draw(both);
        double sum = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 200; ++x)
                if (text.GetPixel(x, y) == 0) sum += both.GetPixel(x, y) >> 24;
        return sum;
    };
    const double onto = haloAlpha([&](Bitmap& picture) {
        Drawing::Graphics graphics;
        graphics.FromImage(picture);
        DrawGlowText(graphics, rect, "Quovex", Red, Blue, {12, {}, {}, {}, {}, {}, 1});
    });
    const double into = haloAlpha([&](Bitmap& picture) {
        DrawGlowTextEx(picture, rect, "Quovex", Red, Blue, {12, {}, {}, {}, {}, {}, 1});
    });
    ASSERT_GT(into, 0.0);
    EXPECT_NEAR(200.0 / 150.0, onto / into, 0.05) << onto << " " << into;
}

// The halo built by hand: the text's outline laid out at the corner of a bitmap 5 % wider
// than the rectangle (the text goes one pixel right of it), widened and stroked with a pen 1
// wide in the glow colour at `alpha`, blurred, and drawn at the rectangle's corner.
void DrawHandMadeHalo(Bitmap& picture, const Drawing::Rect& rect, const char* text, int alpha,
                      Drawing::Optional<float> flatness)
{
    const float width = static_cast<float>(rect.Width + rect.Width / 20), height = static_cast<float>(rect.Height);
    Bitmap glow;
    glow.Create(static_cast<int>(width), rect.Height);
    Drawing::Graphics onGlow;
    onGlow.FromImage(glow);
    Drawing::FontFamily family;
    family.CreateFromName("宋体");
    Drawing::StringFormat format;
    format.Create();
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
    Drawing::GraphicsPath path;
    path.Create();
    path.AddString(text, family, 12, Drawing::RectF{0, 0, width, height}, Gdiplus::FontStyleRegular, &format);
    Drawing::Matrix identity;
    identity.Create();
    Drawing::Pen pen;
    pen.Create(static_cast<std::uint32_t>(alpha) << 24 | 0x0000FF, 1.0f);
    path.Widen(pen, &identity, flatness);
    onGlow.DrawPath(pen, path);
    onGlow.Delete();
    family.Delete();
    BlurImage(glow, 3);
    Drawing::Graphics graphics;
    graphics.FromImage(picture);
    graphics.DrawImage(glow, static_cast<float>(rect.X), static_cast<float>(rect.Y));
}

// Where the text leaves the picture clear, the halo is the one built by hand: laid out at the
// rectangle's corner, one pixel left of the text.
TEST_F(GlowText, TheHaloIsTheTextsWidenedOutlineBlurredAtTheRectanglesCorner)
{
    const Drawing::Rect rect = Skin::MakeRect(10, 5, 150, 30);
    const TextOptions options = {12, {}, {}, {}, {}, {}, 1};
    const struct {
        const char* name;
        std::function<void(Bitmap&)> draw;
        int alpha;
        Drawing::Optional<float> flatness;
    } operations[] = {
        {"DrawGlowText",
         [&](Bitmap& picture) {
             Drawing::Graphics graphics;
             graphics.FromImage(picture);
             DrawGlowText(graphics, rect, "Quovex网络", Red, Blue, options);
         },
         200, 1.0f},
        {"DrawGlowTextEx", [&](Bitmap& picture) { DrawGlowTextEx(picture, rect, "Quovex网络", Red, Blue, options); },
         150, {}},
    };
    for (const auto& operation : operations) {
        Bitmap drawn, text, halo;
        for (Bitmap* picture : {&drawn, &text, &halo}) picture->Create(200, 40);
        operation.draw(drawn);
        TextGlowEnabled = 0;
        operation.draw(text);
        TextGlowEnabled = 1;
        DrawHandMadeHalo(halo, rect, "Quovex网络", operation.alpha, operation.flatness);
        int compared = 0, differing = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 200; ++x) {
                if (text.GetPixel(x, y) != 0) continue;
                compared += halo.GetPixel(x, y) != 0;
                differing += !TestSupport::Near(halo.GetPixel(x, y), drawn.GetPixel(x, y), 2);
            }
        }
        EXPECT_GT(compared, 100) << operation.name;
        EXPECT_EQ(0, differing) << operation.name;
    }
}

// The text straddles row 30; the clip takes the rows above it and nothing else, over the
// image's whole width.
TEST_F(GlowText, ClipBelowTopCutsAtRowThirtyAndLeavesTheRestAsDrawn)
{
    Bitmap whole, clipped;
    whole.Create(200, 60);
    clipped.Create(200, 60);
    const Drawing::Rect rect = Skin::MakeRect(0, 20, 190, 20);
    DrawGlowTextEx(whole, rect, LongText, Red, Blue, {{}, {}, {}, {}, {}, {}, 1});
    DrawGlowTextEx(clipped, rect, LongText, Red, Blue, {{}, {}, {}, {}, {}, {}, 1}, true);
    ASSERT_GT(InkIn(whole, 0, 29, 200, 30).alpha, 0u);
    ASSERT_GT(InkIn(whole, 150, 30, 200, 31).alpha, 0u);
    EXPECT_EQ(0u, InkIn(clipped, 0, 0, 200, 30).alpha);
    int differing = 0;
    for (int y = 30; y < 60; ++y)
        for (int x = 0; x < 200; ++x) differing += whole.GetPixel(x, y) != clipped.GetPixel(x, y);
    EXPECT_EQ(0, differing);
}

// A band across the bitmap, blurred with factor 3 through a bitmap 1 / 4.5 its size in each
// direction: its ink spreads across the band by about a reduced pixel each way, and all along
// it. (Measured under Wine; a thinner band vanishes in its shrink.)
TEST_F(GlowText, BlurSpreadsALineByTheReducedBitmapsPixels)
{
    const struct {
        int width, height;
        bool vertical;    // a band 5 wide down the bitmap's middle, else across it
        int least, most;  // rows or columns with ink across the band afterwards
    } cases[] = {
        // 105 x 17 blurs through 23 x 3: reduced pixels 4.6 wide and 5.7 high.
        {105, 17, true, 13, 16}, {105, 17, false, 10, 13},
        // Standing, through 3 x 23.
        {17, 105, true, 10, 13}, {17, 105, false, 13, 16}};
    for (const auto& c : cases) {
        Bitmap image;
        image.Create(c.width, c.height);
        if (c.vertical)
            FillBlue(image, c.width / 2 - 2, 0, 5, c.height);
        else
            FillBlue(image, 0, c.height / 2 - 2, c.width, 5);

        BlurImage(image, 3);
        const int across = c.vertical ? ColumnsWithInk(image) : RowsWithInk(image);
        const int along = c.vertical ? RowsWithInk(image) : ColumnsWithInk(image);
        EXPECT_LE(c.least, across) << c.width << "x" << c.height << (c.vertical ? " down" : " across");
        EXPECT_GE(c.most, across) << c.width << "x" << c.height << (c.vertical ? " down" : " across");
        EXPECT_EQ(c.vertical ? c.height : c.width, along) << c.width << "x" << c.height;
    }
}

TEST_F(GlowText, BlurSpreadsAPixelButClearsWhatItCannotShrink)
{
    const struct {
        int width, height, factor;
        bool kept;
    } cases[] = {{105, 17, 3, true}, {105, 4, 3, false}, {4, 17, 3, false}, {105, 17, 0, false}};
    for (const auto& c : cases) {
        Bitmap image;
        image.Create(c.width, c.height);
        FillBlue(image, c.width / 2 - 2, c.height / 2 - 2, 5, 5);

        BlurImage(image, c.factor);
        const Ink ink = InkIn(image);
        if (c.kept) {
            EXPECT_GT(ink.alpha, 0u) << c.width << "x" << c.height;
            EXPECT_LT(ink.alpha, 255u) << c.width << "x" << c.height << ": softened";
            EXPECT_GT(InkIn(image, 0, 0, c.width / 2 - 4, c.height).alpha, 0u) << "spread to the left";
        } else {
            EXPECT_EQ(0u, ink.alpha) << c.width << "x" << c.height << " factor " << c.factor;
        }
    }
}
