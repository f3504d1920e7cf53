// The skin engine's start and its release at the end of the run, as the program runs them.
#include "skin/Engine.h"
#include "skin/core/Background.h"
#include "skin/core/Painting.h"
#include "skin/dispatch/ControlEvents.h"
#include "skin/window/WindowSkin.h"
#include "support/PlainTheme.h"
#include "support/Process.h"
#include "support/Wine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace Skin;

namespace {

TEST(EngineStart, GdiPlusIsAskedForTheVersionGiven)
{
    // Version 0 is none GDI+ knows: it starts nothing and hands out no token.
    EXPECT_EQ(0u, StartGdiPlus(0));
    EXPECT_EQ(0u, GdiplusToken);
    EXPECT_NE(0u, StartGdiPlus(1));
    EXPECT_NE(0u, GdiplusToken);
}

TEST(EngineStart, TryingAnEmptyFontNameAnswersWhetherTheUiFontIsEmptyToo)
{
    // No font of an empty name can be made, and the UI font stays as it was.
    const struct {
        const char* before;
        const char* tried;
        bool answer;
        const char* after;
    } cases[] = {
        {"宋体", "", false, "宋体"},
        {"", "", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " <- " + c.tried);
        DefaultFontName = c.before;
        EXPECT_EQ(c.answer, TrySetDefaultFont(c.tried));
        EXPECT_EQ(c.after, DefaultFontName);
    }
    DefaultFontName.clear();
}

// Runs in a child process started by the test below, once "微软雅黑" is mapped to a font.
TEST(EngineStartYaheiChild, ChoosesYahei)
{
    if (!std::getenv("ENGINE_START_YAHEI_CHILD")) GTEST_SKIP() << "runs only as a child process";
    TestSupport::ResetEngineGlobals();
    // As the program starts; it writes the background cache the viewer writes at its start.
    ASSERT_EQ(0, StartSkinEngine());
    EXPECT_EQ("微软雅黑", DefaultFontName);
    DestroyGlobals();
}

TEST(EngineStart, ChoosesYaheiForTheUiFontWhereItIsInstalled)
{
    if (!TestSupport::RunningUnderWine()) GTEST_SKIP() << "installing a font face is Wine's replacement table here";
    EXPECT_EQ(0u, TestSupport::RunSelfWithYaheiInstalled("EngineStartYaheiChild.ChoosesYahei",
                                                         "ENGINE_START_YAHEI_CHILD"));
}

TEST(EngineEnd, DestroyGlobalsLetsTheSkinnedWindowGoAndReleasesEveryTableAndText)
{
    PlainTheme::Create();
    HWND window = CreateWindowExA(0, "STATIC", "skinned", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    const LONG procedure = GetWindowLongA(window, GWL_WNDPROC);
    ASSERT_EQ("", MainWindowSkin->Attach(window, {}, false, false));
    AddControlEventRecord({window, nullptr, ControlKind::Window, EventCode::Size});
    AddScrollEventRecord({window, nullptr, 0, EventCode::LineBack, 1, 1, 0, 1});
    AddNotifyEventRecord({nullptr, nullptr, 0, EventCode::MenuCommand, 1, ""});
    AddExtraEventRecord({nullptr, nullptr, 0, 0, 1, "tip"});
    BackgroundSourceBytes = {1, 2, 3};

    DestroyGlobals();
    EXPECT_EQ(procedure, GetWindowLongA(window, GWL_WNDPROC)) << "the main skin destroyed, and so detached";
    EXPECT_FALSE(MainWindowSkin);
    EXPECT_FALSE(EngineMessageBox);
    EXPECT_FALSE(BackgroundImage);
    EXPECT_TRUE(SkinnedWindows.empty());
    EXPECT_TRUE(ControlEventHandlers.empty());
    EXPECT_TRUE(ScrollEventHandlers.empty());
    EXPECT_TRUE(NotifyEventHandlers.empty());
    EXPECT_TRUE(ExtraEventHandlers.empty());
    EXPECT_TRUE(DefaultFontName.empty());
    EXPECT_TRUE(BackgroundSourceBytes.empty());
    DestroyWindow(window);
}

} // namespace
