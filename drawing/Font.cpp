#include "drawing/Font.h"

#include "drawing/Graphics.h"

namespace Drawing {

namespace {

constexpr std::uint32_t LogFontSize = sizeof(LOGFONTA);
static_assert(LogFontSize == 60, "GDI+ reads a LOGFONTA of 60 bytes");

// The LOGFONTA of a GDI font, read into memory from GDI+'s allocator and given back when it
// goes; null when the font cannot be described.
class FontDescription {
public:
    FontDescription(GdipObject& owner, HFONT font) : owner_(owner), memory_(owner.Alloc(LogFontSize))
    {
        read_ = GetObjectA(font, LogFontSize, memory_) != 0;
    }
    ~FontDescription() { owner_.Free(memory_); }
    FontDescription(const FontDescription&) = delete;
    FontDescription& operator=(const FontDescription&) = delete;

    const LOGFONTA* Get() const { return read_ ? static_cast<const LOGFONTA*>(memory_) : nullptr; }

private:
    GdipObject& owner_;
    void* memory_;
    bool read_ = false;
};

} // namespace

bool Font::CreateFromDefaultGuiFont()
{
    const FontDescription description(*this, static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    if (!description.Get()) return false;
    HDC screen = GetDC(nullptr);
    const bool ok = Creation(font_, Flat::GdipCreateFontFromLogfontA, screen, description.Get(), Out);
    ReleaseDC(nullptr, screen);
    return ok;
}

bool Font::CreateByName(const char* name, float emSize, Optional<int> style, Optional<int> unit)
{
    // A name that no installed family bears leaves the family empty, and GDI+ refuses the
    // font of a null family.
    FontFamily family;
    family.CreateFromName(name);
    const bool ok = Create(family, emSize, style, unit);
    // The font keeps what it needs of its family.
    family.Delete();
    return ok;
}

bool Font::CreateFromHFont(HDC dc, HFONT font)
{
    const FontDescription description(*this, font);
    return CreateFromLogFont(dc, description.Get());
}

float Font::GetHeight(const Graphics* graphics) { return Get(Flat::GdipGetFontHeight, font_, graphics, Out); }

bool Font::GetLogFontA(const Graphics& graphics, ByteArray& bytes)
{
    if (bytes.size() < LogFontSize) bytes.resize(LogFontSize, 0);
    return Action(Flat::GdipGetLogFontA, font_, graphics, static_cast<void*>(bytes.data()));
}

} // namespace Drawing
