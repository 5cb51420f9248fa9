// The document's edits of path ends and nodes: joins by rectangle, at the dragged end and
// everywhere, splits at nodes and ends, and stepping through the open paths.

#include "PathOpsSupport.h"

#include "document/DocumentFixtures.h"
#include "platform/ui/ScriptedResponder.h"

#include <gtest/gtest.h>

using pathopstest::Polyline;
using pathopstest::Square;

namespace {

// Drives the document's commands that join, split and step through paths, mostly by picking at
// client positions as a mouse would. Tests build paths in document units, convert the picked spot
// with the view, run the command and check point counts, the closed flag and the live paths. Undo
// must then restore the former state, while a call that finds nothing must leave the undo level,
// the modified flag and the beep count alone where these are checked.
class PathEdit : public DocumentTest {
protected:
    // A client rectangle 6 pixels each way around a document point.
    IRect PickAround(IPoint documentPoint)
    {
        // The point is converted before the margin is added, so the margin is in pixels whatever
        // the scale of the view.
        const IPoint c = view.DocToClient(documentPoint);
        return {c.x - 3, c.y - 3, c.x + 3, c.y + 3};
    }

    // The member hides the free function of the same name, so the call inside has to be qualified.
    std::vector<EPath*> LivePaths() { return pathopstest::LivePaths(doc); }

    // Counts the beeps; tests of calls that do nothing compare the count before and after.
    plat::ui::ScriptedResponder responder;
};

} // namespace

TEST_F(PathEdit, JoinByRectangleJoinsTwoPathsAndUndoBringsBothBack)
{
    EPath* a = Add(Polyline({{1000, 1000}, {3000, 1000}}, 0));
    EPath* b = Add(Polyline({{3000, 1000}, {3000, 3000}}, 0));
    EXPECT_EQ(doc.JoinEndsInRect(&view, PickAround({3000, 1000})), 1);
    // b is met first (top-most) with its start: the joined path is b's.
    EXPECT_TRUE(a->m_deleted != 0 || b->m_deleted != 0);
    ASSERT_EQ(LivePaths().size(), 1u);
    // Two paths of two points make three, because the shared point (3000, 1000) is kept once.
    EXPECT_EQ(LivePaths()[0]->m_points.size(), 3u);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(responder.BeepCount(), 1);

    doc.Undo(&view, nullptr);
    ASSERT_EQ(LivePaths().size(), 2u);
    // The path that took in the other must lose the added points again, not just see its partner
    // come back.
    EXPECT_EQ(a->m_points.size(), 2u);
    EXPECT_EQ(b->m_points.size(), 2u);
}

TEST_F(PathEdit, JoinByRectangleClosesAPathWhoseEndsLieInIt)
{
    // The last point lies 10 units from the first, so both ends fall into the rectangle and the
    // path is closed on itself, not joined to the other one.
    EPath* u = Add(Polyline({{1000, 1000}, {5000, 1000}, {5000, 5000}, {1000, 1010}}, 0));
    Add(Polyline({{8000, 8000}, {9000, 9000}}, 0));
    EXPECT_EQ(doc.JoinEndsInRect(&view, PickAround({1000, 1000})), 1);
    EXPECT_EQ(u->m_closed, 1);
    EXPECT_EQ(LivePaths().size(), 2u);

    // Nothing in the rectangle: no change, no sound.
    const int beeps = responder.BeepCount();
    // A call that finds nothing must not open an undo level, or the user's next Undo would appear
    // to do nothing.
    const int32_t level = doc.docUndoLevel;
    EXPECT_EQ(doc.JoinEndsInRect(&view, PickAround({7000, 2000})), 0);
    EXPECT_EQ(doc.docUndoLevel, level);
    EXPECT_EQ(responder.BeepCount(), beeps);
}

TEST_F(PathEdit, ClosingAMoveAndOneArcLeavesACircleThatUndoTakesBack)
{
    // A half-open arc path around (5000, 5000): a move and one arc that returns to its start.
    auto arc = std::make_unique<EPath>();
    arc->m_kinds = {PathMoveTo, PathArc};
    // After the start come the arc's three entries: the centre (5000, 5000), a direction entry and
    // the end point, 10 units off the start.
    arc->m_points = {{6000, 5000}, {5000, 5000}, {0, 0}, {6000, 5010}};
    arc->m_closed = 0;
    arc->Recalc(0);
    EPath* path = Add(std::move(arc));
    doc.JoinEndsInRect(&view, PickAround({6000, 5000}));
    // The path is not closed in place: it is deleted and a separate circle element takes over,
    // which is why the whole list is searched for it.
    EXPECT_TRUE(path->m_deleted);
    int circles = 0;
    for (auto& element : doc.elements)
        if (!element->m_deleted && element->IsCircle())
            ++circles;
    EXPECT_EQ(circles, 1);
    doc.Undo(&view, nullptr);
    EXPECT_FALSE(path->m_deleted);
}

TEST_F(PathEdit, DraggedEndJoinsTheOtherPathsEndAndNeverAClosedPath)
{
    EPath* dragged = Add(Polyline({{3000, 3000}, {1000, 1000}}, 0));
    // Both ends of the other path in the rectangle: its end wins.
    EPath* other = Add(Polyline({{3000, 3010}, {5000, 5000}, {3010, 3000}}, 0));
    EXPECT_EQ(doc.JoinPointsAt(&view, PickAround({3000, 3000}), dragged), 1);
    EXPECT_TRUE(other->m_deleted);
    // Two points and three make four, as the two ends that meet become one. Had the partner's
    // start been chosen, the count would be the same; the rectangle holds (3000, 3010) and (3010,
    // 3000) alike.
    EXPECT_EQ(dragged->m_points.size(), 4u);
    doc.Undo(&view, nullptr);
    EXPECT_FALSE(other->m_deleted);
    EXPECT_EQ(dragged->m_points.size(), 2u);

    // A closed partner: nothing joined, and nothing pretends it was.
    doc.elements.clear();
    EPath* open = Add(Polyline({{3000, 3000}, {1000, 1000}}, 0));
    // The square has a corner exactly on the open path's start, so only its being closed rules it
    // out.
    EPath* closed = Add(Square(3000, 3000, 6000, 6000));
    // The join and undo above may have left the flag set, so it is cleared to show what the next
    // call alone does.
    doc.SetModified(false);
    const int beeps = responder.BeepCount();
    const int32_t level = doc.docUndoLevel;
    EXPECT_EQ(doc.JoinPointsAt(&view, PickAround({3000, 3000}), open), 0);
    EXPECT_FALSE(closed->m_deleted);
    EXPECT_EQ(open->m_points.size(), 2u);
    EXPECT_EQ(responder.BeepCount(), beeps);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.docUndoLevel, level);
}

TEST_F(PathEdit, JoinAllPointsChainsWithinTheToleranceAndUndoRestoresThePartners)
{
    // With a tolerance of 1, the end (1000, 0) meets (1001, 1), one unit off on each axis. The
    // chain goes on to (1000, 1000), where the third path is taken in backwards and leads to (0,
    // 1), one unit from the start.
    EPath* first = Add(Polyline({{0, 0}, {1000, 0}}, 0));
    EPath* second = Add(Polyline({{1001, 1}, {1000, 1000}}, 0));
    EPath* third = Add(Polyline({{0, 1}, {1000, 1000}}, 0)); // end to end
    EPath* far = Add(Polyline({{5000, 5000}, {6000, 6000}}, 0));
    // The state is saved before the join so that the Undo below can return to it; the joins by
    // rectangle are undone here without such a call.
    doc.SaveUndoAll(false, 2646, true);
    doc.JoinAllPoints(&view, 1);
    EXPECT_TRUE(second->m_deleted);
    EXPECT_TRUE(third->m_deleted);
    EXPECT_FALSE(far->m_deleted);
    EXPECT_EQ(first->m_closed, 1) << "the chain came back to its start";
    // The ends were one unit apart, yet a closed path must repeat its first point exactly.
    EXPECT_EQ(first->m_points.front(), first->m_points.back());

    doc.Undo(&view, nullptr);
    EXPECT_FALSE(second->m_deleted);
    EXPECT_FALSE(third->m_deleted);
    EXPECT_EQ(LivePaths().size(), 4u);
    // The first path grew during the join, so it has to shrink back to its own two points as well.
    EXPECT_EQ(LivePaths()[0]->m_points.size(), 2u);

    // Nothing open: nothing changes.
    doc.elements.clear();
    Add(Square(0, 0, 1000, 1000));
    doc.SetModified(false);
    doc.JoinAllPoints(&view, 1);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(PathEdit, SplittingAClosedPathOpensItAtTheNode)
{
    EPath* square = Add(Square(2000, 2000, 6000, 6000)); // counter-clockwise from (2000, 2000)
    ASSERT_EQ(doc.SplitPathInRect(&view, PickAround({6000, 6000})), 1);
    EXPECT_EQ(square->m_closed, 0);
    // The closed square already repeats its start, so opening it only shifts the list to begin and
    // end at the picked corner; the count stays 5 and no second path appears.
    EXPECT_EQ(square->m_points.front(), (IPoint{6000, 6000}));
    EXPECT_EQ(square->m_points.back(), (IPoint{6000, 6000}));
    EXPECT_EQ(square->m_points.size(), 5u);
    EXPECT_EQ(LivePaths().size(), 1u);
    doc.Undo(&view, nullptr);
    EXPECT_EQ(square->m_closed, 1);
    // Undo restores the starting corner too, not only the closed flag.
    EXPECT_EQ(square->m_points.front(), (IPoint{2000, 2000}));
}

TEST_F(PathEdit, SplittingAnOpenPathGivesTwoPathsSharingTheNode)
{
    EPath* line = Add(Polyline({{1000, 1000}, {3000, 1000}, {5000, 1000}, {7000, 1000}}, 0));
    ASSERT_EQ(doc.SplitPathAtPoint(&view, view.DocToClient({3000, 1000})), 1);
    ASSERT_EQ(LivePaths().size(), 2u);
    // The picked node belongs to both halves: the original keeps (1000, 1000) and (3000, 1000),
    // and a new path behind it in the list gets the three points from (3000, 1000) on.
    EXPECT_EQ(line->m_points.back(), (IPoint{3000, 1000}));
    EPath* tail = LivePaths()[1];
    EXPECT_EQ(tail->m_points.front(), (IPoint{3000, 1000}));
    EXPECT_EQ(tail->m_points.back(), (IPoint{7000, 1000}));
    doc.Undo(&view, nullptr);
    EXPECT_EQ(LivePaths().size(), 1u);
    EXPECT_EQ(line->m_points.size(), 4u);
}

TEST_F(PathEdit, PickingTheEndOfAClosedPathOpensItWithUndo)
{
    EPath* square = Add(Square(2000, 2000, 6000, 6000));
    doc.SetModified(false);
    // The picked corner is already the first and last point, so the points can stay as they are
    // and only the closed flag changes.
    ASSERT_EQ(doc.SplitPathAtPoint(&view, view.DocToClient({2000, 2000})), 1);
    EXPECT_EQ(square->m_closed, 0);
    EXPECT_EQ(square->m_points.size(), 5u);
    EXPECT_TRUE(doc.IsModified());
    doc.Undo(&view, nullptr);
    EXPECT_EQ(square->m_closed, 1);
    // No node lies near this spot, so the call answers 0.
    EXPECT_EQ(doc.SplitPathAtPoint(&view, view.DocToClient({9000, 9000})), 0);
}

TEST_F(PathEdit, NextOpenPointStepsThroughTheOpenPathsAndWrapsToTheLast)
{
    Add(Polyline({{1000, 1000}, {2000, 1000}}, 0));
    Add(Square(3000, 3000, 4000, 4000));
    Add(Polyline({{5000, 5000}, {6000, 5000}}, 0));
    // The caller holds the position of the walk: the same variables must be passed on from call to
    // call.
    IPoint answer{}, last{-1, -1};
    int32_t restart = 0, index = 0;
    ASSERT_EQ(doc.FindNextOpenPath(&view, answer, last, restart, index), 1);
    EXPECT_EQ(answer, (IPoint{1000, 1000}));
    ASSERT_EQ(doc.FindNextOpenPath(&view, answer, last, restart, index), 1);
    EXPECT_EQ(answer, (IPoint{5000, 5000}));
    // The closed square at index 1 is passed over, which takes the index from the first path
    // straight to 2.
    EXPECT_EQ(index, 2);
    // With no open path left after the last one, the call still answers 1 and repeats that path's
    // point, while the index falls back to 0.
    ASSERT_EQ(doc.FindNextOpenPath(&view, answer, last, restart, index), 1);
    EXPECT_EQ(answer, (IPoint{5000, 5000}));
    EXPECT_EQ(index, 0);

    doc.elements.clear();
    Add(Square(3000, 3000, 4000, 4000));
    // The variables still hold the earlier walk; with only a closed path in the list the answer is
    // 0.
    EXPECT_EQ(doc.FindNextOpenPath(&view, answer, last, restart, index), 0);
}

namespace {

// Pieces of one chain in any order and direction come out as one path: the first piece in the
// list whose end meets another takes the others in, whichever way they were drawn.
TEST_F(PathEdit, JoinAllPointsFollowsTheChainWhateverTheOrderOfItsPieces)
{
    // In "last piece first" the end (3000, 0) of the first piece meets nothing, so the joined path
    // starts from the second piece at (0, 0). In "a loop" the third piece is taken in before the
    // second.
    struct Case {
        const char* name;
        std::vector<std::vector<IPoint>> pieces;
        std::vector<IPoint> joined;
    } const cases[] = {
        {"in order", {{{0, 0}, {1000, 0}}, {{1000, 0}, {2000, 0}}, {{2000, 0}, {3000, 0}}},
         {{0, 0}, {1000, 0}, {2000, 0}, {3000, 0}}},
        {"last piece first", {{{2000, 0}, {3000, 0}}, {{0, 0}, {1000, 0}}, {{1000, 0}, {2000, 0}}},
         {{0, 0}, {1000, 0}, {2000, 0}, {3000, 0}}},
        {"drawn backwards", {{{0, 0}, {1000, 0}}, {{2000, 0}, {1000, 0}}, {{3000, 0}, {2000, 0}}},
         {{0, 0}, {1000, 0}, {2000, 0}, {3000, 0}}},
        {"a loop", {{{0, 0}, {1000, 0}}, {{1000, 1000}, {0, 0}}, {{1000, 0}, {1000, 1000}}},
         {{0, 0}, {1000, 0}, {1000, 1000}, {0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.elements.clear();
        for (const auto& piece : c.pieces)
            Add(Polyline(piece, 0));
        doc.JoinAllPoints(&view, 1);
        const std::vector<EPath*> live = LivePaths();
        // All pieces must end up in one live path; the check stops the test here because front()
        // needs an entry.
        ASSERT_EQ(live.size(), 1u);
        // Three pieces of two points give four, each meeting point kept once; the loop also has
        // four, its start being repeated at the end.
        EXPECT_EQ(live.front()->m_points, c.joined);
    }
}

} // namespace
