// Images and bitmaps against the real GDI+, with pictures made in the run (ImageFixtures.h).
#include "drawing/Image.h"

#include "drawing/Graphics.h"
#include "ImageFixtures.h"
#include "support/Wine.h"

#include <windows.h>
#include "DrawingTest.h"
#include "FlatStandIn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace Drawing;
using namespace DrawingTest;
namespace G = Gdiplus;
namespace Fx = ImageFixtures;

namespace {

// Expected from GetRawFormat when there is no image to ask: the answer is still a GUID in text
// form, not an empty text.
const Text NoGuid = "{00000000-0000-0000-0000-000000000000}";
// The GDI+ time dimension, under which the frames of an animation are counted and selected. The
// frame tests compare the listed dimension with this text.
const char* const TimeDimension = "{6AEDBD6D-3FB5-418A-83A6-7F45229DC872}";

constexpr std::uint32_t FrameDelayTag = 0x5100;
constexpr std::uint32_t ImageDescriptionTag = 0x010E;
// Property value types. A long takes four bytes per value, so two frame delays make a Length of 8;
// the Length of an ASCII value counts its closing zero as well.
constexpr std::uint32_t LongType = 4;
constexpr std::uint32_t AsciiType = 2;

// Lends the handle and leaves it with the object. The cast holds for a Bitmap too, because a GDI+
// bitmap is a kind of image.
G::GpImage* Native(const GdipObject& object) { return static_cast<G::GpImage*>(object.GetHandle()); }

// The pixel at (x, y) of the image drawn at the origin of a 32-bit bitmap of its size, with
// the flat API only: shows what any drawing of the image would show.
G::ARGB DrawnPixel(const Image& image, int x, int y)
{
    UINT width = 0;
    UINT height = 0;
    Flat::GdipGetImageWidth(Native(image), &width);
    Flat::GdipGetImageHeight(Native(image), &height);
    G::GpBitmap* canvas = nullptr;
    // With a stride of 0 and no pixels given, GDI+ allocates the canvas itself. It starts
    // transparent, so a place the drawing missed reads as 0.
    Flat::GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr, &canvas);
    G::GpGraphics* graphics = nullptr;
    Flat::GdipGetImageGraphicsContext(canvas, &graphics);
    // The size of the target is given in pixels. Without it GDI+ would scale by the resolutions of
    // image and canvas, and (x, y) could show another pixel of the image.
    Flat::GdipDrawImageRectI(graphics, Native(image), 0, 0, width, height);
    // The context goes before the canvas it draws on, since it must not outlive that bitmap.
    Flat::GdipDeleteGraphics(graphics);
    G::ARGB pixel = 0;
    Flat::GdipBitmapGetPixel(canvas, x, y, &pixel);
    Flat::GdipDisposeImage(canvas);
    return pixel;
}

// Makes the bitmap width x height, every pixel `colour`.
void Fill(Bitmap& bitmap, int width, int height, G::ARGB colour)
{
    bitmap.Create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) bitmap.SetPixel(x, y, colour);
}

// A native image that the drawing objects let go of is still alive: it answers its width,
// and is disposed here.
void ExpectAliveAndDispose(G::GpImage* native, UINT width)
{
    // The caller has to be the last holder of the native image. If a drawing object still had the
    // handle, disposing here would leave that object with a dead one.
    UINT answered = 0;
    EXPECT_EQ(G::Ok, Flat::GdipGetImageWidth(native, &answered));
    EXPECT_EQ(width, answered);
    Flat::GdipDisposeImage(native);
}

// A file of the given bytes in the temporary folder, deleted with the object.
class TemporaryFile {
public:
    // The file is complete and closed when the constructor returns. It is opened without sharing,
    // so GDI+ could not open it while this handle was still held.
    TemporaryFile(const char* name, const ByteArray& bytes)
    {
        char folder[MAX_PATH] = {};
        // The folder comes back with its closing backslash, which is why a bare name can be
        // appended to it here and by users of Folder().
        GetTempPathA(MAX_PATH, folder);
        folder_ = folder;
        path_ = folder_ + name;
        // CREATE_ALWAYS replaces a file of the same name that an interrupted run may have left
        // behind.
        HANDLE file = CreateFileA(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(file);
    }
    // GDI+ keeps a file open as long as an image loaded from it lives, and an open file may refuse
    // deletion. Declare this object before such images, so that it is destroyed after them.
    ~TemporaryFile() { DeleteFileA(path_.c_str()); }
    const char* Path() const { return path_.c_str(); }
    const Text& Folder() const { return folder_; }

private:
    Text folder_;
    Text path_;
};

// The three states a caller can produce: left out, given as false, given as true. The first two
// must behave alike.
const Optional<bool> ICMChoices[] = {{}, false, true};

std::string Describe(const Optional<bool>& useICM)
{
    return useICM.Given() ? std::string("useICM ") + (useICM.Or(false) ? "true" : "false") : "useICM left out";
}

// ---- creation and loading

TEST(Bitmap, CreateMakes32BitArgbWhenTheFormatIsLeftOutAndPassesAGivenZeroOn)
{
    // The number below is PixelFormat32bppARGB written out, four bytes per pixel with alpha.
    Bitmap bitmap;
    ASSERT_TRUE(bitmap.Create(4, 3));
    EXPECT_EQ(0x26200A, bitmap.GetPixelFormat());
    EXPECT_EQ(4u, bitmap.GetWidth());
    EXPECT_EQ(3u, bitmap.GetHeight());

    Bitmap indexed;
    ASSERT_TRUE(indexed.Create(4, 3, PixelFormat8bppIndexed));
    EXPECT_EQ(PixelFormat8bppIndexed, indexed.GetPixelFormat());

    // A given 0 reaches GDI+ as 0: Windows refuses it, Wine makes a bitmap of format 0.
    Bitmap zero;
    if (TestSupport::RunningUnderWine()) {
        ASSERT_TRUE(zero.Create(4, 3, 0));
        EXPECT_EQ(0, zero.GetPixelFormat());
    } else {
        EXPECT_FALSE(zero.Create(4, 3, 0));
        EXPECT_EQ(G::InvalidParameter, LastStatus);
        EXPECT_EQ(nullptr, zero.GetHandle());
    }
}

TEST(Image, FromBytesOfAPngGivesItsSizeAndStillDrawsOnceTheBytesAreGone)
{
    for (const Optional<bool>& useICM : ICMChoices) {
        SCOPED_TRACE(Describe(useICM));
        Image image;
        Bitmap bitmap;
        {
            // A 5x3 blue picture with one red pixel at (1, 2), so (4, 0) has to come out blue.
            ByteArray png = Fx::MakePng(5, 3, Blue, 1, 2, Red);
            ASSERT_FALSE(png.empty());
            ASSERT_TRUE(image.FromBytes(png, useICM));
            ASSERT_TRUE(bitmap.FromBytes(png, useICM));
            // Overwritten before the block frees it, since freed memory often keeps its old
            // contents. An image that went back to the caller's bytes for its pixels would now
            // find zeros instead of a PNG.
            png.assign(png.size(), 0);
        }
        // Both objects go through the Image interface, so the same checks cover the two ways of
        // loading. The cast gives the list one element type.
        for (Image* loaded : {&image, static_cast<Image*>(&bitmap)}) {
            EXPECT_EQ(5u, loaded->GetWidth());
            EXPECT_EQ(3u, loaded->GetHeight());
            // The raw format remains that of the source, unlike a bitmap made in memory, which
            // reports MemoryBmpFormat.
            EXPECT_EQ(PngFormat, loaded->GetRawFormat());
            EXPECT_EQ(Red, DrawnPixel(*loaded, 1, 2));
            EXPECT_EQ(Blue, DrawnPixel(*loaded, 4, 0));
        }
        EXPECT_EQ(Red, bitmap.GetPixel(1, 2));
    }
}

TEST(Image, FromBytesWithoutAnImageFailsAndLeavesTheObjectEmpty)
{
    // One case has no bytes at all, the other has 13 bytes of plain text; the size in the trace
    // tells them apart.
    const ByteArray cases[] = {{}, {'n', 'o', ' ', 'i', 'm', 'a', 'g', 'e', ' ', 'h', 'e', 'r', 'e'}};
    for (const ByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.size());
        Image image;
        Bitmap bitmap;
        for (Image* object : {&image, static_cast<Image*>(&bitmap)}) {
            // Set to Ok first, so that the failure seen below must come from this call. Which
            // error it is stays open.
            LastStatus = G::Ok;
            EXPECT_FALSE(object->FromBytes(bytes));
            EXPECT_NE(G::Ok, LastStatus);
            EXPECT_EQ(nullptr, object->GetHandle());
        }
    }
}

TEST(Image, FromFileLoadsAnImageAndFailsOnAMissingOne)
{
    // Declared outside the loop, so the one file serves all three choices and outlives the images
    // loaded from it.
    const TemporaryFile file("picture.png", Fx::MakePng(2, 2, Green, 1, 1, Red));
    for (const Optional<bool>& useICM : ICMChoices) {
        SCOPED_TRACE(Describe(useICM));
        Image image;
        ASSERT_TRUE(image.FromFile(file.Path(), useICM));
        EXPECT_EQ(2u, image.GetWidth());
        EXPECT_EQ(Red, DrawnPixel(image, 1, 1));

        Bitmap bitmap;
        ASSERT_TRUE(bitmap.FromFile(file.Path(), useICM));
        EXPECT_EQ(Red, bitmap.GetPixel(1, 1));
        EXPECT_EQ(Green, bitmap.GetPixel(0, 1));
    }

    // The folder exists and just the file is absent, so the failure is about the file and not
    // about a broken path.
    const Text missing = file.Folder() + "no-such-picture.png";
    Image image;
    Bitmap bitmap;
    for (Image* object : {&image, static_cast<Image*>(&bitmap)}) {
        LastStatus = G::Ok;
        EXPECT_FALSE(object->FromFile(missing.c_str()));
        EXPECT_NE(G::Ok, LastStatus);
        EXPECT_EQ(nullptr, object->GetHandle());
    }
}

// Three pixels wide, two high, rows of four pixels apart: width, height and stride all differ.
// Under Wine the colour-managed loads behave as the plain ones: which of the two GDI+ is
// asked for is all there is to see. Only a useICM given as true asks for the managed one.
template<class Managed>
void ExpectManagedLoadOnlyWhenAsked(const char* managed, const std::function<bool(Optional<bool>)>& load)
{
    for (const Optional<bool>& useICM : ICMChoices) {
        SCOPED_TRACE(Describe(useICM));
        // Made anew for each choice, so its count starts at zero. It records the call and hands it
        // on, so the load underneath still yields a real image.
        StandIn<Managed> standIn(managed, HandOn);
        EXPECT_TRUE(load(useICM));
        // Left out and false give 0 calls, true gives exactly 1.
        EXPECT_EQ(useICM.Or(false) ? 1u : 0u, standIn.Calls().size());
    }
}

TEST(Image, UseIcmLeftOutLoadsWithoutColourManagement)
{
    const ByteArray png = Fx::MakePng(2, 2, Green, 1, 1, Red);
    const TemporaryFile file("managed.png", png);
    ExpectManagedLoadOnlyWhenAsked<decltype(&Flat::GdipLoadImageFromFileICM)>(
        "GdipLoadImageFromFileICM", [&](Optional<bool> icm) { return Image().FromFile(file.Path(), icm); });
    ExpectManagedLoadOnlyWhenAsked<decltype(&Flat::GdipLoadImageFromStreamICM)>(
        "GdipLoadImageFromStreamICM", [&](Optional<bool> icm) { return Image().FromBytes(png, icm); });
    ExpectManagedLoadOnlyWhenAsked<decltype(&Flat::GdipCreateBitmapFromFileICM)>(
        "GdipCreateBitmapFromFileICM", [&](Optional<bool> icm) { return Bitmap().FromFile(file.Path(), icm); });
    ExpectManagedLoadOnlyWhenAsked<decltype(&Flat::GdipCreateBitmapFromStreamICM)>(
        "GdipCreateBitmapFromStreamICM", [&](Optional<bool> icm) { return Bitmap().FromBytes(png, icm); });
}

TEST(Bitmap, CreateFromScan0DrawsOnTheCallersPixelsOrOnItsOwn)
{
    // The stride of 16 bytes is four pixels, one more than the width. Row 1 therefore starts at
    // index 4, and (2, 1) is index 6. The array is declared before the bitmap because GDI+ works
    // on it in place and needs it for as long as the bitmap lives.
    std::uint32_t pixels[12] = {Red, Blue, Green, 0, White, Black, Blue, 0, 0, 0, 0, 0};
    Bitmap borrowed;
    ASSERT_TRUE(borrowed.CreateFromScan0(3, 2, 16, PixelFormat32bppARGB, pixels));
    EXPECT_EQ(3u, borrowed.GetWidth());
    EXPECT_EQ(2u, borrowed.GetHeight());
    EXPECT_EQ(Green, borrowed.GetPixel(2, 0));
    EXPECT_EQ(White, borrowed.GetPixel(0, 1));
    EXPECT_EQ(Blue, borrowed.GetPixel(2, 1));
    ASSERT_TRUE(borrowed.SetPixel(1, 1, Red));
    // Row 1, column 1 is index 1 * 4 + 1 = 5. The write shows up in the caller's array without any
    // copying back.
    EXPECT_EQ(Red, pixels[5]);

    Bitmap own;
    // Stride 0 and no pixel pointer ask GDI+ for memory of its own. A 24-bit pixel stores no alpha
    // and reads back opaque, so Red compares equal as it is.
    ASSERT_TRUE(own.CreateFromScan0(3, 1, 0, PixelFormat24bppRGB));
    EXPECT_EQ(PixelFormat24bppRGB, own.GetPixelFormat());
    EXPECT_TRUE(own.SetPixel(2, 0, Red));
    EXPECT_EQ(Red, own.GetPixel(2, 0));
}

TEST(Bitmap, CreateFromGdiDibReadsTheBottomUpRows)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = 1;
    // A positive height means the rows are stored from the bottom up, so bits[0] is the row y = 1.
    info.bmiHeader.biHeight = 2;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::uint32_t bits[2] = {0x0000FF, 0xFF0000}; // bottom row blue, top row red
    Bitmap bitmap;
    ASSERT_TRUE(bitmap.CreateFromGdiDib(&info, bits));
    EXPECT_EQ(2u, bitmap.GetHeight());
    // The top byte of a 32-bit BI_RGB pixel carries no defined alpha. Forcing it to 0xFF on the
    // value read leaves just the colour to compare.
    EXPECT_EQ(Red, bitmap.GetPixel(0, 0) | 0xFF000000);
    EXPECT_EQ(Blue, bitmap.GetPixel(0, 1) | 0xFF000000);
}

TEST(Bitmap, GetHBITMAPLaysThePixelsOverTheBackgroundAndCreateFromHBITMAPReadsThemBack)
{
    Bitmap source;
    source.Create(2, 1);
    source.SetPixel(0, 0, Red); // (1, 0) stays transparent
    // `seen` is the colour expected at the transparent pixel (1, 0). A GDI bitmap drawn from it
    // shows the background there, and black when none is given.
    struct Case {
        const char* name;
        Optional<G::ARGB> background;
        G::ARGB seen;
    } cases[] = {{"background left out", {}, Black}, {"green background", Green, Green}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HBITMAP gdi = source.GetHBITMAP(c.background);
        ASSERT_NE(nullptr, gdi);
        BITMAP described = {};
        // GetObject answers non-zero only for a live GDI object, so this checks the handle itself
        // before GDI+ reads it back.
        ASSERT_NE(0, GetObjectA(gdi, sizeof described, &described));
        EXPECT_EQ(2, described.bmWidth);

        Bitmap copy;
        ASSERT_TRUE(copy.CreateFromHBITMAP(gdi));
        EXPECT_EQ(Red, copy.GetPixel(0, 0) | 0xFF000000);
        EXPECT_EQ(c.seen, copy.GetPixel(1, 0) | 0xFF000000);
        // The GDI+ bitmap goes first: the HBITMAP it was made from must not be deleted while it
        // lives. The handle remains the caller's, and DeleteObject succeeding shows it was not
        // released on the way.
        copy.Dispose();
        EXPECT_TRUE(DeleteObject(gdi));
    }
}

TEST(Bitmap, IconsGoBothWaysAndStayTheCallers)
{
    Bitmap source;
    Fill(source, 16, 16, Blue);
    // The icon is a new one that the caller has to destroy, which happens at the end of the test.
    HICON icon = source.GetHICON();
    ASSERT_NE(nullptr, icon);

    Bitmap fromIcon;
    ASSERT_TRUE(fromIcon.CreateFromHICON(icon));
    EXPECT_EQ(16u, fromIcon.GetWidth());
    EXPECT_EQ(Blue, fromIcon.GetPixel(8, 8));
    // Disposing the bitmap must leave the icon alone; the GetIconInfo below would fail on a
    // destroyed one.
    EXPECT_TRUE(fromIcon.Dispose());

    ICONINFO info = {};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    // GetIconInfo makes new bitmaps for the colour and the mask. They belong to the caller and
    // would leak if they were not deleted here.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    EXPECT_TRUE(DestroyIcon(icon));
}

TEST(Bitmap, CreateFromGraphicsTakesTheContextsResolution)
{
    Bitmap canvas;
    canvas.Create(2, 2);
    // 120 differs from the usual screen resolution of 96, so finding it in the new bitmap shows
    // that it came from this context.
    canvas.SetResolution(120, 120);
    G::GpGraphics* native = nullptr;
    ASSERT_EQ(G::Ok, Flat::GdipGetImageGraphicsContext(static_cast<G::GpBitmap*>(canvas.GetHandle()), &native));
    // Declared after the canvas and so destroyed before it, as a context may not outlive its
    // bitmap.
    Graphics graphics;
    graphics.SetHandle(native);

    Bitmap made;
    ASSERT_TRUE(made.CreateFromGraphics(5, 4, graphics));
    EXPECT_EQ(5u, made.GetWidth());
    EXPECT_EQ(4u, made.GetHeight());
    EXPECT_FLOAT_EQ(120, made.GetHorizontalResolution());

    // A Graphics without a handle is passed on as null. GDI+ refuses it, and the bitmap stays
    // empty.
    Graphics empty;
    Bitmap refused;
    EXPECT_FALSE(refused.CreateFromGraphics(5, 4, empty));
    EXPECT_EQ(G::InvalidParameter, LastStatus);
    EXPECT_EQ(nullptr, refused.GetHandle());
}

TEST(Bitmap, CreateFromResourceTakesAnIdentifierOrAName)
{
    // OBM_CLOSE, one of the bitmaps the system lends when no module is named.
    const WORD closeBox = 32754;
    Bitmap system;
    // MAKEINTRESOURCE packs the number into the pointer itself. Code that read the argument as a
    // string before telling the two kinds apart would access an invalid address.
    ASSERT_TRUE(system.CreateFromResource(nullptr, MAKEINTRESOURCEA(closeBox)));
    EXPECT_LT(0u, system.GetWidth());

    Bitmap missing;
    // This time the argument is a real string, and the module has no bitmap of that name.
    EXPECT_FALSE(missing.CreateFromResource(GetModuleHandleA(nullptr), "没有这个位图"));
    EXPECT_NE(G::Ok, LastStatus);
    EXPECT_EQ(nullptr, missing.GetHandle());
}

// ---- disposal and handles

TEST(Image, SecondDisposeAnswersFalseWithoutAskingGdiplus)
{
    // Both read from their load stream for as long as they live; GDI+ keeps going back to an
    // animated one's stream for its frames.
    Image image;
    ASSERT_TRUE(image.FromBytes(Fx::AnimatedGif()));
    Bitmap bitmap;
    ASSERT_TRUE(bitmap.FromBytes(Fx::AnimatedGif()));
    for (Image* object : {&image, static_cast<Image*>(&bitmap)}) {
        EXPECT_TRUE(object->Dispose());
        EXPECT_EQ(nullptr, object->GetHandle());
        // A marker to detect calls: one that reached GDI+ would replace it with that call's
        // answer. Finding it unchanged after the second Dispose shows that the empty object
        // returned early.
        LastStatus = Untouched;
        EXPECT_FALSE(object->Dispose());
        EXPECT_EQ(Untouched, LastStatus);
    }
}

TEST(Image, LoadingAgainAfterDisposeGivesTheNewImage)
{
    Bitmap bitmap;
    // The two pictures differ in width and colour, so nothing left over from the first could
    // satisfy the checks on the second.
    ASSERT_TRUE(bitmap.FromBytes(Fx::MakePng(1, 1, Red, 0, 0, Red)));
    ASSERT_TRUE(bitmap.Dispose());
    ASSERT_TRUE(bitmap.FromBytes(Fx::MakePng(3, 1, Blue, 0, 0, Blue)));
    EXPECT_EQ(3u, bitmap.GetWidth());
    EXPECT_EQ(Blue, bitmap.GetPixel(2, 0));
}

TEST(Bitmap, SetHandleReachesTheRootTheImageAndTheBitmapCopies)
{
    Bitmap owner;
    owner.Create(3, 2);
    owner.SetPixel(1, 1, Red);
    {
        Bitmap adopter;
        // Adopting copies the handle and not the image, so two objects now hold the same native
        // bitmap.
        adopter.SetHandle(owner.GetHandle());
        EXPECT_EQ(owner.GetHandle(), adopter.GetHandle());
        EXPECT_EQ(3u, adopter.GetWidth());      // through the image copy
        EXPECT_EQ(Red, adopter.GetPixel(1, 1)); // through the bitmap copy

        // Detaching has to happen before the adopter goes out of scope, because the image belongs
        // to `owner`, which reads it again at the end. Setting null must clear the image copy and
        // the bitmap copy as well: a width of 3 or a red pixel below would mean that one of them
        // kept the old handle.
        adopter.SetHandle(nullptr);
        EXPECT_EQ(nullptr, adopter.GetHandle());
        EXPECT_EQ(0u, adopter.GetWidth());
        EXPECT_EQ(G::InvalidParameter, LastStatus);
        EXPECT_EQ(0u, adopter.GetPixel(1, 1));
        EXPECT_EQ(G::InvalidParameter, LastStatus);
        // A detached object has nothing to dispose, so no call may reach GDI+ and touch the
        // marker.
        LastStatus = Untouched;
        EXPECT_FALSE(adopter.Dispose());
        EXPECT_EQ(Untouched, LastStatus);
    }
    EXPECT_EQ(Red, owner.GetPixel(1, 1));
}

// ---- reading an image

TEST(Image, GettersOfAnEmptyImageStillAskGdiplusAndAnswerZero)
{
    // The raw format is checked apart from the table because it answers a text, while the getters
    // below all answer numbers.
    Image empty;
    LastStatus = Untouched;
    EXPECT_EQ(NoGuid, empty.GetRawFormat());
    EXPECT_EQ(G::InvalidParameter, LastStatus);

    // Returning double lets getters of different types share one table and one comparison with
    // 0.0. GetBounds and GetDimension answer structures, so one member stands for each of them.
    const std::pair<const char*, std::function<double()>> getters[] = {
        {"GetType", [&] { return empty.GetType(); }},
        {"GetWidth", [&] { return empty.GetWidth(); }},
        {"GetHeight", [&] { return empty.GetHeight(); }},
        {"GetHorizontalResolution", [&] { return empty.GetHorizontalResolution(); }},
        {"GetVerticalResolution", [&] { return empty.GetVerticalResolution(); }},
        {"GetFlags", [&] { return empty.GetFlags(); }},
        {"GetPixelFormat", [&] { return empty.GetPixelFormat(); }},
        {"GetFrameCount", [&] { return empty.GetFrameCount(TimeDimension); }},
        {"GetBounds", [&] { return empty.GetBounds().Width; }},
        {"GetDimension", [&] { return empty.GetDimension().Height; }},
    };
    for (const auto& getter : getters) {
        SCOPED_TRACE(getter.first);
        // Marked again for each getter, so that an InvalidParameter left by the previous one
        // cannot pass for this one's answer.
        LastStatus = Untouched;
        EXPECT_EQ(0.0, getter.second());
        EXPECT_EQ(G::InvalidParameter, LastStatus);
    }
}

TEST(Image, ABitmapReportsItsBoundsDimensionTypeAndResolution)
{
    Bitmap bitmap;
    bitmap.Create(4, 3);
    // Two different values, so that swapped axes would be noticed.
    ASSERT_TRUE(bitmap.SetResolution(120, 60));
    EXPECT_FLOAT_EQ(120, bitmap.GetHorizontalResolution());
    EXPECT_FLOAT_EQ(60, bitmap.GetVerticalResolution());

    // -1 is no GDI+ unit, so UnitPixel can be found here only if the call wrote it.
    int unit = -1;
    const RectF bounds = bitmap.GetBounds(&unit);
    EXPECT_EQ(G::UnitPixel, unit);
    EXPECT_EQ(0.0f, bounds.X);
    EXPECT_EQ(4.0f, bounds.Width);
    EXPECT_EQ(3.0f, bounds.Height);
    // The unit is optional for the caller, and the status confirms that GDI+ accepted the call
    // without it.
    EXPECT_EQ(4.0f, bitmap.GetBounds().Width);
    EXPECT_EQ(G::Ok, LastStatus);

    const SizeF dimension = bitmap.GetDimension();
    EXPECT_EQ(4.0f, dimension.Width);
    EXPECT_EQ(3.0f, dimension.Height);
    EXPECT_EQ(G::ImageTypeBitmap, bitmap.GetType());
    EXPECT_EQ(MemoryBmpFormat, bitmap.GetRawFormat());
    // A blank bitmap's only flag is its alpha channel.
    EXPECT_EQ(static_cast<UINT>(G::ImageFlagsHasAlpha), bitmap.GetFlags());
    Bitmap opaque;
    opaque.Create(4, 3, PixelFormat24bppRGB);
    EXPECT_EQ(static_cast<UINT>(G::ImageFlagsNone), opaque.GetFlags());
}

// ---- pixels

TEST(Bitmap, GetPixelReadsWhatSetPixelWroteAndZeroOutsideTheBitmap)
{
    Bitmap bitmap;
    bitmap.Create(4, 3);
    ASSERT_TRUE(bitmap.SetPixel(2, 1, Blue));
    EXPECT_EQ(Blue, bitmap.GetPixel(2, 1));

    // Valid positions are x from 0 to 3 and y from 0 to 2, so these points lie one step past each
    // of the four edges.
    const Point outside[] = {{-1, 0}, {4, 0}, {0, 3}, {0, -1}};
    for (const Point& point : outside) {
        SCOPED_TRACE(std::to_string(point.X) + "," + std::to_string(point.Y));
        // A transparent pixel reads as 0 too, so the value alone cannot tell an outside point from
        // a blank one. The status can.
        LastStatus = Untouched;
        EXPECT_EQ(0u, bitmap.GetPixel(point.X, point.Y));
        EXPECT_EQ(G::InvalidParameter, LastStatus);
        EXPECT_FALSE(bitmap.SetPixel(point.X, point.Y, Blue));
    }
    Bitmap empty;
    EXPECT_EQ(0u, empty.GetPixel(0, 0));
    EXPECT_EQ(G::InvalidParameter, LastStatus);
}

TEST(Bitmap, LockBitsLendsThePixelsAndUnlockBitsWritesThemBack)
{
    Bitmap bitmap;
    bitmap.Create(3, 2);
    bitmap.SetPixel(0, 0, Green);
    BitmapData data;
    ASSERT_TRUE(bitmap.LockBits(Rect{0, 0, 3, 2}, G::ImageLockModeRead | G::ImageLockModeWrite, PixelFormat32bppARGB, data));
    EXPECT_EQ(3u, data.Width);
    EXPECT_EQ(2u, data.Height);
    EXPECT_EQ(PixelFormat32bppARGB, data.PixelFormat);
    // Three pixels of four bytes take 12, but rows may be padded. Code walking the locked pixels
    // therefore has to step by Stride and not by the width.
    EXPECT_GE(data.Stride, 12);
    ASSERT_NE(nullptr, data.Scan0);
    auto* rows = static_cast<std::uint8_t*>(data.Scan0);
    EXPECT_EQ(Green, reinterpret_cast<std::uint32_t*>(rows)[0]);
    // One stride down and two pixels along is (2, 1).
    reinterpret_cast<std::uint32_t*>(rows + data.Stride)[2] = Red;
    // The pixels lent may not be used after this. UnlockBits needs the same data that LockBits
    // filled in, and the change is read back only afterwards.
    ASSERT_TRUE(bitmap.UnlockBits(data));
    EXPECT_EQ(Red, bitmap.GetPixel(2, 1));

    // Locked in another format, the pixels lent are a converted copy, which only a lock for
    // writing gives back. (1, 0) is still transparent; written blue, as its 24-bit B, G, R.
    for (const bool writing : {false, true}) {
        SCOPED_TRACE(writing ? "for reading and writing" : "for reading");
        BitmapData rgb;
        const UINT mode = writing ? G::ImageLockModeRead | G::ImageLockModeWrite : G::ImageLockModeRead;
        ASSERT_TRUE(bitmap.LockBits(Rect{0, 0, 3, 2}, mode, PixelFormat24bppRGB, rgb));
        EXPECT_EQ(PixelFormat24bppRGB, rgb.PixelFormat);
        // Three bytes per pixel put (1, 0) at offset 3 of the first row.
        auto* pixel = static_cast<std::uint8_t*>(rgb.Scan0) + 3;
        pixel[0] = 0xFF;
        pixel[1] = pixel[2] = 0;
        ASSERT_TRUE(bitmap.UnlockBits(rgb));
        EXPECT_EQ(writing ? Blue : 0u, bitmap.GetPixel(1, 0));
    }

    BitmapData beyond;
    // The area starts at x = 2 and is 3 wide, so it would end at 5 in a bitmap that is 3 wide. It
    // is refused as a whole, not cut to fit.
    EXPECT_FALSE(bitmap.LockBits(Rect{2, 0, 3, 2}, G::ImageLockModeRead, PixelFormat32bppARGB, beyond));
    EXPECT_EQ(G::InvalidParameter, LastStatus);
}

TEST(Image, RotateFlipTurnsThePixels)
{
    Bitmap bitmap;
    bitmap.Create(2, 1);
    bitmap.SetPixel(0, 0, Red);
    bitmap.SetPixel(1, 0, Blue);
    // A quarter turn clockwise: the left pixel becomes the top one, and the size changes from 2x1
    // to 1x2.
    ASSERT_TRUE(bitmap.RotateFlip(G::Rotate90FlipNone));
    EXPECT_EQ(1u, bitmap.GetWidth());
    EXPECT_EQ(2u, bitmap.GetHeight());
    EXPECT_EQ(Red, bitmap.GetPixel(0, 0));
    EXPECT_EQ(Blue, bitmap.GetPixel(0, 1));
}

// ---- clones and thumbnails

TEST(Image, CloneIntoATargetHoldingAnImageGivesItTheCloneAndLeavesTheFormerAlive)
{
    Bitmap source;
    source.Create(3, 2);
    source.SetPixel(2, 1, Red);
    Bitmap target;
    target.Create(1, 1);
    // Remembered because the target drops this handle without releasing it. Afterwards this is the
    // last pointer to the image, and the test has to dispose it.
    G::GpImage* former = Native(target);

    ASSERT_TRUE(source.Clone(target));
    EXPECT_NE(former, Native(target));
    EXPECT_NE(Native(source), Native(target));
    EXPECT_EQ(3u, target.GetWidth());
    EXPECT_EQ(Red, target.GetPixel(2, 1));
    // Writing into the clone must not reach the source, whose (0, 0) was never set and is still 0.
    target.SetPixel(0, 0, Blue);
    EXPECT_EQ(0u, source.GetPixel(0, 0));
    ExpectAliveAndDispose(former, 1);
}

TEST(Image, ThumbnailHasTheAskedSizeAndTheImagesColour)
{
    Bitmap source;
    // With one colour throughout, the scaling filter has nothing to mix, so the thumbnail's pixel
    // can be compared exactly.
    Fill(source, 8, 6, Blue);
    Bitmap thumbnail;
    ASSERT_TRUE(source.GetThumbnailImage(4, 3, thumbnail));
    EXPECT_EQ(4u, thumbnail.GetWidth());
    EXPECT_EQ(3u, thumbnail.GetHeight());
    EXPECT_EQ(Blue, thumbnail.GetPixel(2, 1));
}

// The area (1, 2, 4, 3) of a 6x6 bitmap whose every pixel tells where it lies.
TEST(Bitmap, CloneAreaCopiesThatAreaInTheAskedFormat)
{
    // Red grows with x and green with y in steps of 40 from 20, so the highest, 5 * 40 + 20 = 220,
    // still fits a byte. For example at(1, 2) has red 60 and green 100, which is 0xFF3C6400. The
    // alpha is full, so the 24-bit copy loses nothing.
    const auto at = [](int x, int y) { return 0xFF000000 | (40u * x + 20) << 16 | (40u * y + 20) << 8; };
    Bitmap source;
    source.Create(6, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) source.SetPixel(x, y, at(x, y));
    Bitmap area;
    // Area pixel (0, 0) is source pixel (1, 2), and area pixel (3, 2) is source pixel (4, 4).
    ASSERT_TRUE(source.CloneArea(RectF{1, 2, 4, 3}, PixelFormat24bppRGB, area));
    EXPECT_EQ(4u, area.GetWidth());
    EXPECT_EQ(3u, area.GetHeight());
    EXPECT_EQ(PixelFormat24bppRGB, area.GetPixelFormat());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(at(1 + x, 2 + y), area.GetPixel(x, y)) << "at " << x << ", " << y;
}

TEST(Image, FailedIntoObjectEmptiesItsTargetWithoutReleasingWhatItHeld)
{
    Image empty;
    Bitmap small;
    small.Create(2, 2);
    // Two calls fail for want of a source image. The third has one, but its area would reach to
    // (5, 5) in a bitmap of 2x2.
    const std::pair<const char*, std::function<bool(Bitmap&)>> cases[] = {
        {"Clone of an empty image", [&](Bitmap& target) { return empty.Clone(target); }},
        {"thumbnail of an empty image", [&](Bitmap& target) { return empty.GetThumbnailImage(2, 2, target); }},
        {"area beyond the bitmap",
         [&](Bitmap& target) { return small.CloneArea(RectF{1, 1, 4, 4}, PixelFormat32bppARGB, target); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        Bitmap target;
        target.Create(3, 1);
        G::GpImage* former = Native(target);
        EXPECT_FALSE(c.second(target));
        EXPECT_EQ(G::InvalidParameter, LastStatus);
        EXPECT_EQ(nullptr, target.GetHandle());
        EXPECT_EQ(0u, target.GetPixel(0, 0)); // the bitmap copy went with it
        // The failed call took the handle out of the target without disposing it, so a caller that
        // needs the old image released has to keep the handle or dispose the target beforehand.
        // The width 3 identifies it as the target's own.
        ExpectAliveAndDispose(former, 3);
    }
}

// ---- frames

TEST(Image, AnimatedGifHasTimeFramesWithTheirDelays)
{
    Bitmap gif;
    ASSERT_TRUE(gif.FromBytes(Fx::AnimatedGif()));
    EXPECT_EQ(GifFormat, gif.GetRawFormat());

    // Filled with more entries than the answer has, so that appending, or overwriting without
    // shrinking, would show.
    std::vector<Text> dimensions = {"stale", "stale"};
    ASSERT_TRUE(gif.GetFrameDimensionsList(dimensions));
    EXPECT_EQ(std::vector<Text>{TimeDimension}, dimensions);
    EXPECT_EQ(2u, gif.GetFrameCount(TimeDimension));

    std::vector<std::uint32_t> delays;
    ASSERT_TRUE(gif.GetFrameDelays(delays));
    EXPECT_EQ((std::vector<std::uint32_t>{Fx::FirstDelay, Fx::SecondDelay}), delays);

    // The first frame is active after loading, and pixels are read from whichever frame is active.
    EXPECT_EQ(Black, gif.GetPixel(0, 0));
    ASSERT_TRUE(gif.SelectActiveFrame(TimeDimension, 1));
    EXPECT_EQ(White, gif.GetPixel(0, 0));
    // Frames count from 0, so with two of them index 2 is the first one out of range.
    EXPECT_FALSE(gif.SelectActiveFrame(TimeDimension, 2));
}

TEST(Image, FrameQueriesThatFindNothingLeaveTheCallersSequence)
{
    Image still;
    ASSERT_TRUE(still.FromBytes(Fx::MakePng(1, 1, Red, 0, 0, Red)));
    // A still picture has no delays to give. The 7 shows that a query which finds nothing neither
    // clears nor resizes the caller's sequence, unlike the successful ones, which replace it.
    std::vector<std::uint32_t> delays = {7};
    EXPECT_FALSE(still.GetFrameDelays(delays));
    EXPECT_EQ(std::vector<std::uint32_t>{7}, delays);

    Image empty;
    std::vector<Text> dimensions = {"kept"};
    EXPECT_FALSE(empty.GetFrameDimensionsList(dimensions));
    EXPECT_EQ(G::InvalidParameter, LastStatus);
    EXPECT_EQ(std::vector<Text>{"kept"}, dimensions);
    EXPECT_FALSE(empty.GetFrameDelays(delays));
    EXPECT_EQ(std::vector<std::uint32_t>{7}, delays);
}

// ---- properties

TEST(Image, GetPropertyIdListAnswersZeroWhenItCannotCountAndNothingWithoutProperties)
{
    std::vector<std::uint32_t> ids = {9};
    Image empty;
    EXPECT_EQ(0, empty.GetPropertyIdList(ids));
    EXPECT_EQ(G::InvalidParameter, LastStatus);
    EXPECT_EQ(std::vector<std::uint32_t>{9}, ids);

    Bitmap plain;
    plain.Create(2, 2);
    // Zero properties and a failed count both return 0. They differ in the list, emptied here but
    // left at {9} above, and in the status.
    EXPECT_EQ(0, plain.GetPropertyIdList(ids));
    EXPECT_TRUE(ids.empty());

    Bitmap gif;
    gif.FromBytes(Fx::AnimatedGif());
    const int count = gif.GetPropertyIdList(ids);
    EXPECT_LT(0, count);
    EXPECT_EQ(static_cast<std::size_t>(count), ids.size());
    EXPECT_NE(ids.end(), std::find(ids.begin(), ids.end(), FrameDelayTag));
}

TEST(Image, GetPropertyItemReadsAPropertyAndLeavesTheItemForAnUnknownOne)
{
    Bitmap gif;
    gif.FromBytes(Fx::AnimatedGif());
    PropertyItem item;
    ASSERT_TRUE(gif.GetPropertyItem(FrameDelayTag, item));
    EXPECT_EQ(FrameDelayTag, item.Id);
    EXPECT_EQ(LongType, item.Type);
    EXPECT_EQ(8u, item.Length);
    // Two longs, lowest byte first: each delay fills one byte and is followed by three zeros,
    // which gives the 8 bytes of Length.
    EXPECT_EQ((ByteArray{Fx::FirstDelay, 0, 0, 0, Fx::SecondDelay, 0, 0, 0}), item.Value);

    // Recognisable contents, so that a partly filled item would be noticed after the failure.
    PropertyItem kept = {1, 1, 1, {5}};
    EXPECT_FALSE(gif.GetPropertyItem(ImageDescriptionTag, kept));
    EXPECT_EQ(G::PropertyNotFound, LastStatus);
    EXPECT_EQ(1u, kept.Id);
    EXPECT_EQ(ByteArray{5}, kept.Value);
}

TEST(Image, SetPropertyItemRefusesALengthBeyondItsValue)
{
    Bitmap bitmap;
    bitmap.Create(1, 1);
    LastStatus = Untouched;
    // Length claims 5 bytes while the value has 3. Handing that on would let GDI+ read two bytes
    // past the end, so it is refused, with the status set as if GDI+ had answered.
    EXPECT_FALSE(bitmap.SetPropertyItem({ImageDescriptionTag, 5, AsciiType, {'a', 'b', 0}}));
    EXPECT_EQ(G::InvalidParameter, LastStatus);

    // A Length equal to the size of the value, closing zero included, is the largest one taken.
    ASSERT_TRUE(bitmap.SetPropertyItem({ImageDescriptionTag, 3, AsciiType, {'a', 'b', 0}}));
    if (TestSupport::RunningUnderWine()) return; // Wine answers Ok and keeps nothing
    PropertyItem item;
    ASSERT_TRUE(bitmap.GetPropertyItem(ImageDescriptionTag, item));
    EXPECT_EQ(3u, item.Length);
    EXPECT_EQ((ByteArray{'a', 'b', 0}), item.Value);
}

TEST(Image, RemovePropertyItemTakesThePropertyAway)
{
    Bitmap gif;
    gif.FromBytes(Fx::AnimatedGif());
    if (TestSupport::RunningUnderWine()) {
        EXPECT_FALSE(gif.RemovePropertyItem(FrameDelayTag));
        EXPECT_EQ(G::NotImplemented, LastStatus);
        return;
    }
    ASSERT_TRUE(gif.RemovePropertyItem(FrameDelayTag));
    std::vector<std::uint32_t> delays;
    // The delays are read from the property just removed, so the query now finds nothing.
    EXPECT_FALSE(gif.GetFrameDelays(delays));
}

// ---- palettes

TEST(Image, GetPaletteGivesExactlyCountEntriesWhateverSizeGdiplusReported)
{
    // Without a palette GDI+ reports room for one colour, and a Count of 0.
    Bitmap argb;
    argb.Create(2, 2);
    // Filled with a Count of 9 and three entries, all of which has to give way to the empty
    // answer.
    ColorPalette palette = {9, 9, {1, 2, 3}};
    ASSERT_TRUE(argb.GetPalette(palette));
    EXPECT_EQ(0u, palette.Count);
    EXPECT_TRUE(palette.Entries.empty());

    Bitmap indexed;
    // GDI+ gives a new one-bit bitmap a palette of black and white.
    indexed.Create(2, 2, PixelFormat1bppIndexed);
    ASSERT_TRUE(indexed.GetPalette(palette));
    ASSERT_EQ(2u, palette.Count);
    EXPECT_EQ((std::vector<std::uint32_t>{Black, White}), palette.Entries);

    Image empty;
    // A failed query leaves the caller's palette as the previous call filled it.
    EXPECT_FALSE(empty.GetPalette(palette));
    EXPECT_EQ(2u, palette.Count);
    EXPECT_EQ((std::vector<std::uint32_t>{Black, White}), palette.Entries);
}

TEST(Image, SetPaletteHandsGdiplusCountColoursAndRefusesMoreThanItHas)
{
    Bitmap bitmap;
    bitmap.Create(2, 2);
    ColorPalette palette;
    // A Count as large as the entries is the last one that is taken.
    ASSERT_TRUE(bitmap.SetPalette({0, 3, {Red, Green, Blue}}));
    ASSERT_TRUE(bitmap.GetPalette(palette));
    EXPECT_EQ((std::vector<std::uint32_t>{Red, Green, Blue}), palette.Entries);

    // Count decides, not the number of entries: the first two colours are handed over and Blue is
    // left out.
    ASSERT_TRUE(bitmap.SetPalette({0, 2, {Red, Green, Blue}}));
    ASSERT_TRUE(bitmap.GetPalette(palette));
    EXPECT_EQ(2u, palette.Count);
    EXPECT_EQ((std::vector<std::uint32_t>{Red, Green}), palette.Entries);

    LastStatus = Untouched;
    // Four colours are announced and one is there. The call is refused before anything changes, so
    // the palette of two set above is still in place.
    EXPECT_FALSE(bitmap.SetPalette({0, 4, {Blue}}));
    EXPECT_EQ(G::InvalidParameter, LastStatus);
    ASSERT_TRUE(bitmap.GetPalette(palette));
    EXPECT_EQ(2u, palette.Count);
}

TEST(Image, APaletteBlockShorterThanItsCountReadsZerosBeyondItsEnd)
{
    // Three words, 12 bytes: the flags, a count of 3 and a single colour. The two colours that the
    // block does not reach come out as 0.
    const std::uint32_t block[] = {G::PaletteFlagsHasAlpha, 3, Red};
    const ColorPalette palette = FromPaletteBlock(block, sizeof block);
    EXPECT_EQ(static_cast<std::uint32_t>(G::PaletteFlagsHasAlpha), palette.Flags);
    EXPECT_EQ(3u, palette.Count);
    EXPECT_EQ((std::vector<std::uint32_t>{Red, 0, 0}), palette.Entries);

    // Four bytes hold the flags alone. The count lies beyond the end and reads as 0, so there are
    // no entries, whatever follows in memory.
    const ColorPalette none = FromPaletteBlock(block, 4);
    EXPECT_EQ(0u, none.Count);
    EXPECT_TRUE(none.Entries.empty());
}

} // namespace
