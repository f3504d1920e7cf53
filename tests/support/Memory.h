#pragma once
// The process's committed private memory, for the checks that work leaves no memory behind.
// Header-only: the benchmarks use it too.

#include <windows.h>

namespace TestSupport {

// Summed region by region: Wine leaves the PrivateUsage of GetProcessMemoryInfo at 0.
inline SIZE_T PrivateBytes()
{
    SIZE_T total = 0;
    MEMORY_BASIC_INFORMATION info;
    for (const char* at = nullptr; VirtualQuery(at, &info, sizeof info) == sizeof info;) {
        if (info.State == MEM_COMMIT && info.Type == MEM_PRIVATE) total += info.RegionSize;
        const char* next = static_cast<const char*>(info.BaseAddress) + info.RegionSize;
        if (next <= at) break;
        at = next;
    }
    return total;
}

} // namespace TestSupport
