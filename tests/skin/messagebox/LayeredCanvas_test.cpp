// The layered window's canvas: a picture placed on it holds what the canvas's own context would
// have drawn there.
#include "skin/messagebox/LayeredCanvas.h"

#include "drawing/Graphics.h"
#include "skin/messagebox/MessageBox.h"
#include "support/Pixels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

using namespace Skin;
using Drawing::Bitmap;
using TestSupport::Channel;
using TestSupport::Hex;

namespace {

constexpr int W = DefaultBoxWidth;
constexpr int H = DefaultBoxHeight;

// The largest difference of one channel between the two pictures, and how many pixels differ.
std::pair<int, int> Compare(const Picture& a, const Picture& b)
{
    int largest = 0, count = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] == b[i]) continue;
        ++count;
        for (int shift : {0, 8, 16, 24})
            largest = std::max(largest, std::abs(Channel(a[i], shift) - Channel(b[i], shift)));
    }
    return {largest, count};
}

// A face-sized picture that changes from pixel to pixel in colour and alpha, so that any
// sampling difference shows, and is transparent along its border, as the face is.
void Fill(Bitmap& face)
{
    face.Create(W, H);
    std::srand(7);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const bool border = x == 0 || y == 0 || x == W - 1 || y == H - 1;
            const bool shadow = x < 8 || y < 8 || x >= W - 8 || y >= H - 8;
            const std::uint32_t alpha = border ? 0u : shadow ? static_cast<std::uint32_t>(std::rand() % 256) : 255u;
            face.SetPixel(x, y, alpha << 24 | static_cast<std::uint32_t>(std::rand() % 0x1000000));
        }
}

} // namespace

TEST(LayeredCanvas, ShowsAPictureWhereItIsPlacedAndIsTransparentAround)
{
    // The slide's moves: the face drawn once at the top of its own canvas and placed lower
    // gives what drawing it there gives.
    Bitmap face;
    Fill(face);
    const Picture alone = DrawOnCanvas(face, W, H, {0, 0, W, H});
    const LayeredCanvas canvas(W, 2 * H);
    for (int offset : {0, 2, 86, 2 * H - H}) {
        SCOPED_TRACE(offset);
        canvas.Place(alone, offset);
        const Picture drawn = DrawOnCanvas(face, W, 2 * H, {0, static_cast<float>(offset), W, H});
        EXPECT_EQ(std::make_pair(0, 0), Compare(drawn, canvas.Pixels()));
    }
    // A block that would not fit leaves the canvas transparent.
    canvas.Place(alone, H + 1);
    for (std::uint32_t pixel : canvas.Pixels()) ASSERT_EQ(0u, pixel);
}

TEST(LayeredCanvas, ItsPixelsAreTheDcsRowsBottomUpAndABlockLandsOnTheRowsItIsPlacedOn)
{
    // Not square, and marks off the diagonal, so that swapped axes or a flipped row order show.
    constexpr int CW = 37, CH = 23;
    const LayeredCanvas canvas(CW, CH);
    ASSERT_TRUE(canvas.Dc());
    ASSERT_EQ(static_cast<std::size_t>(CW * CH), canvas.Pixels().size());
    for (std::uint32_t pixel : canvas.Pixels()) ASSERT_EQ(0u, pixel) << "a new canvas is transparent";
    SetPixel(canvas.Dc(), 30, 4, RGB(10, 20, 30));
    GdiFlush();
    const Picture pixels = canvas.Pixels();
    EXPECT_EQ(Hex(0x000A141E), Hex(pixels[(CH - 1 - 4) * CW + 30] & 0xFFFFFF)) << "row 4 from the top, column 30";

    // A block of three rows, each its own colour, placed from row 5 down: row r of the block
    // is row 5 + r of what the DC holds, and every other row is transparent.
    Picture block(3 * CW);
    const std::uint32_t colours[] = {0xFF102030, 0xFF405060, 0xFF708090};  // top row first
    for (int r = 0; r < 3; ++r)
        for (int x = 0; x < CW; ++x) block[(2 - r) * CW + x] = colours[r];  // bottom-up, as a picture is
    canvas.Place(block, 5);
    for (int y = 0; y < CH; ++y) {
        const COLORREF shown = GetPixel(canvas.Dc(), 11, y);
        if (y >= 5 && y < 8) {
            const std::uint32_t c = colours[y - 5];
            EXPECT_EQ(RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF), shown) << y;
        } else {
            EXPECT_EQ(0u, shown) << y;
        }
    }
    const Picture placed = canvas.Pixels();
    EXPECT_EQ(colours[0], placed[(CH - 1 - 5) * CW + 36]);
    EXPECT_EQ(0u, placed[(CH - 1 - 4) * CW + 30]) << "what was there before is cleared";
}
