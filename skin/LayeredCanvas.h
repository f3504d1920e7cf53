#pragma once
// The pictures of a layered window: a 32-bit DIB section for UpdateLayeredWindow, and the
// pictures of an animation's frames, drawn ahead of their turn.

#include "drawing/Image.h"
#include "drawing/Types.h"

#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Skin {

// Pixels as the DIB sections keep them: 32-bit premultiplied ARGB, rows bottom-up.
using Picture = std::vector<std::uint32_t>;

// A 32-bit DIB section, bottom-up, selected into a memory DC compatible with the screen: the
// picture UpdateLayeredWindow takes. GDI+ draws into it in premultiplied ARGB, as the window
// wants it. Released with the object.
class LayeredCanvas {
public:
    LayeredCanvas(std::int32_t width, std::int32_t height);
    ~LayeredCanvas();
    LayeredCanvas(const LayeredCanvas&) = delete;
    LayeredCanvas& operator=(const LayeredCanvas&) = delete;

    HDC Dc() const { return memory_; }
    Picture Pixels() const;
    // Transparent, with a block of whole rows placed from row `top` (counted from the top) down.
    void Place(const Picture& block, std::int32_t top) const;
    // The picture on the window at the position and size of the canvas, its per-pixel alpha
    // scaled by the constant alpha.
    void Update(HWND window, POINT position, std::uint8_t alpha) const;

private:
    std::int32_t width_;
    std::int32_t height_;
    HDC screen_;
    HDC memory_;
    HBITMAP dib_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    void* bits_ = nullptr;
};

// A fresh canvas of the size, cleared, with the image drawn into the rectangle (DrawImageRect
// through a context on the canvas's DC): its pixels.
Picture DrawOnCanvas(Drawing::Bitmap& image, std::int32_t width, std::int32_t height, const Drawing::RectF& place);

// The pictures of an animation's frames, each the canvas cleared and the face drawn centred on
// it at the frame's size, drawn ahead on a few threads of their own, each with its own copy of
// the face (GDI+ lets one thread at a time use an image).
//
// GDI+ under Wine resamples a scaled image pixel by pixel: 40 to 80 ms for a 405 x 175 face at
// the default (bilinear) interpolation, longer than any frame's budget, and one call cannot be
// shared out. So every picture is drawn in bands of rows, one a thread, in the order the frames
// come: the first is ready in a fraction of one draw, the later ones well before their turn. A
// band is drawn by the same calls as the whole canvas, on a canvas of the same kind but fewer
// rows. GDI+ then works out the sampling positions from other numbers, which round the other
// way now and then: a pixel may differ from the whole canvas's by two levels at most, and the
// face's outermost row or column may be drawn where it would not have been, or the other way
// round, which shows nothing of a face whose border is transparent, as the box's is. A size
// that comes back is drawn once.
class FramePictures {
public:
    // `sizes`: the face's size in each frame, in the order the frames come. The face must
    // stay unchanged while the object lives.
    FramePictures(Drawing::Bitmap& face, SIZE canvasSize, const std::vector<SIZE>& sizes);
    // Waits until every picture is drawn.
    ~FramePictures();
    FramePictures(const FramePictures&) = delete;
    FramePictures& operator=(const FramePictures&) = delete;

    // Waits for the picture of the face at the size and puts it on the canvas.
    void CopyTo(const LayeredCanvas& canvas, SIZE size);
    // The picture of the face at the size, once drawn.
    const Picture& Get(SIZE size);

private:
    struct Sized {
        SIZE size;
        Picture pixels;
        std::int32_t bandsLeft;
    };
    struct Band {
        std::size_t picture;
        std::int32_t top;  // from the canvas's top
        std::int32_t rows;
    };

    Sized* Find(SIZE size);
    bool DrawNextBand(Drawing::Bitmap& face);

    const SIZE canvasSize_;
    Drawing::Bitmap& face_;  // the caller's, for its own thread
    std::vector<Sized> pictures_;
    std::vector<Band> bands_;
    std::atomic<std::size_t> nextBand_{0};
    std::mutex lock_;
    std::condition_variable bandDone_;
    std::vector<std::unique_ptr<Drawing::Bitmap>> faces_;
    std::vector<std::thread> workers_;
};

} // namespace Skin
