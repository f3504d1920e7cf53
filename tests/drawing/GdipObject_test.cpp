// The root class, its kinds of operation and the text and GUID helpers. The probe classes
// below call stand-ins for flat functions, so that a test sees each call GDI+ would get (or
// not get), and can make GDI+ fail where the real one would not.
#include "drawing/GdipObject.h"

#include <windows.h>
#include "DrawingTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace Drawing;
using namespace DrawingTest;
namespace G = Gdiplus;

namespace {

struct GpProbe;
GpProbe* const FirstNative = reinterpret_cast<GpProbe*>(0x1000);
GpProbe* const SecondNative = reinterpret_cast<GpProbe*>(0x2000);

// What the stand-ins answer and what they saw.
struct FakeGdiplus {
    // Deletions, creations, clones and the count give this status. The level getter, the setters,
    // the bounds and the fill decide their own.
    G::GpStatus answer = G::Ok;
    GpProbe* writes = nullptr; // what a creation or clone writes; nothing when null
    // Counts deletions, creations, clones and level reads. The setters, bounds, count and fill do
    // not add to it.
    int calls = 0;
    int deletes = 0;
    int photoDeletes = 0;
    GpProbe* seenHandle = nullptr;
    int seenLevel = -1;
    bool seenNullText = false;
    std::wstring seenText;
    GUID seenGuid = {};
    int seenCount = -1;
    bool fillSawZeros = false;
};
FakeGdiplus Fake;

G::GpStatus WINGDIPAPI FakeDelete(GpProbe*) { ++Fake.calls; ++Fake.deletes; return Fake.answer; }
G::GpStatus WINGDIPAPI FakeDeletePhoto(GpProbe*) { ++Fake.calls; ++Fake.photoDeletes; return Fake.answer; }
G::GpStatus WINGDIPAPI FakeCreate(INT, GpProbe** made)
{
    ++Fake.calls;
    // The handle is written whatever the answer is, so a test can play a GDI+ that fails and still
    // leaves an object behind.
    if (Fake.writes) *made = Fake.writes;
    return Fake.answer;
}
G::GpStatus WINGDIPAPI FakeClone(GpProbe* source, GpProbe** clone)
{
    Fake.seenHandle = source;
    // Going through FakeCreate makes a clone follow `writes` and `answer` and count as a call.
    return FakeCreate(0, clone);
}
G::GpStatus WINGDIPAPI FakeGetLevel(GpProbe* probe, INT* level)
{
    ++Fake.calls;
    Fake.seenHandle = probe;
    // A null probe leaves *level alone, so the 0 that the getter test expects does not come from
    // here.
    if (probe) *level = 42;
    return probe ? G::Ok : G::InvalidParameter;
}
G::GpStatus WINGDIPAPI FakeSetLevel(GpProbe*, INT level) { Fake.seenLevel = level; return G::Ok; }
G::GpStatus WINGDIPAPI FakeSetName(GpProbe*, const WCHAR* name, INT length)
{
    Fake.seenNullText = name == nullptr;
    // A wstring cannot be built from a null pointer. Null and empty text both end up as an empty
    // string here, and seenNullText tells them apart.
    Fake.seenText = name ? std::wstring(name) : std::wstring();
    Fake.seenCount = length;
    return G::Ok;
}
G::GpStatus WINGDIPAPI FakeSetFormat(GpProbe*, const GUID* format) { Fake.seenGuid = *format; return G::Ok; }
// Like GdipGetImageBounds, which refuses a null unit.
G::GpStatus WINGDIPAPI FakeGetBounds(GpProbe*, G::GpRectF* bounds, G::Unit* unit)
{
    if (!unit) return G::InvalidParameter;
    *unit = G::UnitPixel;
    bounds->Width = 16;
    bounds->Height = 9;
    return G::Ok;
}
G::GpStatus WINGDIPAPI FakeGetCount(GpProbe*, INT* count)
{
    *count = 3;
    // The count is written even along with a failure, so a caller that stops has to do so on the
    // status and not on a count of zero.
    return Fake.answer;
}
G::GpStatus WINGDIPAPI FakeFill(GpProbe*, G::REAL* values, INT count)
{
    Fake.seenCount = count;
    // Three elements are read whatever `count` says, which holds because FakeGetCount reports 3
    // and the buffer is sized to that.
    Fake.fillSawZeros = values[0] == 0 && values[1] == 0 && values[2] == 0;
    for (INT i = 0; i < count; ++i) values[i] = static_cast<G::REAL>(i + 1);
    return G::GenericError;
}

// A class written the way every drawing object is, over the stand-ins.
class Probe : public GdipObject {
public:
    ~Probe() override { Delete(); }
    virtual bool Delete() { return Deletion(probe_, FakeDelete); }
    // The 0 fills the INT parameter of FakeCreate, and Out stands in the place of its GpProbe**
    // result.
    virtual bool Create() { return Creation(probe_, FakeCreate, 0, Out); }
    virtual bool Clone(Probe& target) { return IntoObject(target, FakeClone, probe_, Out); }
    virtual int GetLevel() { return Get(FakeGetLevel, probe_, Out); }
    // Or yields 7 when the argument was left out, so a given 0 passes through as 0.
    virtual bool SetLevel(Optional<int> level = {}) { return Action(FakeSetLevel, probe_, level.Or(7)); }
    virtual bool SetName(const char* name)
    {
        // `wide` serves for its length alone; the narrow name goes to Action, which hands the
        // function UTF-16. The length has to be counted in UTF-16 units: "宋体" is four bytes in GBK
        // but two units.
        const WideText wide = ToWideText(name);
        return Action(FakeSetName, probe_, name, wide.Length());
    }
    virtual bool SetFormat(const char* format) { return Action(FakeSetFormat, probe_, format); }
    virtual RectF GetBounds(OptionalOut<int> unit = {}) { return Get<RectF>(FakeGetBounds, probe_, Out, unit); }
    virtual int GetValues(std::vector<float>& values)
    {
        // Later holds both calls back. The count runs first, then `values` is resized, and then
        // the fill gets the buffer with the count in the place marked Count.
        return CountThenFill(Later(FakeGetCount, probe_, Out), Later(FakeFill, probe_, values, Count), values);
    }
    GpProbe* Typed() const { return probe_; }

protected:
    // Keeps the typed copy in step with the handle in the root class; the tests compare Typed()
    // with GetHandle() to see that the two do not drift apart.
    void StoreHandle(Handle handle) override { probe_ = static_cast<GpProbe*>(handle); }

private:
    GpProbe* probe_ = nullptr;
};

// A two-level family, as Image and Bitmap are.
class Picture : public GdipObject {
public:
    // In a destructor the virtual call resolves to Picture's own version. For a Photo, ~Photo has
    // already run and emptied both copies, so this call finds null and deletes nothing a second
    // time.
    ~Picture() override { Dispose(); }
    virtual void StoreTypedHandle(Handle) {}
    virtual bool Dispose() { return Deletion(picture_, FakeDelete); }
    GpProbe* PictureCopy() const { return picture_; }

protected:
    void StoreHandle(Handle handle) override
    {
        // One call sets both levels: the base copy here, the derived one through the virtual hook
        // below, which is empty for a plain Picture.
        picture_ = static_cast<GpProbe*>(handle);
        StoreTypedHandle(handle);
    }

private:
    GpProbe* picture_ = nullptr;
};

// The derived level has its own typed copy and overrides Dispose, so that its object goes to
// FakeDeletePhoto and not to the base's FakeDelete.
class Photo final : public Picture {
public:
    ~Photo() override { Dispose(); }
    void StoreTypedHandle(Handle handle) override { photo_ = static_cast<GpProbe*>(handle); }
    bool Dispose() override { return Deletion(photo_, FakeDeletePhoto); }
    bool Create() { return Creation(photo_, FakeCreate, 0, Out); }
    GpProbe* PhotoCopy() const { return photo_; }

private:
    GpProbe* photo_ = nullptr;
};

class ObjectModel : public testing::Test {
protected:
    void SetUp() override
    {
        // Both are globals that outlive a test. Untouched is a marker: finding it afterwards means
        // that no status was stored.
        Fake = FakeGdiplus();
        LastStatus = Untouched;
    }
};

TEST_F(ObjectModel, DeletingAnEmptyObjectMakesNoCallAndKeepsLastStatus)
{
    Probe probe;
    EXPECT_EQ(nullptr, probe.GetHandle());
    EXPECT_FALSE(probe.Delete());
    EXPECT_EQ(0, Fake.calls);
    EXPECT_EQ(Untouched, LastStatus);
}

TEST_F(ObjectModel, FailedDeletionStillForgetsTheHandle)
{
    Probe probe;
    probe.SetHandle(FirstNative);
    Fake.answer = G::GenericError;

    EXPECT_FALSE(probe.Delete());
    EXPECT_EQ(G::GenericError, LastStatus);
    EXPECT_EQ(nullptr, probe.GetHandle());
    EXPECT_EQ(nullptr, probe.Typed());
    // The handle is gone after the failed attempt, so this call reaches no function and the count
    // of deletions stays at 1.
    EXPECT_FALSE(probe.Delete());
    EXPECT_EQ(1, Fake.deletes);
}

TEST_F(ObjectModel, CreationAdoptsWhateverGdiplusLeftInTheTypedCopy)
{
    // In the second row the call fails but has written a handle, which the object takes all the
    // same. In the third nothing is written and the object stays empty.
    struct Case {
        GpProbe* held;
        GpProbe* writes;
        G::GpStatus answer;
        bool result;
        GpProbe* holds;
    } cases[] = {
        {nullptr, FirstNative, G::Ok, true, FirstNative},
        {nullptr, FirstNative, G::GenericError, false, FirstNative},
        {nullptr, nullptr, G::OutOfMemory, false, nullptr},
        // A second creation replaces the first object without releasing it.
        {FirstNative, SecondNative, G::Ok, true, SecondNative},
    };
    for (const Case& c : cases) {
        Probe probe;
        probe.SetHandle(c.held);
        Fake.writes = c.writes;
        Fake.answer = c.answer;
        EXPECT_EQ(c.result, probe.Create());
        EXPECT_EQ(c.answer, LastStatus);
        EXPECT_EQ(c.holds, probe.GetHandle());
        EXPECT_EQ(c.holds, probe.Typed());
        EXPECT_EQ(0, Fake.deletes);
        // Fake is not reset between the rows: a handle left here would be deleted by the
        // destructor and spoil the next row's count of 0 deletions.
        probe.SetHandle(nullptr);
    }
}

TEST_F(ObjectModel, FailedIntoObjectEmptiesItsTargetWithoutReleasingIt)
{
    Probe source;
    Probe target;
    source.SetHandle(FirstNative);
    target.SetHandle(SecondNative);
    // `writes` is still null, so this clone fails without giving back a handle.
    Fake.answer = G::OutOfMemory;

    EXPECT_FALSE(source.Clone(target));
    EXPECT_EQ(FirstNative, Fake.seenHandle);
    EXPECT_EQ(nullptr, target.GetHandle());
    EXPECT_EQ(nullptr, target.Typed());
    EXPECT_EQ(0, Fake.deletes);

    Fake.answer = G::Ok;
    Fake.writes = SecondNative;
    EXPECT_TRUE(source.Clone(target));
    EXPECT_EQ(SecondNative, target.Typed());
    source.SetHandle(nullptr);
    target.SetHandle(nullptr);
}

TEST_F(ObjectModel, GetterOnAnEmptyObjectStillCallsGdiplusAndAnswersZero)
{
    Probe probe;
    // Starts from a handle other than null, so the null found below has to come from the call.
    Fake.seenHandle = FirstNative;
    EXPECT_EQ(0, probe.GetLevel());
    EXPECT_EQ(1, Fake.calls);
    EXPECT_EQ(nullptr, Fake.seenHandle);
    EXPECT_EQ(G::InvalidParameter, LastStatus);

    probe.SetHandle(FirstNative);
    EXPECT_EQ(42, probe.GetLevel());
    EXPECT_EQ(G::Ok, LastStatus);
    probe.SetHandle(nullptr);
}

TEST_F(ObjectModel, LeavingAnArgumentOutGivesItsDefaultButAGivenZeroStaysZero)
{
    Probe probe;
    probe.SetLevel();
    EXPECT_EQ(7, Fake.seenLevel);
    probe.SetLevel(0);
    EXPECT_EQ(0, Fake.seenLevel);
    probe.SetLevel(3);
    EXPECT_EQ(3, Fake.seenLevel);
}

TEST_F(ObjectModel, OptionalOutArgumentLeftOutStillGivesGdiplusSomewhereToWrite)
{
    Probe probe;
    const RectF bounds = probe.GetBounds();
    EXPECT_EQ(G::Ok, LastStatus);
    EXPECT_EQ(16.0f, bounds.Width);
    EXPECT_EQ(9.0f, bounds.Height);

    int unit = -1;
    probe.GetBounds(&unit);
    EXPECT_EQ(G::UnitPixel, unit);
}

TEST_F(ObjectModel, TextArgumentsReachGdiplusAsUtf16KeepingNullApartFromEmpty)
{
    struct Case {
        const char* text;
        bool null;
        std::wstring wide;
    } cases[] = {
        {nullptr, true, L""},
        {"", false, L""},
        {"A", false, L"A"},
        {"Tahoma", false, L"Tahoma"},
        {"宋体", false, L"\u5B8B\u4F53"},
    };
    Probe probe;
    for (const Case& c : cases) {
        probe.SetName(c.text);
        EXPECT_EQ(c.null, Fake.seenNullText);
        EXPECT_EQ(c.wide, Fake.seenText);
        EXPECT_EQ(static_cast<int>(c.wide.size()), Fake.seenCount);
    }
}

// The first three fields are numbers; the last eight bytes stand in the order of the text,
// 9D7B-0000F81EF32E.
const GUID JpegFormat = {0xB96B3CAE, 0x0728, 0x11D3, {0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

TEST_F(ObjectModel, GuidTextArgumentsReachGdiplusAsTheirSixteenBytes)
{
    Probe probe;
    probe.SetFormat("{B96B3CAE-0728-11D3-9D7B-0000F81EF32E}");
    EXPECT_TRUE(IsEqualGUID(JpegFormat, Fake.seenGuid));
}

TEST_F(ObjectModel, CountThenFillResizesToTheCountBeforeFillingAndStopsWhenTheCountFails)
{
    Probe probe;
    // Two nines serve both halves: a failing count has to leave size and values alone, and the
    // later fill must not see them. A plain resize to three would give {9, 9, 0}, while the fill
    // has to find three zeros.
    std::vector<float> values = {9, 9};
    Fake.answer = G::GenericError;
    EXPECT_EQ(0, probe.GetValues(values));
    EXPECT_EQ((std::vector<float>{9, 9}), values);
    EXPECT_EQ(-1, Fake.seenCount);

    // The fill stand-in writes 1, 2, 3 and then fails: the count is still the result.
    Fake.answer = G::Ok;
    EXPECT_EQ(3, probe.GetValues(values));
    EXPECT_EQ(3, Fake.seenCount);
    EXPECT_TRUE(Fake.fillSawZeros);
    EXPECT_EQ((std::vector<float>{1, 2, 3}), values);
    // The getter's result and the status part ways here: 3 comes from the count, the error from
    // the fill that ran last.
    EXPECT_EQ(G::GenericError, LastStatus);
}

TEST_F(ObjectModel, SetHandleReachesEveryLevelOfAFamilyAndReleasesNothing)
{
    Photo photo;
    photo.SetHandle(FirstNative);
    EXPECT_EQ(FirstNative, photo.GetHandle());
    EXPECT_EQ(FirstNative, photo.PictureCopy());
    EXPECT_EQ(FirstNative, photo.PhotoCopy());

    photo.SetHandle(nullptr);
    EXPECT_EQ(nullptr, photo.GetHandle());
    EXPECT_EQ(nullptr, photo.PictureCopy());
    EXPECT_EQ(nullptr, photo.PhotoCopy());
    EXPECT_EQ(0, Fake.deletes);
    // Storing a handle, null or not, calls no flat function, so no status was stored either.
    EXPECT_EQ(Untouched, LastStatus);

    Fake.writes = SecondNative;
    EXPECT_TRUE(photo.Create());
    EXPECT_EQ(SecondNative, photo.GetHandle());
    EXPECT_EQ(SecondNative, photo.PictureCopy());
    photo.SetHandle(nullptr);
}

TEST_F(ObjectModel, DestroyingAFamilyMemberRunsItsOwnDeletionOnce)
{
    {
        Photo photo;
        photo.SetHandle(FirstNative);
    }
    EXPECT_EQ(1, Fake.photoDeletes);
    EXPECT_EQ(0, Fake.deletes);
    EXPECT_EQ(G::Ok, LastStatus);
}

TEST_F(ObjectModel, AllocGivesGdiplusMemoryAndNeitherItNorFreeTouchesLastStatus)
{
    Probe probe;
    void* memory = probe.Alloc(64);
    // Asserted because the write below goes through the pointer. Filling the whole length shows
    // that the 64 bytes asked for are usable.
    ASSERT_NE(nullptr, memory);
    std::memset(memory, 0xAB, 64);
    probe.Free(memory);
    EXPECT_EQ(Untouched, LastStatus);
}

// ---- the text and GUID helpers

TEST(TextHelpers, ToWideTextGivesNoBufferForNullAndOneZeroUnitForEmpty)
{
    // Units counts the terminating zero and Length does not: 0 and 0 for null, 1 and 0 for an
    // empty text, 3 and 2 for "宋体".
    const WideText none = ToWideText(static_cast<const char*>(nullptr));
    EXPECT_EQ(nullptr, none.Data());
    EXPECT_EQ(0u, none.Units());
    EXPECT_EQ(0, none.Length());

    const WideText empty = ToWideText("");
    ASSERT_NE(nullptr, empty.Data());
    EXPECT_EQ(1u, empty.Units());
    EXPECT_EQ(L'\0', empty.Data()[0]);
    EXPECT_EQ(0, empty.Length());
}

TEST(TextHelpers, ToWideTextOfSongtiUnderCodePage936IsThreeUnits)
{
    // The literal is GBK only because the program runs under code page 936.
    ASSERT_EQ(936u, GetACP());
    const WideText songti = ToWideText("宋体");
    ASSERT_EQ(3u, songti.Units());
    EXPECT_EQ(0x5B8B, songti.Data()[0]);
    EXPECT_EQ(0x4F53, songti.Data()[1]);
    EXPECT_EQ(0, songti.Data()[2]);
    EXPECT_EQ(2, songti.Length());
}

TEST(TextHelpers, FromWideTextGivesTheGbkTextAndEmptyForNull)
{
    EXPECT_EQ("", FromWideText(nullptr));
    EXPECT_EQ("", FromWideText(L""));
    EXPECT_EQ("宋体", FromWideText(L"\u5B8B\u4F53"));
    // The temporary WideText lives until the end of the full expression, so its buffer is still
    // there while FromWideText reads it.
    EXPECT_EQ("宋体", FromWideText(ToWideText("宋体").Data()));
}

TEST(TextHelpers, GuidToTextGivesTheRegistryFormInUpperCase)
{
    EXPECT_EQ("{B96B3CAE-0728-11D3-9D7B-0000F81EF32E}", GuidToText(JpegFormat));
}

TEST(TextHelpers, TextToGuidReadsEitherCaseAndGivesZerosForAnythingElse)
{
    const GUID zero = {};
    // The text has to match as a whole: the fourth row is one digit short and the fifth carries
    // four characters after the closing brace, and both give zeros.
    struct Case {
        const char* text;
        GUID expected;
    } cases[] = {
        {"{B96B3CAE-0728-11D3-9D7B-0000F81EF32E}", JpegFormat},
        {"{b96b3cae-0728-11d3-9d7b-0000f81ef32e}", JpegFormat},
        {"not a GUID", zero},
        {"{B96B3CAE-0728-11D3-9D7B-0000F81EF32}", zero},
        {"{B96B3CAE-0728-11D3-9D7B-0000F81EF32E}AAAA", zero},
        {"", zero},
        {nullptr, zero},
    };
    for (const Case& c : cases) {
        const GUID guid = TextToGuid(c.text);
        // A GUID has no padding, 4 + 2 + 2 + 8 bytes, so comparing memory compares the values. A
        // null text is replaced in the message, as it cannot be printed.
        EXPECT_EQ(0, std::memcmp(&c.expected, &guid, sizeof guid)) << (c.text ? c.text : "(null)");
    }
}

} // namespace
