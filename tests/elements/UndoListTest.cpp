// An element's list of undo states: the first entries held in the list itself, the others on the
// heap, with the order and the ownership of the entries kept through growth, moves and erasure.

#include "elements/CUndo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// Counts the elements that the entries of a list destroy.
class GoneCounter : public SElemWatcher {
public:
    void ElementGone(SElem*) override { ++gone; }
    int gone = 0;
};

// An entry that holds an element stamped with `level`, watched by `counter`.
UndoEntry Watched(int32_t level, GoneCounter& counter)
{
    auto element = std::make_unique<CUndo>();
    element->m_undoLevel = level;
    element->m_watcher = &counter;
    return UndoEntry(std::move(element));
}

// The levels the list's entries are stamped with, in order.
std::vector<int32_t> Levels(const UndoList& list)
{
    std::vector<int32_t> levels;
    for (const UndoEntry& entry : list)
        levels.push_back(entry.Level());
    return levels;
}

UndoList Filled(int count, GoneCounter& counter)
{
    UndoList list;
    for (int i = 1; i <= count; ++i)
        list.push_back(Watched(i, counter));
    return list;
}

std::vector<int32_t> OneTo(int count)
{
    std::vector<int32_t> levels;
    for (int i = 1; i <= count; ++i)
        levels.push_back(i);
    return levels;
}

// Lists of entries held in the list (up to two) and of more (on the heap), for every case below.
constexpr int ListSizes[] = {0, 1, 2, 3, 5, 9};

TEST(UndoList, KeepsOrderAndOwnershipAsItGrows)
{
    for (const int count : ListSizes) {
        SCOPED_TRACE(count);
        GoneCounter counter;
        {
            UndoList list = Filled(count, counter);
            EXPECT_EQ(list.size(), static_cast<std::size_t>(count));
            EXPECT_EQ(list.empty(), count == 0);
            EXPECT_EQ(Levels(list), OneTo(count));
            if (count > 0) {
                EXPECT_EQ(list.front().Level(), 1);
                EXPECT_EQ(list.back().Level(), count);
                EXPECT_EQ(list[static_cast<std::size_t>(count - 1)].Level(), count);
            }
            EXPECT_THROW(list.at(static_cast<std::size_t>(count)), std::out_of_range);
            EXPECT_EQ(counter.gone, 0);
        }
        EXPECT_EQ(counter.gone, count) << "every entry's element destroyed once with the list";
    }
}

TEST(UndoList, MovesTakeEveryEntryAndLeaveTheSourceEmpty)
{
    for (const int count : ListSizes) {
        for (const int heldBefore : ListSizes) {
            SCOPED_TRACE(testing::Message() << count << " entries over " << heldBefore);
            GoneCounter moved, replaced;
            {
                UndoList source = Filled(count, moved);
                UndoList built(std::move(source));
                EXPECT_TRUE(source.empty());
                EXPECT_EQ(Levels(built), OneTo(count));

                UndoList target = Filled(heldBefore, replaced);
                target = std::move(built);
                EXPECT_EQ(replaced.gone, heldBefore) << "what the target held goes";
                EXPECT_TRUE(built.empty());
                EXPECT_EQ(Levels(target), OneTo(count));
                EXPECT_EQ(moved.gone, 0);

                // An emptied source takes entries again.
                source.push_back(Watched(7, moved));
                source.push_back(Watched(8, moved));
                EXPECT_EQ(Levels(source), (std::vector<int32_t>{7, 8}));
            }
            EXPECT_EQ(moved.gone, count + 2);
        }
    }
}

TEST(UndoList, EraseAndPopDestroyOnlyWhatTheyTakeOut)
{
    struct Case {
        int count;
        int first, last; // erased range of positions
        std::vector<int32_t> left;
    };
    const Case cases[] = {
        {1, 0, 1, {}},
        {2, 0, 1, {2}},
        {2, 1, 2, {1}},
        {3, 1, 2, {1, 3}},
        {5, 1, 5, {1}},
        {5, 0, 5, {}},
        {5, 2, 2, {1, 2, 3, 4, 5}},
        {9, 3, 6, {1, 2, 3, 7, 8, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " [" << c.first << ", " << c.last << ")");
        GoneCounter counter;
        UndoList list = Filled(c.count, counter);
        const auto next = c.last - c.first == 1 ? list.erase(list.begin() + c.first)
                                                : list.erase(list.begin() + c.first, list.begin() + c.last);
        EXPECT_EQ(next, list.begin() + c.first) << "the entry after the erased ones";
        EXPECT_EQ(Levels(list), c.left);
        EXPECT_EQ(counter.gone, c.last - c.first);

        if (!list.empty()) {
            list.pop_back();
            EXPECT_EQ(counter.gone, c.last - c.first + 1);
        }
        list.clear();
        EXPECT_TRUE(list.empty());
        EXPECT_EQ(counter.gone, c.count);
    }
}

TEST(UndoList, PushOfItsOwnEntryAsItGrows)
{
    // The entry pushed is taken from the list itself, at the push that moves the list to the
    // heap and at one that moves it to a larger block.
    for (const int count : {1, 2, 4}) {
        SCOPED_TRACE(count);
        GoneCounter counter;
        {
            UndoList list = Filled(count, counter);
            list.push_back(std::move(list.front()));
            EXPECT_FALSE(list.front());
            ASSERT_EQ(list.size(), static_cast<std::size_t>(count + 1));
            EXPECT_EQ(list.back().Level(), 1);
        }
        EXPECT_EQ(counter.gone, count);
    }
}

TEST(UndoList, SmallRecordsHeldInTheListReadTheirStamp)
{
    UndoList list;
    list.push_back(UndoEntry::Reversal());
    list.back().Stamp(4, 2640);
    UndoList moved(std::move(list));
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(moved.back().IsSmall());
    EXPECT_EQ(moved.back().Level(), 4);
    EXPECT_EQ(moved.back().Action(), 2640);
    moved.push_back(UndoEntry::Presence(1));
    ASSERT_TRUE(moved.front()->IsUndo());
    EXPECT_EQ(static_cast<const CUndo&>(*moved.front()).m_kind, CUndo::Reversal);
    EXPECT_EQ(moved.front()->m_undoLevel, 4);
}

} // namespace
