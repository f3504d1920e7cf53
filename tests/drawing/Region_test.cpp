#include "drawing/Region.h"

#include "drawing/Graphics.h"
#include "drawing/Image.h"
#include "support/Rects.h"

#include <windows.h>
#include "DrawingTest.h"
#include "FlatStandIn.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace Drawing;
using namespace DrawingTest;
namespace G = Gdiplus;

namespace {

using TestSupport::ExpectRect;
// Bounds GDI+ works out for a region or a path: a hundredth of a pixel either way.
constexpr float BoundsTolerance = 0.01f;

TEST(Region, CreateIsInfiniteAndMakeEmptyEmptiesIt)
{
    Surface surface(24);
    Region region;
    ASSERT_TRUE(region.Create());
    EXPECT_TRUE(region.IsInfinite(surface.graphics));
    EXPECT_FALSE(region.IsEmpty(surface.graphics));

    // Starts from the infinite region, so emptying it has to change both answers.
    ASSERT_TRUE(region.MakeEmpty());
    EXPECT_TRUE(region.IsEmpty(surface.graphics));
    EXPECT_FALSE(region.IsInfinite(surface.graphics));

    ASSERT_TRUE(region.MakeInfinite());
    EXPECT_TRUE(region.IsInfinite(surface.graphics));
}

// The square {0, 0, 5, 5} combined with {3, 3, 10, 10} by each combining operation: the mode
// left out intersects ({3, 3, 2, 2}), a given 0 replaces ({3, 3, 10, 10}), 2 unites.
TEST(Region, CombineModeLeftOutIntersects)
{
    Surface surface(24);
    Region other;
    // The same rectangle is prepared as a region and as a path, so that the four operations can
    // share one set of expected bounds.
    other.CreateFromRect(RectF{3, 3, 10, 10});
    GraphicsPath otherPath;
    otherPath.Create();
    otherPath.AddRectangle(3, 3, 10, 10);
    using Combine = std::function<bool(Region&, const Optional<int>&)>;
    const struct {
        const char* name;
        Combine combine;
    } operations[] = {
        {"CombineRect", [](Region& r, const Optional<int>& mode) { return r.CombineRect(RectF{3, 3, 10, 10}, mode); }},
        {"CombineRectI", [](Region& r, const Optional<int>& mode) { return r.CombineRectI(Rect{3, 3, 10, 10}, mode); }},
        {"CombineRegion", [&](Region& r, const Optional<int>& mode) { return r.CombineRegion(other, mode); }},
        {"CombinePath", [&](Region& r, const Optional<int>& mode) { return r.CombinePath(otherPath, mode); }},
    };
    const struct {
        const char* name;
        // Optional keeps a mode left out apart from a given 0; they lead to different areas.
        Optional<int> mode;
        // The squares span 0 to 5 and 3 to 13 on both axes. Intersecting gives 3 to 5, a width of
        // 2; uniting gives 0 to 13.
        RectF bounds;
        bool cornerInside; // (1, 1), in the first square only
    } modes[] = {
        {"left out", {}, {3, 3, 2, 2}, false},
        {"0", G::CombineModeReplace, {3, 3, 10, 10}, false},
        {"2", G::CombineModeUnion, {0, 0, 13, 13}, true},
    };
    for (const auto& operation : operations) {
        for (const auto& mode : modes) {
            SCOPED_TRACE(std::string(operation.name) + ", mode " + mode.name);
            // Combining changes the region in place, so each of the twelve pairs starts from a new
            // one.
            Region region;
            region.CreateFromRect(RectF{0, 0, 5, 5});
            ASSERT_TRUE(operation.combine(region, mode.mode));
            ExpectRect(mode.bounds, region.GetBounds(surface.graphics), BoundsTolerance);
            // Bounds alone do not show what lies within them; this corner belongs to the result
            // only when the first square is kept.
            EXPECT_EQ(mode.cornerInside, region.IsVisiblePoint(PointF{1, 1}));
        }
    }
}

TEST(Region, ExcludedAreaIsLeftUnpainted)
{
    Surface surface(24);
    Region region;
    region.CreateFromRectI(Rect{0, 0, 20, 20});
    // Cuts 5 to 15 out of a square of 20, leaving a frame 5 wide.
    ASSERT_TRUE(region.CombineRectI(Rect{5, 5, 10, 10}, G::CombineModeExclude));

    auto* graphics = static_cast<G::GpGraphics*>(surface.graphics.GetHandle());
    // White goes on first, so that a pixel the fill skips is recognised by its colour.
    Flat::GdipGraphicsClear(graphics, 0xFFFFFFFF);
    G::GpSolidFill* red = nullptr;
    Flat::GdipCreateSolidFill(0xFFFF0000, &red);
    EXPECT_EQ(G::Ok, Flat::GdipFillRegion(graphics, red, static_cast<G::GpRegion*>(region.GetHandle())));
    Flat::GdipDeleteBrush(red);
    // Drawing may still be pending; the synchronous flush completes it before the pixels are read
    // from the bitmap.
    Flat::GdipFlush(graphics, G::FlushIntentionSync);

    const auto pixel = [&](int x, int y) {
        G::ARGB colour = 0;
        Flat::GdipBitmapGetPixel(static_cast<G::GpBitmap*>(surface.bitmap.GetHandle()), x, y, &colour);
        return colour;
    };
    // The first point is on the frame, the second in the hole, and the third outside the region
    // but still on the 24-pixel surface.
    EXPECT_EQ(0xFFFF0000, pixel(2, 2));
    EXPECT_EQ(0xFFFFFFFF, pixel(10, 10));
    EXPECT_EQ(0xFFFFFFFF, pixel(22, 22));
}

TEST(Region, CreationsGiveTheirArea)
{
    Surface surface(24);
    GraphicsPath ellipse;
    ellipse.Create();
    ellipse.AddEllipse(2, 3, 10, 6);
    // GDI takes the corners and not a size: from (1, 2) to (11, 12) is an area 10 by 10.
    HRGN gdiRegion = CreateRectRgn(1, 2, 11, 12);
    const struct {
        const char* name;
        std::function<bool(Region&)> create;
        RectF bounds;
        // Set for each case because the curved region needs a whole pixel of leeway, while the
        // rectangles do not.
        float tolerance;
    } cases[] = {
        {"CreateFromRect", [](Region& r) { return r.CreateFromRect(RectF{1, 2, 3, 4}); }, {1, 2, 3, 4}, 0.01f},
        {"CreateFromRectI", [](Region& r) { return r.CreateFromRectI(Rect{1, 2, 3, 4}); }, {1, 2, 3, 4}, 0.01f},
        // Wine measures a curved region on whole pixels.
        {"CreateFromPath", [&](Region& r) { return r.CreateFromPath(ellipse); }, {2, 3, 10, 6}, 1.0f},
        {"CreateFromHrgn", [&](Region& r) { return r.CreateFromHrgn(gdiRegion); }, {1, 2, 10, 10}, 0.01f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Region region;
        ASSERT_TRUE(c.create(region));
        // A new region is infinite until given an area, so this catches a creation that reports
        // success but leaves it so.
        EXPECT_FALSE(region.IsInfinite(surface.graphics));
        ExpectRect(c.bounds, region.GetBounds(surface.graphics), c.tolerance);
    }
    // GDI+ copied it: still ours.
    EXPECT_NE(0, DeleteObject(gdiRegion));
}

TEST(Region, IntegerBoundsAndTheGdiRegionCoverTheArea)
{
    Surface surface(24);
    Region region;
    region.CreateFromRectI(Rect{3, 4, 5, 6});
    ExpectRect(Rect{3, 4, 5, 6}, region.GetBoundsI(surface.graphics));

    HRGN gdiRegion = region.GetHrgn(surface.graphics);
    ASSERT_NE(nullptr, gdiRegion);
    RECT box = {};
    // SIMPLEREGION means a single rectangle. The box holds edges: right is 3 + 5 = 8 and bottom is
    // 4 + 6 = 10.
    EXPECT_EQ(SIMPLEREGION, GetRgnBox(gdiRegion, &box));
    EXPECT_EQ(3, box.left);
    EXPECT_EQ(4, box.top);
    EXPECT_EQ(8, box.right);
    EXPECT_EQ(10, box.bottom);
    // The GDI region handed out belongs to the caller, who has to delete it.
    DeleteObject(gdiRegion);

    // The infinite region has no GDI region.
    Region infinite;
    infinite.Create();
    // Null is a proper answer here, and only the Ok in LastStatus tells it from a refused call.
    EXPECT_EQ(nullptr, infinite.GetHrgn(surface.graphics));
    EXPECT_EQ(G::Ok, LastStatus);
}

TEST(Region, TranslationsAndTransformsMoveTheArea)
{
    Surface surface(24);
    Matrix scaled;
    // Doubles both axes and then shifts x by 1: the square from 0 to 4 comes to x 1 to 9 and y 0
    // to 8.
    scaled.CreateFromElements(2, 0, 0, 2, 1, 0);
    const struct {
        const char* name;
        std::function<bool(Region&)> move;
        RectF bounds;
    } cases[] = {
        {"Translate", [](Region& r) { return r.Translate(1, 2); }, {1, 2, 4, 4}},
        {"TranslateI", [](Region& r) { return r.TranslateI(-1, 3); }, {-1, 3, 4, 4}},
        {"Transform", [&](Region& r) { return r.Transform(scaled); }, {1, 0, 8, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Region region;
        // Each move starts again from the same square at the origin, so the expected bounds do not
        // add up from case to case.
        region.CreateFromRect(RectF{0, 0, 4, 4});
        ASSERT_TRUE(c.move(region));
        ExpectRect(c.bounds, region.GetBounds(surface.graphics), BoundsTolerance);
    }
}

// The region {2, 3, 20, 6} is wide and low, and the points and rectangles lie where swapping
// any two of their values changes the answer.
TEST(Region, HitTestsWithAndWithoutAGraphics)
{
    Surface surface(32);
    Region region;
    region.CreateFromRectI(Rect{2, 3, 20, 6});
    // The region covers x from 2 up to 22 and y from 3 up to 9. Its top left corner (2, 3) counts
    // as inside, while x = 22 on the right edge does not.
    const struct {
        PointF point;
        bool inside;
    } points[] = {{{15, 5}, true}, {{5, 15}, false}, {{2, 3}, true}, {{22, 5}, false}};
    for (const auto& c : points) {
        SCOPED_TRACE(std::to_string(c.point.X) + ", " + std::to_string(c.point.Y));
        // The coordinates are whole numbers, so the casts lose nothing and both variants are asked
        // about the same point.
        const Point pointI = {static_cast<int>(c.point.X), static_cast<int>(c.point.Y)};
        EXPECT_EQ(c.inside, region.IsVisiblePoint(c.point));
        EXPECT_EQ(c.inside, region.IsVisiblePoint(c.point, &surface.graphics));
        EXPECT_EQ(c.inside, region.IsVisiblePointI(pointI));
        EXPECT_EQ(c.inside, region.IsVisiblePointI(pointI, &surface.graphics));
    }
    // The first overlaps only in column 21, and the second ends at y = 1, above the region. With
    // its width and height swapped, the second would reach down to y = 12 and touch. The third
    // lies wholly inside, and the fourth begins to the right of x = 22.
    const struct {
        Rect rect;
        bool touches;
    } rects[] = {{{21, 4, 25, 24}, true}, {{7, -2, 14, 3}, false}, {{4, 5, 2, 1}, true}, {{23, 0, 4, 2}, false}};
    for (const auto& c : rects) {
        SCOPED_TRACE(std::to_string(c.rect.X) + ", " + std::to_string(c.rect.Y) + ", " + std::to_string(c.rect.Width) +
                     ", " + std::to_string(c.rect.Height));
        const RectF rectF = {static_cast<float>(c.rect.X), static_cast<float>(c.rect.Y),
                             static_cast<float>(c.rect.Width), static_cast<float>(c.rect.Height)};
        EXPECT_EQ(c.touches, region.IsVisibleRect(rectF));
        EXPECT_EQ(c.touches, region.IsVisibleRect(rectF, &surface.graphics));
        EXPECT_EQ(c.touches, region.IsVisibleRectI(c.rect));
        EXPECT_EQ(c.touches, region.IsVisibleRectI(c.rect, &surface.graphics));
    }
}

// The graphics of a hit test matters where GDI+ maps the region to the device, which GDI+
// under Wine never does; what GDI+ is handed is what there is to see: the graphics given, or
// none.
template<std::size_t GraphicsAt, class Calls>
void ExpectNoGraphicsThenTheGraphics(const Calls& calls, G::GpGraphics* graphics)
{
    // Expects exactly two calls, the one without a graphics first. ASSERT leaves only this helper
    // when the count is wrong, which keeps the indexing below in range while the caller goes on
    // with its next block.
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ(nullptr, std::get<GraphicsAt>(calls[0]));
    EXPECT_EQ(graphics, std::get<GraphicsAt>(calls[1]));
}

TEST(Region, HitTestsHandGdiplusTheGraphicsGivenOrNone)
{
    Surface surface(8);
    // The recorded argument is a native pointer, so the comparison needs the native graphics and
    // not the wrapper.
    G::GpGraphics* const graphics = NativeOf(surface.graphics);
    Region region;
    region.CreateFromRectI(Rect{0, 0, 4, 4});
    {
        STAND_IN(point, GdipIsVisibleRegionPoint);
        region.IsVisiblePoint(PointF{1, 2});
        region.IsVisiblePoint(PointF{1, 2}, &surface.graphics);
        // The template argument is the graphics' place among the flat function's parameters: 3
        // after region, x and y, and 5 for rectangles, which add width and height.
        ExpectNoGraphicsThenTheGraphics<3>(point.Calls(), graphics);
    }
    {
        STAND_IN(point, GdipIsVisibleRegionPointI);
        region.IsVisiblePointI(Point{1, 2});
        region.IsVisiblePointI(Point{1, 2}, &surface.graphics);
        ExpectNoGraphicsThenTheGraphics<3>(point.Calls(), graphics);
    }
    {
        STAND_IN(rect, GdipIsVisibleRegionRect);
        region.IsVisibleRect(RectF{1, 2, 3, 4});
        region.IsVisibleRect(RectF{1, 2, 3, 4}, &surface.graphics);
        ExpectNoGraphicsThenTheGraphics<5>(rect.Calls(), graphics);
    }
    {
        STAND_IN(rect, GdipIsVisibleRegionRectI);
        region.IsVisibleRectI(Rect{1, 2, 3, 4});
        region.IsVisibleRectI(Rect{1, 2, 3, 4}, &surface.graphics);
        ExpectNoGraphicsThenTheGraphics<5>(rect.Calls(), graphics);
    }
}

TEST(Region, ScansOfARectangleAreThatRectangle)
{
    Matrix identity;
    identity.Create();
    Region region;
    region.CreateFromRectI(Rect{0, 0, 10, 10});
    EXPECT_EQ(1, region.GetRegionScansCount(identity));

    // Starts with three stale rectangles, so the result is right only if the vector shrinks to the
    // number of scans.
    std::vector<RectF> rects(3, RectF{9, 9, 9, 9});
    EXPECT_EQ(1, region.GetRegionScans(identity, rects));
    EXPECT_EQ(G::Ok, LastStatus);
    // Stops the test here if the count is wrong, before rects[0] is read.
    ASSERT_EQ(1u, rects.size());
    ExpectRect(RectF{0, 0, 10, 10}, rects[0], BoundsTolerance);

    std::vector<Rect> rectsI;
    EXPECT_EQ(1, region.GetRegionScansI(identity, rectsI));
    ASSERT_EQ(1u, rectsI.size());
    ExpectRect(Rect{0, 0, 10, 10}, rectsI[0]);
}

TEST(Region, ScansFollowTheMatrixAndSplitIntoBands)
{
    Matrix doubled;
    // Doubles the coordinates without shifting them.
    doubled.CreateFromElements(2, 0, 0, 2, 0, 0);
    Region region;
    region.CreateFromRectI(Rect{0, 0, 4, 4});
    // The union is not a rectangle: x runs from 0 to 4 in rows 0 to 4, and from 2 to 6 in rows 4
    // to 6. That makes two bands, which doubled are {0, 0, 8, 8} and {4, 8, 8, 4}.
    region.CombineRectI(Rect{2, 4, 4, 2}, G::CombineModeUnion);
    std::vector<Rect> rects;
    ASSERT_EQ(2, region.GetRegionScansI(doubled, rects));
    ExpectRect(Rect{0, 0, 8, 8}, rects[0]);
    ExpectRect(Rect{4, 8, 8, 4}, rects[1]);
}

TEST(Region, ScansOfNoRegionLeaveTheRectanglesAlone)
{
    Matrix identity;
    identity.Create();
    Region empty;
    // Recognisable values, to show that a refused query neither resizes the vector nor writes to
    // it.
    std::vector<RectF> rects(2, RectF{9, 9, 9, 9});
    LastStatus = Untouched;
    EXPECT_EQ(0, empty.GetRegionScans(identity, rects));
    EXPECT_EQ(G::InvalidParameter, LastStatus);
    ASSERT_EQ(2u, rects.size());
    EXPECT_EQ(9.0f, rects[1].Width);
}

TEST(Region, DataMakesAnEqualRegionAgain)
{
    Surface surface(24);
    Region region;
    region.CreateFromRectI(Rect{1, 2, 30, 40});
    // The overlap, x 20 to 31 and y 20 to 42, drops out, so the data must describe more than one
    // plain rectangle.
    region.CombineRectI(Rect{20, 20, 30, 30}, G::CombineModeXor);
    const int size = region.GetDataSize();
    ASSERT_GT(size, 0);

    // Starts at -1, a count no successful read reports, so the check below needs GetData to store
    // one.
    int filled = -1;
    const ByteArray data = region.GetData(size, &filled);
    EXPECT_EQ(G::Ok, LastStatus);
    ASSERT_EQ(static_cast<std::size_t>(size), data.size());
    EXPECT_EQ(size, filled);

    Region copy;
    ASSERT_TRUE(copy.CreateFromData(data, size));
    // Compares the areas themselves; the two wrappers hold separate native regions.
    EXPECT_TRUE(copy.Equals(region, surface.graphics));

    // A size beyond the data is held to the data's own length; a size short of it is what
    // GDI+ reads, and one short of the data's 16-byte header is refused. (A size that cuts
    // into the region's elements crashes GDI+ under Wine, as it unwinds what it has read.)
    Region beyond;
    ASSERT_TRUE(beyond.CreateFromData(data, size + 100));
    EXPECT_TRUE(beyond.Equals(region, surface.graphics));
    for (const int shorter : {8, 0}) {
        SCOPED_TRACE(shorter);
        Region cut;
        EXPECT_FALSE(cut.CreateFromData(data, shorter));
        EXPECT_NE(G::Ok, LastStatus);
        // A refused creation leaves the wrapper without a handle.
        EXPECT_EQ(nullptr, cut.GetHandle());
    }
}

TEST(Region, DataIntoNoBufferIsEmpty)
{
    Region region;
    region.CreateFromRectI(Rect{0, 0, 5, 5});
    // Neither size gives a buffer, yet GDI+ is still asked and its refusal ends up in LastStatus.
    for (const int size : {0, -8}) {
        SCOPED_TRACE(size);
        LastStatus = Untouched;
        EXPECT_TRUE(region.GetData(size).empty());
        EXPECT_EQ(G::InvalidParameter, LastStatus);
    }
    // Too small a buffer is handed back unfilled.
    const ByteArray small = region.GetData(4);
    EXPECT_EQ(4u, small.size());
    EXPECT_NE(G::Ok, LastStatus);
}

TEST(Region, CloneIsAnIndependentCopy)
{
    Surface surface(24);
    Region source;
    source.CreateFromRectI(Rect{0, 0, 5, 5});
    Region clone;
    ASSERT_TRUE(source.Clone(clone));
    EXPECT_NE(source.GetHandle(), clone.GetHandle());
    EXPECT_TRUE(clone.Equals(source, surface.graphics));
    // Moving the clone by one pixel must make the two unequal, which it would not if they shared a
    // native region.
    clone.TranslateI(1, 0);
    EXPECT_FALSE(clone.Equals(source, surface.graphics));

    Region empty;
    // Remembered beforehand, because the failed Clone leaves the target with a null handle. That
    // the old region can then be deleted with Ok shows that Clone had not deleted it, so this test
    // has to.
    auto* former = static_cast<G::GpRegion*>(clone.GetHandle());
    EXPECT_FALSE(empty.Clone(clone));
    EXPECT_EQ(nullptr, clone.GetHandle());
    EXPECT_EQ(G::Ok, Flat::GdipDeleteRegion(former));
}

// Each getter and query hands GDI+ the region and leaves GDI+'s answer in LastStatus. Without a
// native region it still asks, GDI+ refuses the null handle, and the answer is zero: false, a
// rectangle of zeros, no GDI region, no rectangles; a buffer asked for comes back all zeros.
TEST(Region, EveryGetterAsksGdiplusAndAnswersZeroWithoutARegion)
{
    Surface surface(24);
    Matrix identity;
    identity.Create();
    Region other;
    other.CreateFromRectI(Rect{0, 0, 4, 4});
    // Generic so that it takes both the float and the integer rectangle.
    const auto zeroRect = [](const auto& r) { return r.X == 0 && r.Y == 0 && r.Width == 0 && r.Height == 0; };
    // Each answers whether what it got is zero.
    using Getter = std::function<bool(Region&)>;
    const std::pair<const char*, Getter> getters[] = {
        {"GetBounds", [&](Region& r) { return zeroRect(r.GetBounds(surface.graphics)); }},
        {"GetBoundsI", [&](Region& r) { return zeroRect(r.GetBoundsI(surface.graphics)); }},
        {"GetDataSize", [](Region& r) { return r.GetDataSize() == 0; }},
        {"GetData", [](Region& r) {
             // 256 bytes is more than one rectangle's data takes, so the same call succeeds in the
             // second half of the test.
             const ByteArray data = r.GetData(256);
             return data == ByteArray(256, 0);
         }},
        {"GetHrgn", [&](Region& r) {
             HRGN gdiRegion = r.GetHrgn(surface.graphics);
             // Needed for the second half, where a real region gives a real GDI region that has to
             // be deleted.
             if (gdiRegion) DeleteObject(gdiRegion);
             return gdiRegion == nullptr;
         }},
        {"IsEmpty", [&](Region& r) { return !r.IsEmpty(surface.graphics); }},
        {"IsInfinite", [&](Region& r) { return !r.IsInfinite(surface.graphics); }},
        {"Equals", [&](Region& r) { return !r.Equals(other, surface.graphics); }},
        {"IsVisiblePoint", [](Region& r) { return !r.IsVisiblePoint(PointF{1, 1}); }},
        {"IsVisiblePointI", [](Region& r) { return !r.IsVisiblePointI(Point{1, 1}); }},
        {"IsVisibleRect", [](Region& r) { return !r.IsVisibleRect(RectF{1, 1, 2, 2}); }},
        {"IsVisibleRectI", [](Region& r) { return !r.IsVisibleRectI(Rect{1, 1, 2, 2}); }},
        {"GetRegionScansCount", [&](Region& r) { return r.GetRegionScansCount(identity) == 0; }},
        {"GetRegionScans", [&](Region& r) {
             std::vector<RectF> rects;
             return r.GetRegionScans(identity, rects) == 0 && rects.empty();
         }},
        {"GetRegionScansI", [&](Region& r) {
             std::vector<Rect> rects;
             return r.GetRegionScansI(identity, rects) == 0 && rects.empty();
         }},
    };
    for (const auto& [name, get] : getters) {
        SCOPED_TRACE(name);
        Region empty;
        // Reset for each getter, so that the status left by the one before cannot pass for its
        // own.
        LastStatus = Untouched;
        EXPECT_TRUE(get(empty));
        EXPECT_EQ(G::InvalidParameter, LastStatus);

        // With a native region only the status counts. The lambda's answer is ignored, since a
        // real region often gives something other than zero.
        Region region;
        region.CreateFromRectI(Rect{0, 0, 4, 4});
        // Creating the region may have left an Ok of its own; after this, an Ok can only come from
        // the getter.
        LastStatus = Untouched;
        get(region);
        EXPECT_EQ(G::Ok, LastStatus);
    }
}

TEST(Region, DeleteOfAnEmptyRegionMakesNoCall)
{
    Region empty;
    // If Delete handed GDI+ the null handle, the refusal would replace this marker.
    LastStatus = Untouched;
    EXPECT_FALSE(empty.Delete());
    EXPECT_EQ(Untouched, LastStatus);

    Region region;
    region.Create();
    EXPECT_TRUE(region.Delete());
    EXPECT_EQ(nullptr, region.GetHandle());
}

// GDI+ is handed the buffer size as it was given, and reads the data for as many bytes as the
// size says, never more than the data holds.
TEST(Region, DataSizesReachGdiplusAsGivenAndNoFurtherThanTheData)
{
    const ByteArray data(40, 0);
    {
        STAND_IN(create, GdipCreateRegionRgnData);
        Region region;
        // Of 40 bytes, a size of 20 goes through unchanged, while 140 is cut to 40.
        region.CreateFromData(data, 20);
        region.CreateFromData(data, 140);
        ASSERT_EQ(2u, create.Calls().size());
        // GDI+ gets the caller's own buffer and not a copy of it.
        EXPECT_EQ(data.data(), std::get<0>(create.Calls()[0]));
        EXPECT_EQ(20, std::get<1>(create.Calls()[0]));
        EXPECT_EQ(40, std::get<1>(create.Calls()[1]));
    }
    // Stays in place to the end of the test, so neither GetData below reaches the real function.
    STAND_IN(read, GdipGetRegionData);
    Region region;
    region.CreateFromRectI(Rect{0, 0, 5, 5});
    region.GetData(-8);
    region.GetData(12);
    ASSERT_EQ(2u, read.Calls().size());
    EXPECT_EQ(nullptr, std::get<1>(read.Calls()[0]));
    // The negative size is passed on as it is: as an unsigned number -8 becomes 4294967288, and a
    // null buffer goes with it.
    EXPECT_EQ(static_cast<UINT>(-8), std::get<2>(read.Calls()[0]));
    EXPECT_NE(nullptr, std::get<1>(read.Calls()[1]));
    EXPECT_EQ(12u, std::get<2>(read.Calls()[1]));
}

TEST(Region, DetachedRegionOutlivesItsAdopter)
{
    Surface surface(24);
    Region owner;
    owner.Create();
    {
        Region adopter;
        // Both wrappers now hold the same native region, so what the adopter does to it shows
        // through the owner.
        adopter.SetHandle(owner.GetHandle());
        adopter.MakeEmpty();
        // Has to happen before the scope ends: the adopter then goes away holding nothing, and the
        // owner's handle stays valid.
        adopter.SetHandle(nullptr);
    }
    // The owner began infinite, so an empty answer shows the adopter's change, and the Ok below
    // shows that the region is still alive.
    EXPECT_TRUE(owner.IsEmpty(surface.graphics));
    EXPECT_EQ(G::Ok, LastStatus);
}

} // namespace
