#pragma once
// How the window's outline and the message box's outline slice the frame piece: its corners
// drawn whole, each edge one row or column of the piece repeated along it.

#include "drawing/Types.h"
#include "resources/SkinImageLayout.h"

namespace Skin::FramePiece {

namespace Layout = Resources::Layout;

// Each corner is clipped this wide and high; the right ones start RightCornerWidth from the
// right.
constexpr float CornerWidth = Layout::FrameCornerWidth;
constexpr float CornerHeight = Layout::FrameCornerHeight;
constexpr float RightCornerWidth = Layout::FrameRightCornerWidth;
// The left edge is the piece's first columns; top and bottom are as high as the corners.
constexpr float LeftEdgeWidth = 2;

// The strips each edge repeats: the top and bottom edges one column of the piece, as high as a
// corner; the left edge one row of its first columns; the right edge one row `width` wide from
// `column`.
constexpr Drawing::Rect TopEdgeStrip() { return {Layout::FrameEdgeColumn, 0, 1, Layout::FrameCornerHeight}; }
constexpr Drawing::Rect BottomEdgeStrip()
{
    return {Layout::FrameEdgeColumn, Layout::FramePieceHeight - Layout::FrameCornerHeight, 1, Layout::FrameCornerHeight};
}
constexpr Drawing::Rect LeftEdgeStrip() { return {0, Layout::FrameEdgeRow, static_cast<int>(LeftEdgeWidth), 1}; }
constexpr Drawing::Rect RightEdgeStrip(float column, float width)
{
    return {static_cast<int>(column), Layout::FrameEdgeRow, static_cast<int>(width), 1};
}

// How long the top and bottom edges are along a side `length` long: from the left corner up to
// and under the right corner's first column.
constexpr float EdgeLength(float length) { return length - CornerWidth - (RightCornerWidth - 1); }

} // namespace Skin::FramePiece
