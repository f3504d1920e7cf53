#pragma once
// The window skin: takes over a top-level window, removes its system frame and draws its own
// through the drawing objects: the theme background, a glossy title bar with the icon and a
// glowing title, a thin rounded frame, caption buttons that fade in and out, and for a
// resizable window resize borders and a grip. Everything is composed into a back buffer and
// put on the screen from there.
//
// Two threads meet here. The window procedure and every operation below run on the UI thread;
// the caption buttons' fade runs on the multimedia-timer thread every 40 ms and paints the
// buttons' strip on the window.
//
// What the two share lives in tick_ (the fades, the hovered button, the pressed flag, the
// window as the tick sees it, the two button switches, and the resting 109 x 27 slice under
// the buttons with its place on the window), reachable only through its lock.
// - The UI thread reads without the lock only what is its own: the back buffer, the title
//   bar, the styles and the window's size (clientWidth_, clientHeight_, which it writes under
//   the lock but reads without it). At the end of each composition it copies the back
//   buffer's slice under the buttons into the shared slice, under the lock.
// - The tick reads without the lock only what is its own: its strip (tickOnly_), made before
//   the timer starts and touched by no other code while the timer runs. Under the lock it
//   steps the fades, copies what it will draw (alphas, pressed, window, the slice's place)
//   and copies the shared slice into its strip; it then blends the buttons over the strip and
//   puts it on the window without the lock.
// The lock is held only to read or write those, for microseconds, never while composing or
// painting, and the UI thread calls nothing out (no message, no callback) while it holds it.
// The tick waits a few milliseconds at most for it and otherwise skips that one tick, so it
// never waits for the UI thread for long; that is what lets Detach wait for the tick: it kills
// the timer synchronously (a running tick is finished, no later one starts) before it releases
// anything a tick touches. A tick that drew posts the window a no-op message, which it does
// not wait for: under Wine that is what puts the strip on the screen.

#include "drawing/Graphics.h"
#include "drawing/Image.h"
#include "drawing/Types.h"
#include "skin/core/CaptionButtonPainter.h"
#include "skin/platform/CriticalSection.h"
#include "skin/platform/Guarded.h"
#include "skin/platform/MethodThunk.h"

#include <windows.h>

#include <atomic>
#include <cstdint>

namespace Skin {

// The caption buttons, as the skin numbers them: the hovered button, and (from 1) the fades.
constexpr std::int32_t NoButton = 0;
constexpr std::int32_t CloseButton = 1;
constexpr std::int32_t MaximiseButton = 2;
constexpr std::int32_t MinimiseButton = 3;

class WindowSkin final {
public:
    WindowSkin();
    ~WindowSkin();
    WindowSkin(const WindowSkin&) = delete;
    WindowSkin& operator=(const WindowSkin&) = delete;

    // Takes the window over; "" when it did, else the reason. The icon, when given, must not be
    // empty: the single byte 0 stands for the window's own small icon, other bytes are an image.
    // The four switches are on when left out.
    Drawing::Text Attach(HWND window, Drawing::Optional<Drawing::ByteArray> icon = {},
                         Drawing::Optional<bool> resizable = {}, Drawing::Optional<bool> animateButtons = {},
                         Drawing::Optional<bool> maximiseButton = {}, Drawing::Optional<bool> minimiseButton = {});
    // Lets the window go: the timer stopped, the old styles and procedure back.
    void Detach();
    void SetTitle(const Drawing::Text& title);
    HWND GetHandle() const { return window_; }
    // Recomposes the window from scratch and paints it.
    void Refresh();
    // A subroutine called with the back buffer's native graphics handle (and nine zeros) at
    // every composition, under the frame; 0 for none.
    void SetPaintCallback(std::uintptr_t callback) { paintCallback_ = callback; }
    void SetHideTitle(bool hide) { hideTitle_ = hide; }
    void SetNoGloss(bool noGloss) { noGloss_ = noGloss; }
    // The back buffer's native GDI+ image.
    Drawing::GdipObject::Handle GetCanvasImage() const { return backBuffer_.GetHandle(); }

    // What the window procedure and the timer call.
    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void OnAnimationTick(UINT timerId, UINT message, DWORD_PTR user, DWORD_PTR word1, DWORD_PTR word2);
    // HTCLIENT over an enabled caption button, a border or grip code, else HTCAPTION.
    // Not only a query: entering a button makes it the hovered one, fades it in and the one
    // hovered before out; anywhere else lets the hovered button go (fade out, press released).
    std::int32_t HitTest(std::int32_t x, std::int32_t y, Drawing::Optional<bool> clientCoordinates = {});
    // 0 on one of the three button rectangles, -1 elsewhere. Not only a query either: on a
    // button it restarts the hovered button's fade-in (the press), whichever button the point
    // is on.
    std::int32_t HitCaptionButton(std::int32_t x, std::int32_t y);
    // Starts the fade's timer; does nothing while one runs.
    void StartAnimationTimer();
    void DrawCaptionButton(Drawing::Graphics& graphics, Drawing::Point& point, std::int32_t identifier,
                           std::int32_t state, Drawing::Optional<std::int32_t> alphaPercent = {});
    void ApplyFrameStyle();
    void ApplyRoundRegion();
    void BuildTitleBar();
    // With reset, DropBackBufferGraphics; without, ComposeBackBuffer.
    void RenderFrame(Drawing::Optional<bool> reset = {});
    // Immediately: recomposed and drawn through the window's DC; else within BeginPaint.
    void Paint(Drawing::Optional<bool> immediate = {});
    void PaintRect(HDC dc, Drawing::Optional<Drawing::Rect> clip = {});

    // State as the tests and the benchmark look at it.
    std::int32_t ButtonFade(std::int32_t button) const;
    std::int32_t HoveredButton() const;
    bool ButtonPressed() const;
    UINT TimerId() const { return timerId_; }
    std::int32_t ClientWidth() const { return clientWidth_; }
    std::int32_t ClientHeight() const { return clientHeight_; }
    Drawing::Bitmap& BackBuffer() { return backBuffer_; }
    Drawing::Bitmap& TitleBarImage() { return titleBarImage_; }
    // The tick's strip, for tests that stop the timer and call the tick themselves.
    Drawing::Bitmap& ButtonStrip() { return tickOnly_.strip; }
    // How many of the tick's drawing calls on the shared slice, the strip and the window
    // failed; a tick that met the UI thread half-way would show here.
    int TickFailures() const { return tickFailures_; }
    // How many ticks have begun and how many have ended, counted on the timer thread: a fade's
    // progress in ticks, and whether one is running.
    int TicksStarted() const { return ticksStarted_; }
    int TicksFinished() const { return ticksFinished_; }

private:
    static LRESULT CALLBACK WindowProcEntry(WindowSkin* const* self, HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    static void CALLBACK TimerEntry(WindowSkin* const* self, UINT timerId, UINT message, DWORD_PTR user,
                                    DWORD_PTR word1, DWORD_PTR word2);
    static BOOL CALLBACK ChildEntry(WindowSkin* const* self, HWND child, LPARAM parameter);

    // What the UI thread and the fade's tick share (see the top).
    struct TickShared {
        // The window as the tick sees it: the UI thread's window_, set and cleared with it.
        HWND window = nullptr;
        bool maxButton = false;
        bool minButton = false;
        // Close, maximise/restore, minimise; the sign tells the direction. 0: at rest.
        // FadeStart down to 1: fading in, at alpha FadeStart - value. -FadeStart up to -1:
        // fading out, at alpha -value. Each tick moves a value FadeStep towards 0.
        std::int32_t fades[3] = {0, 0, 0};
        std::int32_t hovered = NoButton;
        bool pressed = false;
        // The resting slice of the last composition and where on the window it lies.
        Drawing::Bitmap restingSlice;
        std::int32_t restingSliceX = 0;

        // The fade of a button counted from 1.
        std::int32_t& Fade(std::int32_t button) { return fades[button - 1]; }
        void StartFade(std::int32_t button, std::int32_t value) { Fade(button) = value; }
        // The hovered button fades out, unpressed; none is hovered any more.
        void LetHoveredButtonGo();
        // Every button at rest at once: no fade running, none hovered, none pressed.
        void SettleButtons();
    };

    // Drops the back buffer's graphics: the next composition makes the buffer anew.
    void DropBackBufferGraphics();
    // Composes the back buffer: background, title bar, the caller's paint, frame, buttons at
    // rest and grip. Nothing on a skin that has let its window go.
    void ComposeBackBuffer();
    // Its steps, in order.
    void MakeBackBufferIfDropped();
    void DrawBackgroundAndTitle(Drawing::Graphics& g);
    void DrawFrame(Drawing::Graphics& g);
    void DrawRestingButtons(Drawing::Graphics& g);
    void DrawGrip(Drawing::Graphics& g);
    // Still attached to the window a handler began with: anything that runs messages (a modal
    // box, a sent message, the paint callback) may have let it go meanwhile.
    bool IsAttachedTo(HWND window) const { return window && window_ == window; }
    void EnumerateChildren();
    void CountFailure(bool ok) { if (!ok) ++tickFailures_; }
    // Copies the back buffer's resting slice under the buttons for the tick.
    void KeepRestingSlice(TickShared& shared);

    // What one tick draws, settled under the lock, and the graphics on its strip.
    struct TickPicture {
        bool running[3] = {false, false, false};  // by button
        std::int32_t alphas[3] = {0, 0, 0};
        bool pressed = false;
        bool lone = false;
        HWND window = nullptr;
        std::int32_t stripX = 0;
        Drawing::Graphics strip;
    };
    // The tick's two steps. Under the lock: steps the running fades, copies what this tick
    // draws, and the resting slice into the strip; false when no fade runs. Then without it:
    // the fading buttons over the strip, and the strip on the window and on the screen.
    bool SettleTick(TickShared& shared, TickPicture& picture);
    void DrawTick(TickPicture& picture);

    WNDPROC oldWindowProc_ = nullptr;
    LONG oldStyle_ = 0;
    LONG oldExStyle_ = 0;
    Trampoline windowProcThunk_;
    Trampoline childEnumThunk_;
    HWND window_ = nullptr;
    Drawing::ByteArray iconBytes_;
    bool resizable_ = false;
    Drawing::Bitmap backBuffer_;
    Drawing::Bitmap titleBarImage_;
    bool animateButtons_ = false;
    UINT timerId_ = 0;
    Trampoline timerThunk_;
    // The tick's own from StartAnimationTimer on (see the top).
    struct TickOnly {
        Drawing::Bitmap strip;  // the resting slice with the fading buttons over it
    } tickOnly_;
    bool relayout_ = false;
    bool backBufferReady_ = false;
    Drawing::Graphics backBufferGraphics_;
    std::int32_t clientWidth_ = 0;
    std::int32_t clientHeight_ = 0;
    std::uintptr_t paintCallback_ = 0;
    bool hideTitle_ = false;
    bool noGloss_ = false;

    // The shared state and the lock described at the top.
    mutable Guarded<TickShared> tick_;
    std::atomic<int> tickFailures_{0};
    std::atomic<int> ticksStarted_{0};
    std::atomic<int> ticksFinished_{0};
};

} // namespace Skin
