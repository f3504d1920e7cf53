// The framework's run: created event before showing, the window's and its units' places,
// styles, fonts and colours, stacking order, the message loop's end, the exit routine, and
// fatal errors.
#include "framework/Framework.h"
#include "framework/Window.h"

#include "support/Process.h"
#include "support/Rects.h"
#include "support/UiThread.h"
#include "support/XScreen.h"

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

int clicks = 0;
bool markAtClick = false;
void OnClicked()
{
    ++clicks;
    markAtClick = window->CheckBoxUnit("b").Checked();
}

// Every field differs from the others of its kind and from the defaults, so that one taken
// for another shows.
const Framework::FontDescription Font = {"Tahoma", -13, 5, FW_BOLD, true, false, true,
                                         ANSI_CHARSET, OUT_TT_PRECIS, CLIP_STROKE_PRECIS, NONANTIALIASED_QUALITY,
                                         VARIABLE_PITCH | FF_SWISS};

// Places off the diagonal, none at the origin, so that swapped axes or a lost offset show.
const Framework::WindowDescription Description = {
    "framework test", 30, 70, 300, 200, false, 0, OnCreated,
    {
        {"a", Framework::UnitKind::LabelStrip, 3, 9, 100, 10, false, "", 0, 0x0000FF},
        {"b", Framework::UnitKind::CheckBox, 15, 40, 110, 20, true, "b", 0, 0x00FF00, &Font, nullptr, OnClicked},
        {"c", Framework::UnitKind::LabelStrip, 130, 6, 90, 30, false, "", 0, 0xFF0000},
        {"d", Framework::UnitKind::CheckBox, 140, 50, 60, 25, false, "d", 0, 0x00FF00},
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

// The test description's window, loaded; `window` points at it meanwhile.
class FrameworkWindow : public testing::Test {
protected:
    void SetUp() override
    {
        window = &w;
        ASSERT_TRUE(w.TryLoad());
    }
    void TearDown() override
    {
        w.Destroy();
        window = nullptr;
    }

    Framework::Window w{Description};
};

TEST_F(FrameworkWindow, StacksUnitsInDescriptionOrderFirstOnTop)
{
    std::vector<HWND> stack;
    for (HWND child = GetWindow(w.Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        stack.push_back(child);
    const std::vector<HWND> expected = {w.UnitNamed("a").Handle(), w.UnitNamed("b").Handle(),
                                        w.UnitNamed("c").Handle(), w.UnitNamed("d").Handle()};
    EXPECT_EQ(expected, stack);
}

TEST_F(FrameworkWindow, PlacesTheWindowAndEachUnitAsDescribedWithItsStyles)
{
    RECT r;
    GetWindowRect(w.Handle(), &r);
    TestSupport::ExpectRect(r, 30, 70, 300, 200);
    const LONG style = GetWindowLongA(w.Handle(), GWL_STYLE);
    EXPECT_EQ(WS_CAPTION | WS_SYSMENU, style & (WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    EXPECT_EQ(WS_EX_APPWINDOW, GetWindowLongA(w.Handle(), GWL_EXSTYLE) & (WS_EX_APPWINDOW | WS_EX_TOOLWINDOW));
    for (const Framework::UnitDescription& u : Description.units) {
        SCOPED_TRACE(u.name);
        HWND unit = w.UnitNamed(u.name).Handle();
        GetWindowRect(unit, &r);
        MapWindowPoints(HWND_DESKTOP, w.Handle(), reinterpret_cast<POINT*>(&r), 2);
        TestSupport::ExpectRect(r, u.left, u.top, u.width, u.height);
        EXPECT_EQ(u.tabStop, (GetWindowLongA(unit, GWL_STYLE) & WS_TABSTOP) != 0);
        EXPECT_TRUE(IsWindowVisible(unit));
    }
    const LONG box = GetWindowLongA(w.UnitNamed("b").Handle(), GWL_STYLE);
    EXPECT_EQ(BS_AUTOCHECKBOX, box & BS_TYPEMASK);
    EXPECT_EQ(BS_MULTILINE | BS_LEFT | BS_VCENTER,
              box & (BS_MULTILINE | BS_LEFT | BS_RIGHT | BS_TOP | BS_BOTTOM | BS_PUSHLIKE | BS_FLAT | BS_LEFTTEXT));
}

TEST_F(FrameworkWindow, ACheckBoxGetsItsFontFieldForFieldOrNoneOfItsOwn)
{
    LOGFONTA f = {};
    ASSERT_NE(0, GetObjectA(reinterpret_cast<HFONT>(SendMessageA(w.UnitNamed("b").Handle(), WM_GETFONT, 0, 0)),
                            sizeof f, &f));
    const struct {
        const char* field;
        long seen, described;
    } fields[] = {
        {"height", f.lfHeight, Font.height},          {"width", f.lfWidth, Font.width},
        {"weight", f.lfWeight, Font.weight},          {"italic", f.lfItalic, Font.italic},
        {"underline", f.lfUnderline, Font.underline}, {"strike-out", f.lfStrikeOut, Font.strikeOut},
        {"character set", f.lfCharSet, Font.charSet}, {"output precision", f.lfOutPrecision, Font.outPrecision},
        {"clip precision", f.lfClipPrecision, Font.clipPrecision}, {"quality", f.lfQuality, Font.quality},
        {"pitch and family", f.lfPitchAndFamily, Font.pitchAndFamily},
        {"escapement", f.lfEscapement, 0},            {"orientation", f.lfOrientation, 0},
    };
    for (const auto& field : fields) EXPECT_EQ(field.described, field.seen) << field.field;
    EXPECT_STREQ(Font.face, f.lfFaceName);
    EXPECT_EQ(0, SendMessageA(w.UnitNamed("d").Handle(), WM_GETFONT, 0, 0)) << "no font described: the system's";
}

TEST_F(FrameworkWindow, AClickOnACheckBoxReachesItsHandlerOnceAfterTheMarkHasToggled)
{
    Framework::CheckBox& box = w.CheckBoxUnit("b");
    for (bool mark : {true, false}) {
        clicks = 0;
        SendMessageA(box.Handle(), BM_CLICK, 0, 0);
        EXPECT_EQ(1, clicks);
        EXPECT_EQ(mark, markAtClick);
        EXPECT_EQ(mark, box.Checked());
    }
    clicks = 0;
    SendMessageA(w.UnitNamed("d").Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(0, clicks) << "a box without a handler";
    for (bool mark : {true, false, true}) {
        box.SetChecked(mark);
        EXPECT_EQ(mark ? BST_CHECKED : BST_UNCHECKED, SendMessageA(box.Handle(), BM_GETCHECK, 0, 0));
        EXPECT_EQ(mark, box.Checked());
    }
    EXPECT_EQ(0, clicks) << "setting the mark is no click";
}

// What the user sees of a strip and a check box, read from the X screen while the window's
// own UI thread waits for messages.
const Framework::FontDescription BigFont = {"Tahoma", -20, 0, FW_BOLD, false, false, false,
                                            ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                            NONANTIALIASED_QUALITY, DEFAULT_PITCH};
const Framework::WindowDescription Coloured = {
    "colours", 200, 150, 320, 140, false, 0, nullptr,
    {
        {"strip", Framework::UnitKind::LabelStrip, 12, 8, 150, 10, false, "", 0, 0x00336699},
        {"box", Framework::UnitKind::CheckBox, 20, 40, 140, 36, true, "WWWW", 0x0000C0FF, 0x00804020, &BigFont},
    },
};

TEST(FrameworkUnitsOnTheScreen, AStripIsItsColourAndACheckBoxItsBackgroundWithItsTextColour)
{
    TestSupport::XScreen screen;
    ASSERT_SCREEN(screen);
    TestSupport::UiThread ui;
    Framework::Window w(Coloured);
    bool loaded = false;
    ui.Run([&] {
        loaded = w.TryLoad();
        w.SetAlwaysOnTop(true);
    });
    ASSERT_TRUE(loaded);
    POINT origin = {0, 0};
    ClientToScreen(w.Handle(), &origin);
    const TestSupport::ScreenPixel stripColour = 0x996633, back = 0x204080, text = 0xFFC000;
    auto at = [&](int x, int y) { return screen.Pixel(origin.x + x, origin.y + y); };
    for (int i = 0; i < 300 && at(12, 8) != stripColour; ++i) Sleep(10);

    // The strip, all of it and no more.
    const auto strip = screen.Grab(origin.x + 11, origin.y + 7, 152, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 152; ++x) {
            const bool inside = x >= 1 && x <= 150 && y >= 1 && y <= 10;
            ASSERT_EQ(inside, strip[y * 152 + x] == stripColour) << "strip at " << x - 1 << "," << y - 1;
        }
    // The box: its background around a box and its text in the text colour.
    int backs = 0, texts = 0;
    for (TestSupport::ScreenPixel p : screen.Grab(origin.x + 20, origin.y + 40, 140, 36)) {
        backs += p == back;
        texts += p == text;
    }
    EXPECT_GT(backs, 140 * 36 / 2);
    EXPECT_GT(texts, 40);
    ui.Run([&] { w.Destroy(); });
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
