#pragma once
// A 3x2 affine GDI+ matrix. Elements always in the order m11, m12, m21, m22, dx, dy; an order
// left out is MatrixOrderPrepend (0): the new operation applies before the matrix.

#include "drawing/GdipObject.h"

#include <array>
#include <vector>

namespace Drawing {

class Matrix final : public GdipObject {
public:
    using NativeType = Gdiplus::GpMatrix;

    ~Matrix() override { Delete(); }

    virtual bool Delete() { return Deletion(matrix_, Flat::GdipDeleteMatrix); }
    virtual bool Create() { return Creation(matrix_, Flat::GdipCreateMatrix, Out); }
    virtual bool CreateFromElements(float m11, float m12, float m21, float m22, float dx, float dy)
    { return Creation(matrix_, Flat::GdipCreateMatrix2, m11, m12, m21, m22, dx, dy, Out); }
    // Maps the rectangle onto the parallelogram whose upper-left, upper-right and lower-left
    // corners the destination gives.
    virtual bool CreateFromRect(const RectF& rect, const std::array<PointF, 3>& destination)
    { return Creation(matrix_, Flat::GdipCreateMatrix3, rect, destination, Out); }
    virtual bool CreateFromRectI(const Rect& rect, const std::array<Point, 3>& destination)
    { return Creation(matrix_, Flat::GdipCreateMatrix3I, rect, destination, Out); }
    virtual bool Clone(Matrix& target) { return IntoObject(target, Flat::GdipCloneMatrix, matrix_, Out); }
    virtual bool SetElements(float m11, float m12, float m21, float m22, float dx, float dy)
    { return Action(Flat::GdipSetMatrixElements, matrix_, m11, m12, m21, m22, dx, dy); }
    // Always leaves exactly six elements, zeros when GDI+ refused.
    virtual bool GetElements(std::vector<float>& elements);
    virtual bool Multiply(const Matrix& other, Optional<int> order = {})
    { return Action(Flat::GdipMultiplyMatrix, matrix_, other, order.Or(Gdiplus::MatrixOrderPrepend)); }
    virtual bool Translate(float offsetX, float offsetY, Optional<int> order = {})
    { return Action(Flat::GdipTranslateMatrix, matrix_, offsetX, offsetY, order.Or(Gdiplus::MatrixOrderPrepend)); }
    virtual float OffsetX() { return Element(4); }
    virtual float OffsetY() { return Element(5); }
    virtual bool Rotate(float angle, Optional<int> order = {})
    { return Action(Flat::GdipRotateMatrix, matrix_, angle, order.Or(Gdiplus::MatrixOrderPrepend)); }
    virtual bool Invert() { return Action(Flat::GdipInvertMatrix, matrix_); }
    virtual bool Scale(float scaleX, float scaleY, Optional<int> order = {})
    { return Action(Flat::GdipScaleMatrix, matrix_, scaleX, scaleY, order.Or(Gdiplus::MatrixOrderPrepend)); }
    virtual bool Shear(float shearX, float shearY, Optional<int> order = {})
    { return Action(Flat::GdipShearMatrix, matrix_, shearX, shearY, order.Or(Gdiplus::MatrixOrderPrepend)); }
    virtual bool Reset() { return Action(Flat::GdipSetMatrixElements, matrix_, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f); }
    // The transformed points replace the caller's.
    virtual bool TransformPoints(std::vector<PointF>& points)
    { return Action(Flat::GdipTransformMatrixPoints, matrix_, points, points.size()); }
    virtual bool TransformPointsI(std::vector<Point>& points)
    { return Action(Flat::GdipTransformMatrixPointsI, matrix_, points, points.size()); }
    // As TransformPoints, without the offsets.
    virtual bool TransformVectors(std::vector<PointF>& points)
    { return Action(Flat::GdipVectorTransformMatrixPoints, matrix_, points, points.size()); }
    virtual bool TransformVectorsI(std::vector<Point>& points)
    { return Action(Flat::GdipVectorTransformMatrixPointsI, matrix_, points, points.size()); }
    virtual bool IsInvertible() { return Query(Flat::GdipIsMatrixInvertible, matrix_, Out); }
    virtual bool IsIdentity() { return Query(Flat::GdipIsMatrixIdentity, matrix_, Out); }
    virtual bool Equals(const Matrix& other) { return Query(Flat::GdipIsMatrixEqual, matrix_, other, Out); }

protected:
    void StoreHandle(Handle handle) override { matrix_ = static_cast<Gdiplus::GpMatrix*>(handle); }

private:
    // One element, whatever GDI+ answered: 0 when it wrote nothing.
    float Element(int index);

    Gdiplus::GpMatrix* matrix_ = nullptr;
};

} // namespace Drawing
