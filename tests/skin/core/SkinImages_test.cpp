/*
 * Decodes the pictures embedded in the skin's resources and compares their pixels with the
 * coordinates that the painters cut them by. Each test wraps the byte arrays in Picture and walks
 * a table of expected sizes, slices, frames or sample points. The tests share no changing state,
 * so they can run in any order. Many coordinates are tied to the picture sizes, so redrawing a
 * picture at another size means changing several tables together.
 */
#include "resources/SkinImages.h"

#include "drawing/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

using Drawing::ByteArray;
using Drawing::Rect;

namespace {

// Opaque, in ARGB order: alpha, red and blue full, green zero. Comparisons use the whole value, so
// a half-transparent magenta would not count as a guide.
constexpr std::uint32_t Magenta = 0xFFFF00FF;

// An embedded picture, decoded the way the painters decode it.
struct Picture {
    explicit Picture(const ByteArray& bytes) { bitmap.FromBytes(bytes); }
    int Width() { return static_cast<int>(bitmap.GetWidth()); }
    int Height() { return static_cast<int>(bitmap.GetHeight()); }
    std::uint32_t At(int x, int y) { return bitmap.GetPixel(x, y); }
    // The shift is on an unsigned value, so it leaves just the alpha, 0 to 255.
    std::uint32_t Alpha(int x, int y) { return At(x, y) >> 24; }
    // The strongest alpha in the columns [left, right) of every row.
    std::uint32_t MaxAlpha(int left, int right)
    {
        // Starting from 0 makes an empty range answer 0. As right is excluded, (x, x + 1) measures
        // the single column x.
        std::uint32_t most = 0;
        for (int y = 0; y < Height(); ++y)
            for (int x = left; x < right; ++x) most = std::max(most, Alpha(x, y));
        return most;
    }

    Drawing::Bitmap bitmap;
};

bool Contains(const std::vector<int>& lines, int line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

} // namespace

TEST(SkinImages, PicturesHaveTheSizesThePaintersSliceBy)
{
    const struct {
        const char* name;
        const ByteArray& bytes;
        int width, height;
    } cases[] = {{"caption strip", Resources::CaptionButtonStripPng, 561, 22},
                 {"lone close", Resources::LoneCloseSpritePng, 146, 22},
                 {"frame piece", Resources::FramePiecePng, 17, 16},
                 {"resize grip", Resources::ResizeGripPng, 12, 12},
                 {"message-box frame", Resources::MessageBoxFramePng, 29, 32}};
    for (const auto& c : cases) {
        Picture picture(c.bytes);
        EXPECT_EQ(c.width, picture.Width()) << c.name;
        EXPECT_EQ(c.height, picture.Height()) << c.name;
    }
}

TEST(SkinImages, GuidesFillTheirLinesAndNoSliceTheEngineDraws)
{
    // The corners the painters clip out of the picture and the strips they stretch.
    const struct {
        const char* name;
        const ByteArray& bytes;
        std::vector<int> columns, rows;
        std::vector<Rect> slices;
    } cases[] = {
        {"frame piece", Resources::FramePiecePng, {7, 9}, {6, 8},
         {{0, 0, 7, 6}, {11, 0, 6, 6}, {0, 10, 7, 6}, {11, 10, 6, 6},
          {8, 0, 1, 6}, {8, 10, 1, 6}, {0, 7, 2, 1}, {11, 7, 6, 1}}},
        {"message-box frame", Resources::MessageBoxFramePng, {13, 15}, {15, 17},
         {{0, 0, 13, 15}, {16, 0, 13, 15}, {0, 18, 13, 14}, {16, 18, 13, 14},
          {14, 0, 1, 15}, {14, 18, 1, 14}, {0, 14, 13, 1}, {16, 14, 13, 1}}},
    };
    // Comparing two truth values checks both directions: a guide pixel must be magenta and any
    // other pixel must not be. In the frame piece, (7, 0) lies on a guide column and (8, 0) does
    // not. The second loop then ties the slices to the guides: the left strip covers columns 0 and
    // 1, but one of width 8 would reach column 7 and fail.
    for (const auto& c : cases) {
        Picture picture(c.bytes);
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                EXPECT_EQ(Contains(c.columns, x) || Contains(c.rows, y), picture.At(x, y) == Magenta)
                    << c.name << " at " << x << ", " << y;
        for (const Rect& slice : c.slices)
            for (int y = slice.Y; y < slice.Y + slice.Height; ++y)
                for (int x = slice.X; x < slice.X + slice.Width; ++x)
                    EXPECT_NE(Magenta, picture.At(x, y)) << c.name << " at " << x << ", " << y;
    }
}

TEST(SkinImages, FramePieceEdgeStripsCarryTheOutlineAndAreClearInside)
{
    // Inner is white at alpha 0x4D, 77 of 255, so what lies behind shows through. Clear demands
    // zero colour channels as well as zero alpha.
    constexpr std::uint32_t Outer = 0xFF436090, Inner = 0x4DFFFFFF, Clear = 0;
    const struct {
        int x, y;
        std::uint32_t colour;
    } cases[] = {{8, 0, Outer},  {8, 1, Inner},  {8, 2, Clear},  {8, 5, Clear},   // top: column 8
                 {8, 15, Outer}, {8, 14, Inner}, {8, 13, Clear}, {8, 10, Clear},  // bottom
                 {0, 7, Outer},  {1, 7, Inner},                                   // left: row 7
                 {16, 7, Outer}, {15, 7, Inner}, {14, 7, Clear}, {11, 7, Clear}}; // right
    Picture piece(Resources::FramePiecePng);
    for (const auto& c : cases) EXPECT_EQ(c.colour, piece.At(c.x, c.y)) << c.x << ", " << c.y;
}

TEST(SkinImages, CaptionFramesStayInsideTheirSpansOnTheirOwnGround)
{
    // A frame covers the columns from offset up to, but not including, offset + width. States 1
    // and 4 expect a clear ground, 2 and 3 an opaque one, and red says which channel must dominate
    // it.
    struct Frame {
        int offset, width, state;
        bool red;
    };
    const struct {
        const char* name;
        const ByteArray& bytes;
        std::vector<Frame> frames;
    } cases[] = {
        {"caption strip", Resources::CaptionButtonStripPng,
         {{0, 30, 1, false},   {31, 31, 2, false},  {63, 31, 3, false},  {95, 30, 4, false},
          {126, 48, 1, true},  {175, 48, 2, true},  {224, 48, 3, true},  {273, 48, 4, true},
          {322, 29, 1, false}, {352, 29, 2, false}, {382, 29, 3, false}, {412, 29, 4, false},
          {442, 29, 1, false}, {472, 29, 2, false}, {502, 29, 3, false}, {532, 29, 4, false}}},
        {"lone close", Resources::LoneCloseSpritePng, {{1, 48, 1, true}, {49, 48, 2, true}, {98, 48, 3, true}}},
    };
    for (const auto& c : cases) {
        Picture sprite(c.bytes);
        // Columns outside the frames must be wholly transparent. In the caption strip the first
        // frame ends at column 29 and the next starts at 31, so column 30 is checked here. In the
        // lone close, columns 0 and 97 are.
        for (int x = 0; x < sprite.Width(); ++x) {
            const bool framed = std::any_of(c.frames.begin(), c.frames.end(), [x](const Frame& frame) {
                return x >= frame.offset && x < frame.offset + frame.width;
            });
            if (!framed) {
                EXPECT_EQ(0u, sprite.MaxAlpha(x, x + 1)) << c.name << " column " << x;
            }
        }
        for (const Frame& frame : c.frames) {
            EXPECT_GT(sprite.MaxAlpha(frame.offset, frame.offset + frame.width), 0u) << c.name << " " << frame.offset;
            // Below the glyph, away from the edges: clear at rest, the panel's colour when lit.
            const std::uint32_t ground = sprite.At(frame.offset + 3, 17);
            // Signed integers keep the comparisons below plain arithmetic.
            const int red = (ground >> 16) & 0xFF, blue = ground & 0xFF;
            if (frame.state == 1 || frame.state == 4) {
                EXPECT_EQ(0u, ground >> 24) << c.name << " " << frame.offset;
            } else {
                EXPECT_EQ(0xFFu, ground >> 24) << c.name << " " << frame.offset;
                // Together the two checks want one channel ahead by more than 60. A grey ground
                // with red and blue both 100 fails the first check for a red frame and the second
                // for the others.
                EXPECT_EQ(frame.red, red > blue + 60) << c.name << " " << frame.offset;
                EXPECT_EQ(!frame.red, blue > red + 60) << c.name << " " << frame.offset;
            }
        }
    }
}

TEST(SkinImages, ShadowDeepensTowardsTheBoxOnEveryStretchedStrip)
{
    // From the picture's border inwards: seven shadow pixels, then six of the box, clear.
    const struct {
        const char* side;
        int x, y, dx, dy;
        std::uint32_t peak;
    } cases[] = {{"left", 0, 14, 1, 0, 74}, {"right", 28, 14, -1, 0, 74},
                 {"top", 14, 0, 0, 1, 52},  {"bottom", 14, 31, 0, -1, 99}};
    Picture shadow(Resources::MessageBoxFramePng);
    for (const auto& c : cases) {
        // Step 0 must have alpha 0, so step 1 has to be above 0 and each step up to 6 strictly
        // stronger than the one before.
        std::uint32_t last = 0;
        for (int step = 0; step < 13; ++step) {
            const std::uint32_t pixel = shadow.At(c.x + step * c.dx, c.y + step * c.dy);
            const std::uint32_t alpha = pixel >> 24;
            if (step == 0 || step > 6) {
                EXPECT_EQ(0u, alpha) << c.side << " step " << step;
            } else {
                EXPECT_GT(alpha, last) << c.side << " step " << step;
                EXPECT_EQ(0x292A2Bu, pixel & 0xFFFFFF) << c.side << " step " << step;
            }
            last = alpha;
        }
        // Step 6 is the last shadow pixel. The tolerance is inclusive, so a peak of 74 accepts 68
        // to 80.
        EXPECT_NEAR(c.peak, shadow.Alpha(c.x + 6 * c.dx, c.y + 6 * c.dy), 6) << c.side;
    }
}

TEST(SkinImages, GripShowsOnlyItsTwoColoursInTheBottomRightHalf)
{
    constexpr std::uint32_t Light = 0xFFE4EDF9, Dark = 0xFF93A6BD;
    Picture grip(Resources::ResizeGripPng);
    int light = 0, dark = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const std::uint32_t pixel = grip.At(x, y);
            light += pixel == Light;
            dark += pixel == Dark;
            // Pixels with x + y below 11 lie above the diagonal from bottom left to top right and
            // must be clear. The diagonal itself, such as (11, 0), may carry colour.
            if (x + y < 11) EXPECT_EQ(0u, pixel) << x << ", " << y;
            else EXPECT_TRUE(pixel == 0 || pixel == Light || pixel == Dark) << x << ", " << y;
        }
    // An entirely clear picture would pass the loop, so both colours must also have been seen.
    EXPECT_GT(light, 0);
    EXPECT_GT(dark, 0);
}
