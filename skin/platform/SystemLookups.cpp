#include "skin/platform/SystemLookups.h"

#include <shellapi.h>

#include <cstring>

namespace Skin {

namespace {

// The 32-bit word at the offset in the current thread's information block (at FS).
std::uint32_t ReadThreadBlock(std::uint32_t offset)
{
    std::uint32_t value;
    asm volatile("movl %%fs:(%1), %0" : "=r"(value) : "r"(offset));
    return value;
}

} // namespace

std::int32_t GetWindowsVersionCode()
{
    // The process environment block's address, from the thread information block.
    const std::uint32_t peb = ReadThreadBlock(0x30);
    if (peb & 0x80000000u) {
        // The 9x family keeps its marks in the thread information block.
        if (ReadThreadBlock(0x58) == 0x530000) return 1;
        if (ReadThreadBlock(0x54) == 0x530000) return 2;
        if (ReadThreadBlock(0x7C) == 0x530000) return 3;
        return 0;
    }
    const auto* block = reinterpret_cast<const std::uint8_t*>(static_cast<std::uintptr_t>(peb));
    std::uint32_t major = 0, minor = 0;
    std::memcpy(&major, block + 0xA4, sizeof major);  // OSMajorVersion
    std::memcpy(&minor, block + 0xA8, sizeof minor);  // OSMinorVersion
    if (major <= 4) return 4;
    if (major == 5 && minor <= 2) return 5 + static_cast<std::int32_t>(minor);
    if (major == 6 && minor <= 1) return 8 + static_cast<std::int32_t>(minor);
    return 0;
}

std::array<std::int32_t, 4> GetTaskbarRect()
{
    APPBARDATA data = {};
    data.cbSize = sizeof data;
    SHAppBarMessage(ABM_GETTASKBARPOS, &data);
    return {data.rc.left, data.rc.top, data.rc.right, data.rc.top};
}

BlurBehindFunction EnableBlurBehind()
{
    // The compositor's library exists from Windows 6.0 on; the box asks only on 6.1.
    static const auto function = reinterpret_cast<BlurBehindFunction>(reinterpret_cast<void*>(
        GetProcAddress(LoadLibraryA("dwmapi.dll"), "DwmEnableBlurBehindWindow")));
    return function;
}

} // namespace Skin
