#pragma once
// The image encoders GDI+ offers, the lookup of one by image format, and the encoder
// parameters that go with a save. Formats, encoders and parameter categories are GUIDs in
// registry form; the lookup compares them byte for byte, so a lower-case text finds nothing.

#include "drawing/GdipObject.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Drawing {

// One encoder, from GDI+'s ImageCodecInfo. The texts are empty where GDI+ gives none; the
// signatures hold SigCount patterns (and masks) of SigSize bytes each.
struct EncoderInfo {
    Text Clsid;
    Text FormatId;
    Text CodecName;
    Text DllName;
    Text FormatDescription;
    Text FilenameExtension;
    Text MimeType;
    std::uint32_t Flags = 0;
    std::uint32_t Version = 0;
    std::uint32_t SigCount = 0;
    std::uint32_t SigSize = 0;
    ByteArray SigPattern;
    ByteArray SigMask;
};

// Type is GDI+'s EncoderParameterValueType (1 Byte ... 8 RationalRange); Value holds the
// NumberOfValues values' bytes, as many as EncoderValueLength gives.
struct EncoderParameter {
    Text Guid;
    std::uint32_t NumberOfValues = 0;
    std::uint32_t Type = 0;
    ByteArray Value;
};

// Count is the number of parameters GDI+ reads; it must not exceed Parameter.size().
struct EncoderParameters {
    std::uint32_t Count = 0;
    std::vector<EncoderParameter> Parameter;
};

// The bytes that `count` values of GDI+'s value type take; 0 for a type it does not list.
// 64 bits wide, so that no count can wrap it round to a small length.
std::uint64_t EncoderValueLength(std::uint32_t type, std::uint32_t count);

// Replaces the sequence with GDI+'s encoders and returns their number, 0 (the sequence left
// alone) when GDI+ cannot count them.
int GetImageEncoders(std::vector<EncoderInfo>& encoders);

// The CLSID of the first encoder for the format, "" when there is none. Asks GDI+ afresh
// each time: the list is never cached.
Text FindEncoderClsid(const char* format);
inline Text FindEncoderClsid(const Text& format) { return FindEncoderClsid(format.c_str()); }

namespace Detail {

// The parameters as the one GDI+ EncoderParameters block that a save hands on: Count, then
// per parameter the category GUID, NumberOfValues, Type and the address of the values. The
// values are not copied: they stay in the caller's records, which must outlive the GDI+ call.
class EncoderParameterBlock {
public:
    explicit EncoderParameterBlock(const EncoderParameters& parameters);

    // Refused when Count exceeds the parameters held, or a parameter GDI+ reads holds fewer
    // value bytes than its NumberOfValues and Type call for: GDI+ would read past them.
    bool Refused() const { return bytes_.empty(); }
    const Gdiplus::EncoderParameters* Get() const
    { return Refused() ? nullptr : reinterpret_cast<const Gdiplus::EncoderParameters*>(bytes_.data()); }
    const ByteArray& Bytes() const { return bytes_; }

private:
    ByteArray bytes_;
};

// The parameters that a block of `size` bytes filled by GDI+ describes, each Value copied
// from where GDI+ points. Never reads past the block, whatever Count it claims.
EncoderParameters ReadEncoderParameterBlock(const void* block, std::size_t size);

} // namespace Detail

} // namespace Drawing
