#pragma once
// GDI+ font families and the collection they are looked up in. A style is a set of FontStyle
// bits as GDI+ numbers them (0 regular, 1 bold, 2 italic, 4 underline, 8 strikeout).
//
// Neither class releases anything when it is destroyed. A FontFamily's native family lives
// until Delete, which every user of a family calls before letting it go. A FontCollection
// has no creation and no deletion: it stands for the absent collection, a null handle, with
// which GDI+ looks a name up among the fonts installed in the system.

#include "drawing/GdipObject.h"

#include <vector>

namespace Drawing {

class FontFamily;

class FontCollection final : public GdipObject {
public:
    using NativeType = Gdiplus::GpFontCollection;

protected:
    // The collection level keeps no copy of its own.
    virtual void StoreTypedHandle(Handle) {}

public:
    virtual int GetFamilyCount() { return Get(Flat::GdipGetFontCollectionFamilyCount, collection_, Out); }
    // Refuses a number sought below 1 with InvalidParameter, before asking GDI+. Otherwise
    // the families become that many new families, the first ones adopting (without a copy)
    // what GDI+ listed; answers the number found.
    virtual int GetFamilies(int numberSought, std::vector<FontFamily>& families);

protected:
    void StoreHandle(Handle handle) override
    {
        collection_ = static_cast<Gdiplus::GpFontCollection*>(handle);
        StoreTypedHandle(handle);
    }

private:
    Gdiplus::GpFontCollection* collection_ = nullptr;
};

class FontFamily final : public GdipObject {
public:
    using NativeType = Gdiplus::GpFontFamily;

    virtual bool Delete() { return Deletion(family_, Flat::GdipDeleteFontFamily); }
    // The installed fonts when no collection is given.
    virtual bool CreateFromName(const char* name, const FontCollection* collection = nullptr)
    { return Creation(family_, Flat::GdipCreateFontFamilyFromName, name, collection, Out); }
    virtual bool GenericSansSerif() { return Creation(family_, Flat::GdipGetGenericFontFamilySansSerif, Out); }
    virtual bool GenericSerif() { return Creation(family_, Flat::GdipGetGenericFontFamilySerif, Out); }
    virtual bool GenericMonospace() { return Creation(family_, Flat::GdipGetGenericFontFamilyMonospace, Out); }
    virtual bool Clone(FontFamily& target) { return IntoObject(target, Flat::GdipCloneFontFamily, family_, Out); }
    // In the neutral language; "" when GDI+ wrote nothing.
    virtual Text GetFamilyName();
    virtual bool IsStyleAvailable(int style) { return Query(Flat::GdipIsStyleAvailable, family_, style, Out); }
    // The design metrics are unsigned 16-bit values: 0 to 65535, never negative.
    virtual int GetEmHeight(int style) { return Get(Flat::GdipGetEmHeight, family_, style, Out); }
    virtual int GetCellAscent(int style) { return Get(Flat::GdipGetCellAscent, family_, style, Out); }
    virtual int GetCellDescent(int style) { return Get(Flat::GdipGetCellDescent, family_, style, Out); }
    virtual int GetLineSpacing(int style) { return Get(Flat::GdipGetLineSpacing, family_, style, Out); }

protected:
    void StoreHandle(Handle handle) override { family_ = static_cast<Gdiplus::GpFontFamily*>(handle); }

private:
    Gdiplus::GpFontFamily* family_ = nullptr;
};

} // namespace Drawing
