// Image attributes, checked by drawing a small opaque picture through them and reading the
// pixels back. Pictures and canvases are made through the flat API, so that only the class
// under test is ours.
#include "drawing/ImageAttributes.h"

#include "support/Wine.h"

#include "DrawingTest.h"
#include "FlatStandIn.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

using namespace Drawing;
using namespace DrawingTest;
namespace G = Gdiplus;

namespace {

constexpr G::ARGB Grey = 0xFF808080;
constexpr G::ARGB OpaqueBlack = 0xFF000000;

// A 32bpp ARGB bitmap of one colour.
class Picture {
public:
    Picture(int width, int height, G::ARGB colour)
    {
        Flat::GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr, &bitmap_);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) Flat::GdipBitmapSetPixel(bitmap_, x, y, colour);
    }
    ~Picture() { Flat::GdipDisposeImage(bitmap_); }
    G::GpBitmap* Native() const { return bitmap_; }
    G::ARGB Pixel(int x, int y) const
    {
        G::ARGB colour = 0;
        Flat::GdipBitmapGetPixel(bitmap_, x, y, &colour);
        return colour;
    }

private:
    G::GpBitmap* bitmap_ = nullptr;
};

// The 2x2 picture drawn through the attributes at (0, 0) of a canvas of `background`,
// taking the source area 0, 0, sourceSize x sourceSize; answers the canvas pixel (x, y).
G::ARGB Drawn(G::ARGB colour, const ImageAttributes& attributes, G::ARGB background = 0, int sourceSize = 2, int x = 0,
              int y = 0)
{
    Picture source(2, 2, colour);
    Picture canvas(4, 4, background);
    G::GpGraphics* graphics = nullptr;
    Flat::GdipGetImageGraphicsContext(canvas.Native(), &graphics);
    Flat::GdipSetInterpolationMode(graphics, G::InterpolationModeNearestNeighbor);
    Flat::GdipDrawImageRectRectI(graphics, source.Native(), 0, 0, sourceSize, sourceSize, 0, 0, sourceSize,
                                 sourceSize, G::UnitPixel,
                                 static_cast<G::GpImageAttributes*>(attributes.GetHandle()), nullptr, nullptr);
    Flat::GdipDeleteGraphics(graphics);
    return canvas.Pixel(x, y);
}

void ExpectColourNear(G::ARGB expected, G::ARGB actual)
{
    for (int shift = 0; shift < 32; shift += 8) {
        const int e = (expected >> shift) & 0xFF;
        const int a = (actual >> shift) & 0xFF;
        EXPECT_LE(std::abs(e - a), 2) << std::hex << "expected 0x" << expected << ", drew 0x" << actual;
    }
}

// The identity colour matrix with `alpha` as the alpha scale (element 19, row 4 column 4).
std::vector<float> OpacityMatrix(float alpha)
{
    std::vector<float> matrix(25, 0.0f);
    for (int i = 0; i < 5; ++i) matrix[i * 6] = 1.0f;
    matrix[18] = alpha;
    return matrix;
}

TEST(ImageAttributes, DisposeReleasesOnceThenAsksGdiplusWithNoAttributes)
{
    ImageAttributes attributes;
    ASSERT_TRUE(attributes.Create());
    EXPECT_NE(nullptr, attributes.GetHandle());

    LastStatus = Untouched;
    EXPECT_TRUE(attributes.Dispose());
    EXPECT_EQ(G::Ok, LastStatus);
    EXPECT_EQ(nullptr, attributes.GetHandle());

    LastStatus = Untouched;
    EXPECT_FALSE(attributes.Dispose());
    EXPECT_EQ(G::InvalidParameter, LastStatus);
    EXPECT_EQ(nullptr, attributes.GetHandle());
}

TEST(ImageAttributes, DestroyingAnEmptyObjectStillAsksGdiplus)
{
    LastStatus = Untouched;
    { ImageAttributes empty; }
    EXPECT_EQ(G::InvalidParameter, LastStatus);
}

TEST(ImageAttributes, HalfOpacityMatrixDrawsAnOpaqueImageHalfTransparent)
{
    ImageAttributes attributes;
    attributes.Create();
    ASSERT_TRUE(attributes.SetColorMatrix(OpacityMatrix(0.5f)));
    const G::ARGB drawn = Drawn(Red, attributes);
    EXPECT_NEAR(0x80, drawn >> 24, 2);
    EXPECT_EQ(0xFFu, (drawn >> 16) & 0xFF);
}

TEST(ImageAttributes, ShortColourMatrixCountsItsMissingValuesAsZero)
{
    // Up to the alpha scale (element 19) but without it: the picture is drawn fully transparent.
    std::vector<float> matrix = OpacityMatrix(1.0f);
    matrix.resize(18);
    ImageAttributes attributes;
    attributes.Create();
    ASSERT_TRUE(attributes.SetColorMatrix(matrix));
    EXPECT_EQ(White, Drawn(Red, attributes, White));
}

// The one colour of a palette as the attributes adjust it for the given type of object.
G::ARGB AdjustedFor(int type, G::ARGB colour, ImageAttributes& attributes)
{
    ColorPalette palette = {0, 1, {colour}};
    EXPECT_TRUE(attributes.GetAdjustedPalette(palette, type));
    return palette.Entries[0];
}

// Each adjustment, made with the type left out, changes how a picture is drawn, and its
// Clear (or Reset) gives the plain drawing back. Left out, the type is the default one, which
// also stands for pens: a palette adjusted for pens shows the adjustment as well.
TEST(ImageAttributes, EachAdjustmentShowsInTheDrawingAndItsClearUndoesIt)
{
    using Step = std::function<bool(ImageAttributes&)>;
    struct Case {
        const char* name;
        G::ARGB colour;
        Step adjust;
        G::ARGB adjusted;
        G::ARGB forPens;
        Step undo;
        G::ARGB undone;
    } cases[] = {
        // Black, so that a clear that switched a key of zeros on would show.
        {"colour key", Black, [](ImageAttributes& a) { return a.SetColorKey(0xFF000000, 0xFF200000); }, White, 0,
         [](ImageAttributes& a) { return a.ClearColorKey(); }, Black},
        {"remap table", Red, [](ImageAttributes& a) { return a.SetRemapTable({{Red, Blue}}); }, Blue, Blue,
         [](ImageAttributes& a) { return a.ClearRemapTable(); }, Red},
        {"gamma", Grey, [](ImageAttributes& a) { return a.SetGamma(2.0f); }, 0xFF404040, 0xFF404040,
         [](ImageAttributes& a) { return a.ClearGamma(); }, Grey},
        {"colour matrix", Red, [](ImageAttributes& a) { return a.SetColorMatrix(OpacityMatrix(0.0f)); }, White,
         0x00FF0000, [](ImageAttributes& a) { return a.ClearColorMatrix(); }, Red},
        {"reset", Red, [](ImageAttributes& a) { return a.SetRemapTable({{Red, Blue}}); }, Blue, Blue,
         [](ImageAttributes& a) { return a.Reset(); }, Red},
        // No-op switches the adjustments off, and clearing it lets them work again.
        {"no-op", Red, [](ImageAttributes& a) { return a.SetRemapTable({{Red, Blue}}) && a.SetNoOp(); }, Red, Red,
         [](ImageAttributes& a) { return a.ClearNoOp(); }, Blue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageAttributes attributes;
        attributes.Create();
        ASSERT_TRUE(c.adjust(attributes));
        ExpectColourNear(c.adjusted, Drawn(c.colour, attributes, White));
        ExpectColourNear(c.forPens, AdjustedFor(G::ColorAdjustTypePen, c.colour, attributes));
        ASSERT_TRUE(c.undo(attributes));
        ExpectColourNear(c.undone, Drawn(c.colour, attributes, White));
        ExpectColourNear(c.undone, AdjustedFor(G::ColorAdjustTypePen, c.colour, attributes));
    }
}

// A matrix for brushes only, which leaves greys alone: a brush's red fades, a brush's grey and
// a bitmap's red do not. With the flags left out, greys fade as well.
TEST(ImageAttributes, ColourMatrixTakesItsFlagsAndItsTypeApart)
{
    ImageAttributes attributes;
    attributes.Create();
    ASSERT_TRUE(
        attributes.SetColorMatrix(OpacityMatrix(0.0f), {}, G::ColorMatrixFlagsSkipGrays, G::ColorAdjustTypeBrush));
    ExpectColourNear(0x00FF0000, AdjustedFor(G::ColorAdjustTypeBrush, Red, attributes));
    ExpectColourNear(Grey, AdjustedFor(G::ColorAdjustTypeBrush, Grey, attributes));
    ExpectColourNear(Red, AdjustedFor(G::ColorAdjustTypeBitmap, Red, attributes));

    ASSERT_TRUE(attributes.SetColorMatrix(OpacityMatrix(0.0f), {}, {}, G::ColorAdjustTypeBrush));
    ExpectColourNear(0x00808080, AdjustedFor(G::ColorAdjustTypeBrush, Grey, attributes));

    // With the alternative grey matrix, greys go through the grey matrix and colours through
    // the colour matrix.
    ASSERT_TRUE(attributes.SetColorMatrix(OpacityMatrix(1.0f), OpacityMatrix(0.0f), G::ColorMatrixFlagsAltGray,
                                          G::ColorAdjustTypeBrush));
    ExpectColourNear(0x00808080, AdjustedFor(G::ColorAdjustTypeBrush, Grey, attributes));
    ExpectColourNear(Red, AdjustedFor(G::ColorAdjustTypeBrush, Red, attributes));
    // An empty grey matrix goes as none, which the alternative grey matrix cannot do without.
    EXPECT_FALSE(attributes.SetColorMatrix(OpacityMatrix(1.0f), {}, G::ColorMatrixFlagsAltGray,
                                           G::ColorAdjustTypeBrush));
    EXPECT_EQ(G::InvalidParameter, LastStatus);
}

// GDI+ is asked all the same, and refuses it.
TEST(ImageAttributes, EmptyRemapTableIsPassedAsNoTable)
{
    ImageAttributes attributes;
    attributes.Create();
    STAND_IN(remap, GdipSetImageAttributesRemapTable, HandOn);
    EXPECT_FALSE(attributes.SetRemapTable({}));
    EXPECT_EQ(G::InvalidParameter, LastStatus);
    const auto call = remap.Only();
    EXPECT_EQ(TRUE, std::get<2>(call));
    EXPECT_EQ(0u, std::get<3>(call));
    EXPECT_EQ(nullptr, std::get<4>(call));
}

// Clamping draws the area beyond the 2x2 picture in the wrap colour: transparent when the
// colour is left out, so the white canvas shows through. GDI+'s own clamp flag, which GDI+
// under Wine keeps but never reads, is never asked for.
TEST(ImageAttributes, ClampWrapModeFillsBeyondThePictureWithTheGivenColour)
{
    struct Case {
        const char* name;
        Optional<G::ARGB> colour;
        G::ARGB beyond;
    } cases[] = {
        {"colour left out", {}, White},
        {"opaque black", OpaqueBlack, OpaqueBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageAttributes attributes;
        attributes.Create();
        {
            STAND_IN(wrap, GdipSetImageAttributesWrapMode, HandOn);
            ASSERT_TRUE(c.colour.Given() ? attributes.SetWrapMode(G::WrapModeClamp, c.colour.Or(0))
                                         : attributes.SetWrapMode(G::WrapModeClamp));
            EXPECT_EQ(FALSE, std::get<3>(wrap.Only()));
        }
        EXPECT_EQ(Red, Drawn(Red, attributes, White, 4, 0, 0));
        EXPECT_EQ(c.beyond, Drawn(Red, attributes, White, 4, 3, 3));
    }
}

TEST(ImageAttributes, AdjustedPaletteComesBackWhole)
{
    ImageAttributes attributes;
    attributes.Create();
    ASSERT_TRUE(attributes.SetColorMatrix(OpacityMatrix(0.5f), {}, {}, G::ColorAdjustTypeBitmap));

    ColorPalette palette;
    palette.Flags = G::PaletteFlagsHasAlpha;
    palette.Count = 256;
    for (std::uint32_t i = 0; i < 256; ++i) palette.Entries.push_back(0xFF000000 | i << 16 | (255 - i));
    ASSERT_TRUE(attributes.GetAdjustedPalette(palette, G::ColorAdjustTypeBitmap));
    EXPECT_EQ(static_cast<std::uint32_t>(G::PaletteFlagsHasAlpha), palette.Flags);
    ASSERT_EQ(256u, palette.Count);
    ASSERT_EQ(256u, palette.Entries.size());
    for (std::uint32_t i = 0; i < 256; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(0x80, palette.Entries[i] >> 24, 1);
        EXPECT_EQ(i << 16 | (255 - i), palette.Entries[i] & 0xFFFFFF);
    }
}

// The type left out is the default one, which GDI+ takes for no type of object here.
TEST(ImageAttributes, AdjustedPaletteWithTheTypeLeftOutIsRefused)
{
    ImageAttributes attributes;
    attributes.Create();
    attributes.SetRemapTable({{Red, Blue}});
    ColorPalette palette = {0, 1, {Red}};
    LastStatus = Untouched;
    EXPECT_FALSE(attributes.GetAdjustedPalette(palette));
    EXPECT_EQ(G::InvalidParameter, LastStatus);
    EXPECT_EQ(std::vector<std::uint32_t>{Red}, palette.Entries);
}

TEST(ImageAttributes, PaletteWithFewerEntriesThanItsCountIsRefusedUntouched)
{
    ImageAttributes attributes;
    attributes.Create();
    ColorPalette palette;
    palette.Count = 3;
    palette.Entries = {Red, Blue};
    LastStatus = Untouched;
    EXPECT_FALSE(attributes.GetAdjustedPalette(palette, G::ColorAdjustTypeBitmap));
    EXPECT_EQ(G::InvalidParameter, LastStatus);
    EXPECT_EQ(3u, palette.Count);
    EXPECT_EQ((std::vector<std::uint32_t>{Red, Blue}), palette.Entries);
}

TEST(ImageAttributes, CloneDrawsAlikeAndOutlivesItsSource)
{
    ImageAttributes source;
    source.Create();
    source.SetRemapTable({{Red, Blue}});
    ImageAttributes clone;
    ASSERT_TRUE(source.Clone(clone));
    EXPECT_NE(source.GetHandle(), clone.GetHandle());
    source.Dispose();
    EXPECT_EQ(Blue, Drawn(Red, clone));

    ImageAttributes empty;
    EXPECT_FALSE(empty.Clone(clone));
    EXPECT_EQ(nullptr, clone.GetHandle());
}

// Adjustments that Wine's GDI+ does not implement: there they report so, and elsewhere they
// are made.
TEST(ImageAttributes, UnimplementedAdjustmentsReportGdiplusAnswer)
{
    using Step = std::function<bool(ImageAttributes&)>;
    const std::pair<const char*, Step> steps[] = {
        {"SetToIdentity", [](ImageAttributes& a) { return a.SetToIdentity(G::ColorAdjustTypeBitmap); }},
        {"SetThreshold", [](ImageAttributes& a) { return a.SetThreshold(0.5f); }},
        {"ClearThreshold", [](ImageAttributes& a) { return a.ClearThreshold(); }},
        {"SetOutputChannel", [](ImageAttributes& a) { return a.SetOutputChannel(G::ColorChannelFlagsC); }},
        {"ClearOutputChannel", [](ImageAttributes& a) { return a.ClearOutputChannel(); }},
        {"SetOutputChannelColorProfile",
         [](ImageAttributes& a) { return a.SetOutputChannelColorProfile("sRGB Color Space Profile.icm"); }},
        {"ClearOutputChannelColorProfile", [](ImageAttributes& a) { return a.ClearOutputChannelColorProfile(); }},
    };
    const bool underWine = TestSupport::RunningUnderWine();
    for (const auto& step : steps) {
        SCOPED_TRACE(step.first);
        ImageAttributes attributes;
        attributes.Create();
        LastStatus = Untouched;
        EXPECT_EQ(!underWine, step.second(attributes));
        EXPECT_EQ(underWine ? G::NotImplemented : G::Ok, LastStatus);
    }
}

// What those adjustments hand GDI+: the type (the default one when left out), TRUE with the
// value to set, FALSE with none to clear.
TEST(ImageAttributes, UnimplementedAdjustmentsHandGdiplusTheTypeTheSwitchAndTheValue)
{
    ImageAttributes attributes;
    attributes.Create();
    auto* native = static_cast<G::GpImageAttributes*>(attributes.GetHandle());
    const auto type = [](int t) { return static_cast<G::ColorAdjustType>(t); };
    {
        STAND_IN(identity, GdipSetImageAttributesToIdentity);
        attributes.SetToIdentity(G::ColorAdjustTypeBrush);
        EXPECT_EQ(std::make_tuple(native, type(G::ColorAdjustTypeBrush)), identity.Only());
    }
    {
        STAND_IN(threshold, GdipSetImageAttributesThreshold);
        attributes.SetThreshold(0.5f);
        attributes.ClearThreshold(G::ColorAdjustTypePen);
        ASSERT_EQ(2u, threshold.Calls().size());
        EXPECT_EQ(std::make_tuple(native, type(G::ColorAdjustTypeDefault), TRUE, 0.5f), threshold.Calls()[0]);
        EXPECT_EQ(std::make_tuple(native, type(G::ColorAdjustTypePen), FALSE, 0.0f), threshold.Calls()[1]);
    }
    {
        STAND_IN(channel, GdipSetImageAttributesOutputChannel);
        attributes.SetOutputChannel(G::ColorChannelFlagsK);
        attributes.SetOutputChannel(G::ColorChannelFlagsY, G::ColorAdjustTypeBitmap);
        attributes.ClearOutputChannel();
        ASSERT_EQ(3u, channel.Calls().size());
        const auto flags = [](int f) { return static_cast<G::ColorChannelFlags>(f); };
        EXPECT_EQ(std::make_tuple(native, type(G::ColorAdjustTypeDefault), TRUE, flags(G::ColorChannelFlagsK)),
                  channel.Calls()[0]);
        EXPECT_EQ(std::make_tuple(native, type(G::ColorAdjustTypeBitmap), TRUE, flags(G::ColorChannelFlagsY)),
                  channel.Calls()[1]);
        EXPECT_EQ(FALSE, std::get<2>(channel.Calls()[2]));
    }
    {
        STAND_IN(profile, GdipSetImageAttributesOutputChannelColorProfile);
        attributes.SetOutputChannelColorProfile("sRGB.icm");
        attributes.ClearOutputChannelColorProfile(G::ColorAdjustTypeText);
        ASSERT_EQ(2u, profile.Calls().size());
        EXPECT_EQ(std::make_tuple(native, type(G::ColorAdjustTypeDefault), TRUE, std::wstring(L"sRGB.icm")),
                  profile.Calls()[0]);
        EXPECT_EQ(std::make_tuple(native, type(G::ColorAdjustTypeText), FALSE, std::wstring()), profile.Calls()[1]);
    }
}

TEST(ImageAttributes, OperationsOnAnEmptyObjectStillAskGdiplus)
{
    ImageAttributes empty;
    LastStatus = Untouched;
    EXPECT_FALSE(empty.SetGamma(1.5f));
    EXPECT_EQ(G::InvalidParameter, LastStatus);
}

} // namespace
