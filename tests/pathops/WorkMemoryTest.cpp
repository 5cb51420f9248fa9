// The union engine's working memory (pathops::work): a union far larger than what a thread keeps
// between jobs gives back all but pathops::work::KeptBytes when it ends, and memory used again
// (on the same thread or another) gives the same outlines as memory fresh from the system.

#include "pathops/SweepUnion.h"
#include "pathops/WorkMemory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

namespace {

// Wobbly rings of 60 points in rows and columns, each overlapping its neighbours.
std::vector<pathops::SweepRings> Page(int columns, int rows)
{
    std::vector<pathops::SweepRings> elements;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            PointList ring;
            for (int k = 0; k < 60; ++k) {
                const double a = 2.0 * 3.141592653589793 * k / 60.0;
                const double r = 4000.0 + 1100.0 * std::sin(a * (3 + (row + column) % 4));
                ring.push_back({column * 9000 + static_cast<int32_t>(r * std::cos(a)),
                                row * 6000 + static_cast<int32_t>(r * std::sin(a))});
            }
            elements.push_back({ring});
        }
    return elements;
}

bool SameRings(const std::vector<pathops::SweepRing>& a, const std::vector<pathops::SweepRing>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (a[k].points != b[k].points || a[k].outer != b[k].outer || a[k].owner != b[k].owner ||
            a[k].region != b[k].region || a[k].source != b[k].source || a[k].onlySource != b[k].onlySource)
            return false;
    return true;
}

TEST(WorkMemory, ABigUnionKeepsLittleAfterItAndMemoryUsedAgainGivesTheSameOutlines)
{
    // About 200,000 edges: tens of megabytes of working arrays.
    const std::vector<pathops::SweepRings> page = Page(60, 56);
    std::vector<pathops::SweepRing> fresh;
    std::thread([&] { ASSERT_TRUE(pathops::UniteFilled(page, fresh)); }).join();
    ASSERT_FALSE(fresh.empty());

    std::vector<pathops::SweepRing> first, again;
    ASSERT_TRUE(pathops::UniteFilled(page, first));
    EXPECT_LE(pathops::work::HeldBytes(), pathops::work::KeptBytes);
    ASSERT_TRUE(pathops::UniteFilled(page, again));
    EXPECT_LE(pathops::work::HeldBytes(), pathops::work::KeptBytes);
    EXPECT_TRUE(SameRings(first, fresh));
    EXPECT_TRUE(SameRings(again, fresh));
}

TEST(WorkMemory, AnArrayMadeOnOneThreadIsGivenBackWholeOnAnother)
{
    // Arrays of every size round the store's smallest block and far above what it keeps.
    for (const std::size_t count : {std::size_t{1000}, std::size_t{16} << 10, std::size_t{20} << 20}) {
        pathops::work::Array<int> made;
        std::thread([&] {
            pathops::work::Array<int> v(count, 7);
            made.swap(v);
        }).join();
        ASSERT_EQ(made.size(), count);
        EXPECT_EQ(made.front(), 7);
        EXPECT_EQ(made.back(), 7);
        pathops::work::Array<int>().swap(made);
        EXPECT_LE(pathops::work::HeldBytes(), pathops::work::KeptBytes);
    }
    {
        // Within a job the store keeps what is given back, and gives most of it back after.
        const pathops::work::WorkScope job;
        {
            const pathops::work::Array<int> used(std::size_t{20} << 20, 1);
        }
        EXPECT_GE(pathops::work::HeldBytes(), (std::size_t{20} << 20) * sizeof(int));
    }
    EXPECT_LE(pathops::work::HeldBytes(), pathops::work::KeptBytes);
}

} // namespace
