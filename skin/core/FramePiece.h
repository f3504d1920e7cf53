#pragma once
// How the window's outline and the message box's outline slice the frame piece: its corners
// drawn whole, its edges stretched from a strip far thinner than a pixel, so that nearest-
// neighbour interpolation repeats one row or column of the piece.

#include "resources/SkinImageLayout.h"

namespace Skin::FramePiece {

namespace Layout = Resources::Layout;

// Each corner is clipped this wide and high; the right ones start RightCornerWidth from the
// right.
constexpr float CornerWidth = Layout::FrameCornerWidth;
constexpr float CornerHeight = Layout::FrameCornerHeight;
constexpr float RightCornerWidth = Layout::FrameRightCornerWidth;
constexpr float EdgeColumn = Layout::FrameEdgeColumn;
constexpr float EdgeRow = Layout::FrameEdgeRow;
// The left edge is the piece's first columns; top and bottom are as high as the corners.
constexpr float LeftEdgeWidth = 2;
constexpr float ColumnSliver = 0.01f;
constexpr float RowSliver = 0.1f;

// How long the top and bottom edges are along a side `length` long: from the left corner up to
// and under the right corner's first column.
constexpr float EdgeLength(float length) { return length - CornerWidth - (RightCornerWidth - 1); }

} // namespace Skin::FramePiece
