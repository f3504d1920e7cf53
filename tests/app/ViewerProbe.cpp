// The viewer built for the end-to-end tests: the same program, with its content site read
// from VIEWER_CONTENT_SITE, and with VIEWER_REFUSE_START_WINDOW set to a window class, a
// window hook that refuses to create the start window's windows of that class.
#include "app/ContentSite.h"
#include "app/Program.h"
#include "framework/Framework.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>

std::string ContentSiteHost()
{
    const char* host = std::getenv("VIEWER_CONTENT_SITE");
    return host ? host : "127.0.0.1:9";
}

namespace {

HHOOK hook = nullptr;
const char* refusedClass = nullptr;

LRESULT CALLBACK RefuseWindowClass(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        const CREATESTRUCTA* create = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
        if (HIWORD(create->lpszClass) && std::strcmp(create->lpszClass, refusedClass) == 0) return 1;
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    refusedClass = std::getenv("VIEWER_REFUSE_START_WINDOW");
    if (refusedClass) hook = SetWindowsHookExA(WH_CBT, RefuseWindowClass, nullptr, GetCurrentThreadId());
    return Framework::Run(RunProgram);
}
