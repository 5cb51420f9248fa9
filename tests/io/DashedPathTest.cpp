// Strokes cut into their dashes: where the pieces start and end along lines and curves, odd
// patterns, offsets, and segments that are kept whole.

#include "io/eps/DashedPath.h"

#include "elements/EPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct Piece {
    IPoint from, to;
    double length = 0.0; // along the piece
};

// The pieces of a cut path (move-started runs), each with its end points and its length,
// curves measured on fine steps.
std::vector<Piece> Pieces(const EPath& path)
{
    std::vector<Piece> pieces;
    std::size_t k = 0;
    IPoint current{};
    for (int32_t kind : path.m_kinds) {
        if (kind == PathMoveTo) {
            current = path.m_points[k++];
            pieces.push_back({current, current, 0.0});
        } else if (kind == PathLineTo) {
            const IPoint end = path.m_points[k++];
            pieces.back().length += std::hypot(double(end.x) - current.x, double(end.y) - current.y);
            current = pieces.back().to = end;
        } else if (kind == PathBezier) {
            const IPoint c[4] = {current, path.m_points[k], path.m_points[k + 1], path.m_points[k + 2]};
            double x0 = c[0].x, y0 = c[0].y;
            for (int s = 1; s <= 200; ++s) {
                const double t = s / 200.0, u = 1 - t;
                const double x = u * u * u * c[0].x + 3 * u * u * t * c[1].x + 3 * u * t * t * c[2].x + t * t * t * c[3].x;
                const double y = u * u * u * c[0].y + 3 * u * u * t * c[1].y + 3 * u * t * t * c[2].y + t * t * t * c[3].y;
                pieces.back().length += std::hypot(x - x0, y - y0);
                x0 = x, y0 = y;
            }
            current = pieces.back().to = c[3];
            k += 3;
        } else {
            k += kind == PathArc ? 3 : 2;
        }
    }
    return pieces;
}

void SetLine(EPath& path, int32_t length)
{
    path.m_kinds = {PathMoveTo, PathLineTo};
    path.m_points = {{0, 0}, {length, 0}};
}

TEST(DashedPath, LinesCutWhereThePatternSays)
{
    struct Case {
        const char* name;
        std::vector<double> pattern;
        double offset;
        int32_t length;
        std::vector<std::pair<int32_t, int32_t>> pieces; // x from, x to
    };
    const Case cases[] = {
        {"even", {1000, 500}, 0, 4000, {{0, 1000}, {1500, 2500}, {3000, 4000}}},
        {"offset into the first dash", {1000, 1000}, 500, 4000, {{0, 500}, {1500, 2500}, {3500, 4000}}},
        {"offset into the gap", {1000, 1000}, 1500, 3000, {{500, 1500}, {2500, 3000}}},
        // An odd count: drawn and skipped by turns on each repeat.
        {"odd", {300}, 0, 1800, {{0, 300}, {600, 900}, {1200, 1500}}},
        {"three lengths", {400, 100, 200}, 0, 1400, {{0, 400}, {500, 700}, {1100, 1200}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EPath path;
        SetLine(path, c.length);
        CutIntoDashes(path, c.pattern, c.offset);
        const std::vector<Piece> pieces = Pieces(path);
        ASSERT_EQ(pieces.size(), c.pieces.size());
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_EQ(pieces[i].from.x, c.pieces[i].first);
            EXPECT_EQ(pieces[i].to.x, c.pieces[i].second);
        }
    }
}

// A quarter circle as one cubic: each dash lies on the curve and has the pattern's length.
TEST(DashedPath, CurvesAreCutAlongTheirLength)
{
    constexpr double r = 100000, k = 0.5522847498 * r;
    EPath path;
    path.m_kinds = {PathMoveTo, PathBezier};
    path.m_points = {{int32_t(r), 0}, {int32_t(r), int32_t(k)}, {int32_t(k), int32_t(r)}, {0, int32_t(r)}};
    CutIntoDashes(path, {10000, 5000}, 0);
    const std::vector<Piece> pieces = Pieces(path);
    // 157,080 units of curve in periods of 15,000: 10 whole dashes and a last one of 7,080.
    ASSERT_EQ(pieces.size(), 11u);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_NEAR(pieces[i].length, i + 1 < pieces.size() ? 10000.0 : 7080.0, 40.0) << i;
        for (const IPoint p : {pieces[i].from, pieces[i].to})
            EXPECT_NEAR(std::hypot(double(p.x), double(p.y)), r, 30.0) << i;
    }
}

// Nothing to cut by: no pattern, a pattern of no length, a bad value.
TEST(DashedPath, PatternsThatCutNothingLeaveThePath)
{
    for (const std::vector<double>& pattern :
         {std::vector<double>{}, std::vector<double>{0, 0}, std::vector<double>{-1, 5}, std::vector<double>{NAN}}) {
        EPath path;
        SetLine(path, 5000);
        CutIntoDashes(path, pattern, 0);
        EXPECT_EQ(path.m_kinds, (std::vector<int32_t>{PathMoveTo, PathLineTo}));
        EXPECT_EQ(path.m_points.back(), (IPoint{5000, 0}));
    }
}

} // namespace
