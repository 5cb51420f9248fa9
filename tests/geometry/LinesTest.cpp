#include "geometry/Lines.h"

#include "platform/ui/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

TEST(LineEquation, ChoosesTheKindVerticalFirst)
{
    const struct {
        int32_t xA, yA, xB, yB;
        int kind;
        double m, k;
    } cases[] = {
        {0, 0, 0, 5, 2, 0, 0},
        {0, 5, 7, 5, 3, 0, 5},
        {1, 1, 3, 5, 1, 2, -1},
        {4, 4, 4, 4, 0, 0, 0},
    };
    for (const auto& c : cases) {
        double m = 9;
        double k = 9;
        EXPECT_EQ(LineEquation(c.xA, c.yA, c.xB, c.yB, m, k), c.kind);
        EXPECT_EQ(m, c.m);
        EXPECT_EQ(k, c.k);
    }
}

TEST(LineEquation, BuildsParallelsAndPerpendicularsThroughAPoint)
{
    double m;
    double k;
    EXPECT_EQ(ParallelLineEquation(1, 1, 3, 5, 0, 10, m, k), 1);
    EXPECT_EQ(m, 2.0);
    EXPECT_EQ(k, 10.0);
    EXPECT_EQ(ParallelLineEquationD(0, 0, 0, 5, 3, 3, m, k), 2);
    EXPECT_EQ(k, 3.0);
    EXPECT_EQ(ParallelLineEquation(0, 5, 7, 5, 3, 8, m, k), 3);
    EXPECT_EQ(k, 8.0);

    EXPECT_EQ(PerpendicularLineEquation(0, 0, 2, 2, 0, 4, m, k), 1);
    EXPECT_EQ(m, -1.0);
    EXPECT_EQ(k, 4.0);
    EXPECT_EQ(PerpendicularLineEquationD(0, 0, 0, 5, 3, 7, m, k), 3);
    EXPECT_EQ(k, 7.0);
    EXPECT_EQ(PerpendicularLineEquation(0, 5, 7, 5, 3, 8, m, k), 2);
    EXPECT_EQ(k, 3.0);
}

TEST(IntersectLineEquations, CrossesEveryPairOfKinds)
{
    // Lines: y = 2x + 1 (sloped), x = 3 (vertical), y = 5 (horizontal).
    const struct {
        double m1, k1;
        int kind1;
        double m2, k2;
        int kind2;
        int code;
        double x, y;
    } cases[] = {
        {2, 1, 1, -1, 4, 1, 1, 1, 3}, {2, 1, 1, 0, 3, 2, 1, 3, 7}, {2, 1, 1, 0, 5, 3, 1, 2, 5},
        {0, 3, 2, 2, 1, 1, 1, 3, 7},  {0, 3, 2, 0, 4, 2, 3, 0, 0}, {0, 3, 2, 0, 5, 3, 1, 3, 5},
        {0, 5, 3, 2, 1, 1, 1, 2, 5},  {0, 5, 3, 0, 3, 2, 1, 3, 5}, {0, 5, 3, 0, 6, 3, 3, 0, 0},
        {2, 1, 1, 2, 4, 1, 3, 0, 0},  {2, 1, 0, 2, 4, 1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        double x = 9;
        double y = 9;
        EXPECT_EQ(IntersectLineEquationsD(c.m1, c.k1, c.kind1, c.m2, c.k2, c.kind2, x, y), c.code)
            << c.kind1 << c.kind2;
        EXPECT_DOUBLE_EQ(x, c.x) << c.kind1 << c.kind2;
        EXPECT_DOUBLE_EQ(y, c.y) << c.kind1 << c.kind2;
    }
}

TEST(IntersectLineEquations, IntegerVariantTreatsNearSlopesAsParallelAndRounds)
{
    double x;
    double y;
    EXPECT_EQ(IntersectLineEquationsD(1.000001, 0, 1, 1.000005, 1, 1, x, y), 1);
    int32_t ix = 7;
    int32_t iy = 8;
    EXPECT_EQ(IntersectLineEquations(1.000001, 0, 1, 1.000005, 1, 1, ix, iy), 3);
    EXPECT_EQ(ix, 7); // left unchanged
    EXPECT_EQ(iy, 8);
    // y = x crossing x = 2.5 at (2.5, 2.5): rounded up.
    EXPECT_EQ(IntersectLineEquations(1, 0, 1, 0, 2.5, 2, ix, iy), 1);
    EXPECT_EQ(ix, 3);
    EXPECT_EQ(iy, 3);
}

TEST(IntersectLines, TruncatesTheCrossingAndClearsItWhenThereIsNone)
{
    int32_t x = 5;
    int32_t y = 5;
    // y = x and y = -x + 5 cross at (2.5, 2.5).
    EXPECT_EQ(IntersectLines(0, 0, 10, 10, 0, 5, 5, 0, x, y), 1);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 2);
    EXPECT_EQ(IntersectLines(0, 0, 10, 0, 0, 5, 10, 5, x, y), 3);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST(SegmentIntersection, ReportsCrossingApartAndCollinear)
{
    const struct {
        int32_t xA, yA, xB, yB, xC, yC, xD, yD;
        int code;
        int32_t x, y;
    } cases[] = {
        {0, 0, 10, 10, 0, 10, 10, 0, 1, 5, 5},  // an X
        {0, 0, 10, 0, 5, 0, 20, 0, 2, 0, 0},    // collinear, overlapping
        {0, 0, 10, 0, 10, 0, 10, 10, 1, 10, 0}, // a shared end
        {0, 0, 10, 0, 11, -5, 11, 5, 0, 0, 0},  // boxes apart
        {0, 0, 10, 10, 10, 0, 6, 4, 0, 0, 0},   // boxes meet, segments do not
        {0, 0, 10, 0, 20, 0, 30, 0, 0, 0, 0},   // collinear, apart
        {0, 0, 3, 10, 0, 5, 10, 5, 1, 1, 5},    // crossing at x = 1.5, truncated
        {0, 0, -3, -10, 0, -5, -10, -5, 1, -1, -5},
    };
    for (const auto& c : cases) {
        int32_t x = 99;
        int32_t y = 99;
        EXPECT_EQ(SegmentIntersection(c.xA, c.yA, c.xB, c.yB, c.xC, c.yC, c.xD, c.yD, x, y), c.code)
            << c.xC << "," << c.yC;
        EXPECT_EQ(x, c.x) << c.xC << "," << c.yC;
        EXPECT_EQ(y, c.y) << c.xC << "," << c.yC;
    }
}

TEST(PerpendicularBisector, RunsThroughTheMiddleAcrossTheSegment)
{
    double xP;
    double yP;
    double xQ;
    double yQ;
    PerpendicularBisectorD(0, 0, 10, 0, xP, yP, xQ, yQ);
    EXPECT_DOUBLE_EQ(xP, 5);
    EXPECT_DOUBLE_EQ(yP, -5);
    EXPECT_DOUBLE_EQ(xQ, 5);
    EXPECT_DOUBLE_EQ(yQ, 5);
}

TEST(PointToLine, MeasuresDistancesToLinesAndSegments)
{
    EXPECT_NEAR(DistancePointToLineD(5, 5, 0, 0, 10, 0), 5.0, 1e-12);
    EXPECT_NEAR(DistancePointToLineD(0, 10, 0, 0, 10, 10), std::sqrt(50.0), 1e-9);
    EXPECT_EQ(DistancePointToLineD(20, 0, 0, 0, 10, 0), 0.0);
    EXPECT_NEAR(DistancePointToLineD(30, 7, 0, 0, 0, 10), 30.0, 1e-12);

    EXPECT_NEAR(DistancePointToSegmentD(5, 5, 0, 0, 10, 0), 5.0, 1e-12);                    // foot inside
    EXPECT_NEAR(DistancePointToSegmentD(20, 5, 0, 0, 10, 0), std::hypot(10.0, 5.0), 1e-12); // beyond B
    EXPECT_EQ(DistancePointToSegmentD(5, 0, 0, 0, 10, 0), 0.0);                             // on the segment
    EXPECT_NEAR(DistancePointToSegmentD(-30, 0, 0, 0, 1000, 0), 30.0, 1e-12); // on the line, outside

    EXPECT_EQ(SegmentDistance(0, 0, 10, 10, 0, 10, 10, 0), 0.0);
    // Nearest: B to the segment CD, whose foot lies a hair beyond D (within the 10-unit slack).
    EXPECT_NEAR(SegmentDistance(0, 0, 10, 0, 0, 4, 10, 3), 3.0 / std::sqrt(1.01), 1e-9);
}

TEST(IsPointOnSegment, AllowsTenUnitsOfExtraLength)
{
    EXPECT_TRUE(IsPointOnSegmentD(500, 3, 0, 0, 1000, 0));
    EXPECT_FALSE(IsPointOnSegmentD(500, 100, 0, 0, 1000, 0));
    EXPECT_FALSE(IsPointOnSegmentD(1011, 0, 0, 0, 1000, 0));
}

// The answer is the three lengths' one wherever the point lies: near the ends, at the edge of
// the 10 units, far off the line, on short and long segments, near and past a billion units.
TEST(IsPointOnSegment, AnswersAsTheLengthsDo)
{
    const auto measured = [](double xP, double yP, double xA, double yA, double xB, double yB) {
        return std::fabs(std::hypot(xP - xA, yP - yA) + std::hypot(xP - xB, yP - yB) -
                         std::hypot(xA - xB, yA - yB)) < 10.0;
    };
    struct Segment {
        double xA, yA, xB, yB;
    };
    const Segment segments[] = {{0, 0, 1000, 0},       {0, 0, 0.5, 0.5},    {3, -7, 3, 40000},
                                {-250.5, 13.25, 99.75, -1700.125}, {1e9 - 5000, 1e9, 1e9, 1e9 - 300},
                                {2e9, -2e9, 2e9 + 800, -2e9 + 60}, {7, 7, 7, 7}};
    uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / double(1u << 24);
    };
    int onSegment = 0, offSegment = 0;
    for (const Segment& s : segments) {
        const double ux = s.xB - s.xA, uy = s.yB - s.yA;
        const double length = std::hypot(ux, uy);
        for (int k = 0; k < 4000; ++k) {
            // A place along the line (past either end by up to 12 units) and off it (up to 80).
            const double t = -12.0 / std::max(length, 1.0) + next() * (1.0 + 24.0 / std::max(length, 1.0));
            const double off = (next() - 0.5) * (k % 4 == 0 ? 160.0 : 12.0);
            const double nx = length > 0 ? -uy / length : 0.0, ny = length > 0 ? ux / length : 1.0;
            const double xP = s.xA + t * ux + off * nx, yP = s.yA + t * uy + off * ny;
            const bool expected = measured(xP, yP, s.xA, s.yA, s.xB, s.yB);
            (expected ? onSegment : offSegment)++;
            EXPECT_EQ(IsPointOnSegmentD(xP, yP, s.xA, s.yA, s.xB, s.yB), expected)
                << xP << "," << yP << " on " << s.xA << "," << s.yA << " - " << s.xB << "," << s.yB;
        }
    }
    // Both answers were asked many times.
    EXPECT_GT(onSegment, 5000);
    EXPECT_GT(offSegment, 5000);
}

TEST(ExtendSegment, MovesTheEndAlongTheRayAndRefusesToPassTheStart)
{
    int32_t x = 3;
    int32_t y = 4;
    EXPECT_TRUE(ExtendSegment(0, 0, x, y, 5.0));
    EXPECT_EQ(x, 6);
    EXPECT_EQ(y, 8);
    EXPECT_TRUE(ExtendSegment(0, 0, x, y, -10.0)); // exactly back onto A
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_FALSE(ExtendSegment(0, 0, x, y, 1.0)); // P on A has no direction
    x = 3;
    y = 4;
    EXPECT_FALSE(ExtendSegment(0, 0, x, y, -5.5));
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);

    double dx = 3;
    double dy = 4;
    EXPECT_TRUE(ExtendSegmentD(0, 0, dx, dy, 0.5)); // 3.3, 4.4 rounded
    EXPECT_EQ(dx, 3.0);
    EXPECT_EQ(dy, 4.0);
}

TEST(SetSegmentLength, PutsTheEndAtTheGivenDistance)
{
    int32_t x = 30;
    int32_t y = 40;
    SetSegmentLength(0, 0, x, y, 7.0); // 4.2, 5.6 rounded
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 6);
    x = 0;
    y = 0;
    SetSegmentLength(0, 0, x, y, 7.0);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    double dx = 30;
    double dy = 40;
    SetSegmentLengthD(0, 0, dx, dy, 7.0);
    EXPECT_DOUBLE_EQ(dx, 4.2);
    EXPECT_DOUBLE_EQ(dy, 5.6);
}

TEST(BisectorLineEquation, HalvesTheAngleAtTheCorner)
{
    double m;
    double k;
    // Corner at the origin between +x and +y: the bisector is y = x.
    EXPECT_EQ(BisectorLineEquation(1000, 0, 0, 0, 0, 1000, m, k), 1);
    EXPECT_NEAR(m, 1.0, 1e-5);
    EXPECT_NEAR(k, 0.0, 1.0);
    EXPECT_EQ(BisectorLineEquationD(1000, 10, 0, 10, 0, 1000, m, k), 1);
    EXPECT_NEAR(m, 1.0, 1e-5);
    EXPECT_NEAR(k, 10.0, 1.0);
    // A straight corner: the bisector is perpendicular to the line.
    EXPECT_EQ(BisectorLineEquationD(-1000, 0, 0, 0, 1000, 0, m, k), 2);
    EXPECT_EQ(k, 0.0);
}

TEST(ConstructArcControlPoint, ReflectsTheControlPointThroughTheCorner)
{
    int32_t xX = 0;
    int32_t yX = 0;
    int32_t xY = 0;
    int32_t yY = 0;
    ASSERT_TRUE(ConstructArcControlPoint(0, 0, 1000, 0, 1000, 1000, xX, yX, xY, yY, 0.3, 400));
    EXPECT_EQ(xX + xY, 2000); // Y = 2B - X
    EXPECT_EQ(yX + yY, 0);
    // X lies on the bisector of the corner at B (the line x + y = 1000).
    EXPECT_NEAR(xX + yX, 1000, 2);

    // A equal to B: X is h from A towards C turned by g, Y its reflection through A.
    ASSERT_TRUE(ConstructArcControlPoint(0, 0, 0, 0, 1000, 0, xX, yX, xY, yY, 0.0, 400));
    EXPECT_EQ(xX, 400);
    EXPECT_EQ(yX, 0);
    EXPECT_EQ(xY, -400);
    EXPECT_EQ(yY, 0);

    double dxX;
    double dyX;
    double dxY;
    double dyY;
    ASSERT_TRUE(ConstructArcControlPointD(0, 0, 1000, 0, 1000, 1000, dxX, dyX, dxY, dyY, 0.3, 400));
    EXPECT_NEAR(dxX + dyX, 1000, 2);
    EXPECT_DOUBLE_EQ(dxX + dxY, 2000);
}

TEST(ConstructArcControlPoint, RefusesAllPointsEqualAndReportsParallelLines)
{
    plat::ui::ScriptedResponder responder;
    int32_t xX = 7;
    int32_t yX = 7;
    int32_t xY = 7;
    int32_t yY = 7;
    EXPECT_FALSE(ConstructArcControlPoint(5, 5, 5, 5, 5, 5, xX, yX, xY, yY, 0.3, 400));
    EXPECT_TRUE(responder.Texts().empty());
    // With g = 0 the line Q1Q2 runs along AB; on a straight corner the bisector is
    // perpendicular to it and they cross, so take a reversal: the bisector then lies along AB.
    EXPECT_FALSE(ConstructArcControlPoint(0, 0, 1000, 0, 0, 0, xX, yX, xY, yY, 0.0, 400));
    EXPECT_EQ(responder.Texts(), std::vector<std::string>{"Erreur"});
    EXPECT_EQ(xX, 7);
    EXPECT_EQ(yY, 7);
}

TEST(PerpendicularPoint, PicksTheRequestedSide)
{
    const struct {
        int32_t xA, yA, xB, yB;
        int flag;
        int32_t x, y;
    } cases[] = {
        {0, 0, 1000, 0, 1, 1000, 1000},
        {0, 0, 1000, 0, 0, 1000, -1000},
        {0, 0, 0, 1000, 1, -1000, 1000},
        {0, 0, 0, 1000, 0, 1000, 1000},
        // The far side is taken 1000 units beyond B, not as far as the near point.
        {0, 0, 1000, 1000, 1, 293, 1707},
        {0, 0, 1000, 1000, 0, 2000, 0},
    };
    for (const auto& c : cases) {
        int32_t x = 0;
        int32_t y = 0;
        EXPECT_TRUE(PerpendicularPoint(c.xA, c.yA, c.xB, c.yB, c.flag, x, y));
        EXPECT_EQ(x, c.x) << c.xB << "," << c.yB << " flag " << c.flag;
        EXPECT_EQ(y, c.y) << c.xB << "," << c.yB << " flag " << c.flag;
    }
    int32_t x = 0;
    int32_t y = 0;
    EXPECT_FALSE(PerpendicularPoint(5, 5, 5, 5, 1, x, y));
}

} // namespace
