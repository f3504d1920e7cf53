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
