// Destroying a drawing object releases the native object it holds, once: a stand-in for the
// release function records the call and hands it on to GDI+, since nothing GDI+ answers
// afterwards could tell a released object from a leaked one.
#include "drawing/Font.h"
#include "drawing/Graphics.h"
#include "drawing/GraphicsPath.h"
#include "drawing/Region.h"

#include "DrawingTest.h"
#include "FlatStandIn.h"
#include "ImageFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Drawing;
using namespace DrawingTest;

namespace {

// Makes an object in the scope of `make`, which answers its handle, then checks that its going
// released that handle and nothing else through the flat function of that name.
template<class Release>
void ExpectReleasedOnce(const char* release, const std::function<void*()>& make)
{
    StandIn<Release> standIn(release, HandOn);
    void* const handle = make();
    ASSERT_NE(nullptr, handle);
    ASSERT_EQ(1u, standIn.Calls().size());
    EXPECT_EQ(handle, std::get<0>(standIn.Calls()[0]));
}

template<class T>
void* Made(const std::function<bool(T&)>& create)
{
    T object;
    EXPECT_TRUE(create(object));
    return object.GetHandle();
}

TEST(Release, DestroyingEachDrawingObjectReleasesItsNativeObjectOnce)
{
    using Check = std::function<void()>;
    Bitmap picture;
    picture.Create(2, 2);
    const ByteArray png = ImageFixtures::MakePng(2, 2, Red, 0, 0, Blue);
    const std::pair<const char*, Check> checks[] = {
        {"Matrix", [] {
             ExpectReleasedOnce<decltype(&Flat::GdipDeleteMatrix)>(
                 "GdipDeleteMatrix", [] { return Made<Matrix>([](Matrix& m) { return m.Create(); }); });
         }},
        {"Pen", [] {
             ExpectReleasedOnce<decltype(&Flat::GdipDeletePen)>(
                 "GdipDeletePen", [] { return Made<Pen>([](Pen& p) { return p.Create(Red, 1); }); });
         }},
        {"SolidBrush", [] {
             ExpectReleasedOnce<decltype(&Flat::GdipDeleteBrush)>(
                 "GdipDeleteBrush", [] { return Made<SolidBrush>([](SolidBrush& b) { return b.Create(Red); }); });
         }},
        {"LinearGradientBrush", [] {
             ExpectReleasedOnce<decltype(&Flat::GdipDeleteBrush)>("GdipDeleteBrush", [] {
                 return Made<LinearGradientBrush>(
                     [](LinearGradientBrush& b) { return b.Create(PointF{0, 0}, PointF{4, 0}, Red, Blue); });
             });
         }},
        {"TextureBrush", [&] {
             ExpectReleasedOnce<decltype(&Flat::GdipDeleteBrush)>("GdipDeleteBrush", [&] {
                 return Made<TextureBrush>([&](TextureBrush& b) { return b.Create(picture); });
             });
         }},
        {"GraphicsPath", [] {
             ExpectReleasedOnce<decltype(&Flat::GdipDeletePath)>(
                 "GdipDeletePath", [] { return Made<GraphicsPath>([](GraphicsPath& p) { return p.Create(); }); });
         }},
        {"Region", [] {
             ExpectReleasedOnce<decltype(&Flat::GdipDeleteRegion)>(
                 "GdipDeleteRegion", [] { return Made<Region>([](Region& r) { return r.Create(); }); });
         }},
        {"Font", [] {
             ExpectReleasedOnce<decltype(&Flat::GdipDeleteFont)>("GdipDeleteFont", [] {
                 return Made<Font>([](Font& f) { return f.CreateByName("宋体", 12); });
             });
         }},
        {"StringFormat", [] {
             ExpectReleasedOnce<decltype(&Flat::GdipDeleteStringFormat)>(
                 "GdipDeleteStringFormat", [] { return Made<StringFormat>([](StringFormat& f) { return f.Create(); }); });
         }},
        {"ImageAttributes", [] {
             ExpectReleasedOnce<decltype(&Flat::GdipDisposeImageAttributes)>("GdipDisposeImageAttributes", [] {
                 return Made<ImageAttributes>([](ImageAttributes& a) { return a.Create(); });
             });
         }},
        {"Graphics", [&] {
             ExpectReleasedOnce<decltype(&Flat::GdipDeleteGraphics)>("GdipDeleteGraphics", [&] {
                 return Made<Graphics>([&](Graphics& g) { return g.FromImage(picture); });
             });
         }},
        {"Image", [&] {
             ExpectReleasedOnce<decltype(&Flat::GdipDisposeImage)>(
                 "GdipDisposeImage", [&] { return Made<Image>([&](Image& i) { return i.FromBytes(png); }); });
         }},
        {"Bitmap", [] {
             ExpectReleasedOnce<decltype(&Flat::GdipDisposeImage)>(
                 "GdipDisposeImage", [] { return Made<Bitmap>([](Bitmap& b) { return b.Create(3, 2); }); });
         }},
    };
    for (const auto& [name, check] : checks) {
        SCOPED_TRACE(name);
        check();
    }
}

// The family a font is made from by name is the font's own business: released as soon as the
// font holds what it needs of it.
TEST(Release, FontByNameReleasesTheFamilyItMadeForIt)
{
    STAND_IN(made, GdipCreateFontFamilyFromName, HandOn);
    STAND_IN(released, GdipDeleteFontFamily, HandOn);
    Font font;
    ASSERT_TRUE(font.CreateByName("宋体", 12));
    ASSERT_EQ(1u, made.Calls().size());
    ASSERT_EQ(1u, released.Calls().size());
    EXPECT_NE(nullptr, std::get<0>(released.Calls()[0]));
    EXPECT_FLOAT_EQ(12, font.GetSize());
}

} // namespace
