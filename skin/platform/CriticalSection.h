#pragma once
// A critical section and its scope guard. The section is recursive: the thread that holds it
// may take it again.

#include <windows.h>

namespace Skin {

class CriticalSection {
public:
    CriticalSection() { InitializeCriticalSection(&section_); }
    ~CriticalSection() { DeleteCriticalSection(&section_); }
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    void Enter() { EnterCriticalSection(&section_); }
    bool TryEnter() { return TryEnterCriticalSection(&section_) != FALSE; }
    // Takes the section if it comes free within the time; a critical section has no timed wait
    // of its own, so this tries again, giving the processor away between tries.
    bool EnterWithin(DWORD milliseconds)
    {
        LARGE_INTEGER frequency, start, now;
        QueryPerformanceFrequency(&frequency);
        QueryPerformanceCounter(&start);
        const LONGLONG limit = frequency.QuadPart * milliseconds / 1000;
        while (!TryEnter()) {
            QueryPerformanceCounter(&now);
            if (now.QuadPart - start.QuadPart >= limit) return false;
            SwitchToThread();
        }
        return true;
    }
    void Leave() { LeaveCriticalSection(&section_); }

private:
    CRITICAL_SECTION section_;
};

// Holds the section for its scope, waiting for it as long as it takes.
class ScopedLock {
public:
    explicit ScopedLock(CriticalSection& section) : section_(section) { section_.Enter(); }
    ~ScopedLock() { section_.Leave(); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    CriticalSection& section_;
};

} // namespace Skin
