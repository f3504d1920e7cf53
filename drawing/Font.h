#pragma once
// A GDI+ font: family, em size, style and unit. A style is a set of FontStyle bits (0
// regular, 1 bold, 2 italic, 4 underline, 8 strikeout), a unit a GDI+ Unit. Left out, the
// style is regular and the unit is 0, UnitWorld, not the points GDI+'s own classes assume:
// the skin sizes its texts in world units.

#include "drawing/FontFamily.h"
#include "drawing/GdipObject.h"

#include <windows.h>

namespace Drawing {

// Fonts are measured through a graphics context, whose header comes to need ours.
class Graphics;

class Font final : public GdipObject {
public:
    using NativeType = Gdiplus::GpFont;

    ~Font() override { Delete(); }

    virtual bool Delete() { return Deletion(font_, Flat::GdipDeleteFont); }
    virtual bool Create(const FontFamily& family, float emSize, Optional<int> style = {}, Optional<int> unit = {})
    {
        return Creation(font_, Flat::GdipCreateFont, family, emSize, style.Or(Gdiplus::FontStyleRegular),
                        unit.Or(Gdiplus::UnitWorld), Out);
    }
    // The stock DEFAULT_GUI_FONT on the screen; false without asking GDI+ when its
    // description cannot be read.
    virtual bool CreateFromDefaultGuiFont();
    // A font of the installed family of that name; false when no installed family bears it.
    virtual bool CreateByName(const char* name, float emSize, Optional<int> style = {}, Optional<int> unit = {});
    // The font selected into the device context.
    virtual bool CreateFromDC(HDC dc) { return Creation(font_, Flat::GdipCreateFontFromDC, dc, Out); }
    // The device context's own font when the GDI font is null or cannot be read.
    virtual bool CreateFromHFont(HDC dc, HFONT font);
    virtual bool CreateFromLogFont(HDC dc, const LOGFONTA* logFont)
    {
        if (!logFont) return Creation(font_, Flat::GdipCreateFontFromDC, dc, Out);
        return Creation(font_, Flat::GdipCreateFontFromLogfontA, dc, logFont, Out);
    }
    virtual bool Clone(Font& target) { return IntoObject(target, Flat::GdipCloneFont, font_, Out); }
    // The target receives a family of its own, which it must delete.
    virtual bool GetFamily(FontFamily& target) { return IntoObject(target, Flat::GdipGetFamily, font_, Out); }
    virtual int GetStyle() { return Get(Flat::GdipGetFontStyle, font_, Out); }
    // The em size.
    virtual float GetSize() { return Get(Flat::GdipGetFontSize, font_, Out); }
    virtual int GetUnit() { return Get<int>(Flat::GdipGetFontUnit, font_, Out); }
    virtual float GetHeight(const Graphics* graphics = nullptr);
    virtual float GetHeightGivenDpi(float dpi) { return Get(Flat::GdipGetFontHeightGivenDPI, font_, dpi, Out); }
    // GDI+ writes a whole LOGFONTA at the front of the bytes: a shorter sequence is first
    // enlarged to its 60 bytes, with zeros.
    virtual bool GetLogFontA(const Graphics& graphics, ByteArray& bytes);

protected:
    void StoreHandle(Handle handle) override { font_ = static_cast<Gdiplus::GpFont*>(handle); }

private:
    Gdiplus::GpFont* font_ = nullptr;
};

} // namespace Drawing
