#include "skin/core/Painting.h"

#include "drawing/Brush.h"
#include "drawing/Image.h"
#include "resources/SkinImages.h"
#include "skin/Engine.h"
#include "support/EngineGlobals.h"
#include "support/Pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

using namespace Skin;
using Drawing::Rect;

namespace {

// A transparent ARGB bitmap with a context on it, read back pixel by pixel.
struct Canvas {
    Canvas(int width, int height)
    {
        bitmap.Create(width, height);
        graphics.FromImage(bitmap);
    }

    std::uint32_t Alpha(int x, int y) { return bitmap.GetPixel(x, y) >> 24; }
    // The strongest alpha in the columns [left, right) and the rows [top, bottom).
    std::uint32_t MaxAlpha(int left, int top, int right, int bottom)
    {
        std::uint32_t most = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) most = std::max(most, Alpha(x, y));
        return most;
    }
    std::uint32_t MaxAlpha() { return MaxAlpha(0, 0, bitmap.GetWidth(), bitmap.GetHeight()); }

    Drawing::Bitmap bitmap;
    Drawing::Graphics graphics;
};

class Painting : public testing::Test {
protected:
    void SetUp() override { DefaultFontName = "宋体"; }
    void TearDown() override { TestSupport::ResetEngineGlobals(); }
};

std::array<int, 4> Members(const Rect& rect) { return {rect.X, rect.Y, rect.Width, rect.Height}; }

// Longer than the rectangles of these tests, in words that wrap.
const char* const WordyText = "Quovex网络电视 Q6 By:Orvik 避免误操作 按钮请双击";

} // namespace

TEST(PaintingRecords, MakersLeaveOutSizesAsZero)
{
    const Rect rect = MakeRect(3, 4);
    EXPECT_EQ((Members({3, 4, 0, 0})), Members(rect));
    const Rect given = MakeRect(3, 4, 5, 6);
    EXPECT_EQ((Members({3, 4, 5, 6})), Members(given));
    const Drawing::RectF real = MakeRectF(1.5f, 2.5f, {}, 7.25f);
    EXPECT_EQ((std::array<float, 4>{1.5f, 2.5f, 0, 7.25f}),
              (std::array<float, 4>{real.X, real.Y, real.Width, real.Height}));
}

TEST(PaintingRecords, ConvertRectFToRectTruncatesTowardZero)
{
    const Rect rect = ConvertRectFToRect({1.9f, -1.9f, 40.99f, 15.5f});
    EXPECT_EQ((Members({1, -1, 40, 15})), Members(rect));
    // Beyond any 32-bit integer: 0 rather than an undefined conversion.
    const Rect huge = ConvertRectFToRect({3e9f, -3e9f, 1e20f, 2.0f});
    EXPECT_EQ((Members({0, 0, 0, 2})), Members(huge));
}

TEST(PaintingRecords, PointsOnTheEdgesAreOutside)
{
    const struct {
        int x, y;
        bool inside;
    } cases[] = {{0, 5, false}, {10, 5, false}, {5, 0, false}, {5, 10, false},
                 {1, 1, true},  {9, 9, true},   {-1, 5, false}, {5, 11, false}};
    for (const auto& c : cases)
        EXPECT_EQ(c.inside, IsPointInRect(MakeRect(0, 0, 10, 10), c.x, c.y)) << c.x << ", " << c.y;
    // No overflow at the end of the range.
    EXPECT_TRUE(IsPointInRect(MakeRect(0x7FFFFFF0, 0, 0x7FFFFFFF, 10), 0x7FFFFFFE, 5));
}

TEST(PaintingWindowTitle, KeepsAtMost254Bytes)
{
    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ("", GetWindowTitle(window));
    SetWindowTextA(window, "置顶 Top");
    EXPECT_EQ("置顶 Top", GetWindowTitle(window));
    SetWindowTextA(window, std::string(300, 'a').c_str());
    EXPECT_EQ(std::string(254, 'a'), GetWindowTitle(window));
    DestroyWindow(window);
}

TEST(PaintingTextOptions, GiveTheSizeStyleAndFlagsOfTheTextSetUp)
{
    const struct {
        TextOptions options;
        std::int32_t size, style, flags;
    } cases[] = {
        {{}, 12, Gdiplus::FontStyleRegular, Gdiplus::StringFormatFlagsNoWrap},
        {{0}, 12, Gdiplus::FontStyleRegular, Gdiplus::StringFormatFlagsNoWrap},
        {{9, false}, 12, Gdiplus::FontStyleRegular, Gdiplus::StringFormatFlagsNoWrap},
        {{10, true}, 10, Gdiplus::FontStyleBold, Gdiplus::StringFormatFlagsNoWrap},
        {{{}, {}, true}, 12, Gdiplus::FontStyleRegular, Gdiplus::StringFormatFlagsLineLimit},
        {{{}, {}, {}, true}, 12, Gdiplus::FontStyleRegular, 0x1000 | 2},  // vertical
        {{{}, {}, {}, {}, true}, 12, Gdiplus::FontStyleRegular, 0x1000 | 1},  // right to left
        {{{}, {}, true, true, true}, 12, Gdiplus::FontStyleRegular, 0x2000 | 2 | 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << ", flags " << std::hex << c.flags);
        EXPECT_EQ(c.size, c.options.EmSize());
        EXPECT_EQ(c.style, c.options.Style());
        EXPECT_EQ(c.flags, c.options.FormatFlags());
    }
}

// 5 % more, truncated toward zero, never rounded.
TEST(PaintingLayoutWidth, AddsFivePercentTruncated)
{
    const struct {
        std::int32_t width, layout;
    } cases[] = {{100, 105}, {30, 31}, {19, 19}, {0, 0}, {-30, -31}};
    for (const auto& c : cases) EXPECT_EQ(c.layout, LayoutWidth(c.width)) << c.width;
}

TEST_F(Painting, MeasureTextRaisesSizesBelowTenToTwelve)
{
    const Rect twelve = MeasureText("宋体 Quovex");
    EXPECT_GT(twelve.Width, 0);
    EXPECT_GT(twelve.Height, 0);
    const Rect nine = MeasureText("宋体 Quovex", {9});
    EXPECT_EQ(twelve.Width, nine.Width);
    EXPECT_EQ(twelve.Height, nine.Height);
    const Rect ten = MeasureText("宋体 Quovex", {10});
    EXPECT_LT(ten.Width, twelve.Width);
    EXPECT_LT(ten.Height, twelve.Height);
    EXPECT_GT(MeasureText("宋体 Quovex", {14}).Height, twelve.Height);
    // Measured in the style asked for: in "黑体" the bold face is the wider here.
    DefaultFontName = "黑体";
    EXPECT_GT(MeasureText("mmmmmmmmmm", {{}, true}).Width, MeasureText("mmmmmmmmmm").Width);
}

TEST_F(Painting, MeasuringGridFitsOnlyTheExactNameSongTi)
{
    const struct {
        const char* name;
        int hint;
    } cases[] = {{"宋体", Gdiplus::TextRenderingHintClearTypeGridFit},
                 {"黑体", Gdiplus::TextRenderingHintAntiAlias},
                 {"宋体 ", Gdiplus::TextRenderingHintAntiAlias},
                 {"", Gdiplus::TextRenderingHintAntiAlias}};
    for (const auto& c : cases) {
        DefaultFontName = c.name;
        EXPECT_EQ(c.hint, MeasuringHint()) << c.name;
    }
}

TEST_F(Painting, MeasureTextWithoutTheUiFontIsEmpty)
{
    DefaultFontName = "微软雅黑";  // not installed here
    const Rect rect = MeasureText("宋体 Quovex");
    EXPECT_EQ((Members({0, 0, 0, 0})), Members(rect));
}

TEST_F(Painting, PlainTextLeavesIdentityAndGridFitButAnEmptyTextNothing)
{
    Canvas canvas(40, 20);
    canvas.graphics.TranslateTransform(7, 3);
    canvas.graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintSingleBitPerPixel);
    Drawing::Matrix matrix;
    matrix.Create();

    DrawPlainText(canvas.graphics, MakeRect(0, 0, 40, 20), "", 0);
    canvas.graphics.GetTransform(matrix);
    EXPECT_FALSE(matrix.IsIdentity());
    EXPECT_EQ(Gdiplus::TextRenderingHintSingleBitPerPixel, canvas.graphics.GetTextRenderingHint());
    EXPECT_EQ(0u, canvas.MaxAlpha());

    DrawPlainText(canvas.graphics, MakeRect(0, 0, 40, 20), "Q", 0);
    canvas.graphics.GetTransform(matrix);
    EXPECT_TRUE(matrix.IsIdentity());
    EXPECT_EQ(Gdiplus::TextRenderingHintClearTypeGridFit, canvas.graphics.GetTextRenderingHint());
    EXPECT_GT(canvas.MaxAlpha(), 0u);
}

TEST_F(Painting, PlainTextIsTheStringOnePixelRightAndFivePercentWider)
{
    const struct {
        TextOptions options;
        int style;
        float size;
        int flags;
    } cases[] = {
        {{}, Gdiplus::FontStyleRegular, 12, Gdiplus::StringFormatFlagsNoWrap},
        {{14, true, true, {}, {}, 2, 1}, Gdiplus::FontStyleBold, 14, Gdiplus::StringFormatFlagsLineLimit},
    };
    // 90 high: four of the five lines the text wraps into at 14 units, so that the line limit
    // shows. (Wine centres the lines that fit by the height of all of them: in a box one line
    // high the centred text would be drawn above the bitmap.)
    for (const auto& c : cases) {
        Canvas canvas(200, 100);
        DrawPlainText(canvas.graphics, MakeRect(10, 2, 100, 90), WordyText, 0x00FF8000, c.options);

        // The same text drawn by hand: one pixel right of the corner, 105 wide, alpha 230.
        Canvas expected(200, 100);
        Drawing::Font font;
        ASSERT_TRUE(font.CreateByName("宋体", c.size, c.style));
        Drawing::StringFormat format;
        format.Create();
        format.SetLineAlignment(c.options.lineAlignment.Or(0));
        format.SetAlignment(c.options.alignment.Or(0));
        format.SetFormatFlags(c.flags);
        Drawing::SolidBrush brush;
        brush.Create(0xE60080FF);
        expected.graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
        expected.graphics.DrawString(WordyText, font, brush, Drawing::RectF{11, 2, 105, 90}, &format);

        int differing = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x) differing += canvas.bitmap.GetPixel(x, y) != expected.bitmap.GetPixel(x, y);
        EXPECT_EQ(0, differing) << c.size;
        EXPECT_GT(canvas.MaxAlpha(), 0u);
    }
}

TEST_F(Painting, PlainTextDrawsWithTheCallersBrushAndLeavesItAlive)
{
    Canvas canvas(60, 20);
    Drawing::SolidBrush brush;
    ASSERT_TRUE(brush.Create(0xFFFF0000));
    DrawPlainText(canvas.graphics, MakeRect(0, 0, 60, 20), "WWW", 0x00FFFFFF, {}, brush.GetHandle());
    EXPECT_GT(canvas.MaxAlpha(), 230u);  // the caller's opaque brush, not the colour at 230
    EXPECT_EQ(0xFFFF0000u, brush.GetColor());
    EXPECT_EQ(Gdiplus::Ok, Drawing::LastStatus);
}

TEST_F(Painting, EachMessageIconIsItsCellOfTheStripColumnForColumn)
{
    Drawing::Bitmap strip;
    ASSERT_TRUE(strip.FromBytes(Resources::MessageIconStripPng));
    // Cells 48 apart, 47 wide; drawn onto nothing, each pixel keeps its alpha, give or take
    // the little GDI+ rounds off the discs' soft edges. A cell a column off differs by far more.
    const int codes[] = {MB_ICONQUESTION, MB_ICONASTERISK, MB_ICONEXCLAMATION, MB_ICONHAND};
    for (int cell = 0; cell < 4; ++cell) {
        Canvas canvas(47, 57);
        DrawMessageIcon(canvas.graphics, MakePoint(0, 0), codes[cell]);
        int differing = 0;
        for (int y = 0; y < 57; ++y)
            for (int x = 0; x < 47; ++x)
                differing += std::abs(int(canvas.bitmap.GetPixel(x, y) >> 24) -
                                      int(strip.GetPixel(cell * 48 + x, y) >> 24)) > 32;
        EXPECT_EQ(0, differing) << codes[cell];
    }
}

TEST_F(Painting, MessageIconsComeFromTheirCellsAndLeaveNoClip)
{
    const struct {
        int code;
        // a point of the disc's body, left of the glyph: its strongest channel
        int channel;  // 2 red, 1 green, 0 blue, -1 none (the clock's face is grey)
    } cases[] = {{MB_ICONQUESTION, 2}, {MB_ICONASTERISK, 0}, {MB_ICONEXCLAMATION, 2}, {MB_ICONHAND, -1}};
    for (const auto& c : cases) {
        Canvas canvas(120, 60);
        DrawMessageIcon(canvas.graphics, MakePoint(30, 2), c.code);
        const std::uint32_t body = canvas.bitmap.GetPixel(30 + 14, 2 + 30);
        EXPECT_EQ(255u, body >> 24) << c.code;
        const int channels[] = {int(body & 0xFF), int(body >> 8 & 0xFF), int(body >> 16 & 0xFF)};
        if (c.channel < 0) {
            EXPECT_GT(channels[0], 150) << c.code;
            EXPECT_GT(channels[2], 150) << c.code;
        } else {
            for (int i = 0; i < 3; ++i) {
                if (i != c.channel) {
                    EXPECT_GT(channels[c.channel], channels[i] + 60) << c.code;
                }
            }
        }
        // Only the 47 columns of the icon, whatever the strip holds beside it.
        EXPECT_EQ(0u, canvas.MaxAlpha(0, 0, 30, 60)) << c.code;
        EXPECT_EQ(0u, canvas.MaxAlpha(77, 0, 120, 60)) << c.code;
    }

    Canvas canvas(120, 60);
    canvas.graphics.SetClipRect(0, 0, 5, 5);
    DrawMessageIcon(canvas.graphics, MakePoint(30, 2), 0);
    EXPECT_EQ(0u, canvas.MaxAlpha());
    Drawing::SolidBrush brush;
    brush.Create(0xFF00FF00);
    canvas.graphics.FillRectangleI(brush, 0, 0, 120, 60);
    EXPECT_EQ(0xFF00FF00u, canvas.bitmap.GetPixel(100, 50));  // outside the old clip too
}

TEST_F(Painting, PushButtonFaceFollowsStateAndFadeButTheCaptionAlwaysShows)
{
    const struct {
        int state;
        int alphaPercent;
        bool face;
    } cases[] = {{1, 100, true}, {2, 100, true}, {3, 100, true}, {0, 100, false}, {4, 100, false}, {1, 0, false}};
    for (const auto& c : cases) {
        Canvas canvas(100, 40);
        DrawPushButton(canvas.graphics, MakeRect(10, 0, 80, 40), "确定", c.state, c.alphaPercent);
        const std::uint32_t leftCap = canvas.MaxAlpha(10, 0, 15, 28);
        const std::uint32_t body = canvas.bitmap.GetPixel(20, 12) >> 24;
        if (c.face) {
            EXPECT_EQ(255u, leftCap) << c.state;
            EXPECT_EQ(255u, body) << c.state;
        } else {
            EXPECT_EQ(0u, leftCap) << c.state << " " << c.alphaPercent;
            EXPECT_EQ(0u, body) << c.state << " " << c.alphaPercent;
        }
        EXPECT_GT(canvas.MaxAlpha(30, 0, 70, 25), 0u) << "caption, state " << c.state;
        EXPECT_EQ(0u, canvas.MaxAlpha(0, 28, 100, 40)) << "28 high whatever the rectangle";
        EXPECT_EQ(0u, canvas.MaxAlpha(0, 0, 10, 40)) << c.state;
        EXPECT_EQ(0u, canvas.MaxAlpha(90, 0, 100, 40)) << c.state;
        // The marker columns beside the body are never drawn.
        for (int y = 0; y < 28; ++y)
            for (int x = 10; x < 90; ++x) ASSERT_NE(0xFFFF00FFu, canvas.bitmap.GetPixel(x, y)) << x << ", " << y;
    }
}

TEST_F(Painting, PushButtonFadesItsFaceByAlphaPercent)
{
    Canvas canvas(100, 40);
    DrawPushButton(canvas.graphics, MakeRect(10, 0, 80, 40), "", 1, 50);
    EXPECT_NEAR(127.0, canvas.bitmap.GetPixel(20, 12) >> 24, 2.0);
}

// Each state's face, assembled from its own cell of the sprite: the cap columns as they are,
// the body's one column repeated over the middle, every column of it (stretched from a sliver
// thinner than a pixel, Wine's GDI+ left up to four of them transparent).
TEST_F(Painting, PushButtonFaceIsItsStatesCellColumnForColumn)
{
    Drawing::Bitmap sprite;
    ASSERT_TRUE(sprite.FromBytes(Resources::PushButtonSpritePng));
    constexpr int Left = 10, Width = 80;
    // The sprite column that face column x shows.
    auto source = [](int cell, int x) {
        if (x < 5) return cell * 14 + x;
        if (x >= Width - 5) return cell * 14 + 8 + (x - (Width - 5));
        return cell * 14 + 6;
    };
    auto transparent = [&](Canvas& canvas, int x) {
        for (int y = 0; y < 28; ++y)
            if (canvas.bitmap.GetPixel(Left + x, y) != 0) return false;
        return true;
    };
    for (const int state : {1, 2, 3}) {
        Canvas canvas(100, 40);
        DrawPushButton(canvas.graphics, MakeRect(Left, 0, Width, 40), "", state, 100);
        int differing = 0, gaps = 0;
        for (int x = 0; x < Width; ++x) {
            gaps += transparent(canvas, x);
            for (int y = 0; y < 28; ++y)
                differing += !TestSupport::Near(sprite.GetPixel(source(state - 1, x), y),
                                                canvas.bitmap.GetPixel(Left + x, y), 1);
        }
        EXPECT_EQ(0, differing) << "state " << state;
        EXPECT_EQ(0, gaps) << "state " << state;
    }
}

// The caption is the plain text centred in the rectangle 4 narrower and 25 high, in black.
TEST_F(Painting, PushButtonCaptionIsCentredInTheTopTwentyFivePixels)
{
    const Rect rects[] = {MakeRect(10, 3, 80, 40), MakeRect(4, 0, 120, 28)};
    for (const Rect& rect : rects) {
        Canvas canvas(140, 50);
        DrawPushButton(canvas.graphics, rect, "确定", 1, 0);
        Canvas expected(140, 50);
        DrawPlainText(expected.graphics, MakeRect(rect.X, rect.Y, rect.Width - 4, 25), "确定", 0,
                      {{}, {}, {}, {}, {}, Gdiplus::StringAlignmentCenter, Gdiplus::StringAlignmentCenter});
        int differing = 0;
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 140; ++x) differing += canvas.bitmap.GetPixel(x, y) != expected.bitmap.GetPixel(x, y);
        EXPECT_GT(expected.MaxAlpha(), 0u);
        EXPECT_EQ(0, differing) << rect.X << ", " << rect.Y << ", " << rect.Width;
    }
}
