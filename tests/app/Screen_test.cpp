// The viewer's skinned window as the X screen shows it while the program starts, read from
// outside the program: the real program in a process of its own, the screen sampled by the
// screen server from before the start.
#include "support/HttpServer.h"
#include "support/Process.h"
#include "support/StartWindowUnits.h"
#include "support/XScreen.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

using namespace TestSupport;

const std::string Viewer = ExecutableFolder() + "viewer_probe.exe";

constexpr int W = StartWindowWidth;
constexpr int H = StartWindowHeight;
constexpr ScreenPixel FrameOuter = 0x436090;
// The window class's erase colour (COLOR_BTNFACE), which a window shows before its first paint.
constexpr ScreenPixel EraseGrey = 0xF5F5F5;
// Above the units, and below them: the skin's own.
constexpr int TitleBand = 32;
constexpr int BottomBand = H - 600;

int Count(const std::vector<ScreenPixel>& pixels, ScreenPixel colour)
{
    int n = 0;
    for (ScreenPixel p : pixels) n += p == colour;
    return n;
}

// Polls the screen, with no message function of this thread on the way, until done or the time
// is up.
template <class Done>
bool ScreenShows(Done done, int ms = 10000)
{
    for (int i = 0; i < ms / 20; ++i) {
        if (done()) return true;
        Sleep(20);
    }
    return done();
}

TEST(ViewerOnTheScreen, ItsFirstPictureIsTheSkinsNeverTheClassErase)
{
    XScreen title, bottom, poll;
    ASSERT_SCREEN(title);
    ASSERT_SCREEN(bottom);
    ASSERT_SCREEN(poll);
    poll.MovePointer(5, 5);
    // The start window lies centred on the screen.
    const int left = (poll.Width() - W) / 2, top = (poll.Height() - H) / 2;
    title.StartRecording(left, top, W, TitleBand, 10);
    bottom.StartRecording(left, top + H - BottomBand, W, BottomBand, 10);

    HttpServer site;
    ASSERT_TRUE(site.Started());
    ChildProcess viewer;
    ASSERT_TRUE(viewer.Start(Viewer, "", {{"VIEWER_CONTENT_SITE", site.Host()}}));
    const bool skinned = ScreenShows([&] { return poll.Pixel(left + W / 2, top) == FrameOuter; });
    Sleep(300);
    const auto titleFrames = title.StopRecording();
    const auto bottomFrames = bottom.StopRecording();
    HWND window = viewer.WaitForWindow("FrameworkWindow");
    if (window) PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, viewer.WaitForExit());
    ASSERT_TRUE(skinned) << "the skin's frame on the screen";

    struct Band {
        const char* name;
        const std::vector<ScreenFrame>& frames;
        int outerRow;  // the row of the frame's outer line in the band
    };
    for (const Band& band : {Band{"title band", titleFrames, 0}, Band{"bottom band", bottomFrames, BottomBand - 1}}) {
        SCOPED_TRACE(band.name);
        ASSERT_GE(band.frames.size(), 20u);
        const std::vector<ScreenPixel>& before = band.frames.front().pixels;
        // Until the skin's picture, the screen as it was before the start; then the skin's.
        size_t first = 0;
        while (first < band.frames.size() && band.frames[first].pixels == before) ++first;
        ASSERT_LT(first, band.frames.size()) << "the window never reached the screen";
        const ScreenFrame& shown = band.frames[first];
        EXPECT_EQ(FrameOuter, shown.pixels[band.outerRow * W + W / 2])
            << "the first picture, at " << shown.ms << " ms, is the skin's";
        for (const ScreenFrame& frame : band.frames)
            EXPECT_LT(Count(frame.pixels, EraseGrey), W) << "erase grey at " << frame.ms << " ms";
    }
}

BOOL CALLBACK FindStartWindow(HWND w, LPARAM found)
{
    char name[32] = {};
    GetClassNameA(w, name, sizeof name);
    if (std::string(name) == "FrameworkWindow") *reinterpret_cast<HWND*>(found) = w;
    return TRUE;
}

// The skinned window on an 800 x 600 screen: a Wine virtual desktop of that size, an X window
// of its own on the display. The system clamps the 845 x 617 window to 812 x 612 at (-22, -8).
TEST(ViewerOnTheScreen, OnASmallScreenTheWindowIsSkinnedFromItsFirstPicture)
{
    XScreen screen;
    ASSERT_SCREEN(screen);
    screen.MovePointer(5, 5);
    HttpServer site;
    ASSERT_TRUE(site.Started());
    const char desktopName[] = "SkinSmallScreen";
    ChildProcess desktop;
    ASSERT_TRUE(desktop.Start("C:\\windows\\explorer.exe", std::string("/desktop=") + desktopName + ",800x600 " + Viewer,
                              {{"VIEWER_CONTENT_SITE", site.Host()}}));
    XScreen::XWindow small = {};
    ASSERT_TRUE(ScreenShows([&] {
        for (const XScreen::XWindow& w : screen.Windows())
            if (w.width == 800 && w.height == 600) small = w;
        return small.width != 0;
    })) << "the virtual desktop on the display";

    // The window's title band lies in the desktop's top 22 rows, above the units: the skin's
    // gloss in blue over the theme, with the title and the buttons.
    const auto band = [&] { return screen.Grab(small.x, small.y, 790, 22); };
    auto blue = [](const std::vector<ScreenPixel>& pixels) {
        int n = 0;
        for (ScreenPixel p : pixels) n += BlueOf(p) > RedOf(p) + 40;
        return n;
    };
    EXPECT_TRUE(ScreenShows([&] { return blue(band()) > 790 * 22 * 9 / 10; })) << "the skin's title bar";
    Sleep(300);
    const auto shown = band();
    EXPECT_GT(blue(shown), 790 * 22 * 9 / 10);
    EXPECT_EQ(0, Count(shown, EraseGrey)) << "no grey left of the system's frame";

    // Closed through its own desktop, the program ends and the desktop with it.
    HDESK other = OpenDesktopA(desktopName, 0, FALSE, DESKTOP_READOBJECTS | DESKTOP_ENUMERATE);
    ASSERT_TRUE(other);
    HWND viewerWindow = nullptr;
    EnumDesktopWindows(other, FindStartWindow, reinterpret_cast<LPARAM>(&viewerWindow));
    CloseDesktop(other);
    ASSERT_TRUE(viewerWindow);
    PostMessageA(viewerWindow, WM_CLOSE, 0, 0);
    EXPECT_NE(static_cast<DWORD>(STILL_ACTIVE), desktop.WaitForExit());
}

} // namespace
