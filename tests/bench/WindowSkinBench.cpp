// The window skin's costs on the viewer's 845 x 617 start window: one composition of the back
// buffer and one tick of the caption-button fade, each against the 40 ms period of the fade's
// timer; whether 10,000 compositions and ticks leave the process's private memory where it
// was; how long a fade-in takes while the UI thread draws without pause, recomposing or
// being resized, against its nominal 200 ms; how long a fade-in takes to reach the X screen,
// from the hover to its fifth step seen from outside, against the same 200 ms; and the time
// from the viewer's start to its start window's first paint, skinned and with the skin left
// out, each the median of several fresh processes.
#include "app/StartWindow.h"
#include "skin/Engine.h"
#include "skin/platform/WindowMessages.h"
#include "skin/window/WindowSkin.h"
#include "support/Memory.h"
#include "support/TestWindow.h"
#include "support/UiThread.h"
#include "support/XScreen.h"
#include "BenchClock.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace Skin;

namespace {

constexpr int W = 845;
constexpr int H = 617;
constexpr double TickPeriod = 40.0;  // ms
constexpr double FadeLength = 200.0;  // ms, five ticks

using Bench::Median;
using Bench::Milliseconds;

// A window like the viewer's start window, with the program's kind of icon and title.
HWND MakeStartLikeWindow()
{
    TestSupport::RegisterTestWindowClass("BenchWindow", DefWindowProcA, TestSupport::ButtonFaceGround());
    HWND window = CreateWindowExA(0, "BenchWindow", StartWindowCaption, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
                                  (GetSystemMetrics(SM_CXSCREEN) - W) / 2, (GetSystemMetrics(SM_CYSCREEN) - H) / 2, W,
                                  H, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    HICON icon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    return window;
}

void PumpPending()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

void InProcess()
{
    StartSkinEngine();
    HWND window = MakeStartLikeWindow();
    WindowSkin& skin = *MainWindowSkin;
    double start = Milliseconds();
    skin.Attach(window, Drawing::ByteArray{0}, false, true, false, true);
    const double attach = Milliseconds() - start;
    ShowWindow(window, SW_SHOW);
    PumpPending();
    // The ticks below are this thread's.
    timeKillEvent(skin.TimerId());

    std::vector<double> compositions;
    for (int i = 0; i < 100; ++i) {
        start = Milliseconds();
        skin.RenderFrame();
        compositions.push_back(Milliseconds() - start);
    }
    // Each tick draws two buttons: the pointer goes from one to the other and back.
    std::vector<double> ticks;
    for (int i = 0; i < 400; ++i) {
        skin.HitTest(i % 10 < 5 ? W - 10 : W - 90, 10, true);
        start = Milliseconds();
        skin.OnAnimationTick(0, 0, 0, 0, 0);
        ticks.push_back(Milliseconds() - start);
    }
    const double composition = Median(compositions);
    const double tick = Median(ticks);
    std::printf("attach (title bar, frame style, two compositions) %8.2f ms\n", attach);
    std::printf("RenderFrame composition of %d x %d            %8.2f ms   ratio to the %g ms tick %.3f\n", W, H,
                composition, TickPeriod, composition / TickPeriod);
    std::printf("one fade tick (two buttons)                       %8.2f ms   ratio to the %g ms tick %.3f\n", tick,
                TickPeriod, tick / TickPeriod);

    // Memory over 10,000 compositions and ticks, after 500 to warm up.
    auto work = [&](int rounds) {
        for (int i = 0; i < rounds; ++i) {
            skin.RenderFrame();
            skin.HitTest(i % 10 < 5 ? W - 10 : W - 90, 10, true);
            skin.OnAnimationTick(0, 0, 0, 0, 0);
            if (i % 50 == 0) PumpPending();
        }
    };
    work(500);
    const SIZE_T before = TestSupport::PrivateBytes();
    work(10000);
    const SIZE_T after = TestSupport::PrivateBytes();
    const long long kb = 1024;
    std::printf("private memory over 10,000 compositions and ticks: %lld KB -> %lld KB (%+lld KB)\n",
                static_cast<long long>(before) / kb, static_cast<long long>(after) / kb,
                (static_cast<long long>(after) - static_cast<long long>(before)) / kb);
    std::printf("tick failures %d\n", skin.TickFailures());
    DestroyWindow(window);
}

// From the hover that starts the close button's fade-in to the end of the tick that draws its
// fifth step, while `draw` keeps the UI thread busy (called with a running count); `limit`
// when the fade had not finished by then.
double FadeInWhileDrawing(WindowSkin& skin, const std::function<void(int)>& draw, double limit)
{
    // Off the buttons, and every fade run out first.
    skin.HitTest(400, 10, true);
    const double settle = Milliseconds();
    while (Milliseconds() - settle < 1000 &&
           (skin.ButtonFade(CloseButton) || skin.ButtonFade(MaximiseButton) || skin.ButtonFade(MinimiseButton))) {
        PumpPending();
        Sleep(5);
    }
    const double start = Milliseconds();
    skin.HitTest(skin.ClientWidth() - 10, 10, true);
    int lastTick = -1;  // the tick that took the fade to 0 began as this one or earlier
    for (int i = 0; Milliseconds() - start < limit; ++i) {
        draw(i);
        PumpPending();
        if (lastTick < 0 && skin.ButtonFade(CloseButton) == 0) lastTick = skin.TicksStarted();
        if (lastTick >= 0 && skin.TicksFinished() >= lastTick) return Milliseconds() - start;
    }
    return limit;
}

// Fade-ins on windows with the timer running, while the UI thread recomposes the start-like
// window in a loop, and while it resizes a resizable window step by step (each size change
// composes the back buffer and a paint puts it on the screen).
void FadeUnderLoad()
{
    constexpr int Runs = 7;
    constexpr double Limit = 5000;
    // The pointer away from the windows: a real mouse move would take the hover off the button.
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    auto report = [&](const char* what, WindowSkin& skin, const std::function<void(int)>& draw) {
        std::vector<double> lengths;
        int draws = 0;
        double drawing = 0;  // the time of the fades, not of the settling between them
        for (int run = 0; run < Runs; ++run) {
            lengths.push_back(FadeInWhileDrawing(skin, [&](int i) { draw(i); ++draws; }, Limit));
            drawing += lengths.back();
        }
        const double each = drawing / (draws ? draws : 1);
        const double length = Median(lengths);
        std::printf("fade-in while %-30s %8.0f ms   ratio to %g ms %.2f%s   (%.1f ms a draw)\n", what, length,
                    FadeLength, length / FadeLength, length >= Limit ? " (did not finish)" : "", each);
    };

    HWND fixed = MakeStartLikeWindow();
    ShowWindow(fixed, SW_SHOW);
    {
        WindowSkin skin;
        skin.Attach(fixed, Drawing::ByteArray{0}, false, true, false, true);
        PumpPending();
        report("recomposing in a loop", skin, [&](int) { SendMessageA(fixed, SkinMsgRecompose, 0, 0); });
    }
    DestroyWindow(fixed);

    HWND sized = MakeStartLikeWindow();
    ShowWindow(sized, SW_SHOW);
    {
        WindowSkin skin;
        skin.Attach(sized, {}, true);
        PumpPending();
        RECT r;
        GetWindowRect(sized, &r);
        report("resized step by step", skin, [&](int i) {
            const int grow = i % 40 < 20 ? i % 20 : 20 - i % 20;  // out and back, a pixel a step
            MoveWindow(sized, r.left, r.top, W + grow, H + grow, TRUE);
            UpdateWindow(sized);
        });
    }
    DestroyWindow(sized);
}

// From the hover onto the close button (the real pointer's last one-pixel move) until the X
// screen shows the fade's fifth step, the button fully lit. The window waits for messages on
// a UI thread of its own, as the program's does; this thread owns no window and only moves the
// pointer and reads the screen, as the user does.
void FadeToScreen()
{
    TestSupport::XScreen screen;
    if (!screen.Connect()) throw TestSupport::ScreenServerError(screen.Error());
    constexpr int Runs = 7;
    constexpr double Limit = 3000;
    TestSupport::UiThread ui;
    WindowSkin skin;
    HWND window = nullptr;
    ui.Run([&] {
        window = MakeStartLikeWindow();
        skin.Attach(window, Drawing::ByteArray{0}, false, true, false, true);
        ShowWindow(window, SW_SHOW);
        UpdateWindow(window);
    });
    RECT r;
    GetWindowRect(window, &r);
    const int x = r.left + W - 24, y = r.top + 11;
    auto seen = [&] { return screen.Grab(r.left + W - 47, r.top + 2, 46, 18); };  // the close button's panel
    auto away = [&] { screen.MovePointer(screen.Width() - 1, screen.Height() - 1); };
    auto hover = [&] {
        screen.MovePointer(x - 1, y);
        Sleep(30);
        screen.MovePointer(x, y);
    };
    // The pictures at rest and lit, each given time and a wake-up to reach the screen.
    auto settled = [&] {
        Sleep(700);
        PostMessageA(window, WM_NULL, 0, 0);
        Sleep(100);
        return seen();
    };
    away();
    const std::vector<TestSupport::ScreenPixel> rest = settled();
    hover();
    const std::vector<TestSupport::ScreenPixel> lit = settled();
    std::vector<double> lengths;
    for (int run = 0; run < Runs; ++run) {
        away();
        settled();
        screen.MovePointer(x - 1, y);
        Sleep(30);
        const double start = Milliseconds();
        screen.MovePointer(x, y);
        while (Milliseconds() - start < Limit && seen() != lit) Sleep(1);
        lengths.push_back(Milliseconds() - start);
    }
    away();
    ui.Run([&] { DestroyWindow(window); });
    const double length = Median(lengths);
    std::printf("fade-in to the screen, median of %d             %8.0f ms   ratio to %g ms %.2f%s%s\n", Runs, length,
                FadeLength, length / FadeLength, length >= Limit ? " (not seen in full)" : "",
                rest == lit ? " (no change seen)" : "");
}

// When the start window began to be made, was first shown and had first painted, in ms after
// the viewer's process was created.
struct Start {
    double made = 0, shown = 0, painted = 0;
};

Start StartViewer(const std::string& viewer, bool withoutSkin)
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string file = std::string(temp) + "viewer-first-paint.txt";
    DeleteFileA(file.c_str());
    SetEnvironmentVariableA("VIEWER_FIRST_PAINT", file.c_str());
    SetEnvironmentVariableA("VIEWER_WITHOUT_SKIN", withoutSkin ? "1" : nullptr);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    std::string command = "\"" + viewer + "\"";
    Start start;
    if (!CreateProcessA(viewer.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return start;
    WaitForSingleObject(process.hProcess, 30000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    std::ifstream(file) >> start.made >> start.shown >> start.painted;
    return start;
}

void StartToFirstPaint()
{
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string viewer = path;
    viewer = viewer.substr(0, viewer.rfind('\\') + 1) + "viewer_probe.exe";
    StartViewer(viewer, false);  // the first start of all pays for loading the libraries
    constexpr int Runs = 7;
    std::vector<Start> skinned, plain;
    for (int run = 0; run < Runs; ++run) {
        skinned.push_back(StartViewer(viewer, false));
        plain.push_back(StartViewer(viewer, true));
    }
    auto median = [](const std::vector<Start>& starts, double Start::*from, double Start::*to) {
        std::vector<double> spans;
        for (const Start& s : starts) spans.push_back(s.*to - (from ? s.*from : 0));
        return Median(spans);
    };
    const double s = median(skinned, nullptr, &Start::painted), p = median(plain, nullptr, &Start::painted);
    std::printf("start to first paint, median of %d: skinned %.0f ms, skin left out %.0f ms, ratio %.2f\n", Runs, s, p,
                p > 0 ? s / p : 0);
    std::printf("  %-34s %8s %8s\n", "where the time goes (medians, ms)", "skinned", "left out");
    std::printf("  %-34s %8.0f %8.0f\n", "start to the window's making", median(skinned, nullptr, &Start::made),
                median(plain, nullptr, &Start::made));
    std::printf("  %-34s %8.0f %8.0f\n", "making, units, created event", median(skinned, &Start::made, &Start::shown),
                median(plain, &Start::made, &Start::shown));
    std::printf("  %-34s %8.0f %8.0f\n", "shown to first paint done", median(skinned, &Start::shown, &Start::painted),
                median(plain, &Start::shown, &Start::painted));
}

} // namespace

// With "start", only the time to the first paint.
int main(int argc, char** argv)
{
    if (!(argc > 1 && std::string(argv[1]) == "start")) {
        CreateGlobals();
        InProcess();
        FadeUnderLoad();
        try {  // no screen server, or one that fails: the figure is left out
            FadeToScreen();
        } catch (const TestSupport::ScreenServerError& e) {
            std::printf("fade-in to the screen: not measured, %s\n", e.what());
        }
        DestroyGlobals();
    }
    StartToFirstPaint();
    return 0;
}
