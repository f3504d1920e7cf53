/*
 * Runs an in-memory stream wrapper against real COM streams: opening over bytes, writing, copying
 * out, closing and taking over a stream made elsewhere. The helpers read contents and position
 * through the IStream itself, so they do not lean on ToBytes. What was let go is watched from
 * outside, by the count that Release returns and by GlobalFlags on the block's handle.
 */
#include "drawing/MemoryStream.h"

#include <windows.h>
#include <objbase.h>
#include <gtest/gtest.h>

using namespace Drawing;

namespace {

// Everything from the stream's current position to its end.
ByteArray ReadRest(IStream* stream)
{
    // Takes 64 bytes at most, enough for the eight of the longest case. A Read that stores no
    // count leaves 0, and the result is empty.
    ByteArray bytes(64);
    ULONG read = 0;
    stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
    bytes.resize(read);
    return bytes;
}

// Seeking by zero from the current place reports the position without moving it.
ULONGLONG Position(IStream* stream)
{
    LARGE_INTEGER none = {};
    ULARGE_INTEGER position = {};
    stream->Seek(none, STREAM_SEEK_CUR, &position);
    return position.QuadPart;
}

// A block that GlobalFree let go of: its handle is no longer one.
bool Freed(HGLOBAL block) { return GlobalFlags(block) == GMEM_INVALID_HANDLE; }

// A freed handle gives 0x8000, whose low byte is 0 too, so a count of 0 does not by itself show a
// living block.
UINT Locks(HGLOBAL block) { return GlobalFlags(block) & GMEM_LOCKCOUNT; }

const ByteArray Five = {1, 2, 3, 4, 5};

TEST(MemoryStream, OpenHoldsAPrivateCopyOfTheBytesSizedAsAsked)
{
    struct Case {
        const char* name;
        // Left out takes the length of the bytes, while a given 0 is a size like any other and
        // makes an empty stream.
        Optional<std::uint32_t> size;
        ByteArray expected;
    } cases[] = {
        {"size left out", {}, {1, 2, 3, 4, 5}},
        {"larger size", 8u, {1, 2, 3, 4, 5, 0, 0, 0}},
        {"smaller size", 3u, {1, 2, 3}},
        {"size given as 0", 0u, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ByteArray bytes = Five;
        MemoryStream stream;
        IStream* opened = stream.Open(bytes, c.size);
        ASSERT_NE(nullptr, opened);
        // The length stays the same, so the bytes are overwritten in place: a stream that still
        // used this buffer would read back 0xEE.
        bytes.assign(bytes.size(), 0xEE);

        EXPECT_EQ(opened, stream.GetStream());
        EXPECT_EQ(c.expected.size(), stream.GetSize());
        // Has to come before ReadRest, which moves the position to the end.
        EXPECT_EQ(0u, Position(opened));
        EXPECT_EQ(c.expected, ReadRest(opened));
    }
}

TEST(MemoryStream, EmptyStreamGrowsAsAWriterWritesAndToBytesGivesExactlyThat)
{
    MemoryStream stream;
    IStream* opened = stream.Open();
    ASSERT_NE(nullptr, opened);
    EXPECT_EQ(0u, stream.GetSize());

    const char written[] = "PNG!";
    ULONG count = 0;
    // Four bytes leave out the literal's closing null.
    ASSERT_EQ(S_OK, opened->Write(written, 4, &count));
    EXPECT_EQ((ByteArray{'P', 'N', 'G', '!'}), stream.ToBytes());
    EXPECT_EQ(4u, stream.GetSize());
}

// The block is locked only while its bytes are copied in or out.
TEST(MemoryStream, ToBytesLeavesTheStreamOpenWhereItWas)
{
    MemoryStream stream;
    IStream* opened = stream.Open(Five);
    EXPECT_EQ(0u, Locks(stream.GetHGlobal()));
    // Moves to position 2, so that a ToBytes that rewinds, or stops at the end, would show.
    ByteArray first(2);
    opened->Read(first.data(), 2, nullptr);

    EXPECT_EQ(Five, stream.ToBytes());
    EXPECT_EQ(0u, Locks(stream.GetHGlobal()));
    EXPECT_EQ(opened, stream.GetStream());
    EXPECT_EQ(2u, Position(opened));
    EXPECT_EQ((ByteArray{3, 4, 5}), ReadRest(opened));
}

TEST(MemoryStream, OpeningAgainReleasesTheFirstStream)
{
    MemoryStream stream;
    IStream* first = stream.Open(Five);
    // The extra reference keeps the first stream alive past the second Open. Its Release then
    // returns 0 only if the wrapper has dropped its own.
    first->AddRef();
    stream.Open(ByteArray{7});
    EXPECT_EQ(0u, first->Release());
    EXPECT_EQ((ByteArray{7}), stream.ToBytes());
}

TEST(MemoryStream, ClosedStreamAnswersNothingAndClosesAgainQuietly)
{
    MemoryStream stream;
    stream.Close();
    stream.Open(Five);
    // Kept now, because GetHGlobal answers null once the stream is closed.
    const HGLOBAL block = stream.GetHGlobal();
    ASSERT_FALSE(Freed(block));
    stream.Close();
    EXPECT_TRUE(Freed(block));
    stream.Close();
    EXPECT_EQ(nullptr, stream.GetStream());
    EXPECT_EQ(nullptr, stream.GetHGlobal());
    EXPECT_EQ(0u, stream.GetSize());
    EXPECT_TRUE(stream.ToBytes().empty());
}

TEST(MemoryStream, AttachTakesOverTheCallersReferenceAndBlock)
{
    IStream* own = nullptr;
    // FALSE tells the COM stream not to free the block on its last release, so the block found
    // freed at the end was freed by the wrapper.
    ASSERT_EQ(S_OK, CreateStreamOnHGlobal(nullptr, FALSE, &own));
    own->Write("abc", 3, nullptr);
    HGLOBAL block = nullptr;
    GetHGlobalFromStream(own, &block);
    own->AddRef(); // ours, to watch the stream's own reference go

    // What was open before is closed first.
    MemoryStream stream;
    IStream* opened = stream.Open(Five);
    const HGLOBAL openedBlock = stream.GetHGlobal();
    opened->AddRef();

    EXPECT_TRUE(stream.Attach(own));
    EXPECT_EQ(0u, opened->Release());
    EXPECT_TRUE(Freed(openedBlock));
    EXPECT_EQ(own, stream.GetStream());
    EXPECT_EQ(block, stream.GetHGlobal());
    EXPECT_EQ((ByteArray{'a', 'b', 'c'}), stream.ToBytes());

    stream.Close();
    EXPECT_EQ(0u, own->Release());
    EXPECT_TRUE(Freed(block));
}

TEST(MemoryStream, AttachingAStreamWithoutAGlobalBlockFails)
{
    IStorage* storage = nullptr;
    ASSERT_EQ(S_OK, StgCreateDocfile(nullptr,
                                     STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_DELETEONRELEASE,
                                     0, &storage));
    IStream* onStorage = nullptr;
    ASSERT_EQ(S_OK, storage->CreateStream(L"x", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                          &onStorage));
    {
        // The inner scope ends the wrapper before the storage is released.
        MemoryStream stream;
        stream.Open(Five);
        EXPECT_FALSE(stream.Attach(onStorage));
        // The refusal does not bring back the block opened over Five.
        EXPECT_EQ(nullptr, stream.GetHGlobal());
        EXPECT_FALSE(stream.Attach(nullptr));
    }
    storage->Release();
}

} // namespace
