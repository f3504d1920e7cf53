#include "skin/dispatch/WindowHost.h"

#include "skin/dispatch/ControlEvents.h"

namespace Skin {

std::int32_t RegisterMyWindowClass()
{
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    windowClass.lpfnWndProc = MyWindowProc;
    windowClass.hInstance = instance;
    // The program carries no icon 129: the class has no icon of its own.
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(129));
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = "MyWindow";
    RegisterClassExA(&windowClass);
    return 0;
}

LRESULT CALLBACK MyWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    DispatchControlEvents(window, message, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND WindowHost::GetHandle()
{
    return Window;
}

void WindowHost::BindSizeHandler(LPTHREAD_START_ROUTINE callback)
{
    Bind(callback, EventCode::Size);
}

void WindowHost::BindDestroyHandler(LPTHREAD_START_ROUTINE callback)
{
    Bind(callback, EventCode::Destroy);
}

void WindowHost::Bind(LPTHREAD_START_ROUTINE callback, std::int32_t eventCode)
{
    for (const ControlEventRecord& record : ControlEventHandlers)
        if (record.Window == Window) return;
    AddControlEventRecord({Window, callback, ControlKind::Window, eventCode});
}

HWND WindowHost::Create(const Drawing::Text& title, std::int32_t width, std::int32_t height,
                        HWND parent, HMENU menu, std::uint32_t style, std::int32_t once)
{
    if (once == 1 && reinterpret_cast<LONG_PTR>(QuitWindow) > 0) return reinterpret_cast<HWND>(-1);
    // The class registered as "MyWindow": class names are compared without regard to case.
    // The instance is that of the empty module name, not of the null one.
    Window = CreateWindowExA(0, "Mywindow", title.c_str(), style ^ WS_VISIBLE, CW_USEDEFAULT,
                             CW_USEDEFAULT, width, height, parent, menu, GetModuleHandleA(""), nullptr);
    return Window;
}

} // namespace Skin
