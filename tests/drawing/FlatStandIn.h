#pragma once
// Stand-ins for GDI+'s flat functions, for what GDI+ under Wine cannot show: a function it does
// not implement (or that aborts), two values it treats alike, a release. For as long as it
// lives, a stand-in takes the place of one gdiplus.dll function in this program's import table,
// through which the drawing objects make every call; it records the arguments of each call and
// either answers Ok or hands the call on to GDI+.

#include "drawing/GdiplusFlat.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace DrawingTest {

// The import-table slot through which this program calls the gdiplus.dll export of that name;
// null when it imports no such function.
inline void** GdiplusImportSlot(const char* name)
{
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* dll = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); dll->Name; ++dll) {
        if (lstrcmpiA(reinterpret_cast<const char*>(base + dll->Name), "gdiplus.dll") != 0) continue;
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + dll->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + dll->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), name) == 0)
                return reinterpret_cast<void**>(&slots->u1.Function);
        }
    }
    return nullptr;
}

inline void WriteSlot(void** slot, void* value)
{
    DWORD former = 0;
    VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &former);
    *slot = value;
    VirtualProtect(slot, sizeof *slot, former, &former);
}

// What a stand-in keeps of one argument: the value of one passed by reference, the text of a
// UTF-16 one (which dies with the call), anything else as it came.
template<class P> struct Kept { using Type = std::remove_cv_t<std::remove_reference_t<P>>; };
template<> struct Kept<const WCHAR*> { using Type = std::wstring; };

template<class P> typename Kept<P>::Type Keep(P argument) { return argument; }
template<> inline std::wstring Keep<const WCHAR*>(const WCHAR* text) { return text ? text : L""; }

// A stand-in answers Ok without GDI+, or hands each call on to it.
enum StandInAnswer { AnswerOk, HandOn };

template<class F> class StandIn;

// One stand-in of a flat function's type at a time.
template<class... P>
class StandIn<Gdiplus::GpStatus(WINGDIPAPI*)(P...)> {
public:
    using Function = Gdiplus::GpStatus(WINGDIPAPI*)(P...);
    using Call = std::tuple<typename Kept<P>::Type...>;

    StandIn(const char* name, StandInAnswer answer = AnswerOk) : slot_(GdiplusImportSlot(name)), answer_(answer)
    {
        EXPECT_NE(nullptr, slot_) << "this program does not import " << name;
        EXPECT_EQ(nullptr, active_) << "a stand-in of this type is already in place";
        if (!slot_ || active_) return;
        real_ = reinterpret_cast<Function>(*slot_);
        active_ = this;
        WriteSlot(slot_, reinterpret_cast<void*>(&Record));
    }
    ~StandIn()
    {
        if (active_ != this) return;
        WriteSlot(slot_, reinterpret_cast<void*>(real_));
        active_ = nullptr;
    }
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

    const std::vector<Call>& Calls() const { return calls_; }
    // The arguments of the only call; a default record (and a failure) when there was not one.
    Call Only() const
    {
        EXPECT_EQ(1u, calls_.size());
        return calls_.size() == 1 ? calls_[0] : Call{};
    }

private:
    static Gdiplus::GpStatus WINGDIPAPI Record(P... arguments)
    {
        active_->calls_.emplace_back(Keep<P>(arguments)...);
        return active_->answer_ == HandOn ? active_->real_(arguments...) : Gdiplus::Ok;
    }

    static inline StandIn* active_ = nullptr;
    void** slot_;
    StandInAnswer answer_;
    Function real_ = nullptr;
    std::vector<Call> calls_;
};

// A StandIn<decltype(&Flat::GdipWarpPath)> for the function of that name, so that the type
// and the name cannot part: STAND_IN(warp, GdipWarpPath); STAND_IN(deletion, GdipDeletePen, HandOn);
#define STAND_IN(variable, function, ...) \
    ::DrawingTest::StandIn<decltype(&::Gdiplus::DllExports::function)> variable(#function, ##__VA_ARGS__)

} // namespace DrawingTest
