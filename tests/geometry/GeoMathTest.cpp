/*
 * Pins the results of the scalar geometry functions: rounding, distances, turn directions, angles,
 * vector products and guarded library calls. Most tests run a table of inputs through one function
 * or a family of related ones. Many rows are there for the edges, such as ties, collinear points,
 * null vectors and overflow, where a different formula could agree on ordinary input and still
 * change the answer.
 */
#include "geometry/GeoMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Halves go towards positive infinity, as floor(x + 0.5) does: -2.5 becomes -2 and -0.5 becomes 0.
// Values beyond the int32_t range saturate.
TEST(RoundToInt, RoundsHalvesUpOnBothSidesOfZero)
{
    const struct {
        double value;
        int32_t expected;
    } cases[] = {
        {2.5, 3}, {-2.5, -2}, {-2.6, -3}, {0.49, 0}, {-0.5, 0}, {1e12, std::numeric_limits<int32_t>::max()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundToInt(c.value), c.expected) << c.value;
}

// Rounding up starts slightly below the half: 1.23495 to two decimals leaves the digits 49 after
// 1.23 and gives 1.24, while 2.344 leaves 40 and stays at 2.34. With 400 decimals the power of ten
// no longer fits a double, and the value comes back unchanged.
TEST(RoundToDecimals, RoundsTheMagnitudeWhenTheNextTwoDigitsReach49)
{
    const struct {
        double value;
        int decimals;
        double expected;
    } cases[] = {
        {2.346, 2, 2.35}, {2.344, 2, 2.34}, {1.23495, 2, 1.24}, {-2.346, 2, -2.35},
        {7.6, 0, 8.0},    {-7.5, -1, -7.0}, {1.5, 400, 1.5},
    };
    for (const auto& c : cases) {
        double x = c.value;
        RoundToDecimals(x, c.decimals);
        EXPECT_NEAR(x, c.expected, 1e-12) << c.value << " to " << c.decimals;
    }
}

// A positive tie goes down: with step 10, 15 gives 10 and 16 gives 20. Negatives just lose their
// remainder, so -9 gives 0 although -10 is nearer.
TEST(SnapToGrid, MovesPositivesToTheNearestMultipleAndNegativesTowardZero)
{
    const struct {
        int32_t value;
        int32_t expected;
    } cases[] = {{15, 10}, {16, 20}, {-9, 0}, {-13, -10}, {20, 20}, {0, 0}};
    for (const auto& c : cases) {
        int32_t x = 0;
        int32_t y = 0;
        SnapToGrid(c.value, c.value, 10, x, y);
        EXPECT_EQ(x, c.expected) << c.value;
        EXPECT_EQ(y, c.expected) << c.value;
    }
}

TEST(SnapToGrid, LeavesThePointAloneWithoutAPositiveStep)
{
    int32_t x = 0;
    int32_t y = 0;
    // With a step of 0 the coordinates are still written to the outputs, only unsnapped.
    SnapToGrid(17, -3, 0, x, y);
    EXPECT_EQ(x, 17);
    EXPECT_EQ(y, -3);
}

TEST(Distances, MeasureEuclideanAndSquareNearness)
{
    EXPECT_DOUBLE_EQ(PointDistance(0, 0, 3, 4), 5.0);
    // The difference is 2^32 - 1, which does not fit int32_t, so the coordinates must be widened
    // before they are subtracted.
    EXPECT_DOUBLE_EQ(PointDistance(-2147483647 - 1, 0, 2147483647, 0), 4294967295.0);
    EXPECT_DOUBLE_EQ(PointDistanceD(1.5, 0, 1.5, -2), 2.0);
    EXPECT_DOUBLE_EQ(Distance3(0, 0, 0, 2, 3, 6), 7.0);
    // The limit is inclusive on each axis; this corner is about 4.24 away in a straight line.
    EXPECT_TRUE(PointsNear(0, 0, 3, -3, 3)); // a square test: the corner is near
    EXPECT_FALSE(PointsNear(0, 0, 4, 0, 3));
    EXPECT_TRUE(PointsNearD(0.0, 0.0, 0.5, 0.5, 0.5));
    EXPECT_FALSE(PointsNearD(0.0, 0.0, 0.5, 0.51, 0.5));
    EXPECT_EQ(LargerD(1.0, 2.0), 2.0);
    EXPECT_EQ(LargerD(3.0, 2.0), 3.0);
}

// Three points A, B and C; the tests look at the change of direction at B.
struct Turn {
    int32_t xA, yA, xB, yB, xC, yC;
};

// The result is never 0. Collinear points give -1 when the path runs towards positive x, or
// straight towards positive y, and 1 the other way; three equal points give 1.
// IsCounterClockwiseTurn follows the same tie rule, so it can be true without a real turn.
TEST(TurnSign, GivesTheSideOfTheTurnAndBreaksCollinearTies)
{
    const struct {
        Turn t;
        int expected;
    } cases[] = {
        {{0, 0, 10, 0, 20, 5}, 1},   {{0, 0, 10, 0, 20, -5}, -1}, {{0, 0, 10, 0, 20, 0}, -1},
        {{0, 0, -10, 0, -20, 0}, 1}, {{0, 0, 0, 5, 0, 10}, -1},   {{0, 5, 0, 0, 0, -5}, 1},
        {{0, 0, 0, 0, 0, 0}, 1},
    };
    for (const auto& c : cases) {
        const Turn& t = c.t;
        EXPECT_EQ(TurnSign(t.xA, t.yA, t.xB, t.yB, t.xC, t.yC), c.expected) << t.xC << "," << t.yC;
        EXPECT_EQ(TurnSignD(t.xA, t.yA, t.xB, t.yB, t.xC, t.yC), c.expected);
        EXPECT_EQ(IsCounterClockwiseTurn(t.xA, t.yA, t.xB, t.yB, t.xC, t.yC), c.expected > 0);
    }
}

// Collinear points, a reversal included, give false here, although TurnSign returns -1 for some of
// them. The two are therefore not interchangeable on straight runs.
TEST(IsClockwiseTurn, IsTrueOnlyForARealClockwiseTurn)
{
    const struct {
        Turn t;
        bool expected;
    } cases[] = {
        {{0, 0, 10, 0, 20, -5}, true}, {{0, 0, 10, 0, 20, 5}, false},  {{0, 0, 10, 0, 20, 0}, false},
        {{0, 0, 10, 0, 0, 0}, false},  {{10, 0, 0, 0, -5, 5}, true},   {{10, 0, 0, 0, -5, -5}, false},
        {{0, 0, 0, 10, 5, 20}, true},  {{0, 10, 0, 0, 5, -10}, false}, {{0, 10, 0, 0, -5, -10}, true},
    };
    for (const auto& c : cases) {
        const Turn& t = c.t;
        EXPECT_EQ(IsClockwiseTurn(t.xA, t.yA, t.xB, t.yB, t.xC, t.yC), c.expected)
            << t.xA << "," << t.yA << " " << t.xB << "," << t.yB << " " << t.xC << "," << t.yC;
    }
}

TEST(VectorAngle, IsNormalisedToAFullTurnAndZeroForANullVector)
{
    // The range starts at 0, so straight down is 3 pi / 2 where atan2 would give -pi / 2.
    EXPECT_DOUBLE_EQ(VectorAngle(0, 0, 0, -1), 3 * Pi / 2);
    EXPECT_DOUBLE_EQ(VectorAngle(0, 0, -1, 0), Pi);
    EXPECT_DOUBLE_EQ(VectorAngle(0, 0, 0, 0), 0.0);
    EXPECT_DOUBLE_EQ(VectorAngleD(1, 1, 2, 2), Pi / 4);
    // EllipseAngle measures the parameter angle, not the direction seen from the centre: the next
    // point, about (1.41, 0.71), is seen at 26.6 degrees but has parameter 45. The centre itself
    // gives 0.
    EXPECT_DOUBLE_EQ(EllipseAngle(0, 0, 0, 0, 2, 1), 0.0);
    // A point at parameter angle 45 degrees on an ellipse with radii 2 and 1.
    EXPECT_NEAR(EllipseAngle(0, 0, 2 * std::cos(Pi / 4), std::sin(Pi / 4), 2, 1), Pi / 4, 1e-12);
    EXPECT_NEAR(EllipseAngle(0, 0, 0, -1, 2, 1), 3 * Pi / 2, 1e-12);
}

// Since 0 is the valid angle of the positive x axis, -1 marks the null vector; VectorAngle returns
// 0 for both.
TEST(QuadrantAngle, IsExactOnTheAxesAndMinusOneForANullVector)
{
    const struct {
        double dx, dy, expected;
    } cases[] = {
        {1, 0, 0.0},         {0, 1, HalfPi},       {-1, 0, Pi},         {0, -1, Pi + HalfPi}, {1, 1, Pi / 4},
        {-1, 1, 3 * Pi / 4}, {-1, -1, 5 * Pi / 4}, {1, -1, 7 * Pi / 4}, {0, 0, -1.0},
    };
    // Starting from (5, 5) shows that the angle depends on the difference of the points, not on
    // the end point alone.
    for (const auto& c : cases)
        EXPECT_NEAR(QuadrantAngle(5, 5, 5 + c.dx, 5 + c.dy), c.expected, 1e-15) << c.dx << "," << c.dy;
    EXPECT_EQ(QuadrantAngle(0, 0, 0, 3), HalfPi);
}

TEST(Angles, ConvertDegreesAndMeasureTheirDifference)
{
    EXPECT_DOUBLE_EQ(RadiansToDegrees(Pi), 180.0);
    EXPECT_DOUBLE_EQ(DegreesToRadians(90.0), HalfPi);
    // The shorter way round counts, whatever the order: 350 - 10 = 340, and 360 - 340 = 20.
    EXPECT_DOUBLE_EQ(AngleDifferenceDegrees(10, 350), 20.0);
    EXPECT_DOUBLE_EQ(AngleDifferenceDegrees(350, 10), 20.0);
    EXPECT_DOUBLE_EQ(AngleDifferenceDegrees(90, 30), 60.0);
    EXPECT_DOUBLE_EQ(TwoPi, 2 * 3.141592653589793);
    EXPECT_DOUBLE_EQ(DegreesPerRadian, 180.0 / 3.141592653589793);
}

// Both measure in radians how far the direction changes at B, so straight on is 0. In the third
// row the path heads along positive x and then along (-866, 500), a change of 150 degrees.
// VertexAngle carries a sign, hence the fabs.
TEST(TurnAngle, AgreesWithTheMagnitudeOfVertexAngle)
{
    const struct {
        Turn t;
        double expected;
    } cases[] = {
        {{0, 0, 10, 0, 10, 10}, HalfPi},           // left right angle
        {{0, 0, 10, 0, 10, -10}, HalfPi},          // right right angle
        {{-1000, 0, 0, 0, -866, 500}, 5 * Pi / 6}, // sharp 150 degree turn
        {{0, 0, 100, 0, 200, 0}, 0.0},             // straight on
    };
    for (const auto& c : cases) {
        const Turn& t = c.t;
        EXPECT_NEAR(TurnAngle(t.xA, t.yA, t.xB, t.yB, t.xC, t.yC), c.expected, 1e-3) << t.xC << "," << t.yC;
        EXPECT_NEAR(std::fabs(VertexAngle(t.xA, t.yA, t.xB, t.yB, t.xC, t.yC)), c.expected, 1e-3)
            << t.xC << "," << t.yC;
    }
}

TEST(VertexAngle, IsZeroAlongAVerticalLineEvenForAReversal)
{
    EXPECT_EQ(VertexAngle(0, 0, 0, 10, 0, 20), 0.0);
    // The path turns back on itself here, so a result of 0 does not rule out a reversal.
    EXPECT_EQ(VertexAngle(0, 0, 0, 10, 0, 5), 0.0);
    EXPECT_EQ(VertexAngleD(3.5, 0, 3.5, 10, 3.5, 20), 0.0);
}

TEST(Vectors3, GiveDotAndCrossProducts)
{
    EXPECT_DOUBLE_EQ(DotProduct3(1, 2, 3, 4, 5, 6), 32.0);
    double x;
    double y;
    double z;
    CrossProduct3(1, 0, 0, 0, 1, 0, x, y, z);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
    EXPECT_EQ(z, 1.0);
    // By components: 2*6 - 3*5 = -3, 3*4 - 1*6 = 6 and 1*5 - 2*4 = -3.
    CrossProduct3(1, 2, 3, 4, 5, 6, x, y, z);
    EXPECT_EQ(x, -3.0);
    EXPECT_EQ(y, 6.0);
    EXPECT_EQ(z, -3.0);
}

TEST(CheckedMath, GivesZeroForOverflowAndLostSignificance)
{
    EXPECT_EQ(CheckedExp(1000.0), 0.0);
    EXPECT_EQ(CheckedPow(10.0, 400.0), 0.0);
    // Neighbouring doubles near 1e300 lie many full turns apart, so the angle carries no meaning.
    // The 0 returned cannot be told from a true zero of the sine.
    EXPECT_EQ(CheckedSin(1e300), 0.0);
    EXPECT_EQ(CheckedCos(-1e300), 0.0);
    EXPECT_EQ(CheckedTan(1e300), 0.0);
    EXPECT_DOUBLE_EQ(CheckedPow(10.0, 3.0), 1000.0);
    EXPECT_DOUBLE_EQ(CheckedSin(HalfPi), 1.0);
    EXPECT_TRUE(std::isnan(CheckedPow(-8.0, 0.5))); // a domain error keeps the library's answer
}

// A plain cast of NaN or of an out-of-range double to int is undefined in C++, so these answers
// are fixed explicitly. Truncation differs from floor below zero: -7071.9 gives -7071, not -7072.
TEST(TruncateToInt, TruncatesTowardZeroAndSaturates)
{
    EXPECT_EQ(TruncateToInt(7071.9), 7071);
    EXPECT_EQ(TruncateToInt(-7071.9), -7071);
    EXPECT_EQ(TruncateToInt(1e20), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(TruncateToInt(-1e20), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(TruncateToInt(std::nan("")), 0);
}

} // namespace
