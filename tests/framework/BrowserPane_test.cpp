// The browser pane: its control fills it and takes the focus given to it, and the control's
// notifications reach the pane's status text and its new-window handler.
#include "framework/BrowserPane.h"
#include "framework/Window.h"

#include "support/BrowserEvents.h"

#include <gtest/gtest.h>

namespace {

bool answer = false;
int newWindowCalls = 0;
bool OnNewWindow()
{
    ++newWindowCalls;
    return answer;
}

// Not square and off the origin, so that swapped axes or a lost offset show.
const Framework::WindowDescription Description = {
    "browser pane test", 20, 30, 400, 300, false, 0, nullptr,
    {
        {"handled", Framework::UnitKind::BrowserPane, 7, 11, 230, 140, true, "", 0, 0, nullptr, nullptr, nullptr,
         OnNewWindow},
        {"plain", Framework::UnitKind::BrowserPane, 5, 160, 210, 90, true},
    },
};

class BrowserPaneTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(window.TryLoad()); }
    static void TearDownTestSuite() { window.Destroy(); }

    static Framework::BrowserPane& Pane(const char* name) { return window.BrowserUnit(name); }

    static void StatusText(const char* pane, VARIANT& text)
    {
        TestSupport::RaiseStatusText(Pane(pane).EventSink(), text);
    }
    static bool NewWindow(const char* pane) { return TestSupport::RaiseNewWindow(Pane(pane).EventSink()); }

    static Framework::Window window;
};

Framework::Window BrowserPaneTest::window(Description);

TEST_F(BrowserPaneTest, TheStatusTextIsTheLastNotifiedTextInTheProgramsCodePage)
{
    EXPECT_EQ("", Pane("handled").StatusText()) << "before the first notification";
    BSTR first = SysAllocString(L"http://例子.test/频道?a=1");
    BSTR second = SysAllocString(L"下载中");
    VARIANT byValue = {}, byReference = {}, notText = {};
    byValue.vt = VT_BSTR;
    byValue.bstrVal = first;
    byReference.vt = VT_BSTR | VT_BYREF;
    byReference.pbstrVal = &second;
    notText.vt = VT_I4;
    notText.lVal = 5;

    StatusText("handled", byValue);
    EXPECT_EQ("http://例子.test/频道?a=1", Pane("handled").StatusText());
    StatusText("handled", byReference);
    EXPECT_EQ("下载中", Pane("handled").StatusText());
    StatusText("handled", notText);
    EXPECT_EQ("下载中", Pane("handled").StatusText()) << "a notification without a text changes nothing";
    EXPECT_EQ("", Pane("plain").StatusText()) << "the other pane's";
    SysFreeString(first);
    SysFreeString(second);
}

TEST_F(BrowserPaneTest, ANewWindowIsCancelledOnlyWhenTheHandlerAnswersFalse)
{
    const struct {
        const char* pane;
        bool answer;
        bool cancelled;
        int calls;
    } cases[] = {
        {"handled", false, true, 1},
        {"handled", true, false, 1},
        {"plain", false, false, 0},  // no handler: it opens
    };
    for (const auto& c : cases) {
        answer = c.answer;
        newWindowCalls = 0;
        EXPECT_EQ(c.cancelled, NewWindow(c.pane)) << c.pane << " answering " << c.answer;
        EXPECT_EQ(c.calls, newWindowCalls) << c.pane;
    }
}

TEST_F(BrowserPaneTest, TheControlFillsThePaneAlsoAfterItIsResized)
{
    for (const SIZE& size : {SIZE{230, 140}, SIZE{170, 95}}) {
        HWND pane = Pane("handled").Handle();
        if (size.cx != 230) MoveWindow(pane, 7, 11, size.cx, size.cy, TRUE);
        HWND control = GetWindow(pane, GW_CHILD);
        ASSERT_NE(nullptr, control);
        RECT r;
        GetWindowRect(control, &r);
        MapWindowPoints(HWND_DESKTOP, pane, reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(0, r.left);
        EXPECT_EQ(0, r.top);
        EXPECT_EQ(size.cx, r.right);
        EXPECT_EQ(size.cy, r.bottom);
    }
}

TEST_F(BrowserPaneTest, TheFocusGivenToAPaneGoesToItsControl)
{
    for (const char* name : {"handled", "plain"}) {
        HWND pane = Pane(name).Handle();
        SetFocus(pane);
        HWND focus = GetFocus();
        EXPECT_NE(pane, focus) << name;
        EXPECT_TRUE(IsChild(pane, focus)) << name;
    }
}

} // namespace
