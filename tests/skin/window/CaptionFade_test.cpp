// The caption buttons' fade on the multimedia-timer thread: that it keeps its five ticks while
// the UI thread draws without pause, what each tick draws, that its timer is started once and
// letting the window go waits for a tick that is running, and what the X screen shows of a fade
// while the window's thread waits idle for messages.
#include "skin/window/WindowSkin.h"

#include "resources/SkinImages.h"
#include "skin/platform/WindowMessages.h"
#include "support/Pixels.h"
#include "support/PlainTheme.h"
#include "support/Pump.h"
#include "support/TestWindow.h"
#include "support/UiThread.h"
#include "support/XScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Skin;
using TestSupport::Hex;
using TestSupport::Near;
using TestSupport::Over;

namespace {

constexpr int W = 845;
constexpr int H = 617;

// The engine's globals in the plain theme, and shown top-level windows of a plain class, with
// the pointer in the screen's corner, off them: a real mouse move would change the hover.
class CaptionFadeTest : public testing::Test {
protected:
    void SetUp() override
    {
        PlainTheme::Create();
        TestSupport::RegisterTestWindowClass("CaptionFadeWindow");
        SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    }
    void TearDown() override
    {
        for (HWND w : windows) DestroyWindow(w);
        DestroyGlobals();
    }

    HWND MakeWindow()
    {
        HWND w = CreateWindowExA(0, "CaptionFadeWindow", "Skinned window", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 100,
                                 100, W, H, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ShowWindow(w, SW_SHOW);
        windows.push_back(w);
        return w;
    }

    std::vector<HWND> windows;
};

} // namespace

TEST_F(CaptionFadeTest, AFadeInTakesItsFiveTicksWhileTheWindowRecomposesWithoutPause)
{
    WindowSkin skin;
    HWND w = MakeWindow();
    // The viewer's buttons and fixed frame; no icon, as the window has none of its own.
    ASSERT_EQ("", skin.Attach(w, {}, false, true, false, true));
    TestSupport::PumpFor(100);

    skin.HitTest(W - 10, 10, true);
    const int first = skin.TicksStarted();
    // Counted in ticks; the clock only keeps a stalled fade from holding the test for ever.
    const DWORD giveUp = GetTickCount() + 10000;
    while (skin.ButtonFade(CloseButton) != 0 && skin.TicksStarted() - first < 25 && GetTickCount() < giveUp)
        SendMessageA(w, SkinMsgRecompose, 0, 0);
    const int ticks = skin.TicksStarted() - first;
    EXPECT_EQ(0, skin.ButtonFade(CloseButton)) << "after " << ticks << " ticks";
    // Five ticks step the fade, and one may have begun before the hover. On a machine busy
    // with other work, a tick now and then misses the lock while the UI thread, holding it for
    // a moment, is not running: a few such ticks are allowed, a stalled fade is not.
    EXPECT_LE(ticks, 8);
    EXPECT_EQ(0, skin.TickFailures());
}

TEST_F(CaptionFadeTest, TheTickDrawsEachButtonsFrameInItsPlaceAtThreeFifthsAndThenInFull)
{
    Drawing::Bitmap strip, lone;
    strip.FromBytes(Resources::CaptionButtonStripPng);
    lone.FromBytes(Resources::LoneCloseSpritePng);
    struct Case {
        const char* what;
        bool maximised, press;
        int fromRight;     // where on the window the pointer is, from the right edge
        int stripX;        // the button's place in the strip
        int offset, width; // its frame in the sprite
        bool alone = false;  // neither a maximise nor a minimise button: the lone close's sprite
    };
    const Case cases[] = {
        {"close, held down", false, true, 10, 61, 224, 48},
        {"maximise of a maximised window", true, false, 60, 32, 472, 29},
        {"minimise, hovered", false, false, 90, 2, 31, 31},
        // Clipped from one column left of the button.
        {"lone close, hovered", false, false, 10, 60, 49, 48, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowSkin skin;
        HWND w = MakeWindow();
        ASSERT_EQ("", skin.Attach(w, {}, true, true, !c.alone, !c.alone));
        Drawing::Bitmap& sprite = c.alone ? lone : strip;
        if (c.maximised) {
            ShowWindow(w, SW_MAXIMIZE);
            ASSERT_TRUE(TestSupport::PumpUntil([&] { return IsZoomed(w) != FALSE; }, 3000));
            TestSupport::PumpFor(100);
        }
        timeKillEvent(skin.TimerId());  // the test steps the fade itself
        const int width = skin.ClientWidth();
        const LPARAM at = MAKELPARAM(width - c.fromRight, 10);
        SendMessageA(w, WM_MOUSEMOVE, 0, at);
        if (c.press) SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, at);
        // The frame at three fifths, then at full strength, over the resting slice; a
        // maximised window's buttons sit 5 left and 5 down.
        const int shift = c.maximised ? 5 : 0;
        Drawing::Bitmap& drawn = skin.ButtonStrip();
        for (const auto& [ticks, alpha] : {std::pair<int, double>{3, 0.6}, {2, 1.0}}) {
            SCOPED_TRACE(alpha);
            for (int k = 0; k < ticks; ++k) skin.OnAnimationTick(0, 0, 0, 0, 0);
            for (int y = 0; y < 22; ++y)
                for (int dx = 0; dx < c.width && c.stripX - shift + dx < 109; ++dx) {
                    const int x = c.stripX - shift + dx;
                    const Argb resting = skin.BackBuffer().GetPixel(width - 109 + x, y + shift);
                    const Argb expected = Over(sprite.GetPixel(c.offset + dx, y), resting, alpha);
                    ASSERT_TRUE(Near(expected, drawn.GetPixel(x, y + shift), 3))
                        << dx << "," << y << " " << Hex(expected) << " " << Hex(drawn.GetPixel(x, y + shift));
                }
        }
        if (c.press) SendMessageA(w, WM_LBUTTONUP, 0, at);  // no close posted: not pumped
    }
}

TEST_F(CaptionFadeTest, ASecondStartWhileTheTimerRunsKeepsTheOneTimerAndItsStrip)
{
    WindowSkin skin;
    HWND w = MakeWindow();
    ASSERT_EQ("", skin.Attach(w));
    const UINT timer = skin.TimerId();
    ASSERT_NE(0u, timer);
    skin.HitTest(W - 10, 10, true);
    skin.StartAnimationTimer();
    EXPECT_EQ(timer, skin.TimerId());
    // The fade runs on through its ticks on the strip it had.
    const int first = skin.TicksStarted();
    for (const DWORD giveUp = GetTickCount() + 2000; skin.ButtonFade(CloseButton) != 0 && GetTickCount() < giveUp;)
        Sleep(5);
    EXPECT_EQ(0, skin.ButtonFade(CloseButton));
    EXPECT_LE(skin.TicksStarted() - first, 8) << "no second timer ticks beside the first";
    EXPECT_EQ(0, skin.TickFailures());
    // Letting go kills the one timer: no tick follows.
    skin.Detach();
    const int started = skin.TicksStarted();
    Sleep(150);
    EXPECT_EQ(started, skin.TicksStarted());
}

TEST_F(CaptionFadeTest, LettingTheWindowGoWaitsForARunningTickAndNoTickFollows)
{
    HWND w = MakeWindow();
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        WindowSkin skin;
        ASSERT_EQ("", skin.Attach(w));
        // Two fades, so that the next tick has two buttons to draw. A fade lasts five ticks:
        // the pointer goes from one button to the other and back until a tick is caught
        // running, as on a loaded machine this thread may sleep through a whole fade.
        bool running = false;
        for (int move = 0; !running && move < 100; ++move) {
            skin.HitTest(move % 2 ? W - 60 : W - 10, 10, true);
            for (const DWORD until = GetTickCount() + 100; !running && GetTickCount() < until;) {
                const int started = skin.TicksStarted();  // read first: a tick begun and not ended
                running = started != skin.TicksFinished();
            }
        }
        ASSERT_TRUE(running) << "no tick caught running";
        skin.Detach();
        const int started = skin.TicksStarted();
        EXPECT_EQ(started, skin.TicksFinished()) << "a tick still ran after Detach returned";
        Sleep(100);
        EXPECT_EQ(started, skin.TicksStarted()) << "a tick began after Detach";
    }
}

// ---- what the screen shows ----

namespace {

constexpr int Left = 100, Top = 100;
constexpr TestSupport::ScreenPixel ScreenFrameOuter = 0x436090;
// The close button's panel on the screen, inside its rounded corners.
constexpr int CloseX = Left + W - 47, CloseY = Top + 2, CloseWidth = 46, CloseHeight = 18;

using Picture = std::vector<TestSupport::ScreenPixel>;

// A skinned window, attached as the viewer attaches its start window, on a UI thread of its
// own that waits for messages as the program's does; the test thread owns no window and only
// reads the screen and moves the real pointer, as the user does.
class CaptionFadeOnScreen : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_SCREEN(screen);
        screen.MovePointer(screen.Width() - 1, screen.Height() - 1);
        PlainTheme::Create();
        TestSupport::RegisterTestWindowClass("CaptionFadeScreenWindow");
        ui.Run([&] {
            window = CreateWindowExA(0, "CaptionFadeScreenWindow", "Skinned window",
                                     WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, Left, Top, W, H, nullptr, nullptr,
                                     GetModuleHandleA(nullptr), nullptr);
            attached = skin.Attach(window, {}, false, true, false, true);
            ShowWindow(window, SW_SHOW);
            UpdateWindow(window);
        });
        ASSERT_EQ("", attached);
        ASSERT_TRUE(ScreenShowsWithin(3000, [&] { return screen.Pixel(Left + W / 2, Top) == ScreenFrameOuter; }));
        rest = CloseButtonSeen();
    }
    void TearDown() override
    {
        if (window) ui.Run([&] { DestroyWindow(window); });
        DestroyGlobals();
    }

    Picture CloseButtonSeen() { return screen.Grab(CloseX, CloseY, CloseWidth, CloseHeight); }
    // Onto the close button with a last one-pixel nudge: one jump is not seen as a move.
    void PointAtClose()
    {
        screen.MovePointer(Left + W - 25, Top + 11);
        Sleep(30);
        screen.MovePointer(Left + W - 24, Top + 11);
    }
    // Polls the screen, with no message function of this thread on the way.
    template <class Done>
    static bool ScreenShowsWithin(DWORD ms, Done done)
    {
        for (const DWORD giveUp = GetTickCount() + ms; GetTickCount() < giveUp; Sleep(10))
            if (done()) return true;
        return done();
    }

    TestSupport::XScreen screen;
    TestSupport::UiThread ui;
    WindowSkin skin;
    HWND window = nullptr;
    Drawing::Text attached;
    Picture rest;
};

// How much redder than blue a picture of the screen is, on average.
double Redness(const Picture& picture)
{
    double sum = 0;
    for (TestSupport::ScreenPixel p : picture) sum += TestSupport::RedOf(p) - TestSupport::BlueOf(p);
    return sum / static_cast<double>(picture.size());
}

} // namespace

TEST_F(CaptionFadeOnScreen, AFadeInShowsItsStepsOnTheScreenWhileTheWindowsThreadWaits)
{
    screen.StartRecording(CloseX, CloseY, CloseWidth, CloseHeight, 8);
    Sleep(40);
    PointAtClose();
    Sleep(600);
    const std::vector<TestSupport::ScreenFrame> frames = screen.StopRecording();
    ASSERT_FALSE(frames.empty());
    const Picture& lit = frames.back().pixels;
    EXPECT_GT(Redness(lit), Redness(rest) + 20) << "the close button lit";
    // The pictures between rest and lit, each counted once however long it stayed.
    std::vector<Picture> steps;
    std::string seen;
    for (const TestSupport::ScreenFrame& frame : frames) {
        const Picture& p = frame.pixels;
        if (p == rest || p == lit || (!steps.empty() && steps.back() == p)) continue;
        steps.push_back(p);
        seen += std::to_string(static_cast<int>(Redness(p))) + "@" + std::to_string(static_cast<int>(frame.ms)) + " ";
    }
    // Four steps at 20, 40, 60 and 80 per cent, 40 ms each; sampled every 8 ms, a busy
    // machine may yet let one slip by.
    EXPECT_GE(steps.size(), 3u) << "from " << Redness(rest) << " to " << Redness(lit) << ": " << seen;
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_GT(Redness(steps[i]), Redness(steps[i - 1])) << seen;
}

TEST_F(CaptionFadeOnScreen, AfterAQuickExitFromALitButtonTheScreenShowsItAtRestWithinASecond)
{
    PointAtClose();
    ASSERT_TRUE(ScreenShowsWithin(2000, [&] { return Redness(CloseButtonSeen()) > Redness(rest) + 20; }));
    Sleep(300);
    // Straight out of the window, in one jump.
    screen.MovePointer(screen.Width() - 1, screen.Height() - 1);
    const DWORD left = GetTickCount();
    EXPECT_TRUE(ScreenShowsWithin(1000, [&] { return CloseButtonSeen() == rest; }))
        << "still " << Redness(CloseButtonSeen()) << " against " << Redness(rest) << " at rest";
    EXPECT_EQ(NoButton, skin.HoveredButton()) << GetTickCount() - left << " ms";
}
