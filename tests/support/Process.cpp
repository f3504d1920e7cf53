/*
 * Starts child processes for the tests, finds their windows from outside, and reads and closes
 * their message boxes. Start fills info_, which the window search, the exit wait and the
 * destructor work from, so it has to come first. Windows are found by polling EnumWindows with a
 * callback that filters by process id and then by exact name. The fatal-error box is found through
 * that search by its caption, and its static texts are read before OK is posted to it.
 */
#include "Process.h"

#include <cstring>

namespace TestSupport {

std::string ExecutableFolder()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    // The + 1 keeps the separator: "C:\t\a.exe" gives "C:\t\". Without any separator npos + 1
    // wraps to 0 and the answer is empty.
    return folder.substr(0, folder.find_last_of("\\/") + 1);
}

ChildProcess::~ChildProcess()
{
    // A null handle means that no process was started, so there is nothing to end or close.
    if (!info_.hProcess) return;
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(info_.hProcess, 1);
        // TerminateProcess only sets the ending going; this wait, 5 seconds at most, gives the
        // process time to be gone.
        WaitForSingleObject(info_.hProcess, 5000);
    }
    CloseHandle(info_.hProcess);
    CloseHandle(info_.hThread);
}

bool ChildProcess::Start(const std::string& program, const std::string& arguments,
                         const std::vector<std::pair<std::string, std::string>>& environment)
{
    // The child inherits this process's environment as it stands at CreateProcess.
    std::vector<std::pair<std::string, std::string>> saved;
    for (const auto& variable : environment) {
        char old[4096];
        const DWORD n = GetEnvironmentVariableA(variable.first.c_str(), old, sizeof old);
        // "\x01" marks a variable for which no value was read, so that the loop below removes it
        // again by passing null.
        saved.emplace_back(variable.first, n ? std::string(old, n) : std::string("\x01"));
        SetEnvironmentVariableA(variable.first.c_str(), variable.second.c_str());
    }
    std::string command = "\"" + program + "\" " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    const BOOL started = CreateProcessA(program.c_str(), &command[0], nullptr, nullptr, FALSE, 0,
                                        nullptr, nullptr, &startup, &info_);
    // Runs whether or not the child started, so that later children do not inherit these variables
    // too.
    for (const auto& variable : saved)
        SetEnvironmentVariableA(variable.first.c_str(),
                                variable.second == "\x01" ? nullptr : variable.second.c_str());
    return started != FALSE;
}

namespace {

struct WindowSearch {
    DWORD process;
    const std::string* name;
    bool byTitle;
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<WindowSearch*>(parameter);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != search->process) return TRUE;
    char text[512] = {};
    if (search->byTitle)
        GetWindowTextA(window, text, sizeof text);
    else
        GetClassNameA(window, text, sizeof text);
    if (*search->name != text) return TRUE;
    search->found = window;
    // FALSE ends the enumeration at the first match; the TRUE returns above let it go on.
    return FALSE;
}

} // namespace

HWND ChildProcess::WaitForWindow(const std::string& name, bool byTitle, unsigned timeoutMs) const
{
    const DWORD start = GetTickCount();
    do {
        WindowSearch search = {info_.dwProcessId, &name, byTitle, nullptr};
        EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found) return search.found;
        // Serves as the pause between two looks and also ends the search as soon as the process
        // has exited. The unsigned tick difference below holds across the counter's wrap: from
        // 0xFFFFFFF0 to 0x10 is 32 ms.
        if (WaitForSingleObject(info_.hProcess, 20) != WAIT_TIMEOUT) return nullptr;
    } while (GetTickCount() - start < timeoutMs);
    return nullptr;
}

DWORD ChildProcess::WaitForExit(unsigned timeoutMs)
{
    if (WaitForSingleObject(info_.hProcess, timeoutMs) != WAIT_OBJECT_0) return STILL_ACTIVE;
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(info_.hProcess, &code);
    return code;
}

namespace {

struct ChildTexts {
    const char* className;
    std::vector<std::string> texts;
};

BOOL CALLBACK CollectText(HWND window, LPARAM parameter)
{
    auto* collected = reinterpret_cast<ChildTexts*>(parameter);
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    // Window class names are not case-sensitive, so neither is this comparison.
    if (_stricmp(name, collected->className) != 0) return TRUE;
    char text[2048] = {};
    GetWindowTextA(window, text, sizeof text);
    if (*text) collected->texts.push_back(text);
    return TRUE;
}

std::vector<std::string> ChildTextsOf(HWND parent, const char* className)
{
    ChildTexts collected = {className, {}};
    EnumChildWindows(parent, CollectText, reinterpret_cast<LPARAM>(&collected));
    return collected.texts;
}

} // namespace

std::string MessageBoxText(HWND box)
{
    // The box may be found before its dialog procedure has filled in the text.
    std::string text;
    // The first look comes at once, then up to 99 more follow 20 ms apart, about 2 seconds in all;
    // a box that closes meanwhile ends the loop early.
    for (int attempt = 0; attempt < 100 && text.empty() && IsWindow(box); ++attempt) {
        if (attempt) Sleep(20);
        for (const std::string& part : ChildTextsOf(box, "Static")) {
            if (!text.empty()) text += "\n";
            text += part;
        }
    }
    return text;
}

std::string DismissFatalErrorBox(const ChildProcess& process)
{
    HWND box = process.WaitForWindow("错误", true);
    if (!box) return std::string();
    const std::string text = MessageBoxText(box);
    // Posted rather than sent, so that this thread does not wait for the other process to handle
    // it.
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    return text;
}

DWORD RunSelfWithYaheiInstalled(const std::string& test, const std::string& variable)
{
    const char replacements[] = "Software\\Wine\\Fonts\\Replacements";
    const char family[] = "Noto Sans CJK SC";
    HKEY key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, replacements, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return STILL_ACTIVE;
    RegSetValueExA(key, "微软雅黑", 0, REG_SZ, reinterpret_cast<const BYTE*>(family), sizeof family);
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    DWORD exitCode = STILL_ACTIVE;
    {
        // The inner block destroys the child, by force if it outlasted the 60 seconds, before the
        // font mapping is taken away below.
        ChildProcess child;
        if (child.Start(self, "--gtest_filter=" + test, {{variable, "1"}})) exitCode = child.WaitForExit(60000);
    }
    RegDeleteValueA(key, "微软雅黑");
    RegCloseKey(key);
    return exitCode;
}

} // namespace TestSupport
