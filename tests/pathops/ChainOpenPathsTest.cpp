// Chaining open path pieces: ends that meet are joined, closed paths and other elements pass
// through first, and nothing is lost or deleted twice.

#include "support/PathBuilders.h"

#include "document/SDoc.h"
#include "elements/EPath.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A polyline recalculated as a closed one, then open unless asked.
std::unique_ptr<EPath> RecalculatedPolyline(const PointList& points, int32_t closed = 0)
{
    // The closed flag is overwritten only after the recalculation, so an open piece still carries
    // the values computed for a closed one.
    auto path = Recalculated(MakePolyline(points, true));
    path->m_closed = closed;
    return path;
}

// A bad index or an element that is not an EPath throws, which fails the test at once. The entry
// itself must not be null.
EPath& PathAt(const SElem::ElemList& list, std::size_t index)
{
    return dynamic_cast<EPath&>(*list.at(index));
}

// ChainOpenPaths rewrites the list in place, and the list owns its elements. The fixture is fresh
// for each test but not for each loop round, so looping tests clear the list first.
class ChainOpenPaths : public ::testing::Test {
protected:
    SDoc doc;
    SElem::ElemList list;
};

TEST_F(ChainOpenPaths, PiecesWhoseEndsMeetBecomeOnePathClosedOnlyWhenAsked)
{
    // The two pieces share (1000, 0), which is kept once: 2 + 2 points give 3. With closeRest the
    // path is closed by repeating its start (0, 0) as a fourth point.
    struct Case {
        int32_t closeRest;
        PointList points;
        int32_t closed;
    } cases[] = {
        {0, {{0, 0}, {1000, 0}, {1000, 1000}}, 0},
        {1, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 0}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closeRest);
        list.clear();
        list.push_back(RecalculatedPolyline({{0, 0}, {1000, 0}}));
        list.push_back(RecalculatedPolyline({{1000, 0}, {1000, 1000}}));
        doc.ChainOpenPaths(nullptr, 0, list, c.closeRest);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(PathAt(list, 0).m_points, c.points);
        EXPECT_EQ(PathAt(list, 0).m_closed, c.closed);
        // Kinds run parallel to points in a polyline, so joining and closing must extend both
        // arrays together.
        EXPECT_EQ(PathAt(list, 0).m_kinds.size(), c.points.size());
    }
}

TEST_F(ChainOpenPaths, EndsAreMatchedInEveryPairing)
{
    // The earlier piece runs (0, 0) to (1000, 0); the later one touches one of its ends with
    // one of its own. The earlier piece is reversed when its start is the meeting end, the
    // later one when its end is.
    struct Case {
        const char* name;
        PointList later;
        // In "start to end" both pieces are turned round: (1000, 0), (0, 0) followed by (0, 0),
        // (0, 900), with the shared point written once.
        PointList joined;
    } cases[] = {
        {"end to start", {{1000, 0}, {1000, 900}}, {{0, 0}, {1000, 0}, {1000, 900}}},
        {"end to end", {{1000, 900}, {1000, 0}}, {{0, 0}, {1000, 0}, {1000, 900}}},
        {"start to end", {{0, 900}, {0, 0}}, {{1000, 0}, {0, 0}, {0, 900}}},
        {"start to start", {{0, 0}, {0, 900}}, {{1000, 0}, {0, 0}, {0, 900}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.clear();
        list.push_back(RecalculatedPolyline({{0, 0}, {1000, 0}}));
        list.push_back(RecalculatedPolyline(c.later));
        doc.ChainOpenPaths(nullptr, 0, list, 0);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(PathAt(list, 0).m_points, c.joined);
        EXPECT_TRUE(PathAt(list, 0).IsOpenPath());
    }
}

TEST_F(ChainOpenPaths, ToleranceDecidesWhetherEndsMeet)
{
    for (int32_t tolerance : {0, 4, 5}) {
        SCOPED_TRACE(tolerance);
        list.clear();
        list.push_back(RecalculatedPolyline({{0, 0}, {1000, 0}}));
        // The gap to (1000, 0) is 5 in x and 3 in y. Tolerance 4 leaves two pieces and 5 joins
        // them, so the bound is inclusive and taken per axis: the straight distance, about 5.8,
        // would still be too far.
        list.push_back(RecalculatedPolyline({{1005, -3}, {1000, 1000}}));
        doc.ChainOpenPaths(nullptr, tolerance, list, 0);
        EXPECT_EQ(list.size(), tolerance >= 5 ? 1u : 2u);
    }
}

TEST_F(ChainOpenPaths, ClosedPathsPassThroughUnchangedBeforeTheChainedPieces)
{
    const PointList square{{5000, 5000}, {6000, 5000}, {6000, 6000}, {5000, 5000}};
    // The closed path is placed between two pieces that meet, so the join has to reach across it.
    list.push_back(RecalculatedPolyline({{0, 0}, {1000, 0}}));
    list.push_back(RecalculatedPolyline(square, 1));
    list.push_back(RecalculatedPolyline({{1000, 0}, {1000, 1000}}));
    // Kept only to compare identity afterwards: the same object must move to the front, not a copy
    // of it.
    SElem* closed = list[1].get();

    doc.ChainOpenPaths(nullptr, 0, list, 0);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].get(), closed);
    EXPECT_EQ(PathAt(list, 0).m_points, square);
    EXPECT_EQ(PathAt(list, 1).m_points, (PointList{{0, 0}, {1000, 0}, {1000, 1000}}));
}

TEST_F(ChainOpenPaths, APieceWhoseEndsMeetIsClosedAndFinished)
{
    // The last point already equals the first, so the piece is closed even though closeRest is 0,
    // and no fifth point is added.
    list.push_back(RecalculatedPolyline({{0, 0}, {1000, 0}, {1000, 1000}, {0, 0}}));
    doc.ChainOpenPaths(nullptr, 0, list, 0);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(PathAt(list, 0).m_closed, 1);
    EXPECT_EQ(PathAt(list, 0).m_points.size(), 4u);
}

TEST_F(ChainOpenPaths, DeletedPiecesAreNeverJoinedAndGoOnlyWithCloseRest)
{
    for (int32_t closeRest : {0, 1}) {
        SCOPED_TRACE(closeRest);
        list.clear();
        list.push_back(RecalculatedPolyline({{0, 0}, {1000, 0}}));
        list.push_back(RecalculatedPolyline({{1000, 0}, {1000, 1000}}));
        // This piece touches the first one exactly at (1000, 0), so only the deleted mark keeps
        // them apart. The third piece lies too far away to join anything.
        list[1]->m_deleted = 1;
        list.push_back(RecalculatedPolyline({{3000, 0}, {4000, 0}}));
        doc.ChainOpenPaths(nullptr, 0, list, closeRest);

        std::size_t deleted = 0;
        for (auto& element : list) {
            deleted += element->m_deleted ? 1 : 0;
            // With closeRest the pieces left over are closed as well.
            EXPECT_EQ(element->m_closed, element->m_deleted ? 0 : closeRest);
        }
        // With closeRest 0 all three entries stay, the deleted one included. With 1 the deleted
        // entry is dropped and the two others remain, each closed.
        EXPECT_EQ(deleted, closeRest ? 0u : 1u);
        EXPECT_EQ(list.size(), closeRest ? 2u : 3u);
        EXPECT_EQ(PathAt(list, 0).m_points.front(), (IPoint{0, 0}));
    }
}

TEST_F(ChainOpenPaths, EmptyListAndEmptyEntriesAreHarmless)
{
    doc.ChainOpenPaths(nullptr, 0, list, 1);
    EXPECT_TRUE(list.empty());
    // A null entry is dropped rather than kept or dereferenced, so two entries become one, and the
    // one left is the real path.
    list.push_back(nullptr);
    list.push_back(RecalculatedPolyline({{0, 0}, {1000, 0}}));
    doc.ChainOpenPaths(nullptr, 0, list, 0);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0]);
}

} // namespace
