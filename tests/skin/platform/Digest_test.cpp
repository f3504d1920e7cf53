#include "skin/platform/Digest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Skin;
using Drawing::ByteArray;
using Drawing::Text;

namespace {

ByteArray BytesOf(const std::string& text)
{
    return ByteArray(text.begin(), text.end());
}

// 0, 1, 2, ... : every byte of a block differs, so a word read from the wrong place shows.
ByteArray Counting(std::size_t count)
{
    ByteArray bytes(count);
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(i);
    return bytes;
}

Text HexOfState(const std::uint8_t (&state)[16])
{
    return FormatHexLower(ByteArray(state, state + 16));
}

// Expected digests from md5sum.
TEST(Digest, Md5HexMatchesKnownDigests)
{
    struct Case {
        const char* name;
        ByteArray bytes;
        const char* digest;
    } cases[] = {
        {"empty", {}, "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", BytesOf("a"), "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", BytesOf("abc"), "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", BytesOf("message digest"), "f96b697d7cb7938d525a2f31aaf161d0"},
        {"alphabet", BytesOf("abcdefghijklmnopqrstuvwxyz"), "c3fcd3d76192e4007dfb496cca67e13b"},
        {"letters and digits",
         BytesOf("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"),
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"eight times 1234567890",
         BytesOf("1234567890123456789012345678901234567890"
                 "1234567890123456789012345678901234567890"),
         "57edf4a22be3c955ac49da2e2107b67a"},
        {"base colour bytes", {0x00, 0x60, 0xC0, 0x00}, "90afea1eeb37be7a93471c36152ab43a"},
        // Around the padding: the length still fits after 0x80 up to 55 bytes, not from 56.
        {"55 bytes", Counting(55), "6912ee65fff2d9f9ce2508cddf8bcda0"},
        {"56 bytes", Counting(56), "51fdd1acda72405dfdfa03fcb85896d7"},
        {"63 bytes", Counting(63), "48a6295221902e8e0938f773a7185e72"},
        {"64 bytes", Counting(64), "b2d3f56bc197fd985d5965079b5e7148"},
        {"65 bytes", Counting(65), "8bd7053801c768420faf816fadba971c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.digest, ComputeMd5Hex(c.bytes));
    }
}

TEST(Digest, WholeModeStartsAfreshWhateverTheStateHeld)
{
    const ByteArray abc = BytesOf("abc");
    std::uint8_t state[16];
    for (std::uint8_t& byte : state) byte = 0xAA;
    ComputeMd5Digest(abc.data(), 3, 3, state, Md5Whole);
    EXPECT_EQ("900150983cd24fb0d6963f7d28e17f72", HexOfState(state));
}

TEST(Digest, FeedingInChunksGivesTheDigestOfTheWhole)
{
    const ByteArray bytes = Counting(200);
    struct Chunk {
        std::uint32_t from, length;
        Md5Mode mode;
    };
    struct Case {
        const char* name;
        std::uint32_t totalLength;
        std::vector<Chunk> chunks;
        const char* digest;
    } cases[] = {
        {"two blocks", 128, {{0, 64, Md5FirstBlocks}, {64, 64, Md5Final}},
         "37eff01866ba3f538421b30b7cbefcac"},
        // The block modes leave their partial block to the next chunk; the last chunk is
        // shorter than the total it counts.
        {"overlapping chunks", 200,
         {{0, 100, Md5FirstBlocks}, {64, 136, Md5MoreBlocks}, {192, 8, Md5Final}},
         "fb7001d34b8e82c9b579be5005d5b0a5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::uint8_t state[16] = {};
        for (const Chunk& chunk : c.chunks)
            ComputeMd5Digest(bytes.data() + chunk.from, chunk.length, c.totalLength, state,
                             chunk.mode);
        EXPECT_EQ(c.digest, HexOfState(state));

        std::uint8_t whole[16] = {};
        ComputeMd5Digest(bytes.data(), c.totalLength, c.totalLength, whole, Md5Whole);
        EXPECT_EQ(c.digest, HexOfState(whole));
    }
}

// From 512 MiB on, the bit count needs the upper half of the 64-bit length field.
TEST(Digest, CountsLengthsOfHalfAGibibyteInSixtyFourBits)
{
    const std::uint32_t chunk = 1 << 20;
    const std::uint32_t total = 512 * chunk;
    const ByteArray zeros(chunk);
    std::uint8_t state[16] = {};
    ComputeMd5Digest(zeros.data(), chunk, total, state, Md5FirstBlocks);
    for (std::uint32_t fed = chunk; fed < total; fed += chunk)
        ComputeMd5Digest(zeros.data(), chunk, total, state, Md5MoreBlocks);
    ComputeMd5Digest(nullptr, 0, total, state, Md5Final);
    EXPECT_EQ("aa559b4e3523a6c931f08f4df52d58f2", HexOfState(state));
}

TEST(Digest, UnknownModeLeavesTheStateAlone)
{
    const ByteArray abc = BytesOf("abc");
    for (std::int32_t mode : {-1, 4}) {
        SCOPED_TRACE(mode);
        std::uint8_t state[16] = {1, 2, 3};
        ComputeMd5Digest(abc.data(), 3, 3, state, mode);
        EXPECT_EQ("01020300000000000000000000000000", HexOfState(state));
    }
}

TEST(Digest, FormatHexLowerWritesTwoDigitsPerByte)
{
    EXPECT_EQ("0aff00", FormatHexLower({0x0A, 0xFF, 0x00}));
    EXPECT_EQ("", FormatHexLower({}));
}

} // namespace
