#include "skin/platform/MethodThunk.h"

#include <gtest/gtest.h>

#include <mmsystem.h>

#include <atomic>
#include <cstring>
#include <vector>

using namespace Skin;
using Drawing::ByteArray;

// ---- an assembly probe: calls code the way Windows does and looks at what comes back ----
//
// ProbeCall(code, words, count, ecx) pushes the words (the first one last, so it ends on top),
// loads EBX, ESI, EDI and the x87 control word with markers and ECX with the given value, calls
// the code and records ESP (relative to where it was before the pushes), EAX, EDX, EBX, ESI, EDI
// and the control word as the code left them.
//
// ClobberingEntry records what it was called with and then spoils every register and the
// control word before it returns.
extern "C" {
std::uint32_t probeEspBefore, probeEspDelta, probeEax, probeEdx, probeEbx, probeEsi, probeEdi;
std::uint16_t probeControlWord;
std::uint16_t probeCallerControlWord = 0x0C7F;  // truncating, 24-bit precision
std::uint16_t clobberedControlWord = 0x0F7F;
std::uint32_t seenReceiver, seenEcx, seenWords[4];
std::uint16_t seenControlWord;
void __cdecl ProbeCall(std::uintptr_t code, const std::uint32_t* words, std::int32_t count, std::uint32_t ecx);
// stdcall: receiver and four words, removes all five (ret 20).
void ClobberingEntry();
// stdcall: receiver and 256 words; answers the last word and removes all (ret 1028).
void LastOfManyEntry();
}

constexpr std::uint32_t MarkEbx = 0xB0B1B2B3, MarkEsi = 0x51525354, MarkEdi = 0xD1D2D3D4;

asm(R"(
    .text
    .globl _ProbeCall
_ProbeCall:
    pushl %ebp
    movl %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    subl $4, %esp
    fnstcw (%esp)
    movl %esp, _probeEspBefore
    movl 12(%ebp), %esi
    movl 16(%ebp), %ecx
1:  testl %ecx, %ecx
    jz 2f
    pushl -4(%esi,%ecx,4)
    decl %ecx
    jmp 1b
2:  fldcw _probeCallerControlWord
    movl $0xB0B1B2B3, %ebx
    movl $0x51525354, %esi
    movl $0xD1D2D3D4, %edi
    movl 20(%ebp), %ecx
    call *8(%ebp)
    movl %eax, _probeEax
    movl %edx, _probeEdx
    movl %ebx, _probeEbx
    movl %esi, _probeEsi
    movl %edi, _probeEdi
    fnstcw _probeControlWord
    movl %esp, %eax
    subl _probeEspBefore, %eax
    movl %eax, _probeEspDelta
    movl _probeEspBefore, %esp
    fldcw (%esp)
    addl $4, %esp
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret

    .globl _ClobberingEntry
_ClobberingEntry:
    movl 4(%esp), %eax
    movl %eax, _seenReceiver
    movl 8(%esp), %eax
    movl %eax, _seenWords
    movl 12(%esp), %eax
    movl %eax, _seenWords+4
    movl 16(%esp), %eax
    movl %eax, _seenWords+8
    movl 20(%esp), %eax
    movl %eax, _seenWords+12
    movl %ecx, _seenEcx
    fnstcw _seenControlWord
    fldcw _clobberedControlWord
    movl $0xEEEEEEE1, %ebx
    movl $0xEEEEEEE2, %esi
    movl $0xEEEEEEE3, %edi
    movl $0xEEEEEEE4, %ecx
    movl $0x12345678, %eax
    movl $0x9ABCDEF0, %edx
    ret $20

    .globl _LastOfManyEntry
_LastOfManyEntry:
    movl 1028(%esp), %eax
    ret $1028
)");

namespace {

struct Probe {
    std::int32_t espDelta;
    std::uint32_t eax, edx, ebx, esi, edi;
    std::uint16_t controlWord;
};

Probe Call(std::uintptr_t code, const std::vector<std::uint32_t>& words, std::uint32_t ecx = 0xC1C2C3C4)
{
    ProbeCall(code, words.data(), static_cast<std::int32_t>(words.size()), ecx);
    return {static_cast<std::int32_t>(probeEspDelta), probeEax, probeEdx, probeEbx, probeEsi, probeEdi,
            probeControlWord};
}

void ExpectCallerStateKept(const Probe& probe)
{
    EXPECT_EQ(MarkEbx, probe.ebx);
    EXPECT_EQ(MarkEsi, probe.esi);
    EXPECT_EQ(MarkEdi, probe.edi);
    EXPECT_EQ(probeCallerControlWord, probe.controlWord);
}

const void* const SomeObject = reinterpret_cast<const void*>(0x11223344);
constexpr std::uintptr_t SomeEntry = 0x55667788;

ByteArray Bytes(std::initializer_list<std::uint8_t> bytes) { return ByteArray(bytes); }

ByteArray Concat(std::initializer_list<ByteArray> parts)
{
    ByteArray all;
    for (const ByteArray& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The code a trampoline must hold, fragment by fragment.
ByteArray ExpectedCode(std::uint32_t argumentBytes, bool passEcx, std::uint16_t returnBytes)
{
    const ByteArray prologue = Bytes({0x55, 0x8B, 0xEC, 0x68, 0x44, 0x33, 0x22, 0x11, 0x53, 0x51, 0x56, 0x57, 0x6A,
                                      0x00, 0xD9, 0x3C, 0x24, 0xDB, 0xE3});
    const ByteArray copy = argumentBytes == 0
                               ? ByteArray()
                               : Concat({Bytes({0xB9}), GetIntBytes(static_cast<std::int32_t>(argumentBytes)),
                                         Bytes({0x2B, 0xE1, 0x8D, 0x75, 0x08, 0x8D, 0x3C, 0x24, 0xFC, 0xF3, 0xA4,
                                                0x8B, 0x4D, 0xF4, 0x8B, 0x75, 0xF0, 0x8B, 0x7D, 0xEC})});
    const ByteArray ecx = passEcx ? Bytes({0x51}) : ByteArray();
    const ByteArray call = Bytes({0x8D, 0x45, 0xFC, 0x50, 0xB8, 0x88, 0x77, 0x66, 0x55, 0xFF, 0xD0});
    const ByteArray epilogue = Concat({Bytes({0x8B, 0x5D, 0xF8, 0x8B, 0x4D, 0xF4, 0x8B, 0x75, 0xF0, 0x8B, 0x7D, 0xEC,
                                              0xD9, 0x6D, 0xE8, 0x8B, 0xE5, 0x5D, 0xC2}),
                                       GetShortBytes(static_cast<std::int16_t>(returnBytes))});
    return Concat({prologue, copy, ecx, call, epilogue});
}

} // namespace

TEST(MethodThunk, BuildsTheFragmentsInOrderWithTheirImmediates)
{
    struct Case {
        std::int32_t words;
        bool passEcx, callerPops;
        std::size_t length;
        std::uint16_t returnBytes;
    };
    const Case cases[] = {
        {0, false, false, 51, 0},       // no copy at all
        {4, false, false, 76, 16},      // a window procedure
        {5, false, false, 76, 20},      // a timer callback
        {1, true, false, 77, 4},        // the caller's ECX passed on
        {0, true, false, 52, 0},
        {4, false, true, 76, 0},        // the caller removes the arguments; the copy is still made
        {256, false, false, 76, 1024},  // the most there may be
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        const Trampoline thunk = BuildMethodThunk(SomeObject, SomeEntry, c.words, c.passEcx, c.callerPops);
        const ByteArray code = thunk.Bytes();
        EXPECT_EQ(c.length, code.size());
        EXPECT_EQ(ExpectedCode(static_cast<std::uint32_t>(c.words) * 4, c.passEcx, c.returnBytes), code);
    }
    // Counts out of range, among them those whose byte count (four per word) wraps round to 0
    // or below in 32 bits.
    for (std::int32_t words : {257, -1, 0x20000000, 0x40000000, 0x7FFFFFFF})
        EXPECT_TRUE(BuildMethodThunk(SomeObject, SomeEntry, words).Empty()) << std::hex << words;
    EXPECT_TRUE(BuildMethodThunk(SomeObject, 0, 4).Empty());
}

namespace {

DWORD PageState(std::uintptr_t address)
{
    MEMORY_BASIC_INFORMATION info = {};
    EXPECT_NE(0u, VirtualQuery(reinterpret_cast<void*>(address), &info, sizeof info));
    return info.State;
}

} // namespace

TEST(MethodThunk, LivesInExecutablePagesOfItsOwnThatGoWithIt)
{
    std::uintptr_t entry = 0;
    {
        Trampoline thunk = BuildMethodThunk(SomeObject, SomeEntry, 4);
        entry = GetByteArrayAddress(thunk);
        ASSERT_NE(0u, entry);
        MEMORY_BASIC_INFORMATION info = {};
        ASSERT_NE(0u, VirtualQuery(reinterpret_cast<void*>(entry), &info, sizeof info));
        EXPECT_EQ(static_cast<DWORD>(PAGE_EXECUTE_READ), info.Protect);

        Trampoline moved = std::move(thunk);
        EXPECT_TRUE(thunk.Empty());
        EXPECT_EQ(entry, GetByteArrayAddress(moved));

        // Assigned over, a trampoline gives its own pages back.
        Trampoline replaced = BuildMethodThunk(SomeObject, SomeEntry, 0);
        const std::uintptr_t former = GetByteArrayAddress(replaced);
        replaced = std::move(moved);
        EXPECT_EQ(entry, GetByteArrayAddress(replaced));
        EXPECT_EQ(static_cast<DWORD>(MEM_FREE), PageState(former));
    }
    EXPECT_EQ(static_cast<DWORD>(MEM_FREE), PageState(entry));
}

TEST(MethodThunk, CallsTheEntryWithTheReceiverAndWindowsArgumentsAndRestoresTheCaller)
{
    int object = 0;
    const Trampoline thunk = BuildMethodThunk(&object, CodeAddress(&ClobberingEntry), 4);
    const Probe probe = Call(GetByteArrayAddress(thunk), {0xA1, 0xA2, 0xA3, 0xA4}, 0xC1C2C3C4);

    EXPECT_EQ(0, probe.espDelta) << "the four argument words are removed, no more, no less";
    ExpectCallerStateKept(probe);
    EXPECT_EQ(0x12345678u, probe.eax);
    EXPECT_EQ(0x9ABCDEF0u, probe.edx);
    // The receiver is the frame word just below the saved EBP, itself below the four words and
    // the return address (the entries below read the object through it); the words in order.
    EXPECT_EQ(probeEspBefore - 4 * 4 - 12, seenReceiver);
    EXPECT_EQ((std::vector<std::uint32_t>{0xA1, 0xA2, 0xA3, 0xA4}),
              std::vector<std::uint32_t>(seenWords, seenWords + 4));
    EXPECT_EQ(0xC1C2C3C4u, seenEcx) << "ECX reloaded after the copy";
    EXPECT_EQ(0x037F, seenControlWord) << "the x87 unit is reset for the method";
}

TEST(MethodThunk, LeavesTheArgumentsToTheCallerWhenAskedTo)
{
    int object = 0;
    const Trampoline thunk = BuildMethodThunk(&object, CodeAddress(&ClobberingEntry), 4, {}, true);
    const Probe probe = Call(GetByteArrayAddress(thunk), {1, 2, 3, 4});
    EXPECT_EQ(-16, probe.espDelta);
    ExpectCallerStateKept(probe);
    EXPECT_EQ(4u, seenWords[3]);
}

TEST(MethodThunk, CopiesAllOfTwoHundredAndFiftySixWords)
{
    int object = 0;
    const Trampoline thunk = BuildMethodThunk(&object, CodeAddress(&LastOfManyEntry), 256);
    std::vector<std::uint32_t> words(256);
    for (std::size_t i = 0; i < words.size(); ++i) words[i] = 1000 + static_cast<std::uint32_t>(i);
    const Probe probe = Call(GetByteArrayAddress(thunk), words);
    EXPECT_EQ(0, probe.espDelta);
    EXPECT_EQ(1255u, probe.eax);
    ExpectCallerStateKept(probe);
}

namespace {

struct Receiver {
    int id = 0;
    std::uint32_t ecx = 0;
    std::uint32_t words[2] = {};
};

std::uint32_t CALLBACK NoWordsEntry(Receiver* const* self) { return static_cast<std::uint32_t>((*self)->id); }

std::uint32_t CALLBACK EcxEntry(Receiver* const* self, std::uint32_t ecx, std::uint32_t a, std::uint32_t b)
{
    (*self)->ecx = ecx;
    (*self)->words[0] = a;
    (*self)->words[1] = b;
    return a - b;
}

} // namespace

TEST(MethodThunk, ReachesTheObjectWithNoWordsAndPassesTheCallersEcxFirst)
{
    Receiver receiver;
    receiver.id = 77;
    const Trampoline none = BuildMethodThunk(&receiver, CodeAddress(&NoWordsEntry), 0);
    Probe probe = Call(GetByteArrayAddress(none), {});
    EXPECT_EQ(0, probe.espDelta);
    EXPECT_EQ(77u, probe.eax);
    ExpectCallerStateKept(probe);

    const Trampoline withEcx = BuildMethodThunk(&receiver, CodeAddress(&EcxEntry), 2, true);
    probe = Call(GetByteArrayAddress(withEcx), {50, 8}, 0xECECECEC);
    EXPECT_EQ(0, probe.espDelta);
    EXPECT_EQ(42u, probe.eax);
    EXPECT_EQ(0xECECECECu, receiver.ecx);
    EXPECT_EQ(50u, receiver.words[0]);
    EXPECT_EQ(8u, receiver.words[1]);
}

// ---- called by Windows ----

namespace {

struct Subclass {
    WNDPROC old = nullptr;
    HWND seenWindow = nullptr;
    UINT seenMessage = 0;
    WPARAM seenWParam = 0;
    LPARAM seenLParam = 0;
};

LRESULT CALLBACK SubclassEntry(Subclass* const* self, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Subclass& s = **self;
    if (message == WM_APP + 7) {
        s.seenWindow = window;
        s.seenMessage = message;
        s.seenWParam = wParam;
        s.seenLParam = lParam;
        return static_cast<LRESULT>(wParam + lParam);
    }
    return CallWindowProcA(s.old, window, message, wParam, lParam);
}

std::uint16_t ControlWord()
{
    std::uint16_t word = 0;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

struct Ticks {
    std::atomic<int> count{0};
    std::atomic<UINT> id{0};
    std::atomic<DWORD_PTR> user{0};
    std::atomic<DWORD> thread{0};
    std::atomic<std::uint16_t> controlWord{0};
    HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ~Ticks() { CloseHandle(done); }
};

void CALLBACK TickEntry(Ticks* const* self, UINT id, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR)
{
    Ticks& t = **self;
    t.id = id;
    t.user = user;
    t.thread = GetCurrentThreadId();
    t.controlWord = ControlWord();
    if (++t.count == 3) SetEvent(t.done);
}

} // namespace

TEST(MethodThunk, ServesAsTheWindowProcedureOfARealWindow)
{
    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, window);
    Subclass subclass;
    const Trampoline thunk = BuildMethodThunk(&subclass, CodeAddress(&SubclassEntry), 4);
    subclass.old = reinterpret_cast<WNDPROC>(
        SetWindowLongA(window, GWL_WNDPROC, ToCallbackAddress(GetByteArrayAddress(thunk))));
    ASSERT_NE(nullptr, subclass.old);

    EXPECT_EQ(0x3005, SendMessageA(window, WM_APP + 7, 0x3000, 5));
    EXPECT_EQ(window, subclass.seenWindow);
    EXPECT_EQ(static_cast<UINT>(WM_APP + 7), subclass.seenMessage);
    EXPECT_EQ(5, subclass.seenLParam);
    // Unhandled messages reach the old procedure through it.
    EXPECT_TRUE(SetWindowTextA(window, "abc"));
    char text[8] = {};
    EXPECT_EQ(3, GetWindowTextA(window, text, sizeof text));

    SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG>(subclass.old));
    DestroyWindow(window);
}

TEST(MethodThunk, ServesAsAMultimediaTimerCallbackOnTheTimerThread)
{
    Ticks ticks;
    const Trampoline thunk = BuildMethodThunk(&ticks, CodeAddress(&TickEntry), 5);
    const MMRESULT id = timeSetEvent(10, 0, reinterpret_cast<LPTIMECALLBACK>(GetByteArrayAddress(thunk)), 0x5EED,
                                     TIME_PERIODIC | TIME_KILL_SYNCHRONOUS);
    ASSERT_NE(0u, id);
    EXPECT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), WaitForSingleObject(ticks.done, 5000));
    timeKillEvent(id);
    EXPECT_EQ(id, ticks.id.load());
    EXPECT_EQ(0x5EEDu, ticks.user.load());
    EXPECT_NE(GetCurrentThreadId(), ticks.thread.load());
    EXPECT_EQ(0x037F, ticks.controlWord.load());
}

// ---- calling a subroutine of unknown clean-up ----

namespace {

int CALLBACK OneWord(int a) { return a * 3; }
int __cdecl ThreeWordsCallerPops(int a, int b, int c) { return a * 100 + b * 10 + c; }
int CALLBACK TenWords(int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8, int a9, int a10)
{
    return a1 + 2 * a2 + 3 * a3 + 4 * a4 + 5 * a5 + 6 * a6 + 7 * a7 + 8 * a8 + 9 * a9 + 10 * a10;
}

} // namespace

TEST(CallSubroutinePointer, CallsRoutinesOfAnyCleanUpWithTenWordsAndKeepsTheStack)
{
    struct Case {
        const char* what;
        std::uintptr_t routine;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"one word, removes it", CodeAddress(&OneWord), 3},
        {"three words, left to the caller", CodeAddress(&ThreeWordsCallerPops), 123},
        {"ten words, removes them", CodeAddress(&TenWords), 385},
        {"spoils the registers, removes five words", CodeAddress(&ClobberingEntry), 0x12345678},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The probe calls CallSubroutinePointer itself as C++ code does: eleven words, which
        // the caller removes.
        const Probe probe = Call(CodeAddress(&CallSubroutinePointer), {c.routine, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        EXPECT_EQ(-44, probe.espDelta);
        EXPECT_EQ(c.expected, probe.eax);
        EXPECT_EQ(MarkEbx, probe.ebx);
        EXPECT_EQ(MarkEsi, probe.esi);
        EXPECT_EQ(MarkEdi, probe.edi);
    }
    EXPECT_EQ(0, CallSubroutinePointer(CodeAddress(&TenWords)));
    EXPECT_EQ(21, CallSubroutinePointer(CodeAddress(&OneWord), 7));
}

// ---- address helpers ----

namespace {

struct Virtuals {
    virtual int __stdcall First(int a) { return a + base; }
    virtual int __stdcall Second(int a) { return a * base; }
    int base = 10;
};

} // namespace

TEST(AddressHelpers, ReadTablesWordsAndBytesAsTheyLieInMemory)
{
    Virtuals object;
    using Method = int(__stdcall*)(Virtuals*, int);
    const auto first = reinterpret_cast<Method>(GetMethodAddress(&object, 1));
    const auto second = reinterpret_cast<Method>(GetMethodAddress(&object, 2));
    EXPECT_EQ(15, first(&object, 5));
    EXPECT_EQ(50, second(&object, 5));

    const std::int32_t word = 0x11223344;
    EXPECT_EQ(word, ReadInt(GetIntAddress(word)));
    EXPECT_EQ((ByteArray{0x44, 0x33, 0x22, 0x11}), GetIntBytes(word));
    EXPECT_EQ((ByteArray{0xFE, 0xFF}), GetShortBytes(-2));
    const std::int16_t half = 0x0102;
    EXPECT_EQ(static_cast<std::uint8_t>(0x02), *reinterpret_cast<const std::uint8_t*>(GetShortAddress(half)));

    const ByteArray bytes = {7, 8};
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(bytes.data()), GetByteArrayAddress(bytes));
    const std::vector<int> empty;
    EXPECT_EQ(0u, GetArrayDataAddress<int>(nullptr));
    EXPECT_EQ(0u, GetArrayDataAddress(&empty));
    EXPECT_EQ(0u, GetByteArrayAddress(Trampoline()));
    EXPECT_EQ(0x401000, ToCallbackAddress(0x401000));
}
