// The start window and its handlers, in-process, with the content site on a loopback server.
#include "app/ContentSite.h"
#include "app/StartWindow.h"

#include "skin/Engine.h"
#include "skin/core/GlowText.h"
#include "skin/core/Painting.h"
#include "skin/core/Theme.h"
#include "skin/window/WindowSkin.h"
#include "support/BrowserEvents.h"
#include "support/EngineGlobals.h"
#include "support/HttpServer.h"
#include "support/Process.h"
#include "support/Pump.h"
#include "support/StartWindowUnits.h"
#include "support/Wine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Loads the real start window once for the whole suite, inside the test process, and checks its
// skin, units, browser panes and handlers against a local HTTP server. SetUpTestSuite starts the
// server, the skin engine and the window in that order, while a message hook notes the state at
// the window's first show. The tests then share that one window, so whatever one leaves behind is
// what the next one finds. The check on the start addresses therefore has to run before the tests
// that send the player elsewhere, which definition order ensures.
std::unique_ptr<TestSupport::HttpServer> site;

// Whether the skin had the start window already when the window was first shown.
HHOOK showWatch = nullptr;
// Counts the shows seen while the hook is installed, which is during TryLoad only.
int shows = 0;
bool skinnedWhenShown = false;

// A WH_CALLWNDPROC hook sees a sent message before the window's procedure does, so at
// WM_SHOWWINDOW the style still lacks WS_VISIBLE: 0x16CA0000 without 0x10000000 is 0x06CA0000. The
// counter is stepped last in the condition, so messages for other windows, and hides, are not
// counted, and only the first show sets the flag.
LRESULT CALLBACK WatchShow(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && call->message == WM_SHOWWINDOW && call->wParam && call->hwnd == StartWindow.Handle() &&
        shows++ == 0)
        skinnedWhenShown = Skin::MainWindowSkin->GetHandle() == call->hwnd &&
                           GetWindowLongA(call->hwnd, GWL_STYLE) == (0x16CA0000 & ~WS_VISIBLE);
    return CallNextHookEx(showWatch, code, wParam, lParam);
}

} // namespace

// Stands outside the unnamed namespace so that code in other source files can link to it. It
// dereferences the server pointer, so it may be called only between the suite's set-up and its
// tear-down.
std::string ContentSiteHost()
{
    return site->Host();
}

namespace {

class StartWindowTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        site.reset(new TestSupport::HttpServer);
        ASSERT_TRUE(site->Started());
        // As the program starts, the engine first, then the window; but with the cache switch
        // off, so that this test never writes the prefix's background cache while a viewer
        // of the end-to-end test may be writing it too.
        TestSupport::ResetEngineGlobals();
        Skin::TextGlowEnabled = 1;
        Skin::DefaultFontName = "宋体";
        Skin::TrySetDefaultFont("微软雅黑");
        Skin::SetSkinColour(0x00C06000);
        showWatch = SetWindowsHookExA(WH_CALLWNDPROC, WatchShow, nullptr, GetCurrentThreadId());
        ASSERT_TRUE(StartWindow.TryLoad());
        UnhookWindowsHookEx(showWatch);
    }
    static void TearDownTestSuite()
    {
        StartWindow.Destroy();
        Skin::DestroyGlobals();
        site.reset();
    }

    static HWND Unit(const char* name) { return StartWindow.UnitNamed(name).Handle(); }

    static bool IsTopmost()
    {
        return (GetWindowLongA(StartWindow.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    }
    static bool MarkShown()
    {
        return SendMessageA(Unit("Top"), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }

    // Raises the list pane's events as its browser control would: a status text, then a
    // request to open a new window. Answers the request's Cancel.
    static bool RequestNewWindow(const wchar_t* statusText)
    {
        IDispatch* sink = StartWindow.BrowserUnit("Line").EventSink();
        TestSupport::RaiseStatusText(sink, statusText);
        return TestSupport::RaiseNewWindow(sink);
    }
};

TEST_F(StartWindowTest, BothPanesRequestTheirStartPages)
{
    EXPECT_TRUE(site->WaitFor("/"));
    EXPECT_TRUE(site->WaitFor("/line/line.htm"));
    EXPECT_EQ(PlayerStartAddress(), StartWindow.BrowserUnit("Player").Url());
    EXPECT_EQ("http://" + site->Host() + "/line/line.htm", StartWindow.BrowserUnit("Line").Url());
}

TEST_F(StartWindowTest, IsAFixedCentredWindowWithTheProgramsCaptionAndIcon)
{
    HWND window = StartWindow.Handle();
    RECT r;
    GetWindowRect(window, &r);
    TestSupport::ExpectCentredStartWindow(r);

    // The skin's frame: fixed, with a minimise box for its own minimise button.
    EXPECT_EQ(0x16CA0000, GetWindowLongA(window, GWL_STYLE));
    const LONG exStyle = GetWindowLongA(window, GWL_EXSTYLE);
    EXPECT_EQ(0, exStyle & (WS_EX_TOOLWINDOW | WS_EX_CLIENTEDGE | WS_EX_TOPMOST));
    EXPECT_TRUE(IsWindowVisible(window));

    char caption[512] = {};
    EXPECT_EQ(162, GetWindowTextA(window, caption, sizeof caption));
    const std::string text = caption;
    EXPECT_EQ(0u, text.find("Quovex网络电视 Q6   By:Orvik" + std::string(109, ' ') + "避免误"));
    EXPECT_EQ(text.size() - std::string("避免误操作，按钮请双击 →").size(),
              text.rfind("避免误操作，按钮请双击 →"));

    EXPECT_NE(0, SendMessageA(window, WM_GETICON, ICON_BIG, 0));
    EXPECT_NE(0, SendMessageA(window, WM_GETICON, ICON_SMALL, 0));
}

// The caption's text is the theme's white, mostly opaque; the halo round it is black, the
// gloss under it a faint light blue.
bool IsCaptionTextPixel(Skin::Argb pixel)
{
    return (pixel >> 24) >= 0xA0 && (pixel >> 16 & 0xFF) >= 0xD0 && (pixel >> 8 & 0xFF) >= 0xD0 &&
           (pixel & 0xFF) >= 0xD0;
}

bool HoldsCaptionText(Drawing::Bitmap& bar, int x)
{
    for (int y = 0; y < static_cast<int>(bar.GetHeight()); ++y)
        if (IsCaptionTextPixel(bar.GetPixel(x, y))) return true;
    return false;
}

// The caption is measured in the regular face and drawn in the bold one, into a box 6 % wider
// than measured. With a bold face about as wide as the regular one, the text ends where it was
// measured to end, and the hint at its right end shows its glyphs up to the arrow; a bold face
// much wider runs the hint out of the box, where only its halo is left.
void ExpectTheWholeCaptionDrawn()
{
    Drawing::Bitmap& bar = Skin::MainWindowSkin->TitleBarImage();
    ASSERT_NE(nullptr, bar.GetHandle());
    const int start = 28 + 1;  // right of the icon, one pixel in
    const int end = start + Skin::MeasureText(StartWindowCaption).Width;
    int drawnEnd = -1;
    for (int x = static_cast<int>(bar.GetWidth()) - 1; x >= start && drawnEnd < 0; --x)
        if (HoldsCaptionText(bar, x)) drawnEnd = x;
    EXPECT_NEAR(end, drawnEnd, 6) << "the text ends away from its measured end";

    // The strokes of the hint's glyphs cover most of its columns.
    const int hintWidth = Skin::MeasureText("避免误操作，按钮请双击 →").Width;
    int drawn = 0;
    for (int x = end - hintWidth; x < end; ++x) drawn += HoldsCaptionText(bar, x);
    EXPECT_GT(drawn, hintWidth / 2) << "of " << hintWidth << " columns of the hint";
}

TEST_F(StartWindowTest, TheTitleBarDrawsTheWholeCaptionInTheSongFace)
{
    ASSERT_EQ("宋体", Skin::DefaultFontName);  // the test prefix has no "微软雅黑"
    ExpectTheWholeCaptionDrawn();
}

// Runs in a child process started by the test below, once "微软雅黑" is mapped to a font.
TEST_F(StartWindowTest, YaheiChildDrawsTheWholeCaption)
{
    if (!std::getenv("CAPTION_YAHEI_CHILD")) GTEST_SKIP() << "runs only as a child process";
    ASSERT_EQ("微软雅黑", Skin::DefaultFontName);
    ExpectTheWholeCaptionDrawn();
}

TEST(StartWindowWithYahei, TheTitleBarDrawsTheWholeCaptionInTheYaheiFace)
{
    if (!TestSupport::RunningUnderWine()) GTEST_SKIP() << "installing a font face is Wine's replacement table here";
    EXPECT_EQ(0u, TestSupport::RunSelfWithYaheiInstalled("StartWindowTest.YaheiChildDrawsTheWholeCaption",
                                                         "CAPTION_YAHEI_CHILD"));
}

TEST_F(StartWindowTest, IsSkinnedWhenItIsCreatedAndSoBeforeItIsFirstShown)
{
    EXPECT_EQ(1, shows);
    EXPECT_TRUE(skinnedWhenShown);
    Skin::WindowSkin& skin = *Skin::MainWindowSkin;
    EXPECT_EQ(StartWindow.Handle(), skin.GetHandle());
    EXPECT_NE(0u, skin.TimerId());
    // The program's icon, small, in the title bar: its white play mark among the blue.
    bool white = false;
    for (int y = 7; y < 23; ++y)
        for (int x = 8; x < 24; ++x) white = white || (skin.TitleBarImage().GetPixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
    EXPECT_TRUE(white);
    // No maximise button: its place is caption; close and minimise answer as buttons.
    EXPECT_EQ(HTCLIENT, skin.HitTest(TestSupport::StartWindowWidth - 10, 10, true));
    EXPECT_EQ(HTCLIENT, skin.HitTest(TestSupport::StartWindowWidth - 90, 10, true));
    EXPECT_EQ(HTCAPTION, skin.HitTest(TestSupport::StartWindowWidth - 60, 10, true));
    skin.HitTest(400, 10, true);
}

TEST_F(StartWindowTest, UnitsHaveTheirGeometryAndStackInDescriptionOrder)
{
    std::vector<HWND> expectedStack;
    for (const TestSupport::ExpectedUnit& unit : TestSupport::StartWindowUnits) {
        HWND handle = Unit(unit.name);
        RECT r;
        GetWindowRect(handle, &r);
        MapWindowPoints(HWND_DESKTOP, StartWindow.Handle(), reinterpret_cast<POINT*>(&r), 2);
        TestSupport::ExpectUnitArea(unit, r);
        EXPECT_TRUE(IsWindowVisible(handle)) << unit.name;
        EXPECT_TRUE(IsWindowEnabled(handle)) << unit.name;
        expectedStack.push_back(handle);
    }
    std::vector<HWND> stack;
    for (HWND child = GetWindow(StartWindow.Handle(), GW_CHILD); child;
         child = GetWindow(child, GW_HWNDNEXT))
        stack.push_back(child);
    EXPECT_EQ(expectedStack, stack);

    EXPECT_NE(0, GetWindowLongA(Unit("Top"), GWL_STYLE) & WS_TABSTOP);
    EXPECT_EQ(0, GetWindowLongA(Unit("Colour"), GWL_STYLE) & WS_TABSTOP);
    EXPECT_NE(0, GetWindowLongA(Unit("Player"), GWL_STYLE) & WS_TABSTOP);
    EXPECT_NE(0, GetWindowLongA(Unit("Line"), GWL_STYLE) & WS_TABSTOP);
}

TEST_F(StartWindowTest, TopIsAnAutoCheckBoxInTheHeitiFont)
{
    HWND top = Unit("Top");
    char caption[16] = {};
    GetWindowTextA(top, caption, sizeof caption);
    EXPECT_STREQ("置顶", caption);
    EXPECT_EQ(BS_AUTOCHECKBOX, GetWindowLongA(top, GWL_STYLE) & BS_TYPEMASK);

    LOGFONTA font = {};
    ASSERT_NE(0, GetObjectA(reinterpret_cast<HFONT>(SendMessageA(top, WM_GETFONT, 0, 0)),
                            sizeof font, &font));
    EXPECT_STREQ("黑体", font.lfFaceName);
    const struct {
        const char* field;
        long seen, expected;
    } fields[] = {
        {"height", font.lfHeight, -12},          {"width", font.lfWidth, 0},
        {"weight", font.lfWeight, 400},          {"italic", font.lfItalic, 0},
        {"underline", font.lfUnderline, 0},      {"strike-out", font.lfStrikeOut, 0},
        {"character set", font.lfCharSet, 134},  {"output precision", font.lfOutPrecision, 3},
        {"clip precision", font.lfClipPrecision, 2}, {"quality", font.lfQuality, 1},
        {"pitch and family", font.lfPitchAndFamily, 0x31},
    };
    for (const auto& f : fields) EXPECT_EQ(f.expected, f.seen) << f.field;
    const LONG style = GetWindowLongA(top, GWL_STYLE);
    EXPECT_EQ(BS_MULTILINE | BS_LEFT | BS_VCENTER,
              style & (BS_MULTILINE | BS_LEFT | BS_RIGHT | BS_TOP | BS_BOTTOM | BS_PUSHLIKE | BS_FLAT | BS_LEFTTEXT));
    EXPECT_EQ(BST_UNCHECKED, SendMessageA(top, BM_GETCHECK, 0, 0)) << "clear at start";
}

// Whatever the control did to its own mark before the handler ran, the mark ends equal to
// the window's topmost state.
TEST_F(StartWindowTest, EachClickOnTopTogglesTopmostAndSetsTheMarkToMatch)
{
    // Each row follows from the last, starting from a window that is not topmost. In the second
    // row the mark is already set while topmost goes off, so a handler that trusted the mark would
    // fail. The last row leaves topmost off again for the other tests.
    const struct {
        bool markBefore;
        bool topmostAfter;
    } clicks[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    ASSERT_FALSE(StartWindow.AlwaysOnTop());
    for (const auto& click : clicks) {
        StartWindow.CheckBoxUnit("Top").SetChecked(click.markBefore);
        OnTopClicked();
        // The window object, the real extended style and the control's own check state are read
        // separately, so that none can drift from the others.
        EXPECT_EQ(click.topmostAfter, StartWindow.AlwaysOnTop());
        EXPECT_EQ(click.topmostAfter, IsTopmost());
        EXPECT_EQ(click.topmostAfter, MarkShown());
    }
}

TEST_F(StartWindowTest, ANewWindowFromTheListPlaysInThePlayerInstead)
{
    const std::string host = site->Host();
    // The host is widened character by character, which holds for plain ASCII only.
    const std::wstring address = L"http://" + std::wstring(host.begin(), host.end()) +
                                 L"/play/channel1.htm";
    EXPECT_TRUE(RequestNewWindow(address.c_str()));
    EXPECT_EQ(std::string(address.begin(), address.end()), StartWindow.BrowserUnit("Player").Url());
    EXPECT_TRUE(site->WaitFor("/play/channel1.htm"));
}

TEST_F(StartWindowTest, ANewWindowWithNoStatusTextSendsThePlayerToTheEmptyAddress)
{
    // The empty text counts as playable, so the player's address is replaced rather than kept.
    EXPECT_TRUE(RequestNewWindow(L""));
    EXPECT_EQ("", StartWindow.BrowserUnit("Player").Url());
}

TEST_F(StartWindowTest, ANewWindowToAnAddressThatIsNotAWebPageIsDroppedAndStillCancelled)
{
    const wchar_t* unsafe[] = {L"javascript:alert(1)", L"file:///C:/windows/win.ini",
                               L"res://ieframe.dll/", L"vbscript:msgbox", L"Downloading URL"};
    // A known address is set first, since an earlier test may have emptied it; finding it
    // unchanged then shows that the text was dropped.
    StartWindow.BrowserUnit("Player").SetUrl(PlayerStartAddress());
    for (const wchar_t* text : unsafe) {
        EXPECT_TRUE(RequestNewWindow(text));
        EXPECT_EQ(PlayerStartAddress(), StartWindow.BrowserUnit("Player").Url());
    }
}

// Records the title-bar presses that reach the window and swallows them, so that no modal
// move loop starts.
WNDPROC framework = nullptr;
std::vector<LPARAM> captionPresses;

LRESULT CALLBACK RecordCaptionPresses(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCLBUTTONDOWN && wParam == HTCAPTION) {
        captionPresses.push_back(lParam);
        return 0;
    }
    return CallWindowProcA(framework, window, message, wParam, lParam);
}

TEST_F(StartWindowTest, APressOnTheClientAreaOrTheStripMovesTheWindowLikeItsTitleBar)
{
    HWND window = StartWindow.Handle();
    // This procedure sits on top of the skin's, and the one it replaces is kept so that everything
    // else still reaches the skin.
    framework = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordCaptionPresses)));
    captionPresses.clear();
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(400, 20));
    // The caption press may arrive through the message queue, so messages are pumped for up to two
    // seconds; a timeout shows up in the size check below.
    TestSupport::PumpUntil([] { return captionPresses.size() == 1; }, 2000);
    SendMessageA(Unit("Colour"), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 4));
    TestSupport::PumpUntil([] { return captionPresses.size() == 2; }, 2000);
    // Put back before the assertions, so that a failed one cannot leave the recorder on the shared
    // window.
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(framework));

    POINT cursor;
    GetCursorPos(&cursor);
    ASSERT_EQ(2u, captionPresses.size());
    for (LPARAM press : captionPresses) {
        // The press must carry the cursor's screen position, not the client point sent above. The
        // cast to short keeps the sign on a monitor left of or above the primary one: 0xFFF6 reads
        // as -10.
        EXPECT_EQ(cursor.x, static_cast<short>(LOWORD(press)));
        EXPECT_EQ(cursor.y, static_cast<short>(HIWORD(press)));
    }
}

TEST(PlayableAddress, AcceptsWebAddressesInAnyCaseAndTheEmptyAddress)
{
    EXPECT_TRUE(IsPlayableAddress(""));
    EXPECT_TRUE(IsPlayableAddress("http://example.test/a"));
    EXPECT_TRUE(IsPlayableAddress("HTTPS://example.test/a"));
    // The scheme needs its slashes and must begin at the first character, so a leading space is
    // enough to refuse an address.
    EXPECT_FALSE(IsPlayableAddress("http:"));
    EXPECT_FALSE(IsPlayableAddress(" http://example.test/"));
    EXPECT_FALSE(IsPlayableAddress("mailto:someone@example.test"));
}

} // namespace
