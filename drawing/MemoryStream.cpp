/*
 * Keeps a COM stream and the global memory block beneath it as a pair. Opening or attaching closes
 * the previous pair first, and the bytes are read straight from the block, not through the stream,
 * so the stream's position plays no part.
 */
#include "drawing/MemoryStream.h"

#include <algorithm>
#include <cstring>

namespace Drawing {

IStream* MemoryStream::Open(const ByteArray& bytes, Optional<std::uint32_t> size)
{
    Close();
    const std::uint32_t blockSize = size.Or(static_cast<std::uint32_t>(bytes.size()));
    block_ = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, blockSize);
    // FALSE keeps the stream from freeing the block on its last release; Close frees it instead.
    CreateStreamOnHGlobal(block_, FALSE, &stream_);

    // With 4 bytes and a size of 10, 4 are copied and the zeroed tail stays; with a size of 2,
    // only 2 are copied.
    const std::size_t copied = std::min<std::size_t>(blockSize, bytes.size());
    // A zero-sized movable block has no memory to lock yet; the stream grows it on writing.
    if (block_ && copied > 0) {
        locked_ = GlobalLock(block_);
        if (locked_) {
            std::memcpy(locked_, bytes.data(), copied);
            GlobalUnlock(block_);
        }
    }
    return stream_;
}

void MemoryStream::Close()
{
    if (!stream_) return;
    // The stream goes first, since it works on the block freed next.
    stream_->Release();
    GlobalFree(block_);
    block_ = nullptr;
    stream_ = nullptr;
}

std::uint32_t MemoryStream::GetSize()
{
    return block_ ? static_cast<std::uint32_t>(GlobalSize(block_)) : 0;
}

bool MemoryStream::Attach(IStream* stream)
{
    Close();
    block_ = nullptr;
    GetHGlobalFromStream(stream, &block_);
    stream_ = stream;
    return block_ != nullptr;
}

ByteArray MemoryStream::ToBytes()
{
    if (!block_) return ByteArray();
    locked_ = GlobalLock(block_);
    if (!locked_) return ByteArray();
    const auto* first = static_cast<const std::uint8_t*>(locked_);
    ByteArray bytes(first, first + GlobalSize(block_));
    GlobalUnlock(block_);
    return bytes;
}

} // namespace Drawing
