// Flattening, resampling, the small segments of the conversion command and drill points
// spaced along a path.

#include "ReshapeFixtures.h"

#include "cutting/CPointDrille.h"

#include <gtest/gtest.h>

using reshape_test::CountKind;

namespace {

TEST(Flatten, PolylineIsLeftAsItIsAndSubPathsAreJoined)
{
    auto polyline = MakeAutoClosedPolyline({{0, 0}, {100, 0}, {100, 100}});
    polyline->Flatten(0.5);
    EXPECT_EQ(polyline->m_points, (PointList{{0, 0}, {100, 0}, {100, 100}}));

    auto twoParts = MakeSegmentPath(
        {0, 0}, {{PathLineTo, {{100, 0}}}, {PathMoveTo, {{500, 0}}}, {PathLineTo, {{600, 0}}}});
    twoParts->Flatten(1.0);
    EXPECT_EQ(twoParts->m_kinds, (std::vector<int32_t>{PathMoveTo, PathLineTo, PathLineTo, PathLineTo}));
    EXPECT_EQ(twoParts->m_points.size(), 4u);
}

TEST(Flatten, CubicEndsExactlyOnItsEndPoint)
{
    auto curve = MakeSegmentPath({0, 0}, {{PathBezier, {{0, 1000}, {1000, 1000}, {1003, 7}}}});
    curve->Flatten(1.0);
    EXPECT_GT(curve->m_points.size(), 5u);
    EXPECT_EQ(curve->m_points.back(), (IPoint{1003, 7}));
    EXPECT_EQ(curve->m_kinds.size(), curve->m_points.size());
}

TEST(Resample, LongEdgesAreCutFromTheirStart)
{
    auto path = MakeAutoClosedPolyline({{0, 0}, {25, 0}, {35, 0}, {38, 0}});
    path->Resample(10.0);
    EXPECT_EQ(path->m_points, (PointList{{0, 0}, {10, 0}, {20, 0}, {25, 0}, {35, 0}, {38, 0}}));
}

TEST(Resample, StepBelowOneUnitStillEnds)
{
    // A step that makes no progress would subdivide forever.
    for (double step : {0.0, -5.0, 0.3}) {
        auto path = MakeAutoClosedPolyline({{0, 0}, {20, 0}});
        path->Resample(step);
        EXPECT_EQ(path->m_points.size(), 21u) << step;
        EXPECT_EQ(path->m_points.back(), (IPoint{20, 0})) << step;
    }
}

TEST(ConvertToSmallSegments, LineBecomesPiecesOfOneSeventyFifthInch)
{
    auto line = MakeAutoClosedPolyline({{0, 0}, {10000, 0}});
    line->ConvertToSmallSegments();
    ASSERT_EQ(line->m_points.size(), 77u);
    EXPECT_EQ(line->m_points[1], (IPoint{133, 0}));
    EXPECT_EQ(line->m_points[2], (IPoint{266, 0}));
    EXPECT_EQ(line->m_points[75], (IPoint{9975, 0}));
    EXPECT_EQ(line->m_points[76], (IPoint{10000, 0}));
    EXPECT_EQ(line->m_kinds[0], PathMoveTo);
    EXPECT_EQ(CountKind(*line, PathLineTo), 76);
}

struct DrillSeen {
    IPoint position;
    int32_t passes;
    double depth;
};

std::vector<DrillSeen> Drills(const SElem::ElemList& list)
{
    std::vector<DrillSeen> seen;
    for (const auto& element : list) {
        const auto& drill = dynamic_cast<const CPointDrille&>(*element);
        seen.push_back({drill.m_position, drill.m_machining.passes, drill.m_machining.engraveDepth});
    }
    return seen;
}

TEST(ConvertToDrillPoints, PointsEverySpacingThenTheStart)
{
    auto line = MakeAutoClosedPolyline({{0, 0}, {10000, 0}});
    SElem::ElemList list;
    line->ConvertToDrillPoints(nullptr, 2500.0, 3, 0.25, list);
    const auto drills = Drills(list);
    ASSERT_EQ(drills.size(), 4u);
    const IPoint expected[] = {{2500, 0}, {5000, 0}, {7500, 0}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(drills[i].position, expected[i]);
        EXPECT_EQ(drills[i].passes, 3);
        EXPECT_DOUBLE_EQ(drills[i].depth, 0.25);
    }
    EXPECT_EQ(drills[3].position, (IPoint{0, 0}));
    EXPECT_EQ(drills[3].passes, 1);
    EXPECT_DOUBLE_EQ(drills[3].depth, 0.0);
    EXPECT_EQ(line->m_points, (PointList{{0, 0}, {10000, 0}})); // the path is not changed
}

TEST(ConvertToDrillPoints, ShortPathGivesTheStartOnlyAndNoSpacingGivesNothing)
{
    auto line = MakeAutoClosedPolyline({{0, 0}, {1000, 0}});
    SElem::ElemList list;
    line->ConvertToDrillPoints(nullptr, 2500.0, 1, 0.1, list);
    EXPECT_EQ(list.size(), 1u);

    // A spacing of 0 or less (or below two units, once halved) used to subdivide without end.
    for (double spacing : {0.0, -100.0, 1.0}) {
        SElem::ElemList none;
        line->ConvertToDrillPoints(nullptr, spacing, 1, 0.1, none);
        if (spacing <= 0.0) {
            EXPECT_TRUE(none.empty()) << spacing;
        } else {
            EXPECT_EQ(none.size(), 1000u) << spacing;
        }
    }
}

} // namespace

namespace {

TEST(ConvertToSmallSegments, CompoundPathKeepsItsContoursApart)
{
    auto twoParts = MakeSegmentPath(
        {0, 0}, {{PathLineTo, {{1000, 0}}}, {PathMoveTo, {{5000, 0}}}, {PathLineTo, {{6000, 0}}}});
    twoParts->ConvertToSmallSegments();
    EXPECT_EQ(CountKind(*twoParts, PathMoveTo), 2);
    // No piece runs across the jump from 1000 to 5000.
    for (std::size_t i = 1; i < twoParts->m_points.size(); ++i) {
        if (twoParts->m_kinds[i] == PathLineTo) {
            EXPECT_LE(twoParts->m_points[i].x - twoParts->m_points[i - 1].x, 134);
        }
    }
}

TEST(ConvertToDrillPoints, EachContourIsMeasuredFromItsOwnStart)
{
    auto twoParts = MakeSegmentPath(
        {0, 0}, {{PathLineTo, {{1000, 0}}}, {PathMoveTo, {{5000, 0}}}, {PathLineTo, {{6000, 0}}}});
    SElem::ElemList list;
    twoParts->ConvertToDrillPoints(nullptr, 600.0, 1, 0.1, list);
    const auto drills = Drills(list);
    ASSERT_EQ(drills.size(), 4u);
    EXPECT_EQ(drills[0].position, (IPoint{600, 0}));
    EXPECT_EQ(drills[1].position, (IPoint{0, 0}));
    EXPECT_EQ(drills[2].position, (IPoint{5600, 0}));
    EXPECT_EQ(drills[3].position, (IPoint{5000, 0}));
}

} // namespace
