// The control-event dispatcher on an engine window with real child controls: which callbacks
// a message starts and on which thread, how it moves a scroll bar and what a tooltip shows.
#include "skin/Engine.h"
#include "skin/dispatch/ControlEvents.h"
#include "skin/dispatch/WindowHost.h"
#include "support/EngineGlobals.h"

#include "ControlEventProbes.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Skin;
namespace Slots = CallbackSlots;

namespace {

enum ChildId { EditId = 101, BarId = 102, ComboId = 103, ButtonId = 104, LabelId = 105 };

class ControlEvents : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterMyWindowClass();
        FreshTables();
        window = CreateWindowExA(0, "MyWindow", "events", WS_POPUP | WS_VISIBLE, 10, 10, 400, 300,
                                 nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(nullptr, window);
        edit = Child("EDIT", WS_BORDER, EditId);
        bar = Child("SCROLLBAR", SBS_HORZ, BarId);
        combo = Child("COMBOBOX", CBS_DROPDOWNLIST, ComboId, 200);
        button = Child("BUTTON", BS_PUSHBUTTON, ButtonId);
        label = Child("STATIC", 0, LabelId);
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("one"));
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("two"));
        // A new bar's range is 0..0; the thumb of these tests goes below zero.
        SendMessageA(bar, SBM_SETRANGE, -10, 200);
    }

    void TearDown() override
    {
        FreshTables();
        DestroyWindow(window);
        DestroyGlobals();
    }

    HWND Child(const char* className, DWORD style, int id, int height = 20)
    {
        static int top = 0;
        top = (top + 25) % 250;
        return CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE | style, 10, top, 150, height,
                               window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               GetModuleHandleA(nullptr), nullptr);
    }

    // Empty tables, stop flags down, no windows told and no runs counted, as at the start of a
    // run.
    static void FreshTables()
    {
        TestSupport::ResetEngineGlobals();
        Slots::Reset();
    }

    static LPARAM Handle(HWND control) { return reinterpret_cast<LPARAM>(control); }
    static HWND Identifier(int id) { return reinterpret_cast<HWND>(static_cast<INT_PTR>(id)); }

    bool Notify(HWND from, UINT code)
    {
        NMHDR header = {from, static_cast<UINT_PTR>(GetDlgCtrlID(from)), code};
        return DispatchControlEvents(window, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
    }

    int Position() { return static_cast<int>(SendMessageA(bar, SBM_GETPOS, 0, 0)); }

    HWND window = nullptr, edit = nullptr, bar = nullptr, combo = nullptr, button = nullptr,
         label = nullptr;
};

TEST_F(ControlEvents, WithEmptyTablesOnlyResizeAndDestructionAreToldAndEachMessageHasItsTarget)
{
    NoticeCounter told;
    ControlEventNotifyWindow = told.Handle();
    SetFocus(edit);
    SendMessageA(bar, SBM_SETPOS, 5, TRUE);
    NMHDR header = {label, LabelId, NM_CLICK};

    const struct {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        int notices;
        HWND target;
    } cases[] = {
        {WM_SIZE, SIZE_RESTORED, MAKELPARAM(400, 300), 1, window},
        {WM_DESTROY, 0, 0, 1, window},
        {WM_HSCROLL, SB_LINELEFT, Handle(bar), 0, bar},
        {WM_VSCROLL, SB_THUMBTRACK | (3 << 16), Handle(bar), 0, bar},
        {WM_COMMAND, MAKEWPARAM(EditId, EN_CHANGE), Handle(edit), 0, edit},
        {WM_NOTIFY, LabelId, reinterpret_cast<LPARAM>(&header), 0, edit},
        {WM_RBUTTONDOWN, 0, MAKELPARAM(5, 5), 0, edit},
        {WM_MOUSEMOVE, 0, MAKELPARAM(5, 5), 0, edit},
    };
    for (const auto& c : cases) {
        NoticeCounter::Take();
        ControlEventTarget = nullptr;
        EXPECT_TRUE(DispatchControlEvents(window, c.message, c.wParam, c.lParam)) << c.message;
        EXPECT_EQ(c.notices, NoticeCounter::Take()) << c.message;
        EXPECT_EQ(c.target, ControlEventTarget) << c.message;
    }
    EXPECT_EQ(5, Position());
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), Slots::Settled({0, 0, 0, 0}));
    ControlEventNotifyWindow = nullptr;
}

TEST_F(ControlEvents, AStartHidesItsTableFromTheNextMessageOnly)
{
    // One record in each table that has a stop flag, and a message that starts it.
    const struct {
        const char* table;
        std::function<void()> add;
        const std::int32_t& stop;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    } tables[] = {
        {"control", [&] { AddControlEventRecord({window, Slots::Of(0), ControlKind::Window, EventCode::Size}); },
         ControlEventStop, WM_SIZE, 0, 0},
        {"scroll", [&] { AddScrollEventRecord({bar, Slots::Of(0), 0, EventCode::ThumbTrack, 5, 20, 0, 100}); },
         ScrollEventStop, WM_HSCROLL, SB_THUMBTRACK | (50 << 16), Handle(bar)},
        {"menu command", [&] { AddNotifyEventRecord({nullptr, Slots::Of(0), 0, EventCode::MenuCommand, 201, ""}); },
         NotifyEventStop, WM_COMMAND, MAKEWPARAM(201, 0), 0},
    };
    const struct {
        bool taken;  // the table's message, or another
        int runs;
        int stop;
    } steps[] = {
        {true, 1, 1},
        {true, 1, 0},   // finds no record and puts the flag down
        {true, 2, 1},
        {false, 2, 0},  // any message will do
        {true, 3, 1},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.table);
        FreshTables();
        t.add();
        for (const auto& step : steps) {
            if (step.taken)
                DispatchControlEvents(window, t.message, t.wParam, t.lParam);
            else
                DispatchControlEvents(window, WM_MOUSEMOVE, 0, 0);
            EXPECT_EQ((std::vector<int>{step.runs, 0, 0, 0}), Slots::Settled({step.runs, 0, 0, 0}));
            EXPECT_EQ(step.stop, t.stop);
            EXPECT_EQ(step.stop, ControlEventStop + ScrollEventStop + NotifyEventStop) << "the other flags stay down";
        }
    }
}

// Two records of one pass, in table order, and a message that each of them could take on its
// own: the pass starts the first that matches and no other.
TEST_F(ControlEvents, OfTwoRecordsThatMatchInOnePassOnlyTheFirstStarts)
{
    struct Record {
        HWND window;
        std::int32_t kind, event;
    };
    const struct {
        const char* name;
        Record first, second;
        HWND focus;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        std::vector<int> runs;
    } cases[] = {
        {"size", {window, ControlKind::Window, EventCode::Size}, {window, ControlKind::Window, EventCode::Size},
         window, WM_SIZE, SIZE_RESTORED, 0, {1, 0, 0, 0}},
        {"destroy", {window, ControlKind::Window, EventCode::Destroy}, {window, ControlKind::Window, EventCode::Destroy},
         window, WM_DESTROY, 0, 0, {1, 0, 0, 0}},
        {"right click", {window, ControlKind::Window, EventCode::RightClick},
         {window, ControlKind::Window, EventCode::RightClick}, window, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5),
         {1, 0, 0, 0}},
        // Two rules of the edit field's command: its change, then any command of the control.
        {"change, then command", {edit, ControlKind::Edit, 0}, {edit, ControlKind::InsistedCommand, 0}, edit,
         WM_COMMAND, MAKEWPARAM(EditId, EN_CHANGE), Handle(edit), {1, 0, 0, 0}},
        {"command, then change", {edit, ControlKind::InsistedCommand, 0}, {edit, ControlKind::Edit, 0}, edit,
         WM_COMMAND, MAKEWPARAM(EditId, EN_CHANGE), Handle(edit), {1, 0, 0, 0}},
        // The first does not take the message: the second does.
        {"destroy, then size", {window, ControlKind::Window, EventCode::Destroy},
         {window, ControlKind::Window, EventCode::Size}, window, WM_SIZE, SIZE_RESTORED, 0, {0, 1, 0, 0}},
        // By identifier (pass B), whatever has the focus.
        {"identifier", {Identifier(ButtonId), ControlKind::Edit, EventCode::CommandId},
         {Identifier(ButtonId), ControlKind::Edit, EventCode::CommandId}, edit, WM_COMMAND,
         MAKEWPARAM(ButtonId, BN_CLICKED), Handle(button), {1, 0, 0, 0}},
        {"another identifier, then the identifier", {Identifier(LabelId), ControlKind::Edit, EventCode::CommandId},
         {Identifier(ButtonId), ControlKind::Edit, EventCode::CommandId}, edit, WM_COMMAND,
         MAKEWPARAM(ButtonId, BN_CLICKED), Handle(button), {0, 1, 0, 0}},
    };
    for (const auto& c : cases) {
        SetFocus(c.focus);
        FreshTables();
        AddControlEventRecord({c.first.window, Slots::Of(0), c.first.kind, c.first.event});
        AddControlEventRecord({c.second.window, Slots::Of(1), c.second.kind, c.second.event});
        DispatchControlEvents(window, c.message, c.wParam, c.lParam);
        EXPECT_EQ(c.runs, Slots::Settled(c.runs)) << c.name;
        EXPECT_EQ(1, ControlEventStop) << c.name;
    }
}

// One record of the window or control that has the focus, and one message.
TEST_F(ControlEvents, EachWindowAndControlRuleStartsItsRecord)
{
    enum Message { Command, Notification, RightClick, RightClickOnControl };
    const struct {
        std::int32_t kind, event;
        HWND record, focus;
        Message message;
        HWND from;      // the command's or notification's control
        UINT code;      // its notification code
        bool dropped;   // the combo box's list is open
        bool started;
    } cases[] = {
        {ControlKind::Window, EventCode::RightClick, window, window, RightClick, nullptr, 0, false, true},
        {ControlKind::Window, EventCode::Click, window, window, RightClick, nullptr, 0, false, false},
        // A control's right click names the control in lParam.
        {ControlKind::ListView, EventCode::RightClick, label, label, RightClickOnControl, label, 0, false, true},
        {ControlKind::ListView, EventCode::RightClick, label, label, RightClickOnControl, edit, 0, false, false},
        {ControlKind::ListView, EventCode::RightClick, window, window, RightClickOnControl, label, 0, false, false},  // not the window's
        {ControlKind::ListView, EventCode::Click, label, label, RightClickOnControl, label, 0, false, false},
        {ControlKind::InsistedCommand, 0, button, button, Command, button, BN_CLICKED, false, true},
        {ControlKind::InsistedCommand, 0, button, button, Command, edit, BN_CLICKED, false, false},
        {ControlKind::Edit, 0, edit, edit, Command, edit, EN_CHANGE, false, true},
        {ControlKind::Edit, 0, edit, edit, Command, edit, EN_UPDATE, false, false},
        {ControlKind::Edit, 0, edit, edit, Command, label, EN_CHANGE, false, false},
        {ControlKind::ComboBox, 0, combo, combo, Command, combo, CBN_SELENDOK, true, true},
        {ControlKind::ComboBox, 0, combo, combo, Command, combo, CBN_SELENDOK, false, false},
        {ControlKind::ComboBox, 0, combo, combo, Command, combo, CBN_SELCHANGE, true, false},
        {ControlKind::ComboBox, 0, combo, combo, Command, edit, CBN_SELENDOK, true, false},
        {ControlKind::ListBox, EventCode::ListSelect, label, label, Command, label, 1, false, true},
        {ControlKind::ListBox, EventCode::ListSelect, label, label, Command, label, 2, false, false},
        {ControlKind::ListBox, EventCode::ListSelect, label, label, Command, edit, 1, false, false},
        {ControlKind::ListBox, EventCode::ListDoubleClick, label, label, Command, label, 2, false, true},
        {ControlKind::ListBox, EventCode::ListDoubleClick, label, label, Command, label, 1, false, false},
        {ControlKind::ListView, EventCode::DoubleClick, label, label, Notification, label, NM_DBLCLK, false, true},
        {ControlKind::ListView, EventCode::DoubleClick, label, label, Notification, label, NM_CLICK, false, false},
        {ControlKind::ListView, EventCode::Click, label, label, Notification, label, NM_CLICK, false, true},
        {ControlKind::ListView, EventCode::RightClick, label, label, Notification, label, NM_RCLICK, false, true},
        {ControlKind::ListView, EventCode::Click, label, label, Notification, label, NM_DBLCLK, false, false},
        {ControlKind::ListView, EventCode::Click, label, label, Notification, edit, NM_CLICK, false, false},
        {ControlKind::TreeView, EventCode::TreeDoubleClick, label, label, Notification, label, NM_DBLCLK, false, true},
        {ControlKind::TreeView, EventCode::TreeSelect, label, label, Notification, label, NM_DBLCLK, false, false},
        {ControlKind::TreeView, EventCode::TreeSelect, label, label, Notification, label, TVN_SELCHANGEDA, false, true},
        {ControlKind::TreeView, EventCode::RightClick, label, label, Notification, label, NM_RCLICK, false, true},
        {ControlKind::ListView, EventCode::TreeSelect, label, label, Notification, label, TVN_SELCHANGEDA, false, false},
        // A record of a control other than the focused one is not even looked at.
        {ControlKind::Edit, 0, edit, button, Command, edit, EN_CHANGE, false, false},
    };
    for (const auto& c : cases) {
        // The focus first: the controls tell their window of it with commands of their own.
        SetFocus(c.focus);
        SendMessageA(combo, CB_SHOWDROPDOWN, c.dropped, 0);
        ASSERT_EQ(c.focus, GetFocus());
        FreshTables();
        AddControlEventRecord({c.record, Slots::Of(0), c.kind, c.event});
        switch (c.message) {
        case Command:
            DispatchControlEvents(window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(c.from), c.code), Handle(c.from));
            break;
        case Notification:
            Notify(c.from, c.code);
            break;
        case RightClick:
            DispatchControlEvents(window, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
            break;
        case RightClickOnControl:
            DispatchControlEvents(window, WM_RBUTTONDOWN, MK_RBUTTON, Handle(c.from));
            break;
        }
        const int runs = c.started ? 1 : 0;
        EXPECT_EQ((std::vector<int>{runs, 0, 0, 0}), Slots::Settled({runs, 0, 0, 0}))
            << "kind " << c.kind << ", event " << c.event << ", code " << static_cast<int>(c.code);
        EXPECT_EQ(runs, ControlEventStop);
    }
    SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
}

TEST_F(ControlEvents, ANotificationFromAControlWithoutTheFocusMatchesNothing)
{
    AddControlEventRecord({label, Slots::Of(0), ControlKind::ListView, EventCode::Click});
    AddControlEventRecord({label, Slots::Of(1), ControlKind::TreeView, EventCode::RightClick});
    SetFocus(edit);
    Notify(label, NM_CLICK);
    Notify(label, NM_RCLICK);
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), Slots::Settled({0, 0, 0, 0}));
    SetFocus(label);
    Notify(label, NM_RCLICK);
    EXPECT_EQ((std::vector<int>{0, 1, 0, 0}), Slots::Settled({0, 1, 0, 0}));
}

// Records of an edit field (by its handle), of an identifier (its low word), and of a menu
// command (its item), against one command each.
TEST_F(ControlEvents, ACommandIsMatchedByHandleByIdentifierAndByMenuItemInPassesOfTheirOwn)
{
    enum Table { Control, Notify };
    struct Record {
        Table table;
        HWND window;
        std::int32_t kind, event, item;
    };
    const struct {
        std::vector<Record> records;
        HWND focus;
        WPARAM wParam;
        LPARAM lParam;
        std::vector<int> runs;
        int controlStop, notifyStop;
    } cases[] = {
        // An edit field's change, and the same command by its identifier: one start each.
        {{{Control, edit, ControlKind::Edit, 0, 0}, {Control, Identifier(EditId), ControlKind::Edit, EventCode::CommandId, 0}},
         edit, MAKEWPARAM(EditId, EN_CHANGE), Handle(edit), {1, 1, 0, 0}, 1, 0},
        {{{Control, edit, ControlKind::Edit, 0, 0}, {Control, Identifier(EditId), ControlKind::Edit, 0, 0}},
         edit, MAKEWPARAM(EditId, EN_CHANGE), Handle(edit), {1, 0, 0, 0}, 1, 0},
        // The identifier rule looks at every edit record, whatever has the focus.
        {{{Control, edit, ControlKind::Edit, 0, 0}, {Control, Identifier(EditId), ControlKind::Edit, EventCode::CommandId, 0}},
         button, MAKEWPARAM(EditId, EN_CHANGE), Handle(edit), {0, 1, 0, 0}, 1, 0},
        {{{Control, Identifier(ButtonId), ControlKind::Window, EventCode::CommandId, 0}},
         button, MAKEWPARAM(ButtonId, BN_CLICKED), Handle(button), {0, 0, 0, 0}, 0, 0},
        // A menu item: no control, the item's identifier.
        {{{Notify, nullptr, 0, EventCode::MenuCommand, 201}}, edit, MAKEWPARAM(201, 0), 0, {1, 0, 0, 0}, 0, 1},
        {{{Notify, nullptr, 0, EventCode::MenuCommand, 202}}, edit, MAKEWPARAM(201, 0), 0, {0, 0, 0, 0}, 0, 0},
        {{{Notify, nullptr, 0, EventCode::MenuCommand, 201}, {Notify, nullptr, 0, EventCode::MenuCommand, 201}},
         edit, MAKEWPARAM(201, 0), 0, {1, 0, 0, 0}, 0, 1},
        // A menu item's command has no control: one from a control is not the item's.
        {{{Notify, nullptr, 0, EventCode::MenuCommand, 201}}, edit, MAKEWPARAM(201, 0), Handle(edit), {0, 0, 0, 0}, 0, 0},
        // Only records of ControlEventNotifyWindow, which is 0, take part.
        {{{Notify, edit, 0, EventCode::MenuCommand, EditId}}, edit, MAKEWPARAM(EditId, EN_CHANGE), Handle(edit),
         {0, 0, 0, 0}, 0, 0},
        // A menu command by identifier in one pass and by item in another.
        {{{Control, Identifier(201), ControlKind::Edit, EventCode::CommandId, 0}, {Notify, nullptr, 0, EventCode::MenuCommand, 201}},
         edit, MAKEWPARAM(201, 0), 0, {1, 1, 0, 0}, 1, 1},
    };
    int row = 0;
    for (const auto& c : cases) {
        SetFocus(c.focus);
        FreshTables();
        int slot = 0;
        for (const Record& r : c.records) {
            if (r.table == Control)
                AddControlEventRecord({r.window, Slots::Of(slot++), r.kind, r.event});
            else
                AddNotifyEventRecord({r.window, Slots::Of(slot++), r.kind, r.event, r.item, ""});
        }
        DispatchControlEvents(window, WM_COMMAND, c.wParam, c.lParam);
        EXPECT_EQ(c.runs, Slots::Settled(c.runs)) << "row " << row;
        EXPECT_EQ(c.controlStop, ControlEventStop) << "row " << row;
        EXPECT_EQ(c.notifyStop, NotifyEventStop) << "row " << row;
        ++row;
    }
}

TEST_F(ControlEvents, AScrollRecordMovesTheBarByALineAPageOrToTheThumbWithinItsBounds)
{
    const struct {
        std::int32_t event;
        WPARAM request;
        int from;
        int to;
        bool started;
    } cases[] = {
        {EventCode::LineBack, SB_LINELEFT, 3, 0, true},
        {EventCode::LineBack, SB_LINELEFT, 10, 5, true},
        {EventCode::LineOn, SB_LINERIGHT, 50, 55, true},
        {EventCode::LineOn, SB_LINERIGHT, 98, 100, true},
        {EventCode::PageBack, SB_PAGELEFT, 50, 30, true},
        {EventCode::PageBack, SB_PAGELEFT, 15, 0, true},
        {EventCode::PageOn, SB_PAGERIGHT, 50, 70, true},
        {EventCode::PageOn, SB_PAGERIGHT, 90, 100, true},
        {EventCode::ThumbTrack, SB_THUMBTRACK | (150 << 16), 20, 100, true},
        {EventCode::ThumbTrack, SB_THUMBTRACK | (60 << 16), 20, 60, true},
        {EventCode::ThumbTrack, SB_THUMBTRACK | (0xFFFDu << 16), 20, -3, true},  // no lower bound
        {EventCode::ThumbTrack, SB_THUMBPOSITION | (60 << 16), 20, 20, false},
        {EventCode::LineBack, SB_LINERIGHT, 20, 20, false},
        {EventCode::LineBack, SB_ENDSCROLL, 20, 20, false},
    };
    bool vertical = false;
    for (const auto& c : cases) {
        FreshTables();
        AddScrollEventRecord({bar, Slots::Of(0), 0, c.event, 5, 20, 0, 100});
        SendMessageA(bar, SBM_SETPOS, c.from, TRUE);
        ScrollMinimum = ScrollMaximum = -1;
        // Both scroll messages are served alike, whichever way the bar lies.
        vertical = !vertical;
        DispatchControlEvents(window, vertical ? WM_VSCROLL : WM_HSCROLL, c.request, Handle(bar));
        const int runs = c.started ? 1 : 0;
        EXPECT_EQ(c.to, Position()) << "event " << c.event << " from " << c.from;
        EXPECT_EQ((std::vector<int>{runs, 0, 0, 0}), Slots::Settled({runs, 0, 0, 0})) << "event " << c.event;
        EXPECT_EQ(runs, ScrollEventStop);
        EXPECT_EQ(0, ScrollMinimum);
        EXPECT_EQ(100, ScrollMaximum);
    }
}

TEST_F(ControlEvents, TwoScrollRecordsOfOneBarMoveItOnceAndStartTheFirst)
{
    AddScrollEventRecord({bar, Slots::Of(0), 0, EventCode::LineBack, 5, 20, 0, 100});
    AddScrollEventRecord({bar, Slots::Of(1), 0, EventCode::LineBack, 5, 20, 0, 100});
    SendMessageA(bar, SBM_SETPOS, 10, TRUE);
    DispatchControlEvents(window, WM_HSCROLL, SB_LINELEFT, Handle(bar));
    EXPECT_EQ(5, Position());
    EXPECT_EQ((std::vector<int>{1, 0, 0, 0}), Slots::Settled({1, 0, 0, 0}));
}

// The tooltip asks its tool's window for the text when it shows, and keeps the text it is
// handed to draw later.
TEST_F(ControlEvents, ATooltipShowsTheTextOfTheRecordOfItsTool)
{
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    ASSERT_TRUE(InitCommonControlsEx(&controls));
    const std::string tip = "Double-click a line of the channel list to play it";
    AddExtraEventRecord({nullptr, nullptr, 0, 0, 9, "the text of another tool"});
    AddExtraEventRecord({nullptr, nullptr, 0, 0, 7, tip});
    // A later record of the same tool is never asked for its text.
    AddExtraEventRecord({nullptr, nullptr, 0, 0, 7, "a second text of tool 7"});
    // Later records must leave the first one's text in place.
    for (int i = 0; i < 50; ++i) AddExtraEventRecord({nullptr, nullptr, 0, 0, 100 + i, std::string(40, 'x')});

    for (const int tool : {7, 8}) {
        HWND tooltip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_NOPREFIX,
                                       0, 0, 0, 0, window, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(nullptr, tooltip);
        TOOLINFOA info = {};
        info.cbSize = sizeof info;
        info.uFlags = TTF_TRACK | TTF_ABSOLUTE;
        info.hwnd = window;
        info.uId = tool;
        info.lpszText = LPSTR_TEXTCALLBACKA;
        ASSERT_TRUE(SendMessageA(tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info)));
        SendMessageA(tooltip, TTM_TRACKPOSITION, 0, MAKELPARAM(50, 50));
        SendMessageA(tooltip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&info));
        char shown[256] = {};
        GetWindowTextA(tooltip, shown, sizeof shown);
        EXPECT_EQ(tool == 7 ? tip : std::string(), std::string(shown)) << "tool " << tool;
        DestroyWindow(tooltip);
    }
    // Any other notification from tool 7 is left as it came.
    char asItCame[] = "as it came";
    NMTTDISPINFOA other = {};
    other.hdr = {window, 7, TTN_GETDISPINFOW};
    other.lpszText = asItCame;
    DispatchControlEvents(window, WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&other));
    EXPECT_EQ(asItCame, other.lpszText);
    EXPECT_EQ(0, ControlEventStop + ScrollEventStop + NotifyEventStop);
}

// Reserves every part of the address space that is still free, so that no thread stack can
// be had; gives it back when it goes.
class AddressSpaceExhausted {
public:
    AddressSpaceExhausted()
    {
        blocks_.reserve(1024);
        for (SIZE_T size = 0x40000000; size >= 0x10000; size /= 2)
            while (void* block = VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS)) blocks_.push_back(block);
    }
    ~AddressSpaceExhausted()
    {
        for (void* block : blocks_) VirtualFree(block, 0, MEM_RELEASE);
    }

private:
    std::vector<void*> blocks_;
};

TEST_F(ControlEvents, AnInsistedCommandRunsOnTheCallingThreadWhenNoThreadCanBeMade)
{
    // The command of the button reaches an insisted record in the first pass and an
    // identifier record in the second.
    SetFocus(button);
    AddControlEventRecord({button, Slots::Of(0), ControlKind::InsistedCommand, 0});
    AddControlEventRecord({Identifier(ButtonId), Slots::Of(1), ControlKind::Edit, EventCode::CommandId});
    const WPARAM click = MAKEWPARAM(ButtonId, BN_CLICKED);
    const DWORD self = GetCurrentThreadId();

    DispatchControlEvents(window, WM_COMMAND, click, Handle(button));
    EXPECT_EQ((std::vector<int>{1, 1, 0, 0}), Slots::Settled({1, 1, 0, 0}));
    EXPECT_NE(self, Slots::Thread[0]);
    EXPECT_NE(self, Slots::Thread[1]);
    EXPECT_TRUE(Slots::AllArgumentsNull);

    DispatchControlEvents(window, WM_MOUSEMOVE, 0, 0);  // puts the stop flag down
    Slots::Reset();
    std::vector<int> runsOnReturn;
    {
        AddressSpaceExhausted exhausted;
        DispatchControlEvents(window, WM_COMMAND, click, Handle(button));
        runsOnReturn = {Slots::Runs[0], Slots::Runs[1]};
    }
    EXPECT_EQ((std::vector<int>{1, 0}), runsOnReturn);
    EXPECT_EQ(self, Slots::Thread[0]);
    EXPECT_EQ((std::vector<int>{1, 0, 0, 0}), Slots::Settled({1, 0, 0, 0}));
    EXPECT_TRUE(Slots::AllArgumentsNull);
}

TEST_F(ControlEvents, TheDestructionOfTheQuitWindowEndsTheMessageLoopOnce)
{
    auto engineWindow = [] {
        return CreateWindowExA(0, "MyWindow", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    };
    MSG quit = {};
    HWND other = engineWindow();
    QuitWindow = window;
    EXPECT_TRUE(DispatchControlEvents(other, WM_DESTROY, 0, 0));
    EXPECT_TRUE(IsWindow(other));
    EXPECT_FALSE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));

    QuitWindow = other;
    EXPECT_FALSE(DispatchControlEvents(other, WM_DESTROY, 0, 0));
    EXPECT_FALSE(IsWindow(other));
    ASSERT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(0u, quit.wParam);

    // The window destroyed in its own WM_DESTROY: the destroy callback still starts once.
    AddControlEventRecord({window, Slots::Of(0), ControlKind::Window, EventCode::Destroy});
    QuitWindow = window;
    DestroyWindow(window);
    EXPECT_FALSE(IsWindow(window));
    ASSERT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(0u, quit.wParam);
    EXPECT_EQ((std::vector<int>{1, 0, 0, 0}), Slots::Settled({1, 0, 0, 0}));
}

} // namespace
