// The viewer as a user runs it: a separate process, its content site on a loopback server.
#include "support/HttpServer.h"
#include "support/Process.h"
#include "support/StartWindowUnits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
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

// The first line of a report the viewer wrote, the file removed; "" when there was none.
std::string TakeReport(const std::string& path)
{
    std::string line;
    {
        std::ifstream report(path);
        std::getline(report, line);
    }
    DeleteFileA(path.c_str());
    return line;
}

TEST(Viewer, ShowsTheStartWindowOnTheSiteTogglesTopmostAndEndsWithZeroWhenClosed)
{
    TestSupport::HttpServer site;
    ASSERT_TRUE(site.Started());
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    const std::string classReport = std::string(folder) + "viewer-class-report.txt";
    const std::string exitReport = std::string(folder) + "viewer-exit-report.txt";
    DeleteFileA(classReport.c_str());
    DeleteFileA(exitReport.c_str());
    TestSupport::ChildProcess viewer;
    ASSERT_TRUE(viewer.Start(Viewer, "", {{"VIEWER_CONTENT_SITE", site.Host()}, {"VIEWER_CLASS_REPORT", classReport},
                                          {"VIEWER_EXIT_REPORT", exitReport}}));
    HWND window = viewer.WaitForWindow("FrameworkWindow");
    ASSERT_NE(nullptr, window);
    for (int i = 0; i < 250 && !IsWindowVisible(window); ++i) Sleep(20);
    EXPECT_TRUE(IsWindowVisible(window));
    // The program's start registered the engine's window class before its first window.
    EXPECT_EQ("1", TakeReport(classReport));

    EXPECT_TRUE(site.WaitFor("/"));
    EXPECT_TRUE(site.WaitFor("/line/line.htm"));

    RECT r;
    GetWindowRect(window, &r);
    TestSupport::ExpectCentredStartWindow(r);
    char caption[512] = {};
    EXPECT_EQ(162, GetWindowTextA(window, caption, sizeof caption));
    EXPECT_EQ(0u, std::string(caption).find("Quovex网络电视 Q6   By:Orvik"));
    EXPECT_EQ(0x16CA0000, GetWindowLongA(window, GWL_STYLE)) << "the skin's fixed frame";

    // The units, top of the stack first.
    std::vector<HWND> units;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        units.push_back(child);
    ASSERT_EQ(std::size(TestSupport::StartWindowUnits), units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        const TestSupport::ExpectedUnit& expected = TestSupport::StartWindowUnits[i];
        EXPECT_EQ(expected.className, ClassOf(units[i])) << i;
        TestSupport::ExpectUnitArea(expected, ClientArea(units[i], window));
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
    EXPECT_EQ("1", TakeReport(exitReport)) << "the exit routine released the engine's objects";
}

// ---- the skinned window, as the user sees it and works it ----

namespace {

constexpr int W = TestSupport::StartWindowWidth;
constexpr int H = TestSupport::StartWindowHeight;
constexpr std::uint32_t FrameOuter = 0x436090;

// What the screen shows of a rectangle, row by row.
struct Capture {
    Capture(int x, int y, int width, int height) : x(x), y(y), width(width), height(height)
    {
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width, height, screen, x, y, SRCCOPY);
        const auto* p = static_cast<const std::uint32_t*>(bits);
        pixels.assign(p, p + width * height);
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
    }
    // 0x00RRGGBB at a point of the screen.
    std::uint32_t At(int sx, int sy) const { return pixels[(sy - y) * width + (sx - x)] & 0xFFFFFF; }
    // How much redder than blue, and how much bluer than red, on average.
    double Redness() const
    {
        double sum = 0;
        for (std::uint32_t p : pixels) sum += static_cast<int>((p >> 16) & 0xFF) - static_cast<int>(p & 0xFF);
        return sum / static_cast<double>(pixels.size());
    }

    int x, y, width, height;
    std::vector<std::uint32_t> pixels;
};

void MovePointer(int x, int y)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof input);
}

void PressButton(bool down)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    SendInput(1, &input, sizeof input);
}

// Onto the spot with a last one-pixel nudge: a single jump is not always seen as a move.
void PointAt(int x, int y)
{
    MovePointer(x - 1, y);
    Sleep(30);
    MovePointer(x, y);
}

void ClickAt(int x, int y)
{
    PointAt(x, y);
    Sleep(100);
    PressButton(true);
    Sleep(50);
    PressButton(false);
}

// The viewer started and its skinned window shown, the pointer parked away from it.
class SkinnedViewer : public testing::Test {
protected:
    void SetUp() override
    {
        MovePointer(5, 5);
        ASSERT_TRUE(site.Started());
        ASSERT_TRUE(viewer.Start(Viewer, "", {{"VIEWER_CONTENT_SITE", site.Host()}}));
        window = viewer.WaitForWindow("FrameworkWindow");
        ASSERT_NE(nullptr, window);
        for (int i = 0; i < 250 && !IsWindowVisible(window); ++i) Sleep(20);
        ASSERT_TRUE(IsWindowVisible(window));
        GetWindowRect(window, &r);
        // The first paint: the frame's outer line along the top.
        for (int i = 0; i < 250 && Capture(r.left + W / 2, r.top, 1, 1).At(r.left + W / 2, r.top) != FrameOuter; ++i)
            Sleep(20);
    }
    void TearDown() override
    {
        if (IsWindow(window)) PostMessageA(window, WM_CLOSE, 0, 0);
        viewer.WaitForExit();
    }

    TestSupport::HttpServer site;
    TestSupport::ChildProcess viewer;
    HWND window = nullptr;
    RECT r = {};
};

} // namespace

TEST_F(SkinnedViewer, IsSkinnedWhenFirstShownWithItsIconAndCloseAndMinimiseButtons)
{
    EXPECT_EQ(0x16CA0000, GetWindowLongA(window, GWL_STYLE));
    EXPECT_EQ(window, GetForegroundWindow()) << "shown and activated";
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_EQ(COMPLEXREGION, GetWindowRgn(window, region));
    HRGN expected = CreateRoundRectRgn(0, 0, W + 1, H + 1, 6, 6);
    EXPECT_EQ(NULLREGION, CombineRgn(expected, expected, region, RGN_XOR));
    DeleteObject(region);
    DeleteObject(expected);

    const Capture seen(r.left, r.top, W, H);
    // The frame's outer line where no unit covers it: the title band, and below the player.
    const std::uint32_t outer = FrameOuter;
    EXPECT_EQ(outer, seen.At(r.left + W / 2, r.top));
    EXPECT_EQ(outer, seen.At(r.left, r.top + 20));
    EXPECT_EQ(outer, seen.At(r.right - 1, r.top + 20));
    EXPECT_EQ(outer, seen.At(r.left + W / 2, r.bottom - 1));
    EXPECT_EQ(outer, seen.At(r.left, r.top + 608));
    // The program's icon in the title bar: its white play mark among the blue.
    bool white = false;
    for (int y = 7; y < 23; ++y)
        for (int x = 8; x < 24; ++x) white = white || seen.At(r.left + x, r.top + y) == 0xFFFFFF;
    EXPECT_TRUE(white);
    // No grip above the bottom-right corner.
    for (int y = H - 16; y < H - 6; ++y)
        for (int x = W - 18; x < W - 6; ++x) {
            const std::uint32_t p = seen.At(r.left + x, r.top + y);
            ASSERT_NE(0xE4EDF9u, p);
            ASSERT_NE(0x93A6BDu, p);
        }

    // The close and minimise buttons fade in under the pointer, red and blue; the maximise
    // button is drawn disabled and does not react.
    struct Button {
        const char* name;
        int left, width;
        int sign;  // +1: turns red, -1: turns blue, 0: stays as it is
    };
    const Button buttons[] = {{"close", W - 47, 46, 1}, {"minimise", W - 106, 29, -1}, {"maximise", W - 76, 28, 0}};
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.name);
        const double before = Capture(r.left + b.left, r.top + 2, b.width, 18).Redness();
        PointAt(r.left + b.left + b.width / 2, r.top + 11);
        std::vector<double> fade;
        for (int i = 0; i < 30; ++i) {
            Sleep(10);
            fade.push_back(Capture(r.left + b.left, r.top + 2, b.width, 18).Redness());
        }
        const double after = fade.back();
        if (b.sign == 0) {
            EXPECT_NEAR(before, after, 1.0);
        } else {
            EXPECT_GT(b.sign * (after - before), 20.0) << before << " -> " << after;
            // It got there in steps, not at once.
            int between = 0;
            for (double f : fade) between += b.sign * (f - before) > 5 && b.sign * (after - f) > 5;
            std::string seen;
            for (double f : fade) seen += std::to_string(static_cast<int>(f)) + " ";
            EXPECT_GE(between, 1) << "from " << before << ": " << seen;
        }
        MovePointer(5, 5);
        Sleep(400);
    }
}

TEST_F(SkinnedViewer, ADragOnTheTitleBandMovesTheWindow)
{
    PointAt(r.left + 300, r.top + 12);
    Sleep(100);
    PressButton(true);
    for (int step = 1; step <= 10; ++step) {
        Sleep(20);
        MovePointer(r.left + 300 + 5 * step, r.top + 12 + 3 * step);
    }
    Sleep(100);
    PressButton(false);
    Sleep(200);
    RECT moved;
    GetWindowRect(window, &moved);
    EXPECT_EQ(r.left + 50, moved.left);
    EXPECT_EQ(r.top + 30, moved.top);
}

TEST_F(SkinnedViewer, AClickOnMinimiseMinimisesItAndOneOnCloseEndsTheProgramWithZero)
{
    ClickAt(r.left + W - 90, r.top + 11);
    for (int i = 0; i < 100 && !IsIconic(window); ++i) Sleep(20);
    EXPECT_TRUE(IsIconic(window));
    ShowWindow(window, SW_RESTORE);
    Sleep(300);
    ClickAt(r.left + W - 24, r.top + 11);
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
