#pragma once

namespace TestSupport {

// True when the test runs under Wine rather than on Windows.
bool RunningUnderWine();

} // namespace TestSupport

// Skips the current test under Wine, where the named GDI+ export is a stub that aborts.
#define SKIP_UNDER_WINE(why)                                                                   \
    do {                                                                                       \
        if (::TestSupport::RunningUnderWine()) GTEST_SKIP() << "not under Wine: " << (why);    \
    } while (0)
