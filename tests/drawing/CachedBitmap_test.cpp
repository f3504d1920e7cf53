// Cached bitmaps against the real GDI+; drawing one goes through the flat API here.
#include "drawing/CachedBitmap.h"

#include "drawing/Graphics.h"
#include "drawing/Image.h"

#include "DrawingTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

using namespace Drawing;
using namespace DrawingTest;
namespace G = Gdiplus;

namespace {

// A 2x2 bitmap, red at (1, 0), and a 4x4 canvas with a context to draw on it.
class CachedBitmapTest : public testing::Test {
protected:
    void SetUp() override
    {
        source.Create(2, 2);
        source.SetPixel(1, 0, Red);
        canvas.Create(4, 4);
        // A fatal failure inside SetUp keeps the test body from running, so no test goes on with a
        // context that was not made.
        ASSERT_TRUE(graphics.FromImage(canvas));
    }

    // Draws the native cached bitmap at (1, 1) and answers GDI+'s status.
    G::GpStatus DrawAtOneOne(void* cached)
    {
        return Flat::GdipDrawCachedBitmap(static_cast<G::GpGraphics*>(graphics.GetHandle()),
                                          static_cast<G::GpCachedBitmap*>(cached), 1, 1);
    }

    Bitmap source;
    Bitmap canvas;
    // Members are destroyed in reverse order, so the context, declared last, goes before the
    // canvas it draws on.
    Graphics graphics;
};

TEST_F(CachedBitmapTest, DeleteOfANewObjectAnswersFalseWithoutAskingGdiplus)
{
    CachedBitmap cached;
    EXPECT_EQ(nullptr, cached.GetHandle());
    LastStatus = Untouched;
    EXPECT_FALSE(cached.Delete());
    EXPECT_EQ(Untouched, LastStatus);
}

TEST_F(CachedBitmapTest, CreateMakesACopyOfTheBitmapThatDeleteReleases)
{
    CachedBitmap cached;
    ASSERT_TRUE(cached.Create(source, graphics));
    ASSERT_NE(nullptr, cached.GetHandle());
    // The source goes before the drawing, so the red pixel below can only come from the cached
    // bitmap's own copy.
    source.Dispose();

    EXPECT_EQ(G::Ok, DrawAtOneOne(cached.GetHandle()));
    // Drawing at (1, 1) moves the source's red pixel from (1, 0) to (2, 1). The source's (0, 0)
    // was not set and is transparent, so the canvas keeps zero at (1, 1).
    EXPECT_EQ(Red, canvas.GetPixel(2, 1));
    EXPECT_EQ(0u, canvas.GetPixel(1, 1));

    EXPECT_TRUE(cached.Delete());
    EXPECT_EQ(G::Ok, LastStatus);
    EXPECT_EQ(nullptr, cached.GetHandle());
}

TEST_F(CachedBitmapTest, DestroyingTheObjectLeavesTheNativeCachedBitmapAlive)
{
    void* native = nullptr;
    {
        CachedBitmap cached;
        ASSERT_TRUE(cached.Create(source, graphics));
        native = cached.GetHandle();
        // Set as the block's last statement, so a status stored by the destructor would show after
        // the closing brace.
        LastStatus = Untouched;
    }
    EXPECT_EQ(Untouched, LastStatus);
    EXPECT_EQ(G::Ok, DrawAtOneOne(native));
    EXPECT_EQ(Red, canvas.GetPixel(2, 1));
    // The object released nothing, so the test must delete the native cached bitmap through the
    // handle it kept.
    EXPECT_EQ(G::Ok, Flat::GdipDeleteCachedBitmap(static_cast<G::GpCachedBitmap*>(native)));
}

TEST_F(CachedBitmapTest, CreateFromAnEmptyBitmapOrContextFailsAndStaysEmpty)
{
    Bitmap noBitmap;
    Graphics noGraphics;
    // Each case pairs one empty argument with one valid one, so each is refused on its own
    // account.
    const std::pair<const char*, std::function<bool(CachedBitmap&)>> cases[] = {
        {"empty context", [&](CachedBitmap& cached) { return cached.Create(source, noGraphics); }},
        {"empty bitmap", [&](CachedBitmap& cached) { return cached.Create(noBitmap, graphics); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        CachedBitmap cached;
        EXPECT_FALSE(c.second(cached));
        EXPECT_EQ(G::InvalidParameter, LastStatus);
        EXPECT_EQ(nullptr, cached.GetHandle());
    }
}

} // namespace
