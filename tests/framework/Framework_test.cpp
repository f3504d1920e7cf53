// The framework's run: created event before showing, stacking order, the message loop's end,
// the exit routine, and fatal errors.
#include "framework/Framework.h"
#include "framework/Window.h"

#include "support/Process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace {

// The callbacks and Program fill this in while Framework::Run is under way, and the test reads it
// only after Run has returned. The loop result starts at -100, so the 0 the test expects can't be
// a field that was never written.
struct Observed {
    bool createdWhileHidden = false;
    bool unitsExistedAtCreated = false;
    int firstRoutineRuns = 0;
    int secondRoutineRuns = 0;
    bool windowGoneAtExit = false;
    int loopResult = -100;
} observed;

// OnCreated takes no argument, so a test points this at its window before loading it.
Framework::Window* window = nullptr;

void OnCreated()
{
    observed.createdWhileHidden = !IsWindowVisible(window->Handle());
    // Raising the event is too early unless UnitNamed already finds all three units and each has a
    // real window behind it.
    observed.unitsExistedAtCreated = IsWindow(window->UnitNamed("a").Handle()) &&
                                     IsWindow(window->UnitNamed("b").Handle()) &&
                                     IsWindow(window->UnitNamed("c").Handle());
}

// All three units start at 0, 0 and grow in height from 10 to 30, so they overlap and their
// stacking order matters: with a on top, a band of each stays uncovered.
const Framework::WindowDescription Description = {
    "framework test", 10, 10, 300, 200, false, 0, OnCreated,
    {
        {"a", Framework::UnitKind::LabelStrip, 0, 0, 100, 10, false, "", 0, 0x0000FF},
        {"b", Framework::UnitKind::CheckBox, 0, 0, 100, 20, true, "b", 0, 0x00FF00},
        {"c", Framework::UnitKind::LabelStrip, 0, 0, 100, 30, false, "", 0, 0xFF0000},
    },
};

// A copy of the handle, taken while the window exists, so that SecondRoutine can ask about it
// without going through the window object.
HWND windowAtExit = nullptr;

void FirstRoutine() { ++observed.firstRoutineRuns; }
void SecondRoutine()
{
    ++observed.secondRoutineRuns;
    observed.windowGoneAtExit = !IsWindow(windowAtExit);
}

int Program()
{
    Framework::SetExitRoutine(FirstRoutine);
    Framework::Window w(Description);
    window = &w;
    w.Load();
    windowAtExit = w.Handle();
    Framework::SetExitRoutine(SecondRoutine);  // replaces the first
    // Posted, not sent, so the close waits in the queue until the loop takes it out and has a
    // reason to end.
    PostMessageA(w.Handle(), WM_CLOSE, 0, 0);
    observed.loopResult = Framework::RunMessageLoop();
    window = nullptr;
    // Differs from the loop's 0, so the test can tell that Run hands on Program's own result.
    return 7;
}

} // namespace

TEST(FrameworkRun, RaisesCreatedWhileHiddenAndCallsTheLastExitRoutineOnceAfterTheLoop)
{
    EXPECT_EQ(7, Framework::Run(Program));
    EXPECT_TRUE(observed.createdWhileHidden);
    EXPECT_TRUE(observed.unitsExistedAtCreated);
    EXPECT_EQ(0, observed.loopResult);
    EXPECT_EQ(0, observed.firstRoutineRuns);
    EXPECT_EQ(1, observed.secondRoutineRuns);
    EXPECT_TRUE(observed.windowGoneAtExit);
}

TEST(FrameworkWindow, StacksUnitsInDescriptionOrderFirstOnTop)
{
    Framework::Window w(Description);
    window = &w;
    ASSERT_TRUE(w.TryLoad());
    std::vector<HWND> stack;
    // GW_CHILD gives the child at the top of the Z order and GW_HWNDNEXT the one below it, so the
    // list runs from top to bottom.
    for (HWND child = GetWindow(w.Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        stack.push_back(child);
    const std::vector<HWND> expected = {w.UnitNamed("a").Handle(), w.UnitNamed("b").Handle(),
                                        w.UnitNamed("c").Handle()};
    EXPECT_EQ(expected, stack);
    w.Destroy();
    window = nullptr;
}

// Run in a child process: registers an exit routine that leaves a file behind, then fails.
TEST(FrameworkFatalChild, Fails)
{
    // An ordinary run of the whole suite has no such variable and skips here; going on would end
    // the test process itself.
    const char* marker = std::getenv("FRAMEWORK_FATAL_MARKER");
    if (!marker) GTEST_SKIP() << "runs only as the child of FatalErrorShowsTheBoxAndExitsWithMinusOne";
    // Static, so the lambda below can use it without a capture.
    static std::string path = marker;
    Framework::SetExitRoutine([] { std::ofstream(path) << "exit routine ran"; });
    Framework::FatalError("载入启动窗口失败");
}

TEST(FrameworkFatal, FatalErrorShowsTheBoxAndExitsWithMinusOneWithoutTheExitRoutine)
{
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    const std::string marker = std::string(folder) + "framework-fatal-marker.txt";
    // A marker left by an earlier run would look like an exit routine that ran.
    DeleteFileA(marker.c_str());

    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    TestSupport::ChildProcess child;
    ASSERT_TRUE(child.Start(self, "--gtest_filter=FrameworkFatalChild.Fails",
                            {{"FRAMEWORK_FATAL_MARKER", marker}}));
    // The child stays in its message box until that is dismissed, so this has to come before the
    // wait for its exit.
    const std::string text = TestSupport::DismissFatalErrorBox(child);
    EXPECT_EQ(0u, text.find("运行时出错!")) << text;
    EXPECT_NE(std::string::npos, text.find("载入启动窗口失败")) << text;
    // Exit codes are unsigned, so -1 arrives as 0xFFFFFFFF.
    EXPECT_EQ(static_cast<DWORD>(-1), child.WaitForExit());
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(marker.c_str()));
}
