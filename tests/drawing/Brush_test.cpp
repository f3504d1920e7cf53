// The brushes, checked by filling a small bitmap through the flat API and reading its pixels.
#include "drawing/Brush.h"

#include "support/Pixels.h"
#include "support/Wine.h"

#include "DrawingTest.h"
#include "FlatStandIn.h"
#include "TransformChecks.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace Drawing;
using namespace DrawingTest;
namespace G = Gdiplus;

namespace {

// A transparent 32bpp ARGB bitmap, made, filled and read through the flat API alone.
class Canvas {
public:
    // Unless SetPixel is called, the canvas stays transparent until Fill, so whatever a test reads
    // after Fill comes from the brush under test.
    Canvas(int width, int height) : width_(width), height_(height)
    {
        // With no pixel memory passed in, GDI+ allocates the pixels itself and the stride of 0 has
        // no meaning. The canvas owns the bitmap until its destructor disposes of it, and the
        // helpers below take the canvas by reference.
        Flat::GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr, &bitmap_);
    }
    ~Canvas() { Flat::GdipDisposeImage(bitmap_); }

    // Covers the whole canvas through a drawing context made for this one call. No transform is
    // set on it, so brush coordinates are canvas pixels: a gradient point at 16 lies just past the
    // right edge of a 16-pixel canvas. Callers assert the status before they trust the pixels.
    G::GpStatus Fill(const Brush& brush)
    {
        G::GpGraphics* graphics = nullptr;
        Flat::GdipGetImageGraphicsContext(bitmap_, &graphics);
        // The status is kept before the context is deleted, so the caller gets the answer of the
        // fill itself and the context is released on failure too.
        const G::GpStatus status = Flat::GdipFillRectangleI(graphics, static_cast<G::GpBrush*>(brush.GetHandle()),
                                                            0, 0, width_, height_);
        Flat::GdipDeleteGraphics(graphics);
        return status;
    }
    G::ARGB Pixel(int x, int y) const
    {
        // Set beforehand, so that a refused read does not answer an uninitialised value.
        G::ARGB colour = 0;
        Flat::GdipBitmapGetPixel(bitmap_, x, y, &colour);
        return colour;
    }
    void SetPixel(int x, int y, G::ARGB colour) { Flat::GdipBitmapSetPixel(bitmap_, x, y, colour); }
    G::GpBitmap* Native() const { return bitmap_; }

private:
    int width_;
    int height_;
    G::GpBitmap* bitmap_ = nullptr;
};

using TestSupport::Channel;

// A 2x2 picture as a Bitmap object: red, green on the top row, blue, white below.
void MakeQuad(Bitmap& bitmap)
{
    // A failed ASSERT leaves this helper alone, and the calling test carries on with an empty
    // picture. ASSERT also needs a function that returns void, so the picture comes back through
    // the parameter.
    ASSERT_TRUE(bitmap.Create(2, 2));
    // Four different colours, so that a swapped axis or a mirrored tile changes at least one pixel
    // that a test compares.
    bitmap.SetPixel(0, 0, Red);
    bitmap.SetPixel(1, 0, Green);
    bitmap.SetPixel(0, 1, Blue);
    bitmap.SetPixel(1, 1, White);
}


// A native solid brush that no object released: it still answers its colour; released here.
void ExpectAliveThenRelease(G::GpSolidFill* native, G::ARGB colour)
{
    // Starts at 0, so that a call that writes nothing also fails the colour comparison for the
    // colours passed here.
    G::ARGB answered = 0;
    EXPECT_EQ(G::Ok, Flat::GdipGetSolidFillColor(native, &answered));
    EXPECT_EQ(colour, answered);
    // This ends the native brush's life: the caller must neither release it again nor leave it
    // held by an object that would.
    Flat::GdipDeleteBrush(native);
}

TEST(Brush, EachBrushAnswersItsType)
{
    LinearGradientBrush gradient;
    ASSERT_TRUE(gradient.Create(PointF{0, 0}, PointF{10, 0}, Red, Blue));
    SolidBrush solid;
    ASSERT_TRUE(solid.Create(Red));
    Bitmap picture;
    MakeQuad(picture);
    TextureBrush texture;
    ASSERT_TRUE(texture.Create(picture));

    EXPECT_EQ(G::BrushTypeLinearGradient, gradient.GetType());
    EXPECT_EQ(G::BrushTypeSolidColor, solid.GetType());
    EXPECT_EQ(G::BrushTypeTextureFill, texture.GetType());
}

TEST(Brush, SolidBrushFillsItsColourAndKeepsItsAlpha)
{
    // The colour is given at half alpha first, because a creation that forced the brush opaque
    // would pass with an opaque colour.
    SolidBrush brush;
    ASSERT_TRUE(brush.Create(0x80FF0000));
    EXPECT_EQ(0x80FF0000u, brush.GetColor());
    // Changes the brush in place. The fill below must therefore paint the second colour, which
    // shows that the setter reached the native brush that GDI+ draws with.
    ASSERT_TRUE(brush.SetColor(Blue));
    EXPECT_EQ(Blue, brush.GetColor());

    Canvas canvas(4, 4);
    ASSERT_EQ(G::Ok, canvas.Fill(brush));
    EXPECT_EQ(Blue, canvas.Pixel(0, 0));
    EXPECT_EQ(Blue, canvas.Pixel(3, 3));
}

// The skin engine's use: a native brush made elsewhere is adopted, used, and let go before
// the object is deleted, which then makes no call and leaves the native brush alive.
TEST(Brush, AdoptedBrushReachesEveryLevelAndSurvivesBeingDetached)
{
    G::GpSolidFill* native = nullptr;
    ASSERT_EQ(G::Ok, Flat::GdipCreateSolidFill(Green, &native));
    {
        SolidBrush brush;
        // From here the object and the test hold the same native brush, so one of them has to let
        // go before the object's scope ends.
        brush.SetHandle(native);
        EXPECT_EQ(G::BrushTypeSolidColor, brush.GetType());
        EXPECT_EQ(Green, brush.GetColor());
        // Clearing the handle detaches the brush without releasing it. Without this line the
        // Delete below would have a native brush to release, and the check after the scope would
        // ask a dead one.
        brush.SetHandle(nullptr);
        // A marker value: a GDI+ call that reported its status would overwrite it, so finding it
        // unchanged after Delete shows that no call was made.
        LastStatus = Untouched;
        EXPECT_FALSE(brush.Delete());
        EXPECT_EQ(Untouched, LastStatus);
        // Reading the colour of an empty brush does go to GDI+, unlike Delete: it answers 0 and
        // leaves the refusal in LastStatus.
        EXPECT_EQ(0u, brush.GetColor());
        EXPECT_EQ(G::InvalidParameter, LastStatus);
    }
    // Asked after the closing brace, so that the end of the object's life is covered as well as
    // the explicit Delete.
    ExpectAliveThenRelease(native, Green);
}

TEST(Brush, DeleteReleasesOnceAndThenMakesNoCall)
{
    SolidBrush brush;
    brush.Create(Red);
    EXPECT_TRUE(brush.Delete());
    // The handle has to be cleared along with the release, since the second Delete below relies on
    // it to know that nothing is left to free.
    EXPECT_EQ(nullptr, brush.GetHandle());
    LastStatus = Untouched;
    EXPECT_FALSE(brush.Delete());
    EXPECT_EQ(Untouched, LastStatus);
}

TEST(Brush, SecondCreationHoldsTheNewBrushAndLeavesTheFormerAlive)
{
    SolidBrush brush;
    brush.Create(Red);
    // Saved before the second creation, because afterwards the object refers to the new brush
    // alone and the former could not be reached to be checked and released.
    auto* former = static_cast<G::GpSolidFill*>(brush.GetHandle());
    ASSERT_TRUE(brush.Create(Blue));
    // The former brush is still alive here, so GDI+ cannot have given its address to the new one
    // and the comparison is meaningful.
    EXPECT_NE(static_cast<void*>(former), brush.GetHandle());
    EXPECT_EQ(Blue, brush.GetColor());
    // The object no longer knows the former brush, so its release falls to the test.
    ExpectAliveThenRelease(former, Red);
}

TEST(Brush, CloneOfAGradientIsABrushOfItsOwn)
{
    LinearGradientBrush source;
    source.Create(PointF{0, 0}, PointF{4, 0}, Red, Blue);
    G::ARGB first = 0, second = 0;
    {
        LinearGradientBrush clone;
        ASSERT_TRUE(source.Clone(clone));
        EXPECT_NE(source.GetHandle(), clone.GetHandle());
        EXPECT_EQ(G::BrushTypeLinearGradient, clone.GetType());
        ASSERT_TRUE(clone.GetLineColors(first, second));
        EXPECT_EQ(Red, first);
        EXPECT_EQ(Blue, second);
        // The clone is released first and the source read afterwards. If the two shared one native
        // brush, the source would have lost its own by then.
        EXPECT_TRUE(clone.Delete());
    }
    EXPECT_TRUE(source.GetLineColors(first, second));
    EXPECT_EQ(Red, first);
}

TEST(Brush, OperationsOnAnEmptyBrushStillAskGdiplusAndAnswerZero)
{
    LinearGradientBrush empty;
    // Both outputs start from the marker, so the zeros expected below must have been written
    // during the failed call and are not left over from here.
    G::ARGB first = Untouched, second = Untouched;
    LastStatus = Untouched;
    EXPECT_FALSE(empty.GetLineColors(first, second));
    EXPECT_EQ(G::InvalidParameter, LastStatus);
    EXPECT_EQ(0u, first);
    EXPECT_EQ(0u, second);

    LastStatus = Untouched;
    // WrapModeTile is 0 in GDI+, so this answer looks the same as that of a real tiling brush.
    // LastStatus is what tells the failure apart.
    EXPECT_EQ(G::WrapModeTile, empty.GetWrapMode());
    EXPECT_EQ(G::InvalidParameter, LastStatus);

    TextureBrush texture;
    Bitmap noPicture;
    EXPECT_FALSE(texture.Create(noPicture));
    // The picture is empty, so GDI+ gets no image to copy. The refused creation must leave the
    // brush empty too, without a half-made handle.
    EXPECT_EQ(G::InvalidParameter, LastStatus);
    EXPECT_EQ(nullptr, texture.GetHandle());
}

using Pixel = std::array<int, 2>;

// Nearly pure red or nearly pure blue, as the ends of a red-to-blue gradient paint.
void ExpectRedAt(const Canvas& canvas, const Pixel& at)
{
    // In an ARGB value red starts at bit 16 and blue at bit 0. The limits leave room for the
    // slope: one pixel into a 16-pixel gradient, blue has risen to about 255 / 16 = 16 and red has
    // dropped to about 239, well inside 55 and 200.
    const G::ARGB pixel = canvas.Pixel(at[0], at[1]);
    EXPECT_GT(Channel(pixel, 16), 200) << "red at " << at[0] << ", " << at[1];
    EXPECT_LT(Channel(pixel, 0), 55) << "red at " << at[0] << ", " << at[1];
}
void ExpectBlueAt(const Canvas& canvas, const Pixel& at)
{
    const G::ARGB pixel = canvas.Pixel(at[0], at[1]);
    EXPECT_GT(Channel(pixel, 0), 200) << "blue at " << at[0] << ", " << at[1];
    EXPECT_LT(Channel(pixel, 16), 55) << "blue at " << at[0] << ", " << at[1];
}

// Every creation makes a tiling gradient from its first colour, at its first point or the
// rectangle's start, to its second, across a 16x16 square (whose edge pixels the tiling may
// already wrap round).
TEST(Brush, EveryGradientCreationTilesFromItsFirstColourToItsSecond)
{
    using Creation = std::function<bool(LinearGradientBrush&)>;
    // Each row pairs a creation with the pixels that must come out red and blue. They lie one
    // pixel or more inside the edges: a horizontal gradient has red at (1, 8) and blue at (14, 8),
    // and the one from right to left has them exchanged.
    const struct {
        const char* name;
        Creation create;
        Pixel redAt, blueAt;
    } creations[] = {
        {"Create", [](LinearGradientBrush& b) { return b.Create(PointF{0, 0}, PointF{16, 0}, Red, Blue); }, {1, 8},
         {14, 8}},
        {"Create, from right to left",
         [](LinearGradientBrush& b) { return b.Create(PointF{16, 0}, PointF{0, 0}, Red, Blue); }, {14, 8}, {1, 8}},
        {"CreateI, upwards", [](LinearGradientBrush& b) { return b.CreateI(Point{0, 16}, Point{0, 0}, Red, Blue); },
         {8, 14}, {8, 1}},
        {"CreateFromRect", [](LinearGradientBrush& b) { return b.CreateFromRect(RectF{0, 0, 16, 16}, Red, Blue); },
         {1, 8}, {14, 8}},
        {"CreateFromRectI", [](LinearGradientBrush& b) { return b.CreateFromRectI(Rect{0, 0, 16, 16}, Red, Blue, 1); },
         {8, 1}, {8, 14}},
        {"CreateFromRectWithAngle",
         [](LinearGradientBrush& b) { return b.CreateFromRectWithAngle(RectF{0, 0, 16, 16}, Red, Blue, 30); }, {1, 1},
         {14, 14}},
        {"CreateFromRectWithAngleI",
         [](LinearGradientBrush& b) { return b.CreateFromRectWithAngleI(Rect{0, 0, 16, 16}, Red, Blue, 30, true); },
         {1, 1}, {14, 14}},
    };
    for (const auto& creation : creations) {
        SCOPED_TRACE(creation.name);
        // A fresh brush for each row, because creating again on the same object would leave the
        // former native brush alive with nobody to release it.
        LinearGradientBrush brush;
        ASSERT_TRUE(creation.create(brush));
        EXPECT_NE(nullptr, brush.GetHandle());
        EXPECT_EQ(G::WrapModeTile, brush.GetWrapMode());
        G::ARGB first = 0, second = 0;
        EXPECT_TRUE(brush.GetLineColors(first, second));
        EXPECT_EQ(Red, first);
        EXPECT_EQ(Blue, second);
        // The same 16x16 size as the gradients, so one full run from red to blue fits and no
        // second tile shows.
        Canvas canvas(16, 16);
        ASSERT_EQ(G::Ok, canvas.Fill(brush));
        ExpectRedAt(canvas, creation.redAt);
        ExpectBlueAt(canvas, creation.blueAt);
    }
}

// Red to blue across a 16x16 square, from a rectangle of floats or of integers; `redAt` is the
// corner nearest red, `blueAt` the opposite one, `evenAt` two pixels that the gradient paints
// alike.
TEST(Brush, GradientModeLeftOutIsHorizontal)
{
    struct Case {
        const char* name;
        // Not given means that the call is made without a mode, which exercises the default
        // argument. Given modes show that the parameter is honoured.
        Optional<int> mode;
        Pixel redAt, blueAt;
        // Two pixels on a line across the gradient's direction. For the horizontal case they are
        // the top and bottom of column 8; for the backward diagonal they are the two corners that
        // lie halfway between red and blue.
        std::array<Pixel, 2> evenAt;
    } cases[] = {
        {"left out", {}, {0, 8}, {15, 8}, {{{8, 0}, {8, 15}}}},
        {"vertical", G::LinearGradientModeVertical, {8, 0}, {8, 15}, {{{0, 8}, {15, 8}}}},
        {"backward diagonal", G::LinearGradientModeBackwardDiagonal, {15, 0}, {0, 15}, {{{0, 0}, {15, 15}}}},
    };
    for (const Case& c : cases) {
        for (const bool integers : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (integers ? ", CreateFromRectI" : ", CreateFromRect"));
            LinearGradientBrush brush;
            const RectF rect = {0, 0, 16, 16};
            const Rect rectI = {0, 0, 16, 16};
            // Two separate calls are needed: handing over any value, even the expected one, would
            // bypass the default argument. The fallback in Or is not reached here, since the mode
            // is known to be given.
            if (c.mode.Given()) {
                ASSERT_TRUE(integers ? brush.CreateFromRectI(rectI, Red, Blue, c.mode.Or(0))
                                     : brush.CreateFromRect(rect, Red, Blue, c.mode.Or(0)));
            } else {
                ASSERT_TRUE(integers ? brush.CreateFromRectI(rectI, Red, Blue) : brush.CreateFromRect(rect, Red, Blue));
            }
            Canvas canvas(16, 16);
            ASSERT_EQ(G::Ok, canvas.Fill(brush));
            ExpectRedAt(canvas, c.redAt);
            ExpectBlueAt(canvas, c.blueAt);
            const G::ARGB one = canvas.Pixel(c.evenAt[0][0], c.evenAt[0][1]);
            const G::ARGB other = canvas.Pixel(c.evenAt[1][0], c.evenAt[1][1]);
            // Along a 16-pixel gradient one pixel changes a channel by about 16, so a tolerance of
            // 8 allows for rounding. A gradient running the wrong way would put the two pixels
            // near opposite ends.
            EXPECT_NEAR(Channel(one, 16), Channel(other, 16), 8);
            EXPECT_NEAR(Channel(one, 0), Channel(other, 0), 8);
        }
    }
}

// On a wide, low rectangle a scalable angle of 30 degrees is stretched with it: left out, the
// angle is not scalable. Wine's integer creation ignores both the angle and its scaling: what it
// is handed is all there is to see of them.
TEST(Brush, GradientAngleLeftOutIsNotScalable)
{
    // Answers every pixel row by row, 32 x 8 = 256 of them, so that two gradients can be compared
    // as a whole. EXPECT is used because ASSERT cannot stand in a function that returns a value.
    const auto fill = [](const std::function<bool(LinearGradientBrush&)>& create) {
        LinearGradientBrush brush;
        EXPECT_TRUE(create(brush));
        Canvas canvas(32, 8);
        canvas.Fill(brush);
        std::vector<G::ARGB> pixels;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 32; ++x) pixels.push_back(canvas.Pixel(x, y));
        return pixels;
    };
    const RectF rect = {0, 0, 32, 8};
    const Rect rectI = {0, 0, 32, 8};
    const auto fixed =
        fill([&](LinearGradientBrush& b) { return b.CreateFromRectWithAngle(rect, Red, Blue, 30, false); });
    const auto scaled =
        fill([&](LinearGradientBrush& b) { return b.CreateFromRectWithAngle(rect, Red, Blue, 30, true); });
    // This has to hold for the next comparison to mean anything: if scaling made no difference to
    // the picture, the default could not be told from either setting.
    EXPECT_NE(fixed, scaled);
    EXPECT_EQ(fixed, fill([&](LinearGradientBrush& b) { return b.CreateFromRectWithAngle(rect, Red, Blue, 30); }));

    STAND_IN(createI, GdipCreateLineBrushFromRectWithAngleI);
    LinearGradientBrush brush;
    brush.CreateFromRectWithAngleI(rectI, Red, Blue, 30);
    brush.CreateFromRectWithAngleI(rectI, Red, Blue, 30, true);
    // Asserted before the calls are indexed, as a missing call would otherwise be read past the
    // end of the record.
    ASSERT_EQ(2u, createI.Calls().size());
    // The first recorded call is the one that left the last argument out, so its scalable flag
    // must be FALSE. The second call, checked through element 4 of its record, passed true.
    const auto [area, first, second, angle, scalable, wrapMode, made] = createI.Calls()[0];
    EXPECT_EQ(Red, first);
    EXPECT_EQ(Blue, second);
    EXPECT_EQ(30.0f, angle);
    EXPECT_EQ(FALSE, scalable);
    EXPECT_EQ(G::WrapModeTile, wrapMode);
    EXPECT_EQ(TRUE, std::get<4>(createI.Calls()[1]));
}

TEST(Brush, GradientRectIsTheRectangleItWasMadeFrom)
{
    LinearGradientBrush brush;
    // Four different numbers, so that an exchange of position and size, or of the two axes, shows
    // in the values read back.
    brush.CreateFromRectI(Rect{1, 2, 30, 40}, Red, Blue);
    const Rect rect = brush.GetRectI();
    EXPECT_EQ(1, rect.X);
    EXPECT_EQ(2, rect.Y);
    EXPECT_EQ(30, rect.Width);
    EXPECT_EQ(40, rect.Height);
    const RectF rectF = brush.GetRect();
    EXPECT_FLOAT_EQ(30, rectF.Width);
    EXPECT_FLOAT_EQ(40, rectF.Height);
}

TEST(Brush, GradientSettingsReadBack)
{
    LinearGradientBrush brush;
    brush.Create(PointF{0, 0}, PointF{8, 0}, Red, Blue);
    EXPECT_TRUE(brush.SetLineColors(Green, White));
    G::ARGB first = 0, second = 0;
    brush.GetLineColors(first, second);
    EXPECT_EQ(Green, first);
    EXPECT_EQ(White, second);

    EXPECT_EQ(FALSE, brush.GetGammaCorrection());
    EXPECT_TRUE(brush.SetGammaCorrection(true));
    // Compared with FALSE and not with TRUE, because a BOOL may be any non-zero value when set.
    EXPECT_NE(FALSE, brush.GetGammaCorrection());
    // Switched off again to show that the setter passes its argument on; one that merely switched
    // the correction on would have passed until here.
    EXPECT_TRUE(brush.SetGammaCorrection(false));
    EXPECT_EQ(FALSE, brush.GetGammaCorrection());

    EXPECT_TRUE(brush.SetWrapMode(G::WrapModeTileFlipX));
    EXPECT_EQ(G::WrapModeTileFlipX, brush.GetWrapMode());
}

TEST(Brush, NewGradientAnswersTheBlendGdiplusCounts)
{
    LinearGradientBrush brush;
    brush.Create(PointF{0, 0}, PointF{8, 0}, Red, Blue);
    // The expected count is asked of GDI+ directly, so the test does not depend on how many points
    // a new gradient has. It starts at -1, which no real count equals.
    INT count = -1;
    ASSERT_EQ(G::Ok, Flat::GdipGetLineBlendCount(static_cast<G::GpLineGradient*>(brush.GetHandle()), &count));
    // One sequence starts too long and the other empty, so GetBlend has to shrink the first or
    // grow the second, and both must end at the count.
    std::vector<float> factors(7, 9.0f), positions;
    EXPECT_EQ(count, brush.GetBlend(factors, positions));
    EXPECT_EQ(static_cast<std::size_t>(count), factors.size());
    EXPECT_EQ(static_cast<std::size_t>(count), positions.size());

    LinearGradientBrush empty;
    // Different lengths and a filler of 9, so that clearing, resizing or overwriting either
    // sequence would show. On an empty brush both must come back as they went in.
    factors.assign(3, 9.0f);
    positions.assign(2, 9.0f);
    EXPECT_EQ(0, empty.GetBlend(factors, positions));
    EXPECT_EQ(std::vector<float>(3, 9.0f), factors);
    EXPECT_EQ(std::vector<float>(2, 9.0f), positions);
}

// The blends read back as set. A positions sequence shorter than the first one sets the
// count, so GDI+ never reads past it.
TEST(Brush, BlendsReadBackAndTheShorterSequenceSetsTheCount)
{
    LinearGradientBrush brush;
    brush.Create(PointF{0, 0}, PointF{8, 0}, Red, Blue);
    std::vector<float> factors, positions;
    ASSERT_TRUE(brush.SetBlend({0.0f, 1.0f, 0.0f}, {0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(3, brush.GetBlend(factors, positions));
    EXPECT_EQ((std::vector<float>{0.0f, 1.0f, 0.0f}), factors);
    EXPECT_EQ((std::vector<float>{0.0f, 0.5f, 1.0f}), positions);

    // Three factors against two positions give a count of 2. The first two positions already run
    // from 0 to 1, as GDI+ requires of a blend, so the shortened one is valid.
    ASSERT_TRUE(brush.SetBlend({0.0f, 1.0f, 0.5f}, {0.0f, 1.0f}));
    EXPECT_EQ(2, brush.GetBlend(factors, positions));
    EXPECT_EQ((std::vector<float>{0.0f, 1.0f}), factors);
    // The factors shorter: their count, and the third position is never read.
    ASSERT_TRUE(brush.SetBlend({1.0f, 0.0f}, {0.0f, 1.0f, 0.5f}));
    EXPECT_EQ(2, brush.GetBlend(factors, positions));
    EXPECT_EQ((std::vector<float>{1.0f, 0.0f}), factors);
    EXPECT_EQ((std::vector<float>{0.0f, 1.0f}), positions);

    std::vector<G::ARGB> colours;
    ASSERT_TRUE(brush.SetPresetBlend({Red, Green, Blue}, {0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(3, brush.GetPresetBlend(colours, positions));
    EXPECT_EQ((std::vector<G::ARGB>{Red, Green, Blue}), colours);
    EXPECT_EQ((std::vector<float>{0.0f, 0.5f, 1.0f}), positions);

    // The same rule for colours: the third one, green, has no position and must be dropped.
    ASSERT_TRUE(brush.SetPresetBlend({Red, Blue, Green}, {0.0f, 1.0f}));
    EXPECT_EQ(2, brush.GetPresetBlend(colours, positions));
    EXPECT_EQ((std::vector<G::ARGB>{Red, Blue}), colours);
}

TEST(Brush, PresetBlendPaintsItsMiddleColour)
{
    LinearGradientBrush brush;
    // An odd width gives one middle pixel, number 8, with eight on each side, to match the preset
    // position 0.5.
    brush.CreateFromRect(RectF{0, 0, 17, 1}, Red, Blue);
    brush.SetPresetBlend({Red, Green, Blue}, {0.0f, 0.5f, 1.0f});
    Canvas canvas(17, 1);
    ASSERT_EQ(G::Ok, canvas.Fill(brush));
    const G::ARGB middle = canvas.Pixel(8, 0);
    // Bit 8 is where green starts. Without the preset the middle of red to blue would be about
    // half of each and hold no green, so a lost blend fails all three limits.
    EXPECT_GT(Channel(middle, 8), 200);
    EXPECT_LT(Channel(middle, 16), 55);
    EXPECT_LT(Channel(middle, 0), 55);
}

// Both put their peak at the focus; the linear blend gets there in a straight line, three
// points in all, the sigma blend along a bell curve of many.
TEST(Brush, SigmaAndLinearBlendsPutTheirPeakAtTheFocus)
{
    for (const bool sigma : {true, false}) {
        SCOPED_TRACE(sigma ? "sigma" : "linear");
        LinearGradientBrush brush;
        brush.CreateFromRect(RectF{0, 0, 17, 1}, Red, Blue);
        // A focus of 0.5 puts the peak in the middle, and a scale of 1.0 lets it reach the second
        // colour in full. Pixel 8 must therefore be blue and both ends red.
        ASSERT_TRUE(sigma ? brush.SetSigmaBlend(0.5f, 1.0f) : brush.SetLinearBlend(0.5f, 1.0f));
        Canvas canvas(17, 1);
        canvas.Fill(brush);
        EXPECT_GT(Channel(canvas.Pixel(8, 0), 0), 200);
        EXPECT_GT(Channel(canvas.Pixel(0, 0), 16), 200);
        EXPECT_GT(Channel(canvas.Pixel(16, 0), 16), 200);

        std::vector<float> factors, positions;
        const int points = brush.GetBlend(factors, positions);
        if (sigma) {
            // How many points the curve has is left to GDI+; more than the three of a straight
            // rise and fall is enough to tell the two apart.
            EXPECT_GT(points, 3);
        } else {
            EXPECT_EQ((std::vector<float>{0.0f, 1.0f, 0.0f}), factors);
            EXPECT_EQ((std::vector<float>{0.0f, 0.5f, 1.0f}), positions);
        }
    }
}

// Wine's GDI+ does not rotate a gradient's transform: there the rotation reports so, and the
// angle and order it hands GDI+ are all there is to see.
TEST(Brush, GradientTransformsFollowTheMatrixRules)
{
    LinearGradientBrush brush;
    brush.Create(PointF{0, 0}, PointF{8, 0}, Red, Blue);
    const bool underWine = TestSupport::RunningUnderWine();
    ExpectOrderedTransforms(brush, !underWine);
    if (underWine) {
        // These two lines hold Wine to its present answer, so a Wine that learns to rotate
        // gradients will fail here and the condition will need changing.
        EXPECT_FALSE(brush.RotateTransform(90));
        EXPECT_EQ(G::NotImplemented, LastStatus);
    }
    // Put in place after the checks above, which need the real function. From here on the test
    // looks at the arguments handed over and not at a resulting matrix.
    STAND_IN(rotate, GdipRotateLineTransform);
    brush.RotateTransform(30);
    brush.RotateTransform(60, G::MatrixOrderAppend);
    auto* native = static_cast<G::GpLineGradient*>(brush.GetHandle());
    ASSERT_EQ(2u, rotate.Calls().size());
    // The first rotation named no order, so this also fixes the default as prepend.
    EXPECT_EQ(std::make_tuple(native, 30.0f, G::MatrixOrderPrepend), rotate.Calls()[0]);
    EXPECT_EQ(std::make_tuple(native, 60.0f, G::MatrixOrderAppend), rotate.Calls()[1]);
}

TEST(Brush, TextureTransformsFollowTheMatrixRules)
{
    Bitmap picture;
    MakeQuad(picture);
    TextureBrush brush;
    brush.Create(picture);
    ExpectOrderedTransforms(brush);
}

TEST(Brush, TextureTilesItsPictureAndOutlivesIt)
{
    // Declared outside the inner scope so that the picture is gone before the fill. A brush that
    // merely referred to the picture would have nothing left to paint with.
    TextureBrush brush;
    {
        Bitmap picture;
        MakeQuad(picture);
        ASSERT_TRUE(brush.Create(picture));
    }
    EXPECT_EQ(G::WrapModeTile, brush.GetWrapMode());
    Canvas canvas(4, 4);
    ASSERT_EQ(G::Ok, canvas.Fill(brush));
    // Indexed by row and then column, and repeated every two pixels: canvas pixel (3, 2) takes
    // expected[0][1], which is green.
    const G::ARGB expected[2][2] = {{Red, Green}, {Blue, White}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(expected[y % 2][x % 2], canvas.Pixel(x, y)) << x << "," << y;
}

TEST(Brush, TextureWrapModeGivenOrSetIsKept)
{
    Bitmap picture;
    MakeQuad(picture);
    TextureBrush brush;
    // A mode other than the tiling default, so that an ignored argument would show.
    ASSERT_TRUE(brush.Create(picture, G::WrapModeClamp));
    EXPECT_EQ(G::WrapModeClamp, brush.GetWrapMode());
    ASSERT_TRUE(brush.SetWrapMode(G::WrapModeTileFlipXY));
    EXPECT_EQ(G::WrapModeTileFlipXY, brush.GetWrapMode());
}

// A 6x6 picture whose every pixel tells where it lies: red (x) and green (y) grow with them.
G::ARGB PictureAt(int x, int y) { return 0xFF000000 | (40u * x + 20) << 16 | (40u * y + 20) << 8; }

void MakeTellingPicture(Bitmap& bitmap)
{
    // Six pixels a side keep the largest channel, 40 * 5 + 20 = 220, within a byte. Pixel (1, 2)
    // has red 60 and green 100, and no two pixels share a colour.
    ASSERT_TRUE(bitmap.Create(6, 6));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) bitmap.SetPixel(x, y, PictureAt(x, y));
}

// Where along a tiled axis a canvas position falls within its tile; every other tile mirrored
// when flipped.
int InTile(int position, int size, bool flipped)
{
    // Positions are taken as zero or more. With a tile of 4, position 5 lies at 1 in the second
    // tile; flipped, that tile runs backwards and the answer is 4 - 1 - 1 = 2.
    const int at = position % size;
    return flipped && (position / size) % 2 ? size - 1 - at : at;
}

// Each creation from the area (1, 2, 3, 4) of the telling picture tiles the canvas with just
// that area, so that each canvas pixel shows which pixel of the picture it came from; the ones
// with image attributes remap the area's first pixel to green (and take their wrap mode).
TEST(Brush, TextureFromAnAreaFillsWithThatArea)
{
    // The cases below capture these attributes by reference, so they must live until the loop has
    // run.
    ImageAttributes firstToGreen;
    firstToGreen.Create();
    // A remap goes by colour and not by place. As each colour occurs once in the picture, exactly
    // one pixel of each tile turns green.
    firstToGreen.SetRemapTable({{PictureAt(1, 2), Green}});
    firstToGreen.SetWrapMode(G::WrapModeTile);
    using Creation = std::function<bool(TextureBrush&, const Image&)>;
    const struct {
        const char* name;
        Creation create;
        int wrapMode;
        // The colour expected where the area's top left pixel lands: its own colour, or green when
        // the remapping attributes were passed.
        G::ARGB first;
    } cases[] = {
        {"CreateFromRect", [](TextureBrush& b, const Image& i) { return b.CreateFromRect(i, 1, 2, 3, 4); },
         G::WrapModeTile, PictureAt(1, 2)},
        {"CreateFromRectI", [](TextureBrush& b, const Image& i) { return b.CreateFromRectI(i, 1, 2, 3, 4); },
         G::WrapModeTile, PictureAt(1, 2)},
        {"CreateFromRectI, flipped",
         [](TextureBrush& b, const Image& i) { return b.CreateFromRectI(i, 1, 2, 3, 4, G::WrapModeTileFlipY); },
         G::WrapModeTileFlipY, PictureAt(1, 2)},
        {"CreateWithAttributes",
         [](TextureBrush& b, const Image& i) { return b.CreateWithAttributes(i, 1, 2, 3, 4); }, G::WrapModeTile,
         PictureAt(1, 2)},
        {"CreateWithAttributes, remapped",
         [&](TextureBrush& b, const Image& i) { return b.CreateWithAttributes(i, 1, 2, 3, 4, &firstToGreen); },
         G::WrapModeTile, Green},
        {"CreateWithAttributesI",
         [&](TextureBrush& b, const Image& i) { return b.CreateWithAttributesI(i, 1, 2, 3, 4, &firstToGreen); },
         G::WrapModeTile, Green},
    };
    Bitmap picture;
    MakeTellingPicture(picture);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextureBrush brush;
        ASSERT_TRUE(c.create(brush, picture));
        EXPECT_EQ(c.wrapMode, brush.GetWrapMode());
        // Eight rows hold two tiles of height 4, so the mirrored second tile of the flipped case
        // is seen. Eight columns hold two tiles of width 3 and part of a third.
        Canvas canvas(8, 8);
        ASSERT_EQ(G::Ok, canvas.Fill(brush));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const int fromX = 1 + InTile(x, 3, false);
                // The area's origin is added to the place within the tile. Canvas row 5 comes from
                // picture row 2 + 1 = 3, or from 2 + 2 = 4 when flipped. No case flips sideways,
                // so the x above passes false.
                const int fromY = 2 + InTile(y, 4, c.wrapMode == G::WrapModeTileFlipY);
                const G::ARGB expected = fromX == 1 && fromY == 2 ? c.first : PictureAt(fromX, fromY);
                EXPECT_EQ(expected, canvas.Pixel(x, y)) << std::hex << "at " << std::dec << x << ", " << y;
            }
    }
}

TEST(Brush, TextureImageIsACopyTheTargetOwns)
{
    Bitmap picture;
    MakeQuad(picture);
    TextureBrush brush;
    brush.Create(picture);
    Bitmap copy;
    ASSERT_TRUE(brush.GetImage(copy));
    EXPECT_NE(nullptr, copy.GetHandle());
    // Both bitmaps are alive here, so different handles do mean two native images.
    EXPECT_NE(picture.GetHandle(), copy.GetHandle());
    EXPECT_EQ(2u, copy.GetWidth());
    // A pixel off the diagonal: with rows and columns exchanged it would be green.
    EXPECT_EQ(Blue, copy.GetPixel(0, 1));
}

} // namespace
