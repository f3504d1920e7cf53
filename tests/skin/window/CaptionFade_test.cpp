// The caption buttons' fade on the multimedia-timer thread: that it keeps its five ticks while
// the UI thread draws without pause, what each tick draws, and that letting the window go
// waits for a tick that is running.
#include "skin/window/WindowSkin.h"

#include "resources/SkinImages.h"
#include "skin/platform/WindowMessages.h"
#include "support/Pixels.h"
#include "support/PlainTheme.h"
#include "support/Pump.h"
#include "support/TestWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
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

TEST_F(CaptionFadeTest, TheTickDrawsThePressedFrameWhileHeldAndRestoreWhileMaximised)
{
    Drawing::Bitmap sprite;
    sprite.FromBytes(Resources::CaptionButtonStripPng);
    struct Case {
        const char* what;
        bool maximised, press;
        int fromRight;     // where on the window the pointer is, from the right edge
        int stripX;        // the button's place in the strip
        int offset, width; // its frame in the sprite
    };
    const Case cases[] = {
        {"close, held down", false, true, 10, 61, 224, 48},
        {"maximise of a maximised window", true, false, 60, 32, 472, 29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowSkin skin;
        HWND w = MakeWindow();
        ASSERT_EQ("", skin.Attach(w, {}, true));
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
        for (int k = 0; k < 5; ++k) skin.OnAnimationTick(0, 0, 0, 0, 0);

        // The frame at full strength over the resting slice; a maximised window's buttons
        // sit 5 left and 5 down.
        const int shift = c.maximised ? 5 : 0;
        Drawing::Bitmap& strip = skin.ButtonStrip();
        for (int y = 0; y < 22; ++y)
            for (int dx = 0; dx < c.width && c.stripX - shift + dx < 109; ++dx) {
                const int x = c.stripX - shift + dx;
                const Argb resting = skin.BackBuffer().GetPixel(width - 109 + x, y + shift);
                const Argb expected = Over(sprite.GetPixel(c.offset + dx, y), resting);
                ASSERT_TRUE(Near(expected, strip.GetPixel(x, y + shift), 3))
                    << dx << "," << y << " " << Hex(expected) << " " << Hex(strip.GetPixel(x, y + shift));
            }
        if (c.press) SendMessageA(w, WM_LBUTTONUP, 0, at);  // no close posted: not pumped
    }
}

TEST_F(CaptionFadeTest, LettingTheWindowGoWaitsForARunningTickAndNoTickFollows)
{
    HWND w = MakeWindow();
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        WindowSkin skin;
        ASSERT_EQ("", skin.Attach(w));
        // Two fades, so that the next tick has two buttons to draw.
        skin.HitTest(W - 10, 10, true);
        skin.HitTest(W - 60, 10, true);
        bool running = false;
        for (const DWORD giveUp = GetTickCount() + 2000; !running && GetTickCount() < giveUp;) {
            const int started = skin.TicksStarted();  // read first: a tick begun and not ended
            running = started != skin.TicksFinished();
        }
        ASSERT_TRUE(running) << "no tick caught running";
        skin.Detach();
        const int started = skin.TicksStarted();
        EXPECT_EQ(started, skin.TicksFinished()) << "a tick still ran after Detach returned";
        Sleep(100);
        EXPECT_EQ(started, skin.TicksStarted()) << "a tick began after Detach";
    }
}
