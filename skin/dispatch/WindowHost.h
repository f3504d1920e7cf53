#pragma once
// The engine's own window class "MyWindow", and WindowHost, which makes one window of it and
// binds callbacks to the window's resizing and destruction.

#include "drawing/Types.h"

#include <windows.h>

#include <cstdint>

namespace Skin {

// Registers "MyWindow" for the program's module, once at start-up; a second registration
// fails unnoticed. Always answers 0.
std::int32_t RegisterMyWindowClass();

// The class's procedure: every message goes to the control-event dispatcher, then to
// DefWindowProcA. A window that needs more subclasses it.
LRESULT CALLBACK MyWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// One "MyWindow" window. The host never destroys it and does not notice its destruction.
class WindowHost {
public:
    WindowHost() = default;
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // The window the last Create made; 0 before, or when that creation failed.
    virtual HWND GetHandle();
    // Each appends a record for this host's window to ControlEventHandlers, unless the window
    // has one already: a window gets one binding of the two at most.
    virtual void BindSizeHandler(LPTHREAD_START_ROUTINE callback);
    virtual void BindDestroyHandler(LPTHREAD_START_ROUTINE callback);
    // Makes the window: WS_VISIBLE in `style` asks for a hidden window, its absence for a
    // visible one. With `once` 1 and QuitWindow set, makes nothing and answers -1.
    virtual HWND Create(const Drawing::Text& title, std::int32_t width, std::int32_t height,
                        HWND parent, HMENU menu, std::uint32_t style, std::int32_t once);

private:
    void Bind(LPTHREAD_START_ROUTINE callback, std::int32_t eventCode);

    HWND Window = nullptr;
};

} // namespace Skin
