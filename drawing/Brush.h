#pragma once
// The brushes GDI+ fills with: the abstract Brush and its linear-gradient, solid and texture
// brushes. Enumerations go to GDI+ as ints in its own numbering (WrapMode, LinearGradientMode,
// MatrixOrder, BrushType); an order left out is MatrixOrderPrepend (0), a wrap mode or
// gradient mode left out 0 (WrapModeTile, LinearGradientModeHorizontal).

#include "drawing/GdipObject.h"
#include "drawing/Image.h"
#include "drawing/ImageAttributes.h"
#include "drawing/Matrix.h"

#include <vector>

namespace Drawing {

class Brush : public GdipObject {
public:
    using NativeType = Gdiplus::GpBrush;

    // No deletion here: by the time this runs the brush's own class is gone, and so is the
    // StoreTypedHandle that a deletion would reach. Each brush deletes in its own destructor.
    ~Brush() override = default;

protected:
    virtual void StoreTypedHandle(Handle handle) = 0;

public:
    virtual bool Delete() { return Deletion(brush_, Flat::GdipDeleteBrush); }
    // The target should be a brush of this one's class; it adopts the copy through its own
    // SetHandle.
    virtual bool Clone(Brush& target) { return IntoObject(target, Flat::GdipCloneBrush, brush_, Out); }
    virtual int GetType() { return Get<int>(Flat::GdipGetBrushType, brush_, Out); }

protected:
    void StoreHandle(Handle handle) override
    {
        brush_ = static_cast<Gdiplus::GpBrush*>(handle);
        StoreTypedHandle(handle);
    }

private:
    Gdiplus::GpBrush* brush_ = nullptr;
};

// Every creation makes a tiling gradient (WrapModeTile); SetWrapMode changes it afterwards.
class LinearGradientBrush final : public Brush {
public:
    ~LinearGradientBrush() override { Delete(); }

protected:
    void StoreTypedHandle(Handle handle) override { line_ = static_cast<Gdiplus::GpLineGradient*>(handle); }

public:
    virtual bool Create(const PointF& point1, const PointF& point2, Gdiplus::ARGB colour1, Gdiplus::ARGB colour2)
    { return Creation(line_, Flat::GdipCreateLineBrush, point1, point2, colour1, colour2, Gdiplus::WrapModeTile, Out); }
    virtual bool CreateI(const Point& point1, const Point& point2, Gdiplus::ARGB colour1, Gdiplus::ARGB colour2)
    { return Creation(line_, Flat::GdipCreateLineBrushI, point1, point2, colour1, colour2, Gdiplus::WrapModeTile, Out); }
    virtual bool CreateFromRect(const RectF& rect, Gdiplus::ARGB colour1, Gdiplus::ARGB colour2, Optional<int> mode = {})
    { return Creation(line_, Flat::GdipCreateLineBrushFromRect, rect, colour1, colour2, mode, Gdiplus::WrapModeTile, Out); }
    virtual bool CreateFromRectI(const Rect& rect, Gdiplus::ARGB colour1, Gdiplus::ARGB colour2, Optional<int> mode = {})
    { return Creation(line_, Flat::GdipCreateLineBrushFromRectI, rect, colour1, colour2, mode, Gdiplus::WrapModeTile, Out); }
    virtual bool CreateFromRectWithAngle(const RectF& rect, Gdiplus::ARGB colour1, Gdiplus::ARGB colour2, float angle,
                                         Optional<bool> isAngleScalable = {})
    {
        return Creation(line_, Flat::GdipCreateLineBrushFromRectWithAngle, rect, colour1, colour2, angle,
                        isAngleScalable, Gdiplus::WrapModeTile, Out);
    }
    virtual bool CreateFromRectWithAngleI(const Rect& rect, Gdiplus::ARGB colour1, Gdiplus::ARGB colour2, float angle,
                                          Optional<bool> isAngleScalable = {})
    {
        return Creation(line_, Flat::GdipCreateLineBrushFromRectWithAngleI, rect, colour1, colour2, angle,
                        isAngleScalable, Gdiplus::WrapModeTile, Out);
    }
    // Both colours are written whatever GDI+ answers: 0 when it wrote nothing.
    virtual bool GetLineColors(Gdiplus::ARGB& colour1, Gdiplus::ARGB& colour2);
    virtual bool SetLineColors(Gdiplus::ARGB colour1, Gdiplus::ARGB colour2)
    { return Action(Flat::GdipSetLineColors, line_, colour1, colour2); }
    virtual RectF GetRect() { return Get<RectF>(Flat::GdipGetLineRect, line_, Out); }
    virtual Rect GetRectI() { return Get<Rect>(Flat::GdipGetLineRectI, line_, Out); }
    virtual bool SetGammaCorrection(bool useGammaCorrection)
    { return Action(Flat::GdipSetLineGammaCorrection, line_, useGammaCorrection); }
    virtual BOOL GetGammaCorrection() { return Get(Flat::GdipGetLineGammaCorrection, line_, Out); }
    // GDI+ reads as many positions as factors: the shorter of the two sequences sets the count.
    virtual bool SetBlend(const std::vector<float>& factors, const std::vector<float>& positions)
    { return Action(Flat::GdipSetLineBlend, line_, factors, positions, ShorterLength(factors, positions)); }
    virtual int GetBlend(std::vector<float>& factors, std::vector<float>& positions)
    {
        return CountThenFill(Later(Flat::GdipGetLineBlendCount, line_, Out),
                             Later(Flat::GdipGetLineBlend, line_, factors, positions, Count), factors, positions);
    }
    // As SetBlend: the shorter sequence sets the count.
    virtual bool SetPresetBlend(const std::vector<Gdiplus::ARGB>& colours, const std::vector<float>& positions)
    { return Action(Flat::GdipSetLinePresetBlend, line_, colours, positions, ShorterLength(colours, positions)); }
    virtual int GetPresetBlend(std::vector<Gdiplus::ARGB>& colours, std::vector<float>& positions)
    {
        return CountThenFill(Later(Flat::GdipGetLinePresetBlendCount, line_, Out),
                             Later(Flat::GdipGetLinePresetBlend, line_, colours, positions, Count), colours, positions);
    }
    virtual bool SetSigmaBlend(float focus, float scale) { return Action(Flat::GdipSetLineSigmaBlend, line_, focus, scale); }
    virtual bool SetLinearBlend(float focus, float scale) { return Action(Flat::GdipSetLineLinearBlend, line_, focus, scale); }
    virtual int GetWrapMode() { return Get<int>(Flat::GdipGetLineWrapMode, line_, Out); }
    virtual bool SetWrapMode(int wrapMode) { return Action(Flat::GdipSetLineWrapMode, line_, wrapMode); }
    // GDI+ overwrites the caller's native matrix, which keeps its handle.
    virtual bool GetTransform(Matrix& matrix) { return Action(Flat::GdipGetLineTransform, line_, matrix); }
    virtual bool SetTransform(const Matrix& matrix) { return Action(Flat::GdipSetLineTransform, line_, matrix); }
    virtual bool ResetTransform() { return Action(Flat::GdipResetLineTransform, line_); }
    virtual bool MultiplyTransform(const Matrix& matrix, Optional<int> order = {})
    { return Action(Flat::GdipMultiplyLineTransform, line_, matrix, order); }
    virtual bool TranslateTransform(float dx, float dy, Optional<int> order = {})
    { return Action(Flat::GdipTranslateLineTransform, line_, dx, dy, order); }
    virtual bool ScaleTransform(float sx, float sy, Optional<int> order = {})
    { return Action(Flat::GdipScaleLineTransform, line_, sx, sy, order); }
    virtual bool RotateTransform(float angle, Optional<int> order = {})
    { return Action(Flat::GdipRotateLineTransform, line_, angle, order); }

private:
    Gdiplus::GpLineGradient* line_ = nullptr;
};

class SolidBrush final : public Brush {
public:
    ~SolidBrush() override { Delete(); }

protected:
    void StoreTypedHandle(Handle handle) override { solid_ = static_cast<Gdiplus::GpSolidFill*>(handle); }

public:
    virtual bool Create(Gdiplus::ARGB colour) { return Creation(solid_, Flat::GdipCreateSolidFill, colour, Out); }
    virtual bool SetColor(Gdiplus::ARGB colour) { return Action(Flat::GdipSetSolidFillColor, solid_, colour); }
    virtual Gdiplus::ARGB GetColor() { return Get(Flat::GdipGetSolidFillColor, solid_, Out); }

private:
    Gdiplus::GpSolidFill* solid_ = nullptr;
};

// The image is copied into the brush: the caller may dispose of it once the brush is made.
class TextureBrush final : public Brush {
public:
    ~TextureBrush() override { Delete(); }

protected:
    void StoreTypedHandle(Handle handle) override { texture_ = static_cast<Gdiplus::GpTexture*>(handle); }

public:
    virtual bool Create(const Image& image, Optional<int> wrapMode = {})
    { return Creation(texture_, Flat::GdipCreateTexture, image, wrapMode, Out); }
    // GDI+ takes the wrap mode before the area.
    virtual bool CreateFromRect(const Image& image, float x, float y, float width, float height,
                                Optional<int> wrapMode = {})
    { return Creation(texture_, Flat::GdipCreateTexture2, image, wrapMode, x, y, width, height, Out); }
    virtual bool CreateFromRectI(const Image& image, INT x, INT y, INT width, INT height, Optional<int> wrapMode = {})
    { return Creation(texture_, Flat::GdipCreateTexture2I, image, wrapMode, x, y, width, height, Out); }
    // GDI+ takes the attributes right after the image; none left out.
    virtual bool CreateWithAttributes(const Image& image, float x, float y, float width, float height,
                                      const ImageAttributes* attributes = nullptr)
    { return Creation(texture_, Flat::GdipCreateTextureIA, image, attributes, x, y, width, height, Out); }
    virtual bool CreateWithAttributesI(const Image& image, INT x, INT y, INT width, INT height,
                                       const ImageAttributes* attributes = nullptr)
    { return Creation(texture_, Flat::GdipCreateTextureIAI, image, attributes, x, y, width, height, Out); }
    // GDI+ overwrites the caller's native matrix, which keeps its handle.
    virtual bool GetTransform(Matrix& matrix) { return Action(Flat::GdipGetTextureTransform, texture_, matrix); }
    virtual bool SetTransform(const Matrix& matrix) { return Action(Flat::GdipSetTextureTransform, texture_, matrix); }
    virtual bool ResetTransform() { return Action(Flat::GdipResetTextureTransform, texture_); }
    virtual bool MultiplyTransform(const Matrix& matrix, Optional<int> order = {})
    { return Action(Flat::GdipMultiplyTextureTransform, texture_, matrix, order); }
    virtual bool TranslateTransform(float dx, float dy, Optional<int> order = {})
    { return Action(Flat::GdipTranslateTextureTransform, texture_, dx, dy, order); }
    virtual bool ScaleTransform(float sx, float sy, Optional<int> order = {})
    { return Action(Flat::GdipScaleTextureTransform, texture_, sx, sy, order); }
    virtual bool RotateTransform(float angle, Optional<int> order = {})
    { return Action(Flat::GdipRotateTextureTransform, texture_, angle, order); }
    virtual int GetWrapMode() { return Get<int>(Flat::GdipGetTextureWrapMode, texture_, Out); }
    virtual bool SetWrapMode(int wrapMode) { return Action(Flat::GdipSetTextureWrapMode, texture_, wrapMode); }
    // A copy of the brush's image, which the target (an Image or Bitmap) then owns.
    virtual bool GetImage(Image& target) { return IntoObject(target, Flat::GdipGetTextureImage, texture_, Out); }

private:
    Gdiplus::GpTexture* texture_ = nullptr;
};

} // namespace Drawing
