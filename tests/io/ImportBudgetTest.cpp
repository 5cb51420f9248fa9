// The budget of an import follows the memory the machine has free: half of it for the import,
// a twentieth of that for the content read, between 24 MB and 512 MB of content; a file read
// whole may always be 64 MB. Ghostscript's output limit and the interpreter's caps take it.

#include "io/eps/CImportEpsCorel.h"
#include "io/eps/GhostscriptFlattening.h"
#include "io/eps/ImportBudget.h"
#include "platform/system/Memory.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr uint64_t MiB = 1024 * 1024;
constexpr uint64_t GiB = 1024 * MiB;

TEST(ImportBudget, FollowsTheFreeMemoryBetweenItsFloorAndCeiling)
{
    const struct {
        uint64_t available;
        uint64_t content;
        uint64_t file;
    } cases[] = {
        {0, 24 * MiB, 64 * MiB},                       // nothing free: what was always allowed
        {512 * MiB, 24 * MiB, 64 * MiB},               // little free
        {2 * GiB, 2 * GiB / 40, 64 * MiB},             // 51 MB of content
        {8 * GiB, 8 * GiB / 40, 8 * GiB / 40},         // 204 MB: the file may be as large
        {64 * GiB, 512 * MiB, 512 * MiB},              // past the ceiling
        {UINT64_MAX, 512 * MiB, 512 * MiB},            // unknown: never held back below the ceiling
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.available);
        const ImportBudget budget = ImportBudgetFor(c.available);
        EXPECT_EQ(budget.contentBytes, c.content);
        EXPECT_EQ(budget.fileBytes, c.file);
    }
}

uint64_t TwoGibibytes()
{
    return 2 * GiB;
}

uint64_t NoMemory()
{
    return 0;
}

TEST(ImportBudget, GhostscriptAndTheInterpreterTakeTheBudgetOfTheMomentTheyStart)
{
    const plat::system::MemoryQuery before = plat::system::SetAvailableMemoryQuery(&TwoGibibytes);
    EXPECT_EQ(GhostscriptLimits{}.outputBytes, 2 * GiB / 40);
    EXPECT_EQ(CImportEpsCorel::MaxInflatedSize(), 2 * GiB / 40);
    EXPECT_EQ(CImportEpsCorel::MaxFileSize(), 64 * MiB);
    plat::system::SetAvailableMemoryQuery(&NoMemory);
    EXPECT_EQ(GhostscriptLimits{}.outputBytes, 24 * MiB);
    EXPECT_EQ(CImportEpsCorel::MaxInflatedSize(), 24 * MiB);
    plat::system::SetAvailableMemoryQuery(before);
}

} // namespace
