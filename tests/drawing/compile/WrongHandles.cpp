// Rows written as the drawing objects write theirs, compiled (never linked) by the test suite:
// as they stand they must compile; with one of the PLANT_ defines, a row hands a handle to a
// parameter of another kind, which must not.
#include "drawing/Graphics.h"
#include "drawing/GraphicsPath.h"

namespace Drawing {

class Rows final : public GdipObject {
public:
    using NativeType = Gdiplus::GpGraphics;

#if defined(PLANT_FillPathWithBrushAndPathSwapped)
    bool FillPath(const Brush& brush, const GraphicsPath& path)
    { return Action(Flat::GdipFillPath, graphics_, path, brush); }
#else
    bool FillPath(const Brush& brush, const GraphicsPath& path)
    { return Action(Flat::GdipFillPath, graphics_, brush, path); }
#endif

#if defined(PLANT_PathBoundsWithMatrixAndPenSwapped)
    RectF GetBounds(const Matrix* matrix, const Pen* pen)
    { return Get<RectF>(Flat::GdipGetPathWorldBounds, path_, Out, pen, matrix); }
#else
    RectF GetBounds(const Matrix* matrix, const Pen* pen)
    { return Get<RectF>(Flat::GdipGetPathWorldBounds, path_, Out, matrix, pen); }
#endif

#if defined(PLANT_TypedCopyOfAnotherKind)
    bool ResetPath() { return Action(Flat::GdipResetPath, graphics_); }
#else
    bool ResetPath() { return Action(Flat::GdipResetPath, path_); }
#endif

protected:
    void StoreHandle(Handle handle) override { graphics_ = static_cast<Gdiplus::GpGraphics*>(handle); }

private:
    Gdiplus::GpGraphics* graphics_ = nullptr;
    Gdiplus::GpPath* path_ = nullptr;
};

} // namespace Drawing
