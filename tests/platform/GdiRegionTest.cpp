// Regions: membership at edges as the original system answers it, and combinations.

#include "platform/gdi/Region.h"

#include <gtest/gtest.h>

using namespace plat;
using namespace plat::gdi;

TEST(GdiRegion, PointsOnRightAndBottomEdgesAreOutside)
{
    const Point square[] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
    // The slanted edge is where x + y = 10. (4, 5) adds up to 9 and is inside, (5, 5) lies on the
    // edge and is outside, and so is the corner (10, 0).
    const Point triangle[] = {{0, 0}, {10, 0}, {0, 10}};
    struct Case {
        const char* name;
        Region region;
        Point point;
        bool inside;
    };
    // Rectangles and polygons of the same square must answer alike. In the ellipse, (1, 1) is 19
    // of 20 across and 9 of 10 down from the centre: 0.90 + 0.81 is more than 1, so it is outside.
    const Case cases[] = {
        {"rect top-left corner", Region::FromRect(10, 10, 20, 20), {10, 10}, true},
        {"rect right edge", Region::FromRect(10, 10, 20, 20), {20, 15}, false},
        {"rect bottom edge", Region::FromRect(10, 10, 20, 20), {15, 20}, false},
        {"rect last pixel", Region::FromRect(10, 10, 20, 20), {19, 19}, true},
        {"polygon top-left corner", Region::FromPolygon(square), {10, 10}, true},
        {"polygon left edge", Region::FromPolygon(square), {10, 19}, true},
        {"polygon right edge", Region::FromPolygon(square), {20, 15}, false},
        {"polygon bottom edge", Region::FromPolygon(square), {15, 20}, false},
        {"polygon inside", Region::FromPolygon(square), {19, 19}, true},
        {"triangle corner", Region::FromPolygon(triangle), {0, 0}, true},
        {"triangle top edge", Region::FromPolygon(triangle), {9, 0}, true},
        {"triangle slanted edge", Region::FromPolygon(triangle), {5, 5}, false},
        {"triangle beside slanted edge", Region::FromPolygon(triangle), {4, 5}, true},
        {"triangle far corner", Region::FromPolygon(triangle), {10, 0}, false},
        {"ellipse centre", Region::FromEllipse(0, 0, 40, 20), {20, 10}, true},
        {"ellipse corner", Region::FromEllipse(0, 0, 40, 20), {1, 1}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.region.Contains(c.point), c.inside) << c.name;
}

// Combine stores its result in the region it is called on and returns the kind: nothing, one
// rectangle or more. The cases check that answer along with one point inside and one outside.
TEST(GdiRegion, CombineAnswersTheKindOfResult)
{
    const Region a = Region::FromRect(0, 0, 10, 10);
    const Region b = Region::FromRect(5, 5, 15, 15);
    const Region far = Region::FromRect(50, 50, 60, 60);
    struct Case {
        // References, so the operands must be named regions that outlive the table, not
        // temporaries.
        const Region& first;
        const Region& second;
        int mode;
        int kind;
        Point in, out;
    };
    // `a` and `b` share {5, 5, 10, 10}, one rectangle. Their union is not one: (12, 2) is within
    // its bounding box but in neither square. Copy takes the first operand and ignores the second.
    const Case cases[] = {
        {a, b, rgn::And, region::Simple, {7, 7}, {2, 2}},
        {a, far, rgn::And, region::Null, {-1, -1}, {5, 5}},
        {a, b, rgn::Or, region::Complex, {12, 12}, {12, 2}},
        {a, b, rgn::Diff, region::Complex, {2, 2}, {7, 7}},
        {a, b, rgn::Xor, region::Complex, {12, 12}, {7, 7}},
        {a, b, rgn::Copy, region::Simple, {2, 2}, {12, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Region result;
        EXPECT_EQ(result.Combine(c.first, c.second, c.mode), c.kind);
        // A negative x marks a case with an empty result, which has no inside point to try.
        if (c.in.x >= 0) {
            EXPECT_TRUE(result.Contains(c.in));
        }
        EXPECT_FALSE(result.Contains(c.out));
    }
    Region result;
    // 42 is none of the modes, which is answered with an error.
    EXPECT_EQ(result.Combine(a, b, 42), region::Error);
}

TEST(GdiRegion, BoxOffsetAndAliasedCombine)
{
    Region r = Region::FromRect(20, 30, 10, 5); // given in any order
    Rect box;
    EXPECT_EQ(r.GetBox(box), region::Simple);
    EXPECT_EQ(box, (Rect{10, 5, 20, 30}));
    // {10, 5, 20, 30} moves 5 right and 5 up to {15, 0, 25, 25}. The intersection that follows
    // with {0, 0, 20, 10} then leaves {15, 0, 20, 10}.
    r.Offset(5, -5);
    r.GetBox(box);
    EXPECT_EQ(box, (Rect{15, 0, 25, 25}));
    // Combining a region with itself as an operand.
    EXPECT_EQ(r.Combine(r, Region::FromRect(0, 0, 20, 10), rgn::And), region::Simple);
    r.GetBox(box);
    EXPECT_EQ(box, (Rect{15, 0, 20, 10}));
    EXPECT_EQ(Region().GetBox(box), region::Null);
    EXPECT_TRUE(Region::FromPolygon(std::span<const Point>()).IsEmpty());
}

TEST(GdiRegion, PolyPolygonAlternateLeavesHoles)
{
    // Both squares run the same way round. At (20, 20) the winding number is therefore 2, which
    // Winding fills, while Alternate sees an even number of crossings and leaves a hole.
    const Point squares[] = {{0, 0}, {40, 0}, {40, 40}, {0, 40}, {10, 10}, {30, 10}, {30, 30}, {10, 30}};
    const int32_t counts[] = {4, 4};
    EXPECT_FALSE(Region::FromPolyPolygon(squares, counts, fill::Alternate).Contains(20, 20));
    EXPECT_TRUE(Region::FromPolyPolygon(squares, counts, fill::Winding).Contains(20, 20));
    EXPECT_TRUE(Region::FromPolyPolygon(squares, counts, fill::Alternate).Contains(5, 5));
    // The second run asks for 8 points where 4 are left, so it is dropped and the first square
    // stays.
    const int32_t tooMany[] = {4, 8};
    EXPECT_TRUE(Region::FromPolyPolygon(squares, tooMany).Contains(5, 5)) << "the runs that fit are kept";
}
