// Font families and collections against the fonts of the test prefix, where "宋体" and "黑体"
// stand for an installed CJK family and "微软雅黑" for none.
#include "drawing/FontFamily.h"

#include "DrawingTest.h"
#include "FlatStandIn.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Drawing;
using namespace DrawingTest;
namespace G = Gdiplus;

namespace {

// Lends the handle for flat calls and comparisons; the family object still holds it, and nothing
// is released or counted here.
G::GpFontFamily* Native(const FontFamily& family) { return static_cast<G::GpFontFamily*>(family.GetHandle()); }

// The test prefix maps "宋体" to Noto Serif CJK SC and "黑体" to Noto Sans CJK SC; neither has
// an italic face.
TEST(FontFamily, CreateFromNameFindsTheInstalledFamilyOfThatName)
{
    const std::pair<const char*, const char*> cases[] = {{"宋体", "Noto Serif CJK SC"}, {"黑体", "Noto Sans CJK SC"}};
    for (const auto& [name, installed] : cases) {
        SCOPED_TRACE(installed);
        FontFamily family;
        ASSERT_TRUE(family.CreateFromName(name));
        EXPECT_NE(nullptr, family.GetHandle());
        EXPECT_EQ(installed, family.GetFamilyName());
        EXPECT_TRUE(family.IsStyleAvailable(G::FontStyleRegular));
        EXPECT_TRUE(family.IsStyleAvailable(G::FontStyleBold));
        EXPECT_FALSE(family.IsStyleAvailable(G::FontStyleItalic));
        EXPECT_EQ(G::Ok, LastStatus);
        family.Delete();
    }
}

TEST(FontFamily, CreateFromNameOfAFamilyNotInstalledStaysEmpty)
{
    FontFamily family;
    EXPECT_FALSE(family.CreateFromName("微软雅黑"));
    EXPECT_EQ(G::FontFamilyNotFound, LastStatus);
    EXPECT_EQ(nullptr, family.GetHandle());
}

TEST(FontFamily, GenericFamiliesReportWhatGdiplusAnswered)
{
    using Creation = std::function<bool(FontFamily&)>;
    const std::pair<const char*, Creation> creations[] = {
        {"sans serif", [](FontFamily& f) { return f.GenericSansSerif(); }},
        {"serif", [](FontFamily& f) { return f.GenericSerif(); }},
        {"monospace", [](FontFamily& f) { return f.GenericMonospace(); }},
    };
    for (const auto& [name, create] : creations) {
        SCOPED_TRACE(name);
        FontFamily family;
        LastStatus = Untouched;
        // Whether a generic family exists depends on the fonts installed, so success is not
        // demanded. The answer, LastStatus and the handle must agree: all three report success or
        // all three report failure.
        const bool made = create(family);
        EXPECT_NE(Untouched, LastStatus);
        EXPECT_EQ(LastStatus == G::Ok, made);
        EXPECT_EQ(made, family.GetHandle() != nullptr);
        family.Delete();
    }
}

TEST(FontFamily, CloneIsAFamilyOfItsOwnWithTheSameName)
{
    FontFamily source;
    source.CreateFromName("黑体");
    FontFamily clone;
    ASSERT_TRUE(source.Clone(clone));
    EXPECT_NE(nullptr, clone.GetHandle());
    EXPECT_EQ(source.GetFamilyName(), clone.GetFamilyName());

    // The source goes first; the clone still answers its name afterwards, so it does not depend on
    // the source's handle.
    EXPECT_TRUE(source.Delete());
    EXPECT_FALSE(clone.GetFamilyName().empty());
    EXPECT_TRUE(clone.Delete());
}

// Each metric in the family's own design units, as its font tables give them: no two of the
// four alike, so that one read for another shows. The bold faces have the same metrics as the
// regular ones, so the style asked for does not show here.
TEST(FontFamily, DesignMetricsAreTheFamilysOwn)
{
    const struct {
        const char* name;
        int emHeight, cellAscent, cellDescent, lineSpacing;
    } cases[] = {
        {"宋体", 1000, 1151, 286, 1437},
        {"黑体", 1000, 1160, 288, 1448},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FontFamily family;
        ASSERT_TRUE(family.CreateFromName(c.name));
        EXPECT_EQ(c.emHeight, family.GetEmHeight(G::FontStyleRegular));
        EXPECT_EQ(c.cellAscent, family.GetCellAscent(G::FontStyleRegular));
        EXPECT_EQ(c.cellDescent, family.GetCellDescent(G::FontStyleRegular));
        EXPECT_EQ(c.lineSpacing, family.GetLineSpacing(G::FontStyleRegular));
        EXPECT_EQ(G::Ok, LastStatus);
        family.Delete();
    }
}

// Under Wine the faces here have one set of metrics for every style, and a family one name in
// every language: the style and the language that reach GDI+ are all there is to see of them.
TEST(FontFamily, MetricsAskForTheGivenStyleAndTheNameForTheNeutralLanguage)
{
    FontFamily family;
    ASSERT_TRUE(family.CreateFromName("宋体"));
    using Metric = int (FontFamily::*)(int);
    const std::pair<const char*, Metric> metrics[] = {
        {"GdipGetEmHeight", &FontFamily::GetEmHeight},
        {"GdipGetCellAscent", &FontFamily::GetCellAscent},
        {"GdipGetCellDescent", &FontFamily::GetCellDescent},
        {"GdipGetLineSpacing", &FontFamily::GetLineSpacing},
    };
    for (const auto& [function, metric] : metrics) {
        SCOPED_TRACE(function);
        // The four flat functions share one type.
        StandIn<decltype(&Flat::GdipGetEmHeight)> flat(function, HandOn);
        (family.*metric)(G::FontStyleBold);
        EXPECT_EQ(G::FontStyleBold, std::get<1>(flat.Only()));
    }

    STAND_IN(familyName, GdipGetFamilyName, HandOn);
    family.GetFamilyName();
    EXPECT_EQ(LANG_NEUTRAL, std::get<2>(familyName.Only()));
    family.Delete();
}

TEST(FontFamily, EmptyFamilyAnswersNothingAndLeavesTheRefusal)
{
    // Queries on an empty family return an empty text, 0 or false and store InvalidParameter.
    // Delete differs: with nothing to release it answers false and leaves LastStatus alone.
    FontFamily empty;
    LastStatus = Untouched;
    EXPECT_EQ("", empty.GetFamilyName());
    EXPECT_EQ(G::InvalidParameter, LastStatus);

    LastStatus = Untouched;
    EXPECT_EQ(0, empty.GetEmHeight(G::FontStyleRegular));
    EXPECT_EQ(G::InvalidParameter, LastStatus);

    LastStatus = Untouched;
    EXPECT_FALSE(empty.IsStyleAvailable(G::FontStyleRegular));
    EXPECT_EQ(G::InvalidParameter, LastStatus);
}

TEST(FontFamily, DestructionReleasesNothingAndDeleteDoes)
{
    G::GpFontFamily* native = nullptr;
    {
        FontFamily family;
        ASSERT_TRUE(family.CreateFromName("宋体"));
        // The raw handle is kept past the block, since the object is about to go and is the only
        // other holder of it.
        native = Native(family);
    }
    // Still alive after its object has gone.
    WCHAR name[LF_FACESIZE] = {};
    EXPECT_EQ(G::Ok, Flat::GdipGetFamilyName(native, name, LANG_NEUTRAL));
    EXPECT_NE(L'\0', name[0]);
    // Nobody else holds the native family now, so it is released by hand.
    Flat::GdipDeleteFontFamily(native);

    FontFamily family;
    family.CreateFromName("宋体");
    EXPECT_TRUE(family.Delete());
    EXPECT_EQ(nullptr, family.GetHandle());
    // The first Delete emptied the object, so a second one finds no handle and does not reach
    // GDI+.
    LastStatus = Untouched;
    EXPECT_FALSE(family.Delete());
    EXPECT_EQ(Untouched, LastStatus);
}

// ---- FontCollection

// A collection object over GDI+'s installed fonts, which are never ours to release.
struct InstalledFonts {
    InstalledFonts()
    {
        G::GpFontCollection* installed = nullptr;
        Flat::GdipNewInstalledFontCollection(&installed);
        // The wrapper takes the handle as it is; this struct has no destructor that would release
        // it.
        collection.SetHandle(installed);
    }
    FontCollection collection;
};

void DeleteAll(std::vector<FontFamily>& families)
{
    // Taken by reference so that the elements themselves become empty. Dropping the vector alone
    // would release no family.
    for (FontFamily& family : families) family.Delete();
}

TEST(FontCollection, GetFamiliesRefusesToSeekNoFamilyWithoutAskingGdiplus)
{
    InstalledFonts fonts;
    // Zero and a negative number are both refused before the vector is touched: it keeps its two
    // elements and the handle in the first.
    for (const int sought : {0, -3}) {
        SCOPED_TRACE(sought);
        std::vector<FontFamily> families(2);
        families[0].CreateFromName("宋体");
        G::GpFontFamily* held = Native(families[0]);
        LastStatus = Untouched;
        EXPECT_EQ(0, fonts.collection.GetFamilies(sought, families));
        EXPECT_EQ(G::InvalidParameter, LastStatus);
        ASSERT_EQ(2u, families.size());
        EXPECT_EQ(held, Native(families[0]));
        DeleteAll(families);
    }
}

TEST(FontCollection, GetFamiliesOfTheAbsentCollectionGivesEmptyFamilies)
{
    FontCollection absent;
    std::vector<FontFamily> families(1);
    families[0].CreateFromName("宋体");
    // Kept because the call below replaces the element that holds it, and the object does not
    // release what it loses.
    G::GpFontFamily* former = Native(families[0]);

    LastStatus = Untouched;
    EXPECT_EQ(0, absent.GetFamilies(4, families));
    EXPECT_EQ(G::InvalidParameter, LastStatus);
    // Unlike a refused count, a failed listing has already resized the vector: one element became
    // four, all of them empty.
    ASSERT_EQ(4u, families.size());
    for (const FontFamily& family : families) EXPECT_EQ(nullptr, family.GetHandle());
    // The replaced family was not released.
    EXPECT_EQ(G::Ok, Flat::GdipDeleteFontFamily(former));
}

// Sought as many as there are, the last one is adopted too; sought more, the rest stay empty.
TEST(FontCollection, GetFamiliesAdoptsWhatGdiplusListedAndLeavesTheRestEmpty)
{
    InstalledFonts fonts;
    const int count = fonts.collection.GetFamilyCount();
    ASSERT_GT(count, 0);

    for (const int sought : {count, count + 2}) {
        SCOPED_TRACE(sought);
        std::vector<FontFamily> families;
        EXPECT_EQ(count, fonts.collection.GetFamilies(sought, families));
        EXPECT_EQ(G::Ok, LastStatus);
        ASSERT_EQ(static_cast<std::size_t>(sought), families.size());
        for (int i = 0; i < sought; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(i < count, families[i].GetHandle() != nullptr);
            EXPECT_EQ(i < count, !families[i].GetFamilyName().empty());
        }
        DeleteAll(families);
    }
}

TEST(FontCollection, EmptyCollectionCountsNoFamily)
{
    FontCollection absent;
    EXPECT_EQ(nullptr, absent.GetHandle());
    LastStatus = Untouched;
    EXPECT_EQ(0, absent.GetFamilyCount());
    EXPECT_EQ(G::InvalidParameter, LastStatus);
}

TEST(FontCollection, DestructionLeavesAnAdoptedCollectionAlive)
{
    G::GpFontCollection* installed = nullptr;
    {
        InstalledFonts fonts;
        installed = static_cast<G::GpFontCollection*>(fonts.collection.GetHandle());
    }
    INT count = 0;
    // Asked through the flat API, because the wrapper is gone; a count above zero shows that the
    // collection outlived it.
    EXPECT_EQ(G::Ok, Flat::GdipGetFontCollectionFamilyCount(installed, &count));
    EXPECT_GT(count, 0);
}

} // namespace
