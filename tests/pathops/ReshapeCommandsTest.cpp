// The document's reshaping commands: one undo level per command and none when nothing
// changes, the cut along a line and the weeding lines.

#include "document/DocumentFixtures.h"
#include "support/PathBuilders.h"

#include "elements/EEllipse.h"
#include "elements/EPicture.h"
#include "pathops/ReshapeStrings.h"

#include <gtest/gtest.h>

namespace {

class ReshapeCommands : public DocumentTest {
protected:
    EPath* AddSelectedRect(int32_t left, int32_t bottom, int32_t right, int32_t top)
    {
        EPath* path = Add(MakeRect(left, bottom, right, top));
        path->Select(true);
        return path;
    }
    std::vector<EPath*> LivePaths()
    {
        std::vector<EPath*> paths;
        for (auto& element : doc.elements)
            if (!element->m_deleted)
                if (auto* path = dynamic_cast<EPath*>(element.get()))
                    paths.push_back(path);
        return paths;
    }
};

TEST_F(ReshapeCommands, SmallSegmentsOfThreePathsAreOneUndoStep)
{
    EPath* paths[] = {AddSelectedRect(0, 0, 1000, 1000), AddSelectedRect(2000, 0, 3000, 1000),
                      AddSelectedRect(4000, 0, 5000, 1000)};
    const std::size_t before = paths[0]->m_points.size();
    const int32_t level = doc.docUndoLevel;
    doc.ConvertSelectionToSmallSegments(&view);
    EXPECT_EQ(doc.docUndoLevel, level + 1);
    for (EPath* path : paths)
        EXPECT_GT(path->m_points.size(), 20u);
    doc.Undo(&view, nullptr);
    EXPECT_EQ(LivePaths().front()->m_points.size(), before);
    EXPECT_EQ(doc.docUndoLevel, level);
}

TEST_F(ReshapeCommands, NothingSelectedOpensNoLevel)
{
    Add(MakeRect(0, 0, 1000, 1000));
    const int32_t level = doc.docUndoLevel;
    doc.ConvertSelectionToSmallSegments(&view);
    doc.ConvertSelectionToBeziers(&view);
    doc.ConvertSelectionToSegments(&view);
    doc.ReverseSelectedPaths(&view);
    EXPECT_EQ(doc.docUndoLevel, level);
}

TEST_F(ReshapeCommands, ConvertToSegmentsReplacesAnEllipseByAPathAfterIt)
{
    auto ellipse = std::make_unique<EEllipse>(0, 0, 2000, 1000);
    ellipse->SetPenColor(0x00FF00, 0);
    EEllipse* raw = Add(std::move(ellipse));
    raw->Select(true);
    doc.ConvertSelectionToSegments(&view);
    const std::vector<SElem*> order = Order();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], raw);
    EXPECT_EQ(raw->m_deleted, 1);
    auto* path = dynamic_cast<EPath*>(order[1]);
    ASSERT_NE(path, nullptr);
    EXPECT_TRUE(path->IsPolyline());
    EXPECT_EQ(path->GetPenColor(), 0x00FF00u);
    doc.Undo(&view, nullptr);
    EXPECT_EQ(raw->m_deleted, 0);
}

TEST_F(ReshapeCommands, ReverseTurnsPathsAndTogglesEllipses)
{
    EPath* path = AddSelectedRect(0, 0, 1000, 1000);
    const IPoint second = path->m_points[1];
    auto ellipse = std::make_unique<EEllipse>(0, 0, 2000, 1000);
    EEllipse* raw = Add(std::move(ellipse));
    raw->Select(true);
    const int32_t direction = raw->m_direction;
    doc.ReverseSelectedPaths(&view);
    EXPECT_NE(path->m_points[1], second);
    EXPECT_NE(raw->m_direction, direction);
    doc.ReverseSelectedPaths(&view);
    EXPECT_EQ(raw->m_direction, direction);
}

TEST_F(ReshapeCommands, SimplifyTakesEverySelectedPathInOneStep)
{
    PointList points;
    for (int32_t x = 0; x <= 20000; x += 100)
        points.push_back({x, 0});
    for (int32_t y = 100; y <= 20000; y += 100)
        points.push_back({20000, y});
    points.push_back({0, 0});
    auto traced = MakeAutoClosedPolyline(points);
    EPath* raw = Add(std::move(traced));
    raw->Select(true);
    const int32_t level = doc.docUndoLevel;
    doc.SimplifySelectedPaths(&view);
    EXPECT_EQ(doc.docUndoLevel, level + 1);
    EXPECT_LT(raw->m_points.size(), 20u);
    EXPECT_EQ(doc.GetUndoMenuText().find("Simplification"), std::string("&Annule   ").size());
}

TEST_F(ReshapeCommands, LineAcrossASquareCutsItInTwoAndUndoBringsItBack)
{
    EPath* square = Add(MakeRect(0, 0, 4000, 4000));
    const int32_t level = doc.docUndoLevel;
    doc.CutElementsAlongLine(&view, nullptr, -1000, 2000, 5000, 2000);
    EXPECT_EQ(square->m_deleted, 1);
    EXPECT_EQ(LivePaths().size(), 2u);
    EXPECT_EQ(doc.docUndoLevel, level + 1);
    doc.Undo(&view, nullptr);
    EXPECT_EQ(square->m_deleted, 0);
    EXPECT_EQ(LivePaths().size(), 1u);
}

TEST_F(ReshapeCommands, OpenPathsAreNeverCut)
{
    auto open = MakeAutoClosedPolyline({{0, 0}, {0, 4000}, {4000, 4000}});
    EPath* raw = Add(std::move(open));
    doc.CutElementsAlongLine(&view, nullptr, -1000, 2000, 5000, 2000);
    EXPECT_EQ(raw->m_deleted, 0);
    EXPECT_EQ(LivePaths().size(), 1u);
}

TEST_F(ReshapeCommands, WeedingAddsLinesOutsideTheShapeAndABorder)
{
    EPath* square = Add(MakeRect(0, 0, 4000, 4000));
    const PointList before = square->m_points;
    const int32_t level = doc.docUndoLevel;
    EXPECT_EQ(doc.AddWeedLines(&view, nullptr, -10000, 2000, 10000, 2000), 1);
    EXPECT_EQ(square->m_points, before);
    EXPECT_EQ(square->m_deleted, 0);
    EXPECT_EQ(doc.docUndoLevel, level + 2); // the snapshot of the drawing, then the group
    auto* group = dynamic_cast<EPicture*>(Order().back());
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->GetChildCount(), 3);
    const auto& left = dynamic_cast<EPath&>(*group->GetChild(0));
    EXPECT_EQ(left.m_points, (PointList{{-2500, 2000}, {0, 2000}}));
    const auto& right = dynamic_cast<EPath&>(*group->GetChild(1));
    EXPECT_EQ(right.m_points, (PointList{{4000, 2000}, {6500, 2000}}));
}

TEST_F(ReshapeCommands, WeedingNeedsAHorizontalLineThatCuts)
{
    Add(MakeRect(0, 0, 4000, 4000));
    const int32_t level = doc.docUndoLevel;
    EXPECT_EQ(doc.AddWeedLines(&view, nullptr, -10000, 2000, 10000, 2001), 0);
    EXPECT_EQ(doc.docUndoLevel, level) << "a slanted line is ignored";
    // A horizontal line over nothing still leaves the level of the drawing's snapshot.
    EXPECT_EQ(doc.AddWeedLines(&view, nullptr, -10000, 9000, 10000, 9000), 0);
    EXPECT_EQ(doc.docUndoLevel, level + 1);
    EXPECT_EQ(doc.GetUndoMenuText().find("Simplification"), std::string("&Annule   ").size());
}

} // namespace

namespace {

TEST_F(ReshapeCommands, StretchBetweenTwoNodesOfAnOpenPathBecomesALine)
{
    auto path = MakeAutoClosedPolyline({{0, 0}, {1000, 500}, {2000, 0}, {3000, 500}, {4000, 0}});
    EPath output;
    auto result = path->ReplaceStretchWithLine(&view, view.DocToClient({1000, 500}),
                                               view.DocToClient({3000, 500}), output);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->m_points, (PointList{{0, 0}, {1000, 500}, {3000, 500}, {4000, 0}}));
    EXPECT_EQ(output.m_points, path->m_points);

    // The same node twice gives nothing.
    EXPECT_FALSE(path->ReplaceStretchWithLine(&view, view.DocToClient({1000, 500}),
                                              view.DocToClient({1000, 500}), output));
}

TEST_F(ReshapeCommands, ClosedSquareIsClosedAgainAlongTheDiagonal)
{
    auto square = MakeAutoClosedPolyline({{0, 0}, {4000, 0}, {4000, 4000}, {0, 4000}, {0, 0}});
    EPath output;
    auto result = square->ReplaceStretchWithLine(&view, view.DocToClient({4000, 4000}),
                                                 view.DocToClient({0, 0}), output);
    ASSERT_TRUE(result);
    EXPECT_EQ(output.m_points, (PointList{{4000, 4000}, {0, 4000}, {0, 0}, {4000, 4000}}));
    EXPECT_EQ(result->m_points, (PointList{{0, 0}, {4000, 0}, {4000, 4000}, {0, 0}}));
    EXPECT_EQ(output.m_closed, 1);
    EXPECT_EQ(result->m_closed, 1);
}

} // namespace
