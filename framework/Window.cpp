/*
 * Turns a static WindowDescription into a top-level window with its child units, and routes
 * messages between them. TryLoad creates the window, then the units in order, and calls onCreated
 * before showing it. Procedure finds the Window object and passes messages to OnMessage, which
 * looks units up by handle to deliver clicks and colour requests. Teardown hangs on WM_NCDESTROY,
 * so closing by the user, Destroy and a failed load all release the units and the icon along the
 * same path.
 */
#include "framework/Window.h"

#include "framework/BrowserPane.h"
#include "framework/Framework.h"

#include <cstring>

namespace Framework {

namespace {

const char WindowClass[] = "FrameworkWindow";
const char StripClass[] = "FrameworkLabelStrip";

HINSTANCE Instance()
{
    return GetModuleHandleA(nullptr);
}

// The position of the cursor in screen coordinates, packed as a mouse message's lParam.
LPARAM CursorPosition()
{
    POINT p;
    GetCursorPos(&p);
    // For x = 300 and y = 200 the result is 200 * 65536 + 300 = 13107500. Each half keeps 16 bits,
    // so negative coordinates on a second screen survive as signed words.
    return MAKELPARAM(p.x, p.y);
}

} // namespace

// May be called before every window creation: if the name is known, the first registration stands
// and the other arguments are ignored. A failed registration is not reported here; it shows when
// creating the window fails.
void Detail::RegisterClassOnce(const char* name, WNDPROC procedure, HBRUSH background)
{
    WNDCLASSEXA known = {};
    known.cbSize = sizeof known;
    if (GetClassInfoExA(Instance(), name, &known)) return;
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = Instance();
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    RegisterClassExA(&windowClass);
}

Unit::~Unit() = default;

bool Unit::CreateChild(HWND parent, int id, const char* className, const char* caption,
                       DWORD style, void* parameter)
{
    const UnitDescription& d = description_;
    style |= WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    if (d.tabStop) style |= WS_TABSTOP;
    // For a child window the menu argument carries the control id. The extra parameter reaches the
    // window procedure with the creation messages, while handle_ is set only after the call
    // returns.
    handle_ = CreateWindowExA(0, className, caption, style, d.left, d.top, d.width, d.height,
                              parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                              Instance(), parameter);
    return handle_ != nullptr;
}

// ---- CheckBox ----

CheckBox::~CheckBox()
{
    // The button goes before the font and brush it uses. When the whole window is torn down,
    // ReleaseUnits has already cleared handle_ and only the two GDI objects remain.
    if (handle_) DestroyWindow(handle_);
    if (font_) DeleteObject(font_);
    if (background_) DeleteObject(background_);
}

bool CheckBox::Create(HWND parent, int id)
{
    const UnitDescription& d = description_;
    if (!CreateChild(parent, id, "BUTTON", d.caption,
                     BS_AUTOCHECKBOX | BS_MULTILINE | BS_LEFT | BS_VCENTER))
        return false;
    if (const FontDescription* f = d.font) {
        font_ = CreateFontA(f->height, f->width, 0, 0, f->weight, f->italic, f->underline,
                            f->strikeOut, f->charSet, f->outPrecision, f->clipPrecision,
                            f->quality, f->pitchAndFamily, f->face);
        // The button uses the font without taking it over, so font_ must live as long as the
        // button. If no font could be made, the button keeps its default one and creation still
        // succeeds.
        if (font_) SendMessageA(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    }
    // Made once and kept, because OnControlColour lends it to Windows for each painting.
    background_ = CreateSolidBrush(d.backColour);
    return true;
}

bool CheckBox::Checked() const
{
    return SendMessageA(handle_, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Setting the state this way sends no BN_CLICKED, so onClicked does not run.
void CheckBox::SetChecked(bool checked)
{
    SendMessageA(handle_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CheckBox::OnCommand(int code)
{
    // An automatic check box changes its state before it notifies, so the handler already reads
    // the new value from Checked.
    if (code == BN_CLICKED && description_.onClicked) description_.onClicked();
}

// The background colour fills behind the letters, the brush fills the rest. A null brush makes
// OnMessage fall back to the default colours.
HBRUSH CheckBox::OnControlColour(HDC dc)
{
    SetTextColor(dc, description_.textColour);
    SetBkColor(dc, description_.backColour);
    return background_;
}

// ---- LabelStrip ----

bool LabelStrip::Create(HWND parent, int id)
{
    Detail::RegisterClassOnce(StripClass, Procedure, nullptr);
    return CreateChild(parent, id, StripClass, "", 0, this);
}

LRESULT CALLBACK LabelStrip::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = Detail::WindowObject<LabelStrip>(window, message, lParam);
    switch (message) {
    case WM_ERASEBKGND:
        // Claims the background as erased; WM_PAINT fills it in one go, which avoids flicker.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        if (self) {
            HBRUSH brush = CreateSolidBrush(self->description_.backColour);
            FillRect(dc, &ps.rcPaint, brush);
            DeleteObject(brush);
        }
        EndPaint(window, &ps);
        return 0;
    }
    case WM_LBUTTONDOWN:
        // The strip covers part of the window, so it passes the press on to let the user drag the
        // whole window by it.
        if (self) self->owner_.StartMove();
        return 0;
    case WM_NCDESTROY:
        if (self) self->handle_ = nullptr;
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// ---- Window ----

Window::Window(const WindowDescription& description) : description_(description) {}

Window::~Window()
{
    Destroy();
}

void Window::Load()
{
    // A second Load of an open window also ends here, since TryLoad answers false for it.
    if (!TryLoad()) FatalError("载入启动窗口失败");
}

bool Window::TryLoad()
{
    if (handle_) return false;
    Detail::RegisterClassOnce(WindowClass, Procedure, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    const WindowDescription& d = description_;
    int left = d.left, top = d.top;
    if (d.centred) {
        // On a screen 1920 wide, a window of 600 starts at (1920 - 600) / 2 = 660. The metrics are
        // those of the primary screen.
        left = (GetSystemMetrics(SM_CXSCREEN) - d.width) / 2;
        top = (GetSystemMetrics(SM_CYSCREEN) - d.height) / 2;
    }
    // A fixed frame with a title bar and the system menu: no sizing border, no minimise or
    // maximise box.
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    // The returned handle need not be kept: Procedure stores it in handle_ at WM_NCCREATE, before
    // this call returns.
    if (!CreateWindowExA(WS_EX_APPWINDOW, WindowClass, d.caption, style, left, top, d.width,
                         d.height, nullptr, nullptr, Instance(), this))
        return false;
    SetIcon();

    int id = 1000;  // clear of IDOK and IDCANCEL, which dialog navigation sends as commands
    for (const UnitDescription& u : d.units) {
        std::unique_ptr<Unit> unit;
        switch (u.kind) {
        case UnitKind::CheckBox: unit.reset(new CheckBox(*this, u)); break;
        case UnitKind::LabelStrip: unit.reset(new LabelStrip(*this, u)); break;
        case UnitKind::BrowserPane: unit.reset(new BrowserPane(*this, u)); break;
        }
        const bool created = unit->Create(handle_, id++);
        // Stored even if creation failed, so that Destroy releases it together with the earlier
        // units.
        units_.push_back(std::move(unit));
        if (!created) {
            Destroy();
            return false;
        }
    }
    // Description order is stacking order: each unit lies below the one before it.
    HWND above = HWND_TOP;
    for (const auto& unit : units_) {
        SetWindowPos(unit->handle_, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        above = unit->handle_;
    }
    AddMessageFilter(this, FilterMessage);

    // Runs while the window is still hidden, so the handler can set up units unseen. It may also
    // destroy the window, hence the fresh tests of handle_ below.
    if (d.onCreated) d.onCreated();
    if (handle_) ShowWindow(handle_, SW_SHOW);
    return handle_ != nullptr;
}

void Window::Destroy()
{
    if (handle_) DestroyWindow(handle_);
}

void Window::SetIcon()
{
    if (!description_.iconResource) return;
    // Loaded unshared, so the window owns the icon and ReleaseUnits destroys it. Both icon sizes
    // use this one 32 by 32 image.
    icon_ = static_cast<HICON>(LoadImageA(Instance(), MAKEINTRESOURCEA(description_.iconResource),
                                          IMAGE_ICON, 32, 32, 0));
    if (!icon_) return;
    SendMessageA(handle_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
    SendMessageA(handle_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_));
}

void Window::SetAlwaysOnTop(bool onTop)
{
    alwaysOnTop_ = onTop;
    SetWindowPos(handle_, onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Names are compared exactly, case included, and the first match wins. An unknown name ends the
// process, so callers need no null test.
Unit& Window::UnitNamed(const char* name)
{
    for (const auto& unit : units_)
        if (std::strcmp(unit->description_.name, name) == 0) return *unit;
    FatalError(nullptr);
}

CheckBox& Window::CheckBoxUnit(const char* name)
{
    Unit& unit = UnitNamed(name);
    // TryLoad picks the class by kind, so this test is what makes the cast below valid. The
    // reference lasts until the window is destroyed.
    if (unit.description_.kind != UnitKind::CheckBox) FatalError(nullptr);
    return static_cast<CheckBox&>(unit);
}

BrowserPane& Window::BrowserUnit(const char* name)
{
    Unit& unit = UnitNamed(name);
    if (unit.description_.kind != UnitKind::BrowserPane) FatalError(nullptr);
    return static_cast<BrowserPane&>(unit);
}

Unit* Window::UnitOfHandle(HWND handle) const
{
    for (const auto& unit : units_)
        if (unit->handle_ == handle) return unit.get();
    return nullptr;
}

// Makes Windows treat the press as one on the title bar, which starts its own move loop. The
// capture is released first so that this loop can take the mouse.
void Window::StartMove()
{
    ReleaseCapture();
    PostMessageA(handle_, WM_NCLBUTTONDOWN, HTCAPTION, CursorPosition());
}

bool Window::FilterMessage(void* self, MSG& msg)
{
    auto* window = static_cast<Window*>(self);
    // Tab moves between the units; only keys go through dialog navigation.
    if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST) return false;
    // A true answer means the message has already been processed or dispatched, and the loop must
    // not dispatch it again.
    return window->handle_ && IsDialogMessageA(window->handle_, &msg);
}

void Window::ReleaseUnits()
{
    // The child windows are gone by the time their parent's last message arrives.
    for (const auto& unit : units_) unit->handle_ = nullptr;
    units_.clear();
    if (icon_) {
        DestroyIcon(icon_);
        icon_ = nullptr;
    }
}

LRESULT CALLBACK Window::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = Detail::WindowObject<Window>(window, message, lParam);
    if (!self) return DefWindowProcA(window, message, wParam, lParam);
    if (message == WM_NCCREATE) {
        self->handle_ = window;
        // Counted here and uncounted at WM_NCDESTROY, so the pair also balances when loading fails
        // halfway.
        WindowCreated();
    }
    return self->OnMessage(message, wParam, lParam);
}

LRESULT Window::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Copied because WM_NCDESTROY clears handle_, while the default procedure below still needs
    // the handle.
    HWND window = handle_;
    switch (message) {
    case WM_LBUTTONDOWN:
        StartMove();
        return 0;
    case WM_COMMAND:
        // Dialog navigation's IDOK and IDCANCEL match no unit's handle and are dropped.
        if (Unit* unit = UnitOfHandle(reinterpret_cast<HWND>(lParam)))
            unit->OnCommand(HIWORD(wParam));
        return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        if (Unit* unit = UnitOfHandle(reinterpret_cast<HWND>(lParam)))
            if (HBRUSH brush = unit->OnControlColour(reinterpret_cast<HDC>(wParam)))
                return reinterpret_cast<LRESULT>(brush);
        break;
    case WM_NCDESTROY:
        // The filter goes first, so the message loop cannot call into this object any more. The
        // count goes last, since the last window's departure posts the quit message.
        RemoveMessageFilter(this);
        ReleaseUnits();
        handle_ = nullptr;
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        WindowDestroyed();
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace Framework
