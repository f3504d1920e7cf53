#pragma once
// What the control-event tests watch: thread start routines that count their runs and note
// the thread they last ran on and whether their argument was null, and a window that counts
// the dispatcher's notices.

#include "skin/Engine.h"
#include "skin/dispatch/ControlEvents.h"
#include "skin/platform/WindowMessages.h"
#include "support/TestWindow.h"

#include <windows.h>

#include <atomic>
#include <utility>
#include <vector>

namespace CallbackSlots {

constexpr int Count = 4;

inline std::atomic<int> Runs[Count];
inline std::atomic<DWORD> Thread[Count];
inline std::atomic<bool> AllArgumentsNull{true};

template<int N>
DWORD WINAPI Routine(void* argument)
{
    if (argument) AllArgumentsNull = false;
    Thread[N] = GetCurrentThreadId();
    ++Runs[N];
    return 0;
}

template<int... N>
constexpr LPTHREAD_START_ROUTINE Make(int slot, std::integer_sequence<int, N...>)
{
    constexpr LPTHREAD_START_ROUTINE routines[] = {Routine<N>...};
    return routines[slot];
}

// The routine of a slot.
inline LPTHREAD_START_ROUTINE Of(int slot) { return Make(slot, std::make_integer_sequence<int, Count>()); }

inline void Reset()
{
    for (int i = 0; i < Count; ++i) {
        Runs[i] = 0;
        Thread[i] = 0;
    }
    AllArgumentsNull = true;
}

// The runs of each slot once the started routines have run: waits until every slot has run
// as often as expected, then a little longer for any start there should not have been.
inline std::vector<int> Settled(const std::vector<int>& expected)
{
    const DWORD start = GetTickCount();
    auto reached = [&] {
        for (size_t i = 0; i < expected.size(); ++i)
            if (Runs[i] < expected[i]) return false;
        return true;
    };
    while (!reached() && GetTickCount() - start < 5000) Sleep(1);
    Sleep(50);
    std::vector<int> runs;
    for (int i = 0; i < Count; ++i) runs.push_back(Runs[i]);
    return runs;
}

} // namespace CallbackSlots

// A hidden window that counts the SkinMsgControlNotify it receives.
class NoticeCounter {
public:
    NoticeCounter()
    {
        TestSupport::RegisterTestWindowClass("ControlNoticeCounter", Count);
        window_ = CreateWindowExA(0, "ControlNoticeCounter", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    }
    ~NoticeCounter() { DestroyWindow(window_); }
    NoticeCounter(const NoticeCounter&) = delete;
    NoticeCounter& operator=(const NoticeCounter&) = delete;

    HWND Handle() const { return window_; }
    // The notices since the last call.
    static int Take() { return std::exchange(notices_, 0); }

private:
    static LRESULT CALLBACK Count(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == Skin::SkinMsgControlNotify) ++notices_;
        return DefWindowProcA(window, message, wParam, lParam);
    }

    static inline int notices_ = 0;
    HWND window_ = nullptr;
};
