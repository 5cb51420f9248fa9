// The order and direction in which paths are cut (inner shapes first, directions alternating with
// the nesting), the router bit's offset contours and the contour preview.

#include "PathOpsSupport.h"

#include "pathops/SelectionFixtures.h"

#include <gtest/gtest.h>

#include <vector>

using pathopstest::Square;

namespace {

class CutOrder : public SelectionTest {
protected:
    EPath* AddSquare(int32_t left, int32_t bottom, int32_t side, bool clockwise, bool selected = true)
    {
        EPath* path = Add(Square(left, bottom, left + side, bottom + side, clockwise ? 1 : 0));
        path->Select(selected);
        doc.AddSelectionKind(path);
        return path;
    }
    std::vector<EPath*> LivePaths() { return pathopstest::LivePaths(doc); }
    static bool RunsClockwise(const EPath& path) { return pathopstest::SignedArea(path) < 0.0; }
};

} // namespace

TEST_F(CutOrder, LetterOIsCutHoleFirstCounterClockwiseThenOutlineClockwise)
{
    AddText("O", true, 2.0);
    doc.SortOrOffsetPaths(&view, false, 0, true);
    const std::vector<EPath*> paths = LivePaths();
    ASSERT_EQ(paths.size(), 2u);
    const IRect inner = paths[0]->GetBoundRect(false), outer = paths[1]->GetBoundRect(false);
    EXPECT_TRUE(inner.left > outer.left && inner.right < outer.right && inner.top > outer.top &&
                inner.bottom < outer.bottom)
        << "the hole comes first";
    EXPECT_FALSE(RunsClockwise(*paths[0]));
    EXPECT_TRUE(RunsClockwise(*paths[1]));
    EXPECT_EQ(paths[0]->m_orderCounter, 1);
    EXPECT_EQ(paths[1]->m_orderCounter, 0);
}

TEST_F(CutOrder, NestingDecidesOrderAndDirection)
{
    struct Square {
        int32_t left, bottom, side;
        bool clockwise;
    };
    const struct {
        const char* name;
        std::vector<Square> squares; // in list order
        std::vector<int> expectedOrder;
        std::vector<bool> expectedClockwise; // in the new order
    } cases[] = {
        {"single counter-clockwise square", {{0, 0, 1000, false}}, {0}, {true}},
        {"three rings",
         {{0, 0, 9000, true}, {3000, 3000, 3000, true}, {1500, 1500, 6000, true}},
         {1, 2, 0},
         {true, false, true}},
        {"same nesting, left edge first", {{5000, 0, 1000, true}, {0, 0, 1000, false}}, {1, 0}, {true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SDoc::FreeList(doc.elements);
        std::vector<EPath*> added;
        for (const Square& s : c.squares)
            added.push_back(AddSquare(s.left, s.bottom, s.side, s.clockwise));
        doc.SortOrOffsetPaths(&view, false, 0, true);
        const std::vector<EPath*> paths = LivePaths();
        ASSERT_EQ(paths.size(), c.expectedOrder.size());
        for (std::size_t i = 0; i < paths.size(); ++i) {
            EXPECT_EQ(paths[i], added[c.expectedOrder[i]]) << i;
            EXPECT_EQ(RunsClockwise(*paths[i]), c.expectedClockwise[i]) << i;
        }
    }
}

TEST_F(CutOrder, UnselectedElementsFollowInTheirOrderAndUndoGivesDirectionsBack)
{
    EPath* before = AddSquare(20000, 0, 1000, true, false);
    EPath* gone = AddSquare(30000, 0, 1000, true, false);
    gone->m_deleted = 1;
    EPath* outer = AddSquare(0, 0, 9000, false);
    EPath* after = AddSquare(40000, 0, 1000, true, false);
    EPath* inner = AddSquare(3000, 3000, 3000, true);
    const PointList innerPoints = inner->m_points;

    doc.SortOrOffsetPaths(&view, false, 0, true);
    EXPECT_EQ(LiveElements(doc), (std::vector<SElem*>{inner, outer, before, after}));
    EXPECT_TRUE(gone->m_deleted);
    EXPECT_FALSE(RunsClockwise(*inner));

    doc.Undo(&view, nullptr);
    EXPECT_EQ(inner->m_points, innerPoints);
    EXPECT_EQ(LiveElements(doc).size(), 4u);
}

TEST_F(CutOrder, RouterBitReplacesPathsByTheirContours)
{
    const struct {
        const char* name;
        bool clockwise;
        int32_t offset;
        IRect expected; // of the contour of the square 10000..20000
    } cases[] = {
        {"outside a clockwise path", true, 500, {9500, 9500, 20500, 20500}},
        {"inside a counter-clockwise path", false, 500, {10500, 10500, 19500, 19500}},
        {"no bit: the path itself", true, 0, {10000, 10000, 20000, 20000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SDoc::FreeList(doc.elements);
        EPath* source = AddSquare(10000, 10000, 10000, c.clockwise, false);
        doc.SortOrOffsetPaths(&view, true, c.offset, false);
        EXPECT_TRUE(source->m_deleted);
        const std::vector<EPath*> paths = LivePaths();
        ASSERT_EQ(paths.size(), 1u);
        pathopstest::ExpectBoundsNear(paths[0]->GetBoundRect(false), c.expected, 3);
        EXPECT_TRUE(paths[0]->IsSelected());

        doc.Undo(&view, nullptr);
        EXPECT_EQ(LivePaths(), std::vector<EPath*>{source}) << "undo gives the drawn path back";
    }
}

TEST_F(CutOrder, ContourPreviewAddsTheFirstContourOnly)
{
    EPath* source = AddSquare(10000, 10000, 10000, true, false);
    const struct {
        double distance;
        bool added;
        IRect expected;
    } cases[] = {
        {0.0, false, {}},
        {-150.0, true, {10150, 10150, 19850, 19850}},
        {150.0, true, {9850, 9850, 20150, 20150}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        source->m_deleted = 1;
        const std::size_t count = doc.elements.size();
        doc.PreviewContour(&view, c.distance, source);
        EXPECT_TRUE(source->m_deleted);
        ASSERT_EQ(doc.elements.size(), count + (c.added ? 1u : 0u));
        if (!c.added)
            continue;
        SElem& preview = *doc.elements.back();
        EXPECT_TRUE(preview.IsSelected());
        pathopstest::ExpectBoundsNear(preview.GetBoundRect(false), c.expected, 3);
        doc.HideLastElement();
        EXPECT_TRUE(preview.m_deleted);
        EXPECT_FALSE(preview.IsSelected());
    }
}
