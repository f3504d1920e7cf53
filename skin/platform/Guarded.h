#pragma once
// A value two threads share, reachable only while its lock is held. Lock() waits as long as it
// takes and answers an access that holds the lock for as long as it lives; LockWithin() waits
// at most a given time and hands the value to a callable only if the lock came, so that a wait
// that ran out leaves no way to the value. The lock is recursive: an access may be taken inside
// another one of the same thread.

#include "skin/platform/CriticalSection.h"

namespace Skin {

template <class T>
class Guarded {
public:
    class Access {
    public:
        T& operator*() const { return value_; }
        T* operator->() const { return &value_; }

    private:
        friend class Guarded;
        Access(CriticalSection& section, T& value) : lock_(section), value_(value) {}

        ScopedLock lock_;
        T& value_;
    };

    // Waits for the lock as long as it takes.
    Access Lock() { return Access(section_, value_); }
    // Waits for it at most the time given; when it comes, calls work(value) holding it and
    // answers true. Answers false, without calling work, when the time ran out.
    template <class Work>
    bool LockWithin(DWORD waitAtMostMs, Work&& work)
    {
        if (!section_.EnterWithin(waitAtMostMs)) return false;
        struct Leave {
            CriticalSection& section;
            ~Leave() { section.Leave(); }
        } leave{section_};
        work(value_);
        return true;
    }

private:
    CriticalSection section_;
    T value_{};
};

} // namespace Skin
