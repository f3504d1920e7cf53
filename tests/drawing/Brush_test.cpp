// The brushes, checked by filling a small bitmap through the flat API and reading its pixels.
#include "drawing/Brush.h"

#include "support/Wine.h"

#include "DrawingTest.h"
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
    Canvas(int width, int height) : width_(width), height_(height)
    {
        Flat::GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr, &bitmap_);
    }
    ~Canvas() { Flat::GdipDisposeImage(bitmap_); }

    G::GpStatus Fill(const Brush& brush)
    {
        G::GpGraphics* graphics = nullptr;
        Flat::GdipGetImageGraphicsContext(bitmap_, &graphics);
        const G::GpStatus status = Flat::GdipFillRectangleI(graphics, static_cast<G::GpBrush*>(brush.GetHandle()),
                                                            0, 0, width_, height_);
        Flat::GdipDeleteGraphics(graphics);
        return status;
    }
    G::ARGB Pixel(int x, int y) const
    {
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

int Channel(G::ARGB colour, int shift) { return (colour >> shift) & 0xFF; }

// A 2x2 picture as a Bitmap object: red, green on the top row, blue, white below.
void MakeQuad(Bitmap& bitmap)
{
    ASSERT_TRUE(bitmap.Create(2, 2));
    bitmap.SetPixel(0, 0, Red);
    bitmap.SetPixel(1, 0, Green);
    bitmap.SetPixel(0, 1, Blue);
    bitmap.SetPixel(1, 1, White);
}


// A native solid brush that no object released: it still answers its colour; released here.
void ExpectAliveThenRelease(G::GpSolidFill* native, G::ARGB colour)
{
    G::ARGB answered = 0;
    EXPECT_EQ(G::Ok, Flat::GdipGetSolidFillColor(native, &answered));
    EXPECT_EQ(colour, answered);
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
    SolidBrush brush;
    ASSERT_TRUE(brush.Create(0x80FF0000));
    EXPECT_EQ(0x80FF0000u, brush.GetColor());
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
        brush.SetHandle(native);
        EXPECT_EQ(G::BrushTypeSolidColor, brush.GetType());
        EXPECT_EQ(Green, brush.GetColor());
        brush.SetHandle(nullptr);
        LastStatus = Untouched;
        EXPECT_FALSE(brush.Delete());
        EXPECT_EQ(Untouched, LastStatus);
        EXPECT_EQ(0u, brush.GetColor());
        EXPECT_EQ(G::InvalidParameter, LastStatus);
    }
    ExpectAliveThenRelease(native, Green);
}

TEST(Brush, DeleteReleasesOnceAndThenMakesNoCall)
{
    SolidBrush brush;
    brush.Create(Red);
    EXPECT_TRUE(brush.Delete());
    EXPECT_EQ(nullptr, brush.GetHandle());
    LastStatus = Untouched;
    EXPECT_FALSE(brush.Delete());
    EXPECT_EQ(Untouched, LastStatus);
}

TEST(Brush, SecondCreationHoldsTheNewBrushAndLeavesTheFormerAlive)
{
    SolidBrush brush;
    brush.Create(Red);
    auto* former = static_cast<G::GpSolidFill*>(brush.GetHandle());
    ASSERT_TRUE(brush.Create(Blue));
    EXPECT_NE(static_cast<void*>(former), brush.GetHandle());
    EXPECT_EQ(Blue, brush.GetColor());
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
        EXPECT_TRUE(clone.Delete());
    }
    EXPECT_TRUE(source.GetLineColors(first, second));
    EXPECT_EQ(Red, first);
}

TEST(Brush, OperationsOnAnEmptyBrushStillAskGdiplusAndAnswerZero)
{
    LinearGradientBrush empty;
    G::ARGB first = Untouched, second = Untouched;
    LastStatus = Untouched;
    EXPECT_FALSE(empty.GetLineColors(first, second));
    EXPECT_EQ(G::InvalidParameter, LastStatus);
    EXPECT_EQ(0u, first);
    EXPECT_EQ(0u, second);

    LastStatus = Untouched;
    EXPECT_EQ(G::WrapModeTile, empty.GetWrapMode());
    EXPECT_EQ(G::InvalidParameter, LastStatus);

    TextureBrush texture;
    Bitmap noPicture;
    EXPECT_FALSE(texture.Create(noPicture));
    EXPECT_EQ(G::InvalidParameter, LastStatus);
    EXPECT_EQ(nullptr, texture.GetHandle());
}

// Every creation makes a tiling gradient between its two colours.
TEST(Brush, EveryGradientCreationTilesBetweenItsColours)
{
    using Creation = std::function<bool(LinearGradientBrush&)>;
    const std::pair<const char*, Creation> creations[] = {
        {"Create", [](LinearGradientBrush& b) { return b.Create(PointF{0, 0}, PointF{8, 0}, Red, Blue); }},
        {"CreateI", [](LinearGradientBrush& b) { return b.CreateI(Point{0, 0}, Point{8, 0}, Red, Blue); }},
        {"CreateFromRect", [](LinearGradientBrush& b) { return b.CreateFromRect(RectF{0, 0, 8, 8}, Red, Blue); }},
        {"CreateFromRectI", [](LinearGradientBrush& b) { return b.CreateFromRectI(Rect{0, 0, 8, 8}, Red, Blue, 1); }},
        {"CreateFromRectWithAngle",
         [](LinearGradientBrush& b) { return b.CreateFromRectWithAngle(RectF{0, 0, 8, 8}, Red, Blue, 30); }},
        {"CreateFromRectWithAngleI",
         [](LinearGradientBrush& b) { return b.CreateFromRectWithAngleI(Rect{0, 0, 8, 8}, Red, Blue, 30, true); }},
    };
    for (const auto& creation : creations) {
        SCOPED_TRACE(creation.first);
        LinearGradientBrush brush;
        ASSERT_TRUE(creation.second(brush));
        EXPECT_NE(nullptr, brush.GetHandle());
        EXPECT_EQ(G::WrapModeTile, brush.GetWrapMode());
        G::ARGB first = 0, second = 0;
        EXPECT_TRUE(brush.GetLineColors(first, second));
        EXPECT_EQ(Red, first);
        EXPECT_EQ(Blue, second);
    }
}

// Red to blue across a 16x16 square; `redAt` is the corner nearest red, `blueAt` the
// opposite one, `evenAt` two pixels that the gradient paints alike.
TEST(Brush, GradientModeLeftOutIsHorizontal)
{
    using Pixel = std::array<int, 2>;
    struct Case {
        const char* name;
        Optional<int> mode;
        Pixel redAt, blueAt;
        std::array<Pixel, 2> evenAt;
    } cases[] = {
        {"left out", {}, {0, 8}, {15, 8}, {{{8, 0}, {8, 15}}}},
        {"vertical", G::LinearGradientModeVertical, {8, 0}, {8, 15}, {{{0, 8}, {15, 8}}}},
        {"backward diagonal", G::LinearGradientModeBackwardDiagonal, {15, 0}, {0, 15}, {{{0, 0}, {15, 15}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinearGradientBrush brush;
        ASSERT_TRUE(c.mode.Given() ? brush.CreateFromRect(RectF{0, 0, 16, 16}, Red, Blue, c.mode.Or(0))
                                   : brush.CreateFromRect(RectF{0, 0, 16, 16}, Red, Blue));
        Canvas canvas(16, 16);
        ASSERT_EQ(G::Ok, canvas.Fill(brush));
        const G::ARGB red = canvas.Pixel(c.redAt[0], c.redAt[1]);
        const G::ARGB blue = canvas.Pixel(c.blueAt[0], c.blueAt[1]);
        EXPECT_GT(Channel(red, 16), 200);
        EXPECT_LT(Channel(red, 0), 55);
        EXPECT_GT(Channel(blue, 0), 200);
        EXPECT_LT(Channel(blue, 16), 55);
        const G::ARGB one = canvas.Pixel(c.evenAt[0][0], c.evenAt[0][1]);
        const G::ARGB other = canvas.Pixel(c.evenAt[1][0], c.evenAt[1][1]);
        EXPECT_NEAR(Channel(one, 16), Channel(other, 16), 8);
        EXPECT_NEAR(Channel(one, 0), Channel(other, 0), 8);
    }
}

TEST(Brush, GradientRectIsTheRectangleItWasMadeFrom)
{
    LinearGradientBrush brush;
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
    EXPECT_NE(FALSE, brush.GetGammaCorrection());

    EXPECT_TRUE(brush.SetWrapMode(G::WrapModeTileFlipX));
    EXPECT_EQ(G::WrapModeTileFlipX, brush.GetWrapMode());
}

TEST(Brush, NewGradientAnswersTheBlendGdiplusCounts)
{
    LinearGradientBrush brush;
    brush.Create(PointF{0, 0}, PointF{8, 0}, Red, Blue);
    INT count = -1;
    ASSERT_EQ(G::Ok, Flat::GdipGetLineBlendCount(static_cast<G::GpLineGradient*>(brush.GetHandle()), &count));
    std::vector<float> factors(7, 9.0f), positions;
    EXPECT_EQ(count, brush.GetBlend(factors, positions));
    EXPECT_EQ(static_cast<std::size_t>(count), factors.size());
    EXPECT_EQ(static_cast<std::size_t>(count), positions.size());

    LinearGradientBrush empty;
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

    ASSERT_TRUE(brush.SetBlend({0.0f, 1.0f, 0.5f}, {0.0f, 1.0f}));
    EXPECT_EQ(2, brush.GetBlend(factors, positions));
    EXPECT_EQ((std::vector<float>{0.0f, 1.0f}), factors);

    std::vector<G::ARGB> colours;
    ASSERT_TRUE(brush.SetPresetBlend({Red, Green, Blue}, {0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(3, brush.GetPresetBlend(colours, positions));
    EXPECT_EQ((std::vector<G::ARGB>{Red, Green, Blue}), colours);
    EXPECT_EQ((std::vector<float>{0.0f, 0.5f, 1.0f}), positions);

    ASSERT_TRUE(brush.SetPresetBlend({Red, Blue, Green}, {0.0f, 1.0f}));
    EXPECT_EQ(2, brush.GetPresetBlend(colours, positions));
    EXPECT_EQ((std::vector<G::ARGB>{Red, Blue}), colours);
}

TEST(Brush, PresetBlendPaintsItsMiddleColour)
{
    LinearGradientBrush brush;
    brush.CreateFromRect(RectF{0, 0, 17, 1}, Red, Blue);
    brush.SetPresetBlend({Red, Green, Blue}, {0.0f, 0.5f, 1.0f});
    Canvas canvas(17, 1);
    ASSERT_EQ(G::Ok, canvas.Fill(brush));
    const G::ARGB middle = canvas.Pixel(8, 0);
    EXPECT_GT(Channel(middle, 8), 200);
    EXPECT_LT(Channel(middle, 16), 55);
    EXPECT_LT(Channel(middle, 0), 55);
}

TEST(Brush, SigmaAndLinearBlendsPutTheirPeakAtTheFocus)
{
    for (const bool sigma : {true, false}) {
        SCOPED_TRACE(sigma ? "sigma" : "linear");
        LinearGradientBrush brush;
        brush.CreateFromRect(RectF{0, 0, 17, 1}, Red, Blue);
        ASSERT_TRUE(sigma ? brush.SetSigmaBlend(0.5f, 1.0f) : brush.SetLinearBlend(0.5f, 1.0f));
        Canvas canvas(17, 1);
        canvas.Fill(brush);
        EXPECT_GT(Channel(canvas.Pixel(8, 0), 0), 200);
        EXPECT_GT(Channel(canvas.Pixel(0, 0), 16), 200);
        EXPECT_GT(Channel(canvas.Pixel(16, 0), 16), 200);
    }
}

// The transform operations of both brushes that have one. Wine's GDI+ does not rotate a
// gradient's transform: the rotation then only reports.
template<class B>
void CheckTransforms(B& brush)
{
    ExpectOrderedTransforms(brush, false);
    Matrix read;
    read.Create();
    const bool rotated = brush.RotateTransform(90);
    EXPECT_EQ(rotated, LastStatus == G::Ok);
    if (rotated) {
        brush.GetTransform(read);
        ExpectElements(read, {0, 1, -1, 0, 0, 0});
    } else {
        EXPECT_TRUE(TestSupport::RunningUnderWine());
        EXPECT_EQ(G::NotImplemented, LastStatus);
    }
}

TEST(Brush, GradientTransformsFollowTheMatrixRules)
{
    LinearGradientBrush brush;
    brush.Create(PointF{0, 0}, PointF{8, 0}, Red, Blue);
    CheckTransforms(brush);
}

TEST(Brush, TextureTransformsFollowTheMatrixRules)
{
    Bitmap picture;
    MakeQuad(picture);
    TextureBrush brush;
    brush.Create(picture);
    CheckTransforms(brush);
}

TEST(Brush, TextureTilesItsPictureAndOutlivesIt)
{
    TextureBrush brush;
    {
        Bitmap picture;
        MakeQuad(picture);
        ASSERT_TRUE(brush.Create(picture));
    }
    EXPECT_EQ(G::WrapModeTile, brush.GetWrapMode());
    Canvas canvas(4, 4);
    ASSERT_EQ(G::Ok, canvas.Fill(brush));
    const G::ARGB expected[2][2] = {{Red, Green}, {Blue, White}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(expected[y % 2][x % 2], canvas.Pixel(x, y)) << x << "," << y;
}

TEST(Brush, TextureWrapModeGivenOrSetIsKept)
{
    Bitmap picture;
    MakeQuad(picture);
    TextureBrush brush;
    ASSERT_TRUE(brush.Create(picture, G::WrapModeClamp));
    EXPECT_EQ(G::WrapModeClamp, brush.GetWrapMode());
    ASSERT_TRUE(brush.SetWrapMode(G::WrapModeTileFlipXY));
    EXPECT_EQ(G::WrapModeTileFlipXY, brush.GetWrapMode());
}

// Each creation from an area of the 2x2 picture takes only its bottom-right pixel; the one
// with image attributes remaps that white to green (and takes the attributes' wrap mode).
TEST(Brush, TextureFromAnAreaFillsWithThatArea)
{
    ImageAttributes whiteToGreen;
    whiteToGreen.Create();
    whiteToGreen.SetRemapTable({{White, Green}});
    whiteToGreen.SetWrapMode(G::WrapModeTile);
    using Creation = std::function<bool(TextureBrush&, const Image&)>;
    const struct {
        const char* name;
        Creation create;
        G::ARGB fill;
        int wrapMode;
    } cases[] = {
        {"CreateFromRect", [](TextureBrush& b, const Image& i) { return b.CreateFromRect(i, 1, 1, 1, 1); }, White,
         G::WrapModeTile},
        {"CreateFromRectI",
         [](TextureBrush& b, const Image& i) { return b.CreateFromRectI(i, 1, 1, 1, 1, G::WrapModeTileFlipY); },
         White, G::WrapModeTileFlipY},
        {"CreateWithAttributes",
         [](TextureBrush& b, const Image& i) { return b.CreateWithAttributes(i, 1, 1, 1, 1); }, White,
         G::WrapModeTile},
        {"CreateWithAttributesI",
         [&](TextureBrush& b, const Image& i) { return b.CreateWithAttributesI(i, 1, 1, 1, 1, &whiteToGreen); },
         Green, G::WrapModeTile},
    };
    Bitmap picture;
    MakeQuad(picture);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextureBrush brush;
        ASSERT_TRUE(c.create(brush, picture));
        EXPECT_EQ(c.wrapMode, brush.GetWrapMode());
        Canvas canvas(3, 3);
        ASSERT_EQ(G::Ok, canvas.Fill(brush));
        EXPECT_EQ(c.fill, canvas.Pixel(0, 0));
        EXPECT_EQ(c.fill, canvas.Pixel(2, 1));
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
    EXPECT_NE(picture.GetHandle(), copy.GetHandle());
    EXPECT_EQ(2u, copy.GetWidth());
    EXPECT_EQ(Blue, copy.GetPixel(0, 1));
}

} // namespace
