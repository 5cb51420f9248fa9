// The forms of a path that the cutting output sends: arc-and-line copies, split halves, and
// the small single-purpose operations beside them.

#include "ReshapeFixtures.h"

#include "cutting/NDecoupe.h"
#include "geometry/Matrice.h"

#include <gtest/gtest.h>

using reshape_test::CountKind;

namespace {

// A cut job that keeps the paths it is given.
class RecordingJob : public NDecoupe {
public:
    void OutputPath(EPath* path) override { paths.push_back(path->m_points); }
    std::vector<PointList> paths;
};

TEST(CreateConvertedCopy, StraightCubicBecomesALineAndArcsAreCopied)
{
    auto path = MakeSegmentPath(
        {0, 0},
        {{PathBezier, {{300, 4}, {600, 5}, {1000, 0}}}, {PathArc, {{1000, 500}, {1, 0}, {1000, 1000}}}}, 0);
    path->SetPenColor(0x0000FF, 0);
    const auto copy = path->CreateConvertedCopy();
    EXPECT_EQ(copy->m_kinds, (std::vector<int32_t>{PathMoveTo, PathLineTo, PathArc}));
    EXPECT_EQ(copy->m_points, (PointList{{0, 0}, {1000, 0}, {1000, 500}, {1, 0}, {1000, 1000}}));
    EXPECT_NE(copy->GetPenColor(), 0x0000FFu);
}

TEST(CreateConvertedCopy, QuarterCircleCubicBecomesArcsEndingOnItsEnd)
{
    auto path = MakeSegmentPath({10000, 0}, {{PathBezier, {{10000, 5523}, {5523, 10000}, {0, 10000}}}});
    const auto copy = path->CreateConvertedCopy();
    EXPECT_GE(CountKind(*copy, PathArc), 1);
    EXPECT_EQ(CountKind(*copy, PathBezier), 0);
    EXPECT_EQ(copy->m_points.back(), (IPoint{0, 10000}));
}

TEST(OutputSplitHalves, HalvesRunFromRightmostToLeftmostAndTheElementKeepsItsDirection)
{
    auto square = MakeAutoClosedPolyline({{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}, {0, 0}});
    const int32_t direction = square->m_clockwise;
    RecordingJob job;
    square->OutputSplitHalves(&job);
    ASSERT_EQ(job.paths.size(), 2u);
    EXPECT_EQ(job.paths[0], (PointList{{1000, 1000}, {0, 1000}, {0, 0}}));
    // The repeated point at the wrap goes with the recalculation.
    EXPECT_EQ(job.paths[1], (PointList{{1000, 1000}, {1000, 0}, {0, 0}}));
    // A second pass of the same job splits it again.
    EXPECT_EQ(square->m_clockwise, direction);
    square->OutputSplitHalves(&job);
    EXPECT_EQ(job.paths.size(), 4u);
}

TEST(ApplyMatrix, TruncatesAndLeavesArcDirections)
{
    auto path =
        MakeSegmentPath({5, 5}, {{PathLineTo, {{-5, -5}}}, {PathArc, {{100, 100}, {1, 0}, {200, 0}}}});
    Matrice shift;
    shift.m00 = 1.0;
    shift.m11 = 1.0;
    shift.m02 = 0.9;
    shift.m12 = 0.9;
    path->ApplyMatrix(shift, 0);
    EXPECT_EQ(path->m_points, (PointList{{5, 5}, {-4, -4}, {100, 100}, {1, 0}, {200, 0}}));
}

TEST(SetDiamond, BuildsTheClosedDiamond)
{
    EPath path;
    path.SetDiamond(0, 0, 100, 50);
    EXPECT_EQ(path.m_points, (PointList{{0, 0}, {100, -50}, {0, -100}, {-100, -50}, {0, 0}}));
    EXPECT_EQ(path.m_closed, 1);
}

TEST(FindLeftmostLineEnd, EachMoveRestartsTheMinimum)
{
    EXPECT_EQ(MakeAutoClosedPolyline({{0, 0}, {-100, 0}, {-50, 100}, {-300, 0}})->FindLeftmostLineEnd(), 3);
    EXPECT_EQ(MakeAutoClosedPolyline({{-500, 0}, {-100, 0}, {-50, 100}})->FindLeftmostLineEnd(), 0);
    auto curveLeft = MakeSegmentPath(
        {0, 0}, {{PathLineTo, {{-100, 0}}}, {PathBezier, {{-900, 0}, {-900, 10}, {-800, 10}}}});
    EXPECT_EQ(curveLeft->FindLeftmostLineEnd(), 1);
}

TEST(CutAlongLine, LineAcrossASquareGivesTwoPieces)
{
    auto square = MakeSquare(0, 0, 1000);
    std::vector<std::unique_ptr<EPath>> pieces;
    PointList cuts;
    EXPECT_EQ(square->CutAlongLine(-500, 500, 1500, 500, pieces, cuts), 1);
    EXPECT_EQ(pieces.size(), 2u);

    std::vector<std::unique_ptr<EPath>> none;
    EXPECT_EQ(square->CutAlongLine(-500, 500, 500, 500, none, cuts), 0); // ends inside
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(square->CutAlongLine(-500, 5000, 1500, 5000, none, cuts), 0); // misses
}

TEST(Extrude3d, NoDepthGivesThePathAndASideWallHidesItsEdge)
{
    auto square = MakeSquare(0, 0, 10000);
    SElem::ElemList loops;
    square->Extrude3d(loops, 30000, 5000, 0.0);
    ASSERT_EQ(loops.size(), 1u);
    const auto& flat = dynamic_cast<const EPath&>(*loops[0]);
    EXPECT_EQ(flat.m_closed, 1);
    const IRect bounds = flat.m_bounds;
    EXPECT_EQ(bounds.right - bounds.left, 10000);

    SElem::ElemList deep;
    square->Extrude3d(deep, 30000, 5000, 0.5);
    ASSERT_EQ(deep.size(), 1u);
    const auto& solid = dynamic_cast<const EPath&>(*deep[0]);
    // The back copy of the right edge lies halfway to the vanishing point.
    EXPECT_EQ(solid.m_bounds.right, 20000);
}

TEST(IsFaceVisible, FaceTurnedAwayIsHidden)
{
    const std::vector<EPath::Point3d> face = {{0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {0, 0, 0}};
    EXPECT_EQ(EPath::IsFaceVisible(face, 0.5, 5.0, 3.0), 1);
    EXPECT_EQ(EPath::IsFaceVisible(face, 0.5, -5.0, 3.0), 0);
}

} // namespace
