#pragma once
// A GDI+ pen: width, unit, a colour or a brush for its strokes, caps, joins, dashes, an
// alignment, a compound array and a transform. Enumerations go to GDI+ as ints in its own
// numbering (Unit, LineCap, DashCap, LineJoin, PenAlignment, PenType, DashStyle,
// MatrixOrder); a unit left out is 0 (UnitWorld), an order left out MatrixOrderPrepend (0).
//
// Custom caps have no class of their own: any drawing object whose handle is a native
// GpCustomLineCap passes one through. A cap that GetCustomStartCap or GetCustomEndCap hands
// over is a new native object; its holder releases it with GdipDeleteCustomLineCap (and
// detaches it with SetHandle(nullptr) first, if its own deletion would release something
// else).

#include "drawing/Brush.h"
#include "drawing/GdipObject.h"
#include "drawing/Matrix.h"

#include <vector>

namespace Drawing {

class Pen final : public GdipObject {
public:
    using NativeType = Gdiplus::GpPen;

    ~Pen() override { Delete(); }

    virtual bool Delete() { return Deletion(pen_, Flat::GdipDeletePen); }
    virtual bool Create(Gdiplus::ARGB colour, float width, Optional<int> unit = {})
    { return Creation(pen_, Flat::GdipCreatePen1, colour, width, unit, Out); }
    // The pen fills its strokes with a copy of the brush, which stays the caller's.
    virtual bool CreateFromBrush(const Brush& brush, float width, Optional<int> unit = {})
    { return Creation(pen_, Flat::GdipCreatePen2, brush, width, unit, Out); }
    virtual bool Clone(Pen& target) { return IntoObject(target, Flat::GdipClonePen, pen_, Out); }
    virtual float GetWidth() { return Get(Flat::GdipGetPenWidth, pen_, Out); }
    virtual bool SetWidth(float width) { return Action(Flat::GdipSetPenWidth, pen_, width); }
    virtual int GetUnit() { return Get<int>(Flat::GdipGetPenUnit, pen_, Out); }
    // The unit comes as a real, truncated toward zero (2.9 is 2, -0.5 is 0).
    virtual bool SetUnit(float unit) { return Action(Flat::GdipSetPenUnit, pen_, TruncateToInt(unit)); }
    virtual bool SetLineCap(int startCap, int endCap, int dashCap)
    { return Action(Flat::GdipSetPenLineCap197819, pen_, startCap, endCap, dashCap); }
    virtual bool SetLineCap2(int startCap, int endCap, int dashCap) { return SetLineCap(startCap, endCap, dashCap); }
    virtual bool SetStartCap(int cap) { return Action(Flat::GdipSetPenStartCap, pen_, cap); }
    virtual bool SetEndCap(int cap) { return Action(Flat::GdipSetPenEndCap, pen_, cap); }
    virtual bool SetDashCap(int cap) { return Action(Flat::GdipSetPenDashCap197819, pen_, cap); }
    virtual int GetStartCap() { return Get<int>(Flat::GdipGetPenStartCap, pen_, Out); }
    virtual int GetEndCap() { return Get<int>(Flat::GdipGetPenEndCap, pen_, Out); }
    virtual int GetDashCap() { return Get<int>(Flat::GdipGetPenDashCap197819, pen_, Out); }
    virtual int GetDashCap2() { return GetDashCap(); }
    virtual bool SetLineJoin(int join) { return Action(Flat::GdipSetPenLineJoin, pen_, join); }
    virtual int GetLineJoin() { return Get<int>(Flat::GdipGetPenLineJoin, pen_, Out); }
    virtual bool SetCustomStartCap(const GdipObject& cap) { return Action(Flat::GdipSetPenCustomStartCap, pen_, cap); }
    virtual bool GetCustomStartCap(GdipObject& target)
    { return IntoObject(target, Flat::GdipGetPenCustomStartCap, pen_, Out); }
    virtual bool SetCustomEndCap(const GdipObject& cap) { return Action(Flat::GdipSetPenCustomEndCap, pen_, cap); }
    virtual bool GetCustomEndCap(GdipObject& target)
    { return IntoObject(target, Flat::GdipGetPenCustomEndCap, pen_, Out); }
    virtual bool SetMiterLimit(float limit) { return Action(Flat::GdipSetPenMiterLimit, pen_, limit); }
    virtual float GetMiterLimit() { return Get(Flat::GdipGetPenMiterLimit, pen_, Out); }
    virtual bool SetAlignment(int alignment) { return Action(Flat::GdipSetPenMode, pen_, alignment); }
    virtual int GetAlignment() { return Get<int>(Flat::GdipGetPenMode, pen_, Out); }
    virtual bool SetTransform(const Matrix& matrix) { return Action(Flat::GdipSetPenTransform, pen_, matrix); }
    // GDI+ overwrites the caller's native matrix, which keeps its handle.
    virtual bool GetTransform(Matrix& matrix) { return Action(Flat::GdipGetPenTransform, pen_, matrix); }
    virtual bool ResetTransform() { return Action(Flat::GdipResetPenTransform, pen_); }
    virtual bool MultiplyTransform(const Matrix& matrix, Optional<int> order = {})
    { return Action(Flat::GdipMultiplyPenTransform, pen_, matrix, order); }
    virtual bool RotateTransform(float angle, Optional<int> order = {})
    { return Action(Flat::GdipRotatePenTransform, pen_, angle, order); }
    virtual bool ScaleTransform(float sx, float sy, Optional<int> order = {})
    { return Action(Flat::GdipScalePenTransform, pen_, sx, sy, order); }
    virtual bool TranslateTransform(float dx, float dy, Optional<int> order = {})
    { return Action(Flat::GdipTranslatePenTransform, pen_, dx, dy, order); }
    virtual Gdiplus::ARGB GetColor() { return Get(Flat::GdipGetPenColor, pen_, Out); }
    virtual bool SetColor(Gdiplus::ARGB colour) { return Action(Flat::GdipSetPenColor, pen_, colour); }
    virtual bool SetBrush(const Brush& brush) { return Action(Flat::GdipSetPenBrushFill, pen_, brush); }
    // A copy of the pen's fill; the target should be the brush class of GetPenType's kind.
    virtual bool GetBrush(Brush& target) { return IntoObject(target, Flat::GdipGetPenBrushFill, pen_, Out); }
    virtual int GetPenType() { return Get<int>(Flat::GdipGetPenFillType, pen_, Out); }
    virtual bool SetDashStyle(int style) { return Action(Flat::GdipSetPenDashStyle, pen_, style); }
    virtual int GetDashStyle() { return Get<int>(Flat::GdipGetPenDashStyle, pen_, Out); }
    virtual float GetDashOffset() { return Get(Flat::GdipGetPenDashOffset, pen_, Out); }
    virtual bool SetDashOffset(float offset) { return Action(Flat::GdipSetPenDashOffset, pen_, offset); }
    virtual int GetDashPattern(std::vector<float>& dashes)
    {
        return CountThenFill(Later(Flat::GdipGetPenDashCount, pen_, Out),
                             Later(Flat::GdipGetPenDashArray, pen_, dashes, Count), dashes);
    }
    virtual bool SetDashPattern(const std::vector<float>& dashes)
    { return Action(Flat::GdipSetPenDashArray, pen_, dashes, dashes.size()); }
    virtual bool SetCompoundArray(const std::vector<float>& positions)
    { return Action(Flat::GdipSetPenCompoundArray, pen_, positions, positions.size()); }
    virtual int GetCompoundArray(std::vector<float>& positions)
    {
        return CountThenFill(Later(Flat::GdipGetPenCompoundCount, pen_, Out),
                             Later(Flat::GdipGetPenCompoundArray, pen_, positions, Count), positions);
    }

protected:
    void StoreHandle(Handle handle) override { pen_ = static_cast<Gdiplus::GpPen*>(handle); }

private:
    Gdiplus::GpPen* pen_ = nullptr;
};

} // namespace Drawing
