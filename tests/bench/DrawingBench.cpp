// Times hot loops of drawing-object calls against the same loops of direct flat-API calls,
// in one run, and prints each pair's ratio (wrapper / direct). Each loop is timed several
// times in alternation and the fastest run counts, which keeps a busy machine's noise out.
#include "drawing/Brush.h"
#include "drawing/Graphics.h"
#include "drawing/Image.h"
#include "drawing/Matrix.h"

#include "BenchClock.h"

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <functional>

namespace {

// Takes the whole loop as one callable, so the indirect call through std::function is paid once
// per timing and not once per iteration.
double Milliseconds(const std::function<void()>& loop)
{
    const double start = Bench::Milliseconds();
    loop();
    return Bench::Milliseconds() - start;
}

// Runs both loops before it returns, so they may capture the caller's locals by reference. A ratio
// above 1 means the wrapper is slower: 55 ms against 50 ms prints 1.100.
void Compare(const char* name, const std::function<void()>& wrapper,
             const std::function<void()>& direct, int rounds = 5)
{
    // Larger than any real timing, so the first round always replaces both. This needs rounds to
    // be at least 1.
    double bestWrapper = 1e30, bestDirect = 1e30;
    for (int i = 0; i < rounds; ++i) {
        // Both loops run in every round, so a slow spell of the machine tends to touch both sides
        // and not just one.
        const double d = Milliseconds(direct);
        const double w = Milliseconds(wrapper);
        if (d < bestDirect) bestDirect = d;
        if (w < bestWrapper) bestWrapper = w;
    }
    std::printf("%-44s wrapper %8.2f ms  direct %8.2f ms  ratio %.3f\n", name,
                bestWrapper, bestDirect, bestWrapper / bestDirect);
}

// The printed names spell this count out, so a change here needs the same change in them.
const int Calls = 1000000;

// The direct loops keep the flat call's answer as the wrappers do: one relaxed store.
void KeepAnswer(Gdiplus::GpStatus status) { Drawing::LastStatus.store(status, std::memory_order_relaxed); }

// Both matrices are the identity because a is multiplied in place, millions of times over the
// rounds. The product stays the identity, whereas a scale of 2 would overflow a float after 128
// calls.
void MatrixMultiply()
{
    Drawing::Matrix a, b;
    a.CreateFromElements(1, 0, 0, 1, 0, 0);
    b.CreateFromElements(1, 0, 0, 1, 0, 0);
    // The handles are fetched once, outside the timed loops, so the direct side measures the flat
    // call alone. Both sides work on the same two matrices.
    auto* nativeA = static_cast<Gdiplus::GpMatrix*>(a.GetHandle());
    auto* nativeB = static_cast<Gdiplus::GpMatrix*>(b.GetHandle());
    Compare("Matrix::Multiply x 1,000,000",
            [&] { for (int i = 0; i < Calls; ++i) a.Multiply(b); },
            [&] {
                for (int i = 0; i < Calls; ++i)
                    KeepAnswer(Drawing::Flat::GdipMultiplyMatrix(
                        nativeA, nativeB, Gdiplus::MatrixOrderPrepend));
            });
}

Gdiplus::GpGraphics* NativeOf(const Drawing::Graphics& graphics)
{
    return static_cast<Gdiplus::GpGraphics*>(graphics.GetHandle());
}

void GraphicsSetClipRect()
{
    Drawing::Bitmap bitmap;
    // The bitmap is declared before the graphics that draws on it, so it is destroyed after it.
    bitmap.Create(64, 64);
    Drawing::Graphics graphics;
    graphics.FromImage(bitmap);
    auto* native = NativeOf(graphics);
    Compare("Graphics::SetClipRect x 1,000,000",
            [&] { for (int i = 0; i < Calls; ++i) graphics.SetClipRect(1, 2, 29, 22); },
            [&] {
                // Replace mode makes each call independent of the one before: the clip is the same
                // rectangle after one call or a million.
                for (int i = 0; i < Calls; ++i)
                    KeepAnswer(Drawing::Flat::GdipSetClipRect(native, 1, 2, 29, 22,
                                                              Gdiplus::CombineModeReplace));
            });
}

// A new gradient brush per fill, as the skin makes one for each band it paints.
void LinearGradientFill()
{
    // About 2.1 million pixels a fill, so five fills already make a long enough run of some 10.5
    // million pixels.
    const int width = 1930, height = 1090, fills = 5;
    Drawing::Bitmap bitmap;
    bitmap.Create(width, height);
    Drawing::Graphics graphics;
    graphics.FromImage(bitmap);
    auto* native = NativeOf(graphics);
    const Drawing::RectF area{0, 0, float(width), float(height)};
    // Both ends have alpha FF, so each fill covers the previous one completely and every pass does
    // the same work.
    const Gdiplus::ARGB top = 0xFFC06000, bottom = 0xFFFFFFFF;
    Compare("LinearGradientBrush fill of 1930x1090 x 5",
            [&] {
                for (int i = 0; i < fills; ++i) {
                    // Made inside the loop so that creating the brush is timed with the fill, as
                    // on the direct side.
                    Drawing::LinearGradientBrush brush;
                    brush.CreateFromRect(area, top, bottom, Gdiplus::LinearGradientModeVertical);
                    graphics.FillRectangle(brush, area.X, area.Y, area.Width, area.Height);
                }
            },
            [&] {
                for (int i = 0; i < fills; ++i) {
                    Gdiplus::GpLineGradient* brush = nullptr;
                    const Gdiplus::RectF rect(area.X, area.Y, area.Width, area.Height);
                    KeepAnswer(Drawing::Flat::GdipCreateLineBrushFromRect(
                        &rect, top, bottom, Gdiplus::LinearGradientModeVertical, Gdiplus::WrapModeTile, &brush));
                    KeepAnswer(Drawing::Flat::GdipFillRectangle(native, brush, area.X, area.Y,
                                                                area.Width, area.Height));
                    // A flat brush has no owner to release it; without this call each pass would
                    // leak one.
                    KeepAnswer(Drawing::Flat::GdipDeleteBrush(brush));
                }
            });
}

// The window-sized back buffer drawn onto the window's surface, as the skin paints a frame.
void DrawWindowSizedImage()
{
    const int width = 845, height = 617, draws = 200;
    Drawing::Bitmap image, target;
    image.Create(width, height);
    target.Create(width, height);
    Drawing::Graphics graphics;
    graphics.FromImage(target);
    auto* native = NativeOf(graphics);
    auto* nativeImage = static_cast<Gdiplus::GpImage*>(image.GetHandle());
    Compare("Graphics::DrawImageRect of 845x617 x 200",
            [&] { for (int i = 0; i < draws; ++i) graphics.DrawImageRect(image, 0, 0, float(width), float(height)); },
            [&] {
                // Source and destination rectangles are the same size, so this times a plain copy
                // with no scaling.
                for (int i = 0; i < draws; ++i)
                    KeepAnswer(Drawing::Flat::GdipDrawImageRectRect(
                        native, nativeImage, 0, 0, float(width), float(height), 0, 0, float(width),
                        float(height), Gdiplus::UnitPixel, nullptr, nullptr, nullptr));
            });
}

} // namespace

// GDI+ must be running before the first drawing object is made. Each benchmark builds its own
// objects as locals, so none depends on another having run.
int main()
{
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) {
        std::printf("GDI+ did not start\n");
        return 1;
    }
    MatrixMultiply();
    GraphicsSetClipRect();
    LinearGradientFill();
    DrawWindowSizedImage();
    return 0;
}
