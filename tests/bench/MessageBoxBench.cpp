// Times the engine's message box on a real layered window and prints each figure as a ratio
// to its budget: building the face and one present against the fade's 40 ms frame; the zoom,
// the slide and the close against the lengths their frames' budgets add up to (340 ms, 86 x
// 5 ms and 325 ms for the default box). Each is timed several times and the median counts.
// Then shows where a scaled frame's time goes, and checks that 1,000 presents and ten
// show-and-close cycles leave the private memory flat.
#include "drawing/Graphics.h"
#include "skin/Engine.h"
#include "skin/dispatch/WindowHost.h"
#include "skin/messagebox/LayeredCanvas.h"
#include "skin/messagebox/MessageBox.h"
#include "support/Memory.h"
#include "BenchClock.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using namespace Skin;

constexpr double FadeFrame = 40;
constexpr double ZoomLength = 340;
constexpr double SlideLength = 86 * 5;
constexpr double CloseLength = 325;

using Bench::Milliseconds;

double Median(int runs, const std::function<void()>& call, const std::function<void()>& before = {})
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        if (before) before();
        const double start = Milliseconds();
        call();
        times.push_back(Milliseconds() - start);
    }
    return Bench::Median(times);
}

void Report(const char* name, double ms, double budget)
{
    std::printf("%-48s %8.1f ms   budget %6.0f ms   ratio %.2f\n", name, ms, budget, ms / budget);
}

void Pump(SkinMessageBox& box)
{
    MSG msg;
    while (box.Window) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        if (box.Window) Sleep(1);
    }
}

// A show and a close as the user makes it: onto OK, pressed, released.
void ShowAndClose(SkinMessageBox& box)
{
    box.Show("这是一条消息。", "标题", MessageIconInformation);
    const LPARAM ok = MAKELPARAM(DefaultBoxWidth - 50, DefaultBoxHeight - 20);
    // The real pointer goes there too: the box hears of its leave.
    SetCursorPos(box.X + DefaultBoxWidth - 50, box.Y + DefaultBoxHeight - 20);
    SendMessageA(box.Window, WM_MOUSEMOVE, 0, ok);
    SendMessageA(box.Window, WM_LBUTTONDOWN, MK_LBUTTON, ok);
    SendMessageA(box.Window, WM_LBUTTONUP, 0, ok);
    Pump(box);
}

void WhereAScaledFrameGoes(SkinMessageBox& box)
{
    Drawing::Bitmap face;
    face.Create(box.Width, box.Height);
    box.PaintFace(&face);
    const int cw = box.Width + 40, ch = box.Height + 40;
    const float w = static_cast<float>(box.Width + 10), h = static_cast<float>(box.Height + 10);
    const Drawing::RectF scaled = {cw * 0.5f - w * 0.5f, ch * 0.5f - h * 0.5f, w, h};
    const Drawing::RectF unscaled = {20, 20, static_cast<float>(box.Width), static_cast<float>(box.Height)};

    std::printf("\nWhere a zoom frame's time goes (the face on a %d x %d canvas):\n", cw, ch);
    const double bilinear = Median(5, [&] { DrawOnCanvas(face, cw, ch, scaled); });
    Report("  scaled, default interpolation (the frame's)", bilinear, 30);
    {
        const LayeredCanvas canvas(cw, ch);
        Drawing::Graphics g;
        g.FromHDC(canvas.Dc());
        g.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
        Report("  scaled, nearest neighbour (for comparison)",
               Median(5, [&] { g.Clear(0u); g.DrawImageRect(face, scaled.X, scaled.Y, w, h); }), 30);
        g.Delete();
    }
    Report("  unscaled", Median(5, [&] { DrawOnCanvas(face, cw, ch, unscaled); }), 30);
    const std::vector<CanvasFrame> frames = ZoomFrames(box.Width, box.Height);
    std::printf("  the zoom's %zu frames, drawn one after the other, take %.0f ms of drawing alone\n",
                frames.size(), bilinear * static_cast<double>(frames.size()));
}

} // namespace

int main()
{
    CreateGlobals();
    RegisterMyWindowClass();
    StartSkinEngine();
    SetCursorPos(0, 0);
    SkinMessageBox& box = *EngineMessageBox;
    const Drawing::Text text = "这是一条消息。This is the message of the box, long enough to wrap onto a second line.";

    box.Show(text, "标题", MessageIconInformation);
    std::printf("The message box, %d x %d, as the engine shows it:\n", box.Width, box.Height);
    Report("building the face", Median(20, [&] { box.PaintFace(); }, [&] { box.FaceImage.Dispose(); }), FadeFrame);
    box.HoveredButton = BoxOkButton;
    box.AnimationState = HoverHighlight;
    box.FadePercent = 60;
    Report("one present (DIB, face, highlight, update)", Median(50, [&] { box.Present(); }), FadeFrame);
    box.AnimationState = NoHighlight;
    box.HoveredButton = NoBoxButton;

    Report("zoom", Median(5, [&] { box.ShowZoom(); }), ZoomLength);
    Report("slide", Median(5, [&] { box.ShowSlideDown(); }), SlideLength);
    Report("close", Median(5, [&] { box.AnimateClose(); }, [&] { box.Present(); }), CloseLength);
    DestroyWindow(box.Window);
    // The whole show: the window made, the face built, the animation, the blur.
    Report("show with the zoom, face built",
           Median(5, [&] { box.Show(text, "标题", MessageIconInformation); }, [&] { DestroyWindow(box.Window); }),
           ZoomLength);
    Report("show with the slide, face built",
           Median(5, [&] { box.Show(text, "标题", MessageIconInformation, 1); }, [&] { DestroyWindow(box.Window); }),
           SlideLength);

    WhereAScaledFrameGoes(box);

    std::printf("\nMemory:\n");
    for (int i = 0; i < 100; ++i) box.Present();
    SIZE_T before = TestSupport::PrivateBytes();
    for (int i = 0; i < 1000; ++i) box.Present();
    SIZE_T after = TestSupport::PrivateBytes();
    std::printf("  1,000 presents:            private bytes %9lu -> %9lu  (%+ld KB)\n",
                static_cast<unsigned long>(before), static_cast<unsigned long>(after),
                (static_cast<long>(after) - static_cast<long>(before)) / 1024);
    DestroyWindow(box.Window);
    ShowAndClose(box);
    before = TestSupport::PrivateBytes();
    for (int i = 0; i < 10; ++i) ShowAndClose(box);
    after = TestSupport::PrivateBytes();
    std::printf("  10 shows and closes:       private bytes %9lu -> %9lu  (%+ld KB)\n",
                static_cast<unsigned long>(before), static_cast<unsigned long>(after),
                (static_cast<long>(after) - static_cast<long>(before)) / 1024);
    const HANDLE self = GetCurrentProcess();
    std::printf("  GDI objects %lu, user objects %lu (Wine counts none)\n", GetGuiResources(self, GR_GDIOBJECTS),
                GetGuiResources(self, GR_USEROBJECTS));

    DestroyGlobals();
    return 0;
}
