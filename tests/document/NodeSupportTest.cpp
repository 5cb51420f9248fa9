// The point tool's walks over the paths with selected nodes.

#include "DocumentFixtures.h"

#include "document/DocCommandStrings.h"
#include "elements/EPath.h"
#include "platform/ui/StringTable.h"

namespace {

// Checks three document operations that work from selected nodes: the walk over the paths, the
// deletion and the selection bounds. AddPath builds a three-node path straight from its member
// lists, selects the first nodes by index and hands it to the document, so later calls put their
// paths on top.
class NodeSupport : public DocumentTest {
protected:
    EPath* AddPath(std::size_t selectedNodes)
    {
        auto path = std::make_unique<EPath>();
        path->m_kinds = {PathMoveTo, PathLineTo, PathLineTo};
        path->m_points = {{1000, 1000}, {5000, 1000}, {5000, 5000}};
        path->Recalc(0);
        path->m_closed = 0;
        // Each selected node is entered in both lists, so the two keep the same length.
        for (std::size_t i = 0; i < selectedNodes; ++i) {
            path->m_selectedNodes.push_back(static_cast<int32_t>(i));
            path->m_selectedNodeSegments.push_back(static_cast<int32_t>(i));
        }
        return Add(std::move(path));
    }
};

TEST_F(NodeSupport, IteratorReturnsPathsWithSelectedNodesFromTheTopDown)
{
    EPath* bottom = AddPath(1);
    AddPath(0);
    EPath* deleted = AddPath(1);
    deleted->m_deleted = 1;
    EPath* top = AddPath(2);

    // The walk starts from -1, and each call moves the position on through the reference.
    int32_t position = -1;
    EXPECT_EQ(doc.NextPathWithSelectedNodes(position), top);
    EXPECT_EQ(doc.NextPathWithSelectedNodes(position), bottom);
    EXPECT_EQ(doc.NextPathWithSelectedNodes(position), nullptr);
    EXPECT_EQ(doc.NextPathWithSelectedNodes(position), nullptr);
}

TEST_F(NodeSupport, TooFewRemainingNodesDeleteThePathInOneLevel)
{
    // Two of three nodes are selected, so one would remain, too few for a path.
    EPath* whole = AddPath(2);
    EPath* other = AddPath(2);
    const int32_t level = doc.docUndoLevel;
    doc.DeleteSelectedNodes(&view);
    EXPECT_TRUE(whole->m_deleted);
    EXPECT_TRUE(other->m_deleted);
    EXPECT_TRUE(whole->m_selectedNodes.empty());
    EXPECT_EQ(doc.docUndoLevel, level + 1);
    EXPECT_EQ(doc.GetUndoMenuText(), plat::ui::LoadString(IDS_UNDO_ERASE));
    doc.Undo(&view, nullptr);
    EXPECT_FALSE(whole->m_deleted);
    EXPECT_FALSE(other->m_deleted);
}

TEST_F(NodeSupport, SelectionBoundsCoverOnlyPathsWithSelectedNodes)
{
    // This path ends up at x 11000 to 15000; counting it would push the right bound past the limit
    // below.
    AddPath(0)->Move(0, 0, 10000, 10000);
    AddPath(1);
    const IRect bounds = doc.NodeSelectionBounds();
    EXPECT_LE(bounds.left, 1000);
    EXPECT_LT(bounds.right, 11000);
}

} // namespace
