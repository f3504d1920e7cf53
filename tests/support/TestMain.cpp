// Entry point of every test executable: OLE and GDI+ are up for the whole run, as they are
// in the program once its start-up has run.
#include <windows.h>
#include <ole2.h>
#include "drawing/GdiplusFlat.h"
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    OleInitialize(nullptr);

    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);

    const int result = RUN_ALL_TESTS();
    Gdiplus::GdiplusShutdown(token);
    OleUninitialize();
    return result;
}
