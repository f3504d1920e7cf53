// The viewer's skinned window as the X screen shows it while the program starts, read from
// outside the program: the real program in a process of its own, the screen sampled by the
// screen server from before the start.
#include "support/HttpServer.h"
#include "support/Process.h"
#include "support/StartWindowUnits.h"
#include "support/XScreen.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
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
    // IsWindowVisible answers false for a window of another desktop: its own style tells.
    if (std::string(name) == "FrameworkWindow" && (GetWindowLongA(w, GWL_STYLE) & WS_VISIBLE))
        *reinterpret_cast<HWND*>(found) = w;
    return TRUE;
}

// The start window of a program on the desktop of that name, once shown; null before.
HWND ShownStartWindow(const char* desktopName)
{
    HDESK desktop = OpenDesktopA(desktopName, 0, FALSE, DESKTOP_READOBJECTS | DESKTOP_ENUMERATE);
    if (!desktop) return nullptr;
    HWND found = nullptr;
    EnumDesktopWindows(desktop, FindStartWindow, reinterpret_cast<LPARAM>(&found));
    CloseDesktop(desktop);
    return found;
}

// The title band's rows below the top TitleBandTop, which a window clamped to a small screen
// hides, and above the units.
constexpr int TitleBandTop = 8;
constexpr int TitleBandRows = 22;
// The caption buttons and the right edge lie within this many columns of the window's right;
// the rest of the band (icon, title, the hint) is placed from the left.
constexpr int CaptionButtonsWidth = 110;
// The gloss is stretched to the window's width: a narrower window's band differs by a level or
// two.
constexpr int GlossTolerance = 6;

// The skin's title band as the screen shows it where the system leaves the window its size
// and place: the same program on the run's own screen, its band's TitleBandRows from
// TitleBandTop, the window's width wide.
std::vector<ScreenPixel> TitleBandOfTheUnclampedWindow(XScreen& screen)
{
    HttpServer site;
    if (!site.Started()) return {};
    ChildProcess viewer;
    if (!viewer.Start(Viewer, "", {{"VIEWER_CONTENT_SITE", site.Host()}})) return {};
    const int left = (screen.Width() - W) / 2, top = (screen.Height() - H) / 2;
    // The frame's outer line, then the title bar's and the buttons' own paint.
    std::vector<ScreenPixel> band;
    if (ScreenShows([&] { return screen.Pixel(left + W / 2, top) == FrameOuter; })) {
        Sleep(300);
        band = screen.Grab(left, top + TitleBandTop, W, TitleBandRows);
    }
    HWND window = viewer.WaitForWindow("FrameworkWindow");
    if (window) PostMessageA(window, WM_CLOSE, 0, 0);
    viewer.WaitForExit();
    return band;
}

// A virtual desktop gives its size to the screen of every program in the session that starts
// while it runs or after it, and leaves it so when it ends: this gives the session the X
// screen's size back when it goes, once the desktop has ended.
class SessionScreenKeeper {
public:
    SessionScreenKeeper(int width, int height) : width_(width), height_(height) {}
    SessionScreenKeeper(const SessionScreenKeeper&) = delete;
    SessionScreenKeeper& operator=(const SessionScreenKeeper&) = delete;
    ~SessionScreenKeeper()
    {
        DEVMODEA mode = {};
        mode.dmSize = sizeof mode;
        mode.dmPelsWidth = width_;
        mode.dmPelsHeight = height_;
        mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
        const LONG answer = ChangeDisplaySettingsExA(nullptr, &mode, nullptr, 0, nullptr);
        EXPECT_EQ(DISP_CHANGE_SUCCESSFUL, answer) << "the session's screen size given back";
        EXPECT_EQ(width_, GetSystemMetrics(SM_CXSCREEN));
    }

private:
    int width_, height_;
};

// The skinned window on an 800 x 600 screen: a Wine virtual desktop of that size, an X window
// of its own on the display. The system clamps the 845 x 617 window to 812 x 612 at (-22, -8),
// which hides the band's top rows and the window's left, top and bottom edges. Every picture of
// the band must be the skin's, as the same program shows it on a large screen: its icon, title
// and hint from the left, its caption buttons from the right; neither the class's grey nor the
// system's caption, nor the skin's picture where the system's frame would put the client.
TEST(ViewerOnTheScreen, OnASmallScreenTheWindowIsSkinnedFromItsFirstPicture)
{
    XScreen screen, recorder;
    ASSERT_SCREEN(screen);
    ASSERT_SCREEN(recorder);
    screen.MovePointer(5, 5);
    const std::vector<ScreenPixel> reference = TitleBandOfTheUnclampedWindow(screen);
    ASSERT_EQ(static_cast<size_t>(W * TitleBandRows), reference.size()) << "the skin's band on the run's screen";

    HttpServer site;
    ASSERT_TRUE(site.Started());
    const char desktopName[] = "SkinSmallScreen";
    const SessionScreenKeeper keeper(screen.Width(), screen.Height());
    ChildProcess desktop;
    ASSERT_TRUE(desktop.Start("C:\\windows\\explorer.exe", std::string("/desktop=") + desktopName + ",800x600 " + Viewer,
                              {{"VIEWER_CONTENT_SITE", site.Host()}}));
    XScreen::XWindow small = {};
    ASSERT_TRUE(ScreenShows([&] {
        for (const XScreen::XWindow& w : screen.Windows())
            if (w.width == 800 && w.height == 600) small = w;
        return small.width != 0;
    })) << "the virtual desktop on the display";
    // The desktop's top rows from before the window's show; the band lies in them.
    constexpr int RecordedRows = TitleBandTop + TitleBandRows;
    recorder.StartRecording(small.x, small.y, small.width, RecordedRows, 10);
    HWND viewerWindow = nullptr;
    const bool shown = ScreenShows([&] { return (viewerWindow = ShownStartWindow(desktopName)) != nullptr; });
    if (!shown) recorder.StopRecording();
    ASSERT_TRUE(shown) << "the start window shown on the small desktop";
    RECT placed;
    GetWindowRect(viewerWindow, &placed);
    const int width = placed.right - placed.left;
    // The band on the desktop: from the desktop's left to the window's right, short of the
    // desktop's last two columns there, which read black.
    const int bandLeft = -placed.left, bandTop = TitleBandTop + placed.top;
    const int columns = std::min<int>(placed.right, small.width) - 2;
    const bool onTheDesktop = columns > W / 2 && bandTop >= 0 && bandTop + TitleBandRows <= RecordedRows;

    // The band's pixels on the desktop that differ from what the skin shows there.
    auto wrong = [&](const std::vector<ScreenPixel>& rows) {
        int n = 0;
        for (int y = 0; y < TitleBandRows; ++y)
            for (int x = 0; x < columns; ++x) {
                const int windowX = bandLeft + x;
                const int referenceX = windowX < width - CaptionButtonsWidth ? windowX : windowX + W - width;
                const ScreenPixel p = rows[(bandTop + y) * small.width + x], r = reference[y * W + referenceX];
                n += std::abs(RedOf(p) - RedOf(r)) > GlossTolerance ||
                     std::abs(GreenOf(p) - GreenOf(r)) > GlossTolerance ||
                     std::abs(BlueOf(p) - BlueOf(r)) > GlossTolerance;
            }
        return n;
    };
    auto now = [&] { return wrong(screen.Grab(small.x, small.y, small.width, RecordedRows)); };
    const bool skinned = onTheDesktop && ScreenShows([&] { return now() == 0; }, 3000);
    if (skinned) Sleep(200);
    const auto frames = recorder.StopRecording();
    ASSERT_TRUE(onTheDesktop) << "the window at (" << placed.left << ", " << placed.top << "), " << width << " wide";
    EXPECT_TRUE(skinned) << now() << " pixels of the band differ from the skin's";

    // Before the window's first picture, the bare desktop: the band in one colour.
    size_t first = 0;
    auto bare = [&](const ScreenFrame& frame) {
        const ScreenPixel* row = &frame.pixels[bandTop * small.width];
        for (int y = 0; y < TitleBandRows; ++y, row += small.width)
            if (!std::all_of(row, row + columns, [&](ScreenPixel p) { return p == frame.pixels[bandTop * small.width]; }))
                return false;
        return true;
    };
    while (first < frames.size() && bare(frames[first])) ++first;
    ASSERT_LT(first, frames.size()) << "the window never reached the screen";
    for (size_t i = first; i < frames.size(); ++i) {
        const int n = wrong(frames[i].pixels);
        if (n) {
            ADD_FAILURE() << n << " pixels of the band differ from the skin's at " << frames[i].ms << " ms, "
                          << frames[i].ms - frames[first].ms << " ms after the window's first picture";
            break;
        }
    }

    // Closed through its own desktop, the program ends and the desktop with it.
    PostMessageA(viewerWindow, WM_CLOSE, 0, 0);
    EXPECT_NE(static_cast<DWORD>(STILL_ACTIVE), desktop.WaitForExit());
}

} // namespace
