// The caption buttons: hit testing and the fade on the multimedia-timer thread.
#include "skin/window/WindowSkin.h"

#include "skin/core/Painting.h"
#include "skin/platform/GdiHolders.h"
#include "skin/window/FrameLayout.h"

#include <mmsystem.h>

namespace Skin {

using namespace Drawing;
using namespace FrameLayout;

namespace {

constexpr UINT TickPeriod = 40;  // ms
constexpr DWORD LockWaitMs = 4;  // the longest a tick waits for the UI thread
// A fade's first value (positive in, negative out) and its step a tick: see TickShared::fades.
constexpr std::int32_t FadeStart = 100;
constexpr std::int32_t FadeStep = 20;

} // namespace

void WindowSkin::DrawCaptionButton(Graphics& graphics, Point& point, std::int32_t identifier, std::int32_t state,
                                   Optional<std::int32_t> alphaPercent)
{
    DrawCaptionButtonFrame(window_, graphics, point, identifier, state, alphaPercent);
}

void WindowSkin::TickShared::LetHoveredButtonGo()
{
    if (hovered == NoButton) return;
    StartFade(hovered, -FadeStart);
    hovered = NoButton;
    pressed = false;
}

void WindowSkin::TickShared::SettleButtons()
{
    for (std::int32_t& fade : fades) fade = 0;
    hovered = NoButton;
    pressed = false;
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
    auto shared = tick_.Lock();
    const std::int32_t w = clientWidth_, h = clientHeight_;
    std::int32_t entered = NoButton;
    if (IsPointInRect(ButtonRect(CloseButton, w), x, y))
        entered = CloseButton;
    else if (shared->maxButton && IsPointInRect(ButtonRect(MaximiseButton, w), x, y))
        entered = MaximiseButton;
    else if (shared->minButton && IsPointInRect(ButtonRect(MinimiseButton, w), x, y))
        entered = MinimiseButton;
    if (entered != NoButton) {
        if (shared->hovered != entered) {
            if (shared->hovered != NoButton) shared->StartFade(shared->hovered, -FadeStart);
            shared->StartFade(entered, FadeStart);
            shared->hovered = entered;
        }
        return HTCLIENT;
    }
    shared->LetHoveredButtonGo();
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
    auto shared = tick_.Lock();
    for (std::int32_t button : {CloseButton, MaximiseButton, MinimiseButton}) {
        if (!IsPointInRect(ButtonRect(button, clientWidth_), x, y)) continue;
        // The hovered button fades in again, pressed now. With none hovered there is no fade
        // to restart.
        if (shared->hovered != NoButton) shared->StartFade(shared->hovered, FadeStart);
        return 0;
    }
    return -1;
}

void WindowSkin::StartAnimationTimer()
{
    // One timer at a time: a second one would tick beside the first, and the strip made anew
    // here would be pulled from under a running tick.
    if (timerId_) return;
    // The strip is the tick's own: made before the first tick can run.
    tickOnly_.strip.Dispose();
    tickOnly_.strip.Create(StripWidth, StripHeight);
    // Killed synchronously by Detach: the kill waits for a running tick.
    timerId_ = timeSetEvent(TickPeriod, 0, reinterpret_cast<LPTIMECALLBACK>(GetByteArrayAddress(timerThunk_)), 0,
                            TIME_PERIODIC | TIME_KILL_SYNCHRONOUS);
}

void WindowSkin::KeepRestingSlice(TickShared& shared)
{
    if (!shared.restingSlice.GetHandle()) shared.restingSlice.Create(StripWidth, StripHeight);
    shared.restingSliceX = clientWidth_ - StripWidth;
    Graphics slice;
    slice.FromImage(shared.restingSlice);
    // Copied, not blended: where the window is narrower than the strip, nothing of an earlier
    // slice stays behind.
    slice.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
    slice.DrawImagePointRect(backBuffer_, 0, 0, static_cast<float>(shared.restingSliceX), 0, StripWidth, StripHeight,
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

    // The UI thread holds the lock for microseconds: a tick that cannot have it within a few
    // milliseconds gives this tick up rather than hold the timer thread.
    TickPicture picture;
    bool fading = false;
    if (!tick_.LockWithin(LockWaitMs, [&](TickShared& shared) { fading = SettleTick(shared, picture); })) return;
    if (fading) DrawTick(picture);
}

bool WindowSkin::SettleTick(TickShared& shared, TickPicture& picture)
{
    const std::int32_t* fades = shared.fades;
    if (fades[0] == 0 && fades[1] == 0 && fades[2] == 0) return false;
    for (std::int32_t button : {CloseButton, MaximiseButton, MinimiseButton}) {
        std::int32_t& fade = shared.Fade(button);
        if (fade == 0) continue;
        picture.running[button - 1] = true;
        if (fade > 0) {
            fade = fade - FadeStep < 0 ? 0 : fade - FadeStep;
            picture.alphas[button - 1] = FadeStart - fade;
        } else {
            fade = fade + FadeStep > 0 ? 0 : fade + FadeStep;
            picture.alphas[button - 1] = -fade;
        }
    }
    picture.pressed = shared.pressed;
    picture.lone = !shared.maxButton && !shared.minButton;
    picture.window = shared.window;
    picture.stripX = shared.restingSliceX;
    // The buttons at rest, as the last composition left them.
    Graphics& strip = picture.strip;
    CountFailure(strip.FromImage(tickOnly_.strip));
    strip.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
    CountFailure(strip.DrawImage(shared.restingSlice, 0, 0));
    strip.SetCompositingMode(Gdiplus::CompositingModeSourceOver);
    return true;
}

void WindowSkin::DrawTick(TickPicture& picture)
{
    const HWND window = picture.window;
    const std::int32_t state = picture.pressed ? ButtonStatePressed : ButtonStateHover;
    for (std::int32_t button : {CloseButton, MaximiseButton, MinimiseButton}) {
        if (!picture.running[button - 1]) continue;
        std::int32_t identifier = ButtonIdMinimise;
        if (button == CloseButton)
            identifier = picture.lone ? ButtonIdLoneClose : ButtonIdClose;
        else if (button == MaximiseButton)
            identifier = IsZoomed(window) ? ButtonIdRestore : ButtonIdMaximise;
        Point at = StripPoint(button);
        DrawCaptionButtonFrame(window, picture.strip, at, identifier, state, picture.alphas[button - 1]);
    }
    picture.strip.Delete();

    if (!window) return;
    {
        const WindowDC dc(window);
        Graphics screen;
        CountFailure(screen.FromHDC(dc.Get()));
        CountFailure(screen.DrawImage(tickOnly_.strip, static_cast<float>(picture.stripX), 0));
        screen.Delete();
    }
    // This thread draws nothing until the next tick: what GDI has batched of the strip goes
    // to the window now.
    GdiFlush();
    // Under Wine the window's surface reaches the screen only when its UI thread next goes
    // through its message functions, and an idle UI thread waits for a message: a no-op one
    // wakes it, without waiting for it. On Windows it is a message that does nothing.
    PostMessageA(window, WM_NULL, 0, 0);
}

} // namespace Skin
