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
    void Leave() { LeaveCriticalSection(&section_); }

private:
    CRITICAL_SECTION section_;
};

// Holds the section for its scope: waits for it, or with TryOnly takes it only when it is free
// (Held() tells).
class ScopedLock {
public:
    enum Mode { Wait, TryOnly };
    explicit ScopedLock(CriticalSection& section, Mode mode = Wait) : section_(section)
    {
        if (mode == Wait)
            section_.Enter();
        else
            held_ = section_.TryEnter();
    }
    ~ScopedLock()
    {
        if (held_) section_.Leave();
    }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

    bool Held() const { return held_; }

private:
    CriticalSection& section_;
    bool held_ = true;
};

} // namespace Skin
