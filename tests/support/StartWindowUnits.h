#pragma once
// What the viewer's start window must look like from outside, for the tests that look at it
// in-process and in a process of its own: its size, its place, and its four units. The
// program's own numbers are not read here: these are what it is checked against.

#include "support/Rects.h"

#include <windows.h>

namespace TestSupport {

constexpr int StartWindowWidth = 845;
constexpr int StartWindowHeight = 617;

// A unit of the start window: the name its description gives it, its window class and its
// area (left, top, right, bottom in the window's client area).
struct ExpectedUnit {
    const char* name;
    const char* className;
    RECT area;
};

// Top of the stack first, which is also the description's order.
constexpr ExpectedUnit StartWindowUnits[] = {
    {"Top", "Button", {792, 32, 840, 48}},
    {"Colour", "FrameworkLabelStrip", {0, 32, 845, 40}},
    {"Player", "FrameworkBrowserPane", {-5, 104, 864, 600}},
    {"Line", "FrameworkBrowserPane", {-2, 32, 869, 152}},
};

// The window's rectangle on the screen: the start window's size, centred on the screen.
inline void ExpectCentredStartWindow(const RECT& window)
{
    ExpectRect(window, (GetSystemMetrics(SM_CXSCREEN) - StartWindowWidth) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - StartWindowHeight) / 2, StartWindowWidth, StartWindowHeight);
}

inline void ExpectUnitArea(const ExpectedUnit& unit, const RECT& area)
{
    SCOPED_TRACE(unit.name);
    ExpectRect(area, unit.area.left, unit.area.top, unit.area.right - unit.area.left,
               unit.area.bottom - unit.area.top);
}

} // namespace TestSupport
