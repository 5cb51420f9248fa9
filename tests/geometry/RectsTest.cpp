#include "geometry/Rects.h"

#include <gtest/gtest.h>

namespace {

TEST(Rects, NormaliseCorners)
{
    EXPECT_EQ(NormalizedRect(10, 20, 0, 5), (IRect{0, 5, 10, 20}));
    int32_t left = 1;
    int32_t top = 9;
    int32_t right = 5;
    int32_t bottom = 3;
    NormalizeCorners(left, top, right, bottom);
    EXPECT_EQ(IRect(left, top, right, bottom), (IRect{1, 3, 5, 9}));
}

TEST(Rects, ContainPointsInclusively)
{
    const struct {
        int32_t x, y;
        bool inside;
    } cases[] = {{0, 0, true}, {10, 20, true}, {5, 5, true}, {-1, 5, false}, {5, 21, false}, {11, 0, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(IsPointInRectInclusive(c.x, c.y, 10, 20, 0, 0), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(IsPointInRect(10, 0, 0, 20, c.x, c.y), c.inside) << c.x << "," << c.y;
    }
}

TEST(Rects, OverlapWhenTheyOnlyTouch)
{
    EXPECT_TRUE(RectsOverlap({0, 0, 10, 10}, {10, 10, 20, 20}));
    EXPECT_TRUE(RectsOverlap({10, 10, 0, 0}, {5, 20, 8, -5}));
    EXPECT_FALSE(RectsOverlap({0, 0, 10, 10}, {11, 0, 20, 10}));
    EXPECT_FALSE(RectsOverlap({0, 0, 10, 10}, {0, 11, 10, 20}));
}

TEST(Rects, TellWhetherOneLiesWithinAnother)
{
    EXPECT_TRUE(IsRectInsideRect(2, 2, 8, 8, 0, 0, 10, 10));
    EXPECT_TRUE(IsRectInsideRect(0, 0, 10, 10, 10, 10, 0, 0));
    EXPECT_FALSE(IsRectInsideRect(0, 0, 10, 10, 2, 2, 8, 8));
    EXPECT_FALSE(IsRectInsideRect(2, 2, 11, 8, 0, 0, 10, 10));
}

TEST(Rects, UniteIgnoringAllZeroRectangles)
{
    const struct {
        IRect a, b, expected;
    } cases[] = {
        {{0, 0, 0, 0}, {5, 5, 8, 9}, {5, 5, 8, 9}},    {{5, 9, 8, 5}, {0, 0, 0, 0}, {5, 5, 8, 9}},
        {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},    {{0, 0, 10, 0}, {5, 5, 8, 9}, {0, 0, 10, 9}},
        {{-5, 3, -1, 1}, {5, 5, 8, 9}, {-5, 1, 8, 9}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnionRects(c.a, c.b), c.expected);
}

TEST(Rects, AppendTheirClosedOutline)
{
    PointList points{{99, 99}};
    RectToPolyline(0, 1, 10, 20, points);
    const PointList expected{{99, 99}, {0, 1}, {10, 1}, {10, 20}, {0, 20}, {0, 1}};
    EXPECT_EQ(points, expected);
}

TEST(IntersectSegmentRect, CountsTheSidesCrossedRightSideFirst)
{
    const struct {
        int32_t xA, yA, xB, yB;
        int count;
        IPoint p1, p2;
    } cases[] = {
        {50, 50, 150, 50, 1, {100, 50}, {-7, -7}}, // centre to beyond the right side
        {-50, 50, 150, 50, 2, {100, 50}, {0, 50}}, // straight through
        {-50, 0, 150, 0, 2, {100, 0}, {0, 0}},     // along the side at y = 0: only its ends count
        {50, -50, 50, 150, 2, {50, 0}, {50, 100}}, // through both horizontal sides
        {20, 20, 80, 80, 0, {-7, -7}, {-7, -7}},   // wholly inside
    };
    for (const auto& c : cases) {
        IPoint p1{-7, -7};
        IPoint p2{-7, -7};
        EXPECT_EQ(IntersectSegmentRect(c.xA, c.yA, c.xB, c.yB, 0, 0, 100, 100, p1.x, p1.y, p2.x, p2.y),
                  c.count)
            << c.xA << "," << c.yA;
        EXPECT_EQ(p1, c.p1) << c.xA << "," << c.yA;
        EXPECT_EQ(p2, c.p2) << c.xA << "," << c.yA;
    }
}

} // namespace
