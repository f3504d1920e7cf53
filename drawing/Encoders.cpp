#include "drawing/Encoders.h"

#include <algorithm>
#include <cstring>

namespace Drawing {

namespace {

// Where the parameters start in GDI+'s EncoderParameters, after its 32-bit Count.
constexpr std::size_t FirstParameter = offsetof(Gdiplus::EncoderParameters, Parameter);
// Checked in 32-bit builds only: wider pointers change the sizes and offsets, and the code below
// takes those from sizeof and offsetof.
static_assert(sizeof(void*) != 4 || (FirstParameter == 4 && sizeof(Gdiplus::EncoderParameter) == 28 &&
                                     sizeof(Gdiplus::ImageCodecInfo) == 76),
              "GDI+'s encoder structures no longer have their 32-bit layout");

// `length` bytes from where GDI+ points; none from a null pointer.
ByteArray CopyBytes(const void* first, std::uint64_t length)
{
    if (!first || length == 0) return ByteArray();
    const auto* bytes = static_cast<const std::uint8_t*>(first);
    return ByteArray(bytes, bytes + length);
}

EncoderInfo FromCodecInfo(const Gdiplus::ImageCodecInfo& codec)
{
    EncoderInfo info;
    info.Clsid = GuidToText(codec.Clsid);
    info.FormatId = GuidToText(codec.FormatID);
    info.CodecName = FromWideText(codec.CodecName);
    info.DllName = FromWideText(codec.DllName);
    info.FormatDescription = FromWideText(codec.FormatDescription);
    info.FilenameExtension = FromWideText(codec.FilenameExtension);
    info.MimeType = FromWideText(codec.MimeType);
    info.Flags = codec.Flags;
    info.Version = codec.Version;
    info.SigCount = codec.SigCount;
    info.SigSize = codec.SigSize;
    // Widened before multiplying: 65536 patterns of 65536 bytes would wrap to 0 in 32 bits.
    const std::uint64_t signature = std::uint64_t{codec.SigCount} * codec.SigSize;
    info.SigPattern = CopyBytes(codec.SigPattern, signature);
    info.SigMask = CopyBytes(codec.SigMask, signature);
    return info;
}

} // namespace

// Three Rational values, for instance, take 24 bytes, each being a pair of 32-bit numbers. For a
// type answered with 0, ReadEncoderParameterBlock copies no value bytes.
std::uint64_t EncoderValueLength(std::uint32_t type, std::uint32_t count)
{
    switch (type) {
    case Gdiplus::EncoderParameterValueTypeByte:
    case Gdiplus::EncoderParameterValueTypeASCII:
    case Gdiplus::EncoderParameterValueTypeUndefined: return count;
    case Gdiplus::EncoderParameterValueTypeShort: return 2ull * count;
    case Gdiplus::EncoderParameterValueTypeLong: return 4ull * count;
    case Gdiplus::EncoderParameterValueTypeRational:
    case Gdiplus::EncoderParameterValueTypeLongRange: return 8ull * count;
    case Gdiplus::EncoderParameterValueTypeRationalRange: return 16ull * count;
    default: return 0;
    }
}

int GetImageEncoders(std::vector<EncoderInfo>& encoders)
{
    UINT count = 0;
    UINT size = 0;
    const Gdiplus::GpStatus sized = Flat::GdipGetImageEncodersSize(&count, &size);
    LastStatus.store(sized, std::memory_order_relaxed);
    if (sized != Gdiplus::Ok) return 0;
    encoders.resize(count);

    // Never shorter than the records read back from it, whatever size GDI+ asked for. After a
    // failed fetch it stays zero: records of zero GUIDs and empty texts.
    std::vector<std::uint8_t> buffer(std::max<std::size_t>(size, count * sizeof(Gdiplus::ImageCodecInfo)), 0);
    LastStatus.store(Flat::GdipGetImageEncoders(count, size, reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data())),
                     std::memory_order_relaxed);
    for (UINT i = 0; i < count; ++i) {
        Gdiplus::ImageCodecInfo codec;
        std::memcpy(&codec, buffer.data() + i * sizeof codec, sizeof codec);
        encoders[i] = FromCodecInfo(codec);
    }
    return static_cast<int>(count);
}

Text FindEncoderClsid(const char* format)
{
    const Text wanted = format ? format : "";
    std::vector<EncoderInfo> encoders;
    // The count is not needed: when GDI+ cannot count its encoders the new vector stays empty and
    // the loop finds nothing.
    GetImageEncoders(encoders);
    for (const EncoderInfo& encoder : encoders)
        if (encoder.FormatId == wanted) return encoder.Clsid;
    return Text();
}

namespace Detail {

// Each early return leaves bytes_ empty, which is what Refused tests. Value lengths are checked
// for the first Count parameters only, the ones GDI+ reads.
EncoderParameterBlock::EncoderParameterBlock(const EncoderParameters& parameters)
{
    const std::vector<EncoderParameter>& list = parameters.Parameter;
    if (parameters.Count > list.size()) return;
    for (std::uint32_t i = 0; i < parameters.Count; ++i)
        if (list[i].Value.size() < EncoderValueLength(list[i].Type, list[i].NumberOfValues)) return;

    // Room for the whole list, even beyond Count: two parameters take 4 + 2 * 28 = 60 bytes in a
    // 32-bit build.
    bytes_.assign(FirstParameter + list.size() * sizeof(Gdiplus::EncoderParameter), 0);
    std::memcpy(bytes_.data(), &parameters.Count, sizeof parameters.Count);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const EncoderParameter& parameter = list[i];
        // The cast is needed because GDI+ declares the value pointer non-const; the entry points
        // straight at the caller's bytes.
        const Gdiplus::EncoderParameter entry = {
            TextToGuid(parameter.Guid), parameter.NumberOfValues, parameter.Type,
            parameter.Value.empty() ? nullptr : const_cast<std::uint8_t*>(parameter.Value.data())};
        std::memcpy(bytes_.data() + FirstParameter + i * sizeof entry, &entry, sizeof entry);
    }
}

EncoderParameters ReadEncoderParameterBlock(const void* block, std::size_t size)
{
    EncoderParameters parameters;
    if (!block || size < FirstParameter) return parameters;
    const auto* bytes = static_cast<const std::uint8_t*>(block);
    std::uint32_t count = 0;
    std::memcpy(&count, bytes, sizeof count);
    // Whole entries only, as the division rounds down: in a 32-bit build a 70-byte block holds (70
    // - 4) / 28 = 2, so a claimed count of 5 becomes 2.
    const std::size_t held = (size - FirstParameter) / sizeof(Gdiplus::EncoderParameter);
    parameters.Count = static_cast<std::uint32_t>(std::min<std::size_t>(count, held));

    parameters.Parameter.resize(parameters.Count);
    for (std::uint32_t i = 0; i < parameters.Count; ++i) {
        Gdiplus::EncoderParameter entry;
        std::memcpy(&entry, bytes + FirstParameter + i * sizeof entry, sizeof entry);
        EncoderParameter& parameter = parameters.Parameter[i];
        parameter.Guid = GuidToText(entry.Guid);
        parameter.NumberOfValues = entry.NumberOfValues;
        parameter.Type = entry.Type;
        // A copy, so that the record no longer depends on the block's memory once this returns.
        parameter.Value = CopyBytes(entry.Value, EncoderValueLength(entry.Type, entry.NumberOfValues));
    }
    return parameters;
}

} // namespace Detail

} // namespace Drawing
