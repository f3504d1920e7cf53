// The message box's window: its procedure, the show, the layered presentation, what starts
// the hover and press fades, and the blur behind. The animations are in MessageBoxAnimation.cpp.
#include "skin/messagebox/MessageBox.h"

#include "skin/core/Painting.h"
#include "skin/core/Theme.h"
#include "skin/messagebox/LayeredCanvas.h"
#include "skin/messagebox/MessageBoxAnimation.h"
#include "skin/messagebox/MessageBoxLayout.h"
#include "skin/platform/GdiHolders.h"
#include "skin/platform/SystemLookups.h"
#include "skin/platform/WindowMessages.h"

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

// The point relative to the box: screen coordinates less the window's corner.
void MakeRelative(HWND window, std::int32_t& x, std::int32_t& y, bool client)
{
    if (client) return;
    RECT r = {};
    GetWindowRect(window, &r);
    x -= r.left;
    y -= r.top;
}

// Off both buttons: the hovered one's highlight fades out.
void LeaveButtons(SkinMessageBox& box)
{
    if (box.HoveredButton == NoBoxButton) return;
    FadeHighlight(box, HoverHighlight, false);
    box.HoveredButton = NoBoxButton;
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
    case WM_MOUSEMOVE: {
        const LRESULT hit = OnMouseMove(x, y, true);
        // A pointer that jumps from a button straight out of the box leaves no hit test and no
        // move behind: without word of the leave, the button would stay lit.
        TRACKMOUSEEVENT leave = {sizeof leave, TME_LEAVE, window, 0};
        TrackMouseEvent(&leave);
        return hit;
    }
    case WM_MOUSELEAVE: {
        // Handled as a move to where the pointer is now: off the buttons, the highlight fades
        // out; a leave that comes late, with the pointer back on the button, changes nothing.
        POINT at = {};
        GetCursorPos(&at);
        OnMouseMove(at.x, at.y, false);
        break;
    }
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
    FadeHighlight(*this, PressHighlight, true);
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
        FadeHighlight(*this, HoverHighlight, true);
        return HTCLIENT;
    }
    LeaveButtons(*this);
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
    const GdiObject<HRGN> region(CreateBodyRegion(Width, Height));
    const DWM_BLURBEHIND on = {DWM_BB_ENABLE | DWM_BB_BLURREGION, TRUE, region.Get(), FALSE};
    enable(window, &on);
}

} // namespace Skin
