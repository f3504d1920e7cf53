#pragma once
// The program's window framework: start-up and end of the run, fatal errors, the message
// loop, and windows made from static descriptions (Window.h, BrowserPane.h).

#include <windows.h>

namespace Framework {

using ExitRoutine = void (*)();

// Runs a program: OLE is initialised first (its answer is not examined), then `program`
// runs; afterwards the exit routine runs once and OLE is uninitialised if it was initialised
// here. Answers the program's result, which becomes the process exit code.
int Run(int (*program)());

// The routine called once when the run ends normally; a later registration replaces an
// earlier one.
void SetExitRoutine(ExitRoutine routine);

// Dispatches messages while a window of the program exists; answers the quit code, 0 once
// the last window has been destroyed.
int RunMessageLoop();

// Shows "运行时出错!" with the given information text in a box titled "错误" and ends the
// process with exit code -1. The exit routine does not run; OLE is still uninitialised.
[[noreturn]] void FatalError(const char* info);

// The windows made by the framework count themselves in and out here; the last one to go
// ends the message loop.
void WindowCreated();
void WindowDestroyed();

// Lets a window see keyboard messages before they are dispatched (Tab between units, keys
// for the browser control). A window registers itself while it exists.
using MessageFilter = bool (*)(void* owner, MSG& msg);
void AddMessageFilter(void* owner, MessageFilter filter);
void RemoveMessageFilter(void* owner);

} // namespace Framework
