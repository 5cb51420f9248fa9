// The record an element's arrival leaves for undo: no copy of the element, whatever it holds;
// undo hides the element and redo brings it back as the undo found it; the readers of the undo
// lists (the replacement of a circle by an ellipse, the copies the cutting panel keeps, the
// oldest level's drop) take it as the element's whole earlier state.

#include "DocumentFixtures.h"
#include "support/PathBuilders.h"

#include "elements/ECircle.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"

#include <algorithm>
#include <vector>

namespace {

using ArrivalUndo = DocumentTest;

constexpr uint32_t MoveLabel = 2474;
constexpr uint32_t LabelTransform = 2478;

std::vector<int32_t> Deleted(SDoc& doc)
{
    std::vector<int32_t> flags;
    for (auto& element : doc.elements)
        flags.push_back(element->m_deleted);
    return flags;
}

// A group of many paths keeps one small record for its arrival: its undo and redo neither
// copy the group nor touch its paths, and each round trip gives back the same group.
TEST_F(ArrivalUndo, AGroupOfManyPathsArrivesWithoutACopy)
{
    auto owned = std::make_unique<EPicture>();
    for (int32_t i = 0; i < 1000; ++i)
        owned->InsertChild(owned->GetChildCount(), MakeRect(i * 20, 0, i * 20 + 10, 10));
    owned->Recalc(0);
    std::vector<SElem*> children;
    for (int32_t i = 0; i < owned->GetChildCount(); ++i)
        children.push_back(owned->GetChild(i));
    const IRect bounds = owned->GetBoundRect(false);
    EPicture* group = Add(std::move(owned), true);

    ASSERT_EQ(group->m_undoList.size(), 1u);
    ASSERT_TRUE(group->m_undoList.back()->IsUndo()) << "a copy of the group";
    for (int round = 0; round < 2; ++round) {
        doc.Undo(&view, nullptr);
        EXPECT_TRUE(group->m_deleted);
        EXPECT_TRUE(group->m_undoList.empty());
        ASSERT_EQ(group->m_redoList.size(), 1u);
        EXPECT_TRUE(group->m_redoList.back()->IsUndo()) << "a copy of the group kept for redo";
        doc.Redo(&view, nullptr);
        EXPECT_FALSE(group->m_deleted);
        EXPECT_TRUE(group->IsSelected());
        ASSERT_EQ(group->m_undoList.size(), 1u);
        EXPECT_TRUE(group->m_undoList.back()->IsUndo());
        EXPECT_EQ(group->m_undoLevel, 1);
    }
    ASSERT_EQ(group->GetChildCount(), 1000);
    for (int32_t i = 0; i < group->GetChildCount(); ++i)
        EXPECT_EQ(group->GetChild(i), children[static_cast<std::size_t>(i)]) << "the same paths, never copied";
    EXPECT_EQ(group->GetBoundRect(false), bounds);
}

// A circle that arrived in the level the ellipse replacing it is made in: undo takes both away,
// redo brings back the ellipse alone.
TEST_F(ArrivalUndo, ACircleReplacedInItsOwnArrivalLevelStaysAwayWhenTheLevelIsRedone)
{
    ECircle* circle = Add(std::make_unique<ECircle>(0, 2000, 2000, 0), true);
    SElem* ellipse = doc.CircleToEllipse(circle);
    ASSERT_NE(ellipse, circle);
    ASSERT_EQ(doc.elements.size(), 2u);
    EXPECT_EQ(Deleted(doc), (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(doc.docUndoLevel, 1);

    doc.Undo(&view, nullptr);
    EXPECT_EQ(Deleted(doc), (std::vector<int32_t>{1, 1})) << "the page as before the level";
    doc.Redo(&view, nullptr);
    EXPECT_EQ(Deleted(doc), (std::vector<int32_t>{1, 0})) << "the ellipse alone, as the level left the page";
    doc.Undo(&view, nullptr);
    EXPECT_EQ(Deleted(doc), (std::vector<int32_t>{1, 1}));
}

// A move and a resize, undone and redone: the next undo takes back the resize, then the move.
TEST_F(ArrivalUndo, ARedoneResizeIsUndoneAgainInItsOwnLevel)
{
    EPath* path = Add(MakeRect(0, 0, 1000, 1000));
    path->Select(true);
    doc.SaveUndoOperation(0, 0, 300, 400, false, MoveLabel, true); // level 1
    path->Move(0, 0, 300, 400);
    doc.SaveUndoScale(0.5, 0.5, false, LabelTransform, true); // level 2
    path->ResizeToRect(300, 400, 2300, 2400, 2.0, 2.0, 0);
    path->Recalc(1);
    const IRect moved{300, 400, 1300, 1400}, resized = path->GetBoundRect(false);
    ASSERT_NE(resized, moved);

    doc.Undo(&view, nullptr);
    doc.Undo(&view, nullptr);
    EXPECT_EQ(path->GetBoundRect(false), (IRect{0, 0, 1000, 1000}));
    doc.Redo(&view, nullptr);
    doc.Redo(&view, nullptr);
    EXPECT_EQ(path->GetBoundRect(false), resized);
    EXPECT_EQ(path->m_undoLevel, 2);

    doc.Undo(&view, nullptr);
    EXPECT_EQ(path->GetBoundRect(false), moved) << "the resize taken back";
    doc.Undo(&view, nullptr);
    EXPECT_EQ(path->GetBoundRect(false), (IRect{0, 0, 1000, 1000})) << "then the move";
}

// The copies the cutting panel keeps of the drawing carry the arrival records with them: the
// copy of an element undone and redone behaves as the element.
TEST_F(ArrivalUndo, ADeepCopyWithItsHistoryKeepsTheArrival)
{
    Add(MakeRect(0, 0, 1000, 1000), true);
    doc.Undo(&view, nullptr);
    doc.Redo(&view, nullptr);
    SDoc::ElemList copies;
    SDoc::CloneListDeep(doc.elements, copies, true);
    ASSERT_EQ(copies.size(), 1u);
    SElem& copy = *copies.front();
    ASSERT_EQ(copy.m_undoList.size(), 1u);
    EXPECT_EQ(copy.m_undoList.back()->m_undoLevel, 1);
    copy.UndoStep(true);
    EXPECT_TRUE(copy.m_deleted);
    copy.RedoStep();
    EXPECT_FALSE(copy.m_deleted);
    EXPECT_EQ(copy.m_undoLevel, 1);
}

// At the undo limit an arrival's level goes like any other: an element kept stays with no
// record, one undone leaves the list (already at the change that drops its redo state). Its
// place is looked for by its bounds: a new element may take its freed address.
TEST_F(ArrivalUndo, TheOldestArrivalLevelDropped)
{
    EditSettings().undoLevels = 1;
    EPath* kept = Add(MakeRect(0, 0, 1000, 1000), true);
    EPath* undone = Add(MakeRect(2000, 0, 3000, 1000), true); // drops the first
    EXPECT_TRUE(kept->m_undoList.empty());
    EXPECT_EQ(kept->m_undoLevel, 0);
    doc.Undo(&view, nullptr);
    EXPECT_TRUE(undone->m_deleted);
    doc.Undo(&view, nullptr);
    EXPECT_FALSE(kept->m_deleted) << "nothing older to take back";

    const IRect undoneBounds = undone->GetBoundRect(false);
    const auto undoneLeft = [&] {
        const std::vector<SElem*> left = Order();
        return std::count_if(left.begin(), left.end(),
                             [&](SElem* element) { return element->GetBoundRect(false) == undoneBounds; }) == 0;
    };
    Add(MakeRect(4000, 0, 5000, 1000), true);
    EXPECT_TRUE(undoneLeft()) << "its redo state dropped, nothing can bring it back";
    Add(MakeRect(6000, 0, 7000, 1000), true); // drops the level the undone one arrived in
    std::vector<SElem*> left = Order();
    EXPECT_EQ(left.size(), 3u);
    EXPECT_TRUE(undoneLeft());
}

} // namespace
