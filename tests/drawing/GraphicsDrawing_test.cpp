// Drawing through a Graphics on bitmaps, checked by reading the pixels back. Fixtures are
// painted through the flat API, so that a fault in a drawing operation cannot shape its own input.
#include "drawing/Graphics.h"

#include "drawing/GraphicsPath.h"
#include "drawing/Region.h"
#include "support/Wine.h"

#include "DrawingTest.h"
#include "FlatStandIn.h"
#include "Shapes.h"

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

// Goes to the flat call on the native context, so the background a test starts from does not
// depend on Graphics::Clear, which is itself under test further down.
void FillNative(Graphics& graphics, G::ARGB colour) { Flat::GdipGraphicsClear(NativeOf(graphics), colour); }

// A 32bpp ARGB bitmap cleared to white and a context on it; the context goes first.
struct Canvas {
    // The 16 by 16 default suits the tests that read (15, 15) as the last pixel; tests with larger
    // shapes pass their own size.
    explicit Canvas(int width = 16, int height = 16) : width(width), height(height)
    {
        // The bitmap needs its handle before a context can be made on it, and the context must
        // exist before the clear, so these three steps cannot change places.
        bitmap.Create(width, height);
        graphics.FromImage(bitmap);
        FillNative(graphics, White);
    }

    G::ARGB At(int x, int y) { return bitmap.GetPixel(x, y); }
    bool Inked(int x, int y) { return At(x, y) != White; }
    // Counts over a half-open rectangle: `right` and `bottom` are the first column and row not
    // counted. The defaults of -1 stand for the canvas's own extent, so a call without arguments
    // counts the whole canvas.
    int InkedPixels(int left = 0, int top = 0, int right = -1, int bottom = -1)
    {
        // Only a negative bound is widened. A `right` of 0 stays 0 and makes an empty range with a
        // count of 0, which the DrawString test relies on for its case whose layout starts at the
        // left edge.
        if (right < 0) right = width;
        if (bottom < 0) bottom = height;
        int inked = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) inked += Inked(x, y);
        return inked;
    }
    // Row by row from the top, so two canvases of one size give equal vectors exactly when each
    // pixel matches at its own place.
    std::vector<G::ARGB> Pixels()
    {
        std::vector<G::ARGB> pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) pixels.push_back(At(x, y));
        return pixels;
    }

    int width;
    int height;
    // Members are destroyed in reverse order of declaration, so the bitmap has to stay above the
    // context drawn on it; swapped, the bitmap would go while its context still exists.
    Bitmap bitmap;
    Graphics graphics;
};

struct Pixel {
    int x;
    int y;
    G::ARGB colour;
};

// Checks just the listed places. A failure does not stop the loop, so one run reports each place
// that differs.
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
    // The flat API wants its own bitmap type, whereas GetHandle gives an untyped pointer; this
    // must follow Create, which supplies the handle.
    auto* native = static_cast<G::GpBitmap*>(bitmap.GetHandle());
    // With the mark's size left at 0 no x is below markWidth, so the whole bitmap gets `fill`.
    // Paint(tile, 2, 1, Blue, Red, 1, 1) makes pixel (0, 0) red and (1, 0) blue.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            Flat::GdipBitmapSetPixel(native, x, y, x < markWidth && y < markHeight ? mark : fill);
}

// The caller owns the brush. Used as a temporary, as in *Solid(Red), it lives until the drawing
// call it is passed to has returned.
std::unique_ptr<SolidBrush> Solid(G::ARGB colour)
{
    auto brush = std::make_unique<SolidBrush>();
    brush->Create(colour);
    return brush;
}

// Every pixel more than a pixel from the shape's outline: painted inside it, untouched outside.
// The rest are left out, where the rasterisers' rounding rules differ. A pixel stands at its
// coordinates, as GDI+ places them when it offsets no pixel.
void ExpectFilled(Canvas& canvas, const Trace& outline, G::ARGB colour)
{
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            // The coordinates are used without adding half a pixel, unlike in ExpectBlocksDrawn,
            // which judges a pixel at its centre.
            const float px = static_cast<float>(x), py = static_cast<float>(y);
            // For the area (3, 8, 24, 13) and a row well inside it, x 2 is exactly one pixel out
            // and must be white, x 3 lies on the edge and is skipped, and x 4 is one pixel in and
            // must have the colour.
            if (DistanceTo({outline}, px, py) < 1.0f) continue;
            EXPECT_EQ(Inside({outline}, px, py) ? colour : White, canvas.At(x, y))
                << std::hex << "at (" << std::dec << x << ", " << y << ")";
        }
}

// Every fill operation paints exactly its shape, for the area (3, 8, 24, 13): no two of its
// values alike, and far enough apart that swapping any two moves the shape by pixels.
TEST(GraphicsDrawing, FillsPaintTheirArea)
{
    // The same rectangle as corner points: 3 + 24 = 27 and 8 + 13 = 21, in order round the
    // outline, so that the polygon does not cross itself.
    const std::vector<PointF> corners = {{3, 8}, {27, 8}, {27, 21}, {3, 21}};
    const std::vector<Point> cornersI = {{3, 8}, {27, 8}, {27, 21}, {3, 21}};
    const Trace area = RectangleOf(3, 8, 24, 13);
    const Trace ellipse = EllipseOf(3, 8, 24, 13);
    // From the bottom (90 degrees) round the left to the top.
    const Trace leftHalf = PieOf(3, 8, 24, 13, 90, 180);
    struct Case {
        const char* name;
        std::function<bool(Graphics&, const Brush&)> fill;
        // A reference to one of the traces above, which outlive the table; several rows share one
        // trace.
        const Trace& shape;
    } cases[] = {
        {"FillRectangle", [](Graphics& g, const Brush& b) { return g.FillRectangle(b, 3, 8, 24, 13); }, area},
        {"FillRectangleRect", [](Graphics& g, const Brush& b) { return g.FillRectangleRect(b, {3, 8, 24, 13}); }, area},
        {"FillRectangleI", [](Graphics& g, const Brush& b) { return g.FillRectangleI(b, 3, 8, 24, 13); }, area},
        // The area in two halves, the left one first.
        {"FillRectangles", [](Graphics& g, const Brush& b) {
             // The halves meet at x 15, where 3 + 12 ends one and the other begins. That column is
             // deep inside the area, so ExpectFilled would report a gap between them or a missing
             // second rectangle.
             return g.FillRectangles(b, {{3, 8, 12, 13}, {15, 8, 12, 13}});
         }, area},
        {"FillRectanglesI", [](Graphics& g, const Brush& b) {
             return g.FillRectanglesI(b, {{3, 8, 12, 13}, {15, 8, 12, 13}});
         }, area},
        {"FillPolygon", [&](Graphics& g, const Brush& b) { return g.FillPolygon(b, corners); }, area},
        {"FillPolygonI", [&](Graphics& g, const Brush& b) { return g.FillPolygonI(b, cornersI); }, area},
        {"FillClosedCurveTension 0", [&](Graphics& g, const Brush& b) {
             // With tension 0 the segments are straight and the curve is the rectangle itself. A 0
             // mistaken for an argument left out would give GDI+'s default tension, and the sides
             // would bulge.
             return g.FillClosedCurveTension(b, corners, 0);
         }, area},
        {"FillClosedCurveTensionI 0", [&](Graphics& g, const Brush& b) {
             return g.FillClosedCurveTensionI(b, cornersI, 0);
         }, area},
        {"FillPath", [](Graphics& g, const Brush& b) {
             // The path exists just for this call. The fill has already painted the bitmap when
             // the path is destroyed on return.
             GraphicsPath path;
             path.Create();
             path.AddRectangle(3, 8, 24, 13);
             return g.FillPath(b, path);
         }, area},
        {"FillRegion", [](Graphics& g, const Brush& b) {
             Region region;
             region.CreateFromRectI({3, 8, 24, 13});
             return g.FillRegion(b, region);
         }, area},
        {"FillEllipse", [](Graphics& g, const Brush& b) { return g.FillEllipse(b, 3, 8, 24, 13); }, ellipse},
        {"FillEllipseI", [](Graphics& g, const Brush& b) { return g.FillEllipseI(b, 3, 8, 24, 13); }, ellipse},
        {"FillPie", [](Graphics& g, const Brush& b) { return g.FillPie(b, 3, 8, 24, 13, 90, 180); }, leftHalf},
        {"FillPieI", [](Graphics& g, const Brush& b) { return g.FillPieI(b, 3, 8, 24, 13, 90, 180); }, leftHalf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new canvas for each operation, so paint left by the previous one cannot make a fill
        // that does nothing look right.
        Canvas canvas(32, 24);
        const auto red = Solid(Red);
        // Set after the canvas and the brush have been made, because making them may write the
        // status too. The Ok expected below must then have been written while the operation ran.
        LastStatus = Untouched;
        EXPECT_TRUE(c.fill(canvas.graphics, *red));
        EXPECT_EQ(G::Ok, LastStatus);
        ExpectFilled(canvas, c.shape, Red);
    }
}

// A closed curve through three points covers the middle of their triangle and leaves the far
// corners of the canvas alone.
TEST(GraphicsDrawing, ClosedCurvesFillAroundTheirPoints)
{
    const std::vector<PointF> points = {{4, 4}, {28, 8}, {12, 20}};
    const std::vector<Point> pointsI = {{4, 4}, {28, 8}, {12, 20}};
    struct Case {
        const char* name;
        std::function<bool(Graphics&, const Brush&)> fill;
    } cases[] = {
        {"FillClosedCurve", [&](Graphics& g, const Brush& b) { return g.FillClosedCurve(b, points); }},
        {"FillClosedCurveI", [&](Graphics& g, const Brush& b) { return g.FillClosedCurveI(b, pointsI); }},
        {"FillClosedCurveTension", [&](Graphics& g, const Brush& b) {
             // An explicit tension between the straight lines of 0 and the default; the shape
             // differs a little, but the pixels checked below hold for it as well.
             return g.FillClosedCurveTension(b, points, 0.3f);
         }},
        {"FillClosedCurveTensionI", [&](Graphics& g, const Brush& b) {
             return g.FillClosedCurveTensionI(b, pointsI, 0.3f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(32, 24);
        EXPECT_TRUE(c.fill(canvas.graphics, *Solid(Red)));
        // The points average to about (14.7, 10.7), so (14, 11) is the middle. (6, 6) lies just
        // inside the corner at (4, 4): in row 6 the triangle's left side is at x 5. The three
        // white places are canvas corners away from the curve.
        ExpectPixels(canvas, {{14, 11, Red}, {6, 6, Red}, {0, 23, White}, {31, 23, White}, {31, 0, White}});
    }
}

TEST(GraphicsDrawing, EachBrushFillsWithItsOwnColours)
{
    struct Case {
        const char* name;
        // Makes the brush when its case runs, and hands it over as the base class, which is how
        // FillRectangle takes it.
        std::function<std::unique_ptr<Brush>()> make;
        std::function<void(Canvas&)> check;
    } cases[] = {
        {"solid", [] { return std::unique_ptr<Brush>(Solid(Red)); },
         [](Canvas& c) { ExpectPixels(c, {{0, 0, Red}, {15, 15, Red}}); }},
        {"linear gradient, red to blue from left to right",
         [] {
             auto brush = std::make_unique<LinearGradientBrush>();
             // The gradient's rectangle equals the filled one, so the colours run across the
             // canvas once and do not repeat.
             brush->CreateFromRect({0, 0, 16, 16}, Red, Blue);
             return std::unique_ptr<Brush>(std::move(brush));
         },
         [](Canvas& c) {
             // Read at the first and last column of one row. Neither need be a pure end colour: at
             // x 15 the blend is some 15/16 of the way, about 16 of red and 239 of blue, hence the
             // wide limits of 60 and 200.
             const G::ARGB left = c.At(0, 8), right = c.At(15, 8);
             // In an ARGB value red is bits 16 to 23 and blue bits 0 to 7.
             EXPECT_GT((left >> 16) & 0xFF, 200u);
             EXPECT_LT(left & 0xFF, 60u);
             EXPECT_LT((right >> 16) & 0xFF, 60u);
             EXPECT_GT(right & 0xFF, 200u);
         }},
        {"texture of a red and a blue column, tiled",
         [] {
             // The tile is destroyed when this function returns, before the brush is used. The
             // fill therefore also shows that the brush does not need the caller's bitmap any
             // longer.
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
        // Stops here if the brush was not made, since the fill and the colour checks would then
        // only repeat that failure in a less clear form.
        ASSERT_NE(nullptr, brush->GetHandle());
        EXPECT_TRUE(canvas.graphics.FillRectangle(*brush, 0, 0, 16, 16));
        c.check(canvas);
    }
}

TEST(GraphicsDrawing, ClearWithTheColourLeftOutIsOpaqueWhiteAndAGivenZeroIsTransparent)
{
    struct Case {
        const char* name;
        // Optional tells a colour left out from a given 0. Both would look the same if 0 were used
        // to mean "no colour".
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
        // The canvas starts out white, the very colour expected when none is given. Painting it
        // blue first means that the white found below has to come from Clear.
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
    // Steps of 144 degrees go to every second corner of a pentagon, which makes the outline cross
    // itself. The first corner is at -90 degrees, the top: (20, 2), then (31, 35), (3, 14), (37,
    // 14) and (9, 35).
    for (int k = 0; k < 5; ++k) {
        const double angle = (-90.0 + 144.0 * k) * 3.14159265358979 / 180.0;
        // Rounded to whole pixels before either list is filled, so that the floating-point and the
        // integer operations get the same star.
        const int x = static_cast<int>(std::lround(20 + 18 * std::cos(angle)));
        const int y = static_cast<int>(std::lround(20 + 18 * std::sin(angle)));
        star.push_back({static_cast<float>(x), static_cast<float>(y)});
        starI.push_back({x, y});
    }
    using Fill = std::function<bool(Graphics&, const Brush&, Optional<int>)>;
    // Each row is run with each mode below. The curve rows use tension 0, which keeps them on the
    // star's straight lines and lets one set of expected pixels serve all.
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
        // The colour of the star's middle tells the modes apart: it is wound twice, an even
        // number, which Alternate takes as outside, while Winding fills whatever is wound at all.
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

// A pen three pixels wide with round caps and joins, so that the stroke keeps to a pixel and a
// half of its shape everywhere.
std::unique_ptr<Pen> RoundPen(G::ARGB colour)
{
    auto pen = std::make_unique<Pen>();
    // Three wide means one and a half to either side of the shape, which the limits in
    // ExpectStroked are built on.
    pen->Create(colour, 3);
    pen->SetStartCap(G::LineCapRound);
    pen->SetEndCap(G::LineCapRound);
    // A mitred join, GDI+'s default, would reach further out at sharp corners. The closed figure
    // turns at (6, 34) by an angle of about 42 degrees, where the tip would stand some 4 pixels
    // off, beyond the 3 that ExpectStroked allows.
    pen->SetLineJoin(G::LineJoinRound);
    return pen;
}

// Every pixel within half a pixel of the shape inked, every one three pixels or more from it
// untouched (GDI+ may move each point of a stroke by up to half a pixel, to whole pixels); the
// `through` pixels inked and the `clear` ones untouched.
void ExpectStroked(Canvas& canvas, const std::vector<Trace>& shape, const std::vector<Point>& through,
                   const std::vector<Point>& clear)
{
    // An empty shape skips the scan altogether, as there is no outline to measure from; such a
    // case is judged by its `through` and `clear` points alone.
    for (int y = 0; y < canvas.height && !shape.empty(); ++y)
        for (int x = 0; x < canvas.width; ++x) {
            const float distance = DistanceTo(shape, static_cast<float>(x), static_cast<float>(y));
            // Half a pixel off the shape plus half a pixel of movement is 1, still under the pen's
            // 1.5. On the outer side 1.5 plus 0.5 makes 2, so 3 leaves room for partly covered
            // pixels. Between the two limits nothing is checked.
            if (distance <= 0.5f) {
                EXPECT_TRUE(canvas.Inked(x, y)) << "on the shape at (" << x << ", " << y << ")";
            } else if (distance >= 3.0f) {
                EXPECT_FALSE(canvas.Inked(x, y)) << "off the shape at (" << x << ", " << y << ")";
            }
        }
    // These lists are checked whether or not a shape was given, so a case may combine both.
    for (const Point& p : through) EXPECT_TRUE(canvas.Inked(p.X, p.Y)) << "through (" << p.X << ", " << p.Y << ")";
    for (const Point& p : clear) EXPECT_FALSE(canvas.Inked(p.X, p.Y)) << "clear at (" << p.X << ", " << p.Y << ")";
}

// Every stroke operation traces its shape, for arguments of which no two are alike and far
// enough apart that swapping any two moves the shape by pixels. Curves through points, whose
// exact shape is GDI+'s own, are checked where they must pass and where they must not.
TEST(GraphicsDrawing, StrokesFollowTheirPoints)
{
    const std::vector<PointF> bend = {{6, 34}, {28, 8}, {52, 28}};
    const std::vector<Point> bendI = {{6, 34}, {28, 8}, {52, 28}};
    // Start, two control points and end, with no coordinate used twice: an exchange of any two
    // would bend the curve elsewhere.
    const std::vector<PointF> bezier = {{46, 10}, {16, 4}, {56, 24}, {36, 32}};
    const std::vector<Point> bezierI = {{46, 10}, {16, 4}, {56, 24}, {36, 32}};
    // A curve of two segments from the second of these points: along the last three only.
    const std::vector<PointF> four = {{6, 42}, {16, 8}, {34, 24}, {56, 6}};
    const std::vector<Point> fourI = {{6, 42}, {16, 8}, {34, 24}, {56, 6}};
    const std::vector<Trace> line = {LineOf(6, 34, 52, 12)};
    const std::vector<Trace> bent = {{{6, 34}, {28, 8}, {52, 28}}};
    // The first point is repeated at the end, because a trace is just the lines between its points
    // and does not close itself.
    const std::vector<Trace> closed = {{{6, 34}, {28, 8}, {52, 28}, {6, 34}}};
    const std::vector<Trace> loop = {BezierOf({46, 10}, {16, 4}, {56, 24}, {36, 32})};
    const std::vector<Trace> arc = {ArcOf(8, 18, 46, 24, 90, 180)};
    const std::vector<Trace> rectangle = {RectangleOf(8, 18, 46, 24)};
    // The second rectangle ends at y 10 and the first begins at y 18, far enough apart for both
    // outlines and the white between them to be checked.
    const std::vector<Trace> twoRectangles = {RectangleOf(8, 18, 46, 24), RectangleOf(20, 4, 10, 6)};
    const std::vector<Trace> ellipse = {EllipseOf(8, 18, 46, 24)};
    const std::vector<Trace> pie = {PieOf(8, 18, 46, 24, 90, 180)};
    // An interpolating curve passes through each of its points, whatever its course in between.
    const std::vector<Point> throughBend = {{6, 34}, {28, 8}, {52, 28}};
    // The segment cases pass offset 1 and count 2, which is points 1 to 3 of `four`. Exchanged,
    // offset 2 and count 1 would draw the last line alone, and the missing stretch from (16, 8) to
    // (34, 24) would be noticed.
    const std::vector<Trace> lastThree = {{{16, 8}, {34, 24}, {56, 6}}};
    struct Case {
        const char* name;
        std::function<bool(Graphics&, const Pen&)> draw;
        std::vector<Trace> shape;
        // Both may be left out of a row. The closed curves give (28, 24) as clear: it lies inside
        // the figure, so a curve that was filled and not stroked fails there.
        std::vector<Point> through = {}, clear = {};
    } cases[] = {
        {"DrawLine", [](Graphics& g, const Pen& p) { return g.DrawLine(p, 6, 34, 52, 12); }, line},
        {"DrawLineI", [](Graphics& g, const Pen& p) { return g.DrawLineI(p, 6, 34, 52, 12); }, line},
        {"DrawLines", [&](Graphics& g, const Pen& p) { return g.DrawLines(p, bend); }, bent},
        {"DrawLinesI", [&](Graphics& g, const Pen& p) { return g.DrawLinesI(p, bendI); }, bent},
        {"DrawPolygon", [&](Graphics& g, const Pen& p) { return g.DrawPolygon(p, bend); }, closed},
        {"DrawPolygonI", [&](Graphics& g, const Pen& p) { return g.DrawPolygonI(p, bendI); }, closed},
        {"DrawBezier", [](Graphics& g, const Pen& p) { return g.DrawBezier(p, 46, 10, 16, 4, 56, 24, 36, 32); }, loop},
        {"DrawBezierI", [](Graphics& g, const Pen& p) { return g.DrawBezierI(p, 46, 10, 16, 4, 56, 24, 36, 32); },
         loop},
        {"DrawBeziers", [&](Graphics& g, const Pen& p) { return g.DrawBeziers(p, bezier); }, loop},
        {"DrawBeziersI", [&](Graphics& g, const Pen& p) { return g.DrawBeziersI(p, bezierI); }, loop},
        {"DrawArc", [](Graphics& g, const Pen& p) { return g.DrawArc(p, 8, 18, 46, 24, 90, 180); }, arc},
        {"DrawArcI", [](Graphics& g, const Pen& p) { return g.DrawArcI(p, 8, 18, 46, 24, 90, 180); }, arc},
        {"DrawRectangle", [](Graphics& g, const Pen& p) { return g.DrawRectangle(p, 8, 18, 46, 24); }, rectangle},
        {"DrawRectangleI", [](Graphics& g, const Pen& p) { return g.DrawRectangleI(p, 8, 18, 46, 24); }, rectangle},
        {"DrawRectangles", [](Graphics& g, const Pen& p) {
             return g.DrawRectangles(p, {{8, 18, 46, 24}, {20, 4, 10, 6}});
         }, twoRectangles},
        {"DrawRectanglesI", [](Graphics& g, const Pen& p) {
             return g.DrawRectanglesI(p, {{8, 18, 46, 24}, {20, 4, 10, 6}});
         }, twoRectangles},
        {"DrawEllipse", [](Graphics& g, const Pen& p) { return g.DrawEllipse(p, 8, 18, 46, 24); }, ellipse},
        {"DrawEllipseI", [](Graphics& g, const Pen& p) { return g.DrawEllipseI(p, 8, 18, 46, 24); }, ellipse},
        {"DrawPie", [](Graphics& g, const Pen& p) { return g.DrawPie(p, 8, 18, 46, 24, 90, 180); }, pie},
        {"DrawPieI", [](Graphics& g, const Pen& p) { return g.DrawPieI(p, 8, 18, 46, 24, 90, 180); }, pie},
        {"DrawPath", [](Graphics& g, const Pen& p) {
             GraphicsPath path;
             path.Create();
             // The same line as in DrawLine, so both are held to one trace.
             path.AddLine(6, 34, 52, 12);
             return g.DrawPath(p, path);
         }, line},
        {"DrawCurve", [&](Graphics& g, const Pen& p) { return g.DrawCurve(p, bend); }, {}, throughBend},
        {"DrawCurveI", [&](Graphics& g, const Pen& p) { return g.DrawCurveI(p, bendI); }, {}, throughBend},
        // Without tension a curve is the lines between its points.
        {"DrawCurveTension 0", [&](Graphics& g, const Pen& p) { return g.DrawCurveTension(p, bend, 0); }, bent},
        {"DrawCurveTensionI 0", [&](Graphics& g, const Pen& p) { return g.DrawCurveTensionI(p, bendI, 0); }, bent},
        {"DrawCurveSegment 0", [&](Graphics& g, const Pen& p) { return g.DrawCurveSegment(p, four, 1, 2, 0); },
         lastThree},
        {"DrawCurveSegmentI 0", [&](Graphics& g, const Pen& p) { return g.DrawCurveSegmentI(p, fourI, 1, 2, 0); },
         lastThree},
        {"DrawClosedCurve", [&](Graphics& g, const Pen& p) { return g.DrawClosedCurve(p, bend); }, {}, throughBend,
         {{28, 24}}},
        {"DrawClosedCurveI", [&](Graphics& g, const Pen& p) { return g.DrawClosedCurveI(p, bendI); }, {}, throughBend,
         {{28, 24}}},
        {"DrawClosedCurveTension 0", [&](Graphics& g, const Pen& p) {
             return g.DrawClosedCurveTension(p, bend, 0);
         }, closed},
        {"DrawClosedCurveTensionI 0", [&](Graphics& g, const Pen& p) {
             return g.DrawClosedCurveTensionI(p, bendI, 0);
         }, closed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Large enough to hold each shape with its pen, so that no stroke is cut off at the border
        // and missed by the scan.
        Canvas canvas(64, 48);
        const auto pen = RoundPen(Red);
        LastStatus = Untouched;
        EXPECT_TRUE(c.draw(canvas.graphics, *pen));
        EXPECT_EQ(G::Ok, LastStatus);
        ExpectStroked(canvas, c.shape, c.through, c.clear);
    }
}

// A 30x20 image of 5x5 blocks, each of its own colour, painted through the flat API: a drawn
// pixel tells which block of the image it shows.
G::ARGB BlockColour(int column, int row) { return 0xFF000080 | (40u * column + 20) << 16 | (50u * row + 30) << 8; }

void PaintBlocks(Bitmap& bitmap)
{
    // 30 by 20 in blocks of 5 is six columns by four rows. The colour of a block has red from 20
    // to 220 in steps of 40 and green from 30 to 180 in steps of 50; neither reaches 256, so no
    // channel spills into the next and all 24 colours differ.
    bitmap.Create(30, 20);
    auto* native = static_cast<G::GpBitmap*>(bitmap.GetHandle());
    // The integer division gives the block: pixel (12, 7) is in column 2 and row 1, with red 100,
    // green 80 and blue 128.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) Flat::GdipBitmapSetPixel(native, x, y, BlockColour(x / 5, y / 5));
}

// Where an image row puts the source area: the destination's upper-left, upper-right and
// lower-left corners.
struct Placement {
    // The fourth corner follows from these three, as upperRight + lowerLeft - upperLeft. An
    // upright rectangle is the case where the edges are parallel to the axes.
    PointF upperLeft, upperRight, lowerLeft;
    // In image pixels, not canvas pixels.
    RectF source;
};

// Every pixel of the canvas against the block image drawn from the source area onto the
// destination parallelogram: white outside it, inside it the block that its place maps back
// to. Pixels within a pixel of an edge or of a block boundary are left out.
void ExpectBlocksDrawn(Canvas& canvas, const Placement& at)
{
    // (ax, ay) runs along the top edge and (bx, by) down the left one; each place in the
    // destination is the upper-left corner plus a share u of the first and v of the second.
    const float ax = at.upperRight.X - at.upperLeft.X, ay = at.upperRight.Y - at.upperLeft.Y;
    const float bx = at.lowerLeft.X - at.upperLeft.X, by = at.lowerLeft.Y - at.upperLeft.Y;
    // The cross product of the two edges. It must be above 0, as it is for every placement here: 0
    // would be divided by, and a negative one would make the spans negative, so that nearEdge held
    // everywhere and nothing was checked.
    const float area = ax * by - ay * bx;
    // Pixels from one side of the destination to the other, across and down.
    const float across = area / std::hypot(bx, by), down = area / std::hypot(ax, ay);
    // Whether the place lies within a pixel of either of two opposite sides. `t` is the share of
    // the way from one to the other, and `span`, their distance in pixels, turns that share into
    // pixels.
    const auto nearEdge = [](float t, float span) { return std::min(std::abs(t), std::abs(t - 1)) * span < 1; };
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            // Half a pixel is added to take the pixel at its centre. A renderer that places it at
            // its corner instead is off by less than the margin left at the edges.
            const float qx = x + 0.5f - at.upperLeft.X, qy = y + 0.5f - at.upperLeft.Y;
            // Solves q = u * a + v * b for u and v. For the image at its own size at (13, 7),
            // pixel (25, 19) gives q = (12.5, 12.5), u = 12.5 * 20 / 600 = 0.417 and v = 30 * 12.5
            // / 600 = 0.625.
            const float u = (qx * by - qy * bx) / area, v = (ax * qy - ay * qx) / area;
            if (nearEdge(u, across) || nearEdge(v, down)) continue;
            // Outside is checked as strictly as inside, so an image drawn too large or in the
            // wrong place fails even where its blocks happen to match.
            if (u < 0 || u > 1 || v < 0 || v > 1) {
                EXPECT_EQ(White, canvas.At(x, y)) << "outside, at (" << x << ", " << y << ")";
                continue;
            }
            // Back to image pixels: in the example above, 0.417 * 30 and 0.625 * 20 are both 12.5,
            // the middle of the block in column 2 and row 2.
            const float sx = at.source.X + u * at.source.Width, sy = at.source.Y + v * at.source.Height;
            // How far the place is, in image pixels, from the nearest multiple of 5, where two
            // blocks meet.
            const float offX = std::abs(sx - 5 * std::round(sx / 5)), offY = std::abs(sy - 5 * std::round(sy / 5));
            // Converted to canvas pixels before the comparison. With the whole image 60 wide, one
            // image pixel covers two on the canvas, so places less than half an image pixel from a
            // boundary are skipped.
            if (offX * across / at.source.Width < 1 || offY * down / at.source.Height < 1) continue;
            // The cast truncates, which gives the right block because sx and sy cannot be negative
            // here; the far edge, where the column would be one too many, was skipped above.
            EXPECT_EQ(BlockColour(static_cast<int>(sx / 5), static_cast<int>(sy / 5)), canvas.At(x, y))
                << std::hex << "inside, at (" << std::dec << x << ", " << y << ")";
        }
}

// Each image row with arguments of which no two are alike: at its own size at (13, 7), scaled
// into (13, 7, 60, 40), or onto the parallelogram (13, 7), (73, 11), (17, 47); the whole image,
// or its area (5, 0, 20, 15).
TEST(GraphicsDrawing, ImageRowsPlaceTheImageWhereTheyAreTold)
{
    Bitmap image;
    PaintBlocks(image);
    const RectF whole = {0, 0, 30, 20};
    // Starts at the second block column and ends before the last column and row, so ignoring the
    // source area would show other blocks.
    const RectF part = {5, 0, 20, 15};
    const Placement natural = {{13, 7}, {43, 7}, {13, 27}, whole};
    const Placement scaled = {{13, 7}, {73, 7}, {13, 47}, whole};
    const Placement sheared = {{13, 7}, {73, 11}, {17, 47}, whole};
    // At its own size the area keeps its 20 by 15 pixels: 13 + 20 = 33 and 7 + 15 = 22.
    const Placement partNatural = {{13, 7}, {33, 7}, {13, 22}, part};
    // Here the scale differs by direction, 60 / 20 = 3 across and 40 / 15, about 2.7, down.
    const Placement partScaled = {{13, 7}, {73, 7}, {13, 47}, part};
    const Placement partSheared = {{13, 7}, {73, 11}, {17, 47}, part};
    struct Case {
        const char* name;
        std::function<bool(Graphics&)> draw;
        // Refers to a placement above; the floating-point and the integer form of a row share one,
        // as they are given the same whole numbers.
        const Placement& at;
    } cases[] = {
        {"DrawImage", [&](Graphics& g) { return g.DrawImage(image, 13, 7); }, natural},
        {"DrawImageI", [&](Graphics& g) { return g.DrawImageI(image, 13, 7); }, natural},
        {"DrawImageRect", [&](Graphics& g) { return g.DrawImageRect(image, 13, 7, 60, 40); }, scaled},
        {"DrawImageRectI", [&](Graphics& g) { return g.DrawImageRectI(image, 13, 7, 60, 40); }, scaled},
        {"DrawImagePoints", [&](Graphics& g) { return g.DrawImagePoints(image, 13, 7, 73, 11, 17, 47); }, sheared},
        {"DrawImagePointsI", [&](Graphics& g) { return g.DrawImagePointsI(image, 13, 7, 73, 11, 17, 47); }, sheared},
        {"DrawImagePointRect", [&](Graphics& g) { return g.DrawImagePointRect(image, 13, 7, 5, 0, 20, 15); },
         partNatural},
        {"DrawImagePointRectI", [&](Graphics& g) { return g.DrawImagePointRectI(image, 13, 7, 5, 0, 20, 15); },
         partNatural},
        {"DrawImageRectRect", [&](Graphics& g) {
             return g.DrawImageRectRect(image, 13, 7, 60, 40, 5, 0, 20, 15);
         }, partScaled},
        {"DrawImageRectRectI", [&](Graphics& g) {
             return g.DrawImageRectRectI(image, 13, 7, 60, 40, 5, 0, 20, 15);
         }, partScaled},
        {"DrawImagePointsRect", [&](Graphics& g) {
             return g.DrawImagePointsRect(image, 13, 7, 73, 11, 17, 47, 5, 0, 20, 15);
         }, partSheared},
        {"DrawImagePointsRectI", [&](Graphics& g) {
             return g.DrawImagePointsRectI(image, 13, 7, 73, 11, 17, 47, 5, 0, 20, 15);
         }, partSheared},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sheared destination reaches furthest, to its fourth corner at (77, 51), so a white
        // margin remains on all sides to be checked.
        Canvas canvas(80, 60);
        // Takes the colour of a single image pixel. An interpolating mode would blend neighbouring
        // blocks, and the exact comparison in ExpectBlocksDrawn would fail on the blends.
        canvas.graphics.SetInterpolationMode(G::InterpolationModeNearestNeighbor);
        LastStatus = Untouched;
        EXPECT_TRUE(c.draw(canvas.graphics));
        EXPECT_EQ(G::Ok, LastStatus);
        ExpectBlocksDrawn(canvas, c.at);
    }
}

// The three points are the upper-left, upper-right and lower-left corners: a lower-left
// corner moved right shears the image.
TEST(GraphicsDrawing, DrawImagePointsShearsWithALowerLeftCornerMovedRight)
{
    Bitmap image;
    // One colour is enough, since this test looks at the outline of the destination and not at
    // what is inside it.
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
        // In the sheared case the left side runs from (0, 0) to (20, 50) and is at x 18 in row 45,
        // which leaves (5, 45) uncovered. (50, 25) is inside both ways, and (105, 5) is right of
        // both.
        EXPECT_TRUE(canvas.graphics.DrawImagePoints(image, 0, 0, 100, 0, c.x3, 50));
        ExpectPixels(canvas, {{5, 45, c.lowerLeft}, {50, 25, Blue}, {105, 5, White}});
    }
}

// Each row that takes image attributes, into its own quarter of the canvas.
TEST(GraphicsDrawing, ImageRowsDrawThroughTheGivenAttributes)
{
    Bitmap image;
    Paint(image, 4, 4, Red);
    // Red goes into the blue channel, alpha stays.
    std::vector<float> redToBlue(25, 0.0f);
    // The matrix has five rows for the incoming red, green, blue, alpha and constant 1, and five
    // columns for the outgoing ones. Row 0, column 2 sends red into blue; with nothing in column
    // 0, red comes out as 0.
    redToBlue[0 * 5 + 2] = 1;
    // Without this entry the alpha would become 0 and the image would be drawn invisibly.
    redToBlue[3 * 5 + 3] = 1;
    // The last diagonal entry keeps the constant 1, as a GDI+ colour matrix requires.
    redToBlue[4 * 5 + 4] = 1;
    ImageAttributes attributes;
    attributes.Create();
    // Must hold before the cases run: without the matrix the image would come out red, and each of
    // the four calls would fail for the same reason.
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
        // The empty braces leave the source unit out, to get at the attributes after it. The four
        // calls share a canvas but not a quarter, so the paint of one cannot satisfy the check of
        // another.
        EXPECT_TRUE(canvas.graphics.DrawImageRectRect(image, 0, 0, 4, 4, 0, 0, 4, 4, {}, c.attributes));
        // (6, 6) lies past the 4 by 4 destination, so an image drawn larger than asked is noticed
        // too.
        ExpectPixels(canvas, {{1, 1, c.expected}, {6, 6, White}});
        EXPECT_TRUE(canvas.graphics.DrawImageRectRectI(image, 8, 8, 4, 4, 0, 0, 4, 4, {}, c.attributes));
        ExpectPixels(canvas, {{9, 9, c.expected}});
        // The three corners (0, 8), (4, 8) and (0, 12) describe an upright 4 by 4 square, the
        // lower-left quarter's counterpart of the rectangles above.
        EXPECT_TRUE(canvas.graphics.DrawImagePointsRect(image, 0, 8, 4, 8, 0, 12, 0, 0, 4, 4, {}, c.attributes));
        ExpectPixels(canvas, {{1, 9, c.expected}});
        EXPECT_TRUE(canvas.graphics.DrawImagePointsRectI(image, 8, 0, 12, 0, 8, 4, 0, 0, 4, 4, {}, c.attributes));
        ExpectPixels(canvas, {{9, 1, c.expected}});
    }
}

// The cached bitmap's column x and row y land at (2 + x, y - 2): truncated, not rounded.
TEST(GraphicsDrawing, DrawCachedBitmapTruncatesItsPositionTowardZero)
{
    Bitmap source;
    Paint(source, 4, 4, Blue);
    // A single red pixel at (0, 2) shows which row of the source arrives where; a plain blue
    // bitmap would look the same when moved by one row within itself.
    Flat::GdipBitmapSetPixel(static_cast<G::GpBitmap*>(source.GetHandle()), 0, 2, Red);
    Canvas canvas;
    CachedBitmap cached;
    // A cached bitmap is prepared for a particular context, so the canvas has to exist first.
    ASSERT_TRUE(cached.Create(source, canvas.graphics));
    // 2.9 becomes 2 and -2.9 becomes -2, so the red pixel lands at (2, 0). Rounding would start at
    // x 3 and leave (2, 0) white; rounding y down to -3 would push the red row off the canvas.
    EXPECT_TRUE(canvas.graphics.DrawCachedBitmap(cached, 2.9f, -2.9f));
    cached.Delete();
    // (5, 1) is the last source pixel, (3, 3), while (1, 0) and (2, 2) are just left of and just
    // below what remains visible.
    ExpectPixels(canvas, {{2, 0, Red}, {3, 0, Blue}, {5, 1, Blue}, {1, 0, White}, {2, 2, White}});
}

// The text font of the test prefix: "宋体" stands for an installed CJK family there.
std::unique_ptr<Font> SongTi(float pixels = 16)
{
    auto font = std::make_unique<Font>();
    // The size is in pixels, so it does not depend on the resolution of the context. At 16 a
    // character is about 16 wide, which the measuring and drawing tests below count on.
    font->CreateByName("宋体", pixels, {}, G::UnitPixel);
    return font;
}

TEST(GraphicsDrawing, MeasureStringWithoutALayoutGivesANonEmptyBoxAtTheOrigin)
{
    Canvas canvas;
    const auto font = SongTi();
    ASSERT_NE(nullptr, font->GetHandle());
    // Starts with -1 throughout, so that the zeros expected in X and Y show that the call wrote
    // them.
    RectF box{-1, -1, -1, -1};
    // Both the layout and the format are left out here; the width obtained is compared with the
    // next measurement.
    EXPECT_TRUE(canvas.graphics.MeasureString("宋体", *font, {}, nullptr, box));
    EXPECT_EQ(0.0f, box.X);
    EXPECT_EQ(0.0f, box.Y);
    EXPECT_GT(box.Width, 16.0f) << "two characters";
    EXPECT_GT(box.Height, 0.0f);

    // The box follows a given layout rectangle.
    StringFormat format;
    format.Create();
    RectF placed;
    // A layout of width and height 0 sets a position but no limit, so the text is not broken and
    // its width stays that of the first box.
    EXPECT_TRUE(canvas.graphics.MeasureString("宋体", *font, RectF{20, 30, 0, 0}, &format, placed));
    EXPECT_EQ(20.0f, placed.X);
    EXPECT_EQ(30.0f, placed.Y);
    EXPECT_FLOAT_EQ(box.Width, placed.Width);

    // Four characters in a layout 40 wide: GDI+'s default format breaks them over two lines, a
    // format that does not wrap keeps them on one.
    StringFormat noWrap;
    noWrap.Create(G::StringFormatFlagsNoWrap);
    RectF oneLine, twoLines;
    // Four characters of 16 need about 64 pixels, more than the 40 given, while the height of 100
    // leaves room for a second line.
    EXPECT_TRUE(canvas.graphics.MeasureString("宋体宋体", *font, RectF{0, 0, 40, 100}, &noWrap, oneLine));
    EXPECT_TRUE(canvas.graphics.MeasureString("宋体宋体", *font, RectF{0, 0, 40, 100}, nullptr, twoLines));
    // Two lines are twice the height of one, with a pixel allowed for rounding.
    EXPECT_NEAR(2 * oneLine.Height, twoLines.Height, 1.0f);
}

TEST(GraphicsDrawing, DrawStringInksOnlyFromItsLayoutRectangleOn)
{
    const auto font = SongTi();
    SolidBrush black;
    black.Create(Black);
    StringFormat centred;
    centred.Create();
    centred.SetAlignment(G::StringAlignmentCenter);
    struct Case {
        const char* name;
        Optional<RectF> layout;
        const StringFormat* format;
        // The first column that may carry ink. Centred text of 32 in 80 begins near (80 - 32) / 2
        // = 24, so 20 leaves a few pixels to spare, yet text that ignored the alignment would
        // start left of it.
        int left;
    } cases[] = {
        {"layout left out: at the origin", {}, nullptr, 0},
        {"layout at x 40, without extent", RectF{40, 0, 0, 0}, nullptr, 40},
        // The two characters, some 32 pixels, in the middle of the 80.
        {"centred in (0, 0, 80, 24)", RectF{0, 0, 80, 24}, &centred, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(80, 24);
        EXPECT_TRUE(canvas.graphics.DrawString("宋体", *font, black, c.layout, c.format));
        EXPECT_EQ(0, canvas.InkedPixels(0, 0, c.left, 24)) << "left of the layout";
        // 36 columns hold both characters of 16 and a little more. Asking for more than 20 inked
        // pixels tells real glyphs from a stray dot.
        EXPECT_GT(canvas.InkedPixels(c.left, 0, c.left + 36, 24), 20);
    }
}

TEST(GraphicsDrawing, DrawDriverStringWithFlagsLeftOutLooksUpCharactersAsCmapLookupDoes)
{
    const auto font = SongTi();
    SolidBrush black;
    black.Create(Black);
    // One origin per character, 18 apart for characters about 16 wide, so that the two do not
    // overlap.
    const std::vector<PointF> positions = {{2, 18}, {20, 18}};
    Canvas leftOut(40, 24), given(40, 24);
    EXPECT_TRUE(leftOut.graphics.DrawDriverString("宋体", *font, black, positions));
    EXPECT_TRUE(given.graphics.DrawDriverString("宋体", *font, black, positions, G::DriverStringOptionsCmapLookup));
    // Keeps the comparison that follows from passing on two blank canvases.
    EXPECT_GT(leftOut.InkedPixels(), 20);
    // Equal pixels mean that the flags left out had the same effect as cmap lookup: the text was
    // taken as characters and not as glyph indices.
    EXPECT_EQ(given.Pixels(), leftOut.Pixels());

    // Wine draws as if no matrix were given: what reaches GDI+ is all there is to see of it.
    Matrix moved;
    moved.CreateFromElements(1, 0, 0, 1, 30, 0);
    // From here on the calls are recorded, so this has to come after the drawing whose pixels were
    // compared above.
    STAND_IN(draw, GdipDrawDriverString);
    leftOut.graphics.DrawDriverString("宋体", *font, black, positions);
    leftOut.graphics.DrawDriverString("宋体", *font, black, positions, {}, &moved);
    ASSERT_EQ(2u, draw.Calls().size());
    // The matrix is the eighth argument of the flat call, index 7. Left out it must be null, and
    // given it must be the handle of the caller's own matrix.
    EXPECT_EQ(nullptr, std::get<7>(draw.Calls()[0]));
    EXPECT_EQ(moved.GetHandle(), std::get<7>(draw.Calls()[1]));
}

// GDI+ reads one position per character without being told how many there are.
TEST(GraphicsDrawing, DrawDriverStringRefusesFewerPositionsThanCharacters)
{
    const auto font = SongTi();
    SolidBrush black;
    black.Create(Black);
    Canvas canvas(40, 24);
    LastStatus = Untouched;
    // Two characters with one position: passed on, GDI+ would read a second one beyond the end of
    // the list. The text's length counts here in characters, not in the bytes of the source
    // string.
    EXPECT_FALSE(canvas.graphics.DrawDriverString("宋体", *font, black, {{2, 18}}));
    EXPECT_EQ(G::InvalidParameter, LastStatus);
    EXPECT_FALSE(canvas.graphics.DrawDriverString("宋体", *font, black, {}));
    // Checked before the call that does draw, since all of them share this canvas.
    EXPECT_EQ(0, canvas.InkedPixels());

    // With realized advances only the first position is read.
    canvas.graphics.DrawDriverString("宋体", *font, black, {{2, 18}},
                                     G::DriverStringOptionsCmapLookup | G::DriverStringOptionsRealizedAdvance);
    // The same single position is accepted with this flag, because the remaining characters are
    // placed by the font's own advances.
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
        // The empty objects are built inside the functions by their default constructors and never
        // get a Create, so they have no handle; the other arguments of each call are complete.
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
        // A fresh canvas per case, so the count of 0 below speaks for that case alone.
        Canvas canvas;
        LastStatus = Untouched;
        EXPECT_FALSE(c.draw(canvas.graphics));
        EXPECT_EQ(G::InvalidParameter, LastStatus);
        EXPECT_EQ(0, canvas.InkedPixels());
    }

    // A refused measurement leaves the caller's box alone.
    Canvas canvas;
    // Four distinct values that a measurement would hardly produce; the width must still be 3
    // after the refusal.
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
             // The new clip covers x and y from 2 up to 12. It is built alike as a path and as a
             // region, so both rows can expect the same pixels.
             path.AddRectangle(2, 2, 10, 10);
             // The path is destroyed on return, before anything is filled, so the clip has to hold
             // without it.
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
            // The former clip is the six leftmost columns over the full height, overlapping the
            // new one in x 2 to 5.
            ASSERT_TRUE(canvas.graphics.SetClipRectI(0, 0, 6, 16));
            EXPECT_TRUE(row.setClip(canvas.graphics, mode.combineMode));
            // Fills the whole canvas, which leaves the clip alone to decide where red appears.
            EXPECT_TRUE(canvas.graphics.FillRectangle(*Solid(Red), 0, 0, 16, 16));
            // (4, 4) is in both clips, (9, 9) only in the new one, (1, 1) only in the former one
            // and (14, 14) in neither. The white at (1, 1) rules out a union, which (9, 9) could
            // not tell from a replacement.
            ExpectPixels(canvas, {{4, 4, Red}, {9, 9, mode.outsideFormerClip}, {1, 1, White}, {14, 14, White}});
        }
    }
}

TEST(GraphicsDrawing, GetClipOverwritesTheCallersRegionWhichKeepsItsHandle)
{
    Canvas canvas;
    ASSERT_TRUE(canvas.graphics.SetClipRectI(2, 3, 4, 5));
    Region region;
    // The region must already have a handle: GetClip writes into an existing native region, as the
    // empty one at the end of this test shows.
    ASSERT_TRUE(region.Create());
    // Remembered before the call, so that a region exchanged for a new one is told from one that
    // was filled in place.
    const auto handle = region.GetHandle();
    LastStatus = Untouched;
    EXPECT_TRUE(canvas.graphics.GetClip(region));
    EXPECT_EQ(G::Ok, LastStatus);
    EXPECT_EQ(handle, region.GetHandle());
    // Four different numbers, so that no two fields can be mixed up without notice.
    const Rect bounds = region.GetBoundsI(canvas.graphics);
    EXPECT_EQ(2, bounds.X);
    EXPECT_EQ(3, bounds.Y);
    EXPECT_EQ(4, bounds.Width);
    EXPECT_EQ(5, bounds.Height);

    // Constructed without Create. The call is refused, and it must not quietly make a handle for
    // the region either.
    Region empty;
    EXPECT_FALSE(canvas.graphics.GetClip(empty));
    EXPECT_EQ(G::InvalidParameter, LastStatus);
    EXPECT_EQ(nullptr, empty.GetHandle());
}

// A canvas, a font and a format whose measurable ranges are the first and the second character.
struct TwoRanges {
    TwoRanges()
    {
        format.Create();
        // Each pair is a first character and a length. EXPECT and not ASSERT, because a fatal
        // gtest assertion returns from the function, which a constructor does not allow.
        EXPECT_TRUE(format.SetMeasurableCharacterRanges({{0, 1}, {1, 1}}));
    }
    Canvas canvas;
    const std::unique_ptr<Font> font = SongTi();
    StringFormat format;
};

TEST(GraphicsDrawing, MeasureCharacterRangesGivesOneNewRegionPerRange)
{
    TwoRanges measuring;
    Canvas& canvas = measuring.canvas;
    Font* const font = measuring.font.get();
    StringFormat& format = measuring.format;
    std::vector<std::unique_ptr<Region>> regions;
    // Three regions without handles, one more than the two ranges, so the size of 2 expected below
    // shows that the sequence is replaced and not just filled from the front.
    for (int i = 0; i < 3; ++i) regions.push_back(std::make_unique<Region>());

    // The layout left out is a rectangle without extent.
    EXPECT_TRUE(canvas.graphics.MeasureCharacterRanges("宋体", *font, {}, &format, 2, regions));
    // Fatal, because the lines after it index the sequence.
    ASSERT_EQ(2u, regions.size());
    EXPECT_NE(nullptr, regions[0]->GetHandle());
    EXPECT_NE(nullptr, regions[1]->GetHandle());

    // Called with the regions from the previous measurement still in the sequence, so using it a
    // second time is covered as well.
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

// Whatever the count, 0 included, the regions the sequence held are released first and GDI+
// is asked with the count as given; with 0 there are no regions to hand it.
TEST(GraphicsDrawing, MeasureCharacterRangesReleasesTheFormerRegionsAndPassesAnyCountOn)
{
    TwoRanges measuring;
    // Two former regions are put in for either count, so the number of deletions expected does not
    // depend on how many regions are asked for.
    for (const int count : {2, 0}) {
        SCOPED_TRACE(count);
        std::vector<std::unique_ptr<Region>> regions;
        std::vector<G::GpRegion*> former;
        for (int i = 0; i < 2; ++i) {
            regions.push_back(std::make_unique<Region>());
            regions.back()->Create();
            // The native pointers are copied out now, since the objects that hold them are gone
            // after the call.
            former.push_back(static_cast<G::GpRegion*>(regions.back()->GetHandle()));
        }
        // Installed after the regions are created, and declared after the sequence so that it is
        // removed before the sequence is destroyed. What is recorded is thus limited to the
        // deletions made by the measurement.
        STAND_IN(deletion, GdipDeleteRegion, HandOn);
        STAND_IN(measure, GdipMeasureCharacterRanges, HandOn);
        LastStatus = Untouched;
        const bool measured = measuring.canvas.graphics.MeasureCharacterRanges(
            "宋体", *measuring.font, RectF{0, 0, 100, 30}, &measuring.format, count, regions);

        ASSERT_EQ(2u, deletion.Calls().size());
        // Released in the order in which the sequence held them.
        EXPECT_EQ(former[0], std::get<0>(deletion.Calls()[0]));
        EXPECT_EQ(former[1], std::get<0>(deletion.Calls()[1]));
        const auto call = measure.Only();
        // Index 6 is the number of regions and index 7 the array for them in the flat call. The
        // array is null exactly when the count is 0.
        EXPECT_EQ(count, std::get<6>(call));
        EXPECT_EQ(count == 0, std::get<7>(call) == nullptr);
        // What GDI+ answers to a count of 0 is left open. The test asks that it was consulted and
        // that the returned value agrees with its status.
        EXPECT_NE(Untouched, LastStatus);
        EXPECT_EQ(LastStatus == G::Ok, measured);
        ASSERT_EQ(static_cast<std::size_t>(count), regions.size());
        for (const auto& region : regions) EXPECT_NE(nullptr, region->GetHandle());
    }
}

// A metafile of a few EMF+ records, recorded through the flat API.
class Metafile {
public:
    Metafile()
    {
        // The screen's context serves as the reference device for the recording and is given back
        // as soon as the metafile exists.
        HDC screen = GetDC(nullptr);
        const G::GpRectF frame(0, 0, 16, 16);
        G::GpMetafile* native = nullptr;
        // EMF+ records alone, without a second set of plain EMF records beside them.
        Flat::GdipRecordMetafile(screen, G::EmfTypeEmfPlusOnly, &frame, G::MetafileFrameUnitPixel, L"test", &native);
        ReleaseDC(nullptr, screen);
        G::GpGraphics* recorder = nullptr;
        // Whatever is drawn on a metafile's context is recorded and not painted.
        Flat::GdipGetImageGraphicsContext(native, &recorder);
        G::GpSolidFill* brush = nullptr;
        Flat::GdipCreateSolidFill(Red, &brush);
        Flat::GdipFillRectangleI(recorder, brush, 2, 2, 8, 8);
        Flat::GdipDeleteBrush(brush);
        // Deleting the context ends the recording; the metafile can be played back only after
        // that, so this comes before the handle is passed to the image.
        Flat::GdipDeleteGraphics(recorder);
        // Nothing in this class deletes the native metafile itself; the handle is left with the
        // image, which the tests enumerate.
        image.SetHandle(native);
    }

    Image image;
};

struct Played {
    int records = 0;
};

// GDI+ calls this once per record. `data` has to point to a Played, which is what the enumerations
// below are given; the other arguments are not looked at.
BOOL CALLBACK CountRecord(G::EmfPlusRecordType, UINT, UINT, const BYTE*, VOID* data)
{
    ++static_cast<Played*>(data)->records;
    // TRUE asks for the next record; FALSE would end the enumeration after the first.
    return TRUE;
}

using Enumeration = std::function<bool(Graphics&, const Image&, void*)>;
// The void pointer is the callback data, left for each case to pass on together with CountRecord.
struct EnumerationCase {
    const char* name;
    Enumeration enumerate;
};

// Each enumeration plays the records to the callback with the callback data it was given.
void ExpectEveryRecordPlayed(const std::vector<EnumerationCase>& cases)
{
    // One metafile serves all the cases, since playing it does not alter it; the canvas and the
    // counter are new for each.
    const Metafile metafile;
    ASSERT_NE(nullptr, metafile.image.GetHandle());
    for (const EnumerationCase& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas;
        Played played;
        LastStatus = Untouched;
        EXPECT_TRUE(c.enumerate(canvas.graphics, metafile.image, &played));
        EXPECT_EQ(G::Ok, LastStatus);
        // The number of records is GDI+'s affair, as it adds its own, such as a header, to those
        // drawn. A count above 0 shows that the callback ran and was given this counter.
        EXPECT_GT(played.records, 0);
    }
}

// The same 16 by 16 as the metafile's frame, used as source and as destination, so the picture is
// neither cut nor scaled.
const RectF SourceF{0, 0, 16, 16};
const Rect Source{0, 0, 16, 16};
// Upper-left, upper-right and lower-left, the order in which GDI+ takes the corners of a
// destination.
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
    // Has to come before the first enumeration: an abort would end the whole test program, not
    // just this test. This is also why these forms are kept apart from the ones above.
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

// Windows takes a comment into a metafile being recorded; Wine does not implement it. An empty
// comment goes as size 0 and no data.
TEST(GraphicsDrawing, AddMetafileCommentHandsGdiplusTheBytesAndReportsItsAnswer)
{
    HDC screen = GetDC(nullptr);
    const G::GpRectF frame(0, 0, 16, 16);
    G::GpMetafile* native = nullptr;
    // The dual type writes plain EMF records beside the EMF+ ones. The call is checked fatally,
    // since the rest of the test needs the metafile.
    ASSERT_EQ(G::Ok, Flat::GdipRecordMetafile(screen, G::EmfTypeEmfPlusDual, &frame, G::MetafileFrameUnitPixel,
                                              nullptr, &native));
    ReleaseDC(nullptr, screen);
    Image metafile;
    metafile.SetHandle(native);
    // Declared after the metafile and so destroyed before it, which ends the recording while the
    // metafile still exists.
    Graphics recorder;
    ASSERT_TRUE(recorder.FromImage(metafile));
    const ByteArray abc = {'a', 'b', 'c'};
    const bool underWine = TestSupport::RunningUnderWine();
    LastStatus = Untouched;
    // On Windows the comment is taken and the call returns true; under Wine GDI+ answers
    // NotImplemented, which must come back as false and as the status.
    EXPECT_EQ(!underWine, recorder.AddMetafileComment(abc));
    EXPECT_EQ(underWine ? G::NotImplemented : G::Ok, LastStatus);
    // The empty comment is sent to the real call under Wine alone. How it is passed on is checked
    // on both platforms by the recorded calls below.
    if (underWine) {
        EXPECT_FALSE(recorder.AddMetafileComment({}));
        EXPECT_EQ(G::NotImplemented, LastStatus);
    }

    STAND_IN(comment, GdipComment);
    recorder.AddMetafileComment({});
    recorder.AddMetafileComment(abc);
    ASSERT_EQ(2u, comment.Calls().size());
    // The arguments are the context, the size and the data. The empty array goes out as a null
    // pointer, not as the address of an empty buffer.
    EXPECT_EQ(std::make_tuple(NativeOf(recorder), 0u, nullptr), comment.Calls()[0]);
    // The pointer itself is compared, so the caller's bytes have to be handed over in place and
    // not in a copy.
    EXPECT_EQ(std::make_tuple(NativeOf(recorder), 3u, abc.data()), comment.Calls()[1]);
}

// Both areas of these enumerations are rectangles of one type: the destination goes first.
TEST(GraphicsDrawing, MetafileEnumerationFromAnAreaHandsGdiplusTheDestinationBeforeTheSource)
{
    const Metafile metafile;
    Canvas canvas;
    Played played;
    // Generic, because the two flat calls have rectangles of floating-point and of integer fields.
    // Both are brought to float, which holds these small numbers exactly, and a failure prints all
    // four fields at once.
    const auto expectRect = [](float x, float y, float width, float height, const auto& rect) {
        EXPECT_EQ((std::vector<float>{x, y, width, height}),
                  (std::vector<float>{static_cast<float>(rect.X), static_cast<float>(rect.Y),
                                      static_cast<float>(rect.Width), static_cast<float>(rect.Height)}));
    };
    // The call of an enumeration from (5, 6, 7, 8) onto (1, 2, 3, 4) in points.
    const auto expectCall = [&](const auto& call) {
        // The eight arguments in the order of the flat call, the same for both forms, so one check
        // does for the two.
        const auto [graphics, image, destination, source, unit, callback, data, attributes] = call;
        expectRect(1, 2, 3, 4, destination);
        expectRect(5, 6, 7, 8, source);
        // Points and not pixels, so that a unit put in place of the one given would show.
        EXPECT_EQ(G::UnitPoint, unit);
        EXPECT_EQ(&played, data);
        // No image attributes were passed, and that must reach GDI+ as null.
        EXPECT_EQ(nullptr, attributes);
    };
    {
        // Each recording has a block of its own and ends with it, before the next begins.
        STAND_IN(enumerate, GdipEnumerateMetafileSrcRectDestRect);
        canvas.graphics.EnumerateMetafileSrcRectDestRect(metafile.image, {1, 2, 3, 4}, {5, 6, 7, 8}, G::UnitPoint,
                                                         CountRecord, &played);
        expectCall(enumerate.Only());
    }
    {
        STAND_IN(enumerate, GdipEnumerateMetafileSrcRectDestRectI);
        canvas.graphics.EnumerateMetafileSrcRectDestRectI(metafile.image, {1, 2, 3, 4}, {5, 6, 7, 8}, G::UnitPoint,
                                                          CountRecord, &played);
        expectCall(enumerate.Only());
    }
}

// Under Wine a source unit of World or Display draws as Pixel does: what reaches GDI+ is all
// there is to see of it. Left out, the unit is Pixel; a given one goes as it is.
TEST(GraphicsDrawing, ImageSourceUnitLeftOutIsPixel)
{
    Bitmap image;
    Paint(image, 4, 4, Red);
    using Row = std::function<G::Unit(Graphics&, Optional<int>)>;
    // Each row makes its call with the unit it is given, or without one, and returns the unit that
    // arrived in the flat call.
    const std::pair<const char*, Row> rows[] = {
        {"DrawImageRect", [&](Graphics& g, Optional<int> unit) {
             // The flat call for a plain destination rectangle takes no unit, so this row is
             // looked for in the one that also takes a source area.
             STAND_IN(flat, GdipDrawImageRectRect);
             g.DrawImageRect(image, 1, 2, 3, 4, unit);
             // Picked by type and not by position, which compiles just as long as a single
             // argument of the call is a G::Unit. The same line thus works for flat calls with
             // argument lists of different lengths.
             return std::get<G::Unit>(flat.Only());
         }},
        {"DrawImageRectI", [&](Graphics& g, Optional<int> unit) {
             STAND_IN(flat, GdipDrawImageRectRectI);
             g.DrawImageRectI(image, 1, 2, 3, 4, unit);
             return std::get<G::Unit>(flat.Only());
         }},
        {"DrawImagePointRect", [&](Graphics& g, Optional<int> unit) {
             STAND_IN(flat, GdipDrawImagePointRect);
             g.DrawImagePointRect(image, 1, 2, 0, 0, 3, 4, unit);
             return std::get<G::Unit>(flat.Only());
         }},
        {"DrawImagePointRectI", [&](Graphics& g, Optional<int> unit) {
             STAND_IN(flat, GdipDrawImagePointRectI);
             g.DrawImagePointRectI(image, 1, 2, 0, 0, 3, 4, unit);
             return std::get<G::Unit>(flat.Only());
         }},
        {"DrawImageRectRect", [&](Graphics& g, Optional<int> unit) {
             STAND_IN(flat, GdipDrawImageRectRect);
             g.DrawImageRectRect(image, 1, 2, 3, 4, 0, 0, 3, 4, unit);
             return std::get<G::Unit>(flat.Only());
         }},
        {"DrawImageRectRectI", [&](Graphics& g, Optional<int> unit) {
             STAND_IN(flat, GdipDrawImageRectRectI);
             g.DrawImageRectRectI(image, 1, 2, 3, 4, 0, 0, 3, 4, unit);
             return std::get<G::Unit>(flat.Only());
         }},
        {"DrawImagePointsRect", [&](Graphics& g, Optional<int> unit) {
             STAND_IN(flat, GdipDrawImagePointsRect);
             g.DrawImagePointsRect(image, 1, 2, 4, 2, 1, 6, 0, 0, 3, 4, unit);
             return std::get<G::Unit>(flat.Only());
         }},
        {"DrawImagePointsRectI", [&](Graphics& g, Optional<int> unit) {
             STAND_IN(flat, GdipDrawImagePointsRectI);
             g.DrawImagePointsRectI(image, 1, 2, 4, 2, 1, 6, 0, 0, 3, 4, unit);
             return std::get<G::Unit>(flat.Only());
         }},
    };
    // One canvas for all the rows, as no pixel is read back here.
    Canvas canvas;
    for (const auto& [name, row] : rows) {
        SCOPED_TRACE(name);
        EXPECT_EQ(G::UnitPixel, row(canvas.graphics, {}));
        // Points differ from the default, so a row that always passed Pixel would pass the check
        // above and fail this one.
        EXPECT_EQ(G::UnitPoint, row(canvas.graphics, G::UnitPoint));
    }
}

} // namespace
