#pragma once
// Windows made from a static description: a top-level window and its units (child windows),
// created hidden, in description order, which is also their stacking order (first on top).

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace Framework {

using Text = std::string;

enum class UnitKind { CheckBox, LabelStrip, BrowserPane };

// The members of a LOGFONT that a description sets.
struct FontDescription {
    const char* face;
    int height;
    int width;
    int weight;
    bool italic;
    bool underline;
    bool strikeOut;
    BYTE charSet;
    BYTE outPrecision;
    BYTE clipPrecision;
    BYTE quality;
    BYTE pitchAndFamily;
};

struct UnitDescription {
    const char* name;
    UnitKind kind;
    int left, top, width, height;
    bool tabStop;
    const char* caption = "";               // check box
    COLORREF textColour = 0;                // check box
    COLORREF backColour = 0;                // check box, label strip
    const FontDescription* font = nullptr;  // check box; null: the system font
    Text (*startAddress)() = nullptr;       // browser pane
    void (*onClicked)() = nullptr;          // check box: after the control toggled its mark
    bool (*onNewWindow)() = nullptr;        // browser pane: false cancels the new window
};

struct WindowDescription {
    const char* caption;
    int left, top, width, height;
    bool centred;                           // left and top replaced by the centre of the screen
    int iconResource;                       // 0: no icon
    void (*onCreated)() = nullptr;          // the window and every unit exist, still hidden
    std::vector<UnitDescription> units;
};

class Window;

namespace Detail {

// Registers one of the framework's window classes, once per process.
void RegisterClassOnce(const char* name, WNDPROC procedure, HBRUSH background);

// The object a window of ours belongs to: adopted from CreateWindowEx's parameter at
// WM_NCCREATE, read back from the window afterwards.
template<class T>
T* WindowObject(HWND window, UINT message, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* object = static_cast<T*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
        return object;
    }
    return reinterpret_cast<T*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

} // namespace Detail

class Unit {
public:
    virtual ~Unit();
    Unit(const Unit&) = delete;
    Unit& operator=(const Unit&) = delete;

    const UnitDescription& Description() const { return description_; }
    HWND Handle() const { return handle_; }

protected:
    Unit(Window& owner, const UnitDescription& description)
        : owner_(owner), description_(description) {}

    friend class Window;
    // Makes the unit's child window; false when it cannot be made.
    virtual bool Create(HWND parent, int id) = 0;
    // Makes the child window at the unit's place, with WS_TABSTOP when the unit takes part in
    // Tab navigation; `parameter` reaches WM_NCCREATE.
    bool CreateChild(HWND parent, int id, const char* className, const char* caption,
                     DWORD style, void* parameter = nullptr);
    // A WM_COMMAND notification from the unit's control.
    virtual void OnCommand(int /*code*/) {}
    // WM_CTLCOLOR* for the unit's control: the brush to paint it with, or null.
    virtual HBRUSH OnControlColour(HDC /*dc*/) { return nullptr; }

    Window& owner_;
    const UnitDescription& description_;
    HWND handle_ = nullptr;
};

class CheckBox final : public Unit {
public:
    // The mark the control shows.
    bool Checked() const;
    // Sets the control's mark (BM_SETCHECK).
    void SetChecked(bool checked);

private:
    friend class Window;
    using Unit::Unit;
    ~CheckBox() override;
    bool Create(HWND parent, int id) override;
    void OnCommand(int code) override;
    HBRUSH OnControlColour(HDC dc) override;

    HFONT font_ = nullptr;
    HBRUSH background_ = nullptr;
};

class LabelStrip final : public Unit {
private:
    friend class Window;
    using Unit::Unit;
    bool Create(HWND parent, int id) override;
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

class BrowserPane;

class Window {
public:
    explicit Window(const WindowDescription& description);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Creates the window hidden with all its units, raises the created event, then shows
    // the window. A window or unit that cannot be created is a fatal error.
    void Load();
    // Same without the fatal error: false when the window or a unit could not be created.
    bool TryLoad();
    void Destroy();

    HWND Handle() const { return handle_; }
    const WindowDescription& Description() const { return description_; }

    bool AlwaysOnTop() const { return alwaysOnTop_; }
    // Stores the value and puts the window into or out of the topmost band.
    void SetAlwaysOnTop(bool onTop);

    // The unit of that name and kind; a name the description does not hold is fatal.
    CheckBox& CheckBoxUnit(const char* name);
    BrowserPane& BrowserUnit(const char* name);
    Unit& UnitNamed(const char* name);

    // A left-button press on the client area or on a strip moves the window, as a press on
    // its title bar would.
    void StartMove();

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    Unit* UnitOfHandle(HWND handle) const;
    static bool FilterMessage(void* self, MSG& msg);
    void SetIcon();
    void ReleaseUnits();

    const WindowDescription& description_;
    HWND handle_ = nullptr;
    HICON icon_ = nullptr;
    bool alwaysOnTop_ = false;
    std::vector<std::unique_ptr<Unit>> units_;
};

} // namespace Framework
