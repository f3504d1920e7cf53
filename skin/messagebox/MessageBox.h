#pragma once
// The engine's own message box: a borderless layered popup with per-pixel alpha that shows a
// face painted with GDI+ (title, icon, message, a close button and an OK button "确定"). It
// pops in with a zoom in the middle of the screen or of a parent window, or slides into
// place above the taskbar; fades a highlight over its buttons while the pointer hovers or
// presses them; and shrinks and fades away when a button is clicked, then closes its window.
// Dragging the body moves it. On Windows 6.1 the compositor blurs what lies behind the body.
//
// Everything runs on the UI thread, and every animation is a blocking loop paced with
// GetTickCount and Sleep: the thread's message loop stands still meanwhile. The box is
// modeless: Show returns once the show animation is over.

#include "drawing/Image.h"
#include "drawing/Types.h"
#include "skin/dispatch/WindowHost.h"
#include "skin/platform/MethodThunk.h"

#include <windows.h>

#include <cstdint>
#include <vector>

namespace Skin {

// The icon codes the box knows (MessageBoxA's); any other shows no icon.
constexpr std::int32_t MessageIconStop = MB_ICONHAND;               // 16
constexpr std::int32_t MessageIconQuestion = MB_ICONQUESTION;       // 32
constexpr std::int32_t MessageIconExclamation = MB_ICONEXCLAMATION; // 48
constexpr std::int32_t MessageIconInformation = MB_ICONASTERISK;    // 64

// What the box's highlight fields hold.
constexpr std::int32_t NoHighlight = 0;
constexpr std::int32_t HoverHighlight = 2;
constexpr std::int32_t PressHighlight = 3;
constexpr std::int32_t NoBoxButton = 0;
constexpr std::int32_t BoxCloseButton = 1;
constexpr std::int32_t BoxOkButton = 2;

// The size of a box when the caller gives none, and the size every box is centred as.
constexpr std::int32_t DefaultBoxWidth = 405;
constexpr std::int32_t DefaultBoxHeight = 175;

// Every operation is virtual and every call of one, also from inside the class, goes
// through the table, so that a derived box decides.
class SkinMessageBox {
public:
    SkinMessageBox();
    // Destroys an open window, which could not outlive the trampoline it calls, and lets the
    // face go.
    virtual ~SkinMessageBox();
    SkinMessageBox(const SkinMessageBox&) = delete;
    SkinMessageBox& operator=(const SkinMessageBox&) = delete;

    virtual LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The face's cache emptied and the box closed (Window 0).
    virtual void Destroy();
    // The cached face with its current highlight, on the layered window at full opacity.
    virtual void Present();
    // Builds the face when none is cached, then draws it and the highlight onto the target
    // bitmap, or else onto the device context; with neither, only builds it.
    virtual void PaintFace(Drawing::Bitmap* target = nullptr, Drawing::Optional<HDC> dc = {});
    // x and y relative to the box with `client`, screen coordinates without. 0 on a button,
    // after the press fade; -1 elsewhere.
    virtual std::int32_t OnButtonDown(std::int32_t x, std::int32_t y, Drawing::Optional<bool> client = {});
    // HTCLIENT over a button, HTCAPTION elsewhere, after the hover fade the move starts.
    virtual std::int32_t OnMouseMove(std::int32_t x, std::int32_t y, Drawing::Optional<bool> client = {});
    // The layered extended style, and the window moved to (1, 1) at 1 x 1 without painting.
    virtual void MakeLayered();
    // Opens the box unless one is open, from a face built afresh and without a highlight.
    // Icon code left out: none; show style left out 0:
    // zoom, any other: slide; size left out: 405 x 175; parent left out: the screen.
    virtual void Show(const Drawing::Text& text, const Drawing::Text& title,
                      Drawing::Optional<std::int32_t> iconCode = {}, Drawing::Optional<std::int32_t> showStyle = {},
                      Drawing::Optional<std::int32_t> width = {}, Drawing::Optional<std::int32_t> height = {},
                      Drawing::Optional<HWND> parent = {});
    // Only where BlurAvailable is set: the compositor's blur behind the body, or off.
    virtual void SetBlurBehind(HWND window, Drawing::Optional<bool> switchOff = {});
    // The three canvas animations.
    virtual void ShowZoom();
    virtual void AnimateClose();
    virtual void ShowSlideDown();
    // A given title becomes the window's text, a given text the message; the face is rebuilt
    // and presented.
    virtual void SetContent(Drawing::Optional<Drawing::Text> title = {}, Drawing::Optional<Drawing::Text> text = {});

    // The box's state, as the window procedure, the animations and the face share it.
    WNDPROC OldWindowProc = nullptr;
    Trampoline WindowProcThunk;
    HWND Window = nullptr;                     // 0 while no box is open
    std::int32_t ButtonPressed = 0;            // from a button-down on a button to the next button-up
    std::int32_t FadePercent = 100;            // strength of the highlight, 0 to 100
    std::int32_t AnimationState = NoHighlight; // or HoverHighlight, PressHighlight
    std::int32_t HoveredButton = NoBoxButton;  // or BoxCloseButton, BoxOkButton
    std::int32_t MovePending = 0;              // 1: the next present puts the window at X, Y
    std::int32_t IconCode = 0;
    Drawing::Text Text;
    Drawing::Bitmap FaceImage;                 // the cached face; empty until it is needed
    std::int32_t ShowStyle = 0;                // the last show's: 0 zoomed in, any other slid down
    WindowHost Host;
    std::int32_t X = 0;                        // the box's top-left corner on the screen
    std::int32_t Y = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t BlurAvailable = 0;            // Windows 6.1 at the last show

private:
    static LRESULT CALLBACK WindowProcEntry(SkinMessageBox* const* self, HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
};

// One frame of the zoom or the close: the face drawn `width` x `height` in the middle of the
// canvas, the canvas put on the window at `alpha`, and the frame's budget in ms.
struct CanvasFrame {
    std::int32_t width;
    std::int32_t height;
    std::uint8_t alpha;
    double budget;
};
// One frame of the slide: the face at its own size `offset` rows below the canvas's top, the
// canvas put on the window at `alpha`.
struct SlideFrame {
    std::int32_t offset;
    std::uint8_t alpha;
};

// The frames of the three canvas animations for a box of the size.
std::vector<CanvasFrame> ZoomFrames(std::int32_t width, std::int32_t height);
std::vector<CanvasFrame> CloseFrames(std::int32_t width, std::int32_t height);
std::vector<SlideFrame> SlideFrames(std::int32_t height);

} // namespace Skin
