#pragma once
// Small closed and open paths for the path-operation tests, and the measures they check.

#include "support/PathBuilders.h"

#include "document/SDoc.h"
#include "elements/EPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace pathopstest {

// An open or closed polyline through the points, recalculated without its close points.
inline std::unique_ptr<EPath> Polyline(const PointList& points, int32_t closed)
{
    return Recalculated(MakePolyline(points, closed != 0), 1);
}

// A closed square; clockwise (y up) when asked, counter-clockwise otherwise.
inline std::unique_ptr<EPath> Square(int32_t left, int32_t bottom, int32_t right, int32_t top,
                                     int32_t clockwise = 0)
{
    if (clockwise != 0)
        return Polyline({{left, bottom}, {left, top}, {right, top}, {right, bottom}, {left, bottom}}, 1);
    return Polyline({{left, bottom}, {right, bottom}, {right, top}, {left, top}, {left, bottom}}, 1);
}

// A closed circle of `count` points (truncated toward the centre); clockwise when asked.
inline std::unique_ptr<EPath> Circle(int32_t cx, int32_t cy, int32_t r, bool clockwise, int count = 64)
{
    constexpr double TwoPi = 6.283185307179586;
    PointList points;
    for (int i = 0; i <= count; ++i) {
        const double t = TwoPi * (i % count) / count * (clockwise ? -1.0 : 1.0);
        points.push_back(
            {cx + static_cast<int32_t>(r * std::cos(t)), cy + static_cast<int32_t>(r * std::sin(t))});
    }
    return Polyline(points, 1);
}

// The paths of the page that are not deleted, bottom first.
inline std::vector<EPath*> LivePaths(SDoc& doc)
{
    std::vector<EPath*> paths;
    for (auto& element : doc.elements)
        if (!element->m_deleted && element->IsPath())
            paths.push_back(static_cast<EPath*>(element.get()));
    return paths;
}

inline IRect Bounds(EPath& path)
{
    return path.GetBoundRect(false);
}

inline void ExpectBoundsNear(const IRect& actual, const IRect& expected, int32_t tolerance = 2)
{
    EXPECT_NEAR(actual.left, expected.left, tolerance);
    EXPECT_NEAR(actual.top, expected.top, tolerance);
    EXPECT_NEAR(actual.right, expected.right, tolerance);
    EXPECT_NEAR(actual.bottom, expected.bottom, tolerance);
}

// Signed area (document units squared, positive counter-clockwise) of every sub-path of a
// polyline, summed.
inline double SignedArea(const EPath& path)
{
    double sum = 0.0;
    std::size_t start = 0;
    for (std::size_t k = 0; k < path.m_kinds.size() && k < path.m_points.size(); ++k) {
        if (path.m_kinds[k] == PathMoveTo)
            start = k;
        const bool last = k + 1 >= path.m_kinds.size() || path.m_kinds[k + 1] == PathMoveTo;
        const IPoint a = path.m_points[k];
        const IPoint b = last ? path.m_points[start] : path.m_points[k + 1];
        sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return sum / 2.0;
}

inline double Area(const EPath& path)
{
    return std::abs(SignedArea(path));
}

// The source and shadow lists of a drop shadow test: a shape given by its outer square and
// optional hole, thrown by (dx, dy).
struct Shadowed {
    SDoc::ShadowList solids, holes, shadowSolids, shadowHoles;
    Shadowed(IRect outer, const IRect* hole, int32_t dx, int32_t dy)
    {
        solids.push_back(Square(outer.left, outer.top, outer.right, outer.bottom, 1));
        shadowSolids.push_back(
            Square(outer.left + dx, outer.top + dy, outer.right + dx, outer.bottom + dy, 1));
        if (hole) {
            holes.push_back(Square(hole->left, hole->top, hole->right, hole->bottom));
            shadowHoles.push_back(
                Square(hole->left + dx, hole->top + dy, hole->right + dx, hole->bottom + dy));
        }
    }
};

} // namespace pathopstest
