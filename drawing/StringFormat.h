#pragma once
// A GDI+ string format: how a text is laid out in its rectangle (alignments, wrapping and
// clipping flags, trimming, hot-key prefixes, tab stops, digit substitution, measurable
// character ranges). Enumerations go to GDI+ as ints in its own numbering (StringFormatFlags,
// StringAlignment, StringTrimming, HotkeyPrefix, StringDigitSubstitute); a language is a
// LANGID, LANG_NEUTRAL (0) when left out.

#include "drawing/GdipObject.h"

#include <vector>

namespace Drawing {

// The characters [First, First + Length) of a text, laid out as GDI+'s CharacterRange.
struct CharacterRange {
    std::int32_t First = 0;
    std::int32_t Length = 0;
};
static_assert(sizeof(CharacterRange) == sizeof(Gdiplus::CharacterRange),
              "a character range no longer has GDI+'s layout");

class StringFormat final : public GdipObject {
public:
    using NativeType = Gdiplus::GpStringFormat;

    ~StringFormat() override { Delete(); }

    virtual bool Delete() { return Deletion(format_, Flat::GdipDeleteStringFormat); }
    virtual bool Create(Optional<int> formatFlags = {}, Optional<LANGID> language = {})
    { return Creation(format_, Flat::GdipCreateStringFormat, formatFlags.Or(0), language.Or(LANG_NEUTRAL), Out); }
    virtual bool GenericDefault() { return Creation(format_, Flat::GdipStringFormatGetGenericDefault, Out); }
    virtual bool GenericTypographic() { return Creation(format_, Flat::GdipStringFormatGetGenericTypographic, Out); }
    virtual bool Clone(StringFormat& target) { return IntoObject(target, Flat::GdipCloneStringFormat, format_, Out); }
    virtual bool SetFormatFlags(int flags) { return Action(Flat::GdipSetStringFormatFlags, format_, flags); }
    virtual int GetFormatFlags() { return Get(Flat::GdipGetStringFormatFlags, format_, Out); }
    // Along the line.
    virtual bool SetAlignment(int alignment) { return Action(Flat::GdipSetStringFormatAlign, format_, alignment); }
    virtual int GetAlignment() { return Get<int>(Flat::GdipGetStringFormatAlign, format_, Out); }
    // Across the lines.
    virtual bool SetLineAlignment(int alignment)
    { return Action(Flat::GdipSetStringFormatLineAlign, format_, alignment); }
    virtual int GetLineAlignment() { return Get<int>(Flat::GdipGetStringFormatLineAlign, format_, Out); }
    virtual bool SetTrimming(int trimming) { return Action(Flat::GdipSetStringFormatTrimming, format_, trimming); }
    virtual int GetTrimming() { return Get<int>(Flat::GdipGetStringFormatTrimming, format_, Out); }
    virtual bool SetHotkeyPrefix(int prefix) { return Action(Flat::GdipSetStringFormatHotkeyPrefix, format_, prefix); }
    virtual int GetHotkeyPrefix() { return Get(Flat::GdipGetStringFormatHotkeyPrefix, format_, Out); }
    virtual bool SetTabStops(float firstTabOffset, const std::vector<float>& tabStops)
    { return Action(Flat::GdipSetStringFormatTabStops, format_, firstTabOffset, tabStops.size(), tabStops); }
    // When the count is refused, both out-arguments stay as they were.
    virtual int GetTabStops(float& firstTabOffset, std::vector<float>& tabStops)
    {
        return CountThenFill(Later(Flat::GdipGetStringFormatTabStopCount, format_, Out),
                             Later(Flat::GdipGetStringFormatTabStops, format_, Count, &firstTabOffset, tabStops),
                             tabStops);
    }
    // GDI+ takes the language first.
    virtual bool SetDigitSubstitution(int substitute, Optional<LANGID> language = {})
    {
        return Action(Flat::GdipSetStringFormatDigitSubstitution, format_, language.Or(LANG_NEUTRAL), substitute);
    }
    virtual bool GetDigitSubstitution(int& substitute, OptionalOut<LANGID> language = {})
    { return Action(Flat::GdipGetStringFormatDigitSubstitution, format_, language, &substitute); }
    virtual bool SetMeasurableCharacterRanges(const std::vector<CharacterRange>& ranges)
    { return Action(Flat::GdipSetStringFormatMeasurableCharacterRanges, format_, ranges.size(), ranges); }
    virtual int GetMeasurableCharacterRangeCount()
    { return Get(Flat::GdipGetStringFormatMeasurableCharacterRangeCount, format_, Out); }

protected:
    void StoreHandle(Handle handle) override { format_ = static_cast<Gdiplus::GpStringFormat*>(handle); }

private:
    Gdiplus::GpStringFormat* format_ = nullptr;
};

} // namespace Drawing
