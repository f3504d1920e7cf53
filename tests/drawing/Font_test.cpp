// Fonts against the fonts of the test prefix, where "宋体" and "黑体" stand for an installed
// CJK family and "微软雅黑" for none.
#include "drawing/Font.h"

#include "drawing/Graphics.h"
#include "drawing/Image.h"

#include <windows.h>
#include "DrawingTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace Drawing;
using namespace DrawingTest;
namespace G = Gdiplus;

namespace {

// The face name GDI+ gives the font's own family.
Text FamilyName(Font& font)
{
    // The name is read while the family still holds its handle. Delete follows, since the family
    // that GetFamily filled has to be released and the text no longer needs it.
    FontFamily family;
    font.GetFamily(family);
    const Text name = family.GetFamilyName();
    family.Delete();
    return name;
}

// A GDI font of the given face and cell height, deleted with the object.
class GdiFont {
public:
    // CreateFontA reads a positive height as the cell height and a negative one as the height of
    // the characters, so the -20 and -40 passed by the tests below ask for characters 20 and 40
    // units high.
    GdiFont(const char* face, int height)
        : font_(CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face))
    {
    }
    ~GdiFont() { DeleteObject(font_); }
    // A copy would hold the same HFONT, and both destructors would delete it.
    GdiFont(const GdiFont&) = delete;
    GdiFont& operator=(const GdiFont&) = delete;
    HFONT Handle() const { return font_; }

private:
    HFONT font_;
};

// A memory device context with a GDI font selected into it.
class FontContext {
public:
    // Members are initialised in the order of their declaration, whatever is written here: dc_ has
    // to stay declared before former_, because SelectObject needs the finished context.
    explicit FontContext(HFONT font) : dc_(CreateCompatibleDC(nullptr)), former_(SelectObject(dc_, font)) {}
    ~FontContext()
    {
        // The font leaves the context first, because GDI does not delete a font that is still
        // selected into one. The tests declare the GdiFont before the FontContext, so the context
        // is destroyed before the font.
        SelectObject(dc_, former_);
        DeleteDC(dc_);
    }
    FontContext(const FontContext&) = delete;
    FontContext& operator=(const FontContext&) = delete;
    HDC Dc() const { return dc_; }

private:
    HDC dc_;
    HGDIOBJ former_;
};

// Under Wine a face of medium weight answers the bold bit whatever was asked, so the style is
// told by its italic bit.
TEST(Font, CreateByNameLeavesStyleRegularAndUnitWorldWhenLeftOut)
{
    struct Case {
        const char* name;
        std::function<bool(Font&)> create;
        bool italic;
        int unit;
    } cases[] = {
        {"both left out", [](Font& f) { return f.CreateByName("宋体", 12.0f); }, false, G::UnitWorld},
        {"italic", [](Font& f) { return f.CreateByName("宋体", 12.0f, G::FontStyleItalic); }, true, G::UnitWorld},
        {"both given 0", [](Font& f) { return f.CreateByName("宋体", 12.0f, 0, 0); }, false, G::UnitWorld},
        {"in points", [](Font& f) { return f.CreateByName("宋体", 12.0f, {}, G::UnitPoint); }, false, G::UnitPoint},
    };
    // The reference names both defaults outright. Rows that leave them out are compared with it
    // rather than with fixed style bits.
    Font regular;
    regular.CreateByName("宋体", 12.0f, G::FontStyleRegular, G::UnitWorld);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Font font;
        ASSERT_TRUE(c.create(font));
        EXPECT_NE(nullptr, font.GetHandle());
        EXPECT_FLOAT_EQ(12.0f, font.GetSize());
        EXPECT_EQ(c.italic, (font.GetStyle() & G::FontStyleItalic) != 0);
        // A bold bit that nobody asked for may be set, but then it has to be set in the reference
        // too. The italic row is exempt, since its bits differ by design.
        if (!c.italic) {
            EXPECT_EQ(regular.GetStyle(), font.GetStyle());
        }
        EXPECT_EQ(c.unit, font.GetUnit());
        // The name is compared with the reference's and not with the requested one, because the
        // prefix may answer with the family that replaces it.
        EXPECT_EQ(FamilyName(regular), FamilyName(font));
    }
}

TEST(Font, CreateByNameOfAFamilyNotInstalledFailsAndStaysEmpty)
{
    Font font;
    EXPECT_FALSE(font.CreateByName("微软雅黑", 12.0f));
    // The family was never made, so the last answer is the refusal of the null family.
    EXPECT_EQ(G::InvalidParameter, LastStatus);
    EXPECT_EQ(nullptr, font.GetHandle());
}

TEST(Font, CreateTakesTheFamilyAndOutlivesIt)
{
    Font font;
    {
        FontFamily family;
        family.CreateFromName("黑体");
        ASSERT_TRUE(font.Create(family, 20.0f, G::FontStyleItalic));
        family.Delete();
    }
    EXPECT_FLOAT_EQ(20.0f, font.GetSize());
    EXPECT_NE(0, font.GetStyle() & G::FontStyleItalic);
    EXPECT_EQ(G::UnitWorld, font.GetUnit());
    EXPECT_EQ("Noto Sans CJK SC", FamilyName(font));
}

// World units at the identity transform are pixels; a point is 1/72 inch.
TEST(Font, HeightOfAWorldFontIsInPixelsAndOfAPointFontScalesWithTheDpi)
{
    Surface surface(8);
    Font world;
    world.CreateByName("宋体", 12.0f);
    Font points;
    points.CreateByName("宋体", 12.0f, {}, G::UnitPoint);
    const float dpi = surface.graphics.GetDpiY();
    ASSERT_GT(dpi, 0.0f);

    const float worldHeight = world.GetHeight(&surface.graphics);
    EXPECT_GT(worldHeight, 12.0f);
    // At 96 dpi a 12 point font is 12 * 96 / 72 = 16 pixels to the em against 12 for the world
    // font, so the heights stand in the ratio dpi / 72. The tolerance takes up float rounding.
    EXPECT_NEAR(worldHeight * dpi / 72.0f, points.GetHeight(&surface.graphics), 0.01f);
    EXPECT_NEAR(2.0f * points.GetHeightGivenDpi(72.0f), points.GetHeightGivenDpi(144.0f), 0.01f);
}

// Asked without a graphics context, GDI+ gives a pixel font's height in pixels, as a context
// on a bitmap does; a context in millimetres gets it in millimetres.
TEST(Font, HeightWithTheGraphicsLeftOutIsAskedWithoutOne)
{
    Font font;
    font.CreateByName("宋体", 12.0f, {}, G::UnitPixel);
    Surface surface(8);
    const float withGraphics = font.GetHeight(&surface.graphics);
    LastStatus = Untouched;
    const float without = font.GetHeight();
    EXPECT_EQ(G::Ok, LastStatus);
    EXPECT_GT(without, 12.0f);
    EXPECT_FLOAT_EQ(withGraphics, without);

    surface.graphics.SetPageUnit(G::UnitMillimeter);
    EXPECT_NEAR(without * 25.4f / surface.graphics.GetDpiY(), font.GetHeight(&surface.graphics), 0.01f);
}

TEST(Font, TheDeviceContextsFontIsMadeWhenNoOtherIsGiven)
{
    GdiFont selected("宋体", -20);
    FontContext context(selected.Handle());
    // The first row repeats the call that made `expected`. The other two pass null for their own
    // source and have to arrive at the same font.
    struct Case {
        const char* name;
        std::function<bool(Font&)> create;
    } cases[] = {
        {"from the device context", [&](Font& f) { return f.CreateFromDC(context.Dc()); }},
        {"from a null description", [&](Font& f) { return f.CreateFromLogFont(context.Dc(), nullptr); }},
        {"from a null GDI font", [&](Font& f) { return f.CreateFromHFont(context.Dc(), nullptr); }},
    };
    Font expected;
    ASSERT_TRUE(expected.CreateFromDC(context.Dc()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Font font;
        ASSERT_TRUE(c.create(font));
        EXPECT_FLOAT_EQ(expected.GetSize(), font.GetSize());
        EXPECT_EQ(FamilyName(expected), FamilyName(font));
    }
}

TEST(Font, AGivenGdiFontOrDescriptionWinsOverTheDeviceContexts)
{
    GdiFont selected("宋体", -20);
    FontContext context(selected.Handle());
    GdiFont other("黑体", -40);
    // The description is read back from the other GDI font, so the handle and the LOGFONTA
    // describe one font and must give one size. At -40 against -20 it is larger than the selected
    // font, which tells the two sources apart.
    LOGFONTA description = {};
    ASSERT_NE(0, GetObjectA(other.Handle(), sizeof(description), &description));

    Font fromSelected;
    fromSelected.CreateFromDC(context.Dc());
    Font fromHFont;
    ASSERT_TRUE(fromHFont.CreateFromHFont(context.Dc(), other.Handle()));
    Font fromLogFont;
    ASSERT_TRUE(fromLogFont.CreateFromLogFont(context.Dc(), &description));
    EXPECT_GT(fromHFont.GetSize(), fromSelected.GetSize());
    EXPECT_FLOAT_EQ(fromHFont.GetSize(), fromLogFont.GetSize());
}

TEST(Font, DefaultGuiFontIsReadFromTheStockObject)
{
    LOGFONTA stock = {};
    ASSERT_NE(0, GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof(stock), &stock));
    Font font;
    ASSERT_TRUE(font.CreateFromDefaultGuiFont());
    EXPECT_EQ(G::Ok, LastStatus);

    // The expected size comes from the flat API and the same stock description, with the screen's
    // context as the device for which the font is made.
    HDC screen = GetDC(nullptr);
    G::GpFont* expected = nullptr;
    Flat::GdipCreateFontFromLogfontA(screen, &stock, &expected);
    ReleaseDC(nullptr, screen);
    float size = 0;
    Flat::GdipGetFontSize(expected, &size);
    Flat::GdipDeleteFont(expected);
    // If the flat creation failed, size would still be 0; this keeps two zeros from passing as a
    // match.
    EXPECT_GT(size, 0.0f);
    EXPECT_FLOAT_EQ(size, font.GetSize());
}

TEST(Font, CloneIsAFontOfItsOwn)
{
    Font source;
    source.CreateByName("宋体", 15.0f, G::FontStyleBold);
    Font clone;
    ASSERT_TRUE(source.Clone(clone));
    EXPECT_NE(source.GetHandle(), clone.GetHandle());
    // With the source gone, the readings below can come from nothing but the clone's own native
    // font.
    source.Delete();
    EXPECT_FLOAT_EQ(15.0f, clone.GetSize());
    EXPECT_EQ(G::FontStyleBold, clone.GetStyle());
}

TEST(Font, GetLogFontAFillsAtLeastSixtyBytes)
{
    Surface surface(8);
    Font font;
    font.CreateByName("宋体", 16.0f, G::FontStyleItalic, G::UnitPixel);
    // A LOGFONTA takes 28 bytes of numbers and flags and 32 of face name, 60 in all. Arrays of 0
    // and 10 bytes must grow to that, and one of 80 must keep its length.
    for (const std::size_t given : {0u, 10u, 80u}) {
        SCOPED_TRACE(given);
        ByteArray bytes(given, 0xAB);
        ASSERT_TRUE(font.GetLogFontA(surface.graphics, bytes));
        ASSERT_EQ(std::max<std::size_t>(given, 60), bytes.size());
        LOGFONTA written = {};
        std::memcpy(&written, bytes.data(), sizeof(written));
        EXPECT_EQ(-16, written.lfHeight);
        EXPECT_NE(0, written.lfItalic);
        EXPECT_NE('\0', written.lfFaceName[0]);
        // Byte 60 is the first one past the structure and has to keep its fill.
        if (given > 60) {
            EXPECT_EQ(0xAB, bytes[60]);
        }
    }
}

TEST(Font, EmptyFontAsksGdiplusAndDeleteMakesNoCall)
{
    Font empty;
    // The marker gives way to the refusal, which shows that the getter went to GDI+ with its null
    // handle instead of answering 0 by itself.
    LastStatus = Untouched;
    EXPECT_EQ(0.0f, empty.GetSize());
    EXPECT_EQ(G::InvalidParameter, LastStatus);

    FontFamily target;
    EXPECT_FALSE(empty.GetFamily(target));
    EXPECT_EQ(nullptr, target.GetHandle());

    // The calls above changed LastStatus, so the marker is set anew; finding it intact shows that
    // Delete stored no status.
    LastStatus = Untouched;
    EXPECT_FALSE(empty.Delete());
    EXPECT_EQ(Untouched, LastStatus);
}

TEST(Font, DetachedFontOutlivesItsAdopter)
{
    Font owner;
    owner.CreateByName("宋体", 9.0f);
    {
        Font adopter;
        adopter.SetHandle(owner.GetHandle());
        EXPECT_FLOAT_EQ(9.0f, adopter.GetSize());
        // Both objects hold one native font here. The adopter has to let go before its scope ends,
        // or its destructor would delete the font that the owner still reads.
        adopter.SetHandle(nullptr);
    }
    EXPECT_FLOAT_EQ(9.0f, owner.GetSize());
    EXPECT_EQ(G::Ok, LastStatus);
}

} // namespace
