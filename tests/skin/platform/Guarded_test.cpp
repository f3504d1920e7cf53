// The guarded holder with a second thread on the lock: a wait for it, bounded or not, and
// the value as the other thread left it.
#include "skin/platform/Guarded.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Skin;

namespace {

double Milliseconds()
{
    LARGE_INTEGER frequency, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return 1000.0 * double(now.QuadPart) / double(frequency.QuadPart);
}

// A thread of its own that takes the lock, writes `held` into the value, and lets go when told
// (or after `holdMs`), writing `leaving` last; it then stays alive until the test lets it end,
// so that a lock it failed to give back stays taken.
class Holder {
public:
    Holder(Guarded<int>& guarded, int held, int leaving, DWORD holdMs = INFINITE)
        : thread_([=, &guarded] {
              {
                  auto value = guarded.Lock();
                  *value = held;
                  SetEvent(holding_);
                  WaitForSingleObject(release_, holdMs);
                  *value = leaving;
              }
              WaitForSingleObject(end_, INFINITE);
          })
    {
        WaitForSingleObject(holding_, INFINITE);
    }
    ~Holder()
    {
        SetEvent(release_);
        SetEvent(end_);
        thread_.join();
        for (HANDLE e : {holding_, release_, end_}) CloseHandle(e);
    }
    void Release() { SetEvent(release_); }

private:
    HANDLE holding_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE release_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE end_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::thread thread_;
};

TEST(Guarded, ABoundedWaitForALockAnotherThreadHoldsEndsAfterItsTimeWithoutTheValue)
{
    Guarded<int> guarded;
    Holder holder(guarded, 1, 2);
    for (DWORD wait : {0u, 5u, 30u}) {
        SCOPED_TRACE(wait);
        bool reached = false;
        const double start = Milliseconds();
        EXPECT_FALSE(guarded.LockWithin(wait, [&](int&) { reached = true; }));
        const double waited = Milliseconds() - start;
        EXPECT_FALSE(reached);
        EXPECT_GE(waited, wait * 0.95);
        EXPECT_LT(waited, wait + 200.0) << "the wait is bounded";
    }
}

TEST(Guarded, ALockAnotherThreadLetsGoComesToEitherWaitWithTheValueAsThatThreadLeftIt)
{
    Guarded<int> guarded;
    {
        // The holder writes 1, waits 50 ms and writes 2 before it lets go: a wait that did not
        // wait would see 1.
        Holder holder(guarded, 1, 2, 50);
        EXPECT_EQ(2, *guarded.Lock());
    }
    {
        Holder holder(guarded, 3, 4, 50);
        int seen = 0;
        const double start = Milliseconds();
        EXPECT_TRUE(guarded.LockWithin(2000, [&](int& value) { seen = value; }));
        EXPECT_EQ(4, seen);
        EXPECT_LT(Milliseconds() - start, 1000.0);
    }
    // Each of the two gives the lock back: another thread has it at once.
    guarded.LockWithin(0, [](int& value) { value = 5; });
    bool reached = false;
    std::thread([&] { reached = guarded.LockWithin(0, [](int&) {}); }).join();
    EXPECT_TRUE(reached);
}

TEST(Guarded, TwoThreadsWritingThroughTheLockLoseNoWriteAndTheLockIsRecursive)
{
    Guarded<int> guarded;
    constexpr int Rounds = 100000;
    auto count = [&] {
        for (int i = 0; i < Rounds; ++i) {
            if (i % 2) {
                auto value = guarded.Lock();
                const int before = *value;
                SwitchToThread();
                *value = before + 1;
            } else {
                guarded.LockWithin(INFINITE, [](int& value) {
                    const int before = value;
                    SwitchToThread();
                    value = before + 1;
                });
            }
        }
    };
    std::thread other(count);
    count();
    other.join();
    EXPECT_EQ(2 * Rounds, *guarded.Lock());

    auto outer = guarded.Lock();
    EXPECT_TRUE(guarded.LockWithin(0, [](int& value) { ++value; }));
    EXPECT_EQ(2 * Rounds + 1, *outer);
}

} // namespace
