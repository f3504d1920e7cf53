// The window skin on real windows: attaching and letting go, the frame style and region, the
// window procedure, hit testing, the caption buttons' fade, and the composed picture read back
// from the back buffer by pixel.
#include "skin/window/WindowSkin.h"

#include "drawing/ImageFixtures.h"
#include "resources/SkinImages.h"
#include "skin/Engine.h"
#include "skin/core/Colours.h"
#include "skin/core/GlowText.h"
#include "skin/core/Painting.h"
#include "skin/core/Theme.h"
#include "skin/platform/WindowMessages.h"
#include "support/Memory.h"
#include "support/MessageBoxWatch.h"
#include "support/Pixels.h"
#include "support/PlainTheme.h"
#include "support/Pump.h"
#include "support/TestWindow.h"
#include "support/UiThread.h"
#include "support/XScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Skin;
using Drawing::ByteArray;

namespace {

constexpr int W = 845;
constexpr int H = 617;
constexpr Argb Background = PlainTheme::Background;
constexpr Argb FrameOuter = 0xFF436090;  // RGB (67, 96, 144)
constexpr std::int32_t ViewerStyle = 0x16CA0000;
constexpr std::int32_t ResizableStyle = 0x16CF0000;
// How far a composed pixel may stray from its sprite over the background, per channel.
constexpr int PixelTolerance = 2;

using TestSupport::Channel;
using TestSupport::Hex;
using TestSupport::Near;
using TestSupport::Over;

// A 16 x 16 icon of one opaque colour.
HICON SolidIcon(COLORREF colour)
{
    BITMAPV5HEADER header = {};
    header.bV5Size = sizeof header;
    header.bV5Width = 16;
    header.bV5Height = 16;
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP colourBitmap = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits,
                                            nullptr, 0);
    ReleaseDC(nullptr, screen);
    auto* pixels = static_cast<std::uint32_t*>(bits);
    const std::uint32_t argb = 0xFF000000 | (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    for (int i = 0; i < 16 * 16; ++i) pixels[i] = argb;
    HBITMAP mask = CreateBitmap(16, 16, 1, 1, nullptr);
    ICONINFO info = {TRUE, 0, 0, mask, colourBitmap};
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(mask);
    DeleteObject(colourBitmap);
    return icon;
}

// The engine's globals as start-up leaves them, with a background of one colour; a fresh skin;
// and top-level windows of a plain class, made hidden like the viewer's start window.
class SkinTest : public testing::Test {
protected:
    void SetUp() override
    {
        PlainTheme::Create();
        skin.reset(new WindowSkin);
        TestSupport::RegisterTestWindowClass("SkinTestWindow", DefWindowProcA, TestSupport::ButtonFaceGround());
        icon = SolidIcon(RGB(0, 255, 0));
    }
    void TearDown() override
    {
        skin.reset();
        for (HWND w : windows) DestroyWindow(w);
        DestroyIcon(icon);
        DestroyGlobals();
    }

    HWND MakeWindow(const char* title = "Skinned window", bool withIcon = true, int x = 200, int y = 100)
    {
        HWND w = CreateWindowExA(0, "SkinTestWindow", title, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN,
                                 x, y, W, H, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        if (withIcon) SendMessageA(w, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
        windows.push_back(w);
        return w;
    }

    // Attached as the viewer attaches its start window: the own icon, fixed, animated, no
    // maximise button, a minimise button.
    HWND AttachLikeTheViewer(const char* title = "Skinned window")
    {
        HWND w = MakeWindow(title);
        EXPECT_EQ("", skin->Attach(w, ByteArray{0}, false, true, false, true));
        return w;
    }

    // The timer stopped, so that the test steps the fades itself.
    void TickByHand() { timeKillEvent(skin->TimerId()); }
    void Tick() { skin->OnAnimationTick(0, 0, 0, 0, 0); }

    Argb Pixel(int x, int y) { return skin->BackBuffer().GetPixel(x, y); }
    // The back buffer's pixel as the screen shows it.
    COLORREF Buffered(int x, int y)
    {
        const Argb p = Pixel(x, y);
        return RGB(Channel(p, 16), Channel(p, 8), Channel(p, 0));
    }
    // How many pixels of the rectangle the window shows otherwise than the back buffer holds.
    int ScreenDifferences(HWND w, RECT r)
    {
        HDC dc = GetDC(w);
        int differences = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) differences += GetPixel(dc, x, y) != Buffered(x, y);
        ReleaseDC(w, dc);
        return differences;
    }

    std::unique_ptr<WindowSkin> skin;
    std::vector<HWND> windows;
    HICON icon = nullptr;
};

} // namespace

TEST(MessageWords, AreReadAsSignedHalves)
{
    struct Case {
        std::uint32_t value;
        std::int32_t low, high;
    };
    const Case cases[] = {
        {0x0000FFFB, -5, 0}, {0xFFFB0000, 0, -5}, {0x7FFF8000, -32768, 32767}, {0x00140028, 40, 20}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.low, GetLoWord(c.value)) << std::hex << c.value;
        EXPECT_EQ(c.high, GetHiWord(c.value)) << std::hex << c.value;
    }
}

// ---- attaching and letting go ----

TEST_F(SkinTest, AttachAnswersWhyItCannotTakeAWindowOver)
{
    HWND first = MakeWindow();
    HWND second = MakeWindow();
    const std::string invalid = skin->Attach(reinterpret_cast<HWND>(0x1234), {});
    EXPECT_EQ("无效窗口句柄", invalid);
    EXPECT_EQ("请传递一个有效的图标文件", skin->Attach(first, ByteArray{}));
    EXPECT_EQ(nullptr, skin->GetHandle()) << "a failed check changes nothing";

    EXPECT_EQ("", skin->Attach(first));
    EXPECT_EQ(first, skin->GetHandle());
    ASSERT_EQ(1u, SkinnedWindows.size());
    EXPECT_EQ(first, SkinnedWindows[0]);
    EXPECT_EQ("窗口已经创建,不能重复创建", skin->Attach(second));
    EXPECT_EQ("窗口已经创建,不能重复创建", skin->Attach(first));

    // A window of another process cannot be subclassed: the skin keeps the window it was
    // given, and a later attach fails at the first check.
    WindowSkin other;
    EXPECT_EQ("无法子类化指定创建句柄", other.Attach(GetDesktopWindow(), {}, false));
    EXPECT_EQ(GetDesktopWindow(), other.GetHandle());
    EXPECT_EQ("窗口已经创建,不能重复创建", other.Attach(second));
    EXPECT_EQ(1u, SkinnedWindows.size());
}

TEST_F(SkinTest, TheViewersOptionsGiveAFixedRoundedFrameThatTheFirstShowPaintsAndActivates)
{
    HWND w = AttachLikeTheViewer();
    // Attached while hidden, the window stays hidden until it is shown.
    EXPECT_FALSE(IsWindowVisible(w));
    EXPECT_EQ(ViewerStyle & ~WS_VISIBLE, GetWindowLongA(w, GWL_STYLE));
    // Wine adds WS_EX_WINDOWEDGE to an extended style of 0.
    EXPECT_EQ(0, GetWindowLongA(w, GWL_EXSTYLE) & ~WS_EX_WINDOWEDGE);
    EXPECT_NE(0u, skin->TimerId());
    EXPECT_EQ(W, skin->ClientWidth());
    EXPECT_EQ(H, skin->ClientHeight());

    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_EQ(COMPLEXREGION, GetWindowRgn(w, region));
    HRGN expected = CreateRoundRectRgn(0, 0, W + 1, H + 1, 6, 6);
    EXPECT_EQ(NULLREGION, CombineRgn(expected, expected, region, RGN_XOR)) << "the rounded region of the window";
    EXPECT_FALSE(PtInRegion(region, 0, 0));
    EXPECT_TRUE(PtInRegion(region, 3, 0) || PtInRegion(region, 2, 0));
    DeleteObject(region);
    DeleteObject(expected);

    ShowWindow(w, SW_SHOW);
    EXPECT_EQ(ViewerStyle, GetWindowLongA(w, GWL_STYLE));
    EXPECT_EQ(w, GetActiveWindow());
    HDC dc = GetDC(w);
    EXPECT_TRUE(TestSupport::PumpUntil([&] { return GetPixel(dc, W / 2, 0) == RGB(67, 96, 144); }, 3000))
        << "the skinned frame on the screen";
    ReleaseDC(w, dc);
}

TEST_F(SkinTest, OptionsLeftOutGiveTheResizableFrameWithAllButtons)
{
    HWND w = MakeWindow();
    ShowWindow(w, SW_SHOW);
    ASSERT_EQ("", skin->Attach(w));
    EXPECT_EQ(ResizableStyle, GetWindowLongA(w, GWL_STYLE));
    EXPECT_NE(0u, skin->TimerId());
    EXPECT_EQ(HTCLIENT, skin->HitTest(W - 60, 10, true)) << "maximise enabled";
    EXPECT_EQ(HTCLIENT, skin->HitTest(W - 90, 10, true)) << "minimise enabled";
}

TEST_F(SkinTest, AWindowAlreadyShownShowsTheSkinAsSoonAsItIsAttached)
{
    HWND w = MakeWindow();
    ShowWindow(w, SW_SHOW);
    TestSupport::PumpFor(200);  // the system's caption and frame on the screen
    ASSERT_EQ("", skin->Attach(w, ByteArray{0}, false, true, false, true));
    TestSupport::PumpFor(100);
    // The frame and title band where the system's caption was (the rounded corners lie
    // outside the window), and the client area below.
    EXPECT_EQ(0, ScreenDifferences(w, {3, 0, W - 3, 40}));
    EXPECT_EQ(0, ScreenDifferences(w, {0, 300, W, 302}));
}

namespace {

WNDPROC focusNext = nullptr;
int focusMessages = 0;

LRESULT CALLBACK CountFocusMessages(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETFOCUS) ++focusMessages;
    return CallWindowProcA(focusNext, window, message, wParam, lParam);
}

} // namespace

TEST_F(SkinTest, AttachEndsByTellingTheWindowItHasTheFocus)
{
    HWND w = MakeWindow();  // hidden: nothing else gives it the focus
    focusMessages = 0;
    focusNext = reinterpret_cast<WNDPROC>(
        SetWindowLongA(w, GWL_WNDPROC, reinterpret_cast<LONG>(&CountFocusMessages)));
    ASSERT_EQ("", skin->Attach(w, ByteArray{0}, false, true, false, true));
    EXPECT_EQ(1, focusMessages) << "passed on to the window's own procedure";
}

TEST_F(SkinTest, TheWholeWindowIsClientAreaAndOtherCalculationsGoToTheOldProcedure)
{
    HWND w = AttachLikeTheViewer();
    NCCALCSIZE_PARAMS params = {};
    params.rgrc[0] = {200, 100, 200 + W, 100 + H};
    EXPECT_EQ(1, SendMessageA(w, WM_NCCALCSIZE, 1, reinterpret_cast<LPARAM>(&params)));
    EXPECT_EQ(200, params.rgrc[0].left);
    EXPECT_EQ(100, params.rgrc[0].top);
    EXPECT_EQ(100 + H, params.rgrc[0].bottom);

    // The old procedure takes the caption off, as it would for any captioned window.
    RECT r = {200, 100, 200 + W, 100 + H};
    SendMessageA(w, WM_NCCALCSIZE, 0, reinterpret_cast<LPARAM>(&r));
    EXPECT_GT(r.top, 100);
}

TEST_F(SkinTest, EachMessageTheSkinAnswersItselfIsAnsweredWithOne)
{
    // Where the old procedure would answer 0: the skin's own answer shows.
    HWND w = AttachLikeTheViewer();
    const struct {
        const char* what;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    } cases[] = {
        {"WM_NCPAINT", WM_NCPAINT, 1, 0},
        {"the themed caption", WM_NCUAHDRAWCAPTION, 0, 0},
        {"WM_PAINT", WM_PAINT, 0, 0},
        {"WM_SETTEXT", WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Renamed")},
        {"SkinMsgRecompose", SkinMsgRecompose, 0, 0},
        {"SkinMsgRebuildTitle", SkinMsgRebuildTitle, 0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(1, SendMessageA(w, c.message, c.wParam, c.lParam)) << c.what;
}

TEST_F(SkinTest, ANewTitleIsSetFirstAndThenDrawn)
{
    HWND w = MakeWindow("Short");
    skin->SetNoGloss(true);
    ASSERT_EQ("", skin->Attach(w, ByteArray{0}, false));
    // The rightmost column of the title bar that holds any text.
    auto textEnd = [&] {
        Drawing::Bitmap& bar = skin->TitleBarImage();
        for (int x = 400; x >= 24; --x)
            for (int y = 5; y < 25; ++y)
                if (bar.GetPixel(x, y) >> 24) return x;
        return 0;
    };
    const int shortEnd = textEnd();
    EXPECT_GT(shortEnd, 40);
    EXPECT_LT(shortEnd, 80);
    skin->SetTitle("A much longer title than the first one");
    char title[64] = {};
    GetWindowTextA(w, title, sizeof title);
    EXPECT_STREQ("A much longer title than the first one", title);
    EXPECT_GT(textEnd(), shortEnd + 100);
    // Recomposed and painted with it: the back buffer shows the title bar's text too.
    const int x = textEnd() - 2;
    bool found = false;
    for (int y = 5; y < 25 && !found; ++y) found = Pixel(x, y) != Background && (Pixel(x, y) & 0xFFFFFF) != 0;
    EXPECT_TRUE(found);
}

TEST_F(SkinTest, DestroyLetsTheWindowGoWithItsOldStylesAndProcedure)
{
    HWND w = MakeWindow();
    const LONG style = GetWindowLongA(w, GWL_STYLE);
    const LONG exStyle = GetWindowLongA(w, GWL_EXSTYLE);
    const LONG procedure = GetWindowLongA(w, GWL_WNDPROC);
    ASSERT_EQ("", skin->Attach(w));
    EXPECT_NE(procedure, GetWindowLongA(w, GWL_WNDPROC));

    SendMessageA(w, WM_DESTROY, 0, 0);
    EXPECT_EQ(nullptr, skin->GetHandle());
    EXPECT_EQ(0u, skin->TimerId());
    EXPECT_EQ(style, GetWindowLongA(w, GWL_STYLE));
    EXPECT_EQ(exStyle, GetWindowLongA(w, GWL_EXSTYLE));
    EXPECT_EQ(procedure, GetWindowLongA(w, GWL_WNDPROC));
    EXPECT_EQ(nullptr, skin->GetCanvasImage());
    // Let go, the skin can take a window over again.
    EXPECT_EQ("", skin->Attach(w));
}

namespace {

WNDPROC destroyNext = nullptr;
LONG styleAtDestroy = 0;

LRESULT CALLBACK RecordStyleAtDestroy(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) styleAtDestroy = GetWindowLongA(window, GWL_STYLE);
    return CallWindowProcA(destroyNext, window, message, wParam, lParam);
}

} // namespace

TEST_F(SkinTest, DetachGivesTheOldStyleBackButLeavesTheWindowsVisibilityAsItIs)
{
    struct Case {
        const char* what;
        bool shownBeforeAttach, hiddenBeforeDetach, visibleAfter;
    };
    const Case cases[] = {
        {"skinned while hidden", false, false, false},
        {"skinned after its show", true, false, true},
        {"skinned after its show, hidden since", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND w = MakeWindow();
        if (c.shownBeforeAttach) ShowWindow(w, SW_SHOW);
        const LONG style = GetWindowLongA(w, GWL_STYLE);
        ASSERT_EQ("", skin->Attach(w, {}, false));
        if (c.hiddenBeforeDetach) ShowWindow(w, SW_HIDE);
        skin->Detach();
        EXPECT_EQ(c.visibleAfter, IsWindowVisible(w) != FALSE);
        EXPECT_EQ(style & ~WS_VISIBLE, GetWindowLongA(w, GWL_STYLE) & ~WS_VISIBLE);
    }

    // Destroyed, a window skinned after its show is hidden before WM_DESTROY: its own procedure
    // sees it hidden still, once the skin has let it go.
    HWND w = MakeWindow();
    ShowWindow(w, SW_SHOW);
    destroyNext = reinterpret_cast<WNDPROC>(SetWindowLongA(w, GWL_WNDPROC, reinterpret_cast<LONG>(&RecordStyleAtDestroy)));
    ASSERT_EQ("", skin->Attach(w, {}, false));
    styleAtDestroy = 0;
    DestroyWindow(w);
    EXPECT_EQ(nullptr, skin->GetHandle());
    EXPECT_EQ(WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN,
              styleAtDestroy & (WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN | WS_THICKFRAME));
}

TEST_F(SkinTest, AWindowDestroyedWhileATitleChangeRunsMessagesIsNeitherComposedNorPaintedAgain)
{
    // The screen's top left corner, which a picture drawn through the DC of no window covers.
    auto corner = [] {
        std::vector<COLORREF> pixels;
        HDC screen = GetDC(nullptr);
        for (int y = 0; y < 40; y += 3)
            for (int x = 0; x < 60; x += 3) pixels.push_back(GetPixel(screen, x, y));
        ReleaseDC(nullptr, screen);
        return pixels;
    };
    TestSupport::MessageBoxWatch boxes;
    HWND w = MakeWindow("Skinned", false);  // no small icon: each title build shows a box
    ASSERT_EQ("", skin->Attach(w, ByteArray{0}, false));
    ASSERT_EQ(1u, boxes.Shown().size());
    const auto before = corner();
    // The close runs inside the box's own loop, and the window's destruction lets it go.
    PostMessageA(w, WM_CLOSE, 0, 0);
    skin->SetTitle("Renamed");
    EXPECT_EQ(2u, boxes.Shown().size());
    EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(nullptr, skin->GetHandle());
    EXPECT_EQ(nullptr, skin->GetCanvasImage()) << "no back buffer made for a skin that has let go";
    EXPECT_EQ(before, corner()) << "nothing drawn on the screen";

    // Asked to paint or recompose once let go, the skin draws nothing either.
    skin->Paint(true);
    skin->RenderFrame();
    EXPECT_EQ(nullptr, skin->GetCanvasImage());
    EXPECT_EQ(before, corner());
}

TEST_F(SkinTest, ScreenPointsLeftOfAndAboveThePrimaryMonitorHitTheButtons)
{
    HWND w = MakeWindow("Skinned", true, -900, -50);
    ASSERT_EQ("", skin->Attach(w, ByteArray{0}, false, true, false, true));
    // The close button at (W - 24, 10) of the window lies at (-79, -40) on the screen.
    const LPARAM point = MAKELPARAM(-900 + W - 24, -50 + 10);
    EXPECT_EQ(HTCLIENT, SendMessageA(w, WM_NCHITTEST, 0, point));
    EXPECT_EQ(CloseButton, skin->HoveredButton());
    EXPECT_EQ(HTCAPTION, SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(-900 + 400, -50 + 10)));
    // Left out, the hit test's coordinates are the screen's too.
    EXPECT_EQ(HTCLIENT, skin->HitTest(-900 + W - 90, -50 + 10));
    EXPECT_EQ(MinimiseButton, skin->HoveredButton());
}

// ---- hit testing ----

TEST_F(SkinTest, HitTestingFollowsTheStrictButtonAndBorderRectangles)
{
    struct Case {
        bool resizable, maximise;
        int x, y;
        int code;
        bool minimise = true;
    };
    const Case cases[] = {
        // the close button: x from W - 47 to W - 1, y from 1 to 21
        {false, false, W - 48, 10, HTCAPTION},
        {false, false, W - 47, 10, HTCLIENT},
        {false, false, W - 10, 0, HTCAPTION},
        {false, false, W - 10, 1, HTCLIENT},
        {false, false, W - 10, 21, HTCLIENT},
        {false, false, W - 10, 22, HTCAPTION},
        {false, false, W - 60, 10, HTCAPTION},   // a disabled maximise button is caption
        {false, true, W - 60, 10, HTCLIENT},
        {false, false, W - 90, 10, HTCLIENT},    // minimise
        {false, true, W - 90, 10, HTCAPTION, false},  // a disabled minimise button is caption too
        {false, false, 1, 1, HTCAPTION},         // no borders on a fixed window
        // a resizable window's borders, strict too: row 0 and column 0 are caption
        {true, true, 0, 300, HTCAPTION},
        {true, true, 1, 300, HTLEFT},
        {true, true, 300, 0, HTCAPTION},
        {true, true, 1, 1, HTTOPLEFT},
        {true, true, W - 2, 1, HTCLIENT},  // the close button lies over the top-right corner
        {true, true, 1, H - 2, HTBOTTOMLEFT},
        {true, true, W - 2, H - 2, HTBOTTOMRIGHT},
        {true, true, W - 2, 300, HTRIGHT},
        {true, true, 300, 1, HTTOP},
        {true, true, 300, H - 2, HTBOTTOM},
        {true, true, W - 12, H - 12, HTBOTTOMRIGHT},  // the grip
        {true, true, W - 18, H - 12, HTCAPTION},      // its strict edge
        {true, true, 300, 300, HTCAPTION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + (c.resizable ? " resizable" : ""));
        WindowSkin s;
        HWND w = MakeWindow();
        ASSERT_EQ("", s.Attach(w, {}, c.resizable, false, c.maximise, c.minimise));
        EXPECT_EQ(c.code, s.HitTest(c.x, c.y, true));
        s.Detach();
    }
}

TEST_F(SkinTest, EveryVisibleEdgeOfEveryHitRectangleIsStrict)
{
    // Each rectangle's sides, by the point just inside and the point just outside. W = 845,
    // H = 617. The top-right corner and the top of the right border lie under the close
    // button, and the grip's right and bottom sides under the right and bottom borders: those
    // edges cannot be seen and have no rows.
    struct Case {
        const char* what;
        int x, y;
        int code;
        std::int32_t button;  // hovered afterwards
    };
    const Case buttons[] = {  // a fixed window with every button
        {"close, left", W - 47, 10, HTCLIENT, CloseButton},      {"", W - 48, 10, HTCAPTION, NoButton},
        {"close, right", W - 1, 10, HTCLIENT, CloseButton},      {"", W, 10, HTCAPTION, NoButton},
        {"close, top", W - 20, 1, HTCLIENT, CloseButton},        {"", W - 20, 0, HTCAPTION, NoButton},
        {"close, bottom", W - 20, 21, HTCLIENT, CloseButton},    {"", W - 20, 22, HTCAPTION, NoButton},
        {"maximise, left", W - 76, 10, HTCLIENT, MaximiseButton}, {"", W - 77, 10, HTCAPTION, NoButton},
        {"maximise, right", W - 49, 10, HTCLIENT, MaximiseButton}, {"", W - 48, 10, HTCAPTION, NoButton},
        {"maximise, top", W - 60, 1, HTCLIENT, MaximiseButton},  {"", W - 60, 0, HTCAPTION, NoButton},
        {"maximise, bottom", W - 60, 21, HTCLIENT, MaximiseButton}, {"", W - 60, 22, HTCAPTION, NoButton},
        {"minimise, left", W - 106, 10, HTCLIENT, MinimiseButton}, {"", W - 107, 10, HTCAPTION, NoButton},
        {"minimise, right", W - 78, 10, HTCLIENT, MinimiseButton}, {"", W - 77, 10, HTCAPTION, NoButton},
        {"minimise, top", W - 90, 1, HTCLIENT, MinimiseButton},  {"", W - 90, 0, HTCAPTION, NoButton},
        {"minimise, bottom", W - 90, 21, HTCLIENT, MinimiseButton}, {"", W - 90, 22, HTCAPTION, NoButton},
    };
    const Case borders[] = {  // a resizable window
        {"top left, left", 1, 4, HTTOPLEFT, 0},       {"", 0, 4, HTCAPTION, 0},
        {"top left, right", 7, 4, HTTOPLEFT, 0},      {"", 8, 4, HTCAPTION, 0},
        {"top left, top", 4, 1, HTTOPLEFT, 0},        {"", 4, 0, HTCAPTION, 0},
        {"top left, bottom", 4, 7, HTTOPLEFT, 0},     {"", 4, 8, HTCAPTION, 0},
        {"top, left", 9, 4, HTTOP, 0},
        {"top, top", 300, 1, HTTOP, 0},               {"", 300, 0, HTCAPTION, 0},
        {"top, bottom", 300, 7, HTTOP, 0},            {"", 300, 8, HTCAPTION, 0},
        {"top, right", W - 110, 4, HTTOP, 0},  // just left of the minimise button
        {"left, left", 1, 300, HTLEFT, 0},            {"", 0, 300, HTCAPTION, 0},
        {"left, right", 7, 300, HTLEFT, 0},           {"", 8, 300, HTCAPTION, 0},
        {"left, top", 4, 9, HTLEFT, 0},
        {"left, bottom", 4, H - 9, HTLEFT, 0},        {"", 4, H - 8, HTCAPTION, 0},
        {"right, left", W - 7, 300, HTRIGHT, 0},      {"", W - 8, 300, HTCAPTION, 0},
        {"right, right", W - 1, 300, HTRIGHT, 0},     {"", W, 300, HTCAPTION, 0},
        {"right, bottom", W - 4, H - 9, HTRIGHT, 0},  {"", W - 4, H - 8, HTCAPTION, 0},
        {"bottom left, left", 1, H - 4, HTBOTTOMLEFT, 0},   {"", 0, H - 4, HTCAPTION, 0},
        {"bottom left, right", 7, H - 4, HTBOTTOMLEFT, 0},  {"", 8, H - 4, HTCAPTION, 0},
        {"bottom left, top", 4, H - 7, HTBOTTOMLEFT, 0},
        {"bottom left, bottom", 4, H - 1, HTBOTTOMLEFT, 0}, {"", 4, H, HTCAPTION, 0},
        {"bottom, left", 9, H - 4, HTBOTTOM, 0},
        {"bottom, right", W - 9, H - 4, HTBOTTOM, 0},       {"", W - 8, H - 4, HTCAPTION, 0},
        {"bottom, top", 300, H - 7, HTBOTTOM, 0},           {"", 300, H - 8, HTCAPTION, 0},
        {"bottom, bottom", 300, H - 1, HTBOTTOM, 0},        {"", 300, H, HTCAPTION, 0},
        {"bottom right, left", W - 7, H - 4, HTBOTTOMRIGHT, 0},
        {"bottom right, right", W - 1, H - 4, HTBOTTOMRIGHT, 0}, {"", W, H - 4, HTCAPTION, 0},
        {"bottom right, top", W - 4, H - 7, HTBOTTOMRIGHT, 0},
        {"bottom right, bottom", W - 4, H - 1, HTBOTTOMRIGHT, 0}, {"", W - 4, H, HTCAPTION, 0},
        {"grip, left", W - 17, H - 12, HTBOTTOMRIGHT, 0},  {"", W - 18, H - 12, HTCAPTION, 0},
        {"grip, top", W - 12, H - 17, HTBOTTOMRIGHT, 0},   {"", W - 12, H - 18, HTCAPTION, 0},
        {"grip, above the bottom border", W - 12, H - 8, HTBOTTOMRIGHT, 0},
    };
    auto check = [&](WindowSkin& s, const Case& c, bool buttonRow) {
        SCOPED_TRACE(std::string(c.what) + " " + std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(c.code, s.HitTest(c.x, c.y, true));
        if (buttonRow) {
            EXPECT_EQ(c.button, s.HoveredButton());
        }
    };
    ASSERT_EQ("", skin->Attach(MakeWindow(), {}, false, false, true, true));
    for (const Case& c : buttons) check(*skin, c, true);
    WindowSkin resizable;
    ASSERT_EQ("", resizable.Attach(MakeWindow(), {}, true, false, true, true));
    for (const Case& c : borders) check(resizable, c, false);
}

TEST_F(SkinTest, LeavingTheButtonsByTheDisabledMaximiseFadesTheHoveredOneOut)
{
    AttachLikeTheViewer();
    TickByHand();
    EXPECT_EQ(HTCLIENT, skin->HitTest(W - 10, 10, true));
    EXPECT_EQ(CloseButton, skin->HoveredButton());
    EXPECT_EQ(100, skin->ButtonFade(CloseButton));
    EXPECT_EQ(HTCAPTION, skin->HitTest(W - 60, 10, true));
    EXPECT_EQ(NoButton, skin->HoveredButton());
    EXPECT_EQ(-100, skin->ButtonFade(CloseButton));
    EXPECT_EQ(0, skin->ButtonFade(MaximiseButton));
}

// ---- the fade ----

namespace {

// How much redder than blue the close button's part of the strip is, on average.
double Redness(Drawing::Bitmap& strip)
{
    double sum = 0;
    for (int y = 1; y < 21; ++y)
        for (int x = 62; x < 108; ++x) {
            const Argb p = strip.GetPixel(x, y);
            sum += Channel(p, 16) - Channel(p, 0);
        }
    return sum / (20 * 46);
}

} // namespace

TEST_F(SkinTest, AFadeInDrawsTwentyToAHundredPercentOverFiveTicksAndAFadeOutEightyToNothing)
{
    AttachLikeTheViewer();
    TickByHand();
    Drawing::Bitmap sprite;
    sprite.FromBytes(Resources::CaptionButtonStripPng);

    skin->HitTest(W - 10, 10, true);
    double last = -1e9;
    for (int k = 1; k <= 5; ++k) {
        Tick();
        EXPECT_EQ(100 - 20 * k, skin->ButtonFade(CloseButton)) << k;
        const double redness = Redness(skin->ButtonStrip());
        EXPECT_GT(redness, last) << k;
        last = redness;
        if (k == 3) {
            // At 60 per cent, the hover frame of the close button (offset 175) lies over the
            // resting slice of the back buffer at x 61 of the strip.
            for (int y = 6; y < 22; y += 3)
                for (int x = 0; x < 48; x += 5) {
                    const Argb expected = Over(sprite.GetPixel(175 + x, y), Pixel(W - 109 + 61 + x, y), 0.6);
                    EXPECT_TRUE(Near(expected, skin->ButtonStrip().GetPixel(61 + x, y), 3))
                        << x << "," << y << " " << Hex(expected) << " " << Hex(skin->ButtonStrip().GetPixel(61 + x, y));
                }
        }
    }
    Tick();
    EXPECT_DOUBLE_EQ(last, Redness(skin->ButtonStrip())) << "a finished fade draws no more";

    SendMessageA(skin->GetHandle(), WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(-100, skin->ButtonFade(CloseButton));
    for (int k = 1; k <= 5; ++k) {
        Tick();
        EXPECT_EQ(-100 + 20 * k, skin->ButtonFade(CloseButton));
        const double redness = Redness(skin->ButtonStrip());
        EXPECT_LT(redness, last) << k;
        last = redness;
    }
    // At nothing, the strip is the resting slice.
    for (int x = 0; x < 109; x += 4) EXPECT_EQ(Pixel(W - 109 + x, 12), skin->ButtonStrip().GetPixel(x, 12)) << x;
}

TEST_F(SkinTest, MovingFromCloseToMaximiseAnimatesBothOnTheSameTick)
{
    HWND w = MakeWindow();
    ASSERT_EQ("", skin->Attach(w));
    TickByHand();
    skin->HitTest(W - 10, 10, true);
    skin->HitTest(W - 60, 10, true);
    EXPECT_EQ(MaximiseButton, skin->HoveredButton());
    EXPECT_EQ(-100, skin->ButtonFade(CloseButton));
    EXPECT_EQ(100, skin->ButtonFade(MaximiseButton));
    Tick();
    EXPECT_EQ(-80, skin->ButtonFade(CloseButton));
    EXPECT_EQ(80, skin->ButtonFade(MaximiseButton));
    EXPECT_EQ(0, skin->ButtonFade(MinimiseButton));
}

TEST_F(SkinTest, TheMouseLeavingFadesTheHoveredButtonOutAndOtherwiseChangesNothing)
{
    HWND w = AttachLikeTheViewer();
    TickByHand();
    EXPECT_EQ(1, SendMessageA(w, WM_MOUSELEAVE, 0, 0));
    for (int b : {CloseButton, MaximiseButton, MinimiseButton}) EXPECT_EQ(0, skin->ButtonFade(b));

    SendMessageA(w, WM_MOUSEMOVE, 0, MAKELPARAM(W - 90, 10));
    EXPECT_EQ(MinimiseButton, skin->HoveredButton());
    SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(W - 90, 10));
    EXPECT_TRUE(skin->ButtonPressed());
    EXPECT_EQ(1, SendMessageA(w, WM_MOUSELEAVE, 0, 0));
    EXPECT_EQ(NoButton, skin->HoveredButton());
    EXPECT_FALSE(skin->ButtonPressed());
    EXPECT_EQ(-100, skin->ButtonFade(MinimiseButton));
}

TEST_F(SkinTest, APointerThatLeavesStraightFromAButtonFadesItOut)
{
    HWND w = AttachLikeTheViewer();
    ShowWindow(w, SW_SHOW);
    TickByHand();
    // The system tracks a leave only while the pointer is over the window.
    SetCursorPos(200 + W - 10, 100 + 10);
    SendMessageA(w, WM_MOUSEMOVE, 0, MAKELPARAM(W - 10, 10));
    ASSERT_EQ(CloseButton, skin->HoveredButton());
    // Straight out, with no other move: only the leave that the move asked for lets the
    // button go.
    SetCursorPos(1900, 1000);
    EXPECT_TRUE(TestSupport::PumpUntil([&] { return skin->HoveredButton() == NoButton; }, 2000));
    EXPECT_EQ(-100, skin->ButtonFade(CloseButton));
}

// ---- pressing the buttons ----

namespace {

bool ClosePosted(HWND w)
{
    MSG msg;
    return PeekMessageA(&msg, w, WM_CLOSE, WM_CLOSE, PM_REMOVE) != FALSE;
}

void Click(HWND w, int x, int y)
{
    const LPARAM at = MAKELPARAM(x, y);
    SendMessageA(w, WM_MOUSEMOVE, 0, at);
    SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(w, WM_LBUTTONUP, 0, at);
}

} // namespace

TEST_F(SkinTest, ReleasingAPressedButtonClosesMinimisesOrTogglesTheMaximisedState)
{
    HWND w = MakeWindow();
    ShowWindow(w, SW_SHOW);
    ASSERT_EQ("", skin->Attach(w));
    TickByHand();

    // A press restarts the hovered button's fade, drawn pressed from then on.
    SendMessageA(w, WM_MOUSEMOVE, 0, MAKELPARAM(W - 10, 10));
    Tick();
    EXPECT_EQ(0, SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(W - 10, 10)));
    EXPECT_TRUE(skin->ButtonPressed());
    EXPECT_EQ(100, skin->ButtonFade(CloseButton));
    SendMessageA(w, WM_LBUTTONUP, 0, MAKELPARAM(W - 10, 10));
    EXPECT_FALSE(skin->ButtonPressed());
    EXPECT_TRUE(ClosePosted(w));

    Click(w, W - 60, 10);
    EXPECT_TRUE(TestSupport::PumpUntil([&] { return IsZoomed(w) != FALSE; }, 3000));
    const int zoomedWidth = skin->ClientWidth();
    Click(w, zoomedWidth - 60, 10);
    EXPECT_TRUE(TestSupport::PumpUntil([&] { return !IsZoomed(w); }, 3000));

    Click(w, skin->ClientWidth() - 90, 10);
    EXPECT_TRUE(TestSupport::PumpUntil([&] { return IsIconic(w) != FALSE; }, 3000));
    EXPECT_FALSE(ClosePosted(w));
}

TEST_F(SkinTest, AReleaseWithoutAPressOrAPressWithNoButtonHoveredDoesNothing)
{
    HWND w = AttachLikeTheViewer();
    TickByHand();
    SendMessageA(w, WM_LBUTTONUP, 0, MAKELPARAM(W - 10, 10));
    EXPECT_FALSE(ClosePosted(w));

    // On a button rectangle with no button hovered: the press is the skin's, but there is no
    // fade to restart.
    EXPECT_EQ(0, skin->HitCaptionButton(W - 10, 10));
    EXPECT_EQ(-1, skin->HitCaptionButton(400, 10));
    for (int b : {CloseButton, MaximiseButton, MinimiseButton}) EXPECT_EQ(0, skin->ButtonFade(b));
    EXPECT_EQ(NoButton, skin->HoveredButton());
}

TEST_F(SkinTest, AWindowRestoredRightAfterAClickOnMinimiseShowsItsButtonsAtRest)
{
    HWND w = AttachLikeTheViewer();
    ShowWindow(w, SW_SHOW);
    TickByHand();
    // Hovered through the hit test alone, so that no leave is on its way: the press restarts
    // the minimise fade, and the window goes before the fade has run out.
    SetCursorPos(1900, 1000);  // the pointer rests outside the window
    SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(200 + W - 90, 100 + 10));
    SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(W - 90, 10));
    SendMessageA(w, WM_LBUTTONUP, 0, MAKELPARAM(W - 90, 10));
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return IsIconic(w) != FALSE; }, 3000));
    ShowWindow(w, SW_RESTORE);
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return !IsIconic(w); }, 3000));
    TestSupport::PumpFor(100);
    for (int k = 0; k < 5; ++k) Tick();

    EXPECT_EQ(NoButton, skin->HoveredButton());
    EXPECT_FALSE(skin->ButtonPressed());
    for (int b : {CloseButton, MaximiseButton, MinimiseButton}) EXPECT_EQ(0, skin->ButtonFade(b)) << b;
    EXPECT_EQ(0, ScreenDifferences(w, {W - 107, 1, W - 77, 22})) << "minimise on the screen, at rest";
}

TEST_F(SkinTest, DetachLeavesTheButtonsAtRestForTheWindowAttachedNext)
{
    HWND first = AttachLikeTheViewer();
    TickByHand();
    // Close hovered and pressed, its fade running, when the window is let go.
    SendMessageA(first, WM_MOUSEMOVE, 0, MAKELPARAM(W - 24, 10));
    ASSERT_EQ(0, SendMessageA(first, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(W - 24, 10)));
    ASSERT_TRUE(skin->ButtonPressed());
    skin->Detach();
    EXPECT_EQ(NoButton, skin->HoveredButton());
    EXPECT_FALSE(skin->ButtonPressed());
    for (int b : {CloseButton, MaximiseButton, MinimiseButton}) EXPECT_EQ(0, skin->ButtonFade(b)) << b;

    // Attached to another window with the pointer far away: a bare release there is no click.
    HWND second = AttachLikeTheViewer();
    TickByHand();
    Tick();
    EXPECT_EQ(0, skin->ButtonFade(CloseButton));
    SendMessageA(second, WM_LBUTTONUP, 0, MAKELPARAM(400, 300));
    EXPECT_FALSE(ClosePosted(second));
}

// ---- the picture ----

TEST_F(SkinTest, TheTitleBarGlossesTwoBandsUnlessToldNot)
{
    // The lightened base colour over the background: its share, read in the green channel.
    const Argb light = ConvertColorRefToArgb(LightenColour(SkinBaseColour, 1));
    auto share = [&](Argb pixel) {
        return (Channel(pixel, 8) - Channel(Background, 8)) * 255.0 / (Channel(light, 8) - Channel(Background, 8));
    };
    HWND glossy = AttachLikeTheViewer();
    (void)glossy;
    // Rows 0 and 1 are the frame's lines.
    EXPECT_NEAR(47, share(Pixel(600, 2)), 6);
    EXPECT_NEAR(79, share(Pixel(600, 14)), 6);
    EXPECT_NEAR(86, share(Pixel(600, 15)), 6);
    EXPECT_NEAR(138, share(Pixel(600, 28)), 6);
    EXPECT_LT(share(Pixel(600, 29)), share(Pixel(600, 28)) - 30) << "the lower band starts again on its last row";
    EXPECT_EQ(Background, Pixel(600, 30));

    WindowSkin plain;
    plain.SetNoGloss(true);
    ASSERT_EQ("", plain.Attach(MakeWindow(), ByteArray{0}, false));
    for (int y : {2, 7, 14, 15, 22, 29}) EXPECT_EQ(Background, plain.BackBuffer().GetPixel(600, y)) << y;
}

TEST_F(SkinTest, AHiddenOrEmptyTitleLeavesTheTitleBarAsItWas)
{
    WindowSkin hidden;
    hidden.SetHideTitle(true);
    ASSERT_EQ("", hidden.Attach(MakeWindow(), ByteArray{0}, false));
    EXPECT_EQ(nullptr, hidden.TitleBarImage().GetHandle());
    WindowSkin untitled;
    ASSERT_EQ("", untitled.Attach(MakeWindow(""), ByteArray{0}, false));
    EXPECT_EQ(nullptr, untitled.TitleBarImage().GetHandle());
    for (int y : {2, 10, 20}) EXPECT_EQ(Background, untitled.BackBuffer().GetPixel(600, y)) << "no gloss " << y;

    // Built once, a title bar stays when the title is emptied or hidden later.
    HWND w = AttachLikeTheViewer();
    const Drawing::GdipObject::Handle built = skin->TitleBarImage().GetHandle();
    ASSERT_NE(nullptr, built);
    skin->SetTitle("");
    skin->SetHideTitle(true);
    SendMessageA(w, SkinMsgRebuildTitle, 0, 0);
    EXPECT_EQ(built, skin->TitleBarImage().GetHandle());
}

TEST_F(SkinTest, TheIconSitsAtEightSevenAndTheTitleStartsAtTenOrTwentyEight)
{
    // The leftmost column from `from` on that the title reaches.
    auto titleStart = [](WindowSkin& s, int from) {
        for (int x = from; x < 200; ++x)
            for (int y = 5; y < 25; ++y)
                if (s.TitleBarImage().GetPixel(x, y) >> 24) return x;
        return -1;
    };
    struct Case {
        const char* what;
        Drawing::Optional<ByteArray> icon;
        bool windowIcon;
        Argb iconColour;  // 0: no icon
        int titleFrom;
    };
    const ByteArray redPng = ImageFixtures::MakePng(16, 16, 0xFFFF0000, 0, 0, 0xFFFF0000);
    const Case cases[] = {
        {"the window's own icon", ByteArray{0}, true, 0xFF00FF00, 28},
        {"an image", redPng, false, 0xFFFF0000, 28},
        {"no icon", {}, true, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowSkin s;
        s.SetNoGloss(true);
        ASSERT_EQ("", s.Attach(MakeWindow("Skinned", c.windowIcon), c.icon, false));
        Drawing::Bitmap& bar = s.TitleBarImage();
        EXPECT_EQ(0u, bar.GetPixel(7, 14) >> 24);
        if (c.iconColour) {
            EXPECT_EQ(c.iconColour, bar.GetPixel(8, 7));
            EXPECT_EQ(c.iconColour, bar.GetPixel(23, 22));
            EXPECT_EQ(0u, bar.GetPixel(24, 14) >> 24);
        }
        const int start = titleStart(s, c.iconColour ? 24 : 0);
        EXPECT_GE(start, c.titleFrom);
        EXPECT_LE(start, c.titleFrom + 3);
    }
}

TEST_F(SkinTest, AWindowWithoutASmallIconIsToldAboutAtEachTitleBuildAndDrawnWithoutOne)
{
    TestSupport::MessageBoxWatch boxes;
    WindowSkin s;
    s.SetNoGloss(true);
    HWND w = MakeWindow("Skinned", false);
    ASSERT_EQ("", s.Attach(w, ByteArray{0}, false));
    s.SetTitle("Renamed");
    ASSERT_EQ(2u, boxes.Shown().size());
    EXPECT_EQ("自界面引擎的错误|无法获取实例窗口的窗口句柄.", boxes.Shown()[0]);
    for (int x = 8; x < 24; ++x) EXPECT_EQ(0u, s.TitleBarImage().GetPixel(x, 14) >> 24) << x;
}

TEST_F(SkinTest, TheFrameRunsAlongEveryEdgeInItsOuterColourAndNeverShowsTheGuides)
{
    AttachLikeTheViewer();
    for (int y = 8; y < H - 8; y += 37) {
        EXPECT_EQ(FrameOuter, Pixel(0, y)) << y;
        EXPECT_EQ(FrameOuter, Pixel(W - 1, y)) << y;
    }
    for (int x = 8; x < W - 120; x += 41) {
        EXPECT_EQ(FrameOuter, Pixel(x, 0)) << x;
        EXPECT_EQ(FrameOuter, Pixel(x, H - 1)) << x;
    }
    // The inner line: white at alpha 77 over the background.
    EXPECT_TRUE(Near(Over(0x4DFFFFFF, Background), Pixel(1, 300), 3)) << Hex(Pixel(1, 300));
    EXPECT_TRUE(Near(Over(0x4DFFFFFF, Background), Pixel(300, H - 2), 3)) << Hex(Pixel(300, H - 2));
    // No magenta guide pixel anywhere in the frame's band.
    const Argb magenta = 0xFFFF00FF;
    for (int i = 0; i < 8; ++i) {
        for (int y = 0; y < H; ++y) {
            EXPECT_NE(magenta, Pixel(i, y));
            EXPECT_NE(magenta, Pixel(W - 1 - i, y));
        }
        for (int x = 0; x < W; ++x) {
            EXPECT_NE(magenta, Pixel(x, i));
            EXPECT_NE(magenta, Pixel(x, H - 1 - i));
        }
    }
}

TEST_F(SkinTest, EachOfTheFramesEightPiecesIsDrawnFromThePieceImageInItsPlace)
{
    Drawing::Bitmap piece;
    ASSERT_TRUE(piece.FromBytes(Resources::FramePiecePng));
    const int pw = static_cast<int>(piece.GetWidth()), ph = static_cast<int>(piece.GetHeight());
    // No title bar, caption buttons or grip: the frame lies over the plain background alone.
    skin->SetHideTitle(true);
    HWND w = MakeWindow();
    ASSERT_EQ("", skin->Attach(w, {}, false, false));

    // Where each piece goes, and which pixel of the piece shows at its destination's (dx, dy):
    // an edge repeats one column or row of the piece along its length.
    struct Piece {
        const char* name;
        int x, y, width, height;
        int fromX, fromY;
        bool oneColumn, oneRow;
    };
    auto pieces = [&](int cw, int ch) {
        return std::vector<Piece>{
            {"top-left corner", 0, 0, 7, 6, 0, 0, false, false},
            {"top edge", 7, 0, cw - 12, 6, 8, 0, true, false},
            {"top-right corner", cw - 6, 0, 7, 6, pw - 6, 0, false, false},
            {"left edge", 0, 6, 2, ch - 12, 0, 7, false, true},
            {"bottom-left corner", 0, ch - 6, 7, 6, 0, ph - 6, false, false},
            {"right edge", cw - 6, 6, 7, ch - 12, 11, 7, false, true},
            {"bottom edge", 7, ch - 6, cw - 12, 6, 8, ph - 6, true, false},
            {"bottom-right corner", cw - 6, ch - 6, 7, 6, pw - 6, ph - 6, false, false},
        };
    };
    // The viewer's size, and one far smaller and of another shape.
    for (const SIZE size : {SIZE{W, H}, SIZE{300, 410}}) {
        const int cw = size.cx, ch = size.cy;
        SCOPED_TRACE(std::to_string(cw) + " x " + std::to_string(ch));
        SetWindowPos(w, nullptr, 0, 0, cw, ch, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        ASSERT_EQ(cw, skin->ClientWidth());
        // The frame as its pieces compose it, one over the other in order, over the background.
        std::vector<Argb> expected(cw * ch, Background);
        for (const Piece& p : pieces(cw, ch))
            for (int dy = 0; dy < p.height; ++dy)
                for (int dx = 0; dx < p.width; ++dx) {
                    const int x = p.x + dx, y = p.y + dy;
                    const int sx = p.oneColumn ? p.fromX : p.fromX + dx, sy = p.oneRow ? p.fromY : p.fromY + dy;
                    if (x >= cw || y >= ch || sx >= pw || sy >= ph) continue;
                    expected[y * cw + x] = Over(piece.GetPixel(sx, sy), expected[y * cw + x]);
                }
        for (const Piece& p : pieces(cw, ch)) {
            int wrong = 0;
            std::string first;
            for (int y = p.y; y < std::min(p.y + p.height, ch); ++y)
                for (int x = p.x; x < std::min(p.x + p.width, cw); ++x)
                    if (!Near(expected[y * cw + x], Pixel(x, y), PixelTolerance) && !wrong++)
                        first = " first at (" + std::to_string(x) + ", " + std::to_string(y) + "): " +
                                Hex(Pixel(x, y)) + " for " + Hex(expected[y * cw + x]);
            EXPECT_EQ(0, wrong) << p.name << first;
        }
    }
    piece.Dispose();
}

namespace {

// A caption button at rest: where it starts in the back buffer, and its frame in the sprite.
struct RestingFrame {
    const char* what;
    int x0, offset, width;
};

// The three resting buttons of a window `width` wide, the middle one showing the frame at
// `middleOffset`.
std::vector<RestingFrame> RestingFrames(int width, const char* middle, int middleOffset)
{
    return {{"close", width - 47, 126, 48}, {middle, width - 76, middleOffset, 29}, {"minimise", width - 106, 0, 30}};
}

} // namespace

TEST_F(SkinTest, TheButtonsRestOnePixelRightOfTheirHitRectanglesWithADisabledMaximise)
{
    skin->SetNoGloss(true);
    AttachLikeTheViewer();
    Drawing::Bitmap sprite;
    sprite.FromBytes(Resources::CaptionButtonStripPng);
    for (const RestingFrame& c : RestingFrames(W, "maximise, disabled", 412)) {
        SCOPED_TRACE(c.what);
        // Below the frame's top edge and left of its right edge, over the plain background.
        for (int y = 6; y < 22; ++y)
            for (int dx = 0; dx < c.width && c.x0 + dx < W - 6; ++dx) {
                const Argb expected = Over(sprite.GetPixel(c.offset + dx, y), Background);
                ASSERT_TRUE(Near(expected, Pixel(c.x0 + dx, y), PixelTolerance))
                    << dx << "," << y << " " << Hex(expected) << " " << Hex(Pixel(c.x0 + dx, y));
            }
    }
    // No grip on a window that cannot be resized.
    for (int y = H - 18; y < H - 6; ++y)
        for (int x = W - 18; x < W - 6; ++x) ASSERT_EQ(Background, Pixel(x, y));
}

TEST_F(SkinTest, AResizableWindowHasItsGripAndALoneCloseWhenItHasNoOtherButtons)
{
    WindowSkin s;
    s.SetNoGloss(true);
    ASSERT_EQ("", s.Attach(MakeWindow(), {}, true, true, false, false));
    Drawing::Bitmap grip;
    grip.FromBytes(Resources::ResizeGripPng);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            ASSERT_TRUE(Near(Over(grip.GetPixel(x, y), Background), s.BackBuffer().GetPixel(W - 18 + x, H - 18 + y),
                             PixelTolerance))
                << x << "," << y;
    // The lone close, from its own sprite: clipped from W - 48, its first frame's columns 1 to 48.
    Drawing::Bitmap lone;
    lone.FromBytes(Resources::LoneCloseSpritePng);
    for (int y = 6; y < 22; ++y)
        for (int dx = 0; W - 48 + dx < W - 6; ++dx)
            ASSERT_TRUE(
                Near(Over(lone.GetPixel(1 + dx, y), Background), s.BackBuffer().GetPixel(W - 48 + dx, y), PixelTolerance))
                << dx << "," << y;
}

namespace {

// How many pixels of a caption-button frame differ from the sprite's frame: `rows` of the
// sprite's frame at `offset` (clipped at `width`), over the plain background, against the
// back buffer at (x0, y0). Columns from `maxX` on are left out (the frame's right edge).
int FrameMismatches(Drawing::Bitmap& buffer, Drawing::Bitmap& sprite, int x0, int y0, int offset, int width,
                    int firstRow, int lastRow, int maxX)
{
    int mismatches = 0;
    for (int y = firstRow; y <= lastRow; ++y)
        for (int dx = 0; dx < width && x0 + dx < maxX; ++dx)
            mismatches += !Near(Over(sprite.GetPixel(offset + dx, y), Background), buffer.GetPixel(x0 + dx, y0 + y),
                                PixelTolerance);
    return mismatches;
}

} // namespace

TEST_F(SkinTest, ADisabledButtonRestsInItsDisabledFrame)
{
    Drawing::Bitmap sprite;
    sprite.FromBytes(Resources::CaptionButtonStripPng);
    struct Case {
        const char* what;
        bool maximise, minimise;
        int x0, disabled, enabled, width;  // offsets of the disabled and the resting frame
    };
    const Case cases[] = {
        {"maximise", false, true, W - 76, 412, 322, 29},
        {"minimise", true, false, W - 106, 95, 0, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowSkin s;
        s.SetNoGloss(true);
        ASSERT_EQ("", s.Attach(MakeWindow(), ByteArray{0}, false, true, c.maximise, c.minimise));
        // Below the frame's top edge, over the plain background.
        EXPECT_EQ(0, FrameMismatches(s.BackBuffer(), sprite, c.x0, 0, c.disabled, c.width, 6, 21, W - 6));
        EXPECT_GT(FrameMismatches(s.BackBuffer(), sprite, c.x0, 0, c.enabled, c.width, 6, 21, W - 6), 10)
            << "the resting frame is told apart";
    }
}

TEST_F(SkinTest, AMaximisedWindowsButtonsRestFiveLeftAndFiveDown)
{
    HWND w = MakeWindow();
    skin->SetNoGloss(true);
    ASSERT_EQ("", skin->Attach(w, {}, true, true, true, true));
    ShowWindow(w, SW_SHOWMAXIMIZED);
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return IsZoomed(w) && skin->ClientWidth() > W; }, 3000));
    const int zw = skin->ClientWidth();
    Drawing::Bitmap sprite;
    sprite.FromBytes(Resources::CaptionButtonStripPng);
    for (const RestingFrame& c : RestingFrames(zw, "restore", 442)) {
        SCOPED_TRACE(c.what);
        // Rows 1 to 21 of the frame fall on rows 6 to 26, below the frame's top edge.
        EXPECT_EQ(0, FrameMismatches(skin->BackBuffer(), sprite, c.x0 - 5, 5, c.offset, c.width, 1, 21, zw - 6));
    }
}

TEST_F(SkinTest, TheTitlesRectangleStartsHalfItsHeightAboveRowFifteen)
{
    // The title's rectangle starts at 15 - height / 2, truncated: its ink lies that far below
    // where the same text drawn from the rectangle's top has it.
    const char* title = "Skinned window";
    skin->SetNoGloss(true);
    ASSERT_EQ("", skin->Attach(MakeWindow(title), {}, false));
    const Drawing::Rect measured = MeasureText(title);
    ASSERT_GT(measured.Height, 0);
    Drawing::Bitmap reference;
    reference.Create(400, 60);
    const int referenceTop = 20;
    DrawGlowTextEx(reference, MakeRect(10, referenceTop, TruncateToInt(measured.Width * 1.06), measured.Height), title,
                   SkinTextColour, SkinGlowColour,
                   {12, true, false, false, false, Gdiplus::StringAlignmentNear, Gdiplus::StringAlignmentCenter});
    auto firstInkRow = [](Drawing::Bitmap& image, int rows) {
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < 400; ++x)
                if (image.GetPixel(x, y) >> 24) return y;
        return -1;
    };
    const int referenceInk = firstInkRow(reference, 60);
    const int titleInk = firstInkRow(skin->TitleBarImage(), 30);
    ASSERT_GT(referenceInk, referenceTop - 10);
    EXPECT_EQ(TruncateToInt(15 - measured.Height / 2.0), titleInk - (referenceInk - referenceTop))
        << "measured height " << measured.Height;
}

namespace {

Drawing::GdipObject::Handle seenGraphics = nullptr;

void __cdecl PaintMagentaSquare(Gdiplus::GpGraphics* graphics)
{
    seenGraphics = graphics;
    Gdiplus::GpSolidFill* brush = nullptr;
    Gdiplus::DllExports::GdipCreateSolidFill(0xFFFF00FF, &brush);
    Gdiplus::DllExports::GdipFillRectangleI(graphics, brush, 0, 300, 4, 4);
    Gdiplus::DllExports::GdipDeleteBrush(brush);
}

} // namespace

TEST_F(SkinTest, ThePaintCallbackDrawsWithTheBackBuffersGraphicsUnderTheFrame)
{
    seenGraphics = nullptr;
    skin->SetPaintCallback(CodeAddress(&PaintMagentaSquare));
    AttachLikeTheViewer();
    EXPECT_NE(nullptr, seenGraphics);
    EXPECT_EQ(0xFFFF00FFu, Pixel(3, 301));
    EXPECT_EQ(FrameOuter, Pixel(0, 301)) << "the frame lies over what the callback drew";
}

TEST_F(SkinTest, APaintDrawsOnlyTheUpdateRectangle)
{
    HWND w = AttachLikeTheViewer();
    ShowWindow(w, SW_SHOW);
    TestSupport::PumpFor(200);
    HDC dc = GetDC(w);
    RECT all = {0, 0, W, H};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RECT update = {100, 40, 300, 90};
    InvalidateRect(w, &update, FALSE);
    UpdateWindow(w);
    const COLORREF inside = GetPixel(dc, 150, 60);
    const Argb buffered = Pixel(150, 60);
    EXPECT_EQ(RGB(Channel(buffered, 16), Channel(buffered, 8), Channel(buffered, 0)), inside);
    for (POINT p : {POINT{99, 60}, POINT{300, 60}, POINT{150, 39}, POINT{150, 90}})
        EXPECT_EQ(RGB(0, 0, 0), GetPixel(dc, p.x, p.y)) << p.x << "," << p.y;
    ReleaseDC(w, dc);
}

TEST_F(SkinTest, TheSystemMenuLeavesNoSecondIconOverTheTitleBar)
{
    HWND w = AttachLikeTheViewer();
    ShowWindow(w, SW_SHOW);
    TestSupport::PumpFor(200);
    // Alt+Space, then Esc: Esc is posted until the menu loop has ended.
    std::atomic<bool> ended{false};
    std::thread escape([&] {
        for (int i = 0; i < 50 && !ended; ++i) {
            Sleep(100);
            PostMessageA(w, WM_KEYDOWN, VK_ESCAPE, 0);
        }
    });
    SendMessageA(w, WM_SYSCOMMAND, SC_KEYMENU, ' ');
    ended = true;
    escape.join();
    TestSupport::PumpFor(100);
    // Where the system draws its caption icon, left of and above the skin's own at (8, 7).
    EXPECT_EQ(0, ScreenDifferences(w, {2, 2, 26, 26}));
}

TEST_F(SkinTest, ARecompositionOrADisplayChangeMakesTheBackBufferAnew)
{
    HWND w = AttachLikeTheViewer();
    // A mark beyond the window, where no composition draws: only a new buffer loses it.
    const int mx = W + 20, my = H + 20;
    const Argb magenta = 0xFFFF00FF;
    auto mark = [&] { EXPECT_TRUE(skin->BackBuffer().SetPixel(mx, my, magenta)); };
    const LPARAM screen = MAKELPARAM(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));

    mark();
    skin->Refresh();
    EXPECT_NE(magenta, Pixel(mx, my)) << "remade by a recomposition";
    mark();
    SendMessageA(w, WM_SIZE, 0, MAKELPARAM(W, H));
    EXPECT_EQ(magenta, Pixel(mx, my)) << "a composition alone draws on the same buffer";
    EXPECT_EQ(Background, Pixel(300, 300));
    SendMessageA(w, WM_DISPLAYCHANGE, 32, screen);
    EXPECT_EQ(magenta, Pixel(mx, my)) << "the old buffer until the next composition";
    SendMessageA(w, WM_SIZE, 0, MAKELPARAM(W, H));
    EXPECT_NE(magenta, Pixel(mx, my)) << "remade at the composition after a display change";
    EXPECT_NE(Background, Pixel(300, 300)) << "the background built anew for the screen, not the test's plain one";
    EXPECT_EQ(static_cast<UINT>(GetSystemMetrics(SM_CXSCREEN) + 10), skin->BackBuffer().GetWidth());
    EXPECT_EQ(static_cast<UINT>(GetSystemMetrics(SM_CYSCREEN) + 10), skin->BackBuffer().GetHeight());
}

TEST_F(SkinTest, AfterEachResizeTheScreenShowsTheNewCompositionWhole)
{
    // A resizable window whose class has no CS_HREDRAW or CS_VREDRAW, on a UI thread of its
    // own that waits for messages as a program's does; the screen read from outside.
    TestSupport::XScreen screen;
    ASSERT_SCREEN(screen);
    screen.MovePointer(5, 5);
    TestSupport::UiThread ui;
    const int left = 150, top = 120;
    HWND w = nullptr;
    ui.Run([&] {
        w = CreateWindowExA(0, "SkinTestWindow", "Resizable", WS_OVERLAPPEDWINDOW, left, top, 600, 400, nullptr,
                            nullptr, GetModuleHandleA(nullptr), nullptr);
        ShowWindow(w, SW_SHOW);
        skin->Attach(w);
    });
    ASSERT_TRUE(w);
    Sleep(300);
    const SIZE sizes[] = {{700, 400}, {700, 470}, {520, 330}, {610, 360}};
    for (const SIZE size : sizes) {
        SCOPED_TRACE(std::to_string(size.cx) + " x " + std::to_string(size.cy));
        ui.Run([&] { SetWindowPos(w, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE); });
        Sleep(300);
        const auto seen = screen.Grab(left, top, size.cx, size.cy);
        // What the back buffer holds, inside the rounded region.
        int differences = 0;
        ui.Run([&] {
            HRGN region = CreateRoundRectRgn(0, 0, size.cx + 1, size.cy + 1, 6, 6);
            for (int y = 0; y < size.cy; ++y)
                for (int x = 0; x < size.cx; ++x)
                    if (PtInRegion(region, x, y))
                        differences += seen[y * size.cx + x] != (Pixel(x, y) & 0xFFFFFF);
            DeleteObject(region);
        });
        EXPECT_EQ(0, differences);
    }
    ui.Run([&] { DestroyWindow(w); });
}

// ---- two threads ----

TEST_F(SkinTest, TheFadeRunsSafelyAgainstHoversRecompositionsAndDisplayChangesUntilDetached)
{
    HWND w = MakeWindow();
    ShowWindow(w, SW_SHOW);
    ASSERT_EQ("", skin->Attach(w));  // all three buttons, the timer running
    const POINT places[] = {{W - 10, 10}, {W - 60, 10}, {W - 90, 10}, {400, 10}};

    // Every hover starts a fade that the timer thread draws while the UI thread recomposes,
    // which makes the back buffer anew, and rebuilds for display changes.
    auto round = [&](int hovers) {
        for (int i = 0; i < hovers; ++i) {
            const POINT& p = places[i % 4];
            SendMessageA(w, i % 3 ? WM_MOUSEMOVE : WM_NCHITTEST, 0,
                         i % 3 ? MAKELPARAM(p.x, p.y) : MAKELPARAM(200 + p.x, 100 + p.y));
            if (i % 7 == 0) SendMessageA(w, WM_MOUSELEAVE, 0, 0);
            if (i % 3 == 0) SendMessageA(w, SkinMsgRecompose, 0, 0);
            if (i % 97 == 0) SendMessageA(w, WM_DISPLAYCHANGE, 32, MAKELPARAM(GetSystemMetrics(SM_CXSCREEN),
                                                                               GetSystemMetrics(SM_CYSCREEN)));
            if (i % 11 == 0) Sleep(1);  // now and then, room for a tick
        }
        TestSupport::PumpFor(50);
    };
    round(300);
    const SIZE_T before = TestSupport::PrivateBytes();
    round(600);
    ChangeDisplaySettingsExA(nullptr, nullptr, nullptr, 0, nullptr);  // a real one, broadcast
    round(300);
    const SIZE_T after = TestSupport::PrivateBytes();

    // The fade of the last hover runs out on the timer thread.
    SendMessageA(w, WM_MOUSEMOVE, 0, MAKELPARAM(W - 10, 10));
    EXPECT_TRUE(TestSupport::PumpUntil([&] { return skin->ButtonFade(CloseButton) == 0; }, 2000));
    EXPECT_EQ(0, skin->TickFailures());
    EXPECT_LT(after, before + 4 * 1024 * 1024) << before << " -> " << after;

    // The window goes with a fade running; then the skin and its trampolines. A tick that
    // outlived either would crash here.
    SendMessageA(w, WM_MOUSEMOVE, 0, MAKELPARAM(W - 60, 10));
    DestroyWindow(w);
    windows.clear();
    EXPECT_EQ(nullptr, skin->GetHandle());
    skin.reset();
    Sleep(200);
}
