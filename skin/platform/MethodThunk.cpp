#include "skin/platform/MethodThunk.h"

#include <cstring>
#include <initializer_list>
#include <utility>

namespace Skin {

using Drawing::ByteArray;

namespace {

constexpr std::int32_t MostArgumentWords = 256;

void Append(ByteArray& code, std::initializer_list<std::uint8_t> bytes) { code.insert(code.end(), bytes); }

void Append(ByteArray& code, const ByteArray& bytes) { code.insert(code.end(), bytes.begin(), bytes.end()); }

std::int32_t AddressWord(std::uintptr_t address) { return static_cast<std::int32_t>(address); }

} // namespace

// ---- Trampoline ----

Trampoline::Trampoline(const ByteArray& code)
{
    if (code.empty()) return;
    void* pages = VirtualAlloc(nullptr, code.size(), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!pages) return;
    std::memcpy(pages, code.data(), code.size());
    DWORD previous = 0;
    if (!VirtualProtect(pages, code.size(), PAGE_EXECUTE_READ, &previous)) {
        VirtualFree(pages, 0, MEM_RELEASE);
        return;
    }
    FlushInstructionCache(GetCurrentProcess(), pages, code.size());
    pages_ = pages;
    size_ = code.size();
}

Trampoline::~Trampoline() { Release(); }

Trampoline::Trampoline(Trampoline&& other) noexcept
    : pages_(std::exchange(other.pages_, nullptr)), size_(std::exchange(other.size_, 0))
{
}

Trampoline& Trampoline::operator=(Trampoline&& other) noexcept
{
    if (this != &other) {
        Release();
        pages_ = std::exchange(other.pages_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

ByteArray Trampoline::Bytes() const { return ByteArray(Entry(), Entry() + size_); }

void Trampoline::Release()
{
    if (pages_) VirtualFree(pages_, 0, MEM_RELEASE);
    pages_ = nullptr;
    size_ = 0;
}

// ---- the generator ----

Trampoline BuildMethodThunk(const void* object, std::uintptr_t entry, std::int32_t argumentCount,
                            Drawing::Optional<bool> passEcx, Drawing::Optional<bool> callerPops)
{
    if (entry == 0) return Trampoline();
    // The count is checked before it is scaled: a count of 0x20000000 or more would wrap round
    // to a small or negative byte count and copy that much of the stack.
    if (argumentCount < 0 || argumentCount > MostArgumentWords) return Trampoline();
    const std::int32_t argumentBytes = argumentCount * 4;
    const std::int16_t returnBytes = callerPops.Or(false) ? 0 : static_cast<std::int16_t>(argumentBytes);

    ByteArray code;
    Append(code, {0x55});                        // push ebp
    Append(code, {0x8B, 0xEC});                  // mov ebp, esp
    Append(code, {0x68});                        // push imm32: the object's address, at [ebp-4]
    Append(code, GetIntBytes(AddressWord(reinterpret_cast<std::uintptr_t>(object))));
    Append(code, {0x53});                        // push ebx: [ebp-8]
    Append(code, {0x51});                        // push ecx: [ebp-12]
    Append(code, {0x56});                        // push esi: [ebp-16]
    Append(code, {0x57});                        // push edi: [ebp-20]
    Append(code, {0x6A, 0x00});                  // push 0: room for the control word at [ebp-24]
    Append(code, {0xD9, 0x3C, 0x24});            // fnstcw [esp]: the caller's x87 control word
    Append(code, {0xDB, 0xE3});                  // fninit: control word 0x037F for the method
    if (argumentCount > 0) {
        Append(code, {0xB9});                    // mov ecx, imm32: the argument bytes
        Append(code, GetIntBytes(argumentBytes));
        Append(code, {0x2B, 0xE1});              // sub esp, ecx
        Append(code, {0x8D, 0x75, 0x08});        // lea esi, [ebp+8]: Windows' arguments
        Append(code, {0x8D, 0x3C, 0x24});        // lea edi, [esp]
        Append(code, {0xFC});                    // cld
        Append(code, {0xF3, 0xA4});              // rep movsb: the copy, in Windows' order
        Append(code, {0x8B, 0x4D, 0xF4});        // mov ecx, [ebp-12]: the caller's ECX again
        Append(code, {0x8B, 0x75, 0xF0});        // mov esi, [ebp-16]
        Append(code, {0x8B, 0x7D, 0xEC});        // mov edi, [ebp-20]
    }
    if (passEcx.Or(false)) Append(code, {0x51}); // push ecx: the caller's ECX as an argument
    Append(code, {0x8D, 0x45, 0xFC});            // lea eax, [ebp-4]: the receiver
    Append(code, {0x50});                        // push eax
    Append(code, {0xB8});                        // mov eax, imm32: the entry
    Append(code, GetIntBytes(AddressWord(entry)));
    Append(code, {0xFF, 0xD0});                  // call eax: it removes its own arguments
    Append(code, {0x8B, 0x5D, 0xF8});            // mov ebx, [ebp-8]
    Append(code, {0x8B, 0x4D, 0xF4});            // mov ecx, [ebp-12]
    Append(code, {0x8B, 0x75, 0xF0});            // mov esi, [ebp-16]
    Append(code, {0x8B, 0x7D, 0xEC});            // mov edi, [ebp-20]
    Append(code, {0xD9, 0x6D, 0xE8});            // fldcw [ebp-24]: the caller's control word
    Append(code, {0x8B, 0xE5});                  // mov esp, ebp: whatever the entry removed
    Append(code, {0x5D});                        // pop ebp
    Append(code, {0xC2});                        // ret imm16: Windows' arguments
    Append(code, GetShortBytes(returnBytes));
    // EAX and EDX are left as the entry returned them.
    return Trampoline(code);
}

// ---- address helpers ----

std::uintptr_t GetMethodAddress(const void* object, std::int32_t k)
{
    const std::uintptr_t table = static_cast<std::uint32_t>(ReadInt(reinterpret_cast<std::uintptr_t>(object)));
    return static_cast<std::uint32_t>(ReadInt(table + 4 * static_cast<std::uintptr_t>(k - 1)));
}

std::int32_t ReadInt(std::uintptr_t address)
{
    std::int32_t value;
    std::memcpy(&value, reinterpret_cast<const void*>(address), sizeof value);
    return value;
}

ByteArray GetIntBytes(std::int32_t value)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(GetIntAddress(value));
    return ByteArray(bytes, bytes + sizeof value);
}

ByteArray GetShortBytes(std::int16_t value)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(GetShortAddress(value));
    return ByteArray(bytes, bytes + sizeof value);
}

std::uintptr_t GetIntAddress(const std::int32_t& variable) { return reinterpret_cast<std::uintptr_t>(&variable); }

std::uintptr_t GetShortAddress(const std::int16_t& variable) { return reinterpret_cast<std::uintptr_t>(&variable); }

std::uintptr_t GetByteArrayAddress(const ByteArray& bytes) { return GetArrayDataAddress(&bytes); }

std::uintptr_t GetByteArrayAddress(const Trampoline& trampoline)
{
    return reinterpret_cast<std::uintptr_t>(trampoline.Entry());
}

LONG ToCallbackAddress(std::uintptr_t code) { return static_cast<LONG>(code); }

// ---- calling a subroutine of unknown clean-up ----

// CallTenWords(subroutine, a1 ... a10): pushes the ten words and the subroutine's address and
// calls the tail below, which swaps its own return address for the subroutine's address and
// jumps there. The subroutine thus finds the ten words above its return address, and returns
// straight here, where ESP is taken back from the frame whatever it removed.
extern "C" std::int32_t __cdecl SkinCallTenWords(std::uintptr_t subroutine, std::uint32_t a1, std::uint32_t a2,
                                                 std::uint32_t a3, std::uint32_t a4, std::uint32_t a5,
                                                 std::uint32_t a6, std::uint32_t a7, std::uint32_t a8,
                                                 std::uint32_t a9, std::uint32_t a10);
asm(R"(
    .text
    .p2align 4
    .globl _SkinCallTenWords
    .def _SkinCallTenWords; .scl 2; .type 32; .endef
_SkinCallTenWords:
    pushl %ebp
    movl %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    pushl 48(%ebp)
    pushl 44(%ebp)
    pushl 40(%ebp)
    pushl 36(%ebp)
    pushl 32(%ebp)
    pushl 28(%ebp)
    pushl 24(%ebp)
    pushl 20(%ebp)
    pushl 16(%ebp)
    pushl 12(%ebp)
    pushl 8(%ebp)
    call 1f
    leal -12(%ebp), %esp
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret
1:
    popl %eax
    xchgl %eax, (%esp)
    jmp *%eax
)");

std::int32_t CallSubroutinePointer(std::uintptr_t subroutine, std::uint32_t a1, std::uint32_t a2, std::uint32_t a3,
                                   std::uint32_t a4, std::uint32_t a5, std::uint32_t a6, std::uint32_t a7,
                                   std::uint32_t a8, std::uint32_t a9, std::uint32_t a10)
{
    return SkinCallTenWords(subroutine, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10);
}

} // namespace Skin
