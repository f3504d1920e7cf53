#include "framework/Framework.h"

#include <ole2.h>

#include <string>
#include <vector>

namespace Framework {

namespace {

ExitRoutine exitRoutine = nullptr;
bool oleInitialised = false;
int liveWindows = 0;

struct Filter {
    void* owner;
    MessageFilter filter;
};
std::vector<Filter> filters;

void EndOle()
{
    if (oleInitialised) {
        oleInitialised = false;
        OleUninitialize();
    }
}

} // namespace

int Run(int (*program)())
{
    oleInitialised = SUCCEEDED(OleInitialize(nullptr));
    const int result = program();
    if (ExitRoutine routine = exitRoutine) {
        exitRoutine = nullptr;
        routine();
    }
    EndOle();
    return result;
}

void SetExitRoutine(ExitRoutine routine)
{
    exitRoutine = routine;
}

int RunMessageLoop()
{
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        // By index: a filter may dispatch messages that destroy a window and remove its filter.
        bool handled = false;
        for (size_t i = 0; i < filters.size() && !handled; ++i)
            handled = filters[i].filter(filters[i].owner, msg);
        if (handled) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}

void FatalError(const char* info)
{
    exitRoutine = nullptr;
    std::string text = "运行时出错!";
    if (info && *info) text.append("\r\n\r\n").append(info);
    // A window torn down on the way here may have posted the quit; the box's own loop would
    // take it and close at once.
    MSG pending;
    while (PeekMessageA(&pending, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {}
    MessageBoxA(nullptr, text.c_str(), "错误", MB_OK | MB_ICONERROR | MB_TASKMODAL);
    EndOle();
    ExitProcess(static_cast<UINT>(-1));
}

void WindowCreated()
{
    ++liveWindows;
}

void WindowDestroyed()
{
    if (liveWindows > 0 && --liveWindows == 0) PostQuitMessage(0);
}

void AddMessageFilter(void* owner, MessageFilter filter)
{
    filters.push_back({owner, filter});
}

void RemoveMessageFilter(void* owner)
{
    for (auto it = filters.begin(); it != filters.end(); ++it) {
        if (it->owner == owner) {
            filters.erase(it);
            return;
        }
    }
}

} // namespace Framework
