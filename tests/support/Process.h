#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

// The folder of the running test executable, with a trailing backslash.
std::string ExecutableFolder();

// A program started by a test; ended by force if it is still running when the object goes.
class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts the program with the given command-line arguments and environment variables
    // added to this process's own.
    bool Start(const std::string& program, const std::string& arguments,
               const std::vector<std::pair<std::string, std::string>>& environment = {});
    DWORD Id() const { return info_.dwProcessId; }

    // A top-level window of the process whose class (or, with byTitle, caption) is `name`.
    HWND WaitForWindow(const std::string& name, bool byTitle = false, unsigned timeoutMs = 15000) const;
    // Waits for the process to end; answers its exit code, or STILL_ACTIVE on time-out.
    DWORD WaitForExit(unsigned timeoutMs = 15000);

private:
    PROCESS_INFORMATION info_ = {};
};

// Runs this test executable again with only the given test and the environment variable
// set to 1, while the prefix maps "微软雅黑" to the Hei family it maps "黑体" to, so that the
// skin engine's choice of UI font falls on it; answers the child's exit code. Wine reads its
// face replacements when a process starts, so this process keeps its fonts. A test that calls
// this must run alone: any program that starts meanwhile sees the mapping too.
DWORD RunSelfWithYaheiInstalled(const std::string& test, const std::string& variable);

class ChildProcess;

// Waits for the process's fatal-error box (caption "错误"), answers its text and presses its
// OK button; "" when no such box appeared.
std::string DismissFatalErrorBox(const ChildProcess& process);

// The text of the static controls of a message box, joined with newlines.
std::string MessageBoxText(HWND box);

} // namespace TestSupport
