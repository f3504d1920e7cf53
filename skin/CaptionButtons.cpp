// The caption buttons: hit testing and the fade on the multimedia-timer thread.
#include "skin/WindowSkin.h"

#include "skin/FrameLayout.h"
#include "skin/Painting.h"

#include <mmsystem.h>

namespace Skin {

using namespace Drawing;
using namespace FrameLayout;

namespace {

constexpr UINT TickPeriod = 40;  // ms
constexpr DWORD LockWaitMs = 4;  // the longest a tick waits for the UI thread
// A fade's first value (positive in, negative out) and its step a tick: see buttonFades_.
constexpr std::int32_t FadeStart = 100;
constexpr std::int32_t FadeStep = 20;

} // namespace

void WindowSkin::DrawCaptionButton(Graphics& graphics, Point& point, std::int32_t identifier, std::int32_t state,
                                   Optional<std::int32_t> alphaPercent)
{
    DrawCaptionButtonFrame(window_, graphics, point, identifier, state, alphaPercent);
}

void WindowSkin::LetHoveredButtonGo()
{
    if (hoveredButton_ == NoButton) return;
    StartFade(hoveredButton_, -FadeStart);
    hoveredButton_ = NoButton;
    buttonPressed_ = false;
}

void WindowSkin::SettleButtons()
{
    for (std::int32_t& fade : buttonFades_) fade = 0;
    hoveredButton_ = NoButton;
    buttonPressed_ = false;
}

std::int32_t WindowSkin::HitTest(std::int32_t x, std::int32_t y, Optional<bool> clientCoordinates)
{
    if (!clientCoordinates.Or(false)) {
        // The client area covers the whole window.
        RECT r;
        GetWindowRect(window_, &r);
        x -= r.left;
        y -= r.top;
    }
    ScopedLock lock(lock_);
    const std::int32_t w = clientWidth_, h = clientHeight_;
    std::int32_t entered = NoButton;
    if (IsPointInRect(ButtonRect(CloseButton, w), x, y))
        entered = CloseButton;
    else if (maxButton_ && IsPointInRect(ButtonRect(MaximiseButton, w), x, y))
        entered = MaximiseButton;
    else if (minButton_ && IsPointInRect(ButtonRect(MinimiseButton, w), x, y))
        entered = MinimiseButton;
    if (entered != NoButton) {
        if (hoveredButton_ != entered) {
            if (hoveredButton_ != NoButton) StartFade(hoveredButton_, -FadeStart);
            StartFade(entered, FadeStart);
            hoveredButton_ = entered;
        }
        return HTCLIENT;
    }
    LetHoveredButtonGo();
    if (!resizable_) return HTCAPTION;

    struct Area {
        Rect rect;
        std::int32_t code;
    };
    const Area areas[] = {
        {{0, 0, Border, Border}, HTTOPLEFT},
        {{w - Border, 0, Border, Border}, HTTOPRIGHT},
        {{0, h - Border, Border, Border}, HTBOTTOMLEFT},
        {{w - Border, h - Border, Border, Border}, HTBOTTOMRIGHT},
        {{0, Border, Border, h - 2 * Border}, HTLEFT},
        {{w - Border, Border, Border, h - 2 * Border}, HTRIGHT},
        {{Border, 0, w - 2 * Border, Border}, HTTOP},
        {{Border, h - Border, w - 2 * Border, Border}, HTBOTTOM},
        {{w - GripSize - GripInset, h - GripSize - GripInset, GripSize, GripSize}, HTBOTTOMRIGHT},
    };
    for (const Area& area : areas)
        if (IsPointInRect(area.rect, x, y)) return area.code;
    return HTCAPTION;
}

std::int32_t WindowSkin::HitCaptionButton(std::int32_t x, std::int32_t y)
{
    ScopedLock lock(lock_);
    for (std::int32_t button : {CloseButton, MaximiseButton, MinimiseButton}) {
        if (!IsPointInRect(ButtonRect(button, clientWidth_), x, y)) continue;
        // The hovered button fades in again, pressed now. With none hovered there is no fade
        // to restart.
        if (hoveredButton_ != NoButton) StartFade(hoveredButton_, FadeStart);
        return 0;
    }
    return -1;
}

void WindowSkin::StartAnimationTimer()
{
    // The strip is the tick's own: made before the first tick can run.
    buttonStrip_.Dispose();
    buttonStrip_.Create(StripWidth, StripHeight);
    // Killed synchronously by Detach: the kill waits for a running tick.
    timerId_ = timeSetEvent(TickPeriod, 0, reinterpret_cast<LPTIMECALLBACK>(GetByteArrayAddress(timerThunk_)), 0,
                            TIME_PERIODIC | TIME_KILL_SYNCHRONOUS);
}

void WindowSkin::KeepRestingSlice()
{
    if (!restingSlice_.GetHandle()) restingSlice_.Create(StripWidth, StripHeight);
    restingSliceX_ = clientWidth_ - StripWidth;
    Graphics slice;
    slice.FromImage(restingSlice_);
    // Copied, not blended: where the window is narrower than the strip, nothing of an earlier
    // slice stays behind.
    slice.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
    slice.DrawImagePointRect(backBuffer_, 0, 0, static_cast<float>(restingSliceX_), 0, StripWidth, StripHeight,
                             Gdiplus::UnitPixel);
    slice.Delete();
}

void WindowSkin::OnAnimationTick(UINT, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR)
{
    // On the timer thread.
    ++ticksStarted_;
    struct Finished {
        std::atomic<int>& count;
        ~Finished() { ++count; }
    } finished{ticksFinished_};

    // What this tick draws, settled under the lock; the drawing itself is done without it.
    bool running[3] = {false, false, false};  // by button
    std::int32_t alphas[3] = {0, 0, 0};
    bool pressed = false, lone = false;
    HWND window = nullptr;
    std::int32_t stripX = 0;
    Graphics strip;
    {
        // The UI thread holds the lock for microseconds: a tick that cannot have it within a few
        // milliseconds gives this tick up rather than hold the timer thread.
        ScopedLock lock(lock_, LockWaitMs);
        if (!lock.Held()) return;
        if (buttonFades_[0] == 0 && buttonFades_[1] == 0 && buttonFades_[2] == 0) return;
        for (std::int32_t button : {CloseButton, MaximiseButton, MinimiseButton}) {
            std::int32_t& fade = Fade(button);
            if (fade == 0) continue;
            running[button - 1] = true;
            if (fade > 0) {
                fade = fade - FadeStep < 0 ? 0 : fade - FadeStep;
                alphas[button - 1] = FadeStart - fade;
            } else {
                fade = fade + FadeStep > 0 ? 0 : fade + FadeStep;
                alphas[button - 1] = -fade;
            }
        }
        pressed = buttonPressed_;
        lone = !maxButton_ && !minButton_;
        window = window_;
        stripX = restingSliceX_;
        // The buttons at rest, as the last composition left them.
        CountFailure(strip.FromImage(buttonStrip_));
        strip.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
        CountFailure(strip.DrawImage(restingSlice_, 0, 0));
        strip.SetCompositingMode(Gdiplus::CompositingModeSourceOver);
    }

    const std::int32_t state = pressed ? ButtonStatePressed : ButtonStateHover;
    for (std::int32_t button : {CloseButton, MaximiseButton, MinimiseButton}) {
        if (!running[button - 1]) continue;
        std::int32_t identifier = ButtonIdMinimise;
        if (button == CloseButton)
            identifier = lone ? ButtonIdLoneClose : ButtonIdClose;
        else if (button == MaximiseButton)
            identifier = IsZoomed(window) ? ButtonIdRestore : ButtonIdMaximise;
        Point at = StripPoint(button);
        DrawCaptionButton(strip, at, identifier, state, alphas[button - 1]);
    }
    strip.Delete();

    if (!window) return;
    HDC dc = GetDC(window);
    Graphics screen;
    CountFailure(screen.FromHDC(dc));
    CountFailure(screen.DrawImage(buttonStrip_, static_cast<float>(stripX), 0));
    screen.Delete();
    ReleaseDC(window, dc);
    // This thread draws nothing until the next tick: what GDI has batched of the strip goes
    // to the screen now.
    GdiFlush();
}

} // namespace Skin
