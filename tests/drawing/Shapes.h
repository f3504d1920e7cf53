#pragma once
// The ideal shapes that drawing rows trace or fill, as polylines, and where a pixel lies from
// them: a test checks every pixel clearly on or off a shape and leaves alone the ones near its
// edge, where rasterisers round differently.

#include "drawing/Types.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace DrawingTest {

using Trace = std::vector<Drawing::PointF>;

inline Trace LineOf(float x1, float y1, float x2, float y2) { return {{x1, y1}, {x2, y2}}; }

inline Trace RectangleOf(float x, float y, float width, float height)
{ return {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}, {x, y}}; }

// The part of the ellipse in the rectangle from startAngle, sweeping clockwise (degrees).
inline Trace ArcOf(float x, float y, float width, float height, float startAngle, float sweepAngle)
{
    const int steps = 96;
    Trace arc;
    for (int i = 0; i <= steps; ++i) {
        const double angle = (startAngle + sweepAngle * i / steps) * 3.14159265358979 / 180.0;
        arc.push_back({static_cast<float>(x + width / 2 * (1 + std::cos(angle))),
                       static_cast<float>(y + height / 2 * (1 + std::sin(angle)))});
    }
    return arc;
}

inline Trace EllipseOf(float x, float y, float width, float height) { return ArcOf(x, y, width, height, 0, 360); }

// The arc closed through the ellipse's centre.
inline Trace PieOf(float x, float y, float width, float height, float startAngle, float sweepAngle)
{
    Trace pie = ArcOf(x, y, width, height, startAngle, sweepAngle);
    const Drawing::PointF first = pie.front();
    pie.push_back({x + width / 2, y + height / 2});
    pie.push_back(first);
    return pie;
}

inline Trace BezierOf(const Drawing::PointF& p0, const Drawing::PointF& p1, const Drawing::PointF& p2,
                         const Drawing::PointF& p3)
{
    const int steps = 96;
    Trace curve;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps, u = 1 - t;
        const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        curve.push_back({a * p0.X + b * p1.X + c * p2.X + d * p3.X, a * p0.Y + b * p1.Y + c * p2.Y + d * p3.Y});
    }
    return curve;
}

inline float DistanceTo(const std::vector<Trace>& shape, float x, float y)
{
    float nearest = 1e9f;
    for (const Trace& line : shape)
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
            const float dx = line[i + 1].X - line[i].X, dy = line[i + 1].Y - line[i].Y;
            const float length = dx * dx + dy * dy;
            const float t = length > 0 ? std::clamp(((x - line[i].X) * dx + (y - line[i].Y) * dy) / length, 0.0f, 1.0f)
                                       : 0.0f;
            nearest = std::min(nearest, std::hypot(x - line[i].X - t * dx, y - line[i].Y - t * dy));
        }
    return nearest;
}

// Inside the closed polylines by the even-odd rule.
inline bool Inside(const std::vector<Trace>& shape, float x, float y)
{
    bool inside = false;
    for (const Trace& line : shape)
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
            const Drawing::PointF& a = line[i];
            const Drawing::PointF& b = line[i + 1];
            if ((a.Y > y) != (b.Y > y) && x < a.X + (y - a.Y) * (b.X - a.X) / (b.Y - a.Y)) inside = !inside;
        }
    return inside;
}

} // namespace DrawingTest
