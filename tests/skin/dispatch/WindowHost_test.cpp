// The engine's window class "MyWindow" and WindowHost: the class as registered, its window
// procedure, the windows a host makes and the callbacks it binds to them.
#include "skin/dispatch/WindowHost.h"

#include "skin/Engine.h"
#include "skin/dispatch/ControlEvents.h"
#include "support/EngineGlobals.h"

#include "ControlEventProbes.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

using namespace Skin;
namespace Slots = CallbackSlots;

namespace {

using RecordFields = std::tuple<HWND, LPTHREAD_START_ROUTINE, std::int32_t, std::int32_t>;

std::vector<RecordFields> BoundRecords()
{
    std::vector<RecordFields> fields;
    for (const ControlEventRecord& r : ControlEventHandlers)
        fields.emplace_back(r.Window, r.Callback, r.ControlKind, r.EventCode);
    return fields;
}

class WindowHostTest : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterMyWindowClass(); }

    void SetUp() override
    {
        TestSupport::ResetEngineGlobals();
        Slots::Reset();
    }

    void TearDown() override
    {
        TestSupport::ResetEngineGlobals();
        for (HWND window : made) DestroyWindow(window);
        DestroyGlobals();
    }

    // A host's window, destroyed when the test ends.
    HWND Create(WindowHost& host, std::uint32_t style, std::int32_t once = 0, const char* title = "host")
    {
        const HWND window = host.Create(title, 200, 120, nullptr, nullptr, style, once);
        if (window && window != reinterpret_cast<HWND>(-1)) made.push_back(window);
        return window;
    }

    std::vector<HWND> made;
};

TEST_F(WindowHostTest, TheClassIsRegisteredOnceWithItsMembers)
{
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    EXPECT_EQ(0, RegisterMyWindowClass());  // a second registration fails unnoticed
    WNDCLASSEXA info = {};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetClassInfoExA(instance, "MyWindow", &info));
    EXPECT_EQ(48u, info.cbSize);
    EXPECT_EQ(static_cast<UINT>(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS), info.style);
    EXPECT_EQ(&MyWindowProc, info.lpfnWndProc);
    EXPECT_EQ(0, info.cbClsExtra);
    EXPECT_EQ(0, info.cbWndExtra);
    EXPECT_EQ(instance, info.hInstance);
    EXPECT_EQ(nullptr, info.hIcon);  // the program has no icon 129
    EXPECT_EQ(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)), info.hCursor);
    EXPECT_EQ(reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), info.hbrBackground);
    EXPECT_EQ(nullptr, info.lpszMenuName);
    EXPECT_EQ(nullptr, info.hIconSm);
}

TEST_F(WindowHostTest, EveryMessageGoesToTheDefaultProcedureAfterTheDispatcher)
{
    NoticeCounter told;
    ControlEventNotifyWindow = told.Handle();

    WindowHost host;
    HWND window = Create(host, WS_POPUP);
    HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, window, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    SetFocus(edit);

    SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("retitled"));
    char title[32] = {};
    GetWindowTextA(window, title, sizeof title);
    EXPECT_STREQ("retitled", title);
    RECT r;
    GetWindowRect(window, &r);
    EXPECT_EQ(HTCLIENT, SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(r.left + 100, r.top + 60)));

    // The default procedure answers a position change with WM_SIZE, which the dispatcher sees
    // after it has seen the position change itself (whose target is the focused edit).
    WINDOWPOS position = {window, nullptr, r.left, r.top, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE};
    NoticeCounter::Take();
    SendMessageA(window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position));
    EXPECT_EQ(1, NoticeCounter::Take());
    EXPECT_EQ(window, ControlEventTarget);

    // WM_CLOSE destroys the window, and its WM_DESTROY passes the dispatcher too.
    SendMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(1, NoticeCounter::Take());
}

TEST_F(WindowHostTest, CreateMakesAWindowWithStylesVisibleBitInvertedAndWhatItIsGiven)
{
    const struct {
        std::uint32_t style;
        std::uint32_t made;
    } cases[] = {
        {0x9604004C, 0x8604004C},  // the message box's style: hidden until it shows
        {0x80000000, 0x90000000},
    };
    WindowHost ownerHost;
    HWND owner = Create(ownerHost, WS_POPUP);
    for (const auto& c : cases) {
        WindowHost host;
        HMENU menu = CreateMenu();  // the window's: destroyed with it
        HWND window = host.Create("a box", 200, 120, owner, menu, c.style, 0);
        ASSERT_NE(nullptr, window);
        made.push_back(window);
        EXPECT_EQ(window, host.GetHandle());
        EXPECT_EQ(owner, GetWindow(window, GW_OWNER));
        EXPECT_EQ(menu, GetMenu(window));
        // The instance of the empty module name, not the program's: under Wine there is none.
        EXPECT_EQ(reinterpret_cast<LONG>(GetModuleHandleA("")), GetWindowLongA(window, GWL_HINSTANCE));
        // Wine adds WS_CLIPSIBLINGS to every popup.
        EXPECT_EQ(c.made & ~WS_CLIPSIBLINGS, GetWindowLongA(window, GWL_STYLE) & ~WS_CLIPSIBLINGS) << std::hex << c.style;
        EXPECT_EQ((c.made & WS_VISIBLE) != 0, IsWindowVisible(window) != FALSE);
        char className[32] = {}, title[32] = {};
        GetClassNameA(window, className, sizeof className);
        GetWindowTextA(window, title, sizeof title);
        EXPECT_STREQ("MyWindow", className);
        EXPECT_STREQ("a box", title);
        RECT r;
        GetWindowRect(window, &r);
        EXPECT_EQ(200, r.right - r.left);
        EXPECT_EQ(120, r.bottom - r.top);
    }
}

TEST_F(WindowHostTest, TheOnceGuardRefusesOnlyWhileQuitWindowIsSet)
{
    WindowHost first;
    HWND some = Create(first, WS_POPUP);
    const struct {
        std::int32_t once;
        HWND quit;
        bool made;
    } cases[] = {
        {1, nullptr, true},
        {1, some, false},
        {0, some, true},
        {2, some, true},
        {1, reinterpret_cast<HWND>(0x80000000u), true},  // not greater than 0 as a signed value
    };
    for (const auto& c : cases) {
        WindowHost host;
        HWND before = Create(host, WS_POPUP);
        QuitWindow = c.quit;
        HWND answer = Create(host, WS_POPUP, c.once);
        QuitWindow = nullptr;
        if (c.made) {
            EXPECT_TRUE(IsWindow(answer)) << c.once;
            EXPECT_NE(before, answer);
            EXPECT_EQ(answer, host.GetHandle());
        } else {
            EXPECT_EQ(reinterpret_cast<HWND>(-1), answer);
            EXPECT_EQ(before, host.GetHandle());
        }
    }
}

TEST_F(WindowHostTest, AWindowGetsOneBindingAtMost)
{
    WindowHost sized, destroyed;
    HWND first = Create(sized, WS_POPUP);
    HWND second = Create(destroyed, WS_POPUP);
    sized.BindSizeHandler(Slots::Of(0));
    sized.BindDestroyHandler(Slots::Of(1));
    destroyed.BindDestroyHandler(Slots::Of(2));
    destroyed.BindSizeHandler(Slots::Of(3));
    EXPECT_EQ((std::vector<RecordFields>{{first, Slots::Of(0), ControlKind::Window, EventCode::Size},
                                         {second, Slots::Of(2), ControlKind::Window, EventCode::Destroy}}),
              BoundRecords());
}

TEST_F(WindowHostTest, BindingBeforeCreationBindsWindowZero)
{
    WindowHost early, later;
    early.BindDestroyHandler(Slots::Of(0));
    later.BindSizeHandler(Slots::Of(1));  // window 0 has its record already
    EXPECT_EQ((std::vector<RecordFields>{{nullptr, Slots::Of(0), ControlKind::Window, EventCode::Destroy}}),
              BoundRecords());
}

TEST_F(WindowHostTest, BoundHandlersStartOnThreadsOfTheirOwnWhenTheWindowIsResizedAndDestroyed)
{
    WindowHost sized, destroyed;
    HWND first = Create(sized, WS_POPUP);
    HWND second = Create(destroyed, WS_POPUP);
    sized.BindSizeHandler(Slots::Of(0));
    destroyed.BindDestroyHandler(Slots::Of(1));

    SetWindowPos(first, nullptr, 0, 0, 250, 150, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ((std::vector<int>{1, 0, 0, 0}), Slots::Settled({1, 0, 0, 0}));
    SendMessageA(first, WM_NULL, 0, 0);  // the message after a start sees no record
    DestroyWindow(second);
    EXPECT_EQ((std::vector<int>{1, 1, 0, 0}), Slots::Settled({1, 1, 0, 0}));
    EXPECT_NE(GetCurrentThreadId(), Slots::Thread[0]);
    EXPECT_NE(GetCurrentThreadId(), Slots::Thread[1]);
    EXPECT_TRUE(Slots::AllArgumentsNull);
}

} // namespace
