// Drawing through a Graphics on bitmaps, checked by reading the pixels back. Fixtures are
// painted through the flat API, so that a fault in a drawing operation cannot shape its own input.
#include "drawing/Graphics.h"

#include "drawing/GraphicsPath.h"
#include "drawing/Region.h"
#include "support/Wine.h"

#include "DrawingTest.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Drawing;
using namespace DrawingTest;
namespace G = Gdiplus;

namespace {

void FillNative(Graphics& graphics, G::ARGB colour) { Flat::GdipGraphicsClear(NativeOf(graphics), colour); }

// A 32bpp ARGB bitmap cleared to white and a context on it; the context goes first.
struct Canvas {
    explicit Canvas(int width = 16, int height = 16) : width(width), height(height)
    {
        bitmap.Create(width, height);
        graphics.FromImage(bitmap);
        FillNative(graphics, White);
    }

    G::ARGB At(int x, int y) { return bitmap.GetPixel(x, y); }
    bool Inked(int x, int y) { return At(x, y) != White; }
    int InkedPixels(int left = 0, int top = 0, int right = -1, int bottom = -1)
    {
        if (right < 0) right = width;
        if (bottom < 0) bottom = height;
        int inked = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) inked += Inked(x, y);
        return inked;
    }
    std::vector<G::ARGB> Pixels()
    {
        std::vector<G::ARGB> pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) pixels.push_back(At(x, y));
        return pixels;
    }

    int width;
    int height;
    Bitmap bitmap;
    Graphics graphics;
};

struct Pixel {
    int x;
    int y;
    G::ARGB colour;
};

void ExpectPixels(Canvas& canvas, const std::vector<Pixel>& expected)
{
    for (const Pixel& p : expected)
        EXPECT_EQ(p.colour, canvas.At(p.x, p.y)) << std::hex << "at (" << std::dec << p.x << ", " << p.y << ")";
}

// A bitmap of the given size in one colour, painted through the flat API; `mark` covers the
// rectangle (0, 0, markWidth, markHeight).
void Paint(Bitmap& bitmap, int width, int height, G::ARGB fill, G::ARGB mark = 0, int markWidth = 0,
           int markHeight = 0)
{
    bitmap.Create(width, height);
    auto* native = static_cast<G::GpBitmap*>(bitmap.GetHandle());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            Flat::GdipBitmapSetPixel(native, x, y, x < markWidth && y < markHeight ? mark : fill);
}

std::unique_ptr<SolidBrush> Solid(G::ARGB colour)
{
    auto brush = std::make_unique<SolidBrush>();
    brush->Create(colour);
    return brush;
}

// Every fill operation paints exactly the area (2, 3, 8, 4): wider than high, so that a swapped
// width and height shows. Pixels next to the edges are left out of the checks, where the
// rasterisers' rounding rules differ.
TEST(GraphicsDrawing, FillsPaintTheirArea)
{
    const std::vector<PointF> corners = {{2, 3}, {10, 3}, {10, 7}, {2, 7}};
    const std::vector<Point> cornersI = {{2, 3}, {10, 3}, {10, 7}, {2, 7}};
    struct Case {
        const char* name;
        std::function<bool(Graphics&, const Brush&)> fill;
    } cases[] = {
        {"FillRectangle", [](Graphics& g, const Brush& b) { return g.FillRectangle(b, 2, 3, 8, 4); }},
        {"FillRectangleRect", [](Graphics& g, const Brush& b) { return g.FillRectangleRect(b, {2, 3, 8, 4}); }},
        {"FillRectangleI", [](Graphics& g, const Brush& b) { return g.FillRectangleI(b, 2, 3, 8, 4); }},
        {"FillRectangles", [](Graphics& g, const Brush& b) {
             return g.FillRectangles(b, {{2, 3, 8, 4}, {2, 3, 1, 1}});
         }},
        {"FillRectanglesI", [](Graphics& g, const Brush& b) { return g.FillRectanglesI(b, {{2, 3, 8, 4}}); }},
        {"FillPolygon", [&](Graphics& g, const Brush& b) { return g.FillPolygon(b, corners); }},
        {"FillPolygonI", [&](Graphics& g, const Brush& b) { return g.FillPolygonI(b, cornersI); }},
        {"FillClosedCurveTension 0", [&](Graphics& g, const Brush& b) {
             return g.FillClosedCurveTension(b, corners, 0);
         }},
        {"FillClosedCurveTensionI 0", [&](Graphics& g, const Brush& b) {
             return g.FillClosedCurveTensionI(b, cornersI, 0);
         }},
        {"FillPath", [](Graphics& g, const Brush& b) {
             GraphicsPath path;
             path.Create();
             path.AddRectangle(2, 3, 8, 4);
             return g.FillPath(b, path);
         }},
        {"FillRegion", [](Graphics& g, const Brush& b) {
             Region region;
             region.CreateFromRectI({2, 3, 8, 4});
             return g.FillRegion(b, region);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas;
        const auto red = Solid(Red);
        LastStatus = Untouched;
        EXPECT_TRUE(c.fill(canvas.graphics, *red));
        EXPECT_EQ(G::Ok, LastStatus);
        ExpectPixels(canvas, {{3, 4, Red}, {8, 5, Red}, {0, 4, White}, {12, 5, White}, {5, 1, White}, {5, 9, White}});
    }
}

TEST(GraphicsDrawing, EachBrushFillsWithItsOwnColours)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<Brush>()> make;
        std::function<void(Canvas&)> check;
    } cases[] = {
        {"solid", [] { return std::unique_ptr<Brush>(Solid(Red)); },
         [](Canvas& c) { ExpectPixels(c, {{0, 0, Red}, {15, 15, Red}}); }},
        {"linear gradient, red to blue from left to right",
         [] {
             auto brush = std::make_unique<LinearGradientBrush>();
             brush->CreateFromRect({0, 0, 16, 16}, Red, Blue);
             return std::unique_ptr<Brush>(std::move(brush));
         },
         [](Canvas& c) {
             const G::ARGB left = c.At(0, 8), right = c.At(15, 8);
             EXPECT_GT((left >> 16) & 0xFF, 200u);
             EXPECT_LT(left & 0xFF, 60u);
             EXPECT_LT((right >> 16) & 0xFF, 60u);
             EXPECT_GT(right & 0xFF, 200u);
         }},
        {"texture of a red and a blue column, tiled",
         [] {
             Bitmap tile;
             Paint(tile, 2, 1, Blue, Red, 1, 1);
             auto brush = std::make_unique<TextureBrush>();
             brush->Create(tile);
             return std::unique_ptr<Brush>(std::move(brush));
         },
         [](Canvas& c) { ExpectPixels(c, {{0, 5, Red}, {1, 5, Blue}, {12, 9, Red}, {13, 9, Blue}}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas;
        const auto brush = c.make();
        ASSERT_NE(nullptr, brush->GetHandle());
        EXPECT_TRUE(canvas.graphics.FillRectangle(*brush, 0, 0, 16, 16));
        c.check(canvas);
    }
}

TEST(GraphicsDrawing, ClearWithTheColourLeftOutIsOpaqueWhiteAndAGivenZeroIsTransparent)
{
    struct Case {
        const char* name;
        Optional<G::ARGB> colour;
        G::ARGB expected;
    } cases[] = {
        {"left out", {}, White},
        {"given 0", 0u, 0u},
        {"given red", Red, Red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas;
        FillNative(canvas.graphics, Blue);
        EXPECT_TRUE(canvas.graphics.Clear(c.colour));
        ExpectPixels(canvas, {{0, 0, c.expected}, {15, 15, c.expected}});
    }
}

// A five-pointed star drawn in one stroke: its centre is wound twice, so Alternate leaves it
// open and Winding fills it.
TEST(GraphicsDrawing, FillModeLeftOutIsAlternate)
{
    std::vector<PointF> star;
    std::vector<Point> starI;
    for (int k = 0; k < 5; ++k) {
        const double angle = (-90.0 + 144.0 * k) * 3.14159265358979 / 180.0;
        const int x = static_cast<int>(std::lround(20 + 18 * std::cos(angle)));
        const int y = static_cast<int>(std::lround(20 + 18 * std::sin(angle)));
        star.push_back({static_cast<float>(x), static_cast<float>(y)});
        starI.push_back({x, y});
    }
    using Fill = std::function<bool(Graphics&, const Brush&, Optional<int>)>;
    const struct Row {
        const char* name;
        Fill fill;
    } rows[] = {
        {"FillPolygon", [&](Graphics& g, const Brush& b, Optional<int> m) { return g.FillPolygon(b, star, m); }},
        {"FillPolygonI", [&](Graphics& g, const Brush& b, Optional<int> m) { return g.FillPolygonI(b, starI, m); }},
        {"FillClosedCurveTension",
         [&](Graphics& g, const Brush& b, Optional<int> m) { return g.FillClosedCurveTension(b, star, 0, m); }},
        {"FillClosedCurveTensionI",
         [&](Graphics& g, const Brush& b, Optional<int> m) { return g.FillClosedCurveTensionI(b, starI, 0, m); }},
    };
    const struct Mode {
        const char* name;
        Optional<int> mode;
        G::ARGB centre;
    } modes[] = {
        {"left out", {}, White},
        {"Alternate (0)", G::FillModeAlternate, White},
        {"Winding (1)", G::FillModeWinding, Red},
    };
    for (const Row& row : rows) {
        for (const Mode& mode : modes) {
            SCOPED_TRACE(std::string(row.name) + ", fill mode " + mode.name);
            Canvas canvas(40, 40);
            const auto red = Solid(Red);
            EXPECT_TRUE(row.fill(canvas.graphics, *red, mode.mode));
            // A point of the star is filled either way.
            ExpectPixels(canvas, {{20, 20, mode.centre}, {20, 9, Red}});
        }
    }
}

// Every stroke operation draws along y = 5 from x = 2 to x = 12 with a one-pixel pen.
TEST(GraphicsDrawing, StrokesFollowTheirPoints)
{
    const std::vector<PointF> line = {{2, 5}, {7, 5}, {12, 5}};
    const std::vector<Point> lineI = {{2, 5}, {7, 5}, {12, 5}};
    const std::vector<PointF> bezier = {{2, 5}, {5, 5}, {9, 5}, {12, 5}};
    struct Case {
        const char* name;
        std::function<bool(Graphics&, const Pen&)> draw;
    } cases[] = {
        {"DrawLine", [](Graphics& g, const Pen& p) { return g.DrawLine(p, 2, 5, 12, 5); }},
        {"DrawLineI", [](Graphics& g, const Pen& p) { return g.DrawLineI(p, 2, 5, 12, 5); }},
        {"DrawLines", [&](Graphics& g, const Pen& p) { return g.DrawLines(p, line); }},
        {"DrawLinesI", [&](Graphics& g, const Pen& p) { return g.DrawLinesI(p, lineI); }},
        {"DrawBezier", [](Graphics& g, const Pen& p) { return g.DrawBezier(p, 2, 5, 5, 5, 9, 5, 12, 5); }},
        {"DrawBezierI", [](Graphics& g, const Pen& p) { return g.DrawBezierI(p, 2, 5, 5, 5, 9, 5, 12, 5); }},
        {"DrawBeziers", [&](Graphics& g, const Pen& p) { return g.DrawBeziers(p, bezier); }},
        {"DrawCurve", [&](Graphics& g, const Pen& p) { return g.DrawCurve(p, line); }},
        {"DrawCurveTensionI", [&](Graphics& g, const Pen& p) { return g.DrawCurveTensionI(p, lineI, 0.5f); }},
        {"DrawCurveSegment, both segments", [&](Graphics& g, const Pen& p) {
             return g.DrawCurveSegment(p, line, 0, 2, 0.5f);
         }},
        {"DrawRectangle, its top edge", [](Graphics& g, const Pen& p) { return g.DrawRectangle(p, 2, 5, 10, 4); }},
        {"DrawPath", [](Graphics& g, const Pen& p) {
             GraphicsPath path;
             path.Create();
             path.AddLine(2, 5, 12, 5);
             return g.DrawPath(p, path);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas;
        Pen pen;
        pen.Create(Red, 1);
        EXPECT_TRUE(c.draw(canvas.graphics, pen));
        EXPECT_TRUE(canvas.Inked(4, 5) && canvas.Inked(10, 5));
        EXPECT_EQ(0, canvas.InkedPixels(0, 0, 16, 4)) << "above the line";
        EXPECT_EQ(0, canvas.InkedPixels(0, 0, 1, 16)) << "left of the start";
        EXPECT_FALSE(canvas.Inked(7, 7)) << "below the line";
    }
}

// A 30x20 blue image whose upper-left 10x10 square is red, drawn at (10, 10): either scaled
// into (10, 10, 60, 40) or at its own size. The square is a third of the width but half the
// height, so a transposed image shows too.
TEST(GraphicsDrawing, ImageRowsPlaceTheImageWhereTheyAreTold)
{
    Bitmap image;
    Paint(image, 30, 20, Blue, Red, 10, 10);
    const std::vector<Pixel> scaled = {{12, 12, Red}, {28, 28, Red}, {35, 12, Blue}, {12, 35, Blue},
                                       {68, 48, Blue}, {5, 5, White}, {72, 52, White}};
    const std::vector<Pixel> natural = {{12, 12, Red}, {18, 18, Red}, {23, 12, Blue}, {12, 25, Blue},
                                        {38, 28, Blue}, {45, 12, White}, {12, 35, White}};
    struct Case {
        const char* name;
        std::function<bool(Graphics&)> draw;
        const std::vector<Pixel>& expected;
    } cases[] = {
        {"DrawImageRect", [&](Graphics& g) { return g.DrawImageRect(image, 10, 10, 60, 40); }, scaled},
        {"DrawImageRectI", [&](Graphics& g) { return g.DrawImageRectI(image, 10, 10, 60, 40); }, scaled},
        {"DrawImageRectRect", [&](Graphics& g) {
             return g.DrawImageRectRect(image, 10, 10, 60, 40, 0, 0, 30, 20);
         }, scaled},
        {"DrawImageRectRectI", [&](Graphics& g) {
             return g.DrawImageRectRectI(image, 10, 10, 60, 40, 0, 0, 30, 20);
         }, scaled},
        {"DrawImagePoints", [&](Graphics& g) { return g.DrawImagePoints(image, 10, 10, 70, 10, 10, 50); }, scaled},
        {"DrawImagePointsI", [&](Graphics& g) { return g.DrawImagePointsI(image, 10, 10, 70, 10, 10, 50); }, scaled},
        {"DrawImagePointsRect",
         [&](Graphics& g) { return g.DrawImagePointsRect(image, 10, 10, 70, 10, 10, 50, 0, 0, 30, 20); }, scaled},
        {"DrawImagePointsRectI",
         [&](Graphics& g) { return g.DrawImagePointsRectI(image, 10, 10, 70, 10, 10, 50, 0, 0, 30, 20); }, scaled},
        {"DrawImage", [&](Graphics& g) { return g.DrawImage(image, 10, 10); }, natural},
        {"DrawImageI", [&](Graphics& g) { return g.DrawImageI(image, 10, 10); }, natural},
        {"DrawImagePointRect", [&](Graphics& g) { return g.DrawImagePointRect(image, 10, 10, 0, 0, 30, 20); }, natural},
        {"DrawImagePointRectI", [&](Graphics& g) {
             return g.DrawImagePointRectI(image, 10, 10, 0, 0, 30, 20);
         }, natural},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(80, 60);
        canvas.graphics.SetInterpolationMode(G::InterpolationModeNearestNeighbor);
        LastStatus = Untouched;
        EXPECT_TRUE(c.draw(canvas.graphics));
        EXPECT_EQ(G::Ok, LastStatus);
        ExpectPixels(canvas, c.expected);
    }
}

// The three points are the upper-left, upper-right and lower-left corners: a lower-left
// corner moved right shears the image.
TEST(GraphicsDrawing, DrawImagePointsShearsWithALowerLeftCornerMovedRight)
{
    Bitmap image;
    Paint(image, 30, 20, Blue);
    struct Case {
        const char* name;
        float x3;
        G::ARGB lowerLeft;
    } cases[] = {
        {"upright: (0, 50)", 0, Blue},
        {"sheared: (20, 50)", 20, White},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(110, 60);
        EXPECT_TRUE(canvas.graphics.DrawImagePoints(image, 0, 0, 100, 0, c.x3, 50));
        ExpectPixels(canvas, {{5, 45, c.lowerLeft}, {50, 25, Blue}, {105, 5, White}});
    }
}

TEST(GraphicsDrawing, DrawImageRectRectDrawsThroughTheGivenAttributes)
{
    Bitmap image;
    Paint(image, 4, 4, Red);
    // Red goes into the blue channel, alpha stays.
    std::vector<float> redToBlue(25, 0.0f);
    redToBlue[0 * 5 + 2] = 1;
    redToBlue[3 * 5 + 3] = 1;
    redToBlue[4 * 5 + 4] = 1;
    ImageAttributes attributes;
    attributes.Create();
    ASSERT_TRUE(attributes.SetColorMatrix(redToBlue));
    struct Case {
        const char* name;
        const ImageAttributes* attributes;
        G::ARGB expected;
    } cases[] = {
        {"left out", nullptr, Red},
        {"a colour matrix", &attributes, Blue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas;
        EXPECT_TRUE(canvas.graphics.DrawImageRectRect(image, 0, 0, 4, 4, 0, 0, 4, 4, {}, c.attributes));
        ExpectPixels(canvas, {{1, 1, c.expected}, {6, 6, White}});
        EXPECT_TRUE(canvas.graphics.DrawImageRectRectI(image, 8, 8, 4, 4, 0, 0, 4, 4, {}, c.attributes));
        ExpectPixels(canvas, {{9, 9, c.expected}});
    }
}

// The cached bitmap's column x and row y land at (2 + x, y - 2): truncated, not rounded.
TEST(GraphicsDrawing, DrawCachedBitmapTruncatesItsPositionTowardZero)
{
    Bitmap source;
    Paint(source, 4, 4, Blue);
    Flat::GdipBitmapSetPixel(static_cast<G::GpBitmap*>(source.GetHandle()), 0, 2, Red);
    Canvas canvas;
    CachedBitmap cached;
    ASSERT_TRUE(cached.Create(source, canvas.graphics));
    EXPECT_TRUE(canvas.graphics.DrawCachedBitmap(cached, 2.9f, -2.9f));
    cached.Delete();
    ExpectPixels(canvas, {{2, 0, Red}, {3, 0, Blue}, {5, 1, Blue}, {1, 0, White}, {2, 2, White}});
}

// The text font of the test prefix: "宋体" stands for an installed CJK family there.
std::unique_ptr<Font> SongTi(float pixels = 16)
{
    auto font = std::make_unique<Font>();
    font->CreateByName("宋体", pixels, {}, G::UnitPixel);
    return font;
}

TEST(GraphicsDrawing, MeasureStringWithoutALayoutGivesANonEmptyBoxAtTheOrigin)
{
    Canvas canvas;
    const auto font = SongTi();
    ASSERT_NE(nullptr, font->GetHandle());
    RectF box{-1, -1, -1, -1};
    EXPECT_TRUE(canvas.graphics.MeasureString("宋体", *font, {}, nullptr, box));
    EXPECT_EQ(0.0f, box.X);
    EXPECT_EQ(0.0f, box.Y);
    EXPECT_GT(box.Width, 16.0f) << "two characters";
    EXPECT_GT(box.Height, 0.0f);

    // The box follows a given layout rectangle.
    StringFormat format;
    format.Create();
    RectF placed;
    EXPECT_TRUE(canvas.graphics.MeasureString("宋体", *font, RectF{20, 30, 0, 0}, &format, placed));
    EXPECT_EQ(20.0f, placed.X);
    EXPECT_EQ(30.0f, placed.Y);
    EXPECT_FLOAT_EQ(box.Width, placed.Width);
}

TEST(GraphicsDrawing, DrawStringInksOnlyFromItsLayoutRectangleOn)
{
    const auto font = SongTi();
    SolidBrush black;
    black.Create(Black);
    struct Case {
        const char* name;
        Optional<RectF> layout;
        int left;
    } cases[] = {
        {"layout left out: at the origin", {}, 0},
        {"layout at x 40, without extent", RectF{40, 0, 0, 0}, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(80, 24);
        EXPECT_TRUE(canvas.graphics.DrawString("宋体", *font, black, c.layout));
        EXPECT_EQ(0, canvas.InkedPixels(0, 0, c.left, 24)) << "left of the layout";
        EXPECT_GT(canvas.InkedPixels(c.left, 0, c.left + 36, 24), 20);
    }
}

TEST(GraphicsDrawing, DrawDriverStringWithFlagsLeftOutLooksUpCharactersAsCmapLookupDoes)
{
    const auto font = SongTi();
    SolidBrush black;
    black.Create(Black);
    const std::vector<PointF> positions = {{2, 18}, {20, 18}};
    Canvas leftOut(40, 24), given(40, 24);
    EXPECT_TRUE(leftOut.graphics.DrawDriverString("宋体", *font, black, positions));
    EXPECT_TRUE(given.graphics.DrawDriverString("宋体", *font, black, positions, G::DriverStringOptionsCmapLookup));
    EXPECT_GT(leftOut.InkedPixels(), 20);
    EXPECT_EQ(given.Pixels(), leftOut.Pixels());
}

// GDI+ reads one position per character without being told how many there are.
TEST(GraphicsDrawing, DrawDriverStringRefusesFewerPositionsThanCharacters)
{
    const auto font = SongTi();
    SolidBrush black;
    black.Create(Black);
    Canvas canvas(40, 24);
    LastStatus = Untouched;
    EXPECT_FALSE(canvas.graphics.DrawDriverString("宋体", *font, black, {{2, 18}}));
    EXPECT_EQ(G::InvalidParameter, LastStatus);
    EXPECT_FALSE(canvas.graphics.DrawDriverString("宋体", *font, black, {}));
    EXPECT_EQ(0, canvas.InkedPixels());

    // With realized advances only the first position is read.
    canvas.graphics.DrawDriverString("宋体", *font, black, {{2, 18}},
                                     G::DriverStringOptionsCmapLookup | G::DriverStringOptionsRealizedAdvance);
    EXPECT_GT(canvas.InkedPixels(), 20);
}

// An empty drawing object reaches GDI+ as a null handle: refused, nothing drawn.
TEST(GraphicsDrawing, EmptyArgumentsAreRefusedByGdiplusAndDrawNothing)
{
    const auto font = SongTi();
    const auto red = Solid(Red);
    Pen pen;
    pen.Create(Red, 1);
    Bitmap image;
    Paint(image, 4, 4, Red);
    struct Case {
        const char* name;
        std::function<bool(Graphics&)> draw;
    } cases[] = {
        {"FillRectangle, empty brush", [](Graphics& g) { return g.FillRectangle(SolidBrush(), 0, 0, 16, 16); }},
        {"DrawLine, empty pen", [](Graphics& g) { return g.DrawLine(Pen(), 0, 5, 16, 5); }},
        {"DrawImageRectRect, empty image",
         [](Graphics& g) { return g.DrawImageRectRect(Bitmap(), 0, 0, 16, 16, 0, 0, 4, 4); }},
        {"DrawCachedBitmap, empty", [](Graphics& g) { return g.DrawCachedBitmap(CachedBitmap(), 0, 0); }},
        {"FillPath, empty path", [&](Graphics& g) { return g.FillPath(*red, GraphicsPath()); }},
        {"DrawString, empty font", [&](Graphics& g) { return g.DrawString("宋体", Font(), *red); }},
        {"DrawString, null text", [&](Graphics& g) { return g.DrawString(nullptr, *font, *red); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas;
        LastStatus = Untouched;
        EXPECT_FALSE(c.draw(canvas.graphics));
        EXPECT_EQ(G::InvalidParameter, LastStatus);
        EXPECT_EQ(0, canvas.InkedPixels());
    }

    // A refused measurement leaves the caller's box alone.
    Canvas canvas;
    RectF box{1, 2, 3, 4};
    EXPECT_FALSE(canvas.graphics.MeasureString("宋体", Font(), {}, nullptr, box));
    EXPECT_EQ(G::InvalidParameter, LastStatus);
    EXPECT_EQ(3.0f, box.Width);
}

TEST(GraphicsDrawing, SetClipPathAndRegionReplaceTheClipUnlessToldToCombine)
{
    using SetClip = std::function<bool(Graphics&, Optional<int>)>;
    const struct Row {
        const char* name;
        SetClip setClip;
    } rows[] = {
        {"SetClipPath", [](Graphics& g, Optional<int> mode) {
             GraphicsPath path;
             path.Create();
             path.AddRectangle(2, 2, 10, 10);
             return g.SetClipPath(path, mode);
         }},
        {"SetClipRegion", [](Graphics& g, Optional<int> mode) {
             Region region;
             region.CreateFromRect({2, 2, 10, 10});
             return g.SetClipRegion(region, mode);
         }},
    };
    const struct Mode {
        const char* name;
        Optional<int> combineMode;
        G::ARGB outsideFormerClip;
    } modes[] = {
        {"left out: replace", {}, Red},
        {"intersect (1)", G::CombineModeIntersect, White},
    };
    for (const Row& row : rows) {
        for (const Mode& mode : modes) {
            SCOPED_TRACE(std::string(row.name) + ", combine mode " + mode.name);
            Canvas canvas;
            ASSERT_TRUE(canvas.graphics.SetClipRectI(0, 0, 6, 16));
            EXPECT_TRUE(row.setClip(canvas.graphics, mode.combineMode));
            EXPECT_TRUE(canvas.graphics.FillRectangle(*Solid(Red), 0, 0, 16, 16));
            ExpectPixels(canvas, {{4, 4, Red}, {9, 9, mode.outsideFormerClip}, {1, 1, White}, {14, 14, White}});
        }
    }
}

TEST(GraphicsDrawing, GetClipOverwritesTheCallersRegionWhichKeepsItsHandle)
{
    Canvas canvas;
    ASSERT_TRUE(canvas.graphics.SetClipRectI(2, 3, 4, 5));
    Region region;
    ASSERT_TRUE(region.Create());
    const auto handle = region.GetHandle();
    LastStatus = Untouched;
    EXPECT_TRUE(canvas.graphics.GetClip(region));
    EXPECT_EQ(G::Ok, LastStatus);
    EXPECT_EQ(handle, region.GetHandle());
    const Rect bounds = region.GetBoundsI(canvas.graphics);
    EXPECT_EQ(2, bounds.X);
    EXPECT_EQ(3, bounds.Y);
    EXPECT_EQ(4, bounds.Width);
    EXPECT_EQ(5, bounds.Height);

    Region empty;
    EXPECT_FALSE(canvas.graphics.GetClip(empty));
    EXPECT_EQ(G::InvalidParameter, LastStatus);
    EXPECT_EQ(nullptr, empty.GetHandle());
}

TEST(GraphicsDrawing, MeasureCharacterRangesGivesOneNewRegionPerRange)
{
    Canvas canvas;
    const auto font = SongTi();
    StringFormat format;
    format.Create();
    ASSERT_TRUE(format.SetMeasurableCharacterRanges({{0, 1}, {1, 1}}));
    std::vector<std::unique_ptr<Region>> regions;
    for (int i = 0; i < 3; ++i) regions.push_back(std::make_unique<Region>());

    // The layout left out is a rectangle without extent.
    EXPECT_TRUE(canvas.graphics.MeasureCharacterRanges("宋体", *font, {}, &format, 2, regions));
    ASSERT_EQ(2u, regions.size());
    EXPECT_NE(nullptr, regions[0]->GetHandle());
    EXPECT_NE(nullptr, regions[1]->GetHandle());

    EXPECT_TRUE(canvas.graphics.MeasureCharacterRanges("宋体", *font, RectF{0, 0, 100, 30}, &format, 2, regions));
    ASSERT_EQ(2u, regions.size());
    const RectF first = regions[0]->GetBounds(canvas.graphics);
    const RectF second = regions[1]->GetBounds(canvas.graphics);
    EXPECT_GT(first.Width, 0.0f);
    EXPECT_GT(second.Width, 0.0f);
    EXPECT_LT(first.X, second.X) << "the second character follows the first";

    // A negative count cannot size the sequence.
    const Region* kept = regions[0].get();
    LastStatus = Untouched;
    EXPECT_FALSE(canvas.graphics.MeasureCharacterRanges("宋体", *font, {}, &format, -1, regions));
    EXPECT_EQ(G::InvalidParameter, LastStatus);
    ASSERT_EQ(2u, regions.size());
    EXPECT_EQ(kept, regions[0].get());
}

// A metafile of a few EMF+ records, recorded through the flat API.
class Metafile {
public:
    Metafile()
    {
        HDC screen = GetDC(nullptr);
        const G::GpRectF frame(0, 0, 16, 16);
        G::GpMetafile* native = nullptr;
        Flat::GdipRecordMetafile(screen, G::EmfTypeEmfPlusOnly, &frame, G::MetafileFrameUnitPixel, L"test", &native);
        ReleaseDC(nullptr, screen);
        G::GpGraphics* recorder = nullptr;
        Flat::GdipGetImageGraphicsContext(native, &recorder);
        G::GpSolidFill* brush = nullptr;
        Flat::GdipCreateSolidFill(Red, &brush);
        Flat::GdipFillRectangleI(recorder, brush, 2, 2, 8, 8);
        Flat::GdipDeleteBrush(brush);
        Flat::GdipDeleteGraphics(recorder);
        image.SetHandle(native);
    }

    Image image;
};

struct Played {
    int records = 0;
};

BOOL CALLBACK CountRecord(G::EmfPlusRecordType, UINT, UINT, const BYTE*, VOID* data)
{
    ++static_cast<Played*>(data)->records;
    return TRUE;
}

using Enumeration = std::function<bool(Graphics&, const Image&, void*)>;
struct EnumerationCase {
    const char* name;
    Enumeration enumerate;
};

// Each enumeration plays the records to the callback with the callback data it was given.
void ExpectEveryRecordPlayed(const std::vector<EnumerationCase>& cases)
{
    const Metafile metafile;
    ASSERT_NE(nullptr, metafile.image.GetHandle());
    for (const EnumerationCase& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas;
        Played played;
        LastStatus = Untouched;
        EXPECT_TRUE(c.enumerate(canvas.graphics, metafile.image, &played));
        EXPECT_EQ(G::Ok, LastStatus);
        EXPECT_GT(played.records, 0);
    }
}

const RectF SourceF{0, 0, 16, 16};
const Rect Source{0, 0, 16, 16};
const std::vector<PointF> CornersF = {{0, 0}, {16, 0}, {0, 16}};
const std::vector<Point> Corners = {{0, 0}, {16, 0}, {0, 16}};

TEST(GraphicsDrawing, MetafileEnumerationPlaysEveryRecordToTheCallback)
{
    ExpectEveryRecordPlayed({
        {"DestPoint", [](Graphics& g, const Image& m, void* d) {
             return g.EnumerateMetafileDestPoint(m, {0, 0}, CountRecord, d);
         }},
        {"DestPointI", [](Graphics& g, const Image& m, void* d) {
             return g.EnumerateMetafileDestPointI(m, {0, 0}, CountRecord, d);
         }},
        {"DestRect", [](Graphics& g, const Image& m, void* d) {
             return g.EnumerateMetafileDestRect(m, SourceF, CountRecord, d);
         }},
        {"DestRectI", [](Graphics& g, const Image& m, void* d) {
             return g.EnumerateMetafileDestRectI(m, Source, CountRecord, d);
         }},
        {"SrcRectDestPoints", [](Graphics& g, const Image& m, void* d) {
             return g.EnumerateMetafileSrcRectDestPoints(m, CornersF, SourceF, G::UnitPixel, CountRecord, d);
         }},
        {"SrcRectDestRect", [](Graphics& g, const Image& m, void* d) {
             return g.EnumerateMetafileSrcRectDestRect(m, SourceF, SourceF, G::UnitPixel, CountRecord, d);
         }},
        {"SrcRectDestRectI", [](Graphics& g, const Image& m, void* d) {
             return g.EnumerateMetafileSrcRectDestRectI(m, Source, Source, G::UnitPixel, CountRecord, d);
         }},
    });
}

TEST(GraphicsDrawing, MetafileEnumerationToPointsPlaysEveryRecordToTheCallback)
{
    SKIP_UNDER_WINE("these GdipEnumerateMetafile exports abort");
    ExpectEveryRecordPlayed({
        {"DestPoints", [](Graphics& g, const Image& m, void* d) {
             return g.EnumerateMetafileDestPoints(m, CornersF, CountRecord, d);
         }},
        {"DestPointsI", [](Graphics& g, const Image& m, void* d) {
             return g.EnumerateMetafileDestPointsI(m, Corners, CountRecord, d);
         }},
        {"SrcRectDestPoint", [](Graphics& g, const Image& m, void* d) {
             return g.EnumerateMetafileSrcRectDestPoint(m, {0, 0}, SourceF, G::UnitPixel, CountRecord, d);
         }},
        {"SrcRectDestPointI", [](Graphics& g, const Image& m, void* d) {
             return g.EnumerateMetafileSrcRectDestPointI(m, {0, 0}, Source, G::UnitPixel, CountRecord, d);
         }},
        {"SrcRectDestPointsI", [](Graphics& g, const Image& m, void* d) {
             return g.EnumerateMetafileSrcRectDestPointsI(m, Corners, Source, G::UnitPixel, CountRecord, d);
         }},
    });
}

// Windows takes a comment into a metafile being recorded; Wine answers NotImplemented.
TEST(GraphicsDrawing, AddMetafileCommentReportsGdiplusAnswer)
{
    HDC screen = GetDC(nullptr);
    const G::GpRectF frame(0, 0, 16, 16);
    G::GpMetafile* native = nullptr;
    ASSERT_EQ(G::Ok, Flat::GdipRecordMetafile(screen, G::EmfTypeEmfPlusDual, &frame, G::MetafileFrameUnitPixel,
                                              nullptr, &native));
    ReleaseDC(nullptr, screen);
    Image metafile;
    metafile.SetHandle(native);
    Graphics recorder;
    ASSERT_TRUE(recorder.FromImage(metafile));
    for (const ByteArray& comment : {ByteArray{}, ByteArray{'a', 'b', 'c'}}) {
        SCOPED_TRACE(comment.size());
        LastStatus = Untouched;
        const bool added = recorder.AddMetafileComment(comment);
        EXPECT_EQ(added, LastStatus == G::Ok);
        if (TestSupport::RunningUnderWine()) {
            EXPECT_EQ(G::NotImplemented, LastStatus);
        } else if (!comment.empty()) {
            EXPECT_TRUE(added);
        }
    }
}

} // namespace
