#pragma once
// Callbacks bound to events of the engine's own windows and of their child controls. Each
// binding is a record in one of four tables (below); the dispatcher runs in the window
// procedure of those windows for every message and starts each matched callback on a thread
// of its own, so that the window never waits for it.

#include "drawing/Types.h"

#include <windows.h>

#include <cstdint>
#include <deque>

namespace Skin {

// What a record is bound to: a kind of window or control, then an event of it.
namespace ControlKind {
constexpr std::int32_t InsistedCommand = 19;  // any control's command; run even without a thread
constexpr std::int32_t ComboBox = 34;
constexpr std::int32_t ListBox = 35;
constexpr std::int32_t ListView = 38;
constexpr std::int32_t Window = 39;           // the engine window itself
constexpr std::int32_t Edit = 40;             // also a command by identifier
constexpr std::int32_t TreeView = 81;
} // namespace ControlKind

namespace EventCode {
constexpr std::int32_t ListSelect = 51;
constexpr std::int32_t ListDoubleClick = 52;
constexpr std::int32_t Click = 60;
constexpr std::int32_t DoubleClick = 61;
constexpr std::int32_t Size = 62;
constexpr std::int32_t Destroy = 63;
constexpr std::int32_t CommandId = 64;
constexpr std::int32_t RightClick = 65;
constexpr std::int32_t LineBack = 66;
constexpr std::int32_t LineOn = 67;
constexpr std::int32_t PageBack = 68;
constexpr std::int32_t PageOn = 69;
constexpr std::int32_t ThumbTrack = 70;
constexpr std::int32_t TreeSelect = 71;
constexpr std::int32_t TreeDoubleClick = 72;
constexpr std::int32_t MenuCommand = 73;
} // namespace EventCode

// An event of a window or control. For a command by identifier `Window` holds the control
// or command identifier instead of a handle.
struct ControlEventRecord {
    HWND Window;
    LPTHREAD_START_ROUTINE Callback;
    std::int32_t ControlKind;
    std::int32_t EventCode;
};

// A move of the scroll-bar control `Window`, which the dispatcher carries out itself: by a
// line or a page, or to the thumb, within Minimum..Maximum.
struct ScrollEventRecord {
    HWND Window;
    LPTHREAD_START_ROUTINE Callback;
    std::int32_t ControlKind;
    std::int32_t EventCode;
    std::int32_t LineStep;
    std::int32_t PageStep;
    std::int32_t Minimum;
    std::int32_t Maximum;
};

// A command by its identifier ItemId, or the text a tooltip shows for its tool ItemId.
struct NotifyEventRecord {
    HWND Window;
    LPTHREAD_START_ROUTINE Callback;
    std::int32_t ControlKind;
    std::int32_t EventCode;
    std::int32_t ItemId;
    Drawing::Text TipText;
};

// The control-event bindings of the engine's own windows, in the order they were made.
// Records are only ever appended, and a deque keeps them in place meanwhile: a tooltip holds
// on to the text of its record after the notification that handed it over.
extern std::deque<ControlEventRecord> ControlEventHandlers;
extern std::deque<ScrollEventRecord> ScrollEventHandlers;
extern std::deque<NotifyEventRecord> NotifyEventHandlers;   // commands by identifier
extern std::deque<NotifyEventRecord> ExtraEventHandlers;    // tooltip texts
// Set by a start from the first three tables; the next message that walks the table resets
// its flag and sees none of its records.
extern std::int32_t ControlEventStop;
extern std::int32_t ScrollEventStop;
extern std::int32_t NotifyEventStop;
// The window the last dispatched message concerned.
extern HWND ControlEventTarget;
// Told of every resize and destruction of an engine window; also picks the records of
// NotifyEventHandlers. Nothing of ours sets it.
extern HWND ControlEventNotifyWindow;
// The Minimum and Maximum of the scroll record last looked at.
extern std::int32_t ScrollMinimum;
extern std::int32_t ScrollMaximum;
// The window whose destruction ends the message loop; also the once-guard of
// WindowHost::Create. Nothing of ours sets it.
extern HWND QuitWindow;

// Append a record at the end of ControlEventHandlers, ScrollEventHandlers,
// NotifyEventHandlers and ExtraEventHandlers.
void AddControlEventRecord(const ControlEventRecord& record);
void AddScrollEventRecord(const ScrollEventRecord& record);
void AddNotifyEventRecord(const NotifyEventRecord& record);
void AddExtraEventRecord(const NotifyEventRecord& record);

// Starts the callbacks that the message matches, moves a scroll bar, fills in a tooltip's
// text. Answers false when the message destroyed QuitWindow and ended the message loop.
bool DispatchControlEvents(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace Skin
