// The window skin's attach, release and window procedure; the caption buttons are in
// CaptionButtons.cpp, the picture in SkinFrame.cpp.
#include "skin/window/WindowSkin.h"

#include "skin/core/Background.h"
#include "skin/core/Painting.h"
#include "skin/core/Theme.h"
#include "skin/platform/WindowMessages.h"

namespace Skin {

using namespace Drawing;

namespace {

// The frame styles; a resizable window has a sizing border and a maximise box besides.
constexpr LONG FixedFrameStyle =
    WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr LONG ResizableFrameStyle = FixedFrameStyle | WS_THICKFRAME | WS_MAXIMIZEBOX;

constexpr int RegionCorner = 6;

} // namespace

WindowSkin::WindowSkin()
{
    windowProcThunk_ = BuildMethodThunk(this, CodeAddress(&WindowProcEntry), 4);
    timerThunk_ = BuildMethodThunk(this, CodeAddress(&TimerEntry), 5);
    childEnumThunk_ = BuildMethodThunk(this, CodeAddress(&ChildEntry), 2);
}

WindowSkin::~WindowSkin()
{
    Detach();
}

LRESULT CALLBACK WindowSkin::WindowProcEntry(WindowSkin* const* self, HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam)
{
    return (*self)->WindowProc(window, message, wParam, lParam);
}

void CALLBACK WindowSkin::TimerEntry(WindowSkin* const* self, UINT timerId, UINT message, DWORD_PTR user,
                                     DWORD_PTR word1, DWORD_PTR word2)
{
    (*self)->OnAnimationTick(timerId, message, user, word1, word2);
}

// Nothing is done for a child window: the enumeration goes on to the next.
BOOL CALLBACK WindowSkin::ChildEntry(WindowSkin* const*, HWND, LPARAM)
{
    return TRUE;
}

Text WindowSkin::Attach(HWND window, Optional<ByteArray> icon, Optional<bool> resizable,
                        Optional<bool> animateButtons, Optional<bool> maximiseButton, Optional<bool> minimiseButton)
{
    if (window_) return "窗口已经创建,不能重复创建";
    if (!IsWindow(window)) return "无效窗口句柄";
    if (icon.Given() && icon.Or({}).empty()) return "请传递一个有效的图标文件";

    {
        auto shared = tick_.Lock();
        window_ = shared->window = window;
        iconBytes_ = icon.Or({});
        resizable_ = resizable.Or(true);
        animateButtons_ = animateButtons.Or(true);
        shared->maxButton = maximiseButton.Or(true);
        shared->minButton = minimiseButton.Or(true);
    }
    BuildTitleBar();

    const LONG old = SetWindowLongA(window, GWL_WNDPROC, ToCallbackAddress(GetByteArrayAddress(windowProcThunk_)));
    if (!old) return "无法子类化指定创建句柄";
    oldWindowProc_ = reinterpret_cast<WNDPROC>(old);
    ApplyFrameStyle();
    // The frame change runs the window's own procedure, which may have let the window go.
    if (!IsAttachedTo(window)) return "无效窗口句柄";
    EnumerateChildren();
    SkinnedWindows.push_back(window);
    if (animateButtons_) StartAnimationTimer();
    SendMessageA(window, WM_SETFOCUS, 0, 0);
    return "";
}

void WindowSkin::Detach()
{
    // Waits for a tick that is running, and no tick starts afterwards; only then is anything a
    // tick reads taken away. The id is forgotten, so that a second Detach (the destructor's)
    // cannot kill a later timer that was given the same id.
    timeKillEvent(timerId_);
    timerId_ = 0;
    // A skin attached again, to this window or another, starts with its buttons at rest: no
    // press or fade of this window carries over.
    tick_.Lock()->SettleButtons();

    // The old style, but the window's visibility as it is now: a window being destroyed is
    // already hidden, and one skinned after its show must not be shown again.
    const LONG visible = GetWindowLongA(window_, GWL_STYLE) & WS_VISIBLE;
    SetWindowLongA(window_, GWL_STYLE, (oldStyle_ & ~WS_VISIBLE) | visible);
    SetWindowLongA(window_, GWL_EXSTYLE, oldExStyle_);
    SetWindowLongA(window_, GWL_WNDPROC, reinterpret_cast<LONG>(oldWindowProc_));

    // The back buffer's graphics goes before the buffer it draws on.
    DropBackBufferGraphics();
    backBuffer_.Dispose();
    titleBarImage_.Dispose();
    auto shared = tick_.Lock();
    window_ = shared->window = nullptr;
}

void WindowSkin::ApplyFrameStyle()
{
    relayout_ = true;
    oldStyle_ = GetWindowLongA(window_, GWL_STYLE);
    oldExStyle_ = GetWindowLongA(window_, GWL_EXSTYLE);
    // The frame's bits, but the window's own visibility: WS_VISIBLE written to a hidden window
    // marks it visible without showing it, and the show that follows would then neither paint
    // nor activate it.
    const LONG frame = resizable_ ? ResizableFrameStyle : FixedFrameStyle;
    SetWindowLongA(window_, GWL_STYLE, (frame & ~WS_VISIBLE) | (oldStyle_ & WS_VISIBLE));
    SetWindowLongA(window_, GWL_EXSTYLE, 0);

    RECT r;
    GetWindowRect(window_, &r);
    // One pixel wider first, so that the frame change and a WM_SIZE take effect; nothing is
    // painted meanwhile. Then back to the old size, painted.
    MoveWindow(window_, r.left, r.top, r.right - r.left + 1, r.bottom - r.top, FALSE);
    // A window that the system has clamped to the screen (an 845 x 617 one on an 800 x 600
    // screen comes out 812 x 612) keeps its size through both moves, and so its old frame: the
    // frame change is made to take effect by itself.
    SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    // Without a size change the system sends no WM_SIZE for the client area the frame change
    // gave the window: the skin is told it here.
    RECT client;
    GetClientRect(window_, &client);
    if (client.right != clientWidth_ || client.bottom != clientHeight_)
        SendMessageA(window_, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    relayout_ = false;
    MoveWindow(window_, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    // A window already on the screen keeps the system's caption there otherwise: under Wine
    // neither move invalidates anything. Frame and client are repainted now; a hidden window
    // has nothing to repaint until it is shown.
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    EnumerateChildren();
}

void WindowSkin::ApplyRoundRegion()
{
    if (!window_) return;
    HRGN region = CreateRoundRectRgn(0, 0, clientWidth_ + 1, clientHeight_ + 1, RegionCorner, RegionCorner);
    // The system owns the region from here on.
    SetWindowRgn(window_, region, TRUE);
}

void WindowSkin::EnumerateChildren()
{
    EnumChildWindows(window_, reinterpret_cast<WNDENUMPROC>(GetByteArrayAddress(childEnumThunk_)), 0);
}

void WindowSkin::SetTitle(const Text& title)
{
    SetWindowTextA(window_, title.c_str());
}

void WindowSkin::Refresh()
{
    SendMessageA(window_, SkinMsgRecompose, 0, 0);
}

LRESULT WindowSkin::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto [x, y] = PointOf(lParam);
    LRESULT answer = 0;
    if (AnswerFramelessMessage(message, wParam, answer)) return answer;
    switch (message) {
    case WM_PAINT:
        Paint(false);
        return 1;
    case WM_ERASEBKGND:
        // The skin's picture instead of the class brush: what is erased reaches the screen
        // before the first paint does, at every show.
        if (!relayout_) PaintRect(reinterpret_cast<HDC>(wParam), MakeRect(0, 0, clientWidth_, clientHeight_));
        return 1;
    case WM_SIZE: {
        {
            auto shared = tick_.Lock();
            clientWidth_ = x;
            clientHeight_ = y;
            // A minimised window has no button under the pointer, and no leave may follow to
            // let the one clicked go: restored, it shows its buttons at rest.
            if (wParam == SIZE_MINIMIZED) shared->SettleButtons();
        }
        ComposeBackBuffer();
        // The paint callback may have let the window go.
        if (!IsAttachedTo(window)) break;
        ApplyRoundRegion();
        // All of it is painted again, whatever the class's redraw styles: otherwise the system
        // keeps the old picture where it lies and paints only what the size change uncovered,
        // and the old caption buttons and right edge stay on the screen.
        InvalidateRect(window, nullptr, FALSE);
        break;
    }
    case WM_SETTEXT:
        // The text is set first, so that the rebuilt title bar shows it. Both the old procedure
        // and the title bar's message box run messages, and the window may be gone after each.
        CallWindowProcA(oldWindowProc_, window, message, wParam, lParam);
        if (IsAttachedTo(window)) BuildTitleBar();
        if (IsAttachedTo(window)) Paint(true);
        return 1;
    case SkinMsgRecompose:
        DropBackBufferGraphics();
        ComposeBackBuffer();
        if (IsAttachedTo(window)) Paint(true);
        return 1;
    case SkinMsgRebuildTitle:
        BuildTitleBar();
        return 1;
    case WM_MOUSEMOVE: {
        TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, window, 0};
        TrackMouseEvent(&track);
        return HitTest(x, y, true);
    }
    case WM_NCHITTEST:
        return HitTest(x, y, false);
    case WM_DISPLAYCHANGE:
        RebuildBackgroundForScreen();
        DropBackBufferGraphics();
        break;
    case WM_DESTROY:
        Detach();
        break;
    case WM_LBUTTONDOWN:
        if (HitCaptionButton(x, y) == 0) {
            tick_.Lock()->pressed = true;
            return 0;
        }
        break;
    case WM_LBUTTONUP: {
        std::int32_t pressed = NoButton;
        {
            auto shared = tick_.Lock();
            if (shared->pressed) pressed = shared->hovered;
            shared->pressed = false;
        }
        if (pressed == CloseButton)
            PostMessageA(window, WM_CLOSE, 0, 0);
        else if (pressed == MaximiseButton)
            ShowWindowAsync(window, IsZoomed(window) ? SW_SHOWNORMAL : SW_SHOWMAXIMIZED);
        else if (pressed == MinimiseButton)
            ShowWindowAsync(window, SW_SHOWMINIMIZED);
        break;
    }
    case WM_MOUSELEAVE: {
        tick_.Lock()->LetHoveredButtonGo();
        return 1;
    }
    case WM_EXITMENULOOP: {
        // While the system menu is tracked (Alt+Space), the system draws its caption icon
        // straight onto the window through a window DC, with no message on the way that could
        // keep it from doing so. Once the menu is gone, the skin's picture is put back.
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        break;
    }
    }
    return CallWindowProcA(oldWindowProc_, window, message, wParam, lParam);
}

std::int32_t WindowSkin::ButtonFade(std::int32_t button) const
{
    return tick_.Lock()->Fade(button);
}

std::int32_t WindowSkin::HoveredButton() const
{
    return tick_.Lock()->hovered;
}

bool WindowSkin::ButtonPressed() const
{
    return tick_.Lock()->pressed;
}

} // namespace Skin
