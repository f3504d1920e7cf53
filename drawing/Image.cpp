#include "drawing/Image.h"

#include "drawing/Graphics.h"

#include <algorithm>
#include <cstring>

namespace Drawing {

namespace {

// GDI+'s PropertyTagFrameDelay: one 32-bit delay per frame of an animated image.
constexpr std::uint32_t FrameDelayTag = 0x5100;

// GDI+'s PropertyItem as we read and write it: its 16-bit type and the two bytes after it
// form one 32-bit word.
struct PropertyHeader {
    std::uint32_t id;
    std::uint32_t length;
    std::uint32_t type;
    const void* value;
};
static_assert(sizeof(PropertyHeader) == sizeof(Gdiplus::PropertyItem), "PropertyItem no longer has GDI+'s layout");

// The 32-bit words at the start of a palette block: Flags, then Count.
constexpr std::size_t PaletteHeaderWords = 2;
constexpr std::size_t PaletteHeaderBytes = PaletteHeaderWords * sizeof(std::uint32_t);

} // namespace

std::vector<std::uint32_t> ToPaletteBlock(const ColorPalette& palette)
{
    if (palette.Count > palette.Entries.size()) return {};
    std::vector<std::uint32_t> block = {palette.Flags, palette.Count};
    block.insert(block.end(), palette.Entries.begin(), palette.Entries.begin() + palette.Count);
    return block;
}

ColorPalette FromPaletteBlock(const void* block, std::size_t size)
{
    ColorPalette palette;
    if (size < PaletteHeaderBytes) return palette;
    const auto* words = static_cast<const std::uint32_t*>(block);
    palette.Flags = words[0];
    palette.Count = words[1];
    // GDI+ may report a block larger than its colours (room for one even when there are
    // none), or, were it wrong, a smaller one: Count alone decides, and the block's end is
    // never passed.
    palette.Entries.assign(palette.Count, 0);
    const std::size_t present = std::min<std::size_t>(palette.Count, (size - PaletteHeaderBytes) / sizeof(std::uint32_t));
    std::copy(words + PaletteHeaderWords, words + PaletteHeaderWords + present, palette.Entries.begin());
    return palette;
}

// ---- Image

namespace {

// The CLSID text of the encoder for the format, the image's own when left out. The format
// read and the lookup are not the save's answer: LastStatus comes out as it went in, so that
// a save with no encoder leaves it alone.
Text EncoderFor(Image& image, Optional<const char*> format)
{
    const std::int32_t before = LastStatus.load(std::memory_order_relaxed);
    const Text clsid = format.Given() ? FindEncoderClsid(format.Or(nullptr)) : FindEncoderClsid(image.GetRawFormat());
    LastStatus.store(before, std::memory_order_relaxed);
    return clsid;
}

// The block of the parameters given, null for none. It points at the values in the caller's
// records, never at a copy of them.
class SaveParameters {
public:
    explicit SaveParameters(const EncoderParameters* given) : given_(given), block_(given ? *given : None()) {}
    bool Refused() const { return given_ && block_.Refused(); }
    const Gdiplus::EncoderParameters* Get() const { return given_ ? block_.Get() : nullptr; }

private:
    static const EncoderParameters& None()
    {
        static const EncoderParameters none;
        return none;
    }

    const EncoderParameters* given_;
    Detail::EncoderParameterBlock block_;
};

} // namespace

bool Image::Dispose()
{
    if (image_) loadStream_.Close();
    return Deletion(image_, Flat::GdipDisposeImage);
}

IStream* Image::OpenLoadStream(const ByteArray& bytes)
{
    loadStream_.Open(bytes);
    return loadStream_.GetStream();
}

bool Image::SaveToFile(const char* path, Optional<const char*> format, const EncoderParameters* parameters)
{
    const Text encoder = EncoderFor(*this, format);
    if (encoder.empty()) return false;
    const SaveParameters block(parameters);
    if (block.Refused()) return StoreStatus(Gdiplus::InvalidParameter);
    return Action(Flat::GdipSaveImageToFile, image_, path, encoder, block.Get());
}

ByteArray Image::SaveToBytes(Optional<const char*> format, const EncoderParameters* parameters)
{
    const Text encoder = EncoderFor(*this, format);
    if (encoder.empty()) return ByteArray();
    const SaveParameters block(parameters);
    if (block.Refused()) {
        StoreStatus(Gdiplus::InvalidParameter);
        return ByteArray();
    }
    MemoryStream stream;
    stream.Open();
    Action(Flat::GdipSaveImageToStream, image_, stream.GetStream(), encoder, block.Get());
    return stream.ToBytes();
}

bool Image::SaveAdd(const EncoderParameters& parameters)
{
    const SaveParameters block(&parameters);
    if (block.Refused()) return StoreStatus(Gdiplus::InvalidParameter);
    return Action(Flat::GdipSaveAdd, image_, block.Get());
}

bool Image::SaveAddImage(const Image& image, const EncoderParameters& parameters)
{
    const SaveParameters block(&parameters);
    if (block.Refused()) return StoreStatus(Gdiplus::InvalidParameter);
    return Action(Flat::GdipSaveAddImage, image_, image, block.Get());
}

bool Image::GetEncoderParameterList(const char* format, EncoderParameters& parameters)
{
    // With no encoder this is the all-zero CLSID, which GDI+ refuses.
    const GUID encoder = TextToGuid(FindEncoderClsid(format));
    UINT size = 0;
    if (!StoreStatus(Flat::GdipGetEncoderParameterListSize(image_, &encoder, &size))) return false;
    // Never shorter than the Count that GDI+ writes first.
    std::vector<std::uint8_t> block(std::max<std::size_t>(size, sizeof(UINT)), 0);
    if (!StoreStatus(Flat::GdipGetEncoderParameterList(image_, &encoder, size,
                                                       reinterpret_cast<Gdiplus::EncoderParameters*>(block.data()))))
        return false;
    parameters = Detail::ReadEncoderParameterBlock(block.data(), block.size());
    return true;
}

SizeF Image::GetDimension()
{
    SizeF size;
    StoreStatus(Flat::GdipGetImageDimension(image_, &size.Width, &size.Height));
    return size;
}

bool Image::GetFrameDimensionsList(std::vector<Text>& dimensions)
{
    UINT count = 0;
    if (!StoreStatus(Flat::GdipImageGetFrameDimensionsCount(image_, &count))) return false;
    std::vector<GUID> found(count, GUID{});
    const bool ok = StoreStatus(Flat::GdipImageGetFrameDimensionsList(image_, found.data(), count));
    dimensions.assign(count, Text());
    for (UINT i = 0; i < count; ++i) dimensions[i] = GuidToText(found[i]);
    return ok;
}

bool Image::GetFrameDelays(std::vector<std::uint32_t>& delays)
{
    PropertyItem item;
    if (!GetPropertyItem(FrameDelayTag, item)) return false;
    const std::size_t bytes = std::min<std::size_t>(item.Length, item.Value.size());
    delays.assign(bytes / sizeof(std::uint32_t), 0);
    if (!delays.empty()) std::memcpy(delays.data(), item.Value.data(), delays.size() * sizeof(std::uint32_t));
    return true;
}

bool Image::GetPropertyItem(std::uint32_t id, PropertyItem& item)
{
    UINT size = 0;
    if (!StoreStatus(Flat::GdipGetPropertyItemSize(image_, id, &size))) return false;
    // Never smaller than the header we read back, whatever size GDI+ asked for.
    std::vector<std::uint8_t> buffer(std::max<std::size_t>(size, sizeof(PropertyHeader)), 0);
    const bool ok =
        StoreStatus(Flat::GdipGetPropertyItem(image_, id, size, reinterpret_cast<Gdiplus::PropertyItem*>(buffer.data())));

    // GDI+ puts the value straight after the header; a failed read leaves all of it zero.
    PropertyHeader header;
    std::memcpy(&header, buffer.data(), sizeof header);
    item.Id = header.id;
    item.Length = header.length;
    item.Type = header.type;
    const std::size_t present = std::min<std::size_t>(header.length, buffer.size() - sizeof header);
    const std::uint8_t* value = buffer.data() + sizeof header;
    item.Value.assign(value, value + present);
    return ok;
}

bool Image::SetPropertyItem(const PropertyItem& item)
{
    if (item.Length > item.Value.size()) return StoreStatus(Gdiplus::InvalidParameter);
    const PropertyHeader header = {item.Id, item.Length, item.Type, item.Value.empty() ? nullptr : item.Value.data()};
    return Action(Flat::GdipSetPropertyItem, image_, reinterpret_cast<const Gdiplus::PropertyItem*>(&header));
}

bool Image::GetPalette(ColorPalette& palette)
{
    INT size = 0;
    if (!StoreStatus(Flat::GdipGetImagePaletteSize(image_, &size))) return false;
    // 32-bit words, so that the colours are read aligned; never shorter than Flags and Count.
    const std::size_t bytes = std::max<std::size_t>(size > 0 ? static_cast<std::size_t>(size) : 0, PaletteHeaderBytes);
    std::vector<std::uint32_t> block((bytes + 3) / 4, 0);
    if (!StoreStatus(Flat::GdipGetImagePalette(image_, reinterpret_cast<Gdiplus::ColorPalette*>(block.data()), size)))
        return false;
    palette = FromPaletteBlock(block.data(), block.size() * sizeof(std::uint32_t));
    return true;
}

bool Image::SetPalette(const ColorPalette& palette)
{
    const std::vector<std::uint32_t> block = ToPaletteBlock(palette);
    if (block.empty()) return StoreStatus(Gdiplus::InvalidParameter);
    return Action(Flat::GdipSetImagePalette, image_, reinterpret_cast<const Gdiplus::ColorPalette*>(block.data()));
}

// ---- Bitmap

bool Bitmap::Dispose()
{
    if (!bitmap_) return false;
    const bool ok = Deletion(bitmap_, Flat::GdipDisposeImage);
    CloseLoadStream();
    return ok;
}

bool Bitmap::CreateFromGraphics(INT width, INT height, const Graphics& graphics)
{
    return Creation(bitmap_, Flat::GdipCreateBitmapFromGraphics, width, height, graphics, Out);
}

bool Bitmap::CreateFromResource(HINSTANCE instance, const char* name)
{
    if (IS_INTRESOURCE(name))
        return Creation(bitmap_, Flat::GdipCreateBitmapFromResource, instance, reinterpret_cast<const WCHAR*>(name), Out);
    return Creation(bitmap_, Flat::GdipCreateBitmapFromResource, instance, name, Out);
}

} // namespace Drawing
