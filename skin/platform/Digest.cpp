#include "skin/platform/Digest.h"

#include <array>
#include <cstring>

namespace Skin {

namespace {

using Md5Words = std::array<std::uint32_t, 4>;

constexpr std::uint32_t BlockSize = 64;
constexpr std::uint32_t LengthFieldSize = 8;

constexpr Md5Words InitialState = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};

// RFC 1321's table T: the integer part of 2^32 * |sin(i + 1)|.
constexpr std::uint32_t SineTable[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee,
    0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be,
    0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa,
    0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed,
    0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c,
    0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05,
    0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039,
    0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1,
    0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// The four left rotations of each round, used in turn.
constexpr unsigned RoundShifts[4][4] = {
    {7, 12, 17, 22},
    {5, 9, 14, 20},
    {4, 11, 16, 23},
    {6, 10, 15, 21},
};

std::uint32_t RotateLeft(std::uint32_t value, unsigned shift)
{
    return (value << shift) | (value >> (32 - shift));
}

std::uint32_t ReadLowByteFirst(const std::uint8_t* at)
{
    return std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16 |
           std::uint32_t{at[3]} << 24;
}

void WriteLowByteFirst(std::uint8_t* at, std::uint64_t value, unsigned byteCount)
{
    for (unsigned i = 0; i < byteCount; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

Md5Words LoadState(const std::uint8_t* state)
{
    Md5Words words;
    for (unsigned i = 0; i < 4; ++i) words[i] = ReadLowByteFirst(state + 4 * i);
    return words;
}

void StoreState(const Md5Words& words, std::uint8_t* state)
{
    for (unsigned i = 0; i < 4; ++i) WriteLowByteFirst(state + 4 * i, words[i], 4);
}

void ProcessBlock(Md5Words& state, const std::uint8_t* block)
{
    std::uint32_t message[16];
    for (unsigned i = 0; i < 16; ++i) message[i] = ReadLowByteFirst(block + 4 * i);

    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (unsigned step = 0; step < 64; ++step) {
        const unsigned round = step / 16;
        std::uint32_t mixed;
        unsigned word;
        switch (round) {
        case 0:
            mixed = (b & c) | (~b & d);
            word = step;
            break;
        case 1:
            mixed = (b & d) | (c & ~d);
            word = (5 * step + 1) % 16;
            break;
        case 2:
            mixed = b ^ c ^ d;
            word = (3 * step + 5) % 16;
            break;
        default:
            mixed = c ^ (b | ~d);
            word = (7 * step) % 16;
            break;
        }
        const std::uint32_t rotated =
            RotateLeft(a + mixed + SineTable[step] + message[word], RoundShifts[round][step % 4]);
        a = d;
        d = c;
        c = b;
        b += rotated;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

// Pads the last, partial block (fewer than 64 bytes) and counts totalLength bytes in it.
void Finish(Md5Words& state, const std::uint8_t* rest, std::uint32_t restLength,
            std::uint32_t totalLength)
{
    std::uint8_t tail[2 * BlockSize] = {};
    if (restLength > 0) std::memcpy(tail, rest, restLength);
    tail[restLength] = 0x80;
    const std::uint32_t tailLength =
        restLength + 1 + LengthFieldSize <= BlockSize ? BlockSize : 2 * BlockSize;
    // A 64-bit bit count: 8 times a 32-bit length does not fit in 32 bits from 512 MiB on.
    WriteLowByteFirst(tail + tailLength - LengthFieldSize, std::uint64_t{totalLength} * 8,
                      LengthFieldSize);
    for (std::uint32_t at = 0; at < tailLength; at += BlockSize) ProcessBlock(state, tail + at);
}

} // namespace

void ComputeMd5Digest(const void* data, std::uint32_t length, std::uint32_t totalLength,
                      std::uint8_t* state, std::int32_t mode)
{
    if (mode < Md5Whole || mode > Md5Final) return;
    const bool fresh = mode == Md5Whole || mode == Md5FirstBlocks;
    const bool finishes = mode == Md5Whole || mode == Md5Final;

    Md5Words words = fresh ? InitialState : LoadState(state);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    const std::uint32_t wholeBlocksLength = length - length % BlockSize;
    for (std::uint32_t at = 0; at < wholeBlocksLength; at += BlockSize)
        ProcessBlock(words, bytes + at);
    if (finishes)
        Finish(words, bytes + wholeBlocksLength, length - wholeBlocksLength, totalLength);
    StoreState(words, state);
}

Drawing::Text ComputeMd5Hex(const Drawing::ByteArray& bytes)
{
    Drawing::ByteArray digest(16);
    const auto length = static_cast<std::uint32_t>(bytes.size());
    ComputeMd5Digest(bytes.data(), length, length, digest.data(), Md5Whole);
    return FormatHexLower(digest);
}

Drawing::Text FormatHexLower(const Drawing::ByteArray& bytes)
{
    static const char Digits[] = "0123456789abcdef";
    Drawing::Text text;
    text.reserve(2 * bytes.size());
    for (std::uint8_t byte : bytes) {
        text += Digits[byte >> 4];
        text += Digits[byte & 0x0F];
    }
    return text;
}

} // namespace Skin
