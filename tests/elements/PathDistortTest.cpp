// The path's working copies under the envelope distortion: lines turned into curves, the map
// through the envelope's patches, keeping, restarting and abandoning the distortion.

#include "PathViewFixtures.h"

#include "geometry/DistortionEnvelope.h"
#include "platform/Errors.h"
#include "platform/ui/ScriptedResponder.h"

namespace {

// Takes a path through a whole distortion: DistortSaveState fills the three lists of working
// copies, DistortApply maps the path through the envelope, and the distortion then ends by
// keeping, restarting or abandoning. The save has to come first, because the later steps work from
// its copies. DistortReplace and DistortEnd leave the lists empty, while DistortCommit leaves one
// copy in each, so that applying can go on. The fixture's envelope is a single patch whose shift
// makes the expected points simple sums.
class PathDistort : public PathSettings {
protected:
    // A regular one-patch envelope over the page, then every control point moved by the shift:
    // the patch then moves every point by the same shift.
    void ShiftEnvelope(int32_t dx, int32_t dy)
    {
        // Laying the grid anew makes the shift absolute: a second call does not add to the first,
        // and it also clears the squeeze used in the last test.
        envelope.SetRegularGrid({-100000, -100000, 100000, 100000});
        for (auto& row : envelope.m_boxes[0].points)
            for (IPoint& p : row)
                p = {p.x + dx, p.y + dy};
    }
    DistortionEnvelope envelope;
};

TEST_F(PathDistort, LinesBecomeCubicsAtThirds)
{
    auto path =
        MakePath({PathMoveTo, PathLineTo, PathMoveTo, PathLineTo}, {{0, 0}, {3, 3}, {10, 10}, {16, 10}});
    path->ConvertLinesToCurves();
    EXPECT_EQ(path->m_kinds, (std::vector<int32_t>{PathMoveTo, PathBezier, PathMoveTo, PathBezier}));
    EXPECT_EQ(path->m_points,
              (PointList{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {10, 10}, {12, 10}, {14, 10}, {16, 10}}));

    // The third is truncated toward zero and then doubled. For y, 2 / 3 gives 0, so the second
    // control point stays at 0, where 4 / 3 would have given 1; for x, -4 / 3 gives -1 and then
    // -2.
    auto negative = MakePolyline({{0, 0}, {-4, 2}});
    negative->ConvertLinesToCurves();
    EXPECT_EQ(negative->m_points, (PointList{{0, 0}, {-1, 0}, {-2, 0}, {-4, 2}}));

    // Other segments are stepped over by their own points.
    auto mixed = MakePath({PathMoveTo, PathBezier, PathArc, PathLineTo},
                          {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {9, 9}, {1, 0}, {4, 4}, {10, 4}});
    // The curve and the arc take three points apiece, so the line starts at (4, 4). A third of its
    // 6 units is 2, hence 6 and 8; a miscount would start it from another point.
    mixed->ConvertLinesToCurves();
    EXPECT_EQ(mixed->m_kinds.back(), PathBezier);
    EXPECT_EQ(PointList(mixed->m_points.end() - 3, mixed->m_points.end()),
              (PointList{{6, 4}, {8, 4}, {10, 4}}));
}

TEST_F(PathDistort, SavedStateHoldsTheStartAndTwoCopies)
{
    auto path = MakePolyline({{0, 0}, {3000, 0}, {3000, 3000}});
    path->Recalc(1);
    path->DistortSaveState(1, 0, nullptr);
    EXPECT_TRUE(path->IsSelected());
    ASSERT_EQ(path->m_distortStart.size(), 1u);
    ASSERT_EQ(path->m_distorted.size(), 1u);
    ASSERT_EQ(path->m_distortReference.size(), 1u);
    EXPECT_EQ(path->m_kinds, (std::vector<int32_t>{PathMoveTo, PathBezier, PathBezier}));
    // The start copy still has its lines, so it must be taken before the conversion; the distorted
    // copy below matches the converted path.
    EXPECT_EQ(static_cast<EPath&>(*path->m_distortStart[0]).m_kinds,
              (std::vector<int32_t>{PathMoveTo, PathLineTo, PathLineTo}));
    EXPECT_EQ(static_cast<EPath&>(*path->m_distorted[0]).m_points, path->m_points);
}

TEST_F(PathDistort, ApplyMapsTheReferenceAndKeepRestoresNothing)
{
    auto path = MakePolyline({{0, 0}, {3000, 0}, {3000, 3000}});
    path->Recalc(1);
    path->DistortSaveState(0, 0, nullptr);
    ShiftEnvelope(500, -200);
    path->DistortApply(&envelope, 0);
    // Working from the last result would give a shift of (1000, -400) here.
    path->DistortApply(&envelope, 0); // again from the reference, not from the last result
    EXPECT_EQ(path->m_points, (PointList{{500, -200}, {3500, -200}, {3500, 2800}}));
    EXPECT_EQ(path->m_bounds, (IRect{500, -200, 3500, 2800}));

    path->DistortReplace(nullptr);
    EXPECT_EQ(path->m_points, (PointList{{500, -200}, {3500, -200}, {3500, 2800}}));
    EXPECT_TRUE(path->m_distorted.empty());
    EXPECT_TRUE(path->m_distortReference.empty());
    EXPECT_TRUE(path->m_distortStart.empty());
    // The first call used up the copies, so a second one has nothing to keep and throws.
    EXPECT_THROW(path->DistortReplace(nullptr), plat::InvalidArgException);
}

TEST_F(PathDistort, AbandoningGivesBackThePathAsItWas)
{
    auto path =
        MakePath({PathMoveTo, PathArc, PathLineTo}, {{1000, 0}, {0, 0}, {0, 0}, {-1000, 0}, {-1000, -800}});
    path->Recalc(1);
    const auto kinds = path->m_kinds;
    const auto points = path->m_points;
    const IRect bounds = path->m_bounds;
    // The first argument turns lines into curves, so abandoning has to bring back the segment
    // kinds as well as the points.
    path->DistortSaveState(1, 0, nullptr);
    ShiftEnvelope(70, 30);
    for (int i = 0; i < 3; ++i)
        path->DistortApply(&envelope, 0);
    // Without a real change here, the comparisons after DistortEnd would prove nothing.
    ASSERT_NE(path->m_points, points);
    path->DistortEnd();
    EXPECT_EQ(path->m_kinds, kinds);
    EXPECT_EQ(path->m_points, points);
    EXPECT_EQ(path->m_bounds, bounds);
    EXPECT_TRUE(path->m_distorted.empty());
    EXPECT_TRUE(path->m_distortReference.empty());
    EXPECT_TRUE(path->m_distortStart.empty());
}

TEST_F(PathDistort, CommitRestartsFromTheStartWithTheNewLineSetting)
{
    auto path = MakePolyline({{0, 0}, {3000, 0}, {3000, 3000}});
    path->Recalc(1);
    path->DistortSaveState(0, 0, nullptr);
    EXPECT_EQ(path->m_kinds, (std::vector<int32_t>{PathMoveTo, PathLineTo, PathLineTo}));
    ShiftEnvelope(100, 100);
    path->DistortApply(&envelope, 0);
    // The second argument asks for curves this time. The path goes back to its start, so the front
    // point is (0, 0) and not (100, 100), and the lists are refilled, not added to.
    path->DistortCommit(0, 1);
    EXPECT_EQ(path->m_kinds, (std::vector<int32_t>{PathMoveTo, PathBezier, PathBezier}));
    EXPECT_EQ(path->m_points.front(), (IPoint{0, 0}));
    EXPECT_EQ(path->m_distortStart.size(), 1u);
    EXPECT_EQ(path->m_distorted.size(), 1u);
    EXPECT_EQ(path->m_distortReference.size(), 1u);
    path->DistortApply(&envelope, 0);
    EXPECT_EQ(path->m_points.back(), (IPoint{3100, 3100}));
}

// A squeeze that brings points within 3 units makes the distorted copy drop some of them; the
// next map must still put every point where the reference says, with no message.
TEST_F(PathDistort, PointsMergedByOneMapDoNotShiftTheNext)
{
    auto path = MakePolyline({{0, 0}, {1000, 0}, {2000, 0}, {2000, 1000}});
    path->Recalc(1);
    path->DistortSaveState(0, 0, nullptr);
    envelope.SetRegularGrid({-100000, -100000, 100000, 100000});
    for (auto& row : envelope.m_boxes[0].points)
        for (IPoint& p : row)
            p.x /= 1000; // x shrinks a thousand times
    path->DistortApply(&envelope, 0);
    // The squeezed x values are 0, 1, 2 and 2, so the first three points lie within 2 units of one
    // another. This makes sure that some were really dropped before the next map is tried.
    ASSERT_LT(static_cast<EPath&>(*path->m_distorted[0]).m_points.size(), 4u);
    plat::ui::ScriptedResponder responder;
    ShiftEnvelope(10, 10);
    path->DistortApply(&envelope, 0);
    EXPECT_EQ(path->m_kinds, (std::vector<int32_t>{PathMoveTo, PathLineTo, PathLineTo, PathLineTo}));
    EXPECT_EQ(path->m_points, (PointList{{10, 10}, {1010, 10}, {2010, 10}, {2010, 1010}}));
    EXPECT_TRUE(responder.Texts().empty());
}

} // namespace
