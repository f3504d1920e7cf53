#pragma once
// Trampolines: a few bytes of x86 code, generated for one object and one entry function, that
// Windows calls in place of a plain callback (a window procedure, a multimedia-timer tick). The
// code saves the caller's EBX, ECX, ESI, EDI and x87 control word, resets the x87 unit, copies
// Windows' arguments, calls the entry function with the object first, restores what it saved
// and returns as a CALLBACK function must, removing Windows' arguments.
//
// The entry function is a CALLBACK (stdcall) function: it takes its arguments on the stack and
// removes them itself. Its first argument is the receiver, the address of the trampoline's
// frame word that holds the object's address; then the caller's ECX when the trampoline passes
// it; then Windows' arguments in Windows' order:
//
//   static LRESULT CALLBACK WindowProcEntry(WindowSkin* const* self, HWND window, UINT message,
//                                           WPARAM wParam, LPARAM lParam)
//   { return (*self)->WindowProc(window, message, wParam, lParam); }
//
//   WindowProcThunk = BuildMethodThunk(this, CodeAddress(&WindowProcEntry), 4);
//   SetWindowLongA(window, GWL_WNDPROC, ToCallbackAddress(GetByteArrayAddress(WindowProcThunk)));

#include "drawing/Types.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Skin {

// Generated code in pages of its own, which are made executable (and read-only) once the code
// is written, and released with the object. Empty: no code, no pages.
class Trampoline {
public:
    Trampoline() = default;
    explicit Trampoline(const Drawing::ByteArray& code);
    ~Trampoline();
    Trampoline(Trampoline&& other) noexcept;
    Trampoline& operator=(Trampoline&& other) noexcept;
    Trampoline(const Trampoline&) = delete;
    Trampoline& operator=(const Trampoline&) = delete;

    bool Empty() const { return size_ == 0; }
    std::size_t Size() const { return size_; }
    // The first byte of the code, which is its entry; null when empty.
    const std::uint8_t* Entry() const { return static_cast<const std::uint8_t*>(pages_); }
    Drawing::ByteArray Bytes() const;

private:
    void Release();

    void* pages_ = nullptr;
    std::size_t size_ = 0;
};

// A function's code address, as BuildMethodThunk and CallSubroutinePointer take it.
template<class F>
std::uintptr_t CodeAddress(F* function)
{
    return reinterpret_cast<std::uintptr_t>(function);
}

// The trampoline that calls `entry` with `object` as receiver and `argumentCount` argument
// words of Windows' (0 to 256). With passEcx the caller's ECX goes to the entry ahead of
// Windows' arguments; with callerPops the trampoline returns with `ret 0` and leaves Windows'
// arguments to the caller. Empty for an entry of 0 or an argument count out of range.
Trampoline BuildMethodThunk(const void* object, std::uintptr_t entry, std::int32_t argumentCount,
                            Drawing::Optional<bool> passEcx = {}, Drawing::Optional<bool> callerPops = {});

// The entry of the object's k-th virtual operation, counted from 1 (word k - 1 of its table).
std::uintptr_t GetMethodAddress(const void* object, std::int32_t k);
// The 32-bit integer stored at the address.
std::int32_t ReadInt(std::uintptr_t address);
// The value's bytes, least significant first.
Drawing::ByteArray GetIntBytes(std::int32_t value);
Drawing::ByteArray GetShortBytes(std::int16_t value);
std::uintptr_t GetIntAddress(const std::int32_t& variable);
std::uintptr_t GetShortAddress(const std::int16_t& variable);
// The address of the first element; 0 for a missing or empty array.
template<class T>
std::uintptr_t GetArrayDataAddress(const std::vector<T>* array)
{
    return array && !array->empty() ? reinterpret_cast<std::uintptr_t>(array->data()) : 0;
}
std::uintptr_t GetByteArrayAddress(const Drawing::ByteArray& bytes);
// A trampoline's entry address; 0 for an empty trampoline.
std::uintptr_t GetByteArrayAddress(const Trampoline& trampoline);
// A code address as SetWindowLongA takes a window procedure.
LONG ToCallbackAddress(std::uintptr_t code);

// Calls the subroutine with ten argument words and answers its EAX. The stack is restored
// afterwards whatever the subroutine removed, so a subroutine of fewer arguments, and one that
// leaves its arguments to the caller, are called correctly.
std::int32_t CallSubroutinePointer(std::uintptr_t subroutine, std::uint32_t a1 = 0, std::uint32_t a2 = 0,
                                   std::uint32_t a3 = 0, std::uint32_t a4 = 0, std::uint32_t a5 = 0,
                                   std::uint32_t a6 = 0, std::uint32_t a7 = 0, std::uint32_t a8 = 0,
                                   std::uint32_t a9 = 0, std::uint32_t a10 = 0);

} // namespace Skin
