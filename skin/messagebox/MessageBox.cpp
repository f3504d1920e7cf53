// The message box's window: its procedure, the show and its animations, the layered
// presentation, the hover and press fades, the blur behind, and what it asks of the system.
#include "skin/messagebox/MessageBox.h"

#include "drawing/Graphics.h"
#include "skin/core/Painting.h"
#include "skin/core/Theme.h"
#include "skin/messagebox/LayeredCanvas.h"
#include "skin/messagebox/MessageBoxLayout.h"
#include "skin/platform/WindowMessages.h"

#include <dwmapi.h>
#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace Skin {

using namespace Drawing;

namespace {

// A popup that clips its siblings and children, with a sizing border; WS_VISIBLE here asks
// the host for a hidden window. The low word means nothing to the "MyWindow" class: it is
// kept as the box has always been created with it.
constexpr std::uint32_t BoxClassBits = 0x004C;
constexpr std::uint32_t BoxStyle =
    WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_THICKFRAME | BoxClassBits;
constexpr LONG LayeredExStyle = WS_EX_LAYERED | WS_EX_CONTROLPARENT | WS_EX_WINDOWEDGE;

constexpr int FadeFrames = 5;
constexpr std::int32_t FadeStep = 20;
constexpr double FadeBudget = 40;   // ms a fade frame
constexpr double SlideBudget = 5;   // ms a slide frame
constexpr std::int32_t SlideStep = 2;  // rows the face moves down a slide frame
constexpr int CanvasMargin = 20;    // round the box, on each side, for the zoom and the close

// Waits for what is left of a frame's budget, started at `start` (GetTickCount), and for
// nothing (Sleep(0)) when the frame overran it.
void WaitClamped(DWORD start, double budget)
{
    const double rest = budget - static_cast<double>(GetTickCount() - start);
    Sleep(rest < 0 ? 0 : static_cast<DWORD>(rest));
}

// Waits only when some of the budget is left, for what a fresh reading leaves of it.
void WaitConditional(DWORD start, double budget)
{
    if (budget - static_cast<double>(GetTickCount() - start) <= 0.0000001) return;
    const double rest = budget - static_cast<double>(GetTickCount() - start);
    Sleep(rest < 0 ? 0 : static_cast<DWORD>(rest));
}

// The zoom's and the close's frames on the window: the face painted once; then for each frame
// the canvas cleared, the face drawn centred on it at the frame's size and the canvas put on
// the window at the canvas position; the window shown after the first when asked to.
void PlayCanvas(SkinMessageBox& box, POINT position, SIZE size, const std::vector<CanvasFrame>& frames,
                bool showAfterFirst)
{
    const LayeredCanvas canvas(size.cx, size.cy);
    Bitmap face;
    face.Create(box.Width, box.Height);
    box.PaintFace(&face);
    Graphics graphics;
    graphics.FromHDC(canvas.Dc());

    bool first = true;
    for (const CanvasFrame& frame : frames) {
        const DWORD start = GetTickCount();
        graphics.Clear(0u);
        graphics.DrawImageRect(face, static_cast<float>(size.cx * 0.5 - frame.width * 0.5),
                               static_cast<float>(size.cy * 0.5 - frame.height * 0.5), static_cast<float>(frame.width),
                               static_cast<float>(frame.height));
        // What GDI holds for the DIB goes to it before the window takes its pixels.
        GdiFlush();
        canvas.Update(box.Window, position, frame.alpha);
        if (first && showAfterFirst) ShowWindow(box.Window, SW_SHOWNORMAL);
        first = false;
        WaitClamped(start, frame.budget);
    }
    graphics.Delete();
    face.Dispose();
}

// Fades the highlight in (20 to 100 %) or out (80 to 0 %) in five presents. The loop
// dispatches no messages; it stops at the first frame where the highlight's state has
// changed or the box has closed, which a Present (virtual) or a message sent to the window
// from inside one can do. A present after the close would build a face from a box that has
// no window any more, and the next show would find that face cached.
void Fade(SkinMessageBox& box, std::int32_t state, bool in)
{
    box.AnimationState = state;
    for (int i = 1; i <= FadeFrames; ++i) {
        if (box.AnimationState != state || !box.Window) return;
        const DWORD start = GetTickCount();
        box.FadePercent = in ? FadeStep * i : 100 - FadeStep * i;
        box.Present();
        WaitConditional(start, FadeBudget);
    }
}

// The point relative to the box: screen coordinates less the window's corner.
void MakeRelative(HWND window, std::int32_t& x, std::int32_t& y, bool client)
{
    if (client) return;
    RECT r = {};
    GetWindowRect(window, &r);
    x -= r.left;
    y -= r.top;
}

// The 32-bit word at the offset in the current thread's information block (at FS).
std::uint32_t ReadThreadBlock(std::uint32_t offset)
{
    std::uint32_t value;
    asm volatile("movl %%fs:(%1), %0" : "=r"(value) : "r"(offset));
    return value;
}

using BlurBehindFunction = HRESULT(WINAPI*)(HWND, const DWM_BLURBEHIND*);

// Bound by name when first asked for: the compositor's library exists from Windows 6.0 on,
// and only 6.1 gets here.
BlurBehindFunction EnableBlurBehind()
{
    static const auto function = reinterpret_cast<BlurBehindFunction>(reinterpret_cast<void*>(
        GetProcAddress(LoadLibraryA("dwmapi.dll"), "DwmEnableBlurBehindWindow")));
    return function;
}

} // namespace

SkinMessageBox::SkinMessageBox()
{
    WindowProcThunk = BuildMethodThunk(this, CodeAddress(&WindowProcEntry), 4);
    AnimationState = NoHighlight;
    FadePercent = 100;
}

SkinMessageBox::~SkinMessageBox()
{
    // The open window calls the box through the trampoline that goes with it: the window goes
    // first, while its WM_DESTROY can still come back here.
    if (Window) DestroyWindow(Window);
    Destroy();
}

LRESULT CALLBACK SkinMessageBox::WindowProcEntry(SkinMessageBox* const* self, HWND window, UINT message,
                                                 WPARAM wParam, LPARAM lParam)
{
    return (*self)->WindowProc(window, message, wParam, lParam);
}

LRESULT SkinMessageBox::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto [x, y] = PointOf(lParam);
    LRESULT answer = 0;
    if (AnswerFramelessMessage(message, wParam, answer)) return answer;
    switch (message) {
    case WM_NCHITTEST:
        return OnMouseMove(x, y, false);
    case WM_MOUSEMOVE:
        return OnMouseMove(x, y, true);
    case WM_SIZE:
        Width = x;
        Height = y;
        break;
    case SkinMsgRecompose:
        Present();
        break;
    case WM_LBUTTONDOWN:
        if (OnButtonDown(x, y, true) == 0) {
            ButtonPressed = 1;
            return 0;
        }
        break;
    case WM_LBUTTONUP:
        AnimationState = NoHighlight;
        if (ButtonPressed && (HoveredButton == BoxCloseButton || HoveredButton == BoxOkButton)) {
            AnimateClose();
            // The class's procedure destroys the window; WM_DESTROY then comes back here.
            PostMessageA(window, WM_CLOSE, 0, 0);
        }
        ButtonPressed = 0;
        break;
    case WM_DESTROY:
        Destroy();
        break;
    }
    return CallWindowProcA(OldWindowProc, window, message, wParam, lParam);
}

void SkinMessageBox::Show(const Drawing::Text& text, const Drawing::Text& title, Optional<std::int32_t> iconCode,
                          Optional<std::int32_t> showStyle, Optional<std::int32_t> width,
                          Optional<std::int32_t> height, Optional<HWND> parent)
{
    if (Window) return;
    // A box that ended otherwise than through its buttons (destroyed during a fade, or while
    // hovered or pressed) leaves its face and highlight behind: the new one starts without.
    FaceImage.Dispose();
    AnimationState = NoHighlight;
    HoveredButton = NoBoxButton;
    ButtonPressed = 0;
    const HWND owner = parent.Or(nullptr);
    Host.Create(title, DefaultBoxWidth, DefaultBoxHeight, owner, nullptr, BoxStyle, 0);
    Window = Host.GetHandle();
    OldWindowProc = reinterpret_cast<WNDPROC>(
        SetWindowLongA(Window, GWL_WNDPROC, ToCallbackAddress(GetByteArrayAddress(WindowProcThunk))));

    // Centred as a box of the default size, whatever size it is given: a larger box reaches
    // further right and down.
    const double halfWidth = DefaultBoxWidth / 2.0, halfHeight = DefaultBoxHeight / 2.0;
    if (owner) {
        RECT r = {};
        GetWindowRect(owner, &r);
        X = TruncateToInt((r.right - r.left) * 0.5 - halfWidth + r.left);
        Y = TruncateToInt((r.bottom - r.top) * 0.5 - halfHeight + r.top);
    } else {
        X = TruncateToInt(GetSystemMetrics(SM_CXSCREEN) * 0.5 - halfWidth);
        Y = TruncateToInt(GetSystemMetrics(SM_CYSCREEN) * 0.5 - halfHeight);
    }

    IconCode = iconCode.Or(0);
    Text = text;
    ShowStyle = showStyle.Or(0);
    BlurAvailable = GetWindowsVersionCode() >= 9;

    // The window reports its tiny size with WM_SIZE, which Width and Height follow: they are
    // set after it.
    MakeLayered();
    Width = width.Or(DefaultBoxWidth);
    Height = height.Or(DefaultBoxHeight);

    if (ShowStyle == 0)
        ShowZoom();
    else
        ShowSlideDown();
    SetBlurBehind(Window);
    // A change of the skin colour presents the box again.
    SkinnedWindows.push_back(Window);
}

void SkinMessageBox::SetContent(Optional<Drawing::Text> title, Optional<Drawing::Text> text)
{
    if (title.Given()) SetWindowTextA(Window, title.Or({}).c_str());
    if (text.Given()) Text = text.Or({});
    FaceImage.Dispose();
    PaintFace();
    Present();
}

void SkinMessageBox::Destroy()
{
    FaceImage.Dispose();
    Window = nullptr;
}

void SkinMessageBox::Present()
{
    const LayeredCanvas canvas(Width, Height);
    PaintFace(nullptr, canvas.Dc());
    RECT r = {};
    GetWindowRect(Window, &r);
    POINT position = {r.left, r.top};
    if (MovePending) {
        position = {X, Y};
        MovePending = 0;
    }
    canvas.Update(Window, position, 255);
}

std::int32_t SkinMessageBox::OnButtonDown(std::int32_t x, std::int32_t y, Optional<bool> client)
{
    MakeRelative(Window, x, y, client.Or(false));
    if (!IsPointInRect(CloseHitArea(Width), x, y) && !IsPointInRect(OkButtonArea(Width, Height), x, y)) return -1;
    // The press highlight goes on the button the last hover chose.
    Fade(*this, PressHighlight, true);
    return 0;
}

std::int32_t SkinMessageBox::OnMouseMove(std::int32_t x, std::int32_t y, Optional<bool> client)
{
    MakeRelative(Window, x, y, client.Or(false));
    std::int32_t entered = NoBoxButton;
    if (IsPointInRect(CloseHitArea(Width), x, y))
        entered = BoxCloseButton;
    else if (IsPointInRect(OkButtonArea(Width, Height), x, y))
        entered = BoxOkButton;

    if (entered != NoBoxButton) {
        if (HoveredButton == entered) return HTCLIENT;
        // Straight from one button to the other, the old highlight simply goes.
        HoveredButton = entered;
        Fade(*this, HoverHighlight, true);
        return HTCLIENT;
    }
    if (HoveredButton == NoBoxButton) return HTCAPTION;
    Fade(*this, HoverHighlight, false);
    HoveredButton = NoBoxButton;
    return HTCAPTION;
}

void SkinMessageBox::MakeLayered()
{
    SetWindowLongA(Window, GWL_EXSTYLE, LayeredExStyle);
    MoveWindow(Window, 1, 1, 1, 1, FALSE);
}

void SkinMessageBox::SetBlurBehind(HWND window, Optional<bool> switchOff)
{
    if (!BlurAvailable) return;
    const BlurBehindFunction enable = EnableBlurBehind();
    if (!enable) return;
    if (switchOff.Or(false)) {
        const DWM_BLURBEHIND off = {DWM_BB_ENABLE, FALSE, nullptr, FALSE};
        enable(window, &off);
        return;
    }
    HRGN region = CreateBodyRegion(Width, Height);
    const DWM_BLURBEHIND on = {DWM_BB_ENABLE | DWM_BB_BLURREGION, TRUE, region, FALSE};
    enable(window, &on);
    DeleteObject(region);
}

void SkinMessageBox::ShowZoom()
{
    MovePending = 1;
    const POINT position = {X - CanvasMargin, Y - CanvasMargin};
    PlayCanvas(*this, position, {Width + 2 * CanvasMargin, Height + 2 * CanvasMargin}, ZoomFrames(Width, Height), true);
    X = position.x + CanvasMargin;
    Y = position.y + CanvasMargin;
    Present();
}

void SkinMessageBox::AnimateClose()
{
    SetBlurBehind(Window, true);
    AnimationState = NoHighlight;  // the face is painted without a highlight
    MovePending = 1;
    RECT r = {};
    GetWindowRect(Window, &r);
    // The window keeps the last frame until it is destroyed.
    PlayCanvas(*this, {r.left - CanvasMargin, r.top - CanvasMargin},
               {Width + 2 * CanvasMargin, Height + 2 * CanvasMargin}, CloseFrames(Width, Height), false);
}

void SkinMessageBox::ShowSlideDown()
{
    // The canvas, twice the box's height, stands right-aligned on the taskbar's top edge; the
    // face moves down it from its top while fading in.
    const std::array<std::int32_t, 4> taskbar = GetTaskbarRect();
    const POINT position = {TruncateToInt(taskbar[2] - static_cast<double>(Width)),
                            TruncateToInt(taskbar[3] - 2.0 * Height)};
    const LayeredCanvas canvas(Width, TruncateToInt(2.0 * Height));
    Bitmap face;
    face.Create(Width, Height);
    PaintFace(&face);
    // Drawn unscaled at whole rows, the face's pixels only move from frame to frame: drawn
    // once, they are moved, which spares each frame a clear and a draw under its short budget.
    const Picture picture =
        DrawOnCanvas(face, Width, Height, {0, 0, static_cast<float>(Width), static_cast<float>(Height)});

    MovePending = 1;
    bool first = true;
    for (const SlideFrame& frame : SlideFrames(Height)) {
        const DWORD start = GetTickCount();
        canvas.Place(picture, frame.offset);
        canvas.Update(Window, position, frame.alpha);
        if (first) ShowWindow(Window, SW_SHOWNORMAL);
        first = false;
        WaitConditional(start, SlideBudget);
    }

    X = position.x;
    Y = TruncateToInt(position.y + static_cast<double>(Height));
    Present();
}

std::vector<CanvasFrame> ZoomFrames(std::int32_t width, std::int32_t height)
{
    // Pops in a little small and faint, grows past its size while it firms up, and settles
    // back towards it; the final present shows it at its size. The first frame draws on the
    // fresh, transparent canvas, which needs no clearing.
    std::vector<CanvasFrame> frames = {{width - 20, height - 20, 130, 20}};
    for (int i = 1; i <= 8; ++i)
        frames.push_back({width - 20 + 6 * i, height - 20 + 6 * i, static_cast<std::uint8_t>(130 + 10 * i), 30});
    for (int i = 1; i <= 4; ++i)
        frames.push_back({width + 28 - 6 * i, height + 28 - 6 * i, static_cast<std::uint8_t>(210 + 10 * i), 20});
    return frames;
}

std::vector<CanvasFrame> CloseFrames(std::int32_t width, std::int32_t height)
{
    // Shrinks a little, then grows past its size while it fades out; the last frames are wider
    // than the canvas, whose edges cut them off.
    std::vector<CanvasFrame> frames;
    for (int i = 1; i <= 3; ++i)
        frames.push_back({width - 5 * i, height - 5 * i, static_cast<std::uint8_t>(255 - 10 * i), 25});
    for (int i = 1; i <= 6; ++i)
        frames.push_back({width - 15 + 5 * i, height - 15 + 5 * i, static_cast<std::uint8_t>(225 - 30 * i), 25});
    for (int i = 1; i <= 4; ++i)
        frames.push_back({width + 15 + 8 * i, height + 15 + 8 * i, static_cast<std::uint8_t>(45 - 10 * i), 25});
    return frames;
}

std::vector<SlideFrame> SlideFrames(std::int32_t height)
{
    std::vector<SlideFrame> frames;
    const std::int32_t count = TruncateToInt(height * 0.5 - 1);
    for (std::int32_t i = 1; i <= count; ++i) {
        // 2 a frame would wrap round the 8-bit alpha in boxes taller than 257 pixels and turn
        // the box transparent again: it stops at opaque.
        frames.push_back({SlideStep * (i - 1), static_cast<std::uint8_t>(std::min(2 * i, 255))});
    }
    return frames;
}

std::int32_t GetWindowsVersionCode()
{
    // The process environment block's address, from the thread information block.
    const std::uint32_t peb = ReadThreadBlock(0x30);
    if (peb & 0x80000000u) {
        // The 9x family keeps its marks in the thread information block.
        if (ReadThreadBlock(0x58) == 0x530000) return 1;
        if (ReadThreadBlock(0x54) == 0x530000) return 2;
        if (ReadThreadBlock(0x7C) == 0x530000) return 3;
        return 0;
    }
    const auto* block = reinterpret_cast<const std::uint8_t*>(static_cast<std::uintptr_t>(peb));
    std::uint32_t major = 0, minor = 0;
    std::memcpy(&major, block + 0xA4, sizeof major);  // OSMajorVersion
    std::memcpy(&minor, block + 0xA8, sizeof minor);  // OSMinorVersion
    if (major <= 4) return 4;
    if (major == 5 && minor <= 2) return 5 + static_cast<std::int32_t>(minor);
    if (major == 6 && minor <= 1) return 8 + static_cast<std::int32_t>(minor);
    return 0;
}

std::array<std::int32_t, 4> GetTaskbarRect()
{
    APPBARDATA data = {};
    data.cbSize = sizeof data;
    SHAppBarMessage(ABM_GETTASKBARPOS, &data);
    return {data.rc.left, data.rc.top, data.rc.right, data.rc.top};
}

} // namespace Skin
