#include "drawing/Pen.h"

#include "support/Wine.h"

#include "DrawingTest.h"
#include "FlatStandIn.h"
#include "TransformChecks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Drawing;
using namespace DrawingTest;
namespace G = Gdiplus;

namespace {

// Alpha is 0x80 rather than full, so a colour that loses its alpha on the way does not compare
// equal.
constexpr G::ARGB HalfBlue = 0x800000FF;

// Holds a native custom line cap, which no drawing-object class of ours does.
class CustomCap final : public GdipObject {
public:
    ~CustomCap() override
    {
        if (cap_) Flat::GdipDeleteCustomLineCap(cap_);
    }
    // An arrow-like stroke cap drawn from a small path, set back from the line's end by the inset.
    bool Make(float inset = 0)
    {
        // The path is needed only while the cap is made, and is deleted whether or not that
        // succeeds.
        G::GpPath* path = nullptr;
        Flat::GdipCreatePath(G::FillModeAlternate, &path);
        Flat::GdipAddPathLine(path, -1, -1, 0, 0);
        Flat::GdipAddPathLine(path, 0, 0, 1, -1);
        G::GpCustomLineCap* cap = nullptr;
        // The null first argument is the fill path: this cap has an outline only. If the call
        // fails, cap is still null and that is what gets stored.
        const bool ok = Flat::GdipCreateCustomLineCap(nullptr, path, G::LineCapFlat, inset, &cap) == G::Ok;
        Flat::GdipDeletePath(path);
        SetHandle(cap);
        return ok;
    }
    float Inset() const
    {
        // No cap here is made with a negative inset, so a failed query cannot pass for an expected
        // value.
        float inset = -1;
        Flat::GdipGetCustomLineCapBaseInset(cap_, &inset);
        return inset;
    }

protected:
    // Caps handed out by a pen must arrive here as well, since Inset and the destructor work on
    // cap_.
    void StoreHandle(Handle handle) override { cap_ = static_cast<G::GpCustomLineCap*>(handle); }

private:
    G::GpCustomLineCap* cap_ = nullptr;
};

TEST(Pen, CreateWithTheUnitLeftOutIsAWorldPenOfItsColourAndWidth)
{
    Pen pen;
    ASSERT_TRUE(pen.Create(HalfBlue, 1.0f));
    EXPECT_EQ(G::UnitWorld, pen.GetUnit());
    EXPECT_FLOAT_EQ(1.0f, pen.GetWidth());
    EXPECT_EQ(HalfBlue, pen.GetColor());
    EXPECT_EQ(G::PenTypeSolidColor, pen.GetPenType());

    Pen pixels;
    ASSERT_TRUE(pixels.Create(Red, 2.5f, G::UnitPixel));
    EXPECT_EQ(G::UnitPixel, pixels.GetUnit());
    EXPECT_FLOAT_EQ(2.5f, pixels.GetWidth());
}

// Wine's GdipSetPenUnit aborts: there, the unit that reaches GDI+ is all there is to see.
TEST(Pen, SetUnitTruncatesTowardZero)
{
    // Each value tells truncation from another rounding: 3.7 gives 3 (point) where rounding to
    // nearest gives 4 (inch), 2.9 gives 2 (pixel), and -0.5 gives 0 (world) where rounding down
    // gives -1.
    const std::pair<float, int> cases[] = {{3.7f, G::UnitPoint}, {2.9f, G::UnitPixel}, {-0.5f, G::UnitWorld}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        Pen pen;
        // Inch is none of the expected units, so a SetUnit that changes nothing fails in each
        // case.
        pen.Create(Red, 1.0f, G::UnitInch);
        {
            // The real function is back when this scope closes, which the SetUnit further down
            // relies on.
            STAND_IN(setUnit, GdipSetPenUnit);
            EXPECT_TRUE(pen.SetUnit(c.first));
            EXPECT_EQ(std::make_tuple(static_cast<G::GpPen*>(pen.GetHandle()), static_cast<G::GpUnit>(c.second)),
                      setUnit.Only());
        }
        // Skips only the real call; the argument has been checked by now on either platform.
        if (TestSupport::RunningUnderWine()) continue;
        ASSERT_TRUE(pen.SetUnit(c.first));
        EXPECT_EQ(c.second, pen.GetUnit());
    }
}

// Each setter reaches the native pen that its getter reads.
TEST(Pen, EverySettingReadsBack)
{
    using Set = std::function<bool(Pen&)>;
    using Read = std::function<double(Pen&)>;
    // One table serves floats, enums and colours because a double holds each of them exactly: 4.5,
    // 3.0 and 1.5 are exact in binary, and a 32-bit colour fits with room to spare.
    const struct {
        const char* name;
        Set set;
        Read read;
        double expected;
    } cases[] = {
        {"width", [](Pen& p) { return p.SetWidth(4.5f); }, [](Pen& p) { return p.GetWidth(); }, 4.5},
        {"start cap", [](Pen& p) { return p.SetStartCap(G::LineCapRound); }, [](Pen& p) { return p.GetStartCap(); },
         G::LineCapRound},
        {"end cap", [](Pen& p) { return p.SetEndCap(G::LineCapTriangle); }, [](Pen& p) { return p.GetEndCap(); },
         G::LineCapTriangle},
        {"dash cap", [](Pen& p) { return p.SetDashCap(G::DashCapTriangle); }, [](Pen& p) { return p.GetDashCap(); },
         G::DashCapTriangle},
        {"line join", [](Pen& p) { return p.SetLineJoin(G::LineJoinBevel); }, [](Pen& p) { return p.GetLineJoin(); },
         G::LineJoinBevel},
        {"miter limit", [](Pen& p) { return p.SetMiterLimit(3.0f); }, [](Pen& p) { return p.GetMiterLimit(); }, 3.0},
        {"alignment", [](Pen& p) { return p.SetAlignment(G::PenAlignmentInset); },
         [](Pen& p) { return p.GetAlignment(); }, G::PenAlignmentInset},
        {"dash style", [](Pen& p) { return p.SetDashStyle(G::DashStyleDot); }, [](Pen& p) { return p.GetDashStyle(); },
         G::DashStyleDot},
        {"dash offset", [](Pen& p) { return p.SetDashOffset(1.5f); }, [](Pen& p) { return p.GetDashOffset(); }, 1.5},
        {"colour", [](Pen& p) { return p.SetColor(HalfBlue); }, [](Pen& p) { return p.GetColor(); }, HalfBlue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Pen pen;
        // A new pen for each case keeps one setting from influencing the next.
        pen.Create(Red, 1.0f);
        ASSERT_TRUE(c.set(pen));
        EXPECT_DOUBLE_EQ(c.expected, c.read(pen));
    }
}

// Three different caps, so that each lands where it was given.
TEST(Pen, SetLineCapAndSetLineCap2SetTheStartEndAndDashCapsInThatOrder)
{
    // Both names take the same arguments and must leave the pen in the same state, so they share
    // the expectations.
    for (const bool second : {false, true}) {
        SCOPED_TRACE(second ? "SetLineCap2" : "SetLineCap");
        Pen pen;
        pen.Create(Red, 1.0f);
        ASSERT_TRUE(second ? pen.SetLineCap2(G::LineCapSquare, G::LineCapArrowAnchor, G::DashCapRound)
                           : pen.SetLineCap(G::LineCapSquare, G::LineCapArrowAnchor, G::DashCapRound));
        EXPECT_EQ(G::LineCapSquare, pen.GetStartCap());
        EXPECT_EQ(G::LineCapArrowAnchor, pen.GetEndCap());
        EXPECT_EQ(G::DashCapRound, pen.GetDashCap());
        EXPECT_EQ(G::DashCapRound, pen.GetDashCap2());
    }
}

TEST(Pen, DashPatternAndCompoundArrayReadBackAsSet)
{
    Pen pen;
    pen.Create(Red, 4.0f);
    std::vector<float> dashes;
    ASSERT_TRUE(pen.SetDashPattern({3.0f, 1.0f}));
    EXPECT_EQ(2, pen.GetDashPattern(dashes));
    EXPECT_EQ((std::vector<float>{3.0f, 1.0f}), dashes);
    // Giving a pattern switches the dash style to custom without a call to SetDashStyle.
    EXPECT_EQ(G::DashStyleCustom, pen.GetDashStyle());

    // Nine stale values go in. A new pen has no compound array, so the count is 0 and the vector
    // must come back empty, not merely unread.
    std::vector<float> positions(9, 9.0f);
    EXPECT_EQ(0, pen.GetCompoundArray(positions));
    EXPECT_TRUE(positions.empty());
    ASSERT_TRUE(pen.SetCompoundArray({0.0f, 0.25f, 0.75f, 1.0f}));
    EXPECT_EQ(4, pen.GetCompoundArray(positions));
    EXPECT_EQ((std::vector<float>{0.0f, 0.25f, 0.75f, 1.0f}), positions);

    // With no native pen the outcome differs: the count is again 0, but the vector keeps its old
    // values.
    Pen empty;
    dashes.assign(3, 9.0f);
    LastStatus = Untouched;
    EXPECT_EQ(0, empty.GetDashPattern(dashes));
    EXPECT_EQ(G::InvalidParameter, LastStatus);
    EXPECT_EQ(std::vector<float>(3, 9.0f), dashes);
    EXPECT_EQ(0, empty.GetCompoundArray(dashes));
    EXPECT_EQ(std::vector<float>(3, 9.0f), dashes);
}

TEST(Pen, TransformsFollowTheMatrixRules)
{
    Pen pen;
    pen.Create(Red, 1.0f);
    ExpectOrderedTransforms(pen);
}

// The pen strokes with its own copy of the brush, and hands out copies of it.
TEST(Pen, PenFromABrushKeepsNoHoldOnIt)
{
    Pen pen;
    {
        // The brush is gone before the pen is asked anything, so a pen that merely pointed at it
        // would have nothing valid to read.
        SolidBrush brush;
        brush.Create(HalfBlue);
        ASSERT_TRUE(pen.CreateFromBrush(brush, 2.0f));
    }
    EXPECT_EQ(G::UnitWorld, pen.GetUnit());
    EXPECT_EQ(G::PenTypeSolidColor, pen.GetPenType());
    EXPECT_EQ(HalfBlue, pen.GetColor());

    SolidBrush fill;
    ASSERT_TRUE(pen.GetBrush(fill));
    EXPECT_EQ(HalfBlue, fill.GetColor());
    // Recolouring the brush that was handed out must not reach the pen.
    fill.SetColor(Red);
    EXPECT_EQ(HalfBlue, pen.GetColor());

    LinearGradientBrush gradient;
    gradient.Create(PointF{0, 0}, PointF{4, 0}, Red, HalfBlue);
    ASSERT_TRUE(pen.SetBrush(gradient));
    // The pen's type follows its brush, from solid colour to linear gradient.
    EXPECT_EQ(G::PenTypeLinearGradient, pen.GetPenType());
    LinearGradientBrush copy;
    ASSERT_TRUE(pen.GetBrush(copy));
    EXPECT_NE(gradient.GetHandle(), copy.GetHandle());
    EXPECT_EQ(G::BrushTypeLinearGradient, copy.GetType());
}

// The two caps are set back by different insets, so that each copy tells which cap it is of.
TEST(Pen, CustomCapsPassThroughAsCopies)
{
    CustomCap startCap, endCap;
    ASSERT_TRUE(startCap.Make(1));
    ASSERT_TRUE(endCap.Make(2));
    Pen pen;
    pen.Create(Red, 1.0f);
    ASSERT_TRUE(pen.SetCustomStartCap(startCap));
    EXPECT_EQ(G::LineCapCustom, pen.GetStartCap());
    // Asked before the end cap is set, to catch a start setter that changes both ends.
    EXPECT_EQ(G::LineCapFlat, pen.GetEndCap());
    ASSERT_TRUE(pen.SetCustomEndCap(endCap));
    EXPECT_EQ(G::LineCapCustom, pen.GetEndCap());

    CustomCap start, end;
    ASSERT_TRUE(pen.GetCustomStartCap(start));
    ASSERT_TRUE(pen.GetCustomEndCap(end));
    EXPECT_NE(nullptr, start.GetHandle());
    // Each CustomCap deletes the handle it holds, so the four handles have to be different; a
    // shared one would be deleted twice.
    EXPECT_NE(startCap.GetHandle(), start.GetHandle());
    EXPECT_NE(start.GetHandle(), end.GetHandle());
    EXPECT_EQ(1.0f, start.Inset());
    EXPECT_EQ(2.0f, end.Inset());
}

TEST(Pen, CloneIsAPenOfItsOwn)
{
    Pen source;
    source.Create(Red, 3.0f);
    Pen clone;
    ASSERT_TRUE(source.Clone(clone));
    EXPECT_NE(source.GetHandle(), clone.GetHandle());
    EXPECT_FLOAT_EQ(3.0f, clone.GetWidth());
    // Changes the clone alone: the source must still be 3 wide.
    clone.SetWidth(5.0f);
    EXPECT_FLOAT_EQ(3.0f, source.GetWidth());
}

TEST(Pen, DrawsItsColourAlongTheLine)
{
    G::GpBitmap* bitmap = nullptr;
    // With stride 0 and no pixel data, GDI+ allocates the pixels itself.
    Flat::GdipCreateBitmapFromScan0(8, 8, 0, PixelFormat32bppARGB, nullptr, &bitmap);
    G::GpGraphics* graphics = nullptr;
    Flat::GdipGetImageGraphicsContext(bitmap, &graphics);
    Pen pen;
    pen.Create(Red, 3.0f);
    EXPECT_EQ(G::Ok, Flat::GdipDrawLineI(graphics, static_cast<G::GpPen*>(pen.GetHandle()), 0, 4, 8, 4));
    Flat::GdipDeleteGraphics(graphics);
    G::ARGB onLine = 0, offLine = 0;
    Flat::GdipBitmapGetPixel(bitmap, 4, 4, &onLine);
    Flat::GdipBitmapGetPixel(bitmap, 4, 0, &offLine);
    Flat::GdipDisposeImage(bitmap);
    EXPECT_EQ(Red, onLine);
    EXPECT_EQ(0u, offLine);
}

TEST(Pen, EmptyPenDeletesNothingAndItsGettersStillAskGdiplus)
{
    Pen pen;
    // Delete without a pen must leave this marker in place, whereas GetWidth passes the null
    // handle on and gets InvalidParameter.
    LastStatus = Untouched;
    EXPECT_FALSE(pen.Delete());
    EXPECT_EQ(Untouched, LastStatus);
    EXPECT_EQ(0.0f, pen.GetWidth());
    EXPECT_EQ(G::InvalidParameter, LastStatus);

    pen.Create(Red, 1.0f);
    EXPECT_TRUE(pen.Delete());
    EXPECT_EQ(nullptr, pen.GetHandle());
    // Set again because the Delete that succeeded may have stored a status of its own.
    LastStatus = Untouched;
    EXPECT_FALSE(pen.Delete());
    EXPECT_EQ(Untouched, LastStatus);
}

} // namespace
