#include "skin/dispatch/ControlEvents.h"

#include "skin/platform/WindowMessages.h"

#include <commctrl.h>
#include <shlwapi.h>

#include <algorithm>
#include <vector>

namespace Skin {

std::deque<ControlEventRecord> ControlEventHandlers;
std::deque<ScrollEventRecord> ScrollEventHandlers;
std::deque<NotifyEventRecord> NotifyEventHandlers;
std::deque<NotifyEventRecord> ExtraEventHandlers;
std::int32_t ControlEventStop = 0;
std::int32_t ScrollEventStop = 0;
std::int32_t NotifyEventStop = 0;
HWND ControlEventTarget = nullptr;
HWND ControlEventNotifyWindow = nullptr;
std::int32_t ScrollMinimum = 0;
std::int32_t ScrollMaximum = 0;
HWND QuitWindow = nullptr;

namespace {

// This dispatcher's high word keeps the sign: a thumb position of 0x8000 or more is negative.
std::int32_t HighWord(WPARAM wParam) { return GetHiWord(static_cast<std::uint32_t>(wParam)); }
std::uint32_t LowWord(WPARAM wParam) { return static_cast<std::uint32_t>(wParam) & 0xFFFF; }

// The callback gets a thread of its own and a null argument; nobody waits for it. Under
// CTF_INSIST it runs on this thread when no thread can be made, otherwise it is dropped then.
// The start closes its pass and sets its table's stop flag.
void Start(LPTHREAD_START_ROUTINE callback, SHCT_FLAGS flags, std::int32_t& stop)
{
    SHCreateThread(callback, nullptr, flags, nullptr);
    stop = 1;
}

// Visits the table's records in order until its stop flag: a flag that a start set is reset
// here, and this walk ends without a record.
template<class Record, class Visit>
void WalkTable(const std::deque<Record>& table, std::int32_t& stop, Visit visit)
{
    for (const Record& record : table) {
        if (stop) {
            stop = 0;
            return;
        }
        visit(record);
    }
}

// Whether a record of the target window takes the message, and with which thread flags.
bool TakesMessage(const ControlEventRecord& record, HWND window, UINT message, WPARAM wParam,
                  LPARAM lParam, SHCT_FLAGS& flags)
{
    const HWND control = reinterpret_cast<HWND>(lParam);
    const std::int32_t kind = record.ControlKind;
    const std::int32_t event = record.EventCode;
    switch (message) {
    case WM_SIZE:
        return kind == ControlKind::Window && record.Window == window && event == EventCode::Size;
    case WM_DESTROY:
        return kind == ControlKind::Window && record.Window == window && event == EventCode::Destroy;
    case WM_RBUTTONDOWN:
        if (event != EventCode::RightClick) return false;
        return kind == ControlKind::Window ? record.Window == window : record.Window == control;
    case WM_COMMAND: {
        const std::int32_t code = HighWord(wParam);
        switch (kind) {
        case ControlKind::InsistedCommand:
            flags = CTF_INSIST;
            return record.Window == control;
        case ControlKind::Edit:
            return record.Window == control && code == EN_CHANGE;
        case ControlKind::ComboBox:
            // Asked of every combo-box record that a command reaches, before anything else.
            return SendMessageA(record.Window, CB_GETDROPPEDSTATE, 0, 0) == 1 &&
                   record.Window == control && code == CBN_SELENDOK;
        case ControlKind::ListBox:
            return record.Window == control && ((code == 1 && event == EventCode::ListSelect) ||
                                                (code == 2 && event == EventCode::ListDoubleClick));
        }
        return false;
    }
    case WM_NOTIFY: {
        if (kind != ControlKind::ListView && kind != ControlKind::TreeView) return false;
        const NMHDR& header = *reinterpret_cast<const NMHDR*>(lParam);
        if (header.hwndFrom != record.Window) return false;
        const UINT code = header.code;
        if (code == NM_RCLICK) return event == EventCode::RightClick;
        if (kind == ControlKind::ListView)
            return (code == NM_DBLCLK && event == EventCode::DoubleClick) ||
                   (code == NM_CLICK && event == EventCode::Click);
        return (code == NM_DBLCLK && event == EventCode::TreeDoubleClick) ||
               (code == TVN_SELCHANGEDA && event == EventCode::TreeSelect);
    }
    }
    return false;
}

// A step back stops at the minimum, a step on at the maximum; in 64 bits, so that no step
// of a record overflows.
std::int64_t StepBack(std::int64_t from, std::int64_t step, std::int64_t minimum)
{
    return from - step > minimum ? from - step : minimum;
}
std::int64_t StepOn(std::int64_t from, std::int64_t step, std::int64_t maximum)
{
    return from + step < maximum ? from + step : maximum;
}

// Where the record moves the bar from `position` for this scroll request; false when the
// request is not the record's event.
bool ScrollTo(const ScrollEventRecord& record, std::uint32_t request, std::int32_t thumb,
              std::int32_t position, std::int32_t& target)
{
    std::int32_t event;
    std::int64_t to;
    switch (request) {
    case SB_LINELEFT:
        event = EventCode::LineBack;
        to = StepBack(position, record.LineStep, record.Minimum);
        break;
    case SB_LINERIGHT:
        event = EventCode::LineOn;
        to = StepOn(position, record.LineStep, record.Maximum);
        break;
    case SB_PAGELEFT:
        event = EventCode::PageBack;
        to = StepBack(position, record.PageStep, record.Minimum);
        break;
    case SB_PAGERIGHT:
        event = EventCode::PageOn;
        to = StepOn(position, record.PageStep, record.Maximum);
        break;
    case SB_THUMBTRACK:
        // No lower bound: the bar's own range keeps the thumb in.
        event = EventCode::ThumbTrack;
        to = std::min(thumb, record.Maximum);
        break;
    default:
        return false;
    }
    if (record.EventCode != event) return false;
    target = static_cast<std::int32_t>(to);
    return true;
}

// The window the message concerns: the resized or destroyed window itself (and the notify
// window is told), the scroll bar of a scroll message, otherwise the window with the focus.
HWND TargetOf(HWND window, UINT message, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
    case WM_DESTROY:
        SendMessageA(ControlEventNotifyWindow, SkinMsgControlNotify, 0, 0);
        return window;
    case WM_HSCROLL:
    case WM_VSCROLL:
        return reinterpret_cast<HWND>(lParam);
    default:
        return GetFocus();
    }
}

// Copies of the records a message may reach, all taken before any matching: a callback on
// its thread, or a control answering a query below, may not change what this message sees.
struct Snapshot {
    std::vector<ControlEventRecord> ofTarget;      // pass A
    std::vector<ControlEventRecord> byIdentifier;  // pass B
    std::vector<NotifyEventRecord> commands;       // pass D
    // The tooltip reads the text after the notification has returned, so it must be the
    // table's own, which lives to the end of the run, not a copy's.
    std::vector<const NotifyEventRecord*> tips;    // pass E
    std::vector<ScrollEventRecord> scrolls;        // pass C
};

Snapshot TakeSnapshot(HWND target)
{
    Snapshot snapshot;
    WalkTable(ControlEventHandlers, ControlEventStop, [&](const ControlEventRecord& record) {
        if (record.Window == target) snapshot.ofTarget.push_back(record);
        if (record.ControlKind == ControlKind::Edit) snapshot.byIdentifier.push_back(record);
    });
    WalkTable(ScrollEventHandlers, ScrollEventStop, [&](const ScrollEventRecord& record) {
        if (record.Window == target) snapshot.scrolls.push_back(record);
    });
    WalkTable(NotifyEventHandlers, NotifyEventStop, [&](const NotifyEventRecord& record) {
        if (record.Window == ControlEventNotifyWindow) snapshot.commands.push_back(record);
    });
    for (const NotifyEventRecord& record : ExtraEventHandlers) snapshot.tips.push_back(&record);
    return snapshot;
}

// Pass A: the first record of the target that takes the message.
void StartWindowAndControlEvent(const std::vector<ControlEventRecord>& records, HWND window, UINT message,
                                WPARAM wParam, LPARAM lParam)
{
    for (const ControlEventRecord& record : records) {
        SHCT_FLAGS flags = 0;
        if (TakesMessage(record, window, message, wParam, lParam, flags)) {
            Start(record.Callback, flags, ControlEventStop);
            return;
        }
    }
}

// Pass B: a command by its control's or command's identifier, the low word.
void StartCommandByIdentifier(const std::vector<ControlEventRecord>& records, UINT message, WPARAM wParam)
{
    if (message != WM_COMMAND) return;
    for (const ControlEventRecord& record : records) {
        if (reinterpret_cast<UINT_PTR>(record.Window) == LowWord(wParam) &&
            record.EventCode == EventCode::CommandId) {
            Start(record.Callback, 0, ControlEventStop);
            return;
        }
    }
}

// Pass D: a menu item's or accelerator's command, by its item.
void StartMenuCommand(const std::vector<NotifyEventRecord>& records, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_COMMAND) return;
    for (const NotifyEventRecord& record : records) {
        if (record.Window == reinterpret_cast<HWND>(lParam) &&
            static_cast<std::uint32_t>(record.ItemId) == LowWord(wParam) &&
            record.EventCode == EventCode::MenuCommand) {
            Start(record.Callback, 0, NotifyEventStop);
            return;
        }
    }
}

// Pass E: hands a tooltip the text of its tool's record.
void FillTooltipText(const std::vector<const NotifyEventRecord*>& records, UINT message, LPARAM lParam)
{
    if (message != WM_NOTIFY || records.empty()) return;
    auto& info = *reinterpret_cast<NMTTDISPINFOA*>(lParam);
    if (info.hdr.code != TTN_GETDISPINFOA) return;
    for (const NotifyEventRecord* record : records) {
        if (static_cast<std::int32_t>(info.hdr.idFrom) == record->ItemId) {
            // The tooltip only reads the text.
            info.lpszText = const_cast<char*>(record->TipText.c_str());
            return;
        }
    }
}

// Pass C: moves the bar as the first record of its request says.
void MoveScrollBar(const std::vector<ScrollEventRecord>& records, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_HSCROLL && message != WM_VSCROLL) return;
    const HWND bar = reinterpret_cast<HWND>(lParam);
    for (const ScrollEventRecord& record : records) {
        ScrollMinimum = record.Minimum;
        ScrollMaximum = record.Maximum;
        const auto position = static_cast<std::int32_t>(SendMessageA(bar, SBM_GETPOS, 0, 0));
        std::int32_t to = 0;
        if (ScrollTo(record, LowWord(wParam), HighWord(wParam), position, to)) {
            SendMessageA(record.Window, SBM_SETPOS, static_cast<WPARAM>(to), TRUE);
            Start(record.Callback, 0, ScrollEventStop);
            return;
        }
    }
}

// The destruction of QuitWindow ends the message loop.
void EndMessageLoop(HWND window)
{
    // Under Wine a DestroyWindow made during WM_DESTROY sends WM_DESTROY again, nested down
    // to its recursion limit, and each would start the destroy callbacks anew.
    static bool quitting = false;
    if (quitting) return;
    quitting = true;
    DestroyWindow(window);
    PostQuitMessage(0);
    quitting = false;
}

} // namespace

void AddControlEventRecord(const ControlEventRecord& record) { ControlEventHandlers.push_back(record); }
void AddScrollEventRecord(const ScrollEventRecord& record) { ScrollEventHandlers.push_back(record); }
void AddNotifyEventRecord(const NotifyEventRecord& record) { NotifyEventHandlers.push_back(record); }
void AddExtraEventRecord(const NotifyEventRecord& record) { ExtraEventHandlers.push_back(record); }

// Each pass ends at its first start; one message can start a record in every pass.
bool DispatchControlEvents(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND target = TargetOf(window, message, lParam);
    ControlEventTarget = target;
    const Snapshot snapshot = TakeSnapshot(target);

    StartWindowAndControlEvent(snapshot.ofTarget, window, message, wParam, lParam);
    StartCommandByIdentifier(snapshot.byIdentifier, message, wParam);
    StartMenuCommand(snapshot.commands, message, wParam, lParam);
    FillTooltipText(snapshot.tips, message, lParam);
    MoveScrollBar(snapshot.scrolls, message, wParam, lParam);

    if (message == WM_DESTROY && window == QuitWindow) {
        EndMessageLoop(window);
        return false;
    }
    return true;
}

} // namespace Skin
