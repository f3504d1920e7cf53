// The message loop's key path: a key that a filter has handled is dispatched once, by the
// filter, and no later filter sees it; a key that no filter handles is translated and
// dispatched once by the loop; Tab moves the focus to the next unit that takes part in Tab
// navigation.
#include "framework/Framework.h"
#include "framework/Window.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace {

const Framework::WindowDescription Description = {
    "message loop test", 40, 60, 300, 200, false, 0, nullptr,
    {
        {"box", Framework::UnitKind::CheckBox, 10, 20, 120, 24, true, "box", 0, 0x00FFFFFF},
        {"skipped", Framework::UnitKind::CheckBox, 10, 50, 120, 24, false, "skipped", 0, 0x00FFFFFF},
        {"next", Framework::UnitKind::CheckBox, 10, 80, 120, 24, true, "next", 0, 0x00FFFFFF},
    },
};

// What each window was dispatched: (window, message, key or character) -> count.
std::map<std::tuple<HWND, UINT, WPARAM>, int> dispatched;
std::map<HWND, WNDPROC> original;
int askedAfterTheHandler = 0;
HWND framework = nullptr;
HWND focusAtTheEnd = nullptr;

bool IsCounted(UINT message) { return message == WM_KEYDOWN || message == WM_CHAR; }

// Ends the run once every message posted before it, and what they posted in turn, is through:
// the first mark posts a second one behind whatever the keys' translation has posted.
constexpr UINT FirstMark = WM_APP + 1, SecondMark = WM_APP + 2;

LRESULT CALLBACK Counting(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (IsCounted(message)) ++dispatched[{window, message, wParam}];
    if (message == FirstMark) PostMessageA(window, SecondMark, 0, 0);
    if (message == SecondMark) {
        focusAtTheEnd = GetFocus();
        PostMessageA(framework, WM_CLOSE, 0, 0);
    }
    return CallWindowProcA(original[window], window, message, wParam, lParam);
}

// A window of the test's own, which no filter of the framework's claims.
HWND own = nullptr;
constexpr WPARAM HandledKey = VK_F5;

// Handles the key for the own window as a filter does: dispatches it itself.
bool Handler(void*, MSG& msg)
{
    if (msg.hwnd != own || msg.message != WM_KEYDOWN || msg.wParam != HandledKey) return false;
    DispatchMessageA(&msg);
    return true;
}

// Registered after the handler: counts the handled keys it is still asked about.
bool Onlooker(void*, MSG& msg)
{
    if (msg.hwnd == own && msg.message == WM_KEYDOWN && msg.wParam == HandledKey) ++askedAfterTheHandler;
    return false;
}

void PostKey(HWND window, WPARAM key)
{
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyA(static_cast<UINT>(key), MAPVK_VK_TO_VSC)) << 16;
    PostMessageA(window, WM_KEYDOWN, key, 1 | scan);
}

TEST(MessageLoop, DispatchesEachKeyOnceWhoeverHandlesItAndTabMovesToTheNextUnit)
{
    Framework::Window window(Description);
    ASSERT_TRUE(window.TryLoad());
    framework = window.Handle();
    HWND box = window.UnitNamed("box").Handle();
    HWND next = window.UnitNamed("next").Handle();
    own = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, own);
    for (HWND w : {box, own})
        original[w] = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Counting)));
    int owner1 = 0, owner2 = 0;
    Framework::AddMessageFilter(&owner1, Handler);
    Framework::AddMessageFilter(&owner2, Onlooker);

    PostKey(box, 'A');         // the window's own filter: dialog navigation dispatches it
    PostKey(own, HandledKey);  // the test's handler dispatches it
    PostKey(own, 'B');         // no filter takes it: the loop translates and dispatches it
    SetFocus(box);
    PostKey(box, VK_TAB);
    PostMessageA(own, FirstMark, 0, 0);
    EXPECT_EQ(0, Framework::RunMessageLoop());

    Framework::RemoveMessageFilter(&owner1);
    Framework::RemoveMessageFilter(&owner2);
    DestroyWindow(own);

    const struct {
        const char* name;
        HWND window;
        UINT message;
        WPARAM key;
    } expected[] = {
        {"a key through the window's filter", box, WM_KEYDOWN, 'A'},
        {"its character", box, WM_CHAR, 'a'},
        {"a key a filter handled", own, WM_KEYDOWN, HandledKey},
        {"a key no filter handled", own, WM_KEYDOWN, 'B'},
        {"its character", own, WM_CHAR, 'b'},
    };
    for (const auto& e : expected) EXPECT_EQ(1, (dispatched[{e.window, e.message, e.key}])) << e.name;
    EXPECT_EQ(0, askedAfterTheHandler) << "a later filter was asked about a handled key";
    EXPECT_EQ(next, focusAtTheEnd) << "Tab from the first unit passes the one that takes no part";
}

} // namespace
