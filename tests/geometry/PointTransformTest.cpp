#include "geometry/PointTransform.h"

#include "geometry/GeoMath.h"

#include <gtest/gtest.h>

namespace {

TEST(RotatePoint, TruncatesTowardZeroOnBothSides)
{
    const struct {
        int32_t xC, yC, xP, yP;
        double angle;
        int32_t x, y;
    } cases[] = {
        {0, 0, 10000, 0, HalfPi, 0, 10000},      {0, 0, 10000, 0, Pi / 4, 7071, 7071},
        {0, 0, -10000, 0, Pi / 4, -7071, -7071}, {100, 100, 110, 100, Pi, 90, 100},
        {0, 0, 10000, 0, -HalfPi, 0, -10000},
    };
    for (const auto& c : cases) {
        int32_t x = 0;
        int32_t y = 0;
        RotatePoint(c.xC, c.yC, c.xP, c.yP, c.angle, x, y);
        EXPECT_EQ(x, c.x) << c.xP << " by " << c.angle;
        EXPECT_EQ(y, c.y) << c.xP << " by " << c.angle;
        double dx = 0;
        double dy = 0;
        RotatePointD(c.xC, c.yC, c.xP, c.yP, c.angle, dx, dy);
        EXPECT_EQ(dx, c.x);
        EXPECT_EQ(dy, c.y);
    }
}

TEST(SlantPoint, ShiftsAwayFromTheBaseLineOnBothSidesAndTruncates)
{
    const struct {
        int32_t baseY, x, y;
        double angle;
        int32_t expectedX;
    } cases[] = {
        {0, 0, 100, Pi / 6, 57},   // 57.735 truncated
        {0, 0, -100, Pi / 6, 57},  // the same shift below the base line
        {50, 10, 50, Pi / 4, 10},  // on the base line nothing moves
        {0, -10, 100, Pi / 6, 47}, // -10 + 57.735
        {0, 0, 100, -Pi / 6, -57}, // truncated toward zero
        // tan(pi / 4) is a hair below 1 in doubles: the shift of 99.99999999999999 truncates.
        {0, 0, 100, Pi / 4, 99},
    };
    for (const auto& c : cases) {
        int32_t x = 0;
        int32_t y = 0;
        SlantPoint(c.baseY, c.x, c.y, c.angle, x, y);
        EXPECT_EQ(x, c.expectedX) << c.x << "," << c.y << " by " << c.angle;
        EXPECT_EQ(y, c.y);
    }
    EXPECT_NEAR(SlantCoordinateD(0, 1, 2, Pi / 4), 3.0, 1e-12);
}

TEST(MirrorPoint, ReflectsAcrossTheLine)
{
    const struct {
        int32_t xP, yP, xA, yA, xB, yB;
        int32_t x, y;
    } cases[] = {
        {3, 7, 0, 0, 0, 10, -3, 7},
        {3, 7, 0, 0, 10, 10, 7, 3},
        {3, 7, 0, 5, 10, 5, 3, 3},
        {3, 7, 4, 4, 4, 4, 3, 7},
    };
    for (const auto& c : cases) {
        int32_t x = c.xP;
        int32_t y = c.yP;
        MirrorPoint(x, y, c.xA, c.yA, c.xB, c.yB);
        EXPECT_EQ(x, c.x) << c.xB << "," << c.yB;
        EXPECT_EQ(y, c.y) << c.xB << "," << c.yB;
    }
    double x = 0;
    double y = 1;
    MirrorPointD(x, y, 0, 0, 1, 2); // line y = 2x
    EXPECT_NEAR(x, 0.8, 1e-12);
    EXPECT_NEAR(y, 0.6, 1e-12);
}

TEST(ReflectThroughPoint, GivesTheOppositePoint)
{
    int32_t x = 0;
    int32_t y = 0;
    ReflectThroughPoint(1, 2, 5, 5, x, y);
    EXPECT_EQ(x, 9);
    EXPECT_EQ(y, 8);
    double dx = 0;
    double dy = 0;
    ReflectThroughPointD(1.5, 2, 5, 5, dx, dy);
    EXPECT_EQ(dx, 8.5);
    EXPECT_EQ(dy, 8.0);
}

} // namespace
