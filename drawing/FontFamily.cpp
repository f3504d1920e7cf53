#include "drawing/FontFamily.h"

namespace Drawing {

int FontCollection::GetFamilies(int numberSought, std::vector<FontFamily>& families)
{
    if (numberSought <= 0) {
        StoreStatus(Gdiplus::InvalidParameter);
        return 0;
    }
    // Families cannot be moved, so the new ones are made apart and swapped in; the former
    // ones release nothing as they go.
    std::vector<FontFamily>(static_cast<std::size_t>(numberSought)).swap(families);
    std::vector<Gdiplus::GpFontFamily*> listed(static_cast<std::size_t>(numberSought), nullptr);
    INT found = 0;
    if (Action(Flat::GdipGetFontCollectionFamilyList, collection_, numberSought, listed, &found))
        for (std::size_t i = 0; i < listed.size(); ++i) families[i].SetHandle(listed[i]);
    return found;
}

Text FontFamily::GetFamilyName()
{
    wchar_t name[LF_FACESIZE] = {};
    Action(Flat::GdipGetFamilyName, family_, name, LANG_NEUTRAL);
    return FromWideText(name);
}

} // namespace Drawing
