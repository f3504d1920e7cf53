// The layered window's canvas and the pictures of the animation frames drawn ahead: what they
// hold is what the canvas's own context would have drawn.
#include "skin/LayeredCanvas.h"

#include "drawing/Graphics.h"
#include "skin/MessageBox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>

using namespace Skin;
using Drawing::Bitmap;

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
            largest = std::max(largest, std::abs(static_cast<int>((a[i] >> shift) & 0xFF) -
                                                 static_cast<int>((b[i] >> shift) & 0xFF)));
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

TEST(FramePictures, EachFrameHoldsWhatOneDrawOfTheWholeCanvasShowsToWithinTwoLevels)
{
    Bitmap face;
    Fill(face);
    for (const auto& frames : {ZoomFrames(W, H), CloseFrames(W, H)}) {
        const SIZE canvas = {W + 40, H + 40};
        std::vector<SIZE> sizes;
        for (const CanvasFrame& frame : frames) sizes.push_back({frame.width, frame.height});
        FramePictures pictures(face, canvas, sizes);
        std::set<std::pair<int, int>> seen;
        for (const SIZE& size : sizes) {
            SCOPED_TRACE(std::to_string(size.cx) + " x " + std::to_string(size.cy));
            const Picture& picture = pictures.Get(size);
            ASSERT_EQ(static_cast<std::size_t>(canvas.cx) * canvas.cy, picture.size());
            if (!seen.insert({size.cx, size.cy}).second) continue;
            const Drawing::RectF centred = {static_cast<float>(canvas.cx * 0.5 - size.cx * 0.5),
                                            static_cast<float>(canvas.cy * 0.5 - size.cy * 0.5),
                                            static_cast<float>(size.cx), static_cast<float>(size.cy)};
            const Picture whole = DrawOnCanvas(face, canvas.cx, canvas.cy, centred);
            const std::pair<int, int> difference = Compare(whole, picture);
            EXPECT_LE(difference.first, 2) << difference.second << " pixels differ";
            EXPECT_LT(difference.second, static_cast<int>(whole.size() / 50));
        }
    }
}

TEST(FramePictures, ACanvasShowsAPictureWhereItIsPlacedAndIsTransparentAround)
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
