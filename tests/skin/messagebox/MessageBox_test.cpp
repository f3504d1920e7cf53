// The message box on a real layered window: where the show puts it, its styles, the hover and
// press fades as its presents see them, closing through a button, a second show, the skin
// colour's recompose, the animations' frames, and the Windows version that decides the blur.
#include "skin/messagebox/MessageBox.h"
#include "skin/messagebox/LayeredCanvas.h"
#include "skin/messagebox/MessageBoxAnimation.h"

#include "skin/Engine.h"
#include "skin/core/Theme.h"
#include "skin/dispatch/WindowHost.h"
#include "skin/platform/SystemLookups.h"
#include "skin/platform/WindowMessages.h"
#include "support/Process.h"
#include "support/Pump.h"
#include "support/Rects.h"
#include "support/UiThread.h"
#include "support/XScreen.h"
#include "support/Wine.h"

#include "support/PlainTheme.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Skin;

namespace {

using TestSupport::ExpectRect;

constexpr int W = DefaultBoxWidth;
constexpr int H = DefaultBoxHeight;

// A message box that notes what its presents show and which animations it runs.
class RecordingBox : public SkinMessageBox {
public:
    struct Shown {
        std::int32_t fade;
        std::int32_t state;
        std::int32_t button;
    };

    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SHOWWINDOW && wParam) {
            RECT r = {};
            GetWindowRect(window, &r);
            shownAt.push_back(r);
        }
        return SkinMessageBox::WindowProc(window, message, wParam, lParam);
    }
    void PaintFace(Drawing::Bitmap* target = nullptr, Drawing::Optional<HDC> dc = {}) override
    {
        if (target)
            paintedInto.push_back({static_cast<int>(target->GetWidth()), static_cast<int>(target->GetHeight()),
                                   AnimationState});
        SkinMessageBox::PaintFace(target, dc);
    }
    void Present() override
    {
        presents.push_back({FadePercent, AnimationState, HoveredButton});
        SkinMessageBox::Present();
        // What a message handled in the middle of a fade would do.
        if (afterPresent) afterPresent(presents.size());
    }
    void AnimateClose() override
    {
        ++closes;
        SkinMessageBox::AnimateClose();
    }
    void ShowZoom() override
    {
        ++zooms;
        SkinMessageBox::ShowZoom();
    }
    void ShowSlideDown() override
    {
        ++slides;
        SkinMessageBox::ShowSlideDown();
    }

    std::vector<std::int32_t> Fades() const
    {
        std::vector<std::int32_t> fades;
        for (const Shown& s : presents) fades.push_back(s.fade);
        return fades;
    }

    std::vector<Shown> presents;
    std::vector<RECT> shownAt;  // the window's rectangle as each WM_SHOWWINDOW found it
    struct Painted {
        int width, height;
        std::int32_t state;
    };
    std::vector<Painted> paintedInto;  // each bitmap the face was painted into, and the highlight then
    std::function<void(std::size_t)> afterPresent;
    int closes = 0;
    int zooms = 0;
    int slides = 0;
};

// An animation paints the face once, without a highlight, into a bitmap of the box's size, and
// draws it from there.
void ExpectFacesPaintedOnce(const RecordingBox& box)
{
    ASSERT_EQ(1u, box.paintedInto.size());
    EXPECT_EQ(W, box.paintedInto[0].width);
    EXPECT_EQ(H, box.paintedInto[0].height);
    EXPECT_EQ(NoHighlight, box.paintedInto[0].state);
}

// The engine's globals in a plain theme, the engine's window class, and the pointer out of the
// way, so that no window of ours gets a hit test the test did not send.
class MessageBoxTest : public testing::Test {
protected:
    void SetUp() override
    {
        PlainTheme::Create();
        RegisterMyWindowClass();
        SetCursorPos(0, 0);
        box.reset(new RecordingBox);
    }
    void TearDown() override
    {
        // The box's window calls into the box: it goes first.
        if (box->Window) DestroyWindow(box->Window);
        box.reset();
        for (HWND w : parents) DestroyWindow(w);
        DestroyGlobals();
    }

    HWND MakeParent(int x, int y, int width, int height)
    {
        HWND w = CreateWindowExA(0, "STATIC", "parent", WS_POPUP, x, y, width, height, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        parents.push_back(w);
        return w;
    }

    void ShowDefault(std::int32_t style = 0) { box->Show("消息正文", "标题", MessageIconInformation, style); }

    // A move is sent where the real pointer is put, so that the box's watch on the pointer's
    // leave finds it there too.
    LRESULT Send(UINT message, int x, int y, WPARAM wParam = 0)
    {
        if (message == WM_MOUSEMOVE) SetCursorPos(WindowRect().left + x, WindowRect().top + y);
        if (message == WM_NCHITTEST) SetCursorPos(x, y);
        return SendMessageA(box->Window, message, wParam, MAKELPARAM(x, y));
    }

    RECT WindowRect() const
    {
        RECT r = {};
        GetWindowRect(box->Window, &r);
        return r;
    }

    std::unique_ptr<RecordingBox> box;
    std::vector<HWND> parents;
};

} // namespace

// ---- showing ----

TEST_F(MessageBoxTest, TheZoomLeavesADefaultBoxShownCentredOnALayeredPopupThatIsAllClientArea)
{
    ShowDefault();
    ASSERT_NE(nullptr, box->Window);
    EXPECT_EQ(1, box->zooms);
    EXPECT_EQ(0, box->slides);
    EXPECT_TRUE(IsWindowVisible(box->Window));
    EXPECT_EQ(0x00090100, GetWindowLongA(box->Window, GWL_EXSTYLE));
    const LONG style = GetWindowLongA(box->Window, GWL_STYLE);
    EXPECT_EQ(static_cast<LONG>(WS_POPUP | WS_THICKFRAME), style & (WS_POPUP | WS_THICKFRAME | WS_CAPTION));
    EXPECT_EQ(static_cast<LONG>(0x9604004C), style) << "the style it was created with, shown";
    char className[32] = {};
    GetClassNameA(box->Window, className, sizeof className);
    EXPECT_STREQ("MyWindow", className);

    EXPECT_EQ(W, box->Width);
    EXPECT_EQ(H, box->Height);
    ExpectRect(WindowRect(), box->X, box->Y, W, H);
    EXPECT_EQ(0, box->MovePending);
    ASSERT_FALSE(SkinnedWindows.empty());
    EXPECT_EQ(box->Window, SkinnedWindows.back());
    // The show ends with a present of the face without a highlight.
    ASSERT_FALSE(box->presents.empty());
    EXPECT_EQ(NoHighlight, box->presents.back().state);

    // No frame and no caption of the system's.
    EXPECT_EQ(1, SendMessageA(box->Window, WM_NCCALCSIZE, 1, 0));
    EXPECT_EQ(1, SendMessageA(box->Window, WM_NCPAINT, 1, 0));
    EXPECT_EQ(1, SendMessageA(box->Window, WM_NCACTIVATE, 0, 0));
    EXPECT_EQ(1, SendMessageA(box->Window, 0x00AE, 0, 0));
}

TEST_F(MessageBoxTest, EveryBoxIsPlacedAsADefaultBoxCentredOnTheScreenOrItsParent)
{
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    HWND parent = MakeParent(100, 80, 845, 617);
    struct Case {
        bool withParent;
        bool sized;
        int x, y;
    };
    const Case cases[] = {
        {false, false, static_cast<int>(sw * 0.5 - 202.5), static_cast<int>(sh * 0.5 - 87.5)},
        {false, true, static_cast<int>(sw * 0.5 - 202.5), static_cast<int>(sh * 0.5 - 87.5)},
        // 845 x 617 at (100, 80): (422.5 - 202.5 + 100, 308.5 - 87.5 + 80).
        {true, false, 320, 301},
        {true, true, 320, 301},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.withParent ? "parent" : "screen") + (c.sized ? ", 500 x 300" : ", default"));
        const int width = c.sized ? 500 : W, height = c.sized ? 300 : H;
        const Drawing::Optional<HWND> owner =
            c.withParent ? Drawing::Optional<HWND>(parent) : Drawing::Optional<HWND>();
        if (c.sized)
            box->Show("text", "title", {}, {}, 500, 300, owner);
        else
            box->Show("text", "title", {}, {}, {}, {}, owner);
        ASSERT_NE(nullptr, box->Window);
        EXPECT_EQ(c.x, box->X);
        EXPECT_EQ(c.y, box->Y);
        EXPECT_EQ(width, box->Width);
        EXPECT_EQ(height, box->Height);
        ExpectRect(WindowRect(), c.x, c.y, width, height);
        EXPECT_EQ(c.withParent ? parent : nullptr, GetWindow(box->Window, GW_OWNER));
        DestroyWindow(box->Window);
        EXPECT_EQ(nullptr, box->Window);
    }
}

TEST_F(MessageBoxTest, TheSlideEndsRightAlignedWithItsBottomOnTheTaskbarsTopEdge)
{
    APPBARDATA bar = {};
    bar.cbSize = sizeof bar;
    SHAppBarMessage(ABM_GETTASKBARPOS, &bar);
    const std::array<std::int32_t, 4> taskbar = GetTaskbarRect();
    EXPECT_EQ(bar.rc.left, taskbar[0]);
    EXPECT_EQ(bar.rc.top, taskbar[1]);
    EXPECT_EQ(bar.rc.right, taskbar[2]);
    EXPECT_EQ(bar.rc.top, taskbar[3]) << "the top edge once more, not the bottom";

    ShowDefault(1);
    ASSERT_NE(nullptr, box->Window);
    EXPECT_EQ(1, box->slides);
    EXPECT_EQ(0, box->zooms);
    EXPECT_TRUE(IsWindowVisible(box->Window));
    EXPECT_EQ(bar.rc.right - W, box->X);
    EXPECT_EQ(bar.rc.top - H, box->Y);
    ExpectRect(WindowRect(), bar.rc.right - W, bar.rc.top - H, W, H);
}

TEST(MessageBoxFrames, TheZoomGrowsPastTheBoxAndTheCloseShrinksThenGrowsAsTheyFade)
{
    const std::vector<CanvasFrame> zoom = ZoomFrames(W, H);
    const int zoomGrowth[] = {-20, -14, -8, -2, 4, 10, 16, 22, 28, 22, 16, 10, 4};
    const int zoomAlpha[] = {130, 140, 150, 160, 170, 180, 190, 200, 210, 220, 230, 240, 250};
    const double zoomBudget[] = {20, 30, 30, 30, 30, 30, 30, 30, 30, 20, 20, 20, 20};
    ASSERT_EQ(13u, zoom.size());
    double zoomTotal = 0;
    for (std::size_t i = 0; i < zoom.size(); ++i) {
        EXPECT_EQ(W + zoomGrowth[i], zoom[i].width) << i;
        EXPECT_EQ(H + zoomGrowth[i], zoom[i].height) << i;
        EXPECT_EQ(zoomAlpha[i], zoom[i].alpha) << i;
        EXPECT_EQ(zoomBudget[i], zoom[i].budget) << i;
        zoomTotal += zoom[i].budget;
    }
    EXPECT_EQ(340, zoomTotal);

    const std::vector<CanvasFrame> close = CloseFrames(W, H);
    const int closeGrowth[] = {-5, -10, -15, -10, -5, 0, 5, 10, 15, 23, 31, 39, 47};
    const int closeAlpha[] = {245, 235, 225, 195, 165, 135, 105, 75, 45, 35, 25, 15, 5};
    ASSERT_EQ(13u, close.size());
    for (std::size_t i = 0; i < close.size(); ++i) {
        EXPECT_EQ(W + closeGrowth[i], close[i].width) << i;
        EXPECT_EQ(H + closeGrowth[i], close[i].height) << i;
        EXPECT_EQ(closeAlpha[i], close[i].alpha) << i;
        EXPECT_EQ(25, close[i].budget) << i;
    }
}

TEST_F(MessageBoxTest, EachZoomAndCloseFrameIsDrawnAloneInTheMiddleOfItsCanvas)
{
    box->Width = W;
    box->Height = H;
    Drawing::Bitmap face;
    face.Create(W, H);
    box->PaintFace(&face);
    // The canvas of both, 20 pixels round the box. Each frame after a larger one, so that
    // what the larger drew would show round the smaller.
    const SIZE size = {W + 40, H + 40};
    const struct {
        const char* what;
        CanvasFrame frame;
        float at;  // the face's left and top on the canvas
    } cases[] = {
        {"the zoom's largest", ZoomFrames(W, H)[8], 6},
        {"the zoom's last", ZoomFrames(W, H).back(), 18},
        {"the close's last, wider than the canvas", CloseFrames(W, H).back(), -3.5f},
        {"the close's smallest", CloseFrames(W, H)[2], 27.5f},
    };
    const LayeredCanvas canvas(size.cx, size.cy);
    Drawing::Graphics graphics;
    graphics.FromHDC(canvas.Dc());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DrawCanvasFrame(graphics, face, size, c.frame);
        const Picture alone = DrawOnCanvas(face, size.cx, size.cy,
                                           {c.at, c.at, static_cast<float>(c.frame.width),
                                            static_cast<float>(c.frame.height)});
        const Picture drawn = canvas.Pixels();
        ASSERT_EQ(alone.size(), drawn.size());
        int differing = 0;
        for (std::size_t i = 0; i < drawn.size(); ++i) differing += drawn[i] != alone[i];
        EXPECT_EQ(0, differing);
    }
    graphics.Delete();
}

TEST(MessageBoxFrames, AFrameWaitsForWhatIsLeftOfItsBudgetAndForNothingOnceItOverranIt)
{
    // Each frame began 200 ms ago: of a budget of 300 ms, 100 are left; of 150, none. The
    // margins are wide: GetTickCount steps by 16 ms, and a busy machine sleeps longer.
    for (auto wait : {&WaitClamped, &WaitConditional}) {
        SCOPED_TRACE(wait == &WaitClamped ? "clamped" : "conditional");
        auto took = [&](double budget) {
            const DWORD now = GetTickCount();
            wait(now - 200, budget);
            return GetTickCount() - now;
        };
        const DWORD rest = took(300);
        EXPECT_GE(rest, 60u);
        EXPECT_LT(rest, 300u);
        EXPECT_LT(took(150), 90u);
    }
}

TEST(MessageBoxFrames, TheSlideFadesInTwoLevelsAFrameAndATallBoxStaysOpaqueToTheEnd)
{
    const std::vector<SlideFrame> slide = SlideFrames(H);
    ASSERT_EQ(86u, slide.size());
    for (std::size_t i = 0; i < slide.size(); ++i) {
        EXPECT_EQ(static_cast<int>(2 * i), slide[i].offset) << i;
        EXPECT_EQ(static_cast<int>(2 * (i + 1)), slide[i].alpha) << i;
    }

    // 149 frames: 2 a frame would reach 256 at the 128th and wrap round to 0, 2, ... 42.
    const std::vector<SlideFrame> tall = SlideFrames(300);
    ASSERT_EQ(149u, tall.size());
    EXPECT_EQ(254, tall[126].alpha);
    for (std::size_t i = 127; i < tall.size(); ++i) EXPECT_EQ(255, tall[i].alpha) << i;
    EXPECT_EQ(2 * 148, tall.back().offset);
}

// ---- hover and press ----

TEST_F(MessageBoxTest, EnteringAButtonFadesItsHighlightInOnceAndLeavingFadesItOut)
{
    ShowDefault();
    box->presents.clear();
    const int cx = W - 30, cy = 15;  // in the close button

    EXPECT_EQ(HTCLIENT, Send(WM_MOUSEMOVE, cx, cy));
    EXPECT_EQ((std::vector<std::int32_t>{20, 40, 60, 80, 100}), box->Fades());
    for (const RecordingBox::Shown& s : box->presents) {
        EXPECT_EQ(HoverHighlight, s.state);
        EXPECT_EQ(BoxCloseButton, s.button);
    }
    EXPECT_EQ(BoxCloseButton, box->HoveredButton);

    // Further moves within the button, by either message, start no new fade.
    box->presents.clear();
    EXPECT_EQ(HTCLIENT, Send(WM_MOUSEMOVE, cx + 5, cy + 3));
    EXPECT_EQ(HTCLIENT, Send(WM_NCHITTEST, box->X + cx, box->Y + cy));
    EXPECT_TRUE(box->presents.empty());
    // A leave that comes late, with the pointer on the button again, changes nothing.
    SendMessageA(box->Window, WM_MOUSELEAVE, 0, 0);
    EXPECT_TRUE(box->presents.empty());
    EXPECT_EQ(BoxCloseButton, box->HoveredButton);

    // The body answers HTCAPTION, so that dragging it moves the box; leaving fades out.
    EXPECT_EQ(HTCAPTION, Send(WM_MOUSEMOVE, 200, 80));
    EXPECT_EQ((std::vector<std::int32_t>{80, 60, 40, 20, 0}), box->Fades());
    for (const RecordingBox::Shown& s : box->presents) EXPECT_EQ(BoxCloseButton, s.button) << "faded on it";
    EXPECT_EQ(NoBoxButton, box->HoveredButton);
    EXPECT_EQ(HoverHighlight, box->AnimationState);

    box->presents.clear();
    EXPECT_EQ(HTCAPTION, Send(WM_MOUSEMOVE, 210, 90));
    // The hit areas are strict: their borders are outside.
    EXPECT_EQ(HTCAPTION, Send(WM_MOUSEMOVE, W - 55, cy));
    EXPECT_EQ(HTCAPTION, Send(WM_MOUSEMOVE, W - 91, H - 20));
    EXPECT_EQ(HTCAPTION, Send(WM_NCHITTEST, box->X + W - 7, box->Y + cy));
    EXPECT_TRUE(box->presents.empty());

    EXPECT_EQ(HTCLIENT, Send(WM_NCHITTEST, box->X + W - 60, box->Y + H - 20));  // the OK button
    EXPECT_EQ(BoxOkButton, box->HoveredButton);
    EXPECT_EQ(5u, box->presents.size());

    // Straight on to the close button: its highlight fades in, OK's simply goes.
    box->presents.clear();
    EXPECT_EQ(HTCLIENT, Send(WM_MOUSEMOVE, cx, cy));
    EXPECT_EQ((std::vector<std::int32_t>{20, 40, 60, 80, 100}), box->Fades());
    EXPECT_EQ(BoxCloseButton, box->HoveredButton);
}

TEST_F(MessageBoxTest, ScreenPointsLeftOfAndAboveThePrimaryMonitorHitTheButtons)
{
    ShowDefault();
    box->X = -600;
    box->Y = -300;
    box->MovePending = 1;
    box->Present();
    ASSERT_EQ(-600, WindowRect().left);
    ASSERT_EQ(-300, WindowRect().top);
    box->presents.clear();
    EXPECT_EQ(HTCLIENT, Send(WM_NCHITTEST, -600 + W - 30, -300 + 15));
    EXPECT_EQ(BoxCloseButton, box->HoveredButton);
    EXPECT_EQ(HTCAPTION, Send(WM_NCHITTEST, -600 + 200, -300 + 80));
    // Left out, the coordinates of a move and of a press are the screen's too.
    EXPECT_EQ(HTCLIENT, box->OnMouseMove(-600 + W - 50, -300 + H - 20));
    EXPECT_EQ(BoxOkButton, box->HoveredButton);
    EXPECT_EQ(0, box->OnButtonDown(-600 + W - 50, -300 + H - 20));
    EXPECT_EQ(-1, box->OnButtonDown(-600 + 200, -300 + 80));
}

TEST_F(MessageBoxTest, APressAndReleaseOnAButtonRunTheCloseAndDestroyTheWindow)
{
    struct Case {
        const char* name;
        int x, y;
        std::int32_t button;
    };
    const Case cases[] = {{"close", W - 30, 15, BoxCloseButton}, {"OK", W - 50, H - 20, BoxOkButton}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowDefault();
        HWND window = box->Window;
        ASSERT_NE(nullptr, window);
        box->closes = 0;
        Send(WM_MOUSEMOVE, c.x, c.y);
        box->presents.clear();

        EXPECT_EQ(0, Send(WM_LBUTTONDOWN, c.x, c.y, MK_LBUTTON));
        EXPECT_EQ((std::vector<std::int32_t>{20, 40, 60, 80, 100}), box->Fades());
        for (const RecordingBox::Shown& s : box->presents) {
            EXPECT_EQ(PressHighlight, s.state);
            EXPECT_EQ(c.button, s.button);
        }
        EXPECT_EQ(1, box->ButtonPressed);

        const int x = box->X, y = box->Y;
        box->paintedInto.clear();
        Send(WM_LBUTTONUP, c.x, c.y);
        EXPECT_EQ(1, box->closes);
        // The close's last frame stays on its canvas, 20 pixels round the box.
        ExpectRect(WindowRect(), x - 20, y - 20, W + 40, H + 40);
        ExpectFacesPaintedOnce(*box);
        EXPECT_EQ(0, box->ButtonPressed);
        EXPECT_EQ(NoHighlight, box->AnimationState);
        // The close was posted; the window goes when it is dispatched.
        EXPECT_TRUE(TestSupport::PumpUntil([&] { return !IsWindow(window); }, 5000));
        EXPECT_EQ(nullptr, box->Window);
        EXPECT_EQ(nullptr, box->FaceImage.GetHandle());
        // The handle stays on the engine's list.
        ASSERT_FALSE(SkinnedWindows.empty());
        EXPECT_EQ(window, SkinnedWindows.back());
    }
}

TEST_F(MessageBoxTest, TheCloseStartsWhereTheBoxIsNowAndDrawsItWithoutTheHighlight)
{
    ShowDefault();
    Send(WM_MOUSEMOVE, W - 50, H - 20);
    Send(WM_LBUTTONDOWN, W - 50, H - 20, MK_LBUTTON);
    ASSERT_EQ(PressHighlight, box->AnimationState);
    // Dragged since its show: X and Y still tell where it was shown.
    SetWindowPos(box->Window, nullptr, 100, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_NE(100, box->X);
    box->paintedInto.clear();
    box->AnimateClose();
    ExpectRect(WindowRect(), 80, 100, W + 40, H + 40);
    ExpectFacesPaintedOnce(*box);
}

TEST_F(MessageBoxTest, AReleaseWithoutAPressOnAButtonClosesNothing)
{
    ShowDefault();
    HWND window = box->Window;
    Send(WM_MOUSEMOVE, W - 50, H - 20);  // the OK button, hovered
    box->presents.clear();

    // A press outside the buttons is passed on and fades nothing.
    EXPECT_EQ(0, Send(WM_LBUTTONDOWN, 200, 80, MK_LBUTTON));
    EXPECT_TRUE(box->presents.empty());
    EXPECT_EQ(0, box->ButtonPressed);
    Send(WM_LBUTTONUP, W - 50, H - 20);
    EXPECT_EQ(NoHighlight, box->AnimationState);
    Send(WM_LBUTTONUP, W - 50, H - 20);
    EXPECT_EQ(0, box->closes);
    // Nothing was posted either (the pump may bring the real pointer's moves, off the box).
    TestSupport::PumpFor(100);
    EXPECT_EQ(0, box->closes);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(window, box->Window);
}

TEST_F(MessageBoxTest, EachEdgeOfTheTwoHitAreasLiesJustOutsideIt)
{
    ShowDefault();
    struct Point {
        int x, y;
    };
    // Per button: one point inside by each edge, then each edge itself. The close button is
    // (W - 55, 7, 48, 22), the OK button (W - 91, H - 38, 75, 28).
    const struct {
        std::int32_t button;
        Point inside[4], edges[4];
    } buttons[] = {
        {BoxCloseButton,
         {{W - 54, 15}, {W - 8, 15}, {W - 30, 8}, {W - 30, 28}},
         {{W - 55, 15}, {W - 7, 15}, {W - 30, 7}, {W - 30, 29}}},
        {BoxOkButton,
         {{W - 90, H - 20}, {W - 17, H - 20}, {W - 50, H - 37}, {W - 50, H - 11}},
         {{W - 91, H - 20}, {W - 16, H - 20}, {W - 50, H - 38}, {W - 50, H - 10}}},
    };
    for (const auto& b : buttons) {
        for (const Point& p : b.inside) {
            EXPECT_EQ(HTCLIENT, Send(WM_MOUSEMOVE, p.x, p.y)) << p.x << "," << p.y;
            EXPECT_EQ(b.button, box->HoveredButton) << p.x << "," << p.y;
        }
        for (const Point& p : b.edges) {
            EXPECT_EQ(HTCAPTION, Send(WM_MOUSEMOVE, p.x, p.y)) << p.x << "," << p.y;
            EXPECT_EQ(NoBoxButton, box->HoveredButton) << p.x << "," << p.y;
        }
    }
}

TEST_F(MessageBoxTest, AFadeStopsAtTheFrameAfterWhichItsHighlightChangedOrTheBoxClosed)
{
    const struct {
        const char* name;
        std::function<void(RecordingBox&)> interrupt;
    } cases[] = {
        {"a release", [](RecordingBox& b) { SendMessageA(b.Window, WM_LBUTTONUP, 0, MAKELPARAM(200, 80)); }},
        {"a destruction", [](RecordingBox& b) { DestroyWindow(b.Window); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShowDefault();
        box->presents.clear();
        box->afterPresent = [&](std::size_t count) {
            if (count == 2) c.interrupt(*box);
        };
        Send(WM_MOUSEMOVE, W - 30, 15);
        box->afterPresent = nullptr;
        EXPECT_EQ((std::vector<std::int32_t>{20, 40}), box->Fades());
        if (box->Window) DestroyWindow(box->Window);
        // No face was built for a box that had closed.
        EXPECT_EQ(nullptr, box->FaceImage.GetHandle());
    }
}

// A box ended by a destruction in the middle of a hover or a press, or closed through OK:
// the next box starts from its own face, without a highlight, and OK works as in any box.
TEST_F(MessageBoxTest, ANewBoxAfterAnyEndShowsItsOwnFaceWithoutAHighlight)
{
    const int okX = W - 50, okY = H - 20;
    const struct {
        const char* name;
        std::function<void()> end;
    } endings[] = {
        {"destroyed while hovered", [&] {
             Send(WM_MOUSEMOVE, okX, okY);
             DestroyWindow(box->Window);
         }},
        {"destroyed while pressed", [&] {
             Send(WM_MOUSEMOVE, okX, okY);
             Send(WM_LBUTTONDOWN, okX, okY, MK_LBUTTON);
             DestroyWindow(box->Window);
         }},
        {"closed through OK", [&] {
             HWND window = box->Window;
             Send(WM_MOUSEMOVE, okX, okY);
             Send(WM_LBUTTONDOWN, okX, okY, MK_LBUTTON);
             Send(WM_LBUTTONUP, okX, okY);
             TestSupport::PumpUntil([&] { return !IsWindow(window); }, 5000);
         }},
    };
    for (const auto& e : endings) {
        SCOPED_TRACE(e.name);
        ShowDefault();
        // A stale face, as a present after the end would have left it.
        e.end();
        ASSERT_EQ(nullptr, box->Window);
        box->PaintFace();

        box->presents.clear();
        box->closes = 0;
        box->Show("第二个", "第二个标题", {}, {}, 300, 120);
        ASSERT_NE(nullptr, box->Window);
        EXPECT_EQ(300u, box->FaceImage.GetWidth());
        EXPECT_EQ(120u, box->FaceImage.GetHeight());
        for (const RecordingBox::Shown& s : box->presents) EXPECT_EQ(NoHighlight, s.state);
        EXPECT_EQ(NoBoxButton, box->HoveredButton);

        // Entering OK fades it in; a release there without a press closes nothing.
        box->presents.clear();
        Send(WM_MOUSEMOVE, 300 - 50, 120 - 20);
        EXPECT_EQ((std::vector<std::int32_t>{20, 40, 60, 80, 100}), box->Fades());
        Send(WM_LBUTTONUP, 300 - 50, 120 - 20);
        EXPECT_EQ(0, box->closes);
        DestroyWindow(box->Window);
    }
}

TEST_F(MessageBoxTest, DeletingAnOpenBoxTakesItsWindowAlong)
{
    const struct {
        const char* name;
        bool engines;
    } cases[] = {{"a box of its own", false}, {"the engine's, at the end of the run", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlainTheme::Create();
        std::unique_ptr<SkinMessageBox> own(c.engines ? nullptr : new SkinMessageBox);
        SkinMessageBox& shown = c.engines ? *EngineMessageBox : *own;
        shown.Show("正文", "标题");
        const HWND window = shown.Window;
        ASSERT_TRUE(IsWindow(window));
        if (c.engines)
            DestroyGlobals();
        else
            own.reset();
        const bool gone = !IsWindow(window);
        // A window left behind would call freed code: it gets a plain procedure to go with.
        if (!gone) SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG>(DefWindowProcA));
        EXPECT_TRUE(gone);
        EXPECT_EQ(0, SendMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(W - 30, 15)));
        if (!gone) DestroyWindow(window);
    }
}

TEST_F(MessageBoxTest, TheWindowIsShownOnceWithTheFirstFrameOfTheShowOnIt)
{
    APPBARDATA bar = {};
    bar.cbSize = sizeof bar;
    SHAppBarMessage(ABM_GETTASKBARPOS, &bar);
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    const int x = static_cast<int>(sw * 0.5 - 202.5), y = static_cast<int>(sh * 0.5 - 87.5);
    const struct {
        std::int32_t style;
        RECT canvas;
    } cases[] = {
        {0, {x - 20, y - 20, x + W + 20, y + H + 20}},
        {1, {bar.rc.right - W, bar.rc.top - 2 * H, bar.rc.right, bar.rc.top}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        box->shownAt.clear();
        box->paintedInto.clear();
        ShowDefault(c.style);
        ASSERT_EQ(1u, box->shownAt.size());
        ExpectRect(box->shownAt[0], c.canvas.left, c.canvas.top, c.canvas.right - c.canvas.left,
                   c.canvas.bottom - c.canvas.top);
        ExpectFacesPaintedOnce(*box);
        DestroyWindow(box->Window);
    }
}

TEST_F(MessageBoxTest, ASizeGivenToTheWindowIsTheSizeItsPresentsKeep)
{
    ShowDefault();
    SetWindowPos(box->Window, nullptr, 0, 0, 320, 140, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(320, box->Width);
    EXPECT_EQ(140, box->Height);
    box->Present();
    ExpectRect(WindowRect(), box->X, box->Y, 320, 140);
}

TEST_F(MessageBoxTest, APresentPutsTheFaceOnTheScreenAtFullStrength)
{
    ShowDefault();
    box->Present();
    // Where the face is opaque, the screen shows its very colour; a weaker present shows it
    // darker there, even without a compositor.
    HDC screen = GetDC(nullptr);
    for (const POINT& p : {POINT{200, 160}, POINT{250, 110}}) {
        const Gdiplus::ARGB face = box->FaceImage.GetPixel(p.x, p.y);
        ASSERT_EQ(0xFFu, face >> 24);
        const COLORREF shown = GetPixel(screen, box->X + p.x, box->Y + p.y);
        EXPECT_EQ(RGB((face >> 16) & 0xFF, (face >> 8) & 0xFF, face & 0xFF), shown) << p.x << "," << p.y;
    }
    ReleaseDC(nullptr, screen);
}

// ---- showing again, recomposing, content ----

TEST_F(MessageBoxTest, AShowWhileOpenChangesNothingAndAShowAfterACloseMakesANewWindow)
{
    ShowDefault();
    HWND first = box->Window;
    const int x = box->X, y = box->Y;
    box->presents.clear();
    box->Show("another text", "another title", MessageIconStop, 1, 500, 300);
    EXPECT_EQ(first, box->Window);
    EXPECT_EQ("消息正文", box->Text);
    EXPECT_EQ(MessageIconInformation, box->IconCode);
    EXPECT_EQ(x, box->X);
    EXPECT_EQ(W, box->Width);
    EXPECT_EQ(1, box->zooms);
    EXPECT_EQ(0, box->slides);
    EXPECT_TRUE(box->presents.empty());
    char title[64] = {};
    GetWindowTextA(first, title, sizeof title);
    EXPECT_STREQ("标题", title);
    ExpectRect(WindowRect(), x, y, W, H);

    DestroyWindow(first);
    EXPECT_EQ(nullptr, box->Window);
    EXPECT_EQ(nullptr, box->FaceImage.GetHandle());

    box->Show("second", "second title", {}, 1);
    ASSERT_NE(nullptr, box->Window);
    EXPECT_TRUE(IsWindow(box->Window));
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(static_cast<LONG>(GetByteArrayAddress(box->WindowProcThunk)), GetWindowLongA(box->Window, GWL_WNDPROC))
        << "the new window is subclassed";
    EXPECT_EQ("second", box->Text);
    EXPECT_EQ(1, box->slides);
    ASSERT_EQ(2u, SkinnedWindows.size());
    EXPECT_EQ(first, SkinnedWindows[0]);
    EXPECT_EQ(box->Window, SkinnedWindows[1]);
}

TEST_F(MessageBoxTest, ARecomposePresentsTheCachedFaceUntilNewContentRebuildsIt)
{
    ShowDefault();
    Drawing::Bitmap& face = box->FaceImage;
    ASSERT_NE(nullptr, face.GetHandle());
    const Gdiplus::ARGB footer = face.GetPixel(200, 160);
    const Gdiplus::ARGB body = face.GetPixel(200, 60);

    SkinBaseColour = 0x000000C0;
    box->presents.clear();
    SendMessageA(box->Window, SkinMsgRecompose, 0, 0);
    EXPECT_EQ(1u, box->presents.size());
    EXPECT_EQ(footer, face.GetPixel(200, 160)) << "the colours the face was built with";

    box->presents.clear();
    box->SetContent(Drawing::Text("新标题"), Drawing::Text("新的正文"));
    EXPECT_EQ(1u, box->presents.size());
    char title[64] = {};
    GetWindowTextA(box->Window, title, sizeof title);
    EXPECT_STREQ("新标题", title);
    EXPECT_EQ("新的正文", box->Text);
    ASSERT_NE(nullptr, face.GetHandle());
    EXPECT_NE(footer, face.GetPixel(200, 160)) << "rebuilt in the new colour";
    EXPECT_EQ(body, face.GetPixel(200, 60));

    // Without arguments only the face is rebuilt.
    SetWindowTextA(box->Window, "窗口标题");
    box->SetContent();
    GetWindowTextA(box->Window, title, sizeof title);
    EXPECT_STREQ("窗口标题", title);
    EXPECT_EQ("新的正文", box->Text);
}

TEST_F(MessageBoxTest, TheEnginesBoxIsMadeWithTheGlobalsAndStartsWithoutAHighlight)
{
    ASSERT_TRUE(EngineMessageBox);
    const SkinMessageBox& engine = *EngineMessageBox;
    EXPECT_EQ(nullptr, engine.Window);
    EXPECT_EQ(100, engine.FadePercent);
    EXPECT_EQ(NoHighlight, engine.AnimationState);
    EXPECT_EQ(NoBoxButton, engine.HoveredButton);
    EXPECT_EQ(nullptr, engine.FaceImage.GetHandle());
    EXPECT_FALSE(engine.WindowProcThunk.Empty());
}

// ---- the Windows version ----

namespace {

const char* const VersionReportVariable = "MESSAGE_BOX_VERSION_REPORT";

// A copy of this program under another name, which Wine gives the Windows version set for
// that name; the key goes with the object.
class VersionedCopy {
public:
    VersionedCopy(const std::string& version) : name_("message_box_" + version + ".exe")
    {
        char folder[MAX_PATH];
        GetTempPathA(MAX_PATH, folder);
        path_ = std::string(folder) + name_;
        char self[MAX_PATH];
        GetModuleFileNameA(nullptr, self, MAX_PATH);
        CopyFileA(self, path_.c_str(), FALSE);
        key_ = "Software\\Wine\\AppDefaults\\" + name_;
        RegSetKeyValueA(HKEY_CURRENT_USER, key_.c_str(), "Version", REG_SZ, version.c_str(),
                        static_cast<DWORD>(version.size() + 1));
    }
    ~VersionedCopy()
    {
        RegDeleteKeyA(HKEY_CURRENT_USER, key_.c_str());
        DeleteFileA(path_.c_str());
    }
    const std::string& Path() const { return path_; }

private:
    std::string name_;
    std::string path_;
    std::string key_;
};

} // namespace

// Run in a child process: shows a box and reports the version code, whether the show found
// the blur available, and whether the compositor's library was loaded before and after.
TEST_F(MessageBoxTest, ReportsTheVersionAndTheBlur)
{
    const char* report = std::getenv(VersionReportVariable);
    if (!report) GTEST_SKIP() << "runs only as the child of TheVersionCodeIsNineOnWindowsSevenOnly";
    const bool before = GetModuleHandleA("dwmapi.dll") != nullptr;
    ShowDefault();
    const bool after = GetModuleHandleA("dwmapi.dll") != nullptr;
    std::ofstream(report) << GetWindowsVersionCode() << ' ' << box->BlurAvailable << ' ' << before << ' ' << after;
}

TEST(MessageBoxVersion, TheVersionCodeIsNineOnWindowsSevenOnlyAndOnlyThereIsTheBlurBound)
{
    if (!TestSupport::RunningUnderWine()) GTEST_SKIP() << "sets the version through Wine's per-program settings";
    struct Case {
        const char* version;
        const char* expected;  // code, blur available, library before, library after
    };
    // Each version a program can be given: 5.1, 5.2, 6.0 and 6.1 have codes of their own,
    // 6.2 and 10.0 none.
    const Case cases[] = {{"winxp", "6 0 0 0"}, {"win2003", "7 0 0 0"}, {"vista", "8 0 0 0"},
                          {"win7", "9 1 0 1"},  {"win8", "0 0 0 0"},    {"win10", "0 0 0 0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        char folder[MAX_PATH];
        GetTempPathA(MAX_PATH, folder);
        const std::string report = std::string(folder) + "message-box-version-" + c.version + ".txt";
        DeleteFileA(report.c_str());
        const VersionedCopy copy(c.version);
        TestSupport::ChildProcess child;
        ASSERT_TRUE(child.Start(copy.Path(), "--gtest_filter=MessageBoxTest.ReportsTheVersionAndTheBlur",
                                {{VersionReportVariable, report}}));
        EXPECT_EQ(0u, child.WaitForExit(30000));
        std::ifstream in(report);
        std::string line;
        std::getline(in, line);
        EXPECT_EQ(c.expected, line);
        in.close();
        DeleteFileA(report.c_str());
    }
}

// ---- on the X screen, read from outside ----

namespace {

using TestSupport::ScreenPixel;
using TestSupport::UiThread;
using TestSupport::XScreen;

// Polls, with no message function of this thread on the way, until done or the time is up.
template <class Done>
bool WithinMs(int ms, Done done)
{
    for (const DWORD start = GetTickCount(); GetTickCount() - start < static_cast<DWORD>(ms); Sleep(8))
        if (done()) return true;
    return done();
}

} // namespace

TEST(MessageBoxOnTheScreen, AQuickExitOffALitButtonLeavesItAtRestWithinASecond)
{
    // The box on a UI thread of its own that waits for messages as a program's does; the
    // pointer moved as a hand moves it, the screen read from outside.
    XScreen screen;
    ASSERT_SCREEN(screen);
    PlainTheme::Create();
    RegisterMyWindowClass();
    UiThread ui;
    std::unique_ptr<SkinMessageBox> box;
    ui.Run([&] {
        box.reset(new SkinMessageBox);
        box->Show("消息正文", "标题", MessageIconInformation);
    });
    ASSERT_TRUE(box->Window);
    const int left = box->X, top = box->Y;

    // Where the face at rest is opaque, the screen shows it unblended: only those pixels are
    // compared.
    Drawing::Bitmap face;
    face.Create(W, H);
    ui.Run([&] { box->PaintFace(&face); });
    const struct {
        const char* name;
        RECT area;       // the button, relative to the box
        POINT on;        // a spot on it
    } buttons[] = {
        {"close", {W - 55, 7, W - 7, 29}, {W - 30, 17}},
        {"OK", {W - 91, H - 38, W - 16, H - 10}, {W - 50, H - 24}},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        const int bw = b.area.right - b.area.left, bh = b.area.bottom - b.area.top;
        std::vector<std::size_t> opaque;
        for (int y = 0; y < bh; ++y)
            for (int x = 0; x < bw; ++x)
                if (face.GetPixel(b.area.left + x, b.area.top + y) >> 24 == 255) opaque.push_back(y * bw + x);
        ASSERT_GT(opaque.size(), static_cast<std::size_t>(bw * bh / 2));
        auto grab = [&] { return screen.Grab(left + b.area.left, top + b.area.top, bw, bh); };
        auto differing = [&](const std::vector<ScreenPixel>& a, const std::vector<ScreenPixel>& c) {
            int count = 0;
            for (std::size_t i : opaque) count += a[i] != c[i];
            return count;
        };
        // At rest, the screen shows the face's own colours there.
        std::vector<ScreenPixel> rest(bw * bh);
        for (int y = 0; y < bh; ++y)
            for (int x = 0; x < bw; ++x) rest[y * bw + x] = face.GetPixel(b.area.left + x, b.area.top + y) & 0xFFFFFF;
        ASSERT_TRUE(WithinMs(2000, [&] { return differing(rest, grab()) == 0; })) << differing(rest, grab());

        // Onto the button from outside: one jump, then a nudge for Wine to take it up.
        screen.MovePointer(5, 5);
        Sleep(50);
        screen.MovePointer(left + b.on.x, top + b.on.y);
        Sleep(30);
        screen.MovePointer(left + b.on.x + 1, top + b.on.y);
        ASSERT_TRUE(WithinMs(2000, [&] { return differing(rest, grab()) > 20; })) << "the hover is seen";
        Sleep(300);  // the fade-in is over

        // Straight out of the box in one jump: no move reaches it any more.
        screen.MovePointer(5, 5);
        const DWORD out = GetTickCount();
        const bool atRest = WithinMs(3000, [&] { return differing(rest, grab()) == 0; });
        const DWORD took = GetTickCount() - out;
        EXPECT_TRUE(atRest && took < 1000) << "at rest after " << took << " ms";
    }
    ui.Run([&] { box.reset(); });
    DestroyGlobals();
}

TEST(MessageBoxOnTheScreen, TheCloseLeavesItsLastFaintestFrameOnTheScreenUntilTheWindowGoes)
{
    XScreen screen;
    ASSERT_SCREEN(screen);
    screen.MovePointer(5, 5);
    PlainTheme::Create();
    RegisterMyWindowClass();
    UiThread ui;
    std::unique_ptr<SkinMessageBox> box;
    // The last frame: the face W + 47 by H + 47 in the middle of the canvas that reaches 20
    // pixels round the box, put on the window at the constant alpha 5.
    constexpr int CW = W + 40, CH = H + 40;
    constexpr int LastAlpha = 5;
    Picture last;
    ui.Run([&] {
        box.reset(new SkinMessageBox);
        box->Show("消息正文", "标题", MessageIconInformation);
        Drawing::Bitmap face;
        face.Create(W, H);
        box->PaintFace(&face);
        last = DrawOnCanvas(face, CW, CH, {-3.5f, -3.5f, W + 47.0f, H + 47.0f});
        box->AnimateClose();
    });
    ASSERT_TRUE(box->Window);
    const int left = box->X - 20, top = box->Y - 20;
    // With no compositor nothing is blended: where the frame is opaque, the screen shows its
    // colours scaled by the constant alpha, all but black (rows bottom-up in the picture).
    int opaque = 0;
    for (std::uint32_t p : last) opaque += p >> 24 == 255;
    ASSERT_GT(opaque, CW * CH / 2);
    auto differing = [&] {
        const std::vector<ScreenPixel> seen = screen.Grab(left, top, CW, CH);
        int count = 0;
        for (int y = 0; y < CH; ++y)
            for (int x = 0; x < CW; ++x) {
                const std::uint32_t p = last[(CH - 1 - y) * CW + x];
                if (p >> 24 != 255) continue;
                for (int shift : {0, 8, 16}) {
                    const int expected = (static_cast<int>(p >> shift & 0xFF) * LastAlpha + 127) / 255;
                    if (std::abs(static_cast<int>(seen[y * CW + x] >> shift & 0xFF) - expected) > 1) {
                        ++count;
                        break;
                    }
                }
            }
        return count;
    };
    EXPECT_TRUE(WithinMs(2000, [&] { return differing() == 0; })) << differing() << " of " << opaque;
    ui.Run([&] { box.reset(); });
    DestroyGlobals();
}

TEST(LayeredCanvasOnTheScreen, AnUpdatePutsTheCanvasOnTheWindowAtItsPositionAndCutsOutWhatIsTransparent)
{
    XScreen screen;
    ASSERT_SCREEN(screen);
    UiThread ui;
    HWND window = nullptr;
    // Left of column 40 opaque red, right of it transparent; not square, off the diagonal.
    constexpr int CW = 60, CH = 34;
    ui.Run([&] {
        window = CreateWindowExA(WS_EX_LAYERED | WS_EX_TOPMOST, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
        const LayeredCanvas canvas(CW, CH);
        Picture red(CW * CH, 0);
        for (int y = 0; y < CH; ++y)
            for (int x = 0; x < 40; ++x) red[y * CW + x] = 0xFFC81E28;
        canvas.Place(red, 0);
        canvas.Update(window, {310, 170}, 255);
        ShowWindow(window, SW_SHOWNOACTIVATE);
        canvas.Update(window, {310, 170}, 255);
    });
    ASSERT_TRUE(window);
    RECT r = {};
    GetWindowRect(window, &r);
    ExpectRect(r, 310, 170, CW, CH);
    EXPECT_TRUE(WithinMs(2000, [&] { return screen.Pixel(310 + 39, 170 + CH - 1) == 0xC81E28; }));
    EXPECT_EQ(0xC81E28u, screen.Pixel(310, 170));
    EXPECT_NE(0xC81E28u, screen.Pixel(310 + 40, 170 + 10)) << "transparent: cut out";
    EXPECT_NE(0xC81E28u, screen.Pixel(309, 170 + 10));
    EXPECT_NE(0xC81E28u, screen.Pixel(310 + 10, 170 + CH));
    ui.Run([&] { DestroyWindow(window); });
}
