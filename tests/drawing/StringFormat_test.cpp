#include "drawing/StringFormat.h"

#include "support/Wine.h"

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

// Differs from LANG_NEUTRAL, so a language that was passed on can be told from the default.
constexpr LANGID ChineseSimplified = 0x0804;

TEST(StringFormat, CreateWithNothingGivenHasNoFlagsAndTheNeutralLanguage)
{
    StringFormat format;
    ASSERT_TRUE(format.Create());
    EXPECT_NE(nullptr, format.GetHandle());
    EXPECT_EQ(0, format.GetFormatFlags());
    EXPECT_EQ(G::StringAlignmentNear, format.GetAlignment());
    EXPECT_EQ(G::StringAlignmentNear, format.GetLineAlignment());

    // Two flags together show that the whole mask goes through: NoWrap 0x1000 and NoClip 0x4000
    // read back as 0x5000.
    StringFormat flagged;
    ASSERT_TRUE(flagged.Create(G::StringFormatFlagsNoWrap | G::StringFormatFlagsNoClip, ChineseSimplified));
    EXPECT_EQ(G::StringFormatFlagsNoWrap | G::StringFormatFlagsNoClip, flagged.GetFormatFlags());
}

// A format's language cannot be read back: what GDI+ is handed is all there is to see of it.
TEST(StringFormat, CreateHandsGdiplusTheFlagsAndTheLanguageNeutralWhenLeftOut)
{
    // The results of both Create calls go unchecked, because only the recorded arguments count
    // here. Element 0 of each record is the flags and element 1 the language.
    STAND_IN(create, GdipCreateStringFormat);
    StringFormat format;
    format.Create();
    format.Create(G::StringFormatFlagsNoWrap, ChineseSimplified);
    ASSERT_EQ(2u, create.Calls().size());
    EXPECT_EQ(0, std::get<0>(create.Calls()[0]));
    EXPECT_EQ(LANG_NEUTRAL, std::get<1>(create.Calls()[0]));
    EXPECT_EQ(G::StringFormatFlagsNoWrap, std::get<0>(create.Calls()[1]));
    EXPECT_EQ(ChineseSimplified, std::get<1>(create.Calls()[1]));
}

// Each setter reaches its own property and no other: the remaining getters keep what a new
// format answers.
TEST(StringFormat, EachSetterChangesOnlyItsOwnProperty)
{
    using Setter = std::function<bool(StringFormat&)>;
    using Getter = std::function<int(StringFormat&)>;
    // Case::property below is an index into this table, so a new or moved row here must be matched
    // there.
    const struct Property {
        const char* name;
        Getter get;
    } properties[] = {
        {"flags", [](StringFormat& f) { return f.GetFormatFlags(); }},
        {"alignment", [](StringFormat& f) { return f.GetAlignment(); }},
        {"line alignment", [](StringFormat& f) { return f.GetLineAlignment(); }},
        {"trimming", [](StringFormat& f) { return f.GetTrimming(); }},
        {"hot-key prefix", [](StringFormat& f) { return f.GetHotkeyPrefix(); }},
    };
    // Each value differs from what a new format answers, for example Far (2) against Near (0); a
    // setter that did nothing would otherwise pass.
    const struct Case {
        std::size_t property;
        Setter set;
        int value;
    } cases[] = {
        {0, [](StringFormat& f) { return f.SetFormatFlags(G::StringFormatFlagsDirectionVertical); },
         G::StringFormatFlagsDirectionVertical},
        {1, [](StringFormat& f) { return f.SetAlignment(G::StringAlignmentFar); }, G::StringAlignmentFar},
        {2, [](StringFormat& f) { return f.SetLineAlignment(G::StringAlignmentCenter); }, G::StringAlignmentCenter},
        {3, [](StringFormat& f) { return f.SetTrimming(G::StringTrimmingEllipsisWord); },
         G::StringTrimmingEllipsisWord},
        {4, [](StringFormat& f) { return f.SetHotkeyPrefix(G::HotkeyPrefixShow); }, G::HotkeyPrefixShow},
    };
    // Never changed after Create, so it supplies the expected value of every property that a case
    // does not set.
    StringFormat fresh;
    fresh.Create();
    for (const Case& c : cases) {
        SCOPED_TRACE(properties[c.property].name);
        // A new format for each case keeps one setter's effect out of the next case.
        StringFormat format;
        format.Create();
        ASSERT_TRUE(c.set(format));
        for (std::size_t p = 0; p < std::size(properties); ++p) {
            SCOPED_TRACE(std::string("read back: ") + properties[p].name);
            // In the alignment case (property 1), p == 1 expects Far, while p of 0, 2, 3 and 4
            // expects whatever `fresh` answers. A setter wired to the wrong property fails twice:
            // its own value is missing and another one has moved.
            const int expected = p == c.property ? c.value : properties[p].get(fresh);
            EXPECT_EQ(expected, properties[p].get(format));
        }
    }
}

TEST(StringFormat, GenericFormatsAreTheirOwnKind)
{
    // The two generic formats differ in both flags and trimming, so a mix-up of the two calls
    // shows in either check.
    StringFormat typographic;
    ASSERT_TRUE(typographic.GenericTypographic());
    EXPECT_EQ(G::StringFormatFlagsNoFitBlackBox | G::StringFormatFlagsLineLimit | G::StringFormatFlagsNoClip,
              typographic.GetFormatFlags());
    EXPECT_EQ(G::StringTrimmingNone, typographic.GetTrimming());

    StringFormat generic;
    ASSERT_TRUE(generic.GenericDefault());
    EXPECT_EQ(0, generic.GetFormatFlags());
    EXPECT_EQ(G::StringTrimmingCharacter, generic.GetTrimming());
}

TEST(StringFormat, CloneIsAnIndependentCopy)
{
    StringFormat source;
    source.Create();
    source.SetAlignment(G::StringAlignmentCenter);
    StringFormat clone;
    ASSERT_TRUE(source.Clone(clone));
    EXPECT_NE(source.GetHandle(), clone.GetHandle());
    EXPECT_EQ(G::StringAlignmentCenter, clone.GetAlignment());

    // Changing the clone and then reading the source shows that the native object is not shared:
    // if it were, the source would now answer Far.
    clone.SetAlignment(G::StringAlignmentFar);
    EXPECT_EQ(G::StringAlignmentCenter, source.GetAlignment());
}

TEST(StringFormat, CloneOfAnEmptyFormatEmptiesTheTargetWithoutReleasingIt)
{
    StringFormat empty;
    StringFormat target;
    target.Create();
    // Kept because Clone drops this handle from the target without deleting it, and nothing else
    // would still know it.
    auto* former = static_cast<G::GpStringFormat*>(target.GetHandle());

    EXPECT_FALSE(empty.Clone(target));
    EXPECT_EQ(G::InvalidParameter, LastStatus);
    EXPECT_EQ(nullptr, target.GetHandle());
    // Ok here shows that the native format was still alive after the failed Clone; the call also
    // frees it, which is now up to the test.
    EXPECT_EQ(G::Ok, Flat::GdipDeleteStringFormat(former));
}

TEST(StringFormat, TabStopsComeBackWithTheirFirstOffset)
{
    StringFormat format;
    format.Create();
    const bool set = format.SetTabStops(10.0f, {20.0f, 40.0f});
    ASSERT_TRUE(set);
    // Both out-arguments start with values that cannot be the answer. The vector is also longer
    // than the result, so it has to shrink from four entries to two, not just have its front
    // overwritten.
    float first = -1.0f;
    std::vector<float> stops = {1.0f, 2.0f, 3.0f, 4.0f};
    EXPECT_EQ(2, format.GetTabStops(first, stops));
    EXPECT_EQ(G::Ok, LastStatus);
    EXPECT_FLOAT_EQ(10.0f, first);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::vector<float>{20.0f, 40.0f}), stops);
}

TEST(StringFormat, TabStopsBeforeTheOriginAreNotImplementedUnderWine)
{
    if (!TestSupport::RunningUnderWine()) GTEST_SKIP() << "Wine's own refusal";
    StringFormat format;
    format.Create();
    EXPECT_FALSE(format.SetTabStops(-5.0f, {20.0f}));
    EXPECT_EQ(G::NotImplemented, LastStatus);
}

TEST(StringFormat, TabStopsOfAnEmptyFormatLeaveBothOutArgumentsAlone)
{
    StringFormat empty;
    // Values other than zero and empty, so that clearing the out-arguments on failure would show
    // as well as filling them.
    float first = 5.0f;
    std::vector<float> stops = {1.0f, 2.0f};
    EXPECT_EQ(0, empty.GetTabStops(first, stops));
    EXPECT_EQ(G::InvalidParameter, LastStatus);
    EXPECT_FLOAT_EQ(5.0f, first);
    EXPECT_EQ((std::vector<float>{1.0f, 2.0f}), stops);
}

TEST(StringFormat, DigitSubstitutionKeepsTheLanguageApartFromTheSubstitute)
{
    StringFormat format;
    format.Create();
    ASSERT_TRUE(format.SetDigitSubstitution(G::StringDigitSubstituteNational));
    // Neither start value is a possible answer; 0xFFFF in particular differs from LANG_NEUTRAL,
    // which is 0, so the neutral language must really have been written.
    int substitute = -1;
    LANGID language = 0xFFFF;
    ASSERT_TRUE(format.GetDigitSubstitution(substitute, &language));
    EXPECT_EQ(G::StringDigitSubstituteNational, substitute);
    EXPECT_EQ(LANG_NEUTRAL, language);

    ASSERT_TRUE(format.SetDigitSubstitution(G::StringDigitSubstituteTraditional, ChineseSimplified));
    ASSERT_TRUE(format.GetDigitSubstitution(substitute, &language));
    EXPECT_EQ(G::StringDigitSubstituteTraditional, substitute);
    EXPECT_EQ(ChineseSimplified, language);

    // Reset because it still holds Traditional from the call before, and the check below would
    // pass even if nothing were written.
    substitute = -1;
    EXPECT_TRUE(format.GetDigitSubstitution(substitute));
    EXPECT_EQ(G::StringDigitSubstituteTraditional, substitute);
}

TEST(StringFormat, MeasurableCharacterRangesAreCounted)
{
    StringFormat format;
    format.Create();
    // Each pair is a first position and a length: {2, 3} covers characters 2 to 4.
    ASSERT_TRUE(format.SetMeasurableCharacterRanges({{0, 1}, {2, 3}, {5, 1}}));
    EXPECT_EQ(3, format.GetMeasurableCharacterRangeCount());

    // No ranges at all go as a count of 0 and no array, which GDI+ refuses: the ranges stay.
    {
        // The call is recorded and still reaches GDI+, so the refusal and the unchanged count
        // below are its own answers.
        STAND_IN(ranges, GdipSetStringFormatMeasurableCharacterRanges, HandOn);
        EXPECT_FALSE(format.SetMeasurableCharacterRanges({}));
        EXPECT_EQ(std::make_tuple(static_cast<G::GpStringFormat*>(format.GetHandle()), 0,
                                  static_cast<const G::CharacterRange*>(nullptr)),
                  ranges.Only());
    }
    EXPECT_EQ(G::InvalidParameter, LastStatus);
    EXPECT_EQ(3, format.GetMeasurableCharacterRangeCount());
}

TEST(StringFormat, FarAlignmentDrawsTheTextAtTheRightEdge)
{
    // Everything but the format is made through flat functions, so the format is the only wrapper
    // object involved in the result.
    G::GpBitmap* bitmap = nullptr;
    ASSERT_EQ(G::Ok, Flat::GdipCreateBitmapFromScan0(120, 20, 0, PixelFormat32bppARGB, nullptr, &bitmap));
    G::GpGraphics* graphics = nullptr;
    Flat::GdipGetImageGraphicsContext(bitmap, &graphics);
    G::GpFontFamily* family = nullptr;
    Flat::GdipCreateFontFamilyFromName(L"宋体", nullptr, &family);
    G::GpFont* font = nullptr;
    // At 12 pixels the two letters are much narrower than half of the 120 pixel bitmap, so
    // right-aligned text stays clear of the left half.
    Flat::GdipCreateFont(family, 12, 0, G::UnitPixel, &font);
    G::GpSolidFill* black = nullptr;
    Flat::GdipCreateSolidFill(0xFF000000, &black);

    StringFormat format;
    format.Create();
    format.SetAlignment(G::StringAlignmentFar);
    const G::RectF layout(0, 0, 120, 20);
    // Needed for the count below: an unpainted pixel of 0 has a low byte of 0 and would count as
    // dark.
    Flat::GdipGraphicsClear(graphics, 0xFFFFFFFF);
    EXPECT_EQ(G::Ok, Flat::GdipDrawString(graphics, L"WW", 2, font,
                                          &layout, static_cast<G::GpStringFormat*>(format.GetHandle()), black));
    // Finishes pending drawing before the pixels are read directly from the bitmap.
    Flat::GdipFlush(graphics, G::FlushIntentionSync);

    // Dark pixels only in the right half of the bitmap.
    int left = 0;
    int right = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 120; ++x) {
            G::ARGB pixel = 0;
            Flat::GdipBitmapGetPixel(bitmap, x, y, &pixel);
            // The low byte is blue: 0xFF for the white ground, 0 for black text, with 0x80 as the
            // dividing line. Column 59 counts as left, column 60 as right.
            if ((pixel & 0xFF) < 0x80) ++(x < 60 ? left : right);
        }
    EXPECT_EQ(0, left);
    // Without this, a call that drew nothing would pass the check on the left half.
    EXPECT_GT(right, 0);

    // The checks above do not end the test when they fail, so this release is still reached. The
    // graphics goes before the bitmap it draws on.
    Flat::GdipDeleteBrush(black);
    Flat::GdipDeleteFont(font);
    Flat::GdipDeleteFontFamily(family);
    Flat::GdipDeleteGraphics(graphics);
    Flat::GdipDisposeImage(bitmap);
}

// Each getter hands GDI+ the format and leaves GDI+'s answer in LastStatus. Without a native
// format it still asks, GDI+ refuses the null handle, and the answer is 0 (false, and the
// out-arguments left alone, for the digit substitution).
TEST(StringFormat, EveryGetterAsksGdiplusAndAnswersZeroWithoutAFormat)
{
    using Getter = std::function<int(StringFormat&)>;
    const std::pair<const char*, Getter> getters[] = {
        {"GetFormatFlags", [](StringFormat& f) { return f.GetFormatFlags(); }},
        {"GetAlignment", [](StringFormat& f) { return f.GetAlignment(); }},
        {"GetLineAlignment", [](StringFormat& f) { return f.GetLineAlignment(); }},
        {"GetTrimming", [](StringFormat& f) { return f.GetTrimming(); }},
        {"GetHotkeyPrefix", [](StringFormat& f) { return f.GetHotkeyPrefix(); }},
        {"GetMeasurableCharacterRangeCount", [](StringFormat& f) { return f.GetMeasurableCharacterRangeCount(); }},
        {"GetDigitSubstitution", [](StringFormat& f) {
             // Folds three conditions into the 0 the loop expects: the call fails and both
             // out-arguments keep their start values. With a real format the result is 1, which
             // the loop ignores.
             int substitute = -1;
             LANGID language = 0xFFFF;
             const bool untouched = !f.GetDigitSubstitution(substitute, &language) && substitute == -1 &&
                                    language == 0xFFFF;
             return untouched ? 0 : 1;
         }},
    };
    for (const auto& [name, get] : getters) {
        SCOPED_TRACE(name);
        StringFormat empty;
        // Reset first, so the status checked below must come from this getter and not from an
        // earlier call.
        LastStatus = Untouched;
        EXPECT_EQ(0, get(empty));
        EXPECT_EQ(G::InvalidParameter, LastStatus);

        StringFormat format;
        format.Create();
        // Create may have left Ok behind already, which would hide a getter that never reports its
        // status.
        LastStatus = Untouched;
        get(format);
        EXPECT_EQ(G::Ok, LastStatus);
    }
}

TEST(StringFormat, DeleteOfAnEmptyFormatMakesNoCall)
{
    StringFormat empty;
    // If Delete passed the null handle to GDI+, the refusal would replace this marker.
    LastStatus = Untouched;
    EXPECT_FALSE(empty.Delete());
    EXPECT_EQ(Untouched, LastStatus);

    StringFormat format;
    format.Create();
    EXPECT_TRUE(format.Delete());
    EXPECT_EQ(nullptr, format.GetHandle());
}

TEST(StringFormat, DetachedFormatOutlivesItsAdopter)
{
    StringFormat owner;
    owner.Create();
    {
        StringFormat adopter;
        // Two objects now hold the same native format, so only one of them may still hold it when
        // it is destroyed.
        adopter.SetHandle(owner.GetHandle());
        adopter.SetAlignment(G::StringAlignmentCenter);
        // Lets go of the handle without releasing it. Were it still held at the end of this scope,
        // the adopter's destruction would release the format that `owner` goes on using.
        adopter.SetHandle(nullptr);
    }
    // Center was set through the adopter, so reading it here shows both that the format was shared
    // and that it is still alive.
    EXPECT_EQ(G::StringAlignmentCenter, owner.GetAlignment());
    EXPECT_EQ(G::Ok, LastStatus);
}

} // namespace
