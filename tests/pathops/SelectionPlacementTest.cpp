// Placement, layout and segment commands of the selection: the transform panel's resize, the
// letter moves, the diamond layout, the circle-to-ellipse exchange and the matched-letter
// polylines.

#include "document/DocumentStrings.h"
#include "document/KindProbe.h"
#include "elements/ECircle.h"
#include "elements/EEllipse.h"
#include "elements/EPath.h"
#include "pathops/SelectionFixtures.h"
#include "pathops/SelectionStrings.h"
#include "platform/Errors.h"
#include "support/PathBuilders.h"

#include <gtest/gtest.h>

namespace {

// Runs the document's placement and layout commands on small hand-built documents, then reads back
// bounds, live elements, marks and the undo level. A command is judged by exact rectangles and by
// how many levels it opens, and some tests undo it as well. An element that a command replaces
// stays allocated with a deleted mark, so its pointer can still be read afterwards. A second
// fixture covers commands that find a segment by client point; its two coincident lines show which
// path was picked.
class SelectionPlacement : public SelectionTest {};

TEST_F(SelectionPlacement, FitSelectionPutsLeftAndBottomOnTheTargetAndScalesOffsets)
{
    // Together the paths span x 1000 to 4000 and y 1000 to 3000. Left 1000 goes to 5000, the
    // larger y 3000 goes to 8000, and distances from these two edges are scaled. So b starts at
    // 5000 + 2000 * 2 = 9000, and a's larger y becomes 8000 - 1000 * 0.5 = 7500. The target's own
    // width and height do not limit the result.
    EPath* a = AddSelectedRect(1000, 1000, 2000, 2000);
    EPath* b = AddSelectedRect(3000, 1000, 4000, 3000);
    const int32_t level = doc.docUndoLevel;
    // The target's left and its "bottom" field (the larger y of a normalised rectangle).
    doc.FitSelectionToRect({5000, 0, 9000, 8000}, 2.0, 0.5, true);
    EXPECT_EQ(doc.docUndoLevel, level + 1);
    EXPECT_EQ(doc.GetUndoMenuText().find("Condensation") != std::string::npos, true);
    EXPECT_EQ(a->GetBoundRect(false), (IRect{5000, 7000, 7000, 7500}));
    EXPECT_EQ(b->GetBoundRect(false), (IRect{9000, 7000, 11000, 8000}));
}

TEST_F(SelectionPlacement, NudgeMovesOnlyPathsAndAlwaysRecordsTheLevel)
{
    struct Case {
        // A false flag brings that axis to 0 and a true one leaves it: with keepX false and keepY
        // true, left goes from 1000 to 0 while y stays at 2000. With both true nothing moves, yet
        // a level is still recorded.
        bool keepX, keepY;
        IRect expected;
    } cases[] = {
        {false, true, {0, 2000, 1000, 3000}},
        {false, false, {0, 0, 1000, 1000}},
        {true, false, {1000, 0, 2000, 1000}},
        {true, true, {1000, 2000, 2000, 3000}},
    };
    for (const Case& c : cases) {
        SDoc::FreeList(doc.elements);
        EPath* path = AddSelectedRect(1000, 2000, 2000, 3000);
        KindProbe* probe = Add(std::make_unique<KindProbe>(KindProbe::Circle, IRect{1500, 2500, 1800, 2800}));
        probe->Select(true);
        const int32_t level = doc.docUndoLevel;
        doc.NudgeSelection(&view, c.keepX, c.keepY);
        EXPECT_EQ(path->GetBoundRect(false), c.expected);
        EXPECT_EQ(probe->GetBoundRect(false), (IRect{1500, 2500, 1800, 2800}));
        EXPECT_EQ(doc.docUndoLevel, level + 1);
    }
}

TEST_F(SelectionPlacement, DiamondCountsFollowColumnsAndRows)
{
    struct Case {
        int32_t columns, rows;
        // Between two full rows lies an offset row with one diamond fewer, giving columns * rows +
        // (columns - 1) * (rows - 1). For 4 by 3 that is 12 + 6 = 18; a single row or column gets
        // no offset diamonds.
        std::size_t diamonds;
    } cases[] = {{3, 2, 8}, {3, 1, 3}, {1, 3, 3}, {4, 3, 18}};
    for (const Case& c : cases) {
        SDoc::FreeList(doc.elements);
        doc.LayOutDiamonds(c.columns, c.rows, 1000.0, 500.0, 100);
        EXPECT_EQ(Live().size(), c.diamonds) << c.columns << " x " << c.rows;
    }
}

TEST_F(SelectionPlacement, DiamondRowsAreStaggered)
{
    doc.LayOutDiamonds(3, 2, 1000.0, 500.0, 100);
    std::vector<IRect> bounds;
    for (SElem* element : Live())
        bounds.push_back(element->GetBoundRect(false));
    ASSERT_EQ(bounds.size(), 8u);
    // First row: tops at y = 0, x stepping by gap + 2c.
    EXPECT_EQ(bounds[0], (IRect{-1000, -1000, 1000, 0}));
    EXPECT_EQ(bounds[1].left, -1000 + 2100);
    // Offset row between the rows, shifted by half a diamond and half the gap.
    EXPECT_EQ(bounds[3].left, 50);
    // Index 3 follows the three diamonds of the first row. Its lower edge is at 525, half the
    // height plus 25, while its left edge moved by half the width plus 50.
    EXPECT_EQ(bounds[3].bottom, static_cast<int32_t>(50 + (1000 - 500) - 25));
}

TEST_F(SelectionPlacement, DiamondsLeaveThePreviousSelectionAloneAndUndoInOneStep)
{
    // At 1000 by 3000 a quarter turn would change this path's bounds, so unchanged bounds show
    // that the layout turned its own diamonds only.
    EPath* before = AddSelectedRect(20000, 20000, 21000, 23000);
    const IRect beforeBounds = before->GetBoundRect(false);
    const int32_t level = doc.docUndoLevel;
    // Taller than wide: the layout turns a quarter turn.
    doc.LayOutDiamonds(2, 1, 500.0, 1000.0, 100);
    EXPECT_EQ(before->GetBoundRect(false), beforeBounds);
    EXPECT_FALSE(before->IsSelected());
    EXPECT_EQ(doc.docUndoLevel, level + 1);
    std::size_t diamonds = 0;
    for (SElem* element : Live())
        if (element != before) {
            ++diamonds;
            const IRect r = element->GetBoundRect(false);
            // Built 2000 wide and 1000 high, then turned: now 1000 wide and 2000 high.
            EXPECT_NEAR(r.Width(), 1000, 4);
            EXPECT_NEAR(r.Height(), 2000, 4);
        }
    EXPECT_EQ(diamonds, 2u);
    doc.Undo(&view, nullptr);
    EXPECT_EQ(Live(), std::vector<SElem*>{before});
}

TEST_F(SelectionPlacement, CircleToEllipseKeepsTheCircleForUndo)
{
    auto* circle = Add(std::make_unique<ECircle>(0, 0, 2000, 2000));
    circle->Select(true);
    circle->SetPenColor(0x0000FF, 0);
    // The circle is kept in the document with its deleted mark set, and undo swaps the marks of
    // the two elements. Both pointers therefore stay valid to the end of the test.
    SElem* ellipse = doc.CircleToEllipse(circle);
    ASSERT_NE(ellipse, circle);
    EXPECT_TRUE(ellipse->IsEllipse());
    EXPECT_EQ(ellipse->GetBoundRect(false), circle->GetBoundRect(false));
    EXPECT_EQ(ellipse->GetPenColor(), 0x0000FFu);
    EXPECT_TRUE(circle->m_deleted);
    doc.Undo(&view, nullptr);
    EXPECT_FALSE(circle->m_deleted);
    EXPECT_TRUE(ellipse->m_deleted);

    auto* other = Add(std::make_unique<EEllipse>(0, 0, 1000, 500));
    const std::size_t count = doc.elements.size();
    EXPECT_EQ(doc.CircleToEllipse(other), other);
    EXPECT_EQ(doc.elements.size(), count);
}

TEST_F(SelectionPlacement, PointGroupsBecomeRedPathsAndEmptyGroupsNothing)
{
    // The counts cut this list in order: 4 takes the points up to (5, 10), 0 takes none, 2 takes
    // the last pair, whose ends are 1000 apart. Counts of 5 and 2 would need a seventh point and
    // are refused.
    const PointList points{{0, 0}, {1000, 0}, {1000, 1000}, {5, 10}, {3000, 0}, {4000, 0}};
    EXPECT_TRUE(doc.AddPathsFromPointGroups(points, {4, 0, 2}, false));
    const std::vector<SElem*> live = Live();
    ASSERT_EQ(live.size(), 2u);
    auto* first = dynamic_cast<EPath*>(live[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetPenColor(), plat::gdi::MakeColor(255, 0, 0));
    // Ends 15 units apart: closed.
    EXPECT_EQ(first->m_closed, 1);
    EXPECT_EQ(dynamic_cast<EPath*>(live[1])->m_closed, 0);
    EXPECT_THROW(doc.AddPathsFromPointGroups(points, {5, 2}, false), plat::InvalidArgException);
}

} // namespace

namespace {

// Two equal horizontal lines across the middle of the view, the second on top.
class SegmentAtPoint : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        for (EPath*& path : paths) {
            auto line = std::make_unique<EPath>();
            line->m_kinds = {PathMoveTo, PathLineTo};
            line->m_points = {{1000, 5000}, {9000, 5000}};
            line->m_closed = 0;
            line->Recalc(1);
            path = Add(std::move(line));
        }
        // Cleared last, so that a modified flag or repaint request seen by a test comes from its
        // command and not from this setup.
        doc.SetModified(false);
        view.requests.clear();
    }
    IPoint Middle() { return view.DocToClient({5000, 5000}); }
    EPath* paths[2] = {nullptr, nullptr};
};

TEST_F(SegmentAtPoint, ToggleBendsTheTopLineOnly)
{
    const IPoint at = Middle();
    doc.ToggleArcAtPoint(&view, at.x, at.y);
    EXPECT_EQ(paths[1]->m_kinds[1], PathArc);
    EXPECT_EQ(paths[0]->m_kinds[1], PathLineTo);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(view.requests.empty());
}

TEST_F(SegmentAtPoint, StraighteningTurnsTheTopArcIntoALine)
{
    // The upper half circle over the lines, clockwise from left to right.
    paths[1]->m_kinds = {PathMoveTo, PathArc};
    // An arc takes three points: centre, direction and end. Here the 1 in the direction point
    // means clockwise and the radius is 4000, so the top lies at y 9000, well away from the
    // straight line.
    paths[1]->m_points = {{1000, 5000}, {5000, 5000}, {1, 0}, {9000, 5000}};
    paths[1]->Recalc(1);
    const IPoint top = view.DocToClient({5000, 9000});
    doc.StraightenArcAtPoint(&view, top.x, top.y);
    EXPECT_EQ(paths[1]->m_kinds[1], PathLineTo);
    EXPECT_EQ(paths[1]->m_points.back(), (IPoint{9000, 5000}));
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(SegmentAtPoint, NothingUnderThePointChangesNothing)
{
    const IPoint far = view.DocToClient({5000, 9000});
    doc.ToggleArcAtPoint(&view, far.x, far.y);
    doc.StraightenCurveAtPoint(&view, far.x, far.y);
    EXPECT_EQ(paths[1]->m_kinds[1], PathLineTo);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(view.requests.empty());
}

TEST_F(SegmentAtPoint, ArcInOneGivenElementOnly)
{
    const IPoint at = Middle();
    // The other path lies on top at this very point, so the element passed in has to override the
    // topmost pick that the toggle makes.
    doc.ConvertSegmentToArcIn(&view, paths[0], at.x, at.y);
    EXPECT_EQ(paths[0]->m_kinds[1], PathArc);
    EXPECT_EQ(paths[1]->m_kinds[1], PathLineTo);
    EXPECT_TRUE(doc.IsModified());
}

} // namespace
