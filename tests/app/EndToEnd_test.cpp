// The viewer as a user runs it: a separate process, its content site on a loopback server.
#include "support/HttpServer.h"
#include "support/Process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string Viewer = TestSupport::ExecutableFolder() + "viewer_probe.exe";

std::string ClassOf(HWND window)
{
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

RECT ClientArea(HWND unit, HWND window)
{
    RECT r;
    GetWindowRect(unit, &r);
    MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

bool Topmost(HWND window)
{
    return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

TEST(Viewer, ShowsTheStartWindowOnTheSiteTogglesTopmostAndEndsWithZeroWhenClosed)
{
    TestSupport::HttpServer site;
    ASSERT_TRUE(site.Started());
    TestSupport::ChildProcess viewer;
    ASSERT_TRUE(viewer.Start(Viewer, "", {{"VIEWER_CONTENT_SITE", site.Host()}}));
    HWND window = viewer.WaitForWindow("FrameworkWindow");
    ASSERT_NE(nullptr, window);
    for (int i = 0; i < 250 && !IsWindowVisible(window); ++i) Sleep(20);
    EXPECT_TRUE(IsWindowVisible(window));

    EXPECT_TRUE(site.WaitFor("/"));
    EXPECT_TRUE(site.WaitFor("/line/line.htm"));

    RECT r;
    GetWindowRect(window, &r);
    EXPECT_EQ((GetSystemMetrics(SM_CXSCREEN) - 845) / 2, r.left);
    EXPECT_EQ((GetSystemMetrics(SM_CYSCREEN) - 617) / 2, r.top);
    EXPECT_EQ(845, r.right - r.left);
    EXPECT_EQ(617, r.bottom - r.top);
    char caption[512] = {};
    EXPECT_EQ(162, GetWindowTextA(window, caption, sizeof caption));
    EXPECT_EQ(0u, std::string(caption).find("Quovex网络电视 Q6   By:Orvik"));
    EXPECT_EQ(0, GetWindowLongA(window, GWL_STYLE) & (WS_THICKFRAME | WS_MAXIMIZEBOX | WS_MINIMIZEBOX));

    // The units, top of the stack first.
    struct Unit {
        const char* className;
        RECT area;
    };
    const Unit expected[] = {
        {"Button", {792, 32, 840, 48}},
        {"FrameworkLabelStrip", {0, 32, 845, 40}},
        {"FrameworkBrowserPane", {-5, 104, 864, 600}},
        {"FrameworkBrowserPane", {-2, 32, 869, 152}},
    };
    std::vector<HWND> units;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        units.push_back(child);
    ASSERT_EQ(4u, units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        EXPECT_EQ(expected[i].className, ClassOf(units[i])) << i;
        const RECT area = ClientArea(units[i], window);
        EXPECT_EQ(expected[i].area.left, area.left) << i;
        EXPECT_EQ(expected[i].area.top, area.top) << i;
        EXPECT_EQ(expected[i].area.right, area.right) << i;
        EXPECT_EQ(expected[i].area.bottom, area.bottom) << i;
    }

    HWND top = units[0];
    EXPECT_FALSE(Topmost(window));
    SendMessageA(top, BM_CLICK, 0, 0);
    EXPECT_TRUE(Topmost(window));
    EXPECT_EQ(BST_CHECKED, SendMessageA(top, BM_GETCHECK, 0, 0));
    SendMessageA(top, BM_CLICK, 0, 0);
    EXPECT_FALSE(Topmost(window));
    EXPECT_EQ(BST_UNCHECKED, SendMessageA(top, BM_GETCHECK, 0, 0));

    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, viewer.WaitForExit());
    EXPECT_FALSE(IsWindow(window));
}

TEST(Viewer, AStartWindowThatCannotBeCreatedIsAFatalErrorWithExitCodeMinusOne)
{
    // The window itself, or one of its units once the window exists (and is torn down again).
    for (const char* refused : {"FrameworkWindow", "FrameworkLabelStrip"}) {
        SCOPED_TRACE(refused);
        TestSupport::ChildProcess viewer;
        ASSERT_TRUE(viewer.Start(Viewer, "", {{"VIEWER_REFUSE_START_WINDOW", refused}}));
        ASSERT_TRUE(viewer.WaitForWindow("错误", true));
        EXPECT_EQ(static_cast<DWORD>(STILL_ACTIVE), viewer.WaitForExit(500)) << "the box waits for the user";
        const std::string text = TestSupport::DismissFatalErrorBox(viewer);
        EXPECT_EQ(0u, text.find("运行时出错!")) << text;
        EXPECT_NE(std::string::npos, text.find("载入启动窗口失败")) << text;
        EXPECT_EQ(static_cast<DWORD>(-1), viewer.WaitForExit());
    }
}

} // namespace
