#pragma once
// The root of the drawing objects, the process-wide GDI+ status, and the few templates that
// turn an operation that forwards to GDI+ into one line of code.
//
// How a class is written
// ----------------------
// A drawing object derives from GdipObject (or from a family level, see below), keeps its own
// typed copy of the handle and stores it in StoreHandle. Every operation is then one line that
// names its kind, the flat function and the arguments in the flat function's own order. `Out`
// marks the parameter that GDI+ writes (the new object, the value, the record); the templates
// put the right address there. Each argument is converted on the way:
//
//   another drawing object        -> its GetHandle(), read at the time of the call, for a
//                                    parameter of its own kind only (see Handle kinds)
//   pointer to a drawing object   -> the same, or null (an optional object left out)
//   Optional<T>                   -> its value, or T() when left out; write .Or(x) for a default
//   OptionalOut<T>                -> the caller's variable, or a scratch one GDI+ may scribble on
//   const char*, Text             -> UTF-16 through ToWideText (null stays null, "" is L"");
//                                    where GDI+ wants a GUID, the 16 bytes of TextToGuid
//   bool, int, enum, float, ARGB  -> the parameter's own type (BOOL 1/0, REAL, GpMatrixOrder...)
//   Point, RectF... (any record)  -> its address, as the GDI+ structure
//   std::vector, std::array, T[N] -> the address of the first element (null when empty)
//   anything else (HDC, IStream*) -> as it is
//
//   class Matrix final : public GdipObject {
//   public:
//       using NativeType = Gdiplus::GpMatrix;
//       ~Matrix() override { Delete(); }
//       // deletion: no call when empty, the handle forgotten whatever GDI+ answers
//       virtual bool Delete() { return Deletion(matrix_, Flat::GdipDeleteMatrix); }
//       // creation: GDI+ writes into the typed copy, then SetHandle adopts it
//       virtual bool Create() { return Creation(matrix_, Flat::GdipCreateMatrix, Out); }
//       // into-object: the target adopts what GDI+ wrote
//       virtual bool Clone(Matrix& target) { return IntoObject(target, Flat::GdipCloneMatrix, matrix_, Out); }
//       // action, with an optional argument and its default
//       virtual bool Translate(float x, float y, Optional<int> order = {})
//       { return Action(Flat::GdipTranslateMatrix, matrix_, x, y, order.Or(Gdiplus::MatrixOrderPrepend)); }
//       // query: the BOOL GDI+ wrote
//       virtual bool IsIdentity() { return Query(Flat::GdipIsMatrixIdentity, matrix_, Out); }
//   protected:
//       void StoreHandle(Handle handle) override { matrix_ = static_cast<Gdiplus::GpMatrix*>(handle); }
//   private:
//       Gdiplus::GpMatrix* matrix_ = nullptr;
//   };
//
//   getter:        virtual UINT GetWidth() { return Get(Flat::GdipGetImageWidth, image_, Out); }
//                  (the value's type is the one GDI+ writes; Get<int>(...) to read it as another)
//   record getter: virtual RectF GetBounds(OptionalOut<int> unit = {})
//                  { return Get<RectF>(Flat::GdipGetImageBounds, image_, Out, unit); }
//   count-then-fill (Count is the count the first call answered; the sequences are resized to
//   it, all zeros, before the second call; the result is the count, 0 when the first call failed):
//                  virtual int GetDashPattern(std::vector<float>& dashes)
//                  { return CountThenFill(Later(Flat::GdipGetPenDashCount, pen_, Out),
//                                         Later(Flat::GdipGetPenDashArray, pen_, dashes, Count), dashes); }
//
// An operation that departs writes only the departure around these: a fixed value in place of an
// argument (nullptr for a callback, 0 for a wrap mode), record members one by one where GDI+
// takes them so, a second call. A sequence's count is its .size(). Where GDI+ wants a text's
// length, convert once and pass both:
//     const WideText wide = ToWideText(text);
//     return Action(Flat::GdipDrawString, graphics_, wide.Data(), wide.Length(), ...);
// A GUID that GDI+ answers comes back as GuidToText(Get<GUID>(...)), UTF-16 through
// FromWideText. A hand-written call goes through StoreStatus, so that LastStatus always holds
// the answer of the last GDI+ call.
//
// Optional arguments are Optional<T>: leaving one out and passing 0 stay two different things,
// which the defaults rely on (a bitmap's pixel format left out is 32bpp ARGB, a given 0 goes to
// GDI+ as 0). A text argument is `const char*`, so that a null text can still reach GDI+ as a
// null pointer; callers holding a Text pass .c_str().
//
// Families (Image/Bitmap, Brush and its three brushes, FontCollection): the family level keeps
// its own copy and declares StoreTypedHandle as its first operation; its StoreHandle stores its
// copy and then calls StoreTypedHandle, which the derived class overrides to store the last
// copy. The family level's operations use the family copy, the derived class's its own.
// Because a base destructor no longer reaches the derived class, each class of a family runs
// its deletion in its own destructor (~Bitmap runs Bitmap::Dispose, ~SolidBrush Brush::Delete);
// the base's destructor then finds the handle 0 and does nothing, and never calls a
// StoreTypedHandle that is already gone.
//
// Handle kinds: each class names the GDI+ type of its handle as NativeType, and an object goes
// only to a parameter that GDI+ declares of that type, of a base of it or of a type it derives
// from it, so that a row with two objects swapped (the brush and the path of GdipFillPath) does
// not compile. A family level names the family's type (Brush GpBrush, for all three brushes;
// Image GpImage, which also reaches GpMetafile, a metafile having no class of its own), a
// Bitmap its own, which GDI+ derives from GpImage. The typed copies go only where their own
// type converts. The root class itself stands for a native object of any kind: that is how a
// custom line cap, which has no class of its own either, reaches GDI+.
//
// Performance: the templates inline to the flat call plus one store to LastStatus, with no
// allocation except for texts and GUIDs. Mark a class final where nothing derives from it, so
// that calls through a reference skip the virtual table.

#include "drawing/GdiplusFlat.h"
#include "drawing/Types.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace Drawing {

namespace Flat = Gdiplus::DllExports;

// The answer of the most recent GDI+ call of any drawing object, in GDI+'s Status numbering
// (0 Ok, 1 GenericError, 2 InvalidParameter...). One value for the whole process, written by
// the UI thread and by the caption-button timer thread alike, without a lock. Atomic, so that
// a read always sees one whole answer; whose answer it is, is the last writer's. The library
// stores with relaxed order: a plain store on x86, as cheap as before, and no answer is meant to
// publish anything else.
extern std::atomic<std::int32_t> LastStatus;

// The records cross to GDI+ by address, as its own structures.
static_assert(sizeof(Point) == sizeof(Gdiplus::Point) && sizeof(PointF) == sizeof(Gdiplus::PointF) &&
                  sizeof(Rect) == sizeof(Gdiplus::Rect) && sizeof(RectF) == sizeof(Gdiplus::RectF) &&
                  sizeof(SizeF) == sizeof(Gdiplus::SizeF),
              "a record no longer has GDI+'s layout");

// An optional out-argument: the caller's variable, or none, in which case GDI+ writes into a
// scratch variable that is dropped.
template<class T>
class OptionalOut {
public:
    constexpr OptionalOut() = default;
    constexpr OptionalOut(T* target) : target_(target) {}
    constexpr T* Target() const { return target_; }

private:
    T* target_ = nullptr;
};

// A zero-terminated UTF-16 buffer for GDI+, or no buffer at all (Data() null).
class WideText {
public:
    WideText() = default;
    explicit WideText(std::size_t units) : units_(units, L'\0') {}

    const wchar_t* Data() const { return units_.empty() ? nullptr : units_.data(); }
    wchar_t* Data() { return units_.empty() ? nullptr : units_.data(); }
    // UTF-16 units before the terminating zero, as GDI+'s length parameters count them.
    int Length() const { return units_.empty() ? 0 : static_cast<int>(units_.size() - 1); }
    // Units of the buffer, the terminating zero included; 0 when there is no buffer.
    std::size_t Units() const { return units_.size(); }

private:
    std::vector<wchar_t> units_;
};

// ANSI text (GBK here) to UTF-16 for GDI+. A null text gives no buffer, "" one zero unit.
WideText ToWideText(const char* text);
inline WideText ToWideText(const Text& text) { return ToWideText(text.c_str()); }

// UTF-16 from GDI+ to a Text, through the OEM code page (the same as the ANSI one under 936).
// A null pointer, or nothing converted, gives "".
Text FromWideText(const wchar_t* text);

// A GUID in registry form: 38 characters, braces, upper-case hex digits.
Text GuidToText(const GUID& guid);

// The GUID a registry-form text names, in either case; all zeros for anything else.
GUID TextToGuid(const char* text);
inline GUID TextToGuid(const Text& text) { return TextToGuid(text.c_str()); }

// Marks the parameter that GDI+ writes.
struct OutTag {};
inline constexpr OutTag Out{};

// In the second call of a count-then-fill: the count that the first call answered.
struct CountTag {};
inline constexpr CountTag Count{};

class GdipObject;

namespace Detail {

template<class T> using Bare = std::remove_cv_t<std::remove_reference_t<T>>;
template<class... T> struct List {};
template<class T> struct TypeIs { using Type = T; };

template<class F> struct FlatParams;
template<class... P> struct FlatParams<Gdiplus::GpStatus(WINGDIPAPI*)(P...)> {
    using Type = List<P...>;
};

// The type that GDI+ writes at the position of Out.
template<class Params, class Args> struct OutSlot {};
template<class P, class... Ps, class A, class... As>
struct OutSlot<List<P, Ps...>, List<A, As...>>
    : std::conditional_t<std::is_same_v<Bare<A>, OutTag>, TypeIs<std::remove_pointer_t<P>>,
                         OutSlot<List<Ps...>, List<As...>>> {};
template<class F, class... A>
using OutType = typename OutSlot<typename FlatParams<F>::Type, List<Bare<A>...>>::Type;

// Where Out and Count lead in one call. NoOut: the kind has no Out (an action).
struct NoOut;
template<class O> struct Slots {
    O* out = nullptr;
    INT count = 0;
};

template<class T> struct IsContiguous : std::false_type {};
template<class T, class Alloc> struct IsContiguous<std::vector<T, Alloc>> : std::true_type {};
template<class T, std::size_t N> struct IsContiguous<std::array<T, N>> : std::true_type {};

template<class T> struct IsOptional : std::false_type {};
template<class T> struct IsOptional<Optional<T>> : std::true_type {};
template<class T> struct IsOptionalOut : std::false_type {};
template<class T> struct IsOptionalOut<OptionalOut<T>> : std::true_type {};

template<class T>
constexpr bool IsNarrowText =
    std::is_same_v<T, Text> ||
    (std::is_pointer_v<T> && std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, char>) ||
    (std::is_array_v<T> && std::is_same_v<std::remove_cv_t<std::remove_extent_t<T>>, char>);

template<class P, class V>
constexpr bool PointsTo = std::is_pointer_v<P> && std::is_same_v<std::remove_cv_t<std::remove_pointer_t<P>>, V>;

template<class T>
constexpr bool IsRecord = std::is_class_v<T> && std::is_trivially_copyable_v<T> && std::is_standard_layout_v<T>;

// GDI+'s handle types are empty classes (GpPen, GpBitmap : GpImage...), ours and its records
// are not; Innermost looks through pointers to pointers, as an Out of a creation is one.
template<class T> struct Innermost { using Type = std::remove_cv_t<T>; };
template<class T> struct Innermost<T*> : Innermost<T> {};
template<class T> constexpr bool IsHandleType = std::is_class_v<T> && std::is_empty_v<T>;

// Our records and GDI+'s structures, int and GDI+'s enumerations, share their layout; the
// flat API also leaves out a const here and there on parameters it only reads. A handle is
// never reinterpreted as one of another kind.
template<class P, class Src>
P CastPointer(Src* pointer)
{
    using From = std::remove_const_t<Src>;
    using To = std::remove_pointer_t<P>;
    if constexpr (std::is_convertible_v<Src*, P>) {
        return pointer;
    } else if constexpr (std::is_void_v<From> || std::is_void_v<To>) {
        return static_cast<P>(const_cast<From*>(pointer));
    } else {
        static_assert(!IsHandleType<typename Innermost<From>::Type> && !IsHandleType<typename Innermost<To>::Type>,
                      "a handle goes only to a parameter of its own kind");
        static_assert(sizeof(From) == sizeof(To), "the argument's layout is not GDI+'s");
        return reinterpret_cast<P>(const_cast<From*>(pointer));
    }
}

// A drawing object's handle for a parameter of type P (see Handle kinds).
template<class P, class O>
P HandleFor(const O& object)
{
    if constexpr (std::is_same_v<O, GdipObject>) {
        return static_cast<P>(object.GetHandle());
    } else {
        using Native = typename O::NativeType;
        using Wanted = std::remove_cv_t<std::remove_pointer_t<P>>;
        constexpr bool ownKind = std::is_pointer_v<P> && IsHandleType<Wanted> &&
                                 (std::is_convertible_v<Native*, P> || std::is_base_of_v<Native, Wanted>);
        static_assert(ownKind, "a drawing object goes only to a parameter of its own kind");
        if constexpr (ownKind) return static_cast<P>(static_cast<Native*>(object.GetHandle()));
        else return P{};
    }
}

// Converted arguments that must outlive the conversion: temporaries of the flat call's full
// expression, so they live until GDI+ returns.
template<class P> struct HeldText {
    WideText text;
    operator P() const { return text.Data(); }
};
template<class P, class V> struct HeldValue {
    V value;
    operator P() { return CastPointer<P>(&value); }
};
template<class P> struct HeldOut {
    P target;
    std::remove_pointer_t<P> scratch{};
    operator P() { return target ? target : &scratch; }
};

template<class P, class T>
auto PassText(const T& text)
{
    if constexpr (PointsTo<P, wchar_t>) {
        return HeldText<P>{ToWideText(text)};
    } else {
        static_assert(PointsTo<P, GUID>, "a text goes to GDI+ as UTF-16 or as a GUID");
        return HeldValue<P, GUID>{TextToGuid(text)};
    }
}

// One argument, converted for the flat function's parameter of type P.
template<class P, class A, class S>
auto Pass(A&& a, S& slots)
{
    using T = Bare<A>;
    if constexpr (std::is_same_v<T, OutTag>) {
        static_assert(!std::is_same_v<S, Slots<NoOut>>, "this kind of operation has no Out");
        return CastPointer<P>(slots.out);
    } else if constexpr (std::is_same_v<T, CountTag>) {
        if constexpr (std::is_pointer_v<P>) return CastPointer<P>(&slots.count);
        else return static_cast<P>(slots.count);
    } else if constexpr (std::is_convertible_v<T*, const GdipObject*>) {
        return HandleFor<P>(a);
    } else if constexpr (std::is_convertible_v<T, const GdipObject*> && !std::is_null_pointer_v<T>) {
        return a ? HandleFor<P>(*a) : P{};
    } else if constexpr (IsOptional<T>::value) {
        auto value = a.Or({});
        static_assert(!IsContiguous<decltype(value)>::value, "an optional sequence would not outlive the call");
        if constexpr (IsRecord<decltype(value)>) return HeldValue<P, decltype(value)>{value};
        else return Pass<P>(value, slots);
    } else if constexpr (IsOptionalOut<T>::value) {
        return HeldOut<P>{CastPointer<P>(a.Target())};
    } else if constexpr (IsNarrowText<T>) {
        if constexpr (std::is_same_v<T, Text>) return PassText<P>(a.c_str());
        else return PassText<P>(static_cast<const char*>(a));
    } else if constexpr (std::is_array_v<T>) {
        return CastPointer<P>(&a[0]);
    } else if constexpr (IsContiguous<T>::value) {
        return a.empty() ? P{} : CastPointer<P>(a.data());
    } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
        return static_cast<P>(a);
    } else if constexpr (std::is_pointer_v<T> && std::is_pointer_v<P>) {
        return CastPointer<P>(a);
    } else if constexpr (IsRecord<T> && std::is_pointer_v<P>) {
        return CastPointer<P>(&a);
    } else {
        return std::forward<A>(a);
    }
}

template<class... P, class S, class... A>
Gdiplus::GpStatus Invoke(Gdiplus::GpStatus(WINGDIPAPI* function)(P...), S& slots, A&&... a)
{
    static_assert(sizeof...(P) == sizeof...(A), "one argument per parameter of the flat function");
    return function(Pass<P>(std::forward<A>(a), slots)...);
}

// A flat call held back until a count-then-fill knows where Out and Count lead.
template<class F, class... A>
struct Deferred {
    F function;
    std::tuple<A&&...> args;

    template<class S>
    Gdiplus::GpStatus Run(S& slots)
    {
        return std::apply([&](auto&&... a) { return Invoke(function, slots, a...); }, args);
    }
};
template<class C> struct DeferredOut;
template<class F, class... A> struct DeferredOut<Deferred<F, A...>> {
    using Type = OutType<F, A...>;
};

} // namespace Detail

// The first or second call of a count-then-fill.
template<class F, class... A>
Detail::Deferred<F, A...> Later(F function, A&&... a)
{
    return {function, std::forward_as_tuple(std::forward<A>(a)...)};
}

// The root of every drawing object: owns one native GDI+ object, 0 when it holds none.
class GdipObject {
public:
    using Handle = void*;

    GdipObject() = default;
    GdipObject(const GdipObject&) = delete;
    GdipObject& operator=(const GdipObject&) = delete;
    virtual ~GdipObject() = default;

    virtual Handle GetHandle() const { return handle_; }
    // Adopts a native object made elsewhere, or detaches it with 0. Never releases what was
    // held before and writes no status.
    virtual void SetHandle(Handle handle)
    {
        handle_ = handle;
        StoreHandle(handle);
    }

protected:
    // Keeps the class's typed copy in step with the root handle.
    virtual void StoreHandle(Handle handle) = 0;

public:
    // Memory from GDI+'s own allocator, for buffers that GDI+ fills or frees. No status.
    virtual void* Alloc(std::uint32_t size) { return Flat::GdipAlloc(size); }
    virtual void Free(void* memory) { Flat::GdipFree(memory); }

protected:
    // For two sequences whose one length GDI+ takes for both: the shorter, so that GDI+
    // reads past neither.
    template<class A, class B>
    static INT ShorterLength(const A& a, const B& b)
    { return static_cast<INT>(a.size() < b.size() ? a.size() : b.size()); }

    static bool StoreStatus(Gdiplus::GpStatus status)
    {
        LastStatus.store(status, std::memory_order_relaxed);
        return status == Gdiplus::Ok;
    }

    template<class F, class... A>
    static bool Action(F function, A&&... a)
    {
        Detail::Slots<Detail::NoOut> slots;
        return StoreStatus(Detail::Invoke(function, slots, std::forward<A>(a)...));
    }

    // GDI+ writes the new object straight into the typed copy, which is then adopted whatever
    // the answer: a failed creation keeps what GDI+ left there. What was held before is not
    // released; callers delete first.
    template<class T, class F, class... A>
    bool Creation(T*& typed, F function, A&&... a)
    {
        Detail::Slots<T*> slots{&typed};
        const bool ok = StoreStatus(Detail::Invoke(function, slots, std::forward<A>(a)...));
        SetHandle(typed);
        return ok;
    }

    // An empty object makes no GDI+ call and leaves LastStatus alone; a failed delete still
    // forgets the handle.
    template<class T, class F>
    bool Deletion(T*& typed, F function)
    {
        if (!typed) return false;
        const bool ok = StoreStatus(function(typed));
        SetHandle(nullptr);
        return ok;
    }

    // The target adopts what GDI+ wrote, 0 on failure; its former object is not released.
    template<class F, class... A>
    static bool IntoObject(GdipObject& target, F function, A&&... a)
    {
        using T = Detail::OutType<F, A...>;
        T made{};
        Detail::Slots<T> slots{&made};
        const bool ok = StoreStatus(Detail::Invoke(function, slots, std::forward<A>(a)...));
        target.SetHandle(made);
        return ok;
    }

    // A getter or record getter: the value GDI+ wrote, zero when it wrote nothing.
    template<class R = void, class F, class... A>
    static auto Get(F function, A&&... a)
    {
        using T = std::conditional_t<std::is_void_v<R>, Detail::OutType<F, A...>, R>;
        T value{};
        Detail::Slots<T> slots{&value};
        StoreStatus(Detail::Invoke(function, slots, std::forward<A>(a)...));
        return value;
    }

    template<class F, class... A>
    static bool Query(F function, A&&... a)
    {
        return Get<BOOL>(function, std::forward<A>(a)...) != 0;
    }

    template<class CountCall, class FillCall, class... Sequence>
    static int CountThenFill(CountCall count, FillCall fill, Sequence&... out)
    {
        using N = typename Detail::DeferredOut<CountCall>::Type;
        N n{};
        Detail::Slots<N> countSlots{&n};
        if (!StoreStatus(count.Run(countSlots))) return 0;
        (out.assign(static_cast<std::size_t>(n), typename Sequence::value_type()), ...);
        Detail::Slots<Detail::NoOut> fillSlots{nullptr, static_cast<INT>(n)};
        StoreStatus(fill.Run(fillSlots));
        return static_cast<int>(n);
    }

private:
    Handle handle_ = nullptr;
};

} // namespace Drawing
