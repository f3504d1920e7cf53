// The viewer built for the end-to-end tests and the benchmark: the same program, with its
// content site read from VIEWER_CONTENT_SITE, and on request:
// - VIEWER_REFUSE_START_WINDOW=<window class>: a window hook refuses to create the start
//   window's windows of that class;
// - VIEWER_WITHOUT_SKIN=1: the start window keeps its system frame (the skin is already busy
//   with another window when the start window's created event asks for it);
// - VIEWER_FIRST_PAINT=<file>: when the start window has painted for the first time, three
//   times are written to the file, in milliseconds since the process was created: when the
//   start window began to be made, when it was first shown (its created event, and so the
//   skin's attach, lies between), and when its first paint was done; then the window is
//   closed;
// - VIEWER_CLASS_REPORT=<file>: when the start window is first shown, "1" is written to the
//   file when the engine's window class is registered for the program with its procedure,
//   "0" otherwise;
// - VIEWER_EXIT_REPORT=<file>: when the run has ended normally, "1" is written to the file when
//   the engine's objects were released by then (the program's exit routine ran), "0"
//   otherwise.
#include "app/ContentSite.h"
#include "app/Program.h"
#include "framework/Framework.h"
#include "skin/Engine.h"
#include "skin/dispatch/WindowHost.h"
#include "skin/window/WindowSkin.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

std::string ContentSiteHost()
{
    const char* host = std::getenv("VIEWER_CONTENT_SITE");
    return host ? host : "127.0.0.1:9";
}

namespace {

const char StartWindowClass[] = "FrameworkWindow";

HHOOK createHook = nullptr;
HHOOK paintHook = nullptr;
HHOOK showHook = nullptr;
double madeAt = 0;
double shownAt = 0;
const char* refusedClass = nullptr;
bool withoutSkin = false;
const char* firstPaintFile = nullptr;
const char* classReportFile = nullptr;

bool IsStartWindow(HWND window)
{
    char className[32] = {};
    return GetClassNameA(window, className, sizeof className) && std::strcmp(className, StartWindowClass) == 0;
}

bool IsClass(const CREATESTRUCTA* create, const char* name)
{
    return HIWORD(create->lpszClass) && std::strcmp(create->lpszClass, name) == 0;
}

double MillisecondsSinceCreation()
{
    FILETIME created, exited, kernel, user, now;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    GetSystemTimePreciseAsFileTime(&now);
    auto ticks = [](const FILETIME& t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return (ticks(now) - ticks(created)) / 10000.0;
}

LRESULT CALLBACK WatchCreation(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        const CREATESTRUCTA* create = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
        if (refusedClass && IsClass(create, refusedClass)) return 1;
        if (IsClass(create, StartWindowClass) && madeAt == 0) madeAt = MillisecondsSinceCreation();
        // A window of another process cannot be subclassed: the skin keeps it, and turns the
        // start window away.
        if (withoutSkin && IsClass(create, StartWindowClass)) Skin::MainWindowSkin->Attach(GetDesktopWindow());
    }
    return CallNextHookEx(createHook, code, wParam, lParam);
}

// The first WM_PAINT of the start window is marked with a thread message behind it, which
// comes out of the queue once the paint has been dispatched.
constexpr UINT PaintedMark = WM_APP + 0x50;
HWND painted = nullptr;

LRESULT CALLBACK WatchPaint(int code, WPARAM wParam, LPARAM lParam)
{
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && firstPaintFile) {
        if (!painted && msg->message == WM_PAINT && IsStartWindow(msg->hwnd)) {
            painted = msg->hwnd;
            PostThreadMessageA(GetCurrentThreadId(), PaintedMark, 0, 0);
        } else if (painted && msg->message == PaintedMark && !msg->hwnd) {
            std::ofstream(firstPaintFile) << madeAt << " " << shownAt << " " << MillisecondsSinceCreation() << "\n";
            firstPaintFile = nullptr;
            PostMessageA(painted, WM_CLOSE, 0, 0);
        }
    }
    return CallNextHookEx(paintHook, code, wParam, lParam);
}

LRESULT CALLBACK WatchShow(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && call->message == WM_SHOWWINDOW && call->wParam && shownAt == 0 &&
        IsStartWindow(call->hwnd)) {
        shownAt = MillisecondsSinceCreation();
        if (classReportFile) {
            WNDCLASSEXA found = {};
            found.cbSize = sizeof found;
            const bool registered = GetClassInfoExA(GetModuleHandleA(nullptr), "MyWindow", &found) &&
                                    found.lpfnWndProc == Skin::MyWindowProc;
            std::ofstream(classReportFile) << (registered ? 1 : 0);
        }
    }
    return CallNextHookEx(showHook, code, wParam, lParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    refusedClass = std::getenv("VIEWER_REFUSE_START_WINDOW");
    withoutSkin = std::getenv("VIEWER_WITHOUT_SKIN") != nullptr;
    firstPaintFile = std::getenv("VIEWER_FIRST_PAINT");
    classReportFile = std::getenv("VIEWER_CLASS_REPORT");
    if (refusedClass || withoutSkin || firstPaintFile)
        createHook = SetWindowsHookExA(WH_CBT, WatchCreation, nullptr, GetCurrentThreadId());
    if (firstPaintFile) paintHook = SetWindowsHookExA(WH_GETMESSAGE, WatchPaint, nullptr, GetCurrentThreadId());
    if (firstPaintFile || classReportFile)
        showHook = SetWindowsHookExA(WH_CALLWNDPROC, WatchShow, nullptr, GetCurrentThreadId());
    const int code = Framework::Run(RunProgram);
    if (const char* exitReport = std::getenv("VIEWER_EXIT_REPORT"))
        std::ofstream(exitReport) << (!Skin::MainWindowSkin && !Skin::EngineMessageBox ? 1 : 0);
    return code;
}
