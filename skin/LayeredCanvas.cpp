#include "skin/LayeredCanvas.h"

#include "drawing/Graphics.h"

#include <algorithm>
#include <cstring>
#include <system_error>

namespace Skin {

using namespace Drawing;

namespace {

// More threads than this only wait on one another under Wine.
constexpr unsigned MaxThreads = 8;

// Copies a block of whole rows into the target with the block's top row at row `top` of the
// target, rows counted from the top: bottom-up, the block's rows lie together there.
void PlaceRows(std::uint32_t* target, std::int32_t targetRows, const Picture& block, std::int32_t top,
               std::int32_t width)
{
    const std::int32_t blockRows = width > 0 ? static_cast<std::int32_t>(block.size() / width) : 0;
    if (!target || top < 0 || top + blockRows > targetRows) return;
    // A block of 175 rows at top 10 in a target of 350 starts 350 - 10 - 175 = 165 rows into
    // memory, where its bottom row belongs.
    std::memcpy(target + static_cast<std::size_t>(targetRows - top - blockRows) * width, block.data(),
                block.size() * sizeof block[0]);
}

} // namespace

LayeredCanvas::LayeredCanvas(std::int32_t width, std::int32_t height)
    : width_(width), height_(height), screen_(GetDC(nullptr)), memory_(CreateCompatibleDC(screen_))
{
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[1];
    } info = {};
    info.header.biSize = sizeof info.header;
    info.header.biWidth = width;
    info.header.biHeight = height;  // positive: bottom-up
    info.header.biPlanes = 1;
    info.header.biBitCount = 32;
    info.header.biCompression = BI_RGB;
    info.header.biSizeImage = static_cast<DWORD>(width) * static_cast<DWORD>(height) * 32 / 8;
    dib_ = CreateDIBSection(memory_, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits_, nullptr, 0);
    // The DC's first bitmap is kept for the destructor, which selects it back because a bitmap
    // still selected into a DC cannot be deleted.
    previous_ = SelectObject(memory_, dib_);
}

LayeredCanvas::~LayeredCanvas()
{
    SelectObject(memory_, previous_);
    DeleteObject(dib_);
    DeleteDC(memory_);
    ReleaseDC(nullptr, screen_);
}

Picture LayeredCanvas::Pixels() const
{
    const auto* first = static_cast<const std::uint32_t*>(bits_);
    // The copy outlives the canvas, and rows of 32-bit pixels have no padding to skip.
    return first ? Picture(first, first + static_cast<std::size_t>(width_) * height_) : Picture();
}

void LayeredCanvas::Place(const Picture& block, std::int32_t top) const
{
    if (!bits_) return;
    // Clearing first removes the block's last position; a block that does not fit whole leaves the
    // canvas transparent.
    std::memset(bits_, 0, static_cast<std::size_t>(width_) * height_ * sizeof(std::uint32_t));
    PlaceRows(static_cast<std::uint32_t*>(bits_), height_, block, top, width_);
}

void LayeredCanvas::Update(HWND window, POINT position, std::uint8_t alpha) const
{
    SIZE size = {width_, height_};
    POINT source = {0, 0};
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
    // Given both position and size, this call also moves and resizes the window to the canvas.
    UpdateLayeredWindow(window, nullptr, &position, &size, memory_, &source, 0, &blend, ULW_ALPHA);
}

Picture DrawOnCanvas(Bitmap& image, std::int32_t width, std::int32_t height, const RectF& place)
{
    const LayeredCanvas canvas(width, height);
    Graphics graphics;
    graphics.FromHDC(canvas.Dc());
    graphics.Clear(0u);
    graphics.DrawImageRect(image, place.X, place.Y, place.Width, place.Height);
    graphics.Delete();
    // What GDI still holds for the DIB goes to it before its bits are read.
    GdiFlush();
    return canvas.Pixels();
}

FramePictures::FramePictures(Bitmap& face, SIZE canvasSize, const std::vector<SIZE>& sizes)
    : canvasSize_(canvasSize), face_(face)
{
    const unsigned threads = std::min(std::max(std::thread::hardware_concurrency(), 1u), MaxThreads);
    const std::int32_t bands = static_cast<std::int32_t>(threads);
    const std::size_t pixels =
        canvasSize.cx > 0 && canvasSize.cy > 0 ? static_cast<std::size_t>(canvasSize.cx) * canvasSize.cy : 0;
    for (const SIZE& size : sizes) {
        if (Find(size)) continue;
        const std::size_t picture = pictures_.size();
        pictures_.push_back({size, Picture(pixels), bands});
        for (std::int32_t b = 0; b < bands; ++b) {
            const std::int32_t top = canvasSize.cy * b / bands;
            bands_.push_back({picture, top, canvasSize.cy * (b + 1) / bands - top});
        }
    }
    // Where no thread can be started, the caller's thread draws the bands when it needs them.
    try {
        for (unsigned t = 0; t < threads; ++t) {
            auto copy = std::make_unique<Bitmap>();
            face.Clone(*copy);
            Bitmap* own = copy.get();
            faces_.push_back(std::move(copy));
            workers_.emplace_back([this, own] {
                while (DrawNextBand(*own)) {}
            });
        }
    } catch (const std::system_error&) {
    }
}

FramePictures::~FramePictures()
{
    for (std::thread& worker : workers_) worker.join();
}

void FramePictures::CopyTo(const LayeredCanvas& canvas, SIZE size)
{
    canvas.Place(Get(size), 0);
}

const Picture& FramePictures::Get(SIZE size)
{
    static const Picture none;
    Sized* picture = Find(size);
    if (!picture) return none;
    if (workers_.empty()) {
        // Only this thread draws, and nothing else changes what is left.
        while (picture->bandsLeft > 0 && DrawNextBand(face_)) {}
    } else {
        std::unique_lock<std::mutex> hold(lock_);
        bandDone_.wait(hold, [&] { return picture->bandsLeft == 0; });
    }
    return picture->pixels;
}

FramePictures::Sized* FramePictures::Find(SIZE size)
{
    for (Sized& picture : pictures_)
        if (picture.size.cx == size.cx && picture.size.cy == size.cy) return &picture;
    return nullptr;
}

bool FramePictures::DrawNextBand(Bitmap& face)
{
    const std::size_t next = nextBand_++;
    if (next >= bands_.size()) return false;
    const Band& band = bands_[next];
    Sized& picture = pictures_[band.picture];
    const std::int32_t width = canvasSize_.cx, height = canvasSize_.cy;
    // The face centred on the whole canvas, seen through the band's rows.
    const RectF place = {static_cast<float>(width * 0.5 - picture.size.cx * 0.5),
                         static_cast<float>(height * 0.5 - picture.size.cy * 0.5 - band.top),
                         static_cast<float>(picture.size.cx), static_cast<float>(picture.size.cy)};
    // Each band writes its own rows of the picture, which no other thread touches.
    PlaceRows(picture.pixels.data(), height, DrawOnCanvas(face, width, band.rows, place), band.top, width);
    {
        std::lock_guard<std::mutex> hold(lock_);
        --picture.bandsLeft;
    }
    bandDone_.notify_all();
    return true;
}

} // namespace Skin
