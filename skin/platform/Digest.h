#pragma once
// MD5 digests (RFC 1321) of the bytes the engine names its settings and cache files after,
// and the lowercase hexadecimal form those file and folder names are written in.

#include "drawing/Types.h"

#include <cstdint>

namespace Skin {

// How one call of ComputeMd5Digest treats the state buffer and the bytes it is given.
enum Md5Mode : std::int32_t {
    Md5Whole = 0,        // initial state, all bytes, finished
    Md5FirstBlocks = 1,  // initial state, whole 64-byte blocks only, not finished
    Md5MoreBlocks = 2,   // state in the buffer, whole 64-byte blocks only, not finished
    Md5Final = 3,        // state in the buffer, all bytes, finished
};

// The 32 lowercase hexadecimal digits of the MD5 of `bytes`; no bytes give
// "d41d8cd98f00b204e9800998ecf8427e".
Drawing::Text ComputeMd5Hex(const Drawing::ByteArray& bytes);

// Runs MD5 over `length` bytes at `data`, keeping the running state in the 16 bytes at
// `state`: the words A, B, C, D, each lowest byte first, which after a finishing call are
// the digest itself. A long input is fed as one Md5FirstBlocks call, any number of
// Md5MoreBlocks calls and one Md5Final call; the block modes leave the bytes after their
// last whole block to the next call. Finishing counts `totalLength` bytes in the padding,
// not `length`. Any other mode leaves the state untouched.
void ComputeMd5Digest(const void* data, std::uint32_t length, std::uint32_t totalLength,
                      std::uint8_t* state, std::int32_t mode);

// Two lowercase hexadecimal digits per byte, in order; "" for no bytes.
Drawing::Text FormatHexLower(const Drawing::ByteArray& bytes);

} // namespace Skin
