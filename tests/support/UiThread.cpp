#include "support/UiThread.h"

namespace TestSupport {

namespace {

// A thread message whose lParam is the work (a heap copy the loop deletes) and whose wParam is
// the event to set when it is done, or 0.
constexpr UINT RunWork = WM_APP + 0x3A1;

} // namespace

UiThread::UiThread()
{
    ready_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    thread_ = CreateThread(nullptr, 0, &Main, this, 0, &id_);
    WaitForSingleObject(ready_, INFINITE);
}

UiThread::~UiThread()
{
    PostThreadMessageA(id_, WM_QUIT, 0, 0);
    WaitForSingleObject(thread_, 10000);
    CloseHandle(thread_);
    CloseHandle(ready_);
}

DWORD WINAPI UiThread::Main(void* self)
{
    MSG msg;
    // The thread's queue exists before the constructor returns, so that nothing posted is lost.
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    SetEvent(static_cast<UiThread*>(self)->ready_);
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (!msg.hwnd && msg.message == RunWork) {
            auto* work = reinterpret_cast<std::function<void()>*>(msg.lParam);
            (*work)();
            delete work;
            if (msg.wParam) SetEvent(reinterpret_cast<HANDLE>(msg.wParam));
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}

void UiThread::Run(const std::function<void()>& work)
{
    HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    PostThreadMessageA(id_, RunWork, reinterpret_cast<WPARAM>(done),
                       reinterpret_cast<LPARAM>(new std::function<void()>(work)));
    WaitForSingleObject(done, INFINITE);
    CloseHandle(done);
}

void UiThread::Post(const std::function<void()>& work)
{
    PostThreadMessageA(id_, RunWork, 0, reinterpret_cast<LPARAM>(new std::function<void()>(work)));
}

} // namespace TestSupport
