#pragma once
// A window class of the test's own, for windows that the code under test takes over or sends
// to. Header-only: the benchmarks use it too.

#include <windows.h>

namespace TestSupport {

// Registers the class the first time its name is asked for; later calls keep that first
// registration, so that each test of a run can ask again. `ground` is the class brush: none,
// or a system colour + 1 for windows whose client area is shown unpainted.
inline void RegisterTestWindowClass(const char* name, WNDPROC procedure = DefWindowProcA, HBRUSH ground = nullptr)
{
    WNDCLASSEXA known = {};
    known.cbSize = sizeof known;
    if (GetClassInfoExA(GetModuleHandleA(nullptr), name, &known)) return;
    WNDCLASSEXA c = {};
    c.cbSize = sizeof c;
    c.lpfnWndProc = procedure;
    c.hInstance = GetModuleHandleA(nullptr);
    c.hbrBackground = ground;
    c.lpszClassName = name;
    RegisterClassExA(&c);
}

// The class brush of dialog-coloured windows, as the start window has.
inline HBRUSH ButtonFaceGround() { return reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1); }

} // namespace TestSupport
