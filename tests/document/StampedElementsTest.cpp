// The flat table of stamped elements against a standard set: after every step of long runs of
// additions and removals (runs of neighbouring addresses, which share their home slots, and
// scattered ones, through several growths of the table) it holds exactly what the set holds.

#include "document/StampedElements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <vector>

namespace {

SElem* Fake(uintptr_t address)
{
    return reinterpret_cast<SElem*>(address);
}

void ExpectSame(const StampedElements& table, const std::set<SElem*>& oracle, const char* step)
{
    ASSERT_EQ(table.size(), oracle.size()) << step;
    std::vector<SElem*> members = table.Members();
    std::sort(members.begin(), members.end());
    ASSERT_TRUE(std::equal(members.begin(), members.end(), oracle.begin(), oracle.end())) << step;
}

TEST(StampedElements, HoldsWhatASetHoldsThroughAdditionsRemovalsAndGrowth)
{
    struct Run {
        const char* name;
        uintptr_t stride; // between the addresses drawn
        int span;         // how many different addresses
    };
    for (const Run run : {Run{"neighbours", 8, 300}, Run{"allocations", 464, 5000}, Run{"scattered", 4099, 20000}}) {
        SCOPED_TRACE(run.name);
        std::mt19937 random(7);
        std::uniform_int_distribution<int> pick(1, run.span);
        StampedElements table;
        std::set<SElem*> oracle;
        for (int step = 0; step < 60000; ++step) {
            SElem* element = Fake(0x10000 + run.stride * static_cast<uintptr_t>(pick(random)));
            // Mostly additions at first, mostly removals later, so that the table fills and empties.
            const bool add = (random() % 100) < (step < 30000 ? 70u : 30u);
            if (add)
                ASSERT_EQ(table.Insert(element), oracle.insert(element).second);
            else
                ASSERT_EQ(table.Erase(element), oracle.erase(element) == 1);
            ASSERT_EQ(table.Contains(element), add);
            if (step % 997 == 0)
                ExpectSame(table, oracle, "during the run");
            if (step == 15000) {
                table.Reserve(table.size() + 20000);
                ExpectSame(table, oracle, "after the table made room");
            }
        }
        ExpectSame(table, oracle, "at the end");
        for (SElem* element : std::vector<SElem*>(oracle.begin(), oracle.end())) {
            ASSERT_TRUE(table.Erase(element));
            ASSERT_FALSE(table.Contains(element));
        }
        EXPECT_TRUE(table.empty());
        table.Insert(Fake(0x10000));
        table.clear();
        EXPECT_FALSE(table.Contains(Fake(0x10000)));
        EXPECT_TRUE(table.Members().empty());
    }
}

} // namespace
