#pragma once
// A COM stream over a movable global memory block: images load from bytes through it, and
// encoders write into it. Not a drawing object: no handle, no status.

#include "drawing/Types.h"

#include <windows.h>
#include <objidl.h>

#include <cstdint>

namespace Drawing {

class MemoryStream {
public:
    MemoryStream() = default;
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;
    virtual ~MemoryStream() { Close(); }

    // Closes what was open, then makes a stream of `size` bytes (the length of `bytes` when
    // left out) that starts with a copy of `bytes`, zeros after it, positioned at 0. Null
    // when no stream could be made.
    virtual IStream* Open(const ByteArray& bytes = {}, Optional<std::uint32_t> size = {});
    virtual void Close();
    virtual std::uint32_t GetSize();
    // Still owned by this object: no reference is added.
    virtual IStream* GetStream() { return stream_; }
    virtual HGLOBAL GetHGlobal() { return block_; }
    // Takes over the caller's reference and the stream's block, which must not be freed on
    // release. False when the stream has no global memory block.
    virtual bool Attach(IStream* stream);
    // The whole block, which after an encoder's save is exactly what it wrote.
    virtual ByteArray ToBytes();

private:
    HGLOBAL block_ = nullptr;
    void* locked_ = nullptr;
    IStream* stream_ = nullptr;
};

} // namespace Drawing
