// Times the skin's text helpers on the window title, per call, against the bare GDI+ call
// they are built round (a font and format made once), and prints each pair's ratio. The
// difference is what a call makes and releases for itself: font, format, context, glow
// bitmap, path and blur. Each loop is timed several times and the fastest run counts.
#include "drawing/Brush.h"
#include "drawing/Font.h"
#include "drawing/Graphics.h"
#include "drawing/Image.h"
#include "drawing/StringFormat.h"
#include "skin/Engine.h"
#include "skin/GlowText.h"
#include "skin/Painting.h"
#include "skin/Theme.h"

#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

// GBK, 162 bytes: the product, its edition and maker, 109 spaces, and the hint at the right.
const Drawing::Text Title = "Quovex网络电视 Q6   By:Orvik" + std::string(109, ' ') + "避免误操作，按钮请双击 →";
// As the title bar asks for it: size 12, bold, centred across the line.
const Skin::TextOptions TitleOptions{12, true, {}, {}, {}, {}, Gdiplus::StringAlignmentCenter};
constexpr Skin::ColorRef White = 0x00FFFFFF;
constexpr Skin::ColorRef Black = 0x00000000;

double SecondsPerCall(int calls, const std::function<void()>& call)
{
    double best = 1e30;
    for (int round = 0; round < 5; ++round) {
        LARGE_INTEGER frequency, start, end;
        QueryPerformanceFrequency(&frequency);
        QueryPerformanceCounter(&start);
        for (int i = 0; i < calls; ++i) call();
        QueryPerformanceCounter(&end);
        const double seconds = double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart) / calls;
        if (seconds < best) best = seconds;
    }
    return best;
}

void Report(const char* name, int calls, const std::function<void()>& helper, const std::function<void()>& bare)
{
    const double h = SecondsPerCall(calls, helper);
    const double b = SecondsPerCall(calls, bare);
    std::printf("%-34s %9.1f us a call   bare GDI+ %9.1f us   ratio %.2f\n", name, h * 1e6, b * 1e6, h / b);
}

// A font and format as the text set-up makes them, kept for the whole loop.
struct PreparedText {
    PreparedText()
    {
        Skin::SetUpText(TitleOptions, TitleOptions.Style(), font, format);
    }
    Drawing::Font font;
    Drawing::StringFormat format;
};

void MeasureTitle()
{
    PreparedText prepared;
    HDC screen = GetDC(nullptr);
    Drawing::Graphics graphics;
    graphics.FromHDC(screen);
    Drawing::RectF box;
    Report("MeasureText (title)", 200, [] { Skin::MeasureText(Title, TitleOptions); },
           [&] { graphics.MeasureString(Title.c_str(), prepared.font, Drawing::RectF{}, &prepared.format, box); });
    graphics.Delete();
    ReleaseDC(nullptr, screen);
}

void DrawGlowingTitle()
{
    // The title-bar image of an 845-pixel window.
    Drawing::Bitmap titleBar;
    titleBar.Create(845, 30);
    const Drawing::Rect rect = Skin::MakeRect(30, 0, 800, 30);

    PreparedText prepared;
    Drawing::Graphics graphics;
    graphics.FromImage(titleBar);
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    Drawing::SolidBrush brush;
    brush.Create(Skin::ConvertColorRefToArgb(White, 230));
    const Drawing::RectF layout{31, 0, static_cast<float>(Skin::LayoutWidth(rect.Width)), 30};
    const auto bare = [&] { graphics.DrawString(Title.c_str(), prepared.font, brush, layout, &prepared.format); };

    for (int glow : {1, 0}) {
        Skin::TextGlowEnabled = glow;
        Report(glow ? "DrawGlowTextEx (title, halo)" : "DrawGlowTextEx (title, no halo)", 50,
               [&] { Skin::DrawGlowTextEx(titleBar, rect, Title, White, Black, TitleOptions); }, bare);
    }
}

// The engine's start-up with no cache (the gradient is drawn and saved as a JPEG) and with
// the cache of an earlier start (the JPEG is loaded). Each start is a fresh process's: the
// globals are made anew and the build's width memory is cleared.
void StartUp()
{
    const Drawing::Text folder = Skin::CacheFolder("90afea1eeb37be7a93471c36152ab43a");
    if (folder.empty()) {
        std::printf("start-up: no application-data folder, nothing cached\n");
        return;
    }
    const Drawing::Text jpeg = folder + "90afea1eeb37be7a93471c36152ab43a.jpg";
    const auto start = [] {
        Skin::CreateGlobals();
        Skin::LastColourBackgroundWidth = 0;
        Skin::StartSkinEngine();
        Skin::DestroyGlobals();
    };
    const double cold = SecondsPerCall(1, [&] {
        DeleteFileA(jpeg.c_str());
        start();
    });
    start();  // leaves the cache in place
    const double warm = SecondsPerCall(1, start);
    std::printf("StartSkinEngine %dx%d: cold %.1f ms, warm %.1f ms, warm/cold %.2f\n",
                GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), cold * 1e3, warm * 1e3,
                warm / cold);
}

} // namespace

int main()
{
    if (!Skin::StartGdiPlus()) {
        std::printf("GDI+ did not start\n");
        return 1;
    }
    Skin::DefaultFontName = "宋体";
    std::printf("window title: %u bytes\n", static_cast<unsigned>(Title.size()));
    MeasureTitle();
    DrawGlowingTitle();
    StartUp();
    return 0;
}
