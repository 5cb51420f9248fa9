// Node selections: rubber band, hit box, squares and moves of several nodes at once.

#include "PathNodeTestSupport.h"
#include "settings/ModelSettings.h"

namespace {

// Client pixels around a document point. At 10 units per pixel the default half width of 20 pixels
// covers 200 units, while neighbouring corners are 4000 apart, so a band catches the nodes at one
// corner and no others.
IRect BandAround(ViewMapping& view, IPoint p, int32_t half = 20)
{
    const IPoint c = view.DocToClient(p);
    return {c.x - half, c.y - half, c.x + half, c.y + half};
}

} // namespace

TEST_F(PathNodeTest, HitBoxAndSquareSizeFollowTheSetting)
{
    // hit and square are half sizes in pixels: setting 3 gives a square from b - 5 to b + 5.
    struct Case {
        uint8_t setting;
        int32_t hit;
        int32_t square;
    } cases[] = {{3, 2, 5}, {8, 4, 7}};
    for (const Case& c : cases) {
        EditSettings().pointTolerance = c.setting;
        auto path = MakePolyline({A, B, C});
        path->Recalc(0);
        path->NodeSelectInRect(view.get(), BandAround(*view, B), false);
        // B is point 1. The checks below rest on this one selected node, so a wrong selection ends
        // the test here.
        ASSERT_EQ(path->m_selectedNodes, std::vector<int32_t>{1});
        const IPoint b = Click(*view, B);
        // The box lies around the mouse, not the node. With setting 3 a click at b.x + 2 puts the
        // node on the left edge, which counts, and one at b.x - 2 puts it on the right edge, which
        // does not.
        EXPECT_TRUE(path->NodeHitTest(view.get(), b.x + c.hit - 1, b.y - c.hit + 1));
        EXPECT_FALSE(path->NodeHitTest(view.get(), b.x - c.hit, b.y)); // right edge excluded
        EXPECT_TRUE(path->NodeHitTest(view.get(), b.x + c.hit, b.y));

        plat::gdi::RecordingDC dc(1000, 1000);
        path->NodeDrawSelection(view.get(), &dc);
        const auto squares = dc.CallsNamed("Rectangle");
        ASSERT_EQ(squares.size(), 1u);
        EXPECT_EQ(squares[0].arguments,
                  std::to_string(b.x - c.square) + "," + std::to_string(b.y - c.square) + "," +
                      std::to_string(b.x + c.square) + "," + std::to_string(b.y + c.square));
    }
}

TEST_F(PathNodeTest, ClosedStartIsSelectedTwiceDrawnOnceAndMovedTogether)
{
    auto path = MakePolyline({A, B, C, D, A}, true);
    path->Recalc(0);
    path->NodeSelectInRect(view.get(), BandAround(*view, A), false);
    // The closing point 4 repeats point 0. Both must be selected, or a drag would tear the outline
    // open at A.
    EXPECT_EQ(path->m_selectedNodes, (std::vector<int32_t>{0, 4}));
    plat::gdi::RecordingDC dc(1000, 1000);
    path->NodeDrawSelection(view.get(), &dc);
    EXPECT_EQ(dc.CallsNamed("Rectangle").size(), 1u);

    // Offsets run from the new mouse position back to the old one, so -10 pixels moves the nodes
    // by +100 units.
    path->NodeDrawDragXor(view.get(), -10, 0, &dc); // the mouse moved 10 pixels right
    EXPECT_EQ(path->m_points.front(), (IPoint{1100, 1000}));
    EXPECT_EQ(path->m_points.back(), (IPoint{1100, 1000}));
    EXPECT_EQ(path->m_points[1], B);
}

TEST_F(PathNodeTest, SelectedCubicMovesWholeOrByItsEnd)
{
    const PointList points{A, {2000, 3000}, {4000, 3000}, B};
    auto whole = MakePath({PathMoveTo, PathBezier}, points);
    whole->Recalc(0);
    whole->NodeSelectInRect(view.get(), {0, 0, 1000, 1000}, false);
    // The band covers the whole client area; control points 1 and 2 are not nodes and stay out of
    // the selection.
    ASSERT_EQ(whole->m_selectedNodes, (std::vector<int32_t>{0, 3}));
    // Client y grows downwards and document y upwards, so 2 pixels here add 20 units. The points
    // move even without a device context.
    whole->NodeDrawDragXor(view.get(), 0, 2, nullptr); // up arrow
    for (std::size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ(whole->m_points[i], (IPoint{points[i].x, points[i].y + 20}));

    auto endOnly = MakePath({PathMoveTo, PathBezier}, points);
    endOnly->Recalc(0);
    endOnly->NodeSelectInRect(view.get(), BandAround(*view, B), false);
    endOnly->NodeDrawDragXor(view.get(), 0, 2, nullptr);
    EXPECT_EQ(endOnly->m_points, (PointList{A, {2000, 3000}, {4000, 3000}, {5000, 1020}}));
}

TEST_F(PathNodeTest, SelectedArcTranslatesOrIsRefitted)
{
    // The arc's items are centre, direction and end. The direction is a flag, so a translation
    // must leave {1, 0} as it is.
    const PointList points{A, {3000, 1000}, {1, 0}, B};
    auto whole = MakePath({PathMoveTo, PathArc}, points);
    whole->Recalc(0);
    whole->NodeSelectInRect(view.get(), {0, 0, 1000, 1000}, false);
    whole->NodeDrawDragXor(view.get(), -2, 0, nullptr); // right arrow
    EXPECT_EQ(whole->m_points, (PointList{{1020, 1000}, {3020, 1000}, {1, 0}, {5020, 1000}}));

    auto oneEnd = MakePath({PathMoveTo, PathArc}, points);
    oneEnd->Recalc(0);
    oneEnd->NodeSelectInRect(view.get(), BandAround(*view, B), false);
    oneEnd->NodeDrawDragXor(view.get(), 0, -100, nullptr); // 100 pixels down
    EXPECT_EQ(oneEnd->m_points[3], (IPoint{5000, 0}));
    const IPoint centre = oneEnd->m_points[1];
    // Left in place, the centre (3000, 1000) would be 2000 from A but about 2236 from the new end,
    // so it has to be refitted. Two units allow for rounding.
    EXPECT_NEAR(Gap(centre, A), Gap(centre, {5000, 0}), 2.0);
}

TEST_F(PathNodeTest, ExtendingAddsWithoutDuplicates)
{
    auto path = MakePolyline({A, B, C});
    path->Recalc(0);
    path->NodeSelectInRect(view.get(), BandAround(*view, A), false);
    // Node 0 is already selected and must not enter the list twice.
    path->NodeSelectInRect(view.get(), {0, 0, 1000, 1000}, true);
    EXPECT_EQ(path->m_selectedNodes, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(path->m_selectedNodeSegments, (std::vector<int32_t>{0, 1, 2}));
    path->NodeSelectInRect(view.get(), BandAround(*view, C), false);
    EXPECT_EQ(path->m_selectedNodes, std::vector<int32_t>{2});
}

TEST_F(PathNodeTest, StaleAndLockedSelectionsAreIgnored)
{
    auto path = MakePolyline({A, B, C});
    path->Recalc(0);
    path->NodeSelectInRect(view.get(), {0, 0, 1000, 1000}, false);
    // Locking hides the selection without clearing it: unlocking brings it back.
    path->SetLocked(true);
    const IPoint b = Click(*view, B);
    EXPECT_FALSE(path->NodeHasSelection());
    EXPECT_FALSE(path->NodeHitTest(view.get(), b.x, b.y));
    path->SetLocked(false);
    EXPECT_TRUE(path->NodeHasSelection());

    path->RemovePointsAfter(1); // another edit reshaped the path
    plat::gdi::RecordingDC dc(1000, 1000);
    path->m_selectedNodes.push_back(1);
    path->m_selectedNodeSegments.push_back(1);
    path->NodeDrawSelection(view.get(), &dc);
    EXPECT_TRUE(path->m_selectedNodes.empty());
    EXPECT_TRUE(dc.CallsNamed("Rectangle").empty());
}
