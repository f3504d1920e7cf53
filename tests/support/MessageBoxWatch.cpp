#include "MessageBoxWatch.h"

#include "Process.h"

#include <algorithm>

namespace TestSupport {

namespace {

HHOOK hook = nullptr;
std::vector<std::string> shown;
std::vector<HWND> seen;

LRESULT CALLBACK Watch(int code, WPARAM wParam, LPARAM lParam)
{
    HWND box = reinterpret_cast<HWND>(wParam);
    const bool known = std::find(seen.begin(), seen.end(), box) != seen.end();
    char className[32] = {};
    if (code == HCBT_ACTIVATE) GetClassNameA(box, className, sizeof className);
    // A box may be activated more than once; its text is read as it goes, when the dialog
    // has surely filled it in.
    if (std::string(className) == "#32770" && !known) {
        seen.push_back(box);
        PostMessageA(box, WM_COMMAND, IDOK, 0);
    } else if (code == HCBT_DESTROYWND && known) {
        char caption[256] = {};
        GetWindowTextA(box, caption, sizeof caption);
        shown.push_back(std::string(caption) + "|" + MessageBoxText(box));
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

} // namespace

MessageBoxWatch::MessageBoxWatch()
{
    shown.clear();
    seen.clear();
    hook = SetWindowsHookExA(WH_CBT, Watch, nullptr, GetCurrentThreadId());
}

MessageBoxWatch::~MessageBoxWatch()
{
    UnhookWindowsHookEx(hook);
    hook = nullptr;
}

const std::vector<std::string>& MessageBoxWatch::Shown() const
{
    return shown;
}

} // namespace TestSupport
