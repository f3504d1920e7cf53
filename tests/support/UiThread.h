#pragma once
// A UI thread of the test's own that waits for messages as a program's does, in a blocking
// GetMessage loop. Windows made on it behave on the screen as a program's windows do under
// Wine: what their thread draws reaches the X screen when that thread goes through its message
// functions, not when the test thread does. The test thread hands it work through Run and
// otherwise stays out of the window's way, reading the screen from outside (XScreen.h).

#include <windows.h>

#include <functional>

namespace TestSupport {

class UiThread {
public:
    UiThread();
    // Ends the loop and waits for the thread; windows still on it go with it.
    ~UiThread();
    UiThread(const UiThread&) = delete;
    UiThread& operator=(const UiThread&) = delete;

    // Runs the work on the thread, from its message loop, and waits until it has returned. A
    // modal loop that the work starts (a message box) runs the thread's window messages but
    // not further work handed over here, until it ends.
    void Run(const std::function<void()>& work);
    // Hands the work over and returns at once; it runs when the loop next takes a message.
    void Post(const std::function<void()>& work);
    DWORD Id() const { return id_; }

private:
    static DWORD WINAPI Main(void* self);

    HANDLE thread_ = nullptr;
    DWORD id_ = 0;
    HANDLE ready_ = nullptr;
};

} // namespace TestSupport
