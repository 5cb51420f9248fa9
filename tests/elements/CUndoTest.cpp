// An element's own undo and redo steps, with full clones and with move and resize records.

#include "elements/CUndo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An element with one value of its own, that clones and copies itself and notes the calls
// that an undo record makes on it.
class StateElem : public SElem {
public:
    int32_t value = 0;
    std::vector<std::string> calls;

    std::unique_ptr<SElem> Clone() override
    {
        // The undo level, the undo action and calls are left out of the copy, so a level or action
        // found on a stored clone was put there by the undo or redo step.
        auto copy = std::make_unique<StateElem>();
        copy->value = value;
        copy->m_bounds = m_bounds;
        return copy;
    }
    void CopyFrom(const SElem& other) override
    {
        // The cast is unchecked, so other must be a StateElem. A step has to tell the CUndo
        // records from the clones with IsUndo() before it copies an entry.
        const auto& o = static_cast<const StateElem&>(other);
        value = o.value;
        m_bounds = o.m_bounds;
    }
    void ResizeToRect(int32_t l, int32_t t, int32_t r, int32_t b, double fx, double fy, int32_t flag) override
    {
        // Noted before the base class acts, in the order left, top, right, bottom. The factors are
        // cut to whole numbers in the text, so 0.5 would read as 0 and the cases below use whole
        // factors.
        calls.push_back("Resize " + std::to_string(l) + "," + std::to_string(t) + "," + std::to_string(r) +
                        "," + std::to_string(b) + " " + std::to_string(static_cast<int>(fx)) + "," +
                        std::to_string(static_cast<int>(fy)) + " " + std::to_string(flag));
        SElem::ResizeToRect(l, t, r, b, fx, fy, flag);
    }
    void Recalc(int32_t flag) override { calls.push_back("Recalc " + std::to_string(flag)); }
};

// Undoing shifts the element by from minus to: {0, 0} and {1000, 0} give -1000 in x.
std::unique_ptr<CUndo> MoveRecord(IPoint from, IPoint to, int32_t level, int32_t action)
{
    auto record = std::make_unique<CUndo>();
    record->m_kind = CUndo::Move;
    record->m_from = from;
    record->m_to = to;
    record->m_undoLevel = level;
    record->m_undoAction = action;
    return record;
}

std::unique_ptr<StateElem> Snapshot(int32_t value, int32_t level, int32_t action)
{
    auto state = std::make_unique<StateElem>();
    state->value = value;
    state->m_undoLevel = level;
    state->m_undoAction = action;
    return state;
}

// The expectation does not stop the test, so the cast runs even after it has failed. The reference
// lives only as long as the entry stays in the list.
const CUndo& RecordAt(const SElem::UndoList& list, std::size_t i)
{
    EXPECT_TRUE(list.at(i)->IsUndo());
    return static_cast<const CUndo&>(*list.at(i));
}

TEST(ElementUndo, MoveUndoneAndRedone)
{
    StateElem e;
    e.m_bounds = {1000, 0, 1100, 100}; // moved by (+1000, 0)
    e.m_undoLevel = 3;
    e.m_undoList.push_back(MoveRecord({0, 0}, {1000, 0}, 3, 2620));

    e.UndoStep(true);
    EXPECT_EQ(e.m_bounds, (IRect{0, 0, 100, 100}));
    EXPECT_TRUE(e.m_undoList.empty());
    ASSERT_EQ(e.m_redoList.size(), 1u);
    const CUndo& reverse = RecordAt(e.m_redoList, 0);
    // From and to have changed places, so the same rule, from minus to, gives +1000 when the
    // record is redone.
    EXPECT_EQ(reverse.m_from, (IPoint{1000, 0}));
    EXPECT_EQ(reverse.m_to, (IPoint{0, 0}));
    EXPECT_EQ(reverse.m_undoLevel, 3);
    EXPECT_EQ(reverse.m_undoAction, 2620);

    // Cleared so that the 3 expected after the redo can only come from the record.
    e.m_undoLevel = 0;
    // Takes the entry out of the redo list, so reverse must not be used from here on.
    e.RedoStep();
    EXPECT_EQ(e.m_bounds, (IRect{1000, 0, 1100, 100}));
    EXPECT_TRUE(e.m_redoList.empty());
    ASSERT_EQ(e.m_undoList.size(), 1u);
    EXPECT_EQ(RecordAt(e.m_undoList, 0).m_from, (IPoint{0, 0}));
    EXPECT_EQ(RecordAt(e.m_undoList, 0).m_to, (IPoint{1000, 0}));
    EXPECT_EQ(e.m_undoLevel, 3);
    EXPECT_EQ(e.m_undoAction, 2620);

    e.UndoStep(true);
    EXPECT_EQ(e.m_bounds, (IRect{0, 0, 100, 100}));
}

// Reverting a cancelled command keeps no redo step, but the element still goes back.
TEST(ElementUndo, MoveRevertedWithoutRedoStillMovesBack)
{
    StateElem e;
    e.m_bounds = {1000, 0, 1100, 100};
    e.m_undoList.push_back(MoveRecord({0, 0}, {1000, 0}, 1, 0));
    e.UndoStep(false);
    EXPECT_EQ(e.m_bounds, (IRect{0, 0, 100, 100}));
    EXPECT_TRUE(e.m_undoList.empty());
    EXPECT_TRUE(e.m_redoList.empty());
}

TEST(ElementUndo, ResizeRecordFlipsTheRectangleForNegativeFactors)
{
    // A negative factor makes the step exchange the two edges of that axis: fx = -1 turns left 0
    // and right 100 into 100 and 0. Positive factors pass the rectangle on as it is.
    const struct {
        double fx, fy;
        IRect previous;
        const char* resize;
    } cases[] = {
        {-1.0, 1.0, {0, 0, 100, 50}, "Resize 100,0,0,50 -1,1 0"},
        {1.0, -1.0, {0, 0, 100, 50}, "Resize 0,50,100,0 1,-1 0"},
        {-1.0, -1.0, {0, 0, 100, 50}, "Resize 100,50,0,0 -1,-1 0"},
        {2.0, 2.0, {0, 0, 100, 50}, "Resize 0,0,100,50 2,2 0"},
        // The y exchange only happens when top is below bottom.
        {1.0, -1.0, {0, 50, 100, 0}, "Resize 0,50,100,0 1,-1 0"},
    };
    for (const auto& c : cases) {
        StateElem e;
        e.value = 9;
        e.m_bounds = {-100, 0, 0, 50};
        auto record = std::make_unique<CUndo>();
        record->m_kind = CUndo::Resize;
        record->m_previousBounds = c.previous;
        record->m_factorX = c.fx;
        record->m_factorY = c.fy;
        record->m_undoLevel = 4;
        record->m_undoAction = 2640;
        e.m_undoList.push_back(std::move(record));

        e.UndoStep(true);
        const std::vector<std::string> expected = {c.resize, "Recalc 1"};
        EXPECT_EQ(e.calls, expected);
        EXPECT_EQ(e.m_bounds, (IRect{0, 0, 100, 50}));
        ASSERT_EQ(e.m_redoList.size(), 1u);
        // A resize is redone from a full clone, not from a reversed record as a move is. The clone
        // was taken before the resize, so it holds value 9 and the old bounds.
        EXPECT_FALSE(e.m_redoList[0]->IsUndo());
        EXPECT_EQ(static_cast<StateElem&>(*e.m_redoList[0]).value, 9);
        EXPECT_EQ(static_cast<StateElem&>(*e.m_redoList[0]).m_bounds, (IRect{-100, 0, 0, 50}));
        EXPECT_EQ(e.m_redoList[0]->m_undoLevel, 4);
        EXPECT_EQ(e.m_redoList[0]->m_undoAction, 2640);

        e.RedoStep();
        EXPECT_EQ(e.m_bounds, (IRect{-100, 0, 0, 50}));
    }
}

TEST(ElementUndo, EmptyHistoryChangesNothing)
{
    StateElem e;
    e.value = 5;
    e.m_bounds = {1, 2, 3, 4};
    e.m_undoLevel = 7;
    // Neither step may reset the level or store a clone when its list is empty.
    e.UndoStep(true);
    e.RedoStep();
    EXPECT_EQ(e.value, 5);
    EXPECT_EQ(e.m_bounds, (IRect{1, 2, 3, 4}));
    EXPECT_EQ(e.m_undoLevel, 7);
    EXPECT_TRUE(e.m_undoList.empty());
    EXPECT_TRUE(e.m_redoList.empty());
}

TEST(ElementUndo, CloneStepsTakeTheLevelOfTheNewTail)
{
    StateElem e;
    e.value = 30;
    e.m_undoLevel = 3;
    e.m_undoAction = 300;
    e.m_undoList.push_back(Snapshot(10, 1, 100));
    e.m_undoList.push_back(Snapshot(20, 2, 200));

    e.UndoStep(true);
    EXPECT_EQ(e.value, 20);
    // The entry with value 20 carried level 2, but the element takes level 1 from the entry that
    // is now last.
    EXPECT_EQ(e.m_undoLevel, 1);
    EXPECT_EQ(e.m_undoAction, 100);
    ASSERT_EQ(e.m_redoList.size(), 1u);
    EXPECT_EQ(static_cast<StateElem&>(*e.m_redoList[0]).value, 30);
    EXPECT_EQ(e.m_redoList[0]->m_undoLevel, 3);
    EXPECT_EQ(e.m_redoList[0]->m_undoAction, 300);

    // The last entry leaves the level as the copy made it.
    e.UndoStep(false);
    EXPECT_EQ(e.value, 10);
    EXPECT_TRUE(e.m_undoList.empty());
    // Still the one entry of the first undo, as this step was told to keep no redo.
    EXPECT_EQ(e.m_redoList.size(), 1u);
    EXPECT_EQ(e.m_undoLevel, 1);

    e.RedoStep();
    EXPECT_EQ(e.value, 30);
    ASSERT_EQ(e.m_undoList.size(), 1u);
    EXPECT_EQ(static_cast<StateElem&>(*e.m_undoList[0]).value, 10);
    // The stored state 10 gets level 3 from the redo entry, not the 1 that the element had until
    // then.
    EXPECT_EQ(e.m_undoList[0]->m_undoLevel, 3);
    EXPECT_EQ(e.m_undoLevel, 3);
    EXPECT_EQ(e.m_undoAction, 300);
}

TEST(UndoRecord, CloneCopiesTheChangeButNotThePreviousBounds)
{
    CUndo record;
    EXPECT_TRUE(record.IsUndo());
    EXPECT_EQ(record.m_factorX, 1.0);
    record.m_kind = CUndo::Resize;
    record.m_from = {1, 2};
    record.m_to = {3, 4};
    record.m_previousBounds = {5, 6, 7, 8};
    record.m_factorX = -1.0;
    record.m_factorY = 0.5;
    record.m_spare = 9;
    auto copy = record.Clone();
    ASSERT_TRUE(copy && copy->IsUndo());
    const auto& c = static_cast<const CUndo&>(*copy);
    EXPECT_EQ(c.m_kind, CUndo::Resize);
    EXPECT_EQ(c.m_from, (IPoint{1, 2}));
    EXPECT_EQ(c.m_to, (IPoint{3, 4}));
    // The clone has only a default rectangle here, so it cannot take an element back to its bounds
    // before the resize.
    EXPECT_EQ(c.m_previousBounds, IRect{});
    EXPECT_EQ(c.m_factorX, -1.0);
    EXPECT_EQ(c.m_factorY, 0.5);
    EXPECT_EQ(c.m_spare, 9);
}

} // namespace
