#pragma once
// GDI+ image attributes: the colour adjustments applied when an image is drawn. The
// adjustment type (GDI+ ColorAdjustType) left out is 0, ColorAdjustTypeDefault. Each Set of a
// Set/Clear pair passes the enable flag TRUE with its values; its Clear passes FALSE with
// zeros and null pointers.

#include "drawing/GdipObject.h"
#include "drawing/Image.h"

#include <vector>

namespace Drawing {

// One entry of a remap table, laid out as GDI+'s ColorMap.
struct ColorMap {
    Gdiplus::ARGB OldColor = 0;
    Gdiplus::ARGB NewColor = 0;
};
static_assert(sizeof(ColorMap) == sizeof(Gdiplus::ColorMap), "ColorMap no longer has GDI+'s layout");

class ImageAttributes final : public GdipObject {
public:
    using NativeType = Gdiplus::GpImageAttributes;

    ~ImageAttributes() override { Dispose(); }

    // Asks GDI+ even without attributes, which it refuses with InvalidParameter: unlike the
    // other deletions, disposing of an empty object leaves 2 in LastStatus.
    virtual bool Dispose();
    virtual bool Create() { return Creation(attributes_, Flat::GdipCreateImageAttributes, Out); }
    virtual bool Clone(ImageAttributes& target)
    { return IntoObject(target, Flat::GdipCloneImageAttributes, attributes_, Out); }
    // The type has no default here.
    virtual bool SetToIdentity(int type) { return Action(Flat::GdipSetImageAttributesToIdentity, attributes_, type); }
    virtual bool Reset(Optional<int> type = {}) { return Action(Flat::GdipResetImageAttributes, attributes_, type); }
    virtual bool SetThreshold(float threshold, Optional<int> type = {})
    { return Action(Flat::GdipSetImageAttributesThreshold, attributes_, type, TRUE, threshold); }
    virtual bool ClearThreshold(Optional<int> type = {})
    { return Action(Flat::GdipSetImageAttributesThreshold, attributes_, type, FALSE, 0.0f); }
    virtual bool SetNoOp(Optional<int> type = {}) { return Action(Flat::GdipSetImageAttributesNoOp, attributes_, type, TRUE); }
    virtual bool ClearNoOp(Optional<int> type = {})
    { return Action(Flat::GdipSetImageAttributesNoOp, attributes_, type, FALSE); }
    virtual bool SetGamma(float gamma, Optional<int> type = {})
    { return Action(Flat::GdipSetImageAttributesGamma, attributes_, type, TRUE, gamma); }
    virtual bool ClearGamma(Optional<int> type = {})
    { return Action(Flat::GdipSetImageAttributesGamma, attributes_, type, FALSE, 0.0f); }
    virtual bool SetColorKey(Gdiplus::ARGB low, Gdiplus::ARGB high, Optional<int> type = {})
    { return Action(Flat::GdipSetImageAttributesColorKeys, attributes_, type, TRUE, low, high); }
    virtual bool ClearColorKey(Optional<int> type = {})
    { return Action(Flat::GdipSetImageAttributesColorKeys, attributes_, type, FALSE, 0u, 0u); }
    virtual bool SetOutputChannel(int channelFlags, Optional<int> type = {})
    { return Action(Flat::GdipSetImageAttributesOutputChannel, attributes_, type, TRUE, channelFlags); }
    virtual bool ClearOutputChannel(Optional<int> type = {})
    { return Action(Flat::GdipSetImageAttributesOutputChannel, attributes_, type, FALSE, 0); }
    virtual bool SetOutputChannelColorProfile(const char* fileName, Optional<int> type = {})
    { return Action(Flat::GdipSetImageAttributesOutputChannelColorProfile, attributes_, type, TRUE, fileName); }
    virtual bool ClearOutputChannelColorProfile(Optional<int> type = {})
    { return Action(Flat::GdipSetImageAttributesOutputChannelColorProfile, attributes_, type, FALSE, nullptr); }
    // An empty map goes as length 0 and a null table.
    virtual bool SetRemapTable(const std::vector<ColorMap>& map, Optional<int> type = {})
    { return Action(Flat::GdipSetImageAttributesRemapTable, attributes_, type, TRUE, map.size(), map); }
    virtual bool ClearRemapTable(Optional<int> type = {})
    { return Action(Flat::GdipSetImageAttributesRemapTable, attributes_, type, FALSE, 0u, nullptr); }
    // A colour left out is 0, transparent black, not opaque black; GDI+'s clamp is never asked for.
    virtual bool SetWrapMode(int wrapMode, Optional<Gdiplus::ARGB> colour = {})
    { return Action(Flat::GdipSetImageAttributesWrapMode, attributes_, wrapMode, colour, FALSE); }
    // The Count colours are adjusted in place; a palette whose Entries are fewer than its Count
    // is refused with InvalidParameter before GDI+ is asked, and left as it was.
    virtual bool GetAdjustedPalette(ColorPalette& palette, Optional<int> type = {});
    // 25 values each, the 5x5 matrix row by row; missing values count as 0. A grey matrix
    // left out or empty goes as null.
    virtual bool SetColorMatrix(const std::vector<float>& colorMatrix, const std::vector<float>& greyMatrix = {},
                                Optional<int> flags = {}, Optional<int> type = {});
    virtual bool ClearColorMatrix(Optional<int> type = {})
    { return Action(Flat::GdipSetImageAttributesColorMatrix, attributes_, type, FALSE, nullptr, nullptr, 0); }

protected:
    void StoreHandle(Handle handle) override { attributes_ = static_cast<Gdiplus::GpImageAttributes*>(handle); }

private:
    Gdiplus::GpImageAttributes* attributes_ = nullptr;
};

} // namespace Drawing
