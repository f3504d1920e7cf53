#pragma once
// A value two threads share, reachable only while its lock is held: Lock() (or LockWithin())
// answers an access that holds the lock for as long as it lives. The lock is recursive, so an
// access may be taken inside another one of the same thread.

#include "skin/platform/CriticalSection.h"

namespace Skin {

template <class T>
class Guarded {
public:
    class Access {
    public:
        T& operator*() const { return value_; }
        T* operator->() const { return &value_; }
        // False only when LockWithin's time ran out; the value must not be touched then.
        bool Held() const { return lock_.Held(); }

    private:
        friend class Guarded;
        Access(CriticalSection& section, T& value) : lock_(section), value_(value) {}
        Access(CriticalSection& section, T& value, DWORD waitAtMostMs)
            : lock_(section, waitAtMostMs), value_(value)
        {
        }

        ScopedLock lock_;
        T& value_;
    };

    // Waits for the lock as long as it takes.
    Access Lock() { return Access(section_, value_); }
    // Waits for it at most the time given.
    Access LockWithin(DWORD waitAtMostMs) { return Access(section_, value_, waitAtMostMs); }

private:
    CriticalSection section_;
    T value_{};
};

} // namespace Skin
