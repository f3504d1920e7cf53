// The screen server and the test's own UI thread, as the outside-in tests use them: a window
// of the UI thread reaches the X screen in its colour where it lies, and the real pointer goes
// where it is sent.
#include "support/UiThread.h"
#include "support/XScreen.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

using namespace TestSupport;

LRESULT CALLBACK RedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        HBRUSH red = CreateSolidBrush(RGB(200, 30, 40));
        FillRect(dc, &ps.rcPaint, red);
        DeleteObject(red);
        EndPaint(window, &ps);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Polls the screen, with no message function of this thread on the way, until done or 3 s.
template <class Done>
bool ScreenShows(Done done)
{
    for (int i = 0; i < 300; ++i) {
        if (done()) return true;
        Sleep(10);
    }
    return done();
}

TEST(XScreen, AWindowOfTheUiThreadAndThePointerAreWhereTheXServerHasThem)
{
    XScreen screen;
    ASSERT_SCREEN(screen);
    EXPECT_EQ(screen.Width(), GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(screen.Height(), GetSystemMetrics(SM_CYSCREEN));

    UiThread ui;
    HWND window = nullptr;
    ui.Run([&] {
        WNDCLASSA c = {};
        c.lpfnWndProc = RedWindowProc;
        c.hInstance = GetModuleHandleA(nullptr);
        c.lpszClassName = "XScreenTestRed";
        RegisterClassA(&c);
        // Not square and off the diagonal, so that swapped axes show.
        window = CreateWindowExA(WS_EX_TOPMOST, "XScreenTestRed", "", WS_POPUP | WS_VISIBLE, 310, 170, 120, 40,
                                 nullptr, nullptr, c.hInstance, nullptr);
        UpdateWindow(window);
    });
    ASSERT_TRUE(window);
    EXPECT_TRUE(ScreenShows([&] { return screen.Pixel(310 + 119, 170 + 39) == 0xC81E28; }));
    EXPECT_NE(screen.Pixel(310 + 120, 170 + 20), 0xC81E28u);
    EXPECT_NE(screen.Pixel(310 + 60, 170 + 40), 0xC81E28u);
    const auto band = screen.Grab(300, 170, 20, 1);
    EXPECT_NE(band[9], 0xC81E28u);
    EXPECT_EQ(band[10], 0xC81E28u);

    screen.MovePointer(333, 181);
    POINT at = {};
    ASSERT_TRUE(ScreenShows([&] {
        ui.Run([&] { GetCursorPos(&at); });
        return at.x == 333 && at.y == 181;
    })) << at.x << "," << at.y;

    screen.StartRecording(300, 160, 30, 20, 8);
    Sleep(200);
    const auto frames = screen.StopRecording();
    ASSERT_GE(frames.size(), 10u);
    EXPECT_EQ(frames.back().pixels.size(), 600u);
    EXPECT_EQ(frames.back().pixels[10 * 30 + 10], 0xC81E28u);
    EXPECT_GT(frames.back().ms, frames.front().ms);

    ui.Run([&] { DestroyWindow(window); });
}

} // namespace
