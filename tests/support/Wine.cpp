/*
 * Detects Wine by an extra export in its ntdll.dll, looked up once.
 */
#include "Wine.h"

#include <windows.h>

namespace TestSupport {

bool RunningUnderWine()
{
    static const bool wine =
        GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
    return wine;
}

} // namespace TestSupport
