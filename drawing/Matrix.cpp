/*
 * Reads matrix elements back through zeroed storage, so nothing stale shows when GDI+ writes
 * nothing.
 */
#include "drawing/Matrix.h"

namespace Drawing {

bool Matrix::GetElements(std::vector<float>& elements)
{
    elements.assign(6, 0.0f);
    return Action(Flat::GdipGetMatrixElements, matrix_, elements);
}

float Matrix::Element(int index)
{
    float elements[6] = {};
    Action(Flat::GdipGetMatrixElements, matrix_, elements);
    // The index must be 0 to 5.
    return elements[index];
}

} // namespace Drawing
