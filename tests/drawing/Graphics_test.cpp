/*
 * Exercises the Graphics wrapper against GDI+ by creating a context over a memory device context,
 * a hidden window or a bitmap, calling the wrapper, and checking what comes back through pixels,
 * read-back values or native handles. LastStatus is shared state that later calls overwrite, so
 * the tests read it straight after the operation they judge, and preset it to Untouched where they
 * must tell whether GDI+ was asked at all. Whatever a context draws on is declared before the
 * context, so that it is destroyed after it. Many tests run a table of named cases through
 * std::function, with SCOPED_TRACE naming the case that failed.
 */
#include "drawing/Graphics.h"
#include "drawing/Image.h"
#include "support/Rects.h"

#include <windows.h>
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

using TestSupport::ExpectRect;

// A memory device context with a top-down 32bpp DIB section selected into it.
class DibContext {
public:
    DibContext()
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = Size;
        // A negative height puts row 0 at the top, which lets Rgb index the memory with y counting
        // downwards. At 32 bits a pixel the rows need no padding, so a row is exactly Size
        // elements.
        info.bmiHeader.biHeight = -Size;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(nullptr);
        // The section owns the pixel memory and hands back its address in bits_, which is
        // therefore valid only until dib_ is deleted.
        dib_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
        // The bitmap selected before is kept because it has to go back into the device context
        // before dib_ can be deleted.
        former_ = SelectObject(dc_, dib_);
    }
    ~DibContext()
    {
        // The order matters: a bitmap still selected into a device context cannot be deleted, so
        // the former one is put back first, then the section is deleted, then the context.
        SelectObject(dc_, former_);
        DeleteObject(dib_);
        DeleteDC(dc_);
    }
    // A copy would hold the same handles and release them a second time.
    DibContext(const DibContext&) = delete;
    DibContext& operator=(const DibContext&) = delete;

    HDC Dc() const { return dc_; }
    // 0x00RRGGBB, whatever GDI+ left in the unused top byte.
    std::uint32_t Rgb(int x, int y) const
    {
        // GDI may batch drawing calls. Flushing completes them before the pixel memory is read
        // directly, since otherwise an older value could be seen.
        GdiFlush();
        // Rgb(3, 5) reads element 5 * 16 + 3 = 83. There is no range check, so x and y must both
        // lie in 0 to 15.
        return bits_[y * Size + x] & 0x00FFFFFF;
    }

    // Serves as width, height and row length alike, so the header and the index in Rgb cannot
    // drift apart.
    static constexpr int Size = 16;

private:
    HDC dc_ = nullptr;
    HBITMAP dib_ = nullptr;
    HGDIOBJ former_ = nullptr;
    std::uint32_t* bits_ = nullptr;
};

// A hidden popup window with a client area of 32x24.
class HiddenWindow {
public:
    // WS_POPUP alone has no border or caption, so the 32x24 given for the whole window is also its
    // client area. Without WS_VISIBLE the window is not shown.
    HiddenWindow()
        : window_(CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 32, 24, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr))
    {
    }
    ~HiddenWindow() { DestroyWindow(window_); }
    HiddenWindow(const HiddenWindow&) = delete;
    HiddenWindow& operator=(const HiddenWindow&) = delete;

    HWND Handle() const { return window_; }

private:
    HWND window_;
};

// Calls the flat API on the native handle, so pixel tests need nothing from the wrapper except a
// working context. The ASSERT leaves only this helper; the calling test goes on after a failure.
void Clear(Graphics& graphics, G::ARGB colour) { ASSERT_EQ(G::Ok, Flat::GdipGraphicsClear(NativeOf(graphics), colour)); }

// A refused operation: false, GDI+'s answer in LastStatus, and the object left empty.
void ExpectRefusedAndEmpty(bool result, std::int32_t status, const GdipObject& object)
{
    // The operation runs while the arguments are evaluated, before this body, so LastStatus and
    // the handle are read after it. Both are looked up here rather than passed as values, which
    // would leave their order against the call unspecified.
    EXPECT_FALSE(result);
    EXPECT_EQ(status, LastStatus);
    EXPECT_EQ(nullptr, object.GetHandle());
}

// Reads the world transform into a matrix of its own. The matrix has to be created first because
// GetTransform fills an existing native matrix and refuses an empty one.
void ExpectTransform(Graphics& graphics, const Elements& expected)
{
    Matrix matrix;
    matrix.Create();
    ASSERT_TRUE(graphics.GetTransform(matrix));
    ExpectElements(matrix, expected);
}

// The device given, even as 0, goes through GdipCreateFromHDC2; both forms draw on the DC.
TEST(Graphics, FromHdcWithOrWithoutADeviceDrawsOnTheDeviceContext)
{
    // Lambdas are used because a pointer to member cannot express a call that leaves out an
    // argument.
    struct Case {
        const char* name;
        std::function<bool(Graphics&, HDC)> create;
    } cases[] = {
        {"device left out", [](Graphics& g, HDC dc) { return g.FromHDC(dc); }},
        {"device given as 0", [](Graphics& g, HDC dc) { return g.FromHDC(dc, nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new surface for each case keeps the red of the first from passing the check of the
        // second.
        DibContext surface;
        Graphics graphics;
        ASSERT_TRUE(c.create(graphics, surface.Dc()));
        EXPECT_NE(nullptr, graphics.GetHandle());
        Clear(graphics, Red);
        // Rgb drops the top byte, so the expected value has no alpha, unlike the ARGB colour given
        // to Clear.
        EXPECT_EQ(0xFF0000u, surface.Rgb(3, 5));
    }
}

TEST(Graphics, FromHwndWithAnyUseIcmGivesAContextOverTheClientArea)
{
    struct Case {
        const char* name;
        std::function<bool(Graphics&, HWND)> create;
    } cases[] = {
        {"useICM left out", [](Graphics& g, HWND w) { return g.FromHWND(w); }},
        {"useICM false", [](Graphics& g, HWND w) { return g.FromHWND(w, false); }},
        {"useICM true", [](Graphics& g, HWND w) { return g.FromHWND(w, true); }},
    };
    HiddenWindow window;
    ASSERT_NE(nullptr, window.Handle());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Graphics graphics;
        ASSERT_TRUE(c.create(graphics, window.Handle()));
        // The clip of a new window context is the client area, so the size has to match the one
        // given in HiddenWindow.
        ExpectRect(Rect{0, 0, 32, 24}, graphics.GetVisibleClipBoundsI());
        // The resolution depends on the display the test runs on, so it is only required to be
        // positive.
        EXPECT_GT(graphics.GetDpiX(), 0.0f);
        EXPECT_GT(graphics.GetDpiY(), 0.0f);
    }
}

// Under Wine both creations of each pair behave alike: which one GDI+ is asked for is all there
// is to see. Only a useICM given as true asks for the colour-managed one, only a device given
// (0 included) for the creation with a device.
TEST(Graphics, UseIcmAndDeviceLeftOutAskGdiplusForThePlainCreation)
{
    HiddenWindow window;
    for (const Optional<bool>& useICM : {Optional<bool>(), Optional<bool>(false), Optional<bool>(true)}) {
        SCOPED_TRACE(useICM.Given() ? (useICM.Or(false) ? "useICM true" : "useICM false") : "useICM left out");
        // Declared inside the loop so that the calls counted below belong to one pass.
        STAND_IN(managed, GdipCreateFromHWNDICM, HandOn);
        Graphics graphics;
        EXPECT_TRUE(graphics.FromHWND(window.Handle(), useICM));
        // Or(false) turns a value left out into false, so the expected counts for the three passes
        // are 0, 0 and 1.
        EXPECT_EQ(useICM.Or(false) ? 1u : 0u, managed.Calls().size());
    }
    DibContext surface;
    // In place before either creation: the list must still be empty after the plain form, and the
    // form with a device then accounts for the single entry.
    STAND_IN(withDevice, GdipCreateFromHDC2, HandOn);
    Graphics plain;
    EXPECT_TRUE(plain.FromHDC(surface.Dc()));
    EXPECT_TRUE(withDevice.Calls().empty());
    Graphics withNoDevice;
    EXPECT_TRUE(withNoDevice.FromHDC(surface.Dc(), nullptr));
    // Only the device context and the device are compared; the remaining argument is where GDI+
    // stores the new context. The cast gives the null the type HANDLE, so that the tuples compare
    // like with like.
    EXPECT_EQ(std::make_tuple(surface.Dc(), static_cast<HANDLE>(nullptr)),
              std::make_tuple(std::get<0>(withDevice.Only()), std::get<1>(withDevice.Only())));
}

TEST(Graphics, FromImageDrawsIntoTheBitmapsPixels)
{
    Bitmap bitmap;
    bitmap.Create(16, 16);
    Graphics graphics;
    ASSERT_TRUE(graphics.FromImage(bitmap));
    Clear(graphics, Red);
    // The colour was written through the context and is read through the bitmap, which shows that
    // both work on the same pixels. Alpha is compared too.
    EXPECT_EQ(Red, bitmap.GetPixel(7, 9));
}

TEST(Graphics, FailedCreationLeavesTheObjectEmpty)
{
    Graphics fromNoDc;
    // GDI+ answers a null device context with OutOfMemory but an image without a handle with
    // InvalidParameter, hence the two different statuses.
    ExpectRefusedAndEmpty(fromNoDc.FromHDC(nullptr), G::OutOfMemory, fromNoDc);

    Bitmap empty;
    Graphics fromNoImage;
    ExpectRefusedAndEmpty(fromNoImage.FromImage(empty), G::InvalidParameter, fromNoImage);
}

TEST(Graphics, DeleteReleasesOnceAndThenMakesNoCall)
{
    DibContext surface;
    Graphics graphics;
    // The marker would be overwritten by any GDI+ call that records its status, so finding it
    // unchanged shows that deleting an empty object stops before GDI+.
    LastStatus = Untouched;
    EXPECT_FALSE(graphics.Delete());
    EXPECT_EQ(Untouched, LastStatus);

    graphics.FromHDC(surface.Dc());
    EXPECT_TRUE(graphics.Delete());
    // The cleared handle is what makes the second Delete behave like one on an object that was
    // never created.
    EXPECT_EQ(nullptr, graphics.GetHandle());
    LastStatus = Untouched;
    EXPECT_FALSE(graphics.Delete());
    EXPECT_EQ(Untouched, LastStatus);
}

TEST(Graphics, GetHdcLendsTheDeviceContextOfADcContext)
{
    DibContext surface;
    Graphics graphics;
    graphics.FromHDC(surface.Dc());
    const HDC lent = graphics.GetHDC();
    EXPECT_EQ(surface.Dc(), lent);
    EXPECT_TRUE(graphics.ReleaseHDC(lent));
}

// What GDI draws on the lent DC lands in the bitmap once it is given back.
TEST(Graphics, GdiDrawingOnTheLentDcOfABitmapReachesItsPixels)
{
    Surface surface(16);
    Graphics& graphics = surface.graphics;
    Clear(graphics, White);

    const HDC lent = graphics.GetHDC();
    ASSERT_NE(nullptr, lent);
    // Right and bottom are exclusive: the fill covers 2 to 5 both ways, so (3, 3) is inside and
    // (10, 10) is outside.
    const RECT area = {2, 2, 6, 6};
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(lent, &area, blue);
    // FillRect does not leave the brush selected in the device context, so it can be deleted at
    // once.
    DeleteObject(blue);
    // The context is busy while its device context is lent out, so this has to come before any
    // further use of it and before the pixels are read.
    ASSERT_TRUE(graphics.ReleaseHDC(lent));

    EXPECT_EQ(0xFF0000FFu, surface.bitmap.GetPixel(3, 3));
    EXPECT_EQ(White, surface.bitmap.GetPixel(10, 10));
}

TEST(Graphics, ModesAndSettingsReadBackWhatWasSet)
{
    // The values differ from GDI+'s defaults, so a setter that did nothing would fail the
    // read-back. The text contrast needs lambdas with casts because it is a UINT where the others
    // fit int; 7 lies within GDI+'s range of 0 to 12.
    struct Case {
        const char* name;
        std::function<bool(Graphics&, int)> set;
        std::function<int(Graphics&)> get;
        int value;
    } cases[] = {
        {"compositing mode", &Graphics::SetCompositingMode, &Graphics::GetCompositingMode, G::CompositingModeSourceCopy},
        {"compositing quality", &Graphics::SetCompositingQuality, &Graphics::GetCompositingQuality,
         G::CompositingQualityHighQuality},
        {"smoothing mode", &Graphics::SetSmoothingMode, &Graphics::GetSmoothingMode, G::SmoothingModeAntiAlias},
        {"text rendering hint", &Graphics::SetTextRenderingHint, &Graphics::GetTextRenderingHint,
         G::TextRenderingHintClearTypeGridFit},
        {"interpolation mode", &Graphics::SetInterpolationMode, &Graphics::GetInterpolationMode,
         G::InterpolationModeNearestNeighbor},
        {"pixel offset mode", &Graphics::SetPixelOffsetMode, &Graphics::GetPixelOffsetMode, G::PixelOffsetModeHalf},
        {"page unit", &Graphics::SetPageUnit, &Graphics::GetPageUnit, G::UnitMillimeter},
        {"text contrast", [](Graphics& g, int v) { return g.SetTextContrast(static_cast<UINT>(v)); },
         [](Graphics& g) { return static_cast<int>(g.GetTextContrast()); }, 7},
    };
    Surface surface(16);
    Graphics& graphics = surface.graphics;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.set(graphics, c.value));
        EXPECT_EQ(c.value, c.get(graphics));
    }

    EXPECT_TRUE(graphics.SetPageScale(2.5f));
    EXPECT_FLOAT_EQ(2.5f, graphics.GetPageScale());

    // The two values differ in size and sign, so swapped coordinates or a lost sign would show.
    EXPECT_TRUE(graphics.SetRenderingOrigin(3, -4));
    int x = 0, y = 0;
    EXPECT_TRUE(graphics.GetRenderingOrigin(x, y));
    EXPECT_EQ(3, x);
    EXPECT_EQ(-4, y);
}

// A context on a bitmap has the bitmap's resolution, across and down apart.
TEST(Graphics, DpiOfAnImageContextIsTheImagesResolution)
{
    Bitmap bitmap;
    bitmap.Create(4, 4);
    // Unequal resolutions tell the horizontal value from the vertical one.
    bitmap.SetResolution(120, 60);
    Graphics graphics;
    ASSERT_TRUE(graphics.FromImage(bitmap));
    EXPECT_FLOAT_EQ(120, graphics.GetDpiX());
    EXPECT_FLOAT_EQ(60, graphics.GetDpiY());
}

TEST(Graphics, RefusedSettingReportsGdiplusStatus)
{
    Surface surface(16);
    Graphics& graphics = surface.graphics;
    // World is no page unit.
    EXPECT_FALSE(graphics.SetPageUnit(G::UnitWorld));
    EXPECT_EQ(G::InvalidParameter, LastStatus);
}

// The world transform: with the order left out or given as 0 an operation applies first
// (prepend), given 1 after the transform (append).
TEST(Graphics, TransformOrderLeftOutPrependsAndOrderOneAppends)
{
    Surface surface(16);
    ExpectOrderedTransforms(surface.graphics);
}

TEST(Graphics, GetTransformFillsTheCallersMatrixAndRefusesAnEmptyOne)
{
    Surface surface(16);
    Graphics& graphics = surface.graphics;
    graphics.TranslateTransform(5, 7);

    Matrix matrix;
    matrix.Create();
    // Remembered so that the check below can tell filling the caller's native matrix from
    // replacing it with another.
    void* const handle = matrix.GetHandle();
    EXPECT_TRUE(graphics.GetTransform(matrix));
    EXPECT_EQ(handle, matrix.GetHandle());
    std::vector<float> elements;
    matrix.GetElements(elements);
    // The elements run m11, m12, m21, m22, dx, dy: an identity followed by the translation.
    EXPECT_EQ((std::vector<float>{1, 0, 0, 1, 5, 7}), elements);

    Matrix empty;
    ExpectRefusedAndEmpty(graphics.GetTransform(empty), G::InvalidParameter, empty);
}

// Page unit Pixel and page scale 2, no world transform: device coordinates are twice the world's.
TEST(Graphics, TransformPointsConvertsTheCallersPointsInPlace)
{
    Surface surface(16);
    Graphics& graphics = surface.graphics;
    graphics.SetPageUnit(G::UnitPixel);
    graphics.SetPageScale(2);

    // Going to device space doubles these to (3, 4) and (-6, 0).
    std::vector<PointF> points = {{1.5f, 2}, {-3, 0}};
    // The destination space comes first, then the source. The second call swaps them and brings
    // the same points back.
    EXPECT_TRUE(graphics.TransformPoints(G::CoordinateSpaceDevice, G::CoordinateSpaceWorld, points));
    EXPECT_FLOAT_EQ(3, points[0].X);
    EXPECT_FLOAT_EQ(4, points[0].Y);
    EXPECT_FLOAT_EQ(-6, points[1].X);
    EXPECT_TRUE(graphics.TransformPoints(G::CoordinateSpaceWorld, G::CoordinateSpaceDevice, points));
    EXPECT_FLOAT_EQ(1.5f, points[0].X);
    EXPECT_FLOAT_EQ(-3, points[1].X);

    // Even device coordinates halve exactly, so no rounding enters: (4, 6) becomes (2, 3) and (-2,
    // 8) becomes (-1, 4).
    std::vector<Point> integers = {{4, 6}, {-2, 8}};
    EXPECT_TRUE(graphics.TransformPointsI(G::CoordinateSpaceWorld, G::CoordinateSpaceDevice, integers));
    EXPECT_EQ(2, integers[0].X);
    EXPECT_EQ(3, integers[0].Y);
    EXPECT_EQ(-1, integers[1].X);
    EXPECT_EQ(4, integers[1].Y);
}

TEST(Graphics, NearestColorOfAnArgbBitmapIsTheGivenColour)
{
    Surface surface(16);
    Graphics& graphics = surface.graphics;
    // Four different bytes, with an alpha that is not opaque, reveal swapped channels or a dropped
    // alpha.
    EXPECT_EQ(0x80123456u, graphics.GetNearestColor(0x80123456));
    EXPECT_EQ(G::Ok, LastStatus);
}

// Only deletion skips GDI+ for an empty object; the rest answer zero (or the given colour, or
// the untouched points) with GDI+'s InvalidParameter.
TEST(Graphics, OperationsOnAnEmptyContextStillAskGdiplus)
{
    Graphics empty;
    // Each lambda folds its check into one bool, so that answers of different types can share a
    // table.
    struct Case {
        const char* name;
        std::function<bool(Graphics&)> answersAsRefused;
    } cases[] = {
        {"GetNearestColor", [](Graphics& g) { return g.GetNearestColor(0xFF102030) == 0xFF102030; }},
        {"GetClipBounds", [](Graphics& g) {
             const RectF r = g.GetClipBounds();
             return r.X == 0 && r.Y == 0 && r.Width == 0 && r.Height == 0;
         }},
        {"IsVisiblePoint", [](Graphics& g) { return !g.IsVisiblePoint(0, 0); }},
        {"GetPageScale", [](Graphics& g) { return g.GetPageScale() == 0.0f; }},
        {"GetHDC", [](Graphics& g) { return g.GetHDC() == nullptr; }},
        {"Save", [](Graphics& g) { return g.Save() == 0; }},
        {"SetClipRect", [](Graphics& g) { return !g.SetClipRect(0, 0, 1, 1); }},
        {"TransformPoints", [](Graphics& g) {
             std::vector<PointF> points = {{1, 2}};
             // The left side of && runs first, so the points are examined after the refused call.
             return !g.TransformPoints(G::CoordinateSpaceDevice, G::CoordinateSpaceWorld, points) &&
                    points[0].X == 1 && points[0].Y == 2;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each case; otherwise the InvalidParameter of the case before would satisfy the
        // check.
        LastStatus = Untouched;
        EXPECT_TRUE(c.answersAsRefused(empty));
        EXPECT_EQ(G::InvalidParameter, LastStatus);
    }
}

TEST(Graphics, SetClipRectReplacesTheClipUnlessACombineModeIsGiven)
{
    Surface surface(16);
    Graphics& graphics = surface.graphics;

    // Set first so that replacing and intersecting differ: the next call must give (3, 4, 29, 22),
    // where an intersection would give (3, 4, 7, 6).
    graphics.SetClipRect(0, 0, 10, 10);
    EXPECT_TRUE(graphics.SetClipRect(3, 4, 29, 22));
    ExpectRect(RectF{3, 4, 29, 22}, graphics.GetClipBounds());
    EXPECT_TRUE(graphics.SetClipRect(0, 0, 10, 10, G::CombineModeIntersect));
    // The old clip spans x 3 to 32 and y 4 to 26. Cutting it at 10 both ways leaves a width of 7
    // and a height of 6.
    ExpectRect(RectF{3, 4, 7, 6}, graphics.GetClipBounds());

    graphics.SetClipRectI(0, 0, 10, 10);
    EXPECT_TRUE(graphics.SetClipRectI(3, 4, 29, 22));
    ExpectRect(Rect{3, 4, 29, 22}, graphics.GetClipBoundsI());
    EXPECT_TRUE(graphics.SetClipRectI(0, 0, 10, 10, G::CombineModeIntersect));
    ExpectRect(Rect{3, 4, 7, 6}, graphics.GetClipBoundsI());
}

// The clip (2, 3, 20, 6) is wide and low, and the points and rectangles asked about lie where
// swapping any two of their values changes the answer.
TEST(Graphics, ClipLimitsDrawingAndVisibility)
{
    Surface surface(32);
    Graphics& graphics = surface.graphics;
    Clear(graphics, White);
    ASSERT_TRUE(graphics.SetClipRectI(2, 3, 20, 6));
    // Clearing honours the clip, so white survives outside it.
    Clear(graphics, Red);

    // The clip covers columns 2 to 21 and rows 3 to 8. (15, 5) lies inside and its mirror image
    // (5, 15) below.
    EXPECT_EQ(Red, surface.bitmap.GetPixel(15, 5));
    EXPECT_EQ(White, surface.bitmap.GetPixel(5, 15));
    EXPECT_FALSE(graphics.IsClipEmpty());
    EXPECT_TRUE(graphics.IsVisiblePoint(15.5f, 5.5f));
    EXPECT_FALSE(graphics.IsVisiblePoint(5.5f, 15.5f));
    // The last pixel inside, since the edges at 22 and 9 are exclusive.
    EXPECT_TRUE(graphics.IsVisiblePointI(21, 8));
    EXPECT_FALSE(graphics.IsVisiblePointI(8, 21));
    const struct {
        int x, y, width, height;
        // The first rectangle meets the clip only from column 21 on. The second ends at y = 1,
        // above the top edge 3, but with width and height swapped it would reach y = 12 and be
        // visible. The third lies wholly inside, and the fourth starts right of the edge at 22.
        bool visible;
    } rects[] = {{21, 4, 25, 24, true}, {7, -2, 14, 3, false}, {4, 5, 2, 1, true}, {23, 0, 4, 2, false}};
    for (const auto& r : rects) {
        SCOPED_TRACE(std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + ", " +
                     std::to_string(r.height));
        EXPECT_EQ(r.visible, graphics.IsVisibleRect(static_cast<float>(r.x), static_cast<float>(r.y),
                                                    static_cast<float>(r.width), static_cast<float>(r.height)));
        EXPECT_EQ(r.visible, graphics.IsVisibleRectI(r.x, r.y, r.width, r.height));
    }

    // Moving shifts the position and keeps the size: (2, 3) becomes (4, 6), then (-2, -1), which
    // is allowed to lie off the surface.
    EXPECT_TRUE(graphics.TranslateClip(2, 3));
    ExpectRect(Rect{4, 6, 20, 6}, graphics.GetClipBoundsI());
    EXPECT_TRUE(graphics.TranslateClipI(-6, -7));
    ExpectRect(Rect{-2, -1, 20, 6}, graphics.GetClipBoundsI());

    EXPECT_TRUE(graphics.ResetClip());
    EXPECT_FALSE(graphics.IsClipEmpty());
    EXPECT_TRUE(graphics.IsVisiblePointI(1, 1));
    // A reset clip is infinite. GDI+ reports it as a very large finite rectangle, so only a lower
    // bound is checked.
    EXPECT_GT(graphics.GetClipBounds().Width, 1e6f);
}

// The clip is kept beyond the surface; the visible clip is what of it lies on the surface.
TEST(Graphics, VisibleClipIsTheClipOnTheSurface)
{
    Surface surface(16);
    Graphics& graphics = surface.graphics;

    graphics.SetClipRectI(12, 10, 10, 10);
    // The clip reaches to 22 and 20, but the surface ends at 16, which leaves 4 columns and 6
    // rows.
    ExpectRect(Rect{12, 10, 4, 6}, graphics.GetVisibleClipBoundsI());
    ExpectRect(RectF{12, 10, 4, 6}, graphics.GetVisibleClipBounds());
    EXPECT_FALSE(graphics.IsVisibleClipEmpty());

    // Wholly off the surface: the clip itself still has an area, while its visible part has none.
    graphics.SetClipRectI(100, 100, 5, 5);
    EXPECT_FALSE(graphics.IsClipEmpty());
    EXPECT_TRUE(graphics.IsVisibleClipEmpty());

    // A rectangle without area gives a clip that admits nothing, not an unlimited one.
    graphics.SetClipRectI(5, 5, 0, 0);
    EXPECT_TRUE(graphics.IsClipEmpty());
}

TEST(Graphics, SetClipHrgnCopiesTheCallersRegion)
{
    Surface surface(16);
    Graphics& graphics = surface.graphics;
    // The last two arguments are the right and bottom edges, not a size, so this region is 4x4.
    HRGN region = CreateRectRgn(2, 2, 6, 6);

    // Disjoint from the region, so that only replacing the clip can yield (2, 2, 4, 4); an
    // intersection would be empty.
    graphics.SetClipRectI(8, 8, 4, 4);
    EXPECT_TRUE(graphics.SetClipHrgn(region));
    ExpectRect(Rect{2, 2, 4, 4}, graphics.GetClipBoundsI());
    graphics.SetClipRectI(0, 0, 4, 4);
    EXPECT_TRUE(graphics.SetClipHrgn(region, G::CombineModeIntersect));
    ExpectRect(Rect{2, 2, 2, 2}, graphics.GetClipBoundsI());

    // The caller still owns the region after both calls. Deleting it succeeds and must leave the
    // clip as it was.
    EXPECT_NE(0, DeleteObject(region));
    ExpectRect(Rect{2, 2, 2, 2}, graphics.GetClipBoundsI());
}

TEST(Graphics, SetClipGraphicsTakesTheOtherContextsClip)
{
    Surface surface(16), otherSurface(16);
    Graphics& graphics = surface.graphics;
    Graphics& other = otherSurface.graphics;
    other.SetClipRectI(1, 2, 3, 4);

    graphics.SetClipRectI(8, 8, 2, 2);
    EXPECT_TRUE(graphics.SetClipGraphics(other));
    ExpectRect(Rect{1, 2, 3, 4}, graphics.GetClipBoundsI());
    graphics.SetClipRectI(0, 0, 2, 3);
    EXPECT_TRUE(graphics.SetClipGraphics(other, G::CombineModeUnion));
    // The union reaches right to 1 + 3 = 4 and down to 2 + 4 = 6. It is not itself a rectangle;
    // these are its bounds.
    ExpectRect(Rect{0, 0, 4, 6}, graphics.GetClipBoundsI());
}

// Each opener with what its closer must bring back: the transform and the clip of before.
TEST(Graphics, SavedStatesAndContainersRestoreTransformAndClip)
{
    struct Case {
        const char* name;
        std::function<UINT(Graphics&)> open;
        std::function<bool(Graphics&, UINT)> close;
    } cases[] = {
        {"Save", [](Graphics& g) { return g.Save(); }, [](Graphics& g, UINT s) { return g.Restore(s); }},
        {"BeginSimpleContainer", [](Graphics& g) { return g.BeginSimpleContainer(); },
         [](Graphics& g, UINT c) { return g.EndContainer(c); }},
    };
    Surface surface(16);
    Graphics& graphics = surface.graphics;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        graphics.SetClipRectI(1, 1, 8, 8);
        const UINT token = c.open(graphics);
        // Has to be checked before the next wrapper call replaces the status of the opening.
        EXPECT_EQ(G::Ok, LastStatus);
        // Both the transform and the clip are changed, so that closing has something to undo in
        // each.
        graphics.TranslateTransform(5, 7);
        graphics.SetClipRectI(2, 2, 2, 2, G::CombineModeIntersect);
        EXPECT_TRUE(c.close(graphics, token));
        // The identity is also what the next case starts from, since both cases share one context.
        ExpectTransform(graphics, {1, 0, 0, 1, 0, 0});
        ExpectRect(Rect{1, 1, 8, 8}, graphics.GetClipBoundsI());
    }
}

// A container opened on (0,0 10x10) -> (0,0 20x20) in pixels doubles the world coordinates.
TEST(Graphics, ContainerMapsItsSourceRectangleOntoItsDestination)
{
    struct Case {
        const char* name;
        std::function<UINT(Graphics&)> open;
    } cases[] = {
        {"BeginContainer",
         [](Graphics& g) { return g.BeginContainer(RectF{0, 0, 20, 20}, RectF{0, 0, 10, 10}, G::UnitPixel); }},
        {"BeginContainerI",
         [](Graphics& g) { return g.BeginContainerI(Rect{0, 0, 20, 20}, Rect{0, 0, 10, 10}, G::UnitPixel); }},
    };
    Surface surface(16);
    Graphics& graphics = surface.graphics;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The destination is given before the source, so the scale is 20 / 10 = 2 and (3, 4) maps
        // to (6, 8).
        const UINT container = c.open(graphics);
        ASSERT_EQ(G::Ok, LastStatus);
        std::vector<PointF> points = {{3, 4}};
        graphics.TransformPoints(G::CoordinateSpaceDevice, G::CoordinateSpaceWorld, points);
        EXPECT_FLOAT_EQ(6, points[0].X);
        EXPECT_FLOAT_EQ(8, points[0].Y);

        EXPECT_TRUE(graphics.EndContainer(container));
        // The first conversion overwrote the point, so it is set again. Unscaled output shows that
        // the mapping ended with the container and does not carry into the next case.
        points = {{3, 4}};
        graphics.TransformPoints(G::CoordinateSpaceDevice, G::CoordinateSpaceWorld, points);
        EXPECT_FLOAT_EQ(3, points[0].X);
    }
}

// The unit left out is World, which GDI+ takes for no unit of length here.
TEST(Graphics, ContainerWithTheUnitLeftOutIsRefused)
{
    Surface surface(16);
    Graphics& graphics = surface.graphics;
    // A refused opening answers with token 0, as Save does on an empty context.
    EXPECT_EQ(0u, graphics.BeginContainer(RectF{0, 0, 20, 20}, RectF{0, 0, 10, 10}));
    EXPECT_EQ(G::InvalidParameter, LastStatus);
    EXPECT_EQ(0u, graphics.BeginContainerI(Rect{0, 0, 20, 20}, Rect{0, 0, 10, 10}));
    EXPECT_EQ(G::InvalidParameter, LastStatus);
}

} // namespace
