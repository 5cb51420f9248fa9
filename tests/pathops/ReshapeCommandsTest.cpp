// The document's reshaping commands: one undo level per command and none when nothing
// changes, the cut along a line and the weeding lines.

#include "document/DocumentFixtures.h"
#include "support/DegenerateOutlines.h"
#include "support/PathBuilders.h"

#include "elements/EEllipse.h"
#include "elements/EPicture.h"
#include "pathops/ReshapeStrings.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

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

// What a live element shows: its place, kinds, points, closing, selection and pen colour.
struct ShownPath {
    std::vector<int32_t> kinds;
    PointList points;
    int32_t closed = 0;
    bool selected = false;
    uint32_t pen = 0;
    bool operator==(const ShownPath& other) const
    {
        return kinds == other.kinds && points == other.points && closed == other.closed &&
               selected == other.selected && pen == other.pen;
    }
};

ShownPath Shown(SElem& element)
{
    ShownPath shown;
    if (auto* path = dynamic_cast<EPath*>(&element)) {
        shown.kinds = path->m_kinds;
        shown.points = path->m_points;
        shown.closed = path->m_closed;
    }
    shown.selected = element.IsSelected();
    shown.pen = element.GetPenColor();
    return shown;
}

std::vector<ShownPath> ShownPage(SDoc& doc)
{
    std::vector<ShownPath> page;
    for (auto& element : doc.elements)
        if (!element->m_deleted)
            page.push_back(Shown(*element));
    return page;
}

// A page of more paths than the command takes at once, of many kinds, an ellipse among them and
// some left out of the selection: each selected element is followed by its copy in segments, the
// same as the copy made of it alone, and the copies are the selection. Undo brings the page back
// and redo the copies, twice over.
TEST_F(ReshapeCommands, ConvertToSegmentsOfAFullPageReplacesEachElementByItsOwnCopy)
{
    std::mt19937 random(11);
    std::size_t index = 0;
    for (auto& path : degenerate::MixedOutlines(random, 2600)) {
        path->SetPenColor(static_cast<uint32_t>(index * 37), 0);
        Add(std::move(path))->Select(index++ % 7 != 3);
        if (index == 1500)
            Add(std::make_unique<EEllipse>(0, 0, 2000, 1000))->Select(true);
    }
    std::vector<ShownPath> expected;
    for (auto& element : doc.elements) {
        if (!element->IsSelected()) {
            expected.push_back(Shown(*element));
            continue;
        }
        std::unique_ptr<EPath> copy = element->CreatePathCopy(0, 100);
        ASSERT_NE(copy, nullptr);
        copy->Recalc(1);
        ShownPath made = Shown(*copy);
        made.selected = true;
        made.pen = element->GetPenColor();
        expected.push_back(std::move(made));
    }
    const std::vector<ShownPath> before = ShownPage(doc);
    const int32_t level = doc.docUndoLevel;
    doc.ConvertSelectionToSegments(&view);
    EXPECT_EQ(doc.docUndoLevel, level + 1);
    const std::vector<ShownPath> after = ShownPage(doc);
    ASSERT_EQ(after.size(), expected.size());
    for (std::size_t k = 0; k < after.size(); ++k)
        ASSERT_TRUE(after[k] == expected[k]) << "element " << k;
    // Each copy follows its element, which stays, hidden, for undo.
    SElem* previous = nullptr;
    for (auto& element : doc.elements) {
        if (!element->m_deleted && element->IsSelected()) {
            EXPECT_TRUE(previous && previous->m_deleted);
        }
        previous = element.get();
    }
    const int32_t kinds = doc.selectionKinds;
    EXPECT_EQ(kinds, doc.RecomputeSelectionKinds(doc.elements));
    ExpectUndoAndRedoTwice(ShownPage, before, after, level);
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

// What the turn changes and undo must give back: the path's kinds, points and direction, an
// ellipse's direction.
struct TurnedState {
    std::vector<int32_t> kinds;
    PointList points;
    int32_t clockwise = 0;
    int32_t direction = 0;
    int32_t deleted = 0;
    bool operator==(const TurnedState& other) const
    {
        return kinds == other.kinds && points == other.points && clockwise == other.clockwise &&
               direction == other.direction && deleted == other.deleted;
    }
};

std::vector<TurnedState> TurnedStates(SDoc& doc)
{
    std::vector<TurnedState> states;
    for (auto& element : doc.elements) {
        TurnedState state;
        state.deleted = element->m_deleted;
        if (auto* path = dynamic_cast<EPath*>(element.get())) {
            state.kinds = path->m_kinds;
            state.points = path->m_points;
            state.clockwise = path->m_clockwise;
        } else if (auto* ellipse = dynamic_cast<EEllipse*>(element.get())) {
            state.direction = ellipse->m_direction;
        }
        states.push_back(std::move(state));
    }
    return states;
}

// Every kind the command turns, each alone and all at once, goes back exactly on undo and
// forward again on redo, twice over: polylines of one piece and of two, curves, arcs, a path
// that starts with a line, an ellipse.
TEST_F(ReshapeCommands, ReverseUndoAndRedoGiveBackEachKindExactly)
{
    Add(MakeSquare(0, 0, 1000))->Select(true);
    Add(MakePath({PathMoveTo, PathLineTo, PathLineTo, PathMoveTo, PathLineTo},
                 {{2000, 0}, {3000, 0}, {3000, 900}, {2200, 200}, {2800, 200}}))
        ->Select(true);
    Add(MakeSegmentPath({4000, 0},
                        {{PathBezier, {{4200, 800}, {4800, 800}, {5000, 0}}}, {PathLineTo, {{4000, 0}}}},
                        true))
        ->Select(true);
    Add(MakeSegmentPath({6000, 0}, {{PathArc, {{6500, 0}, {1, 0}, {7000, 0}}}, {PathLineTo, {{6000, 0}}}},
                        true))
        ->Select(true);
    Add(MakePath({PathLineTo, PathLineTo, PathLineTo}, {{8000, 0}, {8500, 500}, {9000, 0}}))->Select(true);
    Add(std::make_unique<EEllipse>(0, 2000, 2000, 3000))->Select(true);
    Add(MakeSquare(3000, 3000, 500)); // not selected: stays as it is
    const std::size_t turnable = doc.elements.size() - 1;

    for (std::size_t only = 0; only <= turnable; ++only) {
        SCOPED_TRACE(only == turnable ? std::string("all") : "element " + std::to_string(only));
        std::size_t index = 0;
        for (auto& element : doc.elements) {
            element->Select(index < turnable && (only == turnable || index == only));
            ++index;
        }
        const std::vector<TurnedState> before = TurnedStates(doc);
        const int32_t level = doc.docUndoLevel;
        doc.ReverseSelectedPaths(&view);
        EXPECT_EQ(doc.docUndoLevel, level + 1);
        const std::vector<TurnedState> turned = TurnedStates(doc);
        ASSERT_FALSE(turned == before);
        ExpectUndoAndRedoTwice(TurnedStates, before, turned, level);
        doc.Undo(&view, nullptr);
        EXPECT_TRUE(TurnedStates(doc) == before);
    }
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
